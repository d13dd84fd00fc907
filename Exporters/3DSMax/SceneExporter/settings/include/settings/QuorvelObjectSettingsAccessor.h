#pragma once

#include <wx/string.h>

#include <vector>

#include "settings/AnimationSettingsAccessors.h"
#include "settings/QuorvelObjectSettings.h"
#include "settings/SettingsAccessorKinds.h"
#include "settings/SettingsMixins.h"
#include "settings/SettingsObjects.h"
#include "settings/SettingsValues.h"

namespace Quorvel {

// The declarations of each kind of node setting; a group has a count and its own edits.
#define QUORVEL_OBJECT_GETTER_Counter(Stem, tail) QUORVEL_SINGLE_GETTER(Counter, Stem, tail)
#define QUORVEL_OBJECT_GETTER_Bool(Stem, tail) QUORVEL_SINGLE_GETTER(Bool, Stem, tail)
#define QUORVEL_OBJECT_GETTER_Int(Stem, tail) QUORVEL_SINGLE_GETTER(Int, Stem, tail)
#define QUORVEL_OBJECT_GETTER_Float(Stem, tail) QUORVEL_SINGLE_GETTER(Float, Stem, tail)
#define QUORVEL_OBJECT_GETTER_Text(Stem, tail) QUORVEL_SINGLE_GETTER(Text, Stem, tail)
#define QUORVEL_OBJECT_GETTER_Colour(Stem, tail) QUORVEL_SINGLE_GETTER(Colour, Stem, tail)
#define QUORVEL_OBJECT_GETTER_Point3(Stem, tail) QUORVEL_SINGLE_GETTER(Point3, Stem, tail)
#define QUORVEL_OBJECT_GETTER_Point4(Stem, tail) QUORVEL_SINGLE_GETTER(Point4, Stem, tail)
#define QUORVEL_OBJECT_GETTER_Node(Stem, tail) QUORVEL_SINGLE_GETTER(Node, Stem, tail)
#define QUORVEL_OBJECT_GETTER_Tiling(Stem, tail) virtual void Get##Stem(float& u, float& v) const tail;
#define QUORVEL_OBJECT_GETTER_CustomParameters(Stem, tail) \
    virtual int Get##Stem##Count() const tail;             \
    virtual void GetCustomParameter(int index, int& id, Point4& value) const tail;
#define QUORVEL_OBJECT_GETTER_Texts(Stem, tail) \
    virtual int Get##Stem##Count() const tail;  \
    virtual wxString Get##Stem(int index) const tail;
#define QUORVEL_OBJECT_GETTER_Aliases(Stem, tail) \
    virtual int Get##Stem##Count() const tail;    \
    virtual int Get##Stem(int index, wxString& name, int& bit) const tail;
#define QUORVEL_OBJECT_GETTER_NodeAnimations(Stem, tail) \
    virtual int Get##Stem##Count() const tail;           \
    virtual QuorvelNodeAnimationSettingsAccessor Get##Stem(int index) const tail;
#define QUORVEL_OBJECT_GETTER_MeshAnimations(Stem, tail) \
    virtual int Get##Stem##Count() const tail;           \
    virtual QuorvelMeshAnimationSettingsAccessor Get##Stem(int index) const tail;
#define QUORVEL_OBJECT_GETTER_Submeshes(Stem, tail) virtual int Get##Stem(std::vector<SubmeshSettings>& list) const tail;
#define QUORVEL_OBJECT_GETTER_LODNodes(Stem, tail) \
    virtual int Get##Stem##Count() const tail;     \
    virtual float Get##Stem(int index, ObjectAccessor& node) const tail;

#define QUORVEL_OBJECT_SETTER_Counter(Stem, tail) QUORVEL_SINGLE_SETTER(Counter, Stem, tail)
#define QUORVEL_OBJECT_SETTER_Bool(Stem, tail) QUORVEL_SINGLE_SETTER(Bool, Stem, tail)
#define QUORVEL_OBJECT_SETTER_Int(Stem, tail) QUORVEL_SINGLE_SETTER(Int, Stem, tail)
#define QUORVEL_OBJECT_SETTER_Float(Stem, tail) QUORVEL_SINGLE_SETTER(Float, Stem, tail)
#define QUORVEL_OBJECT_SETTER_Text(Stem, tail) QUORVEL_SINGLE_SETTER(Text, Stem, tail)
#define QUORVEL_OBJECT_SETTER_Colour(Stem, tail) QUORVEL_SINGLE_SETTER(Colour, Stem, tail)
#define QUORVEL_OBJECT_SETTER_Point3(Stem, tail) QUORVEL_SINGLE_SETTER(Point3, Stem, tail)
#define QUORVEL_OBJECT_SETTER_Point4(Stem, tail) QUORVEL_SINGLE_SETTER(Point4, Stem, tail)
#define QUORVEL_OBJECT_SETTER_Node(Stem, tail) QUORVEL_SINGLE_SETTER(Node, Stem, tail)
#define QUORVEL_OBJECT_SETTER_Tiling(Stem, tail) virtual void Set##Stem(float u, float v) tail;
#define QUORVEL_OBJECT_SETTER_CustomParameters(Stem, tail) \
    virtual void Clear##Stem() tail;                       \
    virtual void Add##Stem(int id, const Point4& value) tail;
#define QUORVEL_OBJECT_SETTER_Texts(Stem, tail) \
    virtual void Clear##Stem() tail;            \
    virtual void Add##Stem(const wxString& text) tail;
#define QUORVEL_OBJECT_SETTER_Aliases(Stem, tail) \
    virtual void Clear##Stem() tail;              \
    virtual void Add##Stem(const wxString& name, int bit) tail;
#define QUORVEL_OBJECT_SETTER_NodeAnimations(Stem, tail)                      \
    virtual QuorvelNodeAnimationSettingsAccessor CreateNodeAnimation() tail;  \
    virtual QuorvelNodeAnimationSettingsAccessor AddNodeAnimation(int index) tail; \
    virtual void DeleteNodeAnimation(QuorvelNodeAnimationSettingsAccessor animation) tail;
#define QUORVEL_OBJECT_SETTER_MeshAnimations(Stem, tail)                      \
    virtual QuorvelMeshAnimationSettingsAccessor CreateMeshAnimation() tail;  \
    virtual QuorvelMeshAnimationSettingsAccessor AddMeshAnimation(int index) tail; \
    virtual void DeleteMeshAnimation(QuorvelMeshAnimationSettingsAccessor animation) tail;
#define QUORVEL_OBJECT_SETTER_Submeshes(Stem, tail) \
    virtual int Set##Stem(const std::vector<SubmeshSettings>& list) tail;
#define QUORVEL_OBJECT_SETTER_LODNodes(Stem, tail)                                \
    virtual void Add##Stem(const ObjectAccessor& node, float distance) tail;      \
    virtual void Set##Stem(int index, const ObjectAccessor& node, float distance) tail; \
    virtual void Remove##Stem(int index) tail;

#define QUORVEL_OBJECT_DECLARE_GETTER(Kind, Stem, Id) QUORVEL_OBJECT_GETTER_##Kind(Stem, = 0)
#define QUORVEL_OBJECT_DECLARE_SETTER(Kind, Stem, Id) QUORVEL_OBJECT_SETTER_##Kind(Stem, = 0)
#define QUORVEL_OBJECT_OVERRIDE_GETTER(Kind, Stem, Id) QUORVEL_OBJECT_GETTER_##Kind(Stem, override)
#define QUORVEL_OBJECT_OVERRIDE_SETTER(Kind, Stem, Id) QUORVEL_OBJECT_SETTER_##Kind(Stem, override)

// A node's settings as every reader sees them: abstract getters and setters in stored form, and the
// values the export derives from them. Nothing here takes a lock.
class QuorvelObjectSettingsAccessorBase : public UserDataSettingsAccessor {
public:
    QUORVEL_OBJECT_SETTINGS(QUORVEL_OBJECT_DECLARE_GETTER)
    QUORVEL_OBJECT_SETTINGS(QUORVEL_OBJECT_DECLARE_SETTER)

