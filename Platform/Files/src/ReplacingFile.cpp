#include "Files/ReplacingFile.h"

#include "Files/FileNameLimit.h"
#include "Files/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quorvel {

namespace {

const int TemporaryNameAttempts = 100;

// A hidden name beside the target, so the rename stays within one file system. The target's name is
// cut (at a whole UTF-8 character) where the temporary name would be longer than a file name may be.
std::string TemporaryPathFor(const std::string& target, int attempt)
{
    const size_t slash = target.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    const std::string tail = "." + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp";
    const size_t room = LongestFileName - 1 - tail.size();
    if (name.size() > room)
    {
        size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return directory + "." + name + tail;
}

// A replaced file keeps its permissions; a new one gets the usual 0666 less the umask.
mode_t ModeFor(const std::string& target)
{
    struct stat status;
    if (stat(target.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        return status.st_mode & 07777;
    return 0666;
}

}  // namespace

ReplacingFile::ReplacingFile(const std::string& targetPath)
    : m_targetPath(targetPath), m_stream(nullptr)
{
    if (m_targetPath.empty())
        return;
    // A device, a named pipe or a folder in the target's place is not replaced by a file: the rename
    // would take a device node or a pipe away, and put the file where the user meant something else.
    struct stat status;
    if (stat(m_targetPath.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
    {
        m_refusal = S_ISDIR(status.st_mode) ? FolderNotFileReason : NotRegularFileReason;
        return;
    }
    const mode_t mode = ModeFor(m_targetPath);
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt)
    {
        const std::string candidate = TemporaryPathFor(m_targetPath, attempt);
        const int descriptor = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor < 0)
        {
            if (errno == EEXIST)
                continue;
            NoteFailure();
            return;
        }
        m_temporaryPath = candidate;
        // The creation mode was cut by the umask; a replaced file's own mode is restored exactly.
        if (mode != 0666)
            fchmod(descriptor, mode);
        m_stream = fdopen(descriptor, "w");
        if (m_stream == nullptr)
        {
            NoteFailure();
            close(descriptor);
            Discard();
        }
        return;
    }
}

ReplacingFile::~ReplacingFile()
{
    Discard();
}

bool ReplacingFile::Commit(Sync sync)
{
    return Complete(sync) && Rename();
}

bool ReplacingFile::Write(const std::string& bytes)
{
    if (m_stream == nullptr)
        return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_stream) == bytes.size())
        return true;
    NoteFailure();
    return false;
}

bool ReplacingFile::Complete(Sync sync)
{
    if (m_stream == nullptr)
        return false;
    const bool written = fflush(m_stream) == 0 && ferror(m_stream) == 0 &&
                         (sync == Sync::Skip || fsync(fileno(m_stream)) == 0);
    if (!written)
        NoteFailure();
    const bool closed = fclose(m_stream) == 0;
    if (!closed)
        NoteFailure();
    m_stream = nullptr;
    if (!written || !closed)
    {
        Discard();
        return false;
    }
    m_completed = true;
    return true;
}

bool ReplacingFile::Rename()
{
    if (!m_completed)
        return false;
    m_completed = false;
    if (rename(m_temporaryPath.c_str(), m_targetPath.c_str()) != 0)
    {
        NoteFailure();
        Discard();
        return false;
    }
    m_temporaryPath.clear();
    return true;
}

std::string ReplacingFile::GetFailureReason() const
{
    if (!m_refusal.empty())
        return m_refusal;
    return m_failure == 0 ? std::string() : std::string(std::strerror(m_failure));
}

void ReplacingFile::NoteFailure()
{
    if (m_failure == 0)
        m_failure = errno != 0 ? errno : EIO;
}

bool WriteReplacingFile(const std::string& path, const std::string& bytes, std::string* reason)
{
    ReplacingFile file(path);
    if (file.Write(bytes) && file.Commit())
        return true;
    if (reason != nullptr)
        *reason = file.GetFailureReason();
    return false;
}

void ReleaseCachedPages(const std::string& path)
{
    // Without O_NONBLOCK a named pipe in the target's place would hold the open until a writer came.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return;
    struct stat status;
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode))
        posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED);
    close(descriptor);
}

void ReplacingFile::Discard()
{
    if (m_stream != nullptr)
    {
        fclose(m_stream);
        m_stream = nullptr;
    }
    if (!m_temporaryPath.empty())
    {
        unlink(m_temporaryPath.c_str());
        m_temporaryPath.clear();
    }
}

}  // namespace Quorvel
