/*
 * Holds the rotation between Max's Z-up space and a Y-up target, and applies it to node transforms
 * and to camera and light orientations. SetUpAxis fills the matrices and direction vectors
 * together, and the other methods read what it left.
 */
#include "foundation/MaxUpAxisConversion.h"

#include "foundation/DecomposedTransform.h"

#include "MaxSdk/Quat.h"

namespace Quorvel {

namespace {
constexpr float HalfPi = 1.5707964f;

Quat TurnAboutX(float angle) { return Quat(AngAxis(Point3(1, 0, 0), angle)); }
}  // namespace

MaxUpAxisConversion::MaxUpAxisConversion() { SetUpAxis(0); }

void MaxUpAxisConversion::SetUpAxis(int kind) {
    upAxis = kind;
    unitScale = 1.0f;
    reserved[0] = reserved[1] = 0.0f;
    // Kind 1 keeps Max's own axes, so both matrices are identity. Other kinds get the quarter turn
    // below.
    if (kind == 1) {
        conversion = Matrix3(1);
        inverse = Matrix3(1);
        firstDirection = Point3(0, 1, 0);
        upDirection = Point3(0, 0, 1);
        alternateUpDirection = Point3(0, 1, 0);
        return;
    }
    // The quarter turn about X, written exactly rather than through a rounded cosine.
    conversion = Matrix3(Point3(1, 0, 0), Point3(0, 0, 1), Point3(0, -1, 0), Point3(0, 0, 0));
    // The rows are unit length and there is no offset, so these flags hold; different rows could
    // break them.
    conversion.SetIdentFlags(POS_IDENT | SCL_IDENT);
    inverse = Inverse(conversion);
    firstDirection = Point3(0, 0, 1);
    upDirection = Point3(0, 1, 0);
    alternateUpDirection = Point3(0, 0, -1);
}

Point3 MaxUpAxisConversion::AxisVector(int index) const {
    switch (index) {
        case 0: return Point3(unitScale, reserved[0], reserved[1]);
        case 1: return firstDirection;
        case 2: return upDirection;
        default: return Point3();
    }
}

void MaxUpAxisConversion::DecomposeTransform(DecomposedTransform& transform) const {
    // With row vectors this maps (0, 1, 0) to (0, 0, 1), applies the Max transform, then turns the
    // result back.
    transform.matrix = (conversion * transform.matrix) * inverse;
    transform.Decompose();
}

void MaxUpAxisConversion::ConvertCameraOrientation(Quat& rotation) const {
    // Turning the inverse and inverting again puts the opposite quarter turn on the other side of
    // the rotation.
    Quat turned = rotation.Inverse();
    if (upAxis == 0) turned = TurnAboutX(HalfPi) * turned;
    rotation = turned.Inverse();
}

void MaxUpAxisConversion::ConvertLightOrientation(Quat& rotation) const { ConvertCameraOrientation(rotation); }

const MaxUpAxisConversion& MaxUpAxisConversion::GetIdentity() {
    static const MaxUpAxisConversion identity = [] {
        MaxUpAxisConversion zUp;
        zUp.SetUpAxis(1);
        return zUp;
    }();
    return identity;
}

}  // namespace Quorvel
