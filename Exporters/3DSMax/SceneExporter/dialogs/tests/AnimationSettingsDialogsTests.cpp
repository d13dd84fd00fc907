/*
 * Drives the mesh and node animation dialogs as a person would and checks the records they leave
 * behind. A test builds a record, opens a dialog on it, sets controls, sends the events that go
 * with them and presses OK inside a ModalRun, then reads dialog.settings and often reopens a
 * dialog on the result. Bone rule text and the loading and saving of records are also tested
 * directly. The fixture opens the same animated rig for each test, which supplies the bones and
 * the time range, and it collects the message boxes.
 */
#include "dialogs/BoneRulesText.h"
#include "dialogs/ChooseObjectsDialog.h"
#include "dialogs/IncludeExcludeBoneDialog.h"
#include "dialogs/MeshAnimationSettingsDialog.h"
#include "dialogs/NodeAnimationSettingsDialog.h"
#include "dialogs/SpinnerControl.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

#include "DialogTestScript.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/UserActions.h"
#include "TestSupport/FileEnvironment.h"
#include "TestSupport/WindowLayout.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <cmath>

using namespace Quorvel;
using namespace QuorvelDialogTest;
using QuorvelTest::PressButton;

namespace {

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

// Each entry's number equals its position, so the tests use the same index for the list and for
// the kind of track.
const std::vector<MeshAnimationTrack> kAllTracks = {
    {0, "", "Object"}, {1, "morpher", "Morpher"}, {2, "physique", "Physique"}, {3, "skin", "Skin"}};

// A new animation's record as the Mesh Animations page builds it.
MeshAnimationSettings NewMeshAnimation()
{
    MeshAnimationSettings settings;
    settings.TimeInterval = GetCOREInterface()->GetAnimRange();
    // The root start begins at the start of the range, as in a record for which no other start has
    // been chosen.
    settings.AnimatedRootStartTime = settings.TimeInterval.Start();
    // The value 2 opens as "Use Object Setting" in the three choices, which the test of a new
    // animation checks.
    settings.MorphWholeObject = settings.ExportToSeparateFileInherited = settings.LinkToMainObjectInherited = 2;
    return settings;
}

// Apart from the range the fields keep their defaults, and the tests rely on the flags being off.
NodeAnimationSettings NewNodeAnimation()
{
    NodeAnimationSettings settings;
    settings.TimeInterval = GetCOREInterface()->GetAnimRange();
    return settings;
}

// Converted to UTF-8 so that it compares directly with the literals in the tests.
std::string Selected(const wxChoice* choice)
{
    return choice->GetStringSelection().utf8_string();
}

// Selecting an entry from code raises no event, so the choice event is sent as well; without it
// the dialog would not enable its dependent controls. An unknown entry ends this helper but not
// the calling test.
void Choose(wxDialog& dialog, wxChoice* choice, const char* entry)
{
    ASSERT_TRUE(choice->SetStringSelection(entry)) << entry;
    PressButton(&dialog, choice->GetId(), wxEVT_CHOICE);
}

class AnimationDialogs : public ::testing::Test {
protected:
    // The rig must be open before a test asks for Node("Body") or a bone, or for the animation
    // range.
    void SetUp() override { OpenAnimatedRig(); }

