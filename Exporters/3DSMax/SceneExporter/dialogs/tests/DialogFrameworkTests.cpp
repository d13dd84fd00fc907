/*
 * Exercises the dialog classes with real wx windows: renderer pauses, host colours, page
 * switching, saved placements, file lists and keyword matching. Pauses are observed in two ways,
 * by the renderer's own count and by the trace lines that RecordedPauses collects as a log
 * listener. Modal runs go through RunModal while a ModalDialogAnswer callback acts inside the
 * dialog's loop. The renderer, the host colour table and the list of running modal dialogs outlive
 * a single test, so tests that change them put them back before they end.
 */
#include "TestSupport/FileEnvironment.h"
#include "dialogs/ApplicationColours.h"
#include "dialogs/ApplicationControls.h"
#include "dialogs/ChooseFilesDialog.h"
#include "dialogs/KeywordChoice.h"
#include "dialogs/ModalDialogFix.h"
#include "dialogs/QuorvelDialog.h"
#include "dialogs/SettingsPage.h"
#include "dialogs/TabRow.h"
#include "dialogs/TabbedPages.h"
#include "dialogs/WindowPlacement.h"

#include "MaxSdk/ColorManager.h"
#include "foundation/LogListener.h"
#include "foundation/Logging.h"
#include "renderer/QuorvelRenderer.h"
#include "renderer/ScopedRendererPause.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/WxTestApplication.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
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
        // The name given here is what the checks rely on later: it ends up in the pause reasons,
        // and window placements are stored under it.
        CreateDialog(parent, wxID_ANY, "Test", wxDefaultPosition, wxSize(200, 100), wxDEFAULT_DIALOG_STYLE, name);
        new wxButton(this, wxID_OK, "&OK");
    }
};

// Records the renderer pauses that the dialogs take and release, as the renderer traces them, and
// whether the frame timer ran when a pause was released (the dialog's window then exists).
class RecordedPauses : public LogListener {
public:
    // Listening begins in the constructor, so a recorder sees only what happens after it is made.
    // Tests place it before or after their dialogs to include or leave out the pauses of creation.
    RecordedPauses() : LogListener(LOG_DETAILED) { AddLogListener(this); }
    void Log(int, const wxString& text) override
    {
        // The prefix ends with the opening bracket, and BeforeLast then removes only the final
        // closing one. The reason has brackets of its own: "ModalDialogFix::EndingModalDialog():
        // Inner)" becomes "ModalDialogFix::EndingModalDialog(): Inner", where a cut at the first
        // bracket would lose the dialog's name.
        static const wxString pause = "Entering QuorvelRenderer::PauseRenderer(";
        static const wxString release = "Entering QuorvelRenderer::UnpauseRenderer(";
        if (text.StartsWith(pause))
            events.push_back("pause " + text.Mid(pause.length()).BeforeLast(')').ToStdString());
        else if (text.StartsWith(release)) {
            events.push_back("release " + text.Mid(release.length()).BeforeLast(')').ToStdString());
            // Sampled while the release is being traced on entry, before it can start the timer
            // again.
            timerAtRelease.push_back(QuorvelRenderer::GetInstance().HasRenderTimer());
        }
    }
    std::vector<std::string> events;
    std::vector<bool> timerAtRelease;
};

int PauseCount()
{
    return QuorvelRenderer::GetInstance().GetPauseCount();
}

