/*
 * Builds the scene-level items of the exported document from the scene settings: clipping,
 * shadows, resource locations and the named flags. Each maker returns a new item, or null where
 * the settings give nothing to write, so callers have to expect null. Clipping, shadow and split
 * distances are multiplied by the export scale factor on the way. The functions at the end examine
 * geometry and materials: they take a plane from a triangle, count the segments of a plane and
 * test whether a material consists of complete cubic textures.
 */
#include "export/SceneLevelItems.h"

#include <wx/filename.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "export/ExportNaming.h"
#include "export/SceneExportSettings.h"
#include "foundation/FilePaths.h"
#include "foundation/QuorvelSceneDocument.h"
#include "foundation/QuorvelSceneDocumentEnvironment.h"
#include "foundation/QuorvelSceneDocumentSceneItems.h"
#include "foundation/QuorvelSceneDocumentShadows.h"
#include "mesh/GeometryState.h"
#include "settings/QuorvelMaterialAccessors.h"
#include "settings/QuorvelTextureUnitAccessors.h"

namespace Quorvel {

namespace {

bool StartsWithNoCase(const wxString& text, const char* prefix)
{
    const wxString start(prefix);
    return text.length() >= start.length() && text.Left(start.length()).IsSameAs(start, false);
}

// The path below the export directory where there is such a form; the path itself elsewhere.
wxString MakeRelativeToExport(const wxString& path, const wxString& exportDirectory)
{
    if (exportDirectory.empty())
        return path;
    wxFileName name(path);
    // A path that is already relative stays as it is, and so does one with no relative form, such
    // as a path on another drive.
    if (!name.IsAbsolute() || !name.MakeRelativeTo(exportDirectory))
        return path;
    return name.GetFullPath();
}

using Location = QuorvelSceneDocument_ResourceLocations::Location;

// The flag chooses between the two lists of the scene. Paths of the first are joined to the base
// directory and then made relative to the export directory; those of the other list are written
// just as the user entered them. A negative count adds nothing.
void AddLocations(std::vector<Location>& locations, const QuorvelSceneSettingsAccessor& scene, bool first,
                  int count, const SceneExportSettings& settings)
{
    const wxString base = first ? scene.GetResolvedBaseDirectory() : wxString();
    for (int i = 0; i < count; ++i) {
        wxString path, type;
        bool recursive = false;
        if (first)
            scene.GetResourceLocations(i, path, type, &recursive);
        else
            scene.GetOtherResourceLocations(i, path, type, &recursive);
        Location location;
        // Anything but "zip", in whatever case, counts as a folder, an empty type included.
        location.type = type.IsSameAs("zip", false) ? QuorvelSceneDocument_ResourceLocations::ZIP_ARCHIVE
                                                    : QuorvelSceneDocument_ResourceLocations::FOLDER;
        location.recursive = recursive;
        // With base D:/game, path media and export directory D:/game/scenes, the name becomes
        // ../media, in the platform's separators.
        location.name = first ? MakeRelativeToExport(JoinPath(base, path), settings.exportDirectory) : path;
        // The relative form of the export directory itself is the scene's own folder.
        if (location.name == ".")
            location.name.clear();
        locations.push_back(location);
    }
}

// Serves both flag kinds: the member pointer picks the getter, and the item type only needs a
// flags array whose entries have a name and a bit. A switched-off export or an empty list gives
// null rather than an empty item.
template <class Item>
Item* MakeNamedFlags(QuorvelSceneDocument* document, bool exportFlags, int count,
                     int (QuorvelSceneSettingsAccessor::*get)(int, wxString&, int&) const,
                     const QuorvelSceneSettingsAccessor& scene)
{
    if (!exportFlags || count < 1)
        return nullptr;
    auto* item = new Item(document);
    item->flags.resize(count);
    for (int i = 0; i < count; ++i) {
        int bit = 0;
        (scene.*get)(i, item->flags[i].name, bit);
        item->flags[i].bit = bit;
    }
    return item;
}

// Four zeros mean that no plane has been found. That one test covers a missing plane object,
// geometry that can't be created and geometry without a usable triangle, so the result of
// CalculateShadowPlane needs no check of its own.
void SetPlaneOptimalPlane(QuorvelSceneDocument_ShadowCameraSetup_PlaneOptimal& setup,
                          const QuorvelSceneSettingsAccessor& scene, const SceneExportSettings& settings)
{
    float plane[4] = {0, 0, 0, 0};
    const ObjectAccessor planeObject = scene.GetShadowPlaneObject();
    if (planeObject.node) {
        GeometryState geometry;
        if (geometry.Create(planeObject, settings.upAxisConversion, settings.scaleFactor, 0, 0, nullptr)) {
            DecomposedTransform world = planeObject.GetWorldTransform(0);
            // The geometry was created with this up-axis conversion, so the world transform has to
            // go through it too before the two are combined. The plane is taken afterwards and so
            // lies in world space.
            settings.upAxisConversion.DecomposeTransform(world);
            geometry.ApplyTransform(world.matrix);
            CalculateShadowPlane(plane, geometry);
        }
    }
    if (plane[0] == 0 && plane[1] == 0 && plane[2] == 0 && plane[3] == 0) {
        // The fallback is a plane through the origin, since plane[3] is still 0, facing along the
        // converted third axis.
        const Point3 up = settings.upAxisConversion.AxisVector(2);
        plane[0] = up.x;
        plane[1] = up.y;
        plane[2] = up.z;
    }
    setup.plane.normal = Ogre::Vector3(plane[0], plane[1], plane[2]);
    setup.plane.d = plane[3];
}

// The type is compared without regard to case. An unknown or empty type gives null, and the
// shadows item then goes without a camera setup.
QuorvelSceneDocument_Item* MakeShadowCameraSetup(QuorvelSceneDocument* document,
                                                 const QuorvelSceneSettingsAccessor& scene,
                                                 const SceneExportSettings& settings)
{
    const wxString type = scene.GetShadowCameraType();
    const float scale = settings.scaleFactor;
    if (type.IsSameAs("uniform", false))
        return new QuorvelSceneDocument_ShadowCameraSetup_Uniform(document);
    if (type.IsSameAs("uniformFocused", false)) {
        auto* setup = new QuorvelSceneDocument_ShadowCameraSetup_UniformFocused(document);
        setup->useAggressiveFocusRegion = scene.GetShadowUseAggressiveFocusRegion();
        return setup;
    }
    if (type.IsSameAs("lispsm", false)) {
        auto* setup = new QuorvelSceneDocument_ShadowCameraSetup_LISPSM(document);
        setup->useSimpleOptimalAdjust = scene.GetShadowUseSimpleOptimalAdjust();
        setup->optimalAdjustFactor = scene.GetShadowOptimalAdjustFactor();
        setup->lightDirectionThreshold = scene.GetShadowLightDirectionThreshold();
        return setup;
    }
    if (type.IsSameAs("pssm", false)) {
        auto* setup = new QuorvelSceneDocument_ShadowCameraSetup_PSSM(document);
        setup->splitCount = scene.GetShadowSplitCount();
        // Distances and padding are lengths and take the scale factor; the split count and
        // reduction are written unscaled.
        setup->splitNearDistance = scene.GetShadowSplitNearDistance() * scale;
        setup->splitFarDistance = scene.GetShadowSplitFarDistance() * scale;
        setup->splitReduction = scene.GetShadowSplitReduction();
        setup->splitPadding = scene.GetShadowSplitPadding() * scale;
        return setup;
    }
    if (type.IsSameAs("planeOptimal", false)) {
        auto* setup = new QuorvelSceneDocument_ShadowCameraSetup_PlaneOptimal(document);
        SetPlaneOptimalPlane(*setup, scene, settings);
        return setup;
    }
    return nullptr;
}

// The number of distinct values, two within the tolerance counting as one.
std::uint32_t CountDistinct(std::vector<float> values)
{
    const float tolerance = 0.0001f;
    std::sort(values.begin(), values.end());
    std::uint32_t count = 0;
    float last = 0.0f;
    for (float value : values) {
        // Each value is measured against the last one counted, not against its neighbour, so a
        // chain of small steps can't merge without end: 0, 0.00006 and 0.00012 count as two. The
        // test for a zero count lets the first value in whatever it is, negative ones included.
        if (count == 0 || value - last > tolerance) {
            ++count;
            last = value;
        }
    }
    return count;
}

bool IsCompleteCubicTexture(const QuorvelTextureUnitAccessor& unit)
{
    // Source 5 needs only a base file name, while source 6 needs all six face bitmaps; one missing
    // face makes the unit incomplete.
    switch (unit.GetTextureSource()) {
    case 5:
        return !unit.GetCubicTextureFileBaseName().empty();
    case 6:
        return !unit.GetCubicTextureFrontBitmap().empty() && !unit.GetCubicTextureBackBitmap().empty() &&
               !unit.GetCubicTextureLeftBitmap().empty() && !unit.GetCubicTextureRightBitmap().empty() &&
               !unit.GetCubicTextureUpBitmap().empty() && !unit.GetCubicTextureDownBitmap().empty();
    default:
        return false;
    }
}

}  // namespace

QuorvelSceneDocument_Clipping* MakeClippingItem(QuorvelSceneDocument* document, QuorvelSceneSettingsAccessor scene,
                                                const SceneExportSettings& settings)
{
    const float nearDistance = scene.GetEnvironmentNear() * settings.scaleFactor;
    const float farDistance = scene.GetEnvironmentFarDistance() * settings.scaleFactor;
    // Near 10 and far 1000 at scale 0.1 give 1 and 100. A far distance of 0, or one not beyond the
    // near distance, gives no item.
    if (nearDistance < farDistance && farDistance > 0)
        return new QuorvelSceneDocument_Clipping(document, nearDistance, farDistance);
    return nullptr;
}

QuorvelSceneDocument_Shadows* MakeShadowsItem(QuorvelSceneDocument* document, QuorvelSceneSettingsAccessor scene,
                                              const SceneExportSettings& settings)
{
    const wxString technique = scene.GetShadowTechnique();
    if (technique.empty())
        return nullptr;
    auto item = std::make_unique<QuorvelSceneDocument_Shadows>(document);
    item->technique = technique;
    item->selfShadow = scene.GetSelfShadow();
    item->farDistance = scene.GetShadowFarDistance() * settings.scaleFactor;
    const AColor colour = scene.GetShadowColor();
    item->shadowColour = Ogre::ColourValue(colour.r, colour.g, colour.b, 1.0f);
    // Techniques that don't start with "texture" end here, because the camera setup and texture
    // settings below apply to texture shadows only. The technique, colour and far distance are
    // already set by then.
    if (!StartsWithNoCase(technique, "texture"))
        return item.release();

    item->cameraSetup.reset(MakeShadowCameraSetup(document, scene, settings));
    // The setup is created with the document alone, so its link to the shadows item is set by
    // hand; the item owns the setup.
    if (item->cameraSetup)
        item->cameraSetup->parent = item.get();

    const MaterialReference caster(nullptr, scene.GetShadowTextureCasterMaterial().material);
    const MaterialReference receiver(nullptr, scene.GetShadowTextureReceiverMaterial().material);
    // One size, count, offset, fade value or material is enough to write the block. The depth
    // texture switch alone is not: with everything else at zero or unset, it is dropped.
    if (scene.GetShadowTextureSize() >= 1 || scene.GetShadowTextureCount() >= 1 ||
        scene.GetShadowTextureOffset() > 0 || scene.GetShadowTextureFadeStart() > 0 ||
        scene.GetShadowTextureFadeEnd() > 0 || caster.material || receiver.material) {
        auto textures = std::make_unique<ShadowTextureSettings>();
        textures->useDepthTexture = scene.GetShadowUseDepthTexture();
        textures->size = scene.GetShadowTextureSize();
        textures->count = scene.GetShadowTextureCount();
        textures->offset = scene.GetShadowTextureOffset();
        textures->fadeStart = scene.GetShadowTextureFadeStart();
        textures->fadeEnd = scene.GetShadowTextureFadeEnd();
        const wxString prefix = scene.GetMaterialNamePrefix();
        const bool includeParent = scene.GetIncludeParentMaterialName();
        if (caster.material)
            textures->shadowCasterMaterial = MakeExportedName(prefix, caster, wxString(), includeParent);
        if (receiver.material)
            textures->shadowReceiverMaterial = MakeExportedName(prefix, receiver, wxString(), includeParent);
        item->textureSettings = std::move(textures);
    }
    return item.release();
}

QuorvelSceneDocument_ResourceLocations* MakeResourceLocationsItem(QuorvelSceneDocument* document,
                                                                  QuorvelSceneSettingsAccessor scene,
                                                                  const SceneExportSettings& settings)
{
    // The export switch governs the first list only; the other locations are written whenever
    // there are any.
    const int firstCount = scene.GetExportResourceLocations() ? scene.GetResourceLocationsCount() : 0;
    const int secondCount = scene.GetOtherResourceLocationsCount();
    if (firstCount <= 0 && secondCount <= 0)
        return nullptr;
    auto* item = new QuorvelSceneDocument_ResourceLocations(document);
    // A negative count is taken as 0, so that -1 and 3 reserve three places and one list can't
    // cancel out the other.
    item->locations.reserve(std::max(firstCount, 0) + std::max(secondCount, 0));
    AddLocations(item->locations, scene, true, firstCount, settings);
    AddLocations(item->locations, scene, false, secondCount, settings);
    return item;
}

QuorvelSceneDocument_SceneVisibilityFlags* MakeVisibilityFlagsItem(QuorvelSceneDocument* document,
                                                                   QuorvelSceneSettingsAccessor scene,
                                                                   const SceneExportSettings&)
{
    return MakeNamedFlags<QuorvelSceneDocument_SceneVisibilityFlags>(
        document, scene.GetExportVisibilityFlags(), scene.GetVisibilityFlagNamesCount(),
        &QuorvelSceneSettingsAccessor::GetVisibilityFlagNames, scene);
}

QuorvelSceneDocument_SceneQueryFlags* MakeQueryFlagsItem(QuorvelSceneDocument* document,
                                                         QuorvelSceneSettingsAccessor scene,
                                                         const SceneExportSettings&)
{
    return MakeNamedFlags<QuorvelSceneDocument_SceneQueryFlags>(document, scene.GetExportQueryFlags(),
                                                                scene.GetQueryFlagNamesCount(),
                                                                &QuorvelSceneSettingsAccessor::GetQueryFlagNames, scene);
}

// Takes the plane from the first three indices of the first mesh submesh that has that many, and
// looks at no other triangle, so the geometry is expected to be flat. On false the array is left
// untouched, which SetPlaneOptimalPlane relies on to recognise its zeros.
bool CalculateShadowPlane(float plane[4], const GeometryStateBase& geometry)
{
    for (const GeometryStateSubmeshPtr& submesh : geometry.submeshes) {
        if (submesh->kind != GEOMETRY_MESH || submesh->indices.size() < 3)
            continue;
        auto vertex = [&submesh](int i) {
            return GetVertexOrDefault(submesh->vertices, static_cast<std::size_t>(submesh->indices[i])).position;
        };
        const Point4 result = CalculatePlane(vertex(0), vertex(1), vertex(2));
        for (int i = 0; i < 4; ++i)
            plane[i] = result[i];
        return true;
    }
    return false;
}

// Looks at the first submesh only. The counts are written even when the result is false, which
// means that one direction has no segment.
bool CountPlaneSegments(std::uint32_t counts[2], const GeometryStateBase& geometry)
{
    counts[0] = counts[1] = 0;
    if (geometry.submeshes.empty())
        return false;
    std::vector<float> xs, ys, zs;
    for (const GeometryVertex& vertex : geometry.submeshes.front()->vertices) {
        xs.push_back(vertex.position.x);
        ys.push_back(vertex.position.y);
        zs.push_back(vertex.position.z);
    }
    // A row of n distinct coordinates holds n - 1 segments.
    auto segments = [](std::uint32_t distinct) { return distinct > 0 ? distinct - 1 : 0; };
    counts[0] = segments(CountDistinct(xs));
    // A plane may lie flat in either y or z, and the flat axis has a single distinct value, so the
    // larger count is the real one. A grid with 5 x, 1 y and 3 z values gives 4 and 2 segments.
    counts[1] = segments(std::max(CountDistinct(ys), CountDistinct(zs)));
    return counts[0] >= 1 && counts[1] >= 1;
}

// Every texture unit of every pass in every technique must be a complete cubic texture. An empty
// level gives false at once; without those checks a material with no texture units at all would
// pass.
bool IsCubicTextureMaterial(const QuorvelMaterialAccessor& material)
{
    if (!material.material)
        return false;
    std::vector<QuorvelMaterialAccessor::TechniqueEntry> techniques;
    material.GetTechniques(techniques);
    if (techniques.empty())
        return false;
    for (const auto& technique : techniques) {
        std::vector<QuorvelPassAccessor> passes;
        technique.technique.GetPasses(passes);
        if (passes.empty())
            return false;
        for (const QuorvelPassAccessor& pass : passes) {
            std::vector<QuorvelTextureUnitAccessor> units;
            pass.GetTextureUnits(units);
            if (units.empty())
                return false;
            for (const QuorvelTextureUnitAccessor& unit : units)
                if (!IsCompleteCubicTexture(unit))
                    return false;
        }
    }
    return true;
}

}  // namespace Quorvel
