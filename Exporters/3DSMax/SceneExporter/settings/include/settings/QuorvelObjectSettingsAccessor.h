#pragma once

#include "settings/SettingsMixins.h"
#include "settings/SettingsObjects.h"
#include "settings/SettingsValues.h"

namespace Quorvel {

// The settings of one node, read and written in its object settings block. Holding no object, it
// answers with the block's defaults and ignores writes.
class QuorvelObjectSettingsAccessor : public UserDataSettingsAccessor, public ExtendedValueAccessor {
public:
    explicit QuorvelObjectSettingsAccessor(QuorvelObjectSettingsObject* settingsObject = nullptr)
        : object(settingsObject) {}

    QUORVEL_SETTINGS_MIXINS(MixinIds)

    // Query and visibility flags: a name (an alias of the scene's) or, unnamed, a bit of its own.
    int GetQueryFlagNamesCount() const { return Values().Count(67); }
    int GetQueryFlagNames(int index, wxString& name, int& bit) const;
    void ClearQueryFlagNames();
    void AddQueryFlagNames(const wxString& name, int bit);
    int GetVisibilityFlagNamesCount() const { return Values().Count(73); }
    int GetVisibilityFlagNames(int index, wxString& name, int& bit) const;
    void ClearVisibilityFlagNames();
    void AddVisibilityFlagNames(const wxString& name, int bit);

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
