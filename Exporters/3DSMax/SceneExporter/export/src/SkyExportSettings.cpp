/*
 * Turns a scene node and its object settings into the plain values of a sky or an external item.
 * The four Load methods share one path: the node's world transform at the evaluation time goes
 * through the export axis and scale conversion, a size is taken from primitive parameters or from
 * measured geometry, and the remaining values are read from the object settings. The three sky
 * loaders also get their material name through the context. Sizes from primitive parameters and
 * local measures are in scene units and are multiplied by the scale factor here, while the
 * exported measures are used as they come.
 */
#include "export/SkyExportSettings.h"

#include <algorithm>
#include <cmath>

#include "MaxSdk/INode.h"
#include "export/ExportTransform.h"
#include "export/MovableItemExportSettings.h"
#include "export/QuorvelSceneExporterContext.h"
#include "export/SceneLevelItems.h"
#include "foundation/Logging.h"
#include "foundation/MaxSceneQueries.h"
#include "settings/ObjectAccessor.h"
#include "mesh/GeometryState.h"
#include "settings/SimpleMeshInfo.h"
#include "settings/MaterialReference.h"
#include "settings/PluginMaterialInterface.h"
#include "settings/QuorvelMaterialAccessors.h"
#include "settings/QuorvelTextureUnitAccessors.h"

