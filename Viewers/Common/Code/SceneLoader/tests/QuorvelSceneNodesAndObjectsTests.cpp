/*
 * Loads nodes, entities, bone attachments, lights, cameras and node animations from scene text and
 * compares the OGRE objects with what the document says or leaves out. A callback writes down the
 * creation calls in order and can alter an entity or animation record before the loader uses it.
 * The fixture creates the meshes and materials that the documents name, then wraps a fragment of
 * XML into a whole scene and loads it into one scene manager. Expectations read that manager, the
 * scene's extra data and the recorded calls.
 */
#include "RecordingCallback.h"
#include "TestMeshes.h"

#include "SceneLoader/NodeAnimationParameters.h"
#include "SceneLoader/ObjectParameters.h"
#include "SceneLoader/QuorvelScene.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"

#include <Ogre.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using Quorvel::QuorvelScene;
using testing::ElementsAre;

namespace {

// Writes down the object and animation operations as well, and lets a test change the records.
class ObjectRecordingCallback : public QuorvelTest::RecordingCallback {
public:
    // Both hooks are empty unless a test sets them, and calling an empty std::function throws,
    // hence the checks before each call. They get the record by reference, so a change reaches the
    // loader.
    std::function<void(Quorvel::Types::EntityParameters&)> changeEntity;
    std::function<void(Quorvel::Types::NodeAnimationParameters&)> changeAnimation;

    void CreatingEntity(QuorvelScene*, Quorvel::Types::EntityParameters& parameters) override
    {
        // The name is written down before the hook runs, so the recorded call shows the name as
        // the loader chose it.
        calls.push_back("CreatingEntity " + parameters.name);
        if (changeEntity)
            changeEntity(parameters);
    }
    void CreatedMesh(QuorvelScene*, Ogre::Mesh* mesh) override { calls.push_back("CreatedMesh " + mesh->getName()); }
    void CreatedEntity(QuorvelScene*, Ogre::Entity* entity) override
    {
        calls.push_back("CreatedEntity " + entity->getName());
    }
    void CreatedLight(QuorvelScene*, Ogre::Light* light) override { calls.push_back("CreatedLight " + light->getName()); }
    void CreatedCamera(QuorvelScene*, Ogre::Camera* camera) override
    {
        calls.push_back("CreatedCamera " + camera->getName());
    }
    void CreatingNodeAnimation(QuorvelScene*, Quorvel::Types::NodeAnimationParameters& parameters) override
    {
        calls.push_back("CreatingNodeAnimation " + parameters.name);
        if (changeAnimation)
            changeAnimation(parameters);
    }
    void CreatedNodeAnimation(QuorvelScene*, Ogre::SceneNode* node, Ogre::Animation* animation) override
    {
        calls.push_back("CreatedNodeAnimation " + node->getName() + " " + animation->getName());
    }
    // Enabled and looped come as arguments because they are what this node's own element says. The
    // shared animation state may differ, as the test with two nodes on one animation shows.
    void CreatedNodeAnimationTrack(QuorvelScene*, Ogre::SceneNode* node, Ogre::NodeAnimationTrack* track, bool enabled,
                                   bool looped) override
    {
        calls.push_back("CreatedNodeAnimationTrack " + node->getName() + " " + std::to_string(track->getHandle()) +
                        (enabled ? " enabled" : " disabled") + (looped ? " looped" : " once"));
    }
    void CreatedNodeAnimationState(QuorvelScene*, Ogre::SceneNode* node, Ogre::AnimationState* state) override
    {
        calls.push_back("CreatedNodeAnimationState " + node->getName() + " " + state->getAnimationName());
    }
};

class SceneNodesAndObjectsTest : public testing::Test {
protected:
    QuorvelTest::HeadlessOgre ogre;
    Ogre::SceneManager* sceneManager = ogre.CreateSceneManager();
    ObjectRecordingCallback callback;
    QuorvelScene scene;

    void SetUp() override
    {
        // Each listed word is the material of one section, in order, so Box.mesh has three
        // sub-entities with Green as number 1. The skinned mesh has one section and a bone named
        // Hand for the attachment tests.
        QuorvelTest::CreateSectionMesh(sceneManager, "Box.mesh", {"Red", "Green", "Blue"});
        QuorvelTest::CreateSectionMesh(sceneManager, "Skinned.mesh", {"Skin"}, "Hand");
        // Gold and Silver are not used by the meshes. They have to exist so that entities can be
        // given them by name.
        for (const char* material : {"Gold", "Silver"})
            Ogre::MaterialManager::getSingleton().createOrRetrieve(material, "General");
    }

