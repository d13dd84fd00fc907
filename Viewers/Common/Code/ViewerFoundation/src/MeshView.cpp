#include "ViewerFoundation/MeshView.h"

#include "SceneLoader/QuorvelUtilities.h"

#include <OgreCamera.h>
#include <OgreLight.h>
#include <OgreMath.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>

namespace Quorvel {

namespace {

// Directions in Y-up terms, with +Z towards the viewer: where the view comes from and where the
// light comes from, both from above and in front; the light falls most steeply on the top face and
// at two different slants on the two side faces.
const Ogre::Vector3 ViewFrom(0.6f, 0.6f, 1.0f);
const Ogre::Vector3 LightFrom(0.3f, 0.85f, 0.55f);

// A Y-up direction in the scene's axes: for Z up, up is +Z and the viewer's side is -Y.
Ogre::Vector3 InSceneAxes(const Ogre::Vector3& direction, UpAxis upAxis)
{
    const Ogre::Vector3 turned =
        upAxis == UP_AXIS_Z ? Ogre::Vector3(direction.x, -direction.z, direction.y) : direction;
    return turned.normalisedCopy();
}

Ogre::Vector3 UpOf(UpAxis upAxis) { return upAxis == UP_AXIS_Z ? Ogre::Vector3::UNIT_Z : Ogre::Vector3::UNIT_Y; }

}  // namespace

MeshView GetMeshView(const Ogre::AxisAlignedBox& bounds, UpAxis upAxis, const Ogre::Camera& camera)
{
    const Ogre::Vector3 towardsViewer = InSceneAxes(ViewFrom, upAxis);
    const Ogre::Vector3 right = (-towardsViewer).crossProduct(UpOf(upAxis)).normalisedCopy();
    MeshView view;
    view.orientation = Ogre::Quaternion(right, towardsViewer.crossProduct(right), towardsViewer);
    if (!bounds.isFinite())
        return view;
    const Ogre::Radian halfHeight = camera.getFOVy() * 0.5f;
    const Ogre::Radian halfWidth = Ogre::Math::ATan(Ogre::Math::Tan(halfHeight) * camera.getAspectRatio());
    const Ogre::Real halfAngle = std::min(halfHeight, halfWidth).valueRadians();
    const Ogre::Real radius = bounds.getHalfSize().length();
    view.position = bounds.getCenter() + towardsViewer * (radius / Ogre::Math::Sin(halfAngle));
    return view;
}

void LightMeshView(Ogre::SceneManager& sceneManager, UpAxis upAxis)
{
    const Ogre::String& name = QuorvelUtilities::GetDefaultLightName();
    if (!sceneManager.hasLight(name) || !sceneManager.getLight(name)->getParentSceneNode())
        return;
    sceneManager.getLight(name)->getParentSceneNode()->setDirection(-InSceneAxes(LightFrom, upAxis),
                                                                    Ogre::Node::TS_PARENT,
                                                                    Ogre::Vector3::NEGATIVE_UNIT_Z);
}

}  // namespace Quorvel
