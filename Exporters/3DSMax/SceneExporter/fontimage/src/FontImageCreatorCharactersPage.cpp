/*
 * Edits the list of character codes as plain text, one code or range a line, such as "65" or
 * "48-57". Both buttons lead to OnAdd, which runs the code dialog and appends its answer as a
 * line, so typed and added entries look alike. LoadSettings writes the entries of the settings
 * into the box, and SaveSettings splits the box back into entries. Nothing here checks or parses a
 * code; the texts are stored as they stand.
 */
#include "fontimage/FontImageCreatorPages.h"

#include "dialogs/ApplicationControls.h"
#include "fontimage/FontCharactersDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/tokenzr.h>

namespace Quorvel {

FontImageCreatorFrame_CharactersPage::FontImageCreatorFrame_CharactersPage(wxWindow* parent,
                                                                           FontImageCreatorSettings& settings)
    : SettingsPage(parent), settings(settings)
{
    codes = new ApplicationTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultSize, wxTE_MULTILINE | wxHSCROLL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, ID_ADD_CHARACTER, "Add Character..."), 0, wxALL, 5);
    buttons->Add(new wxButton(this, ID_ADD_RANGE, "Add Range..."), 0, wxRIGHT | wxTOP | wxBOTTOM, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(codes, 1, wxEXPAND | wxALL, 5);
    top->Add(buttons, 0);
    SetSizer(top);
    Bind(wxEVT_BUTTON, &FontImageCreatorFrame_CharactersPage::OnAdd, this, ID_ADD_CHARACTER);
    Bind(wxEVT_BUTTON, &FontImageCreatorFrame_CharactersPage::OnAdd, this, ID_ADD_RANGE);
}

void FontImageCreatorFrame_CharactersPage::OnAdd(wxCommandEvent& event)
{
    // The button's id is what tells a range from a single code.
    const bool range = event.GetId() == ID_ADD_RANGE;
    FontCharactersDialog dialog(this, range);
    if (RunModal(dialog) != wxID_OK)
        return;
    wxString line = dialog.startCode;
    // An end that is empty or equal to the start adds nothing, so such a range becomes a
    // single-code line.
    if (range && !dialog.endCode.empty() && dialog.endCode != dialog.startCode)
        line += "-" + dialog.endCode;
    codes->AppendText(line + "\n");
}

bool FontImageCreatorFrame_CharactersPage::SaveSettings()
{
    // The list is rebuilt from the box. With no line left it stays empty, which stands for the
    // default codes.
    settings.characterCodes.clear();
    wxStringTokenizer lines(codes->GetValue(), "\n", wxTOKEN_RET_EMPTY_ALL);
    while (lines.HasMoreTokens()) {
        const wxString line = lines.GetNextToken();
        // Blank lines say nothing; a "-" after the first character separates the start from the end.
        if (line.Strip(wxString::both).empty())
            continue;
        // Searching from index 1 keeps a leading sign with the start: "48-57" gives "48" and "57",
        // while "-5" has no separator and stays whole. Without a dash, substr takes the whole line
        // and the end stays empty.
        const size_t dash = line.find('-', 1);
        CharacterCodeEntry entry;
        entry.start = line.substr(0, dash).ToStdString(wxConvUTF8);
        if (dash != wxString::npos)
            entry.end = line.substr(dash + 1).ToStdString(wxConvUTF8);
        settings.characterCodes.push_back(entry);
    }
    return true;
}

bool FontImageCreatorFrame_CharactersPage::LoadSettings()
{
    wxString text;
    // Writes the line form that SaveSettings reads. An end equal to the start is left out, so "65"
    // to "65" returns as "65" with an empty end, which denotes the same code.
    for (const CharacterCodeEntry& entry : settings.characterCodes) {
        text += wxString::FromUTF8(entry.start);
        if (!entry.end.empty() && entry.end != entry.start)
            text += "-" + wxString::FromUTF8(entry.end);
        text += "\n";
    }
    codes->SetValue(text);
    return true;
}

}  // namespace Quorvel