    // The sampling as the dialogs show it, and stored from a value and type: an invalid value clears
    // it (interval 0, type 0); type 1 stores the inverse of a rate; other types write nothing.
    virtual wxString GetNodeAnimationSampling() const;
    virtual void SetNodeAnimationSampling(float value, int type, bool valid);
    virtual void GetNodeAnimationSettingsList(std::vector<QuorvelNodeAnimationSettingsAccessor>& list) const;
    virtual void GetNodeAnimationNames(std::vector<wxString>& names) const;
    virtual wxString GetVertexAnimationSampling() const;
    virtual void SetVertexAnimationSampling(float value, int type, bool valid);
    virtual wxString GetSkeletonAnimationSampling() const;
    virtual void SetSkeletonAnimationSampling(float value, int type, bool valid);
    virtual void GetMeshAnimationSettingsList(std::vector<QuorvelMeshAnimationSettingsAccessor>& list) const;
    virtual void GetMeshAnimationNames(std::vector<wxString>& names) const;
    // The animation's word, else the node's (ignoring case); with neither, whether the node's own
    // position (rotation) controller is there and not the host's linear one.
    virtual bool IsSplineTranslationInterpolation(ObjectAccessor node,
                                                  const QuorvelNodeAnimationSettingsAccessor& animation) const;
    virtual bool IsSphericalRotationInterpolation(ObjectAccessor node,
                                                  const QuorvelNodeAnimationSettingsAccessor& animation) const;

