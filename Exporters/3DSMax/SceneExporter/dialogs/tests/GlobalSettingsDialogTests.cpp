/*
 * Opens the global settings dialog on real controls and checks the way from the stored record to
 * the controls and back, the file that OK writes, and what a change does to a running renderer.
 * The record and the renderer are shared by the whole process, so the base fixture resets the
 * record and the scene before and after each test and sends the file to a temporary folder. Tests
 * either call ApplySettings directly or run the dialog modally with a function that sets controls
 * and presses a button. A derived fixture keeps the renderer running and counts resource changes,
 * which tells a plain save from a restart.
 */
#include "dialogs/GlobalSettingsDialog.h"
#include "dialogs/ApplicationControls.h"
#include "dialogs/SpinnerControl.h"
#include "renderer/QuorvelRenderer.h"
#include "renderer/QuorvelResourceManager.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

#include "MaxSdk/Interface.h"
#include "UserPrompts/UserPrompts.h"

#include "TestSupport/FileEnvironment.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/WxTestApplication.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>

#include <sstream>

using namespace Quorvel;
using namespace QuorvelTest;

namespace {

QUORVEL_FILE_ENVIRONMENT(new WxTestApplication);

// Every field of the record, so two records compare as a whole.
std::string Fields(const QuorvelGlobalSettings& s)
{
    // A field added to the record has to be added here too, or the comparisons will not notice it.
    // The stream prints floats with its default six significant digits, so smaller differences do
    // not show.
    std::ostringstream out;
    const auto sampling = [&out](const QuorvelGlobalSettings::AnimationSampling& a) {
        out << a.type << "/" << a.interval << " ";
    };
    // Texts that may be empty stand in brackets, so that an empty one is still visible in a
    // failure message.
    out << s.filePath << " " << s.detailedLogging << " " << s.upAxis << " [" << s.sceneScaleUnit << "] "
        << s.sceneScaleDivide << " ";
    sampling(s.skeletonAnimationSampling);
    sampling(s.vertexAnimationSampling);
    sampling(s.nodeAnimationSampling);
    out << "[" << s.ogreVersion << "] " << s.externalViewer << " " << s.runAfterExport << " [" << s.renderSystem
        << "] " << s.framesPerSecond << " " << s.sceneViewWindowWidth << "x" << s.sceneViewWindowHeight << " "
        << s.cameraMoveSpeed << " " << s.cameraNear << "-" << s.cameraFar << " " << s.materialViewAutoShow;
    return out.str();
}

// Registered for exactly its own lifetime. The manager is given the object's address, so a counter
// must not be copied or moved while it is in use.
struct RestartCounter : QuorvelResourceManager::ResourcesChangedListener {
    RestartCounter() { QuorvelResourceManager::GetInstance().AddResourcesChangedListener(this); }
    ~RestartCounter() override { QuorvelResourceManager::GetInstance().RemoveResourcesChangedListener(this); }
    void OnResourcesChanged() override { ++restarts; }
    int restarts = 0;
};

// The global settings at their defaults, kept in a folder of the test's own; every box recorded.
class GlobalSettings : public ::testing::Test {
protected:
    GlobalSettings()
    {
        GetCOREInterface()->ResetScene();
        // Assigning the defaults replaces the whole record, the path included, so the test's own
        // path has to be set after it. In the other order OK would write to the default path.
        Settings() = QuorvelGlobalSettings();
        Settings().filePath = wxString::FromUTF8(folder.File("QuorvelSceneExporterGlobalSettings.xml"));
        MessagePrompt::SetHandler([this](const MessagePrompt::Request& request) {
            boxes.push_back(request);
            return wxOK;
        });
    }
    ~GlobalSettings() override
    {
        // Taken off in the destructor's body, while the vector that the handler writes to still
        // exists; members are destroyed only after it.
        MessagePrompt::SetHandler(nullptr);
        Settings() = QuorvelGlobalSettings();
        GetCOREInterface()->ResetScene();
    }
    static QuorvelGlobalSettings& Settings() { return QuorvelGlobalSettings::GetInstance(); }
    // Runs the dialog modally; the answer sets its controls and ends it.
    static int Run(std::function<void(GlobalSettingsDialog&)> answer)
    {
        GlobalSettingsDialog dialog(nullptr);
        // The cast holds because the dialog above is the one being run. The answer is set up
        // before the modal loop starts and is called from inside it.
        ModalDialogAnswer answering([&answer](wxDialog* shown) { answer(*static_cast<GlobalSettingsDialog*>(shown)); });
        return RunModal(dialog);
    }
    static int RunOK(std::function<void(GlobalSettingsDialog&)> change = nullptr)
    {
        return Run([change](GlobalSettingsDialog& dialog) {
            // Calling an empty std::function throws, so RunOK without an argument has to skip it
            // and just press OK.
            if (change)
                change(dialog);
            PressButton(&dialog, wxID_OK);
        });
    }
    static void Spin(SpinnerControl* spinner, double value)
    {
        // Setting the value from code is followed by a spinner event sent by hand, so that the
        // dialog reacts as it does to a user. Tests that need the value only when OK is pressed
        // call SetValue alone.
        spinner->SetValue(value);
        spinner->SendSpinnerEvent();
    }

