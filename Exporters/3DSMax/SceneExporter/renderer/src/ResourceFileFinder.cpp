#include "renderer/QuorvelResourceManager.h"

#include <OgreArchive.h>
#include <OgreException.h>
#include <OgreResourceGroupManager.h>
#include <wx/filename.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "StaticPlugins/RegularFileFolders.h"
#include "foundation/FilePaths.h"

namespace Quorvel {

namespace {

const char* const ResourceGroup = "Quorvel";

// The folder extracted resources go to: made once per process, readable by its user only, so no
// other user can plant a link or swap a file between our writing and the exporter's reading. It is
// emptied and removed when the process that made it ends.
class ExtractionFolder {
public:
    ~ExtractionFolder() { Remove(); }

    // The folder ending in "/", or empty when it cannot be made.
    const std::string& Get() {
        if (owner_ != getpid()) {
            // A forked child makes its own rather than share (and later remove) its parent's.
            path_.clear();
            std::string pattern = AddTrailingSeparator(wxFileName::GetTempDir()).utf8_string() + "quorvel-XXXXXX";
            if (mkdtemp(pattern.data())) {
                path_ = pattern + "/";
                owner_ = getpid();
            }
        }
        return path_;
    }

private:
    void Remove() {
        if (path_.empty() || owner_ != getpid()) return;
        if (DIR* directory = opendir(path_.c_str())) {
            while (const dirent* entry = readdir(directory)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..") unlink((path_ + name).c_str());
            }
            closedir(directory);
        }
        rmdir(path_.c_str());
    }

    std::string path_;
    pid_t owner_ = 0;
};

ExtractionFolder extractionFolder;

// A bare file name: nothing that could lead the written file out of the extraction folder.
bool IsSafeFileName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

// Writes the bytes into a new file of the user's own; an older extraction of the same name is
// replaced, which is safe as only this process writes into the folder.
bool WriteNewFile(const std::string& path, const std::string& bytes) {
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int descriptor = open(path.c_str(), flags, 0600);
    if (descriptor < 0 && errno == EEXIST && unlink(path.c_str()) == 0) descriptor = open(path.c_str(), flags, 0600);
    if (descriptor < 0) return false;
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        written += static_cast<std::size_t>(count);
    }
    const bool closed = close(descriptor) == 0;
    if (written == bytes.size() && closed) return true;
    unlink(path.c_str());
    return false;
}

}  // namespace

bool QuorvelResourceManager::FindResourceFile(wxString& name, bool& extracted) {
    extracted = false;
    Ogre::ResourceGroupManager* groups = Ogre::ResourceGroupManager::getSingletonPtr();
    if (!groups) return false;
    const std::string resource = name.utf8_string();
    try {
        if (groups->findGroupContainingResource(resource) != ResourceGroup) return false;
        // OGRE's zip archives find no file by an exact pattern, so every record is listed and the
        // first of that name (as the group indexes it: the base name in a recursive location) taken.
        const Ogre::FileInfoListPtr records = groups->findResourceFileInfo(ResourceGroup, "*");
        const auto named = std::find_if(records->begin(), records->end(), [&](const Ogre::FileInfo& record) {
            return record.filename == resource || record.basename == resource;
        });
        if (named == records->end()) return false;
        const Ogre::FileInfo& record = *named;
        if (IsFolderArchiveType(record.archive->getType())) {
            name = JoinPath(wxString::FromUTF8(record.archive->getName()), wxString::FromUTF8(record.filename));
            return true;
        }
        if (!IsSafeFileName(resource)) return false;
        const std::string& folder = extractionFolder.Get();
        if (folder.empty()) return false;
        const std::string path = folder + resource;
        if (!WriteNewFile(path, groups->openResource(resource, ResourceGroup)->getAsString())) return false;
        name = wxString::FromUTF8(path);
        extracted = true;
        return true;
    } catch (const Ogre::Exception&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace Quorvel