    // Opens the mesh dialog on the record, lets the person work it and presses OK; the result.
    int EditMesh(MeshAnimationSettings& settings, const std::function<void(MeshAnimationSettingsDialog&)>& person,
                 int track = 3)
    {
        // "Other" is the name already taken, against which the dialog checks the entered one.
        MeshAnimationSettingsDialog dialog(nullptr, "Edit Mesh Animation", {}, {"Other"}, kAllTracks, track, settings);
        ModalRun run{[&] {
            person(dialog);
            PressButton(&dialog, wxID_OK);
        }};
        const int result = run.Run(dialog);
        // The record is copied back whatever the result, so a test that needs an accepted OK has
        // to check the returned value.
        settings = dialog.settings;
        return result;
    }
    // The texts shown in message boxes are collected in boxes, which a test clears between its
    // cases.
    RecordedMessages messages;
};

TEST_F(AnimationDialogs, BoneRulesReadBackFromTheirLinesAndBadLinesAreDropped)
{
    // A null bone means that the line gives no rule. The keyword and the word after the equals
    // sign are read without regard to case, and spaces, tabs and a trailing carriage return do not
    // count. The last equals sign ends the name, so "Name = with # marks" stays whole. A word
    // other than include excludes, as "anything" shows, while a missing word, name or bone drops
    // the line.
    const struct {
        const char* line;
        const char* bone;
        bool allow;
        bool recursive;
    } cases[] = {
        {"boneTree Bip01 Hand = include", "Bip01 Hand", true, true},
        {"bone Bip01 Spine=EXCLUDE", "Bip01 Spine", false, false},
        {"  BONETREE \t Bip01 Spine =  Include\r", "Bip01 Spine", true, true},
        {"bone Bip01 Spine = anything", "Bip01 Spine", false, false},
        {"bone Name = with # marks=exclude", "Name = with # marks", false, false},
        {"bone Name = with # marks = include", "Name = with # marks", true, false},
        {"bones Bip01 Spine = include", nullptr, false, false},
        {"bone Missing = include", nullptr, false, false},
        {"bone Bip01 Spine include", nullptr, false, false},
        {"bone #Bip01 Spine = include", nullptr, false, false},
        {"bone = include", nullptr, false, false},
        {"bone Bip01 Spine =", nullptr, false, false},
        {"Bip01", nullptr, false, false},
        {"bone", nullptr, false, false},
        {"", nullptr, false, false},
    };
    for (const auto& c : cases) {
        const std::vector<AllowExportBoneEntry> rules = ParseBoneRules(wxString::FromUTF8(c.line));
        // Fatal, because the checks below read rules[0].
        ASSERT_EQ(c.bone ? 1u : 0u, rules.size()) << c.line;
        if (!c.bone)
            continue;
        EXPECT_EQ(Node(c.bone), rules[0].bone) << c.line;
        EXPECT_EQ(c.allow, rules[0].allow) << c.line;
        EXPECT_EQ(c.recursive, rules[0].recursive) << c.line;
    }

    // The two flags are allow and recursive: recursive writes boneTree in place of bone. Order and
    // names must survive the way to text and back, even for the name that contains an equals sign.
    const std::vector<AllowExportBoneEntry> rules = {
        {Node("Bip01 Spine"), true, false}, {Node("Name = with # marks"), false, true}, {Node("Bip01"), true, true}};
    const wxString text = FormatBoneRules(rules);
    EXPECT_EQ("bone Bip01 Spine=include\nboneTree Name = with # marks=exclude\nboneTree Bip01=include\n", text);
    EXPECT_EQ(rules, ParseBoneRules(text));

    // Ten thousand lines with Windows line breaks, every other one no rule.
    wxString many;
    // Odd numbers give the valid rule, so half of the lines count, and the last one, 9999, is
    // among them. Reading it back shows that the end of a long text is reached.
    for (int i = 0; i < 10000; ++i)
        many += i % 2 ? "bone Bip01 Hand = exclude\r\n" : "bone Nothing = exclude\r\n";
    const std::vector<AllowExportBoneEntry> read = ParseBoneRules(many);
    ASSERT_EQ(5000u, read.size());
    EXPECT_EQ(Node("Bip01 Hand"), read.back().bone);
}

TEST_F(AnimationDialogs, ANewMeshAnimationOpensWithTheSceneRangeAndObjectSettings)
{
    const MeshAnimationSettings settings = NewMeshAnimation();
    // Track 1 is the morpher, so the choice must open there and not on the first entry.
    MeshAnimationSettingsDialog dialog(nullptr, "Add Mesh Animation", {}, {}, kAllTracks, 1, settings);
    const AnimationSettingsRows& rows = dialog.GetRows();
    EXPECT_EQ("MeshAnimationSettingsDialog", dialog.GetName());
    EXPECT_EQ("Morpher", Selected(dialog.GetTrackChoice()));
    EXPECT_EQ(0, rows.startSpinner->GetValue());
    // Spinner values are ticks: 19200 at 4800 ticks per second is the rig's range of 4 s.
    EXPECT_EQ(19200, rows.endSpinner->GetValue());
    for (wxChoice* choice : {rows.samplingChoice, dialog.GetMorphWholeObjectChoice(),
                             dialog.GetSeparateSkeletonChoice(), dialog.GetLinkToMainChoice()})
        EXPECT_EQ("Use Object Setting", Selected(choice));
    EXPECT_EQ("None", Selected(rows.timeScalingChoice));
    // Without scaling there is no factor to enter, and with the object's sampling there is no
    // rate, so both fields start disabled.
    EXPECT_FALSE(rows.timeScaleSpinner->IsThisEnabled());
    EXPECT_FALSE(rows.samplingText->IsEnabled());
    EXPECT_EQ("0", rows.samplingText->GetValue());
    EXPECT_EQ("", dialog.GetBonesText()->GetValue());
}

// Shown at its default size, every control of the dialog has room and its whole text, OK and Cancel
// among them.
TEST_F(AnimationDialogs, AddMeshAnimationShowsEveryControlWhole)
{
    MeshAnimationSettingsDialog dialog(nullptr, "Add Mesh Animation", {}, {}, kAllTracks, 1, NewMeshAnimation());
    dialog.Show();
    // Ten rounds of 10 ms give the pending size and paint events a chance to be handled before the
    // window is measured and its picture is saved.
    for (int round = 0; round < 10; ++round) {
        wxMilliSleep(10);
        wxYield();
    }
    QuorvelTest::SaveWindowImage(&dialog, "Add_Mesh_Animation");
    std::string problems;
    // Joined into one string, so that a failure lists all problems at once.
    for (const std::string& problem : QuorvelTest::LayoutProblems(&dialog))
        problems += problem + "\n";
    EXPECT_EQ("", problems);
    EXPECT_TRUE(dialog.FindWindow(wxID_OK)->IsShown());
    dialog.Hide();
}

TEST_F(AnimationDialogs, TheTrackKindDecidesWhichMorphAndSkeletonControlsAreEnabled)
{
    // Morph whole object, export as morph, bones, add bone, separate file, link, override, root start.
    const struct {
        // The Object track leaves just the first control enabled and Morpher just the second,
        // whatever the other choices say. Physique and Skin open the bone and skeleton controls.
        // There "No" for the separate skeleton disables the link, and the root start follows its
        // override box.
        int track;
        const char* separate;
        bool override;
        std::vector<bool> enabled;
    } cases[] = {
        {0, "Use Object Setting", true, {true, false, false, false, false, false, false, false}},
        {1, "Yes", true, {false, true, false, false, false, false, false, false}},
        {2, "Yes", true, {false, true, true, true, true, true, true, true}},
        {3, "Use Object Setting", false, {false, true, true, true, true, true, true, false}},
        {3, "No", true, {false, true, true, true, true, false, true, true}},
    };
    for (const auto& c : cases) {
        // Opened on track 0 and switched afterwards, so that the handler of the track choice is
        // tested and not just the initial state.
        MeshAnimationSettingsDialog dialog(nullptr, "Edit Mesh Animation", {}, {}, kAllTracks, 0, NewMeshAnimation());
        dialog.GetTrackChoice()->SetSelection(c.track);
        PressButton(&dialog, MeshAnimationSettingsDialog::ID_TRACK, wxEVT_CHOICE);
        Choose(dialog, dialog.GetSeparateSkeletonChoice(), c.separate);
        dialog.GetOverrideRootStartBox()->SetValue(c.override);
        PressButton(&dialog, MeshAnimationSettingsDialog::ID_OVERRIDE_ROOT_START, wxEVT_CHECKBOX);
        // The order matches the list above the cases.
        const std::vector<bool> enabled = {dialog.GetMorphWholeObjectChoice()->IsEnabled(),
                                           dialog.GetExportAsMorphBox()->IsEnabled(),
                                           dialog.GetBonesText()->IsEnabled(),
                                           dialog.GetAddBoneButton()->IsEnabled(),
                                           dialog.GetSeparateSkeletonChoice()->IsEnabled(),
                                           dialog.GetLinkToMainChoice()->IsEnabled(),
                                           dialog.GetOverrideRootStartBox()->IsEnabled(),
                                           dialog.GetRootStartSpinner()->IsThisEnabled()};
        EXPECT_EQ(c.enabled, enabled) << c.track << " " << c.separate;
    }
}

TEST_F(AnimationDialogs, SamplingAndScalingAreStoredInSecondsAndReopenAsEntered)
{
    // Each case is an entry, the stored record and what a reopened dialog shows. Four samples per
    // second become type 1 with 1 / 4 = 0.25 s. An interval of 0 means the object's setting, so
    // "0", an empty text, "-0" and "nan" reopen that way, while -2 is kept. "0.5s" is read up to
    // the letter. "None" and "Normalize" store a factor of 0 whatever the spinner holds.
    const struct {
        const char* sampling;
        const char* text;
        const char* scaling;
        double scale;
        int storedType;
        float storedInterval;
        const char* storedScaleType;
        float storedScale;
        const char* reopenedSampling;
        const char* reopenedText;
        const char* reopenedScaling;
    } cases[] = {
        {"Samples Per Second", "4", "None", 5, 1, 0.25f, "", 0, "Samples Per Second", "4", "None"},
        {"Samples Per Second", "0", "Scale", 0, 0, 0, "", 0, "Use Object Setting", "0", "None"},
        {"Samples Per Second", "", "Scale", 2.5, 0, 0, "", 2.5f, "Use Object Setting", "0", "Scale"},
        {"Samples Per Second", "-0", "Length", 3, 0, 0, "length", 3, "Use Object Setting", "0", "Length"},
        {"Seconds Between Samples", "0", "Normalize", 7, 0, 0, "normalize", 0, "Use Object Setting", "0", "Normalize"},
        {"Seconds Between Samples", "-2", "None", 0, 0, -2, "", 0, "Seconds Between Samples", "-2", "None"},
        {"Seconds Between Samples", "0.5s", "None", 0, 0, 0.5f, "", 0, "Seconds Between Samples", "0.5", "None"},
        {"Seconds Between Samples", "nan", "None", 0, 0, 0, "", 0, "Use Object Setting", "0", "None"},
        {"Use Object Setting", "4", "None", 0, 0, 0, "", 0, "Use Object Setting", "0", "None"},
    };
    for (const auto& c : cases) {
        MeshAnimationSettings settings = NewMeshAnimation();
        // OK refuses an empty name, so each record needs one before its other values can be
        // tested.
        settings.AnimationName = "Walk";
        ASSERT_EQ(wxID_OK, EditMesh(settings, [&](MeshAnimationSettingsDialog& d) {
                      const AnimationSettingsRows& rows = d.GetRows();
                      Choose(d, rows.samplingChoice, c.sampling);
                      rows.samplingText->SetValue(c.text);
                      Choose(d, rows.timeScalingChoice, c.scaling);
                      rows.timeScaleSpinner->SetValue(c.scale);
                  }))
            << c.text;
        EXPECT_EQ(c.storedType, settings.SampleType) << c.sampling << " " << c.text;
        // A rate is stored as its reciprocal, so this also catches a division by an entered zero.
        EXPECT_FLOAT_EQ(c.storedInterval, settings.SampleInterval) << c.sampling << " " << c.text;
        EXPECT_EQ(c.storedScaleType, settings.TimeScaleType) << c.scaling;
        EXPECT_FLOAT_EQ(c.storedScale, settings.TimeScale) << c.scaling;
        MeshAnimationSettingsDialog reopened(nullptr, "Edit Mesh Animation", {}, {}, kAllTracks, 0, settings);
        const AnimationSettingsRows& rows = reopened.GetRows();
        EXPECT_EQ(c.reopenedSampling, Selected(rows.samplingChoice)) << c.sampling << " " << c.text;
        EXPECT_EQ(c.reopenedText, rows.samplingText->GetValue()) << c.sampling << " " << c.text;
        // "Scale" has no type text of its own. With an empty type the factor decides: 2.5 reopens
        // as "Scale" and 0 as "None".
        EXPECT_EQ(c.reopenedScaling, Selected(rows.timeScalingChoice)) << c.scaling;
        // The factor can be entered for "Scale" and "Length" alone.
        EXPECT_EQ(std::string(c.reopenedScaling) == "Scale" || std::string(c.reopenedScaling) == "Length",
                  rows.timeScaleSpinner->IsThisEnabled());
    }
    // Both numbers lie outside the range of a double, so a plain conversion gives an infinity. As
    // seconds it would be stored as it is; as a rate its reciprocal would be 0. Just a finite
    // result is asked for here.
    for (const char* overflowing : {"1e999", "-1e999"}) {
        for (const char* sampling : {"Samples Per Second", "Seconds Between Samples"}) {
            MeshAnimationSettings settings = NewMeshAnimation();
            settings.AnimationName = "Walk";
            EditMesh(settings, [&](MeshAnimationSettingsDialog& d) {
                Choose(d, d.GetRows().samplingChoice, sampling);
                d.GetRows().samplingText->SetValue(overflowing);
            });
            EXPECT_TRUE(std::isfinite(settings.SampleInterval)) << sampling << " " << overflowing;
        }
    }

    // A stored "scale" type opens as "Scale" and is stored back as the empty type.
    MeshAnimationSettings settings = NewMeshAnimation();
    settings.AnimationName = "Walk";
    // Unlike the empty type of the table above, this record names the type in words.
    settings.TimeScaleType = "scale";
    settings.TimeScale = 2;
    EditMesh(settings, [](MeshAnimationSettingsDialog& d) {
        EXPECT_EQ("Scale", Selected(d.GetRows().timeScalingChoice));
    });
    EXPECT_EQ("", settings.TimeScaleType);
    EXPECT_EQ(2.0f, settings.TimeScale);
}

TEST_F(AnimationDialogs, OkTellsTheFirstFailedCheckAndFocusesItsControl)
{
    // A null text means that OK is accepted. "OTHER" meets the taken name "Other", so names are
    // compared without regard to case. An end frame of 0 equals the start and is refused, while 1
    // is the shortest range that passes.
    const struct {
        const char* name;
        int endFrame;
        const char* told;
    } cases[] = {
        {"", 120, "Animation name required."},
        {"OTHER", 120, "There is already an animation with this name. Please enter a unique name."},
        {"Walk", 0, "The start frame must be less than the end frame."},
        {"Walk", 1, nullptr},
    };
    // Both dialogs must give the same messages and focus the same rows, so the cases run once for
    // each.
    for (int node = 0; node < 2; ++node) {
        for (const auto& c : cases) {
            messages.boxes.clear();
            std::unique_ptr<QuorvelDialog> dialog;
            // Points into the dialog that the unique_ptr owns, so it is valid until the end of the
            // round.
            const AnimationSettingsRows* rows = nullptr;
            if (node) {
                auto* made = new NodeAnimationSettingsDialog(nullptr, "Edit Node Animation", {"Other"}, NewNodeAnimation());
                rows = &made->GetRows();
                dialog.reset(made);
            } else {
                auto* made = new MeshAnimationSettingsDialog(nullptr, "Edit Mesh Animation", {}, {"Other"}, kAllTracks,
                                                             0, NewMeshAnimation());
                rows = &made->GetRows();
                dialog.reset(made);
            }
            wxWindow* focused = nullptr;
            ModalRun run{[&] {
                rows->nameText->SetValue(c.name);
                // The spinner takes ticks, so the frame number is multiplied.
                rows->endSpinner->SetValue(c.endFrame * GetTicksPerFrame());
                PressButton(dialog.get(), wxID_OK);
                // Read while the dialog is still running, since closing it would move the focus
                // elsewhere.
                focused = wxWindow::FindFocus();
            }};
            // A refused OK does not close the dialog, and the run then ends with wxID_CANCEL.
            EXPECT_EQ(c.told ? wxID_CANCEL : wxID_OK, run.Run(*dialog)) << c.name;
            EXPECT_EQ(c.told ? std::vector<std::string>{std::string("Data Entry Error: ") + c.told}
                             : std::vector<std::string>{},
                      messages.boxes)
                << node << " " << c.name;
            // Of the three messages just the one about the range mentions frames. The spinner is
            // made of several windows, so the focus may rest on a child such as its edit box.
            if (c.told && std::string(c.told).find("frame") != std::string::npos)
                EXPECT_TRUE(focused && (focused == rows->startSpinner || rows->startSpinner->IsDescendant(focused)))
                    << node;
            else if (c.told)
                EXPECT_EQ(rows->nameText, focused) << node << " " << c.name;
        }
    }
}

TEST_F(AnimationDialogs, TheRootStartAndTheRecordsOwnRangeSurviveAnEdit)
{
    MeshAnimationSettings settings = NewMeshAnimation();
    settings.AnimationName = "Long";
    // The range starts before and ends after the scene's range of 0 to 19200 ticks, so limits
    // taken from the scene alone would cut it.
    settings.TimeInterval = Interval(-1600, 24000);
    settings.AnimatedRootStartTime = 800;
    settings.Looped = true;
    settings.UseAnimationStartTime = true;
    ASSERT_EQ(wxID_OK, EditMesh(settings, [](MeshAnimationSettingsDialog& d) {
                  EXPECT_EQ(800, d.GetRootStartSpinner()->GetValue()) << "shown with the override off";
                  // Frames past the scene's end but within the animation's own range are taken.
                  MaxSdk::TypeText(d.GetRows().endSpinner->GetEditBox(), "140");
              }));
    // The override is off and its spinner disabled, yet the stored start must not be reset by OK.
    EXPECT_EQ(800, settings.AnimatedRootStartTime);
    EXPECT_FALSE(settings.OverrideAnimatedRootStartTime);
    // The start was not touched, so the negative value must come back exactly.
    EXPECT_EQ(-1600, settings.TimeInterval.Start());
    EXPECT_EQ(140 * GetTicksPerFrame(), settings.TimeInterval.End());
    EXPECT_TRUE(settings.Looped);
    EXPECT_TRUE(settings.UseAnimationStartTime);

    NodeAnimationSettings node = NewNodeAnimation();
    node.AnimationName = "Long";
    // Nothing is edited here: opening the record and pressing OK must not cut its end to the
    // scene's 19200 ticks.
    node.TimeInterval = Interval(0, 24000);
    NodeAnimationSettingsDialog dialog(nullptr, "Edit Node Animation", {}, node);
    ModalRun run{[&] { PressButton(&dialog, wxID_OK); }};
    ASSERT_EQ(wxID_OK, run.Run(dialog));
    EXPECT_EQ(24000, dialog.settings.TimeInterval.End());
}

TEST_F(AnimationDialogs, AddBoneAppendsItsRuleOnALineOfItsOwn)
{
    const ObjectAccessorSet bones = {Node("Bip01 Spine"), Node("Bip01 Hand")};
    MeshAnimationSettings settings = NewMeshAnimation();
    settings.AnimationName = "Walk";
    MeshAnimationSettingsDialog dialog(nullptr, "Edit Mesh Animation", bones, {}, kAllTracks, 3, settings);
    ModalRun run{[&] {
        // The text ends without a line break, so the added rule would run into this line if none
        // were put in front of it.
        dialog.GetBonesText()->SetValue("bone Bip01 Spine=include");
        PressButton(&dialog, MeshAnimationSettingsDialog::ID_ADD_BONE);
        PressButton(&dialog, MeshAnimationSettingsDialog::ID_ADD_BONE);
        PressButton(&dialog, wxID_OK);
    }};
    int nested = 0;
    // Counts the dialogs as they open. The first press opens the bone dialog as 1, whose choose
    // button opens the object list as 2 before the rest of that branch runs. The second press
    // opens the bone dialog as 3, which is cancelled and must add nothing.
    run.nested = [&](wxDialog* shown) {
        ++nested;
        if (auto* bone = dynamic_cast<IncludeExcludeBoneDialog*>(shown)) {
            if (nested == 1) {
                // Runs the object list to its end through this same callback, so the bone is known
                // when the lines below go on.
                PressButton(bone, IncludeExcludeBoneDialog::ID_CHOOSE);
                bone->GetExcludeButton()->SetValue(true);
                bone->GetDescendantsBox()->SetValue(true);
                PressButton(bone, wxID_OK);
            } else {
                PressButton(bone, wxID_CANCEL);
            }
            return;
        }
        auto* chooser = static_cast<ChooseObjectsDialog*>(shown);
        // The list offers the two bones handed to the dialog, not all nodes of the scene.
        EXPECT_EQ(2u, chooser->GetObjectList()->GetCount());
        chooser->GetObjectList()->SetStringSelection("Bip01 Hand");
        PressButton(chooser, wxID_OK);
    };
    ASSERT_EQ(wxID_OK, run.Run(dialog));
    EXPECT_EQ("bone Bip01 Spine=include\nboneTree Bip01 Hand=exclude\n", dialog.GetBonesText()->GetValue());
    // The outer parentheses keep the commas of the braces from splitting the macro's arguments.
    EXPECT_EQ((std::vector<AllowExportBoneEntry>{{Node("Bip01 Spine"), true, false}, {Node("Bip01 Hand"), false, true}}),
              dialog.settings.AllowExportBones);
}

TEST_F(AnimationDialogs, RecordsLoadAndSaveEveryFieldButTheUpdateCounter)
{
    QuorvelObjectSettingsAccessor object = QuorvelSceneSettingsAccessor(true).GetObjectSettings(Node("Body"), true);
    // The values travel through two records: saved to source, loaded from it and saved to target.
    QuorvelMeshAnimationSettingsAccessor source = object.CreateMeshAnimation(), target = object.CreateMeshAnimation();
    MeshAnimationSettings mesh = NewMeshAnimation();
    mesh.TrackName = "skin";
    mesh.AnimationName = "Walk";
    mesh.SampleType = 1;
    mesh.SampleInterval = 0.25f;
    mesh.AllowExportBones = {{Node("Bip01 Hand"), false, true}};
    mesh.Save(source);
    // Set to a value of its own, so that a counter written by Save would show.
    target.SetUpdateCounter(7);
    MeshAnimationSettings loaded;
    loaded.Load(source);
    loaded.Save(target);
    EXPECT_EQ(7, target.GetUpdateCounter());
    MeshAnimationValues written = target.GetValues();
    // Made equal before the comparison, because Save leaves the counter alone and it would differ
    // by design.
    written.UpdateCounter = mesh.UpdateCounter;
    EXPECT_TRUE(written == mesh);

    QuorvelNodeAnimationSettingsAccessor node = object.CreateNodeAnimation();
    NodeAnimationSettings values = NewNodeAnimation();
    values.AnimationName = "Turn";
    values.RotationInterpolationType = "spherical";
    values.Enabled = true;
    values.Save(node);
    NodeAnimationSettings back;
    back.Load(node);
    // The counter is left out for the node record as well.
    back.UpdateCounter = values.UpdateCounter;
    EXPECT_TRUE(back == values);
}

TEST_F(AnimationDialogs, ANodeAnimationKeepsItsInterpolationsAndFlags)
{
    {
        NodeAnimationSettingsDialog dialog(nullptr, "Add Node Animation", {}, NewNodeAnimation());
        EXPECT_EQ("NodeAnimationSettingsDialog", dialog.GetName());
        // Lower bounds, as the contents may need more room with other fonts.
        EXPECT_GE(dialog.GetSize().x, 380);
        EXPECT_GE(dialog.GetSize().y, 456);
        EXPECT_EQ("Use Object Setting", Selected(dialog.GetTranslationChoice()));
        EXPECT_EQ("Use Object Setting", Selected(dialog.GetRotationChoice()));
        EXPECT_EQ("Use Object Setting", Selected(dialog.GetRows().samplingChoice));
        EXPECT_EQ("None", Selected(dialog.GetRows().timeScalingChoice));
        for (wxCheckBox* box : {dialog.GetEnabledBox(), dialog.GetLoopedBox(), dialog.GetUseStartTimeBox(),
                                dialog.GetCopyFirstKeyBox()})
            EXPECT_FALSE(box->GetValue());
        EXPECT_EQ(19200, dialog.GetRows().endSpinner->GetValue());
    }
    // The record holds the lower-case word, and the object's setting is stored as an empty text.
    const struct {
        const char* translation;
        const char* rotation;
        const char* storedTranslation;
        const char* storedRotation;
    } cases[] = {
        {"Linear", "Spherical", "linear", "spherical"},
        {"Spline", "Default", "spline", "default"},
        {"Use Object Setting", "Use Object Setting", "", ""},
    };
    for (const auto& c : cases) {
        NodeAnimationSettings settings = NewNodeAnimation();
        settings.AnimationName = "Turn";
        NodeAnimationSettingsDialog dialog(nullptr, "Edit Node Animation", {}, settings);
        ModalRun run{[&] {
            Choose(dialog, dialog.GetTranslationChoice(), c.translation);
            Choose(dialog, dialog.GetRotationChoice(), c.rotation);
            Choose(dialog, dialog.GetRows().samplingChoice, "Samples Per Second");
            // Choosing a sampling of its own must enable the field, which is disabled for the
            // object's setting.
            EXPECT_TRUE(dialog.GetRows().samplingText->IsEnabled());
            dialog.GetRows().samplingText->SetValue("10");
            dialog.GetEnabledBox()->SetValue(true);
            dialog.GetLoopedBox()->SetValue(true);
            PressButton(&dialog, wxID_OK);
        }};
        ASSERT_EQ(wxID_OK, run.Run(dialog));
        EXPECT_EQ(c.storedTranslation, dialog.settings.TranslationInterpolationType);
        EXPECT_EQ(c.storedRotation, dialog.settings.RotationInterpolationType);
        // Ten samples per second are stored as 0.1 s. That value is not exact in a float, yet the
        // reopened dialog must show "10" and not a long fraction.
        EXPECT_FLOAT_EQ(0.1f, dialog.settings.SampleInterval);
        EXPECT_TRUE(dialog.settings.Enabled);
        EXPECT_TRUE(dialog.settings.Looped);
        EXPECT_FALSE(dialog.settings.UseAnimationStartTime);
        NodeAnimationSettingsDialog reopened(nullptr, "Edit Node Animation", {}, dialog.settings);
        EXPECT_EQ(c.translation, Selected(reopened.GetTranslationChoice()));
        EXPECT_EQ(c.rotation, Selected(reopened.GetRotationChoice()));
        EXPECT_EQ("10", reopened.GetRows().samplingText->GetValue());
    }
    // A text the table does not know opens as the object's setting and is stored back empty.
    NodeAnimationSettings settings = NewNodeAnimation();
    settings.AnimationName = "Turn";
    // "spline" is a word for translations but not for rotations, so the rotation choice does not
    // know it.
    settings.RotationInterpolationType = "spline";
    NodeAnimationSettingsDialog dialog(nullptr, "Edit Node Animation", {}, settings);
    EXPECT_EQ("Use Object Setting", Selected(dialog.GetRotationChoice()));
    ModalRun run{[&] { PressButton(&dialog, wxID_OK); }};
    ASSERT_EQ(wxID_OK, run.Run(dialog));
    EXPECT_EQ("", dialog.settings.RotationInterpolationType);
}

}  // namespace
