/*
 * Holds a texture unit's settings, bitmaps and waveform animations in a parameter block. Bitmaps
 * live in a single entry, a tab of frames and six cube face entries; asset enumeration and
 * reloading visit all of them, while TextureSource decides which count as active. A waveform
 * animation is one row across six parallel tabs, which have to stay equally long. After loading, a
 * callback pads those tabs and then reloads the bitmaps. Later changes to the frames or the
 * waveforms are turned into parameter messages by the block accessor.
 */
#include "materials/QuorvelTextureUnit.h"

#include <OgreResourceGroupManager.h>
#include <OgreTextureManager.h>

#include <algorithm>

#include "MaxSdk/AssetEnum.h"
#include "MaxSdk/MapPaths.h"
#include "materials/MaterialChangeCodes.h"
#include "materials/MaterialNames.h"
#include "materials/MaterialRollups.h"
#include "materials/ParallelTabs.h"
#include "materials/QuorvelRenderTexture.h"

namespace Quorvel {

namespace {

// The six parallel waveform tabs in id order; amplitudes last, as the messages expect.
const ParamID WaveformTabs[] = {
    QuorvelTextureUnit::WaveformTransformAnimationTypes, QuorvelTextureUnit::WaveformTransformAnimationWaveTypes,
    QuorvelTextureUnit::WaveformTransformAnimationBase, QuorvelTextureUnit::WaveformTransformAnimationFrequencies,
    QuorvelTextureUnit::WaveformTransformAnimationPhases, QuorvelTextureUnit::WaveformTransformAnimationAmplitudes};

// The bitmap entries that name files: Bitmap, every frame, then the six faces.
std::vector<std::pair<ParamID, int>> BitmapEntries(IParamBlock2* block) {
    std::vector<std::pair<ParamID, int>> entries{{QuorvelTextureUnit::Bitmap, 0}};
    for (int k = 0; k < block->Count(QuorvelTextureUnit::Frames); ++k) entries.emplace_back(QuorvelTextureUnit::Frames, k);
    // Relies on the six face ids being consecutive, with front first and down last; the other
    // loops over the faces do the same.
    for (ParamID face = QuorvelTextureUnit::CubicTextureFrontBitmap; face <= QuorvelTextureUnit::CubicTextureDownBitmap; ++face)
        entries.emplace_back(face, 0);
    return entries;
}

// Overwrites one row, which must already exist in all six tabs. The indices follow the order of
// WaveformTabs, so a change to that array has to be repeated here and in the methods that insert
// and read rows.
void StoreWaveformValues(IParamBlock2* block, const WaveformTransformAnimation& animation, int index) {
    block->SetValue(WaveformTabs[0], 0, animation.transformType.c_str(), index);
    block->SetValue(WaveformTabs[1], 0, animation.waveType.c_str(), index);
    block->SetValue(WaveformTabs[2], 0, animation.base, index);
    block->SetValue(WaveformTabs[3], 0, animation.frequency, index);
    block->SetValue(WaveformTabs[4], 0, animation.phase, index);
    block->SetValue(WaveformTabs[5], 0, animation.amplitude, index);
}

}  // namespace

QuorvelTextureUnit::QuorvelTextureUnit(bool loading) {
    if (loading) return;
    BuildBlock(Descriptor());
    beingCreated_ = true;
    Reset();
    beingCreated_ = false;
}

void QuorvelTextureUnit::Reset() {
    // The renderer draws nothing from a half-reset block.
    RunWithRendererLocked([this] {
        ResetBlock(Descriptor(), true);
        const std::pair<ParamID, const char*> words[] = {
            {TextureType, "2D"},          {ColorBlend, "Modulate"},          {ColorBlendSource1, "Texture"},
            {ColorBlendSource2, "Current"}, {AlphaBlend, "Modulate"},        {AlphaBlendSource1, "Texture"},
            {AlphaBlendSource2, "Current"}, {LayerBlendFallbackSource, "One"}, {LayerBlendFallbackDestination, "Zero"},
            {AddressingModeU, "Wrap"},    {AddressingModeV, "Wrap"},         {AddressingModeW, "Wrap"},
            {FilteringMode, "Trilinear"}, {MinificationFilteringMode, "Linear"},
            {MagnificationFilteringMode, "Linear"}, {MipFilteringMode, "Linear"}};
        // The words are written after ResetBlock so that the reset does not undo them.
        for (const auto& word : words) SetWord(word.first, word.second);
    });
    if (!beingCreated_) RefreshOpenRollupsOf(this);
}

ReferenceTarget* QuorvelTextureUnit::Clone(RemapDir& remap) { return CloneInto(new QuorvelTextureUnit(), remap); }

IOResult QuorvelTextureUnit::Load(ILoad* iload) {
    // The callback is not kept anywhere on this side; it deletes itself at the end of proc.
    if (iload) iload->RegisterPostLoadCallback(new QuorvelTextureUnitPostLoad(this));
    return IO_OK;
}

// One bitmap entry of the unit's block.
class QuorvelTextureUnit::BitmapEntryAccessor : public IAssetAccessor {
public:
    BitmapEntryAccessor(QuorvelTextureUnit& unit, ParamID id, int tabIndex) : unit_(unit), id_(id), tabIndex_(tabIndex) {}
    AssetType GetAssetType() const override { return kBitmapAsset; }
    std::string GetPath() const override {
        PBBitmap* bitmap = unit_.block_->GetBitmap(id_, 0, tabIndex_);
        // An entry without a bitmap gives an empty path.
        return bitmap ? bitmap->bi.Name() : std::string();
    }
    bool SetPath(const std::string& path) override {
        // Replaces the entry's bitmap with one made from the new path. Success is reported without
        // checking that the file exists.
        unit_.StoreBitmap(id_, tabIndex_, path);
        return true;
    }

private:
    QuorvelTextureUnit& unit_;
    ParamID id_;
    int tabIndex_;
};

void QuorvelTextureUnit::ReportBitmap(ParamID id, int tabIndex, AssetEnumCallback& callback, DWORD flags) {
    PBBitmap* bitmap = block_->GetBitmap(id, 0, tabIndex);
    if (!bitmap) return;
    // The stand-in host's convention for bitmap assets: declared alone, without the bitmap's own
    // file enumeration.
    auto* declarations = flags & FILE_ENUM_ACCESSOR_INTERFACE ? dynamic_cast<IEnumAuxAssetsCallback*>(&callback) : nullptr;
    // Declaring takes both the flag and a callback that implements the auxiliary asset interface;
    // if either is missing, the bitmap lists its files itself.
    if (declarations) {
        // The accessor is a local that refers to this unit, so a callback must not keep a pointer
        // to it after DeclareAsset returns.
        BitmapEntryAccessor accessor(*this, id, tabIndex);
        declarations->DeclareAsset(accessor);
    } else {
        bitmap->bi.EnumAuxFiles(callback, flags);
    }
}

void QuorvelTextureUnit::EnumAuxFiles(AssetEnumCallback& callback, DWORD flags) {
    // When the caller asks for the check, a unit marked with A_WORK1 is skipped whole, including
    // what the base class would enumerate.
    if ((flags & FILE_ENUM_CHECK_AWORK1) && TestAFlag(A_WORK1)) return;
    ReportBitmap(Bitmap, 0, callback, flags);
    for (int k = 0; k < block_->Count(Frames); ++k) ReportBitmap(Frames, k, callback, flags);
    for (ParamID face = CubicTextureFrontBitmap; face <= CubicTextureDownBitmap; ++face) ReportBitmap(face, 0, callback, flags);
    QuorvelMaterialClass<Texmap>::EnumAuxFiles(callback, flags);
}

std::string QuorvelTextureUnit::GetWord(ParamID id) const { return ReadWord(block_, id); }
void QuorvelTextureUnit::SetWord(ParamID id, const std::string& word) { StoreWord(block_, id, word); }

QuorvelRenderTexture* QuorvelTextureUnit::GetRenderTexture() {
    // Only slot 0 is looked at; the result is null when it holds no render texture.
    return static_cast<QuorvelRenderTexture*>(SlotMapOfClass(0, QuorvelRenderTextureClassID));
}

void QuorvelTextureUnit::AddWaveformTransformAnimation(const WaveformTransformAnimation& animation, int) {
    // The row goes at the end, as the position argument is unused. The count is taken once, before
    // the first insert, because that insert already lengthens the tab being counted.
    int n = block_->Count(WaveformTabs[0]);
    const TCHAR* words[] = {animation.transformType.c_str(), animation.waveType.c_str()};
    float numbers[] = {animation.base, animation.frequency, animation.phase, animation.amplitude};
    for (int k = 0; k < 2; ++k) block_->Insert(WaveformTabs[k], n, 1, &words[k]);
    // The four numbers fill tabs 2 to 5, amplitude last. TabChanged reacts to the amplitude tab
    // alone among the six, so its message goes out when the row is complete.
    for (int k = 0; k < 4; ++k) block_->Insert(WaveformTabs[k + 2], n, 1, &numbers[k]);
}

void QuorvelTextureUnit::SetWaveformTransformAnimation(const WaveformTransformAnimation& animation, int index, TimeValue) {
    StoreWaveformValues(block_, animation, index);
}

void QuorvelTextureUnit::RemoveWaveformTransformAnimation(int index) {
    // The row is removed from all six tabs to keep the others aligned. Amplitudes again come last,
    // so the message is sent once each tab has shrunk.
    for (ParamID tab : WaveformTabs) block_->Delete(tab, index, 1);
}

int QuorvelTextureUnit::GetWaveformTransformAnimationCount() const { return block_->Count(WaveformTabs[0]); }

WaveformTransformAnimation QuorvelTextureUnit::GetWaveformTransformAnimation(int index) const {
    WaveformTransformAnimation animation;
    animation.transformType = ReadWord(block_, WaveformTabs[0], index);
    animation.waveType = ReadWord(block_, WaveformTabs[1], index);
    animation.base = block_->GetFloat(WaveformTabs[2], 0, index);
    animation.frequency = block_->GetFloat(WaveformTabs[3], 0, index);
    animation.phase = block_->GetFloat(WaveformTabs[4], 0, index);
    animation.amplitude = block_->GetFloat(WaveformTabs[5], 0, index);
    return animation;
}

void QuorvelTextureUnit::StoreBitmap(ParamID id, int tabIndex, const std::string& fileName) {
    PBBitmap bitmap{BitmapInfo(fileName.c_str())};
    block_->SetValue(id, 0, &bitmap, tabIndex);
}

void QuorvelTextureUnit::AddFrame(const std::string& fileName) {
    PBBitmap bitmap{BitmapInfo(fileName.c_str())};
    // Insert takes an array of elements, and the elements of this tab are bitmap pointers, hence
    // the pointer to a pointer.
    PBBitmap* frame = &bitmap;
    block_->Insert(Frames, block_->Count(Frames), 1, &frame);
}

std::string QuorvelTextureUnit::GetFrame(int index) const {
    PBBitmap* bitmap = block_->GetBitmap(Frames, 0, index);
    return bitmap ? bitmap->bi.Name() : "";
}

void QuorvelTextureUnit::ReplaceFrame(int index, const std::string& fileName) { StoreBitmap(Frames, index, fileName); }

void QuorvelTextureUnit::ReloadBitmaps() {
    for (const auto& entry : BitmapEntries(block_)) {
        PBBitmap* bitmap = block_->GetBitmap(entry.first, 0, entry.second);
        if (!bitmap) continue;
        // The lookup works on a copy because it may rewrite the name, and the block's own path has
        // to stay as it is.
        BitmapInfo resolved = bitmap->bi;
        std::string stored = bitmap->bi.Name();
        // The entry is stored again only if the file is found and its name comes back unchanged; a
        // path that resolves to a different one keeps its stored form. Since stored is a separate
        // string, it remains valid while the entry it came from is replaced.
        if (BMMGetFullFilename(&resolved) && stored == resolved.Name()) StoreBitmap(entry.first, entry.second, stored);
    }
}

TextureFileRecords QuorvelTextureUnit::GetActiveTextureImages() const {
    TextureFileRecords images;
    const auto addFile = [&](ParamID id, int tabIndex) {
        const std::string path = ReadBitmapPath(block_, id, tabIndex);
        // An entry without a path adds no record. Records made here carry the file name without
        // its folder.
        if (!path.empty()) images.insert({FileNameOf(path), TextureFileRecord::SingleImage, 0});
    };
    // Source 0 uses the single bitmap, 3 a base name with a frame count, 4 the list of frames, 5 a
    // base name for cube faces and 6 six separate face bitmaps. Other values give an empty result.
    switch (block_->GetInt(TextureSource, 0)) {
    case 0: addFile(Bitmap, 0); break;
    case 3: {
        const std::string base = GetWord(FramesFileBaseName);
        if (!base.empty()) images.insert({base, TextureFileRecord::Frames, block_->GetInt(FrameCount, 0)});
        break;
    }
    case 4:
        for (int i = 0; i < block_->Count(Frames); ++i) addFile(Frames, i);
        break;
    case 5: {
        const std::string base = GetWord(CubicTextureFileBaseName);
        if (!base.empty()) images.insert({base, TextureFileRecord::CubeFaces, 0});
        break;
    }
    case 6:
        // A cube needs all its faces: if one of the six has no path, no record is returned, not
        // even for the other five.
        for (ParamID face = CubicTextureFrontBitmap; face <= CubicTextureDownBitmap; ++face)
            if (ReadBitmapPath(block_, face).empty()) return images;
        for (ParamID face = CubicTextureFrontBitmap; face <= CubicTextureDownBitmap; ++face) addFile(face, 0);
        break;
    default: break;
    }
    return images;
}

void QuorvelTextureUnit::ReloadActiveBitmaps() const {
    auto* textures = Ogre::TextureManager::getSingletonPtr();
    // The singleton is null while Ogre has no texture manager, and then there is nothing to
    // reload.
    if (!textures) return;
    std::vector<std::string> names;
    for (const TextureFileRecord& image : GetActiveTextureImages()) {
        BuildTextureImageFileNames(image, names);
        for (const std::string& name : names) {
            if (name.empty()) continue;
            Ogre::TexturePtr texture =
                textures->getByName(name, Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
            // Only textures the manager already knows are reloaded; looking one up by name does
            // not create it.
            if (texture) texture->reload();
        }
    }
}

void QuorvelTextureUnit::SetBitmapFromMap(Texmap* map) {
    auto* bitmap = dynamic_cast<BitmapTex*>(map);
    // Anything other than a BitmapTex, null included, leaves the unit unchanged.
    if (!bitmap) return;
    // Channels above 6 are clamped: 9 becomes 6, while 2 stays 2.
    block_->SetValue(TextureCoordinateSet, 0, std::min(bitmap->GetMapChannel(), 6));
    // Source 0 stands for the single Bitmap entry, so the file stored below becomes the active
    // image.
    block_->SetValue(TextureSource, 0, 0);
    SetTextureType("2D");
    StoreBitmap(Bitmap, 0, bitmap->GetMapName());
}

bool QuorvelTextureUnit::PadWaveformTabs() {
    return PadParallelTabs(block_, std::vector<ParamID>(std::begin(WaveformTabs), std::end(WaveformTabs)),
                           GetName().str());
}

void QuorvelTextureUnit::SendMessage(QuorvelMaterialMessage& message) {
    message.textureUnit = this;
    SendUp(message);
}

int QuorvelTextureUnit::ChangeCode(ParamID id) const { return TextureUnitChangeCode(id); }

void QuorvelTextureUnit::ClaimMessage(QuorvelMaterialMessage& message) {
    // The null check has to come first: a unit without a render texture also gets null from
    // GetRenderTexture and would otherwise claim messages that name no render texture.
    if (message.renderTexture && GetRenderTexture() == message.renderTexture) message.textureUnit = this;
}

void QuorvelTextureUnitPostLoad::proc(ILoad*) {
    unit_->PadWaveformTabs();
    unit_->ReloadBitmaps();
    delete this;
}

void QuorvelTextureUnitPBAccessor::TabChanged(tab_changes change, std::vector<PB2Value>*, ReferenceMaker* owner,
                                              ParamID id, int tabIndex, int) {
    // Of the waveform tabs only the amplitudes are reported, so inserting or deleting a row across
    // six tabs yields one message instead of six.
    if (id != QuorvelTextureUnit::Frames && id != QuorvelTextureUnit::WaveformTransformAnimationAmplitudes) return;
    auto* unit = dynamic_cast<QuorvelTextureUnit*>(owner);
    if (!unit) return;
    // Any change that is not an insert, deletion included, is reported as an edit.
    int kind = change == tab_insert ? QuorvelMaterialMessage::TabInserted : QuorvelMaterialMessage::TabEdited;
    unit->SendParameterMessage(kind, id, tabIndex);
}

}  // namespace Quorvel
