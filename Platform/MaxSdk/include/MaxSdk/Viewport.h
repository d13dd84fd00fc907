#pragma once

#include <string>
#include <vector>

#include "MaxSdk/Matrix3.h"
#include "MaxSdk/MaxTypes.h"
#include "MaxSdk/Point3.h"
#include "MaxSdk/Windows.h"

class INode;
class ViewExp;

// Integer window point with a depth.
class IPoint3 {
public:
    int x = 0, y = 0, z = 0;
    IPoint3() = default;
    IPoint3(int px, int py, int pz) : x(px), y(py), z(pz) {}
};

// Hit-test kinds callers pass, and the regions a graphics window tests against.
#define HITTYPE_POINT 1
#define HITTYPE_BOX 2
#define POINT_RGN 0x0001
#define RECT_RGN 0x0002

// A point with a tolerance of epsilon pixels, or a window rectangle. A crossing rectangle hits what
// touches it; a non-crossing one what lies wholly inside.
struct HitRegion {
    DWORD type = 0;
    int crossing = FALSE;
    int epsilon = 0;
    IPoint2 pt;
    RECT rect;
};

// HITTYPE_POINT takes points[0]; HITTYPE_BOX the corners points[0] and points[1], in any order. A
// negative epsilon counts as 0; an unknown type gives a region that hits nothing.
void MakeHitRegion(HitRegion& region, int type, int crossing, int epsilon, const IPoint2* points);

// Render limits.
#define GW_PICK 0x1000
#define GW_ILLUM 0x2
#define GW_Z_BUFFER 0x20
#define GW_WIREFRAME 0x1

enum ColorType { LINE_COLOR, FILL_COLOR, TEXT_COLOR, CLEAR_COLOR };

// Clip flags of the transforming calls: the point lies outside the window, or cannot be projected
// (behind the viewer, or a viewport without area).
#define GW_CLIP_OUTSIDE 0x1
#define GW_CLIP_NONE_PROJECTABLE 0x2

// How a viewport maps world space to its window: the world-to-view transform (the viewer looks
// down view -Z with view Y up), perspective with a horizontal field of view or orthographic with a
// world width across the window, and the window's size in pixels.
struct ViewProjection {
    Matrix3 affineTM{1};
    bool perspective = false;
    float fov = 0.7853982f;
    float orthoWidth = 400.0f;
    int width = 640, height = 480;

    // False for a window without area or a field of view or width that maps nothing: nothing is
    // drawn, hit or snapped then.
    bool Valid() const;
    // Pixels per world unit across the window at the view depth (perspective) or anywhere
    // (orthographic).
    float PixelsPerUnit(float depth) const;
    // View-space point to window x, y and depth (distance in front of the viewer); false when it
    // cannot be projected.
    bool ToWindow(const Point3& view, Point3& window) const;
    // The world ray under a window point: origin and unit direction.
    bool RayAt(float x, float y, Point3& origin, Point3& direction) const;
};

// A viewport's graphics window: it draws (recording what it drew) or, in pick mode (GW_PICK in the
// render limits), tests what it would draw against the hit region, keeping the nearest hit's depth.
class GraphicsWindow {
public:
    struct Line {
        std::vector<Point3> window;  // x, y in pixels, z the depth
        Point3 colour;
        DWORD limits = 0;
        bool closed = false;
    };
    struct Text {
        std::string text;
        Point3 window;
        Point3 colour;
        DWORD limits = 0;
    };

    const TCHAR* getDriverString() const { return driver_.c_str(); }
    void SetDriverString(const std::string& driver) { driver_ = driver; }

    // The object-to-world transform of what is drawn next.
    void setTransform(const Matrix3& tm) { transform_ = tm; }
    Matrix3 getTransform() const { return transform_; }
    DWORD getRndLimits() const { return limits_; }
    void setRndLimits(DWORD limits) { limits_ = limits; }
    void setColor(ColorType kind, float r, float g, float b) { setColor(kind, Point3(r, g, b)); }
    void setColor(ColorType kind, const Point3& colour);
    Point3 getColor(ColorType kind) const;
    int getWinSizeX() const { return projection_.width; }
    int getWinSizeY() const { return projection_.height; }

    // points under the current transform; colours and edge flags are accepted and not used.
    void polyline(int count, const Point3* points, const Point3* colours, int closed, const int* edges);
    // A filled triangle: in pick mode a point region hits its inside.
    void triangle(const Point3* points, const Point3* colours);
    void text(const Point3* point, const TCHAR* text);
    // The point under the current transform in window pixels (z the depth); 0 when it lies inside.
    DWORD wTransPoint(const Point3* in, IPoint3* out) const;
    DWORD transPoint(const Point3* in, Point3* out) const;

