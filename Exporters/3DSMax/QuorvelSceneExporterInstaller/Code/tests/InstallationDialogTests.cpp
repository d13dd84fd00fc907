// The installation dialog under a real display, its prompts and details window answered through the
// seams: labels per mode, the boxes after an OGRE version change, and runs of both modes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/modalhook.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>

#include "TestSupport/FileEnvironment.h"
#include "TestSupport/WindowLayout.h"
#include "TestSupport/WxTestApplication.h"
#include "Installer/InstallationDetailsDialog.h"
#include "Installer/InstallationDialog.h"
#include "InstallerMachine.h"

namespace {

// wxWidgets needs an application object before windows can be created, so it is set up for the
// whole test program and not by each fixture.
QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxApplication);

using namespace Quorvel;
using QuorvelTest::AnsweredMessages;

// Answers the details window when it would be shown, keeping its title and text.
class DetailsShown : public wxModalDialogHook {
public:
    // The hook works from registration until the destructor unregisters it, so a DetailsShown has
    // to be in scope before the run whose window it should catch.
    DetailsShown() { Register(); }
    ~DetailsShown() override { Unregister(); }
    // One entry is added to each per window caught, so the two stay in step and keep growing over
    // several runs in one test.
    std::vector<std::string> titles, texts;

protected:
    // wxWidgets calls this before a modal dialog appears. Returning wxID_NONE lets the dialog go
    // on as usual; any other value becomes the result of ShowModal and the window is never
    // displayed.
    int Enter(wxDialog* dialog) override {
        auto* details = dynamic_cast<QuorvelInstallationDetailsDialog*>(dialog);
        if (!details) return wxID_NONE;
        // Title and text are copied out now because the dialog may be gone by the time the test
        // looks at them.
        titles.push_back(details->GetTitle().ToStdString(wxConvUTF8));
        texts.push_back(details->GetTextControl()->GetValue().ToStdString(wxConvUTF8));
        return wxID_OK;
    }
    // The base class declares this as pure virtual, so it must be defined although there is
    // nothing to undo.
    void Exit(wxDialog*) override {}
};

std::string Text(const wxString& text) { return text.ToStdString(wxConvUTF8); }

// A box counts only when it is ticked and enabled, so a disabled box gives false whatever its
// tick. Results keep the order of the boxes, which lets tests compare by position.
std::vector<bool> Ticked(const std::vector<wxCheckBox*>& boxes) {
    std::vector<bool> ticked;
    for (wxCheckBox* box : boxes) ticked.push_back(box->GetValue() && box->IsEnabled());
    return ticked;
}

class InstallationDialogTest : public ::testing::Test {
protected:
    // ProcessWindowEvent runs the handlers before it returns, so a test can check the outcome on
    // the next line without an event loop.
    void Send(wxEventType type, int id) {
        wxCommandEvent event(type, id);
        event.SetEventObject(dialog.FindWindow(id));
        dialog.ProcessWindowEvent(event);
    }
    // Only the event is sent; the radio button itself is not selected. The handler must therefore
    // take the mode from the event's id, 2 for install and 3 for uninstall.
    void ChooseMode(int mode) { Send(wxEVT_RADIOBUTTON, mode == 0 ? 2 : 3); }
    void ChooseOgreVersion(int row) {
        // SetSelection changes the row without raising an event, so the choice event has to be
        // sent separately for the dialog to react.
        static_cast<wxChoice*>(dialog.FindWindow(1))->SetSelection(row);
        Send(wxEVT_CHOICE, 1);
    }
    void Run() { Send(wxEVT_BUTTON, 0); }
    std::string Label(int id) { return Text(dialog.FindWindow(id)->GetLabel()); }

    // The machine must be declared before the dialog: members are built in order, and the dialog
    // looks at the registry and the package files while it is being constructed.
    QuorvelTest::InstallerMachine machine;
    QuorvelInstallationDialog dialog;
};

