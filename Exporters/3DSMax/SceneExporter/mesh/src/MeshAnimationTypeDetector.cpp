/*
 * Works out which mesh animation types and tracks an object can offer, from the modifiers found on
 * its node, and which type its settings pick. Detect hands the stored keyword to DetectTracks,
 * which looks for skeleton and morpher modifiers; BuildTypeList then copies the matching table
 * from CaseFor into the entries and points the selection at one of them. The tracks detector fills
 * its list straight from the modifiers, and its base class looks tracks up by name.
 */
#include "mesh/MeshAnimationTypeDetector.h"

#include "MaxSdk/HostClassIds.h"
#include "foundation/MaxSceneQueries.h"
#include "settings/QuorvelObjectSettingsAccessor.h"

namespace Quorvel {

namespace {

struct TypeEntry {
    int id;
    const char* key;
    const char* displayName;
};

// One row per case: the entries in list order, the keywords that pick other than the default, the
// default.
struct KeywordChoice {
    const char* keyword;
    int id;
};

struct TypeCase {
    std::vector<TypeEntry> entries;
    std::vector<KeywordChoice> keywords;
    // Must be the id of one of the entries above, as must each keyword's id, or FindEntry ends in
    // a null selection.
    int defaultId;
};

// The same keyword can mean different types in different cases: "morph" gives skeleton plus morph
// when both modifiers are present, but plain morph when only one is. The tables are static, so the
// returned reference stays valid.
const TypeCase& CaseFor(bool hasSkeleton, bool hasMorpher)
{
    static const TypeCase both = {
        {{MESH_ANIMATION_TYPE_SKELETON_MORPH, "morph", "Skeleton + Morph"},
         {MESH_ANIMATION_TYPE_SKELETON_POSE, "pose", "Skeleton + Pose"},
         {MESH_ANIMATION_TYPE_MORPH, "morphOnly", "Morph"},
         {MESH_ANIMATION_TYPE_COMBINED_MORPH, "combinedMorphOnly", "Combined Morph"}},
        {{"morphOnly", MESH_ANIMATION_TYPE_MORPH},
         {"combinedMorphOnly", MESH_ANIMATION_TYPE_COMBINED_MORPH},
         {"morph", MESH_ANIMATION_TYPE_SKELETON_MORPH}},
        MESH_ANIMATION_TYPE_SKELETON_POSE};
    static const TypeCase skeleton = {
        {{MESH_ANIMATION_TYPE_SKELETON, "", "Skeleton"},
         {MESH_ANIMATION_TYPE_MORPH, "morphOnly", "Morph"},
         {MESH_ANIMATION_TYPE_COMBINED_MORPH, "combinedMorphOnly", "Combined Morph"}},
        {{"morph", MESH_ANIMATION_TYPE_MORPH},
         {"morphOnly", MESH_ANIMATION_TYPE_MORPH},
         {"combinedMorphOnly", MESH_ANIMATION_TYPE_COMBINED_MORPH}},
        MESH_ANIMATION_TYPE_SKELETON};
    static const TypeCase morpher = {
        {{MESH_ANIMATION_TYPE_POSE, "", "Pose"},
         {MESH_ANIMATION_TYPE_MORPH, "morph", "Morph"},
         {MESH_ANIMATION_TYPE_COMBINED_MORPH, "combinedMorphOnly", "Combined Morph"}},
        {{"morph", MESH_ANIMATION_TYPE_MORPH},
         {"morphOnly", MESH_ANIMATION_TYPE_MORPH},
         {"combinedMorphOnly", MESH_ANIMATION_TYPE_COMBINED_MORPH}},
        MESH_ANIMATION_TYPE_POSE};
    // "morph" and "morphOnly" need no rows here, since the default they fall back to is already
    // the plain morph type.
    static const TypeCase neither = {
        {{MESH_ANIMATION_TYPE_MORPH, "morphOnly", "Morph"},
         {MESH_ANIMATION_TYPE_COMBINED_MORPH, "combinedMorphOnly", "Combined Morph"}},
        {{"combinedMorphOnly", MESH_ANIMATION_TYPE_COMBINED_MORPH}},
        MESH_ANIMATION_TYPE_MORPH};
    if (hasSkeleton)
        return hasMorpher ? both : skeleton;
    return hasMorpher ? morpher : neither;
}

}  // namespace

MeshAnimationTypeDetector::MeshAnimationTypeDetector()
{
    entries.reserve(7);
}

void MeshAnimationTypeDetector::Detect(ObjectAccessor object, const QuorvelObjectSettingsAccessor& settings)
{
    const wxString keyword = settings.GetMeshAnimationType();
    DetectTracks(object, &keyword);
}

void MeshAnimationTypeDetector::DetectTracks(ObjectAccessor object, const wxString* keyword)
{
    // Either kind of skinning modifier counts as a skeleton; the type list does not tell them
    // apart.
    hasSkeleton = FindModifier(object.node, physiqueModifierClassID) != nullptr ||
                  FindSkinOrPhysiqueModifier(object.node) != nullptr;
    hasMorpher = FindModifier(object.node, morpherModifierClassID) != nullptr;
    BuildTypeList(keyword != nullptr ? *keyword : wxString());
}

void MeshAnimationTypeDetector::BuildTypeList(const wxString& keyword)
{
    const TypeCase& typeCase = CaseFor(hasSkeleton, hasMorpher);
    for (const TypeEntry& entry : typeCase.entries)
        entries.push_back(MeshAnimationChoice{entry.id, entry.key, entry.displayName});
    int id = typeCase.defaultId;
    for (const KeywordChoice& choice : typeCase.keywords) {
        // The comparison ignores case, and an empty or unknown keyword keeps the default.
        if (keyword.IsSameAs(choice.keyword, false)) {
            id = choice.id;
            break;
        }
    }
    // Taken only after all entries are in place, because it points into the vector and a later
    // reallocation would leave it dangling.
    selected = FindEntry(id);
}

const MeshAnimationChoice* MeshAnimationTypeDetector::FindEntry(int id) const
{
    for (const MeshAnimationChoice& entry : entries)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

void MeshAnimationTracksDetector::DetectTracks(ObjectAccessor object)
{
    // The flags run parallel to the candidates below, so both lists must keep the same order.
    const bool offered[] = {true, FindModifier(object.node, morpherModifierClassID) != nullptr,
                            FindModifier(object.node, physiqueModifierClassID) != nullptr,
                            FindSkinOrPhysiqueModifier(object.node) != nullptr};
    static const MeshAnimationTrack candidates[] = {
        {0, "", "Object"}, {1, "morpher", "Morpher"}, {2, "physique", "Physique"}, {3, "skin", "Skin"}};
    for (int kind = 0; kind < 4; ++kind)
        if (offered[kind])
            entries.push_back(candidates[kind]);
}

// Returns a position in the list, not the candidate's number: with a skin but no morpher or
// physique, "skin" is number 3 but sits at index 1. An unknown name gives 0, the object track in a
// detected list.
int MeshAnimationTracksDetectorBase::FindTrackIndex(const wxString& name) const
{
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].key == name)
            return static_cast<int>(i);
    return 0;
}

const MeshAnimationTrack* MeshAnimationTracksDetectorBase::FindTrack(const wxString& name) const
{
    // FindTrackIndex returns 0 for an empty list too, so the index cannot be used unchecked.
    if (entries.empty())
        return nullptr;
    return &entries[FindTrackIndex(name)];
}

}  // namespace Quorvel
