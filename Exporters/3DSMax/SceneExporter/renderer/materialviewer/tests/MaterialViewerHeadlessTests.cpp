#include <gtest/gtest.h>

#include "materialviewer/QuorvelMaterialViewer.h"
#include "renderer/QuorvelRenderer.h"

// No wx application runs for this file's tests: the plug-in started by a host without a user interface.
namespace {

using namespace Quorvel;

TEST(MaterialViewerHeadless, TheRendererStartsItWithoutAWindowAndShowingDoesNothing) {
    QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
    QuorvelMaterialViewer& viewer = QuorvelMaterialViewer::GetInstance();
    renderer.AddDependent(&viewer);
    ASSERT_TRUE(renderer.Initialize(RendererFull));
    EXPECT_EQ(nullptr, viewer.GetWindow());
    EXPECT_FALSE(viewer.GetState().HasOgreResources());
    viewer.CountedShow();
    EXPECT_EQ(0, viewer.GetShowCount());
    EXPECT_EQ(0, renderer.GetEnableCount());
    viewer.CountedHide();
    viewer.OnEndLoadScene();
    renderer.Shutdown(RendererFull);
    renderer.RemoveDependent(&viewer);
}

}  // namespace
