/*
 * Fills the export records of cameras, lights, planes and billboard sets from host nodes,
 * evaluated at the evaluation time of the export settings. General attributes are set through the
 * context, shape values come from the evaluated object or from mesh measures, and the rest from
 * the object's settings. Lengths are multiplied by the scale factor, while directions and
 * transforms are turned to the target up axis. Both ways of loading a billboard set first gather
 * its billboards and then share LoadSettings, which ends by creating one document item per
 * billboard, placed relative to the set.
 */
#include "export/MovableItemExportSettings.h"

#include <cmath>
#include <cstdint>
#include <tuple>

#include "MaxSdk/INode.h"
#include "MaxSdk/Object.h"
#include "export/ExportTransform.h"
#include "export/QuorvelSceneExporterContext.h"
#include "export/SceneLevelItems.h"
#include "foundation/MaxSceneQueries.h"
#include "settings/ObjectAccessor.h"
#include "mesh/GeometryState.h"
#include "settings/SimpleMeshInfo.h"
#include "settings/MaterialReference.h"

namespace Quorvel {

namespace {

constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;

// The node's object evaluated at the time, when it is of the super class.
template <class HostObject>
HostObject* EvaluateAs(ObjectAccessor object, TimeValue time, SClass_ID superClass)
{
    if (!object.node)
        return nullptr;
    Object* evaluated = object.node->EvalWorldState(time).obj;
    // An object of a class the host only stores may name the super class too: only a real one is used.
    return evaluated && evaluated->SuperClassID() == superClass ? dynamic_cast<HostObject*>(evaluated) : nullptr;
}

// The larger of the y and z extents: a host plane lies in its XY plane, a billboard may stand in XZ.
float MeshHeight(const SimpleMeshInfoBase::Measures& measures)
{
    // A host plane of 10 by 20 has y extent 20 and z extent 0, giving 20. The same billboard
    // standing in XZ has them swapped and gives 20 as well.
    return std::max(measures.maximum.y - measures.minimum.y, measures.maximum.z - measures.minimum.z);
}

float MeshWidth(const SimpleMeshInfoBase::Measures& measures) { return measures.maximum.x - measures.minimum.x; }

}  // namespace

// Works in radians for a 4:3 picture. The half angles relate through their tangents, so the angle
// itself can't simply be divided: 90 degrees horizontal gives tan 45 = 1, then 1 / 1.333 = 0.75,
// and twice atan 0.75 is about 73.7 degrees.
float VerticalFieldOfView(float horizontal) { return 2.0f * std::atan(std::tan(horizontal / 2.0f) / 1.333f); }

int LightTypeOfHostLight(int hostType)
{
    switch (hostType) {
        case TSPOT_LIGHT:
        case FSPOT_LIGHT: return QuorvelSceneDocument_Light::SPOT_LIGHT;
        case DIR_LIGHT:
        case TDIR_LIGHT: return QuorvelSceneDocument_Light::DIRECTIONAL_LIGHT;
        // Omni lights, and host types not listed above, become point lights.
        default: return QuorvelSceneDocument_Light::POINT_LIGHT;
    }
}

// Expects a normal of unit length, since the dot product is compared with a fixed limit. An up
// vector parallel to the normal would leave the plane's rotation about it undefined, so within
// about 8 degrees of the up axis, in either direction, another axis is used. With upAxis 1, a
// normal of (0, 0, 1) gives (0, 1, 0), while a wall facing (1, 0, 0) keeps (0, 0, 1).
Ogre::Vector3 PlaneUpVector(const Ogre::Vector3& normal, int upAxis)
{
    const bool zUp = upAxis == 1;
    const Ogre::Vector3 up = zUp ? Ogre::Vector3::UNIT_Z : Ogre::Vector3::UNIT_Y;
    if (std::fabs(normal.dotProduct(up)) > 0.99f)
        return zUp ? Ogre::Vector3::UNIT_Y : Ogre::Vector3::NEGATIVE_UNIT_Z;
    return up;
}

int ParseBillboardType(const wxString& word)
{
    // The position of a word is the number returned, so the order must not change. Case is
    // ignored, and an unknown or empty word gives 0, the same as "point".
    static const char* const words[] = {"point", "orientedCommon", "orientedSelf", "perpendicularCommon",
                                        "perpendicularSelf"};
    for (int index = 0; index < 5; ++index) {
        if (word.IsSameAs(words[index], false))
            return index;
    }
    return 0;
}

int ParseBillboardRotationType(const wxString& word) { return word.IsSameAs("texCoord", false) ? 1 : 0; }

Ogre::Vector3 ConvertDirection(const Point3& direction, int upAxis)
{
    // With upAxis 1 the host axes are kept. A zero vector is also passed through, which avoids a
    // negative zero from the sign change below.
    if (upAxis == 1 || (direction.x == 0 && direction.y == 0 && direction.z == 0))
        return ToOgreVector(direction);
    // Turns z up into y up by a quarter turn about x: (0, 0, 1) becomes (0, 1, 0), and (1, 2, 3)
    // becomes (1, 3, -2).
    return Ogre::Vector3(direction.x, direction.z, -direction.y);
}

std::pair<float, float> ReadTiling(const QuorvelObjectSettingsAccessor& settings)
{
    float u = 1, v = 1;
    settings.GetTiling(u, v);
    // A tile count near zero would stretch one texel over the whole surface, so it is read as 1.
    // Negative counts are kept, so -2 stays -2.
    const auto tileOrOne = [](float tile) { return std::fabs(tile) < 0.0001f ? 1.0f : tile; };
    return {tileOrOne(u), tileOrOne(v)};
}

wxString ExportNodeMaterial(ObjectAccessor object, QuorvelSceneExporterContext& context)
{
    // A missing node and a node without a material both give a reference to a null material, which
    // is registered and named like the others. It is added before its name is asked for.
    const MaterialReference material(nullptr, object.node ? object.node->GetMtl() : nullptr);
    context.AddMaterial(material);
    return context.GetMaterialName(material);
}

bool FindPlaneSegments(int& xSegments, int& ySegments, ObjectAccessor object, const SceneExportSettings& settings)
{
    // The node is asked first because that needs no mesh. If it can't answer, the geometry is
    // built and the segments are counted from it.
    if (GetPlaneSegments(xSegments, ySegments, object.node))
        return true;
    // Clears whatever the first attempt may have written, so a geometry that can't be created
    // leaves both counts at 0.
    xSegments = ySegments = 0;
    GeometryState geometry;
    if (!geometry.Create(object, settings.upAxisConversion, settings.scaleFactor, settings.evaluationTime, 0, nullptr))
        return false;
    std::uint32_t counts[2] = {0, 0};
    const bool found = CountPlaneSegments(counts, geometry);
    xSegments = static_cast<int>(counts[0]);
    ySegments = static_cast<int>(counts[1]);
    return found;
}

void CameraExportSettings::Load(ObjectAccessor object, QuorvelObjectSettingsAccessor settings,
                                QuorvelSceneExporterContext& context)
{
    const SceneExportSettings& exportSettings = context.exportSettings;
    const float scale = exportSettings.scaleFactor;
    // When the node doesn't evaluate to a camera, the lens fields keep the values they had, and
    // just the item attributes below are set.
    if (CameraObject* camera = EvaluateAs<CameraObject>(object, exportSettings.evaluationTime, CAMERA_CLASS_ID)) {
        CameraState state;
        Interval valid = FOREVER;
        camera->EvalCameraState(exportSettings.evaluationTime, valid, &state);
        // The host gives the horizontal angle. This must come before the orthographic height,
        // which is derived from the converted value.
        fieldOfView = VerticalFieldOfView(state.fov);
        orthographic = state.isOrtho != 0;
        // The window is the cross-section of the view cone at the target distance. With distance
        // 100, a 90 degree angle and scale 1, it is 2 * 100 * tan 45 = 200 wide and about 150
        // high.
        orthographicWindowWidth = 2.0f * state.tdist * std::tan(state.fov / 2.0f) * scale;
        orthographicWindowHeight = 2.0f * state.tdist * std::tan(fieldOfView / 2.0f) * scale;
        // The near distance has a floor of 0.01 host units, scaled like the rest: with scale 0.1
        // and a host value of 0 it is 0.001, not 0.
        nearClipDistance = std::max(0.01f * scale, state.hither * scale);
        farClipDistance = state.yon * scale;
    }
    context.SetItemAttributes(*this, object, settings);
}

void LightExportSettings::Load(ObjectAccessor object, QuorvelObjectSettingsAccessor settings,
                               QuorvelSceneExporterContext& context)
{
    context.SetItemAttributes(*this, object, settings);
    const SceneExportSettings& exportSettings = context.exportSettings;
    LightObject* light = EvaluateAs<LightObject>(object, exportSettings.evaluationTime, LIGHT_CLASS_ID);
    // Without a host light, the attributes set above stand and the light fields keep their earlier
    // values.
    if (!light)
        return;
    LightState state;
    Interval valid = FOREVER;
    light->EvalLightState(exportSettings.evaluationTime, valid, &state);
    lightType = LightTypeOfHostLight(state.type);
    castShadows = state.shadow != 0;
    power = state.intens;
    diffuseColour = ToOgreColour(state.color);
    specularColour = ToOgreColour(settings.GetLightSpecularColor());
    const float range = state.attenEnd * exportSettings.scaleFactor;
    // A range of zero or less doesn't overwrite the value the record already holds.
    if (range > 0)
        attenuationRange = range;
    attenuationConstant = settings.GetLightAttenuationConstant();
    attenuationLinear = settings.GetLightAttenuationLinear();
    attenuationQuadratic = settings.GetLightAttenuationQuadratic();
    // The host states both cone angles in degrees and the record takes radians, so 45 becomes
    // about 0.785. Other light types leave the two angles as they were.
    if (lightType == SPOT_LIGHT) {
        spotInnerAngle = state.hotsize * DegreesToRadians;
        spotOuterAngle = state.fallsize * DegreesToRadians;
    }
    // Set after SetItemAttributes, so the light's own on state has the last word.
    visible = state.on != 0;
}

void PlaneExportSettings::Load(ObjectAccessor object, QuorvelObjectSettingsAccessor settings,
                               QuorvelSceneExporterContext& context)
{
    context.SetMovableObjectAttributes(*this, object, settings);
    const SceneExportSettings& exportSettings = context.exportSettings;
    const float scale = exportSettings.scaleFactor;
    SimpleMeshInfo info;
    info.Calculate(object, exportSettings.upAxisConversion, scale, exportSettings.evaluationTime);
    // The plane equation is taken from the exported measures, whereas the width and height below
    // use the local ones and are scaled here.
    plane.normal = Ogre::Vector3(info.exported.plane.x, info.exported.plane.y, info.exported.plane.z);
    plane.d = info.exported.plane.w;
    upVector = PlaneUpVector(plane.normal, exportSettings.upAxisConversion.upAxis);
    width = MeshWidth(info.local) * scale;
    height = MeshHeight(info.local) * scale;
    // The result is ignored: a mesh whose segments can't be found is still exported, with the
    // counts as the call left them.
    FindPlaneSegments(xSegments, ySegments, object, exportSettings);
    textureCoordinateSets = settings.GetTextureCoordinateSetCount();
    std::tie(uTile, vTile) = ReadTiling(settings);
    material = ExportNodeMaterial(object, context);
    normals = settings.GetGeneratePlaneNormals();
    movablePlane = settings.GetCreateMovablePlane();
}

void BillboardSetExportSettings::Load(ExportableObject& object, QuorvelSceneExporterContext& context)
{
    std::vector<BillboardEntry> billboards;
    BillboardCollector collector(billboards);
    object.Iterate(collector);
    // The billboards come from walking the exportable object's own tree here, while the other
    // overload searches the scene nodes under the object.
    LoadSettings(object.node, object.settings, billboards, context);
}

void BillboardSetExportSettings::Load(ObjectAccessor object, QuorvelObjectSettingsAccessor settings,
                                      QuorvelSceneExporterContext& context)
{
    std::vector<BillboardEntry> billboards;
    CollectBillboardNodes(billboards, object, context.GetSceneSettingsAccessor());
    LoadSettings(object, settings, billboards, context);
}

void BillboardSetExportSettings::LoadSettings(ObjectAccessor object, QuorvelObjectSettingsAccessor settings,
                                              const std::vector<BillboardEntry>& billboards,
                                              QuorvelSceneExporterContext& context)
{
    const SceneExportSettings& exportSettings = context.exportSettings;
    SimpleMeshInfo info;
    info.Calculate(object, exportSettings.upAxisConversion, exportSettings.scaleFactor, exportSettings.evaluationTime);
    context.SetMovableObjectAttributes(*this, object, settings);
    poolSize = settings.GetBillboardPoolSize();
    autoExtendPool = settings.GetAutoExtendBillboardPool();
    cullIndividually = settings.GetCullBillboardsIndividually();
    sort = settings.GetSortBillboards();
    accurateFacing = settings.GetUseBillboardAccurateFacingModel();
    billboardType = ParseBillboardType(settings.GetBillboardType());
    billboardOrigin = settings.GetBillboardOriginType();
    // LoadBillboards reads this value to choose the sign of each rotation, so it has to be set
    // before that call.
    billboardRotationType = ParseBillboardRotationType(settings.GetBillboardRotationType());
    material = ExportNodeMaterial(object, context);
    defaultWidth = MeshWidth(info.local) * exportSettings.scaleFactor;
    defaultHeight = MeshHeight(info.local) * exportSettings.scaleFactor;
    const int upAxis = exportSettings.upAxisConversion.upAxis;
    commonDirection = ConvertDirection(settings.GetBillboardCommonDirection(), upAxis);
    commonUpVector = ConvertDirection(settings.GetBillboardCommonUpVector(), upAxis);
    LoadBillboards(object, billboards, context);
}

void BillboardSetExportSettings::LoadBillboards(ObjectAccessor object, const std::vector<BillboardEntry>& billboards,
                                                QuorvelSceneExporterContext& context)
{
    const SceneExportSettings& exportSettings = context.exportSettings;
    const TimeValue time = exportSettings.evaluationTime;
    const float scale = exportSettings.scaleFactor;
    const MaxUpAxisConversion& conversion = exportSettings.upAxisConversion;
    // Computed once, since the set's transform is the same for each billboard. It goes through the
    // same conversion and scale as the billboards' own transforms, so that the two can be
    // combined.
    const Matrix3 setInverse =
        Inverse(ObjectAccessor::ConvertTransform(object.GetWorldTransform(time), conversion, scale).matrix);
    for (const BillboardEntry& entry : billboards) {
        QuorvelObjectSettingsAccessor settings = entry.settings;
        // An entry may arrive without settings, in which case they are looked up from its node.
        if (!settings.object)
            settings = context.GetSceneSettingsAccessor().GetObjectSettings(entry.node, true);
        auto* billboard = new QuorvelSceneDocument_Billboard(document);
        AddItem(billboard);
        context.SetItemAttributes(*billboard, entry.node, settings);
        SimpleMeshInfo info;
        info.Calculate(entry.node, conversion, scale, time);
        billboard->width = MeshWidth(info.local) * scale;
        billboard->height = MeshHeight(info.local) * scale;
        const Point4 rectangle = settings.GetBillboardTextureCoordinateRectangle();
        billboard->textureCoordinates = Ogre::FloatRect(rectangle.x, rectangle.y, rectangle.z, rectangle.w);
        const DecomposedTransform own = ObjectAccessor::ConvertTransform(entry.node.GetWorldTransform(time), conversion, scale);
        // Multiplying by the set's inverse turns a world position into one relative to the set.
        // With no rotation or scaling, a set at (10, 0, 0) and a billboard at (15, 0, 0) give (5,
        // 0, 0).
        billboard->position = ToOgreVector((own.matrix * setInverse).GetTrans());
        Quat rotation = own.parts.q;
        rotation.Invert();
        float angles[3] = {0, 0, 0};
        QuatToEuler(rotation, angles);
        // A billboard has a single rotation angle, so just the Euler angle about the up axis is
        // kept: z for upAxis 1, otherwise y.
        billboard->rotation = conversion.upAxis == 1 ? angles[2] : angles[1];
        // Rotating the texture coordinates turns the picture the opposite way from rotating the
        // corners, so 0.5 becomes -0.5 for "texCoord".
        if (billboardRotationType == 1)
            billboard->rotation = -billboard->rotation;
        billboard->colour = ToOgreColour(settings.GetBillboardColor());
    }
}

}  // namespace Quorvel
