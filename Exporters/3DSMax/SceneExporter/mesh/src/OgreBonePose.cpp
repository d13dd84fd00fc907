#include "mesh/OgreBonePose.h"

#include <OgreMatrix3.h>

#include <algorithm>
#include <cmath>

namespace Quorvel {

namespace {

// Axes whose directions differ from square by less than this (the cosine of their angle) count as
// square: float noise of host transforms stays far below it, and a shear this small moves a vertex a
// metre from its bone by a tenth of a millimetre.
constexpr float SquareAxesTolerance = 1e-4f;
// A collapsed axis keeps this length, so the pose stays finite.
constexpr float SmallestAxisLength = 1e-12f;

}  // namespace

OgreBonePose OgreBonePose::Derive(const OgreBonePose& local) const {
    OgreBonePose derived;
    derived.orientation = orientation * local.orientation;
    derived.scale = scale * local.scale;
    derived.position = orientation * (scale * local.position) + position;
    return derived;
}

OgreBonePose OgreBonePose::LocalOf(const OgreBonePose& derived) const {
    const Ogre::Quaternion inverse = orientation.Inverse();
    OgreBonePose local;
    local.orientation = inverse * derived.orientation;
    local.scale = derived.scale / scale;
    local.position = (inverse * (derived.position - position)) / scale;
    return local;
}

bool PoseForMotion(const OgreBonePose& bind, const Ogre::Affine3& motion, OgreBonePose& pose) {
    // OGRE's skinning matrix is x -> Q (r * (x - bindPosition)) + position, r the derived scale over the
    // bind's, Q the derived orientation after the bind's inverse: the motion's columns are Q's, r long.
    Ogre::Matrix3 linear = motion.linear();
    Ogre::Vector3 columns[3] = {linear.GetColumn(0), linear.GetColumn(1), linear.GetColumn(2)};
    Ogre::Vector3 ratio;
    for (int c = 0; c < 3; ++c) ratio[c] = std::max(columns[c].length(), SmallestAxisLength);
    // A mirroring motion mirrors the mesh's X axis; Q stays a turn.
    if (linear.determinant() < 0) ratio.x = -ratio.x;
    bool square = true;
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b)
            square = square && std::fabs(columns[a].dotProduct(columns[b])) <=
                                   SquareAxesTolerance * std::fabs(ratio[a] * ratio[b]);
    Ogre::Matrix3 turn;
    turn.FromAxes(columns[0] / ratio.x, columns[1] / ratio.y, columns[2] / ratio.z);
    if (!square) turn = turn.orthonormalised();
    pose.position = motion * bind.position;
    pose.orientation = Ogre::Quaternion(turn) * bind.orientation;
    pose.orientation.normalise();
    pose.scale = ratio * bind.scale;
    return square;
}

bool IsWrittenScale(const Ogre::Vector3& scale) {
    return std::fabs(scale.x - 1.0f) > 0.0001f || std::fabs(scale.y - 1.0f) > 0.0001f ||
           std::fabs(scale.z - 1.0f) > 0.0001f;
}

Ogre::Vector3 WrittenScale(const Ogre::Vector3& scale) { return IsWrittenScale(scale) ? scale : Ogre::Vector3::UNIT_SCALE; }

}  // namespace Quorvel
