/*
 * Feeds scene XML given as text to a scene under a headless OGRE and checks the load from outside:
 * the order of the callbacks, the resulting OGRE state and the exceptions. The fixture supplies a
 * scene manager, a callback that writes down its calls, and helpers that run a load or catch its
 * failure. Tests that need the scene to make its own manager, or need other arguments, call Load
 * directly. The cases run from whole loads through root attributes, versions and scene manager
 * types to lights, fog and the resource loading listener.
 */
#include "TestSupport/OgreLogLines.h"
#include "RecordingCallback.h"

#include "SceneLoader/QuorvelRenderWindowIterator.h"
#include "SceneLoader/QuorvelScene.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"

#include <Ogre.h>
#include <OgrePlugin.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using Quorvel::QuorvelScene;
using QuorvelTest::RecordingCallback;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

constexpr std::uint32_t FROM_TEXT = QuorvelScene::LOAD_FROM_TEXT;

class SceneLoadTest : public testing::Test {
protected:
    // Declared first and so destroyed last: the scene, callback and scene manager below all need
    // OGRE while they exist.
    QuorvelTest::HeadlessOgre ogre;
    Ogre::SceneManager* sceneManager = ogre.CreateSceneManager();
    RecordingCallback callback;
    QuorvelScene scene;

    // The text flag is added to whatever options are given, so a test passes just the flag it is
    // about. A null manager stands for the fixture's, which means this helper can't be used to
    // make the scene create its own manager.
    void LoadText(const std::string& text, std::uint32_t options = FROM_TEXT,
                  Ogre::SceneManager* manager = nullptr)
    {
        scene.Load(text, static_cast<Ogre::RenderWindow*>(nullptr), options | FROM_TEXT,
                   manager ? manager : sceneManager, nullptr, &callback, "General");
    }

    struct Failure {
        Ogre::String source;
        Ogre::String description;
    };

    // Runs the load and answers the exception of the expected OGRE type that it raised.
    template <typename ExpectedException, typename Load>
    Failure ExpectFailure(Load load)
    {
        // The expected type has to be caught first. It derives from Ogre::Exception, whose handler
        // would otherwise take it and report a failure.
        try {
            load();
        } catch (const ExpectedException& exception) {
            return {exception.getSource(), exception.getDescription()};
        } catch (const Ogre::Exception& exception) {
            // A non-fatal failure is used because ASSERT macros need a function that returns void.
            // The caller goes on with empty strings.
            ADD_FAILURE() << "another OGRE exception: " << exception.getFullDescription();
            return {};
        }
        ADD_FAILURE() << "the load did not raise";
        return {};
    }
};

TEST_F(SceneLoadTest, ReportsEveryStageOfATextLoadInOrder)
{
    LoadText(R"(<scene formatVersion="1.0" author="Ann">
                  <userDataReference id="ref7"/>
                  <userData><![CDATA[key=value]]></userData>
                  <nodes>
                    <node name="Hall" id="n1"><node name="Lamp"/></node>
                    <node name="Door"/>
                  </nodes>
                </scene>)");

    // Nodes finish from the inside out: Lamp is created and finished between the two calls for
    // Hall. Progress follows each finished node. Hall is the one node with an id, and extra data
    // is reported for it alone, after its children and before it finishes. The part before the bar
    // in the first call is empty, since a text load has no file name.
    EXPECT_THAT(callback.calls,
                ElementsAre("LoadingSceneFile |General", "StartedLoad", "LoadedUserData ref7|key=value",
                            "CreatedNode Hall", "CreatedNode Lamp", "FinishedCreatingNode Lamp",
                            "UpdatedLoadProgress", "HandleObjectExtraData Hall", "FinishedCreatingNode Hall",
                            "UpdatedLoadProgress", "CreatedNode Door", "FinishedCreatingNode Door",
                            "UpdatedLoadProgress", "FinishedLoad true"));
    EXPECT_EQ("Ann", scene.GetAuthor());
    EXPECT_EQ("key=value", scene.GetSceneExtraData().userData);
    ASSERT_TRUE(sceneManager->hasSceneNode("Lamp"));
    EXPECT_EQ("Hall", sceneManager->getSceneNode("Lamp")->getParentSceneNode()->getName());
    EXPECT_EQ("n1", scene.GetNodeExtraData(sceneManager->getSceneNode("Hall"))->id);
}

