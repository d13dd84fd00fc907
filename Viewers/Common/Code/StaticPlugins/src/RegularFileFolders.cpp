#include "StaticPlugins/RegularFileFolders.h"

#include "Files/RegularFile.h"

#include <OgreArchive.h>
#include <OgreArchiveFactory.h>
#include <OgreArchiveManager.h>
#include <OgreDataStream.h>
#include <OgreException.h>
#include <OgreFileSystem.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fnmatch.h>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Quorvel {

const char* const RegularFileFolderType = "QuorvelFolder";

namespace {

const char* const OgreFolderType = "FileSystem";

bool IsAbsolute(const Ogre::String& path) { return !path.empty() && path[0] == '/'; }

// What one walk asks for: files, or folders, whose names match the mask; of the files, either every
// one or the regular ones alone.
struct WalkRequest {
    Ogre::String mask;
    bool recursive;
    bool folders;
    bool regularFilesOnly;
};

// One entry a walk found: its path below the archive's folder ("sub/name"), its folder part ("sub/")
// and its size.
struct FoundEntry {
    Ogre::String path;
    Ogre::String folder;
    Ogre::String name;
    std::size_t size;
};

// A folder walked once: by device and inode, as links and bind mounts give one folder many names.
using FolderIdentity = std::pair<dev_t, ino_t>;

class FolderWalk {
public:
    FolderWalk(const Ogre::String& root, const WalkRequest& request) : root(root), request(request)
    {
        char resolved[PATH_MAX];
        realRoot = realpath(root.c_str(), resolved) ? resolved : root;
        struct stat status;
        if (stat(root.c_str(), &status) == 0)
            visited.emplace(status.st_dev, status.st_ino);
    }

    // Walks the folder below the root ("" for the root itself, else ending in "/").
    void Walk(const Ogre::String& folder, std::vector<FoundEntry>& found)
    {
        std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir((root + "/" + folder).c_str()), closedir);
        if (!directory)
            return;
        // Sub-folders by their own names first, then those reached through links: a folder that is both
        // is walked under its own name.
        std::vector<std::pair<Ogre::String, FolderIdentity>> subFolders;
        std::vector<std::pair<Ogre::String, FolderIdentity>> linkedFolders;
        while (const dirent* entry = readdir(directory.get())) {
            const Ogre::String name = entry->d_name;
            if (name == "." || name == ".." || (name[0] == '.' && Ogre::FileSystemArchiveFactory::getIgnoreHidden()))
                continue;
            // Only what matches, or may be a folder to walk, is looked at more closely.
            const bool matches = fnmatch(request.mask.c_str(), name.c_str(), 0) == 0;
            const bool mayBeFolder = entry->d_type == DT_DIR || entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN;
            if (!matches && !(request.recursive && mayBeFolder))
                continue;
            const Ogre::String full = root + "/" + folder + name;
            struct stat status;
            if (stat(full.c_str(), &status) != 0)
                continue;
            const bool isFolder = S_ISDIR(status.st_mode);
            if (!isFolder && request.regularFilesOnly && !S_ISREG(status.st_mode))
                continue;
            if (matches && isFolder == request.folders)
                found.push_back({folder + name, folder, name, static_cast<std::size_t>(status.st_size)});
            if (!isFolder || !request.recursive)
                continue;
            const bool linked = entry->d_type != DT_DIR && IsLink(full);
            if (!linked || StaysInside(full))
                (linked ? linkedFolders : subFolders).push_back({folder + name + "/", {status.st_dev, status.st_ino}});
        }
        directory.reset();
        subFolders.insert(subFolders.end(), linkedFolders.begin(), linkedFolders.end());
        std::vector<Ogre::String> unvisited;
        for (const auto& subFolder : subFolders) {
            if (visited.insert(subFolder.second).second)
                unvisited.push_back(subFolder.first);
        }
        for (const Ogre::String& subFolder : unvisited)
            Walk(subFolder, found);
    }

private:
    static bool IsLink(const Ogre::String& full)
    {
        struct stat status;
        return lstat(full.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
    }

    // A folder reached through a link is walked only when the link leads to a place inside the root.
    bool StaysInside(const Ogre::String& full) const
    {
        char resolved[PATH_MAX];
        if (!realpath(full.c_str(), resolved))
            return false;
        const Ogre::String target = resolved;
        return target.size() > realRoot.size() && target.compare(0, realRoot.size(), realRoot) == 0 &&
               (realRoot.back() == '/' || target[realRoot.size()] == '/');
    }

    const Ogre::String& root;
    const WalkRequest& request;
    Ogre::String realRoot;
    std::set<FolderIdentity> visited;
};

class RegularFileFolder : public Ogre::Archive {
public:
    RegularFileFolder(const Ogre::String& name, bool readOnly) : Ogre::Archive(name, RegularFileFolderType)
    {
        mReadOnly = readOnly;
    }

    bool isCaseSensitive() const override { return true; }
    void load() override {}
    void unload() override {}

