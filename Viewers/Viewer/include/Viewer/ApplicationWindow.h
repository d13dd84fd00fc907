#pragma once

#include <OgrePrerequisites.h>
#include <wx/event.h>
#include <wx/gdicmn.h>

#include <cstddef>
#include <string>

class wxFrame;
class wxWindow;
class wxCloseEvent;
class wxSizeEvent;
class wxActivateEvent;

namespace Quorvel {

// Receives the host window's size and close notifications.
class ApplicationWindowEventListener {
public:
    virtual ~ApplicationWindowEventListener() = default;
    virtual void WindowResized() {}
    virtual void WindowClosed() {}
};

// The top-level frame of the plain viewer and the OGRE render window inside it. GTK cannot hand its
// own window to OGRE, so the frame holds one native child panel that OGRE renders into as parent.
class ApplicationWindow : public wxEvtHandler {
public:
    struct Parameters {
        int windowedWidth = 800;
        int windowedHeight = 600;
        int fullScreenWidth = 800;
        int fullScreenHeight = 600;
        bool fullScreen = false;
        bool useNVPerfHUD = false;
    };

    ApplicationWindow() = default;
    ~ApplicationWindow() override;
    ApplicationWindow(const ApplicationWindow&) = delete;
    ApplicationWindow& operator=(const ApplicationWindow&) = delete;

    void Create(const std::string& title, const std::string& name, const Parameters& parameters);
    // The frame covers the screen from its origin, or returns to its window size.
    void ShowFrameFullScreen(bool on);

    void ShowErrorMessage(const char* message);
    // What the input device will see of a centring that is not the user's motion.
    struct PointerCentring {
        // The warp itself, and any move of the window since the last centring.
        wxPoint move{0, 0};
        // The device's next motion is measured from an unknown place and tells nothing.
        bool motionUnknown = false;
    };

    PointerCentring CenterMousePointer();
    // Showing the pointer gives it back to the user until the next centring.
    void ShowMousePointer(bool show);
    // The native window the input devices read from: the render window itself.
    std::size_t GetInputWindowHandle() const;

    wxFrame* frame = nullptr;
    Ogre::RenderWindow* renderWindow = nullptr;
    ApplicationWindowEventListener* listener = nullptr;
    bool active = false;
    int windowedWidth = 800;
    int windowedHeight = 600;
    int fullScreenWidth = 800;
    int fullScreenHeight = 600;
    bool fullScreen = false;
    bool useNVPerfHUD = false;
    int width = 0;
    int height = 0;

private:
    void OnClose(wxCloseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnActivate(wxActivateEvent& event);
    void ClampToDisplay();
    std::string NativeHandleOf(wxWindow* window) const;

    wxWindow* renderPanel = nullptr;
    wxPoint lastCentredOrigin;
    bool pointerTaken = false;
};

}  // namespace Quorvel
