#pragma once

#include <SceneLoader/ObjectExtraData.h>

#include <OgreBillboardSet.h>
#include <OgreColourValue.h>
#include <OgreCommon.h>
#include <OgreFrustum.h>
#include <OgreHardwareBuffer.h>
#include <OgreLight.h>
#include <OgreMath.h>
#include <OgreQuaternion.h>
#include <OgreRenderQueue.h>
#include <OgreSkeleton.h>
#include <OgreVector.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Quorvel {
namespace Types {

// Which derived record an ObjectParameters is. The numbers are compared by the creators.
enum ObjectType : std::int32_t
{
    OBJECT_TYPE_NONE = 0,
    OBJECT_TYPE_ENTITY = 1,
    OBJECT_TYPE_LIGHT = 2,
    OBJECT_TYPE_CAMERA = 3,
    OBJECT_TYPE_PARTICLE_SYSTEM = 4,
    OBJECT_TYPE_BILLBOARD_SET = 5,
    OBJECT_TYPE_PLANE = 6
};

enum ObjectVisibility : std::int32_t
{
    OBJECT_VISIBILITY_DEFAULT = 0,  // leave OGRE's visibility alone
    OBJECT_VISIBLE = 1,
    OBJECT_HIDDEN = 2
};

enum NodeVisibility : std::int32_t
{
    NODE_VISIBILITY_DEFAULT = 0,  // leave the node alone
    NODE_VISIBLE = 1,
    NODE_HIDDEN = 2,
    NODE_TREE_VISIBLE = 3,
    NODE_TREE_HIDDEN = 4
};

struct CustomParameter
{
    std::size_t index = 0;
    Ogre::Vector4 value = Ogre::Vector4::ZERO;
};

typedef std::vector<CustomParameter> CustomParameters;

// The fields every movable object record shares. Owned through a base pointer, so the destructor
// is virtual.
struct ObjectParameters
{
    Ogre::String name;
    ObjectType objectType = OBJECT_TYPE_NONE;
    ObjectExtraDataPtr extraData;
    // 0 leaves the object's flags unchanged.
    std::uint32_t queryFlags = 0;
    std::uint32_t visibilityFlags = 0;
    ObjectVisibility visibility = OBJECT_VISIBILITY_DEFAULT;
    Ogre::uint8 renderQueue = Ogre::RENDER_QUEUE_MAIN;
    // 0 is unlimited.
    float renderingDistance = 0;
    CustomParameters customParameters;

    ObjectParameters() = default;
    ObjectParameters(const ObjectParameters&) = default;
    ObjectParameters(ObjectParameters&&) = default;
    ObjectParameters& operator=(const ObjectParameters&) = default;
    ObjectParameters& operator=(ObjectParameters&&) = default;
    virtual ~ObjectParameters();

protected:
    explicit ObjectParameters(ObjectType type) : objectType(type) {}
};

// The spotlight angles start with the inner one larger than the outer one, the reverse of OGRE's
// defaults; scenes written without a light range rely on it.
struct LightParameters : ObjectParameters
{
    Ogre::Light::LightTypes lightType = Ogre::Light::LT_POINT;
    bool castShadows = false;
    float power = 1.0f;
    Ogre::ColourValue diffuseColour = Ogre::ColourValue::White;
    Ogre::ColourValue specularColour = Ogre::ColourValue::Black;
    Ogre::Radian spotlightInnerAngle = Ogre::Radian(Ogre::Degree(40));
    Ogre::Radian spotlightOuterAngle = Ogre::Radian(Ogre::Degree(30));
    float spotlightFalloff = 1.0f;
    float attenuationRange = 100000;
    float attenuationConstant = 1.0f;
    float attenuationLinear = 0;
    float attenuationQuadric = 0;
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    Ogre::Vector3 direction = Ogre::Vector3::UNIT_Z;

    LightParameters() : ObjectParameters(OBJECT_TYPE_LIGHT) {}
    ~LightParameters() override;
};

struct CameraParameters : ObjectParameters
{
    Ogre::Radian fovY = Ogre::Radian(Ogre::Math::HALF_PI);
    float aspectRatio = 1.33f;
    Ogre::ProjectionType projectionType = Ogre::PT_PERSPECTIVE;
    float orthoWidth = 50;
    float orthoHeight = 50;
    float nearClipDistance = 100;
    float farClipDistance = 100000;
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    Ogre::Quaternion orientation = Ogre::Quaternion::IDENTITY;
    Ogre::Vector3 direction = Ogre::Vector3::NEGATIVE_UNIT_Z;

    CameraParameters() : ObjectParameters(OBJECT_TYPE_CAMERA) {}
    ~CameraParameters() override;
};

struct ParticleSystemParameters : ObjectParameters
{
    // The name of the OGRE particle system template.
    Ogre::String file;

