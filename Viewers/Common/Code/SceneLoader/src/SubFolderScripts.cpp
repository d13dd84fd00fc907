#include "SubFolderScripts.h"

namespace Quorvel {

SubFolderScripts& SubFolderScripts::Listen(Ogre::ResourceGroupManager& groups)
{
    static SubFolderScripts filter;
    // A manager made after another one was destroyed does not know the filter yet; listening twice
    // would not be harmless, so it is taken off first.
    groups.removeResourceGroupListener(&filter);
    groups.addResourceGroupListener(&filter);
    return filter;
}

void SubFolderScripts::AddListedTwice(const Ogre::String& groupName, const Ogre::StringVector& pathsBelowFolder)
{
    for (const Ogre::String& path : pathsBelowFolder)
    {
        if (path.find('/') != Ogre::String::npos)
        {
            listedTwice.emplace(groupName, path);
        }
    }
}

void SubFolderScripts::resourceGroupScriptingStarted(const Ogre::String& groupName, size_t)
{
    scriptingGroup = groupName;
}

void SubFolderScripts::scriptParseStarted(const Ogre::String& scriptName, bool& skipThisScript)
{
    if (listedTwice.count(std::make_pair(scriptingGroup, scriptName)) != 0)
    {
        skipThisScript = true;
    }
}

}  // namespace Quorvel
