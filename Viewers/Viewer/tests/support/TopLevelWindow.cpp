/*
 * Looks up a window by title on a given display and reads its icon or its geometry. Each function
 * opens its own connection and closes it before returning, so no state is shared between calls. A
 * display that cannot be opened, or a title that is not found, gives an empty icon or a geometry
 * with found still false.
 */
#include "TopLevelWindow.h"

#include "TestSupport/XWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace QuorvelTest {

std::vector<unsigned long> ReadWindowIcon(const std::string& displayName, const std::string& title)
{
    std::vector<unsigned long> icon;
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display)
        return icon;
    if (const Window window = FindWindowTitled(display, DefaultRootWindow(display), title, false)) {
        // The window can close between the search and the requests below, and Xlib's default error
        // handler would end the test process.
        const IgnoredXErrors vanishedWindow(display);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
        // The length counts 32-bit units, so up to 1048576 values are read. A missing property
        // also returns Success, but with null data.
        if (XGetWindowProperty(display, window, property, 0, 1 << 20, False, XA_CARDINAL, &type, &format, &count,
                               &remaining, &data) == Success && data) {
            // Xlib hands 32-bit properties over as longs.
            const unsigned long* values = reinterpret_cast<const unsigned long*>(data);
            // A 48 by 48 icon gives 2 + 2304 = 2306 values.
            icon.assign(values, values + count);
            XFree(data);
        }
    }
    XCloseDisplay(display);
    return icon;
}

WindowGeometry ReadWindowGeometry(const std::string& displayName, const std::string& title)
{
    WindowGeometry geometry;
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display)
        return geometry;
    if (const Window window = FindWindowTitled(display, DefaultRootWindow(display), title, false)) {
        const IgnoredXErrors vanishedWindow(display);
        XWindowAttributes attributes{};
        Window child = 0;
        // The attributes' own x and y are relative to the parent, which may be a window manager's
        // frame, so the window's origin is translated to the root instead.
        if (XGetWindowAttributes(display, window, &attributes) &&
            XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &geometry.x, &geometry.y,
                                  &child)) {
            geometry.found = true;
            geometry.width = attributes.width;
            geometry.height = attributes.height;
        }
    }
    XCloseDisplay(display);
    return geometry;
}

}  // namespace QuorvelTest