    ParticleSystemParameters() : ObjectParameters(OBJECT_TYPE_PARTICLE_SYSTEM) {}
    ~ParticleSystemParameters() override;
};

// Zero width, height, rotation or an empty rectangle keep the billboard set's default at creation.
struct Billboard
{
    float width = 0;
    float height = 0;
    Ogre::FloatRect texCoordRectangle = Ogre::FloatRect(0, 0, 0, 0);
    Ogre::Radian rotation = Ogre::Radian(0);
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    Ogre::ColourValue colour = Ogre::ColourValue::White;
};

struct BillboardSetParameters : ObjectParameters
{
    Ogre::String material;
    // Always written by the readers.
    float defaultWidth = 0;
    float defaultHeight = 0;
    Ogre::BillboardType billboardType = Ogre::BBT_POINT;
    Ogre::BillboardOrigin billboardOrigin = Ogre::BBO_CENTER;
    Ogre::BillboardRotationType billboardRotationType = Ogre::BBR_TEXCOORD;
    Ogre::Vector3 commonDirection = Ogre::Vector3::UNIT_Z;
    Ogre::Vector3 commonUpVector = Ogre::Vector3::UNIT_Y;
    // 0 leaves the pool size of the new set unchanged.
    std::uint32_t poolSize = 0;
    bool autoExtendPool = true;
    bool cullIndividual = false;
    bool sort = false;
    bool accurateFacing = false;
    std::vector<Billboard> billboards;

    BillboardSetParameters() : ObjectParameters(OBJECT_TYPE_BILLBOARD_SET) {}
    ~BillboardSetParameters() override;
};

// The plane holds the points p with normal . p = distance.
struct PlaneParameters : ObjectParameters
{
    // Names the plane mesh; the readers set it to the object name.
    Ogre::String planeName;
    // Always written by the readers.
    float distance = 0;
    float width = 0;
    float height = 0;
    std::int32_t xSegments = 0;
    std::int32_t ySegments = 0;
    std::int32_t numTexCoordSets = 0;
    float uTile = 0;
    float vTile = 0;
    Ogre::String material;
    bool normals = true;
    bool movablePlane = true;
    bool castShadows = true;
    Ogre::Vector3 normal = Ogre::Vector3::ZERO;
    Ogre::Vector3 upVector = Ogre::Vector3::UNIT_Z;
    Ogre::HardwareBuffer::Usage vertexBufferUsage = Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY;
    Ogre::HardwareBuffer::Usage indexBufferUsage = Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY;
    bool vertexShadowBuffer = true;
    bool indexShadowBuffer = true;
    // Empty uses the default group given at creation.
    Ogre::String resourceGroupName;

    PlaneParameters() : ObjectParameters(OBJECT_TYPE_PLANE) {}
    ~PlaneParameters() override;
};

// OGRE cannot orient a plane mesh whose normal or up vector is zero, or whose up vector lies along
// the normal. False, with a log line naming the plane, for such a plane: scenes and models leave it
// out instead of failing the whole load.
bool IsBuildablePlane(const PlaneParameters& parameters);

// An object on a bone of an entity; without an object it only places a tag point.
struct BoneAttachment
{
    Ogre::String name;
    Ogre::String boneName;
    std::unique_ptr<ObjectParameters> object;
    Ogre::Vector3 attachPosition = Ogre::Vector3::ZERO;
    Ogre::Vector3 attachScale = Ogre::Vector3::UNIT_SCALE;
    Ogre::Quaternion attachRotation = Ogre::Quaternion::IDENTITY;
};

struct EntityParameters : ObjectParameters
{
    Ogre::String meshFile;
    // A material name applied to the whole entity.
    Ogre::String materialFile;
    Ogre::SkeletonAnimationBlendMode skeletonAnimationBlendMode = Ogre::ANIMBLEND_AVERAGE;
    bool castShadows = true;
    Ogre::HardwareBuffer::Usage vertexBufferUsage = Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY;
    Ogre::HardwareBuffer::Usage indexBufferUsage = Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY;
    bool vertexShadowBuffer = true;
    bool indexShadowBuffer = true;
    // Empty uses the default group given at creation.
    Ogre::String resourceGroupName;
    // Entry i names the material of sub-entity i; empty keeps the mesh's.
    std::vector<Ogre::String> subentityMaterials;
    // Owns the object record of every attachment.
    std::vector<BoneAttachment> boneAttachments;

    EntityParameters() : ObjectParameters(OBJECT_TYPE_ENTITY) {}
    // Moved, never copied, because it owns the attachments' records.
    EntityParameters(const EntityParameters&) = delete;
    EntityParameters(EntityParameters&&) = default;
    EntityParameters& operator=(const EntityParameters&) = delete;
    EntityParameters& operator=(EntityParameters&&) = default;
    ~EntityParameters() override;
};

}  // namespace Types
}  // namespace Quorvel
