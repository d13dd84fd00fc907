#pragma once

// Runs the event loop until no top-level window is shown, so windows that the steps opened stay
// usable until they are closed. Returns at once without a GUI application.
void WaitWhileWindowsShown();
