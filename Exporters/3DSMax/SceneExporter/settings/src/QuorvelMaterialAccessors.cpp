/*
 * Reads materials, techniques and passes out of the host's parameter blocks. The accessors wrap
 * the host objects, and MaterialBlockReader fetches single parameters as text, colours or bitmap
 * names. The way down leads from a material to its techniques, on to their passes and then to the
 * texture units, leaving out null and disabled entries at each step. These list methods use their
 * pointer unchecked, so the accessor must hold an object.
 */
#include "settings/QuorvelMaterialAccessors.h"

#include "MaxSdk/Bitmap.h"
#include "MaxSdk/Mtl.h"
#include "foundation/TextConversions.h"
#include "materials/MaterialChangeCodes.h"
#include "materials/QuorvelMaterial.h"
#include "materials/QuorvelTechnique.h"
#include "materials/QuorvelTextureUnit.h"
#include "settings/QuorvelTextureUnitAccessors.h"
#include "AccessorValueReads.h"

namespace Quorvel {

namespace {

wxString NameOf(MtlBase* object) { return object ? wxString::FromUTF8(object->GetName().data()) : wxString(); }

}  // namespace

std::string MapNameUtf8(MtlBase* map) {
    if (!map) return std::string();
    // Most names are plain ASCII, which needs no wide text on the way.
    const TSTR name = map->GetName();
    // Points into name, which therefore has to stay alive until the result is built.
    const char* stored = name.data();
    return IsAscii(stored) ? std::string(stored) : wxString::FromUTF8(stored).utf8_string();
}

wxString MaterialBlockReader::ReadText(ParamID id, int index) const {
    const TCHAR* text = block_->GetStr(id, 0, index);
    return text ? wxString::FromUTF8(text) : wxString();
}

// Returns a view of the block's own text without copying it, so it must not be kept beyond a
// change to that parameter. ReadText gives a copy.
std::string_view MaterialBlockReader::ReadWord(ParamID id, int index) const {
    const TCHAR* text = block_->GetStr(id, 0, index);
    return text ? std::string_view(text) : std::string_view();
}

// A negative alpha id means there is no alpha parameter, and the colour is opaque.
AColor MaterialBlockReader::ReadColour(ParamID id, ParamID alpha) const {
    return AColor(block_->GetColor(id), alpha < 0 ? 1.0f : block_->GetFloat(alpha));
}

wxString MaterialBlockReader::ReadBitmapName(ParamID id, int index) const {
    return QuorvelTextureUnitAccessor::GetBitmapName(block_->GetBitmap(id, 0, index));
}

// An entry without a bitmap gives an empty path.
std::string_view MaterialBlockReader::ReadBitmapPath(ParamID id, int index) const {
    const PBBitmap* bitmap = block_->GetBitmap(id, 0, index);
    return bitmap ? std::string_view(bitmap->bi.Name()) : std::string_view();
}

IParamBlock2* QuorvelMaterialAccessor::MixinBlock() const {
    return material ? material->GetParamBlockByID(0) : nullptr;
}

wxString QuorvelMaterialAccessor::GetName() const { return NameOf(material); }

// The cast is unchecked, so the wrapped material must really be a QuorvelMaterial. Dropped entries
// close up, so an index in the result need not be the technique's index in the material; its LOD
// distance travels with it.
void QuorvelMaterialAccessor::GetTechniques(std::vector<TechniqueEntry>& techniques) const {
    std::vector<QuorvelTechniqueEntry> entries;
    static_cast<QuorvelMaterial*>(material)->GetTechniques(entries);
    techniques.clear();
    techniques.reserve(entries.size());
    for (const QuorvelTechniqueEntry& entry : entries)
        if (entry.technique && entry.enabled) techniques.push_back({QuorvelTechniqueAccessor(entry.technique), entry.lodDistance});
}

int QuorvelMaterialAccessor::GetEnumMaps(int id) { return MaterialChangeCode(id); }

wxString QuorvelTechniqueAccessor::GetScheme() const {
    return MaterialBlockReader(technique->GetParamBlockByID(0)).ReadText(QuorvelTechnique::Scheme);
}

wxString QuorvelTechniqueAccessor::GetName() const { return NameOf(technique); }
std::string QuorvelTechniqueAccessor::GetNameUtf8() const { return MapNameUtf8(technique); }

// The number paired with each pass is its enabled state, and 0 drops the pass.
void QuorvelTechniqueAccessor::GetPasses(std::vector<QuorvelPassAccessor>& passes) const {
    std::vector<std::pair<QuorvelPass*, int>> entries;
    static_cast<QuorvelTechnique*>(technique)->GetPasses(entries);
    passes.clear();
    passes.reserve(entries.size());
    for (const auto& entry : entries)
        if (entry.first && entry.second) passes.emplace_back(entry.first);
}

int QuorvelTechniqueAccessor::GetEnumMaps(int id) { return TechniqueChangeCode(id); }

// A shader slot takes two neighbouring parameters, the enable flag at its first id and the program
// name at the next. The expansion relies on locals called values and reader.
#define QUORVEL_FILL_SHADER(Name, slot)                                   \
    values.Enable##Name = reader.ReadBool(ShaderSlotFirstId(slot));      \
    values.Name = reader.ReadWord(ShaderSlotFirstId(slot) + 1);

// QUORVEL_PASS_GETTERS passes each field to the fill macro of its kind, so a new field belongs in
// that list rather than here. A null pass gives a default Values.
QuorvelPassAccessor::Values QuorvelPassAccessor::ReadValues() const {
    Values values;
    if (!pass) return values;
    const MaterialBlockReader reader = Reader();
    QUORVEL_PASS_GETTERS(QUORVEL_FILL_BOOL, QUORVEL_FILL_INT, QUORVEL_FILL_FLOAT, QUORVEL_FILL_TEXT, QUORVEL_FILL_COLOUR)
    QUORVEL_PASS_SHADERS(QUORVEL_FILL_SHADER)
    return values;
}

wxString QuorvelPassAccessor::GetName() const { return NameOf(pass); }
std::string QuorvelPassAccessor::GetNameUtf8() const { return MapNameUtf8(pass); }

void QuorvelPassAccessor::GetTextureUnits(std::vector<QuorvelTextureUnitAccessor>& units) const {
    std::vector<std::pair<QuorvelTextureUnit*, int>> entries;
    pass->GetTextureUnits(entries);
    units.clear();
    units.reserve(entries.size());
    for (const auto& entry : entries)
        if (entry.first && entry.second) units.emplace_back(entry.first);
}

int QuorvelPassAccessor::GetEnumMaps(int id) { return PassChangeCode(id); }

// Writes the name parameter alone and leaves the slot's enable flag as it is. The temporary text
// lasts until the end of the statement, long enough for the call.
void QuorvelPassAccessor::SetProgram(int slot, const wxString& program) {
    pass->Block()->SetValue(ParamID(ShaderSlotFirstId(slot) + 1), 0, CStr(program.ToStdString(wxConvUTF8)).data());
}

}  // namespace Quorvel
