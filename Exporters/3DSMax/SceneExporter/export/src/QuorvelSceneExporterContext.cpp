/*
 * Runs a scene export from the host's node tree to the saved scene, model and user data files.
 * RunExport builds the object tree, has the root's type turn it into exported objects, lets those
 * write into named in-memory documents, and then maps each document name to a path and saves.
 * Failures reported along the way collect in unwrittenFiles, which decides both whether the
 * documents are saved and what RunExport returns. The context also owns the geometries made for
 * meshes, drives the progress displays, and checks names against this export and earlier ones. The
 * naming functions at the end are shared by these steps, so that a reference and the file it means
 * agree.
 */
#include "export/QuorvelSceneExporterContext.h"

#include <OgreMaterialManager.h>
#include <wx/filefn.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "MaxSdk/INode.h"
#include "MaxSdk/Interface.h"
#include "dialogs/ProgressDialog.h"
#include "export/DetectableObjectType.h"
#include "export/EarlierExports.h"
#include "export/ExportNaming.h"
#include "export/ExportedObject.h"
#include "foundation/ExporterDocumentSet.h"
#include "export/ExporterHandler.h"
#include "export/ObjectTypes.h"
#include "foundation/FilePaths.h"
#include "foundation/LogScope.h"
#include "foundation/Logging.h"
#include "foundation/XmlDataDocument.h"
#include "materials/TextureFileRecord.h"
#include "mesh/GeometryState.h"
#include "renderer/QuorvelResourceManager.h"
#include "settings/PluginMaterialInterface.h"
#include "settings/QuorvelMaterialAccessors.h"

