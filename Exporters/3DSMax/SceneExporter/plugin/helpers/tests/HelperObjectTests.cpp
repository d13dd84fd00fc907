#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MaxSdk/CreateMode.h"
#include "MaxSdk/Notify.h"
#include "MaxSdk/ParamMap2.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/UserActions.h"
#include "MaxSdk/UserInterfaceColors.h"
#include "MaxSdk/Win32.h"
#include "TestSupport/TemporaryFolder.h"
#include "UserPrompts/UserPrompts.h"
#include "helpers/HelperClasses.h"
#include "helpers/HelperIcon.h"
#include "helpers/HelperObjectUtilities.h"
#include "helpers/MeshScaleModifier.h"

namespace {

bool Near(const Point3& a, const Point3& b, float epsilon) { return Length(a - b) <= epsilon; }

using namespace Quorvel;

// A top view of 10 pixels a unit: world (x, y) shows at (320 + 10x, 240 - 10y).
class HelperObjectTest : public ::testing::Test {
protected:
    HelperObjectTest() {
        ViewProjection projection = view.Projection();
        projection.orthoWidth = 64.0f;
        view.SetProjection(projection);
    }
    static IPoint2 At(float x, float y) { return IPoint2(int(std::lround(320 + 10 * x)), int(std::lround(240 - 10 * y))); }
    template <class T>
    INode* Add(const char* name, T* object) {
        return scene.AddNode(name, object);
    }
    static float Param(INode* node, int id) { return Block(node)->GetFloat(id, 0); }
    static IParamBlock2* Block(INode* node) { return static_cast<QuorvelHelperObject*>(node->GetObjectRef())->Block(); }

