/*
 * Describes OGRE's rays, spheres, boxes and intersection tests to Lua through luabind. Small free
 * functions wrap the OGRE calls, and ScriptGeometryTypes ties them to script names in one scope
 * that the caller registers. Ray tests hand back an IntersectionResult, a pair of hit flag and
 * distance that is itself registered as a class; the other tests return a plain bool. Random
 * numbers and face normals come from ScriptMaths.
 */
#include "ScriptMaths.h"
#include "ScriptTypeScopes.h"

#include <OgreAxisAlignedBox.h>
#include <OgreMath.h>
#include <OgrePlane.h>
#include <OgreRay.h>
#include <OgreSphere.h>
#include <luabind/luabind.hpp>

namespace Quorvel {

namespace {

using Ogre::AxisAlignedBox;
using Ogre::Ray;
using Ogre::Sphere;
using Ogre::Vector3;
using IntersectionResult = Ogre::RayTestResult;

// The getters in this group return copies, so a script that changes a component of the returned
// vector leaves the object as it was; it has to assign the whole property to reach the setter.
Vector3 Center(const Sphere& s) { return s.getCenter(); }
void SetCenter(Sphere& s, const Vector3& centre) { s.setCenter(centre); }
float Radius(const Sphere& s) { return s.getRadius(); }
void SetRadius(Sphere& s, float radius) { s.setRadius(radius); }
bool SphereIntersectsSphere(const Sphere& s, const Sphere& other) { return s.intersects(other); }
bool SphereIntersectsPoint(const Sphere& s, const Vector3& point) { return s.intersects(point); }

Vector3 Origin(const Ray& r) { return r.getOrigin(); }
void SetOrigin(Ray& r, const Vector3& origin) { r.setOrigin(origin); }
Vector3 Direction(const Ray& r) { return r.getDirection(); }
void SetDirection(Ray& r, const Vector3& direction) { r.setDirection(direction); }
// The distance counts in lengths of the direction, which OGRE does not normalise: origin (0,0,0),
// direction (0,0,2) and distance 3 give (0,0,6).
Vector3 PointAt(const Ray& r, float distance) { return r.getPoint(distance); }

Vector3 Minimum(const AxisAlignedBox& b) { return b.getMinimum(); }
void SetMinimum(AxisAlignedBox& b, const Vector3& corner) { b.setMinimum(corner); }
Vector3 Maximum(const AxisAlignedBox& b) { return b.getMaximum(); }
void SetMaximum(AxisAlignedBox& b, const Vector3& corner) { b.setMaximum(corner); }
// OGRE expects each component of minimum to be no greater than that of maximum and asserts this in
// debug builds.
void SetCorners(AxisAlignedBox& b, const Vector3& minimum, const Vector3& maximum) { b.setExtents(minimum, maximum); }
// Merging into an empty box takes over the other box, and merging an empty box changes nothing.
void MergeBox(AxisAlignedBox& b, const AxisAlignedBox& other) { b.merge(other); }
void MergePoint(AxisAlignedBox& b, const Vector3& point) { b.merge(point); }
// The result is again axis-aligned and encloses the transformed corners, so a rotation can enlarge
// the box. An empty box stays empty.
void Transform(AxisAlignedBox& b, const Ogre::Matrix4& matrix) { b.transform(matrix); }
bool IsEmpty(const AxisAlignedBox& b) { return b.isNull(); }
void SetEmpty(AxisAlignedBox& b) { b.setNull(); }

IntersectionResult RayPlane(const Ray& r, const Ogre::Plane& p) { return Ogre::Math::intersects(r, p); }
// With discardInside set, a ray that starts inside the sphere counts as a hit at distance 0;
// otherwise the distance to the surface is computed.
IntersectionResult RaySphere(const Ray& r, const Sphere& s, bool discardInside) {
    return Ogre::Math::intersects(r, s, discardInside);
}
IntersectionResult RayBox(const Ray& r, const AxisAlignedBox& b) { return Ogre::Math::intersects(r, b); }
// The positive side is the one that the normal (b - a) x (c - a) points to. A ray that arrives
// from a side whose flag is false passes through without a hit.
IntersectionResult RayTriangle(const Ray& r, const Vector3& a, const Vector3& b, const Vector3& c,
                               bool positiveSide, bool negativeSide) {
    return Ogre::Math::intersects(r, a, b, c, positiveSide, negativeSide);
}
bool SphereBox(const Sphere& s, const AxisAlignedBox& b) { return Ogre::Math::intersects(s, b); }
bool PlaneBox(const Ogre::Plane& p, const AxisAlignedBox& b) { return Ogre::Math::intersects(p, b); }
bool SpherePlane(const Sphere& s, const Ogre::Plane& p) { return Ogre::Math::intersects(s, p); }
// The test only compares on which side of each edge p lies as seen along the normal, so p should
// already be in the triangle's plane: a point straight above the triangle also counts as inside.
bool PointInTriangle3D(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& normal) {
    return Ogre::Math::pointInTri3D(p, a, b, c, normal);
}
bool PointInTriangle2D(const Ogre::Vector2& p, const Ogre::Vector2& a, const Ogre::Vector2& b, const Ogre::Vector2& c) {
    return Ogre::Math::pointInTri2D(p, a, b, c);
}
float Gaussian(float x, float offset, float scale) { return Ogre::Math::gaussianDistribution(x, offset, scale); }
float RadiansToDegrees(float radians) { return Ogre::Math::RadiansToDegrees(radians); }
float DegreesToRadians(float degrees) { return Ogre::Math::DegreesToRadians(degrees); }
// Stretches the range 0 to 1 to the range -1 to 1: 0 gives -1, 0.25 gives -0.5 and 1 gives 1.
float SymmetricRandom() { return 2.0f * ScriptMaths::UnitRandom() - 1.0f; }
float InvSqrt(float value) { return Ogre::Math::InvSqrt(value); }
float Sqrt(float value) { return Ogre::Math::Sqrt(value); }

// The class "Math" only carries static functions.
struct ScriptMathFunctions {};

}  // namespace

// Returns only a description; the names exist in Lua once the caller has placed the scope in a
// module of a state.
luabind::scope ScriptGeometryTypes() {
    using namespace luabind;
    // The commas are luabind's operator that joins the classes into one scope. Definitions that
    // repeat a name, such as "Intersects", become overloads, and luabind picks one by the argument
    // types of the call.
    return
        class_<ScriptMathFunctions>("Math")
            .scope[
                def("GaussianDistribution", &Gaussian),
                def("GetFaceNormal", &ScriptMaths::FaceNormal),
                def("Intersects", &RayPlane),
                def("Intersects", &RaySphere),
                def("Intersects", &RayBox),
                def("Intersects", &RayTriangle),
                def("Intersects", &SphereBox),
                def("Intersects", &PlaneBox),
                def("Intersects", &SpherePlane),
                def("IsPointInTriangle3D", &PointInTriangle3D),
                def("IsPointInTriangle2D", &PointInTriangle2D),
                def("RadiansToDegrees", &RadiansToDegrees),
                def("DegreesToRadians", &DegreesToRadians),
                def("SymmetricRandom", &SymmetricRandom),
                def("UnitRandom", &ScriptMaths::UnitRandom),
                def("RangeRandom", &ScriptMaths::UnitRandom),
                def("InvSqrt", &InvSqrt),
                def("Sqrt", &Sqrt)
            ],
        class_<Ray>("Ray")
            .def(constructor<>())
            .def(constructor<const Ray&>())
            .def(constructor<const Vector3&, const Vector3&>())
            .property("Origin", &Origin, &SetOrigin)
            .property("Direction", &Direction, &SetDirection)
            .def("GetPoint", &PointAt),
        class_<Sphere>("Sphere")
            .def(constructor<>())
            .def(constructor<const Sphere&>())
            .def(constructor<const Vector3&, float>())
            .property("Center", &Center, &SetCenter)
            .property("Radius", &Radius, &SetRadius)
            .def("Intersects", &SphereIntersectsSphere)
            .def("Intersects", &SphereIntersectsPoint),
        class_<AxisAlignedBox>("AxisAlignedBox")
            .def(constructor<>())
            .def(constructor<const AxisAlignedBox&>())
            .def(constructor<const Vector3&, const Vector3&>())
            .property("Min", &Minimum, &SetMinimum)
            .property("Max", &Maximum, &SetMaximum)
            .def("Set", &SetCorners)
            .def("Merge", &MergeBox)
            .def("Merge", &MergePoint)
            .def("Transform", &Transform)
            .def("IsEmpty", &IsEmpty)
            .def("SetEmpty", &SetEmpty),
        class_<IntersectionResult>("IntersectionResult")
            .def_readwrite("Intersects", &IntersectionResult::first)
            .def_readwrite("Distance", &IntersectionResult::second);
}

}  // namespace Quorvel
