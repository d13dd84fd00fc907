/*
 * Installs the plug-in's rollup host, uses its two services and removes it again. The material
 * browser is answered from the test host's user interface record, so no dialog waits for a user.
 */
#include <gtest/gtest.h>

#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/StdMat.h"
#include "materials/MaterialRollupHost.h"
#include "materials/QuorvelMaterial.h"
#include "plugin/PluginMaterialRollupHost.h"
#include "renderer/ScopedRendererPause.h"

// What the plug-in gives the material rollups: work under the renderer's pause, and the chooser's
// pick, of which only a plug-in material counts.
namespace {

using namespace Quorvel;

TEST(PluginMaterialRollupHost, WorkRunsPausedAndTheChooserAnswersOnlyPluginMaterials) {
    MaxSdk::SceneFixture scene;
    InstallMaterialRollupHost(true);
    ASSERT_NE(nullptr, GetMaterialRollupHost());
    int pausesDuringWork = 0;
    // The count is taken inside the callback and compared with the count after the call. With 0
    // outside it must be 1 inside, so the pause covers the work and ends with it.
    RunWithRendererLocked([&] { pausesDuringWork = ScopedRendererPause::GetPauseCount(); });
    EXPECT_EQ(ScopedRendererPause::GetPauseCount() + 1, pausesDuringWork);

    auto* material = new QuorvelMaterial();
    material->SetHeldElsewhere(true);
    MaxSdk::UserInterfaceRecord& ui = MaxSdk::UserInterface();
    ui.browseAnswer = material;
    ui.browseCancel = false;
    EXPECT_EQ(material, GetMaterialRollupHost()->ChooseSourceMaterial(nullptr));
    EXPECT_EQ(1u, ui.materialBrowses.size());
    // A cancelled browse has to give null and not the material picked before.
    ui.browseCancel = true;
    ui.browseAnswer = nullptr;
    EXPECT_EQ(nullptr, GetMaterialRollupHost()->ChooseSourceMaterial(nullptr));

    InstallMaterialRollupHost(false);
    EXPECT_EQ(nullptr, GetMaterialRollupHost());
    material->SetHeldElsewhere(false);
    material->DeleteMe();
    // The record is shared by the whole process, so its answers and counts are cleared for the
    // next test.
    ui.Clear();
}

}  // namespace
