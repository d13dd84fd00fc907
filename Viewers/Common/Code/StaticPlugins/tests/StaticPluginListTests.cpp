#include "StaticPlugins/StaticPluginList.h"

#include <OgreCodec.h>
#include <OgreLogManager.h>
#include <OgrePlugin.h>
#include <OgreRoot.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Quorvel::StaticPluginList;

// A root without a display, as the exporter's renderer runs in a host without one.
TEST(StaticPluginListHeadless, LeavesOutOnlyTheRenderSystemAndTheRootOwnsTheRest)
{
    Ogre::LogManager logs;
    logs.createLog("static-plugins.log", true, false, true);
    auto root = std::make_unique<Ogre::Root>("", "", "");
    StaticPluginList plugins;
    plugins.Load(false);

    EXPECT_EQ((std::vector<std::string>{"Plugin_ParticleFX", "Plugin_OctreeSceneManager", "Codec_STBI",
                                        "Codec_FreeImage"}),
              plugins.GetModules());
    EXPECT_TRUE(root->getAvailableRenderers().empty());
    std::vector<std::string> installed;
    for (const Ogre::Plugin* plugin : root->getInstalledPlugins())
        installed.push_back(plugin->getName());
    EXPECT_EQ((std::vector<std::string>{"ParticleFX", "Octree Scene Manager"}), installed);
    for (const char* extension : {"png", "jpg", "tga"})
        EXPECT_TRUE(Ogre::Codec::isCodecRegistered(extension)) << extension;

    // Forgetting the list leaves the modules with the root, which stops them when it goes.
    plugins.Unload();
    EXPECT_EQ(2u, root->getInstalledPlugins().size());
    root.reset();
}

}  // namespace
