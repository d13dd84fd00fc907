/*
 * Checks how ExportableObject::ResolveNames combines the scene's settings, an object's own
 * settings and the export settings into the mesh settings used for export. The fixture supplies a
 * box, a spline and a spare box for a hand-made level of detail. Tests change settings through
 * accessors and call Resolve(), which fills a new result each time, so a result taken earlier does
 * not show later changes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "MaxSdk/Object.h"
#include "MaxSdk/SceneFixture.h"
#include "export/ExportableObject.h"
#include "export/SceneExportSettings.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "settings/SettingsObjects.h"

namespace Quorvel {
namespace {

class MeshNames : public ::testing::Test {
protected:
    MeshNames() {
        // The class directory is shared beyond this fixture, so it is emptied first, and then
        // given the settings classes before any object settings are asked for.
        GetClassDirectory().Clear();
        for (ClassDesc2* desc : GetSettingsClassDescriptors()) GetClassDirectory().AddClass(desc);
        box = fixture.AddNode("Box01", new BoxObject());
        auto* line = new PolyLineShape();
        // A single point will do, since the tests only need a node that counts as a spline.
        line->shape.NewLine().Append(PolyPt(Point3(0, 0, 0)));
        spline = fixture.AddNode("Line01", line);
        lod = fixture.AddNode("Box01Lod", new BoxObject());
        exportSettings.lodReductionProportion = 0.2f;
        exportSettings.lodReductionVertexCount = 0;
        exportSettings.scaleFactor = 1.0f;
    }
    ~MeshNames() override {
        // The scene is cleared while the settings classes are still listed in the directory.
        fixture.Host().ClearScene();
        GetClassDirectory().Clear();
    }
    QuorvelObjectSettingsAccessor Settings(INode* node) { return scene.GetObjectSettings(ObjectAccessor(node), true); }
    ExportableMeshSettings Resolve(INode* node, int flags = 0) {
        ExportableMeshSettings info;
        ExportableObject::ResolveNames(info, ObjectAccessor(node), Settings(node), scene, exportSettings, flags);
        return info;
    }

    MaxSdk::SceneFixture fixture;
    QuorvelSceneSettingsAccessor scene{true};
    SceneExportSettings exportSettings;
    INode* box = nullptr;
    INode* spline = nullptr;
    INode* lod = nullptr;
};

TEST_F(MeshNames, NamesTakeThePrefixAndFallBackToTheNodeName) {
    scene.SetMeshAndSkeletonNamePrefix("m_");
    ExportableMeshSettings info = Resolve(box);
    EXPECT_EQ(info.meshName, "m_Box01");
    // Only the mesh name falls back to the node's name. A skeleton name that is not set stays
    // empty and does not even take the prefix.
    EXPECT_TRUE(info.skeletonName.empty());
    Settings(box).SetMeshName("Crate");
    Settings(box).SetSkeletonName("Rig");
    info = Resolve(box);
    EXPECT_EQ(info.meshName, "m_Crate");
    EXPECT_EQ(info.skeletonName, "m_Rig");
}

TEST_F(MeshNames, ObjectSettingsRefineTheScenesForEdgeListsAndLevelsOfDetail) {
    struct Case {
        const char* what;
        std::function<void(QuorvelObjectSettingsAccessor&)> set;
        // When no levels are to be generated, the loop skips the proportional flag, the amount and
        // the distances, so their values in such cases are only placeholders.
        bool edgeLists, generateLod, proportional;
        float amount;
        std::vector<float> distances;
        bool onSpline = false;
    };
    // Asks for three levels 100 apart. With the scale of 0.5 set below, the step becomes 50 and
    // the distances 50, 100 and 150.
    auto lodOn = [](QuorvelObjectSettingsAccessor& s) {
        s.SetGenerateLOD(1);
        s.SetNumLODLevels(3);
        s.SetLODDistance(100.0f);
    };
    // Lines, whether chosen as the primitive type or because the node is a spline, get neither
    // edge lists nor levels, even when the object asks for both. A percentage is divided by 100,
    // so 30 gives 0.3. A vertex count is rounded: 2.5 gives 3, while 0.4 gives 0 and falls back to
    // the scene's count, which is 0 too, so no levels are generated.
    const Case cases[] = {
        {"lines on a box", [&](auto& s) { lodOn(s), s.SetGenerateEdgeLists(1), s.SetPrimitiveType("lines"); },
         false, false, false, 0.0f, {}},
        {"a spline is lines", [&](auto& s) { lodOn(s), s.SetGenerateEdgeLists(1); }, false, false, false, 0.0f, {},
         true},
        {"edge lists by the object", [](auto& s) { s.SetGenerateEdgeLists(1); }, true, false, false, 0.0f, {}},
        {"scene level of detail off", [](auto& s) { s.SetGenerateLOD(2); }, false, false, false, 0.0f, {}},
        {"percent of 0 takes the scene's proportion",
         [&](auto& s) { lodOn(s), s.SetLODReductionType("Percent"), s.SetLODReductionAmount(0.0f); }, false, true,
         true, 0.2f, {50.0f, 100.0f, 150.0f}},
        {"percent", [&](auto& s) { lodOn(s), s.SetLODReductionType("percent"), s.SetLODReductionAmount(30.0f); },
         false, true, true, 0.3f, {50.0f, 100.0f, 150.0f}},
        {"vertex count 0.4 with no scene count",
         [&](auto& s) { lodOn(s), s.SetLODReductionType("vertex"), s.SetLODReductionAmount(0.4f); }, false, false,
         false, 0.0f, {}},
        {"vertex count 2.5", [&](auto& s) { lodOn(s), s.SetLODReductionType("vertex"), s.SetLODReductionAmount(2.5f); },
         false, true, false, 3.0f, {50.0f, 100.0f, 150.0f}},
    };
    exportSettings.scaleFactor = 0.5f;
    // With both scene defaults off, a true result can only come from the object's own settings.
    scene.SetGenerateLOD(false);
    scene.SetGenerateEdgeLists(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        INode* node = c.onSpline ? spline : box;
        QuorvelObjectSettingsAccessor settings = Settings(node);
        // The cases share the box, so whatever the last one changed is reset here. For edge lists
        // and levels of detail, 2 means the scene decides and 1 turns them on for the object.
        settings.SetPrimitiveType("");
        settings.SetGenerateEdgeLists(2);
        settings.SetGenerateLOD(2);
        settings.SetLODReductionType("");
        settings.SetLODReductionAmount(0.0f);
        c.set(settings);
        const ExportableMeshSettings info = Resolve(node);
        EXPECT_EQ(info.generateEdgeLists, c.edgeLists);
        EXPECT_EQ(info.generateLod, c.generateLod);
        if (!c.generateLod) continue;
        EXPECT_EQ(info.lodReductionProportional, c.proportional);
        EXPECT_FLOAT_EQ(info.lodReductionAmount, c.amount);
        EXPECT_EQ(info.lodDistances, c.distances);
    }
}

TEST_F(MeshNames, StencilShadowsTurnEdgeListsOnAndNamesOnlyLeavesThemOff) {
    scene.SetShadowTechnique("stencilAdditive");
    QuorvelObjectSettingsAccessor settings = Settings(box);
    // Refused by the object itself, yet the stencil shadow technique needs edge lists and
    // overrides it.
    settings.SetGenerateEdgeLists(0);
    settings.SetGenerateLOD(1);
    settings.SetFastExport(1);
    EXPECT_TRUE(Resolve(box).generateEdgeLists);
    // With NamesOnly the edge lists and generated levels stay off whatever the settings say, while
    // the names and the fast export flag are still resolved.
    const ExportableMeshSettings namesOnly = Resolve(box, ExportableObject::NamesOnly);
    EXPECT_FALSE(namesOnly.generateEdgeLists);
    EXPECT_FALSE(namesOnly.generateLod);
    EXPECT_TRUE(namesOnly.fastExport);
    EXPECT_EQ(namesOnly.meshName, "Box01");
}

TEST_F(MeshNames, HandMadeLevelsComeOnlyWithTheManualLevelTypeAtDistancesInExportUnits) {
    exportSettings.scaleFactor = 0.5f;
    QuorvelObjectSettingsAccessor settings = Settings(box);
    settings.AddLODNodes(ObjectAccessor(lod), 100.0f);
    settings.SetGenerateLOD(1);
    // The node was added to the list, but it is ignored until the level type is set to manual.
    EXPECT_TRUE(Resolve(box).lodObjects.empty());
    settings.SetLODType(1);
    const ExportableMeshSettings info = Resolve(box);
    ASSERT_EQ(info.lodObjects.size(), 1u);
    EXPECT_EQ(info.lodObjects[0].object.node, lod);
    // The distance of 100 is multiplied by the scale factor: 100 * 0.5 = 50.
    EXPECT_EQ(info.lodObjects[0].distance, 50.0f);
    // Hand-made levels take the place of generated ones, although generating was turned on above.
    EXPECT_FALSE(info.generateLod);
}

}  // namespace
}  // namespace Quorvel
