#pragma once

#include <OgreMatrix4.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

namespace Quorvel {

// A bone's transform as OGRE's nodes hold it: a scale along the bone's axes, then an orientation, then
// a position. A child's derived pose takes its parent's orientation, and its parent's scale component by
// component, so OGRE's bones never shear.
struct OgreBonePose {
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    Ogre::Quaternion orientation = Ogre::Quaternion::IDENTITY;
    Ogre::Vector3 scale = Ogre::Vector3::UNIT_SCALE;

    // The derived pose of a child with the local pose given, this being its parent's derived pose.
    OgreBonePose Derive(const OgreBonePose& local) const;
    // The local pose that derives the one given under this parent.
    OgreBonePose LocalOf(const OgreBonePose& derived) const;
};

// The derived pose whose skinning matrix, from the derived bind pose given, is the motion (column
// vectors). OGRE's skinning scales along the mesh's axes before it turns them, so it plays a motion
// only when the motion keeps the mesh's axes square to each other: any turn, mirror and uniform scale,
// but no shear and no uneven scale along turned axes. True when the motion is played; otherwise the pose
// is the nearest one OGRE plays.
bool PoseForMotion(const OgreBonePose& bind, const Ogre::Affine3& motion, OgreBonePose& pose);

// Whether a scale is given to OGRE at all: one within 0.0001 of 1 in every component is left out.
bool IsWrittenScale(const Ogre::Vector3& scale);
// The scale a bone holds once the scale is written, or left out.
Ogre::Vector3 WrittenScale(const Ogre::Vector3& scale);

}  // namespace Quorvel
