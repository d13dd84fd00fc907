/*
 * Gives access to the export settings of the whole scene and, through the scene settings object,
 * to those of each node. The constructor finds or creates that object and lets an installed
 * initializer fill a new one. Getters and setters come from expanding the table
 * QUORVEL_SCENE_SETTINGS, and the same table also yields a list describing the settings. Two
 * static locks guard the lookup of the scene object and of node settings; code that needs both
 * takes the scene lock first. Repair and merge work on the objects found in the scene, not on the
 * one this accessor holds.
 */
#include "settings/QuorvelSceneSettingsAccessor.h"

#include <wx/thread.h>

#include "MaxSdk/Interface.h"
#include "foundation/LogListener.h"
#include "foundation/Logging.h"

namespace Quorvel {

constexpr SettingsMixinIds QuorvelSceneSettingsAccessor::MixinIds;

namespace {
SceneSettingsInitializer sceneSettingsInitializer = nullptr;
}  // namespace

// Has to be set before an accessor creates the settings object, because the initializer runs only
// at that moment. Passing null switches it off.
void SetSceneSettingsInitializer(SceneSettingsInitializer initializer) { sceneSettingsInitializer = initializer; }

// The overrides of each kind: scalars read and write one id; a group's tables follow its first id.
#define QUORVEL_SCENE_SCALAR(Type, Kind, Stem, Id)                                                       \
    Type QuorvelSceneSettingsAccessor::Get##Stem() const { return Values().Read##Kind(Id); }              \
    void QuorvelSceneSettingsAccessor::Set##Stem(QUORVEL_SCENE_PARAMETER_##Kind value) {                 \
        Values().Write##Kind(Id, value);                                                                 \
    }
// The parameter type of each setter, chosen by pasting the kind. Class types are passed by const
// reference, while the getters return values.
#define QUORVEL_SCENE_PARAMETER_Bool bool
#define QUORVEL_SCENE_PARAMETER_Int int
#define QUORVEL_SCENE_PARAMETER_Float float
#define QUORVEL_SCENE_PARAMETER_Text const wxString&
#define QUORVEL_SCENE_PARAMETER_Colour const AColor&
#define QUORVEL_SCENE_PARAMETER_Node const ObjectAccessor&
#define QUORVEL_SCENE_PARAMETER_Material const MaterialReference&

#define QUORVEL_SCENE_IMPL_Bool(Stem, Id) QUORVEL_SCENE_SCALAR(bool, Bool, Stem, Id)
#define QUORVEL_SCENE_IMPL_Int(Stem, Id) QUORVEL_SCENE_SCALAR(int, Int, Stem, Id)
#define QUORVEL_SCENE_IMPL_Float(Stem, Id) QUORVEL_SCENE_SCALAR(float, Float, Stem, Id)
#define QUORVEL_SCENE_IMPL_Text(Stem, Id) QUORVEL_SCENE_SCALAR(wxString, Text, Stem, Id)
#define QUORVEL_SCENE_IMPL_Colour(Stem, Id) QUORVEL_SCENE_SCALAR(AColor, Colour, Stem, Id)
#define QUORVEL_SCENE_IMPL_Node(Stem, Id) QUORVEL_SCENE_SCALAR(ObjectAccessor, Node, Stem, Id)
#define QUORVEL_SCENE_IMPL_Material(Stem, Id) QUORVEL_SCENE_SCALAR(MaterialReference, Material, Stem, Id)

// Only the first table of a group is counted; the others are taken to have the same length.
#define QUORVEL_SCENE_GROUP_COUNT(Stem, Id) \
    int QuorvelSceneSettingsAccessor::Get##Stem##Count() const { return Values().Count(Id); }

// A location fills three consecutive ids: path, type and the recursive flag. The 3 passed to
// ClearGroup has to match that layout.
#define QUORVEL_SCENE_IMPL_Locations(Stem, Id)                                                                   \
    QUORVEL_SCENE_GROUP_COUNT(Stem, Id)                                                                        \
    void QuorvelSceneSettingsAccessor::Get##Stem(int index, wxString& path, wxString& type, bool* recursive)    \
        const {                                                                                                \
        ReadLocation(Values(), Id, index, path, type, recursive);                                              \
    }                                                                                                          \
    void QuorvelSceneSettingsAccessor::Clear##Stem() { ClearGroup(Values(), Id, 3); }                           \
    void QuorvelSceneSettingsAccessor::Add##Stem(const wxString& path, const wxString& type, bool recursive) {  \
        AppendLocation(Values(), Id, path, type, recursive);                                                   \
    }