    void setHitRegion(const HitRegion* region) { region_ = region ? *region : HitRegion(); }
    void clearHitCode();
    BOOL checkHitCode() const;
    // The depth of the nearest hit since clearHitCode.
    float getHitDistance() const { return hitDepth_; }

    const std::vector<Line>& DrawnLines() const { return lines_; }
    const std::vector<Text>& DrawnTexts() const { return texts_; }
    void ClearDrawing();

private:
    friend class ViewExp;
    bool Picking() const { return (limits_ & GW_PICK) != 0; }
    bool Project(const Point3& local, Point3& window) const;
    void HitSegment(const Point3& a, const Point3& b);
    void Hit(float depth);
    void Touch(const Point3& window);

    std::string driver_;
    ViewProjection projection_;
    Matrix3 transform_{1};
    DWORD limits_ = GW_Z_BUFFER | GW_ILLUM;
    Point3 colours_[4];
    HitRegion region_;
    bool hit_ = false, drewAny_ = false, allInside_ = true;
    float hitDepth_ = 0.0f;
    std::vector<Line> lines_;
    std::vector<Text> texts_;
};

// What an object offers when the host snaps the cursor: the snap settings, and the best point found
// so far (a lower priority is better; none found while priority stays at its start).
class SnapInfo {
public:
    int snapType = 0;       // 0 snaps in 3D; 1 only to points in the snap plane
    DWORD flags = 0;        // bit 0: in the snap plane as for type 1
    int strength = 8;       // pixels around the cursor
    int vertPriority = 1;
    int priority = 0x7fffffff;
    Matrix3 plane{1};       // snap plane to world
    Point3 bestWorld;
    IPoint2 bestScreen;
    int bestDist = 0x7fffffff;

    bool Found() const { return priority != 0x7fffffff; }
};

// One viewport of the host's main window: its view and projection, a graphics window, the
// construction plane (the home grid unless set) with its grid snap and object snaps, and the
// nearest hit of the last pick.
class ViewExp {
public:
    ViewExp();

    GraphicsWindow* getGW() { return &window_; }
    INode* GetClosestHit() const { return closestHit_; }
    void SetClosestHit(INode* node) { closestHit_ = node; }

    void GetAffineTM(Matrix3& tm) const { tm = window_.projection_.affineTM; }
    BOOL IsPerspView() const { return window_.projection_.perspective; }
    float GetFOV() const { return window_.projection_.fov; }
    // World units the window spans across at the point's depth.
    float GetVPWorldWidth(const Point3& world) const;
    const ViewProjection& Projection() const { return window_.projection_; }
    void SetProjection(const ViewProjection& projection) { window_.projection_ = projection; }
    // Looks from eye at target with up towards +up; the projection's kind and size stay.
    void LookAt(const Point3& eye, const Point3& target, const Point3& up);
    void SetSize(int width, int height);

    // The construction plane's transform to world (its XY plane is the plane) and grid spacing.
    void GetConstructionTM(Matrix3& tm) const { tm = construction_; }
    void SetConstructionTM(const Matrix3& tm) { construction_ = tm; }
    float GetGridSize() const { return gridSize_; }
    void SetGridSize(float size) { gridSize_ = size > 0.0f ? size : gridSize_; }
    // Grid snap rounds plane points and lengths to the grid; object snap asks the visible nodes'
    // objects (Snap) for points within the strength, which win over the grid.
    void SetSnapping(bool grid, bool objects, int strength = 8);

    // Shows where the cursor would snap; the last preview is kept.
    void SnapPreview(const IPoint2& in, IPoint2& out, Matrix3* plane = nullptr, DWORD flags = 0);
    IPoint2 LastSnapPreview() const { return preview_; }
    // The point of the plane (the construction plane when none is given) under the cursor, in that
    // plane's coordinates, snapped; out is its window point.
    Point3 SnapPoint(const IPoint2& in, IPoint2& out, Matrix3* plane = nullptr, DWORD flags = 0);
    // The length rounded to the grid while grid snap is on.
    float SnapLength(float length) const;
    // How far along dir (construction-plane coordinates, from base) the cursor moved from one window
    // point to the other; snapped to the grid when asked.
    float GetCPDisp(const Point3& base, const Point3& dir, const IPoint2& from, const IPoint2& to, BOOL snap = FALSE);

private:
    GraphicsWindow window_;
    INode* closestHit_ = nullptr;
    Matrix3 construction_{1};
    float gridSize_ = 10.0f;
    bool gridSnap_ = false, objectSnap_ = false;
    int snapStrength_ = 8;
    IPoint2 preview_;
};

namespace MaxSdk {

// The window point of a world point in the viewport, as an integer point (0, 0 when it cannot be
// projected): where a test's cursor goes to point at something.
IPoint2 WindowPointOf(ViewExp& view, const Point3& world);

}  // namespace MaxSdk