// Reads the colour table at the moment of the call, so the result matches a window only if the
// table has not changed since that window was made.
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
    // The whole list is compared, so creation must take exactly one pause, release it before the
    // constructor returns, and give the same reason both times.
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
    // Must come before the controls below: they take their colours when made, and HostColour reads
    // the same table for the expected values. It also keeps the changed entry from reaching later
    // tests.
    GetColorManager()->ResetColors();

    ApplicationTextCtrl text(&dialog, wxID_ANY);
    EXPECT_EQ(HostColour(7), text.GetBackgroundColour());
    EXPECT_EQ(HostColour(12), text.GetForegroundColour());
    ApplicationListCtrl list(&dialog, wxID_ANY);
    EXPECT_EQ(HostColour(7), list.GetBackgroundColour());
    // The mask drops the upper sixteen bits, where wx keeps the styles common to all windows, and
    // leaves the bits that belong to the control itself.
    EXPECT_EQ(0x3023, list.GetWindowStyleFlag() & 0xffff);
    EXPECT_TRUE(list.InReportView());
    EXPECT_EQ("listCtrl", list.GetName());
    SettingsPage page(&dialog);
    EXPECT_EQ(HostColour(0), page.GetBackgroundColour());
    EXPECT_EQ("panel", page.GetName());
    // A page that overrides neither method reports success for both, so it never blocks the saving
    // of its neighbours.
    EXPECT_TRUE(page.SaveSettings());
    EXPECT_TRUE(page.LoadSettings());
}

TEST(QuorvelDialogs, ModalRunsPauseFromTheirEndUntilShowModalReturns)
{
    TestDialog outer("Outer");
    TestDialog inner("Inner", &outer);
    // Made after both dialogs, so the pauses of their creation stay out of the list and only those
    // of the modal runs are compared.
    RecordedPauses pauses;
    // The count seen at each step, less the count before the run.
    std::vector<int> deltas;
    const int before = PauseCount();
    const auto note = [&] { deltas.push_back(PauseCount() - before); };
    size_t listDuringInner = 0;
    {
        ModalDialogAnswer answer([&](wxDialog* dialog) {
            note();
            if (dialog == &outer) {
                // Runs a second modal loop inside the first. The same callback is called again for
                // the inner dialog, so its two counts land between the outer dialog's first and
                // third ones.
                RunModal(inner);
                note();
                // Read after the inner run has returned but before the outer dialog is ended, when
                // just the outer one should still be listed.
                listDuringInner = ModalDialogFix::ModalDialogCount();
            }
            // Ending the dialog takes the pause at once, yet its loop has still to unwind. The
            // count noted next is therefore one higher, and it drops back only when RunModal
            // returns.
            PressButton(dialog, wxID_OK);
            note();
        });
        EXPECT_EQ(wxID_OK, RunModal(outer));
        note();
    }
    // shown outer, shown inner, inner ended, inner returned, outer ended, outer returned
    EXPECT_EQ((std::vector<int>{0, 0, 1, 0, 1, 0}), deltas);
    EXPECT_EQ(1u, listDuringInner) << "the inner dialog ended first and left the outer one";
    EXPECT_EQ(0u, ModalDialogFix::ModalDialogCount());
    EXPECT_EQ((std::vector<std::string>{"pause ModalDialogFix::EndingModalDialog(): Inner",
                                        "release ModalDialogFix::EndingModalDialog(): Inner",
                                        "pause ModalDialogFix::EndingModalDialog(): Outer",
                                        "release ModalDialogFix::EndingModalDialog(): Outer"}),
              pauses.events);

    // Shown without the modal sequence: its end pauses nothing.
    pauses.events.clear();
    // ShowModal is called directly here, so the dialog is never put on the list of modal dialogs.
    // The end finds no entry of its own and takes no pause, which leaves nothing to release
    // afterwards.
    ModalDialogAnswer pressOK([](wxDialog* dialog) { PressButton(dialog, wxID_OK); });
    EXPECT_EQ(wxID_OK, outer.ShowModal());
    EXPECT_TRUE(pauses.events.empty());
    EXPECT_EQ(before, PauseCount());
}

