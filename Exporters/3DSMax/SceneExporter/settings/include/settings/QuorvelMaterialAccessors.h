#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>
#include <vector>

#include "MaxSdk/Color.h"
#include "materials/QuorvelPass.h"
#include "settings/SettingsMixins.h"

class Mtl;
class MtlBase;
class Texmap;

namespace Quorvel {

class QuorvelTextureUnitAccessor;

// Typed reads of a plug-in material object's block at time 0 (tab index 0 unless named).
class MaterialBlockReader {
public:
    explicit MaterialBlockReader(IParamBlock2* block) : block_(block) {}
    bool ReadBool(ParamID id, int index = 0) const { return block_->GetInt(id, 0, index) != 0; }
    int ReadInt(ParamID id, int index = 0) const { return block_->GetInt(id, 0, index); }
    float ReadFloat(ParamID id, int index = 0) const { return block_->GetFloat(id, 0, index); }
    wxString ReadText(ParamID id, int index = 0) const;
    // The stored text as it is held, UTF-8; it stays valid until the value changes.
    std::string_view ReadWord(ParamID id, int index = 0) const;
    // Alpha from the alpha parameter, or 1 without one (-1).
    AColor ReadColour(ParamID id, ParamID alpha = -1) const;
    // The file name of a bitmap entry; empty for none. The path, as held, stays valid until the value changes.
    wxString ReadBitmapName(ParamID id, int index = 0) const;
    std::string_view ReadBitmapPath(ParamID id, int index = 0) const;

private:
    IParamBlock2* block_;
};

// A plug-in map's name in UTF-8, as GetName gives it: empty for no map and for a name that is no UTF-8.
std::string MapNameUtf8(MtlBase* map);

// Each group: the setting's name (its getter is Get + name), parameter id (colours: and alpha id).
#define QUORVEL_PASS_GETTERS(B, I, F, S, C)                                                      \
    B(EnableColorWrite, 2) C(Ambient, 3, 7) C(Diffuse, 4, 8) C(Specular, 6, 10)                  \
    C(Emissive, 5, 9) F(Shininess, 15) B(AmbientUseVertexColor, 11) B(DiffuseUseVertexColor, 12) \
    B(SpecularUseVertexColor, 14) B(EmissiveUseVertexColor, 13) B(EnableFogOverride, 30)         \
    C(FogColor, 32, -1) S(FogFunction, 31) F(FogStart, 33) F(FogEnd, 34) F(FogDensity, 35)       \
    S(PolygonMode, 16) S(Shading, 17) S(SourceBlend, 18) S(DestinationBlend, 19)                 \
    S(HardwareCull, 20) S(SoftwareCull, 21) B(EnablePointSprites, 22) F(PointSpritesSize, 24)    \
    F(PointSpritesMinSize, 25) F(PointSpritesMaxSize, 26) B(AttenuatePointSprites, 23)           \
    F(PointSpritesConstantAttenuation, 27) F(PointSpritesLinearAttenuation, 28)                  \
    F(PointSpritesQuadraticAttenuation, 29) B(EnableDepthCheck, 36) B(EnableDepthWrite, 37)      \
    F(DepthBias, 38) F(DepthSlopeBias, 39) S(DepthFunction, 40) S(AlphaRejectionFunction, 41)    \
    I(AlphaRejectionValue, 42) B(EnableLighting, 43) I(StartLight, 44) I(MaxLights, 45)          \
    S(IterationType, 46) I(IterationCount, 47) S(IterationPerLightType, 48)                      \
    I(LightCountPerIteration, 49) S(SupportedLightType, 50) F(IterationDepthBias, 97)            \
    B(EnableAlphaToCoverage, 98) B(EnableLightScissor, 99) B(EnableLightClipPlanes, 100)         \
    S(IlluminationStage, 101) B(NormalizeNormals, 102) B(EnableTransparentSorting, 103)          \
    B(PolygonModeOverrideable, 104)

// Each program slot: its name part and its slot number.
#define QUORVEL_PASS_SHADERS(X) \
    X(VertexShader, 0) X(PixelShader, 1) X(ShadowCasterVertexShader, 2) X(ShadowReceiverVertexShader, 3) \
    X(ShadowReceiverPixelShader, 4)

#define QUORVEL_PURE_BOOL(name, id) virtual bool Get##name() const = 0;
#define QUORVEL_PURE_INT(name, id) virtual int Get##name() const = 0;
#define QUORVEL_PURE_FLOAT(name, id) virtual float Get##name() const = 0;
#define QUORVEL_PURE_TEXT(name, id) virtual wxString Get##name() const = 0;
#define QUORVEL_PURE_COLOUR(name, id, alpha) virtual AColor Get##name() const = 0;
#define QUORVEL_READ_BOOL(name, id) bool Get##name() const override { return Reader().ReadBool(id); }
#define QUORVEL_READ_INT(name, id) int Get##name() const override { return Reader().ReadInt(id); }
#define QUORVEL_READ_FLOAT(name, id) float Get##name() const override { return Reader().ReadFloat(id); }
#define QUORVEL_READ_TEXT(name, id) wxString Get##name() const override { return Reader().ReadText(id); }
#define QUORVEL_READ_COLOUR(name, id, alpha) AColor Get##name() const override { return Reader().ReadColour(id, alpha); }
// The same settings as plain fields, words in UTF-8 as the block holds them: views valid while the
// block's values stay unchanged, which holds through one conversion (a conversion never writes).
#define QUORVEL_VALUE_BOOL(name, id) bool name = false;
#define QUORVEL_VALUE_INT(name, id) int name = 0;
#define QUORVEL_VALUE_FLOAT(name, id) float name = 0.0f;
#define QUORVEL_VALUE_TEXT(name, id) std::string_view name;
#define QUORVEL_VALUE_COLOUR(name, id, alpha) AColor name;
#define QUORVEL_VALUE_SHADER(Name, slot) bool Enable##Name = false; std::string_view Name;

#define QUORVEL_PURE_SHADER(Name, slot)                                                 \
    virtual bool GetEnable##Name() const = 0;                                           \
    virtual wxString Get##Name() const = 0;                                             \
    virtual void Set##Name(wxString program) = 0;                                       \
    virtual void Get##Name##Parameters(std::vector<ShaderParameter>& parameters) const = 0;
#define QUORVEL_READ_SHADER(Name, slot)                                                                 \
    bool GetEnable##Name() const override { return Reader().ReadBool(ShaderSlotFirstId(slot)); }        \
    wxString Get##Name() const override { return Reader().ReadText(ShaderSlotFirstId(slot) + 1); }      \
    void Set##Name(wxString program) override { SetProgram(slot, program); }                            \
    void Get##Name##Parameters(std::vector<ShaderParameter>& parameters) const override {               \
        pass->GetShaderParameters(parameters, ShaderSlotTabs(slot));                                    \
    }