    // 1 name, 2 id, 3 idNumber, 4 childOrder (ignoring case); 0 for anything else.
    int GetChildSortingType() const;
    // The node's note tracks, the first ones named by the configured names.
    void GetNoteTracks(ObjectAccessor node, std::vector<ObjectAccessor::NoteTrack>& tracks) const;
    // The first mesh animation of exactly that name; index -1 and an accessor holding nothing without one.
    QuorvelMeshAnimationSettingsAccessor FindMeshAnimation(const wxString& name, int* index = nullptr) const;
    // Appends the mesh animations of the track (ignoring case) in table order.
    void GetMeshAnimationsByTrack(std::vector<QuorvelMeshAnimationSettingsAccessor>& list,
                                  const wxString& track) const;
    // OGRE's render queue group of the word (the main queue for an empty or unknown one), with the
    // added number when asked, kept within the groups OGRE has (0 to 105).
    int GetRenderQueue(bool includeAdd) const;
    // OGRE's billboard origin of the word (ignoring case); the centre for any other.
    int GetBillboardOriginType() const;
    // The manual levels by ascending distance, equal distances in table order.
    void GetLODObjects(std::vector<LODObject>& list) const;
    void GetCustomParameters(std::vector<CustomParameter>& list) const;
};

// OGRE's hardware buffer usage of a usage word (ignoring case); static for an empty or unknown one.
int ParseBufferUsage(const wxString& text);

// The settings of one node, read and written in its object settings block at time 0. Holding no
// object (an empty search result included), it answers with the block's defaults and ignores writes.
class QuorvelObjectSettingsAccessor : public QuorvelObjectSettingsAccessorBase, public ExtendedValueAccessor {
public:
    explicit QuorvelObjectSettingsAccessor(QuorvelObjectSettingsObject* settingsObject = nullptr)
        : object(settingsObject) {}

    QUORVEL_SETTINGS_MIXINS(MixinIds)
    QUORVEL_OBJECT_SETTINGS(QUORVEL_OBJECT_OVERRIDE_GETTER)
    QUORVEL_OBJECT_SETTINGS(QUORVEL_OBJECT_OVERRIDE_SETTER)

    void GetAllSettings(QuorvelObjectSettings& settings) const;
    // Replaces every value, animation, submesh and extended value with the record's, then raises
    // this object's update counter by one. Accessors to this object's former animations go stale.
    void SetAllSettings(const QuorvelObjectSettings& settings);
    // The source's settings, through a record, so copying onto itself is safe.
    void CopyFrom(const QuorvelObjectSettingsAccessor& source);

    QuorvelObjectSettingsObject* object;

private:
    static constexpr SettingsMixinIds MixinIds{0, 1, 2, 3, 97};
    IParamBlock2* MixinBlock() const { return object ? object->GetBlock() : nullptr; }
    SettingsValues Values() const { return SettingsValues(MixinBlock(), QuorvelObjectSettingsObject::ClassDescriptor()); }
};

// An alias group: names in one table, bits at the same index of the next.
int ReadAlias(const SettingsValues& values, ParamID names, int index, wxString& name, int& bit);
void ClearAliases(const SettingsValues& values, ParamID names);
void AddAlias(const SettingsValues& values, ParamID names, const wxString& name, int bit);

}  // namespace Quorvel
