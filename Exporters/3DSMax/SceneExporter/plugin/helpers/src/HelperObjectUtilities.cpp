/*
 * Draws, picks, snaps to and bounds the helpers' icons in the viewports, and builds the default
 * icon shapes. A shape is a flat list of points, two per segment, and the caller's scale is
 * applied to it before the node's object matrix. For icons that face the viewer, HitTest and
 * WorldBox both take their matrix from GetViewAlignedTransform, so picking and bounds follow the
 * same orientation.
 */
#include "helpers/HelperObjectUtilities.h"

#include <cmath>

#include "MaxSdk/AffineParts.h"
#include "MaxSdk/Color.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/UserInterfaceColors.h"

namespace Quorvel {

namespace {

void DrawSegments(GraphicsWindow* window, const Point3* points, int count) {
    for (int i = 0; i + 1 < count; i += 2) window->polyline(2, points + i, nullptr, FALSE, nullptr);
}

}  // namespace

void HelperObjectUtilities::Display(ViewExp* view, const Point3* points, int count, const char* label,
                                    const Matrix3* tm, bool selected, bool frozen, COLORREF wireColour) {
    if (!view) return;
    GraphicsWindow* window = view->getGW();
    // Without a matrix the transform already set on the window stays in force.
    if (tm) window->setTransform(*tm);
    const DWORD limits = window->getRndLimits();
    // With the depth test off, the icon shows through geometry in front of it. The old limits are
    // restored at the end, because the window is shared with other drawing.
    window->setRndLimits(limits & ~GW_Z_BUFFER);
    // Selection wins over the frozen state, and the wire colour applies when neither holds.
    const Point3 colour = selected ? Point3(GetUIColor(COLOR_SELECTION))
                          : frozen ? Point3(GetUIColor(COLOR_FREEZE))
                                   : Point3(Color(wireColour));
    window->setColor(TEXT_COLOR, colour);
    window->setColor(LINE_COLOR, colour);
    DrawSegments(window, points, count);
    if (label && *label) {
        const Point3 origin(0.0f, 0.0f, 0.0f);
        window->text(&origin, label);
    }
    window->setRndLimits(limits);
}

int HelperObjectUtilities::HitTest(ViewExp* view, const Point3* points, int count, const Matrix3& scale,
                                   bool faceView, TimeValue t, INode* node, int type, int crossing, int,
                                   IPoint2* p) {
    if (!view || !node || !p) return FALSE;
    GraphicsWindow* window = view->getGW();
    window->setTransform(Matrix3(1));
    const DWORD limits = window->getRndLimits();
    // In pick mode the segments are tested against the hit region instead of being drawn, and the
    // window records a hit code.
    window->setRndLimits((limits & ~GW_ILLUM) | GW_PICK);
    HitRegion region;
    MakeHitRegion(region, type, crossing, 4, p);
    window->setHitRegion(&region);
    window->clearHitCode();
    Matrix3 tm = scale * node->GetObjectTM(t);
    if (faceView) tm = GetViewAlignedTransform(tm, view);
    window->setTransform(tm);
    window->setRndLimits(window->getRndLimits() & ~GW_Z_BUFFER);
    DrawSegments(window, points, count);
    window->setRndLimits(limits);
    if (region.type == POINT_RGN || crossing) return window->checkHitCode();
    return TRUE;
}

void HelperObjectUtilities::Snap(TimeValue t, INode* node, SnapInfo* snap, IPoint2* p, ViewExp* view,
                                 const Matrix3& scale) {
    if (!view || !node || !snap || !p) return;
    GraphicsWindow* window = view->getGW();
    const Matrix3 tm = scale * node->GetObjectTM(t);
    window->setTransform(tm);
    // A vertPriority below 1 turns this snap off, and a lower number ranks higher, so a better
    // snap already found is kept.
    if (snap->vertPriority < 1 || snap->priority < snap->vertPriority) return;
    const Point3 origin(0.0f, 0.0f, 0.0f);
    const Point3 world = origin * tm;
    if (snap->snapType == 1 || (snap->flags & 1)) {
        // In the plane's own coordinates z is the distance from it, so an origin off the plane is
        // rejected.
        const Point3 inPlane = world * Inverse(snap->plane);
        if (std::fabs(inPlane.z) > 0.0001f) return;
    }
    IPoint3 screen;
    window->wTransPoint(&origin, &screen);
    const float dx = float(screen.x - p->x), dy = float(screen.y - p->y);
    const int distance = static_cast<int>(std::sqrt(dx * dx + dy * dy));
    if (distance > snap->strength) return;
    // A better priority wins at any distance within the strength; at equal priority the origin
    // must be nearer than the best so far.
    if (snap->vertPriority < snap->priority || distance < snap->bestDist) {
        snap->priority = snap->vertPriority;
        snap->bestWorld = world;
        snap->bestDist = distance;
        snap->bestScreen = IPoint2(screen.x, screen.y);
    }
}

// Keeps the scale factors and position of tm but replaces its rotation with the inverse of the
// view's, which turns the icon towards the viewer. With a null view the rotation is simply
// dropped.
Matrix3 HelperObjectUtilities::GetViewAlignedTransform(const Matrix3& tm, ViewExp* view) {
    AffineParts parts;
    decomp_affine(tm, &parts);
    Matrix3 scaled(Point3(parts.k.x, 0, 0), Point3(0, parts.k.y, 0), Point3(0, 0, parts.k.z), tm.GetTrans());
    Matrix3 viewTm(1);
    if (view) view->GetAffineTM(viewTm);
    viewTm.NoTrans();
    return Inverse(viewTm) * scaled;
}

Box3 HelperObjectUtilities::WorldBox(const std::vector<Point3>& points, const Matrix3& scale, bool faceView,
                                     TimeValue t, INode* node, ViewExp* view) {
    const Matrix3 nodeTm = node ? node->GetObjectTM(t) : Matrix3(1);
    Matrix3 tm = scale * nodeTm;
    Box3 box;
    if (faceView && !view) {
        // Without a viewport the orientation is unknown: the sphere the icon turns in bounds every one.
        const Matrix3 aligned = GetViewAlignedTransform(tm, nullptr);
        const Point3 centre = aligned.GetTrans();
        float radius = 0.0f;
        // VectorTransform leaves out the translation, so the length is measured from the icon's
        // centre.
        for (const Point3& point : points) radius = std::max(radius, Length(VectorTransform(aligned, point)));
        box += centre - Point3(radius, radius, radius);
        box += centre + Point3(radius, radius, radius);
    } else {
        if (faceView) tm = GetViewAlignedTransform(tm, view);
        for (const Point3& point : points) box += point * tm;
    }
    // An icon without points still gets a box, at the node's position. The enlargement gives flat
    // icons such as the rectangle some thickness.
    if (box.IsEmpty()) box += nodeTm.GetTrans();
    box.EnlargeBy(0.01f);
    return box;
}

// The node's matrix is not applied, so the box is in object space.
Box3 HelperObjectUtilities::LocalBox(const std::vector<Point3>& points, const Matrix3& scale) {
    Box3 box;
    for (const Point3& point : points) box += point * scale;
    if (box.IsEmpty()) box += Point3(0, 0, 0);
    box.EnlargeBy(0.01f);
    return box;
}

void HelperObjectUtilities::BuildBoxMesh(std::vector<Point3>& points, float width, float length, float height) {
    const float x = width / 2, y = length / 2, z = height / 2;
    const Point3 c[8] = {{-x, -y, z}, {-x, y, z}, {x, y, z}, {x, -y, z}, {-x, -y, -z}, {x, -y, -z}, {x, y, -z}, {-x, y, -z}};
    // Corners 0 to 3 form the top and 4 to 7 the bottom, but the two run in opposite directions,
    // so the upright edges join 1 to 7, 2 to 6 and 3 to 5.
    static const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                     {6, 7}, {7, 4}, {0, 4}, {1, 7}, {2, 6}, {3, 5}};
    points.clear();
    for (const auto& edge : edges) {
        points.push_back(c[edge[0]]);
        points.push_back(c[edge[1]]);
    }
}