namespace Quorvel {

namespace {

// Every sky turns with its node, in export axes like every other transform.
Ogre::Quaternion SkyRotation(ObjectAccessor object, const SceneExportSettings& settings)
{
    // Of the converted transform just the rotation is taken, so moving or scaling the node does
    // not change the result.
    return ToOgreQuaternion(ConvertExportTransform(object.GetWorldTransform(settings.evaluationTime).matrix,
                                                   settings.upAxisConversion, settings.scaleFactor)
                                .rotation);
}

Point3 Extent(const SimpleMeshInfoBase::Measures& measures) { return measures.maximum - measures.minimum; }

}  // namespace

void SkyBoxExportSettings::Load(ObjectAccessor object, QuorvelObjectSettingsAccessor settings,
                                QuorvelSceneExporterContext& context)
{
    const SceneExportSettings& exportSettings = context.exportSettings;
    const MaterialReference material(nullptr, object.node ? object.node->GetMtl() : nullptr);
    // Registered before the check below, so the material is offered to the context even when the
    // sky box ends up without a material name.
    context.AddMaterial(material);
    // The plug-in test comes first because the accessor is built on the material; a null or
    // foreign material stops at the left side of the condition.
    if (IsPluginMaterial(material.material) && IsCubicTextureMaterial(QuorvelMaterialAccessor(material.material)))
        materialName = context.GetMaterialName(material);
    else
        LogMessage(0, "Sky box %s is written without a material: %s", object.GetFullName().utf8_str().data(),
                   material.material ? "its material is not a plug-in material whose every texture unit is a cube texture"
                                     : "its node has no material");
    rotation = SkyRotation(object, exportSettings);
    SimpleMeshInfo info;
    // When the measuring fails, distance keeps the value it had before Load.
    if (info.Calculate(object, exportSettings.upAxisConversion, exportSettings.scaleFactor, 0)) {
        const Point3 extent = Extent(info.exported);
        // One distance stands for three sides, so it is half of their mean: sides of 100, 200 and
        // 300 give 600 / 3 * 0.5 = 100. The scale factor went into Calculate and is not applied
        // again.
        distance = (extent.x + extent.y + extent.z) / 3.0f * 0.5f;
    }
    enable = settings.GetEnableSky();
    drawFirst = settings.GetDrawSkyFirst();
}

void SkyDomeExportSettings::Load(ObjectAccessor object, QuorvelObjectSettingsAccessor settings,
                                 QuorvelSceneExporterContext& context)
{
    const SceneExportSettings& exportSettings = context.exportSettings;
    materialName = ExportNodeMaterial(object, context);
    rotation = SkyRotation(object, exportSettings);
    curvature = settings.GetCurvature();
    tiling = ReadTiling(settings).first;
    enable = settings.GetEnableSky();
    drawFirst = settings.GetDrawSkyFirst();
    float radius = 0;
    // A sphere primitive gives its own radius and segment counts. The radius is in scene units, so
    // 500 at a scale factor of 0.1 becomes a distance of 50. The early return skips the measuring,
    // so whatever applies to all domes has to be set above this point.
    if (GetSphereObjectParameters(radius, xSegments, ySegments, object.node)) {
        distance = radius * exportSettings.scaleFactor;
        return;
    }
    SimpleMeshInfo info;
    // Other shapes use the measured radius, which already has the scale factor in it. If that
    // fails too, the distance comes from radius, which starts at 0.
    if (info.Calculate(object, exportSettings.upAxisConversion, exportSettings.scaleFactor, 0))
        distance = info.exported.radius;
    else
        distance = radius * exportSettings.scaleFactor;
}

void SkyPlaneExportSettings::Load(ObjectAccessor object, QuorvelObjectSettingsAccessor settings,
                                  QuorvelSceneExporterContext& context)
{
    const SceneExportSettings& exportSettings = context.exportSettings;
    materialName = ExportNodeMaterial(object, context);
    // The whole transform is kept here because the plane needs the position as well as the
    // rotation.
    const ExportTransform transform = ConvertExportTransform(
        object.GetWorldTransform(exportSettings.evaluationTime).matrix, exportSettings.upAxisConversion,
        exportSettings.scaleFactor);
    rotation = ToOgreQuaternion(transform.rotation);
    // The normal is a fixed axis direction chosen by the up axis setting; the node's own turn is
    // carried by rotation alone.
    plane.normal = exportSettings.upAxisConversion.upAxis == 1 ? Ogre::Vector3::NEGATIVE_UNIT_Z
                                                                : Ogre::Vector3::NEGATIVE_UNIT_Y;
    // The part of the position along the normal, without its sign. With a normal of -Y, a position
    // of (3, 500, 7) gives a dot product of -500 and so d = 500; the sideways offsets 3 and 7 have
    // no effect.
    plane.d = std::fabs(ToOgreVector(transform.position).dotProduct(plane.normal));
    SimpleMeshInfo info;
    info.Calculate(object, exportSettings.upAxisConversion, exportSettings.scaleFactor, exportSettings.evaluationTime);
    const Point3 extent = Extent(info.local);
    // The longest local side decides, in scene units until it is scaled here: sides of 2000, 1000
    // and 0 at a scale factor of 1 give 2000 / 100 = 20.
    scale = std::max({extent.x, extent.y, extent.z}) * exportSettings.scaleFactor / 100.0f;
    FindPlaneSegments(xSegments, ySegments, object, exportSettings);
    bow = settings.GetBow();
    tiling = ReadTiling(settings).first;
    enable = settings.GetEnableSky();
    drawFirst = settings.GetDrawSkyFirst();
}

void ExternalObjectExportSettings::Load(ObjectAccessor object, QuorvelObjectSettingsAccessor settings,
                                        QuorvelSceneExporterContext& context)
{
    context.SetItemAttributes(*this, object, settings);
    type = settings.GetExternalItemType();
    file = settings.GetFileName();
    const SceneExportSettings& exportSettings = context.exportSettings;
    const float s = exportSettings.scaleFactor;
    const ExportTransform transform = ConvertExportTransform(
        object.GetWorldTransform(exportSettings.evaluationTime).matrix, exportSettings.upAxisConversion, s);
    position = ToOgreVector(transform.position);
    rotation = ToOgreQuaternion(transform.rotation);
    scale = ToOgreVector(transform.scale);

    float primitiveRadius = 0, height = 0;
    int segments = 0, rings = 0;
    Point3 box;
    // Primitives are tried in turn and the first match wins, so a mesh is built just for nodes
    // that are none of them. Each branch sets the fields its volume type uses and leaves the
    // others as they were. The node's scale is not multiplied in, since it is stored in scale.
    if (GetSphereObjectParameters(primitiveRadius, segments, rings, object.node)) {
        boundingVolumeType = VOLUME_SPHERE;
        radius = primitiveRadius * s;
    } else if (GetBoxObjectSize(box, object.node)) {
        boundingVolumeType = VOLUME_BOX;
        const float side = (box.x + box.y + box.z) / 3.0f * s;
        size = Ogre::Vector3(side, side, side);
    } else if (GetCylinderObjectParameters(primitiveRadius, height, object.node)) {
        boundingVolumeType = VOLUME_CYLINDER;
        // The height goes into size.x; y and z are left untouched for this type.
        size.x = height * s;
        radius = primitiveRadius * s;
    } else if (GetCapsuleObjectParameters(primitiveRadius, height, object.node)) {
        boundingVolumeType = VOLUME_CAPSULE;
        // The capsule height includes both round ends, so the two radii are taken off: height 50
        // and radius 10 give a straight part of 30 before scaling.
        size.x = (height - 2.0f * primitiveRadius) * s;
        radius = primitiveRadius * s;
    } else {
        GeometryState geometry;
        // The order of the tests matters, because front() may be called just when the list is not
        // empty. On failure the attributes and the transform set above stay, while the volume type
        // and faces are not touched.
        if (!geometry.Create(object, exportSettings.upAxisConversion, s, exportSettings.evaluationTime,
                             NoVertexSharing, nullptr) ||
            geometry.submeshes.empty() || geometry.submeshes.front()->kind != GEOMETRY_MESH)
            return;
        Matrix3 local = ObjectAccessor::ConvertTransform(object.GetLocalTransform(exportSettings.evaluationTime),
                                                         exportSettings.upAxisConversion, s)
                            .matrix;
        // The translation is removed so that the faces stay around the node's origin; the rest of
        // the local matrix is applied to the vertices.
        local.NoTrans();
        geometry.ApplyTransform(local);
        boundingVolumeType = VOLUME_MESH;
        // Has to follow ApplyTransform, as the positions are copied out of the submesh. Just the
        // first submesh contributes faces.
        CollectFaces(faces, *geometry.submeshes.front());
    }
}

void ExternalObjectExportSettings::CollectFaces(std::vector<Triangle>& faces, const GeometryStateSubmesh& submesh)
{
    // Shared vertices are stored once, so the corners come through the index list.
    for (size_t corner = 0; corner + 2 < submesh.indices.size(); corner += 3) {
        Triangle face;
        for (int i = 0; i < 3; ++i)
            face[i] = ToOgreVector(submesh.vertices[submesh.indices[corner + i]].position);
        faces.push_back(face);
    }
}

}  // namespace Quorvel
