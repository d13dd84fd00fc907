/*
 * Holds a node's animations as plain values, each owning its key frames, so copying a record
 * shares nothing.
 */
#pragma once

#include <OgreAnimation.h>
#include <OgreQuaternion.h>
#include <OgreString.h>
#include <OgreVector.h>

#include <vector>

namespace Quorvel {
namespace Types {

// An untouched key frame is the identity transform; scale starts at one, not zero.
struct NodeAnimationKeyFrame
{
    float time = 0;
    Ogre::Vector3 translation = Ogre::Vector3::ZERO;
    Ogre::Quaternion rotation = Ogre::Quaternion::IDENTITY;
    Ogre::Vector3 scale = Ogre::Vector3::UNIT_SCALE;
};

struct NodeAnimationParameters
{
    Ogre::String name;
    // Seconds.
    float length = 0;
    Ogre::Animation::InterpolationMode interpolationMode = Ogre::Animation::IM_SPLINE;
    // OGRE consults this only under IM_LINEAR; with the spline default, rotations follow a spline
    // too.
    Ogre::Animation::RotationInterpolationMode rotationInterpolationMode = Ogre::Animation::RIM_LINEAR;
    bool enable = true;
    bool loop = true;
    std::vector<NodeAnimationKeyFrame> keyFrames;
};

}  // namespace Types
}  // namespace Quorvel
