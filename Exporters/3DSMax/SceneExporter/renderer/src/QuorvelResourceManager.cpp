/*
 * Decides when the renderer has to be restarted for a scene and keeps the scene's user data types
 * loaded. RefreshSceneResources compares the scene's locations and render system with those in
 * use, restarts the renderer if they differ, and reloads the type definitions; ClearSceneResources
 * drops both. The locations of the last successful start are the state compared against. After
 * either kind of change the registered listeners are told. Validation is separate: it reports
 * missing paths in message boxes and can open a settings dialog through the callbacks given to
 * SetDialogOpeners.
 */
#include "renderer/QuorvelResourceManager.h"

#include <OgreException.h>
#include <wx/dir.h>
#include <wx/filefn.h>

#include <algorithm>
#include <mutex>

#include "foundation/FilePaths.h"
#include "foundation/LogScope.h"
#include "foundation/Logging.h"
#include "plugin/QuorvelGlobalSettings.h"
#include "renderer/QuorvelRenderer.h"
#include "settings/ApplicationAccessor.h"
#include "settings/HostMessageBox.h"

namespace Quorvel {

namespace {

const char* const OgreErrorCaption = "Quorvel Ogre3D Error";
const char* const ErrorCaption = "Quorvel Error";
const char* const StartErrorText =
    "There was an error initializing the Quorvel graphics system.\n\nPlease check that your graphics card is "
    "running in a high-quality video mode.";
const char* const DefinitionFileSuffix = ".userdatatypes.xml";

bool ExistsOnDisk(const wxString& path) { return wxFileExists(path) || wxDirExists(path); }

template <typename Listener>
void Remove(std::vector<Listener*>& listeners, Listener* listener) {
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

// A configured location as entered: its name and its type text.
struct ConfiguredLocation {
    wxString name;
    wxString type;
};

// Turns a pair of count and get-by-index calls into a list. The getter fills each slot by
// reference, and a negative count gives an empty list.
template <typename Count, typename Get>
std::vector<ConfiguredLocation> Configured(Count count, Get get) {
    std::vector<ConfiguredLocation> locations(std::max(0, count()));
    for (int i = 0; i < static_cast<int>(locations.size()); ++i) get(i, locations[i].name, locations[i].type);
    return locations;
}

std::vector<ConfiguredLocation> ResourceLocationsOf(const QuorvelSceneSettingsAccessor& scene) {
    return Configured([&] { return scene.GetResourceLocationsCount(); },
                      [&](int i, wxString& name, wxString& type) { scene.GetResourceLocations(i, name, type); });
}

std::vector<ConfiguredLocation> UserDataTypesLocationsOf(const QuorvelSceneSettingsAccessor& scene) {
    return Configured([&] { return scene.GetUserDataTypesLocationsCount(); },
                      [&](int i, wxString& name, wxString& type) { scene.GetUserDataTypesLocations(i, name, type); });
}

// Lists what is missing and says so; with nothing configured nothing can be missing.
bool ValidateLocations(const std::vector<ConfiguredLocation>& locations, const wxString& baseDirectory) {
    if (locations.empty()) return true;
    std::vector<wxString> missing;
    if (ExistsOnDisk(baseDirectory)) {
        for (const ConfiguredLocation& location : locations) {
            if (!ExistsOnDisk(JoinPath(baseDirectory, location.name))) missing.push_back(location.name);
        }
    } else {
        // When the base directory itself is missing, only it is reported: five locations under it
        // give one line in the message, not five.
        missing.push_back(baseDirectory);
    }
    if (missing.empty()) return true;
    for (const wxString& name : missing)
        LogMessage(LOG_PROBLEM, "The resource location '%s' could not be found.", name.utf8_str().data());
    wxString text = "The following resource locations could not be found:\n\n";
    for (const wxString& name : missing) text += name + "\n";
    text += "\nPlease verify that the locations you have entered are correct.";
    ShowHostMessageBox(text, "Quorvel Invalid Resource Locations", wxOK | wxICON_INFORMATION | wxCENTRE);
    return false;
}

// The definition files directly in the folder, in byte order of their names so that the first
// definition of a name does not depend on the file system's listing order.
std::vector<wxString> DefinitionFilesIn(const wxString& folder) {
    std::vector<wxString> files;
    // A folder that cannot be opened yields an empty list, the same as a folder without definition
    // files.
    wxDir directory(folder);
    if (!directory.IsOpened()) return files;
    wxString name;
    for (bool more = directory.GetFirst(&name, wxEmptyString, wxDIR_FILES); more; more = directory.GetNext(&name)) {
        // Lowering the name first lets "Props.UserDataTypes.XML" match as well. The flags ask for
        // plain files only, so subfolders and hidden files are left out.
        if (name.Lower().EndsWith(DefinitionFileSuffix)) files.push_back(JoinPath(folder, name));
    }
    // Compares the UTF-8 bytes, so "B" (0x42) sorts before "a" (0x61). The order matters because
    // UserDataTypes ignores a later definition of a name it holds.
    std::sort(files.begin(), files.end(),
              [](const wxString& a, const wxString& b) { return a.utf8_string() < b.utf8_string(); });
    return files;
}

}  // namespace

QuorvelResourceManager& QuorvelResourceManager::GetInstance() {
    static QuorvelResourceManager manager;
    return manager;
}

// The pointer is not owned, so a listener must be removed before it is destroyed. One added twice
// is told twice, and a single removal takes out both entries.
void QuorvelResourceManager::AddResourcesChangedListener(ResourcesChangedListener* listener) {
    m_resourcesChangedListeners.push_back(listener);
}

void QuorvelResourceManager::RemoveResourcesChangedListener(ResourcesChangedListener* listener) {
    Remove(m_resourcesChangedListeners, listener);
}

void QuorvelResourceManager::AddUserDataTypesChangedListener(UserDataTypesChangedListener* listener) {
    m_userDataTypesChangedListeners.push_back(listener);
}

void QuorvelResourceManager::RemoveUserDataTypesChangedListener(UserDataTypesChangedListener* listener) {
    Remove(m_userDataTypesChangedListeners, listener);
}

// Either callback may be empty; ValidateResourceLocations tests for that before calling it.
void QuorvelResourceManager::SetDialogOpeners(SceneSettingsOpener sceneSettings,
                                              UserDataClassSettingsOpener userDataClassSettings) {
    m_sceneSettingsOpener = std::move(sceneSettings);
    m_userDataClassSettingsOpener = std::move(userDataClassSettings);
}

void QuorvelResourceManager::TellResourcesChanged() {
    // Goes through a copy, so a listener may add or remove listeners while being told. One removed
    // during the round is still called from the copy and must therefore live until the round ends.
    for (ResourcesChangedListener* listener : std::vector<ResourcesChangedListener*>(m_resourcesChangedListeners)) {
        listener->OnResourcesChanged();
    }
}

void QuorvelResourceManager::TellUserDataTypesChanged() {
    for (UserDataTypesChangedListener* listener :
         std::vector<UserDataTypesChangedListener*>(m_userDataTypesChangedListeners)) {
        listener->OnUserDataTypesChanged();
    }
}

// Compares the joined paths, not the base directories, so a different base alone is no change if
// every path still leads to the same place. The order counts: the same locations in another order
// are a change.
bool QuorvelResourceManager::SameLocations(const std::vector<ResourceLocation>& a, const wxString& baseA,
                                           const std::vector<ResourceLocation>& b, const wxString& baseB) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Paths compare by case, as the file system does.
        if (a[i].isDirectory != b[i].isDirectory || a[i].recursive != b[i].recursive ||
            JoinPath(baseA, a[i].path) != JoinPath(baseB, b[i].path)) {
            return false;
        }
    }
    return true;
}

