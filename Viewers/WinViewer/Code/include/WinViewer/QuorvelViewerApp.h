#pragma once

#include "SceneLoader/UpAxis.h"
#include "ViewerFoundation/ApplicationSettings.h"
#include "StaticPlugins/StaticPluginList.h"

#include <OgreColourValue.h>
#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/colour.h>

#include <memory>
#include <string>
#include <vector>

namespace Ogre {
class Root;
class RenderSystem;
}  // namespace Ogre

namespace Quorvel {

class QuorvelViewerFrame;

// One resource location recorded at start-up with the details the first load uses.
struct ResourceLocationEntry {
    std::string type;
    std::string location;
    std::string group;
    bool recursive = false;
};

// The windowed viewer's application: start-up settings, the viewer-wide values the dialogs and pages edit,
// and the OGRE root that the scene window builds afresh for every load.
class QuorvelViewerApp : public wxApp {
public:
    QuorvelViewerApp();
    ~QuorvelViewerApp() override;

    bool Initialize(int& argc, wxChar** argv) override;
    bool OnInit() override;
    // 1 when the engine could not start.
    int OnRun() override;
    int OnExit() override;
    // Replaces wxWidgets' own notion: the viewer renders and reads input only while this is true.
    bool IsActive() const override { return active; }

    Ogre::Root* CreateRoot();
    void DestroyRoot();
    Ogre::RenderSystem* FindSelectedRenderSystem() const;
    void AddResourceLocations();
    void SetCurrentFile(const wxString& name);
    void SetFramesPerSecond(int framesPerSecond);
    void SetAmbientLightColor(const wxColour& colour) { ambientLightColor = colour; }
    wxString GetLogFileName() const { return wxString::FromUTF8(logFileName); }

    static wxString MakeAbsolutePath(const wxString& path);
    static wxColour ToWxColour(const Ogre::ColourValue& colour);
    static Ogre::ColourValue ToOgreColour(const wxColour& colour);

    StaticPluginList staticPlugins;
    QuorvelViewerFrame* frame = nullptr;
    std::string programName;
    std::string applicationDirectory;
    std::string logFileName;
    std::string pluginsFileName;
    std::string configFileName;
    ApplicationSettings settings;
    wxString currentFile;
    UpAxis upAxis = UP_AXIS_Y;
    wxString renderSystemName;
    wxArrayString renderSystemNames;
    wxArrayString resourceLocations;
    std::vector<ResourceLocationEntry> resourceLocationEntries;
    bool active = false;
    float cameraSpeed = 100.0f;
    float animationSpeed = 1.0f;
    wxString materialScheme;
    wxColour backgroundColor{0, 0, 0};
    wxColour ambientLightColor{51, 51, 51, 255};
    int framesPerSecond = 30;

private:
    void BuildResourceLocationList();
    void ListRenderSystems();
    void OnActivateApp(wxActivateEvent& event);

    std::unique_ptr<Ogre::Root> root;
    // Why the engine could not start; empty when it did.
    std::string startupError;
};

// The one application object of the process.
QuorvelViewerApp& GetViewerApp();

}  // namespace Quorvel
