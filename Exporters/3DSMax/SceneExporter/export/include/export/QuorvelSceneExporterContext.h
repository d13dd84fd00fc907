#pragma once

#include <wx/string.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "MaxSdk/TimeValue.h"
#include "export/ExportNames.h"
#include "export/ExportedNameCheck.h"
#include "export/ExporterContext.h"
#include "export/GeometryReuseIndex.h"
#include "plugin/ProgressCalculator.h"
#include "plugin/ProgressLine.h"
#include "settings/MaterialReference.h"
#include "settings/MaterialReferenceList.h"
#include "settings/ObjectAccessor.h"
#include "settings/QuorvelObjectSettingsAccessor.h"

namespace Quorvel {

class ExportedObject;
class GeometryStateBase;
class QuorvelNodeAnimationSettingsAccessor;
class QuorvelRenderTextureAccessor;
class QuorvelSceneDocument;
class QuorvelSceneDocument_Item;
class QuorvelSceneDocument_MovableObject;
struct RenderTextureUse;
struct TextureFileRecord;

// One node animation as the export samples it. Times are host ticks (4800 a second).
struct SampledNodeAnimation {
    wxString name;
    TimeValue start = 0;
    TimeValue end = 0;
    float timeScale = 1.0f;
    bool copyFirstKeyToLast = false;
    // Seconds between samples; never 0 after Load.
    float sampleInterval = 0.25f;
    bool useAnimationStartTime = false;

    // The animation's own interval, else the object's, else the global one, else a quarter second.
    void Load(QuorvelNodeAnimationSettingsAccessor animation, float objectSampleInterval,
              float globalSampleInterval);
};

// The state of one export run: builds the exportable tree, lets the root's type convert it into the
// scene document, geometries, materials and meshes, writes them and saves the documents. It owns
// every material reference, mesh record and geometry state it collects. The scene views build one
// without a handler to reuse the conversions, without running it.
class QuorvelSceneExporterContext : public ExporterContext, public ProgressCalculator::ProgressChangeListener {
public:
    // A level of detail of a mesh: its object and geometry.
    using LodGeometry = std::pair<ExportableObject*, GeometryStateBase*>;
    using LodGeometries = std::vector<LodGeometry>;

    // One mesh to write: the object, its geometry, its manual levels in the order of the object's
    // level list, and the item text that receives the mesh file name (null when none waits).
    struct MeshRecord {
        ExportableObject* object = nullptr;
        GeometryStateBase* geometry = nullptr;
        LodGeometries lodGeometries;
        wxString* meshFileTarget = nullptr;
    };

    enum Flags : std::uint32_t {
        // Every material is collected, whatever the material filters say (the scene views).
        COLLECT_ALL_MATERIALS = 0x1
    };

    // The handler is null when the scene views make the context; the export settings are borrowed.
    QuorvelSceneExporterContext(ExporterHandler* handler, QuorvelSceneSettingsAccessor sceneSettings,
                                const SceneExportSettings& exportSettings, std::uint32_t flags);
    ~QuorvelSceneExporterContext() override;

    // The whole run into the path. False when a file of the export could not be written (each is
    // named at level 0 when it fails).
    bool RunExport(const wxString& path, bool selectedOnly);

    // Whether the object is not exported by itself (the scene root never is skipped).
    bool ShouldSkipObject(const ExportableObject& object) override;
    // Whether the object's children are not visited.
    bool ShouldSkipChildren(const ExportableObject& object) override;

    // Progress: the categories "scene object", "mesh", "material" and "bitmap" below the root.
    void SetupProgress(ExportableObject& root);
    // The objects below the object that the export visits.
    int CountSceneObjects(const ExportableObject& object);
    // Drops the categories and reports the root complete.
    void FinishProgress();
    void OnProgressChanged(ProgressCalculator* calculator) override;
    // Adds one unit to the "scene object" category (when it exists).
    void AddSceneObjectProgress();

    // Scene items and attributes.
    // Stores the document (null for a mesh export) and fills its root attributes and scene-level items.
    void ExportSceneItems(QuorvelSceneDocument* document);
    void SetItemAttributes(QuorvelSceneDocument_Item& item, ObjectAccessor object,
                           QuorvelObjectSettingsAccessor settings);
    void SetMovableObjectAttributes(QuorvelSceneDocument_MovableObject& item, ObjectAccessor object,
                                    QuorvelObjectSettingsAccessor settings);
    // The node animations of the object into a node item or a sky item.
    void ExportNodeAnimations(QuorvelSceneDocument_Item& item, const ExportableObject& object);
    // Appends a model file name to the model documents of the run. A name already in the list gets
    // "_1", "_2", ... (logged); the name to use is returned.
    wxString AddModelName(const wxString& modelName);