// A pair fills two consecutive ids, from and to, at the same index.
#define QUORVEL_SCENE_IMPL_Pairs(Stem, Id)                                                                     \
    QUORVEL_SCENE_GROUP_COUNT(Stem, Id)                                                                      \
    void QuorvelSceneSettingsAccessor::Get##Stem(int index, wxString& from, wxString& to) const {             \
        from = Values().ReadText(Id, index);                                                                 \
        to = Values().ReadText(Id + 1, index);                                                               \
    }                                                                                                        \
    void QuorvelSceneSettingsAccessor::Clear##Stem() { ClearGroup(Values(), Id, 2); }                         \
    void QuorvelSceneSettingsAccessor::Add##Stem(const wxString& from, const wxString& to) {                  \
        AppendPair(Values(), Id, from, to);                                                                  \
    }
// Built on the alias functions shared with the object settings, so both keep the bit in the table
// after the names.
#define QUORVEL_SCENE_IMPL_Aliases(Stem, Id)                                                                   \
    QUORVEL_SCENE_GROUP_COUNT(Stem, Id)                                                                      \
    int QuorvelSceneSettingsAccessor::Get##Stem(int index, wxString& name, int& bit) const {                  \
        return ReadAlias(Values(), Id, index, name, bit);                                                    \
    }                                                                                                        \
    void QuorvelSceneSettingsAccessor::Clear##Stem() { ClearAliases(Values(), Id); }                          \
    void QuorvelSceneSettingsAccessor::Add##Stem(const wxString& name, int bit) { AddAlias(Values(), Id, name, bit); }
// For lists of one table. The kind picks the Read and Append functions as well as the parameter
// type, so all three must exist for it.
#define QUORVEL_SCENE_LIST(Stem, Id, Type, Kind)                                                                \
    QUORVEL_SCENE_GROUP_COUNT(Stem, Id)                                                                       \
    Type QuorvelSceneSettingsAccessor::Get##Stem(int index) const { return Values().Read##Kind(Id, index); }   \
    void QuorvelSceneSettingsAccessor::Clear##Stem() { Values().Clear(Id); }                                   \
    void QuorvelSceneSettingsAccessor::Add##Stem(QUORVEL_SCENE_PARAMETER_##Kind value) {                       \
        Values().Append##Kind(Id, value);                                                                     \
    }
#define QUORVEL_SCENE_IMPL_Texts(Stem, Id) QUORVEL_SCENE_LIST(Stem, Id, wxString, Text)
#define QUORVEL_SCENE_IMPL_Nodes(Stem, Id) QUORVEL_SCENE_LIST(Stem, Id, ObjectAccessor, Node)
#define QUORVEL_SCENE_IMPL_Materials(Stem, Id) QUORVEL_SCENE_LIST(Stem, Id, MaterialReference, Material)

#define QUORVEL_SCENE_DEFINE(Kind, Stem, Id) QUORVEL_SCENE_IMPL_##Kind(Stem, Id)

namespace {

// The caller may pass null when the recursive flag is of no interest. The macros above can name
// this function because they are expanded only after it.
void ReadLocation(const SettingsValues& values, ParamID first, int index, wxString& path, wxString& type,
                  bool* recursive) {
    path = values.ReadText(first, index);
    type = values.ReadText(ParamID(first + 1), index);
    if (recursive) *recursive = values.ReadBool(ParamID(first + 2), index);
}

// Clears consecutive ids: first 10 with 3 tables empties 10, 11 and 12.
void ClearGroup(const SettingsValues& values, ParamID first, int tables) {
    for (int t = 0; t < tables; ++t) values.Clear(ParamID(first + t));
}

}  // namespace

// Must stay below the helpers, as the generated bodies call them.
QUORVEL_SCENE_SETTINGS(QUORVEL_SCENE_DEFINE)

const std::vector<SceneSettingKind>& GetSceneSettingKinds() {
// A second use of the table: the kind and stem become text, so a row Bool, Foo, 5 turns into
// {"Bool", "Foo", 5}. The list thus cannot drift from the accessors.
#define QUORVEL_SCENE_KIND(Kind, Stem, Id) {#Kind, #Stem, Id},
    static const std::vector<SceneSettingKind> kinds{QUORVEL_SCENE_SETTINGS(QUORVEL_SCENE_KIND)};
#undef QUORVEL_SCENE_KIND
    return kinds;
}

