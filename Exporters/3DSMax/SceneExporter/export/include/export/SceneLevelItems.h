#pragma once

#include <cstdint>

#include "settings/QuorvelSceneSettingsAccessor.h"

namespace Quorvel {

class GeometryStateBase;
class QuorvelMaterialAccessor;
class QuorvelSceneDocument;
class QuorvelSceneDocument_Clipping;
class QuorvelSceneDocument_ResourceLocations;
class QuorvelSceneDocument_SceneQueryFlags;
class QuorvelSceneDocument_SceneVisibilityFlags;
class QuorvelSceneDocument_Shadows;
struct SceneExportSettings;

// The items of the .scene document made from scene-wide settings. Each gives a new item that the
// caller owns, or null when the settings ask for none. Distances are scaled by the export's factor.
QuorvelSceneDocument_Clipping* MakeClippingItem(QuorvelSceneDocument* document, QuorvelSceneSettingsAccessor scene,
                                                const SceneExportSettings& settings);
QuorvelSceneDocument_Shadows* MakeShadowsItem(QuorvelSceneDocument* document, QuorvelSceneSettingsAccessor scene,
                                              const SceneExportSettings& settings);
QuorvelSceneDocument_ResourceLocations* MakeResourceLocationsItem(QuorvelSceneDocument* document,
                                                                  QuorvelSceneSettingsAccessor scene,
                                                                  const SceneExportSettings& settings);
QuorvelSceneDocument_SceneVisibilityFlags* MakeVisibilityFlagsItem(QuorvelSceneDocument* document,
                                                                   QuorvelSceneSettingsAccessor scene,
                                                                   const SceneExportSettings& settings);
QuorvelSceneDocument_SceneQueryFlags* MakeQueryFlagsItem(QuorvelSceneDocument* document,
                                                         QuorvelSceneSettingsAccessor scene,
                                                         const SceneExportSettings& settings);

// The plane (normal x, y, z, distance) of the first triangle submesh with three indices; false,
// leaving the plane alone, when there is none.
bool CalculateShadowPlane(float plane[4], const GeometryStateBase& geometry);
// The segments of a plane mesh along its width and its length: the distinct x values of the first
// submesh's vertices, and the larger of the distinct y and z values, each less one. True when both
// are at least 1; both 0 without a submesh.
bool CountPlaneSegments(std::uint32_t counts[2], const GeometryStateBase& geometry);
// Whether every enabled texture unit of every pass of every technique of the plug-in material is a
// complete cubic texture (a base name, or all six faces).
bool IsCubicTextureMaterial(const QuorvelMaterialAccessor& material);

}  // namespace Quorvel
