/*
 * Reads and writes the export settings of one scene node, which are kept as numbered parameters in
 * a 3ds Max parameter block. Plain getters and setters are generated by expanding the table
 * QUORVEL_OBJECT_SETTINGS through one macro per kind, while settings that span two tables or hold
 * referenced objects are written by hand. Lists of pairs are stored as two parallel tables matched
 * by index, so each change has to touch both. The base class operations near the end turn the raw
 * values into numbers, sorted lists and decisions, and reach the storage only through the getters
 * and setters.
 */
#include "settings/QuorvelObjectSettingsAccessor.h"

#include <algorithm>
#include <map>

#include "MaxSdk/Control.h"
#include "MaxSdk/HostClassIds.h"
#include "MaxSdk/INode.h"
#include "foundation/TextConversions.h"

namespace Quorvel {

// The value is given in the class. Before C++17 this definition outside it is also needed once the
// member is bound to a reference or has its address taken, or linking fails.
constexpr SettingsMixinIds QuorvelObjectSettingsAccessor::MixinIds;

// An alias is one row across two tables: the name under the given id and the bit under the next
// one. With names 40 the bit is read from 41 at the same index. The bit comes back both as the
// result and through the parameter. The scene settings use the same layout and these same three
// functions.
int ReadAlias(const SettingsValues& values, ParamID names, int index, wxString& name, int& bit) {
    name = values.ReadText(names, index);
    bit = values.ReadInt(ParamID(names + 1), index);
    return bit;
}

// Both tables are emptied together. Left-over bits would be paired by index with the names added
// next.
void ClearAliases(const SettingsValues& values, ParamID names) {
    values.Clear(names);
    values.Clear(ParamID(names + 1));
}

// Appending to both tables gives the name and its bit the same index, provided the tables had
// equal lengths before the call.
void AddAlias(const SettingsValues& values, ParamID names, const wxString& name, int bit) {
    values.AppendText(names, name);
    values.AppendInt(ParamID(names + 1), bit);
}

namespace {

using Accessor = QuorvelObjectSettingsAccessor;

// Ids of the second table in two hand-written pairs: the values in 23 belong to the ids in 22, and
// the distances in 71 to the nodes in 70.
enum { CustomParameterValues = 23, LODDistances = 71 };

// A word looked up ignoring case in a table built once.
int LookUpWord(const std::map<wxString, int>& words, const wxString& word, int otherwise) {
    // Only the word looked for is lowered, so the keys of each table must be written in lower case
    // or they are never found.
    auto found = words.find(word.Lower());
    return found != words.end() ? found->second : otherwise;
}

// Stores a sampling value through the pair's two setters: an invalid value clears it, type 1 holds
// the inverse of a rate, and other types write nothing.
void StoreSampling(QuorvelObjectSettingsAccessorBase& settings,
                   void (QuorvelObjectSettingsAccessorBase::*setInterval)(float),
                   void (QuorvelObjectSettingsAccessorBase::*setType)(int), float value, int type, bool valid) {
    // An invalid value passes this test whatever its type, so clearing works even with a type that
    // would otherwise be refused. A valid value of type 2 leaves both settings as they were.
    if (valid && type != 0 && type != 1) return;
    // Type 0 stores the value itself. Type 1 with a value of 25 stores 0.04, and a rate of 0
    // stores 0 instead of dividing by zero.
    const float interval = !valid ? 0.0f : type == 0 ? value : value != 0.0f ? 1.0f / value : 0.0f;
    (settings.*setInterval)(interval);
    (settings.*setType)(valid ? type : 0);
}

// The interpolation word decides; an empty one leaves it to whether the node's controller is there
// and not the host's linear one.
bool InterpolationDecides(const wxString& animationWord, const wxString& objectWord, const char* word,
                          Control* controller, const Class_ID& linear) {
    // The word of the single animation comes first, and the word of the whole object is only the
    // fallback.
    const wxString text = animationWord.empty() ? objectWord : animationWord;
    // Any other non-empty word answers no without a look at the controller, so "linear" wins even
    // over a curved controller. Case is ignored.
    if (!text.empty()) return text.IsSameAs(word, false);
    // A missing controller also answers no.
    return controller && controller->ClassID() != linear;
}

// Gives null for an accessor without a node, so callers test the result before asking it for the
// position or rotation controller.
Control* TransformController(const ObjectAccessor& node) { return node.node ? node.node->GetTMController() : nullptr; }

// Appends a new, default settings object to the table and wraps it. The block is tested first
// because an object created without one would have nothing to refer to it.
template <class Object, class AnimationAccessor>
AnimationAccessor CreateAnimation(const SettingsValues& values, ParamID table) {
    if (!values.Block()) return AnimationAccessor();
    auto* created = CreateSettingsObject<Object>();
    values.AppendReference(table, created);
    return AnimationAccessor(created);
}

// The host's clone of the entry (its own copy of every parameter, the same referenced nodes), appended.
template <class Object, class AnimationAccessor>
AnimationAccessor CloneAnimation(const SettingsValues& values, ParamID table, int index) {
    Object* source = SettingsObjectAt<Object>(values.Block(), table, index);
    // Without an object of the wanted type at the index nothing is cloned, and the caller gets an
    // empty accessor.
    if (!source) return AnimationAccessor();
    // The remap directory lives for this one clone. It belongs to the SDK and is released through
    // DeleteThis, never with delete.
    RemapDir& remap = NewDefaultRemapDir();
    auto* clone = dynamic_cast<Object*>(remap.CloneRef(source));
    remap.DeleteThis();
    // The cast fails on a null clone as well as on one of another type. In both cases the table
    // stays unchanged.
    if (!clone) return AnimationAccessor();
    values.AppendReference(table, clone);
    return AnimationAccessor(clone);
}

// Does nothing for an accessor without an object. DeleteMe is used because it tells the object's
// dependents that it is going, which a plain delete would not arrange in the same way.
template <class AnimationAccessor>
void DeleteAnimation(const SettingsValues& values, const AnimationAccessor& animation) {
    // The owner drops the emptied entry when the object goes.
    if (values.Block() && animation.object) animation.object->DeleteMe();
}

}  // namespace

// There is one macro per kind because the dispatcher below builds the macro's name from the kind
// in the table. A kind without its own macro stops the build.
#define QUORVEL_OBJECT_DEFINE_Counter(Stem, Id) QUORVEL_SINGLE_DEFINE(Accessor, Counter, Stem, Id)
#define QUORVEL_OBJECT_DEFINE_Bool(Stem, Id) QUORVEL_SINGLE_DEFINE(Accessor, Bool, Stem, Id)
#define QUORVEL_OBJECT_DEFINE_Int(Stem, Id) QUORVEL_SINGLE_DEFINE(Accessor, Int, Stem, Id)
#define QUORVEL_OBJECT_DEFINE_Float(Stem, Id) QUORVEL_SINGLE_DEFINE(Accessor, Float, Stem, Id)
#define QUORVEL_OBJECT_DEFINE_Text(Stem, Id) QUORVEL_SINGLE_DEFINE(Accessor, Text, Stem, Id)
#define QUORVEL_OBJECT_DEFINE_Colour(Stem, Id) QUORVEL_SINGLE_DEFINE(Accessor, Colour, Stem, Id)
#define QUORVEL_OBJECT_DEFINE_Point3(Stem, Id) QUORVEL_SINGLE_DEFINE(Accessor, Point3, Stem, Id)
#define QUORVEL_OBJECT_DEFINE_Point4(Stem, Id) QUORVEL_SINGLE_DEFINE(Accessor, Point4, Stem, Id)
#define QUORVEL_OBJECT_DEFINE_Node(Stem, Id) QUORVEL_SINGLE_DEFINE(Accessor, Node, Stem, Id)
// A list held in a single table. A stem Foo yields GetFooCount, GetFoo, ClearFoo and AddFoo.
#define QUORVEL_OBJECT_DEFINE_Texts(Stem, Id)                                                        \
    int Accessor::Get##Stem##Count() const { return Values().Count(Id); }                           \
    wxString Accessor::Get##Stem(int index) const { return Values().ReadText(Id, index); }           \
    void Accessor::Clear##Stem() { Values().Clear(Id); }                                             \
    void Accessor::Add##Stem(const wxString& text) { Values().AppendText(Id, text); }
// This kind takes up two ids, Id for the names and Id + 1 for the bits, so the id after it must
// not be given to another setting. The count is taken from the names.
#define QUORVEL_OBJECT_DEFINE_Aliases(Stem, Id)                                                      \
    int Accessor::Get##Stem##Count() const { return Values().Count(Id); }                           \
    int Accessor::Get##Stem(int index, wxString& name, int& bit) const {                             \
        return ReadAlias(Values(), Id, index, name, bit);                                            \
    }                                                                                                \
    void Accessor::Clear##Stem() { ClearAliases(Values(), Id); }                                     \
    void Accessor::Add##Stem(const wxString& name, int bit) { AddAlias(Values(), Id, name, bit); }
