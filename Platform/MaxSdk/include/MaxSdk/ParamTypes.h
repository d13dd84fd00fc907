#pragma once

// Parameter types, shared by the old-style and the descriptor-built parameter blocks. A table type is
// its element type plus TYPE_TAB.
enum ParamType2 {
    TYPE_FLOAT = 0,
    TYPE_INT = 1,
    TYPE_RGBA = 2,
    TYPE_POINT3 = 3,
    TYPE_BOOL = 4,
    TYPE_STRING = 8,
    TYPE_TIMEVALUE = 12,
    TYPE_MTL = 14,
    TYPE_TEXMAP = 15,
    TYPE_BITMAP = 16,
    TYPE_INODE = 17,
    TYPE_REFTARG = 18,
    TYPE_POINT4 = 22,
    TYPE_VOID = 25,
    // No host number is known for a matrix parameter; this one is the stand-in's own and collides with
    // no other element type.
    TYPE_MATRIX3 = 42,
    TYPE_TAB = 0x800,
    TYPE_FLOAT_TAB = TYPE_FLOAT + TYPE_TAB,
    TYPE_INT_TAB = TYPE_INT + TYPE_TAB,
    TYPE_RGBA_TAB = TYPE_RGBA + TYPE_TAB,
    TYPE_POINT3_TAB = TYPE_POINT3 + TYPE_TAB,
    TYPE_BOOL_TAB = TYPE_BOOL + TYPE_TAB,
    TYPE_STRING_TAB = TYPE_STRING + TYPE_TAB,
    TYPE_TIMEVALUE_TAB = TYPE_TIMEVALUE + TYPE_TAB,
    TYPE_MTL_TAB = TYPE_MTL + TYPE_TAB,
    TYPE_TEXMAP_TAB = TYPE_TEXMAP + TYPE_TAB,
    TYPE_BITMAP_TAB = TYPE_BITMAP + TYPE_TAB,
    TYPE_INODE_TAB = TYPE_INODE + TYPE_TAB,
    TYPE_REFTARG_TAB = TYPE_REFTARG + TYPE_TAB,
    TYPE_POINT4_TAB = TYPE_POINT4 + TYPE_TAB,
    TYPE_MATRIX3_TAB = TYPE_MATRIX3 + TYPE_TAB,
};

typedef ParamType2 ParamType;

inline bool IsTabType(int type) { return (type & TYPE_TAB) != 0; }
inline ParamType2 ElementType(int type) { return ParamType2(type & ~TYPE_TAB); }
