/*
 * Keeps the export settings inside the scene as objects with parameter blocks. One hidden node
 * holds the scene settings, whose block pairs a table of nodes with a table of object settings by
 * index. GetSceneSettingsObject finds or makes that node; FindObjectSettings and GetObjectSettings
 * then lead from a scene node to its settings through a cached map, rebuilt once it is stale.
 * Extended values are small objects of their own, found by identifier in a table. The pairing
 * holds only while both tables change together at the same index.
 */
#include "settings/SettingsObjects.h"

#include <algorithm>
#include <cstdlib>

#include "MaxSdk/Interface.h"
#include "foundation/LogListener.h"
#include "foundation/Logging.h"

namespace Quorvel {

using QuorvelSceneSettingsObjectClassDesc = SettingsObjectClassDesc<QuorvelSceneSettingsObject>;
using QuorvelObjectSettingsObjectClassDesc = SettingsObjectClassDesc<QuorvelObjectSettingsObject>;
using QuorvelNodeAnimationSettingsObjectClassDesc = SettingsObjectClassDesc<QuorvelNodeAnimationSettingsObject>;
using QuorvelMeshAnimationSettingsObjectClassDesc = SettingsObjectClassDesc<QuorvelMeshAnimationSettingsObject>;
using QuorvelSubmeshSettingsObjectClassDesc = SettingsObjectClassDesc<QuorvelSubmeshSettingsObject>;
using ExtendedValueObjectClassDesc = SettingsObjectClassDesc<ExtendedValueObject>;

ClassDesc2& QuorvelSceneSettingsObject::ClassDescriptor() {
    return SettingsDescriptor<QuorvelSceneSettingsObjectClassDesc, QuorvelSceneSettingsObject>();
}
ClassDesc2& QuorvelObjectSettingsObject::ClassDescriptor() {
    return SettingsDescriptor<QuorvelObjectSettingsObjectClassDesc, QuorvelObjectSettingsObject>();
}
ClassDesc2& QuorvelNodeAnimationSettingsObject::ClassDescriptor() {
    return SettingsDescriptor<QuorvelNodeAnimationSettingsObjectClassDesc, QuorvelNodeAnimationSettingsObject>();
}
ClassDesc2& QuorvelMeshAnimationSettingsObject::ClassDescriptor() {
    return SettingsDescriptor<QuorvelMeshAnimationSettingsObjectClassDesc, QuorvelMeshAnimationSettingsObject>();
}
ClassDesc2& QuorvelSubmeshSettingsObject::ClassDescriptor() {
    return SettingsDescriptor<QuorvelSubmeshSettingsObjectClassDesc, QuorvelSubmeshSettingsObject>();
}
ClassDesc2& ExtendedValueObject::ClassDescriptor() {
    return SettingsDescriptor<ExtendedValueObjectClassDesc, ExtendedValueObject>();
}

// The list is written by hand, so a new settings class has to be added here as well as given its
// ClassDescriptor.
std::vector<ClassDesc2*> GetSettingsClassDescriptors() {
    return {&QuorvelObjectSettingsObject::ClassDescriptor(),        &QuorvelSceneSettingsObject::ClassDescriptor(),
            &QuorvelNodeAnimationSettingsObject::ClassDescriptor(), &QuorvelMeshAnimationSettingsObject::ClassDescriptor(),
            &QuorvelSubmeshSettingsObject::ClassDescriptor(),       &ExtendedValueObject::ClassDescriptor()};
}

namespace {

// Used only for the search by name. Children of the root are recognised by class ID, so a renamed
// settings node is still found there.
const char* const SceneSettingsNodeName = "QuorvelSceneSettings01";

bool HoldsSceneSettings(INode* node) {
    Object* object = node ? node->GetObjectRef() : nullptr;
    return object && object->ClassID() == QuorvelSceneSettingsObject::ClassInfo().classId;
}

// The class ID is compared first, so the cast is tried only on an object that presents itself as
// scene settings. A null node gives null.
QuorvelSceneSettingsObject* SceneSettingsOf(INode* node) {
    return HoldsSceneSettings(node) ? dynamic_cast<QuorvelSceneSettingsObject*>(node->GetObjectRef()) : nullptr;
}

// Where among the root's children the settings node was last seen. Never reset: a stale value only
// makes the search wrap around.
int cachedIndex = 0;

// Searches the children from one index up to, but not including, the other. A hit is remembered,
// so the next search normally ends at its first step.
QuorvelSceneSettingsObject* ScanChildren(INode* root, int from, int to) {
    for (int i = from; i < to; ++i) {
        if (QuorvelSceneSettingsObject* settings = SceneSettingsOf(root->GetChildNode(i))) {
            cachedIndex = i;
            return settings;
        }
    }
    return nullptr;
}

}  // namespace

// Searches in three stages: the root's children from the cached index onward, then the node by
// name, then the children before the cached index. With ten children and a cached index of 4 that
// means 4 to 9, the name, then 0 to 3. Only when all three fail, and create is set, is a node
// made.
QuorvelSceneSettingsObject* GetSceneSettingsObject(bool create, bool* created) {
    if (created) *created = false;
    Interface* host = GetCOREInterface();
    INode* root = host->GetRootNode();
    const int count = root->NumberOfChildren();
    if (QuorvelSceneSettingsObject* settings = ScanChildren(root, cachedIndex, count)) return settings;
    INode* named = host->GetINodeByName(SceneSettingsNodeName);
    if (QuorvelSceneSettingsObject* settings = SceneSettingsOf(named)) {
        // Linked elsewhere by the user: it belongs under the root.
        named->Detach(0, 1);
        return settings;
    }
    // The cached index may come from a scene with more children. An index of 12 with 5 children is
    // cut to 5, so the last scan never asks for a child past the end.
    cachedIndex = std::min(cachedIndex, count);
    if (QuorvelSceneSettingsObject* settings = ScanChildren(root, 0, cachedIndex)) return settings;
    if (!create) return nullptr;
    auto* settings = CreateSettingsObject<QuorvelSceneSettingsObject>();
    INode* node = host->CreateObjectNode(settings);
    node->Hide(TRUE);
    if (created) *created = true;
    // The new node is expected as the last child, at the index that was the count before it.
    // Should it land elsewhere, the next search merely takes longer.
    cachedIndex = count;
    return settings;
}

// Counts only as far as the shorter table reaches, since an index beyond that has no partner.
// Without a block the answer is 0, which keeps loops over the pairs from running.
int QuorvelSceneSettingsObject::PairCount() const {
    IParamBlock2* block = GetBlock();
    return block ? std::min(block->Count(ObjectsTable), block->Count(NodesTable)) : 0;
}

// Cuts the longer table back to the shorter one and returns how many entries went. Five nodes and
// three settings lose nodes 3 and 4 and give 2. Only the tail is removed, on the premise that the
// rows before it still match.
int QuorvelSceneSettingsObject::DropUnpairedEntries() {
    IParamBlock2* block = GetBlock();
    if (!block) return 0;
    const int pairs = PairCount();
    // Both lengths are taken before anything is deleted, because the message and the result need
    // the old numbers.
    const int nodes = block->Count(NodesTable);
    const int objects = block->Count(ObjectsTable);
    if (nodes == objects) return 0;
    if (nodes > pairs) block->Delete(NodesTable, pairs, nodes - pairs);
    if (objects > pairs) block->Delete(ObjectsTable, pairs, objects - pairs);
    LogMessage(LOG_NORMAL,
               "The scene settings held %d node entries and %d object settings entries; the %d without a partner "
               "were dropped.",
               nodes, objects, std::abs(nodes - objects));
    return std::abs(nodes - objects);
}

QuorvelObjectSettingsObject* QuorvelSceneSettingsObject::ObjectSettingsAt(int index) const {
    return SettingsObjectAt<QuorvelObjectSettingsObject>(GetBlock(), ObjectsTable, index);
}

// Told of changes to values and to table sizes, it only marks the owner's index as stale. The
// rebuild waits for the next lookup, so a run of changes costs one rebuild.
class QuorvelSceneSettingsObject::PairTablesWatcher : public PBAccessor {
public:
    void Set(PB2Value&, ReferenceMaker* owner, ParamID, int, TimeValue) override { Forget(owner); }
    void TabChanged(tab_changes, std::vector<PB2Value>*, ReferenceMaker* owner, ParamID, int, int) override {
        Forget(owner);
    }

private:
    static void Forget(ReferenceMaker* owner) {
        if (auto* settings = dynamic_cast<QuorvelSceneSettingsObject*>(owner)) settings->nodeIndexValid = false;
    }
};

PBAccessor& QuorvelSceneSettingsObject::PairTables() {
    // One watcher can serve all settings objects because it holds no state and learns the owner
    // from each call.
    static PairTablesWatcher watcher;
    return watcher;
}

// Rebuilds the map from node to row. Rows whose settings slot is empty are left out, so a lookup
// misses them instead of returning a row without settings. The pair count is noted so that a later
// change in length can be noticed.
void QuorvelSceneSettingsObject::IndexNodes() const {
    nodeIndex.clear();
    indexedPairs = PairCount();
    for (int i = 0; i < indexedPairs; ++i)
        if (ObjectSettingsAt(i)) nodeIndex.emplace(GetBlock()->GetINode(NodesTable, 0, i), i);
    nodeIndexValid = true;
}

// Returns the row of the node or -1. A hit is checked against the tables before it is believed,
// since rows may have moved: once row 0 is deleted, the node of row 1 sits in row 0. A hit that
// fails the check gets one rebuild and a second try, and the loop limit prevents further ones.
int QuorvelSceneSettingsObject::FindObjectSettings(INode* node) const {
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Comparing the counts catches tables that changed length while the index was still marked
        // valid.
        if (!nodeIndexValid || indexedPairs != PairCount()) IndexNodes();
        auto found = nodeIndex.find(node);
        // A miss is final at once; only a hit that fails its check leads to a rebuild.
        if (found == nodeIndex.end()) return -1;
        const int i = found->second;
        if (i < PairCount() && ObjectSettingsAt(i) && GetBlock()->GetINode(NodesTable, 0, i) == node) return i;
        nodeIndexValid = false;
    }
    return -1;
}

