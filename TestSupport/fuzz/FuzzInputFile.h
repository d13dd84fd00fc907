#pragma once

// The file through which a fuzz target hands each input to a reader that takes a path. One per
// process, so parallel workers never share it; it lies in TMPDIR (scripts/fuzz.sh points that at a
// memory file system, as writing a disk file for every input would cost more than reading it), is
// rewritten for each input and removed when the process ends.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace QuorvelTest {

class FuzzInputFile {
public:
    // name: what the file name says of the reader; extension: with its dot.
    FuzzInputFile(const std::string& name, const std::string& extension)
    {
        const char* folder = std::getenv("TMPDIR");
        path = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/quorvel-" + name + "-fuzz-" +
               std::to_string(getpid()) + extension;
    }
    ~FuzzInputFile() { std::remove(path.c_str()); }
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;

    // Stops the process when the file cannot be written: every later input would test nothing.
    const std::string& Write(const std::uint8_t* data, std::size_t size) const
    {
        FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
            std::abort();
        return path;
    }

private:
    std::string path;
};

}  // namespace QuorvelTest
