#pragma once

#include "settings/ObjectAccessor.h"

namespace Quorvel {

// The mean half extent of the box of the node's evaluated mesh at time 0 (the corners of its faces, in
// the object's own axes); the default without a node, a mesh form, a box that is more than a point or
// a finite size, and 100000 when the result is not above 0.
float GetAverageBoundingRadius(ObjectAccessor object, float defaultRadius);

}  // namespace Quorvel
