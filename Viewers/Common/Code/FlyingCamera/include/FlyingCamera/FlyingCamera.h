#pragma once

#include "SceneLoader/UpAxis.h"

#include <OgrePrerequisites.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

namespace Quorvel {

// Flies a view through a scene: look amounts turn it, move amounts push it along its own right and
// forward axes and the world's vertical, at moveSpeed scene units per second. The flying camera keeps
// its own position and orientation and writes them to its target, a scene node (as a rule the parent
// of the rendering camera) or a camera, when the owner calls UpdateTarget.
class FlyingCamera {
public:
    struct Axes {
        Ogre::Vector3 right;
        Ogre::Vector3 forward;
        Ogre::Vector3 up;  // the world's vertical, not the view's
    };

    FlyingCamera() = default;
    virtual ~FlyingCamera() = default;

    UpAxis GetUpAxis() const { return upAxis_; }
    // With resetOrientation the view looks along the horizontal: identity for Y up, a quarter turn
    // about X for Z up (looking along +Y with +Z up).
    void SetUpAxis(UpAxis upAxis, bool resetOrientation);

    const Ogre::Vector3& GetPosition() const { return position_; }
    void SetPosition(const Ogre::Vector3& position) { position_ = position; }
    const Ogre::Quaternion& GetOrientation() const { return orientation_; }
    void SetOrientation(const Ogre::Quaternion& orientation) { orientation_ = orientation; }

    Ogre::Real GetMoveSpeed() const { return moveSpeed_; }
    void SetMoveSpeed(Ogre::Real moveSpeed) { moveSpeed_ = moveSpeed; }

    Ogre::SceneNode* GetTargetNode() const { return targetNode_; }
    Ogre::Camera* GetTargetCamera() const { return targetCamera_; }
    // Targets the node; with readTransform the flying camera starts from the node's world transform.
    void SetTargetNode(Ogre::SceneNode* node, bool readTransform);
    // Targets the camera's parent node when useParentNode is set and the camera has one, else the
    // camera itself.
    void SetCamera(Ogre::Camera* camera, bool useParentNode, bool readTransform);

    // From a node its world transform, from a camera its own; without a target the origin, unturned.
    void ReadTargetTransform();
    // Writes the stored transform to the target: to a node relative to its parent, to a camera as
    // its own. Nothing happens without a target.
    void UpdateTarget() const;

    // angles.x turns right about the world's vertical, angles.y pitches up about the view's own X axis.
    void Rotate(const Ogre::Vector2& angles);
    Axes GetAxes() const;
    // direction: x right, y forward, z up along the world's vertical; 1 moves at moveSpeed.
    void Move(const Ogre::Vector3& direction, Ogre::Real elapsedSeconds);

private:
    Ogre::Vector3 WorldUp() const;

    UpAxis upAxis_ = UP_AXIS_Y;
    Ogre::SceneNode* targetNode_ = nullptr;
    Ogre::Camera* targetCamera_ = nullptr;
    Ogre::Vector3 position_ = Ogre::Vector3::ZERO;
    Ogre::Quaternion orientation_ = Ogre::Quaternion::IDENTITY;
    Ogre::Real moveSpeed_ = 100;
};

}  // namespace Quorvel