// Drives the three bookkeeping calls by hand without showing a window, which allows orders that a
// real modal loop would hardly produce.
TEST(QuorvelDialogs, AModalEndReleasesOnlyThePauseItsOwnEndTook)
{
    TestDialog first("First");
    TestDialog second("Second");
    enum Step { Start, Ending, Ended };
    // Each case holds one expected count per step. In "out of order" the list is first, second:
    // ending first changes nothing because second is last, ending second gives 1, and its return
    // gives 0 again.
    const struct {
        const char* what;
        std::vector<std::pair<Step, wxDialog*>> steps;
        std::vector<int> deltas;
    } cases[] = {
        {"in order", {{Start, &first}, {Ending, &first}, {Ended, &first}}, {0, 1, 0}},
        {"nested", {{Start, &first}, {Start, &second}, {Ending, &second}, {Ended, &second}, {Ending, &first},
                    {Ended, &first}},
         {0, 0, 1, 0, 1, 0}},
        {"never started", {{Ending, &first}, {Ended, &first}}, {0, 0}},
        {"ended twice", {{Start, &first}, {Ending, &first}, {Ended, &first}, {Ended, &first}}, {0, 1, 0, 0}},
        // Last, as it leaves the outer dialog on the list. The outer dialog ends while the inner one
        // is last: neither its end nor its return may touch the pause an export holds.
        {"out of order", {{Start, &first}, {Start, &second}, {Ending, &first}, {Ended, &first}, {Ending, &second},
                          {Ended, &second}},
         {0, 0, 0, 0, 1, 0}},
    };
    for (const auto& c : cases) {
        // Holds one pause throughout the case, and the baseline is taken after it. A release too
        // many would then show as -1 in the deltas instead of going unnoticed. It ends with the
        // iteration, after the comparison.
        ScopedRendererPause export_("Exporter::Export");
        const int before = PauseCount();
        std::vector<int> deltas;
        for (const auto& step : c.steps) {
            if (step.first == Start)
                ModalDialogFix::StartingModalDialog(step.second);
            else if (step.first == Ending)
                ModalDialogFix::EndingModalDialog(step.second);
            else
                ModalDialogFix::EndedModalDialog(step.second);
            deltas.push_back(PauseCount() - before);
        }
        EXPECT_EQ(c.deltas, deltas) << c.what;
    }
    // The last case left first on the list, since its end came while second was the last entry. It
    // is now the last one itself, so ending it again removes it and later tests start with an
    // empty list. No export pause is held any more, so the count is compared with plain zero.
    ASSERT_EQ(1u, ModalDialogFix::ModalDialogCount());
    ModalDialogFix::EndingModalDialog(&first);
    ModalDialogFix::EndedModalDialog(&first);
    EXPECT_EQ(0, PauseCount());
}

TEST(QuorvelDialogs, ARunningFrameTimerIsGoneWhileTheWindowIsMade)
{
    QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
    // The timer runs only once the renderer is both initialised and enabled; without it the checks
    // below would pass with nothing to stop.
    ASSERT_TRUE(renderer.Initialize(RendererFull));
    renderer.CountedEnableRenderer();
    ASSERT_TRUE(renderer.HasRenderTimer());
    {
        RecordedPauses pauses;
        TestDialog dialog("Timed");
        // One release was traced, and the timer was absent at that moment: the pause had removed
        // it for the whole time the window was being made.
        EXPECT_EQ((std::vector<bool>{false}), pauses.timerAtRelease);
        EXPECT_TRUE(renderer.HasRenderTimer()) << "restarted once the window and its icon exist";
        // An export's pause outlives the dialog's.
        ScopedRendererPause export_("Exporter::Export");
        // Creation takes a second pause on top of the export's and releases only its own. The
        // count goes from 1 to 2 and back to 1, so the timer must stay away.
        TestDialog during("During");
        EXPECT_FALSE(renderer.HasRenderTimer());
    }
    EXPECT_TRUE(renderer.HasRenderTimer());
    // Undoes the enabling and the initialisation in reverse order, so the shared renderer is left
    // as the other tests expect it.
    renderer.CountedDisableRenderer();
    renderer.Shutdown(RendererFull);
}