// The lock is built on first use, so it is ready even when called during the start-up of another
// source file.
wxCriticalSection& QuorvelSceneSettingsAccessor::SceneSettingsLock() {
    static wxCriticalSection lock;
    return lock;
}

// Kept apart from the scene lock, so looking up node settings does not wait for an accessor being
// constructed.
wxCriticalSection& QuorvelSceneSettingsAccessor::ObjectSettingsLock() {
    static wxCriticalSection lock;
    return lock;
}

QuorvelSceneSettingsAccessor::QuorvelSceneSettingsAccessor(bool create) {
    wxCriticalSectionLocker locker(SceneSettingsLock());
    bool created = false;
    // Without create the object may stay null, which GetObjectSettings allows for.
    object = GetSceneSettingsObject(create, &created);
    // Runs only for a newly created object, so values already stored in a scene are not
    // overwritten. The object is set by now, so the initializer can use the setters, and the scene
    // lock is still held.
    if (created && sceneSettingsInitializer) sceneSettingsInitializer(*this);
}

QuorvelObjectSettingsAccessor QuorvelSceneSettingsAccessor::GetObjectSettings(ObjectAccessor node, bool create,
                                                                              bool* created) {
    wxCriticalSectionLocker locker(ObjectSettingsLock());
    // Set first, so the caller reads a defined answer on the early return too.
    if (created) *created = false;
    if (!object) return QuorvelObjectSettingsAccessor();
    return QuorvelObjectSettingsAccessor(object->GetObjectSettings(node.node, create, created));
}

void QuorvelSceneSettingsAccessor::RepairSceneSettings() {
    // Scene lock first, then object lock, the same as in MergeSceneSettings. Opposite orders in
    // two threads could leave each waiting for the other.
    wxCriticalSectionLocker sceneLocker(SceneSettingsLock());
    wxCriticalSectionLocker objectLocker(ObjectSettingsLock());
    // Looks up the object without creating one: a scene without settings has nothing to repair.
    if (QuorvelSceneSettingsObject* settings = GetSceneSettingsObject(false)) settings->DropUnpairedEntries();
}

void QuorvelSceneSettingsAccessor::MergeSceneSettings() {
    wxCriticalSectionLocker sceneLocker(SceneSettingsLock());
    wxCriticalSectionLocker objectLocker(ObjectSettingsLock());
    Interface* host = GetCOREInterface();
    INode* root = host->GetRootNode();
    // Collects the settings nodes among the direct children of the root, in child order; deeper
    // nodes are not searched.
    auto settingsNodes = [root]() {
        std::vector<INode*> nodes;
        for (int i = 0; i < root->NumberOfChildren(); ++i) {
            Object* child = root->GetChildNode(i)->GetObjectRef();
            if (child && child->ClassID() == QuorvelSceneSettingsObject::ClassInfo().classId)
                nodes.push_back(root->GetChildNode(i));
        }
        return nodes;
    };
    bool dropped = false;
    // The nodes are collected again on each pass because a deletion changes the children. With
    // three settings nodes the loop runs twice, and the first in child order takes in the other
    // two.
    for (std::vector<INode*> nodes = settingsNodes(); nodes.size() >= 2; nodes = settingsNodes()) {
        auto* first = dynamic_cast<QuorvelSceneSettingsObject*>(nodes[0]->GetObjectRef());
        auto* extra = dynamic_cast<QuorvelSceneSettingsObject*>(nodes[1]->GetObjectRef());
        // Has to come before the deletion, while the extra node's object is still there to read
        // from.
        if (first && extra) first->MergeObjectSettingsFrom(*extra);
        // Deleted without a redraw for each node.
        host->DeleteNode(nodes[1], FALSE, FALSE);
        dropped = true;
    }
    // What the merged file's scene settings asked for (resource locations, export commands) is not
    // used: the user must hear of it.
    if (dropped) {
        LogMessage(LOG_PROBLEM,
                   "The merged scene settings were not taken: the scene keeps the scene settings it holds, with their "
                   "resource locations and export commands; the settings of the merged objects were taken.");
    }
}

}  // namespace Quorvel