class QuorvelMaterialAccessorBase : public UserDataSettingsAccessor, public ExtendedValueAccessor {
public:
    virtual bool GetExportMaterial() const = 0;
    virtual bool GetExportToSeparateFile() const = 0;
    virtual bool GetReceiveShadows() const = 0;
    virtual bool GetTransparencyCastShadows() const = 0;
    virtual bool GetTechniquesAreLODs() const = 0;
    virtual bool GetExportNotes() const = 0;
    virtual wxString GetNotes() const = 0;
    virtual void Reserved() {}
};

class QuorvelTechniqueAccessor;

// A read view of a plug-in material; the user data and extended values are also written.
class QuorvelMaterialAccessor : public QuorvelMaterialAccessorBase {
public:
    struct TechniqueEntry;

    explicit QuorvelMaterialAccessor(Mtl* plugInMaterial = nullptr) : material(plugInMaterial) {}
    static constexpr SettingsMixinIds MixinIds{12, 13, 14, 15, 16};
    QUORVEL_SETTINGS_MIXINS(MixinIds)
    bool GetExportMaterial() const override { return Reader().ReadBool(0); }
    bool GetExportToSeparateFile() const override { return Reader().ReadBool(1); }
    bool GetReceiveShadows() const override { return Reader().ReadBool(2); }
    bool GetTransparencyCastShadows() const override { return Reader().ReadBool(3); }
    bool GetTechniquesAreLODs() const override { return Reader().ReadBool(4); }
    bool GetExportNotes() const override { return Reader().ReadBool(10); }
    wxString GetNotes() const override { return Reader().ReadText(9); }

