#pragma once

#include "MaxSdk/Windows.h"

class wxWindow;

namespace Quorvel {

// Stands for the host's main window while a plug-in window needs it as its parent. A disabling one
// keeps the host disabled for its lifetime (a modal run over the host) and, when it goes, enables the
// host and makes it the active window again, however the run ended. The host's window is never
// created or destroyed here.
class wxApplicationWindow {
public:
    explicit wxApplicationWindow(bool disable);
    ~wxApplicationWindow();
    wxApplicationWindow(const wxApplicationWindow&) = delete;
    wxApplicationWindow& operator=(const wxApplicationWindow&) = delete;

    // The host's main window, or null when the host has none (headless runs, tests without one).
    wxWindow* GetWindow() const { return window; }

private:
    wxWindow* window;
    bool disable;
};

// Stands for another host window (a template dialog, a rollup panel) while a plug-in window needs a
// parent over it. A disabling one keeps that window disabled for its lifetime and, when it goes,
// makes the host's main window active and enables the adopted one again. The wx parent is the
// nearest window at or above the adopted one that has a wx face: GTK adopts no foreign window.
class wxAdoptedWindow {
public:
    wxAdoptedWindow(HWND handle, bool disable);
    ~wxAdoptedWindow();
    wxAdoptedWindow(const wxAdoptedWindow&) = delete;
    wxAdoptedWindow& operator=(const wxAdoptedWindow&) = delete;

    HWND GetHandle() const { return handle; }
    // The wx window to parent a dialog to, or null when no window at or above has one.
    wxWindow* GetWindow() const { return window; }

private:
    HWND handle;
    wxWindow* window;
    bool disable;
};

}  // namespace Quorvel
