/*
 * Turns a table of parameter rows into a 3ds Max parameter block descriptor and keeps the label
 * text of each row for later lookup. BuildSettingsBlock writes the labels into one process-wide
 * map and SettingsLabelStrings exposes that map read-only, so a class's labels are found there
 * only after its block has been built.
 */
#include "settings/SettingsParameter.h"

namespace Quorvel {

namespace {
// The map is constructed on the first call, so a static initialiser in another file can build a
// block without depending on initialisation order.
std::map<UINT, std::string>& Labels() {
    static std::map<UINT, std::string> labels;
    return labels;
}
}  // namespace

ParamBlockDesc2* BuildSettingsBlock(ClassDesc2* classDesc, const SettingsClassInfo& info) {
    std::vector<ParamDef> definitions;
    definitions.reserve(info.parameters.size());
    for (const SettingsParameter& row : info.parameters) {
        // The label id doubles as the map key: base 1000 and row 4 give 1004. Id ranges of
        // different classes must not overlap, or the later block replaces the earlier label.
        const StringResID label = info.labelBase + row.id;
        Labels()[UINT(label)] = row.label;
        const bool table = IsTabType(row.type);
        // Negative flags mean the row leaves the choice open: a table then becomes variable in
        // size, anything else gets no flags.
        const int flags = row.flags >= 0 ? row.flags : (table ? P_VARIABLE_SIZE : 0);
        ParamDef definition = table ? ParamDef(row.id, row.internalName, row.type, 0, flags, label)
                                    : ParamDef(row.id, row.internalName, row.type, flags, label);
        switch (row.defaultValue.kind) {
            case SettingsDefault::Int: definition.Default(row.defaultValue.intValue); break;
            case SettingsDefault::Float: definition.Default(row.defaultValue.floatValue); break;
            case SettingsDefault::Colour:
            case SettingsDefault::Point3Value:
                definition.Default(Point3(row.defaultValue.point.x, row.defaultValue.point.y, row.defaultValue.point.z));
                break;
            case SettingsDefault::Point4Value: definition.Default(row.defaultValue.point); break;
            case SettingsDefault::None: break;
        }
        if (row.accessor) definition.Accessor(row.accessor);
        definitions.push_back(definition);
    }
    return new ParamBlockDesc2(0, "Parameters", 0, classDesc, P_AUTO_CONSTRUCT | P_VERSION, info.blockVersion, 0,
                               std::move(definitions));
}

const std::map<UINT, std::string>& SettingsLabelStrings() { return Labels(); }

}  // namespace Quorvel
