/*
 * Carries a dialog through creation, a modal run and its end, telling ModalDialogFix about each
 * stage. RunModal is the way in: it turns away a dialog without a window handle, then reports the
 * start and blocks in ShowModal until the dialog is ended. OnCloseAsCancel makes closing the
 * window count as a cancel.
 */
#include "dialogs/QuorvelDialog.h"

#include "dialogs/ApplicationColours.h"
#include "dialogs/IconResources.h"
#include "dialogs/ModalDialogFix.h"
#include "dialogs/WindowPlacement.h"
#include "foundation/LogListener.h"
#include "foundation/Logging.h"

namespace Quorvel {

bool QuorvelDialog::CreateDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                                 const wxSize& size, long style, const wxString& name)
{
    SetName(name);
    ModalDialogFix::StartingDialogCreate(this);
    const bool created = wxDialog::Create(parent, id, title, position, size, style, name);
    if (created) {
        ApplyApplicationColours(this);
        SetIcon(LoadIconResource("IDI_QUORVEL"));
    }
    // Reached on failure too, so each StartingDialogCreate call gets its matching finish.
    ModalDialogFix::FinishedDialogCreate(this);
    return created;
}

int QuorvelDialog::ShowModal()
{
    return wxDialog::ShowModal();
}

void QuorvelDialog::EndModal(int code)
{
    ModalDialogFix::EndingModalDialog(this);
    wxDialog::EndModal(code);
}

void QuorvelDialog::OnCloseAsCancel(wxCloseEvent&)
{
    SaveWindowPlacement(this);
    SetReturnCode(wxID_CANCEL);
    EndDialog(wxID_CANCEL);
}

int RunModal(QuorvelDialog& dialog)
{
    if (!dialog.GetHandle()) {
        LogMessage(LOG_PROBLEM, "The dialog %s could not be created and is not shown.",
                   dialog.GetName().utf8_str().data());
        return wxID_CANCEL;
    }
    struct EndedGuard {
        QuorvelDialog& dialog;
        ~EndedGuard() { ModalDialogFix::EndedModalDialog(&dialog); }
    };
    ModalDialogFix::StartingModalDialog(&dialog);
    // Its destructor reports the end after ShowModal has produced the code, and also if an
    // exception leaves it.
    EndedGuard guard{dialog};
    return dialog.ShowModal();
}

}  // namespace Quorvel
