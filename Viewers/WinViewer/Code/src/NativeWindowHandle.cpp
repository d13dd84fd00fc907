#include "WinViewer/NativeWindowHandle.h"

#include <wx/window.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace Quorvel {

std::size_t NativeWindowHandle(wxWindow* window)
{
    GtkWidget* widget = window->GetHandle();
    gtk_widget_realize(widget);
    GdkWindow* gdkWindow = gtk_widget_get_window(widget);
    // Without a native window of its own the widget would share its parent's X window.
    gdk_window_ensure_native(gdkWindow);
    // Another connection (OGRE's, OIS's) looks the window up at once: it must exist on the server.
    gdk_display_sync(gdk_window_get_display(gdkWindow));
    return static_cast<std::size_t>(GDK_WINDOW_XID(gdkWindow));
}

}  // namespace Quorvel
