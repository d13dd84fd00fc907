#pragma once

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

}  // namespace Quorvel
