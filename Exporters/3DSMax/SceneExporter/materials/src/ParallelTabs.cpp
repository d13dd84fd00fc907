/*
 * Pads a group of param block tables to the length of the longest one, so that an index valid in
 * one is valid in all, and reports whether anything changed.
 */
#include "materials/ParallelTabs.h"

#include <OgreLogManager.h>

#include <algorithm>

namespace Quorvel {

bool PadParallelTabs(IParamBlock2* block, const std::vector<ParamID>& tabs, const std::string& owner) {
    if (!block) return false;
    int longest = 0;
    for (ParamID tab : tabs) longest = std::max(longest, block->Count(tab));
    bool padded = false;
    for (ParamID tab : tabs) {
        if (block->Count(tab) == longest) continue;
        block->SetCount(tab, longest);
        padded = true;
    }
    // Logging is skipped while OGRE has no log manager, as getSingleton needs an existing one.
    if (padded && Ogre::LogManager::getSingletonPtr())
        Ogre::LogManager::getSingleton().logMessage("\"" + owner + "\": parallel tables of uneven length padded to " +
                                                    std::to_string(longest) + " entries");
    return padded;
}

}  // namespace Quorvel
