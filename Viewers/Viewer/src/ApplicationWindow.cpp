#include "Viewer/ApplicationWindow.h"

#include "Viewer/UserMessages.h"

#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreStringConverter.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/icon.h>
#include <wx/gdicmn.h>
#include <wx/utils.h>
#include <wx/panel.h>

#include <algorithm>

#include "ViewerFoundation/QuorvelIcon.xpm"

namespace Quorvel {

namespace {
const char* const ErrorCaption = "Quorvel Viewer Error";
}

ApplicationWindow::~ApplicationWindow()
{
    listener = nullptr;
    if (frame) {
        frame->Unbind(wxEVT_CLOSE_WINDOW, &ApplicationWindow::OnClose, this);
        frame->Unbind(wxEVT_SIZE, &ApplicationWindow::OnSize, this);
        frame->Unbind(wxEVT_ACTIVATE, &ApplicationWindow::OnActivate, this);
        frame->Destroy();
        frame = nullptr;
        renderPanel = nullptr;
        renderWindow = nullptr;
    }
}

void ApplicationWindow::ClampToDisplay()
{
    const wxRect display = wxDisplay(0u).GetGeometry();
    windowedWidth = std::min(windowedWidth, display.width);
    windowedHeight = std::min(windowedHeight, display.height);
    fullScreenWidth = std::min(fullScreenWidth, display.width);
    fullScreenHeight = std::min(fullScreenHeight, display.height);
}

std::string ApplicationWindow::NativeHandleOf(wxWindow* window) const
{
    GtkWidget* widget = window->GetHandle();
    gtk_widget_realize(widget);
    GdkWindow* gdkWindow = gtk_widget_get_window(widget);
    gdk_window_ensure_native(gdkWindow);
    // OGRE opens its own display connection: the window must exist on the server before it looks.
    gdk_display_sync(gdk_window_get_display(gdkWindow));
    return Ogre::StringConverter::toString(static_cast<unsigned long>(GDK_WINDOW_XID(gdkWindow)));
}

void ApplicationWindow::Create(const std::string& title, const std::string& name, const Parameters& parameters)
{
    windowedWidth = parameters.windowedWidth;
    windowedHeight = parameters.windowedHeight;
    fullScreenWidth = parameters.fullScreenWidth;
    fullScreenHeight = parameters.fullScreenHeight;
    fullScreen = parameters.fullScreen;
    useNVPerfHUD = parameters.useNVPerfHUD;
    ClampToDisplay();

    const int chosenWidth = fullScreen ? fullScreenWidth : windowedWidth;
    const int chosenHeight = fullScreen ? fullScreenHeight : windowedHeight;

    frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(title.c_str()), wxDefaultPosition, wxDefaultSize,
                        wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN, wxString::FromUTF8(name.c_str()));
    frame->SetBackgroundStyle(wxBG_STYLE_PAINT);
    renderPanel = new wxPanel(frame, wxID_ANY);
    renderPanel->SetBackgroundStyle(wxBG_STYLE_PAINT);
    frame->SetClientSize(chosenWidth, chosenHeight);
    frame->Centre(wxBOTH);
    frame->Show();
    if (fullScreen)
        ShowFrameFullScreen(true);
    active = true;

    frame->Bind(wxEVT_CLOSE_WINDOW, &ApplicationWindow::OnClose, this);
    frame->Bind(wxEVT_SIZE, &ApplicationWindow::OnSize, this);
    frame->Bind(wxEVT_ACTIVATE, &ApplicationWindow::OnActivate, this);
    frame->SetIcon(wxIcon(QuorvelIcon));

    width = chosenWidth;
    height = chosenHeight;

    Ogre::NameValuePairList creationParameters;
    creationParameters["parentWindowHandle"] = NativeHandleOf(renderPanel);
    if (useNVPerfHUD)
        creationParameters["useNVPerfHUD"] = "true";
    renderWindow = Ogre::Root::getSingleton().createRenderWindow(name, width, height, fullScreen, &creationParameters);
}

void ApplicationWindow::ShowFrameFullScreen(bool on)
{
    frame->ShowFullScreen(on);
    // Without a window manager nobody fits the frame to the screen: it covers it from the origin itself.
    if (on)
        frame->SetSize(wxDisplay(frame).GetGeometry());
}

void ApplicationWindow::OnClose(wxCloseEvent&)
{
    // The close is not passed on: the application ends its loop and destroys the frame itself.
    if (listener)
        listener->WindowClosed();
}

void ApplicationWindow::OnSize(wxSizeEvent& event)
{
    const wxSize client = frame->GetClientSize();
    if (renderPanel)
        renderPanel->SetSize(client);
    // The render window is a child that OGRE made inside the panel: it takes the new size at once.
    // Asking OGRE to measure it instead would read the panel, which GTK resizes only later.
    if (renderWindow)
        renderWindow->resize(client.GetWidth(), client.GetHeight());
    width = client.GetWidth();
    height = client.GetHeight();
    if (listener)
        listener->WindowResized();
    event.Skip();
}

void ApplicationWindow::OnActivate(wxActivateEvent& event)
{
    active = event.GetActive();
    event.Skip();
}

void ApplicationWindow::ShowErrorMessage(const char* message)
{
    UserMessages::ShowError(message ? message : "", ErrorCaption, frame, false);
}

ApplicationWindow::PointerCentring ApplicationWindow::CenterMousePointer()
{
    PointerCentring centring;
    if (!renderPanel)
        return centring;
    // The input device measures each motion from the last one it saw, in window coordinates. While
    // the pointer was the user's, that may be from before the window last moved: the first centring
    // after it makes the device start afresh.
    centring.motionUnknown = !pointerTaken;
    pointerTaken = true;
    // In between, the centring itself is the device's last motion, so a window move since the last
    // frame is in the next motion too.
    const wxPoint origin = renderPanel->GetScreenPosition();
    const wxPoint windowShift = origin - lastCentredOrigin;
    lastCentredOrigin = origin;

    const wxSize size = renderPanel->GetClientSize();
    wxPoint target(size.GetWidth() / 2, size.GetHeight() / 2);
    const wxPoint pointer = renderPanel->ScreenToClient(wxGetMousePosition());
    if (pointer == target) {
        if (windowShift == wxPoint(0, 0) && !centring.motionUnknown)
            return centring;
        // A warp onto the pointer's own place makes no motion, and only a motion brings the device
        // up to date; the next frame centres the pointer again.
        target.x += 1;
    }
    renderPanel->WarpPointer(target.x, target.y);
    // The input devices read their own display connection: the warp must have reached the server
    // before their next capture, or its motion would land in a later frame than the one that leaves it out.
    gdk_display_sync(gtk_widget_get_display(renderPanel->GetHandle()));
    centring.move = target - pointer - windowShift;
    return centring;
}

void ApplicationWindow::ShowMousePointer(bool show)
{
    if (renderPanel)
        renderPanel->SetCursor(show ? wxNullCursor : wxCursor(wxCURSOR_BLANK));
    if (show)
        pointerTaken = false;
}

std::size_t ApplicationWindow::GetInputWindowHandle() const
{
    unsigned long handle = 0;
    if (renderWindow)
        renderWindow->getCustomAttribute("WINDOW", &handle);
    return handle;
}

}  // namespace Quorvel
