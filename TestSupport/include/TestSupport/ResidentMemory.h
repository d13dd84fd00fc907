#pragma once

namespace QuorvelTest {

// The process's resident memory as the kernel counts it, for benchmarks that report what one phase of
// theirs needs rather than the peak an earlier benchmark of the same program left behind.
class ResidentMemory {
public:
    // Starts a measurement: the kernel's peak is brought down to what is resident now.
    ResidentMemory();
    // How far the resident memory rose above the start at its highest since, in megabytes.
    double PeakGrowthMegabytes() const;

private:
    double startKilobytes_ = 0;
};

}  // namespace QuorvelTest