// Keys reach every page: Ctrl+Tab (with Shift backwards) and Ctrl+Page Down/Up from anywhere in the
// window, the arrow keys on the focused row; both wrap round at the ends. A narrow row wraps its tabs.
TEST(TabbedPagesHosting, KeysStepThroughThePagesAndANarrowRowWrapsItsTabs)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "keys");
    TabbedPages pages(frame);
    for (const char* title : {"One", "Two", "Three"})
        pages.AddPage(new SettingsPage(frame), title);
    // Hands the event straight to the target's handler, so neither keyboard focus nor a visible
    // window is needed. Both control flags are set because wx tells the Control key and the
    // command key apart on macOS. The return value is the page selected after the key.
    const auto press = [&](wxWindow* target, wxEventType type, int key, bool control, bool shift) {
        wxKeyEvent event(type);
        event.m_keyCode = key;
        event.SetControlDown(control);
        event.SetRawControlDown(control);
        event.m_shiftDown = shift;
        event.SetEventObject(target);
        target->GetEventHandler()->ProcessEvent(event);
        return pages.GetCurrentPage();
    };
    // Each line starts from the page the one before it left. Starting at 0 the pages go 1, 2,
    // round to 0, back round to 2, then 1, and a Tab without Ctrl leaves it at 1.
    EXPECT_EQ(1, press(frame, wxEVT_CHAR_HOOK, WXK_TAB, true, false));
    EXPECT_EQ(2, press(frame, wxEVT_CHAR_HOOK, WXK_PAGEDOWN, true, false));
    EXPECT_EQ(0, press(frame, wxEVT_CHAR_HOOK, WXK_TAB, true, false));
    EXPECT_EQ(2, press(frame, wxEVT_CHAR_HOOK, WXK_TAB, true, true));
    EXPECT_EQ(1, press(frame, wxEVT_CHAR_HOOK, WXK_PAGEUP, true, false));
    EXPECT_EQ(1, press(frame, wxEVT_CHAR_HOOK, WXK_TAB, false, false)) << "a plain Tab moves the focus only";
    EXPECT_EQ(2, press(pages.GetTabRow(), wxEVT_KEY_DOWN, WXK_RIGHT, false, false));
    EXPECT_EQ(1, press(pages.GetTabRow(), wxEVT_KEY_DOWN, WXK_LEFT, false, false));
    EXPECT_EQ(2, pages.GetTabRow()->GetSelection() + 1);

    TabRow* row = pages.GetTabRow();
    // The row is made wide enough for all three tabs to stand side by side, so the last tab's
    // right edge gives the width they need together.
    row->SetSize(2000, TabRow::DefaultHeight);
    // GetRight is the last pixel inside the rectangle, so the width is one more: a last tab at 100
    // that is 50 wide has its right edge at 149 and needs 150. One pixel less must push it to a
    // second row.
    const int oneRow = row->GetItemRect(2).GetRight() + 1;
    EXPECT_EQ(1, row->GetRowCount(oneRow));
    EXPECT_EQ(2, row->GetRowCount(oneRow - 1));
    EXPECT_EQ(3, row->GetRowCount(1)) << "each tab on a row of its own";
    // wx deletes a top-level window later rather than at once, so pending work is dispatched while
    // the pages object still exists.
    frame->Destroy();
    WxTestApplication::DispatchPending();
}

TEST(TabbedPagesHosting, OnePageShownAtATime)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "pages");
    TabbedPages pages(frame);
    // The row keeps its own height with proportion 0 and the pages share out the rest. Once added,
    // the page sizer belongs to this sizer, and this one to the frame.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(pages.GetTabRow(), 0, wxEXPAND);
    sizer->Add(pages.TakePageSizer(), 1, wxEXPAND);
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
    // The first page added becomes the current one; the two added after it are hidden and do not
    // move the selection.
    EXPECT_EQ(0, pages.GetCurrentPage());
    EXPECT_TRUE(first->IsShown());
    EXPECT_FALSE(second->IsShown());
    EXPECT_EQ(3, pages.GetTabRow()->GetItemCount());
    EXPECT_EQ("Two", pages.GetTabRow()->GetItemText(1));

    pages.GetTabRow()->SelectByUser(2);
    EXPECT_EQ(2, pages.GetCurrentPage());
    EXPECT_FALSE(first->IsShown());
    EXPECT_TRUE(third->IsShown());
    // Choosing the current tab again makes the page left and the page entered the same window,
    // which must still be visible afterwards.
    pages.GetTabRow()->SelectByUser(2);
    EXPECT_TRUE(third->IsShown());
    // A click on the row picks the tab under it.
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    // A point close to the left edge falls in the first tab, whatever width its title has.
    click.SetPosition(wxPoint(2, 5));
    pages.GetTabRow()->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(0, pages.GetCurrentPage());
    EXPECT_TRUE(first->IsShown());

    // Moves away from the first page beforehand, so that SelectFirstPage has to change both the
    // row's selection and the visible page.
    pages.GetTabRow()->SelectByUser(1);
    pages.SelectFirstPage();
    EXPECT_EQ(0, pages.GetTabRow()->GetSelection());
    EXPECT_TRUE(first->IsShown());
    EXPECT_FALSE(second->IsShown());

    pages.RemoveAllPages();
    EXPECT_EQ(-1, pages.GetCurrentPage());
    EXPECT_EQ(0, pages.GetTabRow()->GetItemCount());
    // Lets work left over from the removal run first, so the next page is added to a row that is
    // truly starting again. As the only page it must become visible at once.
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
    // A second window with the same name gets the stored size, which shows that the name is the
    // key and not the window. A different name still finds nothing.
    TestDialog twin("PlacedDialog");
    EXPECT_TRUE(RestoreWindowPlacement(&twin));
    EXPECT_EQ(wxSize(250, 160), twin.GetSize());
    TestDialog other("OtherDialog");
    EXPECT_FALSE(RestoreWindowPlacement(&other));
}

