/*
 * Paths are brought to one absolute spelling here, and OGRE's resource groups are filled and
 * emptied with their help. MakeFullPath does the central work: JoinPath uses it to resolve a path
 * against a folder, and LocationKey to compare folders that may be written differently.
 * AddResourceLocation relies on those keys to avoid listing a folder twice in a group. Small
 * helpers for files, image extensions and powers of two complete the set.
 */
#include <SceneLoader/QuorvelUtilities.h>

#include "StaticPlugins/RegularFileFolders.h"
#include "SubFolderScripts.h"

#include <OgreArchive.h>
#include <OgreResourceGroupManager.h>
#include <OgreStringConverter.h>

#include <cerrno>
#include <cstdio>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Quorvel {
namespace {

bool IsDrivePath(const Ogre::String& path)
{
    return path.size() >= 2 && path[1] == ':';
}

Ogre::String CurrentDirectory()
{
    std::vector<char> buffer(4096);
    // getcwd fails with ERANGE when the buffer is too short, so it is doubled and tried again.
    // Other errors end in an empty string, which MakeFullPath passes on as an empty path.
    while (getcwd(buffer.data(), buffer.size()) == nullptr)
    {
        if (errno != ERANGE)
        {
            return Ogre::String();
        }
        buffer.resize(buffer.size() * 2);
    }
    return Ogre::String(buffer.data());
}

// Splits off what "." and ".." cannot climb above: "/", a drive ("C:/") or a network root ("//").
Ogre::String SplitRoot(const Ogre::String& path, Ogre::String& rest)
{
    size_t length = 0;
    Ogre::String root;
    if (IsDrivePath(path))
    {
        // A drive path without a separator is taken from the drive's root: "C:a" gives the root
        // "C:/" and the rest "a".
        root = path.substr(0, 2) + "/";
        length = 2;
    }
    else if (path.size() >= 2 && QuorvelUtilities::IsSeparator(path[0]) && QuorvelUtilities::IsSeparator(path[1]))
    {
        root = "//";
        length = 2;
    }
    else if (!path.empty() && QuorvelUtilities::IsSeparator(path[0]))
    {
        root = "/";
        length = 1;
    }
    rest = path.substr(length);
    return root;
}

}  // namespace

bool QuorvelUtilities::IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

void QuorvelUtilities::EnsureTrailingPathSeparator(Ogre::String& path)
{
    // An empty path stays empty, because adding a separator would turn it into the root folder.
    if (!path.empty() && !IsSeparator(path.back()))
    {
        path += '/';
    }
}

bool QuorvelUtilities::IsAbsolutePath(const Ogre::String& path)
{
    if (!path.empty() && path[0] == '/')
    {
        return true;
    }
    return path.size() >= 2 && (path[1] == ':' || (IsSeparator(path[0]) && IsSeparator(path[1])));
}

void QuorvelUtilities::MakeFullPath(Ogre::String& path)
{
    // A single leading backslash was relative to the current drive where it was written; here it
    // is relative to the working folder.
    Ogre::String absolute = path;
    // An empty path ends up as the working folder with a trailing separator, for example "/work/".
    if (!IsAbsolutePath(absolute))
    {
        const Ogre::String current = CurrentDirectory();
        if (current.empty())
        {
            path.clear();
            return;
        }
        size_t skip = 0;
        while (skip < absolute.size() && IsSeparator(absolute[skip]))
        {
            ++skip;
        }
        absolute = current + "/" + absolute.substr(skip);
    }
    // Noted now because splitting into parts discards it. The text "/a/./b/../c/" leaves the parts
    // "a" and "c", and the last separator is put back to give "/a/c/".
    const bool trailingSeparator = !absolute.empty() && IsSeparator(absolute.back());

    Ogre::String rest;
    const Ogre::String root = SplitRoot(absolute, rest);
    std::vector<Ogre::String> parts;
    size_t start = 0;
    while (start <= rest.size())
    {
        size_t end = start;
        while (end < rest.size() && !IsSeparator(rest[end]))
        {
            ++end;
        }
        const Ogre::String part = rest.substr(start, end - start);
        if (part == "..")
        {
            // With no part left to remove, ".." is dropped, so "/../a" becomes "/a". The work is
            // done on the text alone, without following symbolic links.
            if (!parts.empty())
            {
                parts.pop_back();
            }
        }
        else if (!part.empty() && part != ".")
        {
            parts.push_back(part);
        }
        start = end + 1;
    }

    Ogre::String full = root;
    for (size_t i = 0; i < parts.size(); ++i)
    {
        full += (i == 0 ? "" : "/") + parts[i];
    }
    // Without parts the result is just the root, which ends in a separator already.
    if (trailingSeparator && !parts.empty())
    {
        full += "/";
    }
    path = full;
}

