/*
 * Turns a message tree into indented text and shows such text in a read-only, resizable window.
 * FormatMessageTree calls itself for each message's children one level deeper and appends to the
 * same output. With a filter it relies on the success of groups, so ComputeSuccess has to run
 * first. The dialog takes finished text and knows nothing of the tree.
 */
#include "Installer/InstallationDetailsDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "InstallerIcon.h"

namespace Quorvel {

namespace {

// Characters, not bytes, so underlines of paths with non-ASCII names still match the title.
std::size_t CharacterCount(const std::string& line) {
    std::size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "é", stored as 0xC3
    // 0xA9, counts once.
    for (unsigned char c : line) count += (c & 0xC0) != 0x80;
    return count;
}

}  // namespace

void FormatMessageTree(std::string& output, const InstallationMessages& messages, int depth, int filter) {
    for (const auto& message : messages) {
        // The filter values match the bool as a number: failed is 0, successful is 1.
        if (filter != ALL_MESSAGES && int(message->success) != filter) continue;
        if (!message->text.empty()) {
            std::size_t longest = 0, lineNumber = 0, start = 0;
            const std::string& text = message->text;
            // At the last line end equals the text's size, so start moves one past it and the loop
            // stops; the "<=" lets an empty line after a final newline through, to be skipped
            // below.
            while (start <= text.size()) {
                const std::size_t end = std::min(text.find('\n', start), text.size());
                const std::string line = text.substr(start, end - start);
                start = end + 1;
                if (line.empty()) continue;
                for (int level = 0; level < depth; ++level) output += "     ";
                // lineNumber counts only the lines written, so "-" goes to the first non-empty
                // line even after leading newlines.
                if (message->children.empty()) output += lineNumber == 0 ? "-" : ">";
                output += line + "\n";
                longest = std::max(longest, CharacterCount(line));
                ++lineNumber;
            }
            // Integer division rounds down: a longest line of 7 characters gives 10 dashes.
            if (depth == 0) output += std::string(3 * longest / 2, '-') + "\n";
        }
        // Stands outside the text test, so the children of a message without text are still
        // rendered, one level deeper.
        FormatMessageTree(output, message->children, depth + 1, filter);
        if (depth == 0) output += "\n";
    }
}

QuorvelInstallationDetailsDialog::QuorvelInstallationDetailsDialog(wxWindow* parent, const std::string& text, bool uninstall)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(710, 500),
               wxDEFAULT_DIALOG_STYLE | wxMAXIMIZE_BOX | wxRESIZE_BORDER, "QuorvelInstallationDetailsDialog") {
    SetTitle(uninstall ? "Quorvel Unnstallation Details" : "Quorvel Installation Details");
    SetIcon(GetInstallerIcon());

    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* textSizer = new wxBoxSizer(wxVERTICAL);
    textControl = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(text), wxDefaultPosition, wxSize(305, -1),
                                 wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL);
    // Proportion 1 gives the text all extra height when the window is resized, while the button
    // row, added with 0, keeps its own.
    textSizer->Add(textControl, 1, wxEXPAND | wxALL, 5);
    outer->Add(textSizer, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    closeButton = new wxButton(this, wxID_OK, "&Close");
    buttons->Add(closeButton, 0, wxALL, 5);
    outer->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    SetSizer(outer);
    Layout();
    Centre(wxBOTH);

    Bind(wxEVT_BUTTON, &QuorvelInstallationDetailsDialog::OnCloseButton, this, wxID_OK);
    Bind(wxEVT_CLOSE_WINDOW, &QuorvelInstallationDetailsDialog::OnCloseDialog, this);
}

void QuorvelInstallationDetailsDialog::OnCloseButton(wxCommandEvent& event) {
    // wxDialog's own OK handling ends the dialog with wxID_OK.
    event.Skip();
}

// EndModal is valid only while the dialog runs modally; shown otherwise, the window is just hidden
// and not destroyed here.
void QuorvelInstallationDetailsDialog::OnCloseDialog(wxCloseEvent&) {
    if (IsModal())
        EndModal(wxID_OK);
    else
        Hide();
}

}  // namespace Quorvel
