#pragma once

#include <wx/dialog.h>

namespace Quorvel {

// The base of every plug-in dialog. Its creation takes the host's background colour and the plug-in
// icon and keeps the renderer paused while the native window is made; every modal run ends through
// EndModal, which tells ModalDialogFix first.
class QuorvelDialog : public wxDialog {
public:
    int ShowModal() override;
    void EndModal(int code) override;

protected:
    QuorvelDialog() = default;
    // The close handler of the settings dialogs, whose close box is off but whose window manager may
    // still ask them to close: the placement is kept and the run ends as a cancel, so nothing is
    // saved, copied or refreshed behind the user's back.
    void OnCloseAsCancel(wxCloseEvent& event);
    // The creation sequence: window name, creation pause, the window, colours and icon (only when
    // the window was made), the pause released. Returns whether the window was made.
    bool CreateDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                      const wxSize& size, long style, const wxString& name);
};

// Shows the dialog modally the way every plug-in dialog is shown: on the modal list just before the
// run, and EndedModalDialog after it, also when the run is left by an exception. The dialog's result.
// A dialog whose window could not be made is not run: a problem line names it and the result is
// wxID_CANCEL.
int RunModal(QuorvelDialog& dialog);

}  // namespace Quorvel
