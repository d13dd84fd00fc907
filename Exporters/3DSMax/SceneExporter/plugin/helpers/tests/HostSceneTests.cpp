/*
 * Builds a scene of helpers and modified meshes, saves it, opens the file into a fresh fixture,
 * checks the restored values there and saves again, expecting both files to be equal. The class
 * descriptors go into the shared directory first and stay there across both fixtures. The first
 * fixture ends before the second one opens the file, so the later checks see what was saved.
 */
#include <string>

#include <gtest/gtest.h>

#include "MaxSdk/HostSceneFile.h"
#include "MaxSdk/PolyObject.h"
#include "MaxSdk/SceneFixture.h"
#include "TestSupport/TemporaryFolder.h"
#include "helpers/HelperClasses.h"
#include "helpers/HelperIcon.h"
#include "helpers/MeshScaleModifier.h"

namespace {

using namespace Quorvel;

// Every listed helper, a dummy with a custom icon, and the modifier on a triangle and a polygon
// object: a reopened scene saves to the same file and keeps what each object holds.
TEST(HelperHostSceneTest, ReopenedHelpersAndModifiersSaveAlike) {
    ClassDesc2* classes[] = {&QuorvelCustomDummy::ClassDescriptor(), &QuorvelCubeMapHelper::ClassDescriptor(),
                             &QuorvelInstancedGeometry::ClassDescriptor(), &QuorvelStaticGeometry::ClassDescriptor(),
                             &MeshScaleModifier::ClassDescriptor()};
    for (ClassDesc2* desc : classes) GetClassDirectory().AddClass(desc);
    QuorvelTest::TemporaryFolder folder;
    const std::string first = folder.File("first.hostscene"), second = folder.File("second.hostscene");
    std::string error;
    {
        MaxSdk::SceneFixture scene;
        auto* cubeMap = new QuorvelCubeMapHelper();
        cubeMap->Block()->SetValue(QuorvelCubeMapHelper::BaseFileName, 0, "sky");
        cubeMap->Block()->SetValue(QuorvelCubeMapHelper::CubeFaceSize, 0, 128);
        scene.AddNode("CubeMap01", cubeMap);
        auto* dummy = new QuorvelCustomDummy();
        // Two points make the icon non-empty, and the count of 2 is checked again after reopening.
        // The icon passes through a file of its own because the dummy takes it by file name.
        HelperIcon icon;
        icon.points = {Point3(0, 0, 0), Point3(0.5f, 1, 0)};
        ASSERT_TRUE(icon.Save(folder.File("icon.chi"), "Point3"));
        ASSERT_TRUE(dummy->LoadIcon(folder.File("icon.chi")));
        dummy->Block()->SetValue(QuorvelCustomDummy::Text, 0, "Spawn");
        scene.AddNode("Dummy01", dummy);
        // This dummy never gets an icon, so its reopened icon must be empty and not a copy of the
        // first dummy's.
        scene.AddNode("Dummy02", new QuorvelCustomDummy());
        auto* instanced = new QuorvelInstancedGeometry();
        instanced->Block()->SetValue(QuorvelGeometryGroup::BatchCount, 0, 7);
        scene.AddNode("InstancedGeometry01", instanced);
        scene.AddNode("StaticGeometry01", new QuorvelStaticGeometry());

        auto* tri = new TriObject();
        tri->mesh = MaxSdk::SceneFixture::TriangleMesh();
        auto* poly = new PolyObject();
        poly->mm.AddTri(MaxSdk::SceneFixture::TriangleMesh());
        // The casts give both pointers one element type, so a single loop can build the two
        // stacks.
        for (Object* base : {static_cast<Object*>(tri), static_cast<Object*>(poly)}) {
            IDerivedObject* stack = CreateDerivedObject(base);
            auto* modifier = new MeshScaleModifier();
            modifier->GetParamBlock(0)->SetValue(MeshScaleModifier::X, 0, -50.0f);
            modifier->GetParamBlock(0)->SetValue(MeshScaleModifier::FlipNormals, 0, 1);
            stack->AddModifier(modifier, new ModContext(new Matrix3(1), nullptr, nullptr));
            INode* node = scene.AddNode(base == tri ? "Tri" : "Poly", stack);
            // Evaluating runs the modifier, which leaves its flipped state in the stack's
            // ModContext. That has to happen before the save, or there would be no local data to
            // find after reopening.
            node->EvalWorldState(0);
        }
        ASSERT_TRUE(MaxSdk::SaveScene(first, error)) << error;
    }
    MaxSdk::SceneFixture scene;
    ASSERT_TRUE(MaxSdk::OpenScene(first, error)) << error;
    auto* dummy = dynamic_cast<QuorvelCustomDummy*>(scene.Host().GetINodeByName("Dummy01")->GetObjectRef());
    ASSERT_NE(nullptr, dummy);
    EXPECT_EQ(2u, dummy->CustomIcon().size());
    EXPECT_STREQ("Spawn", dummy->Block()->GetStr(QuorvelCustomDummy::Text, 0));
    EXPECT_TRUE(static_cast<QuorvelCustomDummy*>(scene.Host().GetINodeByName("Dummy02")->GetObjectRef())->CustomIcon().empty());
    auto* cubeMap = dynamic_cast<QuorvelCubeMapHelper*>(scene.Host().GetINodeByName("CubeMap01")->GetObjectRef());
    ASSERT_NE(nullptr, cubeMap);
    EXPECT_EQ(128, cubeMap->Block()->GetInt(QuorvelCubeMapHelper::CubeFaceSize, 0));
    auto* stack = dynamic_cast<IDerivedObject*>(scene.Host().GetINodeByName("Poly")->GetObjectRef());
    ASSERT_NE(nullptr, stack);
    ASSERT_NE(nullptr, dynamic_cast<MeshScaleModifier*>(stack->GetModifier(0)));
    // Nothing in this test evaluates the reopened node, so the flipped state is expected to come
    // back with the scene itself.
    auto* data = dynamic_cast<MeshScaleModData*>(stack->GetModContext(0)->localData);
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(1, data->flipped);
    ASSERT_TRUE(MaxSdk::SaveScene(second, error)) << error;
    EXPECT_EQ(QuorvelTest::ReadFile(first), QuorvelTest::ReadFile(second));
    // The scene's objects go before the descriptors of their classes, and the emptied directory
    // leaves no entries behind for other tests in the same process.
    scene.Host().ClearScene();
    GetClassDirectory().Clear();
}

}  // namespace