    MaxSdk::SceneFixture scene;
    ViewExp view;
};

TEST_F(HelperObjectTest, DrawsItsIconWithoutDepthTestInItsStateColour) {
    INode* node = Add("CubeMap01", new QuorvelCubeMapHelper());
    node->SetWireColor(RGB(0, 255, 0));
    GraphicsWindow* window = view.getGW();
    const DWORD limits = window->getRndLimits();
    struct Case {
        bool selected, frozen;
        Point3 colour;
    } cases[] = {{false, false, Point3(0, 1, 0)},
                 {false, true, Point3(GetUIColor(COLOR_FREEZE))},
                 {true, true, Point3(GetUIColor(COLOR_SELECTION))}};
    for (const Case& c : cases) {
        window->ClearDrawing();
        node->Freeze(c.frozen);
        if (c.selected) scene.Host().SelectNode(node); else scene.Host().ClearNodeSelection();
        node->GetObjectRef()->Display(0, node, &view, 0);
        ASSERT_EQ(12u, window->DrawnLines().size());
        EXPECT_EQ(0u, window->DrawnLines()[0].limits & GW_Z_BUFFER);
        EXPECT_EQ(c.colour, window->DrawnLines()[0].colour);
        EXPECT_EQ(limits, window->getRndLimits());
    }
    // The dummy's label sits at its origin, in the text colour of its state.
    INode* dummy = Add("Dummy01", new QuorvelCustomDummy());
    scene.SetPosition(dummy, Point3(5, 5, 0));
    Block(dummy)->SetValue(QuorvelCustomDummy::Text, 0, "Spawn");
    window->ClearDrawing();
    dummy->GetObjectRef()->Display(0, dummy, &view, 0);
    ASSERT_EQ(1u, window->DrawnTexts().size());
    EXPECT_EQ("Spawn", window->DrawnTexts()[0].text);
    EXPECT_FLOAT_EQ(370.0f, window->DrawnTexts()[0].window.x);
    EXPECT_FLOAT_EQ(190.0f, window->DrawnTexts()[0].window.y);
}

TEST_F(HelperObjectTest, PicksTheDrawnSegmentsAndAnyNonCrossingWindow) {
    // A 4 × 2 × 1 static geometry box about (0, 0, 0): its edges run at x = ±2 and y = ±1.
    auto* group = new QuorvelStaticGeometry();
    INode* node = Add("StaticGeometry01", group);
    group->Block()->SetValue(QuorvelGeometryGroup::Width, 0, 4.0f);
    group->Block()->SetValue(QuorvelGeometryGroup::Length, 0, 2.0f);
    struct Case {
        int type, crossing;
        std::vector<IPoint2> points;
        int hit;
    } cases[] = {
        {HITTYPE_POINT, FALSE, {At(2, 0)}, TRUE},
        {HITTYPE_POINT, FALSE, {IPoint2(At(2, 0).x + 4, At(2, 0).y)}, TRUE},   // within 4 pixels
        {HITTYPE_POINT, FALSE, {IPoint2(At(2, 0).x + 6, At(2, 0).y)}, FALSE},  // beyond them
        {HITTYPE_POINT, FALSE, {At(0, 0)}, FALSE},                             // the inside is no segment
        {HITTYPE_BOX, TRUE, {At(1.5f, -0.5f), At(2.5f, 0.5f)}, TRUE},
        {HITTYPE_BOX, TRUE, {At(-0.5f, -0.5f), At(0.5f, 0.5f)}, FALSE},
        {HITTYPE_BOX, FALSE, {At(20, 20), At(21, 21)}, TRUE},  // the host tests the window itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.crossing << " " << c.points[0].x);
        std::vector<IPoint2> points = c.points;
        EXPECT_EQ(c.hit, group->HitTest(0, node, c.type, c.crossing, 0, points.data(), &view) != 0);
    }
}

TEST_F(HelperObjectTest, SnapsOnlyToTheOriginAndOnlyInThePlaneWhenAsked) {
    auto* helper = new QuorvelCubeMapHelper();
    INode* node = Add("CubeMap01", helper);
    helper->Block()->SetValue(QuorvelCubeMapHelper::IconSize, 0, 2.0f);
    scene.SetPosition(node, Point3(3, 0, 2));
    struct Case {
        IPoint2 cursor;
        int type;
        DWORD flags;
        bool found;
    } cases[] = {
        {At(3, 0), 0, 0, true},
        {IPoint2(At(3, 0).x + 8, At(3, 0).y), 0, 0, true},   // the strength is 8 pixels
        {IPoint2(At(3, 0).x + 9, At(3, 0).y), 0, 0, false},
        {At(4, 1), 0, 0, false},                             // a corner is no snap point
        {At(3, 0), 1, 0, false},                             // 2 units above the plane
        {At(3, 0), 0, 1, false},
    };
    for (const Case& c : cases) {
        SnapInfo snap;
        snap.snapType = c.type;
        snap.flags = c.flags;
        IPoint2 cursor = c.cursor;
        helper->Snap(0, node, &snap, &cursor, &view);
        EXPECT_EQ(c.found, snap.Found()) << c.cursor.x << " " << c.type << " " << c.flags;
        if (c.found) EXPECT_EQ(Point3(3, 0, 2), snap.bestWorld);
    }
    scene.SetPosition(node, Point3(3, 0, 0.00005f));
    SnapInfo inPlane;
    inPlane.snapType = 1;
    IPoint2 cursor = At(3, 0);
    helper->Snap(0, node, &inPlane, &cursor, &view);
    EXPECT_TRUE(inPlane.Found());
    // Nothing snaps to a helper being created.
    helper->SetCreating(true);
    SnapInfo creating;
    helper->Snap(0, node, &creating, &cursor, &view);
    EXPECT_FALSE(creating.Found());
}

TEST_F(HelperObjectTest, AViewAlignedIconKeepsItsPositionAndSizeAndItsBoxHoldsEveryOrientation) {
    auto* helper = new QuorvelCubeMapHelper();
    INode* node = Add("CubeMap01", helper);
    helper->Block()->SetValue(QuorvelCubeMapHelper::IconSize, 0, 2.0f);
    scene.SetPosition(node, Point3(10, 0, 0));
    scene.SetRotation(node, Quat(AngAxis(Point3(0, 0, 1), 0.7f)));
    // Facing the viewer: the node's rotation is gone, the cube's edge stays 2.
    Box3 box;
    helper->GetWorldBoundBox(0, node, &view, box);
    EXPECT_NEAR(2.02f, box.Width().x, 1e-4f);
    EXPECT_NEAR(10.0f, box.Center().x, 1e-4f);
    // Without a viewport the box holds the cube however the view turns.
    Box3 any;
    helper->GetWorldBoundBox(0, node, nullptr, any);
    const Point3 views[] = {Point3(1, 0, 0), Point3(0, 1, 0), Point3(1, 1, 1), Point3(-1, 2, 0.5f)};
    for (const Point3& axis : views) {
        ViewExp turned;
        turned.LookAt(Point3(10, 0, 0) + Normalize(axis) * 50.0f, Point3(10, 0, 0), Point3(0, 0, 1));
        Box3 seen;
        helper->GetWorldBoundBox(0, node, &turned, seen);
        EXPECT_TRUE(any.Contains(seen.pmin) && any.Contains(seen.pmax)) << axis.x << " " << axis.y << " " << axis.z;
    }
    // A world box is at least 0.02 wide on every axis.
    auto* portal = new QuorvelQuadPortal();
    INode* flat = Add("QuadPortal01", portal);
    Box3 portalBox;
    portal->GetWorldBoundBox(0, flat, &view, portalBox);
    EXPECT_GE(portalBox.Width().z, 0.02f);
}

TEST_F(HelperObjectTest, CornerCreationSizesTheBoxAndCentresTheObject) {
    const std::vector<MaxSdk::MouseStep> drag = {{MOUSE_POINT, At(0, 0)}, {MOUSE_MOVE, At(4, 2)}, {MOUSE_POINT, At(4, 2)},
                                                 {MOUSE_MOVE, At(4, 5)}, {MOUSE_POINT, At(4, 5)}};
    INode* node = MaxSdk::CreateByMouse(&QuorvelStaticGeometry::ClassDescriptor(), &view, drag);
    ASSERT_NE(nullptr, node);
    EXPECT_FLOAT_EQ(4.0f, Param(node, 0));
    EXPECT_FLOAT_EQ(2.0f, Param(node, 1));
    EXPECT_FLOAT_EQ(3.0f, Param(node, 2));
    EXPECT_TRUE(Near(node->GetNodeTM(0).GetTrans(), Point3(2, 1, 1.5f), 1e-5f));
    EXPECT_FALSE(static_cast<QuorvelHelperObject*>(node->GetObjectRef())->Creating());
    EXPECT_EQ(0, strncmp("StaticGeometry", node->GetName(), 14));

    // The negative directions give the same sizes; the portal keeps its origin on the base plane.
    const std::vector<MaxSdk::MouseStep> back = {{MOUSE_POINT, At(0, 0)}, {MOUSE_MOVE, At(-4, -2)},
                                                 {MOUSE_POINT, At(-4, -2)}, {MOUSE_MOVE, At(-4, 1)},
                                                 {MOUSE_POINT, At(-4, 1)}};
    INode* portal = MaxSdk::CreateByMouse(&QuorvelQuadPortal::ClassDescriptor(), &view, back);
    ASSERT_NE(nullptr, portal);
    EXPECT_FLOAT_EQ(4.0f, Param(portal, 0));
    EXPECT_FLOAT_EQ(2.0f, Param(portal, 1));
    EXPECT_FLOAT_EQ(3.0f, Param(portal, 2));
    EXPECT_TRUE(Near(portal->GetNodeTM(0).GetTrans(), Point3(-2, -1, 0), 1e-5f));

    // A click without a drag, or a drag that snaps to one grid point, aborts and leaves no node.
    const int nodes = scene.Root()->NumberOfChildren();
    EXPECT_EQ(nullptr, MaxSdk::CreateByMouse(&QuorvelInstancedGeometry::ClassDescriptor(), &view,
                                             {{MOUSE_POINT, At(0, 0)}, {MOUSE_POINT, IPoint2(At(0, 0).x + 2, At(0, 0).y)}}));
    view.SetGridSize(10.0f);
    view.SetSnapping(true, false);
    EXPECT_EQ(nullptr, MaxSdk::CreateByMouse(&QuorvelZone::ClassDescriptor(), &view,
                                             {{MOUSE_POINT, At(0, 0)}, {MOUSE_POINT, At(0.4f, 0.4f)}}));
    EXPECT_EQ(nodes, scene.Root()->NumberOfChildren());
}

TEST_F(HelperObjectTest, CentredCreationSetsTheIconSize) {
    INode* node = MaxSdk::CreateByMouse(&QuorvelCubeMapHelper::ClassDescriptor(), &view,
                                        {{MOUSE_POINT, At(1, 1)}, {MOUSE_MOVE, At(1, 4)}, {MOUSE_POINT, At(1, 4)}});
    ASSERT_NE(nullptr, node);
    EXPECT_FLOAT_EQ(3.0f, Param(node, QuorvelCubeMapHelper::IconSize));
    EXPECT_EQ(Point3(1, 1, 0), node->GetNodeTM(0).GetTrans());
    INode* tiny = MaxSdk::CreateByMouse(&QuorvelCustomDummy::ClassDescriptor(), &view,
                                        {{MOUSE_POINT, At(1, 1)}, {MOUSE_POINT, At(1, 1)}});
    ASSERT_NE(nullptr, tiny);
    EXPECT_FLOAT_EQ(0.05f, Param(tiny, QuorvelCustomDummy::IconSize));
    const int nodes = scene.Root()->NumberOfChildren();
    EXPECT_EQ(nullptr, MaxSdk::CreateByMouse(&QuorvelCustomDummy::ClassDescriptor(), &view, {{MOUSE_POINT, At(1, 1)}}));
    EXPECT_EQ(nodes, scene.Root()->NumberOfChildren());
}

TEST_F(HelperObjectTest, TheZoneDrawsABoxOrTheSphereThroughItsCorners) {
    auto* zone = new QuorvelZone();
    INode* node = Add("Zone01", zone);
    for (int id : {0, 1, 2}) zone->Block()->SetValue(id, 0, 2.0f);
    Box3 box;
    zone->GetLocalBoundBox(0, node, &view, box);
    EXPECT_NEAR(2.02f, box.Width().x, 1e-4f);
    zone->Block()->SetValue(QuorvelZone::AutoPortalType, 0, 2);
    EXPECT_EQ(180u, zone->Icon().size());
    for (const Point3& p : zone->Icon()) EXPECT_NEAR(1.0f, Length(p), 1e-5f);
    zone->GetLocalBoundBox(0, node, &view, box);
    EXPECT_NEAR(2 * std::sqrt(3.0f) + 0.02f, box.Width().z, 1e-4f);
}

TEST_F(HelperObjectTest, RollupsEditTheBlockAndTheZoneNoteFollowsItsType) {
    auto* zone = new QuorvelZone();
    INode* node = Add("Zone01", zone);
    IRollupWindow& panel = MaxSdk::CommandPanel();
    zone->BeginEditParams(&scene.Host(), 0, nullptr);
    ASSERT_EQ("", MaxSdk::AutoUiError());
    ASSERT_EQ(1, panel.GetNumPanels());
    EXPECT_EQ("Parameters", panel.GetPanelTitle(0));
    EXPECT_EQ(&scene.Host(), zone->EditInterface());
    HWND rollup = panel.GetPanelDlg(0);
    const auto note = [&] {
        char text[256] = {};
        GetDlgItemText(rollup, 1207, text, sizeof text);
        return std::string(text);
    };
    EXPECT_EQ("", note());
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(rollup, 1007)));
    EXPECT_EQ(1, zone->Block()->GetInt(QuorvelZone::ZoneType, 0));
    EXPECT_EQ("To associate an octree with this zone, attach the octree as a child node.", note());
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(rollup, 1206)));
    EXPECT_EQ("", note());
    ASSERT_TRUE(MaxSdk::DragSpinner(GetDlgItem(rollup, 1098), {3}));
    EXPECT_GT(zone->Block()->GetFloat(QuorvelZone::Width, 0), 1.0f);
    zone->EndEditParams(&scene.Host(), 0, nullptr);
    EXPECT_EQ(nullptr, zone->EditInterface());
    EXPECT_EQ(0, panel.GetNumPanels());
    (void)node;
}

