/*
 * Renders the scene through a camera with the host's current renderer and shows the result in an
 * image control. Update fits the texture's size to the control, derives the view from the camera
 * node, renders into a host bitmap, converts that to a 24-bit image and puts it into an image list
 * for the control. The list stays a member because the control goes on using it after Update
 * returns.
 */
#include "RenderTexturePreview.h"

#include <vector>

#include "MaxSdk/CustomControls.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Object.h"
#include "MaxSdk/Render.h"

namespace Quorvel {

namespace {

// The view through a camera node: its object transform inverted, its projection, field of view and
// clipping as the camera evaluates at that time.
ViewParams CameraViewParams(INode* camera, TimeValue t) {
    ViewParams view;
    // A view transform leads from world to camera space, hence the inverse of the node's
    // transform. The previous transform is set to the same value, so the view shows no camera
    // motion.
    view.affineTM = view.prevAffineTM = Inverse(camera->GetObjTMAfterWSM(t));
    const ObjectState& state = camera->EvalWorldState(t);
    // A node that does not evaluate to a camera still gives a view: its transform is set and the
    // other fields keep their defaults.
    if (state.obj && state.obj->SuperClassID() == CAMERA_CLASS_ID) {
        CameraState cs;
        Interval valid = FOREVER;
        static_cast<CameraObject*>(state.obj)->EvalCameraState(t, valid, &cs);
        view.projType = cs.isOrtho ? PROJ_PARALLEL : PROJ_PERSPECTIVE;
        view.fov = cs.fov;
        view.distance = cs.tdist;
        // Without manual clipping the near and far planes keep the ViewParams defaults.
        if (cs.manualClip) {
            view.hither = cs.hither;
            view.yon = cs.yon;
        }
        view.nearRange = cs.nearRange;
        view.farRange = cs.farRange;
    }
    return view;
}

// The bitmap as a 24-bit bottom-up device-independent image (rows padded to four bytes, blue first).
std::vector<unsigned char> Dib24(const Bitmap& bitmap, BITMAPINFOHEADER& header) {
    header = BITMAPINFOHEADER();
    header.biWidth = bitmap.Width();
    header.biHeight = bitmap.Height();
    header.biBitCount = 24;
    // Rounds three bytes per pixel up to a multiple of four: a width of 5 needs 15 bytes, 15 + 3 =
    // 18, and clearing the low two bits gives 16.
    const std::size_t rowBytes = (static_cast<std::size_t>(bitmap.Width()) * 3 + 3) & ~std::size_t(3);
    std::vector<unsigned char> bits(rowBytes * bitmap.Height());
    std::vector<BMM_Color_64> row(bitmap.Width());
    for (int y = 0; y < bitmap.Height(); ++y) {
        bitmap.GetPixels(0, y, bitmap.Width(), row.data());
        // Row 0 of the bitmap goes to the last stored row: with a height of 4, y = 0 lands in row
        // 3 and y = 3 in row 0.
        unsigned char* out = bits.data() + rowBytes * (bitmap.Height() - 1 - y);
        // Channels are 16 bits wide and only the high byte is kept, so 0x80FF becomes 0x80.
        for (const BMM_Color_64& pixel : row) {
            *out++ = static_cast<unsigned char>(pixel.b >> 8);
            *out++ = static_cast<unsigned char>(pixel.g >> 8);
            *out++ = static_cast<unsigned char>(pixel.r >> 8);
        }
    }
    return bits;
}

}  // namespace

SIZE FitPreview(int width, int height, int cw, int ch) {
    // Equal sides keep the control's full size. A 400 × 200 texture in a 100 × 100 control gives
    // cy = 200 / 400 × 100 = 50, so 100 × 50; fractions are cut off.
    SIZE size{cw, ch};
    if (width > height)
        size.cy = static_cast<LONG>(static_cast<float>(height) / static_cast<float>(width) * static_cast<float>(ch));
    else if (width < height)
        size.cx = static_cast<LONG>(static_cast<float>(width) / static_cast<float>(height) * static_cast<float>(cw));
    return size;
}

void RenderTexturePreview::Update(INode* camera, int width, int height, HWND imageControl) {
    if (!camera || width <= 0 || height <= 0) return;
    RECT rect{};
    GetWindowRect(imageControl, &rect);
    const SIZE size = FitPreview(width, height, rect.right - rect.left, rect.bottom - rect.top);
    // A very narrow texture can shrink to nothing: 1000 × 5 in a 100 × 100 control gives a height
    // of 0.5, cut to 0.
    if (size.cx <= 0 || size.cy <= 0) return;

    Interface* host = GetCOREInterface();
    const TimeValue t = host->GetTime();
    Renderer* renderer = host->GetCurrentRenderer();
    if (!renderer) return;
    ViewParams view = CameraViewParams(camera, t);
    RendParams params;
    params.rendType = RENDTYPE_NORMAL;
    params.width = size.cx;
    params.height = size.cy;
    // A renderer that does not open leaves the previous image; failures are not reported.
    if (!renderer->Open(host->GetRootNode(), camera, &view, params, host->GetMAXHWnd())) return;
    BitmapInfo info;
    info.SetWidth(WORD(size.cx));
    info.SetHeight(WORD(size.cy));
    info.SetType(BMM_TRUE_32);
    bitmap_.reset(TheManager->Create(&info));
    FrameRendParams frame;
    frame.frameDuration = 1.0f;
    if (bitmap_) renderer->Render(t, bitmap_.get(), frame, host->GetMAXHWnd(), nullptr, nullptr);
    // Once Open has succeeded Close has to follow, so the return for a missing bitmap comes only
    // after it.
    renderer->Close(host->GetMAXHWnd());
    if (!bitmap_) return;

    BITMAPINFOHEADER header;
    const std::vector<unsigned char> bits = Dib24(*bitmap_, header);
    BITMAPINFO dibInfo;
    dibInfo.bmiHeader = header;
    HDC dc = GetDC(host->GetMAXHWnd());
    HBITMAP image = CreateDIBitmap(dc, &header, CBM_INIT, bits.data(), &dibInfo, DIB_RGB_COLORS);
    ReleaseDC(host->GetMAXHWnd(), dc);
    // The old list is kept until a new image has been rendered, so the earlier returns leave the
    // control's current list in place.
    if (images_) ImageList_Destroy(images_);
    images_ = ImageList_Create(size.cx, size.cy, ILC_COLOR24, 1, 0);
    // The list keeps its own copy of the image.
    if (image) {
        ImageList_Add(images_, image, nullptr);
        DeleteObject(image);
    }
    Show(imageControl, images_, 0, size);
}

void RenderTexturePreview::Clear(HWND imageControl) {
    // The control lets go of the list before Release destroys it.
    Show(imageControl, nullptr, -1, SIZE{0, 0});
    Release();
}

void RenderTexturePreview::Release() {
    bitmap_.reset();
    if (images_) ImageList_Destroy(images_);
    // With both members empty, a second call, such as the destructor's after Clear, has nothing
    // left to free.
    images_ = nullptr;
}

void RenderTexturePreview::Show(HWND imageControl, HIMAGELIST images, int index, SIZE size) {
    if (ICustImage* control = GetICustImage(imageControl)) {
        control->SetImage(images, index, index, index, index, size.cx, size.cy);
        ReleaseICustImage(control);
    }
}

}  // namespace Quorvel