TEST_F(SceneLoadTest, ANullCallbackBuildsTheSameScene)
{
    scene.Load("<scene><nodes><node name='A'><node name='B'/></node></nodes></scene>",
               static_cast<Ogre::RenderWindow*>(nullptr), FROM_TEXT, sceneManager, nullptr, nullptr, "General");
    EXPECT_TRUE(sceneManager->hasSceneNode("B"));
}

TEST_F(SceneLoadTest, ReportsProgressAsTheFractionOfNodesDone)
{
    LoadText("<scene><nodes><node><node><node/></node></node><node/><node/></nodes></scene>");
    // Nested nodes count like top ones: three in a chain plus two beside it make five, so each
    // finished node adds one fifth.
    EXPECT_THAT(callback.progress, testing::Pointwise(testing::FloatEq(), {0.2f, 0.4f, 0.6f, 0.8f, 1.0f}));
}

TEST_F(SceneLoadTest, TransformsOfTheNodesElementApplyToTheRootNode)
{
    LoadText(R"(<scene><nodes><position x="1" y="2" z="3"/><node name="A"><position x="0" y="5" z="0"/>
                </node></nodes></scene>)");
    Ogre::SceneNode* root = sceneManager->getRootSceneNode();
    EXPECT_EQ(Ogre::Vector3(1, 2, 3), root->getPosition());
    // The root's offset is added to the node's own: (1, 2, 3) + (0, 5, 0) = (1, 7, 3). The initial
    // position stays local to the node.
    EXPECT_EQ(Ogre::Vector3(1, 7, 3), sceneManager->getSceneNode("A")->_getDerivedPosition());
    EXPECT_EQ(Ogre::Vector3(0, 5, 0), sceneManager->getSceneNode("A")->getInitialPosition());
}

TEST_F(SceneLoadTest, UnnamedNodesGetNamesOfTheirOwn)
{
    LoadText("<scene><nodes><node/><node/></nodes></scene>");
    // OGRE refuses a second node of the same name, so two children mean that two different names
    // were made up.
    EXPECT_EQ(2u, sceneManager->getRootSceneNode()->numChildren());
}

// Gives every created node a light of its name, so that node visibility shows on an object.
class LightPerNodeCallback : public RecordingCallback {
public:
    // Hiding a scene node in OGRE acts on the objects attached at that moment. The light therefore
    // has to be there by CreatedNode, before the loader applies the visibility word.
    void CreatedNode(Quorvel::QuorvelScene* scene, Ogre::SceneNode* node) override
    {
        node->attachObject(node->getCreator()->createLight(node->getName()));
    }
};

TEST_F(SceneLoadTest, NodeVisibilityWordsAreAppliedIgnoringCase)
{
    LightPerNodeCallback lights;
    scene.Load(R"(<scene><nodes><node name="A" visibility="TreeHidden"><node name="B"/></node>
                  <node name="C" visibility="hidden"><node name="D"/></node>
                  <node name="E" visibility=""/><node name="F" visibility="sideways"/></nodes></scene>)",
               static_cast<Ogre::RenderWindow*>(nullptr), FROM_TEXT, sceneManager, nullptr, &lights, "General");
    // TreeHidden on A reaches its child B, while hidden on C leaves its child D visible. An empty
    // word and an unknown one both leave the node as it was, without failing the load.
    const std::vector<std::pair<const char*, bool>> expected = {
        {"A", false}, {"B", false}, {"C", false}, {"D", true}, {"E", true}, {"F", true}};
    for (const auto& light : expected)
        EXPECT_EQ(light.second, sceneManager->getLight(light.first)->getVisible()) << light.first;
}

