/*
 * Moves an object's complete export settings between the accessor and a plain record, and compares
 * such records. QUORVEL_OBJECT_SETTINGS lists the settings as kind, stem and id; handing it a
 * different macro generates the comparison, the reading or the writing, so all three cover the
 * same fields. A new kind therefore needs a macro in each of the three families. The ID, the user
 * data and the extended values stand outside that list and are handled by hand in each place.
 */
#include "settings/QuorvelObjectSettings.h"

#include "settings/QuorvelObjectSettingsAccessor.h"

namespace Quorvel {

QuorvelObjectSettings::QuorvelObjectSettings() {
    // An accessor holding nothing reads the block's defaults.
    QuorvelObjectSettingsAccessor().GetAllSettings(*this);
    // Has to follow the read above, which would overwrite these values.
    NodeAnimationSampleType = SkeletonAnimationSampleType = VertexAnimationSampleType = 2;
}

// Pastes the kind onto the macro name to pick the variant: a Bool entry with stem X ends up as &&
// X == other.X, and the id is dropped.
#define QUORVEL_RECORD_EQUAL(Kind, Stem, Id) QUORVEL_RECORD_EQUAL_##Kind(Stem)
// The leading && hangs each field onto the expression before it, so the list cannot start a
// condition.
#define QUORVEL_RECORD_EQUAL_ONE(Stem) &&Stem == other.Stem
// Expands to nothing: records stay equal when only their update counters differ.
#define QUORVEL_RECORD_EQUAL_Counter(Stem)
#define QUORVEL_RECORD_EQUAL_Bool QUORVEL_RECORD_EQUAL_ONE
#define QUORVEL_RECORD_EQUAL_Int QUORVEL_RECORD_EQUAL_ONE
#define QUORVEL_RECORD_EQUAL_Float QUORVEL_RECORD_EQUAL_ONE
#define QUORVEL_RECORD_EQUAL_Text QUORVEL_RECORD_EQUAL_ONE
#define QUORVEL_RECORD_EQUAL_Colour QUORVEL_RECORD_EQUAL_ONE
#define QUORVEL_RECORD_EQUAL_Point3 QUORVEL_RECORD_EQUAL_ONE
#define QUORVEL_RECORD_EQUAL_Point4 QUORVEL_RECORD_EQUAL_ONE
#define QUORVEL_RECORD_EQUAL_Node QUORVEL_RECORD_EQUAL_ONE
#define QUORVEL_RECORD_EQUAL_Tiling QUORVEL_RECORD_EQUAL_ONE
#define QUORVEL_RECORD_EQUAL_CustomParameters QUORVEL_RECORD_EQUAL_ONE
#define QUORVEL_RECORD_EQUAL_Texts QUORVEL_RECORD_EQUAL_ONE
#define QUORVEL_RECORD_EQUAL_Aliases QUORVEL_RECORD_EQUAL_ONE
#define QUORVEL_RECORD_EQUAL_NodeAnimations QUORVEL_RECORD_EQUAL_ONE
#define QUORVEL_RECORD_EQUAL_MeshAnimations QUORVEL_RECORD_EQUAL_ONE
#define QUORVEL_RECORD_EQUAL_Submeshes QUORVEL_RECORD_EQUAL_ONE
#define QUORVEL_RECORD_EQUAL_LODNodes QUORVEL_RECORD_EQUAL_ONE

bool QuorvelObjectSettings::operator==(const QuorvelObjectSettings& other) const {
    return ID == other.ID && UserDataReference == other.UserDataReference && UserData == other.UserData &&
           UserDataClass == other.UserDataClass && extendedValues == other.extendedValues &&
           extendedValueIds == other.extendedValueIds QUORVEL_OBJECT_SETTINGS(QUORVEL_RECORD_EQUAL);
}

// Reading: each kind through its getters, lists rebuilt from their count and entries.
#define QUORVEL_RECORD_READ(Kind, Stem, Id) QUORVEL_RECORD_READ_##Kind(Stem)
// The stem names both the record's field and the getter, so the two must be spelled alike.
#define QUORVEL_RECORD_READ_ONE(Stem) settings.Stem = Get##Stem();
// The counter is not taken into the record, since it belongs to the object and not to the settings
// being copied.
#define QUORVEL_RECORD_READ_Counter(Stem)
#define QUORVEL_RECORD_READ_Bool QUORVEL_RECORD_READ_ONE
#define QUORVEL_RECORD_READ_Int QUORVEL_RECORD_READ_ONE
#define QUORVEL_RECORD_READ_Float QUORVEL_RECORD_READ_ONE
#define QUORVEL_RECORD_READ_Text QUORVEL_RECORD_READ_ONE
#define QUORVEL_RECORD_READ_Colour QUORVEL_RECORD_READ_ONE
#define QUORVEL_RECORD_READ_Point3 QUORVEL_RECORD_READ_ONE
#define QUORVEL_RECORD_READ_Point4 QUORVEL_RECORD_READ_ONE
#define QUORVEL_RECORD_READ_Node QUORVEL_RECORD_READ_ONE
// One getter fills both tiling values through references.
#define QUORVEL_RECORD_READ_Tiling(Stem) Get##Stem(settings.Stem[0], settings.Stem[1]);
#define QUORVEL_RECORD_READ_CustomParameters(Stem) GetCustomParameters(settings.Stem);
// Resizing to the stored count first means a reused record keeps no surplus entries: five old
// texts with two stored leave two.
#define QUORVEL_RECORD_READ_Texts(Stem)                                                \
    settings.Stem.resize(Get##Stem##Count());                                          \
    for (int i = 0; i < int(settings.Stem.size()); ++i) settings.Stem[i] = Get##Stem(i);
#define QUORVEL_RECORD_READ_Aliases(Stem)                                                  \
    settings.Stem.resize(Get##Stem##Count());                                              \
    for (int i = 0; i < int(settings.Stem.size()); ++i)                                    \
        Get##Stem(i, settings.Stem[i].name, settings.Stem[i].bit);
// Keeps each animation's values instead of its accessor, so the record can recreate the animations
// after the originals are deleted.
#define QUORVEL_RECORD_READ_NodeAnimations(Stem)                                       \
    settings.Stem.resize(Get##Stem##Count());                                          \
    for (int i = 0; i < int(settings.Stem.size()); ++i) settings.Stem[i] = Get##Stem(i).GetValues();
#define QUORVEL_RECORD_READ_MeshAnimations QUORVEL_RECORD_READ_NodeAnimations
#define QUORVEL_RECORD_READ_Submeshes(Stem) Get##Stem(settings.Stem);
// The getter returns the distance and hands over the node through its second argument.
#define QUORVEL_RECORD_READ_LODNodes(Stem)                                                 \
    settings.Stem.resize(Get##Stem##Count());                                              \
    for (int i = 0; i < int(settings.Stem.size()); ++i)                                    \
        settings.Stem[i].distance = Get##Stem(i, settings.Stem[i].node);

void QuorvelObjectSettingsAccessor::GetAllSettings(QuorvelObjectSettings& settings) const {
    settings.ID = GetID();
    settings.UserDataReference = GetUserDataReference();
    settings.UserData = GetUserData();
    settings.UserDataClass = GetUserDataClass();
    // Values and ids are filled side by side: the id at index i belongs to the value at index i.
    GetExtendedValues(settings.extendedValues, &settings.extendedValueIds);
    QUORVEL_OBJECT_SETTINGS(QUORVEL_RECORD_READ)
}

// Writing: lists are emptied first, and the animations recreated with the record's values.
#define QUORVEL_RECORD_WRITE(Kind, Stem, Id) QUORVEL_RECORD_WRITE_##Kind(Stem, Id)
#define QUORVEL_RECORD_WRITE_ONE(Stem, Id) Set##Stem(settings.Stem);
// Writes nothing, as SetAllSettings sets the counter itself once the list is done.
#define QUORVEL_RECORD_WRITE_Counter(Stem, Id)
#define QUORVEL_RECORD_WRITE_Bool QUORVEL_RECORD_WRITE_ONE
#define QUORVEL_RECORD_WRITE_Int QUORVEL_RECORD_WRITE_ONE
#define QUORVEL_RECORD_WRITE_Float QUORVEL_RECORD_WRITE_ONE
#define QUORVEL_RECORD_WRITE_Text QUORVEL_RECORD_WRITE_ONE
#define QUORVEL_RECORD_WRITE_Colour QUORVEL_RECORD_WRITE_ONE
#define QUORVEL_RECORD_WRITE_Point3 QUORVEL_RECORD_WRITE_ONE
#define QUORVEL_RECORD_WRITE_Point4 QUORVEL_RECORD_WRITE_ONE
#define QUORVEL_RECORD_WRITE_Node QUORVEL_RECORD_WRITE_ONE
#define QUORVEL_RECORD_WRITE_Submeshes QUORVEL_RECORD_WRITE_ONE
#define QUORVEL_RECORD_WRITE_Tiling(Stem, Id) Set##Stem(settings.Stem[0], settings.Stem[1]);
// Add appends, so without the clearing a second write would leave the former parameters in front
// of the new ones.
#define QUORVEL_RECORD_WRITE_CustomParameters(Stem, Id) \
    Clear##Stem();                                      \
    for (const CustomParameter& entry : settings.Stem) Add##Stem(entry.id, entry.value);
#define QUORVEL_RECORD_WRITE_Texts(Stem, Id) \
    Clear##Stem();                           \
    for (const wxString& entry : settings.Stem) Add##Stem(entry);
#define QUORVEL_RECORD_WRITE_Aliases(Stem, Id) \
    Clear##Stem();                             \
    for (const NamedFlag& entry : settings.Stem) Add##Stem(entry.name, entry.bit);
// The former animations are gathered in a list of their own before any is deleted, so deleting
// does not disturb the walk. The block's list is then cleared, and each record entry gets a newly
// created animation. The braces keep former local, since the mesh variant declares the same name
// in the same function.
#define QUORVEL_RECORD_WRITE_NodeAnimations(Stem, Id)                                         \
    {                                                                                        \
        std::vector<QuorvelNodeAnimationSettingsAccessor> former;                            \
        GetNodeAnimationSettingsList(former);                                                \
        for (const QuorvelNodeAnimationSettingsAccessor& animation : former) DeleteNodeAnimation(animation); \
        Values().Clear(Id);                                                                  \
        for (const NodeAnimationValues& entry : settings.Stem) CreateNodeAnimation().SetValues(entry); \
    }
// Follows the same order as for node animations: gather, delete, clear, create.
#define QUORVEL_RECORD_WRITE_MeshAnimations(Stem, Id)                                         \
    {                                                                                        \
        std::vector<QuorvelMeshAnimationSettingsAccessor> former;                            \
        GetMeshAnimationSettingsList(former);                                                \
        for (const QuorvelMeshAnimationSettingsAccessor& animation : former) DeleteMeshAnimation(animation); \
        Values().Clear(Id);                                                                  \
        for (const MeshAnimationValues& entry : settings.Stem) CreateMeshAnimation().SetValues(entry); \
    }
// Nodes and distances lie in two lists with neighbouring ids, Id and Id + 1. Both are cleared
// together, or the entries added afterwards would no longer pair up by index.
#define QUORVEL_RECORD_WRITE_LODNodes(Stem, Id) \
    Values().Clear(Id);                         \
    Values().Clear(ParamID(Id + 1));            \
    for (const LODNode& entry : settings.Stem) Add##Stem(entry.node, entry.distance);

// Replaces the object's settings with the record's, dropping list entries and extended values the
// record does not have. An accessor without an object does nothing.
void QuorvelObjectSettingsAccessor::SetAllSettings(const QuorvelObjectSettings& settings) {
    if (!object) return;
    SetID(settings.ID);
    SetUserDataReference(settings.UserDataReference);
    SetUserData(settings.UserData);
    SetUserDataClass(settings.UserDataClass);
    ClearExtendedValues();
    // Stops at the shorter list, so three values with two ids write two pairs.
    for (size_t i = 0; i < settings.extendedValues.size() && i < settings.extendedValueIds.size(); ++i)
        SetExtendedValue(settings.extendedValueIds[i], settings.extendedValues[i]);
    // The update counter is read before anything is written: copying onto itself raises it once.
    const int counter = GetUpdateCounter();
    // Whatever these setters do to the counter, the line after them leaves it one above the value
    // just read: 7 becomes 8.
    QUORVEL_OBJECT_SETTINGS(QUORVEL_RECORD_WRITE)
    SetUpdateCounter(counter + 1);
}

// The source is read completely before the first write, so copying an object onto itself does not
// lose the lists that writing clears. The target goes on from its own update counter and does not
// take over the source's.
void QuorvelObjectSettingsAccessor::CopyFrom(const QuorvelObjectSettingsAccessor& source) {
    QuorvelObjectSettings settings;
    source.GetAllSettings(settings);
    SetAllSettings(settings);
}

}  // namespace Quorvel