TEST_F(HelperObjectTest, TheCubeMapAsksForABaseNameAndForgetsADeletedNode) {
    auto* helper = new QuorvelCubeMapHelper();
    INode* node = Add("CubeMap01", helper);
    EXPECT_EQ(1, helper->Block()->GetInt(QuorvelCubeMapHelper::RenderOnExport, 0));
    EXPECT_EQ(512, helper->Block()->GetInt(QuorvelCubeMapHelper::CubeFaceSize, 0));
    std::vector<std::string> boxes;
    MessagePrompt::SetHandler([&](const MessagePrompt::Request& r) {
        boxes.push_back(r.text.ToStdString());
        return wxOK;
    });
    helper->BeginEditParams(&scene.Host(), 0, nullptr);
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(MaxSdk::CommandPanel().GetPanelDlg(0), 1198)));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Base file name required.", boxes[0]);

    static INode* renderedFrom = reinterpret_cast<INode*>(1);
    QuorvelCubeMapHelper::SetCubeMapRenderer([](INode* from, const std::string&, int, bool) { renderedFrom = from; });
    QuorvelTest::TemporaryFolder folder;
    FilePrompt::SetHandler([&](const FilePrompt::Request&) { return FilePrompt::Answer{wxID_OK, folder.Path() + "maps"}; });
    helper->Block()->SetValue(QuorvelCubeMapHelper::BaseFileName, 0, "sky.png");
    helper->Display(0, node, &view, 0);
    helper->RenderNow(nullptr);
    EXPECT_EQ(node, renderedFrom);
    // Deleting the node forgets it: Render Now renders from the origin.
    helper->EndEditParams(&scene.Host(), 0, nullptr);
    scene.Host().DeleteNode(node);
    auto* other = new QuorvelCubeMapHelper();
    other->Block()->SetValue(QuorvelCubeMapHelper::BaseFileName, 0, "sky.png");
    other->RenderNow(nullptr);
    EXPECT_EQ(nullptr, renderedFrom);
    other->DeleteThis();
    QuorvelCubeMapHelper::SetCubeMapRenderer(nullptr);
    MessagePrompt::SetHandler({});
    FilePrompt::SetHandler({});
}

