/*
 * Gathers the folders a scene file names, together with the folder of the scene itself, and
 * registers them in the scene's resource group. The work has two stages that share the
 * resourceLocations map: folders are first recorded under their full path with the added flag off,
 * then a single pass hands the pending ones to OGRE and initialises the groups. Duplicates are
 * thus merged before OGRE hears of them, and a later call passes on only what is new or widened.
 */
#include "SceneLoader/QuorvelScene.h"

#include "SceneLoader/QuorvelSceneCallback.h"
#include "SceneLoader/QuorvelUtilities.h"

#include <OgreLogManager.h>
#include <SceneWords/SceneWordTables.h>

#include <tinyxml.h>

namespace Quorvel {

namespace {

void LogLine(const Ogre::String& message)
{
    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
        log->logMessage(message);
}

// "/" (or a drive with only separators after it): handing it to OGRE would index the whole disk.
bool IsFileSystemRoot(const Ogre::String& path)
{
    // "C:\" is a root, since nothing but a separator follows the drive, and so is a bare "C:";
    // "/media" is not. An empty path also answers true.
    Ogre::String::size_type start = 0;
    if (path.size() >= 2 && path[1] == ':')
        start = 2;
    return path.find_first_not_of("/\\", start) == Ogre::String::npos;
}

}  // namespace

void QuorvelScene::LoadSceneResourceLocations(const TiXmlElement* rootElement)
{
    const TiXmlElement* locationsElement = rootElement->FirstChildElement("resourceLocations");
    // A scene that came from memory and lists no locations ends here without callbacks. If it does
    // list some, the callbacks run but the list itself is not read.
    if (!locationsElement && !loadedFromFile)
        return;
    if (callback)
        callback->LoadingResourceLocations(this);
    LoadResourceLocations(locationsElement);
    if (loadedFromFile) {
        SceneResourceLocation sceneFolder;
        sceneFolder.name = baseDirectory.empty() ? Ogre::String(SceneWords::SCENE_FOLDER_LOCATION) : baseDirectory;
        sceneFolder.type = "FileSystem";
        AddResourceLocation(sceneFolder);
    }
    AddPendingResourceLocations();
    if (callback)
        callback->LoadedResourceLocations(this, resourceLocations);
}

// Answers true when at least one entry was new or turned an existing folder recursive. Entries
// count only for a scene loaded from a file.
bool QuorvelScene::LoadResourceLocations(const TiXmlElement* element)
{
    if (!loadedFromFile || !element)
        return false;
    bool anyNew = false;
    for (const TiXmlElement* child = element->FirstChildElement("resourceLocation"); child;
         child = child->NextSiblingElement("resourceLocation")) {
        SceneResourceLocation location;
        location.name = QuorvelUtilities::GetStringAttribute(child, "name");
        // This must happen before the entry is added, because AddResourceLocation refuses "/" as
        // the file system root.
        if (location.name == SceneWords::OLD_SCENE_FOLDER_LOCATION) {
            LogLine("Reading the resource location \"/\" as the scene's own folder, as older exporters meant it");
            location.name = SceneWords::SCENE_FOLDER_LOCATION;
        }
        if (!baseDirectory.empty())
            location.name = QuorvelUtilities::JoinPath(baseDirectory, location.name);
        location.type = QuorvelUtilities::GetStringAttribute(child, "type");
        location.recursive = QuorvelUtilities::GetBoolAttribute(child, "recursive", false);
        if (AddResourceLocation(location))
            anyNew = true;
    }
    return anyNew;
}

bool QuorvelScene::AddResourceLocation(SceneResourceLocation location)
{
    // MakeFullPath rewrites the name in place, and the log lines should show what was asked for.
    const Ogre::String givenName = location.name;
    QuorvelUtilities::MakeFullPath(location.name);
    // "media" and "media/" are one folder; a single key keeps OGRE from indexing it twice.
    while (location.name.size() > 1 && QuorvelUtilities::IsSeparator(location.name.back()))
        location.name.pop_back();
    // Tested before the root check, which would take an empty name for a root and log the wrong
    // reason.
    if (location.name.empty()) {
        LogLine("Skipping the scene's resource location \"" + givenName + "\": it names no folder");
        return false;
    }
    if (IsFileSystemRoot(location.name)) {
        LogLine("Refusing the scene's resource location \"" + givenName + "\": it is the file system root");
        return false;
    }
    const auto listed = resourceLocations.find(location.name);
    if (listed != resourceLocations.end()) {
        // A folder listed both ways is read with its sub-folders; otherwise the first entry stays.
        if (!location.recursive || listed->second.recursive || listed->second.type != location.type)
            return false;
        // Clearing the flag makes the next pending pass hand the folder over again, now with its
        // sub-folders. In the reverse order, recursive first and plain second, the entry is left
        // as it is.
        listed->second.recursive = true;
        listed->second.added = false;
        return true;
    }
    location.added = false;
    resourceLocations[location.name] = location;
    return true;
}

void QuorvelScene::AddPendingResourceLocations()
{
    bool anyAdded = false;
    for (auto& entry : resourceLocations) {
        SceneResourceLocation& location = entry.second;
        if (location.added)
            continue;
        // Marked before the attempt, so a folder that is already in the group is not tried again
        // on the next pass.
        location.added = true;
        anyAdded = true;
        // A folder the viewer has already put in the group is not parsed a second time.
        if (!QuorvelUtilities::AddResourceLocation(location.name, location.type, resourceGroupName,
                                                   location.recursive))
            continue;
        LogLine("Added resource location \"" + location.name + "\" of type " + location.type + " to group " +
                resourceGroupName + (location.recursive ? " (recursive)" : ""));
    }
    // Done once after the loop, so that scripts are parsed when all the folders are known.
    if (anyAdded)
        Ogre::ResourceGroupManager::getSingleton().initialiseAllResourceGroups();
}

}  // namespace Quorvel
