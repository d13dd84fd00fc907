/*
 * Sets up a view, renders one frame of the scene with the host's current renderer into a bitmap,
 * and saves a bitmap to disk. A camera matrix goes through MapViewParams into RenderHostImage, and
 * the bitmap that comes back can go on to WriteHostImage. A failure to open, render or write is
 * logged with the caller's description and reported as null or false.
 */
#include "HostImageRendering.h"

#include "MaxSdk/Interface.h"
#include "foundation/Logging.h"

namespace Quorvel {

Matrix3 BaseMapCamera() {
    // The scale gives the rows (1,0,0), (0,-1,0), (0,0,1); swapping the last two leaves Y as
    // (0,0,1) and Z as (0,-1,0). A camera looks along its own -Z, here world +Y. The flip and the
    // swap cancel each other, so the matrix does not mirror.
    Matrix3 camera = ScaleMatrix(Point3(1.0f, -1.0f, 1.0f));
    const Point3 row1 = camera.GetRow(1);
    camera.SetRow(1, camera.GetRow(2));
    camera.SetRow(2, row1);
    return camera;
}

ViewParams MapViewParams(const Matrix3& camera, int projection, float zoom, float fieldOfView) {
    ViewParams view;
    // Equal current and previous transforms mean the view itself does not move between frames.
    view.affineTM = view.prevAffineTM = Inverse(camera);
    view.projType = projection;
    view.hither = 1.0f;
    view.yon = 100000.0f;
    view.distance = 1.0f;
    view.zoom = zoom;
    view.fov = fieldOfView;
    view.nearRange = 0.0f;
    view.farRange = 1.0f;
    return view;
}

HostBitmap RenderHostImage(ViewParams& view, const HostImage& image, const char* what) {
    Interface* host = GetCOREInterface();
    Renderer* renderer = host->GetCurrentRenderer();
    RendParams params;
    params.rendType = RENDTYPE_NORMAL;
    params.width = image.width;
    params.height = image.height;
    if (!renderer || !renderer->Open(host->GetRootNode(), nullptr, &view, params, host->GetMAXHWnd())) {
        LogMessage(0, "The renderer did not open for %s.", what);
        return nullptr;
    }
    BitmapInfo info(image.name.c_str());
    // WORD holds 16 bits, so each side must be at most 65535.
    info.SetWidth(WORD(image.width));
    info.SetHeight(WORD(image.height));
    info.SetType(image.type);
    if (image.alpha) info.SetFlags(info.Flags() | MAP_HAS_ALPHA);
    // The session closes however the render ends.
    struct Closing {
        Renderer* renderer;
        HWND window;
        ~Closing() { renderer->Close(window); }
    } closing{renderer, host->GetMAXHWnd()};
    // Declared after the guard, so after a failed render the bitmap is deleted before the renderer
    // closes.
    HostBitmap bitmap(TheManager->Create(&info));
    bitmap->CreateChannels(image.channels);
    FrameRendParams frame;
    frame.frameDuration = 1.0f;
    if (!renderer->Render(host->GetTime(), bitmap.get(), frame, host->GetMAXHWnd(), nullptr, nullptr)) {
        LogMessage(0, "The renderer did not render %s.", what);
        return nullptr;
    }
    return bitmap;
}

bool WriteHostImage(Bitmap& bitmap, const std::string& path, const char* what) {
    BitmapInfo info(path.c_str());
    info.SetWidth(WORD(bitmap.Width()));
    info.SetHeight(WORD(bitmap.Height()));
    info.SetType(bitmap.Type());
    if (!TheManager->ioList.ResolveDevice(&info)) {
        LogMessage(0, "No image writer takes '%s': %s was not written.", path.c_str(), what);
        return false;
    }
    std::unique_ptr<BitmapIO, void (*)(BitmapIO*)> writer(TheManager->ioList.CreateDevInstance(info.Device()),
                                                         [](BitmapIO* io) { if (io) io->DeleteThis(); });
    if (!writer) {
        LogMessage(0, "No image writer takes '%s': %s was not written.", path.c_str(), what);
        return false;
    }
    // A writer without settings writes with its defaults, so a format without options is still written.
    if (const DWORD size = writer->EvaluateConfigure(); size > 0 && info.AllocPiData(size))
        writer->SaveConfigure(info.GetPiData());
    // The write is tried only if the output opened; CloseAll runs either way.
    bool written = bitmap.OpenOutput(&info) == BMMRES_SUCCESS && bitmap.Write(&info, BMM_SINGLEFRAME) == BMMRES_SUCCESS;
    bitmap.CloseAll();
    if (!written) LogMessage(0, "The image '%s' could not be written (%s).", path.c_str(), what);
    return written;
}

}  // namespace Quorvel
