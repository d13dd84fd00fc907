#include <array>
#include <cmath>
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
    for (int y = 0; y < bitmap.Height(); ++y) {
        bitmap.GetPixels(0, y, bitmap.Width(), row.data());
        for (const BMM_Color_64& p : row) {
            *out++ = static_cast<unsigned char>(p.b >> 8);
            *out++ = static_cast<unsigned char>(p.g >> 8);
            *out++ = static_cast<unsigned char>(p.r >> 8);
            *out++ = bitmap.HasAlpha() ? static_cast<unsigned char>(p.a >> 8) : 255;
        }
    }
}

bool WriteDdsCube(const std::array<HostBitmap, 6>& faces, int faceSize, const std::string& path) {
    for (std::size_t i = 0; i < faces.size(); ++i)
        if (!faces[i]) {
            LogMessage(0, "The cube map '%s' was not written: its %s face did not render.", path.c_str(), kCubeFaces[i].name);
            return false;
        }
    MaxSdk::DdsImage cube;
    cube.cube = true;
    cube.width = cube.height = faceSize;
    const std::size_t faceBytes = std::size_t(faceSize) * faceSize * 4;
    cube.pixels.resize(faceBytes * 6);
    for (std::size_t i = 0; i < faces.size(); ++i) CopyFace(*faces[i], cube.pixels, faceBytes * kCubeFaces[i].ddsFace);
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
    const Matrix3 base = BaseMapCamera();
    std::array<HostBitmap, 6> faces;
    std::array<std::string, 6> names;
    for (std::size_t i = 0; i < kCubeFaces.size(); ++i) {
        names[i] = std::string((stem + kCubeFaces[i].suffix + extension).utf8_str());
        Matrix3 camera = base * FaceRotations()[i];
        camera.SetTrans(centre);
        ViewParams view = MapViewParams(camera, PROJ_PERSPECTIVE, 1.0f, kPi / 2);
        const std::string what = std::string("the ") + kCubeFaces[i].name + " face of a cube map";
        faces[i] = RenderHostImage(view, {faceSize, faceSize, BMM_TRUE_32, true, BMM_CHAN_NONE, names[i]}, what.c_str());
    }
    if (!separateFiles) return WriteDdsCube(faces, faceSize, file);
    bool written = true;
    for (std::size_t i = 0; i < faces.size(); ++i)
        written = faces[i] && WriteHostImage(*faces[i], names[i], kCubeFaces[i].name) && written;
    return written;
}

}  // namespace Quorvel