// Returns the existing settings if there are any. Otherwise it appends a new pair when create is
// set, or returns null; a missing block also gives null, even with create.
QuorvelObjectSettingsObject* QuorvelSceneSettingsObject::GetObjectSettings(INode* node, bool create, bool* created) {
    if (created) *created = false;
    int index = FindObjectSettings(node);
    if (index >= 0) return ObjectSettingsAt(index);
    IParamBlock2* block = GetBlock();
    if (!create || !block) return nullptr;
    // Appended to uneven tables, the new node and its settings would land at two indexes.
    DropUnpairedEntries();
    // The lookup above left the index in step; when both tables are even the new pair lands at their
    // end and the index only gains it.
    const bool even = nodeIndexValid && block->Count(NodesTable) == block->Count(ObjectsTable);
    // Taken before the appends, when the pair count equals the index of the row to come: with rows
    // 0 to 2 the new pair is row 3.
    const int newIndex = PairCount();
    auto* settings = CreateSettingsObject<QuorvelObjectSettingsObject>();
    block->Append(NodesTable, 1, &node);
    // Append takes the address of a ReferenceTarget pointer, so the settings pointer is first
    // converted into a local of that type.
    ReferenceTarget* target = settings;
    block->Append(ObjectsTable, 1, &target);
    if (even) {
        nodeIndex.emplace(node, newIndex);
        indexedPairs = PairCount();
        // The appends can mark the index stale through the watcher. With the new pair added it is
        // accurate again, and this saves a full rebuild for each object created.
        nodeIndexValid = true;
    }
    if (created) *created = true;
    return settings;
}

