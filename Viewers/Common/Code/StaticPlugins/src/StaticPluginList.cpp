/*
 * Loads OGRE modules by full path into the current root and keeps their names in load order. Load
 * passes the default names to Add one by one, so a root must exist before either is called. The
 * names are only a record: clearing them, as the destructor does, unloads nothing.
 */
#include "StaticPlugins/StaticPluginList.h"

#include "OgreCodecs/FreeImageFormats.h"

#include <OgreRoot.h>

namespace Quorvel {

namespace {

const char* const RenderSystemModule = "RenderSystem_GL";

}  // namespace

StaticPluginList::~StaticPluginList() { Unload(); }

const std::vector<std::string>& StaticPluginList::GetDefaultModules()
{
    static const std::vector<std::string> modules = {
        RenderSystemModule, "Plugin_ParticleFX", "Plugin_OctreeSceneManager", "Codec_STBI", "Codec_FreeImage"};
    return modules;
}

std::string StaticPluginList::GetPluginFolder()
{
    std::string folder = QUORVEL_OGRE_PLUGIN_DIR;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

void StaticPluginList::Load(bool withRenderSystem)
{
    for (const std::string& moduleName : GetDefaultModules()) {
        if (moduleName == RenderSystemModule && !withRenderSystem)
            continue;
        if (moduleName == "Codec_FreeImage")
            FreeWriteFormatsForFreeImage();
        Add(moduleName);
    }
}

void StaticPluginList::Add(const std::string& moduleName)
{
    // A full path keeps OGRE from searching the library path for a module of the same name.
    Ogre::Root::getSingleton().loadPlugin(GetPluginFolder() + moduleName);
    // Reached only when loadPlugin did not throw, so a module that failed to load is not listed.
    modules_.push_back(moduleName);
}

void StaticPluginList::Unload() { modules_.clear(); }

}  // namespace Quorvel
