#pragma once

#include "dialogs/QuorvelDialog.h"

#include <utility>
#include <vector>

class wxCommandEvent;
class wxListBox;
class wxTextCtrl;

namespace Quorvel {

// Picks a file of one folder by name: the folder's plain files whose names end in one of the
// extensions (ignoring case; every file without a list), narrowed by a "Name" filter.
class ChooseFilesDialog : public QuorvelDialog {
public:
    // (file name, full path)
    using FileEntry = std::pair<wxString, wxString>;

    // singleSelection and the unused pointer are the callers' usual arguments; the list always
    // takes one selection. No extension list lists every file; an empty list lists none.
    ChooseFilesDialog(wxWindow* parent, bool singleSelection, void* unused, const wxString& folder,
                      const std::vector<wxString>* extensions, wxWindowID id = wxID_ANY,
                      const wxString& title = wxEmptyString, const wxPoint& position = wxDefaultPosition);

    // The chosen files after wxID_OK; empty when nothing was selected.
    const std::vector<FileEntry>& GetChosenFiles() const { return chosenFiles; }
    // Every file found in the folder, in folder order.
    const std::vector<FileEntry>& GetAllFiles() const { return allFiles; }
    wxTextCtrl* GetFilterField() const { return filterField; }
    wxListBox* GetFileList() const { return fileList; }

    void UpdateFileList();

private:
    enum { ID_FILTER = 0, ID_FILE_LIST = 1 };

    void ReadFolder(const wxString& folder, const std::vector<wxString>* extensions);
    void OnFilterChanged(wxCommandEvent& event);
    void OnConfirm(wxCommandEvent& event);

    wxTextCtrl* filterField = nullptr;
    wxListBox* fileList = nullptr;
    std::vector<FileEntry> chosenFiles;
    std::vector<FileEntry> allFiles;
};

}  // namespace Quorvel
