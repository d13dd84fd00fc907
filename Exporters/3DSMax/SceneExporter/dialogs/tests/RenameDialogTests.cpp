/*
 * Checks a dialog that asks for an old and a new text. A ModalRun fills the fields and presses OK;
 * the recorded message boxes and the focus show what was refused, and the from and to members what
 * was kept. The placement test runs one dialog and opens another, which must come up with the size
 * the first one had.
 */
#include "dialogs/ApplicationControls.h"
#include "dialogs/RenameDialog.h"
#include "dialogs/WindowPlacement.h"

#include "DialogTestScript.h"

#include "TestSupport/FileEnvironment.h"
#include "TestSupport/WxTestApplication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quorvel;
using namespace QuorvelTest;
using QuorvelDialogTest::ModalRun;
using QuorvelDialogTest::RecordedMessages;

namespace {

QUORVEL_FILE_ENVIRONMENT(new WxTestApplication);

TEST(RenameDialog, RequiresBothFieldsAndKeepsThemAsEntered)
{
    struct Case {
        const char* from;
        const char* to;
        const char* told;  // null: accepted
        // From is checked first, so two empty fields give one message, about From. A single blank
        // counts as filled in, and " a.tga " comes back with its blanks: nothing is trimmed.
        bool focusOnFrom;
    } const cases[] = {
        {"", "", "Data Entry Error: \"From\" field is required", true},
        {"", "b.dds", "Data Entry Error: \"From\" field is required", true},
        {"a.tga", "", "Data Entry Error: \"To\" field is required", false},
        {" ", " ", nullptr, false},
        {" a.tga ", "b.dds", nullptr, false},
    };
    for (const Case& c : cases) {
        RecordedMessages messages;
        // The starting texts differ from the values in each row, so what is kept must come from
        // the entry.
        RenameDialog dialog(nullptr, "Rename Bitmap", "old", "new");
        EXPECT_EQ("old", dialog.GetFromText()->GetValue());
        EXPECT_EQ("new", dialog.GetToText()->GetValue());
        wxWindow* focused = nullptr;
        ModalRun run{[&] {
            dialog.GetFromText()->SetValue(wxString::FromUTF8(c.from));
            dialog.GetToText()->SetValue(wxString::FromUTF8(c.to));
            PressButton(&dialog, wxID_OK);
            // Read while the dialog is still open; after the run the focus would no longer tell
            // which field the refusal chose.
            focused = wxWindow::FindFocus();
        }};
        const int result = run.Run(dialog);
        if (!c.told) {
            EXPECT_EQ(wxID_OK, result) << c.from;
            EXPECT_TRUE(messages.boxes.empty()) << c.from;
            EXPECT_EQ(wxString::FromUTF8(c.from), dialog.from);
            EXPECT_EQ(wxString::FromUTF8(c.to), dialog.to);
            continue;
        }
        EXPECT_EQ(wxID_CANCEL, result) << c.from << "|" << c.to;
        // The refusal must leave the dialog up for a correction; the cancel is just how the run
        // ends afterwards.
        EXPECT_TRUE(run.stayedOpen);
        EXPECT_EQ(std::vector<std::string>{c.told}, messages.boxes);
        EXPECT_EQ(c.focusOnFrom ? dialog.GetFromText() : dialog.GetToText(), focused) << c.from << "|" << c.to;
        // The refused values stay for the caller, who ignores them.
        EXPECT_EQ(wxString::FromUTF8(c.from), dialog.from);
    }
}

TEST(RenameDialog, IsLaidOutAsTheMaterialsPageExpects)
{
    RenameDialog dialog(nullptr, "Rename Bitmap Extension", "tga", "dds");
    EXPECT_EQ("RenameDialog", dialog.GetName());
    EXPECT_EQ("Rename Bitmap Extension", dialog.GetTitle());
    // The default style combines several flags, so the masked value is compared with the full set
    // and not just tested for being non-zero.
    EXPECT_EQ(wxDEFAULT_DIALOG_STYLE, dialog.GetWindowStyleFlag() & wxDEFAULT_DIALOG_STYLE);
    EXPECT_FALSE(dialog.GetWindowStyleFlag() & wxRESIZE_BORDER);
    auto* ok = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK));
    auto* cancel = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL));
    // A missing button and a control of another type both give a null pointer, and stopping here
    // keeps the label checks from using it.
    ASSERT_TRUE(ok && cancel);
    EXPECT_EQ("&OK", ok->GetLabel());
    EXPECT_EQ("Cancel", cancel->GetLabel());
    // Only the width of 160 is fixed; the height is compared with itself because it depends on the
    // platform's font.
    EXPECT_EQ(wxSize(160, dialog.GetFromText()->GetSize().y), dialog.GetFromText()->GetSize());
}

TEST(RenameDialog, ARefusedOkStillRemembersWhereTheDialogWas)
{
    RecordedMessages messages;
    {
        RenameDialog dialog(nullptr, "Rename Bitmap", "", "");
        ModalRun run{[&] {
            // A size the layout would hardly give by itself, so finding it again means that it was
            // remembered.
            dialog.SetSize(40, 50, 333, 144);
            // Both fields are empty, so this OK is refused, yet the placement must still be
            // stored.
            PressButton(&dialog, wxID_OK);
        }};
        run.Run(dialog);
        EXPECT_TRUE(run.stayedOpen);
    }
    // Created after the first dialog is gone, so its size can come only from the stored placement.
    RenameDialog again(nullptr, "Rename Bitmap", "", "");
    EXPECT_EQ(wxSize(333, 144), again.GetSize());
}

}  // namespace
