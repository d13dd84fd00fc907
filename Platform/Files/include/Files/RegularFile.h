#pragma once

#include <string>

namespace Quorvel {

// The reasons OpenRegularFile gives for what is there but is no regular file.
extern const char* const FolderNotFileReason;      // "is a folder, not a file"
extern const char* const NotRegularFileReason;     // "is not a regular file"

// Opens the file for reading (or, with forWriting, for reading and writing in place) when it is a
// regular file, without waiting on a named pipe or handing over a device that reads without end: the
// descriptor, or -1 with why (one of the reasons above, or the system's: "No such file or directory"). The caller closes the descriptor. The path is UTF-8.
int OpenRegularFile(const std::string& path, std::string& reason, bool forWriting = false);

// Reads the whole of a regular file, opened as OpenRegularFile opens it; false with why it could not be
// opened or read.
bool ReadRegularFile(const std::string& path, std::string& bytes, std::string& reason);

}  // namespace Quorvel
