#include "TestSupport/FileEnvironment.h"
#include "dialogs/ApplicationColours.h"
#include "dialogs/ApplicationControls.h"
#include "dialogs/ChooseFilesDialog.h"
#include "dialogs/ModalDialogFix.h"
#include "dialogs/QuorvelDialog.h"
#include "dialogs/SettingsPage.h"
#include "dialogs/TabRow.h"
#include "dialogs/TabbedPages.h"
#include "dialogs/WindowPlacement.h"

#include "MaxSdk/ColorManager.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/WxTestApplication.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include <algorithm>

using namespace Quorvel;
using namespace QuorvelTest;

namespace {

QUORVEL_FILE_ENVIRONMENT(new WxTestApplication);

class TestDialog : public QuorvelDialog {
public:
    explicit TestDialog(const wxString& name, wxWindow* parent = nullptr)
    {
        CreateDialog(parent, wxID_ANY, "Test", wxDefaultPosition, wxSize(200, 100), wxDEFAULT_DIALOG_STYLE, name);
        new wxButton(this, wxID_OK, "&OK");
    }
};

// Records the renderer pauses that the dialogs ask for.
class RecordedPauses {
public:
    RecordedPauses()
    {
        ModalDialogFix::SetPauseHook([this](bool pause, const wxString& name) {
            events.push_back((pause ? "pause " : "release ") + name.ToStdString());
        });
    }
    ~RecordedPauses() { ModalDialogFix::SetPauseHook(nullptr); }
    std::vector<std::string> events;
};

wxColour HostColour(int id)
{
    const COLORREF color = GetColorManager()->GetColor(id);
    return wxColour(GetRValue(color), GetGValue(color), GetBValue(color));
}

}  // namespace

TEST(QuorvelDialogs, CreationPausesTheRendererAndTakesTheHostLook)
{
    RecordedPauses pauses;
    GetColorManager()->SetColor(0, RGB(10, 20, 30));
    TestDialog dialog("FirstDialog");
    EXPECT_EQ((std::vector<std::string>{"pause ModalDialogFix::StartingDialogCreate(): FirstDialog",
                                        "release ModalDialogFix::StartingDialogCreate(): FirstDialog"}),
              pauses.events);
    EXPECT_EQ(wxColour(10, 20, 30), dialog.GetBackgroundColour());
    ASSERT_EQ(1u, dialog.GetIcons().GetIconCount());
    EXPECT_TRUE(dialog.GetIcons().GetIconByIndex(0).IsOk());
    EXPECT_EQ("FirstDialog", dialog.GetName());

    // A new scheme reaches windows made afterwards; the existing one keeps its colours.
    GetColorManager()->SetColor(0, RGB(40, 50, 60));
    TestDialog later("SecondDialog");
    EXPECT_EQ(wxColour(40, 50, 60), later.GetBackgroundColour());
    EXPECT_EQ(wxColour(10, 20, 30), dialog.GetBackgroundColour());
    GetColorManager()->ResetColors();

    ApplicationTextCtrl text(&dialog, wxID_ANY);
    EXPECT_EQ(HostColour(7), text.GetBackgroundColour());
    EXPECT_EQ(HostColour(12), text.GetForegroundColour());
    SettingsPage page(&dialog);
    EXPECT_EQ(HostColour(0), page.GetBackgroundColour());
    EXPECT_EQ("panel", page.GetName());
    EXPECT_TRUE(page.SaveSettings());
    EXPECT_TRUE(page.LoadSettings());
}

TEST(QuorvelDialogs, ModalRunsPauseFromTheirEndUntilShowModalReturns)
{
    TestDialog outer("Outer");
    TestDialog inner("Inner", &outer);
    RecordedPauses pauses;
    size_t listDuringInner = 0;
    {
        ModalDialogAnswer answer([&](wxDialog* dialog) {
            if (dialog == &outer) {
                RunModal(inner);
                listDuringInner = ModalDialogFix::ModalDialogCount();
            }
            PressButton(dialog, wxID_OK);
        });
        EXPECT_EQ(wxID_OK, RunModal(outer));
    }
    EXPECT_EQ(1u, listDuringInner) << "the inner dialog ended first and left the outer one";
    EXPECT_EQ(0u, ModalDialogFix::ModalDialogCount());
    EXPECT_EQ((std::vector<std::string>{"pause ModalDialogFix::EndingModalDialog(): Inner",
                                        "release ModalDialogFix::EndingModalDialog(): Inner",
                                        "pause ModalDialogFix::EndingModalDialog(): Outer",
                                        "release ModalDialogFix::EndingModalDialog(): Outer"}),
              pauses.events);

    // Shown without the modal sequence: its end pauses nothing.
    pauses.events.clear();
    ModalDialogAnswer pressOK([](wxDialog* dialog) { PressButton(dialog, wxID_OK); });
    EXPECT_EQ(wxID_OK, outer.ShowModal());
    EXPECT_TRUE(pauses.events.empty());
}