// Defined by hand below.
#define QUORVEL_OBJECT_DEFINE_Tiling(Stem, Id)
// The empty macros are still needed: table rows of these kinds pass through the dispatcher too,
// and would otherwise expand to an unknown name.
#define QUORVEL_OBJECT_DEFINE_CustomParameters(Stem, Id)
#define QUORVEL_OBJECT_DEFINE_NodeAnimations(Stem, Id)
#define QUORVEL_OBJECT_DEFINE_MeshAnimations(Stem, Id)
#define QUORVEL_OBJECT_DEFINE_Submeshes(Stem, Id)
#define QUORVEL_OBJECT_DEFINE_LODNodes(Stem, Id)
// Pastes the kind onto the prefix, so a row of kind Bool goes to QUORVEL_OBJECT_DEFINE_Bool with
// its stem and id.
#define QUORVEL_OBJECT_DEFINE(Kind, Stem, Id) QUORVEL_OBJECT_DEFINE_##Kind(Stem, Id)

// Expands to the definitions for the rows of the table, so a new row of an existing kind needs no
// further code here.
QUORVEL_OBJECT_SETTINGS(QUORVEL_OBJECT_DEFINE)

void Accessor::GetTiling(float& u, float& v) const {
    // Both factors share one point parameter; its z is not handed out.
    const Point3 tiling = Values().ReadPoint3(49);
    u = tiling.x;
    v = tiling.y;
}

