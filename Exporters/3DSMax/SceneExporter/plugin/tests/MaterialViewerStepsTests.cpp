/*
 * Calls the plug-in's steps for opening a scene, clearing its state and shutting down, and reads
 * their effect from the material viewer and the renderer. Both are singletons that outlive a test,
 * so the shutdown test compares the renderer's enable count with a value it read earlier rather
 * than with a fixed number.
 */
#include <gtest/gtest.h>
#include <wx/app.h>

#include "MaterialViewerDisplayHost.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/SceneFixture.h"
#include "TestSupport/FileEnvironment.h"
#include "materials/QuorvelMaterial.h"
#include "materialviewer/QuorvelMaterialViewer.h"
#include "plugin/QuorvelSystem.h"
#include "renderer/QuorvelRenderer.h"

// The plug-in's scene steps as they reach the material viewer.
namespace {

using namespace Quorvel;

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::MaterialViewerDisplayEnvironment);

class MaterialViewerSteps : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip stands in SetUp because Google Test then leaves out the test body as well. The
        // display is asked for first, so the renderer is not touched without one.
        if (!QuorvelTest::SceneViewDisplayHost::HasDisplay() || !QuorvelRenderer::GetInstance().HasRenderSystem())
            GTEST_SKIP() << "needs a display (run under Xvfb)";
    }
    QuorvelMaterial* SlotMaterial(int slot) {
        auto* material = new QuorvelMaterial();
        scene.Host().PutMtlToMtlEditor(material, slot);
        return material;
    }

    MaxSdk::SceneFixture scene;
    QuorvelMaterialViewer& viewer = QuorvelMaterialViewer::GetInstance();
};

// Opening a scene shows the active Material Editor slot's material; a reset or new scene drops it.
TEST_F(MaterialViewerSteps, OpeningASceneViewsTheActiveSlotsMaterialAndClearingDropsIt) {
    QuorvelMaterial* active = SlotMaterial(0);
    QuorvelMaterial* earlier = SlotMaterial(1);
    GetCOREInterface7()->SetActiveMtlSlot(0);
    // The viewer starts with the inactive slot's material, so neither step can pass by leaving the
    // viewed material as it was.
    viewer.GetState().SetViewedMaterial(earlier);
    QuorvelSystem::OnBeforeOpenScene();
    EXPECT_EQ(nullptr, viewer.GetState().GetViewedMaterial());
    QuorvelSystem::OnAfterOpenScene();
    EXPECT_EQ(active, viewer.GetState().GetViewedMaterial());
    // No pause may be left over once the before and after steps have both run.
    EXPECT_EQ(0, QuorvelRenderer::GetInstance().GetPauseCount());
    QuorvelSystem::ClearSceneState();
    EXPECT_EQ(nullptr, viewer.GetState().GetViewedMaterial());
}

// The shutdown hides a shown viewer before the renderer stops, and the renderer's stop takes its window.
TEST_F(MaterialViewerSteps, ShutdownHidesTheViewerAndTheRendererTakesItsWindow) {
    QuorvelSystem::Initialize();
    ASSERT_TRUE(QuorvelSystem::IsInitialized());
    QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
    // Read before the viewer is shown, so the count after the shutdown must be back at its value
    // from before the show.
    const int enabled = renderer.GetEnableCount();
    viewer.CountedShow();
    ASSERT_EQ(1, viewer.GetShowCount());
    QuorvelSystem::Shutdown();
    EXPECT_EQ(0, viewer.GetShowCount());
    EXPECT_EQ(enabled, renderer.GetEnableCount());
    EXPECT_EQ(nullptr, viewer.GetWindow());
    EXPECT_FALSE(viewer.GetState().HasOgreResources());
    // wxWidgets deletes destroyed top-level windows during idle processing, so one idle pass lets
    // that happen before the test ends.
    wxTheApp->ProcessIdle();
}

}  // namespace
