/*
 * Takes the renderer through a full start, a restart and a full stop without a display, and checks
 * that pauses are counted. The first test follows one folder: added before a root exists, handed
 * to OGRE by Initialize, remembered across the restart's stop and registered again before the next
 * start. The renderer is shared by the whole process, so the tests leave it stopped and with a
 * pause count of zero.
 */
#include "renderer/QuorvelRenderer.h"

#include <gtest/gtest.h>

#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>

#include <algorithm>

#include "MaxSdk/HostDirectories.h"
#include "MaxSdk/Interface.h"
#include "TestSupport/TemporaryFolder.h"

namespace {

using Quorvel::QuorvelRenderer;

bool Has(const std::vector<wxString>& names, const char* name) {
    return std::find(names.begin(), names.end(), wxString(name)) != names.end();
}

// Without a display (no wx application runs here) the root runs headless. The log is named at the
// process's first start, so this file's tests come before the other files that start the renderer.
TEST(RendererStart, AHeadlessRootWithBothGroupsAndItsLogBesideTheHostProgram) {
    QuorvelTest::TemporaryFolder folder;
    MaxSdk::SetHostDirectory(APP_MAXROOT_DIR, folder.Path());
    QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
    // Queued before the start, handed to OGRE by it.
    renderer.AddResourceLocation(folder.Path(), "FileSystem", false);
    ASSERT_TRUE(renderer.Initialize(Quorvel::RendererFull));
    EXPECT_TRUE(renderer.IsInitialized());
    EXPECT_FALSE(renderer.HasRenderSystem());
    // Starting a running renderer reports success.
    EXPECT_TRUE(renderer.Initialize(Quorvel::RendererFull));
    EXPECT_EQ(folder.File("QuorvelSceneExporter.log"), renderer.GetLogFileName());
    EXPECT_TRUE(Has(renderer.GetPluginNames(), "ParticleFX"));
    EXPECT_TRUE(renderer.GetRenderSystemNames().empty());
    // Headless there are no render systems to choose from, so even a real name finds nothing and
    // gives the empty string.
    EXPECT_EQ("", renderer.FindRenderSystemName("OpenGL Rendering Subsystem"));
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    EXPECT_TRUE(groups.resourceGroupExists("Quorvel"));
    EXPECT_TRUE(groups.resourceGroupExists("QuorvelWorld"));
    EXPECT_EQ(1u, groups.getResourceLocationList("Quorvel").size());

    // A restart keeps the remembered folder and brings it back.
    renderer.Shutdown(Quorvel::RendererRestart);
    EXPECT_FALSE(renderer.IsInitialized());
    // No root runs at this point, so the folder waits for the Initialize below. The new root
    // starts without locations, which is why the count is 1 again and not 2.
    renderer.RegisterResourceLocations();
    ASSERT_TRUE(renderer.Initialize(Quorvel::RendererRestart));
    EXPECT_EQ("QuorvelWorld", Ogre::ResourceGroupManager::getSingleton().getWorldResourceGroupName());
    EXPECT_EQ(1u, Ogre::ResourceGroupManager::getSingleton().getResourceLocationList("Quorvel").size());

    renderer.Shutdown(Quorvel::RendererFull);
    EXPECT_FALSE(renderer.IsInitialized());
    EXPECT_EQ(nullptr, Ogre::Root::getSingletonPtr());
    // A stop with no root running has to be harmless, so callers may repeat it.
    renderer.Shutdown(Quorvel::RendererFull);
    EXPECT_NE("", QuorvelTest::ReadFile(folder.File("QuorvelSceneExporter.log")));
    renderer.ClearRememberedDirectories();
    MaxSdk::SetHostDirectory(APP_MAXROOT_DIR, "");
}

TEST(RendererStart, PausesNestAndNeverGoBelowZero) {
    QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
    // An unpause at zero is ignored. Were it counted, the count would be -1, and two pauses and
    // one unpause would end at 0 instead of 1.
    renderer.UnpauseRenderer("unbalanced");
    EXPECT_EQ(0, renderer.GetPauseCount());
    renderer.PauseRenderer("a");
    renderer.PauseRenderer("b");
    renderer.UnpauseRenderer("b");
    EXPECT_EQ(1, renderer.GetPauseCount());
    renderer.UnpauseRenderer("a");
    EXPECT_EQ(0, renderer.GetPauseCount());
}

}  // namespace
