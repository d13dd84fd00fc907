#include "TestSupport/ResidentMemory.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <string>

namespace QuorvelTest {

namespace {

// One "<field>: <n> kB" line of /proc/self/status; 0 when it is missing.
double StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
            return std::stod(line.substr(length + 1));
    return 0;
}

}  // namespace

ResidentMemory::ResidentMemory() {
    // Memory the heap kept after an earlier benchmark freed it goes back first: what this one reuses of
    // it would otherwise count as no growth at all.
    malloc_trim(0);
    // "5" resets the peak resident size (VmHWM) to the current one.
    if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
    startKilobytes_ = StatusKilobytes("VmRSS");
}

double ResidentMemory::PeakGrowthMegabytes() const {
    const double peak = StatusKilobytes("VmHWM");
    return peak > startKilobytes_ ? (peak - startKilobytes_) / 1024.0 : 0.0;
}

}  // namespace QuorvelTest
