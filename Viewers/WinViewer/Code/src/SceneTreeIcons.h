#pragma once

#include <wx/bitmap.h>

#include <vector>

namespace Quorvel {

// The scene tree's nine icons in image-list order: animation, entity, camera, scene node, (unused),
// light, other movable object, particle system, scene.
std::vector<wxBitmap> GetSceneTreeIcons();

}  // namespace Quorvel