    Ogre::DataStreamPtr open(const Ogre::String& filename, bool readOnly) const override
    {
        const Ogre::String path = FullPath(filename);
        std::string reason;
        const int descriptor = OpenRegularFile(path, reason, !readOnly);
        FILE* file = descriptor < 0 ? nullptr : fdopen(descriptor, readOnly ? "rb" : "r+b");
        if (!file) {
            if (descriptor >= 0) {
                reason = std::strerror(errno);
                ::close(descriptor);
            }
            OGRE_EXCEPT(Ogre::Exception::ERR_FILE_NOT_FOUND, "'" + path + "' " + reason, "RegularFileFolder::open");
        }
        const Ogre::uint16 access = readOnly ? Ogre::DataStream::READ : Ogre::DataStream::READ | Ogre::DataStream::WRITE;
        return Ogre::DataStreamPtr(OGRE_NEW Ogre::FileHandleDataStream(filename, file, access));
    }

    Ogre::StringVectorPtr list(bool recursive, bool dirs) const override { return find("*", recursive, dirs); }
    Ogre::FileInfoListPtr listFileInfo(bool recursive, bool dirs) const override
    {
        return findFileInfo("*", recursive, dirs);
    }

    // OGRE indexes a folder by these names: a named pipe or a device among them is found by its name,
    // and opening it says what it is.
    Ogre::StringVectorPtr find(const Ogre::String& pattern, bool recursive, bool dirs) const override
    {
        Ogre::StringVectorPtr names(OGRE_NEW_T(Ogre::StringVector, Ogre::MEMCATEGORY_GENERAL)(),
                                    Ogre::SPFM_DELETE_T);
        for (FoundEntry& entry : Find(pattern, recursive, dirs, false))
            names->push_back(std::move(entry.path));
        return names;
    }

    // OGRE reads every script these records list, and sizes what it reads by them: regular files alone,
    // so that a named pipe or a device among the scripts is never read.
    Ogre::FileInfoListPtr findFileInfo(const Ogre::String& pattern, bool recursive, bool dirs) const override
    {
        Ogre::FileInfoListPtr records(OGRE_NEW_T(Ogre::FileInfoList, Ogre::MEMCATEGORY_GENERAL)(),
                                      Ogre::SPFM_DELETE_T);
        for (FoundEntry& entry : Find(pattern, recursive, dirs, true))
            records->push_back({this, std::move(entry.path), std::move(entry.folder), std::move(entry.name), entry.size,
                                entry.size});
        return records;
    }

    bool exists(const Ogre::String& filename) const override
    {
        if (filename.empty())
            return false;
        const Ogre::String path = FullPath(filename);
        struct stat status;
        return stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode) &&
               (!IsAbsolute(filename) || path.compare(0, mName.size(), mName) == 0);
    }

    time_t getModifiedTime(const Ogre::String& filename) const override
    {
        struct stat status;
        return stat(FullPath(filename).c_str(), &status) == 0 ? status.st_mtime : 0;
    }

private:
    Ogre::String FullPath(const Ogre::String& filename) const
    {
        if (mName.empty() || IsAbsolute(filename))
            return filename;
        return mName.back() == '/' ? mName + filename : mName + "/" + filename;
    }

    // As OGRE's folders find them: a pattern may begin with a folder below this one ("sub/*.png"), whose
    // entries are then named with it.
    std::vector<FoundEntry> Find(const Ogre::String& pattern, bool recursive, bool dirs, bool regularFilesOnly) const
    {
        const std::size_t slash = pattern.rfind('/');
        const Ogre::String folder = slash == Ogre::String::npos ? Ogre::String() : pattern.substr(0, slash + 1);
        const WalkRequest request{slash == Ogre::String::npos ? pattern : pattern.substr(slash + 1), recursive, dirs,
                                  regularFilesOnly};
        const Ogre::String root = mName.size() > 1 && mName.back() == '/' ? mName.substr(0, mName.size() - 1) : mName;
        std::vector<FoundEntry> found;
        FolderWalk(root, request).Walk(folder, found);
        return found;
    }
};

class RegularFileFolderFactory : public Ogre::ArchiveFactory {
public:
    const Ogre::String& getType() const override
    {
        static const Ogre::String type = RegularFileFolderType;
        return type;
    }
    using Ogre::ArchiveFactory::createInstance;
    Ogre::Archive* createInstance(const Ogre::String& name, bool readOnly) override
    {
        return OGRE_NEW RegularFileFolder(name, readOnly);
    }
    void destroyInstance(Ogre::Archive* archive) override { OGRE_DELETE archive; }
};

}  // namespace

void UseRegularFileFolders(Ogre::Root&)
{
    // One factory for every root of the process: each archive manager destroys its folders through it.
    static RegularFileFolderFactory factory;
    Ogre::ArchiveManager::getSingleton().addArchiveFactory(&factory);
}

std::string ArchiveTypeOfLocation(const std::string& locationType)
{
    return locationType == OgreFolderType ? RegularFileFolderType : locationType;
}

bool IsFolderArchiveType(const std::string& archiveType)
{
    return archiveType == RegularFileFolderType || archiveType == OgreFolderType;
}

}  // namespace Quorvel
