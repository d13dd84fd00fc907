#pragma once

#include "MaxSdk/AffineParts.h"
#include "MaxSdk/Matrix3.h"

namespace Quorvel {

// A host transform with its affine decomposition, the currency of node queries and up-axis conversion.
struct DecomposedTransform {
    Matrix3 matrix{1};
    AffineParts parts;

    DecomposedTransform();
    explicit DecomposedTransform(const Matrix3& transform);
    // Recomputes the parts from the matrix.
    void Decompose();
};

}  // namespace Quorvel
