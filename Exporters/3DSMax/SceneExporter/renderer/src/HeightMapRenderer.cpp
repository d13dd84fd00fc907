#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "HostImageRendering.h"
#include "MaxSdk/Box3.h"
#include "MaxSdk/DdsFile.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Object.h"
#include "MaxSdk/Render.h"
#include "foundation/Logging.h"
#include "renderer/MapRendering.h"

namespace Quorvel {

namespace {

void CollectDescendants(INode* node, std::vector<INode*>& nodes) {
    for (int i = 0; i < node->NumberOfChildren(); ++i) {
        nodes.push_back(node->GetChildNode(i));
        CollectDescendants(node->GetChildNode(i), nodes);
    }
}

// Hides the shown nodes outside the map for as long as it lives, and shows them again however the
// render ends.
class HiddenForMap {
public:
    HiddenForMap(const std::vector<INode*>& scene, const std::set<INode*>& shown) {
        for (INode* node : scene)
            if (!shown.count(node) && !node->IsHidden()) {
                node->Hide(TRUE);
                hidden_.push_back(node);
            }
    }
    ~HiddenForMap() {
        for (INode* node : hidden_) node->Hide(FALSE);
    }
    HiddenForMap(const HiddenForMap&) = delete;
    HiddenForMap& operator=(const HiddenForMap&) = delete;

private:
    std::vector<INode*> hidden_;
};

Box3 WorldBox(const std::set<INode*>& nodes, TimeValue t) {
    Box3 all;
    for (INode* node : nodes) {
        Object* object = node->EvalWorldState(t).obj;
        if (!object) continue;
        Box3 box;
        object->GetWorldBoundBox(t, node, nullptr, box);
        all += box;
    }
    return all;
}

// The highest and lowest rendered points, as distances below the camera (the highest no higher than
// the camera); pixels without geometry do not count. Kept in four lanes so that each comparison need not wait on
// the one before: the maps are large and the order of comparisons does not change the extremes.
struct DepthRange {
    float highest = 0.0f, lowest = FLT_MAX;
};

void Include(DepthRange& range, float z) {
    if (z > MaxSdk::NoGeometryZ) {
        range.highest = std::max(range.highest, -z);
        range.lowest = std::min(range.lowest, -z);
    }
}

DepthRange RenderedDepthRange(const float* z, std::size_t count) {
    DepthRange a, b, c, d;
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        Include(a, z[i]);
        Include(b, z[i + 1]);
        Include(c, z[i + 2]);
        Include(d, z[i + 3]);
    }
    for (; i < count; ++i) Include(a, z[i]);
    for (const DepthRange& lane : {b, c, d}) {
        a.highest = std::max(a.highest, lane.highest);
        a.lowest = std::min(a.lowest, lane.lowest);
    }
    return a;
}

// The height map of the depth channel: the highest point the top value, the lowest 0, pixels without
// geometry 0. Written straight into the texture's pixels, as the maps are large.
void FillHeights(const float* z, MaxSdk::DdsImage& image) {
    const std::size_t count = std::size_t(image.width) * image.height;
    const DepthRange depths = RenderedDepthRange(z, count);
    const float highest = depths.highest, range = depths.highest - depths.lowest;
    const bool wide = image.format == MaxSdk::DdsFormat::L16;
    image.pixels.assign(count * (wide ? 2 : 1), 0);
    // A flat scene stays 0. Dividing (rather than multiplying by 1 / range) keeps the highest point at
    // exactly 1, which truncation to integers would otherwise turn into one step below the top.
    if (std::fabs(range) < 1.192909e-5f) return;
    const float top = wide ? 65535.0f : 255.0f;
    unsigned char* out = image.pixels.data();
    for (std::size_t i = 0; i < count; ++i) {
        if (!(z[i] > MaxSdk::NoGeometryZ)) continue;
        const unsigned value = static_cast<unsigned>(std::clamp((highest + z[i]) / range, 0.0f, 1.0f) * top);
        if (wide) {
            out[2 * i] = static_cast<unsigned char>(value & 0xFF);
            out[2 * i + 1] = static_cast<unsigned char>(value >> 8);
        } else {
            out[i] = static_cast<unsigned char>(value);
        }
    }
}

void WriteHeightMap(Bitmap& bitmap, const std::string& path, int bytesPerPixel) {
    ULONG type = 0;
    const float* z = static_cast<const float*>(bitmap.GetChannel(BMM_CHAN_Z, type));
    if (!z) {
        LogMessage(0, "The height map '%s' was not written: the renderer gave no depth.", path.c_str());
        return;
    }
    MaxSdk::DdsImage image;
    image.format = bytesPerPixel == 1 ? MaxSdk::DdsFormat::L8 : MaxSdk::DdsFormat::L16;
    image.width = bitmap.Width();
    image.height = bitmap.Height();
    FillHeights(z, image);
    if (!MaxSdk::WriteDdsFile(image, path)) LogMessage(0, "The height map '%s' could not be written.", path.c_str());
}

}  // namespace

void CollectSelectedNodesForMapRender(MapRenderRequest& request) {
    Interface* host = GetCOREInterface();
    for (int i = 0; i < host->GetSelNodeCount(); ++i) request.nodes.insert(host->GetSelNode(i));
}

void RenderHeightMapImage(const MapRenderRequest& request, const wxString& path, int width, int height,
                          int bytesPerPixel, bool rotate90) {
    Interface* host = GetCOREInterface();
    const std::string file = std::string(path.utf8_str());
    const char* what = request.heightMap ? "a height map" : "a terrain map";
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) {
        LogMessage(0, "The map '%s' was not rendered: a size of %d x %d pixels.", file.c_str(), width, height);
        return;
    }
    std::vector<INode*> scene;
    CollectDescendants(host->GetRootNode(), scene);
    const std::set<INode*> nodes = request.nodes.empty() ? std::set<INode*>(scene.begin(), scene.end()) : request.nodes;
    HiddenForMap hidden(scene, request.nodes.empty() ? nodes : request.nodes);

    const TimeValue t = host->GetTime();
    const Box3 box = WorldBox(nodes, t);
    if (box.IsEmpty()) {
        LogMessage(0, "The map '%s' was not rendered: its nodes have no extent.", file.c_str());
        return;
    }
    Matrix3 camera = BaseMapCamera() * RotateXMatrix(-3.14159265358979f / 2);
    if (rotate90) camera = camera * RotateZMatrix(3.14159265358979f / 2);
    camera.SetTrans(Point3((box.pmin.x + box.pmax.x) / 2, (box.pmin.y + box.pmax.y) / 2, box.pmax.z));
    const float zoom = std::max(box.pmax.x - box.pmin.x, box.pmax.y - box.pmin.y) / 400.0f;
    ViewParams view = MapViewParams(camera, PROJ_PARALLEL, zoom, 0.785398163f);

    HostBitmap bitmap = RenderHostImage(
        view, {width, height, request.heightMap ? BMM_GRAY_8 : BMM_TRUE_32, false, BMM_CHAN_Z, file}, what);
    if (!bitmap) return;
    if (request.heightMap)
        WriteHeightMap(*bitmap, file, bytesPerPixel);
    else
        WriteHostImage(*bitmap, file, what);
}

}  // namespace Quorvel
