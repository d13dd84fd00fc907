#include "SceneLoader/RenderTextureParameters.h"

#include <OgreCamera.h>
#include <OgreSceneNode.h>

namespace Quorvel {
namespace Types {

const std::array<Ogre::Quaternion, RenderTextureParameters::CUBE_FACE_COUNT>& GetCubeFaceOrientations()
{
    // The literals scenes have always been rendered with, not the exact square root of one half.
    static const std::array<Ogre::Quaternion, RenderTextureParameters::CUBE_FACE_COUNT> orientations = {
        Ogre::Quaternion(0.707107f, 0, -0.707107f, 0), Ogre::Quaternion(-0.707107f, 0, -0.707107f, 0),
        Ogre::Quaternion(0.707107f, 0.707107f, 0, 0),  Ogre::Quaternion(0.707107f, -0.707107f, 0, 0),
        Ogre::Quaternion(1, 0, 0, 0),                  Ogre::Quaternion(0, 0, -1, 0)};
    return orientations;
}

Ogre::Vector3 GetCubeMapCentre(const RenderTextureParameters& renderTexture)
{
    if (renderTexture.renderObjectNode)
        return renderTexture.renderObjectNode->_getDerivedPosition();
    if (renderTexture.camera)
        return renderTexture.camera->getDerivedPosition();
    return Ogre::Vector3::ZERO;
}

}  // namespace Types
}  // namespace Quorvel
