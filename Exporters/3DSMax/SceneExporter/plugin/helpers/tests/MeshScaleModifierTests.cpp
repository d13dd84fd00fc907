/*
 * Checks how MeshScaleModifier changes vertices and face winding and keeps its flipped state,
 * partly by calling it directly and partly through derived objects evaluated in a fixture scene.
 * The direct tests own the modifier and pass it a ModContext and an ObjectState; the scene tests
 * hand modifier and context to a stack and read the result from EvalWorldState. The context
 * carries the transform in and the flipped state out.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "MaxSdk/ParamMap2.h"
#include "MaxSdk/PolyObject.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/UserActions.h"
#include "MaxSdk/Win32.h"
#include "helpers/MeshScaleModifier.h"

namespace {

bool NearPoint(const Point3& a, const Point3& b, float epsilon) { return Length(a - b) <= epsilon; }

using Quorvel::MeshScaleModData;
using Quorvel::MeshScaleModifier;

// The factors are percentages, so 100 keeps an axis and -100 mirrors it. The caller owns the
// result: it goes into a unique_ptr or is handed to a stack.
MeshScaleModifier* Scale(float x, float y, float z, bool flip) {
    auto* modifier = new MeshScaleModifier();
    modifier->GetParamBlock(0)->SetValue(MeshScaleModifier::X, 0, x);
    modifier->GetParamBlock(0)->SetValue(MeshScaleModifier::Y, 0, y);
    modifier->GetParamBlock(0)->SetValue(MeshScaleModifier::Z, 0, z);
    modifier->GetParamBlock(0)->SetValue(MeshScaleModifier::FlipNormals, 0, flip ? 1 : 0);
    return modifier;
}

struct ScaleCase {
    const char* name;
    Point3 percent;
    bool withTm;
    Matrix3 tm;
    Point3 in, out;
};

TEST(MeshScaleModifierTest, ScalesEachVertexInTheModifierSpace) {
    // The transform takes object points into the modifier's space, and the scaled result is taken
    // back. With this shift x = 3 becomes 4, is halved to 2 and returns as 1.
    const Matrix3 shifted = TransMatrix(Point3(1, 0, 0));
    // A quarter turn lays object Y along the modifier's X axis, so doubling X moves (0, 1, 0) to
    // (0, 2, 0).
    const Matrix3 turned = RotateZMatrix(1.5707963f);
    const ScaleCase cases[] = {
        {"unchanged", {100, 100, 100}, true, Matrix3(1), {3, -2, 5}, {3, -2, 5}},
        {"half along X", {50, 100, 100}, true, Matrix3(1), {4, 2, 2}, {2, 2, 2}},
        {"about the space's origin", {50, 100, 100}, true, shifted, {3, 0, 0}, {1, 0, 0}},
        {"on the space's axes", {200, 100, 100}, true, turned, {0, 1, 0}, {0, 2, 0}},
        {"mirrored", {-100, 100, 100}, true, Matrix3(1), {2, 1, 0}, {-2, 1, 0}},
        {"no transform is the identity", {50, 100, 100}, false, shifted, {4, 0, 0}, {2, 0, 0}},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<MeshScaleModifier> modifier(Scale(c.percent.x, c.percent.y, c.percent.z, false));
        TriObject tri;
        tri.mesh.setNumVerts(1);
        tri.mesh.setVert(0, c.in);
        // A null transform has to act as the identity: x = 4 halves to 2, where using the case's
        // shift would give (4 + 1) / 2 - 1 = 1.5.
        ModContext context(c.withTm ? new Matrix3(c.tm) : nullptr, nullptr, nullptr);
        ObjectState state(&tri);
        modifier->ModifyObject(0, context, &state, nullptr);
        EXPECT_TRUE(NearPoint(tri.mesh.getVert(0), c.out, 1e-5f));
        ASSERT_NE(nullptr, dynamic_cast<MeshScaleModData*>(context.localData));
    }
}

TEST(MeshScaleModifierTest, FlipsTriangleAndPolygonFacesOnEveryEvaluationWhileOn) {
    MaxSdk::SceneFixture scene;
    auto* tri = new TriObject();
    tri->mesh = MaxSdk::SceneFixture::TriangleMesh();
    auto* poly = new PolyObject();
    poly->mm.AddTri(MaxSdk::SceneFixture::TriangleMesh());
    IDerivedObject* triStack = CreateDerivedObject(tri);
    IDerivedObject* polyStack = CreateDerivedObject(poly);
    MeshScaleModifier* triScale = Scale(-100, 100, 100, true);
    MeshScaleModifier* polyScale = Scale(-100, 100, 100, true);
    triStack->AddModifier(triScale, new ModContext(new Matrix3(1), nullptr, nullptr));
    polyStack->AddModifier(polyScale, new ModContext(new Matrix3(1), nullptr, nullptr));
    INode* triNode = scene.AddNode("Tri", triStack);
    INode* polyNode = scene.AddNode("Poly", polyStack);
    // Read from the base object, which evaluation must leave alone. A flip turns corners 0, 1, 2
    // into 0, 2, 1, so corner 1 is expected at index 2; a flip that piled up on the base would be
    // undone in the second pass.
    const DWORD firstCorner = tri->mesh.faces[0].v[1];
    for (int evaluation = 0; evaluation < 2; ++evaluation) {
        SCOPED_TRACE(evaluation);
        auto* triOut = static_cast<TriObject*>(triNode->EvalWorldState(0).obj);
        ASSERT_EQ(triObjectClassID, triOut->ClassID());
        EXPECT_EQ(firstCorner, triOut->mesh.faces[0].v[2]);
        EXPECT_EQ(1, triOut->mesh.TopologyInvalidations());
        Object* polyOut = polyNode->EvalWorldState(0).obj;
        ASSERT_EQ(polyObjectClassID, polyOut->ClassID());
        // A reversed polygon list ends with the corner it began with, here the triangle's first.
        EXPECT_EQ(int(tri->mesh.faces[0].v[0]), static_cast<PolyObject*>(polyOut)->mm.f[0].vtx.back());
        EXPECT_EQ(1, static_cast<MeshScaleModData*>(polyStack->GetModContext(0)->localData)->flipped);
    }
    // Off, the faces keep their winding.
    triScale->GetParamBlock(0)->SetValue(MeshScaleModifier::FlipNormals, 0, 0);
    EXPECT_EQ(firstCorner, static_cast<TriObject*>(triNode->EvalWorldState(0).obj)->mesh.faces[0].v[1]);
}

// Every face of a closed box faces away from its centre.
bool FacesOutward(const Mesh& mesh, const Point3& centre) {
    for (const Face& face : mesh.faces) {
        const Point3 a = mesh.verts[face.v[0]], b = mesh.verts[face.v[1]], c = mesh.verts[face.v[2]];
        const Point3 normal = CrossProd(b - a, c - a);
        // Only the sign matters, so the normal stays unnormalised. A face of zero area gives 0 and
        // fails as well.
        if (DotProd(normal, (a + b + c) / 3.0f - centre) <= 0.0f) return false;
    }
    // A mesh without faces fails, so an empty evaluation result cannot pass as outward.
    return !mesh.faces.empty();
}

TEST(MeshScaleModifierTest, AMirroredClosedBoxKeepsItsNormalsPointingOut) {
    MaxSdk::SceneFixture scene;
    for (bool flip : {true, false}) {
        SCOPED_TRACE(flip);
        IDerivedObject* stack = CreateDerivedObject(new BoxObject(10, 10, 10));
        stack->AddModifier(Scale(-100, 100, 100, flip), new ModContext(new Matrix3(1), nullptr, nullptr));
        INode* node = scene.AddNode("Box", stack);
        const Mesh& mesh = static_cast<TriObject*>(node->EvalWorldState(0).obj)->mesh;
        // Mirroring one axis reverses the winding of the faces, so the box points outward only
        // when the flip makes up for it. The centre is (0, 0, 5) because the box is 10 high and
        // stands on z = 0.
        EXPECT_EQ(flip, FacesOutward(mesh, Point3(0, 0, 5)));
    }
}

TEST(MeshScaleModifierTest, KeepsEachApplicationsFlippedStateInItsChunk) {
    std::unique_ptr<MeshScaleModifier> modifier(Scale(100, 100, 100, true));
    MeshScaleModData data(1);
    ISave save;
    ASSERT_EQ(IO_OK, modifier->SaveLocalData(&save, &data));
    ASSERT_EQ(1u, save.Chunks().size());
    EXPECT_EQ(0x0200, save.Chunks()[0].id);
    EXPECT_EQ(4u, save.Chunks()[0].data.size());
    ILoad load(&save.Chunks());
    LocalModData* loaded = nullptr;
    ASSERT_EQ(IO_OK, modifier->LoadLocalData(&load, &loaded));
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(1, static_cast<MeshScaleModData*>(loaded)->flipped);
    std::unique_ptr<LocalModData> copy(loaded->Clone());
    EXPECT_EQ(1, static_cast<MeshScaleModData*>(copy.get())->flipped);
    delete loaded;
}

TEST(MeshScaleModifierTest, IsNeverValidWhileEditedAndLeavesShapesAlone) {
    MaxSdk::SceneFixture scene;
    std::unique_ptr<MeshScaleModifier> modifier(Scale(50, 50, 50, false));
    EXPECT_TRUE(modifier->LocalValidity(0) == FOREVER);
    modifier->BeginEditParams(&scene.Host(), 0, nullptr);
    EXPECT_TRUE(modifier->LocalValidity(0) == NEVER);
    // Its rollup edits the block.
    IRollupWindow& panel = MaxSdk::CommandPanel();
    ASSERT_EQ("", MaxSdk::AutoUiError());
    ASSERT_EQ(1, panel.GetNumPanels());
    EXPECT_EQ("Parameters", panel.GetPanelTitle(0));
    // The modifier was made with the flip off, so one click on the control must turn the block's
    // value to 1.
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(panel.GetPanelDlg(0), 1278)));
    EXPECT_EQ(1, modifier->GetParamBlock(0)->GetInt(MeshScaleModifier::FlipNormals, 0));
    modifier->EndEditParams(&scene.Host(), 0, nullptr);
    EXPECT_TRUE(modifier->LocalValidity(0) == FOREVER);
    EXPECT_EQ(defObjectClassID, modifier->InputType());

    // InputType admits deformable objects in general, so a shape can reach ModifyObject. At 50
    // percent a scaled point would be (2, 0, 0); the exact (4, 0, 0) shows that it was left alone.
    PolyLineShape shape;
    shape.shape.NewLine().Append(PolyPt(Point3(4, 0, 0)));
    ModContext context(new Matrix3(1), nullptr, nullptr);
    ObjectState state(&shape);
    modifier->ModifyObject(0, context, &state, nullptr);
    EXPECT_EQ(&shape, state.obj);
    EXPECT_EQ(Point3(4, 0, 0), shape.shape.lines[0].pts[0].p);
}

}  // namespace
