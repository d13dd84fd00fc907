/*
 * Loads small model files from a temporary folder into an OGRE that runs without a window, and
 * checks the parsed parameters and the scene objects that instances of them create. The fixture
 * writes a sample model that many of the tests share, and a recording callback notes what each
 * instance reports and in which order. Other tests write further files for nested models, faulty
 * documents, planes and bone attachments. Some go through a QuorvelScene, which looks models up by
 * file name.
 */
#include "RecordingCallback.h"
#include "TestMeshes.h"

#include "SceneLoader/QuorvelModel.h"
#include "SceneLoader/QuorvelModelInstanceCallback.h"
#include "SceneLoader/QuorvelScene.h"
#include "SceneLoader/SceneModelInstanceCallback.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"

#include <Ogre.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using Quorvel::QuorvelModel;
using testing::ElementsAre;

namespace {

// Writes down every report as "Operation:name".
class RecordingModelCallback : public Quorvel::QuorvelModelInstanceCallback {
public:
    // Reports of different kinds go into one list, so a test can check the order between them.
    std::vector<std::string> reports;
    // Kept apart from the reports, so the expected lists below need no entry for extra data.
    std::vector<Quorvel::Types::ObjectExtraDataPtr> extraData;

    void CreatedMesh(const QuorvelModel*, Ogre::Mesh* mesh) override { reports.push_back("Mesh:" + mesh->getName()); }
    void CreatedMovableObject(const QuorvelModel*, Ogre::MovableObject* object) override
    {
        reports.push_back("Object:" + object->getName());
    }
    void CreatedNodeAnimationTrack(const QuorvelModel*, Ogre::SceneNode* node, Ogre::NodeAnimationTrack* track,
                                   bool, bool) override
    {
        // A track has no name of its own here; its parent animation's name is noted instead, which
        // carries the instance prefix.
        reports.push_back("Track:" + track->getParent()->getName());
    }
    void CreatedNodeAnimationState(const QuorvelModel*, Ogre::SceneNode*, Ogre::AnimationState* state) override
    {
        reports.push_back("State:" + state->getAnimationName());
    }
    void CreatedNode(const QuorvelModel*, Ogre::SceneNode* node) override { reports.push_back("Node:" + node->getName()); }
    void FinishedCreatingNode(const QuorvelModel*, Ogre::SceneNode* node) override
    {
        reports.push_back("Finished:" + node->getName());
    }
    void HandleObjectExtraData(Quorvel::Types::ObjectExtraDataPtr data) override { extraData.push_back(data); }
};

// Several tests rely on the exact shape of this text: the order of the children, the attributes
// left out on purpose to show defaults, and five holders of extra data (four objects and the Flag
// node). Changing it means going through the expected names, indices and counts below.
const char* const shipModel = R"(<root name="Root">
  <entity name="Hull" meshFile="hull.mesh" id="hull-id"><userData>cargo</userData></entity>
  <node name="Mast" visibility="treeHidden">
    <position x="1" y="2" z="3"/>
    <scale x="2" y="2" z="2"/>
    <light name="Lamp" type="spot"><lightRange outer="0.5"/></light>
    <node name="Flag" id="flag-id"/>
  </node>
  <node name="Deck">
    <plane name="Floor" width="4" height="4"><normal x="0" y="1" z="0"/></plane>
    <camera name="Eye" projectionType="orthographic"><clipping/></camera>
    <animations>
      <animation name="Sway" length="2" loop="false">
        <keyframe time="0"/>
        <keyframe time="2"><translation x="0" y="1" z="0"/></keyframe>
      </animation>
    </animations>
  </node>
</root>)";

// Members are destroyed in reverse, so OGRE goes down before the folder it reads from is removed.
// The scene manager pointer is initialised from ogre and has to stay below it.
class ModelTest : public testing::Test {
protected:
    QuorvelTest::TemporaryFolder folder;
    QuorvelTest::HeadlessOgre ogre;
    Ogre::SceneManager* sceneManager = ogre.CreateSceneManager();
    RecordingModelCallback callback;

