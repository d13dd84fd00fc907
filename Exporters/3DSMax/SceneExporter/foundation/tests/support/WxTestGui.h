#pragma once

namespace QuorvelTest {

// Starts wxWidgets' GUI for a test suite whose controls are real windows. GTK aborts on its first
// window without a display, so without one nothing starts and Start answers false.
bool StartWxGui(const char* programName);
// Ends what StartWxGui started; nothing when it did not start.
void StopWxGui(bool started);

}  // namespace QuorvelTest
