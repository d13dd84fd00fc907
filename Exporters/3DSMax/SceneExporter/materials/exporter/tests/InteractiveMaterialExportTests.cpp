/*
 * Runs the interactive material export from end to end, with a handler answering the file prompt
 * and a plain frame acting as the host's main window. One test exports a list with repeats and
 * checks the script, the progress window and the state left behind; the other cancels the prompt.
 * The fixture installs the frame and the handler before each test and removes them afterwards,
 * closing a progress window that is still open first.
 */
#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/gauge.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MaterialConversionSuite.h"
#include "MaterialScriptPeer.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/StdMat.h"
#include "MaxSdk/WindowHandle.h"
#include "TestSupport/FileEnvironment.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/WxTestApplication.h"
#include "UserPrompts/UserPrompts.h"
#include "dialogs/ApplicationControls.h"
#include "dialogs/ProgressDialog.h"
#include "export/ExportInProgress.h"
#include "materials/MaterialExporter.h"
#include "renderer/ScopedRendererPause.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

// The materials of a list exported into the script the user names, with the run shown in a progress
// window over the host's main window.
namespace {

using namespace Quorvel;
using namespace QuorvelTest;

QUORVEL_FILE_ENVIRONMENT(new WxTestApplication);

class InteractiveMaterialExport : public MaterialConversionSuite {
protected:
    InteractiveMaterialExport() : mainWindow(new wxFrame(nullptr, wxID_ANY, "host"))
    {
        mainWindow->Show();
        GetCOREInterface()->SetMAXHWnd(MaxSdk::HandleOf(mainWindow));
        // With the parent's name included, the brick in the arm's slot becomes "Arm/Brick" and
        // differs from the plain "Brick".
        QuorvelSceneSettingsAccessor(true).SetIncludeParentMaterialName(true);
        // The answer is read when the prompt opens, so a test can still change it after
        // construction. The enabled state must be noted here too, as it holds only while the
        // prompt is open.
        FilePrompt::SetHandler([this](const FilePrompt::Request& request) {
            requests.push_back(request);
            hostEnabledWhileChoosing = mainWindow->IsEnabled();
            return FilePrompt::Answer{answer, folder.File("chosen.material")};
        });
    }
    ~InteractiveMaterialExport() override
    {
        // The handler captures this fixture, so it must be gone before the fixture is.
        FilePrompt::SetHandler({});
        // A failed ASSERT leaves the test early with the window still open; it is closed here so
        // that the next test starts without one.
        if (ProgressDialog::activeDialog)
            PressButton(ProgressDialog::activeDialog, wxID_OK);
        GetCOREInterface()->SetMAXHWnd(nullptr);
        mainWindow->Destroy();
        // A wxWidgets frame is not deleted at once by Destroy, so pending work is run to let it go
        // now.
        WxTestApplication::DispatchPending();
    }
    StdMat* Material(const char* name)
    {
        auto* material = held.Hold(new StdMat());
        material->SetName(name);
        return material;
    }

    MaxSdk::SceneFixture host;
    TemporaryFolder folder;
    wxFrame* mainWindow;
    int answer = wxID_OK;
    std::vector<FilePrompt::Request> requests;
    bool hostEnabledWhileChoosing = true;
    MaxSdk::HeldTargets held;
};

TEST_F(InteractiveMaterialExport, TheChosenScriptHoldsEachMaterialOnceAndTheWindowReportsTheRun)
{
    StdMat* brick = Material("Brick");
    auto multi = std::make_unique<MultiMtl>();
    multi->SetName("Arm");
    multi->SetHeldElsewhere(true);
    multi->SetNumSubMtls(2);
    multi->SetSubMtl(0, Material("Skin"));
    multi->SetSubMtl(1, brick);

    // The brick twice in the list, and once more as a slot of the arm under the arm's name.
    MaterialExporter::ExportMaterialsWithDialog({{nullptr, brick}, {nullptr, multi.get()}, {nullptr, brick}}, 0);

    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("Choose File", requests[0].message);
    EXPECT_EQ("Ogre Material (*.material)|*.material", requests[0].wildcard);
    EXPECT_EQ(wxFD_SAVE, requests[0].style);
    EXPECT_EQ(mainWindow, requests[0].parent);
    EXPECT_FALSE(hostEnabledWhileChoosing);

    const std::string script = folder.Read("chosen.material");
    for (const char* name : {"material Brick", "material Arm/Skin", "material Arm/Brick"}) {
        EXPECT_NE(std::string::npos, script.find(name)) << name << "\n" << script;
        // The first and last hits are the same only if the name occurs once. "material Brick" does
        // not match inside "material Arm/Brick", because "Arm/" stands between the words.
        EXPECT_EQ(script.find(name), script.rfind(name)) << name;
    }
    const ScriptVerdict verdict = ParseMaterialScript(script, "InteractiveExport");
    EXPECT_TRUE(verdict.Accepted()) << verdict.Text() << script;
    // The export's own state has to be released as soon as the run ends, although the progress
    // window is still open.
    EXPECT_FALSE(ExportInProgress::IsSet());
    EXPECT_EQ(0, ScopedRendererPause::GetPauseCount());

    ProgressDialog* progress = ProgressDialog::activeDialog;
    // An ASSERT, since the lines below use the pointer.
    ASSERT_NE(nullptr, progress);
    EXPECT_EQ("Quorvel Material Exporter", progress->GetTitle());
    EXPECT_EQ("Export finished", progress->GetTotalText()->GetLabel());
    EXPECT_EQ(progress->GetTotalGauge()->GetRange(), progress->GetTotalGauge()->GetValue());
    const std::string log = progress->GetLogText()->GetValue().utf8_string();
    EXPECT_EQ(0u, log.find("Started export on ")) << log;
    // Three list entries expand to four references: the brick twice on its own, Arm/Skin and
    // Arm/Brick. The set drops the repeated brick, which leaves three to count.
    EXPECT_NE(std::string::npos, log.find("Exporting material 3 of 3\n")) << log;
    EXPECT_NE(std::string::npos, log.find("Finished export on ")) << log;
    EXPECT_FALSE(mainWindow->IsEnabled()) << "the host waits for Close";
    // Pressing the button is what gives the host back, so its state is checked on both sides of
    // it.
    PressButton(progress, wxID_OK);
    EXPECT_TRUE(mainWindow->IsEnabled());
}

TEST_F(InteractiveMaterialExport, ACancelledChoiceWritesNothingAndShowsNothing)
{
    // The handler still returns a path with this answer, so the test shows that the result alone
    // stops the export.
    answer = wxID_CANCEL;
    MaterialExporter::ExportMaterialsWithDialog({{nullptr, Material("Brick")}}, 0);
    // One request proves that the prompt was really reached and the export did not end before it.
    EXPECT_EQ(1u, requests.size());
    EXPECT_FALSE(wxFileExists(folder.File("chosen.material")));
    EXPECT_EQ(nullptr, ProgressDialog::activeDialog);
    EXPECT_TRUE(mainWindow->IsEnabled());
    // The pause starts before the prompt, so the early return has to release it as well.
    EXPECT_EQ(0, ScopedRendererPause::GetPauseCount());
}

}  // namespace
