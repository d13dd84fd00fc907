// Usage: QuorvelFakeInput <seconds before the first key> <seconds between keys> <key name>...
// The pointer is first moved to the middle of the screen, where the viewer centres its window, so the
// key events reach the window under it.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {
void Pause(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool PressKey(Display* display, const char* name)
{
    const KeySym symbol = XStringToKeysym(name);
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
    if (code == 0) {
        std::fprintf(stderr, "Unknown key: %s\n", name);
        return false;
    }
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XFlush(display);
    Pause(0.15);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
    return true;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "Usage: %s <initial delay> <delay> <key>...\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "No X display\n");
        return 1;
    }
    Pause(std::atof(argv[1]));
    const double delay = std::atof(argv[2]);
    Screen* screen = DefaultScreenOfDisplay(display);
    XTestFakeMotionEvent(display, -1, WidthOfScreen(screen) / 2, HeightOfScreen(screen) / 2, CurrentTime);
    XFlush(display);
    bool pressedAll = true;
    for (int index = 3; index < argc; ++index) {
        Pause(delay);
        pressedAll = PressKey(display, argv[index]) && pressedAll;
    }
    XCloseDisplay(display);
    return pressedAll ? 0 : 1;
}
