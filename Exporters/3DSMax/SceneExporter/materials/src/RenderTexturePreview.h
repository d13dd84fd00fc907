#pragma once

#include <memory>

#include "MaxSdk/Bitmap.h"
#include "MaxSdk/Gdi.h"

class INode;

namespace Quorvel {

// The size a texture of width × height shows at inside a control of cw × ch pixels: the longer side
// fills the control, the shorter one is scaled by the texture's aspect.
SIZE FitPreview(int width, int height, int cw, int ch);

// What the render texture's rollup shows in its "Preview" image control: the host renderer's view
// through the texture's camera, at the fitted size. It owns the rendered bitmap and the image list
// the control shows until the next preview, a clear, or its destruction.
class RenderTexturePreview {
public:
    RenderTexturePreview() = default;
    RenderTexturePreview(const RenderTexturePreview&) = delete;
    RenderTexturePreview& operator=(const RenderTexturePreview&) = delete;
    ~RenderTexturePreview() { Release(); }

    // Renders through the camera node at the current host time and shows the image in the control;
    // without a camera nothing changes.
    void Update(INode* camera, int width, int height, HWND imageControl);
    // Empties the control and frees the image.
    void Clear(HWND imageControl);

private:
    struct BitmapDeleter {
        void operator()(Bitmap* bitmap) const {
            if (bitmap) bitmap->DeleteThis();
        }
    };
    void Release();
    void Show(HWND imageControl, HIMAGELIST images, int index, SIZE size);

    std::unique_ptr<Bitmap, BitmapDeleter> bitmap_;
    HIMAGELIST images_ = nullptr;
};

}  // namespace Quorvel
