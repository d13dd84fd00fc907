#pragma once

#include <wx/string.h>

#include <vector>

#include "MaxSdk/Color.h"
#include "materials/QuorvelPass.h"
#include "settings/SettingsMixins.h"

class Mtl;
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
    // Alpha from the alpha parameter, or 1 without one (-1).
    AColor ReadColour(ParamID id, ParamID alpha = -1) const;
    // The file name of a bitmap entry; empty for none.
    wxString ReadBitmapName(ParamID id, int index = 0) const;

private:
    IParamBlock2* block_;
};

// Each group: getter name, parameter id (colours: and alpha id).
#define QUORVEL_PASS_GETTERS(B, I, F, S, C)                                                                  \
    B(GetEnableColorWrite, 2) C(GetAmbient, 3, 7) C(GetDiffuse, 4, 8) C(GetSpecular, 6, 10)                  \
    C(GetEmissive, 5, 9) F(GetShininess, 15) B(GetAmbientUseVertexColor, 11) B(GetDiffuseUseVertexColor, 12) \
    B(GetSpecularUseVertexColor, 14) B(GetEmissiveUseVertexColor, 13) B(GetEnableFogOverride, 30)            \
    C(GetFogColor, 32, -1) S(GetFogFunction, 31) F(GetFogStart, 33) F(GetFogEnd, 34) F(GetFogDensity, 35)    \
    S(GetPolygonMode, 16) S(GetShading, 17) S(GetSourceBlend, 18) S(GetDestinationBlend, 19)                 \
    S(GetHardwareCull, 20) S(GetSoftwareCull, 21) B(GetEnablePointSprites, 22) F(GetPointSpritesSize, 24)    \
    F(GetPointSpritesMinSize, 25) F(GetPointSpritesMaxSize, 26) B(GetAttenuatePointSprites, 23)              \
    F(GetPointSpritesConstantAttenuation, 27) F(GetPointSpritesLinearAttenuation, 28)                        \
    F(GetPointSpritesQuadraticAttenuation, 29) B(GetEnableDepthCheck, 36) B(GetEnableDepthWrite, 37)         \
    F(GetDepthBias, 38) F(GetDepthSlopeBias, 39) S(GetDepthFunction, 40) S(GetAlphaRejectionFunction, 41)    \
    I(GetAlphaRejectionValue, 42) B(GetEnableLighting, 43) I(GetStartLight, 44) I(GetMaxLights, 45)          \
    S(GetIterationType, 46) I(GetIterationCount, 47) S(GetIterationPerLightType, 48)                         \
    I(GetLightCountPerIteration, 49) S(GetSupportedLightType, 50) F(GetIterationDepthBias, 97)               \
    B(GetEnableAlphaToCoverage, 98) B(GetEnableLightScissor, 99) B(GetEnableLightClipPlanes, 100)            \
    S(GetIlluminationStage, 101) B(GetNormalizeNormals, 102) B(GetEnableTransparentSorting, 103)             \
    B(GetPolygonModeOverrideable, 104)

// Each program slot: its name part and its slot number.
#define QUORVEL_PASS_SHADERS(X) \
    X(VertexShader, 0) X(PixelShader, 1) X(ShadowCasterVertexShader, 2) X(ShadowReceiverVertexShader, 3) \
    X(ShadowReceiverPixelShader, 4)

#define QUORVEL_PURE_BOOL(name, id) virtual bool name() const = 0;
#define QUORVEL_PURE_INT(name, id) virtual int name() const = 0;
#define QUORVEL_PURE_FLOAT(name, id) virtual float name() const = 0;
#define QUORVEL_PURE_TEXT(name, id) virtual wxString name() const = 0;
#define QUORVEL_PURE_COLOUR(name, id, alpha) virtual AColor name() const = 0;
#define QUORVEL_READ_BOOL(name, id) bool name() const override { return Reader().ReadBool(id); }
#define QUORVEL_READ_INT(name, id) int name() const override { return Reader().ReadInt(id); }
#define QUORVEL_READ_FLOAT(name, id) float name() const override { return Reader().ReadFloat(id); }
#define QUORVEL_READ_TEXT(name, id) wxString name() const override { return Reader().ReadText(id); }
#define QUORVEL_READ_COLOUR(name, id, alpha) AColor name() const override { return Reader().ReadColour(id, alpha); }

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
    explicit QuorvelPassAccessor(Texmap* passMap = nullptr) : pass(static_cast<QuorvelPass*>(passMap)) {}
    QUORVEL_PASS_GETTERS(QUORVEL_READ_BOOL, QUORVEL_READ_INT, QUORVEL_READ_FLOAT, QUORVEL_READ_TEXT, QUORVEL_READ_COLOUR)
    QUORVEL_PASS_SHADERS(QUORVEL_READ_SHADER)

    wxString GetName() const;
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
