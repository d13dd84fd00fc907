#pragma once

// The kinds of single values the node, animation and submesh accessors read and write, with the C++
// type of each, its parameter type and the SettingsValues calls behind it. An accessor lists its
// settings as X(Kind, Stem, Id) and expands these per kind.

#define QUORVEL_KIND_TYPE_Bool bool
#define QUORVEL_KIND_TYPE_Int int
#define QUORVEL_KIND_TYPE_Counter int
#define QUORVEL_KIND_TYPE_Time TimeValue
#define QUORVEL_KIND_TYPE_Float float
#define QUORVEL_KIND_TYPE_Text wxString
#define QUORVEL_KIND_TYPE_Colour AColor
#define QUORVEL_KIND_TYPE_Point3 Point3
#define QUORVEL_KIND_TYPE_Point4 Point4
#define QUORVEL_KIND_TYPE_Node ObjectAccessor

#define QUORVEL_KIND_PARAMETER_Bool bool
#define QUORVEL_KIND_PARAMETER_Int int
#define QUORVEL_KIND_PARAMETER_Counter int
#define QUORVEL_KIND_PARAMETER_Time TimeValue
#define QUORVEL_KIND_PARAMETER_Float float
#define QUORVEL_KIND_PARAMETER_Text const wxString&
#define QUORVEL_KIND_PARAMETER_Colour const AColor&
#define QUORVEL_KIND_PARAMETER_Point3 const Point3&
#define QUORVEL_KIND_PARAMETER_Point4 const Point4&
#define QUORVEL_KIND_PARAMETER_Node const ObjectAccessor&

#define QUORVEL_KIND_ACCESS_Bool Bool
#define QUORVEL_KIND_ACCESS_Int Int
#define QUORVEL_KIND_ACCESS_Counter Int
#define QUORVEL_KIND_ACCESS_Time Int
#define QUORVEL_KIND_ACCESS_Float Float
#define QUORVEL_KIND_ACCESS_Text Text
#define QUORVEL_KIND_ACCESS_Colour Colour
#define QUORVEL_KIND_ACCESS_Point3 Point3
#define QUORVEL_KIND_ACCESS_Point4 Point4
#define QUORVEL_KIND_ACCESS_Node Node

#define QUORVEL_KIND_CONCAT(a, b) QUORVEL_KIND_CONCAT_(a, b)
#define QUORVEL_KIND_CONCAT_(a, b) a##b

// The declarations of one single value.
#define QUORVEL_SINGLE_GETTER(Kind, Stem, tail) virtual QUORVEL_KIND_TYPE_##Kind Get##Stem() const tail;
#define QUORVEL_SINGLE_SETTER(Kind, Stem, tail) virtual void Set##Stem(QUORVEL_KIND_PARAMETER_##Kind value) tail;

// The definitions of one single value in Class, through its Values().
#define QUORVEL_SINGLE_DEFINE(Class, Kind, Stem, Id)                                                       \
    QUORVEL_KIND_TYPE_##Kind Class::Get##Stem() const {                                                   \
        return Values().QUORVEL_KIND_CONCAT(Read, QUORVEL_KIND_ACCESS_##Kind)(Id);                       \
    }                                                                                                     \
    void Class::Set##Stem(QUORVEL_KIND_PARAMETER_##Kind value) {                                          \
        Values().QUORVEL_KIND_CONCAT(Write, QUORVEL_KIND_ACCESS_##Kind)(Id, value);                      \
    }
