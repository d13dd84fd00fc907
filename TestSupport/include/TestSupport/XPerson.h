#pragma once

// Header-only, so only the test programs that include it link the XTest extension (X11::Xtst).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace QuorvelTest {

// What a person does at the X server: real pointer and key events that reach whichever window is
// under the pointer or has the focus, in this program or another.
class XPerson {
public:
    explicit XPerson(Display* display) : display(display) {}

    // A click of the button (1 the left, 3 the right) at the point of the window (in its own
    // coordinates).
    void ClickAt(Window window, int x, int y, unsigned button = 1) const
    {
        int rootX = 0, rootY = 0;
        Window child = 0;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
        // Raised and given the keys, as a window manager does with a window a person clicks: without
        // one, another program on the display may cover it, or move the pointer the keys follow.
        const Window topLevel = TopLevelOf(window);
        XRaiseWindow(display, topLevel);
        XSetInputFocus(display, topLevel, RevertToPointerRoot, CurrentTime);
        XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
        Pause();
        XTestFakeButtonEvent(display, button, True, CurrentTime);
        XTestFakeButtonEvent(display, button, False, CurrentTime);
        Pause();
    }

    // Turns the mouse wheel over the point of the window: down (positive steps) or up.
    void WheelAt(Window window, int x, int y, int steps) const
    {
        int rootX = 0, rootY = 0;
        Window child = 0;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
        Pause();
        const unsigned button = steps > 0 ? 5 : 4;
        for (int step = 0; step < (steps > 0 ? steps : -steps); ++step) {
            XTestFakeButtonEvent(display, button, True, CurrentTime);
            XTestFakeButtonEvent(display, button, False, CurrentTime);
            Pause();
        }
    }

    // Types the text (letters, digits, blanks and the punctuation of an unshifted key) one key at a time.
    void Type(const std::string& text) const
    {
        static const std::pair<char, const char*> punctuation[] = {
            {'.', "period"}, {',', "comma"}, {'/', "slash"}, {'-', "minus"}, {' ', "space"}};
        for (char c : text) {
            std::string name(1, c);
            for (const auto& [character, key] : punctuation)
                if (c == character)
                    name = key;
            Press(XStringToKeysym(name.c_str()));
        }
    }

    void Press(KeySym key) const
    {
        const KeyCode code = XKeysymToKeycode(display, key);
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        Pause();
    }

private:
    Window TopLevelOf(Window window) const
    {
        for (;;) {
            Window root = 0, parent = 0;
            Window* children = nullptr;
            unsigned int count = 0;
            if (!XQueryTree(display, window, &root, &parent, &children, &count))
                return window;
            if (children)
                XFree(children);
            if (parent == root || parent == 0)
                return window;
            window = parent;
        }
    }

    // A loaded server may drop events that come in a burst.
    void Pause() const
    {
        XFlush(display);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }

    Display* display;
};

// What the screen shows of the window now, as 0xRRGGBB pixels row by row; empty when it cannot be read.
struct WindowPixels {
    int width = 0, height = 0;
    std::vector<unsigned long> pixels;
    unsigned long At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline WindowPixels ReadWindowPixels(Display* display, Window window)
{
    WindowPixels shot;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return shot;
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image)
        return shot;
    shot.width = attributes.width;
    shot.height = attributes.height;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            shot.pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    return shot;
}

}  // namespace QuorvelTest
