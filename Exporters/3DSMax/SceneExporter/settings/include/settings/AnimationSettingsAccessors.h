#pragma once

#include <wx/string.h>

#include <vector>

#include "MaxSdk/TimeValue.h"
#include "settings/ObjectAccessor.h"
#include "settings/SettingsAccessorKinds.h"
#include "settings/SettingsObjects.h"
#include "settings/SettingsValues.h"

namespace Quorvel {

// The factor by which an animation's time is scaled, by its time scale word (compared ignoring case):
// empty or "scale" the value itself, "length" the value over the range's length in seconds,
// "normalize" one over that length; 1 for any other word and wherever the division has no positive
// operands.
float GetAnimationTimeScale(const wxString& type, float value, Interval range);

// A node animation's settings in the order of its operations: kind, stem, parameter id.
#define QUORVEL_NODE_ANIMATION_SETTINGS(X)    \
    X(Counter, UpdateCounter, 12)             \
    X(Text, AnimationName, 0)                 \
    X(Text, TimeScaleType, 3)                 \
    X(Float, TimeScale, 4)                    \
    X(Bool, CopyFirstKeyToLast, 5)            \
    X(Bool, UseAnimationStartTime, 6)         \
    X(Bool, Enabled, 13)                      \
    X(Bool, Looped, 7)                        \
    X(Float, SampleInterval, 8)               \
    X(Int, SampleType, 9)                     \
    X(Interval, TimeInterval, 1)              \
    X(Text, TranslationInterpolationType, 10) \
    X(Text, RotationInterpolationType, 11)

// A mesh animation's; each migrated three-state value's old flag sits two ids below it.
#define QUORVEL_MESH_ANIMATION_SETTINGS(X)         \
    X(Counter, UpdateCounter, 16)                  \
    X(TrackName, TrackName, 0)                     \
    X(Text, AnimationName, 1)                      \
    X(Text, TimeScaleType, 4)                      \
    X(Float, TimeScale, 5)                         \
    X(Bool, CopyFirstKeyToLast, 6)                 \
    X(Bool, ExportAsMorph, 17)                     \
    X(Int, MorphWholeObject, 18)                   \
    X(Bool, OverrideAnimatedRootStartTime, 23)     \
    X(Time, AnimatedRootStartTime, 24)             \
    X(Bool, UseAnimationStartTime, 7)              \
    X(Bool, Looped, 8)                             \
    X(Float, SampleInterval, 9)                    \
    X(Int, SampleType, 10)                         \
    X(Interval, TimeInterval, 2)                   \
    X(Migrated, ExportToSeparateFileInherited, 21) \
    X(Migrated, LinkToMainObjectInherited, 22)     \
    X(Bones, AllowExportBones, 13)

// One entry of a mesh animation's allowed-bones list.
struct AllowedBone {
    ObjectAccessor bone{nullptr};
    bool allow = true;
    bool recursive = false;
    bool operator==(const AllowedBone& other) const {
        return bone == other.bone && allow == other.allow && recursive == other.recursive;
    }
};

#define QUORVEL_KIND_TYPE_Interval Interval
#define QUORVEL_KIND_TYPE_TrackName wxString
#define QUORVEL_KIND_TYPE_Migrated int
#define QUORVEL_KIND_TYPE_Bones std::vector<AllowedBone>

#define QUORVEL_ANIMATION_GETTER_Counter(Stem, tail) QUORVEL_SINGLE_GETTER(Counter, Stem, tail)
#define QUORVEL_ANIMATION_GETTER_Bool(Stem, tail) QUORVEL_SINGLE_GETTER(Bool, Stem, tail)
#define QUORVEL_ANIMATION_GETTER_Int(Stem, tail) QUORVEL_SINGLE_GETTER(Int, Stem, tail)
#define QUORVEL_ANIMATION_GETTER_Time(Stem, tail) QUORVEL_SINGLE_GETTER(Time, Stem, tail)
#define QUORVEL_ANIMATION_GETTER_Float(Stem, tail) QUORVEL_SINGLE_GETTER(Float, Stem, tail)
#define QUORVEL_ANIMATION_GETTER_Text(Stem, tail) QUORVEL_SINGLE_GETTER(Text, Stem, tail)
#define QUORVEL_ANIMATION_GETTER_TrackName(Stem, tail) QUORVEL_SINGLE_GETTER(Text, Stem, tail)
#define QUORVEL_ANIMATION_GETTER_Interval(Stem, tail) virtual Interval Get##Stem() const tail;
#define QUORVEL_ANIMATION_GETTER_Migrated(Stem, tail) QUORVEL_SINGLE_GETTER(Int, Stem, tail)
#define QUORVEL_ANIMATION_GETTER_Bones(Stem, tail) \
    virtual int Get##Stem##Count() const tail;     \
    virtual ObjectAccessor GetAllowExportBone(int index, bool& allow, bool& recursive) const tail;

#define QUORVEL_ANIMATION_SETTER_Counter(Stem, tail) QUORVEL_SINGLE_SETTER(Counter, Stem, tail)
#define QUORVEL_ANIMATION_SETTER_Bool(Stem, tail) QUORVEL_SINGLE_SETTER(Bool, Stem, tail)
#define QUORVEL_ANIMATION_SETTER_Int(Stem, tail) QUORVEL_SINGLE_SETTER(Int, Stem, tail)
#define QUORVEL_ANIMATION_SETTER_Time(Stem, tail) QUORVEL_SINGLE_SETTER(Time, Stem, tail)
#define QUORVEL_ANIMATION_SETTER_Float(Stem, tail) QUORVEL_SINGLE_SETTER(Float, Stem, tail)
#define QUORVEL_ANIMATION_SETTER_Text(Stem, tail) QUORVEL_SINGLE_SETTER(Text, Stem, tail)
#define QUORVEL_ANIMATION_SETTER_TrackName(Stem, tail) QUORVEL_SINGLE_SETTER(Text, Stem, tail)
#define QUORVEL_ANIMATION_SETTER_Interval(Stem, tail) virtual void Set##Stem(Interval value) tail;
#define QUORVEL_ANIMATION_SETTER_Migrated(Stem, tail) QUORVEL_SINGLE_SETTER(Int, Stem, tail)
#define QUORVEL_ANIMATION_SETTER_Bones(Stem, tail) \
    virtual void Clear##Stem() tail;               \
    virtual void Add##Stem(const ObjectAccessor& bone, bool allow, bool recursive) tail;

#define QUORVEL_ANIMATION_DECLARE_GETTER(Kind, Stem, Id) QUORVEL_ANIMATION_GETTER_##Kind(Stem, = 0)
#define QUORVEL_ANIMATION_DECLARE_SETTER(Kind, Stem, Id) QUORVEL_ANIMATION_SETTER_##Kind(Stem, = 0)
#define QUORVEL_ANIMATION_OVERRIDE_GETTER(Kind, Stem, Id) QUORVEL_ANIMATION_GETTER_##Kind(Stem, override)
#define QUORVEL_ANIMATION_OVERRIDE_SETTER(Kind, Stem, Id) QUORVEL_ANIMATION_SETTER_##Kind(Stem, override)
#define QUORVEL_ANIMATION_FIELD(Kind, Stem, Id) QUORVEL_KIND_TYPE_##Kind Stem{};

// Every value of one node animation, as the object settings record copies it.
struct NodeAnimationValues {
    QUORVEL_NODE_ANIMATION_SETTINGS(QUORVEL_ANIMATION_FIELD)
    bool operator==(const NodeAnimationValues& other) const;
};

// Every value of one mesh animation.
struct MeshAnimationValues {
    QUORVEL_MESH_ANIMATION_SETTINGS(QUORVEL_ANIMATION_FIELD)
    bool operator==(const MeshAnimationValues& other) const;
};

class QuorvelNodeAnimationSettingsAccessorBase {
public:
    virtual ~QuorvelNodeAnimationSettingsAccessorBase() = default;
    QUORVEL_NODE_ANIMATION_SETTINGS(QUORVEL_ANIMATION_DECLARE_GETTER)
    QUORVEL_NODE_ANIMATION_SETTINGS(QUORVEL_ANIMATION_DECLARE_SETTER)
};

class QuorvelMeshAnimationSettingsAccessorBase {
public:
    virtual ~QuorvelMeshAnimationSettingsAccessorBase() = default;
    QUORVEL_MESH_ANIMATION_SETTINGS(QUORVEL_ANIMATION_DECLARE_GETTER)
    QUORVEL_MESH_ANIMATION_SETTINGS(QUORVEL_ANIMATION_DECLARE_SETTER)
};

// One node animation's settings object, read and written at time 0. Holding no object, it answers
// with the block's defaults and ignores writes.
class QuorvelNodeAnimationSettingsAccessor : public QuorvelNodeAnimationSettingsAccessorBase {
public:
    explicit QuorvelNodeAnimationSettingsAccessor(QuorvelNodeAnimationSettingsObject* settingsObject = nullptr)
        : object(settingsObject) {}

