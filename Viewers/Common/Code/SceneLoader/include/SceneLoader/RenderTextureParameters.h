#pragma once

#include <OgreColourValue.h>
#include <OgrePixelFormat.h>
#include <OgrePlane.h>
#include <OgrePrerequisites.h>
#include <OgreQuaternion.h>
#include <OgreString.h>
#include <OgreTexture.h>
#include <OgreVector.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quorvel {
namespace Types {

// The texture unit of a material pass that shows a render texture: projective texturing from the
// texture's camera for a flat texture, an environment map for a cube map.
struct RenderTextureMaterial
{
    Ogre::String name;
    std::uint16_t techniqueIndex = 0;
    std::uint16_t passIndex = 0;
    std::uint16_t textureUnitIndex = 0;
};

// One "renderTexture" element: what the document says (the callback may change it before the
// texture is created) and, once the load completes it, what was made for it. The scene owns it.
struct RenderTextureParameters
{
    static constexpr std::size_t CUBE_FACE_COUNT = 6;

    Ogre::String name;
    std::int32_t width = 512;
    std::int32_t height = 512;
    // A8R8G8B8, or A4R4G4B4 when the scene is shown in 16-bit windows; the reader sets it.
    Ogre::PixelFormat pixelFormat = Ogre::PF_A8R8G8B8;
    Ogre::TextureType textureType = Ogre::TEX_TYPE_2D;
    Ogre::String cameraName;
    // The material scheme of the texture's viewports; empty renders with OGRE's default scheme.
    Ogre::String scheme;
    // The scene's background colour at the point of the load where the element is read.
    Ogre::ColourValue backgroundColor = Ogre::ColourValue::Black;
    bool clearEveryFrame = true;
    bool autoUpdate = true;
    bool hideRenderObject = true;
    Ogre::String renderObjectName;
    Ogre::Plane renderPlane = Ogre::Plane(Ogre::Vector3::ZERO, 0);
    std::vector<Ogre::String> hiddenObjectNames;
    std::vector<Ogre::String> exclusiveObjectNames;
    Ogre::String resourceGroupName;
    std::vector<RenderTextureMaterial> materials;

    // Made by the load.
    Ogre::TexturePtr texture;
    Ogre::SceneNode* renderObjectNode = nullptr;
    // Owned by the scene's table of render texture planes.
    Ogre::MovablePlane* reflectionPlane = nullptr;
    Ogre::Camera* camera = nullptr;
    std::array<Ogre::Camera*, CUBE_FACE_COUNT> cubeFaceCameras{};
    // A flat texture uses the first.
    std::array<Ogre::Viewport*, CUBE_FACE_COUNT> viewports{};
    std::vector<Ogre::SceneNode*> hiddenNodes;
    std::vector<Ogre::SceneNode*> exclusiveNodes;
};

// The orientation of the camera of each cube map face, in OGRE's face order (+X, -X, +Y, -Y, +Z, -Z).
const std::array<Ogre::Quaternion, RenderTextureParameters::CUBE_FACE_COUNT>& GetCubeFaceOrientations();
// Where a cube map's face cameras stand: at its render object node, else at its camera, else at the
// origin (world positions).
Ogre::Vector3 GetCubeMapCentre(const RenderTextureParameters& renderTexture);

}  // namespace Types
}  // namespace Quorvel