// The locations are handed over between Shutdown and Initialize. While OGRE has no resource group
// manager they wait in the renderer's queues and are not lost.
bool QuorvelResourceManager::RestartRenderer(const std::vector<ResourceLocation>& locations,
                                             const wxString& baseDirectory, const wxString& renderSystem) {
    QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
    renderer.Shutdown(RendererRestart);
    renderer.AddResourceLocations(locations, baseDirectory);
    renderer.RegisterResourceLocations();
    const bool started = renderer.Initialize(RendererRestart, renderSystem);
    if (started) {
        // Recorded only after a successful start, so after a failure the members still describe
        // the last set that worked.
        m_sceneLocations = locations;
        m_sceneBaseDirectory = baseDirectory;
    } else {
        ShowHostMessageBox(StartErrorText, ErrorCaption, wxOK | wxICON_EXCLAMATION);
    }
    // Taken after a failed start too, as a location that could not be added is reported either
    // way.
    for (const std::string& error : renderer.TakeResourceErrors()) {
        ShowHostMessageBox(wxString::FromUTF8(error), OgreErrorCaption, wxOK | wxICON_INFORMATION);
    }
    // Told on failure as well, because the renderer the listeners knew has been shut down in both
    // cases.
    TellResourcesChanged();
    return started;
}

