/*
 * Gives classes and published interfaces identifiers made of two numbers that can be compared,
 * ordered and used as keys. Equality and ordering read the same two parts, so ordered maps treat
 * two ids as one key exactly when they are equal. Only Class_ID also gets a standard hash here,
 * for unordered containers. The super class numbers below are the coarser key that goes with a
 * Class_ID in a class lookup.
 */
#pragma once

#include <functional>

#include "MaxSdk/MaxTypes.h"

// A class identifier: two 32-bit parts, a value type usable as a map key.
class Class_ID {
public:
    Class_ID() = default;
    Class_ID(ULONG a, ULONG b) : a_(a), b_(b) {}

    ULONG PartA() const { return a_; }
    ULONG PartB() const { return b_; }
    void SetPartA(ULONG a) { a_ = a; }
    void SetPartB(ULONG b) { b_ = b; }
    bool operator==(const Class_ID& other) const { return a_ == other.a_ && b_ == other.b_; }
    bool operator!=(const Class_ID& other) const { return !(*this == other); }
    // The first part decides and the second only breaks ties: (1, 9) comes before (2, 0), and (2,
    // 0) before (2, 1).
    bool operator<(const Class_ID& other) const { return a_ < other.a_ || (a_ == other.a_ && b_ < other.b_); }

private:
    // An id left unset has all bits set in both parts, so two unset ids compare equal and would
    // share one map key.
    ULONG a_ = 0xFFFFFFFF, b_ = 0xFFFFFFFF;
};

// An interface identifier of the function-publishing kind: the same two parts, a distinct type.
class Interface_ID {
public:
    Interface_ID() = default;
    Interface_ID(ULONG a, ULONG b) : a_(a), b_(b) {}

    ULONG PartA() const { return a_; }
    ULONG PartB() const { return b_; }
    bool operator==(const Interface_ID& other) const { return a_ == other.a_ && b_ == other.b_; }
    bool operator!=(const Interface_ID& other) const { return !(*this == other); }
    bool operator<(const Interface_ID& other) const { return a_ < other.a_ || (a_ == other.a_ && b_ < other.b_); }

private:
    ULONG a_ = 0xFFFFFFFF, b_ = 0xFFFFFFFF;
};

typedef ULONG SClass_ID;

namespace std {
template <>
struct hash<Class_ID> {
    // The widening must come before the shift, which needs a 64-bit size_t. With 32-bit parts no
    // two ids collide: (1, 2) gives 0x100000002.
    size_t operator()(const Class_ID& id) const { return (size_t(id.PartA()) << 32) ^ id.PartB(); }
};
}  // namespace std

// Super class identifiers.
#define GEN_DERIVOB_CLASS_ID 0x00000002
#define GEOMOBJECT_CLASS_ID 0x00000010
#define CAMERA_CLASS_ID 0x00000020
#define LIGHT_CLASS_ID 0x00000030
#define SHAPE_CLASS_ID 0x00000040
#define HELPER_CLASS_ID 0x00000050
#define REF_TARGET_CLASS_ID 0x00000200
#define CTRL_USERTYPE_CLASS_ID 0x00000900
#define CTRL_MATRIX3_CLASS_ID 0x00009008
#define CTRL_POSITION_CLASS_ID 0x0000900B
#define CTRL_ROTATION_CLASS_ID 0x0000900C
#define CTRL_SCALE_CLASS_ID 0x0000900D
#define CTRL_FLOAT_CLASS_ID 0x00009003
#define OSM_CLASS_ID 0x00000810
#define SCENE_EXPORT_CLASS_ID 0x00000A20
#define MATERIAL_CLASS_ID 0x00000C00
#define TEXMAP_CLASS_ID 0x00000C10
#define ATMOSPHERIC_CLASS_ID 0x00000D10
#define RENDERER_CLASS_ID 0x00000F00
#define GUP_CLASS_ID 0x000010E0
#define PARAMETER_BLOCK_CLASS_ID 0x00000008
#define PARAMETER_BLOCK2_CLASS_ID 0x00000082
#define NOTETRACK_CLASS_ID 0x00000030A
#define BASENODE_CLASS_ID 0x00000001
#define LAYER_CLASS_ID 0x00000B00