TEST(ChooseFiles, ListsFilterAndConfirm)
{
    TemporaryFolder folder;
    // With ".ttf" only the first two remain. The ending matches in either case, "gamma.otf" has
    // another one, the name with a leading dot is left out, and "ttf" has no dot at all. The
    // folder made below ends in ".ttf" but is no file.
    for (const char* name : {"Alpha.TTF", "beta.ttf", "gamma.otf", ".hidden.ttf", "ttf"})
        folder.Write(name, "x");
    wxMkdir(folder.File("folder.ttf"));
    const std::vector<wxString> ttf = {".ttf"};
    const auto names = [](const std::vector<ChooseFilesDialog::FileEntry>& entries) {
        std::vector<std::string> list;
        for (const auto& entry : entries)
            list.push_back(entry.first.ToStdString());
        // Sorted because the order in which a folder is read is not fixed.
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
        // Nothing is left in the list to choose, yet OK still closes the dialog with wxID_OK.
        // Callers therefore have to check for an empty choice as well as the result.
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
            // Selecting from code sends no event, so the double click is sent separately. It alone
            // both takes the file and closes the dialog. Entry 0 counts within the filtered list,
            // so the result must be "beta.ttf" and not the first file of the folder.
            list->SetSelection(0);
            PressButton(shown, list->GetId(), wxEVT_LISTBOX_DCLICK);
        });
        EXPECT_EQ(wxID_OK, RunModal(dialog));
        ASSERT_EQ(1u, dialog.GetChosenFiles().size());
        EXPECT_EQ("beta.ttf", dialog.GetChosenFiles()[0].first);
        EXPECT_EQ(folder.File("beta.ttf"), dialog.GetChosenFiles()[0].second.ToStdString());
    }
    // An empty list of endings admits no file, while a null one switches the filter off. Without
    // it "gamma.otf" and "ttf" join the two fonts, which makes 4; the dotted name and the folder
    // stay out. A folder that does not exist gives an empty list.
    const std::vector<wxString> none;
    EXPECT_TRUE(ChooseFilesDialog(nullptr, true, nullptr, folder.Path(), &none).GetAllFiles().empty());
    EXPECT_EQ(4u, ChooseFilesDialog(nullptr, true, nullptr, folder.Path(), nullptr).GetAllFiles().size());
    EXPECT_TRUE(ChooseFilesDialog(nullptr, true, nullptr, folder.File("missing"), nullptr).GetAllFiles().empty());
}

