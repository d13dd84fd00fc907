#pragma once

#include <vector>

#include "settings/ObjectAccessor.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace Quorvel {

struct SettingsPageList;

// One page of the scene settings dialog and the export dependencies its settings name. The types
// are process-wide singletons kept in the order of the dialog's pages.
class SceneSettingsType {
public:
    virtual ~SceneSettingsType() = default;
    // Adds the type's page to the dialog.
    virtual void CreateSettingsPage(SettingsPageList& pages, QuorvelSceneSettingsAccessor sceneSettings) {}
    // Appends the nodes the type's settings make the export depend on.
    virtual void AddDependencies(std::vector<ObjectAccessor>& nodes, QuorvelSceneSettingsAccessor sceneSettings) {}

    // Registers the eight types in page order; a second call adds none.
    static void RegisterTypes();
    static const std::vector<SceneSettingsType*>& GetRegisteredTypes();
    static int GetTypeCount() { return static_cast<int>(GetRegisteredTypes().size()); }
};

class GeneralSceneSettingsType : public SceneSettingsType {};
class UserDataSceneSettingsType : public SceneSettingsType {};
class MeshesSceneSettingsType : public SceneSettingsType {};
class MaterialsSceneSettingsType : public SceneSettingsType {};
// Depends on the disallowed meshes (when meshes are exported), the far object and the shadow plane.
class EnvironmentSceneSettingsType : public SceneSettingsType {
public:
    void AddDependencies(std::vector<ObjectAccessor>& nodes, QuorvelSceneSettingsAccessor sceneSettings) override;
};
class DirectoriesSceneSettingsType : public SceneSettingsType {};
class EventsSceneSettingsType : public SceneSettingsType {};
class OgreSceneSettingsType : public SceneSettingsType {};

}  // namespace Quorvel