    TemporaryFolder folder;
    std::vector<MessagePrompt::Request> boxes;
};

TEST_F(GlobalSettings, SamplingEntriesAlwaysStoreAnIntervalAndReopenAsEntered)
{
    // Type 1 means samples per second and stores the reciprocal, so "4" gives 0.25 and "10" gives
    // 0.1. Type 0 is the interval in seconds, stored as entered. Zero, negative, empty,
    // non-numeric, overflowing and nan entries all fall back to 0.25 seconds, which reads as "4"
    // or "0.25" depending on the type. Without the fallback "0" would divide by zero, and "1e999"
    // would give an interval of 0 or infinity.
    const struct {
        int type;
        const char* text;
        float interval;
        const char* shown;
    } cases[] = {
        {1, "4", 0.25f, "4"},    {1, "0", 0.25f, "4"},       {1, "-2", 0.25f, "4"},   {1, "abc", 0.25f, "4"},
        {1, "1e999", 0.25f, "4"}, {1, "nan", 0.25f, "4"},    {1, "10", 0.1f, "10"},   {0, "0.5", 0.5f, "0.5"},
        {0, "0", 0.25f, "0.25"}, {0, "-0", 0.25f, "0.25"},   {0, "", 0.25f, "0.25"},  {0, "1e999", 0.25f, "0.25"},
        {0, "nan", 0.25f, "0.25"}, {0, "3", 3.0f, "3"},
    };
    for (const auto& c : cases) {
        {
            GlobalSettingsDialog dialog(nullptr);
            for (const auto* sampling : {&dialog.GetSkeletonSampling(), &dialog.GetVertexSampling(),
                                         &dialog.GetNodeSampling()}) {
                sampling->value->SetValue(c.text);
                sampling->type->SetSelection(c.type);
            }
            dialog.ApplySettings();
        }
        for (const auto* stored : {&Settings().skeletonAnimationSampling, &Settings().vertexAnimationSampling,
                                   &Settings().nodeAnimationSampling}) {
            EXPECT_EQ(c.type, stored->type) << c.text;
            EXPECT_FLOAT_EQ(c.interval, stored->interval) << c.text;
        }
        // A new dialog has only the stored interval to work from, so the text has to be derived
        // back. The reciprocal of 0.1f is not exactly 10, so it must be rounded to show as "10".
        GlobalSettingsDialog reopened(nullptr);
        EXPECT_EQ(c.shown, reopened.GetNodeSampling().value->GetValue()) << c.text;
        EXPECT_EQ(c.type, reopened.GetNodeSampling().type->GetSelection()) << c.text;
    }
}

TEST_F(GlobalSettings, StoredValuesTheChoicesDoNotOfferShowAsTheirDefaults)
{
    // Each value is one the controls cannot show: a rate for an interval of 0 would need a
    // division by zero, 7 is no sampling type or axis, and "Feet" differs in case from the units
    // offered.
    Settings().skeletonAnimationSampling = {1, 0.0f};
    Settings().vertexAnimationSampling = {7, 0.5f};
    Settings().sceneScaleUnit = "Feet";
    Settings().upAxis = 7;
    Settings().externalViewer = -1;
    GlobalSettingsDialog dialog(nullptr);
    EXPECT_EQ(0, dialog.GetSkeletonSampling().type->GetSelection()) << "an interval of 0 is seconds between samples";
    EXPECT_EQ("", dialog.GetSkeletonSampling().value->GetValue());
    EXPECT_EQ(0, dialog.GetVertexSampling().type->GetSelection());
    EXPECT_EQ(0, dialog.GetScaleUnit()->GetSelection()) << "units compare by case";
    // GTK keeps one button of a group checked: the first, which is what OK stores for such values.
    EXPECT_FALSE(dialog.GetUpAxisZ()->GetValue());
    EXPECT_FALSE(dialog.GetViewer()->GetValue());
    // Applying without touching a control stores what is shown, so the odd values are replaced and
    // not kept: "Feet" becomes the empty unit, and the axis and viewer become 0.
    dialog.ApplySettings();
    EXPECT_EQ("", Settings().sceneScaleUnit);
    EXPECT_EQ(0, Settings().upAxis);
    EXPECT_EQ(0, Settings().externalViewer);

    // The counterpart with values that are offered. They must show exactly, which also pins
    // "miles" to position 4 of the unit list.
    Settings().sceneScaleUnit = "miles";
    Settings().upAxis = 1;
    Settings().externalViewer = 1;
    GlobalSettingsDialog again(nullptr);
    EXPECT_EQ(4, again.GetScaleUnit()->GetSelection());
    EXPECT_TRUE(again.GetUpAxisZ()->GetValue());
    EXPECT_FALSE(again.GetUpAxisY()->GetValue());
    EXPECT_TRUE(again.GetViewer()->GetValue());
}

TEST_F(GlobalSettings, NearAndFarYieldToEachOtherAreWrittenAtOnceAndCancelRestoresEverything)
{
    Settings().cameraNear = 2;
    Settings().cameraFar = 50;
    Settings().ogreVersion = "1.12.10";
    Settings().detailedLogging = true;
    // Both turns of the loop are measured against this one snapshot. The second starts from what
    // the first left behind, so it relies on a complete restore as well.
    const std::string before = Fields(Settings());
    for (const bool closeBox : {false, true}) {
        const int result = Run([closeBox](GlobalSettingsDialog& dialog) {
            // With far at 50, a near of 80 is cut to 50. Near then goes to 10, and a far of 5 is
            // raised to 10. The control that was moved gives way, and the other keeps its value.
            Spin(dialog.GetCameraNear(), 80);
            EXPECT_DOUBLE_EQ(50, dialog.GetCameraNear()->GetValue()) << "near snaps back to far";
            EXPECT_FLOAT_EQ(50, Settings().cameraNear) << "written while the dialog is open";
            Spin(dialog.GetCameraNear(), 10);
            Spin(dialog.GetCameraFar(), 5);
            EXPECT_DOUBLE_EQ(10, dialog.GetCameraFar()->GetValue()) << "far snaps up to near";
            EXPECT_FLOAT_EQ(10, Settings().cameraNear);
            EXPECT_FLOAT_EQ(10, Settings().cameraFar);
            // These changes are still in the controls when the dialog is left. The comparison of
            // the whole record afterwards shows that none of them gets through.
            dialog.GetUpAxisZ()->SetValue(true);
            dialog.GetFrameRate()->SetValue(25);
            dialog.GetRunAfterExport()->SetValue(true);
            if (closeBox)
                dialog.Close();
            else
                PressButton(&dialog, wxID_CANCEL);
        });
        EXPECT_EQ(wxID_CANCEL, result);
        EXPECT_EQ(before, Fields(Settings())) << closeBox;
        EXPECT_FALSE(wxFileExists(Settings().filePath)) << "only OK writes the file";
    }
}

TEST_F(GlobalSettings, RadioPairsStayExclusive)
{
    Run([](GlobalSettingsDialog& dialog) {
        // Each pair is tried in both directions, one after the other, so the second row of a pair
        // has to undo what the first one chose.
        const struct {
            wxRadioButton* chosen;
            wxRadioButton* other;
        } pairs[] = {{dialog.GetUpAxisZ(), dialog.GetUpAxisY()}, {dialog.GetUpAxisY(), dialog.GetUpAxisZ()},
                     {dialog.GetViewer(), dialog.GetWinViewer()}, {dialog.GetWinViewer(), dialog.GetViewer()}};
        for (const auto& pair : pairs) {
            pair.chosen->SetValue(true);
            // SetValue sends no event, so the one a click would cause is built by hand and given
            // to the dialog.
            wxCommandEvent event(wxEVT_RADIOBUTTON, pair.chosen->GetId());
            event.SetEventObject(pair.chosen);
            dialog.GetEventHandler()->ProcessEvent(event);
            EXPECT_FALSE(pair.other->GetValue()) << pair.chosen->GetLabel();
        }
        PressButton(&dialog, wxID_CANCEL);
    });
}

// The plug-in's settings reader reads what OK wrote back as the record OK made.
TEST_F(GlobalSettings, OKWritesTheFileTheSettingsReaderReadsBackAsTheSameRecord)
{
    EXPECT_EQ(wxID_OK, RunOK([](GlobalSettingsDialog& dialog) {
                  dialog.GetUpAxisZ()->SetValue(true);
                  dialog.GetUpAxisY()->SetValue(false);
                  // Position 2 is "kilometers", as the reader's result below confirms.
                  dialog.GetScaleUnit()->SetSelection(2);
                  dialog.GetScaleDivide()->SetValue(2.5);
                  dialog.GetSkeletonSampling().value->SetValue("4");
                  dialog.GetSkeletonSampling().type->SetSelection(1);
                  dialog.GetVertexSampling().value->SetValue("0.5");
                  // Not a usable number, so the stored interval must be the fallback of 0.25 and
                  // the file must never hold nan.
                  dialog.GetNodeSampling().value->SetValue("nan");
                  dialog.GetFrameRate()->SetValue(25);
                  dialog.GetWindowWidth()->SetValue(640);
                  dialog.GetWindowHeight()->SetValue(480);
                  dialog.GetCameraMoveSpeed()->SetValue(0.125);
                  dialog.GetCameraNear()->SetValue(0.5);
                  dialog.GetCameraFar()->SetValue(2000);
                  dialog.GetAutoShowMaterialViewer()->SetValue(false);
                  dialog.GetViewer()->SetValue(true);
                  dialog.GetWinViewer()->SetValue(false);
                  dialog.GetRunAfterExport()->SetValue(true);
              }));
    EXPECT_TRUE(boxes.empty());
    // Read into a fresh record and not into the shared one, so a value missing from the file shows
    // up as a default that differs from what OK stored.
    QuorvelGlobalSettings read;
    ASSERT_TRUE(read.LoadFile(Settings().filePath));
    // Fields prints the path too. It is copied over, so that the comparison covers the settings
    // and not where they were loaded from.
    read.filePath = Settings().filePath;
    EXPECT_EQ(Fields(Settings()), Fields(read));
    // Equal records alone would also result if OK had ignored the controls, so some of the entered
    // values are checked by number.
    EXPECT_EQ(1, read.upAxis);
    EXPECT_EQ("kilometers", read.sceneScaleUnit);
    EXPECT_EQ(1, read.skeletonAnimationSampling.type);
    EXPECT_FLOAT_EQ(0.25f, read.skeletonAnimationSampling.interval);
    EXPECT_FLOAT_EQ(0.25f, read.nodeAnimationSampling.interval);
    EXPECT_EQ(25, read.framesPerSecond);
    EXPECT_EQ(1, read.externalViewer);
}

TEST_F(GlobalSettings, AnUnwritableSettingsFileIsToldNamingTheFile)
{
    // The folders in this path do not exist, so the file cannot be created. The dialog still ends
    // with OK, and the failure is told in a single box.
    Settings().filePath = wxString::FromUTF8(folder.File("missing/folder/settings.xml"));
    EXPECT_EQ(wxID_OK, RunOK());
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Quorvel Error", boxes[0].caption);
    EXPECT_TRUE(boxes[0].text.Contains(Settings().filePath)) << boxes[0].text;
}

// The renderer runs with a view enabled, so its frame timer runs.
class GlobalSettingsWithRenderer : public GlobalSettings {
protected:
    GlobalSettingsWithRenderer()
    {
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and does not
        // compile in a constructor. The base class has already reset the settings, so the renderer
        // starts from the defaults.
        EXPECT_TRUE(renderer.Initialize(RendererFull));
        renderer.CountedEnableRenderer();
    }
    ~GlobalSettingsWithRenderer() override
    {
        // Undoes the constructor in reverse: the counted enable is given back before the renderer
        // shuts down.
        renderer.CountedDisableRenderer();
        renderer.Shutdown(RendererFull);
    }
    QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
    RestartCounter counter;
};

TEST_F(GlobalSettingsWithRenderer, OKWithoutChangesSavesButLeavesTheRendererAlone)
{
    ASSERT_TRUE(renderer.HasRenderSystem());
    // The period is in milliseconds: 1000 / 20 frames per second gives 50.
    EXPECT_EQ(50, renderer.GetRenderTimerPeriod());
    EXPECT_EQ(wxID_OK, RunOK());
    EXPECT_TRUE(wxFileExists(Settings().filePath));
    EXPECT_EQ(0, counter.restarts);
    EXPECT_EQ(50, renderer.GetRenderTimerPeriod());
}

TEST_F(GlobalSettingsWithRenderer, AChangedFrameRateRetimesTheRunningTimer)
{
    EXPECT_EQ(wxID_OK, RunOK([](GlobalSettingsDialog& dialog) { dialog.GetFrameRate()->SetValue(25); }));
    // 1000 / 25 gives 40. The timer takes the new rate without a restart of the renderer.
    EXPECT_EQ(40, renderer.GetRenderTimerPeriod());
    EXPECT_EQ(0, counter.restarts);
}

TEST_F(GlobalSettingsWithRenderer, AFrameRateOfZeroFromTheFileOpensAndSavesAsItWas)
{
    folder.Write("zero.xml", "<settings><renderer framesPerSecond=\"0\"/></settings>");
    ASSERT_TRUE(Settings().LoadFile(wxString::FromUTF8(folder.File("zero.xml"))));
    ASSERT_EQ(0, Settings().framesPerSecond);
    // Loading the file changes only the record, so the running timer is told separately, as the
    // starting point for the checks below.
    renderer.RefreshRendererFrameRate();
    EXPECT_EQ(wxID_OK, RunOK());
    EXPECT_EQ(0, Settings().framesPerSecond);
    // A rate of 0 must not be used as a divisor; the timer then runs once a second. The record
    // keeps its 0, since OK without a change must not raise it to some lowest value of the
    // control.
    EXPECT_EQ(1000, renderer.GetRenderTimerPeriod());
    EXPECT_EQ(wxID_OK, RunOK([](GlobalSettingsDialog& dialog) { dialog.GetFrameRate()->SetValue(20); }));
    EXPECT_EQ(50, renderer.GetRenderTimerPeriod());
}

TEST_F(GlobalSettingsWithRenderer, RenderSystemChoicesRestartOnlyWhenAnotherSystemWouldRun)
{
    const std::vector<wxString>& names = renderer.GetRenderSystemNames();
    ASSERT_FALSE(names.empty());
    const wxString first = names[0];
    // Position 0 of the choice is "Default", stored as an empty name, and position n stands for
    // names[n - 1]. A null in either text column means the first available system, whose name is
    // known only at run time.
    const struct {
        const char* stored;
        int chosen;  // -1 leaves the choice as the dialog shows it
        bool sceneHasSettings;
        const char* expectedStored;
    } cases[] = {
        // A Windows render system stays stored while the choice is left at "Default".
        {"Direct3D9 Rendering Subsystem", -1, false, "Direct3D9 Rendering Subsystem"},
        {"Direct3D9 Rendering Subsystem", 1, false, nullptr},
        {"", 1, false, nullptr},
        {nullptr, 0, false, ""},
        {"", 1, true, nullptr},
    };
    for (const auto& c : cases) {
        Settings().renderSystem = c.stored ? wxString(c.stored) : first;
        // Removes the settings node that an earlier row may have put into the scene.
        GetCOREInterface()->ResetScene();
        if (c.sceneHasSettings)
            ASSERT_TRUE(QuorvelSceneSettingsAccessor(true).HoldsObject());
        const int chosen = c.chosen;
        EXPECT_EQ(wxID_OK, RunOK([chosen](GlobalSettingsDialog& dialog) {
                      if (chosen >= 0)
                          dialog.GetRenderSystem()->SetSelection(chosen);
                  }));
        EXPECT_EQ(c.expectedStored ? wxString(c.expectedStored) : first, Settings().renderSystem);
        EXPECT_EQ(0, counter.restarts) << "the first render system runs already";
        EXPECT_EQ(first, renderer.GetRenderSystemName());
    }
    // With a single render system there is nothing to switch to, so the restart check below does
    // not apply.
    if (names.size() < 2)
        return;
    Settings().renderSystem.clear();
    GetCOREInterface()->ResetScene();
    // Position 2 is names[1], a system other than the running one, so this is the one choice here
    // that must cause a restart, and exactly one.
    EXPECT_EQ(wxID_OK, RunOK([](GlobalSettingsDialog& dialog) { dialog.GetRenderSystem()->SetSelection(2); }));
    EXPECT_EQ(1, counter.restarts);
    EXPECT_EQ(names[1], renderer.GetRenderSystemName());
}

}  // namespace
