#pragma once

#include "MaxSdk/Point3.h"
#include "MaxSdk/Quat.h"

class Matrix3;

// The parts of an affine matrix M = stretch * rotation * sign * translation (row-vector order), where the
// stretch is k along the axes of u: Inverse(u) * ScaleMatrix(k) * u.
struct AffineParts {
    Point3 t;       // translation
    Quat q;         // essential rotation, host form
    Quat u;         // stretch rotation
    Point3 k;       // stretch factors, positive
    float f = 1.0f; // sign of the determinant: +1, or -1 for a mirroring matrix
};

// Polar decomposition. Quaternion signs are fixed so that w >= 0; where the stretch is uniform along
// some axes, u is chosen as close to the identity as the eigen solver gives (identity for a matrix
// whose stretch is along the coordinate axes).
void decomp_affine(const Matrix3& m, AffineParts* parts);
// Recomposes the parts into the matrix they came from.
Matrix3 ComposeAffine(const AffineParts& parts);