void HelperObjectUtilities::BuildRectangleMesh(std::vector<Point3>& points, float width, float length,
                                               float normalLength) {
    const float x = width / 2, y = length / 2;
    const Point3 r[4] = {{-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0}};
    points.clear();
    for (int i = 0; i < 4; ++i) {
        points.push_back(r[i]);
        points.push_back(r[(i + 1) % 4]);
    }
    // The normal line starts a little off the centre and rises by the full normalLength, not by
    // half of it like the other sizes.
    points.push_back(Point3(0.1f * width, 0.1f * length, 0));
    points.push_back(Point3(0.1f * width, 0.1f * length, normalLength));
}

void HelperObjectUtilities::BuildSphereMesh(std::vector<Point3>& points) {
    const double degree = 3.14159265358979323846 / 180.0;
    // Six decimals, as the icon's table has always held them.
    const auto at = [&](double theta, double phi) {
        const auto six = [](double v) { return std::round(v * 1e6) / 1e6; };
        // The sine is rounded before it is multiplied and the product is rounded again; dropping
        // either step could change the last decimal.
        const double s = six(std::sin(theta * degree));
        return Point3(float(six(s * std::cos(phi * degree))), float(six(s * std::sin(phi * degree))),
                      float(six(std::cos(theta * degree))));
    };
    points.clear();
    // Ten meridians of five segments run from pole to pole, and four parallels of ten segments
    // follow: 90 segments, or 180 points, on a sphere of radius 1.
    for (int m = 0; m < 10; ++m)
        for (int step = 0; step < 5; ++step) {
            points.push_back(at(36.0 * step, 18.0 + 36.0 * m));
            points.push_back(at(36.0 * (step + 1), 18.0 + 36.0 * m));
        }
    for (int parallel = 1; parallel <= 4; ++parallel)
        for (int m = 0; m < 10; ++m) {
            points.push_back(at(36.0 * parallel, 18.0 + 36.0 * m));
            points.push_back(at(36.0 * parallel, 18.0 + 36.0 * (m + 1)));
        }
}

}  // namespace Quorvel
