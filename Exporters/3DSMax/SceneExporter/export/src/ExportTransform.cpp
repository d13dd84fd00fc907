/*
 * Converts a Max matrix to export axes and units and splits it into position, rotation and scale,
 * inverting the quaternion because Max and Ogre rotate in opposite senses.
 */
#include "export/ExportTransform.h"

#include "foundation/MaxUpAxisConversion.h"
#include "settings/ObjectAccessor.h"

namespace Quorvel {

ExportTransform ConvertExportTransform(const Matrix3& transform, const MaxUpAxisConversion& conversion, float scale)
{
    const DecomposedTransform converted = ObjectAccessor::ConvertTransform(DecomposedTransform(transform), conversion, scale);
    ExportTransform result;
    result.position = converted.parts.t;
    result.rotation = converted.parts.q;
    result.rotation.Invert();
    result.scale = converted.parts.k;
    return result;
}

}  // namespace Quorvel
