#include <OgreDataStream.h>
#include <OgreLogManager.h>
#include <OgreMeshManager.h>
#include <OgreMeshSerializer.h>
#include <OgreResourceGroupManager.h>
#include <OgreSkeletonManager.h>
#include <OgreSkeletonSerializer.h>
#include <OgreSubMesh.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <set>

#include "Files/ReplacingFile.h"
#include "MaxSdk/INode.h"
#include "OgreMeshCreator/BinaryFormatVersions.h"
#include "OgreMeshCreator/XMLMeshSerializer.h"
#include "OgreMeshCreator/XMLSkeletonSerializer.h"
#include "export/DetectableObjectType.h"
#include "export/ObjectTypes.h"
#include "export/QuorvelSceneExporterContext.h"
#include "foundation/FilePaths.h"
#include "foundation/LogScope.h"
#include "foundation/Logging.h"
#include "foundation/MaxSceneQueries.h"
#include "mesh/GeometryMeshCreator.h"
#include "mesh/GeometryState.h"
#include "mesh/MeshAnimationsEvaluator.h"
#include "plugin/QuorvelGlobalSettings.h"

namespace Quorvel {

namespace {

const std::string& ConverterGroup() { return QuorvelSceneExporterContext::ConverterGroup(); }
const std::string& ConversionMeshName() {
    static const std::string name = "conversionMesh";
    return name;
}

// Geometries equal within this distance are written once.
constexpr float ReuseTolerance = 0.001f;

bool SaysNo(const wxString& word) { return word.IsSameAs("no", false); }

// Whether the object's settings let its skeleton be written, not only linked or left out.
bool WritesSkeleton(const QuorvelObjectSettingsAccessor& settings) {
    const wxString exportSkeleton = settings.GetExportSkeleton();
    return !SaysNo(exportSkeleton) && !exportSkeleton.IsSameAs("linkOnly", false);
}

std::uint32_t CreationFlags(const ExportableObject& object, const GeometryStateBase* mergeParent,
                            const QuorvelSceneSettingsAccessor& scene, bool meshExported) {
    const QuorvelObjectSettingsAccessor& settings = object.settings;
    std::uint32_t flags = 0;
    if (scene.GetVertexColorWhite()) flags |= WhiteVertexColors;
    if (object.meshInfo.fastExport || !meshExported) flags |= NoVertexSharing;
    if ((mergeParent && !mergeParent->morpher.targets.empty()) || settings.GetAlwaysExportPoses())
        flags |= DisableMorpherModifier;
    if (mergeParent ? !mergeParent->skeleton.bones.empty() : !SaysNo(settings.GetExportSkeleton()))
        flags |= DisableSkinModifier;
    if (settings.GetRemoveBonesWithNoVertexInfluence()) flags |= RemoveUnusedBones;
    return flags;
}

GlobalSampleIntervals GlobalIntervals() {
    const QuorvelGlobalSettings& global = QuorvelGlobalSettings::GetInstance();
    return {global.vertexAnimationSampling.interval, global.skeletonAnimationSampling.interval};
}

// The node's object offset in export axes and units.
Matrix3 ObjectOffset(const ExportableObject& object, const SceneExportSettings& settings) {
    const DecomposedTransform offset = object.node.GetLocalTransform(settings.evaluationTime);
    return ObjectAccessor::ConvertTransform(offset, settings.upAxisConversion, settings.scaleFactor).matrix;
}

MeshCreationOptions ExportMeshCreationOptions(const QuorvelSceneSettingsAccessor& scene) {
    MeshCreationOptions options;
    options.exportVertexAnimations = true;
    options.alwaysSetMaterialName = true;
    options.exportBoneAssignments = true;
    options.exportPoses = true;
    // Later steps read the buffers back to write them.
    options.systemMemoryBuffers = true;
    options.submeshCustomName = scene.GetSubmeshCustomName();
    const wxString naming = scene.GetSubmeshNaming();
    if (naming == "material")
        options.submeshNaming = 1;
    else if (naming == "custom" && !options.submeshCustomName.empty())
        options.submeshNaming = 2;
    return options;
}

std::string Utf8(const wxString& text) { return text.utf8_string(); }

// OGRE's serializers log a dozen progress lines per file, each stamped and flushed: while a mesh or a
// skeleton is written, only warnings and errors reach the renderer's log.
class QuietOgreLog {
public:
    QuietOgreLog() {
        if (Ogre::LogManager* logs = Ogre::LogManager::getSingletonPtr()) log_ = logs->getDefaultLog();
        if (!log_) return;
        detail_ = log_->getLogDetail();
        log_->setLogDetail(Ogre::LL_LOW);
    }
    ~QuietOgreLog() {
        if (log_) log_->setLogDetail(detail_);
    }
    QuietOgreLog(const QuietOgreLog&) = delete;
    QuietOgreLog& operator=(const QuietOgreLog&) = delete;

private:
    Ogre::Log* log_ = nullptr;
    Ogre::LoggingLevel detail_ = Ogre::LL_NORMAL;
};

// OGRE's serializers write into a replacing file's handle through this stream. The file keeps the
// handle and closes it when it commits, so neither OGRE's close nor this stream's end closes it.
class ReplacingFileStream : public Ogre::FileHandleDataStream {
public:
    explicit ReplacingFileStream(FILE* handle) : FileHandleDataStream(handle, WRITE) {}
    ~ReplacingFileStream() override { mFileHandle = nullptr; }
    void close() override { mFileHandle = nullptr; }
};

// Writes through a file beside the target that is renamed over it only when every write and the close
// succeeded: OGRE's serializers do not check their writes, so a full disk would otherwise put a cut-short
// file in place of the earlier one. False, with the reason, when the file was not written; the earlier
// file is then whole. A scene writes one such file per mesh, so the rename does not wait for the disk.
bool WriteReplacing(const wxString& path, const std::function<void(const Ogre::DataStreamPtr&)>& write,
                    wxString& reason) {
    // A large mesh rewritten in place of its last export then reuses that export's cached pages.
    ReleaseCachedPages(Utf8(path));
    ReplacingFile file(Utf8(path));
    if (!file.IsOpen()) {
        reason = "it could not be created: " + wxString::FromUTF8(file.GetFailureReason());
        return false;
    }
    try {
        const QuietOgreLog quiet;
        write(std::make_shared<ReplacingFileStream>(file.GetStream()));
    } catch (const Ogre::Exception& e) {
        reason = wxString::FromUTF8(e.getDescription());
        return false;
    }
    if (file.Commit(ReplacingFile::Sync::Skip)) return true;
    reason = "it could not be written whole or renamed into place: " + wxString::FromUTF8(file.GetFailureReason());
    return false;
}

// Removes the temporary mesh and skeletons from OGRE however their writing ends.
class ConversionResources {
public:
    ~ConversionResources() {
        // A mesh that was never built is not the manager's to remove.
        if (mesh) {
            mesh.reset();
            Ogre::MeshManager::getSingleton().remove(ConversionMeshName(), ConverterGroup());
        }
        for (Ogre::SkeletonPtr& skeleton : skeletons) {
            if (!skeleton) continue;
            const std::string name = skeleton->getName();
            skeleton.reset();
            Ogre::SkeletonManager::getSingleton().remove(name, ConverterGroup());
        }
    }
    Ogre::MeshPtr mesh;
    // The main skeleton first, then the separate ones.
    std::vector<Ogre::SkeletonPtr> skeletons;
};

}  // namespace

bool QuorvelSceneExporterContext::IsMeshExported(const ExportableObject& object) const {
    return sceneSettings.AccessorIncludesObject(object.node);
}

GeometryStateBase* QuorvelSceneExporterContext::GetOrCreateGeometry(ExportableObject& object,
                                                                    std::vector<MaterialReference>* materialList,
                                                                    LodGeometries* lodGeometries,
                                                                    GeometryStateBase* mergeParent) {
    LogScope scope("QuorvelSceneExporterContext::GetOrCreateGeometry(%s)", Utf8(object.node.GetFullName()).c_str());
    const QuorvelObjectSettingsAccessor& settings = object.settings;
    MeshAnimationsEvaluator evaluator(&exportSettings);
    evaluator.Load(object.node, settings);

    auto geometry = std::make_unique<GeometryState>();
    geometry->exportOptions.LoadForExport(object.node, settings, object.meshInfo, sceneSettings);
    std::vector<SubmeshSettings> submeshSettings;
    if (settings.GetUseCustomSubmeshes()) settings.GetSubmeshSettings(submeshSettings);
    const std::uint32_t createFlags = CreationFlags(object, mergeParent, sceneSettings, IsMeshExported(object));
    if (!geometry->Create(object.node, exportSettings.upAxisConversion, exportSettings.scaleFactor,
                          exportSettings.evaluationTime, createFlags,
                          settings.GetUseCustomSubmeshes() ? &submeshSettings : nullptr))
        return nullptr;

    // Levels of detail are written as meshes of their own.
    if (lodGeometries) lodGeometries->reserve(lodGeometries->size() + object.meshInfo.lodObjects.size());
    for (const LodObject& level : object.meshInfo.lodObjects) {
        ExportableObjectPtr lodObject = FindExportableObject(level.object);
        if (!lodObject) continue;
        GeometryStateBase* lodGeometry = GetOrCreateGeometry(*lodObject, nullptr, nullptr, nullptr);
        if (!lodGeometry) continue;
        if (lodGeometries) lodGeometries->emplace_back(lodObject.get(), lodGeometry);
        meshes.push_back({lodObject.get(), lodGeometry, {}, nullptr});
    }

    evaluator.Evaluate(*geometry, settings, GlobalIntervals());
    geometry->PrepareAnimatedData(!SaysNo(settings.GetExportSkeleton()), settings.GetAlwaysExportPoses());
    geometry->AnimateBoundingVolumes(evaluator.sampleTimes, exportSettings.upAxisConversion,
                                     exportSettings.scaleFactor, settings.GetAnimatedRoot());

    for (const ExportableObjectPtr& child : object.submeshChildren) {
        GeometryStateBase* childGeometry = GetOrCreateGeometry(*child, nullptr, nullptr, geometry.get());
        if (!childGeometry) continue;
        geometry->Merge(*childGeometry, sceneSettings.GetAlwaysCreateNewSubmeshesWhenMerging());
        DeleteGeometry(childGeometry);
    }

    if (object.type && object.type->GetDescriptor().HasMesh()) {
        const Matrix3 offset = ObjectOffset(object, exportSettings);
        geometry->Transform(offset, NormalMatrix(offset));
    }
    // The node is written without its mirror, so the geometry of its entity takes it over, and a skin
    // is bound in the node's frame; a merged geometry follows the frame of the one it is merged into.
    if (!mergeParent) geometry->FitToWrittenNode();

    if (materialList) materialList->reserve(materialList->size() + geometry->submeshes.size());
    for (const GeometryStateSubmeshPtr& submesh : geometry->submeshes) {
        AddMaterial(submesh->material);
        if (materialList) materialList->push_back(submesh->material);
    }

    if (!mergeParent && sceneSettings.GetCheckMeshInstances() && settings.GetCheckMeshInstance() &&
        !sceneSettings.GetExportMeshesImmediately()) {
        for (; geometryReuse.filedRecords < meshes.size(); ++geometryReuse.filedRecords)
            geometryReuse.Add(meshes[geometryReuse.filedRecords].geometry);
        if (GeometryStateBase* equal = geometryReuse.FindEqual(*geometry, ReuseTolerance)) return equal;
    }
    // Every geometry made here belongs to the context, whatever the reuse setting.
    OwnGeometry(geometry.get());
    return geometry.release();
}

const std::string& QuorvelSceneExporterContext::ConverterGroup() {
    static const std::string name = "QuorvelMeshAndSkeletonConverter";
    return name;
}

wxString QuorvelSceneExporterContext::ClaimMeshName(const ExportableObject& object, const wxString& wanted) {
    return names.meshes.Claim(NamedThing(object.node.node), "object " + object.node.GetFullName(), wanted);
}

void QuorvelSceneExporterContext::ReserveSceneNames(const ExportableObject& object) {
    const bool exported = !ShouldSkipObject(object) || (object.parent && object.parent->type &&
                                                        object.parent->type->OwnsChild(object));
    if (exported && object.type == &MeshObjectType::GetInstance()) {
        // In the order the entity conversion names them: its levels of detail first.
        for (const LodObject& level : object.meshInfo.lodObjects)
            if (const ExportableObjectPtr lodObject = FindExportableObject(level.object)) ReserveObjectNames(*lodObject);
        ReserveObjectNames(object);
    }
    for (const ExportableObjectPtr& attached : object.attachedChildren) ReserveSceneNames(*attached);
    for (const ExportableObjectPtr& child : object.children) ReserveSceneNames(*child);
}

void QuorvelSceneExporterContext::ReserveObjectNames(const ExportableObject& object) {
    const std::string thing = NamedThing(object.node.node);
    const wxString description = "object " + object.node.GetFullName();
    const ExportableMeshSettings& meshInfo = object.meshInfo;
    names.meshes.Reserve(thing, description, meshInfo.meshName);
    if (WritesSkeleton(object.settings) && FindSkinOrPhysiqueModifier(object.node.node))
        names.skeletons.Reserve(thing, description,
                                meshInfo.skeletonName.empty() ? names.meshes.Find(thing) : meshInfo.skeletonName);
    std::vector<MaterialReference> references;
    MaterialReference(nullptr, object.node.node ? object.node.node->GetMtl() : nullptr).GetMaterials(references);
    if (references.empty()) references.emplace_back();
    for (const MaterialReference& reference : references)
        ReserveMaterialName(names.materials, sceneSettings.GetMaterialNamePrefix(), reference,
                            exportSettings.noMaterialName, sceneSettings.GetIncludeParentMaterialName());
}

void QuorvelSceneExporterContext::AssignMeshNames() {
    // The record whose object names each geometry: the first that has a mesh name of its own, else the
    // first.
    std::map<const GeometryStateBase*, const MeshRecord*> namers;
    for (const MeshRecord& record : meshes) {
        const MeshRecord*& namer = namers[record.geometry];
        if (!namer || (namer->object->settings.GetMeshName().empty() && !record.object->settings.GetMeshName().empty()))
            namer = &record;
    }
    const wxString prefix = sceneSettings.GetMeshAndSkeletonNamePrefix();
    std::map<const GeometryStateBase*, wxString> names;
    for (const MeshRecord& record : meshes) {
        wxString& name = names[record.geometry];
        if (!name.empty()) continue;
        const ExportableObject& namer = *namers[record.geometry]->object;
        const wxString custom = namer.settings.GetMeshName();
        name = ClaimMeshName(namer, custom.empty() ? namer.meshInfo.meshName : prefix + custom);
    }
    for (MeshRecord& record : meshes) {
        ExportableMeshSettings& meshInfo = record.object->meshInfo;
        meshInfo.meshName = names[record.geometry];
        if (meshInfo.skeletonName.empty()) meshInfo.skeletonName = meshInfo.meshName;
        if (record.meshFileTarget) *record.meshFileTarget = GetMeshFileName(*record.object, false, false);
    }
}

void QuorvelSceneExporterContext::ExportMeshes() {
    LogScope scope("QuorvelSceneExporterContext::ExportMeshes()");
    if (!sceneSettings.GetExportMeshes() ||
        !(sceneSettings.GetExportBinaryMeshes() || sceneSettings.GetExportTextMeshes()))
        return;
    std::vector<MeshRecord*> selected;
    std::set<const GeometryStateBase*> seen;
    for (MeshRecord& record : meshes) {
        if (record.geometry && !record.geometry->submeshes.empty() && IsMeshExported(*record.object) &&
            seen.insert(record.geometry).second)
            selected.push_back(&record);
    }
    if (meshProgress) meshProgress->count = static_cast<float>(selected.size());
    for (MeshRecord* record : selected) {
        ExportMesh(*record);
        if (meshProgress) meshProgress->AddProgress(1.0f);
    }
}

void QuorvelSceneExporterContext::ExportMesh(MeshRecord& record) {
    if (!sceneSettings.GetExportMeshes() ||
        !(sceneSettings.GetExportBinaryMeshes() || sceneSettings.GetExportTextMeshes()))
        return;
    ExportableObject& object = *record.object;
    ExportableMeshSettings& meshInfo = object.meshInfo;
    // A mesh written at once is named here; AssignMeshNames later finds the same name.
    meshInfo.meshName = ClaimMeshName(object, meshInfo.meshName);
    const wxString binaryMeshPath = GetMeshFileName(object, false, true);
    Ogre::ResourceGroupManager* groups = Ogre::ResourceGroupManager::getSingletonPtr();
    if (!groups || !record.geometry) {
        ReportUnwrittenFile(binaryMeshPath, "OGRE is not running");
        return;
    }
    if (!groups->resourceGroupExists(ConverterGroup())) groups->createResourceGroup(ConverterGroup(), true);

    MeshCreationOptions options = ExportMeshCreationOptions(sceneSettings);
    // The submeshes name their materials as the scene and the scripts do.
    for (const GeometryStateSubmeshPtr& submesh : record.geometry->submeshes) {
        if (submesh->index < 0) continue;
        if (options.materialNames.size() <= static_cast<std::size_t>(submesh->index))
            options.materialNames.resize(submesh->index + 1);
        options.materialNames[submesh->index] = Utf8(GetMaterialName(submesh->material));
    }
    LogMessage(3, "Exporting mesh %s", Utf8(object.node.GetFullName()).c_str());
    std::vector<wxString> lodNames;
    for (const LodGeometry& level : record.lodGeometries) lodNames.push_back(GetMeshFileName(*level.first, false, false));
    if (meshInfo.skeletonName.empty()) meshInfo.skeletonName = meshInfo.meshName;
    const bool writesSkeleton = WritesSkeleton(object.settings);
    if (writesSkeleton && !record.geometry->skeleton.bones.empty())
        meshInfo.skeletonName = names.skeletons.Claim(NamedThing(object.node.node), "object " + object.node.GetFullName(),
                                                      meshInfo.skeletonName);
    const wxString skeletonLink = GetSkeletonFileName(object, false, false, wxString());

    // Which file is being written, so that an OGRE exception names it.
    wxString writing = binaryMeshPath;
    try {
        ConversionResources resources;
        resources.mesh = GeometryMeshCreator::CreateOgreMesh(options, *record.geometry, sceneSettings, exportSettings,
                                                             object.settings, meshInfo, lodNames, ConversionMeshName(),
                                                             ConverterGroup(), Utf8(skeletonLink));
        if (!resources.mesh) {
            ReportUnwrittenFile(binaryMeshPath, "its mesh could not be built");
            record.geometry->Clear();
            return;
        }
        std::vector<Ogre::SkeletonPtr> separate;
        if (writesSkeleton) {
            // Named after the skeleton, so that separate animations and their links are named after it too.
            Ogre::SkeletonPtr skeleton = GeometryMeshCreator::CreateSkeleton(
                options, *record.geometry, sceneSettings, Utf8(meshInfo.skeletonName), ConverterGroup(), &separate, "");
            if (skeleton) {
                resources.skeletons.push_back(skeleton);
                resources.skeletons.insert(resources.skeletons.end(), separate.begin(), separate.end());
            }
        }
        const Ogre::Mesh& built = *resources.mesh;
        const wxString user = "the mesh '" + GetMeshFileName(object, false, false) + "' of object " + object.node.GetFullName();
        for (const Ogre::SubMesh* submesh : built.getSubMeshes())
            nameCheck.Use(ExportedNameCheck::MATERIAL, wxString::FromUTF8(submesh->getMaterialName()), user);
        nameCheck.Use(ExportedNameCheck::SKELETON, wxString::FromUTF8(built.getSkeletonName()), user);
        for (unsigned short level = 1; level < built.getNumLodLevels(); ++level)
            nameCheck.Use(ExportedNameCheck::MESH, wxString::FromUTF8(built.getLodLevel(level).manualName), user);
        // The main skeleton has no name of its own here: it takes the object's skeleton name.
        const auto skeletonFile = [&](std::size_t i, bool textForm) {
            return GetSkeletonFileName(object, textForm, true,
                                       i == 0 ? wxString() : wxString::FromUTF8(resources.skeletons[i]->getName()));
        };

        if (sceneSettings.GetExportTextMeshes()) {
            LogMessage(3, "Exporting text mesh");
            writing = GetMeshFileName(object, true, true);
            if (!Ogre::XMLMeshSerializer().exportMesh(resources.mesh.get(), Utf8(writing))) ReportUnwrittenFile(writing);
            if (!resources.skeletons.empty()) LogMessage(3, "Exporting text skeleton(s)");
            for (std::size_t i = 0; i < resources.skeletons.size(); ++i) {
                writing = skeletonFile(i, true);
                if (!Ogre::XMLSkeletonSerializer().exportSkeleton(resources.skeletons[i].get(), Utf8(writing)))
                    ReportUnwrittenFile(writing);
            }
        }
        if (sceneSettings.GetExportBinaryMeshes()) {
            const auto endian = static_cast<Ogre::Serializer::Endian>(exportSettings.byteOrder);
            LogMessage(3, "Exporting binary mesh");
            writing = binaryMeshPath;
            wxString reason;
            if (WriteReplacing(writing, [&](const Ogre::DataStreamPtr& stream) {
                    Ogre::MeshSerializer().exportMesh(resources.mesh.get(), stream, ExportedMeshVersion, endian);
                }, reason))
                nameCheck.Define(ExportedNameCheck::MESH, GetMeshFileName(object, false, false));
            else
                ReportUnwrittenFile(writing, reason);
            if (!resources.skeletons.empty()) LogMessage(3, "Exporting binary skeleton(s)");
            for (std::size_t i = 0; i < resources.skeletons.size(); ++i) {
                writing = skeletonFile(i, false);
                if (WriteReplacing(writing, [&](const Ogre::DataStreamPtr& stream) {
                        Ogre::SkeletonSerializer().exportSkeleton(resources.skeletons[i].get(), stream,
                                                                  ExportedSkeletonVersion, endian);
                    }, reason))
                    nameCheck.Define(ExportedNameCheck::SKELETON, GetFileName(writing));
                else
                    ReportUnwrittenFile(writing, reason);
            }
        }
    } catch (const Ogre::Exception& e) {
        // The mesh's other files are left out; the next mesh follows.
        ReportUnwrittenFile(writing, wxString::FromUTF8(e.getDescription()));
    }
    record.geometry->Clear();
}

}  // namespace Quorvel
