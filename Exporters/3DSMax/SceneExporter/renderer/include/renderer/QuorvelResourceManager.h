#pragma once

#include <wx/string.h>

#include <functional>
#include <vector>

#include "renderer/UserDataTypes.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace Quorvel {

// Keeps OGRE in step with the open scene's settings: the scene's resource locations and render
// system (through renderer restarts) and the user data types; checks that configured locations
// exist and finds the files behind the renderer's resources.
class QuorvelResourceManager {
public:
    // Refresh flags.
    enum : unsigned { OgreResources = 1, UserDataTypeResources = 2 };

    class ResourcesChangedListener {
    public:
        virtual ~ResourcesChangedListener() = default;
        virtual void OnResourcesChanged() = 0;
    };
    class UserDataTypesChangedListener {
    public:
        virtual ~UserDataTypesChangedListener() = default;
        virtual void OnUserDataTypesChanged() = 0;
    };
    // The dialogs that let the user correct missing locations; the plug-in sets them at start.
    // Each answers whether the user confirmed. Unset, nothing is corrected.
    using SceneSettingsOpener = std::function<bool(const wxString& pageName)>;
    using UserDataClassSettingsOpener = std::function<bool()>;

    static QuorvelResourceManager& GetInstance();

    void AddResourcesChangedListener(ResourcesChangedListener* listener);
    void RemoveResourcesChangedListener(ResourcesChangedListener* listener);
    void AddUserDataTypesChangedListener(UserDataTypesChangedListener* listener);
    void RemoveUserDataTypesChangedListener(UserDataTypesChangedListener* listener);
    void SetDialogOpeners(SceneSettingsOpener sceneSettings, UserDataClassSettingsOpener userDataClassSettings);

    UserDataTypes& GetUserDataTypes() { return m_userDataTypes; }

    // Restarts the renderer when forced, when the render system or the locations changed, or when
    // it does not run (a failed start is tried again); then reloads the user data types for flag 2.
    // OGRE's errors are shown as "Quorvel Ogre3D Error".
    void RefreshSceneResources(unsigned flags, bool force, QuorvelSceneSettingsAccessor scene);
    void ClearSceneResources(unsigned flags);
    // The flags of the parts whose locations exist or were corrected in the opened dialogs.
    unsigned ValidateResourceLocations(unsigned flags, QuorvelSceneSettingsAccessor scene);
    bool ValidateResourceLocationList(const QuorvelSceneSettingsAccessor& scene);
    bool ValidateUserDataTypesLocations(const QuorvelSceneSettingsAccessor& scene);
    void LoadUserDataTypes(QuorvelSceneSettingsAccessor scene);

    // The one renderer restart: stop, the locations with their base and the remembered directories
    // queued, start with the render system. The locations are kept as the scene's only after a good
    // start; a failed one shows the start's error. Listeners are told either way.
    bool RestartRenderer(const std::vector<ResourceLocation>& locations, const wxString& baseDirectory,
                         const wxString& renderSystem);
    // The same with the scene's stored locations (archives included), for a changed render system.
    bool RestartRenderer(const wxString& renderSystem);

    // Whether two location lists name the same locations: same count, and in order the same type,
    // recursion and path joined with its base.
    static bool SameLocations(const std::vector<ResourceLocation>& a, const wxString& baseA,
                              const std::vector<ResourceLocation>& b, const wxString& baseB);

    // The file behind a resource of the renderer's group "Quorvel". A resource in a directory gives
    // that file's path. A resource in an archive is written into a folder only this process may read
    // (created once per process, mode 0700) under its bare name, as a new file of mode 0600, and
    // extracted says so; names holding "/", "\" or ".." are never extracted. False for a resource of
    // another group or none, or when the file could not be written; then name is left as it was.
    static bool FindResourceFile(wxString& name, bool& extracted);

private:
    QuorvelResourceManager() = default;
    void TellResourcesChanged();
    void TellUserDataTypesChanged();

    std::vector<ResourcesChangedListener*> m_resourcesChangedListeners;
    std::vector<UserDataTypesChangedListener*> m_userDataTypesChangedListeners;
    SceneSettingsOpener m_sceneSettingsOpener;
    UserDataClassSettingsOpener m_userDataClassSettingsOpener;
    std::vector<ResourceLocation> m_sceneLocations;
    wxString m_sceneBaseDirectory;
    UserDataTypes m_userDataTypes;
};

}  // namespace Quorvel
