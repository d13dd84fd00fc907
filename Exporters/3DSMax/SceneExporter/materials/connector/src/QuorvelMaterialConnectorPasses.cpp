#include <OgreGpuProgramManager.h>
#include <OgreMath.h>
#include <OgrePass.h>
#include <OgreTechnique.h>

#include <algorithm>
#include <functional>

#include "ConnectorReads.h"
#include "materials/GpuAutoConstants.h"
#include "materials/MaterialChangeCodes.h"
#include "materials/MaterialKeywords.h"
#include "materials/QuorvelMaterialConnector.h"
#include "materials/QuorvelPass.h"

namespace Quorvel {

namespace {

using P = QuorvelPass;
using Connected = QuorvelMaterialConnector::ConnectedPass;

// The shadow slots keep OGRE's per-pass shadow programs, which the scripts still write.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

// One of the pass's five program slots: its switch and name parameters and OGRE's calls for it.
struct ProgramSlot {
    int kind;
    ParamID enable, name;
    std::function<void(Ogre::Pass&, const std::string&)> set;
    std::function<bool(const Ogre::Pass&)> has;
    std::function<Ogre::GpuProgramParametersSharedPtr(Ogre::Pass&)> parameters;
};

const ProgramSlot& SlotOf(int kind) {
    static const ProgramSlot slots[ShaderSlotCount] = {
        {0, P::EnableVertexShader, P::VertexShader, [](Ogre::Pass& p, const std::string& n) { p.setVertexProgram(n, true); },
         [](const Ogre::Pass& p) { return p.hasVertexProgram(); },
         [](Ogre::Pass& p) { return p.getVertexProgramParameters(); }},
        {1, P::EnablePixelShader, P::PixelShader, [](Ogre::Pass& p, const std::string& n) { p.setFragmentProgram(n, true); },
         [](const Ogre::Pass& p) { return p.hasFragmentProgram(); },
         [](Ogre::Pass& p) { return p.getFragmentProgramParameters(); }},
        {2, P::EnableShadowCasterVertexShader, P::ShadowCasterVertexShader,
         [](Ogre::Pass& p, const std::string& n) { p.setShadowCasterVertexProgram(n); },
         [](const Ogre::Pass& p) { return p.hasShadowCasterVertexProgram(); },
         [](Ogre::Pass& p) { return p.getShadowCasterVertexProgramParameters(); }},
        {3, P::EnableShadowReceiverVertexShader, P::ShadowReceiverVertexShader,
         [](Ogre::Pass& p, const std::string& n) { p.setShadowReceiverVertexProgram(n); },
         [](const Ogre::Pass& p) { return p.hasShadowReceiverVertexProgram(); },
         [](Ogre::Pass& p) { return p.getShadowReceiverVertexProgramParameters(); }},
        {4, P::EnableShadowReceiverPixelShader, P::ShadowReceiverPixelShader,
         [](Ogre::Pass& p, const std::string& n) { p.setShadowReceiverFragmentProgram(n); },
         [](const Ogre::Pass& p) { return p.hasShadowReceiverFragmentProgram(); },
         [](Ogre::Pass& p) { return p.getShadowReceiverFragmentProgramParameters(); }}};
    return slots[kind];
}

#pragma GCC diagnostic pop

bool IsPassCode(int attribute, ParamID id) { return attribute == PassChangeCode(id); }

bool PassCodeInRange(int attribute, ParamID first, ParamID last) {
    return ChangeCodeInRange(attribute, first, last, PassChangeCode);
}

void ConvertVertexColourTracking(IParamBlock2* b, Ogre::Pass& pass) {
    Ogre::TrackVertexColourType tracking = Ogre::TVC_NONE;
    if (ReadBool(b, P::AmbientUseVertexColor)) tracking |= Ogre::TVC_AMBIENT;
    if (ReadBool(b, P::DiffuseUseVertexColor)) tracking |= Ogre::TVC_DIFFUSE;
    if (ReadBool(b, P::SpecularUseVertexColor)) tracking |= Ogre::TVC_SPECULAR;
    if (ReadBool(b, P::EmissiveUseVertexColor)) tracking |= Ogre::TVC_EMISSIVE;
    pass.setVertexColourTracking(tracking);
}

void ConvertFog(const QuorvelPass& map, IParamBlock2* b, Ogre::Pass& pass, float scale) {
    pass.setFog(ReadBool(b, P::EnableFogOverride), ParseFogMode(map), ReadColour(b, P::FogColor),
                ReadFloat(b, P::FogDensity), ReadFloat(b, P::FogStart) * scale, ReadFloat(b, P::FogEnd) * scale);
}

void ConvertSceneBlending(IParamBlock2* b, Ogre::Pass& pass) {
    pass.setSceneBlending(ParseSceneBlendFactor(ReadWord(b, P::SourceBlend), Ogre::SBF_ONE),
                          ParseSceneBlendFactor(ReadWord(b, P::DestinationBlend), Ogre::SBF_ZERO));
}

void ConvertPointSprites(IParamBlock2* b, Ogre::Pass& pass) {
    const bool enabled = ReadBool(b, P::EnablePointSprites);
    pass.setPointSpritesEnabled(enabled);
    const bool attenuated = enabled && ReadBool(b, P::AttenuatePointSprites);
    if (attenuated)
        pass.setPointAttenuation(true, ReadFloat(b, P::PointSpritesConstantAttenuation),
                                 ReadFloat(b, P::PointSpritesLinearAttenuation),
                                 ReadFloat(b, P::PointSpritesQuadraticAttenuation));
    else
        pass.setPointAttenuation(false, 1.0f, 0.0f, 0.0f);
    const float size = ReadFloat(b, P::PointSpritesSize);
    const float minimum = attenuated ? ReadFloat(b, P::PointSpritesMinSize) : 1.0f;
    const float maximum = attenuated ? std::max(ReadFloat(b, P::PointSpritesMinSize), ReadFloat(b, P::PointSpritesMaxSize))
                                     : size;
    pass.setPointSize(enabled ? size : 1.0f);
    pass.setPointMinSize(enabled ? minimum : 0.0f);
    pass.setPointMaxSize(enabled ? maximum : 0.0f);
}

void ConvertIteration(const QuorvelPass& map, IParamBlock2* b, Ogre::Pass& pass) {
    Ogre::Light::LightTypes lightType = Ogre::Light::LT_POINT;
    const bool named = ParseLightType(map, lightType);
    // Once leaves the light count as it is; the other kinds set it.
    int lightCount = -1;
    size_t iterations = 1;
    bool perLight = false;
    switch (ParsePassIterationType(map)) {
    case PassIterationKind::Once: break;
    case PassIterationKind::OncePerLight:
        perLight = true;
        lightCount = 1;
        break;
    case PassIterationKind::Counted:
        lightCount = 1;
        switch (ParsePassLightIterationType(map)) {
        case PassLightIterationKind::NotPerLight: break;
        case PassLightIterationKind::PerLight: perLight = true; break;
        case PassLightIterationKind::PerLightCount:
            perLight = true;
            lightCount = std::max(0, ReadInt(b, P::LightCountPerIteration));
            break;
        }
        iterations = static_cast<size_t>(std::max(0, ReadInt(b, P::IterationCount)));
        break;
    }
    pass.setIteratePerLight(perLight, named, lightType);
    if (lightCount >= 0) pass.setLightCountPerIteration(static_cast<unsigned short>(lightCount));
    pass.setPassIterationCount(iterations);
}

void ConvertDepthBias(IParamBlock2* b, Ogre::Pass& pass) {
    pass.setDepthBias(ReadFloat(b, P::DepthBias), ReadFloat(b, P::DepthSlopeBias));
}

}  // namespace

void ApplyShaderParameters(const std::vector<ShaderParameter>& list, Ogre::GpuProgramParameters& parameters) {
    if (!parameters.hasNamedParameters()) return;
    for (const ShaderParameter& parameter : list) {
        const Ogre::GpuConstantDefinition* constant =
            parameters._findNamedConstantDefinition(parameter.constant.name, false);
        if (!constant) continue;
        const int code = parameter.constant.typeCode;
        const size_t n = static_cast<size_t>(GetGpuConstantElementCount(code));
        const bool integer = (code >= 5 && code <= 10) || (code >= 20 && code <= 23);
        const bool manual = parameter.value.source == 1;
        if (integer) {
            std::vector<int> packed;
            if (manual) PackGpuConstantInts(parameter.value, code, packed);
            packed.resize(16, 0);
            if (constant->physicalIndex + n <= parameters.getIntConstantList().size())
                parameters._writeRawConstants(constant->physicalIndex, packed.data(), n);
        } else {
            std::vector<float> packed;
            if (manual) PackGpuConstantFloats(parameter.value, code, packed);
            packed.resize(16, 0.0f);
            if (constant->physicalIndex + n <= parameters.getFloatConstantList().size())
                parameters._writeRawConstants(constant->physicalIndex, packed.data(), n);
        }
        if (parameter.value.source != 2) continue;
        Ogre::GpuProgramParameters::AutoConstantType type;
        if (!ToAutoConstantType(type, parameter.value.autoCode - 1)) continue;
        const auto* definition = Ogre::GpuProgramParameters::getAutoConstantDefinition(size_t(type));
        if (!definition) continue;
        // Bound by name: programs known only by their named constants (GLSL) keep no logical indexes.
        const std::string& name = parameter.constant.name;
        switch (definition->dataType) {
        case Ogre::GpuProgramParameters::ACDT_NONE: parameters.setNamedAutoConstant(name, type, 0); break;
        case Ogre::GpuProgramParameters::ACDT_INT:
            parameters.setNamedAutoConstant(name, type, static_cast<size_t>(parameter.value.extraInt));
            break;
        case Ogre::GpuProgramParameters::ACDT_REAL:
            parameters.setNamedAutoConstantReal(name, type, parameter.value.extraReal);
            break;
        }
    }
}

namespace {

void ApplyProgramParameters(QuorvelPass& map, Ogre::Pass& pass, int kind) {
    const ProgramSlot& slot = SlotOf(kind);
    // OGRE's getters throw for a slot without program.
    if (!slot.has(pass)) return;
    Ogre::GpuProgramParametersSharedPtr parameters = slot.parameters(pass);
    if (!parameters) return;
    std::vector<ShaderParameter> list;
    map.GetShaderParameters(list, ShaderSlotTabs(kind));
    ApplyShaderParameters(list, *parameters);
}

void ConvertProgram(QuorvelPass& map, Ogre::Pass& pass, int kind) {
    const ProgramSlot& slot = SlotOf(kind);
    IParamBlock2* b = map.Block();
    Ogre::GpuProgramPtr program;
    if (ReadBool(b, slot.enable)) {
        const std::string name = ReadWord(b, slot.name);
        if (!name.empty())
            program = Ogre::GpuProgramManager::getSingleton().getByName(
                name, Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME, true);
    }
    if (!program) {
        if (slot.has(pass)) slot.set(pass, "");
        return;
    }
    slot.set(pass, program->getName());
    ApplyProgramParameters(map, pass, kind);
}

}  // namespace

void QuorvelMaterialConnector::ConvertPasses(ConnectedTechnique& technique, bool sync) {
    if (sync) technique.SyncPasses(false);
    for (const auto& pass : technique.passes) ConvertPass(*pass);
}

void QuorvelMaterialConnector::ConvertPass(ConnectedPass& record) {
    QuorvelPass& map = *record.pass;
    IParamBlock2* b = map.Block();
    Ogre::Pass& pass = *record.ogrePass;
    pass.setName(NameWithoutSpaces(map.GetName().str()));
    pass.setColourWriteEnabled(ReadBool(b, P::EnableColorWrite));
    pass.setAmbient(ReadColour(b, P::Ambient, P::AmbientAlpha));
    pass.setDiffuse(ReadColour(b, P::Diffuse, P::DiffuseAlpha));
    pass.setSpecular(ReadColour(b, P::Specular, P::SpecularAlpha));
    pass.setSelfIllumination(ReadColour(b, P::Emissive, P::EmissiveAlpha));
    pass.setShininess(ReadFloat(b, P::Shininess));
    pass.setTransparentSortingEnabled(ReadBool(b, P::EnableTransparentSorting));
    pass.setTransparentSortingForced(ReadBool(b, P::EnableTransparentSorting));
    pass.setNormaliseNormals(ReadBool(b, P::NormalizeNormals));
    ConvertVertexColourTracking(b, pass);
    ConvertFog(map, b, pass, scale);
    pass.setPolygonModeOverrideable(ReadBool(b, P::PolygonModeOverrideable));
    pass.setPolygonMode(ParsePolygonMode(map));
    pass.setShadingMode(ParseShadeOptions(map));
    ConvertSceneBlending(b, pass);
    pass.setCullingMode(ParseCullingMode(map));
    pass.setManualCullingMode(ParseManualCullingMode(map));
    ConvertPointSprites(b, pass);
    pass.setDepthCheckEnabled(ReadBool(b, P::EnableDepthCheck));
    pass.setDepthWriteEnabled(skyBoxFaceMode == 0 && ReadBool(b, P::EnableDepthWrite));
    ConvertDepthBias(b, pass);
    pass.setIterationDepthBias(ReadFloat(b, P::IterationDepthBias));
    pass.setDepthFunction(ParseCompareFunction(ReadWord(b, P::DepthFunction), Ogre::CMPF_LESS_EQUAL));
    pass.setAlphaRejectFunction(ParseCompareFunction(ReadWord(b, P::AlphaRejectionFunction), Ogre::CMPF_ALWAYS_PASS));
    pass.setAlphaRejectValue(static_cast<unsigned char>(std::clamp(ReadInt(b, P::AlphaRejectionValue), 0, 255)));
    pass.setAlphaToCoverageEnabled(ReadBool(b, P::EnableAlphaToCoverage));
    pass.setLightingEnabled(ReadBool(b, P::EnableLighting));
    pass.setLightScissoringEnabled(ReadBool(b, P::EnableLightScissor));
    pass.setLightClipPlanesEnabled(ReadBool(b, P::EnableLightClipPlanes));
    pass.setIlluminationStage(ParseIlluminationStage(map));
    pass.setMaxSimultaneousLights(static_cast<unsigned short>(std::max(0, ReadInt(b, P::MaxLights))));
    pass.setStartLight(static_cast<unsigned short>(std::max(0, ReadInt(b, P::StartLight) - 1)));
    ConvertIteration(map, b, pass);
    for (int kind = 0; kind < ShaderSlotCount; ++kind) ConvertProgram(map, pass, kind);
    ConvertTextureUnits(record, false);
}

void QuorvelMaterialConnector::UpdatePassAttribute(int attribute, ConnectedPass& record) {
    QuorvelPass& map = *record.pass;
    IParamBlock2* b = map.Block();
    Ogre::Pass& pass = *record.ogrePass;
    pass._notifyNeedsRecompile();
    if (IsPassCode(attribute, P::TextureUnits) || IsPassCode(attribute, P::TextureUnitsEnable)) {
        if (allowStructureChanges) ConvertTextureUnits(record, true);
    } else if (IsPassCode(attribute, P::EnableColorWrite)) {
        pass.setColourWriteEnabled(ReadBool(b, P::EnableColorWrite));
    } else if (IsPassCode(attribute, P::Ambient)) {
        pass.setAmbient(ReadColour(b, P::Ambient, P::AmbientAlpha));
    } else if (IsPassCode(attribute, P::Diffuse)) {
        pass.setDiffuse(ReadColour(b, P::Diffuse, P::DiffuseAlpha));
    } else if (IsPassCode(attribute, P::Specular)) {
        pass.setSpecular(ReadColour(b, P::Specular, P::SpecularAlpha));
    } else if (IsPassCode(attribute, P::Emissive)) {
        pass.setSelfIllumination(ReadColour(b, P::Emissive, P::EmissiveAlpha));
    } else if (PassCodeInRange(attribute, P::AmbientUseVertexColor, P::SpecularUseVertexColor)) {
        ConvertVertexColourTracking(b, pass);
    } else if (IsPassCode(attribute, P::Shininess)) {
        pass.setShininess(ReadFloat(b, P::Shininess));
    } else if (IsPassCode(attribute, P::PolygonMode)) {
        pass.setPolygonMode(ParsePolygonMode(map));
    } else if (IsPassCode(attribute, P::Shading)) {
        pass.setShadingMode(ParseShadeOptions(map));
    } else if (IsPassCode(attribute, P::HardwareCull)) {
        pass.setCullingMode(ParseCullingMode(map));
    } else if (IsPassCode(attribute, P::SoftwareCull)) {
        pass.setManualCullingMode(ParseManualCullingMode(map));
    } else if (IsPassCode(attribute, P::SourceBlend) || IsPassCode(attribute, P::DestinationBlend)) {
        ConvertSceneBlending(b, pass);
    } else if (PassCodeInRange(attribute, P::EnablePointSprites, P::PointSpritesQuadraticAttenuation)) {
        ConvertPointSprites(b, pass);
    } else if (PassCodeInRange(attribute, P::EnableFogOverride, P::FogDensity)) {
        ConvertFog(map, b, pass, scale);
    } else if (IsPassCode(attribute, P::EnableDepthCheck)) {
        pass.setDepthCheckEnabled(ReadBool(b, P::EnableDepthCheck));
    } else if (IsPassCode(attribute, P::EnableDepthWrite)) {
        pass.setDepthWriteEnabled(skyBoxFaceMode == 0 && ReadBool(b, P::EnableDepthWrite));
    } else if (IsPassCode(attribute, P::DepthFunction)) {
        pass.setDepthFunction(ParseCompareFunction(ReadWord(b, P::DepthFunction), Ogre::CMPF_LESS_EQUAL));
    } else if (IsPassCode(attribute, P::AlphaRejectionFunction)) {
        pass.setAlphaRejectFunction(ParseCompareFunction(ReadWord(b, P::AlphaRejectionFunction), Ogre::CMPF_ALWAYS_PASS));
    } else if (IsPassCode(attribute, P::AlphaRejectionValue)) {
        pass.setAlphaRejectValue(static_cast<unsigned char>(std::clamp(ReadInt(b, P::AlphaRejectionValue), 0, 255)));
    } else if (IsPassCode(attribute, P::EnableAlphaToCoverage)) {
        pass.setAlphaToCoverageEnabled(ReadBool(b, P::EnableAlphaToCoverage));
    } else if (IsPassCode(attribute, P::EnableLighting)) {
        pass.setLightingEnabled(ReadBool(b, P::EnableLighting));
    } else if (IsPassCode(attribute, P::EnableLightScissor)) {
        pass.setLightScissoringEnabled(ReadBool(b, P::EnableLightScissor));
    } else if (IsPassCode(attribute, P::EnableLightClipPlanes)) {
        pass.setLightClipPlanesEnabled(ReadBool(b, P::EnableLightClipPlanes));
    } else if (IsPassCode(attribute, P::IlluminationStage)) {
        pass.setIlluminationStage(ParseIlluminationStage(map));
    } else if (IsPassCode(attribute, P::NormalizeNormals)) {
        pass.setNormaliseNormals(ReadBool(b, P::NormalizeNormals));
    } else if (IsPassCode(attribute, P::MaxLights)) {
        pass.setMaxSimultaneousLights(static_cast<unsigned short>(std::max(0, ReadInt(b, P::MaxLights))));
    } else if (IsPassCode(attribute, P::StartLight)) {
        pass.setStartLight(static_cast<unsigned short>(std::max(0, ReadInt(b, P::StartLight) - 1)));
    } else if (IsPassCode(attribute, P::IterationDepthBias)) {
        pass.setIterationDepthBias(ReadFloat(b, P::IterationDepthBias));
    } else if (IsPassCode(attribute, P::PolygonModeOverrideable)) {
        pass.setPolygonModeOverrideable(ReadBool(b, P::PolygonModeOverrideable));
    } else if (IsPassCode(attribute, P::DepthBias) || IsPassCode(attribute, P::DepthSlopeBias)) {
        ConvertDepthBias(b, pass);
    } else if (IsPassCode(attribute, P::EnableTransparentSorting)) {
        pass.setTransparentSortingEnabled(ReadBool(b, P::EnableTransparentSorting));
    } else if (PassCodeInRange(attribute, P::IterationType, P::SupportedLightType)) {
        ConvertIteration(map, b, pass);
    } else {
        for (int kind = 0; kind < ShaderSlotCount; ++kind) {
            const ProgramSlot& slot = SlotOf(kind);
            if (IsPassCode(attribute, slot.enable) || IsPassCode(attribute, slot.name)) {
                ConvertProgram(map, pass, kind);
            } else if (IsPassCode(attribute, ShaderSlotTabs(kind).names)) {
                if (ReadBool(b, slot.enable)) ApplyProgramParameters(map, pass, kind);
            }
        }
    }
}

}  // namespace Quorvel
