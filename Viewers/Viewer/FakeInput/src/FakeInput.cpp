// Synthetic input for the viewers (Usage below). A pointer over no window is moved to the middle of the
// screen, where the viewer centres its window, so the events reach the window under it. Over a window it
// stays: a viewer reads any move as the user's.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {
const char* const ClickPrefix = "click=";
const char* const MovePrefix = "move=";
const char Usage[] =
    "usage: QuorvelFakeInput <seconds before the first input> <seconds between inputs> <input>...\n"
    "       QuorvelFakeInput --help | -h\n"
    "Sends key presses, clicks and pointer moves to the X display, as a person at it would: the tests and the\n"
    "main job drive the viewers with it. An input is an X key name (\"Escape\", \"Print\", \"F12\", \"3\"),\n"
    "click=<button> (1 left, 2 middle, 3 right) or move=<x>,<y> (a pointer move by that many pixels). When the\n"
    "pointer is over no window it is first moved to the middle of the screen. Exits with 1 for an input it does\n"
    "not know or without a display, and with 2 for a command line without inputs.\n";
// Long enough for a viewer that polls its devices once per frame to see the press.
const double HoldSeconds = 0.3;

void Pause(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool PressKey(Display* display, const char* name)
{
    const KeySym symbol = XStringToKeysym(name);
    // Code 0 covers both failures: a name X does not know, and a known symbol that no key of the
    // current keyboard carries.
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
    if (code == 0) {
        std::fprintf(stderr, "Unknown key: %s\n", name);
        return false;
    }
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    // Xlib buffers requests. Without this flush the press could stay in the buffer during the
    // pause and reach the server together with the release, leaving no time in which the key is
    // seen held.
    XFlush(display);
    Pause(HoldSeconds);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
    return true;
}

bool PressButton(Display* display, const char* number)
{
    // Text that does not start with a number gives 0, which the range check refuses.
    const int button = std::atoi(number);
    if (button < 1 || button > 3) {
        std::fprintf(stderr, "Unknown mouse button: %s\n", number);
        return false;
    }
    XTestFakeButtonEvent(display, static_cast<unsigned>(button), True, CurrentTime);
    XFlush(display);
    Pause(HoldSeconds);
    XTestFakeButtonEvent(display, static_cast<unsigned>(button), False, CurrentTime);
    XFlush(display);
    return true;
}

bool MovePointer(Display* display, const char* offset)
{
    int x = 0;
    int y = 0;
    char rest = 0;
    // The trailing %c catches leftovers: "5,-3" converts two values and passes, "5,-3x" converts
    // three and "5" only one, so both are refused.
    if (std::sscanf(offset, "%d,%d%c", &x, &y, &rest) != 2) {
        std::fprintf(stderr, "Unknown pointer move: %s\n", offset);
        return false;
    }
    XTestFakeRelativeMotionEvent(display, x, y, CurrentTime);
    XFlush(display);
    return true;
}

bool PointerIsOverAWindow(Display* display)
{
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned buttons = 0;
    // The call demands all the outputs, but only child matters: it is the root's direct child
    // under the pointer, or None over the bare root.
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &windowX, &windowY, &buttons);
    return child != None;
}

// Gives the part of input after the prefix, or null when the prefix is absent. The result points
// into input and is not a copy. "click=" gives an empty string rather than null, so it still
// counts as a click and is then refused as button 0.
const char* AfterPrefix(const char* input, const char* prefix)
{
    const std::size_t length = std::strlen(prefix);
    return std::strncmp(input, prefix, length) == 0 ? input + length : nullptr;
}

// Whatever carries neither prefix is taken as a key name, so a misspelt prefix ends up reported as
// an unknown key.
bool Press(Display* display, const char* input)
{
    if (const char* button = AfterPrefix(input, ClickPrefix))
        return PressButton(display, button);
    if (const char* offset = AfterPrefix(input, MovePrefix))
        return MovePointer(display, offset);
    return PressKey(display, input);
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (argc < 3) {
        std::fputs(Usage, stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "No X display\n");
        return 1;
    }
    // Waits before looking at the pointer, so that a viewer started at the same time can open its
    // window first.
    Pause(std::atof(argv[1]));
    const double delay = std::atof(argv[2]);
    if (!PointerIsOverAWindow(display)) {
        Screen* screen = DefaultScreenOfDisplay(display);
        // Screen -1 means the one the pointer is on. A 1920 by 1080 screen gives 960, 540.
        XTestFakeMotionEvent(display, -1, WidthOfScreen(screen) / 2, HeightOfScreen(screen) / 2, CurrentTime);
        XFlush(display);
    }
    bool pressedAll = true;
    for (int index = 3; index < argc; ++index) {
        Pause(delay);
        // Press stands first so that it runs even after an earlier failure; with the operands
        // swapped, one unknown input would silently skip the rest. One failure still makes the
        // exit code 1.
        pressedAll = Press(display, argv[index]) && pressedAll;
    }
    XCloseDisplay(display);
    return pressedAll ? 0 : 1;
}
