#pragma once

#include <wx/string.h>

#include <vector>

#include "settings/ObjectAccessor.h"
#include "settings/QuorvelMaterialAccessors.h"

class PBBitmap;

namespace Quorvel {

#define QUORVEL_TEXTURE_UNIT_GETTERS(B, I, F, S, C)                                                          \
    S(GetProcessingUnit, 0) I(GetTextureCoordinateSet, 5) S(GetColorBlend, 8) S(GetColorBlendSource1, 9)     \
    S(GetColorBlendSource2, 10) F(GetColorBlendAlpha, 11) C(GetColorBlendManualColor1, 12, -1)              \
    C(GetColorBlendManualColor2, 13, -1) S(GetAlphaBlend, 14) S(GetAlphaBlendSource1, 15)                    \
    S(GetAlphaBlendSource2, 16) F(GetAlphaBlendAlpha, 17) F(GetAlphaBlendManualAlpha1, 18)                   \
    F(GetAlphaBlendManualAlpha2, 19) S(GetLayerBlendFallbackSource, 20) S(GetLayerBlendFallbackDestination, 21) \
    S(GetEnvironmentMapping, 34) B(GetLockUVWAddressingModes, 35) S(GetAddressingModeU, 36)                  \
    S(GetAddressingModeV, 37) S(GetAddressingModeW, 38) C(GetBorderColor, 39, 40) B(GetUseAdvancedFiltering, 41) \
    S(GetFilteringMode, 42) S(GetMinificationFilteringMode, 43) S(GetMagnificationFilteringMode, 44)         \
    S(GetMipFilteringMode, 45) I(GetMaxAnisotropy, 46) F(GetMipMapBias, 47) F(GetTransformScrollU, 48)       \
    F(GetTransformScrollV, 49) F(GetTransformScaleU, 50) F(GetTransformScaleV, 51) F(GetTransformRotate, 52) \
    F(GetTransformAnimationScrollU, 53) F(GetTransformAnimationScrollV, 54) F(GetTransformAnimationRotate, 55)

// Bitmap parameters give their file names.
#define QUORVEL_TEXTURE_UNIT_SOURCE_GETTERS(B, I, F, S, M)                                                  \
    I(GetTextureSource, 1) S(GetTextureNameAlias, 64) M(GetBitmap, 2) B(GetIsAlphaTexture, 6)               \
    S(GetPixelFormat, 7) S(GetTextureType, 4) S(GetFramesFileBaseName, 24) I(GetFrameCount, 25)             \
    F(GetFramesDuration, 23) S(GetCubicTextureType, 26) S(GetCubicTextureFileBaseName, 27)                  \
    M(GetCubicTextureFrontBitmap, 28) M(GetCubicTextureBackBitmap, 29) M(GetCubicTextureLeftBitmap, 30)     \
    M(GetCubicTextureRightBitmap, 31) M(GetCubicTextureUpBitmap, 32) M(GetCubicTextureDownBitmap, 33)       \
    S(GetExternalSource, 62) S(GetExternalParameters, 63)

#define QUORVEL_PURE_BITMAP(name, id) virtual wxString name() const = 0;
#define QUORVEL_READ_BITMAP(name, id) wxString name() const override { return Reader().ReadBitmapName(id); }

class QuorvelRenderTextureAccessor;

class QuorvelTextureUnitAccessorBase {
public:
    struct WaveformTransformAnimation {
        int transformType = 0;
        int waveType = 0;
        float base = 0.0f, frequency = 0.0f, phase = 0.0f, amplitude = 0.0f;
    };

    virtual ~QuorvelTextureUnitAccessorBase() = default;
    QUORVEL_TEXTURE_UNIT_GETTERS(QUORVEL_PURE_BOOL, QUORVEL_PURE_INT, QUORVEL_PURE_FLOAT, QUORVEL_PURE_TEXT,
                                 QUORVEL_PURE_COLOUR)
    virtual void GetWaveformTransformAnimations(std::vector<WaveformTransformAnimation>& animations) const = 0;
    QUORVEL_TEXTURE_UNIT_SOURCE_GETTERS(QUORVEL_PURE_BOOL, QUORVEL_PURE_INT, QUORVEL_PURE_FLOAT, QUORVEL_PURE_TEXT,
                                        QUORVEL_PURE_BITMAP)
    virtual void GetFrames(std::vector<wxString>& frames) const = 0;
};

class QuorvelTextureUnitAccessor : public QuorvelTextureUnitAccessorBase {
public:
    using WaveformTransformAnimation = QuorvelTextureUnitAccessorBase::WaveformTransformAnimation;

