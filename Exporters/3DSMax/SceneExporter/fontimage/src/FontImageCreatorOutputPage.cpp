/*
 * Lays out one row per output file, with a check box, a title, a file name and a browse button,
 * and moves the values between these controls and the settings it refers to. LoadSettings fills
 * the rows and SaveSettings writes them back, both finding the right setting by row number through
 * CreateFlag and FileName. Edits stay in the controls until SaveSettings runs. The row number is
 * also the offset within the control ids, which is how the event handlers find their row.
 */
#include "fontimage/FontImageCreatorPages.h"

#include "UserPrompts/UserPrompts.h"
#include "dialogs/ApplicationControls.h"
#include "foundation/FilePaths.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>

namespace Quorvel {

namespace {

// The order must match CreateFlag and FileName: row 0 is the combined image, rows 1 to 3 are the
// layers and row 4 is the font definition.
const char* const kRowTitles[FontImageCreatorFrame_OutputPage::RowCount] = {
    "Combined Image", "Fill Image", "Stroke Image", "Drop Shadow Image", "Font Definition"};
const int kFontDefinitionRow = 4;

}  // namespace

FontImageCreatorFrame_OutputPage::FontImageCreatorFrame_OutputPage(wxWindow* parent, FontImageCreatorSettings& settings)
    : SettingsPage(parent), settings(settings)
{
    auto* grid = new wxFlexGridSizer(4);
    grid->AddGrowableCol(2);
    // Ids are a base plus the row number, so each of the two bases needs RowCount consecutive ids
    // that do not run into the other range.
    for (int i = 0; i < RowCount; ++i) {
        Row& row = rows[i];
        row.create = new wxCheckBox(this, ID_FIRST_CHECK + i, wxEmptyString);
        row.label = new ApplicationStaticTextCtrl(this, wxID_ANY, kRowTitles[i]);
        row.fileName = new ApplicationTextCtrl(this, wxID_ANY);
        row.browse = new wxButton(this, ID_FIRST_BROWSE + i, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        grid->Add(row.create, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        grid->Add(row.label, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        grid->Add(row.fileName, 1, wxALL | wxEXPAND, 5);
        grid->Add(row.browse, 0, wxALL, 5);
        Bind(wxEVT_BUTTON, &FontImageCreatorFrame_OutputPage::OnBrowse, this, ID_FIRST_BROWSE + i);
        Bind(wxEVT_CHECKBOX, &FontImageCreatorFrame_OutputPage::OnCheck, this, ID_FIRST_CHECK + i);
    }
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
}

// Maps a row to its flag. Layer rows are shifted by one because row 0 is the combined image: row
// 2, "Stroke Image", gives createLayerImages[1]. The index must be below RowCount.
bool& FontImageCreatorFrame_OutputPage::CreateFlag(int index)
{
    if (index == 0)
        return settings.createCombinedImage;
    return index == kFontDefinitionRow ? settings.createFontDefinition : settings.createLayerImages[index - 1];
}

std::string& FontImageCreatorFrame_OutputPage::FileName(int index)
{
    if (index == 0)
        return settings.combinedImageFileName;
    return index == kFontDefinitionRow ? settings.fontDefinitionFileName : settings.layerImageFileNames[index - 1];
}

// The chosen path goes into the text control and not yet into the settings. Cancelling leaves the
// old name in place.
void FontImageCreatorFrame_OutputPage::OnBrowse(wxCommandEvent& event)
{
    const int index = event.GetId() - ID_FIRST_BROWSE;
    const bool fontDefinition = index == kFontDefinitionRow;
    FilePrompt::Request request;
    request.parent = this;
    request.message = fontDefinition ? "Choose File" : "Choose Image File";
    request.directory = GetDirectory(rows[index].fileName->GetValue());
    request.wildcard = fontDefinition
                           ? "Ogre Font Definition Files (*.fontdef)|*.fontdef|Font Configuration Files (*.cfg)|*.cfg"
                           : "PNG Files (*.png)|*.png|TGA Files (*.tga)|*.tga";
    request.style = wxFD_SAVE;
    const FilePrompt::Answer answer = FilePrompt::Show(request);
    if (answer.result == wxID_OK)
        rows[index].fileName->SetValue(answer.path);
}

// An unticked row is greyed out but keeps its file name. The check box itself stays enabled so
// that the row can be switched on again.
void FontImageCreatorFrame_OutputPage::EnableRow(int index)
{
    const bool enabled = rows[index].create->GetValue();
    rows[index].fileName->Enable(enabled);
    rows[index].browse->Enable(enabled);
    rows[index].label->Enable(enabled);
}

void FontImageCreatorFrame_OutputPage::OnCheck(wxCommandEvent& event)
{
    EnableRow(event.GetId() - ID_FIRST_CHECK);
    Layout();
    Refresh(true);
}

// File names are saved for unticked rows as well, so they are not lost while an output is off.
// They are stored as UTF-8, which LoadSettings expects.
bool FontImageCreatorFrame_OutputPage::SaveSettings()
{
    for (int i = 0; i < RowCount; ++i) {
        CreateFlag(i) = rows[i].create->GetValue();
        FileName(i) = rows[i].fileName->GetValue().ToStdString(wxConvUTF8);
    }
    return true;
}

bool FontImageCreatorFrame_OutputPage::LoadSettings()
{
    for (int i = 0; i < RowCount; ++i) {
        rows[i].create->SetValue(CreateFlag(i));
        rows[i].fileName->SetValue(wxString::FromUTF8(FileName(i)));
        // Setting a check box from code sends no check event, so OnCheck does not run and the row
        // has to be updated here.
        EnableRow(i);
    }
    return true;
}

}  // namespace Quorvel
