/*
 * Follows resource settings from the scene to their effect in OGRE and in the user data types. A
 * typical test writes files into a temporary folder, adds locations to the scene settings and
 * calls the manager, whose first argument selects the part: 1 for resource locations, 2 for user
 * data types, 3 for both. Results are read from OGRE's "Quorvel" location list, from the counted
 * listener calls and from the message boxes, which are recorded instead of shown. Manager,
 * renderer and class directory are shared by the process, so the fixture sets them up and undoes
 * them for each test.
 */
#include "renderer/QuorvelResourceManager.h"

#include <gtest/gtest.h>

#include <OgreArchive.h>
#include <OgreResourceGroupManager.h>

#include <string>
#include <vector>

#include "MaxSdk/ClassDesc.h"
#include "MaxSdk/SceneFixture.h"
#include "StoredZip.h"
#include "TestSupport/TemporaryFolder.h"
#include "UserPrompts/UserPrompts.h"
#include "plugin/QuorvelGlobalSettings.h"
#include "renderer/QuorvelRenderer.h"
#include "settings/SettingsObjects.h"

namespace {

using namespace Quorvel;

struct Counter : QuorvelResourceManager::ResourcesChangedListener,
                 QuorvelResourceManager::UserDataTypesChangedListener {
    void OnResourcesChanged() override { ++resources; }
    void OnUserDataTypesChanged() override { ++userDataTypes; }
    int resources = 0;
    int userDataTypes = 0;
};

// Keeps OGRE's order and any repeats, because the tests compare both. A root must be running.
std::vector<std::string> QuorvelLocations() {
    std::vector<std::string> names;
    for (const auto& location : Ogre::ResourceGroupManager::getSingleton().getResourceLocationList("Quorvel")) {
        names.push_back(location.archive->getName());
    }
    return names;
}

// A host scene with a scene settings object whose base folders are a temporary folder, the renderer
// started headless, every message box recorded.
class ResourceManager : public ::testing::Test {
protected:
    ResourceManager() {
        GetClassDirectory().Clear();
        for (ClassDesc2* desc : GetSettingsClassDescriptors()) GetClassDirectory().AddClass(desc);
        // With true the scene gets a settings object; an accessor built without arguments stands
        // for a scene that has none.
        scene = QuorvelSceneSettingsAccessor(true);
        scene.SetBaseResourceDirectoryType(0);
        scene.SetBaseResourceDirectory(wxString::FromUTF8(folder.Path()));
        scene.SetBaseUserDataTypesDirectoryType(0);
        scene.SetBaseUserDataTypesDirectory(wxString::FromUTF8(folder.Path()));
        // Answers each box with wxOK at once, so no test waits for a user, and keeps caption and
        // text as one string in the order shown.
        MessagePrompt::SetHandler([this](const MessagePrompt::Request& request) {
            boxes.push_back((request.caption + ": " + request.text).utf8_string());
            return wxOK;
        });
        // One object serves both listener lists, so it is added to each and has to be removed from
        // each.
        manager.AddResourcesChangedListener(&counter);
        manager.AddUserDataTypesChangedListener(&counter);
        EXPECT_TRUE(QuorvelRenderer::GetInstance().Initialize(RendererFull));
    }
    ~ResourceManager() override {
        manager.ClearSceneResources(3);
        manager.RemoveResourcesChangedListener(&counter);
        manager.RemoveUserDataTypesChangedListener(&counter);
        // The openers a test sets may refer to its locals, which are gone by now.
        manager.SetDialogOpeners(nullptr, nullptr);
        QuorvelRenderer::GetInstance().Shutdown(RendererFull);
        // The handler refers to this fixture and must not outlive it.
        MessagePrompt::SetHandler(nullptr);
        fixture.Host().ClearScene();
        GetClassDirectory().Clear();
    }
    MaxSdk::SceneFixture fixture;
    QuorvelTest::TemporaryFolder folder;
    QuorvelSceneSettingsAccessor scene;
    QuorvelResourceManager& manager = QuorvelResourceManager::GetInstance();
    Counter counter;
    std::vector<std::string> boxes;
};

// Paths are compared after joining them to their base: "maps" under "/data/" equals the absolute
// "/data/maps", whose base is "/data" without a separator. Letter case, the recursion flag, the
// type and the number of entries each make two lists differ, and so does the same list under
// another base.
TEST(ResourceLocationLists, EqualWhenTypeRecursionAndJoinedPathAgree) {
    using Locations = std::vector<ResourceLocation>;
    const Locations base = {{true, "maps", false}, {false, "pack.zip", false}};
    const struct {
        Locations other;
        const char* otherBase;
        bool same;
    } cases[] = {
        {base, "/data/", true},
        {{{true, "/data/maps", false}, {false, "pack.zip", false}}, "/data", true},
        {{{true, "Maps", false}, {false, "pack.zip", false}}, "/data/", false},
        {{{true, "maps", true}, {false, "pack.zip", false}}, "/data/", false},
        {{{true, "maps", false}, {true, "pack.zip", false}}, "/data/", false},
        {{{true, "maps", false}}, "/data/", false},
        {base, "/other/", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.same, QuorvelResourceManager::SameLocations(base, "/data/", c.other, c.otherBase)) << c.otherBase;
    }
}

TEST_F(ResourceManager, ARefreshRestartsOnlyForAChangeOrWhenForced) {
    folder.Write("maps/a.png", "x");
    scene.AddResourceLocations("maps", "directory", true);
    // The false means that the refresh is not forced, so it acts only if the location list differs
    // from the one applied before.
    manager.RefreshSceneResources(1, false, scene);
    EXPECT_EQ(1, counter.resources);
    // The scene's location, then the remembered folders registered once more.
    EXPECT_EQ((std::vector<std::string>{folder.File("maps/"), folder.File("maps/")}), QuorvelLocations());
    EXPECT_TRUE(Ogre::ResourceGroupManager::getSingleton().getResourceLocationList("Quorvel").front().recursive);

    manager.RefreshSceneResources(1, false, scene);
    EXPECT_EQ(1, counter.resources) << "nothing changed";
    // The same list once more, but forced: the restart happens and the listeners are told, taking
    // the count to 2.
    manager.RefreshSceneResources(1, true, scene);
    EXPECT_EQ(2, counter.resources);
    // The recursion flag alone is a change.
    scene.ClearResourceLocations();
    scene.AddResourceLocations("maps", "directory", false);
    manager.RefreshSceneResources(1, false, scene);
    EXPECT_EQ(3, counter.resources);
    EXPECT_FALSE(Ogre::ResourceGroupManager::getSingleton().getResourceLocationList("Quorvel").front().recursive);
    EXPECT_TRUE(boxes.empty());

    // Without scene settings the list is empty: a change. The remembered folder still comes back.
    manager.RefreshSceneResources(1, false, QuorvelSceneSettingsAccessor());
    EXPECT_EQ(4, counter.resources);
    // One entry instead of the two seen above: the scene adds none, and what remains is the
    // remembered folder.
    EXPECT_EQ((std::vector<std::string>{folder.File("maps/")}), QuorvelLocations());
}

TEST_F(ResourceManager, ACorruptArchiveIsReportedAndTheRestStillReachesOgre) {
    folder.Write("maps/a.png", "x");
    // The first bytes are those of a zip file, but no archive follows, so opening it fails.
    folder.Write("broken.zip", "PK\x03\x04 not really a zip");
    folder.Write("good.zip", RendererTest::StoredZip({{"inside.png", "y"}}));
    // The corrupt archive comes first in the list, so the two after it show that the refresh
    // carries on past a failure.
    scene.AddResourceLocations("broken.zip", "zip", false);
    scene.AddResourceLocations("maps", "directory", false);
    // The type words are matched without regard to letter case.
    scene.AddResourceLocations("good.zip", "ZIP", false);
    manager.RefreshSceneResources(1, false, scene);
    ASSERT_EQ(1u, boxes.size());
    // A position of 0 means that the box begins with this caption; the rest of the text is left
    // open.
    EXPECT_EQ(0u, boxes[0].find("Quorvel Ogre3D Error: ")) << boxes[0];
    EXPECT_TRUE(QuorvelRenderer::GetInstance().IsInitialized());
    // The scene's two usable locations in their order, then the remembered folder. The zip does
    // not come back a second time, since only directories are remembered.
    EXPECT_EQ((std::vector<std::string>{folder.File("maps/"), folder.File("good.zip"), folder.File("maps/")}),
              QuorvelLocations());
    wxString name = "inside.png";
    bool extracted = false;
    // The file exists only inside good.zip, which is why the flag must come back true.
    EXPECT_TRUE(QuorvelResourceManager::FindResourceFile(name, extracted));
    EXPECT_TRUE(extracted);
}

TEST_F(ResourceManager, MissingLocationsAreListedAsEnteredAndOfferTheDialogs) {
    EXPECT_TRUE(manager.ValidateResourceLocationList(scene)) << "nothing configured";
    folder.Write("here/.keep", "");
    scene.AddResourceLocations("here", "directory", false);
    scene.AddResourceLocations("gone", "directory", false);
    scene.AddResourceLocations("sub/gone.zip", "zip", false);
    // Of three locations one exists. The box names the other two as they were typed, without the
    // base folder in front.
    EXPECT_FALSE(manager.ValidateResourceLocationList(scene));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Quorvel Invalid Resource Locations: The following resource locations could not be found:\n\ngone\n"
              "sub/gone.zip\n\nPlease verify that the locations you have entered are correct.",
              boxes[0]);

