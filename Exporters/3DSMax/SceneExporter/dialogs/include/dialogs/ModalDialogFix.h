#pragma once

#include <wx/string.h>

#include <functional>

class wxDialog;

namespace Quorvel {

// Keeps the embedded renderer from drawing while a dialog's native window is created and from the end
// of a modal run until its ShowModal has returned, and keeps the list of dialogs shown modally. The
// renderer installs the pause hook; until it does, pauses only reach the log.
class ModalDialogFix {
public:
    // Called with true to pause and false to release, and the pause's name; each release carries
    // the name of the pause it ends.
    using PauseHook = std::function<void(bool pause, const wxString& name)>;
    // An empty hook removes the renderer's.
    static void SetPauseHook(PauseHook hook);

    static void StartingDialogCreate(wxDialog* dialog);
    static void FinishedDialogCreate(wxDialog* dialog);
    // Appends the dialog at the back of the modal list, right before its ShowModal.
    static void StartingModalDialog(wxDialog* dialog);
    // When the dialog is the list's last entry: removes it and pauses until EndedModalDialog.
    static void EndingModalDialog(wxDialog* dialog);
    // After ShowModal has returned, however it ended: releases the pause EndingModalDialog took.
    static void EndedModalDialog(wxDialog* dialog);

    // The number of dialogs on the modal list.
    static size_t ModalDialogCount();
};

}  // namespace Quorvel
