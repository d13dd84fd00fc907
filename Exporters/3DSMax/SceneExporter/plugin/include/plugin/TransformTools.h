#pragma once

#include "MaxSdk/Matrix3.h"
#include "MaxSdk/Point3.h"

namespace Quorvel {

// The signed scale of a transform: its stretch factors turned by the stretch rotation and signed by
// the mirror sign, so that a mirrored axis shows as a negative factor.
Point3 SignedScale(const Matrix3& transform);
// Whether the transform mirrors: a negative signed scale factor or a negative mirror sign.
bool Mirrors(const Matrix3& transform);

// Selects exactly the nodes (internal ones and their descendants left out) whose transforms at
// time 0 mirror them.
void SelectNegativelyScaledObjects();
// Turns each selected plane primitive upright at the current time (a quarter turn about X, scale 1),
// keeping its position.
void RotateSelectedPlanesForBillboardUse();
// Moves the scale out of each selected mesh node's transform into a mesh scale modifier on top of
// its stack, so the node keeps only its position and rotation and the mesh looks as before.
void NormalizeMeshScaling();

}  // namespace Quorvel