// Copies the other object's settings pair by pair. Where a node has settings on both sides, the
// other's block replaces the one here; nodes known only here keep theirs.
void QuorvelSceneSettingsObject::MergeObjectSettingsFrom(QuorvelSceneSettingsObject& other) {
    const int pairs = other.PairCount();
    for (int i = 0; i < pairs; ++i) {
        QuorvelObjectSettingsObject* merged = other.ObjectSettingsAt(i);
        INode* node = other.GetBlock()->GetINode(NodesTable, 0, i);
        // Tested before GetObjectSettings runs, because that call would otherwise create an entry
        // here for an incomplete pair.
        if (!merged || !node || !merged->GetBlock()) continue;
        QuorvelObjectSettingsObject* settings = GetObjectSettings(node, true);
        if (!settings) continue;
        RemapDir& remap = NewDefaultRemapDir();
        // The block is cloned instead of shared, so a later edit on one side does not show on the
        // other.
        settings->ReplaceReference(0, remap.CloneRef(merged->GetBlock()));
        remap.DeleteThis();
    }
}

void QuorvelSceneSettingsObject::RemoveObjectSettings(INode* node) {
    int index = FindObjectSettings(node);
    if (index < 0) return;
    // Both tables lose the same row. Deleting from only one would match the later nodes with their
    // neighbours' settings.
    GetBlock()->Delete(NodesTable, index, 1);
    GetBlock()->Delete(ObjectsTable, index, 1);
}

