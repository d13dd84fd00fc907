/*
 * Recognises plugin materials by the interface they answer with; null gives false.
 */
#include "settings/PluginMaterialInterface.h"

#include "MaxSdk/Reference.h"

namespace Quorvel {

bool IsPluginMaterial(Animatable* object) {
    return object && object->GetInterface(QUORVEL_MATERIAL_INTERFACE_ID) != nullptr;
}

}  // namespace Quorvel
