/*
 * Checks how the mesh export options are worked out from the scene settings, the object settings
 * and the kind of object on the node. The fixture registers the settings classes and offers one
 * triangle mesh and one line shape. Tests write through Settings() and then call Load(), which
 * reads everything afresh through the view path; only the level-of-detail test also takes the
 * export path. The last tests use IsEqual to see when two sets of options count as the same.
 */
#include <gtest/gtest.h>

#include "MaxSdk/Object.h"
#include "MaxSdk/SceneFixture.h"
#include "mesh/MeshExportOptions.h"
#include "settings/AnimationSettingsAccessors.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "settings/SettingsObjects.h"

namespace Quorvel {
namespace {

class MeshExportOptionsTest : public ::testing::Test {
protected:
    // The settings classes are registered before any node is made, as Settings() needs them to
    // create an object's settings.
    MeshExportOptionsTest() {
        GetClassDirectory().Clear();
        for (ClassDesc2* desc : GetSettingsClassDescriptors()) GetClassDirectory().AddClass(desc);
        mesh = scene.AddMeshNode("Mesh", MaxSdk::SceneFixture::TriangleMesh());
        auto* line = new PolyLineShape();
        // A single point is enough, since the tests only need an object that is a shape and not a
        // mesh.
        line->shape.NewLine().Append(PolyPt(Point3(0, 0, 0)));
        shape = scene.AddNode("Shape", line);
    }
    ~MeshExportOptionsTest() override {
        scene.Host().ClearScene();
        GetClassDirectory().Clear();
    }
    // Each call returns a new accessor to the node's stored settings, so a value written through
    // one is seen by the next.
    QuorvelObjectSettingsAccessor Settings(INode* node) {
        return QuorvelSceneSettingsAccessor(true).GetObjectSettings(ObjectAccessor(node), true);
    }
    // Options are a snapshot: a setting changed after this call shows only in a later Load().
    MeshExportOptions Load(INode* node) {
        MeshExportOptions options;
        options.LoadForView(ObjectAccessor(node), Settings(node), QuorvelSceneSettingsAccessor(true));
        return options;
    }

