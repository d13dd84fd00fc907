#pragma once

#include "settings/AnimationSettingsAccessors.h"

namespace Quorvel {

// One include/exclude rule of a mesh animation's bones.
using AllowExportBoneEntry = AllowedBone;

// The values a mesh animation dialog edits: the caller loads them from the animation, hands a copy
// to the dialog and saves the dialog's copy back only after OK.
struct MeshAnimationSettings : MeshAnimationValues {
    // Every field but the update counter, which neither operation changes.
    void Load(const QuorvelMeshAnimationSettingsAccessor& animation);
    void Save(QuorvelMeshAnimationSettingsAccessor& animation) const;
};

// The same for a node animation.
struct NodeAnimationSettings : NodeAnimationValues {
    void Load(const QuorvelNodeAnimationSettingsAccessor& animation);
    void Save(QuorvelNodeAnimationSettingsAccessor& animation) const;
};

}  // namespace Quorvel
