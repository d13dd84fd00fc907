#pragma once

#include <string>
#include <utility>
#include <vector>

#include "materials/NamedGpuConstants.h"
#include "materials/QuorvelMaterialClass.h"

namespace Quorvel {

class QuorvelTextureUnit;

// A stored shader parameter: the constant (array flag always false) and a copy of its value.
struct ShaderParameter {
    NamedGpuConstant constant;
    ShaderParameterValue value;
};

// The seven parallel tabs of one program slot, in the order names, sources, types, Matrix3 values,
// Point4 values, auto types, auto Point4 values.
struct ShaderParameterTabs {
    ParamID names, sources, types, matrix3Values, point4Values, autoTypes, autoPoint4Values;
    std::vector<ParamID> All() const {
        return {names, sources, types, matrix3Values, point4Values, autoTypes, autoPoint4Values};
    }
};

// The five program slots: vertex, pixel, shadow caster vertex, shadow receiver vertex and pixel.
constexpr int ShaderSlotCount = 5;
// Slot k's first id (its enable flag); its program name follows, then its seven tabs.
inline ParamID ShaderSlotFirstId(int slot) { return ParamID(51 + 9 * slot); }
ShaderParameterTabs ShaderSlotTabs(int slot);

// One OGRE pass of a plug-in material: render states, 16 texture unit slots and five GPU program
// slots with their stored parameters.
class QuorvelPass : public QuorvelMaterialClass<Texmap> {
public:
    enum Param : ParamID {
        TextureUnits = 0, TextureUnitsEnable, EnableColorWrite, Ambient, Diffuse, Emissive, Specular, AmbientAlpha,
        DiffuseAlpha, EmissiveAlpha, SpecularAlpha, AmbientUseVertexColor, DiffuseUseVertexColor,
        EmissiveUseVertexColor, SpecularUseVertexColor, Shininess, PolygonMode, Shading, SourceBlend,
        DestinationBlend, HardwareCull, SoftwareCull, EnablePointSprites, AttenuatePointSprites, PointSpritesSize,
        PointSpritesMinSize, PointSpritesMaxSize, PointSpritesConstantAttenuation, PointSpritesLinearAttenuation,
        PointSpritesQuadraticAttenuation, EnableFogOverride, FogFunction, FogColor, FogStart, FogEnd, FogDensity,
        EnableDepthCheck, EnableDepthWrite, DepthBias, DepthSlopeBias, DepthFunction, AlphaRejectionFunction,
        AlphaRejectionValue, EnableLighting, StartLight, MaxLights, IterationType, IterationCount,
        IterationPerLightType, LightCountPerIteration, SupportedLightType,
        EnableVertexShader = 51, VertexShader = 52, EnablePixelShader = 60, PixelShader = 61,
        EnableShadowCasterVertexShader = 69, ShadowCasterVertexShader = 70,
        EnableShadowReceiverVertexShader = 78, ShadowReceiverVertexShader = 79,
        EnableShadowReceiverPixelShader = 87, ShadowReceiverPixelShader = 88,
        RenderToTargetDestination = 96, IterationDepthBias, EnableAlphaToCoverage, EnableLightScissor,
        EnableLightClipPlanes, IlluminationStage, NormalizeNormals, EnableTransparentSorting, PolygonModeOverrideable
    };

    explicit QuorvelPass(bool loading = false);
    static ClassDesc2& Descriptor();

    Class_ID ClassID() override { return QuorvelPassClassID; }
    void GetClassName(TSTR& name) override { name = "Quorvel Pass"; }
    void Reset() override;
    ReferenceTarget* Clone(RemapDir& remap) override;
    IOResult Load(ILoad* iload) override;

    // Word and program name parameters, read and stored unchanged at time 0.
    std::string GetWord(ParamID id) const;
    void SetWord(ParamID id, const std::string& word);

    // 16 pairs {texture unit or null, enabled}; slots holding no texture unit stay {null, 0}.
    void GetTextureUnits(std::vector<std::pair<QuorvelTextureUnit*, int>>& units);
    // Routes a rendered Bitmap map into the texture unit of the destination slot, making one there
    // when the slot holds none.
    void SetRenderToTextureMap(Texmap* map);

    void GetShaderParameters(std::vector<ShaderParameter>& list, const ShaderParameterTabs& tabs) const;
    bool ReadShaderParameterValue(const std::string& name, ShaderParameterValue& value,
                                  const ShaderParameterTabs& tabs) const;
    void StoreShaderParameterValue(const std::string& name, int typeCode, const ShaderParameterValue& value,
                                   const ShaderParameterTabs& tabs);
    // Makes the stored tables follow a program's constants: gone ones deleted, new ones appended
    // with their defaults, the rest kept in place with the given values.
    void SyncShaderParameters(const std::vector<NamedGpuConstant>& constants,
                              const std::vector<ShaderParameterValue>& values, const ShaderParameterTabs& tabs);
    // Pads each slot's seven tabs to their longest; true when any was short.
    bool PadShaderTabs();

    void SendMessage(QuorvelMaterialMessage& message) override;
    int ChangeCode(ParamID id) const override;
    bool IsBeingCreated() const { return beingCreated_; }

protected:
    // Unlike the other classes, the pass sends no whole-object message when its rollups open.
    void ParamDlgCreated() override {}
    SubMapSlots Slots() const override { return {TextureUnits, TextureUnitsEnable, 16, "Texture Unit"}; }
    void ClaimMessage(QuorvelMaterialMessage& message) override;

private:
    int FindShaderParameter(const std::string& name, const ShaderParameterTabs& tabs) const;
    void ReadStored(int i, const ShaderParameterTabs& tabs, ShaderParameterValue& value) const;
    void WriteStored(int i, const ShaderParameterValue& value, const ShaderParameterTabs& tabs);
    bool beingCreated_ = false;
};

}  // namespace Quorvel
