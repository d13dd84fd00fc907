#include "settings/QuorvelObjectSettingsAccessor.h"

namespace Quorvel {

constexpr SettingsMixinIds QuorvelObjectSettingsAccessor::MixinIds;

int ReadAlias(const SettingsValues& values, ParamID names, int index, wxString& name, int& bit) {
    name = values.ReadText(names, index);
    bit = values.ReadInt(ParamID(names + 1), index);
    return bit;
}

void ClearAliases(const SettingsValues& values, ParamID names) {
    values.Clear(names);
    values.Clear(ParamID(names + 1));
}

void AddAlias(const SettingsValues& values, ParamID names, const wxString& name, int bit) {
    values.AppendText(names, name);
    values.AppendInt(ParamID(names + 1), bit);
}

int QuorvelObjectSettingsAccessor::GetQueryFlagNames(int index, wxString& name, int& bit) const {
    return ReadAlias(Values(), 67, index, name, bit);
}

void QuorvelObjectSettingsAccessor::ClearQueryFlagNames() { ClearAliases(Values(), 67); }

void QuorvelObjectSettingsAccessor::AddQueryFlagNames(const wxString& name, int bit) { AddAlias(Values(), 67, name, bit); }

int QuorvelObjectSettingsAccessor::GetVisibilityFlagNames(int index, wxString& name, int& bit) const {
    return ReadAlias(Values(), 73, index, name, bit);
}

void QuorvelObjectSettingsAccessor::ClearVisibilityFlagNames() { ClearAliases(Values(), 73); }

void QuorvelObjectSettingsAccessor::AddVisibilityFlagNames(const wxString& name, int bit) {
    AddAlias(Values(), 73, name, bit);
}

}  // namespace Quorvel
