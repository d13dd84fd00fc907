/*
 * Tests how the plug-in brings OGRE's resource locations and the user data types into line with
 * the scene settings. Each test starts the renderer, fills a temporary folder, names parts of it
 * in the scene settings and then runs the refresh, the state clearing or the refresh action. The
 * outcome is read from OGRE's location list, the loaded types, the log lines and the captions of
 * the message boxes. The fixture undoes these process-wide changes, because the renderer, the
 * settings and the prompt handler are shared between tests.
 */
#include <gtest/gtest.h>

#include <OgreArchive.h>
#include <OgreResourceGroupManager.h>

#include <string>
#include <vector>

#include "MaxSdk/SceneFixture.h"
#include "TestSupport/TemporaryFolder.h"
#include "UserPrompts/UserPrompts.h"
#include "foundation/LogListener.h"
#include "foundation/Logging.h"
#include "plugin/QuorvelGlobalActions.h"
#include "plugin/QuorvelGlobalSettings.h"
#include "plugin/QuorvelSystem.h"
#include "renderer/QuorvelRenderer.h"
#include "renderer/QuorvelResourceManager.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "settings/SettingsObjects.h"

// The resource check after a scene changed, with the renderer running headless (no display): the
// running render system's name is then empty.
namespace {

// Gathers log lines for as long as it exists, since it adds itself on construction and removes
// itself on destruction. Its scope therefore decides which calls are observed.
class LineCollector : public Quorvel::LogListener {
public:
    LineCollector() : LogListener(Quorvel::LOG_DETAILED) { Quorvel::AddLogListener(this); }
    ~LineCollector() override { Quorvel::RemoveLogListener(this); }
    // Trim(false) cuts blanks on the left only and changes the string in place, hence the copy.
    // Indentation in the log thus does not matter to Has, which compares whole lines.
    void Log(int, const wxString& text) override { lines.push_back(wxString(text).Trim(false).ToStdString()); }
    bool Has(const std::string& line) const {
        for (const std::string& logged : lines)
            if (logged == line) return true;
        return false;
    }
    std::vector<std::string> lines;
};

// Lists the archive names in OGRE's order and keeps duplicates, which the tests count on. The
// group has to exist, as OGRE throws for an unknown one.
std::vector<std::string> QuorvelLocations() {
    std::vector<std::string> names;
    for (const auto& location : Ogre::ResourceGroupManager::getSingleton().getResourceLocationList("Quorvel"))
        names.push_back(location.archive->getName());
    return names;
}

class RefreshResourcesTest : public ::testing::Test {
protected:
    RefreshResourcesTest() {
        for (ClassDesc2* desc : Quorvel::GetSettingsClassDescriptors()) GetClassDirectory().AddClass(desc);
        Quorvel::MessagePrompt::SetHandler([this](const Quorvel::MessagePrompt::Request& request) {
            boxes.push_back(request.caption.utf8_string());
            return wxOK;
        });
        // EXPECT and not ASSERT, because Google Test's ASSERT macros cannot be used in a
        // constructor.
        EXPECT_TRUE(Quorvel::QuorvelRenderer::GetInstance().Initialize(Quorvel::RendererFull));
    }
    ~RefreshResourcesTest() override {
        // The scene's resources are cleared while the renderer still runs, and only then is it
        // shut down.
        Quorvel::QuorvelResourceManager::GetInstance().ClearSceneResources(3);
        Quorvel::QuorvelRenderer::GetInstance().Shutdown(Quorvel::RendererFull);
        Quorvel::MessagePrompt::SetHandler(nullptr);
        Quorvel::QuorvelGlobalSettings::GetInstance().renderSystem.clear();
        scene.Host().ClearScene();
        GetClassDirectory().Clear();
    }
    // Scene settings whose base folders are the test's folder.
    Quorvel::QuorvelSceneSettingsAccessor MakeSceneSettings() {
        // A relative location such as "maps" then resolves to the "maps/" folder inside the test's
        // folder.
        Quorvel::QuorvelSceneSettingsAccessor settings(true);
        settings.SetBaseResourceDirectoryType(0);
        settings.SetBaseResourceDirectory(wxString::FromUTF8(folder.Path()));
        settings.SetBaseUserDataTypesDirectoryType(0);
        settings.SetBaseUserDataTypesDirectory(wxString::FromUTF8(folder.Path()));
        return settings;
    }
    MaxSdk::SceneFixture scene;
    QuorvelTest::TemporaryFolder folder;
    std::vector<std::string> boxes;
};

TEST_F(RefreshResourcesTest, WithoutSceneSettingsOnlyAChangedRenderSystemCounts) {
    // OGRE offers no render system, so any wanted one resolves to the empty running name.
    for (const char* wanted : {"", "OpenGL Rendering Subsystem"}) {
        SCOPED_TRACE(wanted);
        Quorvel::QuorvelGlobalSettings::GetInstance().renderSystem = wanted;
        LineCollector log;
        Quorvel::QuorvelSystem::RefreshResources();
        // Without this line in the log the refresh ended before it validated anything, for the
        // empty name as well as for the named render system.
        EXPECT_FALSE(log.Has("Validating resources"));
    }
}

TEST_F(RefreshResourcesTest, TheScenesLocationsReachOgreOnlyWhileTheyExist) {
    folder.Write("maps/a.png", "x");
    Quorvel::QuorvelSceneSettingsAccessor settings = MakeSceneSettings();
    settings.AddResourceLocations("maps", "directory", false);
    folder.Write("types/one.userdatatypes.xml", "<t><class name='One'/></t>");
    settings.AddUserDataTypesLocations("types", "directory", false);
    {
        // The block ends the collector before the second refresh below, so it sees the first one
        // only.
        LineCollector log;
        Quorvel::QuorvelSystem::RefreshResources();
        EXPECT_TRUE(log.Has("Validating resources"));
        EXPECT_TRUE(log.Has("Refreshing scene resources"));
    }
    EXPECT_TRUE(boxes.empty());
    // The scene's folder, then the remembered folders once more.
    EXPECT_EQ((std::vector<std::string>{folder.File("maps/"), folder.File("maps/")}), QuorvelLocations());
    // Kept as a reference, so the check after the second refresh sees the manager's current types
    // and not a copy from now.
    const Quorvel::UserDataTypes& types = Quorvel::QuorvelResourceManager::GetInstance().GetUserDataTypes();
    EXPECT_TRUE(types.FindClass("One"));

    // A location that has gone is named, and the scene's locations leave OGRE; the types stay.
    settings.ClearResourceLocations();
    settings.AddResourceLocations("gone", "directory", false);
    Quorvel::QuorvelSystem::RefreshResources();
    // The list was empty after the first refresh, so this single box comes from the second.
    EXPECT_EQ((std::vector<std::string>{"Quorvel Invalid Resource Locations"}), boxes);
    EXPECT_TRUE(QuorvelLocations().empty());
    EXPECT_TRUE(types.FindClass("One"));
}

TEST_F(RefreshResourcesTest, AResetSceneLeavesNoResourcesOfTheOldScene) {
    folder.Write("maps/a.png", "x");
    folder.Write("one.userdatatypes.xml", "<t><class name='One'/></t>");
    Quorvel::QuorvelSceneSettingsAccessor settings = MakeSceneSettings();
    settings.AddResourceLocations("maps", "directory", false);
    // Here the location is the file itself, where the test above named the folder that holds it.
    settings.AddUserDataTypesLocations("one.userdatatypes.xml", "file", false);
    Quorvel::QuorvelSystem::RefreshResources();
    // Makes sure there was something to remove, as the checks after the reset would otherwise pass
    // without proving anything.
    ASSERT_FALSE(QuorvelLocations().empty());

    scene.Host().ClearScene();
    Quorvel::QuorvelSystem::ClearSceneState();
    EXPECT_TRUE(QuorvelLocations().empty());
    // A reset drops the types too, unlike a refresh with a missing location, which keeps them.
    EXPECT_FALSE(Quorvel::QuorvelResourceManager::GetInstance().GetUserDataTypes().HasClasses());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(RefreshResourcesTest, TheRefreshActionRestartsTheRendererWithTheScenesLocations) {
    // Counts the manager's notices. It lives on this test's stack and is registered by address, so
    // it is removed again before the test ends.
    struct Counter : Quorvel::QuorvelResourceManager::ResourcesChangedListener {
        void OnResourcesChanged() override { ++changes; }
        int changes = 0;
    } counter;
    Quorvel::QuorvelResourceManager& resources = Quorvel::QuorvelResourceManager::GetInstance();
    resources.AddResourcesChangedListener(&counter);
    folder.Write("maps/a.png", "x");
    // The accessor is a temporary, but the location stays, because it is stored in the scene's
    // settings.
    MakeSceneSettings().AddResourceLocations("maps", "directory", false);
    FPValue result;
    // Forced: the same locations restart it again.
    for (int run = 1; run <= 2; ++run) {
        EXPECT_EQ(FPS_OK, Quorvel::QuorvelGlobalActions::GetInstance()._dispatch_fn(20, 0, result, nullptr));
        // Each run adds exactly one notice, so the count is 1 after the first run and 2 after the
        // second.
        EXPECT_EQ(run, counter.changes);
    }
    // Still two entries after two restarts, so a restart replaces the locations instead of piling
    // them up.
    EXPECT_EQ((std::vector<std::string>{folder.File("maps/"), folder.File("maps/")}), QuorvelLocations());
    resources.RemoveResourcesChangedListener(&counter);
}

}  // namespace