TEST_F(HelperObjectTest, TheDummyTakesACustomIconKeepsItThroughClonesAndChunksAndDropsBadCounts) {
    QuorvelTest::TemporaryFolder folder;
    HelperIcon arrow;
    arrow.points = {Point3(0, 0, 0), Point3(1, 0, 0), Point3(1, 0, 0), Point3(0, 1, 0)};
    ASSERT_TRUE(arrow.Save(folder.File("arrow.chi"), "Point3"));
    auto* dummy = new QuorvelCustomDummy();
    INode* node = Add("Dummy01", dummy);
    EXPECT_EQ(24u, dummy->Icon().size());
    EXPECT_FALSE(dummy->UseDefaultIcon());
    EXPECT_FALSE(dummy->LoadIcon(folder.File("missing.chi")));
    ASSERT_TRUE(dummy->LoadIcon(folder.File("arrow.chi")));
    EXPECT_EQ(4u, dummy->Icon().size());
    view.getGW()->ClearDrawing();
    dummy->Display(0, node, &view, 0);
    EXPECT_EQ(2u, view.getGW()->DrawnLines().size());

    RemapDir& remap = NewDefaultRemapDir();
    std::unique_ptr<QuorvelCustomDummy> clone(static_cast<QuorvelCustomDummy*>(dummy->Clone(remap)));
    remap.DeleteThis();
    EXPECT_EQ(4u, clone->CustomIcon().size());
    EXPECT_TRUE(dummy->UseDefaultIcon());
    EXPECT_EQ(4u, clone->CustomIcon().size());

    ISave save;
    ASSERT_EQ(IO_OK, clone->Save(&save));
    ASSERT_EQ(1u, save.Chunks().size());
    EXPECT_EQ(0x0100, save.Chunks()[0].id);
    EXPECT_EQ(4u + 4 * 12, save.Chunks()[0].data.size());
    QuorvelCustomDummy loaded;
    ILoad load(&save.Chunks());
    ASSERT_EQ(IO_OK, loaded.Load(&load));
    EXPECT_EQ(4u, loaded.CustomIcon().size());
    ISave none;
    dummy->Save(&none);
    EXPECT_TRUE(none.Chunks().empty());

    // Counts below 0, odd, or past the chunk's end give the box back.
    for (int count : {-2, 3, 6, 2000000000}) {
        SCOPED_TRACE(count);
        std::vector<MaxSdk::DataChunk> chunks = save.Chunks();
        std::memcpy(chunks[0].data.data(), &count, sizeof count);
        QuorvelCustomDummy bad;
        ILoad badLoad(&chunks);
        EXPECT_EQ(IO_OK, bad.Load(&badLoad));
        EXPECT_TRUE(bad.CustomIcon().empty());
        EXPECT_EQ(24u, bad.Icon().size());
    }
}

}  // namespace

