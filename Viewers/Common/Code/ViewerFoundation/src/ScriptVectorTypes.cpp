/*
 * Describes the two vector classes and the angle class to luabind and returns them as one scope
 * for the caller to register. Small adapters give each operation a fixed signature with the vector
 * as first parameter, mostly passing straight on to Ogre, with ScriptMaths behind the normalising
 * functions and the 3D perpendicular. The arithmetic shared by both vector classes is added by one
 * helper before the rest of each class is chained on.
 */
#include "ScriptBindingHelpers.h"
#include "ScriptMaths.h"
#include "ScriptTypeScopes.h"

#include <OgreMath.h>
#include <luabind/luabind.hpp>
#include <luabind/operator.hpp>

namespace Quorvel {

namespace {

// Reads through the subscript operator with an index fixed at compile time, so each instantiation
// is a separate function to bind. The index must be below the vector's size: 0 to 1 for Vector2, 0
// to 2 for Vector3.
template <class Value, int Index>
float Component(const Value& value) { return value[Index]; }
template <class Value, int Index>
void SetComponent(Value& value, float component) { value[Index] = component; }

// In two dimensions the cross product is a single number, a.x * b.y - a.y * b.x. For (1, 0) and
// (0, 1) it is 1, and swapping the two flips the sign, which tells on which side of a the vector b
// lies.
float Cross2(const Ogre::Vector2& a, const Ogre::Vector2& b) { return a.crossProduct(b); }
Ogre::Vector2 MidPoint2(const Ogre::Vector2& a, const Ogre::Vector2& b) { return a.midPoint(b); }
// Ogre turns the vector by a quarter turn and keeps its length: (1, 0) becomes (0, 1).
Ogre::Vector2 Perpendicular2(const Ogre::Vector2& a) { return a.perpendicular(); }
// Normalises the script's own vector in place; the float returned is not the new vector.
float Normalize2(Ogre::Vector2& v) { return ScriptMaths::Normalize(v); }
float Length2(const Ogre::Vector2& v) { return v.length(); }
// Saves the square root. Compare it with a squared limit: (3, 4) gives 25, not 5.
float SquaredLength2(const Ogre::Vector2& v) { return v.squaredLength(); }
float Dot2(const Ogre::Vector2& a, const Ogre::Vector2& b) { return a.dotProduct(b); }

// The order matters: UnitX cross UnitY is UnitZ, and the other way round it is the negative.
Ogre::Vector3 Cross3(const Ogre::Vector3& a, const Ogre::Vector3& b) { return a.crossProduct(b); }
// Averages each component, so (0, 0, 0) and (4, 2, 0) give (2, 1, 0).
Ogre::Vector3 MidPoint3(const Ogre::Vector3& a, const Ogre::Vector3& b) { return a.midPoint(b); }
Ogre::Vector3 Perpendicular3(const Ogre::Vector3& a) { return ScriptMaths::Perpendicular(a); }
float Normalize3(Ogre::Vector3& v) { return ScriptMaths::Normalize(v); }
float Length3(const Ogre::Vector3& v) { return v.length(); }
float SquaredLength3(const Ogre::Vector3& v) { return v.squaredLength(); }
float Distance3(const Ogre::Vector3& a, const Ogre::Vector3& b) { return a.distance(b); }
float SquaredDistance3(const Ogre::Vector3& a, const Ogre::Vector3& b) { return a.squaredDistance(b); }
float Dot3(const Ogre::Vector3& a, const Ogre::Vector3& b) { return a.dotProduct(b); }
// Adds up the absolute products of each axis, which is not the absolute value of Dot. For (1, -1,
// 0) and (1, 1, 0) it gives 2, while Dot gives 0.
float AbsDot3(const Ogre::Vector3& a, const Ogre::Vector3& b) { return a.absDotProduct(b); }

// Converts on the way out, since the angle is held in radians: one built from 3.14159 gives about
// 180.
float Degrees(const Ogre::Radian& angle) { return angle.valueDegrees(); }
float Radians(const Ogre::Radian& angle) { return angle.valueRadians(); }

}  // namespace

luabind::scope ScriptVectorTypes() {
    using namespace luabind;
    using ScriptBinding::Copy;
    using Ogre::Vector2;
    using Ogre::Vector3;
    // These two are named objects, not temporaries as Radian is below, because the arithmetic
    // helper needs something to add to before the chain begins.
    class_<Vector3> vector3("Vector3");
    class_<Vector2> vector2("Vector2");
    ScriptBinding::AddVectorArithmetic(vector3);
    ScriptBinding::AddVectorArithmetic(vector2);
    // Radian is constructed from a number in radians, never degrees. Scripts need it for the
    // Quaternion constructor that takes an angle and an axis.
    return
        vector3
            .def(constructor<>())
            .def(constructor<float, float, float>())
            .def(constructor<const Vector3&>())
            .property("X", &Component<Vector3, 0>, &SetComponent<Vector3, 0>)
            .property("Y", &Component<Vector3, 1>, &SetComponent<Vector3, 1>)
            .property("Z", &Component<Vector3, 2>, &SetComponent<Vector3, 2>)
            .def("Length", &Length3)
            .def("SquaredLength", &SquaredLength3)
            .def("Distance", &Distance3)
            .def("SquaredDistance", &SquaredDistance3)
            .def("Dot", &Dot3)
            .def("AbsDot", &AbsDot3)
            .def("Normalize", &Normalize3)
            .def("Cross", &Cross3)
            .def("MidPoint", &MidPoint3)
            .def("Perpendicular", &Perpendicular3)
            .scope[
                def("Zero", &Copy<Vector3, Vector3::ZERO>),
                def("One", &Copy<Vector3, Vector3::UNIT_SCALE>),
                def("UnitX", &Copy<Vector3, Vector3::UNIT_X>),
                def("UnitY", &Copy<Vector3, Vector3::UNIT_Y>),
                def("UnitZ", &Copy<Vector3, Vector3::UNIT_Z>),
                def("NegativeUnitX", &Copy<Vector3, Vector3::NEGATIVE_UNIT_X>),
                def("NegativeUnitY", &Copy<Vector3, Vector3::NEGATIVE_UNIT_Y>),
                def("NegativeUnitZ", &Copy<Vector3, Vector3::NEGATIVE_UNIT_Z>)
            ],
        vector2
            .def(constructor<>())
            .def(constructor<float, float>())
            .def(constructor<const Vector2&>())
            .property("X", &Component<Vector2, 0>, &SetComponent<Vector2, 0>)
            .property("Y", &Component<Vector2, 1>, &SetComponent<Vector2, 1>)
            .def("Length", &Length2)
            .def("SquaredLength", &SquaredLength2)
            .def("Dot", &Dot2)
            .def("Normalize", &Normalize2)
            .def("Cross", &Cross2)
            .def("MidPoint", &MidPoint2)
            .def("Perpendicular", &Perpendicular2)
            .scope[
                def("Zero", &Copy<Vector2, Vector2::ZERO>),
                def("One", &Copy<Vector2, Vector2::UNIT_SCALE>),
                def("UnitX", &Copy<Vector2, Vector2::UNIT_X>),
                def("UnitY", &Copy<Vector2, Vector2::UNIT_Y>),
                def("NegativeUnitX", &Copy<Vector2, Vector2::NEGATIVE_UNIT_X>),
                def("NegativeUnitY", &Copy<Vector2, Vector2::NEGATIVE_UNIT_Y>)
            ],
        class_<Ogre::Radian>("Radian")
            .def(constructor<float>())
            .def(constructor<const Ogre::Radian&>())
            .def("GetDegrees", &Degrees)
            .def("GetRadians", &Radians);
}

}  // namespace Quorvel