namespace {

// A page that records its saves and loads and refuses to save when told to.
class RecordingPage : public SettingsPage {
public:
    // The pages of one dialog share a single list by reference, which is what records the order
    // across pages.
    RecordingPage(wxWindow* parent, std::vector<std::string>& calls, std::string name, bool refuses = false)
        : SettingsPage(parent), calls(calls), name(std::move(name)), refuses(refuses)
    {
    }
    bool SaveSettings() override
    {
        // Recorded before the answer is given, so a page that refuses still appears in the list.
        calls.push_back("save " + name);
        return !refuses;
    }
    bool LoadSettings() override
    {
        calls.push_back("load " + name);
        // Reports failure on purpose: the test expects every settings page to be loaded even so,
        // unlike saving, which stops at the first false.
        return false;
    }
    std::vector<std::string>& calls;
    std::string name;
    bool refuses;
};

}  // namespace

TEST(TabbedPagesHosting, ConfirmSavesInPageOrderAndStopsAtTheFirstRefusal)
{
    // In the second case page 0 has already saved when page 1 refuses, and page 2 is never asked.
    // With no settings pages at all, saving counts as confirmed.
    const struct {
        std::vector<bool> refusals;
        bool confirmed;
        std::vector<std::string> saves;
    } cases[] = {
        {{false, false, false}, true, {"save 0", "save 1", "save 2"}},
        {{false, true, false}, false, {"save 0", "save 1"}},
        {{true, true, false}, false, {"save 0"}},
        {{false}, true, {"save 0"}},
        {{}, true, {}},
    };
    for (const auto& c : cases) {
        TestDialog dialog("PagesDialog");
        TabbedPages pages(&dialog);
        std::vector<std::string> calls;
        for (size_t index = 0; index < c.refusals.size(); ++index)
            pages.AddPage(new RecordingPage(&dialog, calls, std::to_string(index), c.refusals[index]), "Page");
        // A plain window among the pages takes no part.
        pages.AddPage(new wxPanel(&dialog), "Plain");
        pages.LoadSettings();
        EXPECT_EQ(c.refusals.size(), calls.size()) << "every settings page loads once";
        // Drops the load entries, so that only saves are compared below.
        calls.clear();
        EXPECT_EQ(c.confirmed, pages.SaveSettings());
        EXPECT_EQ(c.saves, calls);
    }
}

// A stored word selects its entry exactly, else the entry it names in another case, else the default;
// saving gives the entry's own spelling.
TEST(KeywordChoices, StoredWordsSelectTheirEntryIgnoringCaseOnlyWhenNoneMatchesExactly)
{
    wxFrame frame(nullptr, wxID_ANY, "Choices");
    // Declared after its parent, so it is destroyed first and takes itself off the frame's
    // children; the other way round the frame would delete an object on the stack.
    wxChoice choice(&frame, wxID_ANY);
    // Two keywords differ only in case, so the whole list must be searched for an exact match
    // before case is ignored. "Static" matches none exactly and takes the earlier of the two,
    // "static".
    FillKeywordChoice(&choice, {{"Default", ""}, {"Static", "static"}, {"Static Write Only", "staticWriteOnly"},
                                {"Upper", "STATIC"}});
    const struct {
        const char* stored;
        bool matched;
        const char* selected;
    } cases[] = {{"static", true, "static"},
                 {"STATIC", true, "STATIC"},
                 {"Static", true, "static"},
                 {"staticwriteonly", true, "staticWriteOnly"},
                 {"", true, ""},
                 {"dynamic", false, "staticWriteOnly"}};
    // The 2 is the position of the default, "staticWriteOnly". The unknown "dynamic" falls back to
    // it and returns false, while an empty word is a real match for the first entry.
    for (const auto& testCase : cases) {
        EXPECT_EQ(testCase.matched, SelectKeyword(&choice, testCase.stored, 2)) << testCase.stored;
        EXPECT_EQ(testCase.selected, GetSelectedKeyword(&choice)) << testCase.stored;
    }
    // Filling again replaces the former entries instead of adding to them.
    FillKeywordChoice(&choice, {{"Only", "only"}});
    EXPECT_EQ(1u, choice.GetCount());
    // With nothing selected the result is the empty string, the same as for an entry whose keyword
    // is empty, so the two cannot be told apart by it.
    choice.SetSelection(wxNOT_FOUND);
    EXPECT_EQ("", GetSelectedKeyword(&choice));
}

