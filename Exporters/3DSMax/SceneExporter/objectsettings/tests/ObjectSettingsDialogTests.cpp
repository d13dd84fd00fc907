/*
 * Drives the object settings dialog with recording pages, which log their load and save calls, so
 * a test can compare the exact order in which the dialog used them. Open tells the shared
 * recording type which pages to bring before the dialog is constructed, because the constructor
 * already makes and loads them. Run and Show play a test's steps inside the modal loop and report
 * how it ended. The recording type and the remembered tab title are static and outlive a dialog,
 * while the call log belongs to the fixture and is renewed with it.
 */
#include "ObjectSettingsDialogFixture.h"

#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/WindowHandle.h"
#include "UserPrompts/UserPrompts.h"
#include "dialogs/ApplicationControls.h"
#include "dialogs/KeywordChoice.h"
#include "dialogs/WindowPlacement.h"
#include "objectsettings/GeneralPage.h"

#include "TestSupport/FileEnvironment.h"
#include "TestSupport/WxTestApplication.h"

#include <wx/frame.h>

using namespace Quorvel;
using namespace QuorvelTest;
using namespace ObjectSettingsTest;

namespace {

QUORVEL_FILE_ENVIRONMENT(new WxTestApplication);

using PageCalls = std::vector<std::string>;

class ObjectSettingsDialogTest : public ObjectSettingsScene {
protected:
    // The dialog for the box, which its "Type" makes a recorded node bringing these pages.
    std::unique_ptr<ObjectSettingsDialog> Open(std::vector<std::string> titles, const std::string& refusing = "")
    {
        // Must precede the dialog's construction: the type reads its titles, log and refusing
        // title at the moment it creates pages. The log is held by pointer, so it has to outlive
        // the pages.
        RecordingType::Get().Bring(std::move(titles), calls, refusing);
        QuorvelObjectSettingsAccessor settings = SettingsOf(box);
        settings.SetType("recorded");
        return std::make_unique<ObjectSettingsDialog>(nullptr, ObjectAccessor(box), settings, sceneSettings);
    }
    // Runs the dialog with the steps inside its modal loop; one still open after them is closed.
    int Run(ObjectSettingsDialog& dialog, std::function<void()> steps)
    {
        // Installed before RunModal, which does not return until the dialog has ended, so the
        // steps have to be waiting for it.
        ModalDialogAnswer answer([&](wxDialog*) {
            steps();
            // Read inside the loop, straight after the steps: a dialog that OK or Close has ended
            // is no longer modal, one whose page refused still is. Closing the latter keeps the
            // test from hanging.
            stayedOpen = dialog.IsModal();
            if (stayedOpen)
                dialog.Close();
        });
        return RunModal(dialog);
    }
    // Result of the latest Run: true when the steps did not end the dialog and Run had to close
    // it.
    bool stayedOpen = false;
};

TEST_F(ObjectSettingsDialogTest, GeneralComesFirstThenTheTypesPagesEachLoadedOnce)
{
    auto dialog = Open({"First", "Second"});
    EXPECT_EQ("Quorvel Object Settings - Box", dialog->GetTitle());
    EXPECT_EQ("QuorvelObjectSettingsDialog", dialog->GetName());
    EXPECT_FALSE(dialog->HasFlag(wxCLOSE_BOX));
    EXPECT_EQ((std::vector<std::string>{"General", "First", "Second"}), TabTitles(*dialog->GetPages()));
    EXPECT_EQ(1u, dialog->GetFixedPageCount());
    // General is not a recording page, so its own loading leaves no entry and two titles give
    // exactly two.
    EXPECT_EQ((PageCalls{"load First", "load Second"}), calls);
    EXPECT_EQ(TabRow::DefaultHeight, dialog->GetPages()->GetTabRow()->GetSize().GetHeight());
    EXPECT_EQ(&RecordingType::Get(), dialog->GetGeneralPage()->GetSelectedType());
    EXPECT_EQ(nullptr, dialog->FindWindow(wxID_CANCEL)) << "OK is the only way out";
}

TEST_F(ObjectSettingsDialogTest, ATypeSwitchSavesTheOldPagesFirstAndNoPagesLeaveOnlyGeneral)
{
    auto dialog = Open({"First", "Second"});
    // Drops the two loads from opening, so that the comparison below starts at the switch.
    calls.clear();
    // General is 0, First 1 and Second 2, so the page shown here is one that the switch removes.
    dialog->GetPages()->ShowPage(2);
    // Affects just the pages made from now on. First and Second carry their own names and a
    // reference to the log, so they still record their saves under the old titles.
    RecordingType::Get().Bring({"Third"}, calls);
    dialog->UpdateTypePages(&RecordingType::Get());
    EXPECT_EQ((PageCalls{"save First", "save Second", "load Third"}), calls);
    EXPECT_EQ((std::vector<std::string>{"General", "Third"}), TabTitles(*dialog->GetPages()));
    EXPECT_EQ(0, dialog->GetPages()->GetCurrentPage()) << "the current page went; General is shown";
    EXPECT_TRUE(dialog->GetGeneralPage()->IsShown());

    dialog->UpdateTypePages(nullptr);
    EXPECT_EQ((std::vector<std::string>{"General"}), TabTitles(*dialog->GetPages()));
}

TEST_F(ObjectSettingsDialogTest, OkSavesInTabOrderAndRaisesTheCounterOnlyWhenEveryPageSaved)
{
    // Taken before either dialog opens, as the base for both halves: a refused OK must leave this
    // number, a completed one must give this number plus 1.
    const int counter = SettingsOf(box).GetUpdateCounter();
    {
        // The inner scope destroys the refused dialog before a second one is opened on the same
        // box.
        auto dialog = Open({"First", "Refusing", "Last"}, "Refusing");
        calls.clear();
        Run(*dialog, [&] { PressButton(dialog.get(), wxID_OK); });
        EXPECT_TRUE(stayedOpen);
        // A recording page logs before it returns its answer, so the refusing page appears in the
        // list although nothing of it was accepted.
        EXPECT_EQ((PageCalls{"save First", "save Refusing"}), calls) << "the page after the refusing one is not saved";
        EXPECT_EQ(counter, SettingsOf(box).GetUpdateCounter());
        EXPECT_NE(nullptr, FindWindowPlacement("QuorvelObjectSettingsDialog")) << "placed even when refused";
    }
    auto dialog = Open({"First", "Last"});
    calls.clear();
    EXPECT_EQ(wxID_OK, Run(*dialog, [&] { PressButton(dialog.get(), wxID_OK); }));
    EXPECT_EQ((PageCalls{"save First", "save Last"}), calls);
    EXPECT_EQ(counter + 1, SettingsOf(box).GetUpdateCounter());
    EXPECT_EQ("recorded", SettingsOf(box).GetType()) << "General saved too";
}

TEST_F(ObjectSettingsDialogTest, ACloseRequestKeepsThePlacementAndEndsAsACancelWithoutSaving)
{
    const int counter = SettingsOf(box).GetUpdateCounter();
    auto dialog = Open({"First"});
    calls.clear();
    // Larger than the dialog opened, which is as large as its pages need on this toolkit.
    wxSize size;
    const int result = Run(*dialog, [&] {
        size = dialog->GetSize() + wxSize(11, 17);
        dialog->SetSize(size);
        // Gives General an unsaved edit. As General does not write to the log, its not being saved
        // shows in the render queue name staying empty below.
        SelectKeyword(dialog->GetGeneralPage()->GetRenderQueueChoice(), "overlay");
        dialog->Close();
    });
    EXPECT_EQ(wxID_CANCEL, result);
    EXPECT_FALSE(stayedOpen);
    EXPECT_TRUE(calls.empty()) << "no page saved";
    EXPECT_EQ("", SettingsOf(box).GetRenderQueueName());
    EXPECT_EQ(counter, SettingsOf(box).GetUpdateCounter());
    const WindowPlacement* placement = FindWindowPlacement("QuorvelObjectSettingsDialog");
    // An assertion, because the pointer is null when no placement was stored and is dereferenced
    // next.
    ASSERT_NE(nullptr, placement);
    EXPECT_EQ(size.x, placement->width);
    EXPECT_EQ(size.y, placement->height);

    auto reopened = Open({});
    // Where it was, and no smaller than its pages need on this toolkit.
    EXPECT_EQ(placement->x, reopened->GetPosition().x);
    EXPECT_LE(size.x, reopened->GetSize().x);
    EXPECT_LE(size.y, reopened->GetSize().y);
    EXPECT_EQ(wxDefaultSize, reopened->GetMinSize()) << "no minimum once placed";
}

TEST_F(ObjectSettingsDialogTest, TheTabChosenLastIsRememberedByItsExactTitle)
{
    // LastPageTitle returns a reference to the shared title, so assigning to it stands in for a
    // choice made in an earlier dialog. It has to be set before Open, as the constructor picks the
    // tab.
    ObjectSettingsDialog::LastPageTitle() = "Second";
    {
        auto dialog = Open({"First", "Second"});
        EXPECT_EQ(2, dialog->GetPages()->GetCurrentPage());
        // Takes the path of a user's click, which both shows the page and stores its title; index
        // 1 is First.
        dialog->GetPages()->GetTabRow()->SelectByUser(1);
        EXPECT_EQ(1, dialog->GetPages()->GetCurrentPage());
        EXPECT_EQ("First", ObjectSettingsDialog::LastPageTitle());
    }
    ObjectSettingsDialog::LastPageTitle() = "first";
    {
        auto dialog = Open({"First", "Second"});
        EXPECT_EQ(0, dialog->GetPages()->GetCurrentPage()) << "titles compare exactly";
    }
    ObjectSettingsDialog::LastPageTitle() = "Light";
    {
        auto dialog = Open({"First"});
        EXPECT_EQ(0, dialog->GetPages()->GetCurrentPage());
        EXPECT_TRUE(dialog->GetGeneralPage()->IsShown());
    }
    EXPECT_EQ("Light", ObjectSettingsDialog::LastPageTitle()) << "kept until the user switches";
    // The title outlives this test and would otherwise choose the starting tab of dialogs opened
    // by later ones.
    ObjectSettingsDialog::LastPageTitle().clear();
}

// The entry point: the first selected node is edited and, after OK only, every other selected node
// takes all of its settings; the host's window is disabled while the dialog is open.
class ObjectSettingsEntry : public ObjectSettingsDialogTest {
protected:
    // The base goes first, since it registers the types and makes the box and the scene settings.
    // The frame is then given to the host interface as its main window, which the dialog must take
    // as its parent.
    void SetUp() override
    {
        ObjectSettingsDialogTest::SetUp();
        host = new wxFrame(nullptr, wxID_ANY, "host");
        host->Show();
        GetCOREInterface()->SetMAXHWnd(MaxSdk::HandleOf(host));
        // Message boxes are recorded and answered with OK at once; a real one would wait for a
        // user.
        MessagePrompt::SetHandler([this](const MessagePrompt::Request& request) {
            boxes.push_back(request);
            return wxOK;
        });
    }
    // The handler captures this fixture, so it is removed before the fixture goes. The host
    // interface lets go of the window handle before the frame is destroyed, and because wx defers
    // deleting top-level windows, pending events are dispatched to finish that before the next
    // test.
    void TearDown() override
    {
        MessagePrompt::SetHandler(nullptr);
        GetCOREInterface()->SetMAXHWnd(nullptr);
        host->Destroy();
        WxTestApplication::DispatchPending();
    }
    // Runs the entry point with the steps inside the dialog's loop.
    bool Show(std::function<void(ObjectSettingsDialog&)> steps)
    {
        ModalDialogAnswer answer([&](wxDialog* shown) {
            // Sampled inside the loop, because the host window is enabled again by the time the
            // entry point returns.
            hostEnabledWhileOpen = host->IsEnabled();
            auto* dialog = dynamic_cast<ObjectSettingsDialog*>(shown);
            ASSERT_NE(nullptr, dialog);
            EXPECT_EQ(host, dialog->GetParent());
            steps(*dialog);
        });
        return Dialogs::ShowObjectSettingsDialog(QuorvelSceneSettingsAccessor());
    }
    wxFrame* host = nullptr;
    std::vector<MessagePrompt::Request> boxes;
    // Starts as true, so a run in which no dialog opened cannot pass for one that disabled the
    // host.
    bool hostEnabledWhileOpen = true;
};

TEST_F(ObjectSettingsEntry, WithoutAUsableSelectionAnErrorBoxAndNoDialog)
{
    GetCOREInterface()->ClearNodeSelection();
    EXPECT_FALSE(Show([](ObjectSettingsDialog&) { ADD_FAILURE() << "no dialog expected"; }));
    // This node exists and can be selected, yet it is not accepted for editing, so the second call
    // covers a selection that is unusable without being empty.
    INode* hidden = ObjectAccessor::FromName("QuorvelSceneSettings01").node;
    ASSERT_NE(nullptr, hidden);
    GetCOREInterface()->SelectNode(hidden);
    EXPECT_FALSE(Show([](ObjectSettingsDialog&) { ADD_FAILURE() << "no dialog expected"; }));
    ASSERT_EQ(2u, boxes.size());
    for (const MessagePrompt::Request& box : boxes) {
        EXPECT_EQ("Quorvel Object Settings Error", box.caption);
        EXPECT_EQ("No valid object is currently selected.\n\nYou must select a valid object before editing its "
                  "settings.",
                  box.text);
        EXPECT_EQ(wxOK | wxICON_EXCLAMATION | wxCENTRE, box.style);
    }
}

TEST_F(ObjectSettingsEntry, OkCopiesTheFirstNodesSettingsToTheOtherSelectedNodesACloseRequestCopiesNothing)
{
    INode* second = scene.AddNode("Second", new BoxObject());
    INode* third = scene.AddNode("Third", new BoxObject());
    GetCOREInterface()->SelectNode(box);
    // The 0 keeps what is already selected, whereas the call before it replaces the selection. The
    // order is therefore box, second, third, and box is the node edited.
    GetCOREInterface()->SelectNode(second, 0);
    GetCOREInterface()->SelectNode(third, 0);
    // Differs from the box's empty name as well as from both names typed below, so a copy made
    // after the close request would show.
    SettingsOf(second).SetModelName("kept");

    EXPECT_FALSE(Show([](ObjectSettingsDialog& dialog) {
        dialog.GetGeneralPage()->GetModelNameText()->SetValue("closed");
        dialog.Close();
    }));
    EXPECT_TRUE(host->IsEnabled());
    EXPECT_FALSE(hostEnabledWhileOpen);
    EXPECT_EQ(MaxSdk::HandleOf(host), GetActiveWindow()) << "the host is active again";
    EXPECT_EQ("kept", SettingsOf(second).GetModelName());
    EXPECT_EQ("", SettingsOf(box).GetModelName());

    EXPECT_TRUE(Show([](ObjectSettingsDialog& dialog) {
        EXPECT_EQ("Quorvel Object Settings - Box", dialog.GetTitle()) << "the first node is edited";
        dialog.GetGeneralPage()->GetModelNameText()->SetValue("shared");
        PressButton(&dialog, wxID_OK);
    }));
    EXPECT_TRUE(host->IsEnabled());
    EXPECT_FALSE(hostEnabledWhileOpen);
    for (INode* node : {box, second, third})
        EXPECT_EQ("shared", SettingsOf(node).GetModelName()) << node->GetName();
    // Compares the complete settings records, which also covers values that the General page edit
    // did not touch.
    QuorvelObjectSettings first, copy;
    SettingsOf(box).GetAllSettings(first);
    SettingsOf(third).GetAllSettings(copy);
    EXPECT_TRUE(first == copy) << "every setting copied";
}

}  // namespace