    void SetUp() override
    {
        // This mesh is made in memory and not as a file, so a model can name "hull.mesh" without a
        // load from disk.
        QuorvelTest::CreateSectionMesh(sceneManager, "hull.mesh", {"HullMaterial"});
        folder.Write("ship.model", shipModel);
        // The file is written before its folder becomes a resource location. Tests that write more
        // files later add the folder again for the same reason.
        ogre.AddResourceFolder(folder.Path());
    }

    // The model is owned before Load runs, so it is freed when Load throws, which several tests
    // provoke.
    std::unique_ptr<QuorvelModel> LoadModel(const std::string& name)
    {
        std::unique_ptr<QuorvelModel> model(new QuorvelModel);
        model->Load(name, "General");
        return model;
    }

    // Sends the reports to the fixture's callback. The prefix goes before each name in the model,
    // so two instances in one test need different ones. A test passes a scene where models name
    // other model files.
    Ogre::SceneNode* Instance(const QuorvelModel& model, const std::string& prefix, std::uint32_t flags = 0,
                              Quorvel::QuorvelScene* scene = nullptr)
    {
        return model.CreateInstance(sceneManager, prefix, &callback, flags, nullptr, "General", nullptr, scene);
    }
};

// The root element here is called "root", while other models below use "node"; both are read as
// the root node.
TEST_F(ModelTest, ReadsTheTreeWhateverTheRootElementIsCalled)
{
    std::unique_ptr<QuorvelModel> model = LoadModel("ship.model");
    const Quorvel::Types::NodeParameters& root = model->GetRootNode();
    EXPECT_EQ("Root", root.name);
    ASSERT_EQ(2u, root.childNodes.size());
    EXPECT_EQ("Mast", root.childNodes[0].name);
    EXPECT_EQ(Quorvel::Types::NODE_TREE_HIDDEN, root.childNodes[0].visibility);
    ASSERT_EQ(1u, root.objects.size());
    // The id comes from an attribute and the user data from a child element, yet both land in the
    // same extra data.
    EXPECT_EQ("hull-id", root.objects[0]->extraData->id);
    EXPECT_EQ("cargo", root.objects[0]->extraData->userData);
    // The node with only an id gets extra data; one with none gets none.
    ASSERT_TRUE(root.childNodes[0].childNodes[0].extraData);
    EXPECT_EQ("flag-id", root.childNodes[0].childNodes[0].extraData->id);
    EXPECT_FALSE(root.childNodes[1].extraData);
}

// Most values checked here are absent from the sample model, so they show what each reader fills
// in by itself.
TEST_F(ModelTest, ObjectReadersKeepTheirOwnDefaults)
{
    std::unique_ptr<QuorvelModel> model = LoadModel("ship.model");
    const auto& mast = model->GetRootNode().childNodes[0];
    // The casts are unchecked and rest on document order: the light is the first object of Mast,
    // and in Deck the plane stands before the camera.
    const auto& lamp = static_cast<const Quorvel::Types::LightParameters&>(*mast.objects[0]);
    EXPECT_EQ(Ogre::Light::LT_SPOTLIGHT, lamp.lightType);
    // The outer angle is written as 0.5 and read as radians. The inner one is left out and must
    // come out as 40 degrees.
    EXPECT_FLOAT_EQ(0.5f, lamp.spotlightOuterAngle.valueRadians());
    EXPECT_FLOAT_EQ(Ogre::Degree(40).valueRadians(), lamp.spotlightInnerAngle.valueRadians());
    const auto& deck = model->GetRootNode().childNodes[1];
    const auto& eye = static_cast<const Quorvel::Types::CameraParameters&>(*deck.objects[1]);
    // The clipping element is there but empty, so both distances come from the defaults.
    EXPECT_FLOAT_EQ(1.0f, eye.nearClipDistance);
    EXPECT_FLOAT_EQ(100000.0f, eye.farClipDistance);
    const auto& floor = static_cast<const Quorvel::Types::PlaneParameters&>(*deck.objects[0]);
    EXPECT_EQ("Floor", floor.planeName);
    EXPECT_EQ(1, floor.xSegments);
    ASSERT_EQ(1u, deck.animations.size());
    // The animation names no interpolation mode, which must mean spline; its loop attribute is
    // given as false.
    EXPECT_EQ(Ogre::Animation::IM_SPLINE, deck.animations[0].interpolationMode);
    EXPECT_FALSE(deck.animations[0].loop);
    EXPECT_EQ(2u, deck.animations[0].keyFrames.size());
}

