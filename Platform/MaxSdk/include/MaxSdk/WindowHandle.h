#pragma once

#include "MaxSdk/MaxTypes.h"

class wxWindow;

// The HWND of a real window (the host's main window, the plug-in's dialogs) is the wxWindow it stands
// for: GTK cannot adopt a foreign window, so whoever is handed an HWND wraps or parents to that window.
// A render window's X11 id is taken from the wxWindow where a renderer needs it, never stored here.
namespace MaxSdk {
inline HWND HandleOf(wxWindow* window) { return reinterpret_cast<HWND>(window); }
inline wxWindow* WindowOf(HWND handle) { return reinterpret_cast<wxWindow*>(handle); }
}  // namespace MaxSdk
