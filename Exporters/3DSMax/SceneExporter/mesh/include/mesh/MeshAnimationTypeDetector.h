#pragma once

#include <wx/string.h>

#include <vector>

#include "settings/ObjectAccessor.h"

namespace Quorvel {

class QuorvelObjectSettingsAccessor;

// One mesh animation type an object admits, or one animation track it offers.
struct MeshAnimationChoice {
    int id = 0;
    // The keyword stored in the object's settings, or the track name.
    wxString key;
    wxString displayName;
};

// The mesh animation types: what an evaluation samples and how.
enum MeshAnimationTypeId {
    MESH_ANIMATION_TYPE_POSE = 1,
    MESH_ANIMATION_TYPE_MORPH = 2,
    MESH_ANIMATION_TYPE_COMBINED_MORPH = 3,
    MESH_ANIMATION_TYPE_SKELETON = 4,
    MESH_ANIMATION_TYPE_SKELETON_POSE = 5,
    MESH_ANIMATION_TYPE_SKELETON_MORPH = 6
};

// Works out which mesh animation types an object's modifiers admit and which one its setting picks.
class MeshAnimationTypeDetector {
public:
    MeshAnimationTypeDetector();
    virtual ~MeshAnimationTypeDetector() = default;

    // Detects with the object's stored mesh animation type keyword.
    void Detect(ObjectAccessor object, const QuorvelObjectSettingsAccessor& settings);
    // A null keyword stands for the empty one, which selects the object's default type.
    void DetectTracks(ObjectAccessor object, const wxString* keyword);
    // Appends the types of the modifiers found and selects the keyword's; keywords ignore case.
    void BuildTypeList(const wxString& keyword);
    // The first entry with the id; null when none.
    const MeshAnimationChoice* FindEntry(int id) const;

    // Points into entries; null until a detection has run.
    const MeshAnimationChoice* selected = nullptr;
    std::vector<MeshAnimationChoice> entries;
    bool hasSkeleton = false;
    bool hasMorpher = false;
};

// One animation track an object offers: its kind (0 the object, 1 Morpher, 2 Physique, 3 Skin), the
// key a mesh animation stores as its track name, and the text shown for it.
using MeshAnimationTrack = MeshAnimationChoice;

// The animation tracks an object offers, as the object settings dialog lists them.
class MeshAnimationTracksDetectorBase {
public:
    virtual ~MeshAnimationTracksDetectorBase() = default;
    // Appends the tracks the object offers.
    virtual void DetectTracks(ObjectAccessor object) = 0;

    // The position of the first track with exactly this name; 0 when none has it.
    int FindTrackIndex(const wxString& name) const;
    // The first track with exactly this name, else the first track; null for an empty list.
    const MeshAnimationTrack* FindTrack(const wxString& name) const;

    std::vector<MeshAnimationTrack> entries;
};

class MeshAnimationTracksDetector : public MeshAnimationTracksDetectorBase {
public:
    // The object's own track always, then those of its Morpher, Physique and Skin modifiers.
    void DetectTracks(ObjectAccessor object) override;
};

}  // namespace Quorvel