    // Puts the fragment inside the nodes element; use LoadScene for lights and cameras that stand
    // directly under the scene.
    void LoadNodes(const std::string& nodes, std::uint32_t options = 0)
    {
        LoadScene("<nodes>" + nodes + "</nodes>", options);
    }

    // The text flag is added here, so callers pass just the extra options.
    void LoadScene(const std::string& children, std::uint32_t options = 0)
    {
        scene.Load("<scene formatVersion=\"1.0\">" + children + "</scene>", static_cast<Ogre::RenderWindow*>(nullptr),
                   options | QuorvelScene::LOAD_FROM_TEXT, sceneManager, nullptr, &callback, "General");
    }

    Ogre::SceneNode* Node(const std::string& name) { return sceneManager->getSceneNode(name); }

    // Leaves out the progress calls, which come after every node and would clutter a comparison of
    // the object order.
    std::vector<std::string> CallsExceptProgress() const
    {
        std::vector<std::string> result;
        for (const std::string& call : callback.calls)
            if (call != "UpdatedLoadProgress")
                result.push_back(call);
        return result;
    }
};

// ---- Nodes ----

TEST_F(SceneNodesAndObjectsTest, NodeTransformsBecomeTheInitialStateUnlessTheNodeIsAnimated)
{
    LoadNodes(R"(<node name="Still"><position x="1" y="2" z="3"/><scale x="2" y="2" z="2"/></node>
                 <node name="Moving"><position x="1" y="2" z="3"/>
                   <animations><animation name="Walk" length="2"/></animations></node>)");

    EXPECT_EQ(Ogre::Vector3(1, 2, 3), Node("Still")->getInitialPosition());
    EXPECT_EQ(Ogre::Vector3(2, 2, 2), Node("Still")->getInitialScale());
    EXPECT_EQ(Ogre::Vector3(1, 2, 3), Node("Moving")->getPosition());
    // OGRE puts a node back to its initial state before it applies keyframes. An animated node
    // keeps the identity there, so its keyframes give the full transform and not an offset from
    // the document's position.
    EXPECT_EQ(Ogre::Vector3::ZERO, Node("Moving")->getInitialPosition());
}

TEST_F(SceneNodesAndObjectsTest, NodeVisibilityWordsCascadeOnlyForTheTreeForms)
{
    struct Case {
        const char* word;
        bool parentVisible;
        bool childVisible;
    };
    // Only the tree form reaches the child. The empty, unknown and visible words all leave both
    // entities shown.
    for (const Case& c : {Case{"hidden", false, true}, Case{"TreeHidden", false, false}, Case{"", true, true},
                          Case{"sideways", true, true}, Case{"visible", true, true}}) {
        SCOPED_TRACE(c.word);
        // Every case uses the same node and entity names, which must be unique within one scene
        // manager, so each gets a manager of its own.
        Ogre::SceneManager* manager = ogre.CreateSceneManager();
        QuorvelScene caseScene;
        caseScene.Load(std::string("<scene><nodes><node name=\"P\" visibility=\"") + c.word +
                           "\"><entity name=\"PE\" meshFile=\"Box.mesh\"/><node name=\"C\">"
                           "<entity name=\"CE\" meshFile=\"Box.mesh\"/></node></node></nodes></scene>",
                       static_cast<Ogre::RenderWindow*>(nullptr), QuorvelScene::LOAD_FROM_TEXT, manager, nullptr, nullptr, "General");
        EXPECT_EQ(c.parentVisible, manager->getEntity("PE")->getVisible());
        EXPECT_EQ(c.childVisible, manager->getEntity("CE")->getVisible());
    }
}

TEST_F(SceneNodesAndObjectsTest, ProgressAdvancesAfterEveryNodeAtAnyDepth)
{
    LoadNodes(R"(<node name="A"><node name="B"><node name="C"/></node></node><node name="D"/><node name="E"/>)");
    // Children finish before their parents, so the first three steps belong to C, B and A, in that
    // order. The total of five counts every depth.
    EXPECT_THAT(callback.progress, ElementsAre(0.2f, 0.4f, 0.6f, 0.8f, 1.0f));
}

TEST_F(SceneNodesAndObjectsTest, UnnamedNodesGetDistinctOgreNames)
{
    LoadNodes(R"(<node><position x="1" y="0" z="0"/></node><node/>)");
    EXPECT_EQ(2u, sceneManager->getRootSceneNode()->numChildren());
}

TEST_F(SceneNodesAndObjectsTest, ModelNodesInstanceTheModelUnderAChildAndKeepTheirOwnTransform)
{
    // The file is written before the folder is added, because OGRE lists the files of a location
    // when it is added.
    QuorvelTest::TemporaryFolder folder;
    folder.Write("ship.model", R"(<node name="Ship"><position x="7" y="7" z="7"/>
                                    <node name="Mast"><entity name="Pole" meshFile="Box.mesh"/></node></node>)");
    ogre.AddResourceFolder(folder.Path());
    LoadNodes(R"(<node name="Hull" modelFile="ship.model"><position x="1" y="0" z="0"/></node>
                 <node name="Dinghy" modelName="ship.model"/>)");

    // Names from the model get the instancing node's name in front, so Mast becomes HullMast. The
    // two steps up pass the extra child node that stands between Hull and the model's content.
    Ogre::SceneNode* mast = Node("HullMast");
    EXPECT_EQ(Node("Hull"), mast->getParentSceneNode()->getParentSceneNode());
    EXPECT_EQ(Ogre::Vector3(1, 0, 0), Node("Hull")->getPosition());
    // The model's own position of (7, 7, 7) is dropped: neither Hull nor the node below it takes
    // it.
    EXPECT_EQ(Ogre::Vector3::ZERO, mast->getParentSceneNode()->getPosition());
    // The modelName attribute works like modelFile, and the second instance doesn't clash with the
    // first thanks to its prefix.
    EXPECT_TRUE(sceneManager->hasSceneNode("DinghyMast"));
    EXPECT_EQ(1, callback.Count("CreatedEntity HullPole"));
}

TEST_F(SceneNodesAndObjectsTest, UnnamedNodesInstancingOneModelGetDistinctPrefixes)
{
    QuorvelTest::TemporaryFolder folder;
    folder.Write("lamp.model", R"(<node><light name="Bulb"/><node name="Shade"/></node>)");
    ogre.AddResourceFolder(folder.Path());
    // Without distinct prefixes the second instance would try to make another light and node of
    // the same names, and OGRE would raise.
    ASSERT_NO_THROW(LoadNodes(R"(<node modelFile="lamp.model"/><node modelFile="lamp.model"/>)"));
    std::vector<Ogre::String> bulbs;
    // The last argument keeps the comparison from lowering the case of the name, so Bulb matches
    // as written.
    for (const auto& entry : sceneManager->getMovableObjects("Light"))
        if (Ogre::StringUtil::endsWith(entry.first, "Bulb", false))
            bulbs.push_back(entry.first);
    // Fatal, since the loop below would pass on an empty list. It cuts the four letters of Bulb
    // off each name and compares the rest with the node two levels above the light, which is the
    // unnamed node itself.
    ASSERT_EQ(2u, bulbs.size());
    // Each prefix is the name the unnamed node was given.
    for (const Ogre::String& bulb : bulbs)
        EXPECT_EQ(bulb.substr(0, bulb.size() - 4),
                  sceneManager->getLight(bulb)->getParentSceneNode()->getParentSceneNode()->getName());
}

// ---- Entities ----

TEST_F(SceneNodesAndObjectsTest, EntityDefaultsAndAttributes)
{
    LoadNodes(R"(<node name="Plain"><entity meshFile="Box.mesh"/></node>
                 <node name="Full"><entity name="Set" meshFile="Box.mesh" queryFlags="6" visibilityFlags="9"
                     visible="false" castShadows="false" renderQueue="60" renderingDistance="40" id="e7"
                     receiveShadows="false"><userData>note</userData></entity></node>)");

    // An entity without a name takes that of its node.
    Ogre::Entity* plain = sceneManager->getEntity("Plain");
    EXPECT_EQ(Node("Plain"), plain->getParentSceneNode());
    EXPECT_TRUE(plain->getCastShadows());
    EXPECT_TRUE(plain->getVisible());
    EXPECT_EQ(Ogre::MovableObject::getDefaultQueryFlags(), plain->getQueryFlags());
    EXPECT_EQ(Ogre::RENDER_QUEUE_MAIN, plain->getRenderQueueGroup());
    // OGRE has no such setting on an entity, as receiving shadows is a matter of its material. The
    // loader keeps the word in the extra data, which exists here even though the element has
    // neither an id nor user data.
    EXPECT_TRUE(scene.GetObjectExtraData(plain)->receiveShadows);

    Ogre::Entity* full = sceneManager->getEntity("Set");
    EXPECT_EQ(6u, full->getQueryFlags());
    // Masked with the requested bits, 8 and 1, so other bits in the entity's flags don't matter.
    EXPECT_EQ(9u, full->getVisibilityFlags() & 9u);
    EXPECT_FALSE(full->getVisible());
    EXPECT_FALSE(full->getCastShadows());
    EXPECT_EQ(60, full->getRenderQueueGroup());
    EXPECT_FLOAT_EQ(40, full->getRenderingDistance());
    Quorvel::Types::ObjectExtraDataPtr extraData = scene.GetObjectExtraData(full);
    ASSERT_TRUE(extraData);
    EXPECT_EQ("e7", extraData->id);
    EXPECT_EQ("note", extraData->userData);
    EXPECT_FALSE(extraData->receiveShadows);
}

TEST_F(SceneNodesAndObjectsTest, WholeEntityMaterialComesFirstThenNamedSubentities)
{
    LoadNodes(R"(<node name="N"><entity meshFile="Box.mesh" materialFile="Gold">
                   <subentities><subentity index="1" materialName="Silver"/>
                                <subentity index="7" materialName="Silver"/></subentities></entity></node>)");
    Ogre::Entity* entity = sceneManager->getEntity("N");
    // Gold goes on all three sections first, then Silver replaces it on section 1. The other order
    // would lose the Silver. Index 7 is beyond the mesh's three sections and is passed over
    // without failing the load.
    EXPECT_EQ("Gold", entity->getSubEntity(0)->getMaterialName());
    EXPECT_EQ("Silver", entity->getSubEntity(1)->getMaterialName());
    EXPECT_EQ("Gold", entity->getSubEntity(2)->getMaterialName());
}

TEST_F(SceneNodesAndObjectsTest, CreatingEntityMayChangeTheRecordBeforeItIsApplied)
{
    callback.changeEntity = [](Quorvel::Types::EntityParameters& parameters) {
        parameters.castShadows = false;
        // A list shorter than the number of sections changes the first ones and leaves the rest
        // with the mesh's materials, so section 1 stays Green.
        parameters.subentityMaterials = {"Gold"};
    };
    LoadNodes(R"(<node name="N"><entity meshFile="Box.mesh"/></node>)");
    Ogre::Entity* entity = sceneManager->getEntity("N");
    EXPECT_FALSE(entity->getCastShadows());
    EXPECT_EQ("Gold", entity->getSubEntity(0)->getMaterialName());
    EXPECT_EQ("Green", entity->getSubEntity(1)->getMaterialName());
}

TEST_F(SceneNodesAndObjectsTest, CreatedMeshComesOnlyForAMeshNoEarlierEntityLoaded)
{
    QuorvelTest::TemporaryFolder folder;
    Ogre::MeshPtr fresh = QuorvelTest::CreateSectionMesh(sceneManager, "Fresh.mesh", {"Red"});
    // The mesh is saved to disk and then taken out of the mesh manager, so the first entity has to
    // load it from the file. The meshes made in SetUp are already known to OGRE and couldn't show
    // this.
    Ogre::MeshSerializer().exportMesh(fresh.get(), folder.File("Saved.mesh"));
    Ogre::MeshManager::getSingleton().remove(fresh);
    ogre.AddResourceFolder(folder.Path());

    LoadNodes(R"(<node name="A"><entity meshFile="Saved.mesh"/></node>
                 <node name="B"><entity meshFile="Saved.mesh"/></node>)");
    // The second entity finds the mesh in the manager, so it brings an entity call but no mesh
    // call.
    EXPECT_EQ(1, callback.Count("CreatedMesh"));
    EXPECT_EQ(2, callback.Count("CreatedEntity"));
}

TEST_F(SceneNodesAndObjectsTest, DuplicateEntityNamesFailTheLoad)
{
    // The names clash although the entities hang on different nodes, since OGRE keeps them unique
    // per scene manager.
    EXPECT_THROW(LoadNodes(R"(<node name="A"><entity name="Same" meshFile="Box.mesh"/></node>
                              <node name="B"><entity name="Same" meshFile="Box.mesh"/></node>)"),
                 Ogre::ItemIdentityException);
    EXPECT_EQ("FinishedLoad false", callback.calls.back());
}

TEST_F(SceneNodesAndObjectsTest, EveryObjectIsReportedInTheOrderOfTheReaderSequence)
{
    LoadNodes(R"(<node name="N" id="n"><entity meshFile="Box.mesh" id="e"/>
                   <light name="L" id="l"/><camera name="C" id="c"/></node>)");
    // The entity is announced before it is made. Extra data for entity, light and camera comes
    // just before each one's created call. The node's own extra data waits until its objects are
    // done, which is why the extra data call for N appears twice: once for the entity named after
    // the node, once for the node.
    EXPECT_THAT(CallsExceptProgress(),
                ElementsAre("LoadingSceneFile |General", "StartedLoad", "CreatedNode N", "CreatingEntity N",
                            "HandleObjectExtraData N", "CreatedEntity N",
                            "HandleObjectExtraData L", "CreatedLight L", "HandleObjectExtraData C",
                            "CreatedCamera C", "HandleObjectExtraData N", "FinishedCreatingNode N",
                            "FinishedLoad true"));
}

// ---- Bone attachments ----

TEST_F(SceneNodesAndObjectsTest, BoneAttachmentsPlaceObjectsAndBareTagPointsOnTheBone)
{
    // Covers three forms of attachment: a position before its object, a position after it, and a
    // position with no object. The order inside the element matters, as the checks on sword and
    // torch show.
    LoadNodes(R"(<node name="Body"><entity name="Hero" meshFile="Skinned.mesh"><boneAttachments>
                   <boneAttachment name="sword" bone="Hand"><position x="1" y="2" z="3"/>
                     <entity name="Sword" meshFile="Box.mesh"/></boneAttachment>
                   <boneAttachment bone="Hand"><light name="Torch"/><position x="5" y="0" z="0"/></boneAttachment>
                   <boneAttachment bone="Hand"><position x="0" y="7" z="0"/></boneAttachment>
                 </boneAttachments></entity></node>)");

    Ogre::Entity* sword = sceneManager->getEntity("Sword");
    ASSERT_TRUE(sword->isAttached());
    // An object on a bone has a tag point as its parent instead of a scene node, and the
    // document's position is set on that tag point.
    EXPECT_TRUE(sword->isParentTagPoint());
    EXPECT_EQ(Ogre::Vector3(1, 2, 3), sword->getParentNode()->getPosition());
    Ogre::Light* torch = sceneManager->getLight("Torch");
    // The position follows the light in the document, so the light's tag point was made before it
    // was read and stays at zero.
    EXPECT_EQ(Ogre::Vector3::ZERO, torch->getParentNode()->getPosition());

    Ogre::Entity* hero = sceneManager->getEntity("Hero");
    // A bare tag point has no object to find it by, so it is looked up among the bone's children
    // by the position given to it.
    int bareTagPoints = 0;
    for (Ogre::Node* child : hero->getSkeleton()->getBone("Hand")->getChildren())
        if (child->getPosition() == Ogre::Vector3(0, 7, 0))
            ++bareTagPoints;
    EXPECT_EQ(1, bareTagPoints);
    EXPECT_FALSE(scene.GetLoadOptions() & QuorvelScene::LOAD_DEFAULT_LIGHT);
}

TEST_F(SceneNodesAndObjectsTest, AnUnknownBoneFailsTheLoad)
{
    EXPECT_THROW(LoadNodes(R"(<node name="Body"><entity meshFile="Skinned.mesh"><boneAttachments>
                                <boneAttachment bone="Tail"><entity name="X" meshFile="Box.mesh"/></boneAttachment>
                              </boneAttachments></entity></node>)"),
                 Ogre::Exception);
}

// ---- Lights ----

TEST_F(SceneNodesAndObjectsTest, LightDefaultsAndSettings)
{
    // The spot light gives just the outer angle and the attenuation range, which shows that parts
    // left out keep OGRE's values. The point light has angles that don't apply to its type.
    LoadNodes(R"(<node name="Plain"><light/></node>
                 <node name="Spot"><light name="S" type="spot" castShadows="false" power="3" queryFlags="4"
                     visible="no"><lightRange outer="0.5"/><colourDiffuse r="1" g="0.5" b="0"/>
                     <lightAttenuation range="20"/><normal x="0" y="-1" z="0"/><position x="0" y="4" z="0"/>
                   </light></node>
                 <node name="Point"><light name="P"><lightRange inner="0.1" outer="0.2"/></light></node>)");

    Ogre::Light* plain = sceneManager->getLight("Plain");
    // A light made outside any scene manager carries OGRE's own defaults, which saves writing
    // those numbers into the expectations.
    Ogre::Light reference;
    EXPECT_EQ(Ogre::Light::LT_POINT, plain->getType());
    EXPECT_TRUE(plain->getCastShadows());
    EXPECT_FLOAT_EQ(1, plain->getPowerScale());
    EXPECT_EQ(reference.getDiffuseColour(), plain->getDiffuseColour());
    EXPECT_FLOAT_EQ(reference.getAttenuationRange(), plain->getAttenuationRange());
    EXPECT_EQ(Ogre::MovableObject::getDefaultQueryFlags(), plain->getQueryFlags());
    EXPECT_TRUE(plain->getVisible());
    EXPECT_EQ(Node("Plain"), plain->getParentSceneNode());

    Ogre::Light* spot = sceneManager->getLight("S");
    EXPECT_EQ(Ogre::Light::LT_SPOTLIGHT, spot->getType());
    EXPECT_FALSE(spot->getCastShadows());
    EXPECT_FLOAT_EQ(3, spot->getPowerScale());
    EXPECT_EQ(4u, spot->getQueryFlags());
    EXPECT_FALSE(spot->getVisible());
    EXPECT_FLOAT_EQ(0.5f, spot->getSpotlightOuterAngle().valueRadians());
    // Setting the outer angle alone must leave the inner one as it was.
    EXPECT_FLOAT_EQ(reference.getSpotlightInnerAngle().valueRadians(), spot->getSpotlightInnerAngle().valueRadians());
    // The colour has no alpha in the document, and it counts as 1.
    EXPECT_EQ(Ogre::ColourValue(1, 0.5f, 0, 1), spot->getDiffuseColour());
    EXPECT_FLOAT_EQ(20, spot->getAttenuationRange());
    EXPECT_FLOAT_EQ(reference.getAttenuationConstant(), spot->getAttenuationConstant());
    EXPECT_FLOAT_EQ(reference.getAttenuationQuadric(), spot->getAttenuationQuadric());
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    EXPECT_EQ(Ogre::Vector3(0, -1, 0), spot->getDirection());
    EXPECT_EQ(Ogre::Vector3(0, 4, 0), spot->getPosition());
#pragma GCC diagnostic pop

    Ogre::Light* point = sceneManager->getLight("P");
    // The range element is ignored for a light that is not a spot light, so the outer angle is
    // still OGRE's default.
    EXPECT_FLOAT_EQ(reference.getSpotlightOuterAngle().valueRadians(), point->getSpotlightOuterAngle().valueRadians());
}

TEST_F(SceneNodesAndObjectsTest, AnyDocumentLightSuppressesTheDefaultLight)
{
    // The default light was asked for, yet the document's own light is enough to leave it out. A
    // light directly under the scene is also not attached to a node.
    LoadScene(R"(<light name="Sun" type="directional"/>)", QuorvelScene::LOAD_DEFAULT_LIGHT);
    EXPECT_FALSE(sceneManager->hasLight("__defaultDirectionalLight"));
    EXPECT_FALSE(sceneManager->getLight("Sun")->isAttached());
    EXPECT_EQ(1, callback.Count("CreatedLight"));
}

TEST_F(SceneNodesAndObjectsTest, AnUnknownLightTypeFailsAfterTheLightWasMade)
{
    EXPECT_THROW(LoadScene(R"(<light name="Odd" type="laser"/>)"), Ogre::InvalidParametersException);
    // The light exists before its type is read and stays after the failure, but it was not
    // finished and so was not reported.
    EXPECT_TRUE(sceneManager->hasLight("Odd"));
    EXPECT_EQ(0, callback.Count("CreatedLight"));
}

// ---- Cameras ----

TEST_F(SceneNodesAndObjectsTest, CameraDefaultsAndSettings)
{
    LoadScene(R"(<camera name="Plain"><clipping near="2"/></camera>
                 <camera name="Top" projectionType="orthographic" fov="0.5" aspectRatio="2"/>
                 <camera name="Wide" orthoWidth="10" orthoHeight="10"><position x="1" y="2" z="3"/>
                   <noteTracks><noteTrack name="cues"><note time="1">go</note></noteTrack></noteTracks></camera>)");

    Ogre::Camera* plain = sceneManager->getCamera("Plain");
    EXPECT_FLOAT_EQ(Ogre::Math::HALF_PI, plain->getFOVy().valueRadians());
    EXPECT_FLOAT_EQ(1.33f, plain->getAspectRatio());
    EXPECT_EQ(Ogre::PT_PERSPECTIVE, plain->getProjectionType());
    // Only the near distance is in the document. The far one must come from the loader's default
    // and not turn into zero.
    EXPECT_FLOAT_EQ(2, plain->getNearClipDistance());
    EXPECT_FLOAT_EQ(100000, plain->getFarClipDistance());

    Ogre::Camera* top = sceneManager->getCamera("Top");
    EXPECT_EQ(Ogre::PT_ORTHOGRAPHIC, top->getProjectionType());
    EXPECT_FLOAT_EQ(0.5f, top->getFOVy().valueRadians());
    EXPECT_FLOAT_EQ(50, top->getOrthoWindowHeight());

    Ogre::Camera* wide = sceneManager->getCamera("Wide");
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    EXPECT_EQ(Ogre::Vector3(1, 2, 3), wide->getPosition());
#pragma GCC diagnostic pop
    Quorvel::Types::ObjectExtraDataPtr extraData = scene.GetObjectExtraData(wide);
    // Fatal, because the checks below follow both pointers.
    ASSERT_TRUE(extraData && extraData->noteTracks);
    ASSERT_EQ(1u, extraData->noteTracks->size());
    EXPECT_EQ("cues", extraData->noteTracks->front().name);
    EXPECT_EQ(scene.GetCamera("Wide"), wide);
}

TEST_F(SceneNodesAndObjectsTest, TwoUnnamedCamerasOnOneNodeClash)
{
    // Both cameras take the node's name, Rig. The first is made and reported before the second is
    // refused.
    EXPECT_THROW(LoadNodes(R"(<node name="Rig"><camera/><camera/></node>)"), Ogre::ItemIdentityException);
    EXPECT_EQ(1, callback.Count("CreatedCamera"));
}

// ---- Node animations ----

constexpr const char* SHARED_ANIMATION = R"(
    <node name="A"><animations>
      <animation name="Swing" length="4" interpolationMode="LINEAR" loop="false">
        <keyframe time="2"><translation x="0" y="2" z="0"/></keyframe>
        <keyframe time="0"><rotation qx="0" qy="0" qz="0" qw="1"/></keyframe>
      </animation></animations></node>
    <node name="B"><animations>
      <animation name="Swing" length="9" interpolationMode="spline" rotationInterpolationMode="spherical"
                 enable="false"><keyframe time="1"><scale x="2" y="2" z="2"/></keyframe></animation>
    </animations></node>)";

