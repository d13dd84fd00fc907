#pragma once

#include <luabind/luabind.hpp>
#include <luabind/operator.hpp>

// Small pieces that several script bindings share.
namespace Quorvel {
namespace ScriptBinding {

// A constant as a function that returns a copy the script owns.
template <class Value, const Value& Constant>
Value Copy() { return Constant; }

// Adds the vector operators: +, -, * and / with a vector or a number on either side, and negation.
template <class Vector>
luabind::class_<Vector>& AddVectorArithmetic(luabind::class_<Vector>& binding) {
    using namespace luabind;
    return binding
        .def(self + other<const Vector&>()).def(self + float()).def(float() + self)
        .def(self - other<const Vector&>()).def(self - float()).def(float() - self)
        .def(self * other<const Vector&>()).def(self * float()).def(float() * self)
        .def(self / other<const Vector&>()).def(self / float()).def(float() / self)
        .def(-self);
}

}  // namespace ScriptBinding
}  // namespace Quorvel