// The point needs a third component, which is always written as 1 and not read back by GetTiling.
void Accessor::SetTiling(float u, float v) { Values().WritePoint3(49, Point3(u, v, 1.0f)); }

// The number of ids stands for the number of parameters, which holds only while tables 22 and 23
// are equally long.
int Accessor::GetCustomParameterIDsCount() const { return Values().Count(22); }

void Accessor::GetCustomParameter(int index, int& id, Point4& value) const {
    id = Values().ReadInt(22, index);
    value = Values().ReadPoint4(CustomParameterValues, index);
}

// Ids and values go together, so that a later AddCustomParameterIDs starts both tables at the same
// index.
void Accessor::ClearCustomParameterIDs() {
    Values().Clear(22);
    Values().Clear(CustomParameterValues);
}

void Accessor::AddCustomParameterIDs(int id, const Point4& value) {
    Values().AppendInt(22, id);
    Values().AppendPoint4(CustomParameterValues, value);
}

int Accessor::GetNodeAnimationsCount() const { return Values().Count(65); }

// The accessor may come back without an object when the entry is empty, so test its object before
// relying on it.
QuorvelNodeAnimationSettingsAccessor Accessor::GetNodeAnimations(int index) const {
    return QuorvelNodeAnimationSettingsAccessor(
        SettingsObjectAt<QuorvelNodeAnimationSettingsObject>(MixinBlock(), 65, index));
}

QuorvelNodeAnimationSettingsAccessor Accessor::CreateNodeAnimation() {
    return CreateAnimation<QuorvelNodeAnimationSettingsObject, QuorvelNodeAnimationSettingsAccessor>(Values(), 65);
}

// The index names the entry to copy, not the place for the new one. With three entries, index 0
// appends a copy of the first as the fourth.
QuorvelNodeAnimationSettingsAccessor Accessor::AddNodeAnimation(int index) {
    return CloneAnimation<QuorvelNodeAnimationSettingsObject, QuorvelNodeAnimationSettingsAccessor>(Values(), 65,
                                                                                                     index);
}

// Membership is not checked: the object handed in is deleted, whichever node's table refers to it.
// Pass an animation taken from this accessor.
void Accessor::DeleteNodeAnimation(QuorvelNodeAnimationSettingsAccessor animation) {
    DeleteAnimation(Values(), animation);
}

int Accessor::GetMeshAnimationsCount() const { return Values().Count(66); }

