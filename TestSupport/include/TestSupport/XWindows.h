#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>

namespace QuorvelTest {

// While it lives, X errors on the display are ignored. A test looks at other programs' windows, which
// they create and destroy as they please; a window gone between two requests raises BadWindow, and
// Xlib's default handler would end the test through exit, without its destructors, leaving the program
// it started running.
class IgnoredXErrors {
public:
    explicit IgnoredXErrors(Display* display) : display(display), previous(XSetErrorHandler(&Ignore)) {}
    ~IgnoredXErrors()
    {
        XSync(display, False);
        XSetErrorHandler(previous);
    }
    IgnoredXErrors(const IgnoredXErrors&) = delete;
    IgnoredXErrors& operator=(const IgnoredXErrors&) = delete;

private:
    static int Ignore(Display*, XErrorEvent*) { return 0; }

    Display* display;
    int (*previous)(Display*, XErrorEvent*);
};

// The process that made the window, from the _NET_WM_PID that GTK sets on its top-level windows; 0 when
// the window has none.
inline long WindowProcess(Display* display, Window window)
{
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    long process = 0;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                           &type, &format, &items, &after, &data) == Success &&
        data) {
        if (type == XA_CARDINAL && format == 32 && items == 1)
            process = *reinterpret_cast<long*>(data);
        XFree(data);
    }
    return process;
}

// The first window under `parent` with this title (its children only, or the whole tree), or 0. With a
// process, only a window of that process counts: tests running side by side on one display may show
// windows of the same title. With `shownOnly`, only a shown window counts: GTK also names a hidden
// window of its own after the program.
inline Window FindWindowTitled(Display* display, Window parent, const std::string& title, bool wholeTree,
                               long process = 0, bool shownOnly = false)
{
    const IgnoredXErrors vanishedWindows(display);
    Window root = 0, parentOfParent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &parentOfParent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned index = 0; index < count && !found; ++index) {
        char* name = nullptr;
        if (XFetchName(display, children[index], &name) && name) {
            XWindowAttributes attributes;
            if (title == name && (!process || WindowProcess(display, children[index]) == process) &&
                (!shownOnly || (XGetWindowAttributes(display, children[index], &attributes) &&
                                attributes.map_state == IsViewable)))
                found = children[index];
            XFree(name);
        }
        if (!found && wholeTree)
            found = FindWindowTitled(display, children[index], title, true, process, shownOnly);
    }
    if (children)
        XFree(children);
    return found;
}

// Asks the window to close, as a window manager's close box does.
inline void SendCloseRequest(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

}  // namespace QuorvelTest
