#pragma once

#include <wx/string.h>

#include <vector>

#include "MaxSdk/IParamBlock2.h"
#include "settings/ExtendedValue.h"

namespace Quorvel {

// User data that the scene, each node's settings and the plug-in materials carry alike.
class UserDataSettingsAccessor {
public:
    virtual ~UserDataSettingsAccessor() = default;
    virtual wxString GetID() const = 0;
    virtual wxString GetUserDataReference() const = 0;
    virtual wxString GetUserData() const = 0;
    virtual wxString GetUserDataClass() const = 0;
    virtual void SetID(wxString value) = 0;
    virtual void SetUserDataReference(wxString value) = 0;
    virtual void SetUserData(wxString value) = 0;
    virtual void SetUserDataClass(wxString value) = 0;
};

// Typed values kept under integer ids by the same three owners.
class ExtendedValueAccessor {
public:
    virtual ~ExtendedValueAccessor() = default;
    // Every value in table order, and their ids when asked; the number of values.
    virtual int GetExtendedValues(std::vector<ExtendedValue>& values, std::vector<int>* identifiers = nullptr) const = 0;
    // The first value with the id; false, leaving the value alone, without one.
    virtual bool GetExtendedValue(int identifier, ExtendedValue& value) const = 0;
    // Overwrites the first value with the id, or appends a new one.
    virtual void SetExtendedValue(int identifier, const ExtendedValue& value) = 0;
    // Deletes the first value with the id; false without one.
    virtual bool RemoveExtendedValue(int identifier) = 0;
    virtual void ClearExtendedValues() = 0;
};

// The two interfaces over one owner's block: the user data's four string ids and the table of
// extended value objects. A null block reads as empty and ignores writes.
struct SettingsMixinIds {
    ParamID id, userDataReference, userData, userDataClass, extendedValues;
};

wxString ReadMixinText(IParamBlock2* block, ParamID id);
void WriteMixinText(IParamBlock2* block, ParamID id, const wxString& value);
int ReadExtendedValues(IParamBlock2* block, ParamID table, std::vector<ExtendedValue>& values,
                       std::vector<int>* identifiers);
bool ReadExtendedValue(IParamBlock2* block, ParamID table, int identifier, ExtendedValue& value);
void WriteExtendedValue(IParamBlock2* block, ParamID table, int identifier, const ExtendedValue& value);
bool RemoveExtendedValueFrom(IParamBlock2* block, ParamID table, int identifier);
void ClearExtendedValuesOf(IParamBlock2* block, ParamID table);

// The thirteen overrides of both interfaces, bound to the ids and to the accessor's MixinBlock().
#define QUORVEL_SETTINGS_MIXINS(ids)                                                                             \
    wxString GetID() const override { return ReadMixinText(MixinBlock(), ids.id); }                             \
    wxString GetUserDataReference() const override { return ReadMixinText(MixinBlock(), ids.userDataReference); } \
    wxString GetUserData() const override { return ReadMixinText(MixinBlock(), ids.userData); }                 \
    wxString GetUserDataClass() const override { return ReadMixinText(MixinBlock(), ids.userDataClass); }       \
    void SetID(wxString value) override { WriteMixinText(MixinBlock(), ids.id, value); }                       \
    void SetUserDataReference(wxString value) override {                                                       \
        WriteMixinText(MixinBlock(), ids.userDataReference, value);                                            \
    }                                                                                                          \
    void SetUserData(wxString value) override { WriteMixinText(MixinBlock(), ids.userData, value); }           \
    void SetUserDataClass(wxString value) override { WriteMixinText(MixinBlock(), ids.userDataClass, value); } \
    int GetExtendedValues(std::vector<ExtendedValue>& values, std::vector<int>* identifiers = nullptr)          \
        const override {                                                                                       \
        return ReadExtendedValues(MixinBlock(), ids.extendedValues, values, identifiers);                      \
    }                                                                                                          \
    bool GetExtendedValue(int identifier, ExtendedValue& value) const override {                               \
        return ReadExtendedValue(MixinBlock(), ids.extendedValues, identifier, value);                         \
    }                                                                                                          \
    void SetExtendedValue(int identifier, const ExtendedValue& value) override {                               \
        WriteExtendedValue(MixinBlock(), ids.extendedValues, identifier, value);                               \
    }                                                                                                          \
    bool RemoveExtendedValue(int identifier) override {                                                        \
        return RemoveExtendedValueFrom(MixinBlock(), ids.extendedValues, identifier);                          \
    }                                                                                                          \
    void ClearExtendedValues() override { ClearExtendedValuesOf(MixinBlock(), ids.extendedValues); }

}  // namespace Quorvel
