#pragma once

#include "MaxSdk/Matrix3.h"

class Quat;

namespace Quorvel {

struct DecomposedTransform;

// The up-axis choice with host matrices. The host is Z up; an export is Y up (kind 0, the default) or
// Z up (kind 1). A host point p becomes p * inverse in the exported space.
struct MaxUpAxisConversion {
    Matrix3 conversion;
    Matrix3 inverse;
    int upAxis = 0;
    float unitScale = 1.0f;
    float reserved[2] = {0.0f, 0.0f};
    Point3 firstDirection;
    Point3 upDirection;
    Point3 alternateUpDirection;

    MaxUpAxisConversion();
    // Kind 1 gives Z up, any other value Y up; the kind itself is stored.
    void SetUpAxis(int kind);
    // The exported axes that stand for the host's X, Y and Z: the unit scale with the two reserved
    // values, the first direction and the up direction, as the record lays them out.
    Point3 AxisVector(int index) const;
    // In place: conversion * matrix * inverse, decomposed again.
    void DecomposeTransform(DecomposedTransform& transform) const;
    // In place: a camera's host rotation becomes its exported rotation; Z up keeps it.
    void ConvertCameraOrientation(Quat& rotation) const;
    // As for cameras: a host light shines along its local -Z, as an OGRE light does since 1.11.
    void ConvertLightOrientation(Quat& rotation) const;
    // One shared Z-up conversion, for code that wants host coordinates unchanged.
    static const MaxUpAxisConversion& GetIdentity();
};

}  // namespace Quorvel