TEST_F(SceneLoadTest, LoadNoNodesSkipsTheNodes)
{
    LoadText("<scene><nodes><node name='A'/></nodes></scene>", QuorvelScene::LOAD_NO_NODES);
    EXPECT_FALSE(sceneManager->hasSceneNode("A"));
}

TEST_F(SceneLoadTest, ReadsTheRootAttributes)
{
    LoadText(R"(<scene formatVersion="1.0" minOgreVersion="1.7" quorvelVersion="2.1.3" author="A" application="Max"
                 upAxis="z" unitsPerMeter="39.37" unitType="inch"/>)");
    // Parts left out of a version count as zero, so 1.0 equals 1.0.0.
    EXPECT_EQ(Quorvel::Version(1, 0, 0), scene.GetFormatVersion());
    EXPECT_EQ(Quorvel::Version(2, 1, 3), scene.GetQuorvelVersion());
    EXPECT_EQ("Max", scene.GetApplication());
    EXPECT_EQ(Quorvel::UP_AXIS_Z, scene.GetUpAxis());
    EXPECT_EQ(Ogre::Vector3::UNIT_Z, scene.GetUpVector());
    EXPECT_FLOAT_EQ(39.37f, scene.GetUnitsPerMeter());
    EXPECT_EQ("inch", scene.GetUnitType());
}

TEST_F(SceneLoadTest, AnUnknownUpAxisFailsTheLoadAfterTellingTheCallback)
{
    const Failure error = ExpectFailure<Ogre::InvalidParametersException>([&] { LoadText("<scene upAxis='x'/>"); });
    EXPECT_EQ("FinishedLoad false", callback.calls.back());
    // Counting guards against a failure path that reports the end twice, once where the error is
    // raised and once where the load unwinds.
    EXPECT_EQ(1, callback.Count("FinishedLoad"));
}

TEST_F(SceneLoadTest, MalformedTextFailsBeforeTheLoadStarts)
{
    const Failure error = ExpectFailure<Ogre::InvalidParametersException>([&] { LoadText("<scene><nodes></scene>"); });
    EXPECT_EQ("QuorvelScene::Load", error.source);
    // The column is that of the offending end tag: the two start tags take seven characters each,
    // so it begins at column 15.
    EXPECT_EQ("There was an error parsing the Quorvel scene XML: Error reading end tag. (line 1, column 15)",
              error.description);
    // Parsing comes before StartedLoad, so a callback that pairs StartedLoad with FinishedLoad
    // sees neither here.
    EXPECT_THAT(callback.calls, ElementsAre("LoadingSceneFile |General"));
}

TEST_F(SceneLoadTest, EmptyTextFailsAsMalformed)
{
    const Failure error = ExpectFailure<Ogre::InvalidParametersException>([&] { LoadText(""); });
    // Only the loader's own prefix is compared; the rest of the message comes from the XML parser.
    EXPECT_THAT(error.description, StartsWith("There was an error parsing the Quorvel scene XML: "));
}

TEST_F(SceneLoadTest, AStageThatRaisesEndsWithFinishedLoadFalse)
{
    // OGRE refuses the second node of one name.
    const Failure error = ExpectFailure<Ogre::ItemIdentityException>([&] { LoadText("<scene><nodes><node name='A'/><node name='A'/></nodes></scene>"); });
    EXPECT_EQ("FinishedLoad false", callback.calls.back());
    EXPECT_EQ(1, callback.Count("FinishedLoad"));
    // A failed load is not rolled back: what was built before the error stays in the scene
    // manager.
    EXPECT_TRUE(sceneManager->hasSceneNode("A"));
}

// One required version and whether the running OGRE satisfies it.
struct VersionCase {
    const char* minOgreVersion;
    bool passes;
};

// GoogleTest finds this overload by argument type and uses it to show the parameter in its output,
// instead of the raw bytes of the struct.
void PrintTo(const VersionCase& c, std::ostream* out)
{
    *out << '"' << c.minOgreVersion << (c.passes ? "\" passes" : "\" fails");
}

