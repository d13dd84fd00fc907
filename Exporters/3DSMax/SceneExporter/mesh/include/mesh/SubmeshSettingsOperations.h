#pragma once

#include <vector>

#include "settings/MaterialReference.h"
#include "settings/ObjectAccessor.h"
#include "settings/SubmeshSettings.h"

namespace Quorvel {

// Every operation leaves its list sorted by material name, compared as UTF-8 bytes, shorter prefix first.

// One entry per material, in material order, each with a copy of the default sets, then sorted.
void InitializeSubmeshSettings(std::vector<SubmeshSettings>& settings, const std::vector<MaterialReference>& materials,
                               const std::vector<SubmeshSettings::TextureCoordinateSet>& defaultSets);
// Folds a node's current list into stored settings: stored entries of materials the node no longer
// uses go, new materials come in (whole with keepAll, else only their name and material). Entries
// match by material pointer alone.
void MergeSubmeshSettings(std::vector<SubmeshSettings>& target, const std::vector<SubmeshSettings>& source,
                          bool keepAll);
// The node's default list for the mesh page, its colour channel included; empty without triangle geometry.
void GetSubmeshSettings(ObjectAccessor object, std::vector<SubmeshSettings>& settings);

}  // namespace Quorvel
