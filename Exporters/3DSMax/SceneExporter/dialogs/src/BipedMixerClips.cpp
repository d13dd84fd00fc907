/*
 * Finds an object's biped mixer clips and gives its mesh animations the same names and time
 * ranges. Detect must run first, as it sets the object settings and clip list that the sync uses.
 */
#include "dialogs/BipedMixerClips.h"

#include <set>

namespace Quorvel {

bool BipedMixerClips::Detect(ObjectAccessor object, const QuorvelObjectSettingsAccessor& settings)
{
    static_cast<QuorvelObjectSettingsAccessor&>(*this) = settings;
    GetBipedMixerClips(clips, object.node);
    return !clips.clips.empty();
}

bool BipedMixerClips::SyncMeshAnimations()
{
    std::set<wxString> processed;
    for (const BipedMixerClip& clip : clips.clips) {
        // The first clip of a name decides the range; later ones are skipped.
        if (!processed.insert(clip.name).second)
            continue;
        const Interval range(clip.start, clip.end);
        QuorvelMeshAnimationSettingsAccessor animation = FindMeshAnimation(clip.name);
        // An existing animation has just its range changed.
        if (animation.object) {
            animation.SetTimeInterval(range);
        } else if (clips.deformationModifier) {
            animation = CreateMeshAnimation();
            animation.SetTrackName(clips.usesPhysique ? "physique" : "skin");
            animation.SetTimeInterval(range);
            animation.SetAnimationName(clip.name);
        }
    }
    return !processed.empty();
}

}  // namespace Quorvel