Ogre::String QuorvelUtilities::JoinPath(const Ogre::String& baseDirectory, const Ogre::String& path)
{
    // An absolute path is returned as written, without the clean-up that a joined path gets.
    if (IsAbsolutePath(path))
    {
        return path;
    }
    Ogre::String joined = baseDirectory;
    EnsureTrailingPathSeparator(joined);
    // Leading separators are skipped so that a single backslash counts as relative to the base.
    // Base "/scenes" with "../tex/a.png" gives "/tex/a.png".
    size_t skip = 0;
    while (skip < path.size() && IsSeparator(path[skip]))
    {
        ++skip;
    }
    joined += path.substr(skip);
    MakeFullPath(joined);
    return joined;
}

Ogre::String QuorvelUtilities::GetApplicationDirectory()
{
    std::vector<char> buffer(4096);
    // readlink does not end the text with a null character, so the string below is built from the
    // returned length.
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0)
    {
        return Ogre::String();
    }
    Ogre::String folder;
    Ogre::String fileName;
    Ogre::StringUtil::splitFilename(Ogre::String(buffer.data(), static_cast<size_t>(length)), fileName, folder);
    EnsureTrailingPathSeparator(folder);
    return folder;
}

Ogre::String QuorvelUtilities::GetApplicationDirectoryString()
{
    return GetApplicationDirectory();
}

bool QuorvelUtilities::FileExists(const Ogre::String& path)
{
    struct stat status;
    // Folders count as existing too, since only the success of stat is tested.
    return !path.empty() && stat(path.c_str(), &status) == 0;
}

void QuorvelUtilities::DeleteFile(const Ogre::String& path)
{
    // The result is ignored, so a file that is not there is no error.
    std::remove(path.c_str());
}

bool QuorvelUtilities::EndsWithNoCase(const Ogre::String& text, const Ogre::String& ending)
{
    // Without this test the subtraction below would wrap around for a text shorter than the
    // ending.
    if (text.size() < ending.size())
    {
        return false;
    }
    Ogre::String tail = text.substr(text.size() - ending.size());
    Ogre::String lowerEnding = ending;
    Ogre::StringUtil::toLowerCase(tail);
    Ogre::StringUtil::toLowerCase(lowerEnding);
    return tail == lowerEnding;
}

bool QuorvelUtilities::IsSaveableImageExtension(const Ogre::String& extension)
{
    static const std::set<Ogre::String> notSaveable = {"dds", "cut", "g3",  "gif", "hdr", "ico", "iff",
                                                       "jng", "koa", "lbm", "mng", "pcd", "pcx", "psd",
                                                       "ras", "sgi", "wap", "wbm", "wbmp", "xbm"};
    // Compared exactly, so the extension must come in lower case and without its dot. Extensions
    // that are not listed count as saveable.
    return notSaveable.count(extension) == 0;
}

bool QuorvelUtilities::IsBuiltInResourceGroup(const Ogre::String& groupName)
{
    return groupName == Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME ||
           groupName == Ogre::ResourceGroupManager::INTERNAL_RESOURCE_GROUP_NAME;
}

void QuorvelUtilities::DestroyResourceGroups(const Ogre::String& groupToCreate)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    // The names come as a copy, so groups can be destroyed while looping over them.
    for (const Ogre::String& name : groups.getResourceGroups())
    {
        if (!IsBuiltInResourceGroup(name))
        {
            groups.destroyResourceGroup(name);
        }
    }
    if (!groupToCreate.empty())
    {
        groups.createResourceGroup(groupToCreate, true);
    }
}