    QUORVEL_NODE_ANIMATION_SETTINGS(QUORVEL_ANIMATION_OVERRIDE_GETTER)
    QUORVEL_NODE_ANIMATION_SETTINGS(QUORVEL_ANIMATION_OVERRIDE_SETTER)
    // Every value but the update counter, which rises by one on this object.
    virtual void CopyFrom(const QuorvelNodeAnimationSettingsAccessor& source);

    NodeAnimationValues GetValues() const;
    // Writes every value, the update counter as given.
    void SetValues(const NodeAnimationValues& values);

    QuorvelNodeAnimationSettingsObject* object;

private:
    SettingsValues Values() const;
};

// One mesh animation's settings object.
class QuorvelMeshAnimationSettingsAccessor : public QuorvelMeshAnimationSettingsAccessorBase {
public:
    explicit QuorvelMeshAnimationSettingsAccessor(QuorvelMeshAnimationSettingsObject* settingsObject = nullptr)
        : object(settingsObject) {}

    QUORVEL_MESH_ANIMATION_SETTINGS(QUORVEL_ANIMATION_OVERRIDE_GETTER)
    QUORVEL_MESH_ANIMATION_SETTINGS(QUORVEL_ANIMATION_OVERRIDE_SETTER)
    // Every value and the allowed bones; the update counter rises by one on this object.
    virtual void CopyFrom(const QuorvelMeshAnimationSettingsAccessor& source);

    // Whether the bone is exported: the last entry naming it, or recursively one of its ancestors
    // below the scene root, decides; with none it is.
    bool IsBoneExportAllowed(const ObjectAccessor& bone) const;

    MeshAnimationValues GetValues() const;
    void SetValues(const MeshAnimationValues& values);

    QuorvelMeshAnimationSettingsObject* object;

private:
    SettingsValues Values() const;
};

}  // namespace Quorvel
