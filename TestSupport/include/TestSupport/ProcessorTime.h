#pragma once

namespace QuorvelTest {

// Processor seconds spent so far, for benchmarks on a machine that others share: unlike the clock on
// the wall, they leave out waiting for the disk and for the programs that run beside the benchmark.
// The whole process's, every thread counted.
double ProcessSeconds();
// The calling thread's alone.
double ThreadSeconds();

}  // namespace QuorvelTest
