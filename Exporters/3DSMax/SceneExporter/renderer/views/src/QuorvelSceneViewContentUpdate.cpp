/*
 * Carries the state of the host's scene into the views in two stages. Update reads the environment
 * and each held object at the current time, stores the values and records as change bits what
 * differs from the last pass. ApplyObject and ApplyCamera then copy the stored values to the OGRE
 * objects of one view, so Update has to run first. Camera and light parameters are the exception:
 * they are loaded from the host when applied. Nodes may be deleted between the stages, which is
 * why both check that a node still exists before they use it. Material messages arrive separately
 * and go to the connectors.
 */
#include <OgreAnimation.h>
#include <OgreAnimationTrack.h>
#include <OgreBone.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreKeyFrame.h>
#include <OgreLight.h>
#include <OgreParticleSystem.h>
#include <OgrePixelFormat.h>
#include <OgreSceneNode.h>
#include <OgreSkeletonInstance.h>
#include <OgreSubEntity.h>

#include <algorithm>

#include "MaxSdk/INode.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Point3.h"
#include "export/DetectableObjectType.h"
#include "export/ExportTransform.h"
#include "export/MovableItemExportSettings.h"
#include "export/QuorvelSceneExporterContext.h"
#include "foundation/PointMaths.h"
#include "materials/QuorvelMaterial.h"
#include "materials/QuorvelMaterialMessage.h"
#include "mesh/MeshExportOptions.h"
#include "renderer/QuorvelRenderer.h"
#include "settings/ApplicationAccessor.h"
#include "settings/BoundingRadius.h"
#include "settings/SimpleMeshInfo.h"
#include "views/QuorvelSceneViewContent.h"
#include "views/SceneViewObject.h"

