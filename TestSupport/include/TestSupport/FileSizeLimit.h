#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstddef>

namespace QuorvelTest {

// Limits the size of every file the process writes, as a full disk or a quota would, for as long as
// it lives. A write past the limit then fails with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace QuorvelTest
