#pragma once

#include <OgreResourceGroupManager.h>

#include <set>

namespace Quorvel {

// A recursive folder lists the scripts of its sub-folders by their path inside it, and each sub-folder
// made a location of its own lists them again by their bare names; OGRE would read each such script
// twice and refuse the second copy of every material in it. This listener lets OGRE read each once,
// under its bare name.
class SubFolderScripts : public Ogre::ResourceGroupListener {
public:
    // The one filter of the process, listening to the current resource group manager.
    static SubFolderScripts& Listen(Ogre::ResourceGroupManager& groups);

    // The files below a recursive folder of the group that a sub-folder location also lists.
    void AddListedTwice(const Ogre::String& groupName, const Ogre::StringVector& pathsBelowFolder);

    void resourceGroupScriptingStarted(const Ogre::String& groupName, size_t scriptCount) override;
    void scriptParseStarted(const Ogre::String& scriptName, bool& skipThisScript) override;

private:
    Ogre::String scriptingGroup;
    // Group name and path, one entry per file read twice.
    std::set<std::pair<Ogre::String, Ogre::String>> listedTwice;
};

}  // namespace Quorvel
