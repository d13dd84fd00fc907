// Scenes written by the exporter's scene document and read back by the viewers' loader: every
// element kind, compared field by field with what was written.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <Ogre.h>
#include <OgreMovablePlane.h>
#include <OgreStaticGeometry.h>
#include <OgreTagPoint.h>
#include <gtest/gtest.h>

#include "RoundTripCases.h"
#include "SceneRoundTrip/SceneRoundTrip.h"
#include "TestMeshes.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/OgreLogLines.h"
#include "foundation/QuorvelSceneDocumentBillboardSet.h"
#include "foundation/QuorvelSceneDocumentCamera.h"
#include "foundation/QuorvelSceneDocumentEntity.h"
#include "foundation/QuorvelSceneDocumentEnvironment.h"
#include "foundation/QuorvelSceneDocumentExternal.h"
#include "foundation/QuorvelSceneDocumentGeometry.h"
#include "foundation/QuorvelSceneDocumentLight.h"
#include "foundation/QuorvelSceneDocumentNode.h"
#include "foundation/QuorvelSceneDocumentNodeAnimation.h"
#include "foundation/QuorvelSceneDocumentPlane.h"
#include "foundation/QuorvelSceneDocumentSceneItems.h"
#include "foundation/QuorvelSceneDocumentSky.h"
#include "foundation/StringConstants.h"

using namespace Quorvel;
using namespace QuorvelTest;