TEST(TabbedPagesHosting, OnePageShownAtATime)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "pages");
    TabbedPages pages(frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(pages.GetTabRow(), 0, wxEXPAND);
    sizer->Add(pages.GetPageSizer(), 1, wxEXPAND);
    frame->SetSizer(sizer);
    EXPECT_EQ("tabCtrl", pages.GetTabRow()->GetName());
    EXPECT_EQ(-1, pages.GetCurrentPage());
    wxWindow* first = new SettingsPage(frame);
    wxWindow* second = new SettingsPage(frame);
    wxWindow* third = new SettingsPage(frame);
    pages.AddPage(first, "One");
    pages.AddPage(second, "Two");
    pages.AddPage(third, "Three");
    frame->Show();
    EXPECT_EQ(0, pages.GetCurrentPage());
    EXPECT_TRUE(first->IsShown());
    EXPECT_FALSE(second->IsShown());
    EXPECT_EQ(3, pages.GetTabRow()->GetItemCount());
    EXPECT_EQ("Two", pages.GetTabRow()->GetItemText(1));

    pages.GetTabRow()->SelectByUser(2);
    EXPECT_EQ(2, pages.GetCurrentPage());
    EXPECT_FALSE(first->IsShown());
    EXPECT_TRUE(third->IsShown());
    pages.GetTabRow()->SelectByUser(2);
    EXPECT_TRUE(third->IsShown());
    // A click on the row picks the tab under it.
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetPosition(wxPoint(2, 5));
    pages.GetTabRow()->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(0, pages.GetCurrentPage());
    EXPECT_TRUE(first->IsShown());

    pages.GetTabRow()->SelectByUser(1);
    pages.SelectFirstPage();
    EXPECT_EQ(0, pages.GetTabRow()->GetSelection());
    EXPECT_TRUE(first->IsShown());
    EXPECT_FALSE(second->IsShown());

    pages.RemoveAllPages();
    EXPECT_EQ(-1, pages.GetCurrentPage());
    EXPECT_EQ(0, pages.GetTabRow()->GetItemCount());
    WxTestApplication::DispatchPending();
    wxWindow* again = new SettingsPage(frame);
    pages.AddPage(again, "Again");
    EXPECT_TRUE(again->IsShown());
    frame->Destroy();
    WxTestApplication::DispatchPending();
}

TEST(WindowPlacements, RestoreWhatWasSavedUnderTheName)
{
    TestDialog dialog("PlacedDialog");
    EXPECT_FALSE(RestoreWindowPlacement(&dialog));
    dialog.SetSize(30, 40, 250, 160);
    SaveWindowPlacement(&dialog);
    TestDialog twin("PlacedDialog");
    EXPECT_TRUE(RestoreWindowPlacement(&twin));
    EXPECT_EQ(wxSize(250, 160), twin.GetSize());
    TestDialog other("OtherDialog");
    EXPECT_FALSE(RestoreWindowPlacement(&other));
}

TEST(ChooseFiles, ListsFilterAndConfirm)
{
    TemporaryFolder folder;
    for (const char* name : {"Alpha.TTF", "beta.ttf", "gamma.otf", ".hidden.ttf", "ttf"})
        folder.Write(name, "x");
    wxMkdir(folder.File("folder.ttf"));
    const std::vector<wxString> ttf = {".ttf"};
    const auto names = [](const std::vector<ChooseFilesDialog::FileEntry>& entries) {
        std::vector<std::string> list;
        for (const auto& entry : entries)
            list.push_back(entry.first.ToStdString());
        std::sort(list.begin(), list.end());
        return list;
    };
    {
        ChooseFilesDialog dialog(nullptr, true, nullptr, folder.Path(), &ttf);
        EXPECT_EQ("Choose a File", dialog.GetTitle());
        EXPECT_EQ("ChooseFilesDialog", dialog.GetName());
        EXPECT_EQ((std::vector<std::string>{"Alpha.TTF", "beta.ttf"}), names(dialog.GetAllFiles()));
        EXPECT_EQ(2u, dialog.GetFileList()->GetCount());
        dialog.GetFilterField()->SetValue("ALP");
        EXPECT_EQ(1u, dialog.GetFileList()->GetCount());
        EXPECT_EQ("Alpha.TTF", dialog.GetFileList()->GetString(0));
        dialog.GetFilterField()->SetValue("nothing");
        EXPECT_EQ(0u, dialog.GetFileList()->GetCount());
        ModalDialogAnswer pressOK([](wxDialog* shown) { PressButton(shown, wxID_OK); });
        EXPECT_EQ(wxID_OK, RunModal(dialog));
        EXPECT_TRUE(dialog.GetChosenFiles().empty());
    }
    {
        ChooseFilesDialog dialog(nullptr, true, nullptr, folder.Path(), &ttf, wxID_ANY, "Choose Font File");
        EXPECT_EQ("Choose Font File", dialog.GetTitle());
        dialog.GetFilterField()->SetValue("beta");
        ModalDialogAnswer doubleClick([](wxDialog* shown) {
            auto* list = static_cast<ChooseFilesDialog*>(shown)->GetFileList();
            list->SetSelection(0);
            PressButton(shown, list->GetId(), wxEVT_LISTBOX_DCLICK);
        });
        EXPECT_EQ(wxID_OK, RunModal(dialog));
        ASSERT_EQ(1u, dialog.GetChosenFiles().size());
        EXPECT_EQ("beta.ttf", dialog.GetChosenFiles()[0].first);
        EXPECT_EQ(folder.File("beta.ttf"), dialog.GetChosenFiles()[0].second.ToStdString());
    }
    const std::vector<wxString> none;
    EXPECT_TRUE(ChooseFilesDialog(nullptr, true, nullptr, folder.Path(), &none).GetAllFiles().empty());
    EXPECT_EQ(4u, ChooseFilesDialog(nullptr, true, nullptr, folder.Path(), nullptr).GetAllFiles().size());
    EXPECT_TRUE(ChooseFilesDialog(nullptr, true, nullptr, folder.File("missing"), nullptr).GetAllFiles().empty());
}