    explicit QuorvelTextureUnitAccessor(Texmap* unitMap = nullptr) : textureUnit(unitMap) {}
    QUORVEL_TEXTURE_UNIT_GETTERS(QUORVEL_READ_BOOL, QUORVEL_READ_INT, QUORVEL_READ_FLOAT, QUORVEL_READ_TEXT,
                                 QUORVEL_READ_COLOUR)
    // Type and wave words are compared exactly; an unknown word reads as 0.
    void GetWaveformTransformAnimations(std::vector<WaveformTransformAnimation>& animations) const override;
    QUORVEL_TEXTURE_UNIT_SOURCE_GETTERS(QUORVEL_READ_BOOL, QUORVEL_READ_INT, QUORVEL_READ_FLOAT, QUORVEL_READ_TEXT,
                                        QUORVEL_READ_BITMAP)
    void GetFrames(std::vector<wxString>& frames) const override;

    wxString GetName() const;
    // The render texture in the slot, or an accessor holding none.
    QuorvelRenderTextureAccessor GetRenderTexture() const;
    static wxString GetBitmapName(PBBitmap* bitmap);
    static int GetEnumMaps(int parameterId);

    Texmap* textureUnit;

private:
    MaterialBlockReader Reader() const;
};

class QuorvelRenderTextureAccessorBase {
public:
    virtual ~QuorvelRenderTextureAccessorBase() = default;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual wxString GetPixelFormat() const = 0;
    virtual wxString GetTextureType() const = 0;
    virtual ObjectAccessor GetCamera() const = 0;
    virtual wxString GetScheme() const = 0;
    virtual bool GetClearEveryFrame() const = 0;
    virtual bool GetAutoUpdate() const = 0;
    virtual bool GetHideRenderObjectDuringRender() const = 0;
    virtual AColor GetBackgroundColor() const = 0;
    virtual ObjectAccessor GetRenderObject() const = 0;
    virtual void GetHiddenObjects(std::vector<ObjectAccessor>& objects) const = 0;
    virtual void GetExclusiveObjects(std::vector<ObjectAccessor>& objects) const = 0;
};

class QuorvelRenderTextureAccessor : public QuorvelRenderTextureAccessorBase {
public:
    explicit QuorvelRenderTextureAccessor(Texmap* renderTextureMap = nullptr) : renderTexture(renderTextureMap) {}
    int GetWidth() const override { return Reader().ReadInt(2); }
    int GetHeight() const override { return Reader().ReadInt(3); }
    wxString GetPixelFormat() const override { return Reader().ReadText(4); }
    wxString GetTextureType() const override { return Reader().ReadText(5); }
    ObjectAccessor GetCamera() const override;
    wxString GetScheme() const override { return Reader().ReadText(11); }
    bool GetClearEveryFrame() const override { return Reader().ReadBool(7); }
    bool GetAutoUpdate() const override { return Reader().ReadBool(8); }
    bool GetHideRenderObjectDuringRender() const override { return Reader().ReadBool(13); }
    // Source 0: the scene's background at time 0; otherwise the custom colour. Alpha 1.
    AColor GetBackgroundColor() const override;
    // The node named by the render object text; a null node for an empty or unknown name.
    ObjectAccessor GetRenderObject() const override;
    void GetHiddenObjects(std::vector<ObjectAccessor>& objects) const override;
    void GetExclusiveObjects(std::vector<ObjectAccessor>& objects) const override;

    wxString GetName() const;
    static int GetEnumMaps(int parameterId);

    Texmap* renderTexture;

private:
    MaterialBlockReader Reader() const;
    void GetNodes(ParamID table, std::vector<ObjectAccessor>& objects) const;
};

}  // namespace Quorvel
