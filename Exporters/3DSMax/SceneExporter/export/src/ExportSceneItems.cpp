/*
 * Fills the exported scene document from the host scene and the user's settings: document
 * properties, environment, fog, shadows, the attributes shared by items, and animations sampled
 * into keyframes. ExportSceneItems keeps the document in sceneDocument and writes the scene-wide
 * part. SetMovableObjectAttributes starts with SetItemAttributes and adds what applies to
 * renderable items alone. ExportNodeAnimations takes its sampling options from
 * SampledNodeAnimation::Load and writes each pose relative to the export parent, in export axes
 * and units.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include "MaxSdk/INode.h"
#include "MaxSdk/Interface.h"
#include "export/DetectableObjectType.h"
#include "export/ExportNaming.h"
#include "export/QuorvelSceneExporterContext.h"
#include "export/SceneLevelItems.h"
#include "foundation/MaxUpAxisConversion.h"
#include "foundation/PointMaths.h"
#include "foundation/QuorvelSceneDocument.h"
#include "foundation/QuorvelSceneDocumentEnvironment.h"
#include "foundation/QuorvelSceneDocumentMovableObject.h"
#include "foundation/QuorvelSceneDocumentNode.h"
#include "foundation/QuorvelSceneDocumentNodeAnimation.h"
#include "foundation/QuorvelSceneDocumentSceneItems.h"
#include "foundation/QuorvelSceneDocumentShadows.h"
#include "foundation/TextConversions.h"
#include "mesh/AnimationSampleTimes.h"
#include "plugin/QuorvelGlobalSettings.h"
#include "settings/AnimationSettingsAccessors.h"
#include "settings/ApplicationAccessor.h"
#include "settings/QuorvelTextureUnitAccessors.h"

namespace Quorvel {

namespace {

Ogre::ColourValue ToSceneColour(const AColor& colour)
{
    return Ogre::ColourValue(colour.r, colour.g, colour.b, colour.a);
}

// Ogre's constructor takes w first, while the Max Quat keeps it last. No inversion happens here;
// ExportNodeAnimations inverts the rotation before it calls this.
Ogre::Quaternion ToSceneQuaternion(const Quat& q)
{
    return Ogre::Quaternion(q.w, q.x, q.y, q.z);
}

Ogre::Vector3 ToSceneVector(const Point3& p)
{
    return Ogre::Vector3(p.x, p.y, p.z);
}

// Case is ignored, so "Linear" and "linear" both give FOG_LINEAR. Unknown or empty text ends as
// FOG_NONE, which makes ExportSceneItems leave out the fog item altogether.
int ParseFogMode(const wxString& mode)
{
    if (mode.IsSameAs("linear", false))
        return QuorvelSceneDocument_Fog::FOG_LINEAR;
    if (mode.IsSameAs("exp", false))
        return QuorvelSceneDocument_Fog::FOG_EXPONENTIAL;
    if (mode.IsSameAs("exp2", false))
        return QuorvelSceneDocument_Fog::FOG_EXPONENTIAL_SQUARED;
    return QuorvelSceneDocument_Fog::FOG_NONE;
}

// The first standard fog among the host's atmospheric effects that is active at the time.
StdFog* FindActiveStandardFog(TimeValue t)
{
    Interface* host = GetCOREInterface();
    for (int i = 0; i < host->NumAtmospheric(); ++i) {
        Atmospheric* effect = host->GetAtmospheric(i);
        // An effect that is null, of another class or inactive at t is passed over, and the search
        // goes on with the next one.
        if (effect && effect->ClassID() == standardFogClassID && effect->Active(t))
            if (auto* fog = dynamic_cast<StdFog*>(effect))
                return fog;
    }
    return nullptr;
}

QuorvelGlobalSettings& LoadedGlobalSettings()
{
    // Load runs on the shared instance at each use, so the document's Ogre version and the
    // animation sampling default are both read right after a load.
    QuorvelGlobalSettings& settings = QuorvelGlobalSettings::GetInstance();
    settings.Load();
    return settings;
}

// The scene's unit name with its divisor, "meters/100"; the host's unit for names it does not know.
wxString MakeUnitType(const QuorvelSceneSettingsAccessor& scene)
{
    wxString unit = scene.GetSceneScaleUnit();
    ApplicationAccessor::GetMasterScale(unit);
    if (unit.empty())
        unit = ApplicationAccessor::GetUnitsName();
    const float divide = scene.GetSceneScaleDivide();
    // A divisor within 0.0001 of 0 or of 1 adds no suffix, since 0 cannot divide and 1 changes
    // nothing. For 100 the two differences are 100 and 99, so the suffix is added.
    if (std::abs(divide) >= 0.0001f && std::abs(1.0f - divide) >= 0.0001f)
        unit += "/" + FloatToString(divide, 6);
    return unit;
}

}  // namespace

void SampledNodeAnimation::Load(QuorvelNodeAnimationSettingsAccessor animation, float objectSampleInterval,
                                 float globalSampleInterval)
{
    name = animation.GetAnimationName();
    const Interval range = animation.GetTimeInterval();
    start = range.Start();
    end = range.End();
    // The time scale depends on the range as well as on its type and value, so the interval has to
    // be read first.
    timeScale = GetAnimationTimeScale(animation.GetTimeScaleType(), animation.GetTimeScale(), range);
    copyFirstKeyToLast = animation.GetCopyFirstKeyToLast();
    useAnimationStartTime = animation.GetUseAnimationStartTime();
    sampleInterval = animation.GetSampleInterval();
    // A zero interval means that this level sets none, and the next wider one is asked: the
    // animation, its object, the global settings, then the fixed 0.25. With 0, 0.5 and 1 the
    // object's 0.5 is used and the global 1 plays no part.
    if (sampleInterval == 0)
        sampleInterval = objectSampleInterval;
    if (sampleInterval == 0)
        sampleInterval = globalSampleInterval;
    if (sampleInterval == 0)
        sampleInterval = 0.25f;
}

void QuorvelSceneExporterContext::ExportSceneItems(QuorvelSceneDocument* document)
{
    // Stored before the null test, so a call with null also drops the document kept from an
    // earlier call.
    sceneDocument = document;
    if (!document)
        return;
    const QuorvelSceneSettingsAccessor& scene = sceneSettings;
    if (scene.GetExportUserDataToSeparateFile())
        document->userDataDocumentName = "___userDataDocument___";
    document->id = scene.GetID();
    document->userDataReference = scene.GetUserDataReference();
    document->userData = scene.GetUserData();
    document->sceneManager = exportSettings.sceneManager;
    document->upAxis = exportSettings.upAxisConversion.upAxis;
    document->unitsPerMeter = exportSettings.unitsPerMeter;
    document->unitType = MakeUnitType(scene);
    const wxString author = ApplicationAccessor::GetSceneAuthor();
    // When the host names no author, the document keeps the author it already has.
    if (!author.empty())
        document->author = author;
    document->minOgreVersion = LoadedGlobalSettings().ogreVersion;

    document->SetResourceLocations(MakeResourceLocationsItem(document, scene, exportSettings));
    if (scene.GetExportVisibilityFlags())
        document->SetVisibilityFlags(MakeVisibilityFlagsItem(document, scene, exportSettings));
    if (scene.GetExportQueryFlags())
        document->SetQueryFlags(MakeQueryFlagsItem(document, scene, exportSettings));

    // Shadows count as part of the environment, so with this setting off the shadow caster and
    // receiver materials are not added here either.
    if (!scene.GetExportEnvironment())
        return;
    auto* environment = new QuorvelSceneDocument_Environment(document);
    document->SetEnvironment(environment);
    environment->ambientColour = ToSceneColour(scene.GetAmbientColour());
    environment->backgroundColour = ToSceneColour(scene.GetBackgroundColour());
    environment->AddItem(MakeClippingItem(document, scene, exportSettings));

    const int fogMode = ParseFogMode(scene.GetFogMode());
    if (fogMode != QuorvelSceneDocument_Fog::FOG_NONE) {
        AColor colour = scene.GetFogColor();
        float fogStart = scene.GetFogStart(), fogEnd = scene.GetFogEnd();
        // Only the sync value 1 takes the fog from the host, read at the evaluation time; if no
        // standard fog is active then, the values from the settings stay. Near and far are held to
        // 0..1, so a far value of 1.5 is written as 1, and the colour is made opaque. The density
        // comes from the settings in both cases.
        if (scene.GetFogSync() == 1) {
            const TimeValue t = exportSettings.evaluationTime;
            if (StdFog* fog = FindActiveStandardFog(t)) {
                fogStart = std::clamp(fog->GetNear(t), 0.0f, 1.0f);
                fogEnd = std::clamp(fog->GetFar(t), 0.0f, 1.0f);
                colour = AColor(fog->GetColor(t), 1.0f);
            }
        }
        environment->AddItem(new QuorvelSceneDocument_Fog(document, fogMode, scene.GetFogDensity(), fogStart, fogEnd,
                                                          ToSceneColour(colour)));
    }

    QuorvelSceneDocument_Shadows* shadows = MakeShadowsItem(document, scene, exportSettings);
    environment->AddItem(shadows);
    if (shadows && shadows->textureSettings) {
        // Named as the scripts and meshes name them.
        const auto collect = [this](wxString& name, const MaterialReference& reference) {
            // The name refers to the field inside the shadow settings, so assigning to it changes
            // what the document holds. An empty name means that no material was chosen and nothing
            // is added. With a name but no material behind the reference, the text stays as it
            // was.
            if (name.empty()) return;
            AddMaterial(reference);
            if (reference.material) name = GetMaterialName(reference);
        };
        collect(shadows->textureSettings->shadowCasterMaterial, scene.GetShadowTextureCasterMaterial());
        collect(shadows->textureSettings->shadowReceiverMaterial, scene.GetShadowTextureReceiverMaterial());
    }
}

wxString QuorvelSceneExporterContext::GetRenderTextureName(QuorvelRenderTextureAccessor renderTexture) const
{
    return ClaimRenderTextureName(names.renderTextures, renderTexture, sceneSettings.GetMaterialNamePrefix());
}

void QuorvelSceneExporterContext::SetItemAttributes(QuorvelSceneDocument_Item& item, ObjectAccessor object,
                                                    QuorvelObjectSettingsAccessor settings)
{
    // Movable objects and nodes take their name from GetNodeName, which also supplies the prefix
    // for animation names; other items take the host's name directly.
    if (dynamic_cast<QuorvelSceneDocument_MovableObject*>(&item) || dynamic_cast<QuorvelSceneDocument_Node*>(&item))
        item.name = GetNodeName(object, true);
    else
        item.name = object.GetName(true);
    item.id = settings.GetID();
    item.userDataReference = settings.GetUserDataReference();
    item.userData = settings.GetUserData();
    std::vector<ObjectAccessor::NoteTrack> tracks;
    settings.GetNoteTracks(object, tracks);
    // Cleared first, so that setting the attributes of an item again replaces its note tracks
    // instead of doubling them.
    item.noteTracks.clear();
    for (const ObjectAccessor::NoteTrack& track : tracks) {
        DocumentNoteTrack noteTrack;
        noteTrack.name = track.name;
        for (const ObjectAccessor::NoteTrackKey& key : track.keys)
            noteTrack.notes.push_back(DocumentNote{key.time, key.text});
        item.noteTracks.push_back(noteTrack);
    }
    item.order = settings.GetChildOrder();
}

void QuorvelSceneExporterContext::SetMovableObjectAttributes(QuorvelSceneDocument_MovableObject& movable,
                                                             ObjectAccessor object,
                                                             QuorvelObjectSettingsAccessor settings)
{
    // The shared attributes have to be set before the early return below, which ends the work for
    // items that are not renderable.
    SetItemAttributes(movable, object, settings);
    // Cameras and lights carry none of the renderable attributes.
    auto* item = dynamic_cast<QuorvelSceneDocument_RenderableMovableObject*>(&movable);
    if (!item)
        return;
    item->queryFlags = static_cast<unsigned>(sceneSettings.ComputeFlagMask(settings));
    item->visibilityFlags = static_cast<unsigned>(sceneSettings.ComputeFlagMask2(settings));
    // The tree variants count like the plain ones, because in this branch the setting covers the
    // object alone: "treeHidden" gives VISIBILITY_HIDDEN. Other text, or a setting that is not
    // limited to the object, leaves the item's visibility at the value it had.
    if (settings.GetVisibilityAffectObjectOnly()) {
        const wxString visibility = settings.GetVisibility();
        if (visibility.IsSameAs("visible", false) || visibility.IsSameAs("treeVisible", false))
            item->visibility = QuorvelSceneDocument_RenderableMovableObject::VISIBILITY_VISIBLE;
        else if (visibility.IsSameAs("hidden", false) || visibility.IsSameAs("treeHidden", false))
            item->visibility = QuorvelSceneDocument_RenderableMovableObject::VISIBILITY_HIDDEN;
    }
    item->renderQueue = settings.GetRenderQueue(false);
    item->renderQueueOffset = settings.GetRenderQueueAdd();
    // The setting is in host units, so it has to follow the scale of the geometry: 500 at a factor
    // of 0.01 becomes 5.
    item->renderingDistance = settings.GetRenderingDistance() * exportSettings.scaleFactor;
    // Without a host node there is nothing to ask, and both shadow flags keep the values they had.
    // The comparison with FALSE turns the host's integer BOOL into a bool.
    if (object.node) {
        item->castShadows = object.node->CastShadows() != FALSE;
        item->receiveShadows = object.node->RcvShadows() != FALSE;
    }
    item->vertexBufferUsage = ParseBufferUsage(settings.GetVertexBufferUsage());
    item->vertexBufferShadowed = settings.GetVertexBufferShadowed();
    item->indexBufferUsage = ParseBufferUsage(settings.GetIndexBufferUsage());
    item->indexBufferShadowed = settings.GetIndexBufferShadowed();
    std::vector<CustomParameter> parameters;
    settings.GetCustomParameters(parameters);
    item->customParameters.clear();
    for (const CustomParameter& parameter : parameters) {
        DocumentCustomParameter documentParameter;
        documentParameter.index = static_cast<size_t>(parameter.id);
        documentParameter.value =
            Ogre::Vector4(parameter.value.x, parameter.value.y, parameter.value.z, parameter.value.w);
        item->customParameters.push_back(documentParameter);
    }
}

void QuorvelSceneExporterContext::ExportNodeAnimations(QuorvelSceneDocument_Item& item,
                                                       const ExportableObject& object)
{
    std::vector<QuorvelNodeAnimationSettingsAccessor> animations;
    object.settings.GetNodeAnimationSettingsList(animations);
    // Tested before the global settings are loaded, so an object without animations does not cost
    // a load.
    if (animations.empty())
        return;
    const float globalInterval = LoadedGlobalSettings().nodeAnimationSampling.interval;
    const MaxUpAxisConversion& conversion = exportSettings.upAxisConversion;
    const float scale = exportSettings.scaleFactor;
    const bool isCamera = object.type && object.type->GetDescriptor().IsCamera();
    const bool isLight = object.type && object.type->GetDescriptor().IsLight();
    const ExportableObject* parentObject = object.parent;

    for (const QuorvelNodeAnimationSettingsAccessor& animation : animations) {
        SampledNodeAnimation settings;
        settings.Load(animation, object.settings.GetNodeAnimationSampleInterval(), globalInterval);
        auto* nodeAnimation = new QuorvelSceneDocument_NodeAnimation(item.document);
        item.AddItem(nodeAnimation);
        // The prefix keeps equally named animations of different nodes apart. It is joined without
        // a separator: if GetNodeName gives "Hero", the animation "Walk" becomes "HeroWalk".
        nodeAnimation->name = sceneSettings.GetPrefixNodeAnimationsWithNodeName()
                                  ? GetNodeName(object.node, false) + settings.name
                                  : settings.name;
        nodeAnimation->enable = animation.GetEnabled();
        nodeAnimation->loop = animation.GetLooped();
        nodeAnimation->interpolationMode = object.settings.IsSplineTranslationInterpolation(object.node, animation);
        nodeAnimation->rotationInterpolationMode =
            object.settings.IsSphericalRotationInterpolation(object.node, animation);

        std::vector<TimeValue> times;
        CalculateSampleTimes(times, Interval(settings.start, settings.end), settings.sampleInterval);
        // One default key per sample time is made up front, so the loop can fill keyframes[j] by
        // the index it shares with times.
        nodeAnimation->keyframes.assign(times.size(), DocumentKeyframe());
        for (size_t j = 0; j < times.size(); ++j) {
            // To close a loop, the last key can repeat the first pose while keeping its own time.
            // With samples at 0, 800 and 1600, the third key takes the pose at 0 but is still
            // timed from 1600.
            const TimeValue poseTime = settings.copyFirstKeyToLast && j + 1 == times.size() ? times.front() : times[j];
            // Keys are the node's own transform, which holds no mirror.
            DecomposedTransform local = ObjectAccessor::ConvertTransform(
                DecomposedTransform(WithoutMirror(object.node.GetWorldTransform(poseTime).matrix)), conversion, scale);
            // Max multiplies row vectors, so world equals local times parent, and the inverse
            // parent on the right leaves the local part. Both matrices must have gone through the
            // same axis and unit conversion before that. The parent is sampled at the same
            // poseTime, which keeps its own motion out of the child's keys. Without a parent the
            // world transform is used.
            if (parentObject) {
                const DecomposedTransform parentTransform = ObjectAccessor::ConvertTransform(
                    DecomposedTransform(WithoutMirror(parentObject->node.GetWorldTransform(poseTime).matrix)),
                    conversion, scale);
                local = DecomposedTransform(local.matrix * Inverse(parentTransform.matrix));
            }
            // Max's quaternions turn in the opposite sense to Ogre's, hence the inverse. The
            // camera or light correction changes the rotation in place and has to come after it.
            Quat rotation = local.parts.q.Inverse();
            if (isCamera)
                conversion.ConvertCameraOrientation(rotation);
            else if (isLight)
                conversion.ConvertLightOrientation(rotation);
            DocumentKeyframe& key = nodeAnimation->keyframes[j];
            // Max counts 4800 ticks to the second, so a key time of 2400 is written as 0.5. The
            // index j is passed rather than poseTime, so a copied last key keeps its place at the
            // end.
            key.time = static_cast<float>(
                GetSampleKeyTime(times, j, settings.timeScale, settings.useAnimationStartTime) / 4800.0);
            key.translation = ToSceneVector(local.parts.t);
            key.rotation = ToSceneQuaternion(rotation);
            key.scale = ToSceneVector(local.parts.k);
            // All three parts are marked as given in each key, even where a part does not change
            // between keys.
            key.presence = DocumentKeyframe::HAS_TRANSLATION | DocumentKeyframe::HAS_ROTATION |
                           DocumentKeyframe::HAS_SCALE;
        }
    }
}

}  // namespace Quorvel
