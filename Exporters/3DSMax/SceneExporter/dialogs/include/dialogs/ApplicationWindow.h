#pragma once

class wxWindow;

namespace Quorvel {

// The host's main window as the parent of plug-in windows. GTK cannot adopt a foreign window, so this
// wraps the host's own wx main window; with the disabling flag the host takes no input while the
// object lives. The destructor gives the window back, active and enabled when it disabled it, and
// never destroys it.
class wxApplicationWindow {
public:
    explicit wxApplicationWindow(bool disabling);
    ~wxApplicationWindow();
    wxApplicationWindow(const wxApplicationWindow&) = delete;
    wxApplicationWindow& operator=(const wxApplicationWindow&) = delete;

    // Null when the host has no main window.
    wxWindow* GetWindow() const { return window_; }
    void Enable(bool enable);
    bool IsEnabled() const;

private:
    wxWindow* window_;
    bool disabling_;
};

}  // namespace Quorvel