// Mesh animations work as node animations do, in table 66 and with their own object class. Here
// too the accessor may hold no object.
QuorvelMeshAnimationSettingsAccessor Accessor::GetMeshAnimations(int index) const {
    return QuorvelMeshAnimationSettingsAccessor(
        SettingsObjectAt<QuorvelMeshAnimationSettingsObject>(MixinBlock(), 66, index));
}

QuorvelMeshAnimationSettingsAccessor Accessor::CreateMeshAnimation() {
    return CreateAnimation<QuorvelMeshAnimationSettingsObject, QuorvelMeshAnimationSettingsAccessor>(Values(), 66);
}

// Copies the entry at the index to the end of the table and returns the copy, ready to be changed
// without touching the source.
QuorvelMeshAnimationSettingsAccessor Accessor::AddMeshAnimation(int index) {
    return CloneAnimation<QuorvelMeshAnimationSettingsObject, QuorvelMeshAnimationSettingsAccessor>(Values(), 66,
                                                                                                     index);
}

void Accessor::DeleteMeshAnimation(QuorvelMeshAnimationSettingsAccessor animation) {
    DeleteAnimation(Values(), animation);
}

int Accessor::GetSubmeshSettings(std::vector<SubmeshSettings>& list) const {
    // The list is sized first, so an entry without an object keeps default settings and position i
    // still means row i of the table.
    list.assign(Values().Count(96), SubmeshSettings());
    for (int i = 0; i < int(list.size()); ++i)
        if (auto* entry = SettingsObjectAt<QuorvelSubmeshSettingsObject>(MixinBlock(), 96, i))
            entry->GetSettings(list[i]);
    return int(list.size());
}

// Replaces the whole list instead of merging into it. The result is the number stored, or 0 when
// there is no block.
int Accessor::SetSubmeshSettings(const std::vector<SubmeshSettings>& list) {
    const SettingsValues values = Values();
    // Tested before any entry is created, as in CreateAnimation.
    if (!values.Block()) return 0;
    values.Clear(96);
    for (const SubmeshSettings& settings : list) {
        auto* entry = CreateSettingsObject<QuorvelSubmeshSettingsObject>();
        // Filled in before it is appended, so the table does not refer to a half-set entry.
        entry->SetSettings(settings);
        values.AppendReference(96, entry);
    }
    return int(list.size());
}

int Accessor::GetLODNodesCount() const { return Values().Count(70); }

// The distance is the result and the node comes back through the parameter, both from the same
// row.
float Accessor::GetLODNodes(int index, ObjectAccessor& node) const {
    node = Values().ReadNode(70, index);
    return Values().ReadFloat(LODDistances, index);
}

void Accessor::AddLODNodes(const ObjectAccessor& node, float distance) {
    Values().AppendNode(70, node);
    Values().AppendFloat(LODDistances, distance);
}

// Overwrites one row in both tables; the number of rows is meant to stay the same.
void Accessor::SetLODNodes(int index, const ObjectAccessor& node, float distance) {
    Values().WriteNode(70, node, index);
    Values().WriteFloat(LODDistances, distance, index);
}

// The row has to leave both tables. With nodes A, B, C at 10, 20, 30, removing index 1 from the
// nodes alone would pair C with 20.
void Accessor::RemoveLODNodes(int index) {
    Values().Delete(70, index);
    Values().Delete(LODDistances, index);
}

// Base operations, through the getters and setters alone.

wxString QuorvelObjectSettingsAccessorBase::GetNodeAnimationSampling() const {
    return FormatSampleValue(GetNodeAnimationSampleType(), GetNodeAnimationSampleInterval());
}

// The interval and the type are always changed as a pair by StoreSampling, since either one alone
// would misstate the other.
void QuorvelObjectSettingsAccessorBase::SetNodeAnimationSampling(float value, int type, bool valid) {
    StoreSampling(*this, &QuorvelObjectSettingsAccessorBase::SetNodeAnimationSampleInterval,
                  &QuorvelObjectSettingsAccessorBase::SetNodeAnimationSampleType, value, type, valid);
}

wxString QuorvelObjectSettingsAccessorBase::GetVertexAnimationSampling() const {
    return FormatSampleValue(GetVertexAnimationSampleType(), GetVertexAnimationSampleInterval());
}

