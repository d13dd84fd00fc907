#pragma once

#include "MaxSdk/MaxTypes.h"
#include "MaxSdk/Windows.h"

class wxWindow;

// A real window (the host's main window, the plug-in's dialogs) has a window record whose face is
// the wxWindow: GTK cannot adopt a foreign window, so whoever is handed an HWND wraps or parents to
// its wx window. A record without a face answers null; a render window's X11 id is taken from the
// wxWindow where a renderer needs it, never stored here.
namespace MaxSdk {
inline HWND HandleOf(wxWindow* window) { return HandleOfFace(window); }
inline wxWindow* WindowOf(HWND handle) { return static_cast<wxWindow*>(FaceOf(handle)); }
}  // namespace MaxSdk
