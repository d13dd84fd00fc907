/*
 * Checks which animation types are offered for a node, judged by its modifiers, and which of them
 * a keyword selects. AddObject builds a node with the wanted modifiers, DetectTracks fills the
 * detector's entries and selection, and Keys flattens the entries into text so that order and
 * content are compared at once. The last two tests work without a scene.
 */
#include "mesh/MeshAnimationTypeDetector.h"

#include <gtest/gtest.h>

#include "MaxSdk/SceneFixture.h"

namespace {

using namespace Quorvel;
using MaxSdk::SceneFixture;

enum Deformers { NEITHER, SKIN, PHYSIQUE, MORPHER, SKIN_AND_MORPHER };

INode* AddObject(SceneFixture& scene, Deformers deformers)
{
    INode* bone = scene.AddNode("Bone");
    INode* mesh = scene.AddMeshNode("Mesh", SceneFixture::TriangleMesh());
    // One weight list per triangle vertex, each tying the vertex fully to bone 0, the single bone
    // handed to the modifier.
    const SceneFixture::Weights weights(3, {{0, 1.0f}});
    if (deformers == MORPHER || deformers == SKIN_AND_MORPHER)
        scene.AddMorpher(mesh);
    if (deformers == SKIN || deformers == SKIN_AND_MORPHER)
        scene.AddSkin(mesh, {bone}, weights);
    if (deformers == PHYSIQUE)
        scene.AddPhysique(mesh, {bone}, weights);
    return mesh;
}

std::string Keys(const MeshAnimationTypeDetector& detector)
{
    std::string keys;
    for (const MeshAnimationChoice& entry : detector.entries)
        keys += std::to_string(entry.id) + ":" + entry.key.ToStdString() + ":" + entry.displayName.ToStdString() + ";";
    return keys;
}

TEST(MeshAnimationTypeDetectorTest, ModifiersDecideTheListAndKeywordsTheSelection)
{
    // The same id can carry different keys: Morph is "morphOnly" here but "morph" for a node with
    // just a morpher, because "morph" means Skeleton + Morph when both modifiers exist.
    const std::string both = "6:morph:Skeleton + Morph;5:pose:Skeleton + Pose;2:morphOnly:Morph;"
                             "3:combinedMorphOnly:Combined Morph;";
    const std::string skeleton = "4::Skeleton;2:morphOnly:Morph;3:combinedMorphOnly:Combined Morph;";
    const std::string morpher = "1::Pose;2:morph:Morph;3:combinedMorphOnly:Combined Morph;";
    const std::string neither = "2:morphOnly:Morph;3:combinedMorphOnly:Combined Morph;";
    // Keywords match without regard to case. "morph" and "morphOnly" stand in for each other where
    // just one of them is listed. A keyword that fits nothing selects the default, which need not
    // come first: with both modifiers it is 5, although 6 heads the list.
    const struct {
        Deformers deformers;
        const char* keyword;
        const std::string& list;
        int selected;
    } cases[] = {
        {SKIN_AND_MORPHER, nullptr, both, 5},
        {SKIN_AND_MORPHER, "", both, 5},
        {SKIN_AND_MORPHER, "MORPH", both, 6},
        {SKIN_AND_MORPHER, "pose", both, 5},
        {SKIN_AND_MORPHER, "morphonly", both, 2},
        {SKIN_AND_MORPHER, "combinedmorphonly", both, 3},
        {SKIN_AND_MORPHER, "skeleton", both, 5},
        {SKIN, nullptr, skeleton, 4},
        {SKIN, "morph", skeleton, 2},
        {SKIN, "morphOnly", skeleton, 2},
        {SKIN, "pose", skeleton, 4},
        {SKIN, "combinedMorphOnly", skeleton, 3},
        {PHYSIQUE, "", skeleton, 4},
        {MORPHER, "", morpher, 1},
        {MORPHER, "morph", morpher, 2},
        {MORPHER, "morphOnly", morpher, 2},
        {MORPHER, "CombinedMorphOnly", morpher, 3},
        {NEITHER, "", neither, 2},
        {NEITHER, "combinedMorphOnly", neither, 3},
        {NEITHER, "pose", neither, 2},
    };
    for (const auto& c : cases) {
        SceneFixture scene;
        INode* object = AddObject(scene, c.deformers);
        MeshAnimationTypeDetector detector;
        // Built in either case, but passed by pointer below, so that a null keyword is tested
        // separately from a given one.
        const wxString keyword = c.keyword != nullptr ? c.keyword : "";
        detector.DetectTracks(ObjectAccessor(object), c.keyword != nullptr ? &keyword : nullptr);
        const std::string label = std::to_string(c.deformers) + " " + (c.keyword ? c.keyword : "(null)");
        EXPECT_EQ(c.list, Keys(detector)) << label;
        ASSERT_NE(nullptr, detector.selected) << label;
        EXPECT_EQ(c.selected, detector.selected->id) << label;
        EXPECT_EQ(c.deformers != NEITHER && c.deformers != MORPHER, detector.hasSkeleton) << label;
        EXPECT_EQ(c.deformers == MORPHER || c.deformers == SKIN_AND_MORPHER, detector.hasMorpher) << label;
        // Every entry's key selects that same entry again.
        for (const MeshAnimationChoice& entry : detector.entries) {
            // A fresh detector is needed because detection appends to the entries already there.
            MeshAnimationTypeDetector again;
            again.DetectTracks(ObjectAccessor(object), &entry.key);
            EXPECT_EQ(entry.id, again.selected->id) << label << " " << entry.key;
        }
    }
}

TEST(MeshAnimationTypeDetectorTest, ASecondDetectionAppendsAndKeepsTheFirstSelection)
{
    MeshAnimationTypeDetector detector;
    detector.BuildTypeList("");
    const MeshAnimationChoice* first = detector.selected;
    detector.BuildTypeList("combinedMorphOnly");
    EXPECT_EQ(4u, detector.entries.size());
    // Two calls list the same two types twice, and the keyword selects the first copy, not the
    // appended one at index 3. The pointer taken before the second call still matches entry 0, so
    // growing the list must not move its elements.
    EXPECT_EQ(&detector.entries[1], detector.selected);
    EXPECT_EQ(first, &detector.entries[0]);
    EXPECT_EQ(nullptr, detector.FindEntry(4));
}

TEST(MeshAnimationTracksDetectorTest, TracksAreFoundByExactName)
{
    MeshAnimationTracksDetector tracks;
    // An index of 0 means either the first track or none found; with no entries at all, FindTrack
    // returns null instead. Unlike type keywords, track names are case sensitive, so "Pose" and
    // "MORPH" fall back to the first entry.
    EXPECT_EQ(0, tracks.FindTrackIndex("skeleton"));
    EXPECT_EQ(nullptr, tracks.FindTrack("skeleton"));
    tracks.entries = {{0, "skeleton", "Skeleton"}, {1, "morph", "Morph"}, {2, "pose", "Pose"}};
    EXPECT_EQ(2, tracks.FindTrackIndex("pose"));
    EXPECT_EQ(0, tracks.FindTrackIndex("Pose"));
    EXPECT_EQ(&tracks.entries[1], tracks.FindTrack("morph"));
    EXPECT_EQ(&tracks.entries[0], tracks.FindTrack("MORPH"));
}

}  // namespace
