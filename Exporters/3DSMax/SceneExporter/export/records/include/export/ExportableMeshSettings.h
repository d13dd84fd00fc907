#pragma once

#include <wx/string.h>

#include <vector>

#include "settings/ObjectAccessor.h"

namespace Quorvel {

// One hand-made level of detail: the level's node, its distance and its row in the object's settings.
struct LodObject {
    ObjectAccessor object{nullptr};
    float distance = 0.0f;
    int index = 0;
};

// The names and mesh options worked out once for one exported mesh. Distances are in export units.
struct ExportableMeshSettings {
    wxString meshName;
    // Empty: derived from the mesh name.
    wxString skeletonName;
    bool fastExport = false;
    bool generateEdgeLists = false;
    bool generateLod = false;
    // The reduction amount is a proportion (true) or a vertex count (false).
    bool lodReductionProportional = false;
    float lodReductionAmount = 0.0f;
    // One per generated level, ascending.
    std::vector<float> lodDistances;
    // Ascending by distance; equal distances keep their order in the settings.
    std::vector<LodObject> lodObjects;
};

}  // namespace Quorvel