    // Names. A material or render texture whose name another one has already gets a numbered suffix.
    wxString GetMaterialName(const MaterialReference& reference) const;
    wxString GetRenderTextureName(QuorvelRenderTextureAccessor renderTexture) const;
    wxString GetNodeName(ObjectAccessor object, bool fullName) const;
    wxString GetMeshFileName(const ExportableObject& object, bool textForm, bool withDirectory) const;
    wxString GetSkeletonFileName(const ExportableObject& object, bool textForm, bool withDirectory,
                                 const wxString& skeletonName) const;

    // Geometry and mesh files.
    // The object's geometry, its submesh materials and its manual levels; an equal geometry collected
    // earlier when instance checking allows it; null when the object yields no geometry. Every
    // geometry it makes is owned by the context.
    GeometryStateBase* GetOrCreateGeometry(ExportableObject& object, std::vector<MaterialReference>* materials,
                                           LodGeometries* lodGeometries, GeometryStateBase* mergeParent);
    // The OGRE resource group every mesh is built in, its temporary resources removed after each mesh;
    // the placeholder materials its meshes name there define nothing.
    static const std::string& ConverterGroup();
    // Settles, in scene order, the mesh, skeleton and material names of every mesh object below the
    // object that the export of the whole scene writes, so that an object's files and materials are
    // named alike whether it is exported alone or with the rest of its scene.
    void ReserveSceneNames(const ExportableObject& object);
    void AssignMeshNames();
    // The mesh name of the object's mesh in this export: the wanted one unless another object's mesh
    // has it or its file name (then numbered, with a warning); the object keeps the name it got first.
    wxString ClaimMeshName(const ExportableObject& object, const wxString& wanted);
    void ExportMeshes();
    void ExportMesh(MeshRecord& record);
    // Whether the object's mesh is written (ExportMeshes on and the node not disallowed).
    bool IsMeshExported(const ExportableObject& object) const;

    // Materials, render textures and bitmaps.
    void AddMaterial(const MaterialReference& reference);
    // False when there was no material to write.
    bool ExportMaterials();
    void CopyBitmaps(const std::set<TextureFileRecord>& bitmaps);
    // Tells the name check the image files and render textures that the written materials name.
    void UseTextureNames(const std::map<std::string, std::set<TextureFileRecord>>& filesByMaterial);
    // The render texture items of the exported materials.
    void ExportRenderTexturesAndBitmaps(QuorvelSceneDocument& document);

    // Geometry ownership: each geometry state is deleted once, by the context's destructor or here.
    void OwnGeometry(GeometryStateBase* geometry);
    bool OwnsGeometry(const GeometryStateBase* geometry) const;
    // Deletes the geometry now (a merged child); it leaves the owned list.
    void DeleteGeometry(GeometryStateBase* geometry);

    // Warns for each material, mesh and skeleton the written files use that nothing defines.
    void CheckUsedNames() const;
    // Warns for each mesh file the export to the path replaced that an earlier scene beside it gives
    // another entity, and each material it defines that another script defines too.
    void CheckEarlierExports(const wxString& path) const;
    // A file of the export that could not be written: named at level 0, and RunExport gives false.
    void ReportUnwrittenFile(const wxString& path, const wxString& reason = wxString());

    ProgressCalculator progress;
    ProgressCalculator* sceneObjectProgress = nullptr;
    ProgressCalculator* meshProgress = nullptr;
    ProgressCalculator* materialProgress = nullptr;
    ProgressCalculator* bitmapProgress = nullptr;
    ProgressLine progressLine;
    // Not owned: the exported root holds it. Null in a mesh export.
    QuorvelSceneDocument* sceneDocument = nullptr;
    std::vector<GeometryStateBase*> ownedGeometries;
    // Model file names, one per model node, in the order the nodes were exported.
    std::vector<wxString> modelNames;
    std::vector<MeshRecord> meshes;
    std::uint32_t flags = 0;
    // In the order the export first met them.
    MaterialReferenceList materials;
    // The render textures the written materials show, with the technique, pass and unit of each use.
    std::vector<RenderTextureUse> renderTextureReferences;
    // The files that could not be written, in the order they failed.
    std::vector<wxString> unwrittenFiles;
    // The material scripts the export wrote.
    std::vector<wxString> writtenScripts;
    // The geometries of the mesh records so far, searched for one equal to a new geometry.
    GeometryReuseIndex geometryReuse;
    // The names given so far; naming is part of reading the scene, so the const name getters give
    // names too.
    mutable ExportNames names;
    // What the written files use and define, checked once they are written.
    ExportedNameCheck nameCheck;

private:
    void ReserveObjectNames(const ExportableObject& object);

    std::set<const GeometryStateBase*> ownedGeometrySet_;
};

}  // namespace Quorvel
