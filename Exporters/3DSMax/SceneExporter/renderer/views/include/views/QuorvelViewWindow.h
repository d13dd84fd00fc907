#pragma once

#include "MaxSdk/HostUserInterface.h"

namespace Quorvel {

// The host's viewport type "Quorvel Viewport": each viewport that shows it holds an embedded scene
// view in a child window of the viewport's window.
class QuorvelViewWindow : public ViewWindow {
public:
    static QuorvelViewWindow& GetInstance();

    const TCHAR* GetName() override;
    HWND CreateViewWindow(HWND parent, int x, int y, int width, int height) override;
    void DestroyViewWindow(HWND window) override;
    // Takes the type out of the host and destroys every embedded view, as the host shuts down.
    void DestroyAllViews();
};

}  // namespace Quorvel
