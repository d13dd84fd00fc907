/*
 * Free functions that read and write texts and extended values in a parameter block, leaving the
 * table work to ExtendedValueObject. A null block reads as empty and swallows writes, so callers
 * need no test of their own.
 */
#include "settings/SettingsMixins.h"

#include "settings/SettingsObjects.h"

namespace Quorvel {

wxString ReadMixinText(IParamBlock2* block, ParamID id) {
    const TCHAR* text = block ? block->GetStr(id) : nullptr;
    return text ? wxString::FromUTF8(text) : wxString();
}

void WriteMixinText(IParamBlock2* block, ParamID id, const wxString& value) {
    if (block) block->SetValue(id, 0, value.ToStdString(wxConvUTF8).c_str());
}

int ReadExtendedValues(IParamBlock2* block, ParamID table, std::vector<ExtendedValue>& values,
                       std::vector<int>* identifiers) {
    return ExtendedValueObject::ReadTable(block, table, values, identifiers);
}

// When no entry has the identifier, value stays untouched, so a caller can preset a default.
bool ReadExtendedValue(IParamBlock2* block, ParamID table, int identifier, ExtendedValue& value) {
    int index = ExtendedValueObject::FindInTable(block, table, identifier);
    if (index < 0) return false;
    // FindInTable returns only slots that hold an entry, so the pointer needs no test.
    SettingsObjectAt<ExtendedValueObject>(block, table, index)->GetValue(value);
    return true;
}

void WriteExtendedValue(IParamBlock2* block, ParamID table, int identifier, const ExtendedValue& value) {
    ExtendedValueObject::WriteToTable(block, table, identifier, value);
}

bool RemoveExtendedValueFrom(IParamBlock2* block, ParamID table, int identifier) {
    int index = ExtendedValueObject::FindInTable(block, table, identifier);
    if (index < 0) return false;
    // Later entries move down by one, so indexes found earlier no longer hold.
    block->Delete(table, index, 1);
    return true;
}

void ClearExtendedValuesOf(IParamBlock2* block, ParamID table) {
    if (block) block->ZeroCount(table);
}

}  // namespace Quorvel
