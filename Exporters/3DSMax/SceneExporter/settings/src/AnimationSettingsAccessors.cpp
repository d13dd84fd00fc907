/*
 * Reads and writes the settings blocks of node and mesh animations. Each call builds a
 * SettingsValues over the block of the accessor's object, so nothing is cached here and an
 * accessor without an object answers with declared defaults. Two setting lists are expanded
 * several times to make the accessors, the whole-record reads and writes and the record
 * comparisons, which keeps these in step. Records travel through the same getters and setters as
 * single values, so conversions of older stored data apply to both.
 */
#include "settings/AnimationSettingsAccessors.h"

namespace Quorvel {

namespace {

// Interval ends are in ticks; dividing by this gives seconds, so 0 to 9600 is 2 seconds.
constexpr float TicksPerSecond = 4800.0f;

// Each migrated three-state value's old flag sits two ids below it.
ParamID OldFlagOf(ParamID id) { return ParamID(id - 2); }

// A set old flag becomes "yes" in its three-state successor, once.
int ReadMigrated(const SettingsValues& values, ParamID id) {
    // This read can change the block. The old flag is cleared after its successor is written; if
    // it stayed set, every later read would turn the value back to 1.
    if (values.ReadBool(OldFlagOf(id))) {
        values.WriteInt(id, 1);
        values.WriteBool(OldFlagOf(id), false);
        return 1;
    }
    return values.ReadInt(id);
}

// An interval takes two neighbouring ids, the start at the given id and the end at the next, both
// in ticks.
Interval ReadInterval(const SettingsValues& values, ParamID start) {
    return Interval(values.ReadInt(start), values.ReadInt(ParamID(start + 1)));
}

// Must use the same two ids as ReadInterval. The order of start and end is not checked.
void WriteInterval(const SettingsValues& values, ParamID start, Interval interval) {
    values.WriteInt(start, interval.Start());
    values.WriteInt(ParamID(start + 1), interval.End());
}

}  // namespace

// Turns a scaling word, compared without case, and its value into a time factor. An unknown word
// gives 1, which leaves the times as they are.
float GetAnimationTimeScale(const wxString& type, float value, Interval range) {
    // The divisor is a float, so part seconds survive. A reversed range gives a negative length,
    // which the tests below turn into a factor of 1.
    const float length = (range.End() - range.Start()) / TicksPerSecond;
    if (type.empty() || type.IsSameAs("scale", false)) return value > 0.0f ? value : 1.0f;
    // Here the value is the wanted length in seconds: a range of 0 to 9600 with a value of 4 gives
    // 4 / 2 = 2. Testing the length first also prevents a division by zero.
    if (type.IsSameAs("length", false)) return value > 0.0f && length > 0.0f ? value / length : 1.0f;
    // The value is ignored: the range is brought to one second, so 2 seconds give 0.5.
    if (type.IsSameAs("normalize", false)) return length > 0.0f ? 1.0f / length : 1.0f;
    return 1.0f;
}

// The Kind of a list row is pasted onto this prefix to choose its macro. A new kind needs a macro
// here and in the READ and WRITE groups below, or the lists no longer compile.
#define QUORVEL_ANIMATION_DEFINE_Counter(Class, Stem, Id) QUORVEL_SINGLE_DEFINE(Class, Counter, Stem, Id)
#define QUORVEL_ANIMATION_DEFINE_Bool(Class, Stem, Id) QUORVEL_SINGLE_DEFINE(Class, Bool, Stem, Id)
#define QUORVEL_ANIMATION_DEFINE_Int(Class, Stem, Id) QUORVEL_SINGLE_DEFINE(Class, Int, Stem, Id)
#define QUORVEL_ANIMATION_DEFINE_Time(Class, Stem, Id) QUORVEL_SINGLE_DEFINE(Class, Time, Stem, Id)
#define QUORVEL_ANIMATION_DEFINE_Float(Class, Stem, Id) QUORVEL_SINGLE_DEFINE(Class, Float, Stem, Id)
#define QUORVEL_ANIMATION_DEFINE_Text(Class, Stem, Id) QUORVEL_SINGLE_DEFINE(Class, Text, Stem, Id)
// The row names only the start's id; the id after it is taken too and must not be given to another
// setting.
#define QUORVEL_ANIMATION_DEFINE_Interval(Class, Stem, Id)                                      \
    Interval Class::Get##Stem() const { return ReadInterval(Values(), Id); }                    \
    void Class::Set##Stem(Interval value) { WriteInterval(Values(), Id, value); }
// Only the getter looks at the old flag, which makes it a getter that may write.
#define QUORVEL_ANIMATION_DEFINE_Migrated(Class, Stem, Id)                                      \
    int Class::Get##Stem() const { return ReadMigrated(Values(), Id); }                         \
    void Class::Set##Stem(int value) { Values().WriteInt(Id, value); }
// Defined by hand below.
#define QUORVEL_ANIMATION_DEFINE_TrackName(Class, Stem, Id)
// Empty because one row stands for three parallel tables, which a single getter and setter cannot
// cover.
#define QUORVEL_ANIMATION_DEFINE_Bones(Class, Stem, Id)

// Fixes the class, so that a list can pass its three columns unchanged.
#define QUORVEL_NODE_ANIMATION_DEFINE(Kind, Stem, Id) \
    QUORVEL_ANIMATION_DEFINE_##Kind(QuorvelNodeAnimationSettingsAccessor, Stem, Id)
#define QUORVEL_MESH_ANIMATION_DEFINE(Kind, Stem, Id) \
    QUORVEL_ANIMATION_DEFINE_##Kind(QuorvelMeshAnimationSettingsAccessor, Stem, Id)

// From here the single getters and setters of both accessors exist, apart from the kinds whose
// macros are empty.
QUORVEL_NODE_ANIMATION_SETTINGS(QUORVEL_NODE_ANIMATION_DEFINE)
QUORVEL_MESH_ANIMATION_SETTINGS(QUORVEL_MESH_ANIMATION_DEFINE)

// Reading and writing whole records, field by field in the order of the operations.
#define QUORVEL_ANIMATION_READ(Kind, Stem, Id) QUORVEL_ANIMATION_READ_##Kind(Stem)
#define QUORVEL_ANIMATION_WRITE(Kind, Stem, Id) QUORVEL_ANIMATION_WRITE_##Kind(Stem)
#define QUORVEL_ANIMATION_READ_ONE(Stem) values.Stem = Get##Stem();
#define QUORVEL_ANIMATION_WRITE_ONE(Stem) Set##Stem(values.Stem);
#define QUORVEL_ANIMATION_READ_Counter QUORVEL_ANIMATION_READ_ONE
#define QUORVEL_ANIMATION_READ_Bool QUORVEL_ANIMATION_READ_ONE
#define QUORVEL_ANIMATION_READ_Int QUORVEL_ANIMATION_READ_ONE
#define QUORVEL_ANIMATION_READ_Time QUORVEL_ANIMATION_READ_ONE
#define QUORVEL_ANIMATION_READ_Float QUORVEL_ANIMATION_READ_ONE
#define QUORVEL_ANIMATION_READ_Text QUORVEL_ANIMATION_READ_ONE
#define QUORVEL_ANIMATION_READ_TrackName QUORVEL_ANIMATION_READ_ONE
#define QUORVEL_ANIMATION_READ_Interval QUORVEL_ANIMATION_READ_ONE
#define QUORVEL_ANIMATION_READ_Migrated QUORVEL_ANIMATION_READ_ONE
#define QUORVEL_ANIMATION_READ_Bones(Stem)                                                       \
    values.Stem.resize(Get##Stem##Count());                                                      \
    for (int i = 0; i < int(values.Stem.size()); ++i)                                            \
        values.Stem[i].bone = GetAllowExportBone(i, values.Stem[i].allow, values.Stem[i].recursive);
#define QUORVEL_ANIMATION_WRITE_Counter QUORVEL_ANIMATION_WRITE_ONE
#define QUORVEL_ANIMATION_WRITE_Bool QUORVEL_ANIMATION_WRITE_ONE
#define QUORVEL_ANIMATION_WRITE_Int QUORVEL_ANIMATION_WRITE_ONE
#define QUORVEL_ANIMATION_WRITE_Time QUORVEL_ANIMATION_WRITE_ONE
#define QUORVEL_ANIMATION_WRITE_Float QUORVEL_ANIMATION_WRITE_ONE
#define QUORVEL_ANIMATION_WRITE_Text QUORVEL_ANIMATION_WRITE_ONE
#define QUORVEL_ANIMATION_WRITE_TrackName QUORVEL_ANIMATION_WRITE_ONE
#define QUORVEL_ANIMATION_WRITE_Interval QUORVEL_ANIMATION_WRITE_ONE
#define QUORVEL_ANIMATION_WRITE_Migrated QUORVEL_ANIMATION_WRITE_ONE
#define QUORVEL_ANIMATION_WRITE_Bones(Stem) \
    Clear##Stem();                          \
    for (const AllowedBone& entry : values.Stem) Add##Stem(entry.bone, entry.allow, entry.recursive);
#define QUORVEL_ANIMATION_EQUAL(Kind, Stem, Id) &&Stem == other.Stem

bool NodeAnimationValues::operator==(const NodeAnimationValues& other) const {
    // Each row adds "&& Stem == other.Stem", and the leading true gives the first && its left
    // side. Rows of every kind take part, counters included.
    return true QUORVEL_NODE_ANIMATION_SETTINGS(QUORVEL_ANIMATION_EQUAL);
}

bool MeshAnimationValues::operator==(const MeshAnimationValues& other) const {
    return true QUORVEL_MESH_ANIMATION_SETTINGS(QUORVEL_ANIMATION_EQUAL);
}

SettingsValues QuorvelNodeAnimationSettingsAccessor::Values() const {
    // The descriptor is passed even with a block, since the defaults are looked up in it when
    // there is none.
    return SettingsValues(object ? object->GetBlock() : nullptr, QuorvelNodeAnimationSettingsObject::ClassDescriptor());
}

NodeAnimationValues QuorvelNodeAnimationSettingsAccessor::GetValues() const {
    NodeAnimationValues values;
    // Goes through the getters, so filling a record also carries out any pending migration in the
    // block.
    QUORVEL_NODE_ANIMATION_SETTINGS(QUORVEL_ANIMATION_READ)
    return values;
}

void QuorvelNodeAnimationSettingsAccessor::SetValues(const NodeAnimationValues& values) {
    QUORVEL_NODE_ANIMATION_SETTINGS(QUORVEL_ANIMATION_WRITE)
}

void QuorvelNodeAnimationSettingsAccessor::CopyFrom(const QuorvelNodeAnimationSettingsAccessor& source) {
    NodeAnimationValues values = source.GetValues();
    // The counter carries on from this object's own value instead of taking the source's: 4 here
    // and 9 there gives 5. It has to be read before SetValues overwrites it.
    values.UpdateCounter = GetUpdateCounter() + 1;
    SetValues(values);
}

SettingsValues QuorvelMeshAnimationSettingsAccessor::Values() const {
    return SettingsValues(object ? object->GetBlock() : nullptr, QuorvelMeshAnimationSettingsObject::ClassDescriptor());
}

wxString QuorvelMeshAnimationSettingsAccessor::GetTrackName() const {
    // "object" was once written for the object's own track, which is the empty name now.
    const wxString name = Values().ReadText(0);
    // The old word stays in the block until a name is next set; writing back a record read here
    // stores the empty name.
    return name == "object" ? wxString() : name;
}

void QuorvelMeshAnimationSettingsAccessor::SetTrackName(const wxString& value) { Values().WriteText(0, value); }

// The node table's count stands for all three bone tables.
int QuorvelMeshAnimationSettingsAccessor::GetAllowExportBonesCount() const { return Values().Count(13); }

ObjectAccessor QuorvelMeshAnimationSettingsAccessor::GetAllowExportBone(int index, bool& allow, bool& recursive) const {
    const SettingsValues values = Values();
    allow = values.ReadBool(14, index);
    recursive = values.ReadBool(15, index);
    return values.ReadNode(13, index);
}

void QuorvelMeshAnimationSettingsAccessor::ClearAllowExportBones() {
    // All three tables are emptied together; a leftover flag would shift the flags of bones added
    // later.
    for (ParamID table : {13, 14, 15}) Values().Clear(table);
}

// One append to each table keeps a bone and its two flags at the same index.
void QuorvelMeshAnimationSettingsAccessor::AddAllowExportBones(const ObjectAccessor& bone, bool allow, bool recursive) {
    const SettingsValues values = Values();
    values.AppendNode(13, bone);
    values.AppendBool(14, allow);
    values.AppendBool(15, recursive);
}

// Bones are allowed unless an entry says otherwise, and the last matching entry decides. With a
// recursive "deny" on a pelvis followed by a plain "allow" on a hand below it, the hand is
// exported and the arm between them is not.
bool QuorvelMeshAnimationSettingsAccessor::IsBoneExportAllowed(const ObjectAccessor& bone) const {
    bool allowed = true;
    const int count = GetAllowExportBonesCount();
    for (int i = 0; i < count; ++i) {
        bool allow = true, recursive = false;
        const ObjectAccessor entry = GetAllowExportBone(i, allow, recursive);
        // An entry without a node matches no bone, but keeps its index in the tables.
        if (!entry.node) continue;
        // There is no early exit, because a later entry may overrule this one. The entry's own
        // bone matches with or without the recursive flag.
        if (entry == bone || (recursive && entry.IsAncestorOf(bone))) allowed = allow;
    }
    return allowed;
}

MeshAnimationValues QuorvelMeshAnimationSettingsAccessor::GetValues() const {
    MeshAnimationValues values;
    QUORVEL_MESH_ANIMATION_SETTINGS(QUORVEL_ANIMATION_READ)
    return values;
}

void QuorvelMeshAnimationSettingsAccessor::SetValues(const MeshAnimationValues& values) {
    // The bone row clears the tables before adding the record's entries, so their order, on which
    // IsBoneExportAllowed depends, is kept.
    QUORVEL_MESH_ANIMATION_SETTINGS(QUORVEL_ANIMATION_WRITE)
}

void QuorvelMeshAnimationSettingsAccessor::CopyFrom(const QuorvelMeshAnimationSettingsAccessor& source) {
    MeshAnimationValues values = source.GetValues();
    // As for node animations, the target's own counter is advanced, so the source's counter never
    // reaches it.
    values.UpdateCounter = GetUpdateCounter() + 1;
    SetValues(values);
}

}  // namespace Quorvel
