#pragma once

#include "MaxSdk/Windows.h"

class wxStaticText;
class wxString;
class wxWindow;

// Gives the host's controls real wx faces, so a person can use them: static texts, push buttons,
// check boxes, radio buttons, group boxes, edit boxes, drop-down lists, colour swatches, and the
// host's custom edits and spinners. A control made under one of a plug-in's wx windows gets its face
// at once; a native dialog's controls get theirs when the dialog is shown. The face's input reaches
// the control's record and the parent's procedure as the host's own controls report it, and what
// code sets on the record shows on the face.
namespace ControlFaces {
void Install();
void Uninstall();
// Makes the control's face in the parent at the control's rectangle, showing the control's state;
// null (and no face) for a class that has none.
wxWindow* Realise(HWND control, wxWindow* parent);
// Shows the text on a static text's face; a face as high as two lines or more wraps it at its width
// (words joined by a space and by a break count as the same text).
void ShowLabel(wxStaticText* label, const wxString& text);
}  // namespace ControlFaces
