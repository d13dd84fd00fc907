#pragma once

#include <string>

#include "MaxSdk/SaveLoad.h"
#include "materials/QuorvelMaterialClass.h"
#include "materials/TextureFileRecord.h"

namespace Quorvel {

class QuorvelRenderTexture;

// One waveform transform animation: element i of the six parallel tabs 56 to 61.
struct WaveformTransformAnimation {
    std::string transformType;
    std::string waveType;
    float base = 0.0f, frequency = 0.0f, phase = 0.0f, amplitude = 0.0f;
};

// One OGRE texture unit of a plug-in material, as a texture map that renders nothing: its texture
// source, blending, addressing, filtering, transforms and animations. Its one sub-map slot holds a
// render texture.
class QuorvelTextureUnit : public QuorvelMaterialClass<Texmap> {
public:
    enum Param : ParamID {
        ProcessingUnit = 0, TextureSource, Bitmap, RenderTexture, TextureType, TextureCoordinateSet, IsAlphaTexture,
        PixelFormat, ColorBlend, ColorBlendSource1, ColorBlendSource2, ColorBlendAlpha, ColorBlendManualColor1,
        ColorBlendManualColor2, AlphaBlend, AlphaBlendSource1, AlphaBlendSource2, AlphaBlendAlpha,
        AlphaBlendManualAlpha1, AlphaBlendManualAlpha2, LayerBlendFallbackSource, LayerBlendFallbackDestination,
        Frames, FramesDuration, FramesFileBaseName, FrameCount, CubicTextureType, CubicTextureFileBaseName,
        CubicTextureFrontBitmap, CubicTextureBackBitmap, CubicTextureLeftBitmap, CubicTextureRightBitmap,
        CubicTextureUpBitmap, CubicTextureDownBitmap, EnvironmentMapping, LockUVWAddressingModes, AddressingModeU,
        AddressingModeV, AddressingModeW, BorderColor, BorderAlpha, UseAdvancedFiltering, FilteringMode,
        MinificationFilteringMode, MagnificationFilteringMode, MipFilteringMode, MaxAnisotropy, MipMapBias,
        TransformScrollU, TransformScrollV, TransformScaleU, TransformScaleV, TransformRotate,
        TransformAnimationScrollU, TransformAnimationScrollV, TransformAnimationRotate,
        WaveformTransformAnimationTypes, WaveformTransformAnimationWaveTypes, WaveformTransformAnimationBase,
        WaveformTransformAnimationFrequencies, WaveformTransformAnimationPhases,
        WaveformTransformAnimationAmplitudes, ExternalSource, ExternalParameters, TextureNameAlias
    };

    explicit QuorvelTextureUnit(bool loading = false);
    static ClassDesc2& Descriptor();

    Class_ID ClassID() override { return QuorvelTextureUnitClassID; }
    void GetClassName(TSTR& name) override { name = "Quorvel Texture Unit"; }
    void Reset() override;
    ReferenceTarget* Clone(RemapDir& remap) override;
    IOResult Load(ILoad* iload) override;
    // The bitmap, the frames and the six faces, in that order, then the render texture's files.
    // With FILE_ENUM_ACCESSOR_INTERFACE each is declared as a bitmap asset whose retargeting stores a
    // new bitmap with the new path in the same entry.
    void EnumAuxFiles(AssetEnumCallback& callback, DWORD flags) override;

