/*
 * The test asks PoseForMotion for the bone pose that plays a given motion of the mesh, sets that
 * pose on a real OGRE bone and compares the bone's skinning matrix with the motion. It needs a
 * running OGRE without a window, a bound skeleton, and then one pass per motion: choose the pose,
 * make it local to the parent, update the skeleton and skin a few points. Motions that OGRE cannot
 * play must be reported as such and must also miss visibly.
 */
#include "mesh/OgreBonePose.h"

#include <OgreBone.h>
#include <OgreSkeletonManager.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "OgreMeshCreator/BuiltResources.h"
#include "TestSupport/HeadlessOgre.h"

namespace {

using namespace Quorvel;

// The fixed offset makes every turn move the mesh as well, so an error in the translation shows up
// too.
Ogre::Affine3 Turn(float degrees, const Ogre::Vector3& axis) {
    return Ogre::Affine3(Ogre::Vector3(0.5f, -1.0f, 2.0f), Ogre::Quaternion(Ogre::Degree(degrees), axis.normalisedCopy()));
}

// The scale is the right factor, so it acts on a point first, along the mesh's own axes, and the
// turn follows.
Ogre::Affine3 Scaled(const Ogre::Affine3& motion, const Ogre::Vector3& scale) {
    return motion * Ogre::Affine3::getScale(scale);
}

// A motion of the mesh, whether OGRE's bones play it, and why.
struct MotionCase {
    const char* what;
    Ogre::Affine3 motion;
    bool played;
};

// OGRE's own bone, bound turned and unevenly scaled and then given the pose PoseForMotion chooses, skins
// points as the motion moves them whenever it says the motion is played.
TEST(OgreBonePoseTest, APlayedMotionIsTheSkinningMatrixOfOgresBone) {
    // Must be created before the skeleton, which needs OGRE's managers, and outlive it.
    QuorvelTest::HeadlessOgre ogre;
    Ogre::SkeletonPtr skeleton = CreateBuiltSkeleton("poses", "General");
    Ogre::Bone* parent = skeleton->createBone("Parent", 0);
    Ogre::Bone* bone = skeleton->createBone("Bone", 1);
    parent->addChild(bone);
    OgreBonePose parentBind, local;
    parentBind.position = Ogre::Vector3(1, 2, 3);
    parentBind.orientation = Ogre::Quaternion(Ogre::Degree(35), Ogre::Vector3(0.2f, 0.9f, 0.4f).normalisedCopy());
    local.position = Ogre::Vector3(4, 0, -1);
    local.orientation = Ogre::Quaternion(Ogre::Degree(50), Ogre::Vector3(0.8f, 0.1f, 0.3f).normalisedCopy());
    local.scale = Ogre::Vector3(1.5f, 0.5f, 2.0f);
    for (auto [node, pose] : {std::pair{parent, parentBind}, std::pair{bone, local}}) {
        node->setPosition(pose.position);
        node->setOrientation(pose.orientation);
        node->setScale(pose.scale);
    }
    // Takes the current transforms as the bind pose, so both bones must have theirs by now.
    // Offsets are measured from this state.
    skeleton->setBindingPose();
    // PoseForMotion works with poses in the space of the mesh, so the bone's local bind is first
    // combined with its parent's.
    const OgreBonePose bind = parentBind.Derive(local);

    const Ogre::Vector3 axis(0.3f, -0.5f, 0.8f);
    // A bone's offset matrix scales along the mesh's axes, then turns, then moves. A mirror fits,
    // as a scale of -1 on one axis, but a scale along turned axes or a shear is no such product.
    const MotionCase cases[] = {
        {"a turn", Turn(70, axis), true},
        {"a turn with a uniform scale", Scaled(Turn(70, axis), Ogre::Vector3(2, 2, 2)), true},
        {"a mirror", Scaled(Turn(70, axis), Ogre::Vector3(1, -1, 1)), true},
        {"a scale along the mesh's axes", Ogre::Affine3::getScale(Ogre::Vector3(3, 1, 0.5f)), true},
        {"a scale along turned axes", Turn(70, axis) * Ogre::Affine3::getScale(Ogre::Vector3(3, 1, 1)) * Turn(-70, axis), false},
        {"a shear", Ogre::Affine3(1, 0.4f, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0), false},
    };
    for (const MotionCase& test : cases) {
        SCOPED_TRACE(test.what);
        OgreBonePose pose;
        EXPECT_EQ(test.played, PoseForMotion(bind, test.motion, pose));
        // The parent stays bound; the bone takes the local pose that derives the chosen one under it.
        const OgreBonePose moved = parentBind.LocalOf(pose);
        bone->setPosition(moved.position);
        bone->setOrientation(moved.orientation);
        bone->setScale(moved.scale);
        // The setters change only local values; the derived position and the offset matrix read
        // below need this update.
        skeleton->_updateTransforms();
        EXPECT_TRUE(bone->_getDerivedPosition().positionEquals(pose.position, 1e-4f));
        Ogre::Affine3 skinning;
        bone->_getOffsetTransform(skinning);
        float farthest = 0.0f;
        for (const Ogre::Vector3& p : {Ogre::Vector3(0, 0, 0), Ogre::Vector3(3, -2, 1), Ogre::Vector3(-1, 4, 5)})
            farthest = std::max(farthest, (skinning * p - test.motion * p).length());
        if (test.played)
            EXPECT_LT(farthest, 1e-4f);
        else
            EXPECT_GT(farthest, 1e-2f);
    }
}

}  // namespace
