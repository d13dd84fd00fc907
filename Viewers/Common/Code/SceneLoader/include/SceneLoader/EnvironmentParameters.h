#pragma once

#include "SceneLoader/ObjectExtraData.h"

#include <OgreColourValue.h>
#include <OgreCommon.h>
#include <OgrePixelFormat.h>
#include <OgrePlane.h>
#include <OgreQuaternion.h>
#include <OgreString.h>

#include <cstdint>

namespace Quorvel {
namespace Types {

// The sky records start with the defaults a scene relies on when it leaves an attribute out; the
// callback sees them filled from the document and may change them before they are applied.
struct SkyBoxParameters
{
    bool enabled = true;
    Ogre::String materialName;
    float distance = 5000;
    bool drawFirst = true;
    Ogre::Quaternion rotation = Ogre::Quaternion::IDENTITY;
    Ogre::String resourceGroupName;
    ObjectExtraData extraData;
};

struct SkyDomeParameters
{
    bool enabled = true;
    Ogre::String materialName;
    float curvature = 10;
    float tiling = 8;
    float distance = 4000;
    bool drawFirst = true;
    std::int32_t xSegments = 16;
    std::int32_t ySegments = 16;
    Ogre::Quaternion rotation = Ogre::Quaternion::IDENTITY;
    Ogre::String resourceGroupName;
    ObjectExtraData extraData;
};

struct SkyPlaneParameters
{
    bool enabled = true;
    Ogre::String materialName;
    // As the document gives it: normal (0, -1, 0) and d 5000.
    Ogre::Plane plane = Ogre::Plane(0, -1, 0, 5000);
    float scale = 1000;
    float bow = 0;
    float tiling = 10;
    bool drawFirst = true;
    std::int32_t xSegments = 1;
    std::int32_t ySegments = 1;
    Ogre::Quaternion rotation = Ogre::Quaternion::IDENTITY;
    Ogre::String resourceGroupName;
    ObjectExtraData extraData;
};

// The shadow settings of a scene as the callback may change them before the texture settings are
// applied. PF_UNKNOWN lets the loader choose the texture format.
struct ShadowParameters
{
    Ogre::ShadowTechnique technique = Ogre::SHADOWTYPE_NONE;
    bool selfShadow = true;
    bool useDepthTexture = false;
    float farDistance = 0;
    std::int32_t textureSize = 512;
    std::int32_t textureCount = 2;
    float textureOffset = 0.6f;
    float textureFadeStart = 0.7f;
    float textureFadeEnd = 0.9f;
    Ogre::String textureShadowCasterMaterial;
    Ogre::String textureShadowReceiverMaterial;
    Ogre::PixelFormat pixelFormat = Ogre::PF_UNKNOWN;
    Ogre::ColourValue shadowColor = Ogre::ColourValue::Black;
    Ogre::String cameraSetupType;
};

}  // namespace Types
}  // namespace Quorvel