class MinOgreVersionTest : public SceneLoadTest, public testing::WithParamInterface<VersionCase> {};

TEST_P(MinOgreVersionTest, IsComparedWithTheRunningOgre)
{
    const VersionCase& c = GetParam();
    const std::string text = std::string("<scene minOgreVersion='") + c.minOgreVersion + "'/>";
    if (c.passes) {
        LoadText(text);
        EXPECT_EQ("FinishedLoad true", callback.calls.back());
        return;
    }
    const Failure error = ExpectFailure<Ogre::UnimplementedException>([&] { LoadText(text); });
    EXPECT_EQ("QuorvelScene::LoadScene", error.source);
    const std::string running = QuorvelScene::GetRunningOgreVersion().ToString();
    // The required version is printed in its parsed form, so the expected text sends the case's
    // string through Version as well. The blank after the bracket is part of the message.
    EXPECT_EQ("The scene file's required Ogre version (" + Quorvel::Version(c.minOgreVersion).ToString() +
                  ") is not supported by the Ogre version this viewer uses ( " + running + ")",
              error.description);
    EXPECT_EQ("FinishedLoad false", callback.calls.back());
}

INSTANTIATE_TEST_SUITE_P(Versions, MinOgreVersionTest,
                         testing::Values(VersionCase{"", true}, VersionCase{"1.7", true}, VersionCase{"1.8", true},
                                         VersionCase{"1.8.1", true}, VersionCase{"1.12.10", true},
                                         VersionCase{"1.12.11", false}, VersionCase{"1.13", false},
                                         VersionCase{"2", false}));

TEST(RunningOgreVersion, IsTheOgreThisProgramRuns)
{
    // The macros are fixed when this test is compiled, and the function has to agree with them.
    EXPECT_EQ(Quorvel::Version(OGRE_VERSION_MAJOR, OGRE_VERSION_MINOR, OGRE_VERSION_PATCH),
              QuorvelScene::GetRunningOgreVersion());
}

TEST_F(SceneLoadTest, CreatesTheSceneManagerTheDocumentNames)
{
    // With no manager passed in, the scene makes one of the type the document names and gives it
    // the scene's id as its name.
    scene.Load("<scene id='Level1' sceneManager='GENERIC'><nodes><node name='A'/></nodes></scene>",
               static_cast<Ogre::RenderWindow*>(nullptr), FROM_TEXT, nullptr, nullptr, &callback, "General");
    Ogre::SceneManager* created = scene.GetSceneManager();
    ASSERT_NE(nullptr, created);
    EXPECT_EQ("Level1", created->getName());
    EXPECT_TRUE(created->hasSceneNode("A"));
    EXPECT_THAT(callback.calls, testing::Contains("CreatedSceneManager Level1"));
}