namespace {

void AppendText(IParamBlock2* block, ParamID table, const wxString& text) {
    const std::string utf8 = text.ToStdString(wxConvUTF8);
    // This points into utf8, which must therefore live until Append has returned.
    const TCHAR* value = utf8.c_str();
    block->Append(table, 1, &value);
}

}  // namespace

SettingsValues QuorvelSceneSettingsObject::Values() const { return SettingsValues(GetBlock(), ClassDescriptor()); }

// The three location methods share AppendLocation and differ only in the number they pass.
void QuorvelSceneSettingsObject::AddResourceLocation(const wxString& path, const wxString& type, bool recursive) {
    AppendLocation(Values(), 46, path, type, recursive);
}

void QuorvelSceneSettingsObject::AddOtherResourceLocation(const wxString& path, const wxString& type, bool recursive) {
    AppendLocation(Values(), 84, path, type, recursive);
}

void QuorvelSceneSettingsObject::AddUserDataTypesLocation(const wxString& path, const wxString& type, bool recursive) {
    AppendLocation(Values(), 50, path, type, recursive);
}

void QuorvelSceneSettingsObject::AddRenameBitmap(const wxString& from, const wxString& to) {
    AppendPair(Values(), 71, from, to);
}

void QuorvelSceneSettingsObject::AddRenameBitmapExtension(const wxString& from, const wxString& to) {
    AppendPair(Values(), 73, from, to);
}

// 0 is also the answer for an entry without a block, so it does not prove that an identifier was
// set.
int ExtendedValueObject::GetID() const { return GetBlock() ? GetBlock()->GetInt(IdParameter) : 0; }

// The type word alone decides which table is read; what the other tables hold is ignored. The
// block must exist.
void ExtendedValueObject::GetValue(ExtendedValue& value) const {
    IParamBlock2* block = GetBlock();
    const int type = ExtendedValue::ParseTypeName(GetText(TypeParameter));
    switch (type) {
        case ExtendedValue::INT:
        case ExtendedValue::FLOAT: {
            // Ints are kept in the float table too, so whole numbers beyond 16777216 may lose
            // their last digits.
            std::vector<float> floats(block->Count(FloatsTable));
            for (int i = 0; i < int(floats.size()); ++i) floats[i] = block->GetFloat(FloatsTable, 0, i);
            // SetFloats settles the type by itself, which is why the int type can only be restored
            // after it.
            value.SetFloats(floats.data(), int(floats.size()));
            // An int value keeps its word through a read and a write.
            if (type == ExtendedValue::INT && value.type == ExtendedValue::FLOAT) value.type = ExtendedValue::INT;
            break;
        }
        case ExtendedValue::COLOR: {
            // A colour takes four floats, so colour 1 has its third channel in float 6. The
            // division drops an incomplete tail: ten floats make two colours and the last two
            // floats are ignored.
            std::vector<AColor> colours(block->Count(FloatsTable) / 4);
            for (int i = 0; i < int(colours.size()); ++i)
                for (int c = 0; c < 4; ++c) colours[i][c] = block->GetFloat(FloatsTable, 0, 4 * i + c);
            value.SetColors(colours.data(), int(colours.size()));
            break;
        }
        case ExtendedValue::STRING: {
            std::vector<wxString> texts(block->Count(StringsTable));
            for (int i = 0; i < int(texts.size()); ++i) texts[i] = GetText(StringsTable, i);
            value.SetStrings(texts.data(), int(texts.size()));
            break;
        }
        case ExtendedValue::OBJECT: {
            std::vector<ObjectAccessor> nodes;
            for (int i = 0; i < block->Count(NodesTable); ++i) nodes.emplace_back(block->GetINode(NodesTable, 0, i));
            value.SetObjects(nodes.data(), int(nodes.size()));
            break;
        }
        case ExtendedValue::MATERIAL: {
            std::vector<MaterialReference> materials;
            for (int i = 0; i < block->Count(MaterialsTable); ++i)
                materials.emplace_back(nullptr, block->GetMtl(MaterialsTable, 0, i));
            value.SetMaterials(materials.data(), int(materials.size()));
            break;
        }
        // An unknown word gives an empty value instead of leaving the caller's old content in
        // place.
        default: value.SetFloats(nullptr, 0);
    }
}

