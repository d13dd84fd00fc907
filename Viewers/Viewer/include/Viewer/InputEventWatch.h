#pragma once

struct _XDisplay;

namespace Quorvel {

// Wakes the blocking wait of a suspended viewer on keyboard and mouse-button input. The input devices
// read the display through connections of their own, which the window-system wait does not watch,
// and a button press on the render window reaches only them; so one more connection listens to the
// display's raw key and button events and lets the main context return when one arrives.
class InputEventWatch {
public:
    InputEventWatch() = default;
    ~InputEventWatch();
    InputEventWatch(const InputEventWatch&) = delete;
    InputEventWatch& operator=(const InputEventWatch&) = delete;

    // Listens on the display the frame is shown on; false (and no watch) without XInput 2.1.
    bool Start();
    void Stop();
    // Reads and drops what has arrived; called by the main context when the connection is readable.
    void Drain();

private:

    _XDisplay* display = nullptr;
    unsigned sourceId = 0;
};

}  // namespace Quorvel
