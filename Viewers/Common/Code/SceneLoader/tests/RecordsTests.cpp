/*
 * Pins the starting values of the scene loader's parameter records, the copy rules of
 * ObjectExtraData and the places where AttachmentTarget hangs an object. The Records tests build a
 * record, compare its fields and need no running OGRE. The other tests create a HeadlessOgre
 * first, because they use real nodes, lights and entities from a scene manager. A changed default
 * in a record shows up here as a failed comparison.
 */
#include <SceneLoader/AttachmentTarget.h>
#include <SceneLoader/NodeAnimationParameters.h>
#include <SceneLoader/ObjectExtraData.h>
#include <SceneLoader/ObjectParameters.h>

#include "TestMeshes.h"

#include <TestSupport/HeadlessOgre.h>

#include <Ogre.h>
#include <OgreTagPoint.h>
#include <gtest/gtest.h>

using namespace Quorvel;

namespace {

// A derived record must report its own objectType straight after construction, since code holding
// only an ObjectParameters has that field to tell it which cast is valid. The light stands for the
// shared base fields; the other records are checked for their type alone.
TEST(Records, BaseFieldsAndObjectTypes)
{
    const Types::LightParameters light;
    EXPECT_EQ(Types::OBJECT_TYPE_LIGHT, light.objectType);
    EXPECT_EQ("", light.name);
    EXPECT_EQ(nullptr, light.extraData);
    EXPECT_EQ(0u, light.queryFlags);
    EXPECT_EQ(0u, light.visibilityFlags);
    EXPECT_EQ(Types::OBJECT_VISIBILITY_DEFAULT, light.visibility);
    EXPECT_EQ(50, light.renderQueue);
    EXPECT_EQ(0, light.renderingDistance);
    EXPECT_TRUE(light.customParameters.empty());
    EXPECT_EQ(Types::OBJECT_TYPE_NONE, Types::ObjectParameters().objectType);
    EXPECT_EQ(Types::OBJECT_TYPE_CAMERA, Types::CameraParameters().objectType);
    EXPECT_EQ(Types::OBJECT_TYPE_PARTICLE_SYSTEM, Types::ParticleSystemParameters().objectType);
    EXPECT_EQ(Types::OBJECT_TYPE_BILLBOARD_SET, Types::BillboardSetParameters().objectType);
    EXPECT_EQ(Types::OBJECT_TYPE_PLANE, Types::PlaneParameters().objectType);
    EXPECT_EQ(Types::OBJECT_TYPE_ENTITY, Types::EntityParameters().objectType);
}

// Pins the light values that apply when nothing sets them. The angles are in radians: 0.6981317 is
// 40 degrees for the inner cone and 0.5235988 is 30 degrees for the outer one, so the inner
// default is the wider of the two.
TEST(Records, LightWithoutRangeKeepsTheWiderInnerAngle)
{
    const Types::LightParameters light;
    EXPECT_EQ(Ogre::Light::LT_POINT, light.lightType);
    EXPECT_FALSE(light.castShadows);
    EXPECT_FLOAT_EQ(1, light.power);
    EXPECT_EQ(Ogre::ColourValue::White, light.diffuseColour);
    EXPECT_EQ(Ogre::ColourValue::Black, light.specularColour);
    EXPECT_NEAR(0.6981317, light.spotlightInnerAngle.valueRadians(), 1e-6);
    EXPECT_NEAR(0.5235988, light.spotlightOuterAngle.valueRadians(), 1e-6);
    EXPECT_FLOAT_EQ(1, light.spotlightFalloff);
    EXPECT_FLOAT_EQ(100000, light.attenuationRange);
    EXPECT_FLOAT_EQ(1, light.attenuationConstant);
    EXPECT_FLOAT_EQ(0, light.attenuationLinear);
    EXPECT_FLOAT_EQ(0, light.attenuationQuadric);
    EXPECT_EQ(Ogre::Vector3::ZERO, light.position);
    EXPECT_EQ(Ogre::Vector3::UNIT_Z, light.direction);
}

TEST(Records, CameraAndParticleSystem)
{
    const Types::CameraParameters camera;
    EXPECT_NEAR(Ogre::Math::HALF_PI, camera.fovY.valueRadians(), 1e-6);
    // EXPECT_FLOAT_EQ accepts only a few units in the last place, so a default of 4/3 (1.33333)
    // would fail here; the value has to be 1.33.
    EXPECT_FLOAT_EQ(1.33f, camera.aspectRatio);
    EXPECT_EQ(Ogre::PT_PERSPECTIVE, camera.projectionType);
    EXPECT_FLOAT_EQ(50, camera.orthoWidth);
    EXPECT_FLOAT_EQ(50, camera.orthoHeight);
    EXPECT_FLOAT_EQ(100, camera.nearClipDistance);
    EXPECT_FLOAT_EQ(100000, camera.farClipDistance);
    EXPECT_EQ(Ogre::Vector3::ZERO, camera.position);
    EXPECT_EQ(Ogre::Quaternion::IDENTITY, camera.orientation);
    // OGRE cameras look down negative Z when unrotated, so this direction agrees with the identity
    // orientation above. The light's default points the other way, along positive Z.
    EXPECT_EQ(Ogre::Vector3::NEGATIVE_UNIT_Z, camera.direction);
    EXPECT_EQ("", Types::ParticleSystemParameters().file);
}

// A new set has a pool size of zero but may extend its pool, so billboards can be added without
// choosing a size first. A single billboard starts with zero width and height, and its white
// colour leaves a texture's colours unchanged when the two are multiplied.
TEST(Records, BillboardSetAndBillboard)
{
    const Types::BillboardSetParameters set;
    EXPECT_EQ(Ogre::BBT_POINT, set.billboardType);
    EXPECT_EQ(Ogre::BBO_CENTER, set.billboardOrigin);
    EXPECT_EQ(Ogre::BBR_TEXCOORD, set.billboardRotationType);
    EXPECT_EQ(Ogre::Vector3::UNIT_Z, set.commonDirection);
    EXPECT_EQ(Ogre::Vector3::UNIT_Y, set.commonUpVector);
    EXPECT_EQ(0u, set.poolSize);
    EXPECT_TRUE(set.autoExtendPool);
    EXPECT_FALSE(set.cullIndividual);
    EXPECT_FALSE(set.sort);
    EXPECT_FALSE(set.accurateFacing);
    EXPECT_TRUE(set.billboards.empty());

    const Types::Billboard billboard;
    EXPECT_EQ(0, billboard.width);
    EXPECT_EQ(0, billboard.height);
    EXPECT_EQ(Ogre::FloatRect(0, 0, 0, 0), billboard.texCoordRectangle);
    EXPECT_EQ(0, billboard.rotation.valueRadians());
    EXPECT_EQ(Ogre::Vector3::ZERO, billboard.position);
    EXPECT_EQ(Ogre::ColourValue::White, billboard.colour);
}

TEST(Records, PlaneStartsWithZeroSegmentsAndTiling)
{
    const Types::PlaneParameters plane;
    EXPECT_EQ(0, plane.xSegments);
    EXPECT_EQ(0, plane.ySegments);
    EXPECT_EQ(0, plane.numTexCoordSets);
    EXPECT_EQ(0, plane.uTile);
    EXPECT_EQ(0, plane.vTile);
    EXPECT_TRUE(plane.normals);
    EXPECT_TRUE(plane.movablePlane);
    EXPECT_TRUE(plane.castShadows);
    // A zero vector gives no direction, so a usable normal has to be filled in before a plane can
    // be built from this record. The up vector, in contrast, starts as a unit vector.
    EXPECT_EQ(Ogre::Vector3::ZERO, plane.normal);
    EXPECT_EQ(Ogre::Vector3::UNIT_Z, plane.upVector);
    EXPECT_EQ(5, plane.vertexBufferUsage);
    EXPECT_EQ(5, plane.indexBufferUsage);
    EXPECT_TRUE(plane.vertexShadowBuffer);
    EXPECT_TRUE(plane.indexShadowBuffer);
    EXPECT_EQ("", plane.resourceGroupName);
}

// Follows a light record into a bone attachment and then through a move of the whole entity, to
// show that the attachment travels with its entity and keeps its derived type.
TEST(Records, EntityOwnsItsBoneAttachmentObjects)
{
    Types::EntityParameters entity;
    EXPECT_EQ(Ogre::ANIMBLEND_AVERAGE, entity.skeletonAnimationBlendMode);
    EXPECT_TRUE(entity.castShadows);
    EXPECT_EQ(5, entity.vertexBufferUsage);
    EXPECT_EQ(5, entity.indexBufferUsage);
    EXPECT_TRUE(entity.vertexShadowBuffer);
    EXPECT_TRUE(entity.indexShadowBuffer);

    // The resize default-constructs both attachments, so the checks see the type's own initial
    // values: unit scale, no rotation and no object.
    entity.boneAttachments.resize(2);
    EXPECT_EQ(Ogre::Vector3::UNIT_SCALE, entity.boneAttachments[0].attachScale);
    EXPECT_EQ(Ogre::Quaternion::IDENTITY, entity.boneAttachments[0].attachRotation);
    EXPECT_EQ(nullptr, entity.boneAttachments[1].object);
    auto light = std::make_unique<Types::LightParameters>();
    light->name = "lamp";
    entity.boneAttachments[0].object = std::move(light);
    // The entity is moved from here and must not be read afterwards. The new record is also
    // destroyed through an ObjectParameters pointer, which is only defined behaviour if that base
    // has a virtual destructor.
    std::unique_ptr<Types::ObjectParameters> owned = std::make_unique<Types::EntityParameters>(std::move(entity));
    EXPECT_EQ(Types::OBJECT_TYPE_LIGHT,
              static_cast<Types::EntityParameters&>(*owned).boneAttachments[0].object->objectType);
}

TEST(Records, NodeAnimation)
{
    const Types::NodeAnimationParameters animation;
    EXPECT_EQ(0, animation.length);
    EXPECT_EQ(Ogre::Animation::IM_SPLINE, animation.interpolationMode);
    EXPECT_EQ(Ogre::Animation::RIM_LINEAR, animation.rotationInterpolationMode);
    EXPECT_TRUE(animation.enable);
    EXPECT_TRUE(animation.loop);
    // A key that sets nothing is the identity transform: no shift, no turn and a scale of one. A
    // zero scale would flatten whatever it is applied to.
    const Types::NodeAnimationKeyFrame key;
    EXPECT_EQ(0, key.time);
    EXPECT_EQ(Ogre::Vector3::ZERO, key.translation);
    EXPECT_EQ(Ogre::Quaternion::IDENTITY, key.rotation);
    EXPECT_EQ(Ogre::Vector3::UNIT_SCALE, key.scale);
}

// Copying takes the id, the user data and the flags, but leaves node and object null, so a copy is
// tied to no scene element. The note tracks are shared by pointer instead of duplicated, and user
// data counts as present when either the text or the reference is set.
TEST(ObjectExtraData, CopySharesNoteTracksAndBelongsToNothing)
{
    QuorvelTest::HeadlessOgre ogre;
    Ogre::SceneManager* sceneManager = ogre.CreateSceneManager();
    Types::ObjectExtraData original;
    EXPECT_FALSE(original.HasUserData());
    original.node = sceneManager->getRootSceneNode();
    original.id = "id1";
    original.userData = "<x/>";
    original.receiveShadows = true;
    original.noteTracks = std::make_shared<Types::NoteTracks>(1);
    EXPECT_TRUE(original.HasUserData());

    const Types::ObjectExtraData copy(original);
    EXPECT_EQ(nullptr, copy.node);
    EXPECT_EQ(nullptr, copy.object);
    EXPECT_EQ("id1", copy.id);
    EXPECT_EQ("<x/>", copy.userData);
    EXPECT_TRUE(copy.receiveShadows);
    // Constness of the copy stops at the pointer, so the push is allowed. It grows the one shared
    // list from 1 to 2 entries, which the original then sees.
    copy.noteTracks->push_back(Types::NoteTrack());
    EXPECT_EQ(2u, original.noteTracks->size());

    Types::ObjectExtraData assigned;
    // The cast only makes a non-null marker, which the test compares with null. It shows that
    // assignment clears an object pointer the target already held.
    assigned.object = reinterpret_cast<Ogre::MovableObject*>(&assigned);
    assigned = original;
    EXPECT_EQ(nullptr, assigned.object);
    EXPECT_EQ(original.noteTracks, assigned.noteTracks);

    Types::ObjectExtraData referenceOnly;
    referenceOnly.userDataReference = "ref";
    EXPECT_TRUE(referenceOnly.HasUserData());
}

// Gives each attachment test a fresh OGRE and scene manager, so two tests can both use names such
// as "skinned.mesh" and "body". The members initialise in declaration order, so ogre must stay
// above sceneManager, whose initialiser calls it.
class AttachmentTargetTest : public testing::Test
{
protected:
    QuorvelTest::HeadlessOgre ogre;
    Ogre::SceneManager* sceneManager = ogre.CreateSceneManager();
};

TEST_F(AttachmentTargetTest, AttachesToTheNode)
{
    Ogre::SceneNode* node = sceneManager->getRootSceneNode()->createChildSceneNode();
    Ogre::Light* light = sceneManager->createLight("l");
    Types::AttachmentTarget(node).Attach(light);
    EXPECT_EQ(node, light->getParentSceneNode());
}

// With no node but an entity and a bone name, the object goes onto the bone. OGRE puts a TagPoint
// between bone and object, and that tag point carries the position, scale and rotation of the
// target.
TEST_F(AttachmentTargetTest, AttachesToABoneWithItsOffset)
{
    QuorvelTest::CreateSectionMesh(sceneManager, "skinned.mesh", {"M"}, "Hand");
    Ogre::Entity* entity = sceneManager->createEntity("body", "skinned.mesh");
    Types::AttachmentTarget target(nullptr);
    target.entity = entity;
    target.boneName = "Hand";
    target.attachPosition = Ogre::Vector3(1, 2, 3);
    target.attachScale = Ogre::Vector3(2, 2, 2);
    target.attachRotation = Ogre::Quaternion(Ogre::Degree(90), Ogre::Vector3::UNIT_Y);
    Ogre::Light* light = sceneManager->createLight("lamp");
    target.Attach(light);
    // These two checks are assertions because the lines below dereference the tag point and would
    // crash on null.
    ASSERT_TRUE(light->isAttached());
    Ogre::TagPoint* tag = dynamic_cast<Ogre::TagPoint*>(light->getParentNode());
    ASSERT_NE(nullptr, tag);
    EXPECT_EQ(Ogre::Vector3(1, 2, 3), tag->getPosition());
    EXPECT_EQ(Ogre::Vector3(2, 2, 2), tag->getScale());
    EXPECT_TRUE(tag->getOrientation().equals(target.attachRotation, Ogre::Radian(1e-4f)));

    Types::AttachmentTarget missingBone(nullptr);
    missingBone.entity = entity;
    missingBone.boneName = "Foot";
    // A bone name the skeleton does not have raises an exception. The light needs an unused name,
    // as createLight throws an OGRE exception for a duplicate and the test would then pass for the
    // wrong reason.
    EXPECT_THROW(missingBone.Attach(sceneManager->createLight("other")), Ogre::Exception);
}

// A target with neither node nor entity, or with an entity but no bone name, does nothing and does
// not throw. The same light serves both halves because the first attempt leaves it unattached.
TEST_F(AttachmentTargetTest, WithoutNodeOrBoneAttachesNothing)
{
    Ogre::Light* light = sceneManager->createLight("loose");
    Types::AttachmentTarget(nullptr).Attach(light);
    EXPECT_FALSE(light->isAttached());

    QuorvelTest::CreateSectionMesh(sceneManager, "skinned.mesh", {"M"}, "Hand");
    Types::AttachmentTarget noBone(nullptr);
    noBone.entity = sceneManager->createEntity("body", "skinned.mesh");
    noBone.Attach(light);
    EXPECT_FALSE(light->isAttached());
}

}  // namespace
