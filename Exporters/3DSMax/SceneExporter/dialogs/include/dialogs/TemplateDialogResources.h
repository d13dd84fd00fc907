#pragma once

#include <string>

#include "MaxSdk/MaxTypes.h"

namespace Quorvel {

// Registers the templates of the plug-in's native dialogs (391, 528, 531, 532 and 533) and its icon
// "IDI_QUORVEL" under the module; answers the first problem, or empty when all were registered.
std::string RegisterTemplateDialogResources(HINSTANCE module);

}  // namespace Quorvel
