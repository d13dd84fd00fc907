/*
 * Writes scene files into a temporary folder, loads them by path, by bare name or through a
 * resource group, and checks which source was read and which folders became resource locations.
 * The fixture's Load passes a recording callback, whose list of strings lets tests pin down the
 * order of events and how far a failed load got. Expected failures mostly go through
 * ExpectFailure, which checks the exception's type and source and returns its description for
 * comparison. Locations live in OGRE's group manager and not only in the scene, so tests that loop
 * over cases destroy and recreate the General group before each load.
 */
#include "TestSupport/OgreLogLines.h"
#include "RecordingCallback.h"

#include "SceneLoader/QuorvelScene.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"

#include <Ogre.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using Quorvel::QuorvelScene;
using QuorvelTest::RecordingCallback;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Loading from the file system and through resource groups, and the resource locations a file names.
class SceneFileTest : public testing::Test {
protected:
    // Must stay ahead of sceneManager, whose initialiser calls it. It is also destroyed last,
    // after the scene, the callback and the temporary folder.
    QuorvelTest::HeadlessOgre ogre;
    Ogre::SceneManager* sceneManager = ogre.CreateSceneManager();
    QuorvelTest::TemporaryFolder folder;
    RecordingCallback callback;
    QuorvelScene scene;

    // mkdir makes one level only, so the parent of a nested name has to exist already.
    void MakeFolder(const std::string& name) const { ::mkdir(folder.File(name).c_str(), 0755); }

    void Load(const std::string& fileName, std::uint32_t options = 0)
    {
        scene.Load(fileName, static_cast<Ogre::RenderWindow*>(nullptr), options, sceneManager, nullptr, &callback,
                   "General");
    }

    // The folder without its trailing "/", as OGRE may hold a location.
    static bool OgreHasLocation(const std::string& path)
    {
        // Locations are compared as strings, so "/tmp/a/" and "/tmp/a" count as two different ones
        // and both spellings are asked for. The size test keeps a plain "/" from being cut down to
        // an empty path.
        Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
        std::string bare = path;
        if (bare.size() > 1 && bare.back() == '/')
            bare.pop_back();
        return groups.resourceLocationExists(path, "General") || groups.resourceLocationExists(bare, "General");
    }

    // Runs the load and returns the description of the exception it must raise. When the wrong
    // OGRE exception or none at all arrives, it records a failure and returns an empty string, so
    // the caller's own checks still run. Exceptions from outside OGRE are not caught here and
    // reach the test framework.
    template <typename ExpectedException, typename Load>
    std::string ExpectFailure(Load load)
    {
        try {
            load();
        } catch (const ExpectedException& exception) {
            // The expected type has to be caught before Ogre::Exception, its base, which would
            // otherwise take it as well.
            EXPECT_EQ("QuorvelScene::Load", exception.getSource());
            return exception.getDescription();
        } catch (const Ogre::Exception& exception) {
            // ADD_FAILURE and not FAIL, because FAIL returns from the function without a value and
            // so does not compile in one that returns a string.
            ADD_FAILURE() << "another OGRE exception: " << exception.getFullDescription();
            return "";
        }
        ADD_FAILURE() << "the load did not raise";
        return "";
    }
};

// Runs a test body inside another working folder and comes back.
class WorkingFolder {
public:
    // Given a null buffer, getcwd allocates one itself, and this object owns it until the
    // destructor frees it. The initialiser runs before the body, so the old folder is noted before
    // chdir leaves it.
    explicit WorkingFolder(const std::string& path) : previous(::getcwd(nullptr, 0))
    {
        EXPECT_EQ(0, ::chdir(path.c_str()));
    }
    ~WorkingFolder()
    {
        // The path is still needed for going back, so the buffer is freed only afterwards.
        EXPECT_EQ(0, ::chdir(previous));
        ::free(previous);
    }

private:
    char* previous;
};

TEST_F(SceneFileTest, AFileWithAFolderLoadsAndAddsItsFolder)
{
    folder.Write("room.scene", "<scene><nodes><node name='Room'/></nodes></scene>");
    Load(folder.File("room.scene"));
    EXPECT_TRUE(sceneManager->hasSceneNode("Room"));
    EXPECT_EQ(folder.Path(), scene.GetBaseDirectory());
    // ElementsAre demands exactly these events in this order. The callback gets the file name
    // without its folder, and the count of 1 is the scene's own folder, as the file lists no
    // locations.
    EXPECT_THAT(callback.calls, ElementsAre("LoadingSceneFile room.scene|General", "StartedLoad",
                                            "LoadingResourceLocations", "LoadedResourceLocations 1",
                                            "CreatedNode Room", "FinishedCreatingNode Room", "UpdatedLoadProgress",
                                            "FinishedLoad true"));
    EXPECT_TRUE(OgreHasLocation(folder.Path()));
}