bool QuorvelResourceManager::RestartRenderer(const wxString& renderSystem) {
    // Copied first, as the other overload takes references and assigns to these very members.
    const std::vector<ResourceLocation> locations = m_sceneLocations;
    const wxString baseDirectory = m_sceneBaseDirectory;
    return RestartRenderer(locations, baseDirectory, renderSystem);
}

// Without a scene object the location list is empty and the render system comes from the global
// settings. If the last start had locations, that counts as a change and restarts the renderer
// without them.
void QuorvelResourceManager::RefreshSceneResources(unsigned flags, bool force, QuorvelSceneSettingsAccessor scene) {
    LogScope scope("QuorvelResourceManager::RefreshSceneResources(%x, %d)", flags, force ? 1 : 0);
    const bool hasScene = scene.HoldsObject();
    const wxString baseDirectory = hasScene ? scene.GetResolvedBaseDirectory() : wxString();
    std::vector<ResourceLocation> locations;
    if (hasScene) scene.GetResourceLocations(locations);
    if (flags & OgreResources) {
        try {
            QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
            const wxString requested =
                hasScene ? scene.GetRenderSystem() : QuorvelGlobalSettings::GetInstance().renderSystem;
            // The comparison uses the name FindRenderSystemName resolves, so two requests that
            // resolve to the same system cause no restart.
            const wxString name = renderer.FindRenderSystemName(requested);
            const bool renderSystemChanged = name != renderer.GetRenderSystemName();
            if (renderSystemChanged) LogMessage(LOG_DETAILED, "Render systems changed");
            const bool locationsChanged = !SameLocations(m_sceneLocations, m_sceneBaseDirectory, locations, baseDirectory);
            if (locationsChanged) LogMessage(LOG_DETAILED, "Resource locations changed");
            // An uninitialized renderer is started even when nothing has changed, which also
            // retries after an earlier failed start.
            if (force || renderSystemChanged || locationsChanged || !renderer.IsInitialized()) {
                RestartRenderer(locations, baseDirectory, requested);
            }
        } catch (const Ogre::Exception& exception) {
            ShowHostMessageBox(wxString::FromUTF8(exception.getFullDescription()), OgreErrorCaption,
                               wxOK | wxICON_INFORMATION);
        } catch (const std::exception& exception) {
            ShowHostMessageBox(wxString::FromUTF8(exception.what()), OgreErrorCaption, wxOK | wxICON_INFORMATION);
        } catch (...) {
            ShowHostMessageBox("Unknown error", ErrorCaption, wxOK | wxICON_INFORMATION);
        }
    }
    // Reached even if the renderer part threw, since everything thrown there is caught and shown
    // above.
    if (flags & UserDataTypeResources) LoadUserDataTypes(scene);
}

