#pragma once

#include <wx/string.h>

#include <unordered_map>
#include <vector>

#include "settings/ExtendedValue.h"
#include "settings/SettingsObject.h"
#include "settings/SettingsValues.h"
#include "settings/SubmeshSettings.h"

class INode;

namespace Quorvel {

class QuorvelObjectSettingsObject;

// Declares a settings class's table and descriptor; the tables live together in one file.
#define QUORVEL_SETTINGS_CLASS(Name)                                                  \
public:                                                                               \
    static const SettingsClassInfo& ClassInfo();                                      \
    static ClassDesc2& ClassDescriptor();                                             \
                                                                                      \
protected:                                                                            \
    const SettingsClassInfo& Info() const override { return ClassInfo(); }            \
    ClassDesc2& Descriptor() const override { return ClassDescriptor(); }             \
                                                                                      \
public:

// The scene's settings, on the hidden node "QuorvelSceneSettings01"; its tables "Nodes" and "Objects"
// pair each node with its object settings.
class QuorvelSceneSettingsObject : public SettingsObject {
    QUORVEL_SETTINGS_CLASS(QuorvelSceneSettingsObject)
    enum { NodesTable = 9, ObjectsTable = 10 };

    // The node's settings; created and appended to both tables when asked and missing.
    QuorvelObjectSettingsObject* GetObjectSettings(INode* node, bool create, bool* created = nullptr);
    // Removes the node's first entry from both tables.
    void RemoveObjectSettings(INode* node);
    // The first entry for the node below the smaller table count whose object is there, or -1.
    int FindObjectSettings(INode* node) const;
    QuorvelObjectSettingsObject* ObjectSettingsAt(int index) const;
    // The pairs both tables hold.
    int PairCount() const;
    // Drops the entries of the longer table that have no partner in the other, with a log line, so
    // that entries pair by index alone; the number dropped.
    int DropUnpairedEntries();

    void AddResourceLocation(const wxString& path, const wxString& type, bool recursive);
    void AddOtherResourceLocation(const wxString& path, const wxString& type, bool recursive);
    void AddUserDataTypesLocation(const wxString& path, const wxString& type, bool recursive);
    void AddRenameBitmap(const wxString& from, const wxString& to);
    void AddRenameBitmapExtension(const wxString& from, const wxString& to);

    // Gives this object the other's settings of every node the other holds, replacing those this one
    // had for the same node.
    void MergeObjectSettingsFrom(QuorvelSceneSettingsObject& other);

protected:
    void BlockChanged() override { nodeIndexValid = false; }

private:
    class PairTablesWatcher;
    // Tells the owning object of every change of "Nodes" and "Objects": only those move its index,
    // whereas the block also passes on each change of the object settings it holds.
    static PBAccessor& PairTables();

    SettingsValues Values() const;
    void IndexNodes() const;

    // Where each node's first entry is, so a large scene's lookups stay flat. Rebuilt after a change
    // of either table or a new block, and every answer is checked against the tables before it is used.
    mutable std::unordered_map<INode*, int> nodeIndex;
    mutable bool nodeIndexValid = false;
    mutable int indexedPairs = 0;
};

// The export settings of one node, owned by the scene settings' "Objects" table.
class QuorvelObjectSettingsObject : public SettingsObject {
    QUORVEL_SETTINGS_CLASS(QuorvelObjectSettingsObject)
};

class QuorvelNodeAnimationSettingsObject : public SettingsObject {
    QUORVEL_SETTINGS_CLASS(QuorvelNodeAnimationSettingsObject)
};

class QuorvelMeshAnimationSettingsObject : public SettingsObject {
    QUORVEL_SETTINGS_CLASS(QuorvelMeshAnimationSettingsObject)
};

// One custom submesh of a node's mesh.
class QuorvelSubmeshSettingsObject : public SettingsObject {
    QUORVEL_SETTINGS_CLASS(QuorvelSubmeshSettingsObject)
    // Entries missing from a shorter parallel table read as zero or empty.
    void GetSettings(SubmeshSettings& settings) const;
    void SetSettings(const SubmeshSettings& settings);

private:
    SettingsValues Values() const;
};

// One extended value under its integer id (parameter 0).
class ExtendedValueObject : public SettingsObject {
    QUORVEL_SETTINGS_CLASS(ExtendedValueObject)
    enum { IdParameter = 0, TypeParameter = 1, FloatsTable = 2, StringsTable = 3, NodesTable = 4, MaterialsTable = 5 };

    int GetID() const;
    void GetValue(ExtendedValue& value) const;
    // Writes the type word and the table of the type; the other tables keep what they held.
    void SetValue(const ExtendedValue& value);

    // Every entry of the owner's table in order, with their ids when asked; entries that hold no
    // extended value read as none with id 0.
    static int ReadTable(IParamBlock2* block, ParamID table, std::vector<ExtendedValue>& values,
                         std::vector<int>* ids = nullptr);
    // The index of the first entry with the id, or -1.
    static int FindInTable(IParamBlock2* block, ParamID table, int id);
    // Writes into the first entry with the id, appending a new object when there is none.
    static void WriteToTable(IParamBlock2* block, ParamID table, int id, const ExtendedValue& value);
};

#undef QUORVEL_SETTINGS_CLASS

// Finds the scene's settings object among the root's children or by its node's name, creating it on
// a new hidden node when asked.
QuorvelSceneSettingsObject* GetSceneSettingsObject(bool create, bool* created = nullptr);

// The six descriptors, for the class directory.
std::vector<ClassDesc2*> GetSettingsClassDescriptors();

}  // namespace Quorvel
