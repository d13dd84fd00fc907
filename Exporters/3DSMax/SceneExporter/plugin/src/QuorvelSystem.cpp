/*
 * Starts and stops the plug-in's process-wide services in a fixed order and carries them across
 * scene changes in the host. One flag guards start and stop, so a repeated call to either does
 * nothing. Around the opening of a scene the renderer is paused, material messages and views are
 * off and the scene's resources are dropped; the matching call afterwards brings them back,
 * roughly in reverse. Which resources are loaded again is worked out from the scene's own
 * settings, or from the global ones when the scene holds none.
 */
#include "plugin/QuorvelSystem.h"

#include "dialogs/Dialogs.h"
#include "export/Exporter.h"
#include "foundation/DebugLogListener.h"
#include "foundation/HelpController.h"
#include "foundation/LogScope.h"
#include "foundation/Logging.h"
#include "foundation/OgreLogListener.h"
#include "plugin/ExternalViewer.h"
#include "plugin/HostLogForwarder.h"
#include "plugin/ImageMapTools.h"
#include "plugin/PluginMaterialRollupHost.h"
#include "plugin/QuorvelGlobalSettings.h"
#include "plugin/SettingsDialogHooks.h"
#include "foundation/FilePaths.h"
#include "materials/QuorvelMaterialConnector.h"
#include "materials/QuorvelMaterialMessage.h"
#include "materialviewer/QuorvelMaterialViewer.h"
#include "renderer/QuorvelRenderer.h"
#include "renderer/QuorvelResourceManager.h"
#include "UserPrompts/UserPrompts.h"
#include "settings/ApplicationAccessor.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "views/QuorvelSceneViewManager.h"

#include <wx/app.h>
#include <wx/defs.h>

#include <memory>