    // Word parameters, read and stored at time 0.
    std::string GetWord(ParamID id) const;
    void SetWord(ParamID id, const std::string& word);
    std::string GetProcessingUnit() const { return GetWord(ProcessingUnit); }
    void SetProcessingUnit(const std::string& word, TimeValue = 0) { SetWord(ProcessingUnit, word); }
    std::string GetTextureType() const { return GetWord(TextureType); }
    void SetTextureType(const std::string& word, TimeValue = 0) { SetWord(TextureType, word); }
    std::string GetPixelFormat() const { return GetWord(PixelFormat); }
    void SetPixelFormat(const std::string& word, TimeValue = 0) { SetWord(PixelFormat, word); }
    std::string GetColorBlend() const { return GetWord(ColorBlend); }
    void SetColorBlend(const std::string& word, TimeValue = 0) { SetWord(ColorBlend, word); }
    std::string GetAlphaBlend() const { return GetWord(AlphaBlend); }
    void SetAlphaBlend(const std::string& word, TimeValue = 0) { SetWord(AlphaBlend, word); }
    std::string GetCubicTextureType() const { return GetWord(CubicTextureType); }
    void SetCubicTextureType(const std::string& word, TimeValue = 0) { SetWord(CubicTextureType, word); }
    std::string GetEnvironmentMapping() const { return GetWord(EnvironmentMapping); }
    void SetEnvironmentMapping(const std::string& word, TimeValue = 0) { SetWord(EnvironmentMapping, word); }
    std::string GetFilteringMode() const { return GetWord(FilteringMode); }
    void SetFilteringMode(const std::string& word, TimeValue = 0) { SetWord(FilteringMode, word); }

    // The render texture in the slot when it is one.
    QuorvelRenderTexture* GetRenderTexture();

    // Waveform animations: every operation touches the six tabs together, amplitudes last.
    void AddWaveformTransformAnimation(const WaveformTransformAnimation& animation, int index = -1);
    void SetWaveformTransformAnimation(const WaveformTransformAnimation& animation, int index, TimeValue t = 0);
    void RemoveWaveformTransformAnimation(int index);
    int GetWaveformTransformAnimationCount() const;
    WaveformTransformAnimation GetWaveformTransformAnimation(int index) const;

    void AddFrame(const std::string& fileName);
    std::string GetFrame(int index) const;
    void ReplaceFrame(int index, const std::string& fileName);

    // Stores each bitmap anew whose stored path resolves to itself, so the host loads its file again.
    void ReloadBitmaps();
    // The images the current texture source shows, as OGRE names them (bitmaps by file name, base
    // names as stored).
    TextureFileRecords GetActiveTextureImages() const;
    // Reloads in OGRE every texture of those images that OGRE has; the others are skipped.
    void ReloadActiveBitmaps() const;
    // Shows the file of a host Bitmap map: its channel (at most 6), source 0, "2D" and its file.
    void SetBitmapFromMap(Texmap* map);
    // Pads the waveform tabs to the longest with defaults, so they stay parallel; true when any was
    // short.
    bool PadWaveformTabs();

    void SendMessage(QuorvelMaterialMessage& message) override;
    int ChangeCode(ParamID id) const override;
    bool IsBeingCreated() const { return beingCreated_; }

protected:
    SubMapSlots Slots() const override { return {RenderTexture, -1, 1, "Render to Texture"}; }
    void ClaimMessage(QuorvelMaterialMessage& message) override;

private:
    class BitmapEntryAccessor;
    void ReportBitmap(ParamID id, int tabIndex, AssetEnumCallback& callback, DWORD flags);
    void StoreBitmap(ParamID id, int tabIndex, const std::string& fileName);
    bool beingCreated_ = false;
};

// Reloads a texture unit's bitmaps once the scene that holds it is loaded.
class QuorvelTextureUnitPostLoad : public PostLoadCallback {
public:
    explicit QuorvelTextureUnitPostLoad(QuorvelTextureUnit* unit) : unit_(unit) {}
    void proc(ILoad*) override;
    int Priority() override { return 5; }

private:
    QuorvelTextureUnit* unit_;
};

// The texture unit's accessor: besides sets, the tab changes of Frames and of the last waveform tab.
class QuorvelTextureUnitPBAccessor : public QuorvelClassPBAccessor {
public:
    void TabChanged(tab_changes change, std::vector<PB2Value>*, ReferenceMaker* owner, ParamID id, int tabIndex,
                    int count) override;
};

}  // namespace Quorvel
