/*
 * Describes colours, quaternions, matrices and planes to luabind and returns them as one scope,
 * which has no effect until the caller puts it into a module. The free functions are thin
 * adapters: each gives an Ogre or ScriptMaths operation one fixed signature with the object as
 * first parameter, which is what luabind needs to call it as a method. Adapters that take the
 * object by non-const reference change the script's own object, while those that take it by const
 * reference leave it alone and return a result.
 */
#include "ScriptBindingHelpers.h"
#include "ScriptMaths.h"
#include "ScriptTypeScopes.h"

#include <OgreMatrix4.h>
#include <OgrePlane.h>
#include <luabind/luabind.hpp>
#include <luabind/operator.hpp>

namespace Quorvel {

namespace {

// The member is a template argument, so each instantiation is a plain function whose address can
// be bound. The member must be exactly float: with a double precision Ogre::Real the Quaternion
// bindings would not compile.
template <class Value, float Value::*Member>
float Field(const Value& value) { return value.*Member; }
// Stores the component as given, with no clamping. A script that sets R to 1.5 keeps 1.5 until it
// calls Saturate, which brings it back to 1.
template <class Value, float Value::*Member>
void SetField(Value& value, float component) { value.*Member = component; }

// The non-const reference makes this act on the script's own quaternion, unlike the inverse
// functions, which return a new one.
float NormalizeQuaternion(Ogre::Quaternion& q) { return ScriptMaths::Normalize(q); }
Ogre::Quaternion InverseQuaternion(const Ogre::Quaternion& q) { return ScriptMaths::Inverse(q); }
// Ogre only negates x, y and z here and does not divide by the norm, so the result is an inverse
// only for unit length. For (2, 0, 0, 0) it returns the same value, while the true inverse is
// (0.5, 0, 0, 0).
Ogre::Quaternion UnitInverse(const Ogre::Quaternion& q) { return q.UnitInverse(); }
// Ogre reads only x, y and z here and ignores w, so the argument should be a pure quaternion such
// as Log returns.
Ogre::Quaternion Exp(const Ogre::Quaternion& q) { return q.Exp(); }
// Expects a unit quaternion and returns one with w = 0, which Exp turns back into the rotation.
Ogre::Quaternion Log(const Ogre::Quaternion& q) { return q.Log(); }
// Overwrites q completely. The matrix must be a pure rotation, because scale left in it would
// distort the result.
void FromRotationMatrix(Ogre::Quaternion& q, const Ogre::Matrix3& m) { q.FromRotationMatrix(m); }
// The three vectors become the columns of a rotation matrix, so they have to be perpendicular to
// each other and of unit length.
void FromAxes(Ogre::Quaternion& q, const Ogre::Vector3& x, const Ogre::Vector3& y, const Ogre::Vector3& z) {
    q.FromAxes(x, y, z);
}
// Blends linearly and then normalises, so the turning speed is not constant over t. There is no
// default for shortestPath, so scripts pass all four arguments.
Ogre::Quaternion Nlerp(float t, const Ogre::Quaternion& p, const Ogre::Quaternion& q, bool shortestPath) {
    return Ogre::Quaternion::nlerp(t, p, q, shortestPath);
}
// Turns at constant speed from p at t = 0 to q at t = 1. With shortestPath the end may be the
// negated q, which is the same rotation.
Ogre::Quaternion Slerp(float t, const Ogre::Quaternion& p, const Ogre::Quaternion& q, bool shortestPath) {
    return Ogre::Quaternion::Slerp(t, p, q, shortestPath);
}

Ogre::Matrix3 Transposed(const Ogre::Matrix3& m) { return m.Transpose(); }
// Ogre does not divide by a determinant whose size is within the tolerance, and the result is then
// no inverse. The tolerance has to suit the scale of the matrix: a uniform scale of 0.01 already
// has a determinant of only 0.000001.
Ogre::Matrix3 Inverse3(const Ogre::Matrix3& m, float tolerance) { return m.Inverse(tolerance); }
Ogre::Vector3 Column(const Ogre::Matrix3& m, int index) { return ScriptMaths::Column(m, index); }

// Writes the three diagonal elements only. On a matrix that also rotates, this replaces part of
// the rotation instead of rescaling it.
void SetScale(Ogre::Matrix4& m, const Ogre::Vector3& scale) { m.setScale(scale); }
Ogre::Vector3 GetTranslation(const Ogre::Matrix4& m) { return m.getTrans(); }
// Changes the translation column only, so rotation and scale stay as they were.
void SetTranslation(Ogre::Matrix4& m, const Ogre::Vector3& translation) { m.setTrans(translation); }
// Uses the upper left 3x3 part, which must be free of scale. Both GetRotationQuaternion and
// ExtractQuaternion are bound to this function.
Ogre::Quaternion RotationOf(const Ogre::Matrix4& m) { return Ogre::Quaternion(m.linear()); }

void Saturate(Ogre::ColourValue& c) { c.saturate(); }
Ogre::Vector3 GetHSB(const Ogre::ColourValue& c) { return ScriptMaths::HueSaturationBrightness(c); }
// Takes three floats although GetHSB returns one vector, so a script has to unpack that vector to
// write it back. Alpha is left unchanged.
void SetHSB(Ogre::ColourValue& c, float hue, float saturation, float brightness) {
    c.setHSB(hue, saturation, brightness);
}

// Returns a copy, so a script that writes plane.Normal.X changes only that copy. It has to assign
// a whole vector to Normal instead.
Ogre::Vector3 Normal(const Ogre::Plane& p) { return p.normal; }
// Replaces the normal alone. It is not normalised and D is not adjusted; the Redefine methods set
// both together.
void SetNormal(Ogre::Plane& p, const Ogre::Vector3& normal) { p.normal = normal; }
int SideOfPoint(const Ogre::Plane& p, const Ogre::Vector3& point) { return p.getSide(point); }
// Returns BOTH_SIDE when the box straddles the plane. With normal (0, 1, 0) and d = 0, a box
// centred at y = 1 with half height 2 reaches from -1 to 3 and so lies on both sides.
int SideOfBox(const Ogre::Plane& p, const Ogre::Vector3& centre, const Ogre::Vector3& halfSize) {
    return p.getSide(centre, halfSize);
}
// The result is signed, positive on the side the normal points to, and is a true length only for a
// unit normal.
float Distance(const Ogre::Plane& p, const Ogre::Vector3& point) { return p.getDistance(point); }
// Derives d from the point: normal (0, 1, 0) and point (0, 3, 0) give d = -3.
void RedefineByPoint(Ogre::Plane& p, const Ogre::Vector3& normal, const Ogre::Vector3& point) {
    p.redefine(normal, point);
}
// The normal comes from the cross product of two edges, so the order of the points decides which
// side is positive.
void RedefineByPoints(Ogre::Plane& p, const Ogre::Vector3& a, const Ogre::Vector3& b, const Ogre::Vector3& c) {
    p.redefine(a, b, c);
}
// Removes the part of v along the normal and ignores d, so it suits directions rather than
// positions. It needs a unit normal.
Ogre::Vector3 ProjectVector(const Ogre::Plane& p, const Ogre::Vector3& v) { return p.projectVector(v); }

}  // namespace

luabind::scope ScriptValueTypes() {
    using namespace luabind;
    using ScriptBinding::Copy;
    using Ogre::ColourValue;
    using Ogre::Matrix3;
    using Ogre::Matrix4;
    using Ogre::Quaternion;
    using Ogre::Vector3;
    // The commas between the class_ expressions are luabind's own operator, which chains them into
    // the returned scope. Constants are bound as functions in the class scope, so a script calls
    // ColourValue.Red() with parentheses. The overloads of GetSide and of Redefine differ in their
    // number of arguments, which is how luabind tells them apart.
    return
        class_<ColourValue>("ColourValue")
            .def(constructor<>())
            .def(constructor<float, float, float, float>())
            .def(constructor<float, float, float>())
            .property("R", &Field<ColourValue, &ColourValue::r>, &SetField<ColourValue, &ColourValue::r>)
            .property("G", &Field<ColourValue, &ColourValue::g>, &SetField<ColourValue, &ColourValue::g>)
            .property("B", &Field<ColourValue, &ColourValue::b>, &SetField<ColourValue, &ColourValue::b>)
            .property("A", &Field<ColourValue, &ColourValue::a>, &SetField<ColourValue, &ColourValue::a>)
            .def(self + other<const ColourValue&>())
            .def(self - other<const ColourValue&>())
            .def(self * other<const ColourValue&>())
            .def(self * float())
            .def(self / float())
            .def("Saturate", &Saturate)
            .def("GetHSB", &GetHSB)
            .def("SetHSB", &SetHSB)
            .scope[
                def("Red", &Copy<ColourValue, ColourValue::Red>),
                def("Green", &Copy<ColourValue, ColourValue::Green>),
                def("Blue", &Copy<ColourValue, ColourValue::Blue>),
                def("White", &Copy<ColourValue, ColourValue::White>),
                def("Black", &Copy<ColourValue, ColourValue::Black>),
                def("Zero", &Copy<ColourValue, ColourValue::ZERO>)
            ],
        class_<Quaternion>("Quaternion")
            .def(constructor<>())
            .def(constructor<const Quaternion&>())
            .def(constructor<const Ogre::Radian&, const Vector3&>())
            .def(constructor<const Vector3&, const Vector3&, const Vector3&>())
            .property("W", &Field<Quaternion, &Quaternion::w>, &SetField<Quaternion, &Quaternion::w>)
            .property("X", &Field<Quaternion, &Quaternion::x>, &SetField<Quaternion, &Quaternion::x>)
            .property("Y", &Field<Quaternion, &Quaternion::y>, &SetField<Quaternion, &Quaternion::y>)
            .property("Z", &Field<Quaternion, &Quaternion::z>, &SetField<Quaternion, &Quaternion::z>)
            .def(self + other<const Quaternion&>())
            .def(self - other<const Quaternion&>())
            .def(self * other<const Quaternion&>())
            .def("FromRotationMatrix", &FromRotationMatrix)
            .def("FromAxes", &FromAxes)
            .def("Normalize", &NormalizeQuaternion)
            .def("Inverse", &InverseQuaternion)
            .def("UnitInverse", &UnitInverse)
            .def("Exp", &Exp)
            .def("Log", &Log)
            .scope[
                def("Identity", &Copy<Quaternion, Quaternion::IDENTITY>),
                def("Nlerp", &Nlerp),
                def("Slerp", &Slerp)
            ],
        class_<Matrix4>("Matrix4")
            .def(constructor<>())
            .def(constructor<const Matrix4&>())
            .def(constructor<const Quaternion&>())
            .def(self * other<const Vector3&>())
            .def("SetScale", &SetScale)
            .def("GetTranslation", &GetTranslation)
            .def("SetTranslation", &SetTranslation)
            .def("GetRotationQuaternion", &RotationOf)
            .def("ExtractQuaternion", &RotationOf)
            .scope[def("Identity", &Copy<Matrix4, Matrix4::IDENTITY>)],
        class_<Matrix3>("Matrix3")
            .def(constructor<>())
            .def(constructor<const Matrix3&>())
            .def(self * other<const Vector3&>())
            .def("Transposed", &Transposed)
            .def("Inverse", &Inverse3)
            .def("GetColumn", &Column)
            .scope[def("Identity", &Copy<Matrix3, Matrix3::IDENTITY>)],
        class_<Ogre::Plane>("Plane")
            .def(constructor<>())
            .def(constructor<const Ogre::Plane&>())
            .def(constructor<const Vector3&, float>())
            .def(constructor<const Vector3&, const Vector3&>())
            .def(constructor<const Vector3&, const Vector3&, const Vector3&>())
            .property("Normal", &Normal, &SetNormal)
            .def_readwrite("D", &Ogre::Plane::d)
            .def("GetSide", &SideOfPoint)
            .def("GetSide", &SideOfBox)
            .def("GetDistance", &Distance)
            .def("Redefine", &RedefineByPoint)
            .def("Redefine", &RedefineByPoints)
            .def("ProjectVector", &ProjectVector)
            .enum_("Side")[
                value("NO_SIDE", Ogre::Plane::NO_SIDE),
                value("POSITIVE_SIDE", Ogre::Plane::POSITIVE_SIDE),
                value("NEGATIVE_SIDE", Ogre::Plane::NEGATIVE_SIDE),
                value("BOTH_SIDES", Ogre::Plane::BOTH_SIDE)
            ];
}

}  // namespace Quorvel