namespace Quorvel {

namespace {

bool initialized = false;
std::unique_ptr<HelpController> help;
const char* const OpenSceneCallerName = "QuorvelSystem::OnBeforeOpenScene()";
const unsigned AllSceneResources = QuorvelResourceManager::OgreResources | QuorvelResourceManager::UserDataTypeResources;

// A failed write is only logged, so shutdown and log switching go on regardless.
void SaveGlobalSettings() {
    QuorvelGlobalSettings& settings = QuorvelGlobalSettings::GetInstance();
    if (!settings.Save()) {
        LogMessage(LOG_PROBLEM, "The global settings could not be written to '%s'.",
                   static_cast<const char*>(settings.filePath.utf8_str()));
    }
}

// The live views' materials name each bitmap by its file name; the bitmap's folder becomes one of the
// renderer's locations, where the views find it.
std::string AddTextureFolderToRenderer(const std::string& path) {
    wxString file = wxString::FromUTF8(path);
    bool wasRelative = false;
    return QuorvelRenderer::GetInstance().AddResourceLocationForFile(file, wasRelative).utf8_string();
}

std::string ProjectDirectory() { return ApplicationAccessor::GetProjectDirectory().utf8_string(); }

// Both hooks are set or cleared together; false puts null in place of each function.
void InstallTextureFolderHooks(bool install) {
    DefaultQuorvelMaterialConnectorListener& listener = DefaultQuorvelMaterialConnectorListener::Instance();
    listener.SetResourceLocationHook(install ? &AddTextureFolderToRenderer : nullptr);
    listener.SetProjectDirectoryHook(install ? &ProjectDirectory : nullptr);
}

}  // namespace

bool QuorvelSystem::IsInitialized() { return initialized; }

void QuorvelSystem::Initialize() {
    LogScope scope("QuorvelSystem::Initialize()");
    if (initialized) return;
    // Either the stored setting or a level already raised to detailed opens the debug log. Save is
    // false, so a level raised just for this run does not become a stored setting.
    if (QuorvelGlobalSettings::GetInstance().detailedLogging || GetDefaultLogLevel() == LOG_DETAILED) {
        OpenDebugLog(true, false);
    }
    AddLogListener(&OgreLogListener::GetInstance());
    AddLogListener(&HostLogForwarder::GetInstance());
    // The pipeline asks after each export that allowed prompts; the global settings decide.
    Exporter::SetAfterExportAction([](const wxString& file) {
        if (QuorvelGlobalSettings::GetInstance().runAfterExport) RunExternalViewer(file);
    });
    // Both dependents are added before the renderer's Initialize below, so they are already known
    // to it when it starts.
    QuorvelRenderer::GetInstance().AddDependent(&QuorvelMaterialViewer::GetInstance());
    QuorvelRenderer::GetInstance().AddDependent(&QuorvelSceneViewManager::GetInstance());
    InstallSettingsDialogHooks();
    InstallTextureFolderHooks(true);
    // A failure here is not fatal: after the prompt the remaining services are still installed and
    // the flag is set. IsInitialized therefore does not tell whether the renderer works.
    if (!QuorvelRenderer::GetInstance().Initialize(RendererFull)) {
        MessagePrompt::Show(nullptr,
                            "There was an error initializing the Quorvel graphics system.\n\nPlease check that your "
                            "graphics card is running in a high-quality video mode.",
                            "Quorvel Error", wxOK | wxICON_EXCLAMATION);
    }
    SetMaterialMessagesEnabled(true);
    InstallMaterialRollupHost(true);
    InstallImageMapRenderers();
    // The help viewer is a window: it needs a running wx application, which needs a display.
    if (wxTheApp && wxTheApp->IsGUI()) help = std::make_unique<HelpController>(GetHelpFilePath());
    initialized = true;
}

void QuorvelSystem::Shutdown() {
    LogScope scope("QuorvelSystem::Shutdown()");
    if (!initialized) return;
    SaveGlobalSettings();
    // The modeless dialogs, the log window among them, go while the renderer is still up.
    Dialogs::DestroyModelessDialogs();
    RemoveSettingsDialogHooks();
    InstallTextureFolderHooks(false);
    RemoveLogListener(&HostLogForwarder::GetInstance());
    SetMaterialMessagesEnabled(false);
    InstallMaterialRollupHost(false);
    // Showing the viewer is counted, so one hide may not be enough: a count of 3 takes three
    // calls.
    QuorvelMaterialViewer& viewer = QuorvelMaterialViewer::GetInstance();
    while (viewer.GetShowCount() > 0) viewer.CountedHide();
    QuorvelSceneViewManager::GetInstance().DestroyAllViews();
    // Comes after the viewer is hidden and the views are destroyed, as both depend on the
    // renderer.
    QuorvelRenderer::GetInstance().Shutdown(RendererFull);
    if (help) help->Quit();
    help.reset();
    initialized = false;
}

// Must be followed by OnAfterOpenScene, otherwise the renderer stays paused and the views and
// material messages stay off.
void QuorvelSystem::OnBeforeOpenScene() {
    LogScope scope("QuorvelSystem::OnBeforeOpenScene()");
    QuorvelRenderer::GetInstance().PauseRenderer(OpenSceneCallerName);
    SetMaterialMessagesEnabled(false);
    QuorvelMaterialViewer::GetInstance().OnBeginLoadScene();
    QuorvelSceneViewManager& views = QuorvelSceneViewManager::GetInstance();
    // Only the objects in the views go. The views themselves stay, so OnAfterOpenScene can find
    // them with HasViews and fill them again.
    views.DestroyAllViewObjects(QuorvelSceneViewManager::REBUILD);
    views.SetEnabled(false);
    QuorvelResourceManager::GetInstance().ClearSceneResources(AllSceneResources);
}

void QuorvelSystem::OnAfterOpenScene() {
    LogScope scope("QuorvelSystem::OnAfterOpenScene()");
    QuorvelSceneViewManager& views = QuorvelSceneViewManager::GetInstance();
    views.SetEnabled(true);
    // The resources come before the view objects that are made from them.
    RefreshResources();
    if (views.HasViews()) views.CreateAllViewObjects();
    QuorvelMaterialViewer::GetInstance().OnEndLoadScene();
    SetMaterialMessagesEnabled(true);
    // Last, so rendering resumes only after the views are filled. It passes the same caller name
    // as the pause did.
    QuorvelRenderer::GetInstance().UnpauseRenderer(OpenSceneCallerName);
}

void QuorvelSystem::ClearSceneState() {
    QuorvelMaterialViewer::GetInstance().GetState().ClearViewedMaterial();
    QuorvelSceneViewManager& views = QuorvelSceneViewManager::GetInstance();
    if (views.HasViews()) {
        // Held only while the view objects are destroyed; the closing brace releases it before the
        // resources are cleared. The mutex is recursive, so a thread that already holds it can
        // enter.
        std::lock_guard<std::recursive_mutex> lock(QuorvelRenderer::GetInstance().GetRenderLock());
        views.DestroyAllViewObjects(QuorvelSceneViewManager::REBUILD);
    }
    QuorvelResourceManager::GetInstance().ClearSceneResources(AllSceneResources);
    RefreshResources();
}

// A merge adds to the open scene, so views and resources are left alone and only the material
// messages stop until OnAfterMerge.
void QuorvelSystem::OnBeforeMerge() {
    LogScope scope("QuorvelSystem::OnBeforeMerge()");
    SetMaterialMessagesEnabled(false);
}

void QuorvelSystem::OnAfterMerge() {
    LogScope scope("QuorvelSystem::OnAfterMerge()");
    SetMaterialMessagesEnabled(true);
}

// Validates the scene's resource locations, reloads the kinds that passed and clears the rest. If
// only OgreResources is valid, that kind is refreshed and the user data types are cleared.
void QuorvelSystem::RefreshResources() {
    LogScope scope("QuorvelSystem::RefreshResources()");
    // With false the accessor may hold no settings object, which is why HoldsObject is asked
    // before the scene is relied on.
    QuorvelSceneSettingsAccessor scene(false);
    const wxString wanted =
        scene.HoldsObject() ? scene.GetRenderSystem() : QuorvelGlobalSettings::GetInstance().renderSystem;
    const QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
    // The wanted name is first resolved by the renderer, so the comparison is between two names in
    // the renderer's own form.
    const bool sameRenderSystem = renderer.FindRenderSystemName(wanted) == renderer.GetRenderSystemName();
    // Without scene settings and with the right render system in place nothing is validated,
    // refreshed or cleared.
    if (!scene.HoldsObject() && sameRenderSystem) return;
    LogMessage(LOG_DETAILED, "Validating resources");
    QuorvelResourceManager& resources = QuorvelResourceManager::GetInstance();
    const unsigned valid = scene.HoldsObject() ? resources.ValidateResourceLocations(AllSceneResources, scene) : 0u;
    if (valid != 0 || !sameRenderSystem) {
        LogMessage(LOG_DETAILED, "Refreshing scene resources");
        // A change of render system forces the Ogre resources into the refresh even when
        // validation did not report them.
        const unsigned changed = sameRenderSystem ? 0u : unsigned(QuorvelResourceManager::OgreResources);
        resources.RefreshSceneResources(valid | changed, false, scene);
    }
    // What could not be validated leaves the renderer.
    resources.ClearSceneResources(~valid);
}

wxString QuorvelSystem::GetHelpFilePath() {
    return JoinPath(ApplicationAccessor::GetHelpDirectory(), "QuorvelSceneExporter.chm");
}

// Null before Initialize, after Shutdown and when no GUI application runs. The object stays owned
// here, so callers must not delete it or keep it past Shutdown.
HelpController* QuorvelSystem::GetHelp() { return help.get(); }

void QuorvelSystem::RunExternalViewer(const wxString& file) {
    const std::vector<std::string> arguments = BuildExternalViewerArguments(file);
    std::string command;
    // The joined text serves the log alone. The program starts from the separate arguments, so a
    // space inside a path does not split it.
    for (const std::string& argument : arguments) command += (command.empty() ? "" : " ") + argument;
    LogMessage(LOG_NORMAL, "Running external viewer (%s) with command: %s",
               static_cast<const char*>(GetFileName(wxString::FromUTF8(arguments.front())).utf8_str()), command.c_str());
    StartDetachedProgram(arguments);
}

// Switches the level of both the default and the listeners, then opens or closes the debug file.
// With save set, the choice is also stored in the global settings and written out.
void QuorvelSystem::OpenDebugLog(bool enable, bool save) {
    DebugLogListener& debug = DebugLogListener::GetInstance();
    SetDefaultLogLevel(enable ? LOG_DETAILED : LOG_NORMAL);
    SetLogListenersLevel(enable ? LOG_DETAILED : LOG_NORMAL);
    if (enable) {
        // Enabling twice keeps the file that is already open.
        if (!debug.IsLogFileOpen()) debug.OpenLogFile();
        AddLogListener(&debug);
    } else {
        // The listener is taken off before its file closes, so no message reaches it in between.
        RemoveLogListener(&debug);
        debug.CloseLogFile();
    }
    if (save) {
        QuorvelGlobalSettings::GetInstance().detailedLogging = enable;
        SaveGlobalSettings();
    }
}

}  // namespace Quorvel
