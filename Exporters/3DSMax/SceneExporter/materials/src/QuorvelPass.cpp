/*
 * Keeps a material pass's settings, texture unit slots and shader parameters in a parameter block.
 * Each shader slot stores its parameters in parallel tabs, where one index across the tabs
 * describes one parameter. ReadStored and WriteStored convert between such a row and a
 * ShaderParameterValue, and the get, store and sync methods build on them. Loading registers a
 * callback that pads the tabs afterwards. Messages sent from here, or claimed from a texture unit
 * held here, carry this pass.
 */
#include "materials/QuorvelPass.h"

#include <cmath>

#include "MaxSdk/SaveLoad.h"
#include "materials/GpuAutoConstants.h"
#include "materials/MaterialChangeCodes.h"
#include "materials/MaterialRollups.h"
#include "materials/ParallelTabs.h"
#include "materials/QuorvelRenderTexture.h"
#include "materials/QuorvelTextureUnit.h"

namespace Quorvel {

namespace {

// Pads a loaded pass's program tables once its blocks are in place.
class PassPostLoad : public PostLoadCallback {
public:
    explicit PassPostLoad(QuorvelPass* pass) : pass_(pass) {}
    void proc(ILoad*) override {
        pass_->PadShaderTabs();
        // Load allocates the callback and nobody else frees it, so it deletes itself as its last
        // step; no member may be touched after this.
        delete this;
    }

private:
    QuorvelPass* pass_;
};

// Integer extras are kept as floats and read back rounded half away from zero.
float StoredExtra(const ShaderParameterValue& value) {
    switch (AutoConstantExtraOf(value.autoCode)) {
        case AutoConstantExtra::Integer: return static_cast<float>(value.extraInt);
        case AutoConstantExtra::Real: return value.extraReal;
        default: return 0.0f;
    }
}

void ReadExtra(float stored, ShaderParameterValue& value) {
    // Both fields are cleared first, so the one that does not apply reads as zero. value.autoCode
    // must already be set, since it selects the field: for an integer extra a stored 2.5 becomes 3
    // and -2.5 becomes -3.
    value.extraInt = 0;
    value.extraReal = 0.0f;
    switch (AutoConstantExtraOf(value.autoCode)) {
        case AutoConstantExtra::Integer: value.extraInt = std::llround(stored); break;
        case AutoConstantExtra::Real: value.extraReal = stored; break;
        default: break;
    }
}

}  // namespace

ShaderParameterTabs ShaderSlotTabs(int slot) {
    // The seven tabs of a slot have consecutive ids at offsets 2 to 8 from the slot's first id: a
    // first id of 100 gives 102 to 108. The order here must match the field order of
    // ShaderParameterTabs.
    ParamID s = ShaderSlotFirstId(slot);
    return {ParamID(s + 2), ParamID(s + 3), ParamID(s + 4), ParamID(s + 5), ParamID(s + 6), ParamID(s + 7), ParamID(s + 8)};
}

QuorvelPass::QuorvelPass(bool loading) {
    // An object made for loading gets neither a block nor default values here.
    if (loading) return;
    BuildBlock(Descriptor());
    // Keeps Reset from refreshing rollups for a pass that is still under construction.
    beingCreated_ = true;
    Reset();
    beingCreated_ = false;
}

void QuorvelPass::Reset() {
    // The renderer draws nothing from a half-reset block.
    RunWithRendererLocked([this] {
        ResetBlock(Descriptor(), true);
        // "All" is no word of the light type table: it shows "All Types" and restricts nothing.
        const std::pair<ParamID, const char*> words[] = {
            {SourceBlend, "One"},         {DestinationBlend, "Zero"},          {Shading, "Gouraud"},
            {DepthFunction, "LessEqual"}, {AlphaRejectionFunction, "AlwaysPass"}, {SupportedLightType, "All"},
            {HardwareCull, "Clockwise"},  {SoftwareCull, "Back"},              {PolygonMode, "Solid"}};
        for (const auto& word : words) SetWord(word.first, word.second);
    });
    if (!beingCreated_) RefreshOpenRollupsOf(this);
}

ReferenceTarget* QuorvelPass::Clone(RemapDir& remap) { return CloneInto(new QuorvelPass(), remap); }

IOResult QuorvelPass::Load(ILoad* iload) {
    if (iload) iload->RegisterPostLoadCallback(new PassPostLoad(this));
    return IO_OK;
}

std::string QuorvelPass::GetWord(ParamID id) const { return ReadWord(block_, id); }
void QuorvelPass::SetWord(ParamID id, const std::string& word) { StoreWord(block_, id, word); }

void QuorvelPass::GetTextureUnits(std::vector<std::pair<QuorvelTextureUnit*, int>>& units) {
    // Each slot gets an entry, so a position in the list equals the slot index; a slot without a
    // texture unit stays {nullptr, 0}.
    units.assign(NumSubTexmaps(), {nullptr, 0});
    for (int i = 0; i < NumSubTexmaps(); ++i)
        if (Texmap* unit = SlotMapOfClass(i, QuorvelTextureUnitClassID))
            units[i] = {static_cast<QuorvelTextureUnit*>(unit), block_->GetInt(TextureUnitsEnable, 0, i)};
}

void QuorvelPass::SetRenderToTextureMap(Texmap* map) {
    // The stored destination counts from 1: a value of 1 means slot 0, while 0 gives -1 and ends
    // at the range check.
    int slot = block_->GetInt(RenderToTargetDestination) - 1;
    if (slot < 0 || slot >= NumSubTexmaps()) return;
    auto* unit = static_cast<QuorvelTextureUnit*>(SlotMapOfClass(slot, QuorvelTextureUnitClassID));
    if (!unit) {
        // A missing unit is created on demand, so choosing a render target can add a texture unit
        // to the pass.
        unit = new QuorvelTextureUnit();
        GetCOREInterface()->AssignNewName(unit);
        SetSubTexmap(slot, unit);
    }
    unit->SetBitmapFromMap(map);
}

// Compares names exactly, case included. With duplicate names the lowest index wins; -1 means the
// name is absent.
int QuorvelPass::FindShaderParameter(const std::string& name, const ShaderParameterTabs& tabs) const {
    for (int i = 0; i < block_->Count(tabs.names); ++i)
        if (ReadWord(block_, tabs.names, i) == name) return i;
    return -1;
}

void QuorvelPass::ReadStored(int i, const ShaderParameterTabs& tabs, ShaderParameterValue& value) const {
    value.source = block_->GetInt(tabs.sources, 0, i);
    // Rows 0 to 2 are the Matrix3's columns, row 3 the Point4.
    Matrix3 columns = block_->GetMatrix3(tabs.matrix3Values, 0, i);
    // A Matrix3 has four rows of three numbers, so its row k supplies entries (0, k), (1, k) and
    // (2, k); k = 3 gives the top of the fourth column. These 12 numbers and the Point4's 4 make
    // up the full 16.
    for (int k = 0; k < 4; ++k) {
        Point3 row = columns.GetRow(k);
        value.At(0, k) = row.x;
        value.At(1, k) = row.y;
        value.At(2, k) = row.z;
    }
    Point4 last = block_->GetPoint4(tabs.point4Values, 0, i);
    value.At(3, 0) = last.x;
    value.At(3, 1) = last.y;
    value.At(3, 2) = last.z;
    value.At(3, 3) = last.w;
    // The code has to be read before ReadExtra runs, which uses it to choose between the integer
    // and the real field.
    value.autoCode = block_->GetInt(tabs.autoTypes, 0, i);
    ReadExtra(block_->GetPoint4(tabs.autoPoint4Values, 0, i).x, value);
}

// Mirrors ReadStored, and the two must change together. Row i has to exist in the tabs already;
// name and type are not written here but by the callers.
void QuorvelPass::WriteStored(int i, const ShaderParameterValue& value, const ShaderParameterTabs& tabs) {
    block_->SetValue(tabs.sources, 0, value.source, i);
    Matrix3 columns(1);
    for (int k = 0; k < 4; ++k) columns.SetRow(k, Point3(value.At(0, k), value.At(1, k), value.At(2, k)));
    block_->SetValue(tabs.matrix3Values, 0, columns, i);
    block_->SetValue(tabs.point4Values, 0, Point4(value.At(3, 0), value.At(3, 1), value.At(3, 2), value.At(3, 3)), i);
    block_->SetValue(tabs.autoTypes, 0, value.autoCode, i);
    // Only x carries the extra, and only x is read back.
    block_->SetValue(tabs.autoPoint4Values, 0, Point4(StoredExtra(value), 0.0f, 0.0f, 0.0f), i);
}

void QuorvelPass::GetShaderParameters(std::vector<ShaderParameter>& list, const ShaderParameterTabs& tabs) const {
    int count = block_->Count(tabs.names);
    list.assign(count, ShaderParameter());
    for (int i = 0; i < count; ++i) {
        ShaderParameter& parameter = list[i];
        parameter.constant.name = ReadWord(block_, tabs.names, i);
        parameter.constant.typeCode = block_->GetInt(tabs.types, 0, i);
        parameter.constant.arrayFlag = false;
        ReadStored(i, tabs, parameter.constant.defaultValue);
        // The block keeps one value per parameter, so it serves as both the default and the
        // current value.
        parameter.value = parameter.constant.defaultValue;
    }
}

bool QuorvelPass::ReadShaderParameterValue(const std::string& name, ShaderParameterValue& value,
                                           const ShaderParameterTabs& tabs) const {
    int i = FindShaderParameter(name, tabs);
    if (i < 0) return false;
    ReadStored(i, tabs, value);
    return true;
}

void QuorvelPass::StoreShaderParameterValue(const std::string& name, int typeCode, const ShaderParameterValue& value,
                                            const ShaderParameterTabs& tabs) {
    int i = FindShaderParameter(name, tabs);
    // An unknown name is ignored; no row is added for it.
    if (i < 0) return;
    block_->SetValue(tabs.types, 0, typeCode, i);
    WriteStored(i, value, tabs);
}

// Makes the rows match the constants, with values parallel to constants. Existing rows come first:
// those whose constant is gone are deleted, the others take the new type and value. Constants
// without a row are then appended. Rows A, B with constants B, C first shrink to B, which takes
// values[0], and then grow to B, C, where C gets its default value.
void QuorvelPass::SyncShaderParameters(const std::vector<NamedGpuConstant>& constants,
                                       const std::vector<ShaderParameterValue>& values,
                                       const ShaderParameterTabs& tabs) {
    auto constantNamed = [&](const std::string& name) {
        for (std::size_t n = 0; n < constants.size(); ++n)
            if (constants[n].name == name) return int(n);
        return -1;
    };
    for (int i = 0; i < block_->Count(tabs.names);) {
        int n = constantNamed(ReadWord(block_, tabs.names, i));
        // A constant whose index lies beyond the end of values also loses its row; the second loop
        // adds it again at the end with its default value.
        if (n < 0 || n >= int(values.size())) {
            // The row leaves all tabs together to keep them parallel. Later rows move down by one,
            // so i is not advanced.
            for (ParamID tab : tabs.All()) block_->Delete(tab, i, 1);
            continue;
        }
        block_->SetValue(tabs.types, 0, constants[n].typeCode, i);
        WriteStored(i, values[n], tabs);
        ++i;
    }
    for (const NamedGpuConstant& constant : constants) {
        // Rows appended by this loop are found too, so a name listed twice in constants still gets
        // a single row.
        if (FindShaderParameter(constant.name, tabs) >= 0) continue;
        int i = block_->Count(tabs.names);
        // All tabs grow before anything is written, so that row i exists in each of them.
        for (ParamID tab : tabs.All()) block_->SetCount(tab, i + 1);
        block_->SetValue(tabs.names, 0, constant.name.c_str(), i);
        block_->SetValue(tabs.types, 0, constant.typeCode, i);
        WriteStored(i, constant.defaultValue, tabs);
    }
}

bool QuorvelPass::PadShaderTabs() {
    bool padded = false;
    // The padding call stands to the left of ||, so later slots are still padded once an earlier
    // one has reported a change.
    for (int slot = 0; slot < ShaderSlotCount; ++slot)
        padded = PadParallelTabs(block_, ShaderSlotTabs(slot).All(), GetName().str()) || padded;
    return padded;
}

void QuorvelPass::SendMessage(QuorvelMaterialMessage& message) {
    message.pass = this;
    SendUp(message);
}

int QuorvelPass::ChangeCode(ParamID id) const { return PassChangeCode(id); }

void QuorvelPass::ClaimMessage(QuorvelMaterialMessage& message) {
    // Only a message whose texture unit sits in one of this pass's slots is claimed; otherwise
    // message.pass keeps its value.
    if (message.textureUnit && SlotOf(message.textureUnit) >= 0) message.pass = this;
}

}  // namespace Quorvel
