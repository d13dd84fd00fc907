#pragma once

#include "MaxSdk/Matrix3.h"
#include "MaxSdk/Point3.h"
#include "MaxSdk/TimeValue.h"
#include "settings/ObjectAccessor.h"

namespace Quorvel {

struct MaxUpAxisConversion;

// A few measures of a node's mesh, taken in the object's own coordinates and in export coordinates.
class SimpleMeshInfoBase {
public:
    struct Measures {
        float radius = 0.0f;
        Point3 minimum;
        Point3 maximum;
        // Normal and d of the first triangle's plane: n . p + d = 0.
        Point4 plane;
    };

    virtual ~SimpleMeshInfoBase() = default;
    // Measures the node's mesh at the time; false, with the fields unchanged, when the object has no
    // mesh form, and false, with the fields filled, when the mesh is degenerate in all three axes.
    virtual bool Calculate(ObjectAccessor object, const MaxUpAxisConversion& conversion, float scale, TimeValue time,
                           const Matrix3* transform) = 0;

    Measures local;
    Measures exported;
};

class SimpleMeshInfo : public SimpleMeshInfoBase {
public:
    bool Calculate(ObjectAccessor object, const MaxUpAxisConversion& conversion, float scale, TimeValue time,
                   const Matrix3* transform = nullptr) override;
};

}  // namespace Quorvel
