/*
 * Runs a QuorvelScene on OGRE without a window and checks how it names objects, keeps extra data
 * and aims nodes and cameras at targets. Some tests load a scene text and then look at the nodes,
 * the recorded callback calls or the log. Others load an empty scene first, because Load is what
 * hands over the scene manager and the callback, and then call the scene's methods directly. The
 * fixture's members are built anew for each test, so no names or calls carry over.
 */
#include "TestSupport/OgreLogLines.h"
#include "RecordingCallback.h"

#include "SceneLoader/QuorvelScene.h"
#include "TestSupport/HeadlessOgre.h"

#include <Ogre.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

using Quorvel::QuorvelScene;
using QuorvelTest::RecordingCallback;
using testing::ElementsAre;

namespace {

// Object names, extra data and look and track targets: the services the element readers share.
class SceneObjectsTest : public testing::Test {
protected:
    // Must stay the first member: the next initialiser calls it, and members are destroyed in
    // reverse order, so the scene and the callback go before OGRE does.
    QuorvelTest::HeadlessOgre ogre;
    Ogre::SceneManager* sceneManager = ogre.CreateSceneManager();
    RecordingCallback callback;
    QuorvelScene scene;

    void LoadText(const std::string& text)
    {
        scene.Load(text, static_cast<Ogre::RenderWindow*>(nullptr), QuorvelScene::LOAD_FROM_TEXT, sceneManager,
                   nullptr, &callback, "General");
    }

    // The text must hold a root element, since the result of RootElement is dereferenced
    // unchecked.
    static TiXmlElement Parse(const std::string& text)
    {
        TiXmlDocument document;
        document.Parse(text.c_str());
        // Returned by value: TinyXML copies the element with its attributes and children, so the
        // result outlives the local document that owns the original.
        return *document.RootElement();
    }