TEST_F(InstallationDialogTest, LabelsFollowTheMode) {
    struct Expected {
        const char* title;
        const char* about;
        const char* hostGroup;
        const char* otherGroup;
        const char* details;
        const char* action;
    };
    const Expected modes[] = {
        {"Install Quorvel", "This tool will install the Quorvel Scene Exporter for each of the selected 3DS Max versions.",
         "3DS Max Versions to Install", "Other Files to Install", "Show installation details", "&Install"},
        {"Uninstall Quorvel",
         "This tool will uninstall the Quorvel Scene Exporter for each of the selected 3DS Max versions.",
         "3DS Max Versions to Uninstall", "Other Files to Uninstall", "Show uninstallation details", "&Uninstall"}};
    int heights[2] = {0, 0};
    // The rounds run in modes 0, 1 and 0 again. Round 0 sends no event and so checks the state the
    // dialog opens in; round 2 shows that going back restores the first labels and layout.
    for (int round = 0; round < 3; ++round) {
        const int mode = round % 2;
        if (round > 0) ChooseMode(mode);
        EXPECT_EQ(mode, dialog.GetMode());
        const Expected& expected = modes[mode];
        EXPECT_EQ(expected.title, Text(dialog.GetTitle()));
        EXPECT_EQ(expected.about, Text(dialog.GetAboutText()->GetLabel()));
        EXPECT_EQ(expected.hostGroup, Text(dialog.GetHostVersionGroup()->GetStaticBox()->GetLabel()));
        EXPECT_EQ(expected.otherGroup, Text(dialog.GetOtherFilesGroup()->GetStaticBox()->GetLabel()));
        EXPECT_EQ(expected.details, Text(dialog.GetDetailsCheckBox()->GetLabel()));
        EXPECT_EQ(expected.action, Label(0));
        EXPECT_EQ(mode == 0, dialog.GetOgreVersionGroup()->GetStaticBox()->IsShown());
        EXPECT_EQ(mode == 0, dialog.GetOtherFilesGroup()->GetStaticBox()->IsShown());
        EXPECT_EQ(mode == 0, dialog.FindWindow(1)->IsShown());
        // The first two rounds record a height for each mode. The third compares with the first,
        // so a window that kept its smaller size after returning to install mode would fail.
        if (round < 2)
            heights[mode] = dialog.GetSize().GetHeight();
        else
            EXPECT_EQ(heights[0], dialog.GetSize().GetHeight());
    }
    EXPECT_LT(heights[1], heights[0]) << "the window shrinks without the install-only groups";
    EXPECT_GE(dialog.GetSize().GetWidth(), 200);
    EXPECT_EQ("&Close", Label(wxID_OK));
}

