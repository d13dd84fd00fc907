/*
 * Keeps a position and an orientation, turns and moves them by the caller's input, and copies them
 * to a node or camera on request. Rotate and Move change only the stored values, so nothing shows
 * in the scene until UpdateTarget runs. Both take the vertical from WorldUp, which follows the
 * chosen up axis.
 */
#include "FlyingCamera/FlyingCamera.h"

#include "FlyingCamera/CameraOwnTransform.h"

#include <OgreCamera.h>
#include <OgreMatrix3.h>
#include <OgreSceneNode.h>

namespace Quorvel {

namespace {
// A quarter turn about X, stored as the viewers have always stored it (just above sqrt(1/2)).
const Ogre::Quaternion zUpOrientation(0.707107f, 0.707107f, 0.0f, 0.0f);
}  // namespace

void FlyingCamera::SetUpAxis(UpAxis upAxis, bool resetOrientation)
{
    // Without a reset the view stays as it is; only the vertical used by later turns and moves
    // changes.
    upAxis_ = upAxis;
    if (resetOrientation)
        orientation_ = upAxis == UP_AXIS_Z ? zUpOrientation : Ogre::Quaternion::IDENTITY;
}

void FlyingCamera::SetTargetNode(Ogre::SceneNode* node, bool readTransform)
{
    targetNode_ = node;
    // At most one target is set at a time, so choosing a node clears the camera, and SetCamera
    // does the reverse.
    targetCamera_ = nullptr;
    if (readTransform)
        ReadTargetTransform();
}

void FlyingCamera::SetCamera(Ogre::Camera* camera, bool useParentNode, bool readTransform)
{
    // A null camera leaves no target at all; reading the transform then resets the view to the
    // origin.
    Ogre::SceneNode* parent = camera ? camera->getParentSceneNode() : nullptr;
    if (useParentNode && parent) {
        SetTargetNode(parent, readTransform);
        return;
    }
    targetCamera_ = camera;
    targetNode_ = nullptr;
    if (readTransform)
        ReadTargetTransform();
}

void FlyingCamera::ReadTargetTransform()
{
    if (targetNode_) {
        position_ = targetNode_->_getDerivedPosition();
        orientation_ = targetNode_->_getDerivedOrientation();
    } else if (targetCamera_) {
        position_ = CameraOwnTransform::GetPosition(*targetCamera_);
        orientation_ = CameraOwnTransform::GetOrientation(*targetCamera_);
    } else {
        position_ = Ogre::Vector3::ZERO;
        orientation_ = Ogre::Quaternion::IDENTITY;
    }
}

void FlyingCamera::UpdateTarget() const
{
    if (targetNode_) {
        targetNode_->setPosition(position_);
        targetNode_->setOrientation(orientation_);
    } else if (targetCamera_) {
        CameraOwnTransform::Set(*targetCamera_, position_, orientation_);
    }
}

void FlyingCamera::Rotate(const Ogre::Vector2& angles)
{
    if (angles.x == 0 && angles.y == 0)
        return;
    // A positive angle about the vertical turns left, hence the minus sign: with Y up and the view
    // along -Z, angles.x of pi/2 turns it to +X.
    const Ogre::Quaternion yaw(Ogre::Radian(-angles.x), WorldUp());
    const Ogre::Quaternion pitch(Ogre::Radian(angles.y), Ogre::Vector3::UNIT_X);
    // Yaw in world space keeps the horizon level; pitch in the view's own space tilts it.
    orientation_ = yaw * orientation_ * pitch;
}

FlyingCamera::Axes FlyingCamera::GetAxes() const
{
    Ogre::Matrix3 rotation;
    orientation_.ToRotationMatrix(rotation);
    // OGRE views look down their own negative Z axis, so forward is the third column negated.
    return {rotation.GetColumn(0), -rotation.GetColumn(2), WorldUp()};
}

void FlyingCamera::Move(const Ogre::Vector3& direction, Ogre::Real elapsedSeconds)
{
    if (direction.x == 0 && direction.y == 0 && direction.z == 0)
        return;
    const Axes axes = GetAxes();
    // At speed 100, half a second gives 50 units for a direction of (0, 1, 0). The direction is
    // not normalised, so (1, 1, 0) moves about 70.7.
    const Ogre::Real distance = elapsedSeconds * moveSpeed_;
    position_ += axes.right * (direction.x * distance) + axes.forward * (direction.y * distance) +
                 axes.up * (direction.z * distance);
}

Ogre::Vector3 FlyingCamera::WorldUp() const
{
    return upAxis_ == UP_AXIS_Z ? Ogre::Vector3::UNIT_Z : Ogre::Vector3::UNIT_Y;
}

}  // namespace Quorvel
