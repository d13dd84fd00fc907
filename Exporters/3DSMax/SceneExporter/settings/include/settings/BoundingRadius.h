#pragma once

#include "settings/ObjectAccessor.h"

namespace Quorvel {

// The mean half extent of the box of the node's object; the default without a node or a box, and
// 100000 when the result is not above 0.
float GetAverageBoundingRadius(ObjectAccessor object, float defaultRadius);

}  // namespace Quorvel