TEST_F(SceneFileTest, ABareNameInTheWorkingFolderLoadsFromThere)
{
    folder.Write("room.scene", "<scene/>");
    // Local to the test body, so the old working folder is restored before the fixture destroys
    // the temporary one.
    WorkingFolder inside(folder.Path());
    Load("room.scene");
    // The name holds no folder, yet the working folder is added just as a written one would be.
    ASSERT_EQ(1u, scene.GetResourceLocations().size());
    EXPECT_EQ("FileSystem", scene.GetResourceLocations().begin()->second.type);
    EXPECT_TRUE(OgreHasLocation(folder.Path()));
}

TEST_F(SceneFileTest, ABareNameNotInTheWorkingFolderComesFromTheResourceGroup)
{
    MakeFolder("media");
    folder.Write("media/hall.scene", "<scene><nodes><node name='Hall'/></nodes></scene>");
    ogre.AddResourceFolder(folder.File("media"));
    Load("hall.scene");
    EXPECT_TRUE(sceneManager->hasSceneNode("Hall"));
    // A scene read from a group has no folder of its own to add, and this one lists no locations,
    // so the callback is not told of any either.
    EXPECT_TRUE(scene.GetResourceLocations().empty());
    EXPECT_EQ(0, callback.Count("LoadingResourceLocations"));
}

TEST_F(SceneFileTest, FromResourceGroupIgnoresAFileOnDisk)
{
    MakeFolder("media");
    folder.Write("media/hall.scene", "<scene><nodes><node name='FromGroup'/></nodes></scene>");
    folder.Write("hall.scene", "<scene><nodes><node name='FromDisk'/></nodes></scene>");
    ogre.AddResourceFolder(folder.File("media"));
    // The full path points at the file on disk, but with this option only its last part,
    // hall.scene, is looked up in the group. The two files hold different node names, which shows
    // which one was read.
    Load(folder.File("hall.scene"), QuorvelScene::LOAD_FROM_RESOURCE_GROUP);
    EXPECT_TRUE(sceneManager->hasSceneNode("FromGroup"));
    EXPECT_FALSE(sceneManager->hasSceneNode("FromDisk"));
    EXPECT_TRUE(scene.GetResourceLocations().empty());
}

TEST_F(SceneFileTest, AMissingFileWithAFolderFailsWithoutTryingTheGroup)
{
    MakeFolder("media");
    // A file of the same name waits in the group, so a fallback would succeed and the expected
    // exception would not come.
    folder.Write("media/room.scene", "<scene/>");
    ogre.AddResourceFolder(folder.File("media"));
    const std::string message =
        ExpectFailure<Ogre::FileNotFoundException>([&] { Load(folder.File("gone/room.scene")); });
    EXPECT_EQ("Unable to read Quorvel scene file: " + folder.File("gone/room.scene"), message);
    // The load fails before StartedLoad, so no FinishedLoad follows.
    EXPECT_THAT(callback.calls, ElementsAre("LoadingSceneFile room.scene|General"));
}

TEST_F(SceneFileTest, AWindowsFolderBecomesTheBaseDirectory)
{
    const std::string message =
        ExpectFailure<Ogre::FileNotFoundException>([&] { Load("C:\\scenes\\room.scene"); });
    // The backslashes have become slashes. The base directory is set before the file is read, so
    // it holds even though the load fails.
    EXPECT_EQ("C:/scenes/", scene.GetBaseDirectory());
    EXPECT_THAT(message, HasSubstr("Unable to read Quorvel scene file: "));
    EXPECT_THAT(message, HasSubstr("room.scene"));
}

TEST_F(SceneFileTest, AnExistingFileThatIsNotXmlFailsToLoad)
{
    folder.Write("broken.scene", "<scene>\n  <nodes>\n</scene>");
    const std::string message = ExpectFailure<Ogre::InvalidStateException>([&] { Load(folder.File("broken.scene")); });
    // Where the parser gave up, so the user can find the fault.
    EXPECT_EQ("Unable to load Quorvel scene file: " + folder.File("broken.scene") +
                  ": Error reading end tag. (line 3, column 1)",
              message);
    // Parsing comes before StartedLoad, so a malformed file reports neither a start nor a finish.
    EXPECT_EQ(0, callback.Count("StartedLoad"));
}

