/*
 * Exports a sample scene in a live session and checks the progress window through its widgets. The
 * helpers look the window up among wxWidgets' top-level windows, then its controls by type and
 * label. The order matters: the window is read after the export returns and before Close is
 * pressed, since the last checks expect it gone.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "MaxSdk/Interface.h"
#include "MaxSdk/WindowHandle.h"
#include "PluginSession.h"
#include "TestSupport/WxTestApplication.h"

// The sample rig exported by the host program's session over its main window, as a user exports it:
// the progress window follows the run, stays with its report, and gives the host back on Close.
namespace {

class ExportProgressWindowTest : public PluginTest::PluginSessionTest {};

// Null when no shown window has the name, or when the one that has it is not a dialog. The test
// relies on both answers: a window after the run, null after Close.
wxDialog* ShownProgressWindow()
{
    for (wxWindow* window : wxTopLevelWindows) {
        if (window->IsShown() && window->GetName() == "ProgressDialog")
            return dynamic_cast<wxDialog*>(window);
    }
    return nullptr;
}

// Looks at direct children only, in child order: a control nested in a panel would not be found.
template <class Control>
std::vector<Control*> ChildrenOf(wxWindow* window)
{
    std::vector<Control*> found;
    for (wxWindow* child : window->GetChildren()) {
        if (auto* control = dynamic_cast<Control*>(child))
            found.push_back(control);
    }
    return found;
}

bool HasLabel(wxWindow* window, const wxString& label)
{
    for (wxStaticText* text : ChildrenOf<wxStaticText>(window)) {
        if (text->IsShown() && text->GetLabel() == label)
            return true;
    }
    return false;
}

TEST_F(ExportProgressWindowTest, TheWindowHoldsTheRunsLinesEndsFinishedAndCloseGivesTheHostBack)
{
    // Checked before Start, so that a run without a display is skipped before the session begins.
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "the progress window is a window";
    Start();
    OpenSample();
    std::string error;
    ASSERT_TRUE(session.MergeScene(PluginTest::SamplePath("SampleRigExportSettings.hostscene"), error)) << error;
    wxWindow* mainWindow = MaxSdk::WindowOf(GetCOREInterface()->GetMAXHWnd());
    ASSERT_NE(nullptr, mainWindow);

    ASSERT_TRUE(session.Export(folder.File("out/SampleRig.scene"), false, error)) << error;
    wxDialog* progress = ShownProgressWindow();
    ASSERT_NE(nullptr, progress) << "the window stays once the run has ended";
    EXPECT_FALSE(mainWindow->IsEnabled()) << "the host waits for Close";

    const std::vector<wxTextCtrl*> logs = ChildrenOf<wxTextCtrl>(progress);
    ASSERT_EQ(1u, logs.size());
    const std::string log = logs[0]->GetValue().utf8_string();
    // Position 0 means the log opens with this line; the finds below accept their text anywhere.
    EXPECT_EQ(0u, log.find("Started export on ")) << log;
    EXPECT_NE(std::string::npos, log.find("Finished export on ")) << log;
    EXPECT_NE(std::string::npos, log.find("Exporting mesh 2 of 2")) << log;
    // The ground's material is the node's own and a slot of the arm's: one material, no clash.
    EXPECT_EQ(std::string::npos, log.find(" is not written")) << log;

    EXPECT_TRUE(HasLabel(progress, "Export finished"));
    const std::vector<wxGauge*> gauges = ChildrenOf<wxGauge>(progress);
    // The count is asserted first because the loop below would pass on an empty list.
    ASSERT_EQ(2u, gauges.size());
    for (wxGauge* gauge : gauges)
        EXPECT_EQ(gauge->GetRange(), gauge->GetValue());

    wxButton* close = nullptr;
    for (wxButton* button : ChildrenOf<wxButton>(progress)) {
        // GetLabelText drops mnemonic marks, so a button labelled "&Close" matches too.
        if (button->IsShown() && button->GetLabelText() == "Close")
            close = button;
    }
    ASSERT_NE(nullptr, close);
    QuorvelTest::PressButton(progress, close->GetId());
    // Pending events are handled before the window is looked for again; progress and close are not
    // used after this.
    QuorvelTest::WxTestApplication::DispatchPending();
    EXPECT_TRUE(mainWindow->IsEnabled());
    EXPECT_EQ(nullptr, ShownProgressWindow());
}

}  // namespace
