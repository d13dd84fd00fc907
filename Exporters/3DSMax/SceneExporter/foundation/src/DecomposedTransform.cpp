/*
 * Keeps a matrix together with its affine parts, which both constructors compute through
 * decomp_affine.
 */
#include "foundation/DecomposedTransform.h"

namespace Quorvel {

DecomposedTransform::DecomposedTransform() { Decompose(); }

DecomposedTransform::DecomposedTransform(const Matrix3& transform) : matrix(transform) { Decompose(); }

void DecomposedTransform::Decompose() { decomp_affine(matrix, &parts); }

}  // namespace Quorvel
