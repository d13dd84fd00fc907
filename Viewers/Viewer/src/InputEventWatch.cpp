#include "Viewer/InputEventWatch.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <gdk/gdk.h>
#include <glib-unix.h>

namespace Quorvel {

namespace {
// Raw events reach every client that asks for them on the root window, whoever owns the focus or
// the button grab; they need XInput 2.1.
const int RequiredMajorVersion = 2;
const int RequiredMinorVersion = 1;
const int WatchedEvents[] = {XI_RawKeyPress, XI_RawKeyRelease, XI_RawButtonPress, XI_RawButtonRelease};

bool SelectRawInput(Display* display)
{
    int opcode = 0;
    int firstEvent = 0;
    int firstError = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &firstEvent, &firstError))
        return false;
    int major = RequiredMajorVersion;
    int minor = RequiredMinorVersion;
    if (XIQueryVersion(display, &major, &minor) != Success)
        return false;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    for (int event : WatchedEvents)
        XISetMask(bits, event);
    XIEventMask mask;
    mask.deviceid = XIAllMasterDevices;
    mask.mask_len = sizeof bits;
    mask.mask = bits;
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    XFlush(display);
    return true;
}

gboolean OnReadable(gint, GIOCondition, gpointer watch)
{
    static_cast<InputEventWatch*>(watch)->Drain();
    return G_SOURCE_CONTINUE;
}
}  // namespace

InputEventWatch::~InputEventWatch()
{
    Stop();
}

bool InputEventWatch::Start()
{
    Stop();
    GdkDisplay* shown = gdk_display_get_default();
    display = XOpenDisplay(shown ? gdk_display_get_name(shown) : nullptr);
    if (!display)
        return false;
    if (!SelectRawInput(display)) {
        Stop();
        return false;
    }
    sourceId = g_unix_fd_add(ConnectionNumber(display), G_IO_IN, &OnReadable, this);
    return true;
}

void InputEventWatch::Stop()
{
    if (sourceId != 0) {
        g_source_remove(sourceId);
        sourceId = 0;
    }
    if (display) {
        XCloseDisplay(display);
        display = nullptr;
    }
}

void InputEventWatch::Drain()
{
    // The events only wake the loop: the devices read the input itself on their own connections.
    // The round trip returns only after the server has sent this input to every client, so the
    // devices find it when the loop polls them next.
    XSync(display, False);
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

}  // namespace Quorvel