TEST_F(SceneFileTest, TheCallbackMayChangeTheFileAndTheGroup)
{
    folder.Write("other.scene", "<scene><nodes><node name='Other'/></nodes></scene>");
    Ogre::ResourceGroupManager::getSingleton().createResourceGroup("Scenes");
    callback.replacementFileName = "other.scene";
    callback.replacementGroupName = "Scenes";
    // room.scene is never written, so the load can only succeed if the callback's name is used.
    // Its folder is kept from the original path: that is where other.scene is found.
    Load(folder.File("room.scene"));
    EXPECT_TRUE(sceneManager->hasSceneNode("Other"));
    EXPECT_EQ("Scenes", scene.GetResourceGroupName());
    // OgreHasLocation asks only about the General group, so both spellings of the path are tried
    // here for "Scenes".
    EXPECT_TRUE(Ogre::ResourceGroupManager::getSingleton().resourceLocationExists(folder.Path(), "Scenes") ||
                Ogre::ResourceGroupManager::getSingleton().resourceLocationExists(
                    folder.Path().substr(0, folder.Path().size() - 1), "Scenes"));
}

TEST_F(SceneFileTest, ResourceLocationsAreJoinedToTheSceneFolderAndKeptOncePerPath)
{
    MakeFolder("media");
    MakeFolder("textures");
    folder.Write("room.scene", R"(<scene><resourceLocations>
        <resourceLocation name="media" type="FileSystem"/>
        <resourceLocation name="./media/" type="Zip" recursive="true"/>
        <resourceLocation name="textures" type="FileSystem" recursive="true"/>
        <resourceLocation name="." type="FileSystem"/>
        <other name="ignored"/>
      </resourceLocations></scene>)");
    Load(folder.File("room.scene"));

    const Quorvel::ResourceLocations& locations = scene.GetResourceLocations();
    // Four resourceLocation elements give three paths: "media" and "./media/" are the same folder,
    // and "." is the scene folder, which is added anyway. The element named other is skipped.
    ASSERT_EQ(3u, locations.size());
    for (const auto& entry : locations) {
        // The trailing slash is cut off so that the scene folder itself, stored without one,
        // matches as well as the folders below it.
        EXPECT_EQ(0u, entry.first.find(folder.Path().substr(0, folder.Path().size() - 1))) << entry.first;
        EXPECT_EQ("FileSystem", entry.second.type) << entry.first;
        EXPECT_TRUE(entry.second.added) << entry.first;
        EXPECT_TRUE(OgreHasLocation(entry.first)) << entry.first;
    }
    const auto media = std::find_if(locations.begin(), locations.end(), [](const auto& entry) {
        return entry.first.find("media") != std::string::npos;
    });
    ASSERT_NE(locations.end(), media);
    // The first entry for the path stands: neither the Zip type nor the recursive flag of
    // "./media/" shows up in it.
    EXPECT_FALSE(media->second.recursive);
    EXPECT_THAT(callback.calls, Contains("LoadedResourceLocations 3"));
}

TEST_F(SceneFileTest, TheFileSystemRootIsNeverAddedAsALocation)
{
    // Climbs further than the temporary folder is deep. Going up from the root stays at the root,
    // so the joined path comes out as "/" whatever the depth.
    folder.Write("room.scene", R"(<scene><resourceLocations>
        <resourceLocation name="../../../../../../../../../../.." type="FileSystem" recursive="true"/>
      </resourceLocations></scene>)");
    QuorvelTest::OgreLogLines log;
    Load(folder.File("room.scene"));
    // The one location left is the scene's own folder.
    ASSERT_EQ(1u, scene.GetResourceLocations().size());
    EXPECT_FALSE(Ogre::ResourceGroupManager::getSingleton().resourceLocationExists("/", "General"));
    // The folder as it is after joining it to the scene's: the real root stays refused.
    EXPECT_TRUE(log.Contains("Refusing the scene's resource location \"/\": it is the file system root"));
    EXPECT_TRUE(log.Contains("Added resource location \"" + scene.GetResourceLocations().begin()->first + "\""));
}

// Exporters write the scene's own folder as "./"; older ones wrote "/" for it, and meant no root.
TEST_F(SceneFileTest, TheSceneFolderKeepsItsRecursiveFlagInTheNewAndTheOldForm)
{
    for (const char* name : {"./", "/"}) {
        // Clears the locations of the previous pass, which would otherwise satisfy the check of
        // the folder below.
        Ogre::ResourceGroupManager::getSingleton().destroyResourceGroup("General");
        Ogre::ResourceGroupManager::getSingleton().createResourceGroup("General");
        QuorvelScene sceneOfFolder;
        folder.Write("room.scene", std::string("<scene><resourceLocations><resourceLocation name=\"") + name +
                                       "\" type=\"FileSystem\" recursive=\"true\"/></resourceLocations></scene>");
        QuorvelTest::OgreLogLines log;
        sceneOfFolder.Load(folder.File("room.scene"), static_cast<Ogre::RenderWindow*>(nullptr), 0, sceneManager,
                           nullptr, nullptr, "General");
        const auto& locations = sceneOfFolder.GetResourceLocations();
        ASSERT_EQ(1u, locations.size()) << name;
        // Keys carry no trailing slash while the temporary folder's path does, so one is added for
        // the comparison.
        EXPECT_EQ(folder.Path(), locations.begin()->first + "/") << name;
        EXPECT_TRUE(locations.begin()->second.recursive) << name;
        EXPECT_TRUE(OgreHasLocation(folder.Path())) << name;
        // Comparing two truth values checks both directions: the line must appear for "/" and must
        // not appear for "./".
        EXPECT_EQ(std::string(name) == "/", log.Contains("as the scene's own folder")) << name;
    }
}