TEST_F(ModelTest, InstanceNamesEverythingWithThePrefix)
{
    std::unique_ptr<QuorvelModel> model = LoadModel("ship.model");
    Ogre::SceneNode* top = Instance(*model, "Ship");
    EXPECT_EQ("ShipRoot", top->getName());
    EXPECT_TRUE(sceneManager->hasEntity("ShipHull"));
    EXPECT_TRUE(sceneManager->hasLight("ShipLamp"));
    EXPECT_TRUE(sceneManager->hasEntity("ShipFloor"));
    // A plane gets a mesh of its own under the prefixed name, which is why the mesh is looked for
    // beside the entity.
    EXPECT_TRUE(Ogre::MeshManager::getSingleton().resourceExists("ShipFloor"));
    EXPECT_TRUE(sceneManager->hasAnimation("ShipSway"));
    Ogre::SceneNode* mast = sceneManager->getSceneNode("ShipMast");
    EXPECT_EQ(Ogre::Vector3(1, 2, 3), mast->getPosition());
    EXPECT_EQ(Ogre::Vector3(2, 2, 2), mast->getScale());
    // The lamp hangs below Mast, whose visibility is "treeHidden", so it must start hidden
    // although it says nothing about that itself.
    EXPECT_FALSE(sceneManager->getLight("ShipLamp")->isVisible());
    EXPECT_EQ(Ogre::PT_ORTHOGRAPHIC, sceneManager->getCamera("ShipEye")->getProjectionType());

    // A second prefix gives disjoint names; the same prefix fails on the first name taken.
    EXPECT_NO_THROW(Instance(*model, "Boat"));
    EXPECT_TRUE(sceneManager->hasEntity("BoatHull"));
    EXPECT_THROW(Instance(*model, "Ship"), Ogre::Exception);
}

TEST_F(ModelTest, ReportsInCreationOrderAndTheMeshOnlyOnce)
{
    // The mesh is only on disk now, so the first instance loads and reports it.
    Ogre::MeshManager& meshes = Ogre::MeshManager::getSingleton();
    // Writes the mesh made in SetUp to disk and then removes it from the manager. Without the
    // removal OGRE would find it in memory and there would be no load to report.
    Ogre::MeshSerializer().exportMesh(meshes.getByName("hull.mesh", "General").get(), folder.File("hull.mesh"));
    meshes.remove("hull.mesh", "General");
    ogre.AddResourceFolder(folder.Path());
    std::unique_ptr<QuorvelModel> model = LoadModel("ship.model");
    Instance(*model, "A");
    // The order to keep: a node is reported before its content, its objects before its child
    // nodes, a mesh before the entity that uses it, a track before its state, and Finished after
    // the whole subtree. The mesh of the plane Floor is not reported.
    EXPECT_THAT(callback.reports,
                ElementsAre("Node:ARoot", "Mesh:hull.mesh", "Object:AHull", "Node:AMast", "Object:ALamp", "Node:AFlag", "Finished:AFlag",
                            "Finished:AMast", "Node:ADeck", "Object:AFloor", "Object:AEye", "Track:ASway",
                            "State:ASway", "Finished:ADeck", "Finished:ARoot"));
    // Every object's extra data and the flag's node data are reported.
    EXPECT_EQ(5u, callback.extraData.size());
    callback.reports.clear();
    // The second instance finds the mesh already loaded, so no report of it may come again.
    Instance(*model, "B");
    EXPECT_THAT(callback.reports, testing::Not(testing::Contains("Mesh:hull.mesh")));
}

