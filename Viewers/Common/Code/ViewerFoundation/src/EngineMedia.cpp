/*
 * Registers the engine's shadow media folder with OGRE's internal resource group if the folder
 * exists.
 */
#include "ViewerFoundation/EngineMedia.h"

#include <OgreResourceGroupManager.h>

#include <sys/stat.h>

namespace Quorvel {

std::string GetEngineShadowMediaFolder() { return std::string(QUORVEL_OGRE_MEDIA_DIR) + "/ShadowVolume"; }

void AddEngineMediaLocations()
{
    const std::string folder = GetEngineShadowMediaFolder();
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return;
    auto& groups = Ogre::ResourceGroupManager::getSingleton();
    // Asked first so that a repeated call does not add the same location twice.
    if (!groups.resourceLocationExists(folder, Ogre::RGN_INTERNAL))
        groups.addResourceLocation(folder, "FileSystem", Ogre::RGN_INTERNAL);
}

}  // namespace Quorvel
