#pragma once

#include "Viewer/ApplicationWindow.h"
#include "Viewer/InputEventWatch.h"
#include "ViewerFoundation/ApplicationSettings.h"
#include "StaticPlugins/StaticPluginList.h"

#include <OgreFrameListener.h>
#include <wx/dnd.h>

#include <string>

class wxGUIEventLoop;

namespace Quorvel {

class IState;

// The plain viewer's process-wide application: starts OGRE, the window and the input, and runs its
// own loop instead of the wxWidgets event loop.
class Application : public ApplicationWindowEventListener, public Ogre::FrameListener {
public:
    // Accepts a file dropped on the frame; the scene viewer state loads it at its next update.
    class FileNameDropTarget : public wxFileDropTarget {
    public:
        explicit FileNameDropTarget(Application* application) : application(application) {}
        bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& fileNames) override;

    private:
        Application* application;
    };

    static Application& GetInstance();

    ~Application() override;

    // True when the viewer ended without an error.
    bool Run(int argc, const char* const* argv);
    bool RunLoop();
    bool AddResourceLocations();

    void WindowResized() override;
    void WindowClosed() override;

    bool frameStarted(const Ogre::FrameEvent&) override { return true; }
    bool frameRenderingQueued(const Ogre::FrameEvent&) override { return true; }
    bool frameEnded(const Ogre::FrameEvent& event) override;

    Ogre::RenderSystem* renderSystem = nullptr;
    ApplicationWindow* window = nullptr;
    std::string applicationDirectory;
    std::string title = "Quorvel Viewer";
    std::string baseName = "QuorvelViewer";
    std::string logFileName;
    bool windowActiveAtFrameStart = false;
    bool windowedMode = false;
    bool toggleFullScreen = false;
    ApplicationSettings settings;
    std::string sceneDirectory;
    float timeSinceLastFrame = 0;
    IState* currentState = nullptr;
    StaticPluginList staticPlugins;

protected:
    virtual void Initialize();
    virtual void Shutdown();

private:
    Application();

    std::string ResolvePluginsFileName() const;
    void ServeFullScreenToggle();
    void WaitWhileSuspended(wxGUIEventLoop& loop);
    void StepState();
    // Shows the failure and keeps the log whatever the options say.
    void ReportFailure(const std::string& description);

    bool endedOnError = false;
    InputEventWatch inputEventWatch;
};

}  // namespace Quorvel
