#pragma once

#include <wx/string.h>

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "StaticPlugins/StaticPluginList.h"
#include "renderer/QuorvelRendererDependent.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace Ogre {
class DefaultHardwareBufferManager;
class GpuProgramManager;
class TextureManager;
class LogManager;
class RenderWindow;
class Root;
}  // namespace Ogre

namespace Quorvel {

class HiddenRenderWindow;
class OgreLogFile;

// Full for the plug-in's first start and final stop; Restart for a stop followed by a start.
enum RendererStartMode { RendererFull = 0, RendererRestart = 1 };

// The plug-in's one OGRE runtime inside the host. It keeps the plug-in's resources in the group
// "Quorvel" (with "QuorvelWorld" as OGRE's world group), and because the root comes and goes with
// restarts, it queues group creations, locations and declarations made while no root exists and
// hands them to OGRE at the next start. Every operation runs on the host's user-interface thread.
class QuorvelRenderer {
public:
    static QuorvelRenderer& GetInstance();

    // Whether OGRE's resource group manager exists, that is, whether a root runs.
    static bool IsOgreRunning();

    // Starts OGRE: the log "QuorvelSceneExporter.log", the root with OGRE's plug-ins loaded from its
    // plug-in folder, the render system (the scene's choice, else the global one, else the first)
    // and a hidden window that outlives every view. Without a display there is no render system: the
    // root runs headless (meshes, materials and images work, rendering does not). False when OGRE
    // could not start: what was made is released again and the next call tries anew. True at once
    // when a root runs.
    bool Initialize(RendererStartMode mode, const wxString& sceneRenderSystem = wxString());
    // Stops OGRE; nothing without a root. Full also closes OGRE's log.
    void Shutdown(RendererStartMode mode);
    bool IsInitialized() const { return m_root != nullptr; }
    // Whether the last start found a display and so a render system.
    bool HasRenderSystem() const { return !m_renderSystemName.empty(); }

    // The name itself when a render system of exactly that name is offered, else the first one.
    wxString FindRenderSystemName(const wxString& name) const;
    const std::vector<wxString>& GetRenderSystemNames() const { return m_renderSystemNames; }
    const std::vector<wxString>& GetPluginNames() const { return m_pluginNames; }
    const wxString& GetRenderSystemName() const { return m_renderSystemName; }
    // The OGRE log: beside the host program, else in the user's state folder.
    const wxString& GetLogFileName() const { return m_logFileName; }
    // Writes the lines OGRE's log still holds into its file, for a reader of the file; nothing without a log.
    void FlushLog();

    // Pauses nest: rendering stops while any is outstanding. The name is for the log only. An
    // unpause without a pause leaves the count at 0.
    void PauseRenderer(const wxString& name);
    void UnpauseRenderer(const wxString& name);
    int GetPauseCount() const { return m_pauseCount; }
    // Each live view (and the shown material viewer) enables; frames are drawn while some view is
    // enabled and nothing pauses. A disable at 0 leaves the count at 0.
    void CountedEnableRenderer();
    void CountedDisableRenderer();
    int GetEnableCount() const { return m_enableCount; }
    // Makes a new timer take the current frame rate.
    void RefreshRendererFrameRate();
    // The frame timer exists exactly while a root runs, nothing pauses and some view is enabled.
    void StartRenderTimer();
    bool HasRenderTimer() const { return m_renderTimer != nullptr; }
    // The timer's period in milliseconds, 0 without a timer.
    int GetRenderTimerPeriod() const;
    // The period for a frame rate: int(1000 / rate) in single precision; rates of 0 or below count as 1.
    static int FramePeriod(int framesPerSecond);

    // One frame of every render target, listeners told around it; nothing without a render system.
    void RenderFrame();
    // A render window drawing into the native window (an X window id).
    Ogre::RenderWindow* CreateRenderWindow(unsigned long nativeWindow, unsigned width, unsigned height,
                                           const wxString& name);
    // The hidden window's render window, or null without a render system.
    Ogre::RenderWindow* GetHiddenRenderWindow() const;

    // Dependents follow starts and stops in the order added; each is listed once. Not owned.
    void AddDependent(QuorvelRendererDependent* dependent);
    void RemoveDependent(QuorvelRendererDependent* dependent);
    // Listeners are told in the order added; one added twice is told twice. Not owned.
    void AddRenderFrameListener(RenderFrameListener* listener);
    void RemoveRenderFrameListener(RenderFrameListener* listener);

    // Held around OGRE work that must not meet a frame; recursive, user-interface thread only.
    std::recursive_mutex& GetRenderLock() { return m_renderLock; }