// A folder listed without recursion, by the viewer's "-d <folder>/" or by the scene itself, and
// recursively by the scene is read with its sub-folders.
TEST_F(SceneFileTest, AFolderListedWithAndWithoutRecursionIsReadWithItsSubFolders)
{
    // When listedByTheGroup is set, the test registers the folder without recursion before the
    // scene lists it recursively. Otherwise both listings come from the scene.
    struct Case {
        const char* what;
        bool listedByTheGroup;
        const char* locations;
    };
    const Case cases[] = {
        {"the group lists the folder", true, R"(<resourceLocation name="./" type="FileSystem" recursive="true"/>)"},
        {"the scene lists it twice", false, R"(<resourceLocation name="." type="FileSystem"/>
            <resourceLocation name="./" type="FileSystem" recursive="true"/>)"},
    };
    MakeFolder("maps");
    // An empty file will do, because it is only looked up by name and never decoded.
    folder.Write("maps/deep.png", "");
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        groups.destroyResourceGroup("General");
        groups.createResourceGroup("General");
        if (c.listedByTheGroup)
            groups.addResourceLocation(folder.Path(), "FileSystem", "General", false);
        folder.Write("room.scene", std::string("<scene><resourceLocations>") + c.locations +
                                       "</resourceLocations></scene>");
        QuorvelScene sceneOfFolder;
        sceneOfFolder.Load(folder.File("room.scene"), static_cast<Ogre::RenderWindow*>(nullptr), 0, sceneManager,
                           nullptr, nullptr, "General");
        ASSERT_EQ(1u, sceneOfFolder.GetResourceLocations().size());
        EXPECT_TRUE(sceneOfFolder.GetResourceLocations().begin()->second.recursive);
        // OGRE indexes the files of sub-folders by their path below the location; the sub-folder,
        // a location of its own, finds them by their bare names.
        EXPECT_TRUE(groups.resourceExists("General", "maps/deep.png"));
        EXPECT_TRUE(groups.resourceExists("General", "deep.png"));
        // The folder and maps, one entry each: the listing without recursion does not remain
        // beside the recursive one.
        EXPECT_EQ(2u, groups.getResourceLocationList("General").size());
    }
}

TEST_F(SceneFileTest, NoResourceLocationsOptionAddsNothingNotEvenTheSceneFolder)
{
    MakeFolder("media");
    folder.Write("room.scene", "<scene><resourceLocations><resourceLocation name='media' type='FileSystem'/>"
                               "</resourceLocations></scene>");
    // The scene file itself is still read through its full path; the option only keeps folders
    // from being registered.
    Load(folder.File("room.scene"), QuorvelScene::LOAD_NO_RESOURCE_LOCATIONS);
    EXPECT_TRUE(scene.GetResourceLocations().empty());
    EXPECT_EQ(0, callback.Count("LoadingResourceLocations"));
    EXPECT_FALSE(OgreHasLocation(folder.Path()));
}

TEST_F(SceneFileTest, TextAndGroupScenesIgnoreTheirResourceLocations)
{
    scene.Load("<scene><resourceLocations><resourceLocation name='/tmp' type='FileSystem'/></resourceLocations>"
               "</scene>",
               static_cast<Ogre::RenderWindow*>(nullptr), QuorvelScene::LOAD_FROM_TEXT, sceneManager, nullptr,
               &callback, "General");
    EXPECT_TRUE(scene.GetResourceLocations().empty());
    // The callback is still called, with a count of 0, unlike with LOAD_NO_RESOURCE_LOCATIONS,
    // where it hears nothing about locations.
    EXPECT_THAT(callback.calls, Contains("LoadedResourceLocations 0"));
}

TEST_F(SceneFileTest, AnUnknownArchiveTypeFailsTheLoad)
{
    MakeFolder("media");
    folder.Write("room.scene", "<scene><resourceLocations><resourceLocation name='media' type='Tape'/>"
                               "</resourceLocations></scene>");
    EXPECT_THROW(Load(folder.File("room.scene")), Ogre::Exception);
    // This failure comes after the load has started, so the callback is told of the end before the
    // exception reaches the caller. A missing or malformed file fails earlier and gets no such
    // event.
    EXPECT_EQ("FinishedLoad false", callback.calls.back());
}

}  // namespace
