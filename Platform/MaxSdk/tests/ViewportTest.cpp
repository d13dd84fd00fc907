/*
 * Takes viewports through projecting, drawing, hit testing, picking, snapping and creating by
 * mouse, and compares the outcome with pixel positions worked out from the view's scale. Drawing
 * goes through the view's GraphicsWindow, which records lines and texts, or in pick mode tests
 * lines against a hit region instead. Host viewports are reached through the global interface and
 * not the fixture, so a changed projection, snapping mode or construction plane is put back before
 * the test ends. The objects and callbacks defined here script what the host gets from them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MaxSdk/ClassDesc.h"
#include "MaxSdk/CreateMode.h"
#include "MaxSdk/Gdi.h"
#include "MaxSdk/PickMode.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/UserInterfaceColors.h"
#include "MaxSdk/Viewport.h"

namespace {

using MaxSdk::SceneFixture;
using MaxSdk::WindowPointOf;

// The default top view: 640 x 480 pixels across 400 world units, so 1.6 pixels a unit.
TEST(ViewportTest, ViewsProjectWorldPointsToTheirWindows) {
    SceneFixture scene;
    Interface7* host = GetCOREInterface7();
    // The world origin falls on the window's centre, (320, 240), and window y grows downwards: x =
    // 100 gives 320 + 160 = 480, and y = 100 gives 240 - 160 = 80.
    struct Case {
        int view;
        Point3 world;
        int x, y;
    } cases[] = {
        {0, {0, 0, 0}, 320, 240},   {0, {100, 0, 0}, 480, 240}, {0, {0, 100, 0}, 320, 80},
        {0, {0, 0, 500}, 320, 240},  // an orthographic view ignores depth
        {1, {100, 50, 0}, 480, 240}, {1, {0, 0, 100}, 320, 80},  // front: X right, Z up
        {2, {0, -100, 0}, 480, 240},                            // left: -Y right
        {3, {0, 0, 0}, 320, 240},                               // the perspective view looks at the origin
    };
    for (const Case& c : cases) {
        IPoint2 at = WindowPointOf(*host->getViewport(c.view), c.world);
        EXPECT_EQ(c.x, at.x) << "view " << c.view << " point " << c.world.x << ", " << c.world.y << ", " << c.world.z;
        EXPECT_EQ(c.y, at.y) << "view " << c.view;
    }
    // Behind the perspective viewer nothing projects.
    GraphicsWindow* window = host->getViewport(3)->getGW();
    window->setTransform(Matrix3(1));
    const Point3 behind(800, -800, 600);
    IPoint3 out;
    // Tested as a bit, since other clip bits may be set with it. The next point does project in
    // the top view, to x = 320 + 1600 = 1920, but beyond the 640 pixel width, and has to give
    // exactly the outside flag.
    EXPECT_TRUE(window->wTransPoint(&behind, &out) & GW_CLIP_NONE_PROJECTABLE);
    const Point3 outside(1000, 0, 0);
    EXPECT_EQ(DWORD(GW_CLIP_OUTSIDE), host->getViewport(0)->getGW()->wTransPoint(&outside, &out));
}

// Spoils one aspect of an otherwise default projection for each index from 0 to 5, so a failure
// points at one cause. The caller's loop bound of 6 has to grow with the cases.
ViewProjection Degenerate(int which) {
    ViewProjection projection;
    switch (which) {
    case 0: projection.width = 0; break;
    case 1: projection.height = 0; break;
    case 2: projection.width = projection.height = -5; break;
    case 3: projection.orthoWidth = 0; break;
    case 4: projection.perspective = true, projection.fov = 0; break;
    default: projection.affineTM = Matrix3(0); break;  // a view matrix that maps everything to one point
    }
    return projection;
}

// A flat square of 20 units about its origin: hit where it shows.
class Wire : public HelperObject {
public:
    Class_ID ClassID() override { return Class_ID(0x5B6E7101, 0x1F3A7101); }
    void GetDeformBBox(TimeValue, Box3& box, Matrix3* = nullptr, BOOL = FALSE) override {
        box = Box3(Point3(-10, -10, 0), Point3(10, 10, 0));
    }
};

TEST(ViewportTest, ViewportsWithoutAreaOrProjectionHitAndSnapNothing) {
    SceneFixture scene;
    INode* node = scene.AddNode("Wire01", new Wire);
    IPoint2 cursor(320, 240), out;
    ViewExp sound;
    // Shows first that this cursor does hit the square in a default view, so the misses below come
    // from the spoiled projection and not from a bad position.
    ASSERT_TRUE(node->GetObjectRef()->HitTest(0, node, HITTYPE_POINT, FALSE, 0, &cursor, &sound));
    for (int which = 0; which < 6; ++which) {
        SCOPED_TRACE(which);
        ViewExp view;
        view.SetProjection(Degenerate(which));
        // With grid and object snapping on, those paths meet the spoiled projection too. A
        // division by a zero width or scale would show up as infinity or NaN.
        view.SetSnapping(true, true);
        EXPECT_FALSE(node->GetObjectRef()->HitTest(0, node, HITTYPE_POINT, FALSE, 0, &cursor, &view));
        const Point3 snapped = view.SnapPoint(cursor, out);
        EXPECT_TRUE(std::isfinite(snapped.x) && std::isfinite(snapped.y) && std::isfinite(snapped.z));
        const float displacement = view.GetCPDisp(Point3(), Point3(0, 0, 1), IPoint2(0, 0), IPoint2(0, 50), TRUE);
        EXPECT_TRUE(std::isfinite(displacement));
        EXPECT_TRUE(std::isfinite(view.GetVPWorldWidth(Point3())));
        node->GetObjectRef()->Display(0, node, &view, 0);
        EXPECT_TRUE(view.getGW()->DrawnLines().empty());
    }
}

TEST(ViewportTest, TheGraphicsWindowRecordsWhatItDrawsAndNothingWhilePicking) {
    ViewExp view;
    GraphicsWindow* window = view.getGW();
    // The drawn points are local to this transform: the three corners become (100, 0), (100, 100)
    // and (0, 100) in the world, hence window x 480, y 80 and x 320 below.
    Matrix3 moved(1);
    moved.SetTrans(Point3(100, 0, 0));
    window->setTransform(moved);
    window->setColor(LINE_COLOR, 1, 0, 0);
    window->setColor(TEXT_COLOR, 0, 1, 0);
    window->setRndLimits(GW_ILLUM);
    const Point3 line[3] = {{0, 0, 0}, {0, 100, 0}, {-100, 100, 0}};
    window->polyline(3, line, nullptr, TRUE, nullptr);
    const Point3 origin;
    window->text(&origin, "Dummy01");
    ASSERT_EQ(1u, window->DrawnLines().size());
    const GraphicsWindow::Line& drawn = window->DrawnLines()[0];
    ASSERT_EQ(3u, drawn.window.size());
    EXPECT_FLOAT_EQ(480, drawn.window[0].x);
    EXPECT_FLOAT_EQ(80, drawn.window[1].y);
    EXPECT_FLOAT_EQ(320, drawn.window[2].x);
    EXPECT_TRUE(drawn.closed);
    EXPECT_EQ(Point3(1, 0, 0), drawn.colour);
    EXPECT_EQ(DWORD(GW_ILLUM), drawn.limits);
    ASSERT_EQ(1u, window->DrawnTexts().size());
    EXPECT_EQ("Dummy01", window->DrawnTexts()[0].text);
    EXPECT_FLOAT_EQ(480, window->DrawnTexts()[0].window.x);
    EXPECT_EQ(Point3(0, 1, 0), window->DrawnTexts()[0].colour);

    // In pick mode the same calls leave both counts at 1, so a hit test cannot add to what was
    // drawn.
    window->setRndLimits(GW_PICK);
    window->polyline(3, line, nullptr, TRUE, nullptr);
    window->text(&origin, "Dummy01");
    EXPECT_EQ(1u, window->DrawnLines().size());
    EXPECT_EQ(1u, window->DrawnTexts().size());
}

// One horizontal segment across the top view from window (320, 240) to (480, 240), tested against
// regions.
TEST(ViewportTest, HitRegionsTestTheSegmentsDrawnInPickMode) {
    struct Case {
        const char* what;
        // A distance equal to epsilon still hits: 4 pixels off is in and 5 is out. x = 486 is 6
        // past the segment's end at 480, and a negative epsilon counts as 0, so 1 pixel off
        // misses. Without crossing, a box must hold the whole segment.
        int type, crossing, epsilon;
        std::vector<IPoint2> points;
        bool hit;
    } cases[] = {
        {"on the segment", HITTYPE_POINT, FALSE, 4, {{400, 240}}, true},
        {"within epsilon", HITTYPE_POINT, FALSE, 4, {{400, 244}}, true},
        {"beyond epsilon", HITTYPE_POINT, FALSE, 4, {{400, 245}}, false},
        {"past the end", HITTYPE_POINT, FALSE, 4, {{486, 240}}, false},
        {"negative epsilon is 0", HITTYPE_POINT, FALSE, -9, {{400, 241}}, false},
        {"crossing box over part", HITTYPE_BOX, TRUE, 0, {{390, 230}, {410, 250}}, true},
        {"crossing box beside", HITTYPE_BOX, TRUE, 0, {{390, 250}, {410, 270}}, false},
        {"window box over part", HITTYPE_BOX, FALSE, 0, {{390, 230}, {410, 250}}, false},
        {"window box around all", HITTYPE_BOX, FALSE, 0, {{300, 230}, {500, 250}}, true},
        {"reversed corners", HITTYPE_BOX, FALSE, 0, {{500, 250}, {300, 230}}, true},
        {"unknown type", 99, FALSE, 4, {{400, 240}}, false},
    };
    for (const Case& c : cases) {
        ViewExp view;
        GraphicsWindow* window = view.getGW();
        window->setRndLimits(GW_PICK);
        HitRegion region;
        MakeHitRegion(region, c.type, c.crossing, c.epsilon, c.points.data());
        window->setHitRegion(&region);
        // Cleared after the region is set and before drawing, so the code read below comes from
        // this polyline alone.
        window->clearHitCode();
        const Point3 segment[2] = {{0, 0, 0}, {100, 0, 0}};
        window->polyline(2, segment, nullptr, FALSE, nullptr);
        EXPECT_EQ(c.hit, window->checkHitCode() != FALSE) << c.what;
    }
    HitRegion region;
    MakeHitRegion(region, HITTYPE_POINT, FALSE, 4, nullptr);
    EXPECT_EQ(DWORD(0), region.type) << "no points give a region that hits nothing";
}

TEST(ViewportTest, PickNodeAnswersTheNearestDisplayedUnfrozenNodeTheFilterTakes) {
    SceneFixture scene;
    Interface* host = GetCOREInterface();
    INode* low = scene.AddNode("Low", new BoxObject());
    INode* high = scene.AddNode("High", new BoxObject());
    INode* aside = scene.AddNode("Aside", new BoxObject());
    // Seen from above, low and high share a pixel, and the one at z = 50 is nearer the viewer.
    // aside stands 160 pixels to the right.
    scene.SetPosition(high, Point3(0, 0, 50));
    scene.SetPosition(aside, Point3(100, 0, 0));
    ViewExp* top = host->GetActiveViewExp();
    const IPoint2 centre = WindowPointOf(*top, Point3());

    struct OnlyNamed : PickNodeCallback {
        std::string name;
        BOOL Filter(INode* node) override { return name == node->GetName(); }
    } onlyLow;
    onlyLow.name = "Low";

    EXPECT_EQ(high, host->PickNode(nullptr, centre));
    EXPECT_EQ(high, top->GetClosestHit());
    // The filter turns high down, so the search must go on to what lies behind it.
    EXPECT_EQ(low, host->PickNode(nullptr, centre, &onlyLow));
    EXPECT_EQ(aside, host->PickNode(nullptr, WindowPointOf(*top, Point3(100, 0, 0))));
    // This point falls on an empty spot, and a miss must also clear the closest hit kept from the
    // pick before.
    EXPECT_EQ(nullptr, host->PickNode(nullptr, WindowPointOf(*top, Point3(50, 50, 0))));
    EXPECT_EQ(nullptr, top->GetClosestHit());
    high->Freeze(TRUE);
    EXPECT_EQ(low, host->PickNode(nullptr, centre));
    low->Hide(TRUE);
    EXPECT_EQ(nullptr, host->PickNode(nullptr, centre));

    // The active view belongs to the host, so its projection is saved before the size goes to
    // zero. low is shown again before the pick, which leaves the missing area as the one reason
    // for the null.
    const ViewProjection saved = top->Projection();
    top->SetSize(0, 0);
    low->Hide(FALSE);
    EXPECT_EQ(nullptr, host->PickNode(nullptr, centre));
    top->SetProjection(saved);
}

TEST(ViewportTest, RedrawViewsDrawsEveryDisplayedNodeInEveryViewInItsColour) {
    SceneFixture scene;
    Interface7* host = GetCOREInterface7();
    INode* plain = scene.AddNode("Plain", new BoxObject());
    INode* selected = scene.AddNode("Selected", new BoxObject());
    INode* frozen = scene.AddNode("Frozen", new BoxObject());
    INode* hidden = scene.AddNode("Hidden", new BoxObject());
    scene.AddNode("Empty");  // a node without an object draws nothing
    plain->SetWireColor(RGB(255, 0, 0));
    host->SelectNode(selected);
    // The 0 keeps the earlier selection, so both nodes are selected at once.
    host->SelectNode(frozen, 0);
    frozen->Freeze(TRUE);
    hidden->Hide(TRUE);
    host->RedrawViews(host->GetTime());

    // Selection wins over freezing.
    const Point3 selection = GetUIColor(COLOR_SELECTION);
    const Point3 expected[] = {Point3(1, 0, 0), selection, selection};
    for (int v = 0; v < host->getNumViewports(); ++v) {
        const std::vector<GraphicsWindow::Line>& lines = host->getViewport(v)->getGW()->DrawnLines();
        // Three boxes show with 12 edges each, so 36 lines; they come in creation order, and node
        // n starts at line n * 12. The count is asserted first because the colours are read by
        // index.
        ASSERT_EQ(36u, lines.size()) << "view " << v;
        for (int n = 0; n < 3; ++n) EXPECT_EQ(expected[n], lines[n * 12].colour) << "view " << v << " node " << n;
    }
    // Out of the selection, the frozen node takes the freeze colour. It is the third node drawn,
    // so its lines start at 24.
    host->DeSelectNode(frozen);
    host->RedrawViews(host->GetTime());
    EXPECT_EQ(Point3(GetUIColor(COLOR_FREEZE)), host->getViewport(0)->getGW()->DrawnLines()[24].colour);
    EXPECT_EQ(36u, host->getViewport(0)->getGW()->DrawnLines().size()) << "each redraw starts afresh";
}

// An object that offers its origin as the snap point, as the plug-in's helpers do.
class SnapsAtOrigin : public Wire {
public:
    // The distance is measured in window pixels and cut to a whole number, then compared with the
    // snap strength. A smaller priority number ranks higher: the point is given up if something
    // better is already held, and taken on a tie.
    void Snap(TimeValue t, INode* node, SnapInfo* snap, IPoint2* p, ViewExp* view) override {
        const Point3 world = node->GetObjectTM(t).GetTrans();
        const IPoint2 at = WindowPointOf(*view, world);
        const int distance = static_cast<int>(std::hypot(float(at.x - p->x), float(at.y - p->y)));
        if (distance > snap->strength || snap->vertPriority > snap->priority) return;
        snap->priority = snap->vertPriority;
        snap->bestWorld = world;
        snap->bestScreen = at;
        snap->bestDist = distance;
    }
};

TEST(ViewportTest, SnapPointTakesThePlaneUnderTheCursorTheGridOrAnObjectsPoint) {
    SceneFixture scene;
    ViewExp* top = GetCOREInterface()->GetActiveViewExp();
    INode* node = scene.AddNode("Snapper01", new SnapsAtOrigin);
    scene.SetPosition(node, Point3(42, 0, 0));
    // A pixel is 0.625 units wide in this view, so the cursor cannot hold (44, 13) exactly and the
    // free point is checked to within 0.5.
    const IPoint2 cursor = WindowPointOf(*top, Point3(44, 13, 0));
    IPoint2 out;

    Point3 free = top->SnapPoint(cursor, out);
    EXPECT_NEAR(44, free.x, 0.5f);
    EXPECT_NEAR(13, free.y, 0.5f);
    EXPECT_EQ(cursor.x, out.x);

    // The grid step is 10: 44 goes to 40, 13 to 10 and a length of 27 to 30. The window point
    // given back is that of the snapped point, no longer the cursor.
    top->SetSnapping(true, false);
    EXPECT_EQ(Point3(40, 10, 0), top->SnapPoint(cursor, out));
    EXPECT_EQ(WindowPointOf(*top, Point3(40, 10, 0)).x, out.x);
    EXPECT_FLOAT_EQ(30, top->SnapLength(27));

    // The object's point lies 21 pixels from the cursor: beyond a strength of 8, within one of 30.
    top->SetSnapping(true, true, 8);
    // With the object's point out of reach, the grid decides.
    EXPECT_EQ(Point3(40, 10, 0), top->SnapPoint(cursor, out));
    top->SetSnapping(false, true, 30);
    EXPECT_EQ(Point3(42, 0, 0), top->SnapPoint(cursor, out));
    EXPECT_EQ(WindowPointOf(*top, Point3(42, 0, 0)).y, out.y);

    // In a raised construction plane the point is in that plane's coordinates.
    top->SetSnapping(false, false);
    Matrix3 raised(1);
    raised.SetTrans(Point3(0, 0, 20));
    top->SetConstructionTM(raised);
    // The point lies at world z = 20, yet z reads 0 because the answer is relative to the plane.
    free = top->SnapPoint(cursor, out);
    EXPECT_NEAR(44, free.x, 0.5f);
    EXPECT_FLOAT_EQ(0, free.z);
    top->SnapPreview(cursor, out);
    EXPECT_EQ(cursor.x, top->LastSnapPreview().x);
    top->SetConstructionTM(Matrix3(1));
}

TEST(ViewportTest, ConstructionPlaneDisplacementFollowsTheCursorAlongTheDirection) {
    SceneFixture scene;
    Interface7* host = GetCOREInterface7();
    ViewExp* top = host->getViewport(0);
    ViewExp* front = host->getViewport(1);
    // In the front view +Z runs up the screen at 1.6 pixels a unit; in the top view it points at the
    // viewer, so the cursor's vertical movement counts instead.
    EXPECT_NEAR(25, front->GetCPDisp(Point3(), Point3(0, 0, 1), IPoint2(300, 240), IPoint2(310, 200)), 1e-4);
    EXPECT_NEAR(25, top->GetCPDisp(Point3(), Point3(0, 0, 1), IPoint2(300, 240), IPoint2(300, 200)), 1e-4);
    EXPECT_NEAR(-25, top->GetCPDisp(Point3(), Point3(0, 0, 1), IPoint2(300, 200), IPoint2(300, 240)), 1e-4);
    front->SetSnapping(true, false);
    // 44 pixels are 27.5 units, which the grid takes to 30 because the last argument asks for
    // snapping.
    EXPECT_FLOAT_EQ(30, front->GetCPDisp(Point3(), Point3(0, 0, 1), IPoint2(300, 240), IPoint2(300, 196), TRUE));
    front->SetSnapping(false, false);
    EXPECT_NEAR(400, top->GetVPWorldWidth(Point3()), 1e-3);
}

// A creation that records what reaches it and answers from a script.
class Created : public Wire {
public:
    struct Callback : CreateMouseCallBack {
        std::vector<std::vector<int>> seen;  // msg, point, x
        std::vector<int> answers;
        // Logs the call before looking up the answer, so the index is that of the call just made.
        // Once the script runs out it answers CREATE_CONTINUE. The mouse's x goes into the matrix,
        // which lets the test see the last step in the node's position.
        int proc(ViewExp*, int msg, int point, int, IPoint2 m, Matrix3& mat) override {
            seen.push_back({msg, point, m.x});
            mat.SetTrans(Point3(float(m.x), 0, 0));
            const size_t i = seen.size() - 1;
            return i < answers.size() ? answers[i] : CREATE_CONTINUE;
        }
    };
    // Shared by every Created, so the log can still be read after an abort has deleted the object.
    // A new round must assign an empty one, or old calls would shift the answers.
    static Callback callback;
    CreateMouseCallBack* GetCreateMouseCallBack() override { return &callback; }
};
Created::Callback Created::callback;

class CreatedDesc : public ClassDesc {
public:
    bool withCallback = true;
    SClass_ID superClass = HELPER_CLASS_ID;
    int IsPublic() override { return 1; }
    // Both branches become an Object* before turning into void*, since a pointer must leave void*
    // as the type it went in as.
    void* Create(BOOL) override { return withCallback ? static_cast<Object*>(new Created) : new Wire; }
    const TCHAR* ClassName() override { return "Created"; }
    SClass_ID SuperClassID() override { return superClass; }
    Class_ID ClassID() override { return Class_ID(0x5B6E7102, 0x1F3A7102); }
    const TCHAR* Category() override { return ""; }
};

TEST(ViewportTest, CreateModeFeedsTheMouseToTheObjectsCallbackAndAbortDeletesTheNode) {
    SceneFixture scene;
    CreatedDesc desc;
    ViewExp* view = GetCOREInterface()->GetActiveViewExp();
    using MaxSdk::MouseStep;
    // Three clicks, with a move before the second and the third. A move carries the number of the
    // click still to come, which is why the expected points run 0, 1, 1, 2, 2.
    const std::vector<MouseStep> drag = {
        {MOUSE_POINT, {1, 0}}, {MOUSE_MOVE, {2, 0}}, {MOUSE_POINT, {3, 0}}, {MOUSE_MOVE, {4, 0}}, {MOUSE_POINT, {5, 0}}};

    Created::callback = {};
    Created::callback.answers = {CREATE_CONTINUE, CREATE_CONTINUE, CREATE_CONTINUE, CREATE_CONTINUE, CREATE_STOP};
    INode* node = MaxSdk::CreateByMouse(&desc, view, drag);
    ASSERT_NE(nullptr, node);
    const std::vector<std::vector<int>> sequence = {
        {MOUSE_POINT, 0, 1}, {MOUSE_MOVE, 1, 2}, {MOUSE_POINT, 1, 3}, {MOUSE_MOVE, 2, 4}, {MOUSE_POINT, 2, 5}};
    EXPECT_EQ(sequence, Created::callback.seen);
    EXPECT_EQ(Point3(5, 0, 0), node->GetNodeTM(0).GetTrans());
    EXPECT_EQ(1, scene.Root()->NumberOfChildren());

    Created::callback = {};
    // The abort comes on the second click: the last two steps are not delivered, the new node goes
    // and the one from the first round stays, so the root still has one child.
    Created::callback.answers = {CREATE_CONTINUE, CREATE_CONTINUE, CREATE_ABORT};
    EXPECT_EQ(nullptr, MaxSdk::CreateByMouse(&desc, view, drag));
    EXPECT_EQ(3u, Created::callback.seen.size());
    EXPECT_EQ(1, scene.Root()->NumberOfChildren());

    // Steps that end early are a right click; the callback's abort removes the node.
    Created::callback = {};
    Created::callback.answers = {CREATE_CONTINUE, CREATE_ABORT};
    EXPECT_EQ(nullptr, MaxSdk::CreateByMouse(&desc, view, {{MOUSE_POINT, {1, 0}}}));
    // The abort message carries the number of the next click, 1, and the last known x, also 1.
    EXPECT_EQ((std::vector<int>{MOUSE_ABORT, 1, 1}), Created::callback.seen.back());
    EXPECT_EQ(1, scene.Root()->NumberOfChildren());

    desc.withCallback = false;
    EXPECT_EQ(nullptr, MaxSdk::CreateByMouse(&desc, view, drag));
    EXPECT_EQ(1, scene.Root()->NumberOfChildren());
    desc.withCallback = true;
    desc.superClass = MATERIAL_CLASS_ID;  // not an object class: no node
    EXPECT_EQ(nullptr, MaxSdk::CreateByMouse(&desc, view, drag));
    EXPECT_EQ(1, scene.Root()->NumberOfChildren());
}

TEST(ViewportTest, TheHostHandsOutItsApplicationFontAndNestsSetKeySuspension) {
    Interface* host = GetCOREInterface();
    EXPECT_EQ(MaxSdk::AppFont(), host->GetAppHFont());
    EXPECT_NE(nullptr, host->GetAppHFont());
    host->SuspendSetKeyMode();
    host->SuspendSetKeyMode();
    // Suspensions are counted: two of them need two resumes.
    host->ResumeSetKeyMode();
    EXPECT_TRUE(host->IsSetKeyModeSuspended());
    host->ResumeSetKeyMode();
    host->ResumeSetKeyMode();  // one resume too many changes nothing
    EXPECT_FALSE(host->IsSetKeyModeSuspended());
    // Shows that the extra resume did not take the count below zero; from -1 this suspension would
    // reach just 0.
    host->SuspendSetKeyMode();
    EXPECT_TRUE(host->IsSetKeyModeSuspended());
    host->ResumeSetKeyMode();
}

}  // namespace
