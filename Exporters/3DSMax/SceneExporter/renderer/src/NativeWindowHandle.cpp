#include "renderer/NativeWindowHandle.h"

#include <wx/window.h>

// Last, and in a file of its own (see CMakeLists.txt): X11's macros (Bool, None, Status) would
// rename what other headers declare.
#include <GL/glx.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace Quorvel {

namespace {

// A visual of the screen's depth whose GL configuration has a depth buffer, or null. GDK gives its
// windows a visual chosen for its own GL drawing, which has none, and OGRE draws into the X window
// with the configuration of the window's visual: without a depth buffer nothing hides what is behind.
GdkVisual* DepthBufferedVisual(GdkScreen* screen) {
    Display* display = GDK_SCREEN_XDISPLAY(screen);
    const int attributes[] = {GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT,
                              GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_DEPTH_SIZE, 24,
                              GLX_DOUBLEBUFFER, True, None};
    const int depth = gdk_visual_get_depth(gdk_screen_get_system_visual(screen));
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, GDK_SCREEN_XNUMBER(screen), attributes, &count);
    GdkVisual* visual = nullptr;
    for (int i = 0; i < count && !visual; ++i) {
        XVisualInfo* info = glXGetVisualFromFBConfig(display, configs[i]);
        if (!info) continue;
        GdkVisual* candidate = gdk_x11_screen_lookup_visual(screen, info->visualid);
        if (candidate && gdk_visual_get_depth(candidate) == depth) visual = candidate;
        XFree(info);
    }
    if (configs) XFree(configs);
    return visual;
}

// A visual is chosen before the GdkWindow is made: a widget realised already is made again with it.
void UseDepthBufferedVisual(GtkWidget* widget) {
    GdkVisual* visual = DepthBufferedVisual(gtk_widget_get_screen(widget));
    if (!visual || gtk_widget_get_visual(widget) == visual) return;
    const bool mapped = gtk_widget_get_mapped(widget);
    if (gtk_widget_get_realized(widget)) gtk_widget_unrealize(widget);
    gtk_widget_set_visual(widget, visual);
    gtk_widget_realize(widget);
    if (mapped) gtk_widget_map(widget);
}

}  // namespace

unsigned long GetNativeWindowHandle(wxWindow* window, int width, int height) {
    GtkWidget* widget = window->GetHandle();
    UseDepthBufferedVisual(widget);
    gtk_widget_realize(widget);
    GdkWindow* gdkWindow = gtk_widget_get_window(widget);
    gdk_window_ensure_native(gdkWindow);
    ResizeNativeWindow(window, width, height);
    return static_cast<unsigned long>(GDK_WINDOW_XID(gdkWindow));
}

void ResizeNativeWindow(wxWindow* window, int width, int height) {
    GtkWidget* widget = window->GetHandle();
    GdkWindow* gdkWindow = gtk_widget_get_window(widget);
    if (gdkWindow && width > 0 && height > 0) gdk_window_resize(gdkWindow, width, height);
    gdk_display_sync(gtk_widget_get_display(widget));
}

}  // namespace Quorvel
