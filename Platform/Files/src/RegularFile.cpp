#include "Files/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quorvel {

const char* const FolderNotFileReason = "is a folder, not a file";
const char* const NotRegularFileReason = "is not a regular file";

namespace {

// How much more is asked for at a time once a file turns out longer than it was.
const std::size_t ReadStep = 65536;

}  // namespace

int OpenRegularFile(const std::string& path, std::string& reason, bool forWriting)
{
    // Opened without waiting, so that a named pipe is told apart before anything blocks on it.
    const int descriptor = open(path.c_str(), (forWriting ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        reason = errno == EISDIR ? FolderNotFileReason : std::strerror(errno);
        return -1;
    }
    struct stat status{};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        reason = S_ISDIR(status.st_mode) ? FolderNotFileReason : NotRegularFileReason;
        close(descriptor);
        return -1;
    }
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

bool ReadRegularFile(const std::string& path, std::string& bytes, std::string& reason)
{
    bytes.clear();
    const int descriptor = OpenRegularFile(path, reason);
    if (descriptor < 0)
        return false;
    // Read at the size the file has, so the bytes are not regrown (and held up to twice) on the way;
    // a file that grew since is read to its end all the same.
    struct stat status{};
    fstat(descriptor, &status);
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    char more[ReadStep];
    for (;;) {
        const bool atSize = filled == bytes.size();
        const ssize_t count = atSize ? read(descriptor, more, sizeof more)
                                     : read(descriptor, &bytes[filled], bytes.size() - filled);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            if (count < 0)
                reason = std::strerror(errno);
            close(descriptor);
            bytes.resize(filled);
            return count == 0;
        }
        if (atSize)
            bytes.append(more, static_cast<std::size_t>(count));
        filled += static_cast<std::size_t>(count);
    }
}

}  // namespace Quorvel
