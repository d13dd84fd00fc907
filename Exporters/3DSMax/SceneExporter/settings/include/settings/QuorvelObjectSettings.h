/*
 * Holds one node's settings as plain, copyable data and the table of kinds, names and ids that
 * declares them. The field macros turn the table into the record's members, while the accessor's
 * header expands the same table into getters and setters, so a row added or renamed here changes
 * both. GetAllSettings fills a record and SetAllSettings writes one to a node, which is how
 * settings pass from node to node. CustomParameter, NamedFlag and LODNode are elements of the
 * record's lists; LODObject is what the accessor's GetLODObjects hands back instead.
 */
#pragma once

#include <wx/string.h>

#include <array>
#include <vector>

#include "MaxSdk/Color.h"
#include "MaxSdk/Point3.h"
#include "settings/AnimationSettingsAccessors.h"
#include "settings/ExtendedValue.h"
#include "settings/ObjectAccessor.h"
#include "settings/SubmeshSettings.h"

namespace Quorvel {

// A node's settings in the order of the accessor's operations: kind, stem and parameter id (a
// group's first table).
#define QUORVEL_OBJECT_SETTINGS(X)                           \
    X(Counter, UpdateCounter, 89)                            \
    X(Text, Type, 9)                                         \
    X(Bool, UseInQuorvelViewports, 90)                       \
    X(Bool, SelectableInQuorvelViewports, 105)               \
    X(Text, Visibility, 10)                                  \
    X(Bool, VisibilityAffectObjectOnly, 76)                  \
    X(Text, RenderQueueName, 20)                             \
    X(Int, RenderQueueAdd, 21)                               \
    X(Float, RenderingDistance, 72)                          \
    X(CustomParameters, CustomParameterIDs, 22)              \
    X(Node, ExportedParent, 101)                             \
    X(Bool, IsAttachedObject, 88)                            \
    X(Bool, IgnoreChildren, 62)                              \
    X(Text, ChildSorting, 63)                                \
    X(Int, ChildOrder, 64)                                   \
    X(Bool, IsModel, 12)                                     \
    X(Text, ModelName, 13)                                   \
    X(Texts, NoteTrackNames, 19)                             \
    X(Aliases, QueryFlagNames, 67)                           \
    X(Aliases, VisibilityFlagNames, 73)                      \
    X(Int, NodeAnimationSampleType, 18)                      \
    X(Float, NodeAnimationSampleInterval, 17)                \
    X(Text, NodeTranslationInterpolationType, 81)            \
    X(Text, NodeRotationInterpolationType, 82)               \
    X(NodeAnimations, NodeAnimations, 65)                    \
    X(Bool, GeneratePlaneNormals, 61)                        \
    X(Bool, CreateMovablePlane, 77)                          \
    X(Text, VertexBufferUsage, 25)                           \
    X(Bool, VertexBufferShadowed, 26)                        \
    X(Text, IndexBufferUsage, 27)                            \
    X(Bool, IndexBufferShadowed, 28)                         \
    X(Tiling, Tiling, 49)                                    \
    X(Int, TextureCoordinateSetCount, 29)                    \
    X(Bool, EnableSky, 45)                                   \
    X(Bool, DrawSkyFirst, 46)                                \
    X(Float, Curvature, 48)                                  \
    X(Float, Bow, 50)                                        \
    X(Colour, BillboardColor, 56)                            \
    X(Point4, BillboardTextureCoordinateRectangle, 75)       \
    X(Text, BillboardType, 51)                               \
    X(Text, BillboardOrigin, 52)                             \
    X(Text, BillboardRotationType, 55)                       \
    X(Point3, BillboardCommonDirection, 53)                  \
    X(Point3, BillboardCommonUpVector, 54)                   \
    X(Int, BillboardPoolSize, 83)                            \
    X(Bool, AutoExtendBillboardPool, 84)                     \
    X(Bool, CullBillboardsIndividually, 85)                  \
    X(Bool, SortBillboards, 86)                              \
    X(Bool, UseBillboardAccurateFacingModel, 87)             \
    X(Text, ExternalItemType, 44)                            \
    X(Text, FileName, 43)                                    \
    X(Colour, LightSpecularColor, 57)                        \
    X(Float, LightAttenuationConstant, 58)                   \
    X(Float, LightAttenuationLinear, 59)                     \
    X(Float, LightAttenuationQuadratic, 60)                  \
    X(Text, SkeletonAnimationBlendMode, 104)                 \
    X(Text, MeshAnimationType, 33)                           \
    X(Text, ExportSkeleton, 106)                             \
    X(Bool, AlwaysExportPoses, 80)                           \
    X(Bool, RemoveBonesWithNoVertexInfluence, 98)            \
    X(Int, SkeletonAnimationSampleType, 35)                  \
    X(Float, SkeletonAnimationSampleInterval, 34)            \
    X(Int, VertexAnimationSampleType, 37)                    \
    X(Float, VertexAnimationSampleInterval, 36)              \
    X(Node, AnimatedRoot, 91)                                \
    X(Bool, ExportMeshAnimationsToSeparateFile, 99)          \
    X(Bool, LinkMeshAnimationsToMainObject, 100)             \
    X(MeshAnimations, MeshAnimations, 66)                    \
    X(Text, MeshName, 30)                                    \
    X(Text, SkeletonName, 32)                                \
    X(Text, PrimitiveType, 38)                               \
    X(Int, ExportVertexColors, 39)                           \
    X(Int, ExportAnimatedNormals, 103)                       \
    X(Int, GenerateNormals, 107)                             \
    X(Int, GenerateTangents, 40)                             \
    X(Int, GenerateBinormals, 41)                            \
    X(Int, SplitMirroredTangents, 92)                        \
    X(Int, SplitRotatedTangents, 93)                         \
    X(Int, StoreTangentParityInW, 94)                        \
    X(Int, GenerateEdgeLists, 42)                            \
    X(Int, FastExport, 31)                                   \
    X(Bool, CheckMeshInstance, 102)                          \
    X(Bool, UseCustomSubmeshes, 95)                          \
    X(Submeshes, SubmeshSettings, 96)                        \
    X(Int, LODType, 69)                                      \
    X(Int, GenerateLOD, 4)                                   \
    X(Int, NumLODLevels, 5)                                  \
    X(Float, LODDistance, 6)                                 \
    X(Text, LODReductionType, 7)                             \
    X(Float, LODReductionAmount, 8)                          \
    X(LODNodes, LODNodes, 70)

// A custom shader parameter of a node: its index and four-float value.
struct CustomParameter {
    int id = 0;
    Point4 value;
    // std::vector's == calls this for each pair of elements, so the order of a list counts:
    // parameters 1, 2 and the same parameters as 2, 1 compare unequal.
    bool operator==(const CustomParameter& other) const { return id == other.id && value == other.value; }
};

// A query or visibility flag: a scene alias's name or, unnamed, a bit number of its own.
struct NamedFlag {
    wxString name;
    int bit = 0;
    // The bit is compared even when a name is set, so "Water" with bit 3 and "Water" with bit 5
    // are different flags here.
    bool operator==(const NamedFlag& other) const { return name == other.name && bit == other.bit; }
};

// A manual level of detail: the node, its distance and its entry's position in the node's table.
struct LODObject {
    ObjectAccessor node{nullptr};
    float distance = 0.0f;
    // GetLODObjects sorts by distance, so a position in its list is not a position in the table.
    // With table distances 50 and 20, the list starts with 20 at index 1, then 50 at index 0.
    // SetLODNodes and RemoveLODNodes take an index too, and that has to be the table's.
    int index = 0;
};

// A level-of-detail node and its distance, as the record keeps them.
struct LODNode {
    ObjectAccessor node{nullptr};
    float distance = 0.0f;
    // Distances are compared exactly, without a tolerance: 10 and 10.00001 differ, and a NaN
    // distance makes an entry unequal even to its own copy.
    bool operator==(const LODNode& other) const { return node == other.node && distance == other.distance; }
};

// The record keeps no update counter of its own: writing it raises the target's.
#define QUORVEL_OBJECT_FIELD_Counter(Stem)
// The empty braces zero the plain values, so a field that the constructor leaves alone reads false
// or 0 instead of an indeterminate value.
#define QUORVEL_OBJECT_FIELD_Bool(Stem) bool Stem{};
#define QUORVEL_OBJECT_FIELD_Int(Stem) int Stem{};
#define QUORVEL_OBJECT_FIELD_Float(Stem) float Stem{};
// The record owns its texts, unlike the views in a pass's Values, so they stay valid when the
// block they were read from changes.
#define QUORVEL_OBJECT_FIELD_Text(Stem) wxString Stem;
#define QUORVEL_OBJECT_FIELD_Colour(Stem) AColor Stem;
#define QUORVEL_OBJECT_FIELD_Point3(Stem) Point3 Stem;
#define QUORVEL_OBJECT_FIELD_Point4(Stem) Point4 Stem;
// Refers to another node and does not copy it: a record applied to a second node gives it the same
// parent or animated root as the first.
#define QUORVEL_OBJECT_FIELD_Node(Stem) ObjectAccessor Stem{nullptr};
// The accessor passes these two numbers as separate u and v arguments; here they form one array,
// which a single == compares.
#define QUORVEL_OBJECT_FIELD_Tiling(Stem) std::array<float, 2> Stem{};
#define QUORVEL_OBJECT_FIELD_CustomParameters(Stem) std::vector<CustomParameter> Stem;
#define QUORVEL_OBJECT_FIELD_Texts(Stem) std::vector<wxString> Stem;
#define QUORVEL_OBJECT_FIELD_Aliases(Stem) std::vector<NamedFlag> Stem;
// Values are kept here, not accessors, because SetAllSettings replaces the target's animations and
// leaves accessors to the former ones stale.
#define QUORVEL_OBJECT_FIELD_NodeAnimations(Stem) std::vector<NodeAnimationValues> Stem;
#define QUORVEL_OBJECT_FIELD_MeshAnimations(Stem) std::vector<MeshAnimationValues> Stem;
// The leading :: is needed because the table's stem is also SubmeshSettings. A member may not take
// over a name already used unqualified as a type in the same class, so the plain type name would
// be ill-formed here.
#define QUORVEL_OBJECT_FIELD_Submeshes(Stem) std::vector<::Quorvel::SubmeshSettings> Stem;
#define QUORVEL_OBJECT_FIELD_LODNodes(Stem) std::vector<LODNode> Stem;
// Pastes the kind onto the macro name and drops the id: X(Float, Bow, 50) becomes
// QUORVEL_OBJECT_FIELD_Float(Bow), hence float Bow{};. A new kind therefore needs a field macro
// above as well as a getter and a setter macro in the accessor's header.
#define QUORVEL_OBJECT_FIELD(Kind, Stem, Id) QUORVEL_OBJECT_FIELD_##Kind(Stem)

// A plain copy of everything one node's settings object holds, to give other nodes the same
// settings.
struct QuorvelObjectSettings {
    // Texts and lists empty, the block's defaults elsewhere, and the sample types 2.
    QuorvelObjectSettings();

    // These texts and the two lists below are not rows of the table, so code that expands the
    // table passes them by. Whatever copies or compares a record has to name them itself.
    wxString ID, UserDataReference, UserData, UserDataClass;
    std::vector<ExtendedValue> extendedValues;
    std::vector<int> extendedValueIds;
    // Members are declared, and so initialised, in row order. The counter's row leaves no member,
    // so nodes that were updated a different number of times can still yield equal records.
    QUORVEL_OBJECT_SETTINGS(QUORVEL_OBJECT_FIELD)

    bool operator==(const QuorvelObjectSettings& other) const;
    // Defined through ==, so a field added to that comparison counts here as well.
    bool operator!=(const QuorvelObjectSettings& other) const { return !(*this == other); }
};

}  // namespace Quorvel
