/*
 * Reads the settings of a texture unit map, and of the render texture map a unit can hold, out of
 * their parameter blocks. The unit's settings stand once in macro lists as name and parameter id;
 * expanding a list with different macros yields the abstract getters, the getters that read the
 * block and the fields of the Values struct, so the three stay in step. A getter goes through the
 * private Reader() to a parameter, while ReadValues() gathers the settings in one pass.
 * GetRenderTexture() leads from a unit to the accessor of its render texture.
 */
#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

#include "settings/ObjectAccessor.h"
#include "settings/QuorvelMaterialAccessors.h"

class PBBitmap;

namespace Quorvel {

// Where a texture unit's texture comes from, as its TextureSource setting stores it.
enum TextureUnitSource {
    // The stored number is the position in this list, from BitmapSource = 0 to
    // ExternalTextureSource = 7. A new source must go at the end: put in earlier, it would shift
    // the numbers after it and change the meaning of stored settings.
    BitmapSource = 0, RenderTextureSource, ShadowTextureSource, FramesFromBaseName, FramesFromBitmaps,
    CubeFromBaseName, CubeFromFaces, ExternalTextureSource
};

// The letters are the macros applied to bool, int, float, text and colour settings. A colour macro
// must take three arguments, as in C(BorderColor, 39, 40), where the others take a name and an id.
#define QUORVEL_TEXTURE_UNIT_GETTERS(B, I, F, S, C)                                                    \
    S(ProcessingUnit, 0) I(TextureCoordinateSet, 5) S(ColorBlend, 8) S(ColorBlendSource1, 9)           \
    S(ColorBlendSource2, 10) F(ColorBlendAlpha, 11) C(ColorBlendManualColor1, 12, -1)                  \
    C(ColorBlendManualColor2, 13, -1) S(AlphaBlend, 14) S(AlphaBlendSource1, 15)                       \
    S(AlphaBlendSource2, 16) F(AlphaBlendAlpha, 17) F(AlphaBlendManualAlpha1, 18)                      \
    F(AlphaBlendManualAlpha2, 19) S(LayerBlendFallbackSource, 20) S(LayerBlendFallbackDestination, 21) \
    S(EnvironmentMapping, 34) B(LockUVWAddressingModes, 35) S(AddressingModeU, 36)                     \
    S(AddressingModeV, 37) S(AddressingModeW, 38) C(BorderColor, 39, 40) B(UseAdvancedFiltering, 41)   \
    S(FilteringMode, 42) S(MinificationFilteringMode, 43) S(MagnificationFilteringMode, 44)            \
    S(MipFilteringMode, 45) I(MaxAnisotropy, 46) F(MipMapBias, 47) F(TransformScrollU, 48)             \
    F(TransformScrollV, 49) F(TransformScaleU, 50) F(TransformScaleV, 51) F(TransformRotate, 52)       \
    F(TransformAnimationScrollU, 53) F(TransformAnimationScrollV, 54) F(TransformAnimationRotate, 55)

// Bitmap parameters give their file names. First what a bitmap unit uses, then the other sources' own.
#define QUORVEL_TEXTURE_UNIT_BITMAP_SOURCE_GETTERS(B, I, F, S, M)                 \
    I(TextureSource, 1) S(TextureNameAlias, 64) M(Bitmap, 2) B(IsAlphaTexture, 6) \
    S(PixelFormat, 7) S(TextureType, 4)
// A setting that bitmap units need too belongs in the list above: placed here, it would stay empty
// in their Values.
#define QUORVEL_TEXTURE_UNIT_OTHER_SOURCE_GETTERS(B, I, F, S, M)                                   \
    S(FramesFileBaseName, 24) I(FrameCount, 25) F(FramesDuration, 23) S(CubicTextureType, 26)      \
    S(CubicTextureFileBaseName, 27) M(CubicTextureFrontBitmap, 28) M(CubicTextureBackBitmap, 29)   \
    M(CubicTextureLeftBitmap, 30) M(CubicTextureRightBitmap, 31) M(CubicTextureUpBitmap, 32)       \
    M(CubicTextureDownBitmap, 33) S(ExternalSource, 62) S(ExternalParameters, 63)
#define QUORVEL_TEXTURE_UNIT_SOURCE_GETTERS(B, I, F, S, M)   \
    QUORVEL_TEXTURE_UNIT_BITMAP_SOURCE_GETTERS(B, I, F, S, M) \
    QUORVEL_TEXTURE_UNIT_OTHER_SOURCE_GETTERS(B, I, F, S, M)

#define QUORVEL_PURE_BITMAP(name, id) virtual wxString Get##name() const = 0;
// M(Bitmap, 2) becomes GetBitmap(), which returns Reader().ReadBitmapName(2).
#define QUORVEL_READ_BITMAP(name, id) wxString Get##name() const override { return Reader().ReadBitmapName(id); }
// A view owns no characters: the field is valid only while the storage behind it lives, and
// copying Values does not copy the text. The getters return a wxString of their own instead.
#define QUORVEL_VALUE_BITMAP(name, id) std::string_view name;

// Declared ahead because GetRenderTexture() names it as a return type; a caller of that method
// needs the full class below.
class QuorvelRenderTextureAccessor;

class QuorvelTextureUnitAccessorBase {
public:
    // Both types are numbers made from stored words, so a 0 may also stand for a word that was not
    // recognised.
    struct WaveformTransformAnimation {
        int transformType = 0;
        int waveType = 0;
        float base = 0.0f, frequency = 0.0f, phase = 0.0f, amplitude = 0.0f;
    };

