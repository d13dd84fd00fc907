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
    // The stream to write to (text mode); null when the temporary file could not be created.
    FILE* GetStream() const { return m_stream; }

    // Whether Commit waits until the file is on disk before the rename. Files written by the thousand
    // (an export's meshes) skip the wait; their writes are checked all the same.
    enum class Sync { ToDisk, Skip };

    // Flushes, checks the stream, syncs as asked, closes and renames over the target; false when
    // anything failed, and then the target is untouched and the temporary file gone.
    bool Commit(Sync sync = Sync::ToDisk);

private:
    void Discard();

    std::string m_targetPath;
    std::string m_temporaryPath;
    FILE* m_stream;
};

// Writes the bytes through a ReplacingFile: false, with the earlier file kept, when any write, the sync or
// the rename failed. The path is UTF-8.
bool WriteReplacingFile(const std::string& path, const std::string& bytes);

// Lets the system drop the cached pages of a file that is about to be replaced: the replacement's
// writing then takes those pages instead of fresh ones, while the file stays whole on disk until the
// replacement is renamed over it. Nothing happens when there is no such file.
void ReleaseCachedPages(const std::string& path);

}  // namespace Quorvel