namespace Quorvel {

namespace {

// Both loads in Update use these flags, so the values compared before and after a reload are read
// in the same way.
constexpr int LoadFlags = SceneExportSettings::KEEP_SUBDIRECTORIES | SceneExportSettings::USE_CURRENT_TIME;

Ogre::ColourValue Opaque(const AColor& colour) { return ToOgreColour(colour, 1.0f); }

// Stores the value and sets the bit when it differs from the stored one.
template <class Value, class Flags>
void Track(Value& stored, const Value& value, Flags& changes, Flags bit) {
    // An equal value leaves the bits untouched, so several calls can share one bit without
    // clearing each other's result. Floats are compared exactly.
    if (stored == value) return;
    stored = value;
    changes |= bit;
}

bool IsHiddenInHost(INode* node) {
    // A node counts as hidden by itself or through its layer; the layer may be null.
    return node->IsNodeHidden() || (node->GetLayer() && node->GetLayer()->IsHidden());
}

// The node's world transform at the time in export axes and units.
DecomposedTransform ExportWorldTransform(ObjectAccessor node, TimeValue time, const SceneExportSettings& settings) {
    DecomposedTransform converted;
    ObjectAccessor::ConvertMatrix(converted, node.GetWorldTransform(time), settings.upAxisConversion,
                                  settings.scaleFactor);
    return converted;
}

// The transform with its translation in export units, as bones are posed.
DecomposedTransform ExportBoneTransform(const DecomposedTransform& host, const SceneExportSettings& settings) {
    return ObjectAccessor::ConvertTransform(host, settings.upAxisConversion, settings.scaleFactor);
}

}  // namespace

// Compares whole words without regard to case, so "exp2" is not caught by the test for "exp". An
// empty or unknown word turns fog off.
int ParseFogMode(const wxString& word) {
    if (word.IsSameAs("linear", false)) return Ogre::FOG_LINEAR;
    if (word.IsSameAs("exp", false)) return Ogre::FOG_EXP;
    if (word.IsSameAs("exp2", false)) return Ogre::FOG_EXP2;
    return Ogre::FOG_NONE;
}

// Words other than these two give 0.
int ParsePrimitiveKind(const wxString& word) {
    if (word.IsSameAs("points", false)) return MeshExportOptions::PRIMITIVE_POINT_LIST;
    if (word.IsSameAs("lines", false)) return MeshExportOptions::PRIMITIVE_LINE_LIST;
    return 0;
}

// Picks the format by a case-sensitive search for "GL" in the render system's name: "OpenGL
// Rendering Subsystem" gives the 16-bit float format, a Direct3D name the 32-bit one. Without a
// depth texture the name plays no part.
int ShadowTextureFormat(bool useDepthTexture, const wxString& renderSystemName) {
    if (!useDepthTexture) return Ogre::PF_L8;
    // Without a render system (a headless start) the OpenGL form is the one the views would get.
    if (renderSystemName.empty() || renderSystemName.Contains("GL")) return Ogre::PF_FLOAT16_R;
    return Ogre::PF_FLOAT32_R;
}

Ogre::ColourValue QuorvelSceneViewContent::GetAmbientLightColor() { return Opaque(sceneSettings.GetAmbientColour()); }

// One pass over the scene. The flags describe this pass only, as they are started anew each time,
// so a caller has to act on them before the next call.
void QuorvelSceneViewContent::Update(int updateFlags) {
    if (!environmentLoaded) {
        sceneSettings = QuorvelSceneSettingsAccessor(true);
        exportSettings.LoadFromScene(sceneSettings, LoadFlags);
        flags = 0;
        environment = SceneViewEnvironment();
        CreateShadowMaterials();
        // Differs from any counter that is not negative, so the settings are read again at the
        // next comparison.
        lastUpdateCounter = -1;
        environmentLoaded = true;
        // The environment already counts as loaded here, so the next call skips this block and
        // goes straight to a normal pass.
        if (updateFlags & UPDATE_INITIALIZE_ONLY) return;
        // A first pass that is not cut short counts as forced, since the views have nothing yet to
        // compare with.
        updateFlags |= UPDATE_FORCE;
    }
    const bool forced = (updateFlags & UPDATE_FORCE) != 0;
    // Set before anything is read, because transforms, fog and morph weights are all evaluated at
    // this time.
    exportSettings.evaluationTime = GetCOREInterface()->GetTime();
    ReadSelection();
    // Refilled by UpdateObject, so after the pass it holds just the nodes that were found missing
    // in it.
    missing.clear();
    environment.backgroundColour = Opaque(sceneSettings.GetBackgroundColour());
    environment.ambientColour = GetAmbientLightColor();
    ReadFog();
    ReadSceneMeshOptions();
    // The cache is valid for one pass only, since its keys hold no time. Objects that share bones
    // share the work within the pass; clearing it again afterwards keeps no pointers to nodes that
    // may be deleted meanwhile.
    boneTransforms_.clear();
    for (auto& entry : objects) UpdateObject(entry.second);
    boneTransforms_.clear();

    flags = forced ? ChangeFlags(EVERYTHING_CHANGED) : ChangeFlags(0);
    // The remaining settings are read again only when the scene's counter moved or the pass is
    // forced; the fog, colours and objects above are read in each pass.
    const std::int32_t counter = sceneSettings.GetUpdateCounter();
    if (counter != lastUpdateCounter || forced) {
        lastUpdateCounter = counter;
        // These four are copied first because LoadFromScene overwrites them, and the comparisons
        // below need the old values.
        const float scale = exportSettings.scaleFactor;
        const int upAxis = exportSettings.upAxisConversion.upAxis;
        const bool tangentSemantics = exportSettings.tangentsAsTextureCoordinates;
        const bool isOpenGL = exportSettings.isOpenGL;
        sceneSettings = QuorvelSceneSettingsAccessor(true);
        exportSettings.LoadFromScene(sceneSettings, LoadFlags);
        if (scale != exportSettings.scaleFactor) flags |= SCENE_SCALE_CHANGED;
        if (upAxis != exportSettings.upAxisConversion.upAxis) flags |= UP_AXIS_CHANGED;
        if (tangentSemantics != exportSettings.tangentsAsTextureCoordinates) flags |= TANGENT_SEMANTICS_CHANGED;
        if (isOpenGL != exportSettings.isOpenGL) flags |= RENDER_SYSTEM_KIND_CHANGED;
        ReadMeshOptions();
        ReadShadowSettings();
    }
    // A forced pass ends with exactly EVERYTHING_CHANGED; finer bits set by the reads above do not
    // matter then.
    if (flags & EVERYTHING_CHANGED) flags = EVERYTHING_CHANGED;
}

// Reads the scene's defaults once per pass, so that UpdateObject need not ask for them for each
// object. The values are stored as they are; that the others depend on tangents is applied per
// object, since an object can decide on tangents differently from the scene.
void QuorvelSceneViewContent::ReadSceneMeshOptions() {
    sceneMeshOptions_.generateTangents = sceneSettings.GetGenerateTangents();
    sceneMeshOptions_.generateBinormals = sceneSettings.GetGenerateBinormals();
    sceneMeshOptions_.splitMirroredTangents = sceneSettings.GetSplitMirroredTangents();
    sceneMeshOptions_.splitRotatedTangents = sceneSettings.GetSplitRotatedTangents();
    sceneMeshOptions_.storeTangentParityInW = sceneSettings.GetStoreTangentParityInW();
    sceneMeshOptions_.generateEdgeLists = sceneSettings.GetGenerateEdgeLists();
}

// Computes a bone's world transform on first request and then serves it from the cache.
// UpdateBones still holds the returned reference while it asks for the parent, so the container
// must keep its elements in place when another is inserted.
const DecomposedTransform& QuorvelSceneViewContent::BoneWorldTransform(const MeshBoneBase& bone) {
    const auto found = boneTransforms_.find(bone.node.node);
    if (found != boneTransforms_.end()) return found->second;
    return boneTransforms_[bone.node.node] =
               ExportBoneTransform(bone.GetTransform(exportSettings.evaluationTime), exportSettings);
}

// Takes start, end and colour from the scene's settings, or from the host's own fog when syncing
// is on and the host supplies it. If the host supplies none, the scene's values stay.
void QuorvelSceneViewContent::ReadFog() {
    float start = sceneSettings.GetFogStart();
    float end = sceneSettings.GetFogEnd();
    AColor colour = sceneSettings.GetFogColor();
    environment.fogDensity = sceneSettings.GetFogDensity();
    const float range = GetAverageBoundingRadius(sceneSettings.GetEnvironmentFarObject(), sceneSettings.GetEnvironmentFar());
    if (sceneSettings.GetFogSync() == 1) {
        float nearRange = 0, farRange = 0;
        AColor hostColour;
        if (ApplicationAccessor::GetFog(nearRange, farRange, hostColour, exportSettings.evaluationTime)) {
            // The host's ranges are limited to 0 to 1, so a far range of 1.3 becomes 1. The
            // scene's own values are not limited here.
            start = std::min(std::max(nearRange, 0.0f), 1.0f);
            end = std::min(std::max(farRange, 0.0f), 1.0f);
            colour = hostColour;
            environment.fogDensity = sceneSettings.GetFogDensity();
        }
    }
    environment.fogMode = ParseFogMode(sceneSettings.GetFogMode());
    if (environment.fogMode != Ogre::FOG_NONE) {
        // Start and end are fractions of the environment's range.
        environment.fogColour = Opaque(colour);
        // With a start of 0.25, a range of 200 and a scale of 0.01 the fog starts at 0.5 export
        // units. With fog off this step is skipped, and the fractions are stored unscaled.
        start *= range * exportSettings.scaleFactor;
        end *= range * exportSettings.scaleFactor;
    }
    environment.fogStart = start;
    environment.fogEnd = end;
}

// Binormals, the two splits and the stored parity need tangents, so each is stored as off while
// tangents are off. Turning tangents off therefore also sets the bit of each dependent option that
// was on. Edge lists and white vertex colours stand alone.
void QuorvelSceneViewContent::ReadMeshOptions() {
    SceneViewEnvironment& e = environment;
    const bool tangents = sceneSettings.GetGenerateTangents();
    Track(e.generateTangents, tangents, flags, ChangeFlags(GENERATE_TANGENTS_CHANGED));
    Track(e.generateBinormals, sceneSettings.GetGenerateBinormals() && tangents, flags,
          ChangeFlags(GENERATE_BINORMALS_CHANGED));
    Track(e.splitMirroredTangents, sceneSettings.GetSplitMirroredTangents() && tangents, flags,
          ChangeFlags(SPLIT_MIRRORED_TANGENTS_CHANGED));
    Track(e.splitRotatedTangents, sceneSettings.GetSplitRotatedTangents() && tangents, flags,
          ChangeFlags(SPLIT_ROTATED_TANGENTS_CHANGED));
    Track(e.storeTangentParityInW, sceneSettings.GetStoreTangentParityInW() && tangents, flags,
          ChangeFlags(STORE_TANGENT_PARITY_CHANGED));
    Track(e.generateEdgeLists, sceneSettings.GetGenerateEdgeLists(), flags, ChangeFlags(GENERATE_EDGE_LISTS_CHANGED));
    Track(e.vertexColorWhite, sceneSettings.GetVertexColorWhite(), flags, ChangeFlags(VERTEX_COLOR_WHITE_CHANGED));
}

// Distances are stored in export units, so a new scene scale shows up here as a change even when
// the host's numbers stayed the same.
void QuorvelSceneViewContent::ReadShadowSettings() {
    SceneViewEnvironment& e = environment;
    const float scale = exportSettings.scaleFactor;
    Track(e.shadowTechnique, sceneSettings.GetOgreShadowTechnique(), flags,
          ChangeFlags(SHADOW_TECHNIQUE_CHANGED));
    // Self shadowing and the far distance are stored without a change bit of their own.
    e.selfShadow = sceneSettings.GetSelfShadow();
    e.shadowFarDistance = sceneSettings.GetShadowFarDistance() * scale;

    // The camera group is stored whole when any of it changed; the factor only counts while used.
    SceneViewEnvironment camera = e;
    camera.shadowCameraType = sceneSettings.GetShadowCameraType();
    camera.aggressiveFocusRegion = sceneSettings.GetShadowUseAggressiveFocusRegion();
    camera.simpleOptimalAdjust = sceneSettings.GetShadowUseSimpleOptimalAdjust();
    camera.optimalAdjustFactor = sceneSettings.GetShadowOptimalAdjustFactor();
    camera.lightDirectionThreshold = sceneSettings.GetShadowLightDirectionThreshold();
    camera.splitCount = sceneSettings.GetShadowSplitCount();
    camera.splitNearDistance = sceneSettings.GetShadowSplitNearDistance() * scale;
    camera.splitFarDistance = sceneSettings.GetShadowSplitFarDistance() * scale;
    camera.splitReduction = sceneSettings.GetShadowSplitReduction();
    camera.splitPadding = sceneSettings.GetShadowSplitPadding() * scale;
    // While the simple adjustment is on, a factor going from 1 to 2 sets no bit and is not stored.
    // Switching the simple adjustment off is itself a change, and the current factor is stored
    // with it.
    if (camera.shadowCameraType != e.shadowCameraType || camera.aggressiveFocusRegion != e.aggressiveFocusRegion ||
        camera.simpleOptimalAdjust != e.simpleOptimalAdjust ||
        (!camera.simpleOptimalAdjust && camera.optimalAdjustFactor != e.optimalAdjustFactor) ||
        camera.lightDirectionThreshold != e.lightDirectionThreshold || camera.splitCount != e.splitCount ||
        camera.splitNearDistance != e.splitNearDistance || camera.splitFarDistance != e.splitFarDistance ||
        camera.splitReduction != e.splitReduction || camera.splitPadding != e.splitPadding) {
        flags |= SHADOW_CAMERA_CHANGED;
        e.shadowCameraType = camera.shadowCameraType;
        e.aggressiveFocusRegion = camera.aggressiveFocusRegion;
        e.simpleOptimalAdjust = camera.simpleOptimalAdjust;
        e.optimalAdjustFactor = camera.optimalAdjustFactor;
        e.lightDirectionThreshold = camera.lightDirectionThreshold;
        e.splitCount = camera.splitCount;
        e.splitNearDistance = camera.splitNearDistance;
        e.splitFarDistance = camera.splitFarDistance;
        e.splitReduction = camera.splitReduction;
        e.splitPadding = camera.splitPadding;
    }

    // The format depends on the running render system as well as on the settings, so it is worked
    // out at each read.
    const int format = ShadowTextureFormat(sceneSettings.GetShadowUseDepthTexture(),
                                           QuorvelRenderer::GetInstance().GetRenderSystemName());
    const int size = sceneSettings.GetShadowTextureSize();
    const int count = sceneSettings.GetShadowTextureCount();
    if (e.shadowTexturesApplied || size != e.shadowTextureSize || count != e.shadowTextureCount ||
        format != e.shadowTextureFormat) {
        flags |= SHADOW_TEXTURES_CHANGED;
        e.shadowTexturesApplied = true;
        e.shadowTextureSize = size;
        e.shadowTextureCount = count;
        e.shadowTextureFormat = format;
    }
    e.aggressiveFocusRegion = sceneSettings.GetShadowUseAggressiveFocusRegion();
    e.shadowTextureOffset = sceneSettings.GetShadowTextureOffset();
    e.shadowTextureFadeStart = sceneSettings.GetShadowTextureFadeStart();
    e.shadowTextureFadeEnd = sceneSettings.GetShadowTextureFadeEnd();

    UpdateShadowMaterial(sceneSettings.GetShadowTextureCasterMaterial(), casterReference, casterConnector,
                         SHADOW_CASTER_MATERIAL_CHANGED);
    UpdateShadowMaterial(sceneSettings.GetShadowTextureReceiverMaterial(), receiverReference, receiverConnector,
                         SHADOW_RECEIVER_MATERIAL_CHANGED);
    e.shadowColour = Opaque(sceneSettings.GetShadowColor());

    const ObjectAccessor planeObject = sceneSettings.GetShadowPlaneObject();
    // Without a plane object, or when its mesh information cannot be calculated, the plane from an
    // earlier read stays in place.
    if (planeObject.node) {
        const DecomposedTransform world =
            ExportWorldTransform(planeObject, exportSettings.evaluationTime, exportSettings);
        SimpleMeshInfo info;
        if (info.Calculate(planeObject, exportSettings.upAxisConversion, exportSettings.scaleFactor,
                           exportSettings.evaluationTime, &world.matrix)) {
            const Point4& plane = info.exported.plane;
            e.shadowPlane.normal = Ogre::Vector3(plane.x, plane.y, plane.z);
            // The small offset is scaled like the other lengths: at a scale of 0.1 it adds 0.001.
            // OGRE's plane holds the points where normal · p + d is 0, so a larger d moves the
            // plane against its normal.
            e.shadowPlane.d = plane.w + 0.01f * exportSettings.scaleFactor;
        }
    }
}

// Shared by caster and receiver: each passes the reference and connector it holds and the bit to
// set. An unchanged reference costs nothing more than the comparison.
void QuorvelSceneViewContent::UpdateShadowMaterial(const MaterialReference& reference, MaterialReference& held,
                                                   QuorvelMaterialConnector& connector, ChangeFlags bit) {
    if (reference == held) return;
    flags |= bit;
    QuorvelMaterial* plugin = AsQuorvelMaterial(reference.material);
    // Anything but a plug-in material is held as none, and so is seen as changed at every re-read.
    held = plugin ? reference : MaterialReference();
    connector.materialReference.parent = held.parent;
    connector.materialReference.material = held.material;
    // Null when the material is not a plug-in one, which disconnects the connector from its former
    // material.
    connector.SetMaxMaterial(plugin);
    if (connector.ogreMaterial) {
        connector.Update(true);
        // A loaded material must be reloaded to take up its new contents; one that is not loaded
        // yet gets them when it is first loaded.
        if (connector.ogreMaterial->isLoaded()) connector.ogreMaterial->reload();
    }
}

// Reads one object's placement, options, bones and morph weights for this pass. An object that is
// gone or switched off for the viewports is listed as missing and keeps its earlier values.
void QuorvelSceneViewContent::UpdateObject(ContentObject& object) {
    if (!NodeExists(object.node, object.nodeHandle) || !object.objectSettings.GetUseInQuorvelViewports()) {
        missing.insert(object.node);
        return;
    }
    const TimeValue now = exportSettings.evaluationTime;
    const QuorvelObjectSettingsAccessor& settings = object.objectSettings;
    object.rootOffset = Ogre::Vector3::ZERO;
    const ObjectAccessor animatedRoot = settings.GetAnimatedRoot();
    // The offset is how far the animated root has moved since the start of the animation range:
    // from x = 10 at the start to x = 25 now gives 15. Only the translation counts, not the root's
    // rotation.
    if (animatedRoot.node) {
        const TimeValue start = GetCOREInterface()->GetAnimRange().Start();
        const Point3 then = ExportWorldTransform(animatedRoot, start, exportSettings).parts.t;
        const Point3 current = ExportWorldTransform(animatedRoot, now, exportSettings).parts.t;
        object.rootOffset = ToOgreVector(current - then);
    }
    object.worldTransform = ExportWorldTransform(object.node, now, exportSettings);
    object.position = ToOgreVector(object.worldTransform.parts.t) + object.rootOffset;
    // The host's quaternions turn the opposite way to OGRE's, hence the inverse. Lights and
    // cameras then get a correction for the axis they look along, which has to happen before the
    // conversion to OGRE's type.
    Quat rotation = object.worldTransform.parts.q.Inverse();
    const DetectableObjectTypeDescriptor* descriptor = object.type ? &object.type->GetDescriptor() : nullptr;
    if (descriptor && descriptor->IsLight())
        exportSettings.upAxisConversion.ConvertLightOrientation(rotation);
    else if (descriptor && descriptor->IsCamera())
        exportSettings.upAxisConversion.ConvertCameraOrientation(rotation);
    object.orientation = ToOgreQuaternion(rotation);
    object.scale = ToOgreVector(object.worldTransform.parts.k);
    object.renderQueue = settings.GetRenderQueue(true);
    // A length like any other: 500 host units at a scale of 0.01 become 5.
    object.renderingDistance = settings.GetRenderingDistance() * exportSettings.scaleFactor;

    ObjectChangeFlags& changes = object.changes;
    // Cleared for each pass, so the bits tell what changed since the previous one.
    changes = 0;
    Track(object.tangentSemantics, int(exportSettings.tangentsAsTextureCoordinates), changes,
          ObjectChangeFlags(OBJECT_TANGENT_SEMANTICS_CHANGED));
    const SceneMeshOptions& scene = sceneMeshOptions_;
    // The object's own setting is resolved against the scene's, which ReadSceneMeshOptions must
    // have read earlier in the same pass.
    const bool tangents = ResolveTriState(settings.GetGenerateTangents(), scene.generateTangents);
    Track(object.generateTangents, tangents, changes, ObjectChangeFlags(OBJECT_GENERATE_TANGENTS_CHANGED));
    // The options that need tangents go through here, so that they are off whenever this object's
    // tangents are off, whatever object or scene ask for.
    const auto withTangents = [&](int objectValue, bool sceneValue) {
        return tangents && ResolveTriState(objectValue, sceneValue);
    };
    Track(object.generateBinormals, withTangents(settings.GetGenerateBinormals(), scene.generateBinormals), changes,
          ObjectChangeFlags(OBJECT_GENERATE_BINORMALS_CHANGED));
    Track(object.splitMirroredTangents, withTangents(settings.GetSplitMirroredTangents(), scene.splitMirroredTangents),
          changes, ObjectChangeFlags(OBJECT_SPLIT_MIRRORED_TANGENTS_CHANGED));
    Track(object.splitRotatedTangents, withTangents(settings.GetSplitRotatedTangents(), scene.splitRotatedTangents),
          changes, ObjectChangeFlags(OBJECT_SPLIT_ROTATED_TANGENTS_CHANGED));
    Track(object.storeTangentParityInW, withTangents(settings.GetStoreTangentParityInW(), scene.storeTangentParityInW),
          changes, ObjectChangeFlags(OBJECT_STORE_TANGENT_PARITY_CHANGED));
    Track(object.generateEdgeLists, ResolveTriState(settings.GetGenerateEdgeLists(), scene.generateEdgeLists), changes,
          ObjectChangeFlags(OBJECT_GENERATE_EDGE_LISTS_CHANGED));
    Track(object.primitiveKind, ParsePrimitiveKind(settings.GetPrimitiveType()), changes,
          ObjectChangeFlags(OBJECT_PRIMITIVE_KIND_CHANGED));
    Track(object.useCustomSubmeshes, bool(settings.GetUseCustomSubmeshes()), changes,
          ObjectChangeFlags(OBJECT_SUBMESHES_CHANGED));
    // The list shares its bit with the switch above. While the switch is off the old list is kept
    // and not compared, so a change made meanwhile is noticed when it is turned on again.
    if (object.useCustomSubmeshes) {
        std::vector<SubmeshSettings> submeshes;
        settings.GetSubmeshSettings(submeshes);
        Track(object.submeshSettings, submeshes, changes, ObjectChangeFlags(OBJECT_SUBMESHES_CHANGED));
    }
    // Has to follow the reading of worldTransform, as bones without a living parent are placed
    // relative to it.
    UpdateBones(object);
    UpdateMorphWeights(object);
    // After a forced update every object is rebuilt anyway.
    if (flags & EVERYTHING_CHANGED) changes = 0;
}

// Turns the bones' world transforms into ones relative to their parents, the form OGRE's bones
// take.
void QuorvelSceneViewContent::UpdateBones(ContentObject& object) {
    for (auto& entry : object.bones) {
        SceneViewBoneInfo& bone = entry.second;
        // Bones without geometry data or whose node was deleted keep their last pose.
        if (!bone.bone || !NodeExists(entry.first, bone.nodeHandle)) continue;
        const DecomposedTransform& world = BoneWorldTransform(*bone.bone);
        // The parent is looked for among the bones held here, by identity: a parent no entry holds
        // (its name matched no node) may be gone, and one whose node was deleted is not asked.
        const MeshBone* parentBone = bone.bone->parent;
        const auto parentEntry =
            parentBone ? std::find_if(object.bones.begin(), object.bones.end(),
                                      [parentBone](const auto& other) { return other.second.bone.get() == parentBone; })
                       : object.bones.end();
        const bool parentAlive =
            parentEntry != object.bones.end() && NodeExists(parentEntry->first, parentEntry->second.nodeHandle);
        // Posed as the binds are taken (MeshBone::CalculateLocalTransform): bones without their mirrors.
        const Matrix3 parent =
            parentAlive ? WithoutMirror(BoneWorldTransform(*parentBone).matrix) : object.worldTransform.matrix;
        // Matrices combine as local times parent, so the parent's inverse goes on the right. With
        // translations only, a bone at x = 12 under a parent at x = 10 gets 12 - 10 = 2. A mirror
        // is removed from bones but not from the object's own matrix, which stands in when no
        // parent is alive.
        DecomposedTransform local(WithoutMirror(world.matrix) * Inverse(parent));
        bone.position = ToOgreVector(local.parts.t);
        bone.orientation = ToOgreQuaternion(local.parts.q.Inverse());
        bone.scale = ToOgreVector(local.parts.k);
    }
}

// Writes the current weights into the pose animation that CreateMesh added. They live in the mesh,
// so entities made from the same mesh share them, and one write per pass serves them.
void QuorvelSceneViewContent::UpdateMorphWeights(ContentObject& object) {
    if (object.morphTargets.empty() || !object.mesh || !object.mesh->hasAnimation(SceneViewMorphAnimationName)) return;
    Ogre::Animation* animation = object.mesh->getAnimation(SceneViewMorphAnimationName);
    const std::size_t poseCount = object.mesh->getPoseList().size();
    const unsigned short submeshCount = object.mesh->getNumSubMeshes();
    unsigned short pose = 0;
    // Poses are numbered target by target and, within a target, submesh by submesh.
    for (const MeshMorphTargetPtr& target : object.morphTargets) {
        const float weight = target->GetWeight(exportSettings.evaluationTime);
        // Track handles start at 1 because OGRE reserves 0 for shared geometry. With 2 targets and
        // 3 submeshes, the first target has poses 0 to 2 and the second 3 to 5. A skipped track
        // still advances the pose number, which keeps the later ones aligned.
        for (unsigned short n = 1; n <= submeshCount && pose < poseCount; ++n, ++pose) {
            if (!animation->hasVertexTrack(n)) continue;
            Ogre::VertexAnimationTrack* track = animation->getVertexTrack(n);
            if (track->getNumKeyFrames() == 0) continue;
            track->getVertexPoseKeyFrame(0)->updatePoseReference(pose, weight);
        }
    }
    // Tells the animation that its keyframes were changed, so that data it has derived from them
    // is worked out again.
    animation->_keyFrameListChanged();
}

// Copies what the last Update stored to the objects of one view. Placement goes to the scene node;
// the rest depends on which kind of OGRE object the view holds. A node the content does not know
// is ignored.
void QuorvelSceneViewContent::ApplyObject(SceneViewObject& viewObject) {
    const auto found = objects.find(viewObject.node);
    if (found == objects.end()) return;
    ContentObject& object = found->second;
    // A node deleted since the last update is left alone until the manager removes it.
    if (!NodeExists(object.node, object.nodeHandle)) return;
    INode* node = object.node.node;
    const DetectableObjectTypeDescriptor& descriptor = object.type->GetDescriptor();
    if (viewObject.sceneNode) {
        Ogre::SceneNode& sceneNode = *viewObject.sceneNode;
        sceneNode.setPosition(object.position);
        sceneNode.setOrientation(object.orientation);
        sceneNode.setScale(object.scale);
        // Selection is shown by the bounding box, but not for cameras and lights.
        sceneNode.showBoundingBox(selected.count(object.node) && !descriptor.IsCamera() && !descriptor.IsLight());
        // Cascades to child nodes and sets the visibility of the attached objects as well.
        sceneNode.setVisible(!IsHiddenInHost(node), true);
    } else if (viewObject.skyNode) {
        // A sky follows only its node's rotation; position and scale are not applied.
        viewObject.skyNode->setOrientation(object.orientation);
    }

    // Stays null until an entity or a particle system is found; the other kinds return before the
    // common settings at the end.
    Ogre::MovableObject* movable = nullptr;
    if (Ogre::Entity* entity = viewObject.entity) {
        const int parameterCount = object.objectSettings.GetCustomParameterIDsCount();
        for (unsigned i = 0; i < entity->getNumSubEntities(); ++i) {
            // The parameters are set per object in the host, so each subentity gets the same set.
            for (int p = 0; p < parameterCount; ++p) {
                int id = 0;
                Point4 value;
                object.objectSettings.GetCustomParameter(p, id, value);
                entity->getSubEntity(i)->setCustomParameter(static_cast<std::size_t>(id),
                                                            Ogre::Vector4(value.x, value.y, value.z, value.w));
            }
        }
        for (auto& entry : object.bones) {
            const SceneViewBoneInfo& bone = entry.second;
            // Both maps are keyed by host node, which is how stored poses find this view's own
            // skeleton instance.
            const auto ogreBone = viewObject.bones.find(entry.first);
            if (ogreBone == viewObject.bones.end() || !ogreBone->second || !NodeExists(entry.first, bone.nodeHandle))
                continue;
            const bool top = !bone.bone || !bone.bone->parent;
            // The scene node already carries the root offset, so top bones give it back. With the
            // node at x = 0, unrotated and unscaled, an offset of 15 and a bone at 3, the bone
            // gets -12 and ends at 15 - 12 = 3. Child bones inherit this from their parents.
            ogreBone->second->setPosition(top ? bone.position - object.rootOffset : bone.position);
            ogreBone->second->setOrientation(bone.orientation);
            ogreBone->second->setScale(bone.scale);
        }
        // Marks the manual bones as changed, so that the entity computes its bone matrices anew
        // instead of using cached ones.
        if (entity->hasSkeleton()) entity->getSkeleton()->_notifyManualBonesDirty();
        movable = entity;
    } else if (viewObject.particleSystem) {
        movable = viewObject.particleSystem;
    } else if (viewObject.camera) {
        UpdateOgreCamera(viewObject.camera, object.node, object.objectSettings);
        return;
    } else if (viewObject.light) {
        UpdateOgreLight(viewObject.light, object.node, object.objectSettings);
        return;
    } else {
        return;
    }
    // OGRE keeps the queue group in 8 bits, so the stored value has to lie between 0 and 255.
    movable->setRenderQueueGroup(static_cast<Ogre::uint8>(object.renderQueue));
    movable->setRenderingDistance(object.renderingDistance);
    movable->setCastShadows(node->CastShadows() != FALSE);
}

// Hands out the node's world transform and, if a camera is given, sets that camera up too. The
// transform is the plain one, without root offset or camera axis correction. For an unknown or
// deleted node it is left untouched, so the caller must have given it a value.
void QuorvelSceneViewContent::ApplyCamera(ObjectAccessor node, Ogre::Camera* camera, DecomposedTransform& transform) {
    const auto found = objects.find(node);
    if (found == objects.end() || !NodeExists(node, found->second.nodeHandle)) return;
    transform = found->second.worldTransform;
    if (camera) UpdateOgreCamera(camera, node, found->second.objectSettings);
}

void QuorvelSceneViewContent::UpdateOgreCamera(Ogre::Camera* camera, ObjectAccessor node,
                                               QuorvelObjectSettingsAccessor settings) {
    // The context serves only to load the item, so it is created without the flag for collecting
    // materials.
    QuorvelSceneExporterContext context(nullptr, sceneSettings, exportSettings, 0);
    CameraExportSettings item(nullptr);
    item.Load(node, settings, context);
    camera->setFOVy(Ogre::Radian(item.fieldOfView));
    camera->setProjectionType(item.orthographic ? Ogre::PT_ORTHOGRAPHIC : Ogre::PT_PERSPECTIVE);
    // The window size means something only for an orthographic camera; a perspective one gets its
    // shape from the field of view.
    if (item.orthographic) camera->setOrthoWindow(item.orthographicWindowWidth, item.orthographicWindowHeight);
    camera->setNearClipDistance(item.nearClipDistance);
    camera->setFarClipDistance(item.farClipDistance);
}

void QuorvelSceneViewContent::UpdateOgreLight(Ogre::Light* light, ObjectAccessor node,
                                              QuorvelObjectSettingsAccessor settings) {
    QuorvelSceneExporterContext context(nullptr, sceneSettings, exportSettings, 0);
    LightExportSettings item(nullptr);
    item.Load(node, settings, context);
    // ApplyObject sets the scene node's visibility before it comes here, so for a light attached
    // to that node this value is the one that stays.
    light->setVisible(item.visible);
    // The cast is direct, so the item's type numbers have to be those of OGRE's enumeration.
    light->setType(static_cast<Ogre::Light::LightTypes>(item.lightType));
    light->setCastShadows(item.castShadows);
    light->setPowerScale(item.power);
    Ogre::ColourValue diffuse = item.diffuseColour, specular = item.specularColour;
    // The views use opaque light colours, whatever alpha the item was loaded with.
    diffuse.a = specular.a = 1.0f;
    light->setDiffuseColour(diffuse);
    light->setSpecularColour(specular);
    light->setAttenuation(item.attenuationRange, item.attenuationConstant, item.attenuationLinear,
                          static_cast<float>(item.attenuationQuadratic));
    // Other light types have no cone, so their spotlight range is left as it was. The angles are
    // in radians.
    if (item.lightType == Ogre::Light::LT_SPOTLIGHT)
        light->setSpotlightRange(Ogre::Radian(item.spotInnerAngle), Ogre::Radian(item.spotOuterAngle));
}

// Passes a material's message to both shadow connectors, and then to the connector of the one view
// material it concerns, if there is one.
void QuorvelSceneViewContent::OnMaterialMessage(const QuorvelMaterialMessage& message) {
    // The views follow only the material each connector is connected to.
    constexpr int ConnectedOnly = 1;
    casterConnector.OnMaterialMessage(message, ConnectedOnly);
    receiverConnector.OnMaterialMessage(message, ConnectedOnly);
    // The lookup uses a reference without a parent, so it finds an entry held under the material
    // alone.
    const auto found = materials.find(MaterialReference(nullptr, message.material));
    if (found == materials.end()) return;
    QuorvelMaterialConnector& connector = found->second.connector;
    // A connector without an OGRE material or a host material has nothing to bring up to date.
    if (connector.ogreMaterial && connector.GetMaxMaterial()) connector.OnMaterialMessage(message, ConnectedOnly);
}

}  // namespace Quorvel
