#pragma once

#include <memory>
#include <string>

#include "MaxSdk/Bitmap.h"
#include "MaxSdk/Matrix3.h"
#include "MaxSdk/Render.h"

namespace Quorvel {

// Deletes a host bitmap the host's way.
struct DeletedBitmap {
    void operator()(Bitmap* bitmap) const {
        if (bitmap) bitmap->DeleteThis();
    }
};
using HostBitmap = std::unique_ptr<Bitmap, DeletedBitmap>;

// The camera both map tools start from: it looks along +Y with +Z up.
Matrix3 BaseMapCamera();

// View parameters through the camera (camera to world): both transforms are its inverse.
ViewParams MapViewParams(const Matrix3& camera, int projection, float zoom, float fieldOfView);

// What one host render makes.
struct HostImage {
    int width = 0, height = 0;
    int type = BMM_TRUE_32;
    bool alpha = false;
    ULONG channels = BMM_CHAN_NONE;
    std::string name;
};

// Renders one frame at the current host time with the current renderer into a new bitmap of the
// image's kind; null (and a level-0 line naming what) when the renderer does not open or render.
HostBitmap RenderHostImage(ViewParams& view, const HostImage& image, const char* what);

// Writes the bitmap to its file in the format the file's extension names, the writer configured
// with its current settings (a writer without settings writes with its defaults). False, with a
// level-0 line, when no writer takes the extension or the file cannot be written.
bool WriteHostImage(Bitmap& bitmap, const std::string& path, const char* what);

}  // namespace Quorvel