TEST_F(InstallationDialogTest, PluginBoxesAreRecomputedWhenTheOgreVersionChanges) {
    // Positions follow the order of the boxes: index 0 is 3DS Max 2011 and index 3 is 3DS Max
    // Design 2010. Design 2010 has a plug-in package for Ogre 1.7 only, so its box is the one that
    // changes between the two lists.
    const std::vector<bool> ogre17 = {true, false, false, true, false, false, false, false};
    const std::vector<bool> ogre18 = {true, false, false, false, false, false, false, false};
    ASSERT_EQ(8u, dialog.GetPluginCheckBoxes().size());
    EXPECT_EQ("3DS Max Design 2011", Text(dialog.GetPluginCheckBoxes()[1]->GetLabel()));
    EXPECT_EQ("3DS Max 9", Text(dialog.GetPluginCheckBoxes()[7]->GetLabel()));
    EXPECT_EQ(ogre17, Ticked(dialog.GetPluginCheckBoxes()));
    std::vector<std::string> others;
    for (wxCheckBox* box : dialog.GetOtherCheckBoxes()) others.push_back(Text(box->GetLabel()));
    EXPECT_EQ((std::vector<std::string>{"Quorvel Viewers", "cg.dll (3.0.0016)", "cgD3D9.dll (3.0.0016)",
                                        "cgGL.dll (3.0.0016)", "Help File"}),
              others);

    // One box of each kind is unticked and the help file's package is deleted, so that the version
    // change shows which boxes are judged afresh. The plug-in box comes back ticked, losing the
    // user's choice, while the viewer box stays unticked and the help file stays ticked.
    dialog.GetPluginCheckBoxes()[0]->SetValue(false);
    dialog.GetOtherCheckBoxes()[0]->SetValue(false);
    std::remove(machine.Work("QuorvelSceneExporter.htb").c_str());
    ChooseOgreVersion(1);
    EXPECT_EQ(ogre18, Ticked(dialog.GetPluginCheckBoxes()));
    // The other files were judged once, at the start.
    EXPECT_EQ((std::vector<bool>{false, true, true, true, true}), Ticked(dialog.GetOtherCheckBoxes()));
    // Changing the mode alone leaves the plug-in boxes as they were. The next version change
    // recomputes them in uninstall mode too.
    ChooseMode(1);
    EXPECT_EQ(ogre18, Ticked(dialog.GetPluginCheckBoxes()));
    ChooseOgreVersion(0);
    EXPECT_EQ(ogre17, Ticked(dialog.GetPluginCheckBoxes()));
}

// A host whose registry folder is the filesystem root is offered disabled and unticked, its reason in
// its label; in both modes every control and text of the window shows whole.
TEST_F(InstallationDialogTest, AHostThatCannotTakeThePluginSaysWhyAndEveryTextShows) {
    machine.WriteRegistry("/", machine.Design2010());
    // The dialog was built before the registry was rewritten, so the states must be refreshed
    // first and the labels, which show the reason, updated after.
    dialog.RefreshItemStates(true);
    dialog.UpdateLabels();
    wxCheckBox* rooted = dialog.GetPluginCheckBoxes()[0];
    EXPECT_FALSE(rooted->IsEnabled());
    EXPECT_FALSE(rooted->GetValue());
    EXPECT_EQ("3DS Max 2011 (its folder / is not used: it is the filesystem root)", Text(rooted->GetLabel()));
    EXPECT_TRUE(dialog.GetPluginCheckBoxes()[3]->IsEnabled()) << "the other host is offered as before";

    dialog.Show();
    for (int mode : {0, 1}) {
        ChooseMode(mode);
        // Layout and painting happen through pending events, so the loop gives the window about a
        // tenth of a second of processing before it is captured and measured.
        for (int round = 0; round < 10; ++round) {
            wxMilliSleep(10);
            wxYield();
        }
        QuorvelTest::SaveWindowImage(&dialog, "Installer_" + std::to_string(mode));
        // The problems are joined into one string so that a failure prints the complete list
        // instead of stopping at the first.
        std::string problems;
        for (const std::string& problem : QuorvelTest::LayoutProblems(&dialog)) problems += problem + "\n";
        EXPECT_EQ("", problems) << "mode " << mode;
    }
    dialog.Hide();
}

TEST_F(InstallationDialogTest, ARunNeedsAHostVersion) {
    // The boxes are cleared once, before the loop, which works because a mode change does not tick
    // them again.
    for (wxCheckBox* box : dialog.GetPluginCheckBoxes()) box->SetValue(false);
    for (int mode : {0, 1}) {
        ChooseMode(mode);
        // A new recorder for each mode starts with an empty list, so the count of one belongs to
        // this run alone.
        AnsweredMessages answers;
        Run();
        ASSERT_EQ(1u, answers.Shown().size());
        EXPECT_EQ(mode == 0 ? "You must select at least one 3DS Max version to install."
                            : "You must select at least one 3DS Max version to uninstall.",
                  Text(answers.Shown()[0].text));
        EXPECT_EQ(mode == 0 ? "Quorvel Installation Error" : "Quorvel Uninstallation Error", Text(answers.Shown()[0].caption));
        EXPECT_EQ(wxOK | wxICON_INFORMATION | wxCENTRE, answers.Shown()[0].style);
    }
    EXPECT_FALSE(std::filesystem::exists(machine.Host2011() + "plugins/QuorvelSceneExporter.gup"));
}

