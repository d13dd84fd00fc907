#include "renderer/NativeWindowHandle.h"

#include <wx/window.h>

// Last, and in a file of its own (see CMakeLists.txt): X11's macros (Bool, None, Status) would
// rename what other headers declare.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace Quorvel {

unsigned long GetNativeWindowHandle(wxWindow* window, int width, int height) {
    GtkWidget* widget = window->GetHandle();
    gtk_widget_realize(widget);
    GdkWindow* gdkWindow = gtk_widget_get_window(widget);
    gdk_window_ensure_native(gdkWindow);
    if (width > 0 && height > 0) gdk_window_resize(gdkWindow, width, height);
    gdk_display_sync(gdk_window_get_display(gdkWindow));
    return static_cast<unsigned long>(GDK_WINDOW_XID(gdkWindow));
}

}  // namespace Quorvel