namespace {

// The texts of a rollup's check boxes, radio buttons and group boxes, in the order they are made.
std::vector<std::string> ButtonTexts(HWND rollup) {
    std::vector<std::string> texts;
    const MaxSdk::WindowRecord* record = MaxSdk::RecordOf(rollup);
    if (!record) return texts;
    for (HWND child : record->children) {
        const MaxSdk::WindowRecord* control = MaxSdk::RecordOf(child);
        const DWORD kind = control ? control->style & BS_TYPEMASK : 0;
        if (control && control->className == "BUTTON" &&
            (kind == BS_AUTOCHECKBOX || kind == BS_AUTORADIOBUTTON || kind == BS_GROUPBOX))
            texts.push_back(control->text);
    }
    return texts;
}

// Each rollup names its choices: the user sees what each check box, radio button and group is for.
TEST_F(HelperObjectTest, RollupsNameTheirCheckBoxesRadioButtonsAndGroups) {
    struct Case {
        const char* name;
        std::function<BaseObject*()> make;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"cube map", [] { return new QuorvelCubeMapHelper(); }, {"Render on Export", "Separate Files", "DDS File"}},
        {"dummy", [] { return new QuorvelCustomDummy(); }, {"Always Face View"}},
        {"instanced geometry", [] { return new QuorvelInstancedGeometry(); }, {"Cast Shadows", "Note"}},
        {"static geometry", [] { return new QuorvelStaticGeometry(); }, {"Cast Shadows", "Note"}},
        {"zone", [] { return new QuorvelZone(); },
         {"Default", "Octree", "Terrain", "None", "Box", "Sphere", "Type", "Auto Portal", "Note"}},
        {"quad portal", [] { return new QuorvelQuadPortal(); }, {"Note"}},
        {"mesh scale", [] { return new Quorvel::MeshScaleModifier(); }, {"Flip Normals"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseObject* object = c.make();
        object->BeginEditParams(&scene.Host(), 0, nullptr);
        ASSERT_EQ(1, MaxSdk::CommandPanel().GetNumPanels());
        EXPECT_EQ(c.texts, ButtonTexts(MaxSdk::CommandPanel().GetPanelDlg(0)));
        object->EndEditParams(&scene.Host(), 0, nullptr);
        object->DeleteThis();
    }
}

}  // namespace