    scene.AddUserDataTypesLocations("types.userdatatypes.xml", "file", false);
    scene.SetBaseUserDataTypesDirectory(wxString::FromUTF8(folder.File("no-such-folder")));
    std::vector<std::string> opened;
    manager.SetDialogOpeners(
        [&](const wxString& page) {
            opened.push_back("scene " + page.utf8_string());
            return true;
        },
        [&] {
            opened.push_back("user data classes");
            return false;
        });
    // Both parts fail and both openers are called, but only the scene's opener returns true, and
    // the result of 1 reflects that one alone.
    EXPECT_EQ(1u, manager.ValidateResourceLocations(3, scene));
    EXPECT_EQ((std::vector<std::string>{"scene Ogre", "user data classes"}), opened);
    // One box from the check above and two from this one, so the last is about the user data
    // types.
    ASSERT_EQ(3u, boxes.size());
    EXPECT_NE(std::string::npos, boxes[2].find("found:\n\n" + folder.File("no-such-folder"))) << boxes[2];
    // When the base folder itself is missing, the box names that folder in place of the files
    // expected below it.
    EXPECT_EQ(std::string::npos, boxes[2].find("types.userdatatypes.xml")) << boxes[2];
}

// Types the settings never store (2 is the choice's "Custom") still name the folder the text gives, so
// the list names the missing location rather than an empty line.
TEST_F(ResourceManager, ABaseDirectoryOfAnotherStoredTypeResolvesItsText) {
    scene.AddResourceLocations("gone", "directory", false);
    for (int type : {2, 7, -1}) {
        SCOPED_TRACE(type);
        // Emptied in each round, so that the count of 1 below belongs to the type being tried.
        boxes.clear();
        scene.SetBaseResourceDirectoryType(type);
        EXPECT_EQ(folder.Path(), scene.GetResolvedBaseDirectory().utf8_string());
        EXPECT_FALSE(manager.ValidateResourceLocationList(scene));
        ASSERT_EQ(1u, boxes.size());
        // The blank line right after "gone" shows that it is the only entry in the list.
        EXPECT_NE(std::string::npos, boxes[0].find("found:\n\ngone\n\n")) << boxes[0];
    }
}