namespace Quorvel {

namespace {

// These names are keys in the document set, not file names. The user data key is also used as a
// prefix: followed by a model or material name it identifies that one's own user data document,
// while a model's main document is keyed by the bare model name.
const char* const sceneDataDocumentName = "___sceneDataDocument___";
const char* const userDataDocumentName = "___userDataDocument___";

// RunExport builds the root from a default ObjectAccessor, so comparing with a default one
// recognises it.
bool IsSceneRoot(const ExportableObject& object)
{
    return object.node == ObjectAccessor();
}

bool IsHiddenInHost(ObjectAccessor object)
{
    INode* node = object.node;
    // The scene root has no node and counts as visible.
    if (!node)
        return false;
    if (node->IsNodeHidden())
        return true;
    // A node can be visible itself and still be hidden by its layer. The cast gives null for a
    // missing reference too, which then counts as not hidden.
    auto* layer = dynamic_cast<ILayer*>(node->GetReference(NODE_LAYER_REF));
    return layer && layer->IsHidden();
}

// A plug-in material that asks for its own user data file and has user data to put there.
bool HasSeparateUserData(const MaterialReference& reference)
{
    if (!reference.material || !IsPluginMaterial(reference.material))
        return false;
    QuorvelMaterialAccessor material(reference.material);
    // Asking for a separate file is not enough: with ID, reference and text all empty there is
    // nothing to write, and no document is made.
    return material.GetExportToSeparateFile() &&
           (!material.GetID().empty() || !material.GetUserDataReference().empty() || !material.GetUserData().empty());
}

}  // namespace

QuorvelSceneExporterContext::QuorvelSceneExporterContext(ExporterHandler* exporterHandler,
                                                         QuorvelSceneSettingsAccessor scene,
                                                         const SceneExportSettings& settings,
                                                         std::uint32_t contextFlags)
    : ExporterContext(exporterHandler, scene, settings), flags(contextFlags)
{
}

// The list holds each geometry once, because OwnGeometry filters repeats through the set, so
// nothing is deleted twice here.
QuorvelSceneExporterContext::~QuorvelSceneExporterContext()
{
    for (GeometryStateBase* geometry : ownedGeometries)
        delete geometry;
}

// Hands the geometry's lifetime to the context. Null and already owned pointers are ignored; the
// set answers ownership queries while the list keeps the order of arrival.
void QuorvelSceneExporterContext::OwnGeometry(GeometryStateBase* geometry)
{
    if (geometry && ownedGeometrySet_.insert(geometry).second)
        ownedGeometries.push_back(geometry);
}

bool QuorvelSceneExporterContext::OwnsGeometry(const GeometryStateBase* geometry) const
{
    return ownedGeometrySet_.count(geometry) != 0;
}

// Frees a geometry before the context ends, as GetOrCreateGeometry does with a submesh's geometry
// once it is merged. An owned one must leave both the set and the list first, or the destructor
// would delete it again. No mesh record may still point to it, since ExportMeshes reads the
// geometry of its records.
void QuorvelSceneExporterContext::DeleteGeometry(GeometryStateBase* geometry)
{
    if (!geometry)
        return;
    if (ownedGeometrySet_.erase(geometry))
        ownedGeometries.erase(std::remove(ownedGeometries.begin(), ownedGeometries.end(), geometry),
                              ownedGeometries.end());
    delete geometry;
}

// Besides logging, this makes the export count as failed: one entry in the list keeps RunExport
// from saving the documents and makes it return false.
void QuorvelSceneExporterContext::ReportUnwrittenFile(const wxString& path, const wxString& reason)
{
    unwrittenFiles.push_back(path);
    if (reason.empty())
        LogFailureMessage("Could not write %s", path.utf8_str().data());
    else
        LogFailureMessage("Could not write %s: %s", path.utf8_str().data(), reason.utf8_str().data());
}

wxString QuorvelSceneExporterContext::AddModelName(const wxString& modelName)
{
    auto taken = [this](const wxString& name) {
        return std::find(modelNames.begin(), modelNames.end(), name) != modelNames.end();
    };
    wxString name = modelName;
    // Each candidate is built from the original name, not from the previous candidate, and is
    // tested in turn. With "tree" and "tree_1" taken, a further "tree" becomes "tree_2".
    for (int suffix = 1; taken(name); ++suffix)
        name = wxString::Format("%s_%d", modelName, suffix);
    if (name != modelName)
        LogMessage(0, "A second model is named %s: it is written as %s", modelName.utf8_str().data(),
                   name.utf8_str().data());
    modelNames.push_back(name);
    return name;
}

// Decides whether the object is left out as an item of its own; ShouldSkipChildren decides about
// its children separately. The root test comes first because the root has no node for the later
// tests to judge.
bool QuorvelSceneExporterContext::ShouldSkipObject(const ExportableObject& object)
{
    if (IsSceneRoot(object))
        return false;
    if (!object.settings.object)
        return true;
    // A child its parent's type owns is that type's to export, so passing it here as well would
    // handle it twice.
    if (object.parent && object.parent->type && object.parent->type->OwnsChild(object))
        return true;
    if (sceneSettings.GetIgnoreHiddenObjects() && IsHiddenInHost(object.node))
        return true;
    // Submeshes are merged into their parent's geometry by GetOrCreateGeometry and get no entry of
    // their own.
    if (object.type && object.type->GetDescriptor().IsSubmesh())
        return true;
    if (object.type == &IgnoreObjectType::GetInstance())
        return true;
    return ObjectAccessor::IsInternalObject(object.node);
}

bool QuorvelSceneExporterContext::ShouldSkipChildren(const ExportableObject& object)
{
    if (IsSceneRoot(object))
        return false;
    if (!object.settings.object)
        return true;
    if (object.settings.GetIgnoreChildren())
        return true;
    return object.type && object.type->GetDescriptor().OwnsChildren();
}

// Counts the descendants, not the object itself. A skipped child takes its whole branch out of the
// count. A root with two exported children, one of which has three exported children, gives 2 + 3
// = 5.
int QuorvelSceneExporterContext::CountSceneObjects(const ExportableObject& object)
{
    if (ShouldSkipChildren(object))
        return 0;
    int count = 0;
    for (const ExportableObjectPtr& child : object.children) {
        if (ShouldSkipObject(*child))
            continue;
        count += child->settings.object != nullptr ? 1 + CountSceneObjects(*child) : 1;
    }
    return count;
}

void QuorvelSceneExporterContext::SetupProgress(ExportableObject& root)
{
    // A calculator is added only for a stage the settings enable. The pointers of the others are
    // not set here, so code that advances them has to test for null first.
    sceneObjectProgress = progress.AddCalculator("scene object");
    sceneObjectProgress->count = static_cast<float>(CountSceneObjects(root));
    if (sceneSettings.GetExportMeshes() &&
        (sceneSettings.GetExportBinaryMeshes() || sceneSettings.GetExportTextMeshes()))
        meshProgress = progress.AddCalculator("mesh");
    if (sceneSettings.GetExportMaterials())
        materialProgress = progress.AddCalculator("material");
    if (sceneSettings.GetCopyBitmaps())
        bitmapProgress = progress.AddCalculator("bitmap");
    progress.AddListener(this);
    // The host's progress bar shows the run as well as the progress dialog, for runs without a dialog.
    GetCOREInterface()->ProgressStart("Quorvel Scene Exporter");
}

void QuorvelSceneExporterContext::AddSceneObjectProgress()
{
    if (sceneObjectProgress)
        sceneObjectProgress->AddProgress(1.0f);
}

void QuorvelSceneExporterContext::FinishProgress()
{
    // Clearing the pointers turns a later AddSceneObjectProgress into a no-op instead of a call on
    // a finished calculator.
    sceneObjectProgress = meshProgress = materialProgress = bitmapProgress = nullptr;
    progress.Finish();
    GetCOREInterface()->ProgressEnd();
}

void QuorvelSceneExporterContext::OnProgressChanged(ProgressCalculator* calculator)
{
    const float fraction = calculator->GetProgress();
    // The percentage covers the whole run, while fraction covers only the calculator that changed.
    // The cast truncates, so 0.999 shows as 99 and 100 appears only at the very end.
    const int percent = static_cast<int>(progress.GetProgress() * 100.0f);
    progressLine.Make(calculator->GetUtf8Name(), calculator->count, fraction);
    const std::string& line = progressLine.Text();
    if (ProgressDialog::activeDialog)
        ProgressDialog::activeDialog->SetProgress(progress.GetProgress(), fraction, progressLine.Line());
    if (!line.empty() && AnyLogListenerTakes(2)) DispatchUtf8LogMessage(2, line);
    GetCOREInterface()->ProgressUpdate(percent, TRUE, line.c_str());
}

bool QuorvelSceneExporterContext::RunExport(const wxString& path, bool selectedOnly)
{
    LogScope scope("QuorvelSceneExporterContext::RunExport(%s, %d)", path.utf8_str().data(), selectedOnly ? 1 : 0);
    // Failures of a previous run on this context would otherwise block the saving of this one.
    unwrittenFiles.clear();

    LogMessage(3, "Building scene graph");
    ExportableObjectPtr root(new ExportableObject);
    root->Build(ObjectAccessor(), *this);

    LogMessage(3, "Resolving dependencies");
    root->ResolveDependencies(*this);
    // A mesh export names its one mesh after its file.
    if (dynamic_cast<QuorvelSceneExporterHandler*>(handler)) ReserveSceneNames(*root);

    // Selection is applied after names are reserved, so unselected objects keep their claim and a
    // selected-only export names its objects as a full one would.
    if (selectedOnly) {
        LogMessage(3, "Getting selected objects");
        KeepSelectedObjects(*root);
    }

    // These materials are exported even when no object uses them.
    for (int i = 0; i < sceneSettings.GetAdditionalMaterialsCount(); ++i) {
        std::vector<MaterialReference> references;
        sceneSettings.GetAdditionalMaterials(i).GetMaterials(references);
        for (const MaterialReference& reference : references)
            AddMaterial(reference);
    }

    std::unique_ptr<ExportedObject> exported;
    // Without a type on the root nothing is converted or saved, and the run goes straight to its
    // cleanup.
    if (root->type)
        exported.reset(root->type->CreateExportedObject(root, *this));

    if (exported) {
        LogMessage(3, "Converting exported objects to documents");
        auto newDocument = [] { return ExporterDocumentSet::DocumentPtr(new XmlDataDocument); };
        const bool separateUserData = sceneSettings.GetExportUserDataToSeparateFile();
        ExporterDocumentSet documents;
        if (separateUserData) {
            for (const wxString& modelName : modelNames)
                documents.AddDocument(userDataDocumentName + modelName, newDocument());
            documents.AddDocument(userDataDocumentName, newDocument());
        }
        std::vector<MaterialReference> separateMaterials;
        // The materials and model names are read only now, after CreateExportedObject, because the
        // conversion may still add to them.
        for (const MaterialReference& reference : materials) {
            if (HasSeparateUserData(reference)) {
                separateMaterials.push_back(reference);
                documents.AddDocument(userDataDocumentName + GetMaterialName(reference), newDocument());
            }
        }
        for (const wxString& modelName : modelNames)
            documents.AddDocument(modelName, newDocument());
        // Write receives nothing but this set, so the documents for models and user data are
        // registered before it is called.
        documents.PushDocument(sceneDataDocumentName, newDocument());
        exported->Write(documents);

        ExporterDocumentSet::DocumentPaths paths;
        ExporterDocumentSet::DocumentPtr sceneDocumentData = documents.GetDocument(sceneDataDocumentName);
        // An empty scene document gets no path, which also turns off the reading back of the scene
        // file below.
        if (sceneDocumentData && !sceneDocumentData->IsEmpty())
            paths[sceneDataDocumentName] = path;
        if (separateUserData)
            paths[userDataDocumentName] = JoinPath(GetDirectory(path), MakeUserDataFileName(GetFileName(path, true)));
        for (const wxString& modelName : modelNames) {
            paths[modelName] = JoinPath(exportSettings.modelDirectory, MakeModelFileName(modelName));
            if (separateUserData)
                paths[userDataDocumentName + modelName] =
                    JoinPath(exportSettings.modelDirectory, MakeUserDataFileName(modelName));
        }
        for (const MaterialReference& reference : separateMaterials) {
            // The key has to equal the one the document was added under, so both places build it
            // from GetMaterialName.
            const wxString name = GetMaterialName(reference);
            paths[userDataDocumentName + name] =
                JoinPath(exportSettings.materialDirectory, MakeUserDataFileName(MakeMaterialFileName(name)));
        }

        // The scene and its models name the files written before them: an earlier scene is kept, whole
        // and still naming whole files, when any of those could not be written.
        if (unwrittenFiles.empty()) {
            LogMessage(3, "Saving documents");
            std::vector<wxString> reasons;
            const std::vector<wxString> failed = documents.SaveDocuments(paths, &reasons);
            // The two lists run in parallel: reasons[i] explains failed[i].
            for (std::size_t i = 0; i < failed.size(); ++i)
                ReportUnwrittenFile(failed[i], reasons[i]);
        } else if (paths.count(sceneDataDocumentName)) {
            // Here no document is saved, neither the scene nor its models, and the scene is
            // reported as the file that is missing.
            ReportUnwrittenFile(path, "files it names could not be written");
        }
        // The scene is read back from disk, so this waits until all writes succeeded; otherwise
        // the file at this path could be the one from an earlier export.
        if (paths.count(sceneDataDocumentName) && unwrittenFiles.empty()) nameCheck.ReadSceneFile(path);
        CheckUsedNames();
        CheckEarlierExports(path);
    }

    FinishProgress();
    // The exported objects were created from the tree under root, so they are released before it.
    exported.reset();
    root.reset();
    return unwrittenFiles.empty();
}

void QuorvelSceneExporterContext::CheckUsedNames() const
{
    // What the export leaves to the user (materials, binary meshes or bitmaps it does not write) is not
    // checked.
    std::set<ExportedNameCheck::Kind> checked;
    if (sceneSettings.GetExportMaterials()) {
        // Bitmaps that are not copied are left to the user, so ordinary textures are checked only
        // under the nested condition.
        checked.insert({ExportedNameCheck::MATERIAL, ExportedNameCheck::RENDER_TEXTURE});
        if (sceneSettings.GetCopyBitmaps()) checked.insert(ExportedNameCheck::TEXTURE);
    }
    if (sceneSettings.GetExportMeshes() && sceneSettings.GetExportBinaryMeshes())
        checked.insert({ExportedNameCheck::MESH, ExportedNameCheck::SKELETON});
    // The callback is asked about a name and returns true when it can be found outside this
    // export, in the running renderer or its resource files.
    nameCheck.Report(checked, [](ExportedNameCheck::Kind kind, const wxString& name) {
        if (kind == ExportedNameCheck::MATERIAL) {
            Ogre::MaterialManager* materials = Ogre::MaterialManager::getSingletonPtr();
            const Ogre::MaterialPtr found =
                materials ? materials->getByName(name.utf8_string(), Ogre::RGN_AUTODETECT) : Ogre::MaterialPtr();
            // A material in the converter's own group is no proof that the name exists elsewhere,
            // because that group serves the temporary objects of the conversion.
            return found && found->getGroup() != ConverterGroup();
        }
        // Only the scene makes render textures.
        if (kind == ExportedNameCheck::RENDER_TEXTURE) return false;
        // The lookup takes its argument by reference and can leave the path of an extracted file
        // in it, so it works on a copy. Only the file's existence matters, and an extracted one is
        // deleted again.
        wxString file = name;
        bool extracted = false;
        if (!QuorvelResourceManager::FindResourceFile(file, extracted)) return false;
        if (extracted) wxRemoveFile(file);
        return true;
    });
}

void QuorvelSceneExporterContext::CheckEarlierExports(const wxString& path) const
{
    // Only what the export wrote can meet what earlier exports left.
    const auto folders = [](std::initializer_list<wxString> paths) {
        // Normalising and adding the separator makes different spellings of one folder equal, so
        // the set holds it once when, for example, scene and materials share a directory.
        std::set<wxString> normalised;
        for (const wxString& folder : paths)
            if (!folder.empty()) normalised.insert(AddTrailingSeparator(NormalizePath(folder)));
        return normalised;
    };
    const bool wroteMeshes = sceneSettings.GetExportMeshes() && sceneSettings.GetExportBinaryMeshes();
    // The scripts and the scene just written are passed along so that they can be told apart from
    // files of earlier exports.
    std::vector<wxString> ownFiles = writtenScripts;
    ownFiles.push_back(path);
    const EarlierExports earlier(wroteMeshes ? folders({GetDirectory(path)}) : std::set<wxString>(),
                                 writtenScripts.empty() ? std::set<wxString>()
                                                        : folders({GetDirectory(path), GetDirectory(exportSettings.materialFilePath),
                                                                   exportSettings.materialDirectory}),
                                 ownFiles);
    // The entities each mesh file is written for, named as the scene names them.
    std::map<wxString, std::set<wxString>> writtenFor;
    // One mesh file can serve several entities, since GetOrCreateGeometry returns an existing
    // geometry for an equal one; hence a set of entities per file.
    for (const MeshRecord& record : meshes)
        writtenFor[GetMeshFileName(*record.object, false, false)].insert(GetNodeName(record.object->node, true));
    nameCheck.ReportDefinedElsewhere([&](ExportedNameCheck::Kind kind, const wxString& name) {
        if (kind == ExportedNameCheck::MATERIAL) return earlier.ScriptsDefining(name);
        std::vector<wxString> others;
        // An earlier scene that uses the mesh for an entity it is written for again is no
        // conflict. If the file is written for A, and earlier scenes use it for A and B, only B is
        // reported.
        for (const EarlierExports::MeshUser& user : earlier.MeshUsers(name))
            if (!writtenFor[name].count(user.entity)) others.push_back("entity '" + user.entity + "' of " + user.scene);
        return others;
    });
}

wxString QuorvelSceneExporterContext::GetNodeName(ObjectAccessor object, bool fullName) const
{
    return sceneSettings.GetNodeNamePrefix() + object.GetName(fullName);
}

wxString QuorvelSceneExporterContext::GetMaterialName(const MaterialReference& reference) const
{
    // ReserveObjectNames passes the same prefix, fallback name and parent setting when it reserves
    // material names; the two calls must stay alike, or reserved and claimed names would differ.
    return ClaimMaterialName(names.materials, sceneSettings.GetMaterialNamePrefix(), reference,
                             exportSettings.noMaterialName, sceneSettings.GetIncludeParentMaterialName());
}

wxString QuorvelSceneExporterContext::GetMeshFileName(const ExportableObject& object, bool textForm,
                                                      bool withDirectory) const
{
    // The directory is joined by plain concatenation, so meshDirectory must already end in a
    // separator. Without it the result is the bare name by which scenes and meshes refer to the
    // file.
    return (withDirectory ? exportSettings.meshDirectory : wxString()) +
           MakeMeshFileName(object.meshInfo.meshName, textForm);
}

wxString QuorvelSceneExporterContext::GetSkeletonFileName(const ExportableObject& object, bool textForm,
                                                          bool withDirectory, const wxString& skeletonName) const
{
    // An empty skeletonName stands for the object's main skeleton; ExportMesh passes a name only
    // for the separate ones.
    return (withDirectory ? exportSettings.meshDirectory : wxString()) +
           MakeSkeletonFileName(skeletonName.empty() ? object.meshInfo.skeletonName : skeletonName, textForm);
}

}  // namespace Quorvel
