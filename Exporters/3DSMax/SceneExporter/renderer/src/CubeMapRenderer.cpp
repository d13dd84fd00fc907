#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "HostImageRendering.h"
#include "MaxSdk/DdsFile.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/Interface.h"
#include "foundation/FilePaths.h"
#include "foundation/Logging.h"
#include "renderer/MapRendering.h"

namespace Quorvel {

namespace {

const float kPi = 3.14159265358979f;

// The six faces in the order they are rendered, each with the turn of the base camera (which looks
// along +Y) that points it, and the face of the DDS cube (+X -X +Y -Y +Z -Z) it fills.
struct CubeFace {
    const char* name;
    const char* suffix;
    bool aboutZ;
    float angle;
    int ddsFace;
};
const std::array<CubeFace, 6> kCubeFaces = {{
    {"front", "_fr", true, 0.0f, 4},
    {"back", "_bk", true, kPi, 5},
    {"up", "_up", false, kPi / 2, 2},
    {"down", "_dn", false, -kPi / 2, 3},
    {"left", "_lf", true, kPi / 2, 1},
    {"right", "_rt", true, -kPi / 2, 0},
}};

// Built once: the geometry functions give the same matrices every time.
const std::array<Matrix3, 6>& FaceRotations() {
    static const std::array<Matrix3, 6> rotations = [] {
        std::array<Matrix3, 6> built;
        for (std::size_t i = 0; i < kCubeFaces.size(); ++i)
            built[i] = kCubeFaces[i].aboutZ ? RotateZMatrix(kCubeFaces[i].angle) : RotateXMatrix(kCubeFaces[i].angle);
        return built;
    }();
    return rotations;
}

// The face's bytes in the DDS cube: B, G, R, A, alpha opaque where the bitmap keeps none.
void CopyFace(Bitmap& bitmap, std::vector<unsigned char>& pixels, std::size_t offset) {
    std::vector<BMM_Color_64> row(std::size_t(bitmap.Width()));
    unsigned char* out = pixels.data() + offset;
    const bool alpha = bitmap.HasAlpha();
    for (int y = 0; y < bitmap.Height(); ++y) {
        bitmap.GetPixels(0, y, bitmap.Width(), row.data());
        for (const BMM_Color_64& p : row) {
            *out++ = static_cast<unsigned char>(p.b >> 8);
            *out++ = static_cast<unsigned char>(p.g >> 8);
            *out++ = static_cast<unsigned char>(p.r >> 8);
            *out++ = alpha ? static_cast<unsigned char>(p.a >> 8) : 255;
        }
    }
}

// Renders the six faces in order around the centre, handing each to `take` (null when it did not
// render) and freeing it before the next renders: a large cube then holds one face at a time, whose
// memory the next face reuses.
void RenderEachFace(const Point3& centre, int faceSize, const std::array<std::string, 6>& names,
                    const std::function<void(std::size_t face, Bitmap* bitmap)>& take) {
    const Matrix3 base = BaseMapCamera();
    for (std::size_t i = 0; i < kCubeFaces.size(); ++i) {
        Matrix3 camera = base * FaceRotations()[i];
        camera.SetTrans(centre);
        ViewParams view = MapViewParams(camera, PROJ_PERSPECTIVE, 1.0f, kPi / 2);
        const std::string what = std::string("the ") + kCubeFaces[i].name + " face of a cube map";
        HostBitmap face =
            RenderHostImage(view, {faceSize, faceSize, BMM_TRUE_32, true, BMM_CHAN_NONE, names[i]}, what.c_str());
        take(i, face.get());
    }
}

// The DDS cube is written only when every face rendered; the first face that did not is named.
bool RenderDdsCube(const Point3& centre, int faceSize, const std::array<std::string, 6>& names,
                   const std::string& path) {
    MaxSdk::DdsImage cube;
    cube.cube = true;
    cube.width = cube.height = faceSize;
    const std::size_t faceBytes = std::size_t(faceSize) * faceSize * 4;
    cube.pixels.resize(faceBytes * 6);
    const CubeFace* missing = nullptr;
    RenderEachFace(centre, faceSize, names, [&](std::size_t i, Bitmap* face) {
        if (!face && !missing) missing = &kCubeFaces[i];
        if (face && !missing) CopyFace(*face, cube.pixels, faceBytes * kCubeFaces[i].ddsFace);
    });
    if (missing) {
        LogMessage(0, "The cube map '%s' was not written: its %s face did not render.", path.c_str(), missing->name);
        return false;
    }
    if (MaxSdk::WriteDdsFile(cube, path)) return true;
    LogMessage(0, "The cube map '%s' could not be written.", path.c_str());
    return false;
}

}  // namespace

bool RenderCubeMapFaces(INode* node, const wxString& path, int faceSize, bool separateFiles) {
    Interface* host = GetCOREInterface();
    const Point3 centre = node ? node->GetNodeTM(host->GetTime()).GetTrans() : Point3(0.0f, 0.0f, 0.0f);
    const std::string file = std::string(path.utf8_str());
    if (faceSize <= 0 || faceSize > 0xFFFF) {
        LogMessage(0, "The cube map '%s' was not rendered: a face of %d pixels.", file.c_str(), faceSize);
        return false;
    }
    const wxString stem = StripExtension(path), extension = "." + GetFileExtension(path);
    std::array<std::string, 6> names;
    for (std::size_t i = 0; i < kCubeFaces.size(); ++i)
        names[i] = std::string((stem + kCubeFaces[i].suffix + extension).utf8_str());
    if (!separateFiles) return RenderDdsCube(centre, faceSize, names, file);
    bool written = true;
    RenderEachFace(centre, faceSize, names, [&](std::size_t i, Bitmap* face) {
        written = face && WriteHostImage(*face, names[i], kCubeFaces[i].name) && written;
    });
    return written;
}

}  // namespace Quorvel