TEST_F(InstallationDialogTest, InstallingAndUninstallingEveryTickedHost) {
    // A read-only viewer is already in place, so the run succeeds only if the copy can replace a
    // file that lacks write permission.
    std::ofstream(machine.Host2011() + "QuorvelViewer") << "read-only copy";
    ::chmod((machine.Host2011() + "QuorvelViewer").c_str(), 0444);
    {
        AnsweredMessages answers;
        Run();
        ASSERT_EQ(1u, answers.Shown().size());
        EXPECT_EQ("The Quorvel Scene Exporter was successfully installed.\n", Text(answers.Shown()[0].text));
        EXPECT_EQ("Quorvel Installation Finished", Text(answers.Shown()[0].caption));
    }
    // The shared files must be identical in both hosts, whereas the plug-in checked below comes
    // from the package folder of the host's own version.
    for (const std::string& host : {machine.Host2011(), machine.Design2010()}) {
        EXPECT_EQ(machine.Package("Viewers/QuorvelViewer/x64/QuorvelViewer"), QuorvelTest::ReadFile(host + "QuorvelViewer"));
        EXPECT_EQ(machine.Package("QuorvelSceneExporter.htb"), QuorvelTest::ReadFile(host + "help/QuorvelSceneExporter.htb"));
    }
    EXPECT_EQ(machine.Package("Exporters/Max2010-Ogre1.7.x-x64/QuorvelSceneExporter.gup"),
              QuorvelTest::ReadFile(machine.Design2010() + "plugins/QuorvelSceneExporter.gup"));

    ChooseMode(1);
    dialog.GetDetailsCheckBox()->SetValue(true);
    AnsweredMessages answers;
    DetailsShown details;
    Run();
    // Each host brings its own prompt, in the order of the boxes, so Design 2010 is the second.
    ASSERT_EQ(2u, answers.Shown().size());
    EXPECT_EQ("3DS Max Design 2010 will be started as part of the uninstall process.\n\nAfter 3DS Max Design 2010 starts, close it.",
              Text(answers.Shown()[1].text));
    // With the details box ticked the outcome appears in this window; the two messages counted
    // above are both start prompts, so no separate "finished" box was shown.
    ASSERT_EQ(1u, details.texts.size());
    EXPECT_EQ("Quorvel Unnstallation Details", details.titles[0]);
    const std::string& text = details.texts[0];
    // The title has 39 characters and the line under it 58 dashes; the install title in the next
    // test has 37 and gets 55. Both fit one and a half dashes per character, rounded down.
    const std::string heading = "The Quorvel Scene Exporter was successfully uninstalled.\n\n"
                                "Quorvel Uninstallation for 3DS Max 2011\n" +
                                std::string(58, '-') + "\n     Plugin Files\n          -Executed command: \"" +
                                machine.Host2011() + "3dsmax\"\n";
    // Only the beginning is compared exactly. The per-file lines after it are checked by
    // searching, so this test does not fix their complete list.
    EXPECT_EQ(heading, text.substr(0, heading.size()));
    EXPECT_NE(std::string::npos, text.find("\n     Quorvel Viewers\n          -Deleted file '" + machine.Design2010() +
                                           "QuorvelViewer'.\n"));
    EXPECT_NE(std::string::npos, text.find("\n     Help File\n          -Deleted file '"));
    EXPECT_FALSE(std::filesystem::exists(machine.Design2010() + "QuorvelWinViewer"));
    // Uninstalling leaves the Cg libraries in the host folder, unlike the viewers.
    EXPECT_TRUE(std::filesystem::exists(machine.Design2010() + "cgGL.dll"));
}

