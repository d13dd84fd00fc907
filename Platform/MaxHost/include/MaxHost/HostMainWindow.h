#pragma once

#include "MaxSdk/MaxTypes.h"

class wxFrame;

// The host's main window: a plain top-level frame that owns the plug-in's dialogs and message boxes.
// The host creates no wx application object of its own (a process has one, and the plug-in's library
// attach starts wxWidgets), so the window can only be built after the attach. It is published as the
// interface's main window for as long as it lives.
class HostMainWindow {
public:
    HostMainWindow() = default;
    ~HostMainWindow();
    HostMainWindow(const HostMainWindow&) = delete;
    HostMainWindow& operator=(const HostMainWindow&) = delete;

    // Builds the window when a wx application runs and has a display; headless runs get none and the
    // main window stays null.
    void Build();
    // Destroys the window, if one was built, and withdraws it from the interface.
    void Destroy();
    bool Exists() const { return frame_ != nullptr; }

private:
    wxFrame* frame_ = nullptr;
};
