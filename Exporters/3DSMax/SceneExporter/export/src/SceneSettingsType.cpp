/*
 * Keeps the shared list of scene settings types, through which the settings pages and the nodes
 * the settings depend on are reached. RegisterTypes fills the list that GetRegisteredTypes
 * returns, which is empty until then. A type's page is looked up in SettingsPageMakers by its
 * title.
 */
#include "export/SceneSettingsType.h"

#include <algorithm>

#include "export/SettingsPageMakers.h"

namespace Quorvel {

namespace {

std::vector<SceneSettingsType*>& SettingsTypeRegistry()
{
    static std::vector<SceneSettingsType*> types;
    return types;
}

// The static gives each type one object that lasts as long as the program, so the stored pointers
// stay valid and a repeated RegisterTypes finds them already listed.
template <class Type>
SceneSettingsType* Instance()
{
    static Type instance;
    return &instance;
}

}  // namespace

void SceneSettingsType::RegisterTypes()
{
    std::vector<SceneSettingsType*>& types = SettingsTypeRegistry();
    for (SceneSettingsType* type :
         {Instance<GeneralSceneSettingsType>(), Instance<UserDataSceneSettingsType>(), Instance<MeshesSceneSettingsType>(),
          Instance<MaterialsSceneSettingsType>(), Instance<EnvironmentSceneSettingsType>(),
          Instance<DirectoriesSceneSettingsType>(), Instance<EventsSceneSettingsType>(), Instance<OgreSceneSettingsType>()}) {
        if (std::find(types.begin(), types.end(), type) == types.end())
            types.push_back(type);
    }
}

void SceneSettingsType::CreateSettingsPage(TabbedPages& pages, QuorvelSceneSettingsAccessor sceneSettings)
{
    SettingsPageMakers::AddScenePage(pages, sceneSettings, GetPageTitle(), GetPageSize());
}

const std::vector<SceneSettingsType*>& SceneSettingsType::GetRegisteredTypes()
{
    return SettingsTypeRegistry();
}

void EnvironmentSceneSettingsType::AddDependencies(std::vector<ObjectAccessor>& nodes,
                                                   QuorvelSceneSettingsAccessor sceneSettings)
{
    // Disallowed meshes matter only while meshes are exported, and are added without the null
    // check used below.
    if (sceneSettings.GetExportMeshes()) {
        for (int i = 0; i < sceneSettings.GetDisallowedMeshesCount(); ++i)
            nodes.push_back(sceneSettings.GetDisallowedMeshes(i));
    }
    for (ObjectAccessor node : {sceneSettings.GetEnvironmentFarObject(), sceneSettings.GetShadowPlaneObject()}) {
        if (node.node)
            nodes.push_back(node);
    }
}

}  // namespace Quorvel