TEST_F(InstallationDialogTest, AFailedHostSkipsItsOtherFilesAndTheNextHostGoesOn) {
    // A folder with content stands where the plug-in file should go. A file cannot be copied over
    // it, so the first host fails whatever permissions the tests run with.
    std::filesystem::create_directories(machine.Host2011() + "plugins/QuorvelSceneExporter.gup/kept");
    AnsweredMessages answers;
    DetailsShown details;
    Run();
    // On errors the details window opens even though its box is not ticked, and it takes the place
    // of the message box.
    EXPECT_TRUE(answers.Shown().empty());
    ASSERT_EQ(1u, details.texts.size());
    EXPECT_EQ("Quorvel Installation Details", details.titles[0]);
    // Without the details box the text holds just the failures, so the successful copies into
    // Design 2010 are left out. The whole string is compared to prove that.
    EXPECT_EQ("Errors were encountered while installing the Quorvel Scene Exporter.\n\n"
              "Quorvel Installation for 3DS Max 2011\n" +
                  std::string(55, '-') +
                  "\n"
                  "     Plugin Files\n"
                  "          -Failure: Could not copy file 'Exporters/Max2011-Ogre1.7.x-x64/QuorvelSceneExporter.gup'.\n"
                  "\n",
              details.texts[0]);
    EXPECT_FALSE(std::filesystem::exists(machine.Host2011() + "QuorvelViewer"));
    EXPECT_TRUE(std::filesystem::exists(machine.Host2011() + "plugins/QuorvelSceneExporter.gup/kept"));
    EXPECT_TRUE(std::filesystem::exists(machine.Design2010() + "QuorvelViewer"));

    // With details: the skipping note sits in the failed host's group.
    dialog.GetDetailsCheckBox()->SetValue(true);
    // The blocking folder is still there, so the first host fails again and the same run can be
    // seen with full details.
    Run();
    ASSERT_EQ(2u, details.texts.size());
    // The full report starts directly with the first host's heading, without the sentence about
    // errors that opens the short one.
    EXPECT_EQ(0u, details.texts[1].find("Quorvel Installation for 3DS Max 2011\n"));
    EXPECT_NE(std::string::npos, details.texts[1].find("\n     -Skipping installation of other files.\n\n"
                                                       "Quorvel Installation for 3DS Max Design 2010\n"));
}

TEST_F(InstallationDialogTest, UninstallStopsWhenTheHostIsRefusedOrFails) {
    // The Design 2010 program is set to exit with code 1 and to leave the marker file alone. This
    // matters only in the second run, since the first one is refused before a host starts.
    machine.SetHostProgram(machine.Design2010(), 1, false);
    ChooseMode(1);
    // Cancel is the answer to each prompt of the first run. Refusing one host does not end the
    // run: the second is still asked and reports its own failure.
    AnsweredMessages refuse(wxCANCEL);
    DetailsShown details;
    Run();
    ASSERT_EQ(1u, details.texts.size());
    const std::string& text = details.texts[0];
    EXPECT_EQ(0u, text.find("Errors were encountered while installing the Quorvel Scene Exporter.\n\n"));
    EXPECT_NE(std::string::npos, text.find("-Failure: You must allow 3DS Max 2011 to be started.\n"));
    EXPECT_NE(std::string::npos, text.find("-Failure: You must allow 3DS Max Design 2010 to be started.\n"));
    EXPECT_TRUE(machine.HostRuns(machine.Host2011()).empty());
    EXPECT_EQ("Quorvel Unnstallation Details", details.titles[0]);

    // The refusing recorder is still in scope, so the second run depends on this newer one
    // supplying the answer.
    AnsweredMessages allow(wxOK);
    // The viewer is put in place so that finding it afterwards proves the deletion step was
    // skipped for the failed host.
    std::ofstream(machine.Design2010() + "QuorvelViewer") << "installed";
    Run();
    ASSERT_EQ(2u, details.texts.size());
    // The report lists failures only, and 3DS Max 2011 now ends well, so its heading must be
    // absent. The line break in the search text ties it to the end of a heading.
    EXPECT_EQ(std::string::npos, details.texts[1].find("3DS Max 2011\n"));
    EXPECT_NE(std::string::npos, details.texts[1].find("-Failure: Could not execute command: \"" + machine.Design2010() + "3dsmax\"\n"));
    // The marker stays after a failed host run, and so do the files that would have been deleted
    // next.
    EXPECT_TRUE(std::filesystem::exists(machine.Design2010() + "Quorvel-Uninstall.txt"));
    EXPECT_TRUE(std::filesystem::exists(machine.Design2010() + "QuorvelViewer"));
}

