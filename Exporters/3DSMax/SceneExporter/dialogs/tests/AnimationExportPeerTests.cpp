/*
 * Checks the whole way from a dialog's settings to the exported skeleton. A mesh animation is
 * entered through its settings dialog and stored on the object, the clips of the mixer are added
 * beside it, and the scene is exported to a folder. Ogre then loads the skeleton file, and the
 * test looks at its animations, tracks and key times. The animations must be stored before the
 * export, which reads them from the scene's settings.
 */
#include "dialogs/BipedMixerClips.h"
#include "dialogs/MeshAnimationSettingsDialog.h"
#include "export/DetectableObjectType.h"
#include "export/ExporterHandler.h"
#include "export/SceneSettingsType.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

#include "DialogTestScript.h"
#include "MeshFilePeers.h"
#include "MaxSdk/Interface.h"
#include "TestSupport/FileEnvironment.h"

#include <OgreAnimation.h>
#include <OgreBone.h>
#include <OgreSkeletonManager.h>
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <set>

using namespace Quorvel;
using namespace QuorvelDialogTest;

namespace {

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

class AnimationExportPeer : public QuorvelTest::MeshFilePeerTest {
protected:
    // The types are registered before the test body opens the rig and asks for settings.
    AnimationExportPeer()
    {
        DetectableObjectType::RegisterTypes();
        SceneSettingsType::RegisterTypes();
    }

    // The animation as the Mesh Animations page adds it: the dialog on a new record, saved after OK.
    static void AddMeshAnimation(QuorvelObjectSettingsAccessor& object, const std::function<void(MeshAnimationSettingsDialog&)>& person)
    {
        MeshAnimationTracksDetector tracks;
        tracks.DetectTracks(Node("Body"));
        MeshAnimationSettings settings;
        settings.TimeInterval = GetCOREInterface()->GetAnimRange();
        // In these three fields 2 stands for "Use Object Setting".
        settings.MorphWholeObject = settings.ExportToSeparateFileInherited = settings.LinkToMainObjectInherited = 2;
        MeshAnimationSettingsDialog dialog(nullptr, "Add Mesh Animation", {}, {}, tracks.entries, 1, settings);
        ModalRun run{[&] {
            person(dialog);
            QuorvelTest::PressButton(&dialog, wxID_OK);
        }};
        // A fatal assertion returns from this helper alone, and the test body runs on; it also
        // requires the helper to return void.
        ASSERT_EQ(wxID_OK, run.Run(dialog));
        QuorvelMeshAnimationSettingsAccessor animation = object.CreateMeshAnimation();
        dialog.settings.Save(animation);
    }

    Ogre::SkeletonPtr ExportBody()
    {
        QuorvelSceneSettingsAccessor scene(true);
        scene.SetExportMeshes(true);
        scene.SetExportBinaryMeshes(true);
        QuorvelSceneExporterHandler handler;
        // Non-fatal checks, because a function that returns a value cannot use ASSERT. The caller
        // tests the returned pointer.
        EXPECT_TRUE(handler.Initialize(wxString::FromUTF8(folder.File("rig.scene")), false, scene));
        EXPECT_TRUE(handler.RunExport());
        IndexFolder();
        return Ogre::static_pointer_cast<Ogre::Skeleton>(
            Ogre::SkeletonManager::getSingleton().load("Body.skeleton", QuorvelTest::Peers));
    }
};

TEST_F(AnimationExportPeer, AnEditedAnimationIsSampledAsAskedAndLeavesItsExcludedBonesOut)
{
    OpenAnimatedRig();
    QuorvelObjectSettingsAccessor body = QuorvelSceneSettingsAccessor(true).GetObjectSettings(Node("Body"), true);
    AddMeshAnimation(body, [](MeshAnimationSettingsDialog& dialog) {
        EXPECT_EQ("Skin", dialog.GetTrackChoice()->GetStringSelection());
        dialog.GetRows().nameText->SetValue("Turn");
        dialog.GetRows().samplingChoice->SetStringSelection("Samples Per Second");
        // Four samples per second put a key every 0.25 s.
        dialog.GetRows().samplingText->SetValue("4");
        // boneTree takes the bone with its descendants, so this one line must also keep "Bip01
        // Finger" out of the tracks.
        dialog.GetBonesText()->SetValue("boneTree Bip01 Hand = exclude\r\n");
    });
    BipedMixerClips clips;
    ASSERT_TRUE(clips.Detect(Node("Body"), body));
    ASSERT_TRUE(clips.SyncMeshAnimations());

    Ogre::SkeletonPtr skeleton = ExportBody();
    ASSERT_TRUE(skeleton);
    ASSERT_TRUE(skeleton->hasBone("Bip01 Spine"));
    ASSERT_TRUE(skeleton->hasAnimation("Turn"));
    Ogre::Animation* turn = skeleton->getAnimation("Turn");
    // The new record took the scene's range, which is 4 s long. With both end points counted that
    // gives 4 * 4 + 1 = 17 keys.
    EXPECT_FLOAT_EQ(4.0f, turn->getLength());
    std::set<std::string> tracked;
    for (const auto& entry : turn->_getNodeTrackList()) {
        const Ogre::NodeAnimationTrack* track = entry.second;
        tracked.insert(skeleton->getBone(entry.first)->getName());
        ASSERT_EQ(17u, track->getNumKeyFrames()) << "a key every 0.25 s over 4 s";
        for (unsigned short key = 0; key < track->getNumKeyFrames(); ++key)
            EXPECT_NEAR(0.25f * key, track->getKeyFrame(key)->getTime(), 1e-4f);
    }
    // A bone that is not excluded must still have its track, or an animation without tracks would
    // pass the two checks below.
    EXPECT_TRUE(tracked.count("Bip01 Spine"));
    EXPECT_FALSE(tracked.count("Bip01 Hand"));
    EXPECT_FALSE(tracked.count("Bip01 Finger"));

    // The mixer's clips, the first of each name, with their own ranges.
    const struct {
        const char* name;
        // Lengths are in seconds at 4800 ticks each, so 6400 ticks are about 1.333 s.
        float length;
    } synced[] = {{"Walk", 1.0f}, {"Run", 1.0f}, {"Idle", 6400 / 4800.0f}};
    for (const auto& clip : synced) {
        ASSERT_TRUE(skeleton->hasAnimation(clip.name)) << clip.name;
        // Within one tick: the last key lies on the sampling grid.
        EXPECT_NEAR(clip.length, skeleton->getAnimation(clip.name)->getLength(), 1.01f / 4800) << clip.name;
    }
    // "Turn" and the three clips; a second clip of the same name exported as well would raise the
    // count.
    EXPECT_EQ(4u, skeleton->getNumAnimations());
}

}  // namespace
