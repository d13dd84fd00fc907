#pragma once

#include "mesh/MeshSkeleton.h"

namespace Quorvel {

// Fits every key of the animation to the host poses it sampled, with the skeleton's binds as they stand
// and its skin transform as the frame of the skin's vertices. OGRE skins a vertex by each bone's derived
// pose against its derived bind pose; each bone is given the derived pose that moves its vertices as the
// host's bone moves them from its bind (mirrors included, whatever the bind held), and its key is the
// local pose that derives it under its parent, relative to its bind. A bone without a track stays at its
// bind under its parent. Motions OGRE's bones cannot play get the nearest pose they play, counted by
// key in the bone animation with the bone whose uneven scale causes them.
void FitBoneKeyframes(MeshSkeletonBase::Animation& animation, const MeshSkeletonBase& skeleton);

}  // namespace Quorvel