    // The direction the node's local -Z points to in the world.
    static Ogre::Vector3 Facing(Ogre::SceneNode* node)
    {
        // The derived orientation is brought up to date with the parents when asked for, so no
        // frame has to be rendered first.
        return node->_getDerivedOrientation() * Ogre::Vector3::NEGATIVE_UNIT_Z;
    }
};

struct NameCase {
    const char* element;
    const char* nodeName;  // null: no node
    const char* expected;  // null: refused as a duplicate
};

class ObjectNameTest : public SceneObjectsTest, public testing::WithParamInterface<NameCase> {};

TEST_P(ObjectNameTest, IsTheElementNameElseTheNodeNameAndUniqueAcrossKinds)
{
    LoadText("<scene/>");
    sceneManager->createLight("Lamp");
    scene.AddObjectName("Lamp");
    // Takes the empty name as well, so that the last case, with neither an element name nor a
    // node, is refused.
    scene.AddObjectName("");
    const NameCase& c = GetParam();
    // OGRE keeps node names apart from object names, so a node may be called Lamp beside the
    // light.
    Ogre::SceneNode* node = c.nodeName ? sceneManager->getRootSceneNode()->createChildSceneNode(c.nodeName) : nullptr;
    const TiXmlElement element = Parse(c.element);
    if (c.expected) {
        EXPECT_EQ(c.expected, scene.GetNewObjectName(&element, node));
        return;
    }
    // Caught by hand instead of with EXPECT_THROW because the source and the description are
    // checked too.
    try {
        scene.GetNewObjectName(&element, node);
        ADD_FAILURE() << "no duplicate reported";
    } catch (const Ogre::ItemIdentityException& exception) {
        EXPECT_EQ("QuorvelScene::GetNewObjectName", exception.getSource());
        EXPECT_THAT(exception.getDescription(), testing::StartsWith("Duplicate object name: "));
    }
}

// The element's name wins over the node's, and an empty name attribute counts as none. The camera
// called Lamp is refused although the name belongs to a light.
INSTANTIATE_TEST_SUITE_P(Names, ObjectNameTest,
                         testing::Values(NameCase{"<entity name='Chair'/>", nullptr, "Chair"},
                                         NameCase{"<entity name='Chair'/>", "Hall", "Chair"},
                                         NameCase{"<entity/>", "Hall", "Hall"},
                                         NameCase{"<entity name=''/>", "Hall", "Hall"},
                                         NameCase{"<camera name='Lamp'/>", nullptr, nullptr},
                                         NameCase{"<entity/>", "Lamp", nullptr},
                                         NameCase{"<entity/>", nullptr, nullptr}));

TEST_F(SceneObjectsTest, ExtraDataIsReportedAndKeptByObjectOrNode)
{
    LoadText("<scene/>");
    Ogre::Light* light = sceneManager->createLight("Lamp");
    Ogre::SceneNode* node = sceneManager->getRootSceneNode()->createChildSceneNode("Hall");
    // Drops what the load itself recorded, since ElementsAre below accepts no further calls.
    callback.calls.clear();

    Quorvel::Types::ObjectExtraDataPtr objectData(new Quorvel::Types::ObjectExtraData);
    // With both an object and a node set, the record is reported under the object's name, Lamp.
    objectData->object = light;
    objectData->node = node;
    scene.HandleObjectExtraData(objectData);
    Quorvel::Types::ObjectExtraDataPtr nodeData(new Quorvel::Types::ObjectExtraData);
    nodeData->node = node;
    nodeData->id = "n1";
    scene.HandleObjectExtraData(nodeData);
    // A record with neither object nor node is not reported: only two calls are expected.
    scene.HandleObjectExtraData(Quorvel::Types::ObjectExtraDataPtr(new Quorvel::Types::ObjectExtraData));

    EXPECT_THAT(callback.calls, ElementsAre("HandleObjectExtraData Lamp", "HandleObjectExtraData Hall"));
    EXPECT_EQ(objectData, scene.GetObjectExtraData(light));
    // The first record names this node too, yet the lookup by node gives the second.
    EXPECT_EQ(nodeData, scene.GetNodeExtraData(node));
}

TEST_F(SceneObjectsTest, NodeExtraDataOnlyForNodesWithIdOrUserData)
{
    LoadText(R"(<scene><nodes><node name="Plain"/><node name="Tagged"><userDataReference id="u2"/>
                <userData>hello</userData></node></nodes></scene>)");
    EXPECT_EQ(1, callback.Count("HandleObjectExtraData"));
    EXPECT_FALSE(scene.GetNodeExtraData(sceneManager->getSceneNode("Plain")));
    const auto tagged = scene.GetNodeExtraData(sceneManager->getSceneNode("Tagged"));
    ASSERT_TRUE(tagged);
    EXPECT_EQ("u2", tagged->userDataReference);
    EXPECT_EQ("hello", tagged->userData);
}

TEST_F(SceneObjectsTest, ALookTargetMayNameANodeThatComesLater)
{
    LoadText(R"(<scene><nodes>
        <node name="Eye"><lookTarget nodeName="Goal"/></node>
        <node name="Goal"><position x="10" y="0" z="0"/></node>
      </nodes></scene>)");
    // Eye stands at the origin and Goal at (10, 0, 0), so the direction is +X. The tolerance
    // absorbs quaternion rounding.
    EXPECT_TRUE(Facing(sceneManager->getSceneNode("Eye")).positionEquals(Ogre::Vector3::UNIT_X, 1e-4f));
}

// The position is used even though no node is called Nowhere. In the parent's space (0, 10, 0) is
// (0, 10, 5) in the world, straight above Eye at (0, 0, 5), hence +Y. Taken as a world position it
// would give the slanted direction (0, 10, -5).
TEST_F(SceneObjectsTest, ALookTargetPositionIsTakenInItsSpace)
{
    LoadText(R"(<scene><nodes>
        <node name="Parent"><position x="0" y="0" z="5"/>
          <node name="Eye"><lookTarget nodeName="Nowhere" relativeTo="parent"><position x="0" y="10" z="0"/>
          </lookTarget></node>
        </node>
      </nodes></scene>)");
    EXPECT_TRUE(Facing(sceneManager->getSceneNode("Eye")).positionEquals(Ogre::Vector3::UNIT_Y, 1e-4f));
}

TEST_F(SceneObjectsTest, ALocalDirectionNamesTheAxisThatTurnsToTheTarget)
{
    LoadText(R"(<scene><nodes>
        <node name="Eye"><lookTarget nodeName="Goal"><localDirection x="1" y="0" z="0"/></lookTarget></node>
        <node name="Goal"><position x="0" y="0" z="7"/></node>
      </nodes></scene>)");
    // Facing measures local -Z, but here local X is the axis that must point to Goal at (0, 0, 7).
    const Ogre::Vector3 xAxis = sceneManager->getSceneNode("Eye")->_getDerivedOrientation() * Ogre::Vector3::UNIT_X;
    EXPECT_TRUE(xAxis.positionEquals(Ogre::Vector3::UNIT_Z, 1e-4f));
}

TEST_F(SceneObjectsTest, TargetsNamingAMissingNodeAreSkipped)
{
    // Created before the load so that it catches the lines the load writes.
    QuorvelTest::OgreLogLines log;
    LoadText(R"(<scene><nodes><node name="Eye"><lookTarget nodeName="Gone"/><trackTarget nodeName="Gone"/>
                </node></nodes></scene>)");
    Ogre::SceneNode* eye = sceneManager->getSceneNode("Eye");
    EXPECT_EQ(Ogre::Quaternion::IDENTITY, eye->getOrientation());
    EXPECT_EQ(nullptr, eye->getAutoTrackTarget());
    EXPECT_EQ("FinishedLoad true", callback.calls.back());
    EXPECT_TRUE(log.Contains("Skipping look target \"Gone\""));
    EXPECT_TRUE(log.Contains("Skipping track target \"Gone\""));
}

// Checks the tracking settings stored on the node, not a turn: both nodes stand at the origin and
// no frame is rendered.
TEST_F(SceneObjectsTest, ATrackTargetKeepsTheNodeTurnedToItsTarget)
{
    LoadText(R"(<scene><nodes>
        <node name="Eye"><trackTarget nodeName="Goal"><offset x="0" y="1" z="0"/>
          <localDirection x="0" y="0" z="1"/></trackTarget></node>
        <node name="Goal"/>
      </nodes></scene>)");
    Ogre::SceneNode* eye = sceneManager->getSceneNode("Eye");
    EXPECT_EQ(sceneManager->getSceneNode("Goal"), eye->getAutoTrackTarget());
    EXPECT_EQ(Ogre::Vector3(0, 1, 0), eye->getAutoTrackOffset());
    EXPECT_EQ(Ogre::Vector3::UNIT_Z, eye->getAutoTrackLocalDirection());
}

// The missing node A would only be skipped, so the exception comes from the word galaxy. The
// callback still hears of the failed end before the exception reaches the caller.
TEST_F(SceneObjectsTest, AnUnknownRelativeToWordFailsTheLoad)
{
    EXPECT_THROW(LoadText("<scene><nodes><node><lookTarget nodeName='A' relativeTo='galaxy'/></node></nodes></scene>"),
                 Ogre::InvalidParametersException);
    EXPECT_EQ("FinishedLoad false", callback.calls.back());
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

TEST_F(SceneObjectsTest, CameraTargetsTurnAndTrackTheCamera)
{
    LoadText("<scene><nodes><node name='Goal'><position x='0' y='0' z='10'/></node></nodes></scene>");
    Ogre::Camera* lookCamera = sceneManager->createCamera("Look");
    Ogre::Camera* trackCamera = sceneManager->createCamera("Track");
    const TiXmlElement look = Parse("<lookTarget nodeName='Goal'/>");
    const TiXmlElement track = Parse("<trackTarget nodeName='Goal'><offset x='2' y='0' z='0'/></trackTarget>");
    scene.LoadLookTarget(&look, nullptr, lookCamera);
    scene.LoadTrackTarget(&track, nullptr, trackCamera);
    // The load is already over, so targets read after it are applied by this call.
    scene.ApplyTargets();
    // A new camera looks along -Z, so facing Goal at (0, 0, 10) takes a half turn; an untouched
    // camera would fail here.
    EXPECT_TRUE(lookCamera->getDirection().positionEquals(Ogre::Vector3::UNIT_Z, 1e-4f));
    EXPECT_EQ(sceneManager->getSceneNode("Goal"), trackCamera->getAutoTrackTarget());
    EXPECT_EQ(Ogre::Vector3(2, 0, 0), trackCamera->getAutoTrackOffset());
}

#pragma GCC diagnostic pop

}  // namespace
