#pragma once

#include <functional>
#include <string>
#include <vector>

#include "MaxSdk/Windows.h"

// Dialog templates are data a library registers under its HINSTANCE, as its string table is.
// Rectangles are in dialog units of the template's font ("MS Shell Dlg" 8 pt): base units 6 × 13
// pixels at 96 dpi, so x pixels = units × 6 / 4 and y pixels = units × 13 / 8. A drop-down combo is
// 21 pixels high whatever the template gives.

struct DialogItemTemplate {
    int id = 0;
    std::string className;
    std::string text;
    int x = 0, y = 0, width = 0, height = 0;
    DWORD style = WS_CHILD | WS_VISIBLE;
};

struct DialogTemplate {
    int id = 0;
    std::string title;
    int width = 0, height = 0;
    std::vector<DialogItemTemplate> items;
    std::string font = "MS Shell Dlg";
    int pointSize = 8;
};

// Makes a modeless dialog from the library's template; WM_INITDIALOG follows the filled controls.
// Null when the library has no such template.
HWND CreateDialogParam(HINSTANCE instance, const TCHAR* templateName, HWND parent, DLGPROC proc, LPARAM param);
// Runs a modal dialog: the driver a test installed for the template acts on it; without one, the
// presenter (when the host has a display) shows it to the person until it ends. A dialog still open
// afterwards is sent WM_COMMAND IDCANCEL, and one that stays even then ends with -1. Answers
// EndDialog's code, or -1.
INT_PTR DialogBoxParam(HINSTANCE instance, const TCHAR* templateName, HWND parent, DLGPROC proc, LPARAM param);
BOOL EndDialog(HWND dialog, INT_PTR result);

namespace MaxSdk {

// A template's id from MAKEINTRESOURCE, or -1 for a name that is no id.
int TemplateIdOf(const TCHAR* templateName);
// Registers a library's template; false, with the reason in `error` naming template and control,
// for duplicate control ids or unknown window classes.
bool RegisterDialogTemplate(HINSTANCE instance, const DialogTemplate& dialog, std::string* error = nullptr);
const DialogTemplate* FindDialogTemplate(HINSTANCE instance, int templateId);
// Pixels of dialog units.
RECT DialogUnitsToPixels(const DialogItemTemplate& item);
// Builds the dialog's window and controls from the template, without any message.
HWND BuildDialog(const DialogTemplate& dialog, HWND parent, DLGPROC proc);

using DialogDriver = std::function<void(HWND dialog)>;
// The test's stand-in for the person in front of a modal dialog of this template; null removes it.
void SetDialogDriver(int templateId, DialogDriver driver);
// The person in front of the screen, for a modal dialog no driver acts on: shows the dialog and
// returns once its procedure ended it. Null (the default) leaves every such dialog unanswered.
using DialogPresenter = std::function<void(HWND dialog)>;
void SetDialogPresenter(DialogPresenter presenter);
// Whether the dialog's procedure has called EndDialog; the code it gave goes to result.
bool DialogEnded(HWND dialog, INT_PTR* result = nullptr);

struct ModalDialogRun {
    int templateId;
    INT_PTR result;
    // Whether the host had to close it (no driver, or a driver that left it open).
    bool closedByHost;
};
std::vector<ModalDialogRun>& ModalDialogRuns();

}  // namespace MaxSdk