    wxString GetName() const;
    // The enabled techniques in slot order, each with its distance.
    void GetTechniques(std::vector<TechniqueEntry>& techniques) const;
    static int GetEnumMaps(int parameterId);

    Mtl* material;

private:
    IParamBlock2* MixinBlock() const;
    MaterialBlockReader Reader() const { return MaterialBlockReader(MixinBlock()); }
};

class QuorvelTechniqueAccessorBase {
public:
    virtual ~QuorvelTechniqueAccessorBase() = default;
    virtual wxString GetScheme() const = 0;
};

class QuorvelPassAccessor;

class QuorvelTechniqueAccessor : public QuorvelTechniqueAccessorBase {
public:
    explicit QuorvelTechniqueAccessor(Texmap* techniqueMap = nullptr) : technique(techniqueMap) {}
    wxString GetScheme() const override;
    wxString GetName() const;
    std::string GetNameUtf8() const;
    // The enabled passes in slot order.
    void GetPasses(std::vector<QuorvelPassAccessor>& passes) const;
    static int GetEnumMaps(int parameterId);

    Texmap* technique;
};

struct QuorvelMaterialAccessor::TechniqueEntry {
    QuorvelTechniqueAccessor technique;
    float lodDistance = 0.0f;
};

class QuorvelPassAccessorBase {
public:
    virtual ~QuorvelPassAccessorBase() = default;
    QUORVEL_PASS_GETTERS(QUORVEL_PURE_BOOL, QUORVEL_PURE_INT, QUORVEL_PURE_FLOAT, QUORVEL_PURE_TEXT, QUORVEL_PURE_COLOUR)
    QUORVEL_PASS_SHADERS(QUORVEL_PURE_SHADER)
};

class QuorvelPassAccessor : public QuorvelPassAccessorBase {
public:
    // Every setting a getter gives, read from the block at once: a conversion reads each one once.
    struct Values {
        QUORVEL_PASS_GETTERS(QUORVEL_VALUE_BOOL, QUORVEL_VALUE_INT, QUORVEL_VALUE_FLOAT, QUORVEL_VALUE_TEXT,
                             QUORVEL_VALUE_COLOUR)
        QUORVEL_PASS_SHADERS(QUORVEL_VALUE_SHADER)
    };

    explicit QuorvelPassAccessor(Texmap* passMap = nullptr) : pass(static_cast<QuorvelPass*>(passMap)) {}
    QUORVEL_PASS_GETTERS(QUORVEL_READ_BOOL, QUORVEL_READ_INT, QUORVEL_READ_FLOAT, QUORVEL_READ_TEXT, QUORVEL_READ_COLOUR)
    QUORVEL_PASS_SHADERS(QUORVEL_READ_SHADER)

    Values ReadValues() const;
    wxString GetName() const;
    std::string GetNameUtf8() const;
    // The enabled texture units in slot order.
    void GetTextureUnits(std::vector<QuorvelTextureUnitAccessor>& units) const;
    static int GetEnumMaps(int parameterId);

    QuorvelPass* pass;

private:
    MaterialBlockReader Reader() const { return MaterialBlockReader(pass->Block()); }
    // Stores the program name through the block, so a pass shown live follows.
    void SetProgram(int slot, const wxString& program);
};

}  // namespace Quorvel