namespace {

// One spelling per folder: absolute, "/" separators, no trailing separator.
Ogre::String LocationKey(const Ogre::String& location)
{
    Ogre::String key = location;
    QuorvelUtilities::MakeFullPath(key);
    // The length test keeps the root "/" from being reduced to nothing.
    while (key.size() > 1 && QuorvelUtilities::IsSeparator(key.back()))
    {
        key.pop_back();
    }
    return key;
}

// OGRE indexes the files below a recursive folder by their path inside it only, while scripts name
// textures, meshes and other scripts by their bare names: each sub-folder also becomes a location of
// the group, so those names are found too.
void AddSubFolderLocations(const Ogre::Archive* folder, const Ogre::String& groupName)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    const Ogre::StringVectorPtr subFolders = folder->list(true, true);
    if (subFolders->empty())
    {
        return;
    }
    // A folder may hold thousands of sub-folders: each is told from the folders the group lists already
    // by one set of their keys.
    std::set<Ogre::String> listed;
    for (const Ogre::ResourceGroupManager::ResourceLocation& existing : groups.getResourceLocationList(groupName))
    {
        if (IsFolderArchiveType(existing.archive->getType()))
        {
            listed.insert(LocationKey(existing.archive->getName()));
        }
    }
    for (const Ogre::String& subFolder : *subFolders)
    {
        const Ogre::String location = QuorvelUtilities::JoinPath(folder->getName() + "/", subFolder);
        // insert reports whether the key was new, which skips folders the group lists already and
        // also records the ones added here.
        if (listed.insert(LocationKey(location)).second)
        {
            // Added without recursion because the list already holds the sub-folders of every
            // depth.
            groups.addResourceLocation(location, RegularFileFolderType, groupName, false);
        }
    }
    SubFolderScripts::Listen(groups).AddListedTwice(groupName, *folder->list(true, false));
}

}  // namespace

bool QuorvelUtilities::AddResourceLocation(const Ogre::String& location, const Ogre::String& type,
                                           const Ogre::String& groupName, bool recursive)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    const Ogre::String archiveType = ArchiveTypeOfLocation(type);
    // The group must exist before its locations can be listed; for a new group there is nothing to
    // compare with.
    if (groups.resourceGroupExists(groupName))
    {
        const Ogre::String key = LocationKey(location);
        for (const Ogre::ResourceGroupManager::ResourceLocation& existing : groups.getResourceLocationList(groupName))
        {
            // The folder archive types are treated as one, so a folder listed under one of them is
            // found when asked for under another.
            const bool sameType = existing.archive->getType() == archiveType ||
                                  (IsFolderArchiveType(archiveType) && IsFolderArchiveType(existing.archive->getType()));
            if (sameType && LocationKey(existing.archive->getName()) == key)
            {
                // Nothing would be gained: the folder is listed and either covers its sub-folders
                // or they were not asked for.
                if (!recursive || existing.recursive)
                {
                    return false;
                }
                // Listed without its sub-folders: listed again with them, the stronger of the two.
                const Ogre::String listed = existing.archive->getName();
                // The name is copied first and the loop left right after, because the removal
                // drops the entry that the loop refers to.
                groups.removeResourceLocation(listed, groupName);
                break;
            }
        }
    }
    groups.addResourceLocation(location, archiveType, groupName, recursive);
    if (recursive && archiveType == RegularFileFolderType)
    {
        // OGRE appends new locations, so the last entry is the one just added.
        AddSubFolderLocations(groups.getResourceLocationList(groupName).back().archive, groupName);
    }
    return true;
}

bool QuorvelUtilities::IsPowerOfTwo(std::uint32_t value)
{
    // Subtracting 1 flips the lowest set bit and those below it: 8 & 7 is 0, while 6 & 5 leaves 4.
    // Zero also gives true.
    return (value & (value - 1)) == 0;
}

std::uint32_t QuorvelUtilities::NextPowerOfTwo(std::uint32_t value)
{
    // Copies the highest set bit into all lower ones, so that adding 1 gives the next power. 5
    // becomes 7 and then 8; the result is strictly greater, so 8 becomes 15 and then 16. Zero
    // gives 1.
    for (unsigned shift = 1; shift <= 16; shift *= 2)
    {
        value |= value >> shift;
    }
    return value + 1;
}

std::uint32_t QuorvelUtilities::PreviousPowerOfTwo(std::uint32_t value)
{
    // A power of two is halved, so the result is strictly smaller: 8 gives 4. Other values go up
    // and then halve: 6 gives 8 and then 4.
    return IsPowerOfTwo(value) ? value / 2 : NextPowerOfTwo(value) / 2;
}

}  // namespace Quorvel