void QuorvelResourceManager::ClearSceneResources(unsigned flags) {
    LogScope scope("QuorvelResourceManager::ClearSceneResources(%x)", flags);
    if (flags & OgreResources) {
        QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
        m_sceneLocations.clear();
        m_sceneBaseDirectory.clear();
        // The renderer's group reset does not touch the remembered directories, so without this
        // the next RegisterResourceLocations would bring the cleared scene's directories back.
        renderer.ClearRememberedDirectories();
        if (renderer.HasRegisteredLocations()) {
            {
                // The inner block releases this lock before the listeners are told, so their code
                // does not run under it. The mutex is recursive, so a thread that holds it already
                // can get here without deadlock.
                std::lock_guard<std::recursive_mutex> lock(renderer.GetRenderLock());
                renderer.ResetResourceGroups();
            }
            TellResourcesChanged();
        }
    }
    if ((flags & UserDataTypeResources) && m_userDataTypes.HasClasses()) {
        m_userDataTypes.Clear();
        TellUserDataTypesChanged();
    }
}

// Returns one bit for each kind that is in order. A kind whose check fails still gets its bit if
// its dialog opener is set and returns true. With a missing texture folder, an opener returning
// false and good type locations, the result is UserDataTypeResources alone.
unsigned QuorvelResourceManager::ValidateResourceLocations(unsigned flags, QuorvelSceneSettingsAccessor scene) {
    LogScope scope("QuorvelResourceManager::ValidateResourceLocations(%x)", flags);
    if (!scene.HoldsObject()) scene = QuorvelSceneSettingsAccessor(true);
    unsigned valid = 0;
    if (ValidateResourceLocationList(scene) || (m_sceneSettingsOpener && m_sceneSettingsOpener("Ogre"))) {
        valid |= OgreResources;
    }
    if (ValidateUserDataTypesLocations(scene) || (m_userDataClassSettingsOpener && m_userDataClassSettingsOpener())) {
        valid |= UserDataTypeResources;
    }
    return valid;
}

bool QuorvelResourceManager::ValidateResourceLocationList(const QuorvelSceneSettingsAccessor& scene) {
    return ValidateLocations(ResourceLocationsOf(scene), scene.GetResolvedBaseDirectory());
}

// Uses the same base directory as LoadUserDataTypes, so the paths checked are the paths loaded.
bool QuorvelResourceManager::ValidateUserDataTypesLocations(const QuorvelSceneSettingsAccessor& scene) {
    return ValidateLocations(UserDataTypesLocationsOf(scene), scene.GetResolvedBaseDirectory2());
}

void QuorvelResourceManager::LoadUserDataTypes(QuorvelSceneSettingsAccessor scene) {
    if (!scene.HoldsObject()) scene = QuorvelSceneSettingsAccessor(true);
    const wxString baseDirectory = scene.GetResolvedBaseDirectory2();
    // Has to come before loading: names and files still held would make the new definitions be
    // ignored. It also empties the current directory, so the first file starts from the default
    // directory set next.
    m_userDataTypes.Clear();
    m_userDataTypes.SetDefaultDirectory(ApplicationAccessor::GetMaxDirectory().utf8_string());
    for (const ConfiguredLocation& location : UserDataTypesLocationsOf(scene)) {
        const wxString path = JoinPath(baseDirectory, location.name);
        // The type text is compared without regard to case, and an entry of any other type is
        // skipped. Locations load in their configured order, so the earlier one wins when two
        // define the same name.
        if (location.type.IsSameAs("file", false)) {
            m_userDataTypes.LoadFile(path.utf8_string());
        } else if (location.type.IsSameAs("directory", false)) {
            for (const wxString& file : DefinitionFilesIn(path)) m_userDataTypes.LoadFile(file.utf8_string());
        }
    }
    TellUserDataTypesChanged();
}

}  // namespace Quorvel