namespace {

// Each case is a name and a writer. The writer fills the document and returns the check, which
// runs only after the document has been written and loaded. The checks hold pointers to the
// document's items and read the expected values through them, so those items must still be alive
// by then. The table itself is built at program start, before a test has set OGRE up, so OGRE is
// touched only inside the lambdas.
const std::vector<RoundTripCase> CASES = {
    {"NodesKeepTheirTransformsHierarchyAndUserData",
     [](QuorvelSceneDocument& document) -> Check {
         auto hall = AddNode(document, "Hall", Ogre::Vector3(1, 2, 3));
         // Rotation, scale and position all differ from OGRE's defaults, and the three scale axes
         // differ from each other. A value that was dropped, or axes that were swapped, therefore
         // cannot pass by chance.
         hall->rotation = TURNED;
         hall->scale = Ogre::Vector3(2, 0.5f, 4);
         SetUserData(*hall, "node-7", "hall-data", "<hall seats=\"40\"/>");
         // NewNode only makes the node and leaves hanging it to the caller, here under Hall.
         // AddNode also puts the node at the top level of the document.
         auto stage = NewNode(document, "Stage", Ogre::Vector3(0, -1, 0.25f));
         hall->AddItem(stage);
         // The capture by value copies the pointers, not the nodes, so the check compares with the
         // items as they stand in the document after the trip.
         return [=](const Loaded& loaded) {
             // OGRE's lookups by name throw when there is no such object, so a node that was not
             // loaded fails the case here instead of giving a null pointer to the lines below.
             Ogre::SceneNode* node = loaded.sceneManager.getSceneNode("Hall");
             EXPECT_EQ(node->getParentSceneNode(), loaded.sceneManager.getRootSceneNode());
             EXPECT_TRUE(node->getPosition().positionEquals(hall->position, TOLERANCE));
             EXPECT_TRUE(node->getOrientation().equals(hall->rotation, Ogre::Radian(TOLERANCE)));
             EXPECT_TRUE(node->getScale().positionEquals(hall->scale, TOLERANCE));
             // OGRE keeps the initial state apart from the current one and returns to it before
             // applying animations. A loader that only placed the node would leave the initial
             // position at zero, and the first animation would pull the node away.
             EXPECT_TRUE(node->getInitialPosition().positionEquals(hall->position, TOLERANCE));
             ExpectExtraData(loaded.scene.GetNodeExtraData(node), *hall);
             Ogre::SceneNode* child = loaded.sceneManager.getSceneNode("Stage");
             // Stage's position is compared as the local one, relative to Hall. Had the loader
             // flattened the tree, the parent would be the root node instead.
             EXPECT_EQ(child->getParentSceneNode(), node);
             EXPECT_TRUE(child->getPosition().positionEquals(stage->position, TOLERANCE));
         };
     }},
    {"NodeVisibilityReachesTheObjectsOfTheNodeAndOfItsTree",
     [](QuorvelSceneDocument& document) -> Check {
         // One row for each visibility value: the node that carries it, and what the entity on
         // that node and the entity on its child must then report.
         struct Wanted {
             const char* node;
             int32_t visibility;
             bool nodeVisible;
             bool childVisible;
         };
         // The table is static because the check runs after this writer has returned, and a static
         // needs no capture. The rows separate a node's own setting from a tree setting: Hidden
         // hides its own entity but not the child's, while TreeHidden hides both.
         static const std::vector<Wanted> wanted = {
             {"Shown", QuorvelSceneDocument_Node::VISIBILITY_VISIBLE, true, true},
             {"Hidden", QuorvelSceneDocument_Node::VISIBILITY_HIDDEN, false, true},
             {"TreeHidden", QuorvelSceneDocument_Node::VISIBILITY_TREE_HIDDEN, false, false},
             {"TreeShown", QuorvelSceneDocument_Node::VISIBILITY_TREE_VISIBLE, true, true},
         };
         for (const Wanted& entry : wanted) {
             auto node = AddNode(document, entry.node);
             node->visibility = entry.visibility;
             // The entity gets an empty name and is looked up below under the name of its node,
             // "Shown" for example. The child's entity is found the same way as "ShownChild".
             AddTo<QuorvelSceneDocument_Entity>(node, "")->meshFile = "Rock.mesh";
             // The child's own visibility is left alone, so whatever its entity reports comes from
             // the parent's setting or from the defaults.
             auto child = NewNode(document, (std::string(entry.node) + "Child").c_str());
             AddTo<QuorvelSceneDocument_Entity>(child, "")->meshFile = "Rock.mesh";
             node->AddItem(child);
         }
         return [](const Loaded& loaded) {
             for (const Wanted& entry : wanted) {
                 SCOPED_TRACE(entry.node);
                 EXPECT_EQ(loaded.sceneManager.getEntity(entry.node)->isVisible(), entry.nodeVisible);
                 EXPECT_EQ(loaded.sceneManager.getEntity(std::string(entry.node) + "Child")->isVisible(),
                           entry.childVisible);
             }
         };
     }},
    {"EntitiesKeepMeshMaterialsFlagsQueuesShadowsAndUserData",
     [](QuorvelSceneDocument& document) -> Check {
         auto node = AddNode(document, "Store");
         auto crate = AddTo<QuorvelSceneDocument_Entity>(node, "Crate");
         crate->meshFile = "Crate.mesh";
         // One material for each section of the mesh, in section order. The empty second entry
         // stands for no override, so section 1 must keep the material that the fixture built the
         // mesh with.
         crate->subentityMaterials = {"RoundTrip/C", ""};
         // A blend mode needs a skeleton. Crate.mesh has one because the fixture creates it with a
         // bone.
         crate->skeletonAnimationBlendMode = QuorvelSceneDocument_Entity::BLEND_CUMULATIVE;
         crate->queryFlags = 0x10;
         crate->visibilityFlags = 0x4;
         crate->visibility = QuorvelSceneDocument_RenderableMovableObject::VISIBILITY_HIDDEN;
         // The document holds queue and offset apart, but OGRE has a single queue group for each
         // object. The two are added up on the way: 60 + 2 gives the 62 checked below.
         crate->renderQueue = 60;
         crate->renderQueueOffset = 2;
         crate->renderingDistance = 250;
         crate->castShadows = false;
         crate->receiveShadows = false;
         // The vertex settings differ from the static, shadowed buffers that the first case of
         // DIFFERENCES shows to be left out. The index buffer changes only its usage, so its
         // shadow flag is expected to stay true.
         crate->vertexBufferUsage = Ogre::HardwareBuffer::HBU_DYNAMIC;
         crate->vertexBufferShadowed = false;
         crate->indexBufferUsage = Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY;
         // A custom parameter is written once for the entity, under index 3. OGRE keeps such
         // parameters on each sub-entity, so the check looks for it on all of them.
         crate->customParameters = {{3, Ogre::Vector4(1, 2, 3, 4)}};
         SetUserData(*crate, "entity-1", "crate-data", "<crate mass=\"5\"/>");
         return [=](const Loaded& loaded) {
             Ogre::Entity* entity = loaded.sceneManager.getEntity("Crate");
             EXPECT_EQ(entity->getParentSceneNode(), loaded.sceneManager.getSceneNode("Store"));
             EXPECT_EQ(entity->getMesh()->getName(), "Crate.mesh");
             EXPECT_EQ(entity->getSubEntity(0)->getMaterialName(), "RoundTrip/C");
             EXPECT_EQ(entity->getSubEntity(1)->getMaterialName(), "RoundTrip/B");  // the mesh's own
             EXPECT_EQ(entity->getSkeleton()->getBlendMode(), Ogre::ANIMBLEND_CUMULATIVE);
             EXPECT_EQ(entity->getQueryFlags(), crate->queryFlags);
             EXPECT_EQ(entity->getVisibilityFlags(), crate->visibilityFlags);
             EXPECT_FALSE(entity->isVisible());
             EXPECT_EQ(entity->getRenderQueueGroup(), 62);
             EXPECT_FLOAT_EQ(entity->getRenderingDistance(), crate->renderingDistance);
             EXPECT_FALSE(entity->getCastShadows());
             for (unsigned i = 0; i < entity->getNumSubEntities(); ++i)
                 EXPECT_EQ(entity->getSubEntity(i)->getCustomParameter(3), Ogre::Vector4(1, 2, 3, 4));
             // OGRE has no switch on an entity for receiving shadows; that belongs to the
             // material. The written flag therefore has to be looked up in the extra data that the
             // scene keeps for the object.
             const Types::ObjectExtraDataPtr extraData = loaded.scene.GetObjectExtraData(entity);
             ExpectExtraData(extraData, *crate);
             EXPECT_FALSE(extraData->receiveShadows);
             // The buffer settings are compared through the records filled during the load. The
             // exact count also shows that the one entity was reported once; it has to be an
             // ASSERT because the next line takes element 0.
             ASSERT_EQ(loaded.records.entityValues.size(), 1u);
             const auto& values = loaded.records.entityValues[0];
             EXPECT_EQ(values.vertexBufferUsage, crate->vertexBufferUsage);
             EXPECT_FALSE(values.vertexShadowBuffer);
             EXPECT_EQ(values.indexBufferUsage, crate->indexBufferUsage);
             EXPECT_TRUE(values.indexShadowBuffer);
         };
     }},
    {"ObjectsOnBonesHangOnTheirBoneWithTheirOffsets",
     [](QuorvelSceneDocument& document) -> Check {
         auto node = AddNode(document, "Robot");
         auto robot = AddTo<QuorvelSceneDocument_Entity>(node, "RobotBody");
         robot->meshFile = "Crate.mesh";
         // The container of attachments has to be made first, as it is the parent that the
         // attachment is added to on the next line.
         robot->boneAttachments.reset(new QuorvelSceneDocument_BoneAttachments(&document));
         auto attachment = AddTo<QuorvelSceneDocument_BoneAttachment>(robot->boneAttachments.get(), "Torch");
         attachment->boneName = "Spine";
         attachment->position = Ogre::Vector3(0, 0.5f, 0);
         attachment->rotation = TURNED;
         attachment->scale = Ogre::Vector3(1, 1, 1);
         // The light is added to the attachment and not to the node, so it must end up on the bone
         // of RobotBody and follow its animation.
         AddTo<QuorvelSceneDocument_Light>(attachment, "TorchLight")->lightType = QuorvelSceneDocument_Light::POINT_LIGHT;
         return [=](const Loaded& loaded) {
             Ogre::Light* light = loaded.sceneManager.getLight("TorchLight");
             ASSERT_TRUE(light->isAttached());
             // An object on a bone has a TagPoint as its parent, an object on a scene node has a
             // SceneNode. The cast gives null in the second case, so the assertion catches a light
             // that was hung on the node instead.
             Ogre::TagPoint* tag = dynamic_cast<Ogre::TagPoint*>(light->getParentNode());
             ASSERT_TRUE(tag);
             EXPECT_EQ(tag->getParentEntity(), loaded.sceneManager.getEntity("RobotBody"));
             // A tag point is a child of the bone it was made for, so the parent's name tells
             // which bone the loader chose.
             EXPECT_EQ(tag->getParent()->getName(), "Spine");
             EXPECT_TRUE(tag->getPosition().positionEquals(attachment->position, TOLERANCE));
             EXPECT_TRUE(tag->getOrientation().equals(attachment->rotation, Ogre::Radian(TOLERANCE)));
         };
     }},
    {"LightsKeepTypeColoursAttenuationSpotAnglesAndNoteTracks",
     [](QuorvelSceneDocument& document) -> Check {
         auto node = AddNode(document, "Lamps");
         auto spot = AddTo<QuorvelSceneDocument_Light>(node, "Spot");
         spot->lightType = QuorvelSceneDocument_Light::SPOT_LIGHT;
         spot->visible = true;
         spot->castShadows = true;
         spot->power = 2.5f;
         // Most components of the two colours differ and are exact in binary, so a mix-up of
         // diffuse and specular, or of channels, shows up.
         spot->diffuseColour = Ogre::ColourValue(1, 0.5f, 0.25f, 0.75f);
         spot->specularColour = Ogre::ColourValue(0.125f, 0.25f, 0.5f);
         spot->attenuationRange = 800;
         spot->attenuationConstant = 0.5f;
         spot->attenuationLinear = 0.0625f;
         // A small value with seven significant digits tests the precision of the written text.
         // Six fixed decimals would turn it into 0.000123, which EXPECT_FLOAT_EQ rejects, as it
         // allows a difference of four units in the last place only.
         spot->attenuationQuadratic = 0.0001234567;
         spot->spotInnerAngle = 0.5f;
         spot->spotOuterAngle = 0.75f;
         SetUserData(*spot, "light-3", "spot-data", "warm");
         // Two tracks, the second without a name and with a note at time zero: neither the empty
         // name nor the zero may make the track or the note disappear. Note times are written in
         // ticks and read in seconds. The case of external items shows the ratio, 1200 to 0.25, so
         // 2400 stands for 0.5 seconds and 9600 for 2.
         spot->noteTracks = {{"cues", {{2400, "dim"}, {9600, "off"}}}, {"", {{0, "on"}}}};
         auto sun = AddTo<QuorvelSceneDocument_Light>(node, "Sun");
         sun->lightType = QuorvelSceneDocument_Light::DIRECTIONAL_LIGHT;
         sun->visible = false;
         return [=](const Loaded& loaded) {
             Ogre::Light* light = loaded.sceneManager.getLight("Spot");
             EXPECT_EQ(light->getParentSceneNode(), loaded.sceneManager.getSceneNode("Lamps"));
             EXPECT_EQ(light->getType(), Ogre::Light::LT_SPOTLIGHT);
             EXPECT_TRUE(light->isVisible());
             EXPECT_TRUE(light->getCastShadows());
             EXPECT_FLOAT_EQ(light->getPowerScale(), spot->power);
             ExpectColour(light->getDiffuseColour(), spot->diffuseColour);
             ExpectColour(light->getSpecularColour(), spot->specularColour);
             EXPECT_FLOAT_EQ(light->getAttenuationRange(), spot->attenuationRange);
             EXPECT_FLOAT_EQ(light->getAttenuationConstant(), spot->attenuationConstant);
             EXPECT_FLOAT_EQ(light->getAttenuationLinear(), spot->attenuationLinear);
             // The document's value has more precision than the float that OGRE keeps, so it is
             // narrowed before the comparison.
             EXPECT_FLOAT_EQ(light->getAttenuationQuadric(), static_cast<float>(spot->attenuationQuadratic));
             EXPECT_FLOAT_EQ(light->getSpotlightInnerAngle().valueRadians(), spot->spotInnerAngle);
             EXPECT_FLOAT_EQ(light->getSpotlightOuterAngle().valueRadians(), spot->spotOuterAngle);
             const Types::ObjectExtraDataPtr extraData = loaded.scene.GetObjectExtraData(light);
             ExpectExtraData(extraData, *spot);
             ExpectNoteTracks(extraData, *spot);
             Ogre::Light* directional = loaded.sceneManager.getLight("Sun");
             EXPECT_EQ(directional->getType(), Ogre::Light::LT_DIRECTIONAL);
             EXPECT_FALSE(directional->isVisible());
             // The case does not set the sun's shadow flag, so this pins the default.
             EXPECT_FALSE(directional->getCastShadows());
             // No default light once the document has one.
             EXPECT_FALSE(loaded.sceneManager.hasLight("__defaultDirectionalLight"));
         };
     }},
    {"CamerasKeepFieldOfViewProjectionClippingAndUserData",
     [](QuorvelSceneDocument& document) -> Check {
         auto node = AddNode(document, "Eyes", Ogre::Vector3(0, 5, 20));
         auto perspective = AddTo<QuorvelSceneDocument_Camera>(node, "Wide");
         perspective->fieldOfView = 0.8f;
         perspective->nearClipDistance = 0.5f;
         perspective->farClipDistance = 500;
         SetUserData(*perspective, "camera-1", "wide-data", "<lens/>");
         perspective->noteTracks = {{"shots", {{4800, "cut"}}}};
         auto orthographic = AddTo<QuorvelSceneDocument_Camera>(node, "Plan");
         // The field of view is given to the orthographic camera as well. OGRE does not use it for
         // that projection, but it must come back in case the camera is switched to perspective.
         orthographic->fieldOfView = 1.25f;
         orthographic->orthographic = true;
         // Width and height are in the ratio 4:3. OGRE stores the window's height and the aspect
         // ratio and works out the width, 15 * 4 / 3 = 20, so both numbers come back only if the
         // loader has applied both.
         orthographic->orthographicWindowWidth = 20;
         orthographic->orthographicWindowHeight = 15;
         orthographic->nearClipDistance = 1;
         orthographic->farClipDistance = 1000;
         return [=](const Loaded& loaded) {
             Ogre::Camera* wide = loaded.sceneManager.getCamera("Wide");
             EXPECT_EQ(wide->getParentSceneNode(), loaded.sceneManager.getSceneNode("Eyes"));
             EXPECT_FLOAT_EQ(wide->getFOVy().valueRadians(), perspective->fieldOfView);
             EXPECT_EQ(wide->getProjectionType(), Ogre::PT_PERSPECTIVE);
             EXPECT_FLOAT_EQ(wide->getNearClipDistance(), perspective->nearClipDistance);
             EXPECT_FLOAT_EQ(wide->getFarClipDistance(), perspective->farClipDistance);
             const Types::ObjectExtraDataPtr extraData = loaded.scene.GetObjectExtraData(wide);
             ExpectExtraData(extraData, *perspective);
             ExpectNoteTracks(extraData, *perspective);
             Ogre::Camera* plan = loaded.sceneManager.getCamera("Plan");
             EXPECT_EQ(plan->getProjectionType(), Ogre::PT_ORTHOGRAPHIC);
             EXPECT_FLOAT_EQ(plan->getOrthoWindowWidth(), orthographic->orthographicWindowWidth);
             EXPECT_FLOAT_EQ(plan->getOrthoWindowHeight(), orthographic->orthographicWindowHeight);
             EXPECT_FLOAT_EQ(plan->getFOVy().valueRadians(), orthographic->fieldOfView);
         };
     }},
    {"NodeAnimationsKeepTheirKeysModesAndStatesAcrossNodes",
     [](QuorvelSceneDocument& document) -> Check {
         // Both nodes get an animation with the same name, which must become one OGRE animation
         // with a track for each node. The offset is the x of the translations and keeps the keys
         // of the two nodes apart.
         auto makeAnimation = [&](QuorvelSceneDocument_Node* node, float offset) {
             auto animation = AddTo<QuorvelSceneDocument_NodeAnimation>(node, "Patrol");
             animation->enable = true;
             animation->loop = false;
             // The modes are plain numbers in the document. The check expects 1 to mean spline for
             // the positions and spherical for the rotations, neither of which is OGRE's default.
             animation->interpolationMode = 1;
             animation->rotationInterpolationMode = 1;
             DocumentKeyframe first;
             first.time = 0.5f;
             first.translation = Ogre::Vector3(offset, 0, 0);
             first.rotation = Ogre::Quaternion::IDENTITY;
             first.scale = Ogre::Vector3(1, 2, 1);
             // The presence bits say which parts of a key count, whatever the other members hold.
             first.presence = DocumentKeyframe::HAS_TRANSLATION | DocumentKeyframe::HAS_ROTATION | DocumentKeyframe::HAS_SCALE;
             // The last key starts as a copy of the first, so its scale member still holds (1, 2,
             // 1). Its presence leaves out HAS_SCALE, and the check for a unit scale proves that
             // the bit decides and not the member.
             DocumentKeyframe last = first;
             last.time = 3;
             last.translation = Ogre::Vector3(offset, 10, 0);
             last.rotation = TURNED;
             last.presence = DocumentKeyframe::HAS_TRANSLATION | DocumentKeyframe::HAS_ROTATION;
             animation->keyframes = {first, last};
             return animation;
         };
         auto guard = AddNode(document, "Guard", Ogre::Vector3(7, 0, 0));
         auto patrol = makeAnimation(guard, 1);
         auto dog = AddNode(document, "Dog");
         // The second node is what makes the animation span two tracks. Its keys are not compared,
         // so its pointer is not kept.
         makeAnimation(dog, 2);
         return [=](const Loaded& loaded) {
             ASSERT_TRUE(loaded.sceneManager.hasAnimation("Patrol"));
             Ogre::Animation* animation = loaded.sceneManager.getAnimation("Patrol");
             // The length is the span from the first key to the last, 3 - 0.5 = 2.5, while the
             // keys below keep the times they were written with.
             EXPECT_FLOAT_EQ(animation->getLength(), 2.5f);
             EXPECT_EQ(animation->getInterpolationMode(), Ogre::Animation::IM_SPLINE);
             EXPECT_EQ(animation->getRotationInterpolationMode(), Ogre::Animation::RIM_SPHERICAL);
             ASSERT_EQ(animation->getNumNodeTracks(), 2u);
             // OGRE looks tracks up by handle and not by position. Handle 1 is expected to belong
             // to Guard, the first of the two nodes in the document.
             Ogre::NodeAnimationTrack* track = animation->getNodeTrack(1);
             EXPECT_EQ(track->getAssociatedNode(), loaded.sceneManager.getSceneNode("Guard"));
             ASSERT_EQ(track->getNumKeyFrames(), 2u);
             for (unsigned short i = 0; i < 2; ++i) {
                 const DocumentKeyframe& written = patrol->keyframes[i];
                 Ogre::TransformKeyFrame* key = track->getNodeKeyFrame(i);
                 EXPECT_FLOAT_EQ(key->getTime(), written.time);
                 EXPECT_TRUE(key->getTranslate().positionEquals(written.translation, TOLERANCE));
                 EXPECT_TRUE(key->getRotation().equals(written.rotation, Ogre::Radian(TOLERANCE)));
             }
             // Scale is checked apart from the loop, because only the first key was written with
             // one.
             EXPECT_TRUE(track->getNodeKeyFrame(0)->getScale().positionEquals(Ogre::Vector3(1, 2, 1), TOLERANCE));
             // A key without scale keeps the unit scale.
             EXPECT_EQ(track->getNodeKeyFrame(1)->getScale(), Ogre::Vector3::UNIT_SCALE);
             // The state is asked for through the loaded scene. Enabled and not looping are both
             // the opposite of a new state in OGRE, which starts disabled and looping.
             Ogre::AnimationState* state = loaded.scene.GetAnimationState("Patrol");
             ASSERT_TRUE(state);
             EXPECT_TRUE(state->getEnabled());
             EXPECT_FALSE(state->getLoop());
             // The keys are the whole transform: the animated node starts from the identity.
             Ogre::SceneNode* node = loaded.sceneManager.getSceneNode("Guard");
             // Contrast this with the first case, where a node without animation has its own
             // position as the initial one. Here a kept (7, 0, 0) would be added to each key's
             // translation.
             EXPECT_EQ(node->getInitialPosition(), Ogre::Vector3::ZERO);
             // The current position is still the written one, so the node stands in its place
             // until the animation is applied.
             EXPECT_TRUE(node->getPosition().positionEquals(guard->position, TOLERANCE));
         };
     }},
    {"TrackTargetsMakeTheNodeFollowItsTarget",
     [](QuorvelSceneDocument& document) -> Check {
         // The follower comes before its target in the document. The target's node does not exist
         // yet when the follower is read, so the name can be resolved only once the nodes have
         // been made.
         auto follower = AddNode(document, "Follower");
         auto target = new QuorvelSceneDocument_TrackTarget(&document);
         target->nodeName = "Leader";
         // OGRE tracks along the negative z axis unless told otherwise, so UNIT_X shows that the
         // direction was read.
         target->localDirection = Ogre::Vector3::UNIT_X;
         follower->AddItem(target);
         AddNode(document, "Leader", Ogre::Vector3(10, 0, 0));
         return [](const Loaded& loaded) {
             Ogre::SceneNode* node = loaded.sceneManager.getSceneNode("Follower");
             EXPECT_EQ(node->getAutoTrackTarget(), loaded.sceneManager.getSceneNode("Leader"));
             EXPECT_EQ(node->getAutoTrackLocalDirection(), Ogre::Vector3::UNIT_X);
         };
     }},
    {"EnvironmentKeepsColoursClippingAndFog",
     [](QuorvelSceneDocument& document) -> Check {
         auto environment = new QuorvelSceneDocument_Environment(&document);
         environment->ambientColour = Ogre::ColourValue(0.25f, 0.5f, 0.75f);
         environment->backgroundColour = Ogre::ColourValue(0.125f, 0, 1);
         // The far distance of 3000 does double duty: it is checked itself and it is the base for
         // the fog distances of the next item.
         environment->AddItem(new QuorvelSceneDocument_Clipping(&document, 2, 3000));
         // Linear fog uses the start and end, 0.25 and 0.75, and leaves the density at 0. Against
         // the far distance of 3000 these fractions become 750 and 2250.
         auto fog = new QuorvelSceneDocument_Fog(&document, QuorvelSceneDocument_Fog::FOG_LINEAR, 0, 0.25f, 0.75f,
                                                 Ogre::ColourValue(0.5f, 0.5f, 0.5f));
         environment->AddItem(fog);
         document.AddItem(environment);
         return [=](const Loaded& loaded) {
             ExpectColour(loaded.sceneManager.getAmbientLight(), environment->ambientColour);
             ExpectColour(loaded.scene.GetBackgroundColor(), environment->backgroundColour);
             EXPECT_FLOAT_EQ(loaded.scene.GetNearClipDistance(), 2);
             EXPECT_FLOAT_EQ(loaded.scene.GetFarClipDistance(), 3000);
             EXPECT_EQ(loaded.sceneManager.getFogMode(), Ogre::FOG_LINEAR);
             ExpectColour(loaded.sceneManager.getFogColour(), fog->colour);
             // Fog distances are written as fractions of the far clipping distance.
             EXPECT_FLOAT_EQ(loaded.sceneManager.getFogStart(), 750);
             EXPECT_FLOAT_EQ(loaded.sceneManager.getFogEnd(), 2250);
         };
     }},
    {"ExponentialFogKeepsItsDensity",
     [](QuorvelSceneDocument& document) -> Check {
         auto environment = new QuorvelSceneDocument_Environment(&document);
         // Exponential fog is the counterpart of the linear case: only the density matters, and
         // start and end are 0. No clipping item is written, so the density must come through
         // without a far distance to scale it by.
         environment->AddItem(new QuorvelSceneDocument_Fog(&document, QuorvelSceneDocument_Fog::FOG_EXPONENTIAL_SQUARED,
                                                           0.015625f, 0, 0, Ogre::ColourValue::White));
         document.AddItem(environment);
         return [](const Loaded& loaded) {
             EXPECT_EQ(loaded.sceneManager.getFogMode(), Ogre::FOG_EXP2);
             EXPECT_FLOAT_EQ(loaded.sceneManager.getFogDensity(), 0.015625f);
         };
     }},
    {"SkiesKeepTheirMaterialsShapesRotationsAndUserData",
     [](QuorvelSceneDocument& document) -> Check {
         // One environment carries all three kinds of sky, so the case also shows that loading one
         // does not switch another off.
         auto environment = new QuorvelSceneDocument_Environment(&document);
         auto box = new QuorvelSceneDocument_SkyBox(&document);
         box->materialName = "RoundTrip/Sky";
         box->rotation = TURNED;
         box->distance = 900;
         // OGRE draws a sky box first by default, so false is the value that shows the attribute
         // was read.
         box->drawFirst = false;
         SetUserData(*box, "", "box-data", "stars");
         auto dome = new QuorvelSceneDocument_SkyDome(&document);
         dome->materialName = "RoundTrip/Sky";
         // The document's rotation is set explicitly here and for the plane, although only the box
         // has a turn that is checked.
         dome->rotation = Ogre::Quaternion::IDENTITY;
         dome->curvature = 5;
         dome->tiling = 4;
         dome->distance = 700;
         // The two segment counts differ, so x and y cannot be exchanged unnoticed. The sky plane
         // does the same with 2 and 3.
         dome->xSegments = 8;
         dome->ySegments = 12;
         auto plane = new QuorvelSceneDocument_SkyPlane(&document);
         plane->materialName = "RoundTrip/Sky";
         plane->rotation = Ogre::Quaternion::IDENTITY;
         // These are the four coefficients of the plane, not a normal and a distance: -y + 300 =
         // 0, a plane 300 above the origin that faces down.
         plane->plane = Ogre::Plane(0, -1, 0, 300);
         plane->scale = 50;
         plane->bow = 1.5f;
         plane->tiling = 6;
         plane->xSegments = 2;
         plane->ySegments = 3;
         environment->AddItem(box);
         environment->AddItem(dome);
         environment->AddItem(plane);
         document.AddItem(environment);
         return [=](const Loaded& loaded) {
             // The values are compared in the records, since the scene manager is only asked
             // whether each sky is enabled. Together the two show that the parameters were read
             // and that the sky was really set up.
             ASSERT_EQ(loaded.records.skyBoxes.size(), 1u);
             const Types::SkyBoxParameters& skyBox = loaded.records.skyBoxes[0];
             EXPECT_TRUE(skyBox.enabled);
             EXPECT_EQ(skyBox.materialName, Text(box->materialName));
             EXPECT_FLOAT_EQ(skyBox.distance, box->distance);
             EXPECT_FALSE(skyBox.drawFirst);
             EXPECT_TRUE(skyBox.rotation.equals(box->rotation, Ogre::Radian(TOLERANCE)));
             // The sky box is no movable object, so its user data has its own accessor instead of
             // being found through an object.
             EXPECT_EQ(loaded.scene.GetSkyBoxExtraData().userDataReference, "box-data");
             EXPECT_EQ(loaded.scene.GetSkyBoxExtraData().userData, "stars");
             EXPECT_TRUE(loaded.sceneManager.isSkyBoxEnabled());
             ASSERT_EQ(loaded.records.skyDomes.size(), 1u);
             const Types::SkyDomeParameters& skyDome = loaded.records.skyDomes[0];
             EXPECT_FLOAT_EQ(skyDome.curvature, dome->curvature);
             EXPECT_FLOAT_EQ(skyDome.tiling, dome->tiling);
             EXPECT_FLOAT_EQ(skyDome.distance, dome->distance);
             EXPECT_EQ(skyDome.xSegments, dome->xSegments);
             EXPECT_EQ(skyDome.ySegments, dome->ySegments);
             EXPECT_TRUE(loaded.sceneManager.isSkyDomeEnabled());
             ASSERT_EQ(loaded.records.skyPlanes.size(), 1u);
             const Types::SkyPlaneParameters& skyPlane = loaded.records.skyPlanes[0];
             EXPECT_EQ(skyPlane.plane, plane->plane);
             EXPECT_FLOAT_EQ(skyPlane.scale, plane->scale);
             EXPECT_FLOAT_EQ(skyPlane.bow, plane->bow);
             EXPECT_FLOAT_EQ(skyPlane.tiling, plane->tiling);
             EXPECT_EQ(skyPlane.xSegments, plane->xSegments);
             EXPECT_EQ(skyPlane.ySegments, plane->ySegments);
             EXPECT_TRUE(loaded.sceneManager.isSkyPlaneEnabled());
         };
     }},
    {"BillboardSetsKeepTheirSettingsAndBillboards",
     [](QuorvelSceneDocument& document) -> Check {
         auto node = AddNode(document, "Signs");
         auto set = AddTo<QuorvelSceneDocument_BillboardSet>(node, "Leaves");
         set->material = "RoundTrip/C";
         set->defaultWidth = 4;
         set->defaultHeight = 3;
         // The three settings are stored as numbers with the order of OGRE's enumerations. The
         // check pins them: type 1 is oriented along the common direction, origin 7 is the bottom
         // centre and rotation type 0 turns the vertices.
         set->billboardType = 1;
         set->billboardOrigin = 7;
         set->billboardRotationType = 0;
         // The common direction and up vector both differ from OGRE's own, which are z and y.
         set->commonDirection = Ogre::Vector3::UNIT_X;
         set->commonUpVector = Ogre::Vector3::UNIT_Z;
         // OGRE's pools only grow, so a size above the loader's first 20 is what can come back.
         set->poolSize = 30;
         set->autoExtendPool = false;
         set->cullIndividually = true;
         set->sort = true;
         set->accurateFacing = true;
         set->renderQueue = 90;
         set->renderingDistance = 75;
         set->queryFlags = 0x8;
         set->customParameters = {{1, Ogre::Vector4(0.5f, 0, 0, 1)}};
         SetUserData(*set, "set-1", "", "<leaves/>");
         // The first billboard overrides size, texture rectangle, rotation and colour. The set's
         // default size is 4 by 3, so 6 by 5 can come only from the billboard itself.
         auto own = AddTo<QuorvelSceneDocument_Billboard>(set, "");
         own->width = 6;
         own->height = 5;
         own->textureCoordinates = Ogre::FloatRect(0, 0, 0.5f, 0.5f);
         own->rotation = 0.25f;
         own->position = Ogre::Vector3(1, 2, 3);
         own->colour = Ogre::ColourValue(1, 0, 0);
         // The second billboard is left as it was made. It must use the size of its set and be
         // white, which shows that the first one's values do not leak into the next.
         AddTo<QuorvelSceneDocument_Billboard>(set, "");
         return [=](const Loaded& loaded) {
             Ogre::BillboardSet* billboards = loaded.sceneManager.getBillboardSet("Leaves");
             EXPECT_EQ(billboards->getParentSceneNode(), loaded.sceneManager.getSceneNode("Signs"));
             EXPECT_EQ(billboards->getMaterialName(), Text(set->material));
             EXPECT_FLOAT_EQ(billboards->getDefaultWidth(), set->defaultWidth);
             EXPECT_FLOAT_EQ(billboards->getDefaultHeight(), set->defaultHeight);
             EXPECT_EQ(billboards->getBillboardType(), Ogre::BBT_ORIENTED_COMMON);
             EXPECT_EQ(billboards->getBillboardOrigin(), Ogre::BBO_BOTTOM_CENTER);
             EXPECT_EQ(billboards->getBillboardRotationType(), Ogre::BBR_VERTEX);
             EXPECT_EQ(billboards->getCommonDirection(), set->commonDirection);
             EXPECT_EQ(billboards->getCommonUpVector(), set->commonUpVector);
             EXPECT_EQ(billboards->getPoolSize(), 30u);
             EXPECT_FALSE(billboards->getAutoextend());
             EXPECT_TRUE(billboards->getCullIndividually());
             EXPECT_TRUE(billboards->getSortingEnabled());
             EXPECT_TRUE(billboards->getUseAccurateFacing());
             EXPECT_EQ(billboards->getRenderQueueGroup(), 90);
             EXPECT_FLOAT_EQ(billboards->getRenderingDistance(), set->renderingDistance);
             EXPECT_EQ(billboards->getQueryFlags(), set->queryFlags);
             EXPECT_EQ(billboards->getCustomParameter(1), Ogre::Vector4(0.5f, 0, 0, 1));
             ExpectExtraData(loaded.scene.GetObjectExtraData(billboards), *set);
             // The count guards the two getBillboard calls below, which need a valid index.
             ASSERT_EQ(billboards->getNumBillboards(), 2);
             Ogre::Billboard* first = billboards->getBillboard(0);
             EXPECT_TRUE(first->hasOwnDimensions());
             EXPECT_FLOAT_EQ(first->getOwnWidth(), own->width);
             EXPECT_FLOAT_EQ(first->getOwnHeight(), own->height);
             EXPECT_EQ(first->getTexcoordRect(), own->textureCoordinates);
             EXPECT_FLOAT_EQ(first->getRotation().valueRadians(), own->rotation);
             EXPECT_EQ(first->getPosition(), own->position);
             ExpectColour(first->getColour(), own->colour);
             Ogre::Billboard* second = billboards->getBillboard(1);
             // Without dimensions of its own a billboard follows the set's default size. A loader
             // that copied the default into each billboard would fail here, although the picture
             // would look the same.
             EXPECT_FALSE(second->hasOwnDimensions());
             EXPECT_EQ(second->getColour(), Ogre::ColourValue::White);
         };
     }},
    {"PlanesKeepTheirShapeMaterialAndMovablePlane",
     [](QuorvelSceneDocument& document) -> Check {
         auto node = AddNode(document, "Yard");
         auto floor = AddTo<QuorvelSceneDocument_Plane>(node, "Floor");
         // OGRE's plane of the points 5 above the origin along the normal.
         floor->plane = Ogre::Plane(Ogre::Vector3::UNIT_Y, 5);
         // The up vector gives the direction of the texture and must not be parallel to the
         // normal, or OGRE cannot build the plane's axes. Here z is at right angles to the normal
         // y.
         floor->upVector = Ogre::Vector3::UNIT_Z;
         floor->width = 20;
         floor->height = 10;
         // Segments, tiling and size are all different in the two directions, so an exchange of u
         // and v or of width and height is caught.
         floor->xSegments = 2;
         floor->ySegments = 3;
         floor->textureCoordinateSets = 2;
         floor->uTile = 3;
         floor->vTile = 4;
         floor->material = "RoundTrip/C";
         floor->normals = false;
         floor->castShadows = false;
         floor->receiveShadows = false;
         floor->vertexBufferUsage = Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY;
         floor->vertexBufferShadowed = false;
         SetUserData(*floor, "plane-1", "floor-data", "<grass/>");
         return [=](const Loaded& loaded) {
             ASSERT_EQ(loaded.records.planes.size(), 1u);
             const Types::PlaneParameters& plane = loaded.records.planes[0];
             // The parameters carry the normal, and the position of the plane is checked apart, in
             // createdPlanes below.
             EXPECT_EQ(plane.normal, floor->plane.normal);
             EXPECT_EQ(plane.upVector, floor->upVector);
             EXPECT_FLOAT_EQ(plane.width, floor->width);
             EXPECT_FLOAT_EQ(plane.height, floor->height);
             EXPECT_EQ(plane.xSegments, floor->xSegments);
             EXPECT_EQ(plane.ySegments, floor->ySegments);
             EXPECT_EQ(plane.numTexCoordSets, floor->textureCoordinateSets);
             EXPECT_FLOAT_EQ(plane.uTile, floor->uTile);
             EXPECT_FLOAT_EQ(plane.vTile, floor->vTile);
             EXPECT_FALSE(plane.normals);
             EXPECT_TRUE(plane.movablePlane);
             EXPECT_EQ(plane.vertexBufferUsage, floor->vertexBufferUsage);
             EXPECT_FALSE(plane.vertexShadowBuffer);
             ASSERT_EQ(loaded.records.createdPlanes.size(), 1u);
             // The plane comes back where it was written.
             EXPECT_EQ(loaded.records.createdPlanes[0], floor->plane);
             Ogre::Entity* entity = loaded.sceneManager.getEntity("Floor");
             // OGRE's constructor from a normal and a constant stores d as the negated constant,
             // so d is -5 and the points satisfy y - 5 = 0. The centre of the mesh must lie at y =
             // 5; a lost sign would put it at -5.
             EXPECT_NEAR(entity->getMesh()->getBounds().getCenter().y, 5, TOLERANCE);
             EXPECT_EQ(entity->getSubEntity(0)->getMaterialName(), Text(floor->material));
             EXPECT_FALSE(entity->getCastShadows());
             ExpectExtraData(loaded.scene.GetObjectExtraData(entity), *floor);
             EXPECT_FALSE(loaded.scene.GetObjectExtraData(entity)->receiveShadows);
             // The movable plane is found under the plane's name with "_movable" added. It is a
             // separate object from the entity Floor, made so that render textures can use the
             // plane.
             Ogre::MovablePlane* movable = loaded.scene.FindRenderTexturePlane("Floor_movable");
             ASSERT_TRUE(movable);
             EXPECT_EQ(movable->getParentSceneNode(), loaded.sceneManager.getSceneNode("Yard"));
             // A MovablePlane is both a movable object and a plane. The cast picks the plane part,
             // whose comparison covers normal and distance as stated relative to the node.
             EXPECT_EQ(static_cast<const Ogre::Plane&>(*movable), floor->plane);
         };
     }},
    {"ModelsAreWrittenToTheirOwnFilesAndInstancedUnderEachNodeThatNamesThem",
     [](QuorvelSceneDocument& document) -> Check {
         auto chair = NewNode(document, "Chair");
         // The model flag makes the node a definition that goes to the file named on the next
         // line. The nodes below carry the same file name without the flag, which makes them
         // instances.
         chair->modelFlag = true;
         chair->modelFileName = "Chair.model";
         AddTo<QuorvelSceneDocument_Entity>(chair, "Seat")->meshFile = "Rock.mesh";
         auto leg = NewNode(document, "Leg", Ogre::Vector3(0, -1, 0));
         AddTo<QuorvelSceneDocument_Entity>(leg, "LegMesh")->meshFile = "Rock.mesh";
         chair->AddItem(leg);
         document.AddItem(chair);
         // Two instances of one model show that names do not clash, since OGRE refuses two
         // entities or scene nodes with one name in a scene manager.
         for (const char* name : {"Left", "Right"}) {
             auto instance = AddNode(document, name, Ogre::Vector3(name[0] == 'L' ? -3 : 3, 0, 0));
             instance->modelFileName = "Chair.model";
         }
         return [=](const Loaded& loaded) {
             EXPECT_FALSE(loaded.trip.Written("Chair.model").empty());
             // The search includes both quotes. The scene does name "Chair.model" for its
             // instances, but that text has no quote right after Chair, so only a node written
             // under the name itself would match.
             EXPECT_EQ(loaded.trip.Written(QuorvelTest::SceneRoundTrip::SCENE_FILE).find("\"Chair\""), std::string::npos);
             for (const char* name : {"Left", "Right"}) {
                 SCOPED_TRACE(name);
                 Ogre::SceneNode* node = loaded.sceneManager.getSceneNode(name);
                 EXPECT_FLOAT_EQ(node->getPosition().x, name[0] == 'L' ? -3 : 3);
                 // The names inside a model get the instance's name in front: Seat becomes
                 // LeftSeat and RightSeat, and Leg becomes LeftLeg and RightLeg.
                 Ogre::Entity* seat = loaded.sceneManager.getEntity(std::string(name) + "Seat");
                 // There is one node between the instance and the seat: the model's own root. That
                 // is why the instance is the parent's parent.
                 EXPECT_EQ(seat->getParentSceneNode()->getParentSceneNode(), node);
                 Ogre::SceneNode* legNode = loaded.sceneManager.getSceneNode(std::string(name) + "Leg");
                 EXPECT_TRUE(legNode->getPosition().positionEquals(leg->position, TOLERANCE));
                 EXPECT_EQ(loaded.sceneManager.getEntity(std::string(name) + "LegMesh")->getParentSceneNode(), legNode);
             }
         };
     }},
    {"InlineUserDataComesBackForTheSceneNodesObjectsAndMaterials",
     [](QuorvelSceneDocument& document) -> Check {
         SetUserData(document, "scene-9", "scene-data", "<game level=\"3\"/>");
         auto empty = AddNode(document, "Marker");
         // A "]]>" is written over two CDATA sections, which come back as one text.
         SetUserData(*empty, "marker-1", "marker-data", "if (a[b[0]]>c) { x(); }");
         // User data for something that is not in the scene graph, here a material, is an item of
         // its own and is tied to its owner by name.
         auto material = new QuorvelSceneDocument_ExternalUserData(&document);
         material->name = "Brick";
         SetUserData(*material, "material-4", "brick-data", "<surface rough=\"1\"/>");
         document.AddItem(material);
         // The document is captured by reference, because the capture by value would copy the
         // whole document object. The other captures are pointers and are copied.
         return [=, &document](const Loaded& loaded) {
             EXPECT_EQ(loaded.scene.GetSceneExtraData().id, "scene-9");
             EXPECT_EQ(loaded.scene.GetSceneExtraData().userDataReference, "scene-data");
             EXPECT_EQ(loaded.scene.GetSceneExtraData().userData, Text(document.userData));
             ExpectExtraData(loaded.scene.GetNodeExtraData(loaded.sceneManager.getSceneNode("Marker")), *empty);
             ASSERT_EQ(loaded.scene.GetExternalUserData().size(), 1u);
             const Types::ExternalUserData& entry = loaded.scene.GetExternalUserData()[0];
             // The case sets no type, so "material" is what the two sides supply for this kind of
             // item.
             EXPECT_EQ(entry.type, "material");
             EXPECT_EQ(entry.name, "Brick");
             EXPECT_EQ(entry.id, "material-4");
             EXPECT_EQ(entry.userDataReference, "brick-data");
             EXPECT_EQ(entry.userData, Text(material->userData));
         };
     }},
    {"UserDataInASeparateDocumentLeavesOnlyTheReferencesInTheScene",
     [](QuorvelSceneDocument& document) -> Check {
         // Naming a user data document moves the data out of the scene. The cases above leave the
         // name unset, and their data is written inline.
         document.userDataDocumentName = DocumentNames::UserDataDocument;
         SetUserData(document, "scene-9", "", "<game level=\"3\"/>");
         auto empty = AddNode(document, "Marker");
         // An element followed by text is more than one element: it is kept whole, as text.
         SetUserData(*empty, "marker-1", "marker-data", "<a x=\"1\"/> and a remark");
         return [=](const Loaded& loaded) {
             // The viewers read no separate user data document: only ids and references reach them.
             const Types::ObjectExtraDataPtr extraData =
                 loaded.scene.GetNodeExtraData(loaded.sceneManager.getSceneNode("Marker"));
             ASSERT_TRUE(extraData);
             EXPECT_EQ(extraData->id, "marker-1");
             EXPECT_EQ(extraData->userDataReference, "marker-data");
             EXPECT_EQ(extraData->userData, "");
             EXPECT_EQ(loaded.scene.GetSceneExtraData().userData, "");
             const std::string separate = loaded.trip.Written(QuorvelTest::SceneRoundTrip::USER_DATA_FILE);
             // The written element gets the owner's id as an added attribute, __id, by which it
             // can be matched with the scene. The search stops before the end of the tag, so
             // attributes that follow do not matter.
             EXPECT_NE(separate.find("<game level=\"3\" __id=\"scene-9\""), std::string::npos) << separate;
             EXPECT_NE(separate.find("<![CDATA[<a x=\"1\"/> and a remark]]>"), std::string::npos) << separate;
         };
     }},
    {"AModelsUserDataGoesIntoItsOwnUserDataDocumentAndItsIdsReachEveryInstance",
     [](QuorvelSceneDocument& document) -> Check {
         // The setting is made once on the main document and must hold for the model's file as
         // well.
         document.userDataDocumentName = DocumentNames::UserDataDocument;
         auto chair = NewNode(document, "Chair");
         chair->modelFlag = true;
         chair->modelFileName = "Chair.model";
         auto leg = NewNode(document, "Leg");
         SetUserData(*leg, "leg-1", "leg-data", "<leg length=\"2\"/>");
         chair->AddItem(leg);
         document.AddItem(chair);
         AddNode(document, "Left")->modelFileName = "Chair.model";
         return [](const Loaded& loaded) {
             // A model's data goes to a file of its own, whose name is the main user data file's
             // with a dot and the model's file name behind it.
             const std::string modelUserData =
                 loaded.trip.Written(std::string(SceneRoundTrip::USER_DATA_FILE) + ".Chair.model");
             // For a node the element gets the name as well as the id. The name is Leg, as in the
             // model, without the prefix of an instance.
             EXPECT_NE(modelUserData.find("<leg length=\"2\" __name=\"Leg\" __id=\"leg-1\""), std::string::npos)
                 << modelUserData;
             const Types::ObjectExtraDataPtr extraData =
                 loaded.scene.GetNodeExtraData(loaded.sceneManager.getSceneNode("LeftLeg"));
             // The id and the reference arrive through the instance's node LeftLeg, although the
             // model is the only place where they were written.
             ASSERT_TRUE(extraData);
             EXPECT_EQ(extraData->id, "leg-1");
             EXPECT_EQ(extraData->userDataReference, "leg-data");
             EXPECT_EQ(extraData->userData, "");
         };
     }},
    {"StaticGeometryKeepsItsRegionSettingsAndEntities",
     [](QuorvelSceneDocument& document) -> Check {
         auto rocks = new QuorvelSceneDocument_StaticGeometry(&document);
         rocks->name = "Rocks";
         rocks->visible = false;
         rocks->origin = Ogre::Vector3(-1, -2, -3);
         // Regions are counted from the origin. With the origin at x = -1 and regions 100 long,
         // the rocks at 0 and 40 stand 1 and 41 into the same region, which gives the single
         // region checked below.
         rocks->dimensions = Ogre::Vector3(100, 50, 25);
         rocks->renderQueue = 20;
         rocks->renderingDistance = 600;
         rocks->castShadows = false;
         for (float x : {0.0f, 40.0f}) {
             auto rock = new QuorvelSceneDocument_StaticAndInstancedGeometryEntity(&document);
             rock->meshFile = "Rock.mesh";
             rock->subentityMaterials = {"RoundTrip/C"};
             rock->position = Ogre::Vector3(x, 0, 0);
             rock->rotation = Ogre::Quaternion::IDENTITY;
             rocks->AddItem(rock);
         }
         document.AddItem(rocks);
         // The instanced group has no entities, so this covers only that the group itself is made,
         // and that it is made as static geometry.
         auto trees = new QuorvelSceneDocument_InstancedGeometry(&document);
         trees->name = "Trees";
         trees->dimensions = Ogre::Vector3(10, 10, 10);
         trees->batchCount = 3;
         document.AddItem(trees);
         return [=](const Loaded& loaded) {
             Ogre::StaticGeometry* geometry = loaded.sceneManager.getStaticGeometry("Rocks");
             EXPECT_FALSE(geometry->isVisible());
             EXPECT_EQ(geometry->getOrigin(), rocks->origin);
             EXPECT_EQ(geometry->getRegionDimensions(), rocks->dimensions);
             EXPECT_EQ(geometry->getRenderQueueGroup(), 20);
             EXPECT_FLOAT_EQ(geometry->getRenderingDistance(), rocks->renderingDistance);
             EXPECT_FALSE(geometry->getCastShadows());
             EXPECT_EQ(geometry->getRegions().size(), 1u);
             // Baking copies the geometry, so an entity used as the source is not needed
             // afterwards and must not be left in the scene.
             EXPECT_FALSE(loaded.sceneManager.hasEntity("__staticGeometryEntity"));
             EXPECT_TRUE(loaded.sceneManager.hasStaticGeometry("Trees"));
         };
     }},
    {"ExternalItemsKeepFileTransformBoundingVolumeAndUserData",
     [](QuorvelSceneDocument& document) -> Check {
         auto sound = new QuorvelSceneDocument_External(&document);
         sound->name = "Bell";
         sound->type = "sound";
         sound->file = "bell.ogg";
         sound->position = Ogre::Vector3(1, 2, 3);
         sound->rotation = TURNED;
         sound->scale = Ogre::Vector3(2, 2, 2);
         // A capsule is described by a height and a radius. The height is the x of the size, so y
         // and z stay 0 and only x is compared.
         sound->boundingVolumeType = QuorvelSceneDocument_External::VOLUME_CAPSULE;
         sound->size = Ogre::Vector3(4, 0, 0);
         sound->radius = 0.5f;
         SetUserData(*sound, "", "bell-data", "<loud/>");
         sound->noteTracks = {{"rings", {{1200, "ding"}}}};
         document.AddItem(sound);
         auto trigger = new QuorvelSceneDocument_External(&document);
         trigger->name = "Gate";
         // The gate has neither type nor file, so an item with little more than a name and a
         // volume must load too.
         trigger->rotation = Ogre::Quaternion::IDENTITY;
         trigger->boundingVolumeType = QuorvelSceneDocument_External::VOLUME_MESH;
         // Two triangles with six different corners: the order of the faces and of the corners
         // within a face is part of what must be kept, as the winding depends on it.
         trigger->faces = {{Ogre::Vector3(0, 0, 0), Ogre::Vector3(1, 0, 0), Ogre::Vector3(0, 1, 0)},
                           {Ogre::Vector3(0, 0, 1), Ogre::Vector3(1, 0, 1), Ogre::Vector3(0, 1, 1)}};
         document.AddItem(trigger);
         return [=](const Loaded& loaded) {
             const std::vector<Types::ExternalItem>& items = loaded.scene.GetExternalItems();
             // The items come back in the order of the document, which is why the bell is taken at
             // 0 and the gate at 1.
             ASSERT_EQ(items.size(), 2u);
             const Types::ExternalItem& bell = items[0];
             EXPECT_EQ(bell.name, "Bell");
             EXPECT_EQ(bell.type, "sound");
             EXPECT_EQ(bell.file, "bell.ogg");
             EXPECT_EQ(bell.position, sound->position);
             EXPECT_TRUE(bell.rotation.equals(sound->rotation, Ogre::Radian(TOLERANCE)));
             EXPECT_EQ(bell.scale, sound->scale);
             EXPECT_EQ(bell.boundingVolume.type, Types::BOUNDING_VOLUME_CAPSULE);
             EXPECT_FLOAT_EQ(bell.boundingVolume.radius, 0.5f);
             EXPECT_FLOAT_EQ(bell.boundingVolume.size.x, 4);
             EXPECT_EQ(bell.userDataReference, "bell-data");
             EXPECT_EQ(bell.userData, "<loud/>");
             ASSERT_EQ(bell.noteTracks.size(), 1u);
             ASSERT_EQ(bell.noteTracks[0].notes.size(), 1u);
             // The note was written at 1200 ticks and read as 0.25 seconds, so 4800 ticks make a
             // second.
             EXPECT_FLOAT_EQ(bell.noteTracks[0].notes[0].time, 0.25f);
             EXPECT_EQ(bell.noteTracks[0].notes[0].text, "ding");
             const Types::ExternalItem& gate = items[1];
             EXPECT_EQ(gate.boundingVolume.type, Types::BOUNDING_VOLUME_MESH);
             ASSERT_EQ(gate.boundingVolume.faces.size(), 2u);
             for (size_t face = 0; face < 2; ++face)
                 for (size_t vertex = 0; vertex < 3; ++vertex)
                     EXPECT_EQ(gate.boundingVolume.faces[face].vertices[vertex], trigger->faces[face][vertex]);
         };
     }},
    {"ResourceLocationsAreAddedBesideTheSceneFile",
     [](QuorvelSceneDocument& document) -> Check {
         auto locations = new QuorvelSceneDocument_ResourceLocations(&document);
         // An empty folder is the scene's own, here searched with its subfolders.
         locations->locations = {{QuorvelSceneDocument_ResourceLocations::FOLDER, "media\\textures", true},
                                 {QuorvelSceneDocument_ResourceLocations::FOLDER, "", true}};
         document.AddItem(locations);
         return [](const Loaded& loaded) {
             // The folder was written with a backslash and is expected here with forward slashes,
             // so that a path from Windows works on other systems.
             const std::string folder = loaded.trip.folder.Path() + "media/textures/";
             const ResourceLocations& table = loaded.scene.GetResourceLocations();
             ASSERT_EQ(table.size(), 2u);  // the listed folder and the scene's own
             const std::string sceneFolder = loaded.trip.folder.Path();
             // The table is keyed by path without the final slash, while the trip's folder ends
             // with one, so the last character is cut off before the lookup.
             const auto own = table.find(sceneFolder.substr(0, sceneFolder.size() - 1));
             ASSERT_NE(own, table.end());
             EXPECT_TRUE(own->second.recursive);
             // An rfind that may only start at 0 is a test for a prefix: it matches the
             // media/textures entry by the start of its path. The scene's own folder is shorter
             // and cannot match.
             const auto found = std::find_if(table.begin(), table.end(), [&](const auto& entry) {
                 return entry.first.rfind(folder.substr(0, folder.size() - 1), 0) == 0;
             });
             ASSERT_NE(found, table.end());
             EXPECT_EQ(found->second.type, "FileSystem");
             EXPECT_TRUE(found->second.recursive);
             EXPECT_TRUE(found->second.added);
             // The fixture puts marker.txt into media/textures. OGRE finding it proves that the
             // location was really added to the resource group and not only listed in the table.
             EXPECT_TRUE(Ogre::ResourceGroupManager::getSingleton().resourceExists("General", "marker.txt"));
         };
     }},
    {"FlagAliasesKeepTheirNamesAndBits",
     [](QuorvelSceneDocument& document) -> Check {
         auto query = new QuorvelSceneDocument_SceneQueryFlags(&document);
         // The numbers are kept as they are: a written 4 is read as 4, not turned into a bit
         // position. The order of the aliases is kept as well.
         query->flags = {{"Pickable", 1}, {"Solid", 4}};
         document.AddItem(query);
         auto visibility = new QuorvelSceneDocument_SceneVisibilityFlags(&document);
         visibility->flags = {{"Reflected", 2}};
         document.AddItem(visibility);
         return [](const Loaded& loaded) {
             const Types::FlagAliases& queries = loaded.scene.GetQueryFlagAliases();
             ASSERT_EQ(queries.size(), 2u);
             EXPECT_EQ(queries[0].name, "Pickable");
             EXPECT_EQ(queries[0].bit, 1u);
             EXPECT_EQ(queries[1].name, "Solid");
             EXPECT_EQ(queries[1].bit, 4u);
             ASSERT_EQ(loaded.scene.GetVisibilityFlagAliases().size(), 1u);
             EXPECT_EQ(loaded.scene.GetVisibilityFlagAliases()[0].name, "Reflected");
             EXPECT_EQ(loaded.scene.GetVisibilityFlagAliases()[0].bit, 2u);
         };
     }},
    {"SceneAttributesComeBackAsTheSceneSaysThem",
     [](QuorvelSceneDocument& document) -> Check {
         // The document gives the up axis as a number, and 1 must come back as z.
         document.upAxis = 1;
         document.unitsPerMeter = 100;
         document.unitType = "centimeters";
         document.author = "Round Trip";
         return [](const Loaded& loaded) {
             // The case sets none of these versions. They come from the exporter's side, so a
             // change to a version there has to be followed here.
             EXPECT_EQ(loaded.scene.GetFormatVersion(), Version(1, 0, 0));
             EXPECT_EQ(loaded.scene.GetMinOgreVersion(), Version(1, 7, 0));
             EXPECT_EQ(loaded.scene.GetQuorvelVersion(), Version(2, 3, 6));
             EXPECT_EQ(loaded.scene.GetUpAxis(), UP_AXIS_Z);
             EXPECT_FLOAT_EQ(loaded.scene.GetUnitsPerMeter(), 100);
             EXPECT_EQ(loaded.scene.GetUnitType(), "centimeters");
             EXPECT_EQ(loaded.scene.GetAuthor(), "Round Trip");
             EXPECT_EQ(loaded.scene.GetApplication(), "3DS Max");
         };
     }},
    {"TerrainWithoutDataFileKeepsItsUserData",
     [](QuorvelSceneDocument& document) -> Check {
         // A terrain without a data file is still handed on: the record holds one entry with an
         // empty name, and its user data is kept.
         auto terrain = new QuorvelSceneDocument_Terrain(&document);
         SetUserData(*terrain, "", "ground-data", "<soil/>");
         document.AddItem(terrain);
         return [](const Loaded& loaded) {
             ASSERT_EQ(loaded.records.terrains.size(), 1u);
             EXPECT_EQ(loaded.records.terrains[0], "");
             EXPECT_EQ(loaded.scene.GetTerrainExtraData().userDataReference, "ground-data");
             EXPECT_EQ(loaded.scene.GetTerrainExtraData().userData, "<soil/>");
         };
     }},
};

// Values the writer leaves out or the loader does not apply, where each side's own defaults decide:
// pinned here so that a change to either side is a deliberate one.
const std::vector<RoundTripCase> DIFFERENCES = {
    {"StaticShadowedBuffersAreLeftOutAndReadAsStaticWriteOnly",
     [](QuorvelSceneDocument& document) -> Check {
         // Only the mesh is set, so the buffer settings are the defaults of the document's entity.
         // Compare the Crate of the first table, whose settings differ from them and are written.
         AddTo<QuorvelSceneDocument_Entity>(AddNode(document, "Store"), "Crate")->meshFile = "Rock.mesh";
         return [](const Loaded& loaded) {
             ASSERT_EQ(loaded.records.entityValues.size(), 1u);
             EXPECT_EQ(loaded.records.entityValues[0].vertexBufferUsage, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
             EXPECT_EQ(loaded.records.entityValues[0].indexBufferUsage, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
         };
     }},
    {"ANodeWithObjectsWritesNeitherItsIdNorItsUserData",
     [](QuorvelSceneDocument& document) -> Check {
         // The difference to the nodes with kept user data above, such as Marker and Leg, is the
         // entity added below: once a node holds an object, its own data is not written.
         auto node = AddNode(document, "Store");
         SetUserData(*node, "node-1", "store-data", "<store/>");
         AddTo<QuorvelSceneDocument_Entity>(node, "Crate")->meshFile = "Rock.mesh";
         return [](const Loaded& loaded) {
             // The accessor gives an empty pointer for a node without extra data, not an object
             // with empty fields.
             EXPECT_FALSE(loaded.scene.GetNodeExtraData(loaded.sceneManager.getSceneNode("Store")));
         };
     }},
    {"UnsetSizesAndRangesTakeTheLoadersDefaults",
     [](QuorvelSceneDocument& document) -> Check {
         auto node = AddNode(document, "Things");
         // A range of 0 counts as unset. If it were applied, the lamp would light nothing; the
         // loader's 100000 is expected in its place.
         AddTo<QuorvelSceneDocument_Light>(node, "Lamp")->attenuationRange = 0;
         AddTo<QuorvelSceneDocument_BillboardSet>(node, "Leaves");
         auto floor = AddTo<QuorvelSceneDocument_Plane>(node, "Floor");
         // Normal and up vector are given here because they define the plane. Width, height and
         // segments are left out, and the loader must supply 10 for the width and 1 for the
         // segments.
         floor->plane = Ogre::Plane(Ogre::Vector3::UNIT_Y, 0);
         floor->upVector = Ogre::Vector3::UNIT_Z;
         auto camera = AddTo<QuorvelSceneDocument_Camera>(node, "Eye");
         camera->fieldOfView = 1;
         return [](const Loaded& loaded) {
             EXPECT_FLOAT_EQ(loaded.sceneManager.getLight("Lamp")->getAttenuationRange(), 100000);
             EXPECT_FLOAT_EQ(loaded.sceneManager.getBillboardSet("Leaves")->getDefaultWidth(), 10);
             ASSERT_EQ(loaded.records.planes.size(), 1u);
             EXPECT_FLOAT_EQ(loaded.records.planes[0].width, 10);
             EXPECT_EQ(loaded.records.planes[0].xSegments, 1);
             // Equal near and far distances are not written: the camera keeps OGRE's.
             EXPECT_FLOAT_EQ(loaded.sceneManager.getCamera("Eye")->getNearClipDistance(), 100);
         };
     }},
    {"ShadowSettingsOfBillboardSetsAndParticleSystemsAreNotApplied",
     [](QuorvelSceneDocument& document) -> Check {
         auto set = AddTo<QuorvelSceneDocument_BillboardSet>(AddNode(document, "Signs"), "Leaves");
         // These are the two attributes behind the first two entries of WORDS_PASSED_OVER: they
         // are written, and the loader reports that it does not read them.
         set->castShadows = true;
         set->receiveShadows = true;
         return [](const Loaded& loaded) {
             // OGRE's billboard sets cast no shadows of their own.
             EXPECT_FALSE(loaded.sceneManager.getBillboardSet("Leaves")->getCastShadows());
         };
     }},
    {"AModelsOwnRootTransformIsNotUsedByItsInstances",
     [](QuorvelSceneDocument& document) -> Check {
         auto chair = NewNode(document, "Chair");
         chair->modelFlag = true;
         chair->modelFileName = "Chair.model";
         // The turn is put on the model's root. The instance below has only a position, so a turn
         // found after loading could have come from nowhere else.
         chair->rotation = TURNED;
         AddTo<QuorvelSceneDocument_Entity>(chair, "Seat")->meshFile = "Rock.mesh";
         document.AddItem(chair);
         AddNode(document, "Left", Ogre::Vector3(-3, 0, 0))->modelFileName = "Chair.model";
         return [](const Loaded& loaded) {
             // The seat's parent is the node made for the model's root, and it must have no turn.
             // Placing an instance is thus left entirely to the node that names the model.
             Ogre::SceneNode* instanceRoot = loaded.sceneManager.getEntity("LeftSeat")->getParentSceneNode();
             EXPECT_EQ(instanceRoot->getOrientation(), Ogre::Quaternion::IDENTITY);
             EXPECT_EQ(instanceRoot->getParentSceneNode(), loaded.sceneManager.getSceneNode("Left"));
         };
     }},
    // The writer writes a zero size for a group it was not given one; OGRE would refuse every point.
    {"AGeometryGroupWrittenWithoutRegionSizeGetsTheDefaultRegions",
     [](QuorvelSceneDocument& document) -> Check {
         auto rocks = new QuorvelSceneDocument_StaticGeometry(&document);
         rocks->name = "Rocks";
         // The rocks are 5000 apart, far enough to fall into different regions of a usual size.
         // With the default of 1000000 in each direction they still share one.
         for (float x : {0.0f, 5000.0f}) {
             auto rock = new QuorvelSceneDocument_StaticAndInstancedGeometryEntity(&document);
             rock->meshFile = "Rock.mesh";
             rock->position = Ogre::Vector3(x, 0, 0);
             rock->rotation = Ogre::Quaternion::IDENTITY;
             rocks->AddItem(rock);
         }
         document.AddItem(rocks);
         return [](const Loaded& loaded) {
             Ogre::StaticGeometry* geometry = loaded.sceneManager.getStaticGeometry("Rocks");
             EXPECT_EQ(geometry->getRegionDimensions(), Ogre::Vector3(1000000, 1000000, 1000000));
             EXPECT_EQ(geometry->getRegions().size(), 1u);
         };
     }},
    {"InstancedGeometryIsBakedAsStaticGeometryWithoutBatchInstances",
     [](QuorvelSceneDocument& document) -> Check {
         auto trees = new QuorvelSceneDocument_InstancedGeometry(&document);
         trees->name = "Trees";
         trees->dimensions = Ogre::Vector3(10, 10, 10);
         trees->batchCount = 3;
         // With an entity in the group, unlike in the case of the first table, there is something
         // to bake. The batch count of 3 does not multiply it: one region is made.
         auto tree = new QuorvelSceneDocument_StaticAndInstancedGeometryEntity(&document);
         tree->meshFile = "Rock.mesh";
         tree->rotation = Ogre::Quaternion::IDENTITY;
         trees->AddItem(tree);
         document.AddItem(trees);
         return [](const Loaded& loaded) {
             EXPECT_EQ(loaded.sceneManager.getStaticGeometry("Trees")->getRegions().size(), 1u);
         };
     }},
};

// Both tables run through this fixture. GoogleTest makes a new one for each case, so a case cannot
// see the scene, the files or the records of another.
class SceneRoundTripTest : public testing::TestWithParam<RoundTripCase> {
protected:
    // The scene manager comes from the ogre member, so ogre has to be declared before it: members
    // are initialised in the order of their declaration.
    SceneRoundTripTest() : sceneManager(ogre.CreateSceneManager())
    {
        // The list gives one section for each material, in order: section 0 has RoundTrip/A and
        // section 1 has RoundTrip/B. The last argument is the bone that the attachment case hangs
        // its torch on.
        QuorvelTest::CreateSectionMesh(sceneManager, "Crate.mesh", {"RoundTrip/A", "RoundTrip/B"}, "Spine");
        QuorvelTest::CreateSectionMesh(sceneManager, "Rock.mesh", {"RoundTrip/A"});
        // The cases refer to these materials by name only, so they must exist before a load.
        // createOrRetrieve accepts a material that is already there, where a plain create would
        // throw.
        for (const char* material : {"RoundTrip/C", "RoundTrip/Sky"})
            Ogre::MaterialManager::getSingleton().createOrRetrieve(material, "General");
        // The resource location case needs a file inside the folder it lists, to see whether OGRE
        // can find it.
        trip.folder.Write("media/textures/marker.txt", "here");
    }

    // Members are destroyed in reverse order, so the records and the loaded scene go first and
    // OGRE goes last. Moving this down would let the scene outlive the objects it refers to.
    QuorvelTest::HeadlessOgre ogre;
    Ogre::SceneManager* sceneManager;
    QuorvelTest::SceneRoundTrip trip;
    QuorvelTest::RoundTripRecords records;
};

// The words the exporter writes that the loader passes over, and says so: a billboard set's shadow
// settings, which it does not apply, and the name of a bone attachment, which OGRE does not keep.
const std::vector<std::string> WORDS_PASSED_OVER = {
    "the attribute \"castShadows\" of <billboardSet> is not read by the scene loader",
    "the attribute \"receiveShadows\" of <billboardSet> is not read by the scene loader",
    "the attribute \"name\" of <boneAttachment> is not read by the scene loader"};

// Compares by substring, because the log line may have more around the words, such as the place in
// the file.
bool IsWordPassedOver(const std::string& line)
{
    return std::any_of(WORDS_PASSED_OVER.begin(), WORDS_PASSED_OVER.end(),
                       [&line](const std::string& words) { return line.find(words) != std::string::npos; });
}

// The loader reads back every other word the exporter writes.
TEST_P(SceneRoundTripTest, ReadsBackAsTheCaseSays)
{
    // Fills the document and returns the check without running it; nothing has been written or
    // loaded at this point.
    const Check check = GetParam().write(trip.document);
    // Has to be in place before the load, since it gathers the lines that are logged from here on.
    const QuorvelTest::OgreLogLines log;
    // A failed load ends the test here, because the check would look into a half-filled scene. The
    // scene's text is printed with the failure. The options are 0, while the last test asks for
    // the default light.
    ASSERT_NO_THROW(trip.WriteAndLoad(sceneManager, 0, &records)) << trip.Written(QuorvelTest::SceneRoundTrip::SCENE_FILE);
    // From here on the written scene is added to each failure message, which shows whether the
    // writer or the loader lost a value.
    SCOPED_TRACE(trip.Written(QuorvelTest::SceneRoundTrip::SCENE_FILE));
    // An ASSERT that fails inside the check leaves only the check. The log lines below are looked
    // at even then.
    check({*sceneManager, trip.scene, records, trip});
    // Other log lines are ignored. A line that reports something as not read is accepted only if
    // it is one of the known ones, so a word added to the exporter without a reader fails every
    // case that writes it.
    for (const std::string& line : log.GetTexts())
        EXPECT_TRUE(line.find("is not read by the scene loader") == std::string::npos || IsWordPassedOver(line)) << line;
}

// The last argument makes the name of each test from its case. GoogleTest requires these names to
// be unique within the suite and to consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryElementKind, SceneRoundTripTest, testing::ValuesIn(CASES), CaseName);
// The same test body serves both tables. The separate prefix lets the differences be run or
// filtered on their own.
INSTANTIATE_TEST_SUITE_P(WhereTheTwoSidesDiffer, SceneRoundTripTest, testing::ValuesIn(DIFFERENCES), CaseName);

// As the viewers load: no scene manager given, so the document's makes one, and the default light,
// since the scene has no light of its own.
TEST(SceneRoundTripAsTheViewersLoad, TheDocumentMakesTheSceneManagerAndALightlessSceneGetsTheDefaultLight)
{
    // Declared before the trip so that it is destroyed after it, as in the fixture.
    QuorvelTest::HeadlessOgre ogre;
    QuorvelTest::SceneRoundTrip trip;
    // The document's id becomes the name of the scene manager that the load creates.
    trip.document.id = "Level1";
    // The kind of scene manager is given by a word; "generic" leads to the DefaultSceneManager
    // type checked below.
    trip.document.sceneManager = "generic";
    AddNode(trip.document, "Empty");
    // The null pointer asks the scene to create a scene manager itself. No records are passed,
    // since nothing is compared with them here.
    trip.WriteAndLoad(nullptr, QuorvelScene::LOAD_DEFAULT_LIGHT);
    Ogre::SceneManager* sceneManager = trip.scene.GetSceneManager();
    // Stops the test if no scene manager was made, as the lines below use the pointer.
    ASSERT_TRUE(sceneManager);
    EXPECT_EQ(sceneManager->getName(), "Level1");
    EXPECT_EQ(sceneManager->getTypeName(), "DefaultSceneManager");
    EXPECT_TRUE(sceneManager->hasLight("__defaultDirectionalLight"));
}

}  // namespace