TEST_F(SceneNodesAndObjectsTest, NodesNamingOneAnimationShareItWithATrackEach)
{
    // Both nodes name the animation Swing with different settings. A comes first and decides the
    // animation; B adds its track to it.
    LoadNodes(SHARED_ANIMATION);

    ASSERT_TRUE(sceneManager->hasAnimation("Swing"));
    Ogre::Animation* animation = sceneManager->getAnimation("Swing");
    // B's length of 9 and its spline and spherical modes have no effect, since the animation
    // exists by then. The rotation mode is linear because A doesn't give one.
    EXPECT_FLOAT_EQ(4, animation->getLength());
    EXPECT_EQ(Ogre::Animation::IM_LINEAR, animation->getInterpolationMode());
    EXPECT_EQ(Ogre::Animation::RIM_LINEAR, animation->getRotationInterpolationMode());
    ASSERT_EQ(2u, animation->getNumNodeTracks());
    // Track handles count from 1 in the order in which the nodes are loaded.
    EXPECT_EQ(Node("A"), animation->getNodeTrack(1)->getAssociatedNode());
    EXPECT_EQ(Node("B"), animation->getNodeTrack(2)->getAssociatedNode());
    Ogre::NodeAnimationTrack* first = animation->getNodeTrack(1);
    ASSERT_EQ(2u, first->getNumKeyFrames());
    // The document lists the keyframe at time 2 before that at 0, and the track holds them sorted
    // by time.
    EXPECT_FLOAT_EQ(0, first->getNodeKeyFrame(0)->getTime());
    EXPECT_EQ(Ogre::Vector3(0, 2, 0), first->getNodeKeyFrame(1)->getTranslate());
    EXPECT_EQ(Ogre::Vector3(2, 2, 2), animation->getNodeTrack(2)->getNodeKeyFrame(0)->getScale());

    Ogre::AnimationState* state = scene.GetAnimationState("Swing");
    ASSERT_TRUE(state);
    // The one state follows A: enabled by default and not looped. B asks for disabled, and that
    // doesn't reach the state.
    EXPECT_TRUE(state->getEnabled());
    EXPECT_FALSE(state->getLoop());

    EXPECT_EQ(1, callback.Count("CreatingNodeAnimation"));
    // CallsNamed has to match the whole first word here, because the names of the track and state
    // calls begin the same way.
    EXPECT_THAT(callback.CallsNamed("CreatedNodeAnimation"), ElementsAre("CreatedNodeAnimation A Swing"));
    // The track call is made for each node and carries that node's own words, so B reports
    // disabled and looped although the shared state says otherwise.
    EXPECT_THAT(callback.CallsNamed("CreatedNodeAnimationTrack"),
                ElementsAre("CreatedNodeAnimationTrack A 1 enabled once", "CreatedNodeAnimationTrack B 2 disabled looped"));
    EXPECT_THAT(callback.CallsNamed("CreatedNodeAnimationState"), ElementsAre("CreatedNodeAnimationState A Swing"));
}

