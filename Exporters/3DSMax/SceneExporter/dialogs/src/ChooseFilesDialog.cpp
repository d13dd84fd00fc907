/*
 * Shows the files of one folder in a modal list, narrowed by a name filter, and keeps the chosen
 * one for the caller. The constructor reads the folder once into allFiles, and typing in the
 * filter rebuilds the list from there without touching the disk. List items point into allFiles,
 * so it must not change while the list is filled. OK and a double click end in the same handler.
 */
#include "dialogs/ChooseFilesDialog.h"

#include "dialogs/ApplicationControls.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/WindowPlacement.h"
#include "foundation/FilePaths.h"

#include <wx/button.h>
#include <wx/dir.h>
#include <wx/sizer.h>

namespace Quorvel {

namespace {

// Compares plain name endings without regard to case. The dot counts only if the extension brings
// it: "png" also matches "mypng", while ".png" does not. An empty list matches no file.
bool HasExtension(const wxString& name, const std::vector<wxString>& extensions)
{
    const wxString lowerName = name.Lower();
    for (const wxString& extension : extensions)
        if (lowerName.length() >= extension.length() && lowerName.EndsWith(extension.Lower()))
            return true;
    return false;
}

}  // namespace

ChooseFilesDialog::ChooseFilesDialog(wxWindow* parent, bool, void*, const wxString& folder,
                                     const std::vector<wxString>* extensions, wxWindowID id, const wxString& title,
                                     const wxPoint& position)
{
    const wxSize size(380, 456);
    CreateDialog(parent, id, title.empty() ? wxString("Choose a File") : title, position, size,
                 wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "ChooseFilesDialog");
    ReadFolder(folder, extensions);

    auto* topGroup = new wxBoxSizer(wxVERTICAL);
    topGroup->Add(new ApplicationStaticTextCtrl(this, wxID_ANY, "Name"), 0, wxALL, 5);
    filterField = new ApplicationTextCtrl(this, wxID_ANY);
    filterField->SetId(ID_FILTER);
    filterField->SetMinSize(wxSize(200, -1));
    topGroup->Add(filterField, 1, wxEXPAND | wxLEFT | wxBOTTOM, 5);

    auto* middleGroup = new wxBoxSizer(wxVERTICAL);
    fileList = new ApplicationListBox(this, wxID_ANY, wxDefaultSize, wxLB_SINGLE | wxLB_NEEDED_SB);
    fileList->SetId(ID_FILE_LIST);
    fileList->SetMinSize(wxSize(200, 250));
    middleGroup->Add(fileList, 1, wxEXPAND);

    auto* bottomRow = new wxBoxSizer(wxHORIZONTAL);
    bottomRow->Add(new wxButton(this, wxID_OK, "&OK"), 0, wxALL, 5);
    bottomRow->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxRIGHT | wxTOP | wxBOTTOM, 5);

    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(topGroup, 0, wxEXPAND | wxTOP | wxRIGHT, 5);
    outer->Add(middleGroup, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    outer->Add(bottomRow, 0, wxALIGN_RIGHT);
    SetSizer(outer);

    Bind(wxEVT_TEXT, &ChooseFilesDialog::OnFilterChanged, this, ID_FILTER);
    Bind(wxEVT_BUTTON, &ChooseFilesDialog::OnConfirm, this, wxID_OK);
    Bind(wxEVT_LISTBOX_DCLICK, &ChooseFilesDialog::OnConfirm, this, ID_FILE_LIST);

    // No text event has come yet, so the first fill is called directly; it needs the folder
    // already read and both controls made.
    UpdateFileList();
    SetMinSize(size);
    RestorePlacementOrCentre(this, false);
}

// A folder that is missing or cannot be opened leaves the list empty. A null extension list takes
// every file found, unlike an empty one, which takes none.
void ChooseFilesDialog::ReadFolder(const wxString& folder, const std::vector<wxString>* extensions)
{
    if (!wxDir::Exists(folder))
        return;
    wxDir directory(folder);
    if (!directory.IsOpened())
        return;
    wxString name;
    // The flag leaves out subfolders and hidden files. The names come without their folder, so the
    // full path is joined and stored beside each.
    for (bool found = directory.GetFirst(&name, wxEmptyString, wxDIR_FILES); found; found = directory.GetNext(&name))
        if (!extensions || HasExtension(name, *extensions))
            allFiles.emplace_back(name, JoinPath(folder, name));
}

void ChooseFilesDialog::UpdateFileList()
{
    fileList->Clear();
    const wxString filter = filterField->GetValue().Lower();
    fileList->Freeze();
    // The loop must go by reference, because the address of each entry becomes the item's client
    // data; a copy would be gone after its turn. The filter matches anywhere in the name.
    for (FileEntry& entry : allFiles)
        if (filter.empty() || entry.first.Lower().Contains(filter))
            fileList->Append(entry.first, &entry);
    fileList->Thaw();
}

void ChooseFilesDialog::OnFilterChanged(wxCommandEvent&)
{
    UpdateFileList();
}

void ChooseFilesDialog::OnConfirm(wxCommandEvent&)
{
    SaveWindowPlacement(this);
    const int selection = fileList->GetSelection();
    // The entry is copied, so the result does not depend on the list control. With nothing
    // selected the dialog still ends with OK, and the caller must be ready for no chosen file.
    if (selection != wxNOT_FOUND)
        chosenFiles = {*static_cast<FileEntry*>(fileList->GetClientData(static_cast<unsigned>(selection)))};
    EndModal(wxID_OK);
}

}  // namespace Quorvel
