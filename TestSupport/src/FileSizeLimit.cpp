/*
 * Lowers the process's soft file size limit for the object's lifetime, ignoring SIGXFSZ so that an
 * oversized write fails instead of killing.
 */
#include "TestSupport/FileSizeLimit.h"

namespace QuorvelTest {

FileSizeLimit::FileSizeLimit(std::size_t bytes)
{
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
}

}  // namespace QuorvelTest