TEST_F(SceneNodesAndObjectsTest, AnimationDefaultsAreSplineLinearEnabledAndLooped)
{
    LoadNodes(R"(<node name="A"><animations><animation name="Idle"/></animations></node>)");
    Ogre::Animation* animation = sceneManager->getAnimation("Idle");
    // A missing length gives an animation of length zero and not a failed load.
    EXPECT_FLOAT_EQ(0, animation->getLength());
    EXPECT_EQ(Ogre::Animation::IM_SPLINE, animation->getInterpolationMode());
    EXPECT_EQ(Ogre::Animation::RIM_LINEAR, animation->getRotationInterpolationMode());
    EXPECT_TRUE(scene.GetAnimationState("Idle")->getEnabled());
    EXPECT_TRUE(scene.GetAnimationState("Idle")->getLoop());
}

TEST_F(SceneNodesAndObjectsTest, CreatingNodeAnimationMayChangeTheRecord)
{
    // The length is 1 in the document; 12 can come only from the changed record, so the record
    // must be read after the callback returns.
    callback.changeAnimation = [](Quorvel::Types::NodeAnimationParameters& parameters) { parameters.length = 12; };
    LoadNodes(R"(<node name="A"><animations><animation name="Idle" length="1"/></animations></node>)");
    EXPECT_FLOAT_EQ(12, sceneManager->getAnimation("Idle")->getLength());
}

