#pragma once

#include "materials/MaterialClassIds.h"

class Animatable;

namespace Quorvel {

// Whether the object answers the plug-in material interface: plug-in materials are recognised by it,
// never by class id.
bool IsPluginMaterial(Animatable* object);

}  // namespace Quorvel
