/*
 * Opens and closes a plug-in material in the test host's material editor and watches the material
 * viewer follow. Installing the rollup host connects the two: the editor opens the rollup, and the
 * host shows or hides the viewer. The test needs a display and a started renderer and is skipped
 * without them.
 */
#include <gtest/gtest.h>

#include "MaterialViewerDisplayHost.h"
#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/MaterialEditor.h"
#include "MaxSdk/SceneFixture.h"
#include "SceneViewDisplayHost.h"
#include "TestSupport/FileEnvironment.h"
#include "materialviewer/QuorvelMaterialViewer.h"
#include "materials/MaterialRollups.h"
#include "materials/QuorvelMaterial.h"
#include "plugin/PluginMaterialRollupHost.h"

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::MaterialViewerDisplayEnvironment);

// The plug-in's rollup host shows the material viewer while a main material rollup is open.
namespace {

using namespace Quorvel;

TEST(PluginMaterialRollupViewer, TheViewerShowsWhileAMainRollupIsOpen) {
    if (!QuorvelTest::SceneViewDisplayHost::HasDisplay()) GTEST_SKIP() << "needs a display (run under Xvfb)";
    MaxSdk::SceneFixture scene;
    // The registration answers with a text, and the test goes on only when that text is empty.
    ASSERT_EQ("", RegisterMaterialRollupResources());
    InstallMaterialRollupHost(true);
    QuorvelMaterialViewer& viewer = QuorvelMaterialViewer::GetInstance();
    // The checks below use the window directly, so the test ends here if there is none.
    if (!viewer.GetWindow()) GTEST_SKIP() << "the renderer did not start";
    auto* material = new QuorvelMaterial();
    material->SetHeldElsewhere(true);
    MaxSdk::MaterialEditorModel& editor = MaxSdk::MaterialEditor();
    ASSERT_TRUE(editor.Show(material));
    EXPECT_EQ(1, viewer.GetShowCount());
    EXPECT_TRUE(viewer.GetWindow()->IsShown());
    editor.Close();
    // Closing the editor has to take back the one show counted above, and the window is hidden
    // with it.
    EXPECT_EQ(0, viewer.GetShowCount());
    EXPECT_FALSE(viewer.GetWindow()->IsShown());
    InstallMaterialRollupHost(false);
    material->SetHeldElsewhere(false);
    material->DeleteMe();
    MaxSdk::UserInterface().Clear();
}

}  // namespace
