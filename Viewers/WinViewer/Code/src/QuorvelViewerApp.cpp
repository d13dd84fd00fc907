/*
 * Runs the viewer's start-up and shutdown and holds the state that the frame, the open dialog and
 * scene loading share. Initialize reads the command line, works out the file paths and lists the
 * render systems with a short-lived Ogre::Root; OnInit then opens the frame and the first file. An
 * engine failure during the listing is kept as text, shown by OnInit and turned into the exit code
 * by OnRun. CreateRoot and DestroyRoot manage the single Root.
 */
#include "WinViewer/QuorvelViewerApp.h"

#include "SceneLoader/QuorvelUtilities.h"
#include "StaticPlugins/RegularFileFolders.h"
#include "StaticPlugins/RootWorkQueue.h"
#include "ViewerFoundation/CommandLineArgs.h"
#include "ViewerFoundation/EngineMedia.h"
#include "ViewerFoundation/ProgramFolders.h"
#include "WinViewer/QuorvelViewerFrame.h"
#include "WinViewer/ViewerErrors.h"

#include <Ogre.h>
#include <wx/filename.h>

#include <sys/stat.h>

#include <iostream>

namespace Quorvel {

namespace {

// stat follows symbolic links, so a link to a regular file counts as one; a missing path gives
// false.
bool IsRegularFile(const std::string& path)
{
    struct stat status {};
    return !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool IsFolder(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string ToUtf8(const wxString& text)
{
    return text.ToStdString(wxConvUTF8);
}

unsigned char ToByte(float value)
{
    return static_cast<unsigned char>(Ogre::Math::Clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

// The cast is unchecked: the application object must exist and be a QuorvelViewerApp.
QuorvelViewerApp& GetViewerApp()
{
    return *static_cast<QuorvelViewerApp*>(wxApp::GetInstance());
}

QuorvelViewerApp::QuorvelViewerApp()
{
    Bind(wxEVT_ACTIVATE_APP, &QuorvelViewerApp::OnActivateApp, this);
}

QuorvelViewerApp::~QuorvelViewerApp()
{
    DestroyRoot();
}

bool QuorvelViewerApp::Initialize(int& argc, wxChar** argv)
{
    std::vector<std::string> arguments;
    // Copied before wxApp::Initialize, which may remove arguments it handles itself. Index 0 is
    // the program name.
    for (int index = 1; index < argc; ++index)
        arguments.push_back(wxString(argv[index]).ToStdString(wxConvUTF8));
    settings.Parse(CommandLineArgs(std::move(arguments)));
    settings.fullScreen = false;  // this program always renders inside its frame

    upAxis = settings.upAxis;
    // An empty name stays empty, because OnInit uses that to decide whether there is a file to
    // open.
    currentFile = settings.fileName.empty() ? wxString() : MakeAbsolutePath(wxString::FromUTF8(settings.fileName));
    cameraSpeed = settings.cameraMoveSpeed;
    animationSpeed = 1.0f;
    backgroundColor = wxColour(0, 0, 0);
    ambientLightColor = wxColour(51, 51, 51, 255);
    framesPerSecond = 30;

    programName = "QuorvelWinViewer";
    applicationDirectory = QuorvelUtilities::GetApplicationDirectory();
    logFileName = ProgramFolders::LogFolder() + programName + ".log";
    pluginsFileName = settings.pluginsConfigFile.empty()
                          ? applicationDirectory + programName + "Plugins.cfg"
                          : QuorvelUtilities::JoinPath(applicationDirectory, settings.pluginsConfigFile);
    // An empty name tells CreateRoot to load the static plug-ins instead.
    if (!IsRegularFile(pluginsFileName))
        pluginsFileName.clear();
    configFileName = ProgramFolders::SettingsFolder() + programName + ".cfg";
    if (!ProgramFolders::DescribeFallback().empty())
        std::cerr << ProgramFolders::DescribeFallback() << std::endl;
    BuildResourceLocationList();

    active = wxApp::Initialize(argc, argv);
    if (active) {
        // An engine that cannot start (a plug-ins file naming a missing plug-in, say) is shown once
        // the frame could be, and ends the program.
        try {
            ListRenderSystems();
        } catch (const Ogre::Exception& error) {
            startupError = error.getFullDescription();
        }
    }
    return active;
}

void QuorvelViewerApp::BuildResourceLocationList()
{
    std::string resourcesFile = settings.resourcesConfigFile;
    // The default file is considered only when the command line names neither a resources file nor
    // any location.
    if (resourcesFile.empty() && settings.resourceLocations.empty())
        resourcesFile = applicationDirectory + programName + "Resources.cfg";

    // A readable resources file wins: the locations from the command line are then not used.
    if (IsRegularFile(resourcesFile)) {
        Ogre::ConfigFile file;
        file.load(resourcesFile, "\t:=", true);
        for (const auto& section : file.getSettingsBySection()) {
            for (const auto& setting : section.second) {
                const wxString location = MakeAbsolutePath(wxString::FromUTF8(setting.second));
                // A line "Zip=media/pack.zip" under "[General]" becomes type "Zip", the absolute
                // path and group "General". The path also goes into resourceLocations, the list
                // the dialog edits; AddResourceLocations joins the two lists again by path.
                resourceLocationEntries.push_back({setting.first, ToUtf8(location), section.first, false});
                resourceLocations.Add(location);
            }
        }
        return;
    }
    for (const ResourceLocationInfo& info : settings.resourceLocations) {
        const wxString location = MakeAbsolutePath(wxString::FromUTF8(info.location));
        resourceLocationEntries.push_back(
            {info.type, ToUtf8(location), Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME, info.recursive});
        resourceLocations.Add(location);
    }
}

void QuorvelViewerApp::ListRenderSystems()
{
    Ogre::Root* listingRoot = CreateRoot();
    // A render system found through the settings comes first; otherwise the first one listed
    // becomes the selection.
    if (Ogre::RenderSystem* found = settings.FindRenderSystem())
        renderSystemName = wxString::FromUTF8(found->getName());
    renderSystemNames.clear();
    for (Ogre::RenderSystem* renderSystem : listingRoot->getAvailableRenderers())
        renderSystemNames.Add(wxString::FromUTF8(renderSystem->getName()));
    if (renderSystemName.empty() && !renderSystemNames.empty())
        renderSystemName = renderSystemNames[0];
    // Only names outlive this Root. FindSelectedRenderSystem looks the pointer up again in
    // whichever Root exists later.
    DestroyRoot();
}

bool QuorvelViewerApp::OnInit()
{
    // Returning true lets wxWidgets go on to OnRun and OnExit; OnRun then returns 1 without
    // starting the event loop.
    if (!startupError.empty()) {
        ShowErrorBox(nullptr, wxString::FromUTF8(startupError));
        return true;
    }
    // The size is taken from the settings only as a pair: 1024 by 0 gives 800 by 600.
    const int width = settings.width > 0 && settings.height > 0 ? settings.width : 800;
    const int height = settings.width > 0 && settings.height > 0 ? settings.height : 600;
    frame = new QuorvelViewerFrame(wxSize(width, height));
    frame->Show();
    if (!currentFile.empty())
        frame->OpenFile(wxString(), settings.showStartupFileDialog);
    return true;
}

int QuorvelViewerApp::OnRun()
{
    return startupError.empty() ? wxApp::OnRun() : 1;
}

int QuorvelViewerApp::OnExit()
{
    // The log of a failed start is what tells the user why.
    if (!settings.keepLogFile && startupError.empty())
        QuorvelUtilities::DeleteFile(logFileName);
    return wxApp::OnExit();
}

Ogre::Root* QuorvelViewerApp::CreateRoot()
{
    // Repeated calls return the existing Root, so callers need not check for one.
    if (root)
        return root.get();
    root = std::make_unique<Ogre::Root>(pluginsFileName, configFileName, logFileName);
    UseNoWorkerThreads(*root);
    ShareAllocationArenas();
    UseRegularFileFolders(*root);
    // Logging has to wait until here, because constructing the Root sets up the LogManager.
    if (!ProgramFolders::DescribeFallback().empty())
        Ogre::LogManager::getSingleton().logMessage(ProgramFolders::DescribeFallback());
    if (pluginsFileName.empty())
        staticPlugins.Load();
    AddEngineMediaLocations();
    return root.get();
}

void QuorvelViewerApp::DestroyRoot()
{
    if (!root)
        return;
    // The Root goes first, while the static plug-ins it may still use are loaded.
    root.reset();
    staticPlugins.Unload();
}

Ogre::RenderSystem* QuorvelViewerApp::FindSelectedRenderSystem() const
{
    if (!root)
        return nullptr;
    const std::string wanted = ToUtf8(renderSystemName);
    for (Ogre::RenderSystem* renderSystem : root->getAvailableRenderers()) {
        if (renderSystem->getName() == wanted)
            return renderSystem;
    }
    return nullptr;
}

void QuorvelViewerApp::AddResourceLocations()
{
    // Every load uses the details recorded at start-up for those locations (type, group, recursion), so a
    // reload sees the same resources as the first load; other locations are added by what is on disk.
    for (const wxString& path : resourceLocations) {
        const std::string location = ToUtf8(path);
        const auto entry = std::find_if(resourceLocationEntries.begin(), resourceLocationEntries.end(),
                                        [&](const ResourceLocationEntry& e) { return e.location == location; });
        // A path without a recorded entry is judged by what it is on disk: a folder is added as
        // "FileSystem", and a regular file as "Zip" whatever its extension. A path that is neither
        // is skipped.
        if (entry != resourceLocationEntries.end()) {
            QuorvelUtilities::AddResourceLocation(entry->location, entry->type, entry->group, entry->recursive);
        } else if (IsFolder(location)) {
            QuorvelUtilities::AddResourceLocation(location, "FileSystem", Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
        } else if (IsRegularFile(location)) {
            QuorvelUtilities::AddResourceLocation(location, "Zip", Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
        }
    }
}

// Storing the absolute path keeps later reloads independent of the working directory.
void QuorvelViewerApp::SetCurrentFile(const wxString& name)
{
    currentFile = MakeAbsolutePath(name);
}

void QuorvelViewerApp::SetFramesPerSecond(int framesPerSecondValue)
{
    // An unchanged rate returns early, so the frame's timer is not restarted for nothing.
    if (framesPerSecondValue == framesPerSecond)
        return;
    framesPerSecond = framesPerSecondValue;
    if (frame != nullptr)
        frame->ResetFrameTimerIfLoaded();
}

// From "/home/u", "../m/a.mesh" becomes "/home/m/a.mesh", and a leading "~" is expanded.
// Environment variables are left as they are, since their flag is not set.
wxString QuorvelViewerApp::MakeAbsolutePath(const wxString& path)
{
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE);
    return name.GetFullPath();
}

wxColour QuorvelViewerApp::ToWxColour(const Ogre::ColourValue& colour)
{
    return wxColour(ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), ToByte(colour.a));
}

// Inverse of ToWxColour: 51 becomes 0.2, which ToByte turns back into 51.
Ogre::ColourValue QuorvelViewerApp::ToOgreColour(const wxColour& colour)
{
    return Ogre::ColourValue(colour.Red() / 255.0f, colour.Green() / 255.0f, colour.Blue() / 255.0f,
                             colour.Alpha() / 255.0f);
}

void QuorvelViewerApp::OnActivateApp(wxActivateEvent& event)
{
    active = event.GetActive();
}

}  // namespace Quorvel
