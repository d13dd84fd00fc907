#pragma once

#include <cstdio>
#include <string>

namespace Quorvel {

// A file written beside its target under a temporary name and renamed over the target only when
// every write and the close succeeded, so a failed write never leaves a truncated or mixed file
// behind: the earlier file stays as it was. Without Commit the temporary file is removed.
class ReplacingFile
{
public:
    // The path is UTF-8.
    explicit ReplacingFile(const std::string& targetPath);
    ~ReplacingFile();

    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    bool IsOpen() const { return m_stream != nullptr; }
    const std::string& GetTargetPath() const { return m_targetPath; }
    // The stream to write to (text mode); null when the temporary file could not be created.
    FILE* GetStream() const { return m_stream; }

    // Whether Commit waits until the file is on disk before the rename. Files written by the thousand
    // (an export's meshes) skip the wait; their writes are checked all the same.
    enum class Sync { ToDisk, Skip };

    // Flushes, checks the stream, syncs as asked, closes and renames over the target; false when
    // anything failed, and then the target is untouched and the temporary file gone.
    bool Commit(Sync sync = Sync::ToDisk);

    // Writes the bytes; false, with the reason kept, when they were not all written.
    bool Write(const std::string& bytes);

    // Commit in two steps, for files that replace their targets together: Complete flushes, checks,
    // syncs and closes, keeping the temporary file (false, with it gone, when anything failed);
    // Rename then puts the completed file over its target.
    bool Complete(Sync sync = Sync::ToDisk);
    bool Rename();

    // The system's reason for the first failure ("No space left on device"); empty while none failed.
    std::string GetFailureReason() const;

private:
    void Discard();
    // Keeps the reason of the failure that errno holds now, unless an earlier one was kept.
    void NoteFailure();

    std::string m_targetPath;
    std::string m_temporaryPath;
    FILE* m_stream;
    bool m_completed = false;
    int m_failure = 0;
};

// Writes the bytes through a ReplacingFile: false, with the earlier file kept and the system's reason in
// reason (when given), when the creation, any write, the sync or the rename failed. The path is UTF-8.
bool WriteReplacingFile(const std::string& path, const std::string& bytes, std::string* reason = nullptr);

// Lets the system drop the cached pages of a file that is about to be replaced: the replacement's
// writing then takes those pages instead of fresh ones, while the file stays whole on disk until the
// replacement is renamed over it. Nothing happens when there is no such file.
void ReleaseCachedPages(const std::string& path);

}  // namespace Quorvel