    virtual ~QuorvelTextureUnitAccessorBase() = default;
    QUORVEL_TEXTURE_UNIT_GETTERS(QUORVEL_PURE_BOOL, QUORVEL_PURE_INT, QUORVEL_PURE_FLOAT, QUORVEL_PURE_TEXT,
                                 QUORVEL_PURE_COLOUR)
    virtual void GetWaveformTransformAnimations(std::vector<WaveformTransformAnimation>& animations) const = 0;
    // A bitmap entry added to the lists becomes a pure virtual here, so a deriving class that does
    // not expand the same lists stays abstract.
    QUORVEL_TEXTURE_UNIT_SOURCE_GETTERS(QUORVEL_PURE_BOOL, QUORVEL_PURE_INT, QUORVEL_PURE_FLOAT, QUORVEL_PURE_TEXT,
                                        QUORVEL_PURE_BITMAP)
    virtual void GetFrames(std::vector<wxString>& frames) const = 0;
};

class QuorvelTextureUnitAccessor : public QuorvelTextureUnitAccessorBase {
public:
    using WaveformTransformAnimation = QuorvelTextureUnitAccessorBase::WaveformTransformAnimation;

    // Every setting a getter above gives, read from the block at once (words and bitmap paths in UTF-8):
    // a conversion reads each one once. The other sources' own settings are read only for a unit whose
    // source is not a bitmap (0), and stay empty for one that is.
    struct Values {
        QUORVEL_TEXTURE_UNIT_GETTERS(QUORVEL_VALUE_BOOL, QUORVEL_VALUE_INT, QUORVEL_VALUE_FLOAT, QUORVEL_VALUE_TEXT,
                                     QUORVEL_VALUE_COLOUR)
        QUORVEL_TEXTURE_UNIT_SOURCE_GETTERS(QUORVEL_VALUE_BOOL, QUORVEL_VALUE_INT, QUORVEL_VALUE_FLOAT,
                                            QUORVEL_VALUE_TEXT, QUORVEL_VALUE_BITMAP)
    };

    // The map is not owned and must outlive the accessor; without an argument the accessor holds
    // none.
    explicit QuorvelTextureUnitAccessor(Texmap* unitMap = nullptr) : textureUnit(unitMap) {}
    Values ReadValues() const;
    QUORVEL_TEXTURE_UNIT_GETTERS(QUORVEL_READ_BOOL, QUORVEL_READ_INT, QUORVEL_READ_FLOAT, QUORVEL_READ_TEXT,
                                 QUORVEL_READ_COLOUR)
    // Type and wave words are compared exactly; an unknown word reads as 0.
    void GetWaveformTransformAnimations(std::vector<WaveformTransformAnimation>& animations) const override;
    // The bitmap getters do not look at the texture source: GetCubicTextureFrontBitmap() reads
    // parameter 28 even when the source is 0, where ReadValues() leaves that field empty.
    QUORVEL_TEXTURE_UNIT_SOURCE_GETTERS(QUORVEL_READ_BOOL, QUORVEL_READ_INT, QUORVEL_READ_FLOAT, QUORVEL_READ_TEXT,
                                        QUORVEL_READ_BITMAP)
    void GetFrames(std::vector<wxString>& frames) const override;

    wxString GetName() const;
    std::string GetNameUtf8() const { return MapNameUtf8(textureUnit); }
    // The render texture in the slot, or an accessor holding none.
    QuorvelRenderTextureAccessor GetRenderTexture() const;
    static wxString GetBitmapName(PBBitmap* bitmap);
    static int GetEnumMaps(int parameterId);

    Texmap* textureUnit;

private:
    // Returned by value and asked for anew by each bitmap getter, so no reader is kept between
    // calls.
    MaterialBlockReader Reader() const;
};

// Lets code read a render texture's settings without depending on the map that holds them.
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
    // These ids belong to the render texture's own block and must not be mixed with the unit's: 2
    // is the width here but the bitmap in a texture unit, and the texture type is 5 here but 4
    // there.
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

    // Not owned, and null in an accessor that holds no render texture.
    Texmap* renderTexture;

private:
    MaterialBlockReader Reader() const;
    // The table id is a parameter, so node lists kept in different tables can share one way of
    // reading; the nodes go into the caller's vector.
    void GetNodes(ParamID table, std::vector<ObjectAccessor>& objects) const;
};

}  // namespace Quorvel
