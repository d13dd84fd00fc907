/*
 * Runs a row of a choice, a read-only path box and a Browse button, and turns its state into a
 * BaseDirectory record. Load fills the row from the stored values, Update refreshes box and button
 * after loading and after each choice, and Read builds and resolves a record. customDirectory
 * remembers the custom folder while another entry's path fills the box, so that choosing custom
 * again brings it back.
 */
#include "scenesettings/BaseDirectoryControls.h"

#include "dialogs/ApplicationControls.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/BaseDirectoryBrowse.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace Quorvel {

BaseDirectoryControls::BaseDirectoryControls(wxWindow* parentPage, int choiceId, int browseId)
    : page(parentPage)
{
    choice = new ApplicationChoiceCtrl(page, wxID_ANY);
    pathBox = new ApplicationTextCtrl(page, wxID_ANY, wxEmptyString, wxSize(285, -1), wxTE_READONLY);
    browseButton = new wxButton(page, wxID_ANY, "Browse...", wxDefaultPosition, wxSize(100, -1));
    KeepSizeAsLeast(browseButton);
    row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(choice, 0, wxALL, 5);
    row->Add(pathBox, 1, wxTOP | wxBOTTOM, 5);
    row->Add(browseButton, 0, wxALL, 5);
    choice->SetId(choiceId);
    browseButton->SetId(browseId);
    // The handlers capture this object, so it must live as long as the page can send events; the
    // pages own it through a unique_ptr.
    page->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Update(); }, choiceId);
    page->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(); }, browseId);
}

void BaseDirectoryControls::Load(int type, const wxString& directory)
{
    BaseDirectory stored;
    stored.type = type;
    stored.directory = directory;
    stored.Resolve();
    stored.ToControls(choice, pathBox);
    customDirectory = directory;
    Update();
}

int BaseDirectoryControls::SelectedEntry() const
{
    const int selection = choice->GetSelection();
    // Covers both no selection (-1) and the first entry, neither of which has its client data
    // read.
    if (selection <= 0)
        return BaseDirectory::MAX_DIRECTORY;
    return int(reinterpret_cast<wxIntPtr>(choice->GetClientData(unsigned(selection))));
}

BaseDirectory BaseDirectoryControls::Read() const
{
    BaseDirectory record;
    const int entry = SelectedEntry();
    // The record gets no custom type: a custom folder goes in as MAX_DIRECTORY with the directory
    // filled, so an empty custom box reads the same as the MAX_DIRECTORY entry.
    record.type = entry == BaseDirectory::PROJECT_DIRECTORY ? BaseDirectory::PROJECT_DIRECTORY
                                                             : BaseDirectory::MAX_DIRECTORY;
    if (entry == BaseDirectory::CUSTOM_DIRECTORY)
        record.directory = pathBox->GetValue();
    record.Resolve();
    return record;
}

void BaseDirectoryControls::Update()
{
    const int entry = SelectedEntry();
    if (entry == BaseDirectory::CUSTOM_DIRECTORY) {
        pathBox->SetValue(customDirectory);
    } else {
        // Read takes the custom entry's directory from the path box, which this entry does not use.
        pathBox->SetValue(Read().resolvedPath);
    }
    browseButton->Show(entry != BaseDirectory::MAX_DIRECTORY);
    page->Layout();
}

void BaseDirectoryControls::Browse()
{
    const int type = SelectedEntry();
    const wxString folder = BrowseBaseDirectory(page, type);
    if (folder.empty())
        return;
    // Only a custom pick is remembered; a project folder just goes into the box.
    if (type == BaseDirectory::CUSTOM_DIRECTORY)
        customDirectory = folder;
    pathBox->SetValue(folder);
}

}  // namespace Quorvel