    // --- resource groups and locations
    // With a root, OGRE's groups; without one, the queued groups and the groups of queued
    // locations and declarations.
    bool HasResourceGroup(const wxString& group) const;
    void CreateResourceGroup(const wxString& group);
    // Without a root this also drops the group's queued locations and declarations.
    void DestroyResourceGroup(const wxString& group);
    void CreateResourceGroups();
    // Resources that the group's own locations lack are found in the renderer's group, which holds the
    // scene's resource locations and the folders of the bitmaps the scene names.
    void ShareResourceLocations(const wxString& group);
    // Forgets what was registered (the remembered directories stay) and makes both groups anew.
    void ResetResourceGroups();
    // Hands the queues to OGRE when a root runs; otherwise keeps them. A location OGRE cannot open
    // (a corrupt archive) is left out and its error kept for TakeResourceErrors, so the rest still
    // reaches OGRE and the renderer still starts.
    void ApplyPendingResources();
    // OGRE's full descriptions of the locations left out since the last call.
    std::vector<std::string> TakeResourceErrors();
    void AddLocationToGroup(const wxString& name, const wxString& archiveType, bool recursive);
    void DeclareResource(const wxString& name, const wxString& resourceType);
    // An existing directory ("FileSystem") or archive, added once; paths that do not exist are skipped.
    void AddResourceLocation(const wxString& path, const wxString& archiveType, bool recursive);
    void AddResourceLocations(const std::vector<ResourceLocation>& locations, const wxString& baseDirectory);
    // Makes the file findable by its bare name: its directory becomes a location, or, when the
    // directory is known already, the file is declared as a texture. A relative path is replaced by
    // the host's project directory joined with it, and wasRelative says so. Returns the file name.
    wxString AddResourceLocationForFile(wxString& path, bool& wasRelative);
    // Every remembered directory that still exists goes into OGRE (again), for after a restart.
    void RegisterResourceLocations();
    // The remembered directories that still exist, as directory records.
    void ListResourceDirectories(std::vector<ResourceLocation>& locations) const;
    // Forgets the remembered directories too: the scene's resources are cleared.
    void ClearRememberedDirectories() { m_rememberedDirectories.clear(); }

    bool HasRegisteredLocations() const { return !m_registeredDirectories.empty() || !m_registeredArchives.empty(); }

    ~QuorvelRenderer();

private:
    class RenderTimer;

    QuorvelRenderer();
    void CreatePlugins(bool withRenderSystem);
    void DestroyPlugins();
    void InstallResourceLoadingListener();
    void ChooseRenderSystem(const wxString& requested);
    bool MayRender() const { return m_root && m_pauseCount == 0 && m_enableCount > 0; }
    void StopRenderTimer();
    void ReleaseFailedStart();
    void DeleteRoot();

    struct PendingLocation {
        wxString name;
        wxString type;
        wxString group;
        bool recursive;
    };
    struct PendingDeclaration {
        wxString name;
        wxString type;
        wxString group;
    };

    std::unique_ptr<Ogre::LogManager> m_logManager;
    // Destroyed before the manager that holds its log.
    std::unique_ptr<OgreLogFile> m_logFile;
    std::unique_ptr<Ogre::Root> m_root;
    std::unique_ptr<Ogre::DefaultHardwareBufferManager> m_headlessBuffers;
    // Without a render system nothing brings these, yet the export's materials need both.
    std::unique_ptr<Ogre::TextureManager> m_headlessTextures;
    std::unique_ptr<Ogre::GpuProgramManager> m_headlessPrograms;
    std::unique_ptr<HiddenRenderWindow> m_hiddenWindow;
    // The modules the root installed; the root owns them and stops them when it is deleted.
    StaticPluginList m_plugins;
    std::unique_ptr<RenderTimer> m_renderTimer;
    std::vector<QuorvelRendererDependent*> m_dependents;
    std::vector<RenderFrameListener*> m_frameListeners;
    std::recursive_mutex m_renderLock;
    int m_enableCount = 0;
    std::vector<wxString> m_pluginNames;
    std::vector<wxString> m_renderSystemNames;
    wxString m_renderSystemName;
    wxString m_logFileName;
    int m_pauseCount = 0;
    std::vector<wxString> m_pendingGroups;
    std::vector<PendingLocation> m_pendingLocations;
    std::vector<PendingDeclaration> m_pendingDeclarations;
    std::set<wxString> m_registeredDirectories;
    std::set<wxString> m_registeredArchives;
    std::set<wxString> m_rememberedDirectories;
    std::vector<std::string> m_resourceErrors;
};

}  // namespace Quorvel