TEST_F(SceneNodesAndObjectsTest, NoAnimationStatesKeepsAnimationsAndTracksOnly)
{
    LoadNodes(SHARED_ANIMATION, QuorvelScene::LOAD_NO_ANIMATION_STATES);
    EXPECT_EQ(2u, sceneManager->getAnimation("Swing")->getNumNodeTracks());
    EXPECT_FALSE(sceneManager->hasAnimationState("Swing"));
    // The scene answers null for a state that was not made, where OGRE's own getter would raise.
    EXPECT_EQ(nullptr, scene.GetAnimationState("Swing"));
    EXPECT_EQ(0, callback.Count("CreatedNodeAnimationState"));
}

TEST_F(SceneNodesAndObjectsTest, AnUnknownInterpolationWordFailsBeforeTheAnimationExists)
{
    EXPECT_THROW(LoadNodes(R"(<node name="A"><animations><animation name="Odd" interpolationMode="cubic"/>
                              </animations></node>)"),
                 Ogre::InvalidParametersException);
    // The words are checked before anything is created, unlike the light type, where the object is
    // left behind.
    EXPECT_FALSE(sceneManager->hasAnimation("Odd"));
}

TEST_F(SceneNodesAndObjectsTest, AnimatedNodePlaysItsKeyframesFromTheIdentity)
{
    LoadNodes(R"(<node name="A"><position x="5" y="0" z="0"/><animations>
                   <animation name="Lift" length="2" interpolationMode="linear">
                     <keyframe time="0"><translation x="0" y="0" z="0"/></keyframe>
                     <keyframe time="2"><translation x="0" y="4" z="0"/></keyframe>
                   </animation></animations></node>)");
    Ogre::AnimationState* state = scene.GetAnimationState("Lift");
    // Time 1 is halfway through the linear move from 0 to 4, so y is 2. The state is enabled by
    // default, without which OGRE would pass it over.
    state->setTimePosition(1);
    // OGRE does this while it renders a frame. Nothing is rendered here, so it is called by hand.
    sceneManager->_applySceneAnimations();
    // The x of 5 from the document is gone: the node starts from its identity initial state, and
    // the keyframes alone place it.
    EXPECT_EQ(Ogre::Vector3(0, 2, 0), Node("A")->getPosition());
}

}  // namespace
