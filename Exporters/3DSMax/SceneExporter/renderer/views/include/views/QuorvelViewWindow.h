#pragma once

#include "MaxSdk/HostUserInterface.h"

namespace Quorvel {

// The host's viewport type, named by string 149 ("Quorvel Viewport"): each viewport that shows it
// holds an embedded scene view in a child window of the viewport's window.
class QuorvelViewWindow : public ViewWindow {
public:
    static QuorvelViewWindow& GetInstance();

    // Null when the string table has no name.
    const TCHAR* GetName() override;
    HWND CreateViewWindow(HWND parent, int x, int y, int width, int height) override;
    void DestroyViewWindow(HWND window) override;
    // As the host shuts down: takes the type out of the host and closes the free scene windows; the
    // embedded views go when the host destroys its viewports.
    void DestroyAllViews();
};

}  // namespace Quorvel