void QuorvelObjectSettingsAccessorBase::SetVertexAnimationSampling(float value, int type, bool valid) {
    StoreSampling(*this, &QuorvelObjectSettingsAccessorBase::SetVertexAnimationSampleInterval,
                  &QuorvelObjectSettingsAccessorBase::SetVertexAnimationSampleType, value, type, valid);
}

wxString QuorvelObjectSettingsAccessorBase::GetSkeletonAnimationSampling() const {
    return FormatSampleValue(GetSkeletonAnimationSampleType(), GetSkeletonAnimationSampleInterval());
}

void QuorvelObjectSettingsAccessorBase::SetSkeletonAnimationSampling(float value, int type, bool valid) {
    StoreSampling(*this, &QuorvelObjectSettingsAccessorBase::SetSkeletonAnimationSampleInterval,
                  &QuorvelObjectSettingsAccessorBase::SetSkeletonAnimationSampleType, value, type, valid);
}

void QuorvelObjectSettingsAccessorBase::GetNodeAnimationSettingsList(
    std::vector<QuorvelNodeAnimationSettingsAccessor>& list) const {
    // Emptied first, so the result holds this object's entries only and index i matches table row
    // i.
    list.clear();
    for (int i = 0; i < GetNodeAnimationsCount(); ++i) list.push_back(GetNodeAnimations(i));
}

void QuorvelObjectSettingsAccessorBase::GetNodeAnimationNames(std::vector<wxString>& names) const {
    names.clear();
    for (int i = 0; i < GetNodeAnimationsCount(); ++i) names.push_back(GetNodeAnimations(i).GetAnimationName());
}

void QuorvelObjectSettingsAccessorBase::GetMeshAnimationSettingsList(
    std::vector<QuorvelMeshAnimationSettingsAccessor>& list) const {
    list.clear();
    for (int i = 0; i < GetMeshAnimationsCount(); ++i) list.push_back(GetMeshAnimations(i));
}

void QuorvelObjectSettingsAccessorBase::GetMeshAnimationNames(std::vector<wxString>& names) const {
    names.clear();
    for (int i = 0; i < GetMeshAnimationsCount(); ++i) names.push_back(GetMeshAnimations(i).GetAnimationName());
}

bool QuorvelObjectSettingsAccessorBase::IsSplineTranslationInterpolation(
    ObjectAccessor node, const QuorvelNodeAnimationSettingsAccessor& animation) const {
    Control* transform = TransformController(node);
    // With both words empty, any position controller other than the host's linear one counts as
    // spline.
    return InterpolationDecides(animation.GetTranslationInterpolationType(), GetNodeTranslationInterpolationType(),
                                "spline", transform ? transform->GetPositionController() : nullptr,
                                linearPositionClassID);
}

bool QuorvelObjectSettingsAccessorBase::IsSphericalRotationInterpolation(
    ObjectAccessor node, const QuorvelNodeAnimationSettingsAccessor& animation) const {
    Control* transform = TransformController(node);
    // The same decision as for translation, against the host's linear rotation class: with both
    // words empty, any other rotation controller counts as spherical.
    return InterpolationDecides(animation.GetRotationInterpolationType(), GetNodeRotationInterpolationType(),
                                "spherical", transform ? transform->GetRotationController() : nullptr,
                                linearRotationClassID);
}

// An empty or unknown word gives 0. "IDNumber" gives 3, since case does not matter.
int QuorvelObjectSettingsAccessorBase::GetChildSortingType() const {
    static const std::map<wxString, int> words{{"name", 1}, {"id", 2}, {"idnumber", 3}, {"childorder", 4}};
    return LookUpWord(words, GetChildSorting(), 0);
}

void QuorvelObjectSettingsAccessorBase::GetNoteTracks(ObjectAccessor node,
                                                      std::vector<ObjectAccessor::NoteTrack>& tracks) const {
    node.GetNoteTracks(tracks);
    // Stored names replace the tracks' own by position. With three tracks and two names the third
    // track keeps its name, and surplus names are ignored.
    const int named = std::min(int(tracks.size()), GetNoteTrackNamesCount());
    for (int i = 0; i < named; ++i) tracks[i].name = GetNoteTrackNames(i);
}

