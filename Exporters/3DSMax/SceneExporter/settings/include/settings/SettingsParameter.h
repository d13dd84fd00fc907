#pragma once

#include <map>
#include <string>
#include <vector>

#include "MaxSdk/IParamBlock2.h"

namespace Quorvel {

// A parameter's declared default; None leaves the host's zero value of the type.
struct SettingsDefault {
    enum Kind { None, Int, Float, Colour, Point3Value, Point4Value };
    Kind kind = None;
    int intValue = 0;
    float floatValue = 0.0f;
    Point4 point;
};

inline SettingsDefault IntDefault(int value) { return {SettingsDefault::Int, value, 0.0f, Point4()}; }
inline SettingsDefault FloatDefault(float value) { return {SettingsDefault::Float, 0, value, Point4()}; }
// A colour declared as bytes over 255, as the host's colour defaults are.
inline SettingsDefault ColourDefault(int red, int green, int blue) {
    return {SettingsDefault::Colour, 0, 0.0f, Point4(red / 255.0f, green / 255.0f, blue / 255.0f, 0.0f)};
}
inline SettingsDefault Point3Default(float x, float y, float z) {
    return {SettingsDefault::Point3Value, 0, 0.0f, Point4(x, y, z, 0.0f)};
}
inline SettingsDefault Point4Default(float x, float y, float z, float w) {
    return {SettingsDefault::Point4Value, 0, 0.0f, Point4(x, y, z, w)};
}

// One row of a settings block's table, written in declaration order. These tables are a format
// stored in users' scenes: an id keeps its type and table-ness for ever.
struct SettingsParameter {
    ParamID id;
    const char* internalName;
    ParamType2 type;
    const char* label;
    SettingsDefault defaultValue = {};
    // Tables are variable-size; -1 takes that rule, any other value is the flags themselves.
    int flags = -1;
    // Told of every change of the parameter, for what its class keeps beside the block.
    PBAccessor* accessor = nullptr;
};

// When the block reports a nulled element of one table (the message names which), that element goes
// from every listed table, so parallel tables stay paired.
struct TableUpkeep {
    RefMessage message;
    ParamID nulledTable;
    std::vector<ParamID> pairedTables;
};

// What a settings class declares: its ids and names, and its block's table.
struct SettingsClassInfo {
    Class_ID classId;
    const char* displayName;
    const char* internalName;
    const char* nodeName;
    int blockVersion;
    // The labels' string resources are this base plus the parameter id.
    int labelBase;
    std::vector<SettingsParameter> parameters;
    std::vector<TableUpkeep> upkeep;
};

// Builds the class's block descriptor (id 0, "Parameters", automatic and versioned, reference 0),
// which adds itself to the class descriptor.
ParamBlockDesc2* BuildSettingsBlock(ClassDesc2* classDesc, const SettingsClassInfo& info);

// The labels of every settings block by string resource id, for the plug-in's string table.
const std::map<UINT, std::string>& SettingsLabelStrings();

}  // namespace Quorvel
