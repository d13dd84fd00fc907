/*
 * Stands in for the host's renderer: Open, Render and Close each append a RendererCall to one
 * shared RendererRecord, whose script decides whether Open succeeds and what each pixel looks
 * like. Open keeps its call as the session, and Render and Close start from a copy of it, so
 * nothing is drawn until an Open has succeeded. GetCurrentRenderer hands out a single renderer
 * object, so its session state is shared by everyone who asks for it.
 */
#include "MaxSdk/Render.h"

#include <algorithm>

#include "MaxSdk/Bitmap.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/Interface.h"

namespace MaxSdk {

void RendererRecord::Clear() {
    script = RendererScript();
    calls.clear();
    openSessions = 0;
}

RendererRecord& HostRenderer() {
    static RendererRecord record;
    return record;
}

}  // namespace MaxSdk

namespace {

using MaxSdk::RendererCall;

// Walks depth first, a parent before its children. A hidden node is left out but its children are
// still visited, and the starting node itself is not added.
void CollectShown(INode* node, std::vector<INode*>& shown) {
    for (int i = 0; i < node->NumberOfChildren(); ++i) {
        INode* child = node->GetChildNode(i);
        if (!child->IsHidden()) shown.push_back(child);
        CollectShown(child, shown);
    }
}

// Adding 0.5 rounds to the nearest step before the cast truncates: 0.5 becomes 32767.5, then
// 32768. The clamp keeps the result inside 16 bits.
WORD Channel(float value) { return WORD(std::clamp(value, 0.0f, 1.0f) * 65535.0f + 0.5f); }

// Draws what the record's script says; each call is recorded before it takes effect.
class ScriptedRenderer : public Renderer {
public:
    int Open(INode* scene, INode*, ViewParams* view, RendParams& params, HWND window) override {
        MaxSdk::RendererRecord& record = MaxSdk::HostRenderer();
        RendererCall call;
        call.kind = RendererCall::Open;
        if (view) call.view = *view;
        call.width = params.width;
        call.height = params.height;
        call.rendType = params.rendType;
        call.scene = scene;
        call.window = window;
        // The session number is how many Opens were recorded earlier, so the first gets 0. Refused
        // ones count too, as they are recorded before the script is asked.
        call.session = int(std::count_if(record.calls.begin(), record.calls.end(),
                                         [](const RendererCall& c) { return c.kind == RendererCall::Open; }));
        record.calls.push_back(call);
        // A refusal leaves session_, open_ and the session count as they were.
        if (record.script.opens && !record.script.opens(call)) return 0;
        session_ = call;
        open_ = true;
        ++record.openSessions;
        return 1;
    }

    int Render(TimeValue t, Bitmap* bitmap, FrameRendParams& frame, HWND window, RendProgressCallback* progress,
               ViewParams* view) override {
        MaxSdk::RendererRecord& record = MaxSdk::HostRenderer();
        RendererCall call = session_;
        call.kind = RendererCall::Render;
        // A view passed here replaces the one from Open; null keeps that one.
        if (view) call.view = *view;
        call.window = window;
        call.time = t;
        call.frameDuration = frame.frameDuration;
        call.progress = progress != nullptr;
        call.region = frame.regxmax > frame.regxmin || frame.regymax > frame.regymin;
        if (bitmap) {
            call.bitmapType = bitmap->Type();
            call.bitmapAlpha = bitmap->HasAlpha();
            call.channels = bitmap->ChannelsPresent();
        }
        CollectShown(GetCOREInterface()->GetRootNode(), call.shownNodes);
        // Outside a session, session_ may still hold an earlier Open's data, so -1 marks the call
        // as belonging to none.
        if (!open_) call.session = -1;
        record.calls.push_back(call);
        if (!open_ || !bitmap) return 0;
        Draw(call, *bitmap, record.script);
        return 1;
    }

    void Close(HWND window) override {
        MaxSdk::RendererRecord& record = MaxSdk::HostRenderer();
        RendererCall call = session_;
        call.kind = RendererCall::Close;
        call.window = window;
        if (!open_) call.session = -1;
        record.calls.push_back(call);
        // RendererRecord::Clear can zero the count while a session is open, hence the second test.
        if (open_ && record.openSessions > 0) --record.openSessions;
        open_ = false;
    }

private:
    static void Draw(const RendererCall& call, Bitmap& bitmap, const MaxSdk::RendererScript& script) {
        ULONG type = 0;
        float* z = static_cast<float*>(bitmap.GetChannel(BMM_CHAN_Z, type));
        // A negative width would turn into a huge unsigned size, so it is raised to zero.
        std::vector<BMM_Color_64> row(std::size_t(std::max(bitmap.Width(), 0)));
        for (int y = 0; y < bitmap.Height(); ++y) {
            for (int x = 0; x < bitmap.Width(); ++x) {
                const MaxSdk::RenderedPixel pixel = script.pixel ? script.pixel(call, x, y) : MaxSdk::RenderedPixel();
                row[x] = {Channel(pixel.colour.r), Channel(pixel.colour.g), Channel(pixel.colour.b), Channel(pixel.alpha)};
                // Depth is stored row by row: in a bitmap 10 wide, pixel (3, 2) lands at index 23.
                if (z) z[std::size_t(y) * bitmap.Width() + x] = pixel.z;
            }
            bitmap.PutPixels(0, y, bitmap.Width(), row.data());
        }
    }

    RendererCall session_;
    bool open_ = false;
};

}  // namespace

Renderer* Interface::GetCurrentRenderer() {
    static ScriptedRenderer renderer;
    return &renderer;
}
