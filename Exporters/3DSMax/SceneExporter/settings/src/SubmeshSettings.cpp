/*
 * Moves submesh settings between a plain SubmeshSettings value and the parameter block of a
 * settings object. Texture coordinate sets are held as three parallel tables and texture aliases
 * as two, where equal indices belong together. GetSettings sizes each list from its first table,
 * and SetSettings empties all the tables before writing them again row by row.
 */
#include "settings/SubmeshSettings.h"

#include "settings/SettingsObjects.h"

namespace Quorvel {

namespace {

// These values are the parameter ids inside the block, so stored scenes depend on them;
// renumbering would make old data read as another parameter.
enum SubmeshParameter {
    MaterialParameter = 0,
    SourcesTable = 1,
    DestinationsTable = 2,
    TypesTable = 3,
    NameParameter = 4,
    AliasesTable = 5,
    TextureNamesTable = 6
};

}  // namespace

// An empty word counts as "uv". The comparison is case-sensitive, and an unknown word gives 0,
// meaning no components.
int SubmeshSettings::ParseComponents(const wxString& word) {
    if (word.empty() || word == "uv") return U | V;
    if (word == "u") return U;
    if (word == "uvw") return U | V | W;
    return 0;
}

wxString SubmeshSettings::ComponentsWord(int components) {
    // Only the number of set bits decides the word: one gives "u", three give "uvw", and none or
    // two give "uv".
    const int count = ((components & U) ? 1 : 0) + ((components & V) ? 1 : 0) + ((components & W) ? 1 : 0);
    return count == 1 ? "u" : count == 3 ? "uvw" : "uv";
}

void SubmeshSettings::AddTextureCoordinateSet() {
    TextureCoordinateSet set;
    // The index is taken before the push, so the new set points at the next free position: with
    // two sets present it gets 2.
    set.destinationIndex = int(textureCoordinateSets.size());
    textureCoordinateSets.push_back(set);
}

SettingsValues QuorvelSubmeshSettingsObject::Values() const { return SettingsValues(GetBlock(), ClassDescriptor()); }

void QuorvelSubmeshSettingsObject::GetSettings(SubmeshSettings& settings) const {
    const SettingsValues values = Values();
    settings.name = values.ReadText(NameParameter);
    settings.material = values.ReadMaterial(MaterialParameter);
    // The sources table decides how many sets there are; the other two tables are read at the same
    // indices.
    settings.textureCoordinateSets.assign(values.Count(SourcesTable), SubmeshSettings::TextureCoordinateSet());
    for (int i = 0; i < int(settings.textureCoordinateSets.size()); ++i) {
        SubmeshSettings::TextureCoordinateSet& set = settings.textureCoordinateSets[i];
        set.sourceChannel = values.ReadInt(SourcesTable, i);
        set.destinationIndex = values.ReadInt(DestinationsTable, i);
        set.components = SubmeshSettings::ParseComponents(values.ReadText(TypesTable, i));
    }
    settings.textureAliases.assign(values.Count(AliasesTable), SubmeshSettings::TextureAlias());
    for (int i = 0; i < int(settings.textureAliases.size()); ++i) {
        settings.textureAliases[i].alias = values.ReadText(AliasesTable, i);
        settings.textureAliases[i].textureName = values.ReadText(TextureNamesTable, i);
    }
}

void QuorvelSubmeshSettingsObject::SetSettings(const SubmeshSettings& settings) {
    const SettingsValues values = Values();
    values.WriteText(NameParameter, settings.name);
    values.WriteMaterial(MaterialParameter, settings.material);
    // Without this, the appends below would add to the rows of the previous save and GetSettings
    // would return both.
    for (ParamID table : {SourcesTable, DestinationsTable, TypesTable, AliasesTable, TextureNamesTable})
        values.Clear(table);
    for (const SubmeshSettings::TextureCoordinateSet& set : settings.textureCoordinateSets) {
        values.AppendInt(SourcesTable, set.sourceChannel);
        values.AppendInt(DestinationsTable, set.destinationIndex);
        values.AppendText(TypesTable, SubmeshSettings::ComponentsWord(set.components));
    }
    for (const SubmeshSettings::TextureAlias& alias : settings.textureAliases) {
        values.AppendText(AliasesTable, alias.alias);
        values.AppendText(TextureNamesTable, alias.textureName);
    }
}

}  // namespace Quorvel