TEST_F(ModelTest, ExistingAnimationAndNoStatesFlag)
{
    std::unique_ptr<QuorvelModel> model = LoadModel("ship.model");
    // Takes the name that the instance wants for its animation. The instance must neither fail nor
    // touch it: it gets no tracks and no state.
    sceneManager->createAnimation("ShipSway", 1);
    Instance(*model, "Ship");
    EXPECT_EQ(0u, sceneManager->getAnimation("ShipSway")->getNumNodeTracks());
    EXPECT_FALSE(sceneManager->hasAnimationState("ShipSway"));

    // Clears the reports of the first instance, so the checks below see Boat's alone.
    callback.reports.clear();
    // The flag holds back the animation state and its report; the animation and its track are
    // still made.
    Instance(*model, "Boat", QuorvelModel::INSTANCE_NO_ANIMATION_STATES);
    EXPECT_EQ(1u, sceneManager->getAnimation("BoatSway")->getNumNodeTracks());
    EXPECT_FALSE(sceneManager->hasAnimationState("BoatSway"));
    EXPECT_THAT(callback.reports, testing::Contains("Track:BoatSway"));
    EXPECT_THAT(callback.reports, testing::Not(testing::Contains("State:BoatSway")));
}

TEST_F(ModelTest, NullCallbackCreatesTheWholeInstance)
{
    std::unique_ptr<QuorvelModel> model = LoadModel("ship.model");
    // Looks for a deep node and for an object in the last branch, so an instance cut short by the
    // missing callback would show.
    model->CreateInstance(sceneManager, "Quiet", nullptr, 0, nullptr, "General", nullptr, nullptr);
    EXPECT_TRUE(sceneManager->hasSceneNode("QuietFlag"));
    EXPECT_TRUE(sceneManager->hasCamera("QuietEye"));
}

TEST_F(ModelTest, NestedModelLandsOnTheNamingNodeThroughTheScenesCache)
{
    // Flagship names a model file and has a position of its own, which shows whose transform the
    // nested content ends up under.
    folder.Write("fleet.model", R"(<node name="Fleet">
        <node name="Flagship" modelFile="ship.model"><position x="9" y="0" z="0"/></node>
      </node>)");
    ogre.AddResourceFolder(folder.Path());
    Quorvel::QuorvelScene scene;
    // Models are read in the scene's resource group.
    scene.Load("<scene formatVersion=\"1.0\"/>", static_cast<Ogre::RenderWindow*>(nullptr),
               Quorvel::QuorvelScene::LOAD_FROM_TEXT, sceneManager, nullptr, nullptr, "General");
    const QuorvelModel* fleet = scene.GetModel("fleet.model");
    ASSERT_NE(nullptr, fleet);
    // The same pointer shows that the scene keeps the model and does not read the file twice.
    EXPECT_EQ(fleet, scene.GetModel("fleet.model"));
    // The scene is passed along because the fleet model names a further file that has to be found
    // through it.
    Instance(*fleet, "F", 0, &scene);
    Ogre::SceneNode* flagship = sceneManager->getSceneNode("FFlagship");
    EXPECT_EQ(Ogre::Vector3(9, 0, 0), flagship->getPosition());
    // The nested names are built from both prefixes: "F" for the instance, then "Flagship" for the
    // node, then "Hull".
    EXPECT_EQ(flagship, sceneManager->getEntity("FFlagshipHull")->getParentSceneNode());
    EXPECT_EQ(flagship, sceneManager->getSceneNode("FFlagshipMast")->getParentSceneNode());
    // The nested model's root makes no node of its own. Its objects and children hang directly on
    // the flagship node.
    EXPECT_FALSE(sceneManager->hasSceneNode("FFlagshipRoot"));
}

