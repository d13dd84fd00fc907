#pragma once

namespace Quorvel {

// An object that owns OGRE resources and so must follow the renderer's starts and stops.
class QuorvelRendererDependent {
public:
    virtual ~QuorvelRendererDependent() = default;
    // Once, by the first start, after the root exists: the dependent's own objects and OGRE resources.
    virtual void CreateDependent() = 0;
    // Once, by the final stop, after the root is gone: what CreateDependent made.
    virtual void DestroyDependent() = 0;
    // By a restart, after the new root exists.
    virtual void CreateDependentOgreResources() = 0;
    // By every stop, while the root still exists.
    virtual void DestroyDependentOgreResources() = 0;
};

// Told around every frame the renderer draws.
class RenderFrameListener {
public:
    virtual ~RenderFrameListener() = default;
    virtual void BeforeRenderFrame() {}
    virtual void AfterRenderFrame() {}
    virtual void AfterSwapBuffers() {}
};

}  // namespace Quorvel
