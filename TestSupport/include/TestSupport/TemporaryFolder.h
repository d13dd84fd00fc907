#pragma once

#include <string>

namespace QuorvelTest {

// A fresh folder under the system's temporary directory, removed with everything in it at destruction.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // The folder, ending with "/".
    const std::string& Path() const { return path_; }
    // The full path of a file inside the folder.
    std::string File(const std::string& name) const { return path_ + name; }

    // Helpers for fixtures that are written by the test itself.
    void Write(const std::string& name, const std::string& contents) const;
    // Copies the file at the path into the folder under the name, replacing what was there.
    void CopyIn(const std::string& from, const std::string& name) const;
    std::string Read(const std::string& name) const;

private:
    std::string path_;
};

// The whole contents of a file, or empty text when it cannot be read.
std::string ReadFile(const std::string& path);

}  // namespace QuorvelTest