TEST_F(ModelTest, MissingAndMalformedFilesFailTheLoad)
{
    // Ends in the middle of a tag, so the XML itself cannot be parsed, unlike the two files after
    // it.
    folder.Write("broken.model", "<node><entity");
    // These parse, yet hold no element to read as the root node.
    folder.Write("declaration.model", "<?xml version=\"1.0\"?>\n");
    folder.Write("comment.model", "<!-- nothing but a remark -->");
    ogre.AddResourceFolder(folder.Path());
    EXPECT_THROW(LoadModel("absent.model"), Ogre::Exception);
    EXPECT_THROW(LoadModel("broken.model"), Ogre::Exception);
    for (const char* empty : {"declaration.model", "comment.model"})
    {
        // Uses try and catch instead of EXPECT_THROW because the message is checked as well: it
        // has to name the file and the reason.
        try {
            LoadModel(empty);
            ADD_FAILURE() << empty << " loaded";
        } catch (const Ogre::InvalidParametersException& error) {
            EXPECT_THAT(error.getDescription(), testing::HasSubstr(std::string(empty) + ": the document has no root element"));
        }
    }
    Quorvel::QuorvelScene scene;
    EXPECT_THROW(scene.GetModel("broken.model"), Ogre::Exception);
    // Asked a second time, the scene must fail again and not hand out a model left over from the
    // first attempt.
    EXPECT_THROW(scene.GetModel("broken.model"), Ogre::Exception);
}

TEST_F(ModelTest, AModelThatHoldsItselfIsRefused)
{
    folder.Write("self.model", R"(<node><node name="Again" modelFile="self.model"/></node>)");
    // A circle of two files: ping holds pong, which holds ping again. The refusal must name
    // ping.model, the file met for the second time.
    folder.Write("ping.model", R"(<node><node name="Pong" modelFile="pong.model"/></node>)");
    folder.Write("pong.model", R"(<node><node name="Ping" modelFile="ping.model"/></node>)");
    ogre.AddResourceFolder(folder.Path());
    Quorvel::QuorvelScene scene;
    scene.Load("<scene formatVersion=\"1.0\"/>", static_cast<Ogre::RenderWindow*>(nullptr),
               Quorvel::QuorvelScene::LOAD_FROM_TEXT, sceneManager, nullptr, nullptr, "General");
    const struct {
        const char* file;
        const char* prefix;
        const char* refused;
    } cases[] = {{"self.model", "S", "The model file self.model is already being loaded"},
                 {"ping.model", "P", "The model file ping.model is already being loaded"}};
    for (const auto& entry : cases)
    {
        try {
            // The scene is needed here so that the nested files are looked up; the exception must
            // come instead of an endless descent.
            Instance(*scene.GetModel(entry.file), entry.prefix, 0, &scene);
            ADD_FAILURE() << entry.file << " was instanced";
        } catch (const Ogre::InvalidParametersException& error) {
            EXPECT_THAT(error.getDescription(), testing::HasSubstr(entry.refused));
        }
    }
    // A model used twice side by side is no cycle.
    folder.Write("pair.model", R"(<node><node name="A" modelFile="ship.model"/><node name="B" modelFile="ship.model"/></node>)");
    ogre.AddResourceFolder(folder.Path());
    EXPECT_NO_THROW(Instance(*scene.GetModel("pair.model"), "Pair", 0, &scene));
    // Checks the second of the two uses, which would be missing if the file still counted as being
    // loaded after the first.
    EXPECT_TRUE(sceneManager->hasEntity("PairBHull"));
}

TEST_F(ModelTest, APlaneOgreCannotOrientIsLeftOut)
{
    // The exporter's default plane has a zero normal and up vector.
    folder.Write("flat.model", R"(<node><plane name="Flat" width="4" height="4"><upVector x="0" y="0" z="0"/></plane>
        <plane name="Upright" width="4" height="4"><normal x="0" y="1" z="0"/></plane><light name="Lamp"/></node>)");
    ogre.AddResourceFolder(folder.Path());
    std::unique_ptr<QuorvelModel> model = LoadModel("flat.model");
    // The bad plane must not fail the whole instance; it is skipped and the rest goes on.
    ASSERT_NO_THROW(Instance(*model, "M"));
    EXPECT_FALSE(sceneManager->hasEntity("MFlat"));
    // No mesh may stay behind either, as its name would then be taken for later use.
    EXPECT_FALSE(Ogre::MeshManager::getSingleton().resourceExists("MFlat", "General"));
    // Upright gives a normal and no up vector, which is enough. The light after it shows that the
    // remaining objects of the node are still created.
    EXPECT_TRUE(sceneManager->hasEntity("MUpright"));
    EXPECT_TRUE(sceneManager->hasLight("MLamp"));
}

