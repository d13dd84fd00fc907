#pragma once

#include <functional>
#include <string>
#include <vector>

#include "MaxSdk/Color.h"
#include "MaxSdk/Matrix3.h"
#include "MaxSdk/MaxTypes.h"
#include "MaxSdk/TimeValue.h"

class Bitmap;
class INode;

#define PROJ_PERSPECTIVE 0
#define PROJ_PARALLEL 1

#define RENDTYPE_NORMAL 0

// What a renderer sees through: the world-to-camera transform (this frame's and the previous
// frame's, for motion blur), the projection with its clip planes, and the fog range. The camera looks
// along its own -Z; a parallel view covers 400 * zoom world units across its width.
class ViewParams {
public:
    Matrix3 prevAffineTM{1};
    Matrix3 affineTM{1};
    int projType = PROJ_PERSPECTIVE;
    float hither = 1.0f, yon = 1000.0f;
    float distance = 1.0f;
    float zoom = 1.0f;
    float fov = 0.785398163f;
    float nearRange = 0.0f, farRange = 1.0f;
};

// The options of one renderer session: the kind of render and the image size.
class RendParams {
public:
    int rendType = RENDTYPE_NORMAL;
    int width = 0, height = 0;
};

// The options of one frame.
class FrameRendParams {
public:
    float frameDuration = 1.0f;
    // A region render draws only this rectangle; empty (the default) for the whole image.
    int regxmin = 0, regxmax = 0, regymin = 0, regymax = 0;
};

class RendProgressCallback {
public:
    virtual ~RendProgressCallback() = default;
};

// The host's current renderer: opened for a view and an image size, it renders frames into bitmaps
// until it is closed. Open and Render answer 1 on success and 0 on failure.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual int Open(INode* scene, INode* viewNode, ViewParams* view, RendParams& params, HWND window) = 0;
    virtual int Render(TimeValue t, Bitmap* bitmap, FrameRendParams& frame, HWND window,
                       RendProgressCallback* progress = nullptr, ViewParams* view = nullptr) = 0;
    virtual void Close(HWND window) = 0;
};

namespace MaxSdk {

// One pixel as a script renders it: its colour, its alpha and its depth (camera-space Z, negative in
// front of the camera; NoGeometryZ where nothing was hit).
constexpr float NoGeometryZ = -1.0e30f;
struct RenderedPixel {
    Color colour;
    float alpha = 0.0f;
    float z = NoGeometryZ;
};

// One call the renderer received, with what it was given and what the scene showed at that moment.
struct RendererCall {
    enum Kind { Open, Render, Close } kind = Open;
    // Open: the view, the session's size and kind; Render: the view of the open session.
    ViewParams view;
    int width = 0, height = 0, rendType = RENDTYPE_NORMAL;
    INode* scene = nullptr;
    HWND window = nullptr;
    // Render: the frame, the bitmap's type, alpha flag and channels, and the nodes shown
    // (not hidden), in depth-first order.
    TimeValue time = 0;
    float frameDuration = 0.0f;
    bool progress = false, region = false;
    int bitmapType = 0;
    bool bitmapAlpha = false;
    ULONG channels = 0;
    std::vector<INode*> shownNodes;
    // Which Open, counting from 0 since the record was cleared (Render and Close carry their session's).
    int session = -1;
};

// The renderer GetCurrentRenderer answers: a fake that draws what the test's script says. The
// script decides whether a session opens and what each pixel of a session holds; by default every
// session opens and draws nothing (black, alpha 0, no geometry).
struct RendererScript {
    std::function<bool(const RendererCall& open)> opens;
    std::function<RenderedPixel(const RendererCall& render, int x, int y)> pixel;
};

struct RendererRecord {
    RendererScript script;
    std::vector<RendererCall> calls;
    // Sessions open now (an Open without its Close).
    int openSessions = 0;
    void Clear();
};

RendererRecord& HostRenderer();

}  // namespace MaxSdk