// Writes the type word and refills only the table that belongs to it. Tables of an earlier type
// keep their entries, which does no harm because GetValue goes by the word.
void ExtendedValueObject::SetValue(const ExtendedValue& value) {
    IParamBlock2* block = GetBlock();
    if (!block) return;
    block->SetValue(TypeParameter, 0, value.GetTypeName().ToStdString(wxConvUTF8).c_str());
    switch (value.type) {
        case ExtendedValue::INT:
        case ExtendedValue::FLOAT:
        case ExtendedValue::COLOR: {
            // Colours are four floats each, so one append serves all three.
            block->ZeroCount(FloatsTable);
            // Append wants a pointer it could write through, so the floats of the const value are
            // copied first.
            std::vector<float> floats = value.floats;
            if (!floats.empty()) block->Append(FloatsTable, int(floats.size()), floats.data());
            break;
        }
        case ExtendedValue::STRING:
            block->ZeroCount(StringsTable);
            for (const wxString& text : value.strings) AppendText(block, StringsTable, text);
            break;
        case ExtendedValue::OBJECT:
            // The table is emptied before the loop because Append only ever adds at the end;
            // without this, a second write would double the list.
            block->ZeroCount(NodesTable);
            for (const ObjectAccessor& object : value.objects) {
                INode* node = object.node;
                block->Append(NodesTable, 1, &node);
            }
            break;
        case ExtendedValue::MATERIAL:
            block->ZeroCount(MaterialsTable);
            for (const MaterialReference& material : value.materials) {
                Mtl* mtl = material.material;
                block->Append(MaterialsTable, 1, &mtl);
            }
            break;
        default: break;
    }
}

// Fills one element for each row, empty rows included, so that row i, values[i] and the identifier
// at i belong together. An empty row keeps a default value and the identifier 0, and it still
// counts in the result.
int ExtendedValueObject::ReadTable(IParamBlock2* block, ParamID table, std::vector<ExtendedValue>& values,
                                   std::vector<int>* ids) {
    const int count = block ? block->Count(table) : 0;
    values.assign(count, ExtendedValue());
    if (ids) ids->assign(count, 0);
    for (int i = 0; i < count; ++i) {
        ExtendedValueObject* entry = SettingsObjectAt<ExtendedValueObject>(block, table, i);
        if (!entry) continue;
        if (ids) (*ids)[i] = entry->GetID();
        entry->GetValue(values[i]);
    }
    return count;
}

// Returns the first row with the identifier, so a later duplicate is never reached, or -1 when
// there is none or no block.
int ExtendedValueObject::FindInTable(IParamBlock2* block, ParamID table, int id) {
    const int count = block ? block->Count(table) : 0;
    for (int i = 0; i < count; ++i) {
        ExtendedValueObject* entry = SettingsObjectAt<ExtendedValueObject>(block, table, i);
        if (entry && entry->GetID() == id) return i;
    }
    return -1;
}

// Overwrites the entry with this identifier or appends a new one, so identifiers stay unique as
// long as entries are added through here.
void ExtendedValueObject::WriteToTable(IParamBlock2* block, ParamID table, int id, const ExtendedValue& value) {
    if (!block) return;
    const int index = FindInTable(block, table, id);
    ExtendedValueObject* entry = index >= 0 ? SettingsObjectAt<ExtendedValueObject>(block, table, index) : nullptr;
    if (!entry) {
        entry = CreateSettingsObject<ExtendedValueObject>();
        ReferenceTarget* target = entry;
        block->Append(table, 1, &target);
    }
    // A new entry gets its identifier here; for one that was found, the write changes nothing.
    entry->GetBlock()->SetValue(IdParameter, 0, id);
    entry->SetValue(value);
}

}  // namespace Quorvel