TEST_F(ModelTest, UnknownEnumerationWordFailsTheLoad)
{
    // An unknown word in an enumeration is an error at load time and does not fall back to a
    // default light type.
    folder.Write("bad-light.model", "<node><light name=\"L\" type=\"laser\"/></node>");
    ogre.AddResourceFolder(folder.Path());
    EXPECT_THROW(LoadModel("bad-light.model"), Ogre::Exception);
}

TEST_F(ModelTest, BoneAttachmentObjectIsReportedBeforeItsEntity)
{
    // The last argument gives the mesh a bone called "Hand", which the attachment in the model
    // refers to by name.
    QuorvelTest::CreateSectionMesh(sceneManager, "rig.mesh", {"RigMaterial"}, "Hand");
    folder.Write("rig.model", R"(<node><entity name="Body" meshFile="rig.mesh">
        <boneAttachments><boneAttachment bone="Hand"><position x="1" y="0" z="0"/>
          <light name="Torch"/></boneAttachment><other/></boneAttachments></entity></node>)");
    ogre.AddResourceFolder(folder.Path());
    std::unique_ptr<QuorvelModel> model = LoadModel("rig.model");
    Instance(*model, "R");
    // The root node has no name, so the prefix alone names it. The mesh is already in memory and
    // is not reported, and the second child of the attachments, which holds no object, adds
    // nothing.
    EXPECT_THAT(callback.reports, ElementsAre("Node:R", "Object:RTorch", "Object:RBody", "Finished:R"));
    Ogre::Light* torch = sceneManager->getLight("RTorch");
    // The light sits on a tag point of the skeleton and not on a scene node, and the position
    // given in the attachment belongs to that tag point.
    EXPECT_TRUE(torch->isParentTagPoint());
    EXPECT_EQ(Ogre::Vector3(1, 0, 0), torch->getParentNode()->getPosition());
}

// The scene's forwarding callback: each object reaches the scene callback's CreatedMovableObject
// once, and the instance's extra data lands in the scene's tables.
TEST_F(ModelTest, SceneForwardingReportsEachObjectOnceAndKeepsExtraData)
{
    QuorvelTest::RecordingCallback sceneCallback;
    Quorvel::QuorvelScene scene;
    scene.Load("<scene formatVersion=\"1.0\"/>", static_cast<Ogre::RenderWindow*>(nullptr),
               Quorvel::QuorvelScene::LOAD_FROM_TEXT, sceneManager, nullptr, &sceneCallback, "General");
    // Drops what loading the scene itself reported, so the counts below belong to the model
    // instance alone.
    sceneCallback.calls.clear();
    sceneCallback.extraData.clear();
    // Takes the place of the fixture's own callback: the model reports to it, and it passes the
    // reports on to the scene and to the scene's callback.
    Quorvel::SceneModelInstanceCallback forwarding(&scene, &sceneCallback);
    std::unique_ptr<QuorvelModel> model = LoadModel("ship.model");
    model->CreateInstance(sceneManager, "S", &forwarding, 0, nullptr, "General", nullptr, &scene);
    // Counts exactly one call, since an object reported both by the model and by the forwarding
    // would show up as two.
    EXPECT_EQ(1, sceneCallback.Count("CreatedMovableObject SHull"));
    EXPECT_EQ(1, sceneCallback.Count("CreatedMovableObject SLamp"));
    EXPECT_EQ(1, sceneCallback.Count("CreatedMovableObject SFloor"));
    EXPECT_EQ(1, sceneCallback.Count("CreatedNode SMast"));
    EXPECT_EQ(5u, sceneCallback.extraData.size());
    // The extra data is looked up by the created object, so the scene must have stored it under
    // that object and not just passed it on.
    Quorvel::Types::ObjectExtraDataPtr hull = scene.GetObjectExtraData(sceneManager->getEntity("SHull"));
    ASSERT_TRUE(hull);
    EXPECT_EQ("cargo", hull->userData);
    EXPECT_TRUE(scene.GetNodeExtraData(sceneManager->getSceneNode("SFlag")));
}

}  // namespace
