/*
 * Builds the contents that the host's scene views show, one function for each kind: meshes with
 * skeleton and morph poses, planes, skies and billboard sets. Each function reads the host node
 * through the export settings classes and stores its result in the ContentObject it is given,
 * either as an OGRE mesh or as plain values. Materials are resolved through GetViewMaterial, and
 * the name it yields is kept on the object. The returned bool tells whether there is something to
 * show. The bones and morph targets stored by CreateMesh are what the later updates pose and
 * weigh, so their order and keys must match the mesh built here.
 */
#include <OgreMaterialManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreSubMesh.h>

#include "OgreMeshCreator/OgreMeshCreator.h"
#include "export/ExportableMeshSettings.h"
#include "export/ExportableObject.h"
#include "export/MovableItemExportSettings.h"
#include "export/ObjectTypes.h"
#include "export/QuorvelSceneExporterContext.h"
#include "export/SkyExportSettings.h"
#include "mesh/GeometryMeshCreator.h"
#include "mesh/GeometryState.h"
#include "views/QuorvelSceneViewContent.h"

namespace Quorvel {

namespace {

// The views pose bones themselves and drive poses from the host's morph weights: manual bones, the
// skeleton link, poses and padded bounds, but no computed material names.
MeshCreationOptions ViewMeshCreationOptions() {
    MeshCreationOptions options;
    options.exportVertexAnimations = true;
    options.alwaysSetMaterialName = false;
    options.manuallyControlledBones = true;
    options.exportBoneAssignments = true;
    options.exportPoses = true;
    options.padBounds = true;
    return options;
}

std::uint32_t ViewGeometryFlags(const QuorvelSceneSettingsAccessor& scene, const QuorvelObjectSettingsAccessor& object) {
    // The skin and morpher modifiers are left out because the views apply bones and pose weights
    // themselves; a mesh taken with them on would be deformed twice.
    std::uint32_t flags = NoVertexSharing | DisableMorpherModifier | DisableSkinModifier;
    if (scene.GetVertexColorWhite()) flags |= WhiteVertexColors;
    if (object.GetRemoveBonesWithNoVertexInfluence()) flags |= RemoveUnusedBones;
    return flags;
}

// One pose animation at time 0 whose references the updates weigh: per submesh one track, and in its
// keyframe one reference per target.
void AddMorphPoseAnimation(GeometryStateBase& geometry) {
    auto animation = Ogre::SharedPtr<MeshMorpherBase::Animation>(new MeshMorpherBase::Animation());
    animation->name = SceneViewMorphAnimationName;
    // Subanimation n belongs to submesh n, so the list is sized up front and filled by index.
    animation->subanimations.resize(geometry.submeshes.size());
    for (std::size_t n = 0; n < geometry.submeshes.size(); ++n) {
        auto track = Ogre::SharedPtr<MeshMorpherBase::Subanimation>(new MeshMorpherBase::Subanimation());
        track->submesh = geometry.submeshes[n].get();
        PoseKeyframe keyframe;
        for (const MeshMorphTargetPtr& target : geometry.morpher.targets) {
            PoseReference reference;
            // A target with fewer subtargets than there are submeshes still gets a reference, left
            // without a subtarget. With 3 targets each keyframe thus holds 3 references, and a
            // reference's position equals its target's index.
            if (n < target->subtargets.size()) reference.subtarget = target->subtargets[n].get();
            keyframe.references.push_back(reference);
        }
        track->keyframes.push_back(keyframe);
        animation->subanimations[n] = track;
    }
    // Replaces whatever pose animations the geometry had, leaving this one alone in the list.
    geometry.poseAnimations.assign(1, animation);
}

// The node's object offset in export axes, its translation in export units.
Matrix3 ViewObjectOffset(ObjectAccessor node, const SceneExportSettings& settings) {
    const DecomposedTransform offset = node.GetLocalTransform(settings.evaluationTime);
    return ObjectAccessor::ConvertTransform(offset, settings.upAxisConversion, settings.scaleFactor).matrix;
}

}  // namespace

// Runs in a fixed order: geometry, object offset, skeleton, material names, morph animation, and
// last the OGRE mesh, which is built from what the earlier steps left in the geometry and the
// options. Returns false when the geometry or the mesh cannot be made; a skeleton that cannot be
// made does not stop the mesh.
bool QuorvelSceneViewContent::CreateMesh(ContentObject& object) {
    GeometryState geometry;
    geometry.exportOptions.LoadForView(object.node, object.objectSettings, sceneSettings);
    std::vector<SubmeshSettings> submeshes;
    const bool custom = object.objectSettings.GetUseCustomSubmeshes();
    if (custom) object.objectSettings.GetSubmeshSettings(submeshes);
    // A null list means that custom submeshes are off. When they are on but none are defined, a
    // pointer to an empty list is passed, so the two cases stay distinct.
    if (!geometry.Create(object.node, exportSettings.upAxisConversion, exportSettings.scaleFactor,
                         exportSettings.evaluationTime, ViewGeometryFlags(sceneSettings, object.objectSettings),
                         custom ? &submeshes : nullptr))
        return false;
    const Matrix3 offset = ViewObjectOffset(object.node, exportSettings);
    // The offset is baked into the vertices. Normals get a matrix of their own, since under uneven
    // scaling the matrix for positions would tilt them off their surface.
    geometry.Transform(offset, NormalMatrix(offset));

    MeshCreationOptions options = ViewMeshCreationOptions();
    const std::string& meshName = object.name;
    if (!geometry.skeleton.bones.empty()) {
        object.skeleton = GeometryMeshCreator::CreateSkeleton(options, geometry, sceneSettings, meshName,
                                                             SceneViewResourceGroup, nullptr, "");
        if (object.skeleton) {
            // The mesh creator's extra bone for unweighted vertices has no host node to pose it.
            int count = object.skeleton->getNumBones();
            // Leaves out the last bone only if the skeleton really holds more than the geometry.
            // With 5 geometry bones and 6 in the skeleton, count becomes 5 and the loop covers 0
            // to 4.
            if (geometry.NeedsDummyBone() && count > static_cast<int>(geometry.skeleton.bones.size())) --count;
            for (int j = 0; j < count; ++j) {
                const Ogre::Bone* ogreBone = object.skeleton->getBone(static_cast<unsigned short>(j));
                // The bone's name is the only way back to its host node, so the skeleton must
                // carry the host's node names in UTF-8.
                const ObjectAccessor boneNode = ObjectAccessor::FromName(wxString::FromUTF8(ogreBone->getName()));
                SceneViewBoneInfo info;
                info.nodeHandle = HandleOf(boneNode);
                info.index = static_cast<std::uint16_t>(j);
                // Relies on the skeleton listing its bones in the geometry's order. An index past
                // the geometry's list leaves info.bone empty, and UpdateBones skips such an entry.
                if (j < static_cast<int>(geometry.skeleton.bones.size())) info.bone = geometry.skeleton.bones[j];
                // Entries are keyed by host node, so if two bones resolve to the same node, the
                // later one replaces the earlier.
                object.bones[boneNode] = info;
            }
        }
    }

    options.materialNames.reserve(geometry.submeshes.size());
    for (const GeometryStateSubmeshPtr& submesh : geometry.submeshes) {
        std::string name;
        // A submesh whose material cannot be resolved loses its reference but still adds an entry
        // to materialNames, which keeps that list in step with the submeshes.
        if (!GetViewMaterial(submesh->material, object.node, name)) submesh->material = MaterialReference();
        options.materialNames.push_back(name);
        // The object has room for one name, so with several named submeshes the last one stays.
        if (!name.empty()) object.materialName = name;
    }

    if (!geometry.morpher.targets.empty()) {
        // The targets are kept because UpdateMorphWeights asks them for their weights later. The
        // animation has to be added before CreateOgreMesh turns the geometry into a mesh.
        object.morphTargets = geometry.morpher.targets;
        AddMorphPoseAnimation(geometry);
    }

    ExportableMeshSettings meshInfo;
    ExportableObject::ResolveNames(meshInfo, object.node, object.objectSettings, sceneSettings, exportSettings,
                                   ExportableObject::NamesOnly);
    // Mesh and skeleton share one name in the views' resource group. The last argument is that
    // name when a skeleton was made, and empty otherwise, so the mesh never links to a skeleton
    // that does not exist.
    object.mesh = GeometryMeshCreator::CreateOgreMesh(options, geometry, sceneSettings, exportSettings,
                                                     object.objectSettings, meshInfo, {}, meshName,
                                                     SceneViewResourceGroup, object.skeleton ? meshName : "");
    return static_cast<bool>(object.mesh);
}

bool QuorvelSceneViewContent::CreatePlane(ContentObject& object) {
    QuorvelSceneExporterContext context(nullptr, sceneSettings, exportSettings,
                                        QuorvelSceneExporterContext::COLLECT_ALL_MATERIALS);
    PlaneExportSettings item(nullptr);
    // Load has two outputs: the plane's values in item and the materials it meets in context, from
    // which the submesh's material is taken below.
    item.Load(object.node, object.objectSettings, context);
    PrimitiveVertexOptions vertexOptions;
    vertexOptions.tangentSemantics = exportSettings.tangentsAsTextureCoordinates ? 1 : 0;
    vertexOptions.isOpenGLRenderSystem = exportSettings.isOpenGL;
    vertexOptions.whiteColours = true;
    const QuorvelObjectSettingsAccessor& settings = object.objectSettings;
    object.mesh = OgreMeshCreator::CreatePlane(
        vertexOptions, object.name, SceneViewResourceGroup, item.plane, item.width, item.height, item.xSegments,
        item.ySegments, item.normals, item.textureCoordinateSets, item.uTile, item.vTile, item.upVector,
        static_cast<Ogre::HardwareBuffer::Usage>(ParseBufferUsage(settings.GetVertexBufferUsage())),
        static_cast<Ogre::HardwareBuffer::Usage>(ParseBufferUsage(settings.GetIndexBufferUsage())),
        settings.GetVertexBufferShadowed(), settings.GetIndexBufferShadowed());
    // A plane without a usable material is still a success: the mesh keeps the material it was
    // created with, and the return value depends on the mesh alone.
    if (object.mesh && object.mesh->getNumSubMeshes() > 0 && !context.materials.empty()) {
        std::string name;
        if (GetViewMaterial(*context.materials.begin(), object.node, name)) {
            object.mesh->getSubMesh(0)->setMaterialName(name, Ogre::RGN_AUTODETECT);
            object.materialName = name;
        }
    }
    return static_cast<bool>(object.mesh);
}

bool QuorvelSceneViewContent::CreateSky(ContentObject& object) {
    // Types are singletons, so comparing addresses is enough to tell them apart.
    const DetectableObjectType* type = object.type;
    const bool box = type == &SkyBoxObjectType::GetInstance();
    const bool dome = type == &SkyDomeObjectType::GetInstance();
    const bool plane = type == &SkyPlaneObjectType::GetInstance();
    if (!box && !dome && !plane) return false;
    object.materialReference = MaterialReference(nullptr, object.node.node->GetMtl());
    // A sky is shown only with a material.
    if (!GetViewMaterial(object.materialReference, object.node, object.materialName)) return false;

    QuorvelSceneExporterContext context(nullptr, sceneSettings, exportSettings,
                                        QuorvelSceneExporterContext::COLLECT_ALL_MATERIALS);
    // Each branch writes only the values its kind of sky has: a box has no segments, a plane has
    // scale and bow but no distance. Fields a branch skips keep what they held, so a reader must
    // go by the object's type.
    SceneViewSkyValues& sky = object.sky;
    if (box) {
        SkyBoxExportSettings item(nullptr);
        item.Load(object.node, object.objectSettings, context);
        sky.rotation = item.rotation;
        sky.enabled = item.enable;
        sky.drawFirst = item.drawFirst;
        sky.distance = item.distance;
    } else if (dome) {
        SkyDomeExportSettings item(nullptr);
        item.Load(object.node, object.objectSettings, context);
        sky.rotation = item.rotation;
        sky.enabled = item.enable;
        sky.drawFirst = item.drawFirst;
        sky.distance = item.distance;
        sky.curvature = item.curvature;
        sky.tiling = item.tiling;
        sky.xSegments = item.xSegments;
        sky.ySegments = item.ySegments;
    } else {
        SkyPlaneExportSettings item(nullptr);
        item.Load(object.node, object.objectSettings, context);
        sky.rotation = item.rotation;
        sky.enabled = item.enable;
        sky.drawFirst = item.drawFirst;
        sky.plane = item.plane;
        sky.scale = item.scale;
        sky.bow = item.bow;
        sky.tiling = item.tiling;
        sky.xSegments = item.xSegments;
        sky.ySegments = item.ySegments;
    }
    return true;
}

bool QuorvelSceneViewContent::CreateBillboardSet(ContentObject& object) {
    QuorvelSceneExporterContext context(nullptr, sceneSettings, exportSettings,
                                        QuorvelSceneExporterContext::COLLECT_ALL_MATERIALS);
    BillboardSetExportSettings item(nullptr);
    item.Load(object.node, object.objectSettings, context);
    object.materialReference = MaterialReference(nullptr, object.node.node->GetMtl());
    // Without a material the set is still shown, with OGRE's default.
    GetViewMaterial(object.materialReference, object.node, object.materialName);

    SceneViewBillboardSetValues& values = object.billboardSet;
    values.defaultWidth = item.defaultWidth;
    values.defaultHeight = item.defaultHeight;
    values.commonDirection = item.commonDirection;
    values.commonUpVector = item.commonUpVector;
    values.billboardType = item.billboardType;
    values.billboardOrigin = item.billboardOrigin;
    values.billboardRotationType = item.billboardRotationType;
    values.poolSize = item.poolSize;
    values.autoExtendPool = item.autoExtendPool;
    values.cullIndividually = item.cullIndividually;
    values.sortBillboards = item.sort;
    values.accurateFacing = item.accurateFacing;

    // Building the same object again must replace the old billboards, not add to them.
    object.billboards.clear();
    object.billboards.reserve(item.children.size());
    for (const auto& child : item.children) {
        // Children of other kinds are passed over, so the reserved size is an upper limit: 10
        // children with 2 of another kind give 8 entries.
        const auto* billboard = dynamic_cast<const QuorvelSceneDocument_Billboard*>(child.get());
        if (!billboard) continue;
        SceneViewBillboardInfo info;
        info.width = billboard->width;
        info.height = billboard->height;
        info.colour = billboard->colour;
        info.position = billboard->position;
        info.rotation = billboard->rotation;
        object.billboards.push_back(info);
    }
    // An empty set counts as created too.
    return true;
}

}  // namespace Quorvel
