/*
 * Reads and writes the parameters of one settings block through typed methods. Every typed read
 * goes through Read, which falls back to the defaults in the class's descriptor when there is no
 * block, while the writes and appends then do nothing. AppendLocation and AppendPair build on
 * these methods to add one logical row spread over several parallel tables with consecutive ids.
 */
#include "settings/SettingsValues.h"

#include "MaxSdk/INode.h"

namespace Quorvel {

// With a block the stored value is returned as it is. Without one, the default comes from the
// descriptor of block 0, and an unknown id yields an untouched PB2Value.
PB2Value SettingsValues::Read(ParamID id, int index) const {
    PB2Value value;
    if (block_) {
        block_->GetPB2Value(id, index, value);
        return value;
    }
    ParamBlockDesc2* desc = descriptor_.GetParamBlockDescByID(0);
    const ParamDef* definition = desc ? desc->GetParamDefByID(id) : nullptr;
    // Tables are left out because the definition holds no single element value that would answer
    // for an index.
    if (definition && !IsTabType(definition->type)) value = definition->def;
    // Clearing the reference makes ReadNode and ReadMaterial yield null on this path instead of a
    // pointer taken from the definition.
    value.r = nullptr;
    return value;
}

wxString SettingsValues::ReadText(ParamID id, int index) const { return wxString::FromUTF8(Read(id, index).s.c_str()); }

AColor SettingsValues::ReadColour(ParamID id, int index) const {
    const Point3 colour = Read(id, index).p;
    // The block stores three components only, so alpha is always reported as opaque, and
    // WriteColour drops it.
    return AColor(colour.x, colour.y, colour.z, 1.0f);
}

ObjectAccessor SettingsValues::ReadNode(ParamID id, int index) const {
    // The cast gives a null node both for an empty reference and for a target of another class.
    return ObjectAccessor(dynamic_cast<INode*>(Read(id, index).r));
}

MaterialReference SettingsValues::ReadMaterial(ParamID id, int index) const {
    return MaterialReference(nullptr, dynamic_cast<Mtl*>(Read(id, index).r));
}

void SettingsValues::WriteInt(ParamID id, int value) const {
    if (block_) block_->SetValue(id, 0, value);
}

void SettingsValues::WriteFloat(ParamID id, float value, int index) const {
    if (block_) block_->SetValue(id, 0, value, index);
}

void SettingsValues::WriteText(ParamID id, const wxString& value) const {
    if (block_) block_->SetValue(id, 0, value.ToStdString(wxConvUTF8).c_str());
}

void SettingsValues::WriteColour(ParamID id, const AColor& value) const {
    if (block_) block_->SetValue(id, 0, Color(value.r, value.g, value.b));
}

void SettingsValues::WritePoint3(ParamID id, const Point3& value) const {
    if (block_) block_->SetValue(id, 0, value);
}

void SettingsValues::WritePoint4(ParamID id, const Point4& value) const {
    if (block_) block_->SetValue(id, 0, value);
}

void SettingsValues::WriteNode(ParamID id, const ObjectAccessor& value, int index) const {
    // The cast to ReferenceTarget* picks the SetValue overload for references, and a null node
    // clears the entry.
    if (block_) block_->SetValue(id, 0, static_cast<ReferenceTarget*>(value.node), index);
}

void SettingsValues::WriteMaterial(ParamID id, const MaterialReference& value) const {
    if (block_) block_->SetValue(id, 0, static_cast<ReferenceTarget*>(value.material));
}

void SettingsValues::Clear(ParamID table) const {
    if (block_) block_->ZeroCount(table);
}

void SettingsValues::AppendInt(ParamID table, int value) const {
    if (block_) block_->Append(table, 1, &value);
}

void SettingsValues::AppendFloat(ParamID table, float value) const {
    if (block_) block_->Append(table, 1, &value);
}

void SettingsValues::AppendPoint4(ParamID table, const Point4& value) const {
    if (!block_) return;
    // Append takes a pointer to a mutable element, so the const argument is copied first.
    Point4 element = value;
    block_->Append(table, 1, &element);
}

void SettingsValues::AppendReference(ParamID table, ReferenceTarget* target) const {
    if (block_) block_->Append(table, 1, &target);
}

void SettingsValues::Delete(ParamID table, int index) const {
    if (block_) block_->Delete(table, index, 1);
}

void SettingsValues::AppendText(ParamID table, const wxString& value) const {
    if (!block_) return;
    // The named string keeps the UTF-8 buffer alive until Append has run; a pointer into a
    // temporary would dangle by then.
    const std::string text = value.ToStdString(wxConvUTF8);
    const TCHAR* data = text.c_str();
    block_->Append(table, 1, &data);
}

void SettingsValues::AppendNode(ParamID table, const ObjectAccessor& value) const { AppendReference(table, value.node); }

void SettingsValues::AppendMaterial(ParamID table, const MaterialReference& value) const {
    AppendReference(table, value.material);
}

// Fills tables first, first + 1 and first + 2 with path, type and a 0 or 1 flag. One append to
// each keeps their indices aligned, so row i can be read back from all three.
void AppendLocation(const SettingsValues& values, ParamID first, const wxString& path, const wxString& type,
                    bool recursive) {
    values.AppendText(first, path);
    values.AppendText(ParamID(first + 1), type);
    values.AppendInt(ParamID(first + 2), recursive ? 1 : 0);
}

void AppendPair(const SettingsValues& values, ParamID first, const wxString& from, const wxString& to) {
    values.AppendText(first, from);
    values.AppendText(ParamID(first + 1), to);
}

}  // namespace Quorvel
