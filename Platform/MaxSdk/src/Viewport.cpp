/*
 * Carries points from a node's space through world and view space to window pixels, and cursor
 * positions back to rays and snapped points. GraphicsWindow serves two purposes with the same draw
 * calls: normally it stores projected lines and texts, and while picking it tests them against the
 * hit region instead. A pick therefore runs clearHitCode, then the drawing, then checkHitCode.
 * ViewExp sets up the projection that its window uses and builds snapping and dragging on it.
 */
#include "MaxSdk/Viewport.h"

#include <algorithm>
#include <cmath>

#include "DisplayedNodes.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Object.h"

namespace {

// Nearer than this in front of the viewer a point cannot be projected.
constexpr float nearDepth = 1e-4f;

// All four edges count as inside, so a box of zero width or height can still contain points.
bool Inside(const RECT& rect, float x, float y) {
    return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}

// Twice the signed area of the triangle a, b, (x, y) in the window: zero on the line through a and
// b, and opposite in sign on its two sides. Depth plays no part.
float Cross2(const Point3& a, const Point3& b, float x, float y) {
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

// Whether the window segment touches the rectangle (Liang-Barsky clipping).
bool SegmentTouches(const RECT& rect, const Point3& a, const Point3& b) {
    float t0 = 0.0f, t1 = 1.0f;
    const float dx = b.x - a.x, dy = b.y - a.y;
    // One entry per edge, in the order left, right, top, bottom: the point at t along the segment
    // is within an edge when t * p <= q. With left at 10 and a segment from x 0 to x 20, p is -20
    // and q is -10, so the segment comes in at t = 0.5.
    const float p[4] = {-dx, dx, -dy, dy};
    const float q[4] = {a.x - rect.left, rect.right - a.x, a.y - rect.top, rect.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0f) {
            // Parallel to this edge: the segment is either wholly beyond it, or not limited by it
            // at all.
            if (q[i] < 0.0f) return false;
            continue;
        }
        const float t = q[i] / p[i];
        // A negative p means the segment is coming in across the edge, so it can only raise the
        // start; a positive one is going out and can only lower the end.
        if (p[i] < 0.0f) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

// The region is reset first, so null points or another type leave it with its default type. A box
// reads two points, a point only one.
void MakeHitRegion(HitRegion& region, int type, int crossing, int epsilon, const IPoint2* points) {
    region = HitRegion();
    region.crossing = crossing;
    region.epsilon = std::max(0, epsilon);
    if (!points) return;
    if (type == HITTYPE_POINT) {
        region.type = POINT_RGN;
        region.pt = points[0];
    } else if (type == HITTYPE_BOX) {
        region.type = RECT_RGN;
        // The corners may come in any order, as a box can be dragged in any direction; the hit
        // tests rely on left <= right and top <= bottom.
        region.rect.left = std::min(points[0].x, points[1].x);
        region.rect.right = std::max(points[0].x, points[1].x);
        region.rect.top = std::min(points[0].y, points[1].y);
        region.rect.bottom = std::max(points[0].y, points[1].y);
    }
}

bool ViewProjection::Valid() const {
    // RayAt inverts affineTM, so a matrix with almost no determinant is refused here. The field of
    // view is in radians and must stay below pi, where its half-angle tangent runs off to
    // infinity.
    if (width <= 0 || height <= 0 || std::fabs(affineTM.Determinant3()) < 1e-12f) return false;
    return perspective ? fov > 0.0f && fov < 3.1f : orthoWidth > 0.0f && std::isfinite(orthoWidth);
}

// In perspective, half the width covers tan(fov / 2) * depth units: 800 pixels at 90 degrees and
// depth 100 give 400 / 100 = 4 pixels per unit. Without perspective the depth is ignored. Zero
// means the point is too near or behind the viewer, so callers test for it before dividing.
float ViewProjection::PixelsPerUnit(float depth) const {
    if (!perspective) return width / orthoWidth;
    return depth > nearDepth ? (width * 0.5f) / (std::tan(fov * 0.5f) * depth) : 0.0f;
}

bool ViewProjection::ToWindow(const Point3& view, Point3& window) const {
    if (!Valid()) return false;
    // The viewer looks along negative z, so depth is positive in front.
    const float depth = -view.z;
    if (perspective && depth <= nearDepth) return false;
    const float scale = PixelsPerUnit(depth);
    // Window y grows downwards, hence the minus. The depth travels along as z, which is what
    // picking compares.
    window = Point3(width * 0.5f + view.x * scale, height * 0.5f - view.y * scale, depth);
    return std::isfinite(window.x) && std::isfinite(window.y);
}

// The reverse of ToWindow, with the ray in world space. In perspective every ray starts at the
// eye; otherwise the rays are parallel and start on the view plane under the given pixel.
bool ViewProjection::RayAt(float x, float y, Point3& origin, Point3& direction) const {
    if (!Valid()) return false;
    const Matrix3 toWorld = Inverse(affineTM);
    const float dx = x - width * 0.5f, dy = height * 0.5f - y;
    Point3 viewOrigin, viewDirection(0.0f, 0.0f, -1.0f);
    if (perspective) {
        // The viewer's distance from the window, measured in pixels. At 800 pixels and 90 degrees
        // it is 400, so the right edge, 400 from the centre, gives the direction (1, 0, -1).
        const float focal = (width * 0.5f) / std::tan(fov * 0.5f);
        viewDirection = Point3(dx / focal, dy / focal, -1.0f);
    } else {
        const float scale = PixelsPerUnit(1.0f);
        viewOrigin = Point3(dx / scale, dy / scale, 0.0f);
    }
    origin = viewOrigin * toWorld;
    // A direction must not pick up the matrix's translation, so it goes through VectorTransform
    // rather than the point product used for the origin.
    direction = VectorTransform(toWorld, viewDirection).Normalize();
    return direction.LengthSquared() > 0.0f;
}

void GraphicsWindow::setColor(ColorType kind, const Point3& colour) {
    if (kind >= LINE_COLOR && kind <= CLEAR_COLOR) colours_[kind] = colour;
}

Point3 GraphicsWindow::getColor(ColorType kind) const {
    return kind >= LINE_COLOR && kind <= CLEAR_COLOR ? colours_[kind] : Point3();
}

// The matrices apply from left to right: transform_ takes the point to world space, affineTM to
// view space.
bool GraphicsWindow::Project(const Point3& local, Point3& window) const {
    return projection_.ToWindow(local * transform_ * projection_.affineTM, window);
}

// A point off the window still gets its true position and only the outside flag; one that cannot
// be projected gets zeros and both flags. The input is read before out is written, so both may be
// the same point.
DWORD GraphicsWindow::transPoint(const Point3* in, Point3* out) const {
    Point3 window;
    if (!in || !Project(*in, window)) {
        if (out) *out = Point3();
        return GW_CLIP_OUTSIDE | GW_CLIP_NONE_PROJECTABLE;
    }
    if (out) *out = window;
    const bool inside = window.x >= 0 && window.y >= 0 && window.x < projection_.width && window.y < projection_.height;
    return inside ? 0 : GW_CLIP_OUTSIDE;
}

DWORD GraphicsWindow::wTransPoint(const Point3* in, IPoint3* out) const {
    Point3 window;
    const DWORD clip = transPoint(in, &window);
    if (out) {
        *out = IPoint3(static_cast<int>(std::lround(window.x)), static_cast<int>(std::lround(window.y)),
                       static_cast<int>(std::lround(window.z)));
    }
    return clip;
}

// allInside_ starts true and is only ever cleared by a point outside, while drewAny_ keeps an
// empty drawing from passing as fully inside.
void GraphicsWindow::clearHitCode() {
    hit_ = false;
    drewAny_ = false;
    allInside_ = true;
    hitDepth_ = 0.0f;
}

// A box that is not crossing selects only what lies wholly within it; a crossing box or a point
// needs just one hit.
BOOL GraphicsWindow::checkHitCode() const {
    if (region_.type == RECT_RGN && !region_.crossing) return drewAny_ && allInside_;
    return hit_;
}

void GraphicsWindow::Hit(float depth) {
    // The nearest depth wins. The first hit is assigned outright, because the minimum with the
    // cleared zero would stay zero.
    hitDepth_ = hit_ ? std::min(hitDepth_, depth) : depth;
    hit_ = true;
}

// Testing the ends of each segment is enough for allInside_: a rectangle is convex, so a segment
// with both ends in it cannot leave it.
void GraphicsWindow::Touch(const Point3& window) {
    drewAny_ = true;
    if (region_.type != RECT_RGN || !Inside(region_.rect, window.x, window.y)) allInside_ = false;
}

void GraphicsWindow::HitSegment(const Point3& a, const Point3& b) {
    Touch(a);
    Touch(b);
    if (region_.type == POINT_RGN) {
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float lengthSquared = dx * dx + dy * dy;
        // The cursor is dropped onto the line through a and b, and the clamp below keeps the
        // result between the ends. A segment of no length uses a itself. For a (0, 0), b (100, 0)
        // and the cursor at (30, 4), t is 0.3 and the distance 4, a hit when epsilon is at least
        // 4.
        float t = lengthSquared > 0.0f ? ((region_.pt.x - a.x) * dx + (region_.pt.y - a.y) * dy) / lengthSquared : 0.0f;
        t = std::min(1.0f, std::max(0.0f, t));
        const float ex = a.x + t * dx - region_.pt.x, ey = a.y + t * dy - region_.pt.y;
        if (std::sqrt(ex * ex + ey * ey) <= region_.epsilon) Hit(a.z + t * (b.z - a.z));
    } else if (region_.type == RECT_RGN && SegmentTouches(region_.rect, a, b)) {
        // The nearer end gives the depth, even if that end lies outside the rectangle.
        Hit(std::min(a.z, b.z));
    }
}

// Everything is projected before anything is stored or tested, so one point that cannot be
// projected drops the whole line.
void GraphicsWindow::polyline(int count, const Point3* points, const Point3*, int closed, const int*) {
    if (!points || count < 1) return;
    std::vector<Point3> window(count);
    for (int i = 0; i < count; ++i)
        if (!Project(points[i], window[i])) return;  // a line through the viewer is not drawn
    if (!Picking()) {
        lines_.push_back({std::move(window), colours_[LINE_COLOR], limits_, closed != 0});
        return;
    }
    // A lone point is tested as a segment of no length.
    if (count == 1) HitSegment(window[0], window[0]);
    for (int i = 0; i + 1 < count; ++i) HitSegment(window[i], window[i + 1]);
    // With two points the closing edge would only repeat the first.
    if (closed && count > 2) HitSegment(window[count - 1], window[0]);
}

// Kept as a closed outline in the fill colour. Picking tests the three edges first, then the
// interior.
void GraphicsWindow::triangle(const Point3* points, const Point3*) {
    if (!points) return;
    Point3 w[3];
    for (int i = 0; i < 3; ++i)
        if (!Project(points[i], w[i])) return;
    if (!Picking()) {
        lines_.push_back({{w[0], w[1], w[2]}, colours_[FILL_COLOR], limits_, true});
        return;
    }
    for (int i = 0; i < 3; ++i) HitSegment(w[i], w[(i + 1) % 3]);
    // A triangle seen edge-on has no interior, and its zero area could not be divided by.
    const float area = Cross2(w[0], w[1], w[2].x, w[2].y);
    if (area == 0.0f || region_.type == 0) return;
    // A point inside hits at its depth there; a rectangle inside the triangle touches it too.
    const IPoint2 probe = region_.type == POINT_RGN ? region_.pt : IPoint2(region_.rect.left, region_.rect.top);
    // One corner of the rectangle is enough: a rectangle that crosses no edge lies wholly inside
    // or wholly outside.
    const float x = static_cast<float>(probe.x), y = static_cast<float>(probe.y);
    // Weights of the corners; dividing by the signed area makes them positive inside for either
    // winding. For corners (0, 0), (10, 0), (0, 10) and the probe (2, 3), the area is 100 and the
    // weights are 0.5, 0.2 and 0.3.
    const float u = Cross2(w[1], w[2], x, y) / area, v = Cross2(w[2], w[0], x, y) / area;
    const float s = 1.0f - u - v;
    if (u >= 0.0f && v >= 0.0f && s >= 0.0f) Hit(u * w[0].z + v * w[1].z + s * w[2].z);
}

// Text is never a pick target, so it is ignored while picking.
void GraphicsWindow::text(const Point3* point, const TCHAR* text) {
    Point3 window;
    if (Picking() || !point || !text || !Project(*point, window)) return;
    texts_.push_back({text, window, colours_[TEXT_COLOR], limits_});
}

void GraphicsWindow::ClearDrawing() {
    lines_.clear();
    texts_.clear();
}

ViewExp::ViewExp() { LookAt(Point3(0.0f, 0.0f, 1000.0f), Point3(), Point3(0.0f, 1.0f, 0.0f)); }

// The world width the viewport spans at this point's depth: 800 pixels at 4 per unit are 200
// units. Zero when the point is not in front of a perspective viewer or the projection is not
// valid.
float ViewExp::GetVPWorldWidth(const Point3& world) const {
    const ViewProjection& projection = window_.projection_;
    const float scale = projection.PixelsPerUnit(-(world * projection.affineTM).z);
    return projection.Valid() && scale > 0.0f ? projection.width / scale : 0.0f;
}

// Builds the camera's axes in world space, with z pointing back from the target because the view
// looks along negative z. The inverse of that frame takes world to view.
void ViewExp::LookAt(const Point3& eye, const Point3& target, const Point3& up) {
    const Point3 back = (eye - target).Normalize();
    Point3 right = CrossProd(up, back).Normalize();
    // An up vector along the line of sight has no cross product with it, so the y axis is tried
    // instead.
    if (right.LengthSquared() == 0.0f) right = CrossProd(Point3(0.0f, 1.0f, 0.0f), back).Normalize();
    const Point3 viewUp = CrossProd(back, right);
    window_.projection_.affineTM = Inverse(Matrix3(right, viewUp, back, eye));
}

void ViewExp::SetSize(int width, int height) {
    // Negative sizes become zero, which Valid then refuses.
    window_.projection_.width = std::max(0, width);
    window_.projection_.height = std::max(0, height);
}

void ViewExp::SetSnapping(bool grid, bool objects, int strength) {
    gridSnap_ = grid;
    objectSnap_ = objects;
    snapStrength_ = std::max(0, strength);
}

void ViewExp::SnapPreview(const IPoint2& in, IPoint2& out, Matrix3* plane, DWORD flags) {
    SnapPoint(in, out, plane, flags);
    preview_ = out;
}

// Returns a point in the plane's own coordinates, not the world's, and sets out to its window
// position. Objects are tried first, then the plane under the cursor, rounded to the grid if that
// is on. Without a ray the result is a default point and out stays at the cursor.
Point3 ViewExp::SnapPoint(const IPoint2& in, IPoint2& out, Matrix3* plane, DWORD flags) {
    const Matrix3 planeTM = plane ? *plane : construction_;
    const Matrix3 toPlane = Inverse(planeTM);
    out = in;
    if (objectSnap_) {
        // One SnapInfo passes through all the displayed nodes, so what one object records is there
        // for the next.
        SnapInfo snap;
        snap.strength = snapStrength_;
        snap.flags = flags;
        snap.plane = planeTM;
        IPoint2 cursor = in;
        Interface* host = GetCOREInterface();
        for (INode* node : MaxSdk::DisplayedNodes(host->GetRootNode()))
            node->GetObjectRef()->Snap(host->GetTime(), node, &snap, &cursor, this);
        if (snap.Found()) {
            // An object's point wins over the grid and is not flattened, so it may lie off the
            // plane.
            out = snap.bestScreen;
            return snap.bestWorld * toPlane;
        }
    }
    Point3 origin, direction;
    if (!window_.projection_.RayAt(static_cast<float>(in.x), static_cast<float>(in.y), origin, direction))
        return Point3();
    // In the plane's space the plane is z = 0, so the distance to it is -origin.z / direction.z:
    // from z 10 with direction z -0.5 it is 20.
    origin = origin * toPlane;
    direction = VectorTransform(toPlane, direction);
    // A ray along the plane meets it nowhere: the point under the cursor is taken on the plane below
    // the ray's origin.
    const float along = std::fabs(direction.z) > 1e-6f ? -origin.z / direction.z : 0.0f;
    Point3 onPlane = origin + direction * along;
    onPlane.z = 0.0f;
    if (gridSnap_) {
        // With a grid of 10, 14 goes to 10 and 15 to 20. The window position is then worked out
        // again, so that out shows the grid point and not the raw cursor.
        onPlane.x = std::round(onPlane.x / gridSize_) * gridSize_;
        onPlane.y = std::round(onPlane.y / gridSize_) * gridSize_;
        out = MaxSdk::WindowPointOf(*this, onPlane * planeTM);
    }
    return onPlane;
}

float ViewExp::SnapLength(float length) const {
    return gridSnap_ ? std::round(length / gridSize_) * gridSize_ : length;
}

// Turns a mouse movement into a distance along dir, counted in multiples of dir. base and dir are
// in construction plane coordinates; if either end cannot be projected the answer is zero.
float ViewExp::GetCPDisp(const Point3& base, const Point3& dir, const IPoint2& from, const IPoint2& to, BOOL snap) {
    const ViewProjection& projection = window_.projection_;
    const Point3 worldBase = base * construction_;
    const Point3 worldTip = (base + dir) * construction_;
    Point3 a, b;
    if (!projection.ToWindow(worldBase * projection.affineTM, a) || !projection.ToWindow(worldTip * projection.affineTM, b))
        return 0.0f;
    // The screen movement per unit along dir; a direction pointing at the viewer moves nothing on
    // screen, so the cursor's vertical movement counts in world units at the base instead.
    const float sx = b.x - a.x, sy = b.y - a.y;
    const float mx = static_cast<float>(to.x - from.x), my = static_cast<float>(to.y - from.y);
    const float lengthSquared = sx * sx + sy * sy;
    float displacement;
    if (lengthSquared > 1e-6f) {
        // The part of the movement that runs along the direction on screen. If one unit is (4, 0)
        // pixels and the mouse moves (20, 7), this gives 80 / 16 = 5.
        displacement = (mx * sx + my * sy) / lengthSquared;
    } else {
        const float scale = projection.PixelsPerUnit(a.z) * dir.Length();
        // Upward movement is negative in window y, so the minus makes it count as positive.
        displacement = scale > 0.0f ? -my / scale : 0.0f;
    }
    // The snap argument has an effect only while grid snapping is on.
    return snap ? SnapLength(displacement) : displacement;
}

namespace MaxSdk {

// The point is already in world space, so the window's transform is set to identity for the call
// and then put back, leaving a drawing in progress undisturbed. A point off the window keeps its
// position.
IPoint2 WindowPointOf(ViewExp& view, const Point3& world) {
    GraphicsWindow* window = view.getGW();
    const Matrix3 saved = window->getTransform();
    window->setTransform(Matrix3(1));
    IPoint3 point;
    const DWORD clip = window->wTransPoint(&world, &point);
    window->setTransform(saved);
    return clip & GW_CLIP_NONE_PROJECTABLE ? IPoint2() : IPoint2(point.x, point.y);
}

}  // namespace MaxSdk
