/*
 * Gives a test its own folder under the system's temporary directory, made by the constructor and
 * removed with all its contents by the destructor.
 */
#include "TestSupport/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace QuorvelTest {

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern afterwards holds the name of the
    // folder it made.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern + "/";
}

TemporaryFolder::~TemporaryFolder() {
    // With an error code, remove_all reports a failed removal there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TemporaryFolder::Write(const std::string& name, const std::string& contents) const {
    // Names may contain folders: "a/b.txt" needs "a" to exist before the stream can create the
    // file.
    std::filesystem::create_directories(std::filesystem::path(File(name)).parent_path());
    std::ofstream out(File(name), std::ios::binary);
    out << contents;
    if (!out)
        throw std::runtime_error("cannot write " + File(name));
}

void TemporaryFolder::CopyIn(const std::string& from, const std::string& name) const {
    std::filesystem::copy_file(from, File(name), std::filesystem::copy_options::overwrite_existing);
}

std::string TemporaryFolder::Read(const std::string& name) const { return ReadFile(File(name)); }

std::string ReadFile(const std::string& path) {
    // A file that cannot be opened yields an empty string, the same result as an empty file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

}  // namespace QuorvelTest
