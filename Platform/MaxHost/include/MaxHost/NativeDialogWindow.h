#pragma once

#include <wx/dialog.h>

#include "MaxSdk/Windows.h"

// A native dialog on screen: a wx dialog holding a face for each of the dialog window's controls at
// its place in the template. The template's pixels are the least: where the toolkit's controls or
// texts need more, the rows and columns they lie in grow, and everything past them moves along, so
// nothing overlaps that lay apart; text boxes the template makes equally wide stay so, and a
// spinner's edit is wide enough for the widest value the spinner accepts. The close box and Escape
// send the procedure IDCANCEL, as the host's dialog manager does; the modal run ends when the
// procedure calls EndDialog.
class NativeDialogWindow : public wxDialog {
public:
    NativeDialogWindow(wxWindow* owner, HWND dialog);
    ~NativeDialogWindow() override;

    // Shows the record's title, and ends the modal run once the procedure ended the dialog.
    void ShowRecord();

    // The presenter the host program installs with a display: shows the dialog modally over the
    // window that owns it, until its procedure ends it.
    static void ShowModally(HWND dialog);

private:
    void LayOut();
    void Cancel();

    HWND dialog_;
    bool laidOutShown_ = false;
};
