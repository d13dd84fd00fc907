/*
 * Runs an export through a context built over the handler's own settings and, for the mesh
 * handler, merges the geometry of the object tree into one mesh. ExportScene walks the tree twice:
 * pass 0 only picks the object that goes first, and pass 1 merges the others into it. The merged
 * geometry and the object pointers carry state between the passes. Initialize clears them, so a
 * reused handler needs it before each export.
 */
#include "export/DetectableObjectType.h"
#include "export/ExportableObject.h"
#include "export/ExporterHandler.h"
#include "export/ObjectTypes.h"
#include "export/QuorvelSceneExporterContext.h"
#include "foundation/FilePaths.h"
#include "mesh/GeometryState.h"

namespace Quorvel {

namespace {

// The export proper of both handlers: one context over the handler's settings, run once.
bool RunExportContext(ExporterHandler& handler)
{
    QuorvelSceneExporterContext context(&handler, handler.sceneSettings, handler.exportSettings, 0);
    return context.RunExport(handler.filePath, handler.exportSelected);
}

}  // namespace

bool QuorvelSceneExporterHandler::RunExport()
{
    return RunExportContext(*this);
}

bool QuorvelMeshExporterHandler::RunExport()
{
    return RunExportContext(*this);
}

bool QuorvelMeshExporterHandler::Initialize(const wxString& path, bool selected, QuorvelSceneSettingsAccessor scene)
{
    mergedGeometry = nullptr;
    primaryObject = autoLodObject = manualLodObject = nullptr;
    return ExporterHandler::Initialize(path, selected, scene);
}

void QuorvelMeshExporterHandler::ExportScene(ExportableObject& root, QuorvelSceneExporterContext& context)
{
    context.SetupProgress(root);
    context.ExportSceneItems(nullptr);
    CollectObjects(root, context, 0);
    // An object with its own LOD objects wins over one with generated levels. The choice matters
    // because only the first merged object gives its levels to the mesh record. With neither, pass
    // 1 starts the mesh from the first object that yields geometry.
    primaryObject = manualLodObject ? manualLodObject : autoLodObject;
    if (primaryObject)
        MergeObjectGeometry(*primaryObject, context);
    CollectObjects(root, context, 1);
    if (mergedGeometry)
        mergedGeometry->ApplyNodeTransform();
    context.AssignMeshNames();
    context.ExportMaterials();
    context.ExportMeshes();
}

void QuorvelMeshExporterHandler::CollectObjects(ExportableObject& object, QuorvelSceneExporterContext& context,
                                                int pass)
{
    if (context.ShouldSkipChildren(object))
        return;
    for (const ExportableObjectPtr& child : object.children) {
        if (object.type && object.type->OwnsChild(*child))
            continue;
        // False means the object was skipped, and its whole subtree is then left out too.
        if (CollectChildObjects(*child, context, pass))
            CollectObjects(*child, context, pass);
    }
}

bool QuorvelMeshExporterHandler::CollectChildObjects(ExportableObject& object, QuorvelSceneExporterContext& context,
                                                     int pass)
{
    if (context.ShouldSkipObject(object))
        return false;
    // Progress advances in the second pass only, or each object would count twice.
    if (pass == 1)
        context.AddSceneObjectProgress();
    if (object.type == &MeshObjectType::GetInstance() || object.type == &SubmeshObjectType::GetInstance())
        AddObjectGeometry(object, context, pass);
    for (const ExportableObjectPtr& attached : object.attachedChildren)
        CollectChildObjects(*attached, context, pass);
    return true;
}

void QuorvelMeshExporterHandler::AddObjectGeometry(ExportableObject& object, QuorvelSceneExporterContext& context,
                                                   int pass)
{
    if (pass == 1) {
        if (&object != primaryObject)
            MergeObjectGeometry(object, context);
        return;
    }
    // Pass 0 only notes candidates, and the first of each kind stays. A generate setting of 2
    // defers to the scene's setting. An object that qualifies here returns early and is not
    // considered as a manual LOD object, even if another already holds the automatic place.
    if (object.settings.GetLODType() != 1) {
        const int generate = object.settings.GetGenerateLOD();
        if (generate == 1 || (generate == 2 && context.sceneSettings.GetGenerateLOD())) {
            if (!autoLodObject)
                autoLodObject = &object;
            return;
        }
    }
    if (!object.meshInfo.lodObjects.empty() && !manualLodObject)
        manualLodObject = &object;
}

void QuorvelMeshExporterHandler::MergeObjectGeometry(ExportableObject& object, QuorvelSceneExporterContext& context)
{
    QuorvelSceneExporterContext::LodGeometries lodGeometries;
    GeometryStateBase* geometry = context.GetOrCreateGeometry(object, nullptr, &lodGeometries, mergedGeometry);
    if (!geometry)
        return;
    // Later objects are absorbed into the existing geometry, so their own is deleted straight away
    // and no second mesh record is made.
    if (mergedGeometry) {
        mergedGeometry->Merge(*geometry, context.sceneSettings.GetAlwaysCreateNewSubmeshesWhenMerging());
        context.DeleteGeometry(geometry);
        return;
    }
    mergedGeometry = geometry;
    // The context deletes the merged geometry and its levels once, whoever made them.
    context.OwnGeometry(geometry);
    for (const QuorvelSceneExporterContext::LodGeometry& lod : lodGeometries) {
        lod.second->ApplyNodeTransform();
        context.OwnGeometry(lod.second);
    }
    object.meshInfo.meshName = GetFileNameWithoutExtension(filePath);
    QuorvelSceneExporterContext::MeshRecord record;
    record.object = &object;
    record.geometry = geometry;
    record.lodGeometries = lodGeometries;
    context.meshes.push_back(record);
}

}  // namespace Quorvel
