#pragma once

#include <vector>

#include "MaxSdk/MaxTypes.h"

class ViewWindow;
class wxFrame;
class wxWindow;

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

    // An extended viewport of the type: a child window of the main window, which the type is asked
    // to fill with a window of its own; the main window then shows at the viewport's size, until its
    // close box hides it again. The viewport and the type's window follow the main window's size. Answers the type's window; null (and no viewport) without a main
    // window or when the type gives none.
    HWND OpenExtendedViewport(ViewWindow& type, int width, int height);
    // Each viewport's type destroys its window, then the viewport goes.
    void CloseExtendedViewports();

private:
    void LayOutViewports();

    struct ExtendedViewport {
        ViewWindow* type;
        wxWindow* area;
        HWND window;
    };

    wxFrame* frame_ = nullptr;
    std::vector<ExtendedViewport> viewports_;
};
