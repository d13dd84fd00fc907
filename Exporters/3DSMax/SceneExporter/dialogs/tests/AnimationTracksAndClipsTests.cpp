/*
 * Checks which animation tracks a scene object offers and how Biped mixer clips become mesh
 * animation entries in that object's settings. The tests work on nodes looked up by name in the
 * animated rig, which the fixture opens before each test. The mixer tests follow one path: fetch
 * the node's settings, let BipedMixerClips detect clips for that node, sync, then read the entries
 * back as text. Detect has to come before the sync, as it is handed the node and the settings that
 * the sync then works with.
 */
#include "dialogs/BipedMixerClips.h"
#include "mesh/MeshAnimationTypeDetector.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

#include "DialogTestScript.h"

#include <gtest/gtest.h>

using namespace Quorvel;
using namespace QuorvelDialogTest;

namespace {

class AnimatedRig : public ::testing::Test {
protected:
    void SetUp() override { OpenAnimatedRig(); }
    static QuorvelObjectSettingsAccessor SettingsOf(const char* name)
    {
        return QuorvelSceneSettingsAccessor(true).GetObjectSettings(Node(name), true);
    }
    // Flattens each entry to "name track start-end", so one vector comparison covers order, count,
    // track and interval together.
    static std::vector<std::string> Animations(const QuorvelObjectSettingsAccessor& settings)
    {
        std::vector<QuorvelMeshAnimationSettingsAccessor> list;
        settings.GetMeshAnimationSettingsList(list);
        std::vector<std::string> described;
        for (const QuorvelMeshAnimationSettingsAccessor& animation : list)
            described.push_back((animation.GetAnimationName() + " " + animation.GetTrackName() +
                                 wxString::Format(" %d-%d", animation.GetTimeInterval().Start(),
                                                  animation.GetTimeInterval().End()))
                                    .utf8_string());
        return described;
    }
};

TEST_F(AnimatedRig, EachObjectOffersItsOwnTrackThenThoseOfItsDeformersInKindOrder)
{
    // The leading number is the track's id, not its position: Morphed goes from 1 to 3 because it
    // has no Physique.
    const struct {
        const char* node;
        std::vector<std::string> tracks;
    } cases[] = {
        {"Plain", {"0  Object"}},
        {"Morphed", {"0  Object", "1 morpher Morpher", "3 skin Skin"}},
        {"Physiqued", {"0  Object", "2 physique Physique"}},
        {"Body", {"0  Object", "3 skin Skin"}},
    };
    for (const auto& c : cases) {
        MeshAnimationTracksDetector detector;
        detector.DetectTracks(Node(c.node));
        std::vector<std::string> tracks;
        for (const MeshAnimationTrack& track : detector.entries)
            tracks.push_back((wxString::Format("%d ", track.id) + track.key + " " + track.displayName).utf8_string());
        EXPECT_EQ(c.tracks, tracks) << c.node;
        // The last key must map to the last position. For Morphed that is index 2, although the
        // skin track's id is 3.
        EXPECT_EQ(int(tracks.size()) - 1, detector.FindTrackIndex(detector.entries.back().key)) << c.node;
    }
}

TEST_F(AnimatedRig, SyncingTheMixerMakesOneSkinAnimationPerClipNameAndOnlyMovesExistingOnes)
{
    QuorvelObjectSettingsAccessor settings = SettingsOf("Body");
    // Run exists before the sync with a track and settings a new entry would not get, so
    // overwriting any of them would show.
    QuorvelMeshAnimationSettingsAccessor run = settings.CreateMeshAnimation();
    run.SetAnimationName("Run");
    run.SetTrackName("morpher");
    run.SetLooped(true);
    run.SetSampleInterval(0.5f);

    BipedMixerClips clips;
    ASSERT_TRUE(clips.Detect(Node("Body"), settings));
    EXPECT_FALSE(clips.GetClips().usesPhysique);
    EXPECT_NE(nullptr, clips.GetClips().deformationModifier);
    // Four clips but three names, since Walk occurs twice.
    ASSERT_EQ(4u, clips.GetClips().clips.size());
    EXPECT_TRUE(clips.SyncMeshAnimations());
    // The first Walk wins; Run keeps its track and its other settings.
    EXPECT_EQ((std::vector<std::string>{"Run morpher 4800-9600", "Walk skin 0-4800", "Idle skin 1600-8000"}),
              Animations(settings));
    EXPECT_TRUE(run.GetLooped());
    EXPECT_EQ(0.5f, run.GetSampleInterval());
    const QuorvelMeshAnimationSettingsAccessor walk = settings.FindMeshAnimation("Walk");
    // Created on Plain so that Body's list keeps its three entries for the count at the end.
    const QuorvelMeshAnimationSettingsAccessor fresh = SettingsOf("Plain").CreateMeshAnimation();
    MeshAnimationValues made = walk.GetValues(), defaults = fresh.GetValues();
    // Name, track and interval are what the sync fills in, so they are levelled out before the
    // rest is compared.
    made.TrackName = defaults.TrackName;
    made.AnimationName = defaults.AnimationName;
    made.TimeInterval = defaults.TimeInterval;
    EXPECT_TRUE(made == defaults) << "every other setting is the new animation's default";

    // A second sync changes nothing more.
    EXPECT_TRUE(clips.SyncMeshAnimations());
    EXPECT_EQ(3u, Animations(settings).size());
}

TEST_F(AnimatedRig, ObjectsWithoutClipsHideTheSyncAndMakeNothing)
{
    for (const char* name : {"Physiqued", "Plain", "Morphed"}) {
        QuorvelObjectSettingsAccessor settings = SettingsOf(name);
        BipedMixerClips clips;
        EXPECT_FALSE(clips.Detect(Node(name), settings)) << name;
        EXPECT_FALSE(clips.SyncMeshAnimations()) << name;
        EXPECT_TRUE(Animations(settings).empty()) << name;
    }
    BipedMixerClips clips;
    // Detect returns false here and yet fills in usesPhysique, so a false result does not mean
    // that GetClips() is blank.
    EXPECT_FALSE(clips.Detect(Node("Physiqued"), SettingsOf("Physiqued")));
    EXPECT_TRUE(clips.GetClips().usesPhysique) << "the mixer of the Physique's Biped was read";
}

}  // namespace
