#pragma once

#include <cstddef>

class wxDialog;

namespace Quorvel {

// Keeps the embedded renderer from drawing while a dialog's native window is created and from the end
// of a modal run until its ShowModal has returned, and keeps the list of dialogs shown modally. The
// pauses are the renderer's own, so they nest with every other pause it counts.
class ModalDialogFix {
public:
    static void StartingDialogCreate(wxDialog* dialog);
    static void FinishedDialogCreate(wxDialog* dialog);
    // Appends the dialog at the back of the modal list, right before its ShowModal.
    static void StartingModalDialog(wxDialog* dialog);
    // When the dialog is the list's last entry: removes it and pauses until EndedModalDialog.
    static void EndingModalDialog(wxDialog* dialog);
    // After ShowModal has returned, however it ended: releases the pause this dialog's
    // EndingModalDialog took, and nothing when it took none, so a dialog that ended out of order
    // cannot end a pause someone else still holds.
    static void EndedModalDialog(wxDialog* dialog);

    // The number of dialogs on the modal list.
    static size_t ModalDialogCount();
};

}  // namespace Quorvel