TEST_F(ResourceManager, UserDataTypesComeFromFilesAndTheMatchingFilesOfFolders) {
    folder.Write("one.userdatatypes.xml", "<t><class name='One'/></t>");
    folder.Write("types/b.USERDATATYPES.XML", "<t><class name='Shared' displayName='from b'/></t>");
    folder.Write("types/a.userdatatypes.xml", "<t><class name='Shared' displayName='from a'/></t>");
    folder.Write("types/notes.xml", "<t><class name='Notes'/></t>");
    folder.Write("types/deeper/c.userdatatypes.xml", "<t><class name='Deeper'/></t>");
    scene.AddUserDataTypesLocations("one.userdatatypes.xml", "File", false);
    scene.AddUserDataTypesLocations("types", "DIRECTORY", false);
    // The type is neither a file nor a directory, so this entry adds nothing.
    scene.AddUserDataTypesLocations("one.userdatatypes.xml", "other", false);
    manager.RefreshSceneResources(2, false, scene);
    EXPECT_EQ(0, counter.resources);
    EXPECT_EQ(1, counter.userDataTypes);
    const UserDataTypes& types = manager.GetUserDataTypes();
    // "One" and "Shared" remain: notes.xml lacks the ending, and the subfolder of a location that
    // is not recursive is not searched. The ending itself matches in capitals too, but that does
    // not show in this count.
    EXPECT_EQ(2u, types.GetClasses().size());
    ASSERT_TRUE(types.FindClass("Shared"));
    // Both files in the folder define "Shared"; the definition in a.userdatatypes.xml wins
    // although b was written to disk earlier.
    EXPECT_EQ("from a", types.FindClass("Shared")->displayName);

    manager.ClearSceneResources(2);
    EXPECT_EQ(2, counter.userDataTypes);
    // The reference was taken before the clear, so the manager has to empty the object it handed
    // out and keep it in place.
    EXPECT_FALSE(types.HasClasses());
    manager.ClearSceneResources(2);
    EXPECT_EQ(2, counter.userDataTypes) << "nothing to clear";
}

TEST_F(ResourceManager, AClearTellsListenersOnlyWhenSomethingWasRegistered) {
    // Nothing has been registered yet, so the listeners must hear nothing.
    manager.ClearSceneResources(1);
    EXPECT_EQ(0, counter.resources);
    folder.Write("maps/a.png", "x");
    scene.AddResourceLocations("maps", "directory", false);
    manager.RefreshSceneResources(1, false, scene);
    ASSERT_EQ(1, counter.resources);
    manager.ClearSceneResources(1);
    EXPECT_EQ(2, counter.resources);
    EXPECT_TRUE(QuorvelLocations().empty());
    std::vector<ResourceLocation> remembered;
    // A clear also forgets the remembered directories, whereas a refresh with an empty list brings
    // them back.
    QuorvelRenderer::GetInstance().ListResourceDirectories(remembered);
    EXPECT_TRUE(remembered.empty());
}

}  // namespace