    MaxSdk::SceneFixture scene;
    INode* mesh = nullptr;
    INode* shape = nullptr;
};

// The type numbers are 1 for triangles, 2 for points and 3 for lines. The word is matched without
// regard to case, an empty word gives a mesh triangles, and a shape stays at lines even when its
// setting says "triangles".
TEST_F(MeshExportOptionsTest, PrimitiveTypesFromTheSettingOrTheObject) {
    struct Case {
        const char* word;
        bool onShape;
        int type;
    };
    const Case cases[] = {{"", false, 1}, {"LINES", false, 3}, {"points", false, 2}, {"triangles", false, 1},
                          {"triangles", true, 3}, {"", true, 3}};
    // Scene and object both ask for normals, so where they come out false the primitive type alone
    // has turned them off.
    QuorvelSceneSettingsAccessor(true).SetGenerateNormals(true);
    for (const Case& c : cases) {
        INode* node = c.onShape ? shape : mesh;
        Settings(node).SetPrimitiveType(c.word);
        Settings(node).SetGenerateNormals(1);
        const MeshExportOptions options = Load(node);
        EXPECT_EQ(c.type, options.primitiveType) << c.word;
        EXPECT_EQ(c.type == 1, options.generateNormals) << c.word;
    }
    // A node with neither mesh nor shape has no primitive type, shown as 0.
    EXPECT_EQ(0, Load(scene.AddNode("Helper")).primitiveType);
}

// For the object values, 0 is off, 1 is on, and others such as 2 and 7 follow the scene. Tangents
// also need normals, and binormals need tangents.
TEST_F(MeshExportOptionsTest, TriStatesFollowTheSceneAndEachNeedsTheOneBefore) {
    struct Case {
        int normals, tangents, binormals;
        bool sceneNormals;
        bool expectNormals, expectTangents, expectBinormals;
    };
    // In the second row normals are 0, so tangents and binormals stay off although both are 1. In
    // the third, normals at 1 override the scene's false, but tangents at 0 hold binormals back.
    const Case cases[] = {
        {2, 1, 2, true, true, true, false},   {0, 1, 1, true, false, false, false},
        {1, 0, 1, false, true, false, false}, {7, 1, 1, true, true, true, true},
        {7, 1, 1, false, false, false, false},
    };
    for (const Case& c : cases) {
        // This local accessor hides the fixture's scene member inside the loop.
        QuorvelSceneSettingsAccessor scene(true);
        scene.SetGenerateNormals(c.sceneNormals);
        scene.SetGenerateBinormals(false);
        scene.SetStoreTangentParityInW(true);
        QuorvelObjectSettingsAccessor settings = Settings(mesh);
        settings.SetGenerateNormals(c.normals);
        settings.SetGenerateTangents(c.tangents);
        settings.SetGenerateBinormals(c.binormals);
        const MeshExportOptions options = Load(mesh);
        SCOPED_TRACE(testing::Message() << c.normals << c.tangents << c.binormals << c.sceneNormals);
        EXPECT_EQ(c.expectNormals, options.generateNormals);
        EXPECT_EQ(c.expectTangents, options.generateTangents);
        EXPECT_EQ(c.expectBinormals, options.generateBinormals);
        // The scene asks for parity in every case, so the result follows the tangents alone.
        EXPECT_EQ(c.expectTangents, options.storeTangentParityInW);
    }
    // Asking for vertex colours and having them are separate flags; the request alone must not set
    // the second.
    Settings(mesh).SetExportVertexColors(1);
    const MeshExportOptions coloured = Load(mesh);
    EXPECT_TRUE(coloured.exportVertexColors);
    EXPECT_FALSE(coloured.hasVertexColors);
}

// Level-of-detail data comes in through the extra argument of LoadForExport. LoadForView has no
// such argument and leaves the fields empty, so the two results for the same mesh compare as
// different.
TEST_F(MeshExportOptionsTest, OnlyTheExportCarriesLevelsOfDetail) {
    ExportableMeshSettings lod;
    lod.generateLod = true;
    lod.lodDistances = {10, 20};
    lod.lodObjects.push_back(LodObject{ObjectAccessor(shape), 5.0f, 0});
    MeshExportOptions exported;
    exported.LoadForExport(ObjectAccessor(mesh), Settings(mesh), lod, QuorvelSceneSettingsAccessor(true));
    EXPECT_TRUE(exported.generateLod);
    EXPECT_EQ((std::vector<Ogre::Real>{10, 20}), exported.lodDistances);
    ASSERT_EQ(1u, exported.lodObjects.size());
    const MeshExportOptions viewed = Load(mesh);
    EXPECT_FALSE(viewed.generateLod);
    EXPECT_TRUE(viewed.lodDistances.empty());
    EXPECT_TRUE(viewed.lodObjects.empty());
    EXPECT_FALSE(MeshExportOptions::IsEqual(exported, viewed));
}

TEST_F(MeshExportOptionsTest, ReuseComparesTheMeshAnimationsByNameAndRange) {
    INode* other = scene.AddMeshNode("Other", MaxSdk::SceneFixture::TriangleMesh());
    auto walk = [this](INode* node, TimeValue end) {
        QuorvelMeshAnimationSettingsAccessor animation = Settings(node).CreateMeshAnimation();
        animation.SetAnimationName("walk");
        animation.SetTimeInterval(Interval(0, end));
    };
    // Same animation name, but lasting one second on one object and two on the other.
    walk(mesh, 4800);
    walk(other, 9600);
    EXPECT_FALSE(MeshExportOptions::IsEqual(Load(mesh), Load(other)));
    QuorvelMeshAnimationSettingsAccessor run = Settings(mesh).CreateMeshAnimation();
    run.SetAnimationName("run");
    // Loaded after "run" was added, so the comparison with the copy covers two animations.
    const MeshExportOptions self = Load(mesh);
    MeshExportOptions copy = self;
    EXPECT_TRUE(MeshExportOptions::IsEqual(self, copy));
    EXPECT_TRUE(MeshExportOptions::IsEqual(MeshExportOptions(), MeshExportOptions()));
}

}  // namespace
}  // namespace Quorvel