// The details window as a run with its box ticked opens it, at its default size, after an install
// (0) and after an uninstall (1): the whole text box and "&Close" in sight.
class InstallationDetailsLayout : public InstallationDialogTest, public ::testing::WithParamInterface<int> {};

TEST_P(InstallationDetailsLayout, ShowsEveryControlAtItsDefaultSize) {
    AnsweredMessages answers;
    // Something installed, for the uninstall to remove.
    if (GetParam() == 1) Run();
    // The mode is set after the preparing run, which therefore installs while the dialog is still
    // in its opening mode.
    ChooseMode(GetParam());
    dialog.GetDetailsCheckBox()->SetValue(true);
    dialog.Show();
    std::vector<std::string> problems;
    // The callback gets the window while it is really displayed, so its layout can be measured. It
    // must call EndModal, or the Run below would never return. The problems are stored outside the
    // callback because the window closes before they are checked.
    QuorvelTest::ModalDialogAnswer answer([&](wxDialog* details) {
        problems = QuorvelTest::LookAtWindow(details, Text(details->GetTitle()));
        details->EndModal(wxID_OK);
    });
    Run();
    // If the window never opened, the list of problems would be empty too; the count keeps that
    // from passing as a good layout.
    EXPECT_EQ(1, answer.TimesShown());
    EXPECT_EQ("", QuorvelTest::JoinLines(problems));
    dialog.Hide();
}

// The function turns the parameter into a readable test name, so results show Install and
// Uninstall instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Runs, InstallationDetailsLayout, ::testing::Values(0, 1),
                         [](const auto& info) { return std::string(info.param == 0 ? "Install" : "Uninstall"); });

TEST(InstallationDetailsDialogTest, ShowsTheTextUnwrappedInAResizableWindow) {
    // The 400-character line is far wider than the window, and the line breaks must come back
    // unchanged from the control, which rules out wrapping by inserted breaks.
    const std::string text = "Quorvel Installation for 3DS Max 2011\n" + std::string(400, 'x') + "\n";
    for (bool uninstall : {false, true}) {
        QuorvelInstallationDetailsDialog details(nullptr, text, uninstall);
        EXPECT_EQ(uninstall ? "Quorvel Unnstallation Details" : "Quorvel Installation Details", Text(details.GetTitle()));
        EXPECT_EQ("QuorvelInstallationDetailsDialog", Text(details.GetName()));
        EXPECT_TRUE(details.HasFlag(wxRESIZE_BORDER) && details.HasFlag(wxMAXIMIZE_BOX));
        wxTextCtrl* control = details.GetTextControl();
        EXPECT_EQ(text, Text(control->GetValue()));
        // wxHSCROLL gives a multi-line control a horizontal scroll bar instead of wrapping long
        // lines, which keeps paths in the report on one line.
        EXPECT_TRUE(control->HasFlag(wxTE_MULTILINE) && control->HasFlag(wxTE_READONLY) && control->HasFlag(wxHSCROLL));
        EXPECT_FALSE(control->IsEditable());
        EXPECT_EQ("&Close", Text(details.FindWindow(wxID_OK)->GetLabel()));
    }
}

}  // namespace
