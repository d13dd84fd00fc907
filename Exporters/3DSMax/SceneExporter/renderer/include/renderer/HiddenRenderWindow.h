#pragma once

#include "renderer/QuorvelRendererDependent.h"

class wxWindow;

namespace Ogre {
class RenderWindow;
}

namespace Quorvel {

class QuorvelRenderer;

// The root's first render window, from the first start to the final stop whatever views come and
// go: a never shown wx window over the host's main window with a small OGRE window inside. The
// renderer drives it directly, before its other dependents start and after they stop.
class HiddenRenderWindow : public QuorvelRendererDependent {
public:
    explicit HiddenRenderWindow(QuorvelRenderer& renderer) : renderer_(renderer) {}
    ~HiddenRenderWindow() override;

    void CreateDependent() override;
    void DestroyDependent() override;
    // The render window "HiddenRenderWindowRenderWindow", 100 by 100, in the hidden window (made
    // first when it does not exist yet).
    void CreateDependentOgreResources() override;
    // Forgets the render window; the root destroys it.
    void DestroyDependentOgreResources() override { renderWindow_ = nullptr; }

    Ogre::RenderWindow* GetRenderWindow() const { return renderWindow_; }
    wxWindow* GetWindow() const { return window_; }

private:
    void CreateWindow();

    QuorvelRenderer& renderer_;
    wxWindow* frame_ = nullptr;
    wxWindow* window_ = nullptr;
    Ogre::RenderWindow* renderWindow_ = nullptr;
};

}  // namespace Quorvel