// Names are compared exactly, case included, and the first match wins when two entries share a
// name. The index pointer may be null; it receives -1 when nothing is found.
QuorvelMeshAnimationSettingsAccessor QuorvelObjectSettingsAccessorBase::FindMeshAnimation(const wxString& name,
                                                                                          int* index) const {
    for (int i = 0; i < GetMeshAnimationsCount(); ++i) {
        QuorvelMeshAnimationSettingsAccessor animation = GetMeshAnimations(i);
        // Entries without an object are skipped but still counted, so the index reported is the
        // row in the table.
        if (animation.object && animation.GetAnimationName() == name) {
            if (index) *index = i;
            return animation;
        }
    }
    if (index) *index = -1;
    return QuorvelMeshAnimationSettingsAccessor();
}

void QuorvelObjectSettingsAccessorBase::GetMeshAnimationsByTrack(std::vector<QuorvelMeshAnimationSettingsAccessor>& list,
                                                                 const wxString& track) const {
    // The list is not cleared here, unlike in GetMeshAnimationSettingsList: matches are added
    // after what the caller already has.
    for (int i = 0; i < GetMeshAnimationsCount(); ++i) {
        QuorvelMeshAnimationSettingsAccessor animation = GetMeshAnimations(i);
        if (animation.object && animation.GetTrackName().IsSameAs(track, false)) list.push_back(animation);
    }
}

int QuorvelObjectSettingsAccessorBase::GetRenderQueue(bool includeAdd) const {
    static const std::map<wxString, int> words{
        {"background", 0},      {"skiesearly", 5}, {"queue1", 10}, {"queue2", 20},  {"worldgeometry1", 25},
        {"queue3", 30},         {"queue4", 40},    {"main", 50},   {"queue6", 60},  {"queue7", 70},
        {"worldgeometry2", 75}, {"queue8", 80},    {"queue9", 90}, {"skieslate", 95}, {"overlay", 100},
        {"max", 105}};
    const int mainQueue = 50, lastQueue = 105;
    // An empty or unknown name falls back to the main queue.
    int queue = LookUpWord(words, GetRenderQueueName(), mainQueue);
    // The offset is added before the limits apply: "queue8" with 30 makes 110 and ends at 105,
    // while "queue2" with -30 makes -10 and ends at 0.
    if (includeAdd) queue += GetRenderQueueAdd();
    // OGRE keeps its groups in a byte: a negative number would wrap past the last one.
    return std::max(0, std::min(queue, lastQueue));
}

// The numbers run row by row, three to a row: "bottomleft" is row 2, column 0, hence 6. Anything
// unknown is centred.
int QuorvelObjectSettingsAccessorBase::GetBillboardOriginType() const {
    static const std::map<wxString, int> words{{"topleft", 0},     {"topcenter", 1},   {"topright", 2},
                                               {"centerleft", 3},  {"center", 4},      {"centerright", 5},
                                               {"bottomleft", 6},  {"bottomcenter", 7}, {"bottomright", 8}};
    return LookUpWord(words, GetBillboardOrigin(), 4);
}

void QuorvelObjectSettingsAccessorBase::GetLODObjects(std::vector<LODObject>& list) const {
    list.assign(GetLODNodesCount(), LODObject());
    for (int i = 0; i < int(list.size()); ++i) {
        list[i].distance = GetLODNodes(i, list[i].node);
        // The table row is noted before sorting, so a caller can still reach the stored entry.
        // Distances 50 and 10 come out as rows 1 and 0, and equal distances keep their table
        // order.
        list[i].index = i;
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const LODObject& a, const LODObject& b) { return a.distance < b.distance; });
}

void QuorvelObjectSettingsAccessorBase::GetCustomParameters(std::vector<CustomParameter>& list) const {
    list.assign(GetCustomParameterIDsCount(), CustomParameter());
    for (int i = 0; i < int(list.size()); ++i) GetCustomParameter(i, list[i].id, list[i].value);
}

// The numbers combine as bits: "staticwriteonly" is 1 + 4 and "dynamicwriteonly" is 2 + 4. Empty
// or unknown text counts as static.
int ParseBufferUsage(const wxString& text) {
    static const std::map<wxString, int> words{
        {"static", 1}, {"dynamic", 2}, {"writeonly", 4}, {"staticwriteonly", 5}, {"dynamicwriteonly", 6}};
    return LookUpWord(words, text, 1);
}

}  // namespace Quorvel
