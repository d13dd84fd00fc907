#pragma once

#include <wx/string.h>

#include "MaxSdk/Color.h"
#include "MaxSdk/IParamBlock2.h"
#include "settings/MaterialReference.h"
#include "settings/ObjectAccessor.h"

namespace Quorvel {

// Typed reads and writes of one settings block at time 0, as the accessors make them. Without a block
// every read gives the parameter's declared default (an element read, its type's zero) and writes do
// nothing, so accessors holding no object answer with defaults.
class SettingsValues {
public:
    SettingsValues(IParamBlock2* block, ClassDesc2& descriptor) : block_(block), descriptor_(descriptor) {}

    IParamBlock2* Block() const { return block_; }

    bool ReadBool(ParamID id, int index = 0) const { return Read(id, index).i != 0; }
    int ReadInt(ParamID id, int index = 0) const { return Read(id, index).i; }
    float ReadFloat(ParamID id, int index = 0) const { return Read(id, index).f; }
    wxString ReadText(ParamID id, int index = 0) const;
    // Alpha is always 1.
    AColor ReadColour(ParamID id, int index = 0) const;
    Point3 ReadPoint3(ParamID id, int index = 0) const { return Read(id, index).p; }
    Point4 ReadPoint4(ParamID id, int index = 0) const { return Read(id, index).p4; }
    ObjectAccessor ReadNode(ParamID id, int index = 0) const;
    MaterialReference ReadMaterial(ParamID id, int index = 0) const;

    void WriteBool(ParamID id, bool value) const { WriteInt(id, value ? 1 : 0); }
    void WriteInt(ParamID id, int value) const;
    void WriteFloat(ParamID id, float value, int index = 0) const;
    void WriteText(ParamID id, const wxString& value) const;
    // Alpha is dropped.
    void WriteColour(ParamID id, const AColor& value) const;
    void WritePoint3(ParamID id, const Point3& value) const;
    void WritePoint4(ParamID id, const Point4& value) const;
    void WriteNode(ParamID id, const ObjectAccessor& value, int index = 0) const;
    void WriteMaterial(ParamID id, const MaterialReference& value) const;

    int Count(ParamID table) const { return block_ ? block_->Count(table) : 0; }
    void Clear(ParamID table) const;
    void AppendInt(ParamID table, int value) const;
    void AppendBool(ParamID table, bool value) const { AppendInt(table, value ? 1 : 0); }
    void AppendFloat(ParamID table, float value) const;
    void AppendPoint4(ParamID table, const Point4& value) const;
    void AppendReference(ParamID table, ReferenceTarget* target) const;
    void Delete(ParamID table, int index) const;
    void AppendText(ParamID table, const wxString& value) const;
    void AppendNode(ParamID table, const ObjectAccessor& value) const;
    void AppendMaterial(ParamID table, const MaterialReference& value) const;

private:
    PB2Value Read(ParamID id, int index) const;

    IParamBlock2* block_;
    ClassDesc2& descriptor_;
};

// Appends one entry to a group of parallel tables starting at first: (path, type, recursive) or (from, to).
void AppendLocation(const SettingsValues& values, ParamID first, const wxString& path, const wxString& type,
                    bool recursive);
void AppendPair(const SettingsValues& values, ParamID first, const wxString& from, const wxString& to);

}  // namespace Quorvel