// OGRE 1.12 ignores scene type masks: each word gets the scene manager that serves it, and the
// default one with a log line when that manager's plug-in is not loaded. The terrain scene manager
// is gone from OGRE: its scenes load in the exterior scenes' manager, with a line saying terrain is
// not supported.
TEST_F(SceneLoadTest, SceneTypeWordsCreateTheSceneManagerThatServesThem)
{
    // Rows without the octree plug-in must come before those with it, because the plug-in stays
    // loaded for the rest of the loop. A terrain word logs the terrain line in both states, and
    // the fallback line as well while the plug-in is missing. The last row shows that case is
    // ignored.
    const struct {
        const char* word;
        bool octreeLoaded;
        const char* typeName;
        bool fallbackLogged;
        bool terrainLogged = false;
    } cases[] = {{"generic", false, "DefaultSceneManager", false},
                 {"exteriorClose", false, "DefaultSceneManager", true},
                 {"interior", false, "DefaultSceneManager", true},
                 {"TerrainSceneManager", false, "DefaultSceneManager", true, true},
                 {"exteriorClose", true, "OctreeSceneManager", false},
                 {"ExteriorFar", true, "OctreeSceneManager", false},
                 {"exteriorRealFar", true, "OctreeSceneManager", false},
                 {"OctreeSceneManager", true, "OctreeSceneManager", false},
                 {"TerrainSceneManager", true, "OctreeSceneManager", false, true},
                 {"terrainscenemanager", true, "OctreeSceneManager", false, true}};
    int instance = 0;
    bool octreeLoaded = false;
    for (const auto& entry : cases) {
        if (entry.octreeLoaded && !octreeLoaded) {
            Ogre::Root& root = Ogre::Root::getSingleton();
            root.loadPlugin(std::string(QUORVEL_OGRE_PLUGIN_DIR) + "/Plugin_OctreeSceneManager");
            // A plug-in registers its scene manager when the root is initialised, which a root
            // without a render system never is.
            root.getInstalledPlugins().back()->initialise();
            octreeLoaded = true;
        }
        // A fresh scene for each row, destroyed at the end of the turn. The log watcher has to
        // exist before the load to see its lines.
        QuorvelScene typed;
        QuorvelTest::OgreLogLines log;
        // OGRE refuses two scene managers of one name, so each row gets its own id: Kind0, Kind1
        // and so on.
        const std::string id = "Kind" + std::to_string(instance++);
        typed.Load("<scene id='" + id + "' sceneManager='" + entry.word + "'><nodes><node name='N'/></nodes></scene>",
                   static_cast<Ogre::RenderWindow*>(nullptr), FROM_TEXT, nullptr, nullptr, nullptr, "General");
        ASSERT_NE(nullptr, typed.GetSceneManager()) << entry.word;
        EXPECT_EQ(entry.typeName, typed.GetSceneManager()->getTypeName()) << entry.word;
        EXPECT_TRUE(typed.GetSceneManager()->hasSceneNode("N")) << entry.word;
        EXPECT_EQ(entry.fallbackLogged, log.Contains("is not loaded: using DefaultSceneManager")) << entry.word;
        EXPECT_EQ(entry.terrainLogged, log.Contains("Terrain is not supported")) << entry.word;
    }
}

TEST_F(SceneLoadTest, ASceneManagerTypeOgreDoesNotKnowFailsTheLoad)
{
    // An unknown type is not replaced by the default manager, unlike a known type whose plug-in is
    // missing.
    const Failure error = ExpectFailure<Ogre::ItemIdentityException>([&] {
        scene.Load("<scene sceneManager='NoSuchManager'/>", static_cast<Ogre::RenderWindow*>(nullptr), FROM_TEXT,
                   nullptr, nullptr, &callback, "General");
    });
    EXPECT_EQ("FinishedLoad false", callback.calls.back());
}

TEST_F(SceneLoadTest, AGivenSceneManagerIsUsedAsItIs)
{
    // The document asks for another type, but a manager passed in by the caller wins, and no
    // creation is reported.
    LoadText("<scene sceneManager='interior'/>");
    EXPECT_EQ(sceneManager, scene.GetSceneManager());
    EXPECT_EQ(0, callback.Count("CreatedSceneManager"));
    EXPECT_EQ(sceneManager->getRootSceneNode(), scene.GetRootNode());
}

TEST_F(SceneLoadTest, AGivenRootNodeReceivesTheTopNodes)
{
    // The holder takes the place of the root node as parent of the document's top nodes.
    Ogre::SceneNode* holder = sceneManager->getRootSceneNode()->createChildSceneNode("Holder");
    scene.Load("<scene><nodes><node name='A'/></nodes></scene>", static_cast<Ogre::RenderWindow*>(nullptr),
               FROM_TEXT, sceneManager, holder, &callback, "General");
    EXPECT_EQ(holder, sceneManager->getSceneNode("A")->getParentSceneNode());
}

