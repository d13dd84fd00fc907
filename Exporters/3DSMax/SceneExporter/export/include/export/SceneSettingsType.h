#pragma once

#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "settings/ObjectAccessor.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace Quorvel {

class TabbedPages;

// One page of the scene settings dialog and the export dependencies its settings name. The types
// are process-wide singletons kept in the order of the dialog's pages.
class SceneSettingsType {
public:
    virtual ~SceneSettingsType() = default;
    // Adds the type's page to the dialog (the page set's owner is the page's parent), made by the
    // maker registered under the type's title; without one the type adds none.
    virtual void CreateSettingsPage(TabbedPages& pages, QuorvelSceneSettingsAccessor sceneSettings);
    // Appends the nodes the type's settings make the export depend on.
    virtual void AddDependencies(std::vector<ObjectAccessor>& nodes, QuorvelSceneSettingsAccessor sceneSettings) {}

    // The title of the type's tab and the size its page is made with (the default size: the page's
    // own).
    const wxString& GetPageTitle() const { return pageTitle; }
    const wxSize& GetPageSize() const { return pageSize; }

    // Registers the eight types in page order; a second call adds none.
    static void RegisterTypes();
    static const std::vector<SceneSettingsType*>& GetRegisteredTypes();
    static int GetTypeCount() { return static_cast<int>(GetRegisteredTypes().size()); }

protected:
    SceneSettingsType(const wxString& pageTitle, const wxSize& pageSize = wxDefaultSize)
        : pageTitle(pageTitle), pageSize(pageSize)
    {
    }

private:
    wxString pageTitle;
    wxSize pageSize;
};

class GeneralSceneSettingsType : public SceneSettingsType {
public:
    GeneralSceneSettingsType() : SceneSettingsType("General", wxSize(464, 568)) {}
};
class UserDataSceneSettingsType : public SceneSettingsType {
public:
    UserDataSceneSettingsType() : SceneSettingsType("User Data") {}
};
class MeshesSceneSettingsType : public SceneSettingsType {
public:
    MeshesSceneSettingsType() : SceneSettingsType("Meshes", wxSize(509, 571)) {}
};
class MaterialsSceneSettingsType : public SceneSettingsType {
public:
    MaterialsSceneSettingsType() : SceneSettingsType("Materials", wxSize(501, 561)) {}
};
// Depends on the disallowed meshes (when meshes are exported), the far object and the shadow plane.
class EnvironmentSceneSettingsType : public SceneSettingsType {
public:
    EnvironmentSceneSettingsType() : SceneSettingsType("Environment", wxSize(485, 614)) {}
    void AddDependencies(std::vector<ObjectAccessor>& nodes, QuorvelSceneSettingsAccessor sceneSettings) override;
};
class DirectoriesSceneSettingsType : public SceneSettingsType {
public:
    DirectoriesSceneSettingsType() : SceneSettingsType("File/Directories", wxSize(500, 300)) {}
};
class EventsSceneSettingsType : public SceneSettingsType {
public:
    EventsSceneSettingsType() : SceneSettingsType("Events", wxSize(500, 562)) {}
};
class OgreSceneSettingsType : public SceneSettingsType {
public:
    OgreSceneSettingsType() : SceneSettingsType("Ogre", wxSize(505, 563)) {}
};

}  // namespace Quorvel
