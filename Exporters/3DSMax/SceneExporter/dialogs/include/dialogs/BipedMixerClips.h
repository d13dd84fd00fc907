#pragma once

#include "foundation/MaxSceneQueries.h"
#include "settings/QuorvelObjectSettingsAccessor.h"

namespace Quorvel {

using BipedMixerClip = BipedClip;

// The clips of the Biped mixer that drives an object's skin, turned into the object's mesh
// animations: one per clip name, made when missing, its time range updated when present.
class BipedMixerClips : public QuorvelObjectSettingsAccessor {
public:
    // Refers to the settings given and reads the mixer's clips; true when there is at least one.
    bool Detect(ObjectAccessor object, const QuorvelObjectSettingsAccessor& settings);
    // Applies the clips in mixer order, the first clip of a name winning; true when any was applied.
    // Without a skinning modifier only existing animations change.
    bool SyncMeshAnimations();

    const BipedClipList& GetClips() const { return clips; }

private:
    BipedClipList clips;
};

}  // namespace Quorvel