TEST_F(SceneLoadTest, DefaultLightIsMadeOnRequest)
{
    // The document has no light of its own, which is what lets the requested default light appear.
    LoadText("<scene/>", QuorvelScene::LOAD_DEFAULT_LIGHT);
    EXPECT_TRUE(sceneManager->hasLight("__defaultDirectionalLight"));
}

TEST_F(SceneLoadTest, NoDefaultLightUnlessAsked)
{
    LoadText("<scene/>");
    EXPECT_FALSE(sceneManager->hasLight("__defaultDirectionalLight"));
}

TEST_F(SceneLoadTest, AnEnvironmentWithoutFogTurnsFogOff)
{
    // Fog is switched on first, since a new scene manager has none and the check would pass
    // without the load doing anything.
    sceneManager->setFog(Ogre::FOG_LINEAR, Ogre::ColourValue::Red, 0.5f, 1, 2);
    LoadText("<scene><environment/></scene>");
    EXPECT_EQ(Ogre::FOG_NONE, sceneManager->getFogMode());
}

TEST_F(SceneLoadTest, FogIsLeftAloneWithoutEnvironmentOrWhenEnvironmentIsSkipped)
{
    // Both loads below must leave this fog alone: the first document has no environment element,
    // and the second has one that the option skips.
    sceneManager->setFog(Ogre::FOG_LINEAR, Ogre::ColourValue::Red, 0.5f, 1, 2);
    LoadText("<scene/>");
    EXPECT_EQ(Ogre::FOG_LINEAR, sceneManager->getFogMode());
    QuorvelScene second;
    second.Load("<scene><environment/></scene>", static_cast<Ogre::RenderWindow*>(nullptr),
                FROM_TEXT | QuorvelScene::LOAD_NO_ENVIRONMENT, sceneManager, nullptr, nullptr, "General");
    EXPECT_EQ(Ogre::FOG_LINEAR, sceneManager->getFogMode());
}

TEST_F(SceneLoadTest, TheResourceLoadingListenerLivesOnlyForTheLoad)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    Ogre::ResourceLoadingListener* during = nullptr;
    // The listener is in place during the load alone, so it has to be read from inside a callback.
    callback.onStartedLoad = [&] { during = groups.getLoadingListener(); };
    LoadText("<scene/>");
    EXPECT_NE(nullptr, during);
    EXPECT_EQ(nullptr, groups.getLoadingListener());

    QuorvelScene failing;
    // The axis word makes this load raise after it has started, so the listener must be removed on
    // the way out of a failure too.
    EXPECT_THROW(failing.Load("<scene upAxis='w'/>", static_cast<Ogre::RenderWindow*>(nullptr), FROM_TEXT,
                              sceneManager, nullptr, &callback, "General"),
                 Ogre::Exception);
    EXPECT_EQ(nullptr, groups.getLoadingListener());
}

TEST_F(SceneLoadTest, AProgramsOwnResourceLoadingListenerIsKept)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    Ogre::ResourceLoadingListener own;
    // Installed before the load, so the scene finds the place taken and must neither replace this
    // listener nor clear it afterwards.
    groups.setLoadingListener(&own);
    Ogre::ResourceLoadingListener* during = nullptr;
    callback.onStartedLoad = [&] { during = groups.getLoadingListener(); };
    LoadText("<scene/>");
    EXPECT_EQ(&own, during);
    EXPECT_EQ(&own, groups.getLoadingListener());
    // The listener is a local that ends with this test, while OGRE lives on in the fixture, so
    // OGRE must not keep the pointer.
    groups.setLoadingListener(nullptr);
}

TEST(SceneResourceLoadingListener, DropsDuplicatesAndOpensNothingItself)
{
    // False on a collision tells OGRE to keep the resource it has and drop the new one. A null
    // stream tells it to open the resource in its usual way.
    QuorvelScene::ResourceLoadingListener listener;
    EXPECT_FALSE(listener.resourceCollision(nullptr, nullptr));
    EXPECT_FALSE(listener.resourceLoading("a.material", "General", nullptr));
}

}  // namespace
