#pragma once

#include "MaxSdk/ClassId.h"

class Animatable;

// The interface every material of the plug-in's own classes answers; the plug-in recognises its
// materials by it, never by class id.
#define QUORVEL_MATERIAL_INTERFACE_ID Interface_ID(0x7a7877cc, 0x7e096ad6)

namespace Quorvel {

// Whether the object answers the plug-in material interface.
bool IsPluginMaterial(Animatable* object);

}  // namespace Quorvel
