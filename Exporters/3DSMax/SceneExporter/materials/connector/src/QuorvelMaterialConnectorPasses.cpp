#include <OgreGpuProgramManager.h>
#include <OgreMath.h>
#include <OgrePass.h>
#include <OgreTechnique.h>

#include <algorithm>
#include <functional>

#include "ConnectorReads.h"
#include "materials/GpuAutoConstants.h"
#include "materials/MaterialKeywords.h"
#include "materials/QuorvelMaterialConnector.h"
#include "materials/QuorvelPass.h"
#include "settings/QuorvelMaterialAccessors.h"

namespace Quorvel {

namespace {

using P = QuorvelPass;
using A = QuorvelPassAccessor;
using Connected = QuorvelMaterialConnector::ConnectedPass;

// The shadow slots keep OGRE's per-pass shadow programs, which the scripts still write.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

// One of the pass's five program slots: its switch and name parameters (for their change codes),
// the accessor's reads of them and OGRE's calls for it.
struct ProgramSlot {
    int kind;
    ParamID enable, name;
    bool (QuorvelPassAccessor::*enabled)() const;
    wxString (QuorvelPassAccessor::*program)() const;
    void (QuorvelPassAccessor::*storedParameters)(std::vector<ShaderParameter>&) const;
    std::function<void(Ogre::Pass&, const std::string&)> set;
    std::function<bool(const Ogre::Pass&)> has;
    std::function<Ogre::GpuProgramParametersSharedPtr(Ogre::Pass&)> parameters;
};

const ProgramSlot& SlotOf(int kind) {
    static const ProgramSlot slots[ShaderSlotCount] = {
        {0, P::EnableVertexShader, P::VertexShader,
         &A::GetEnableVertexShader, &A::GetVertexShader, &A::GetVertexShaderParameters,
         [](Ogre::Pass& p, const std::string& n) { p.setVertexProgram(n, true); },
         [](const Ogre::Pass& p) { return p.hasVertexProgram(); },
         [](Ogre::Pass& p) { return p.getVertexProgramParameters(); }},
        {1, P::EnablePixelShader, P::PixelShader,
         &A::GetEnablePixelShader, &A::GetPixelShader, &A::GetPixelShaderParameters,
         [](Ogre::Pass& p, const std::string& n) { p.setFragmentProgram(n, true); },
         [](const Ogre::Pass& p) { return p.hasFragmentProgram(); },
         [](Ogre::Pass& p) { return p.getFragmentProgramParameters(); }},
        {2, P::EnableShadowCasterVertexShader, P::ShadowCasterVertexShader,
         &A::GetEnableShadowCasterVertexShader, &A::GetShadowCasterVertexShader, &A::GetShadowCasterVertexShaderParameters,
         [](Ogre::Pass& p, const std::string& n) { p.setShadowCasterVertexProgram(n); },
         [](const Ogre::Pass& p) { return p.hasShadowCasterVertexProgram(); },
         [](Ogre::Pass& p) { return p.getShadowCasterVertexProgramParameters(); }},
        {3, P::EnableShadowReceiverVertexShader, P::ShadowReceiverVertexShader,
         &A::GetEnableShadowReceiverVertexShader, &A::GetShadowReceiverVertexShader, &A::GetShadowReceiverVertexShaderParameters,
         [](Ogre::Pass& p, const std::string& n) { p.setShadowReceiverVertexProgram(n); },
         [](const Ogre::Pass& p) { return p.hasShadowReceiverVertexProgram(); },
         [](Ogre::Pass& p) { return p.getShadowReceiverVertexProgramParameters(); }},
        {4, P::EnableShadowReceiverPixelShader, P::ShadowReceiverPixelShader,
         &A::GetEnableShadowReceiverPixelShader, &A::GetShadowReceiverPixelShader, &A::GetShadowReceiverPixelShaderParameters,
         [](Ogre::Pass& p, const std::string& n) { p.setShadowReceiverFragmentProgram(n); },
         [](const Ogre::Pass& p) { return p.hasShadowReceiverFragmentProgram(); },
         [](Ogre::Pass& p) { return p.getShadowReceiverFragmentProgramParameters(); }}};
    return slots[kind];
}

#pragma GCC diagnostic pop

bool IsPassCode(int attribute, ParamID id) { return attribute == QuorvelPassAccessor::GetEnumMaps(id); }

bool PassCodeInRange(int attribute, ParamID first, ParamID last) {
    return ChangeCodeInRange(attribute, first, last, QuorvelPassAccessor::GetEnumMaps);
}

void ConvertVertexColourTracking(const QuorvelPassAccessor& p, Ogre::Pass& pass) {
    Ogre::TrackVertexColourType tracking = Ogre::TVC_NONE;
    if (p.GetAmbientUseVertexColor()) tracking |= Ogre::TVC_AMBIENT;
    if (p.GetDiffuseUseVertexColor()) tracking |= Ogre::TVC_DIFFUSE;
    if (p.GetSpecularUseVertexColor()) tracking |= Ogre::TVC_SPECULAR;
    if (p.GetEmissiveUseVertexColor()) tracking |= Ogre::TVC_EMISSIVE;
    pass.setVertexColourTracking(tracking);
}

void ConvertFog(const QuorvelPassAccessor& p, Ogre::Pass& pass, float scale) {
    pass.setFog(p.GetEnableFogOverride(), ParseFogMode(Utf8(p.GetFogFunction())), OgreColour(p.GetFogColor()),
                p.GetFogDensity(), p.GetFogStart() * scale, p.GetFogEnd() * scale);
}

void ConvertSceneBlending(const QuorvelPassAccessor& p, Ogre::Pass& pass) {
    pass.setSceneBlending(ParseSceneBlendFactor(Utf8(p.GetSourceBlend()), Ogre::SBF_ONE),
                          ParseSceneBlendFactor(Utf8(p.GetDestinationBlend()), Ogre::SBF_ZERO));
}

void ConvertPointSprites(const QuorvelPassAccessor& p, Ogre::Pass& pass) {
    const bool enabled = p.GetEnablePointSprites();
    pass.setPointSpritesEnabled(enabled);
    const bool attenuated = enabled && p.GetAttenuatePointSprites();
    if (attenuated)
        pass.setPointAttenuation(true, p.GetPointSpritesConstantAttenuation(),
                                 p.GetPointSpritesLinearAttenuation(),
                                 p.GetPointSpritesQuadraticAttenuation());
    else
        pass.setPointAttenuation(false, 1.0f, 0.0f, 0.0f);
    const float size = p.GetPointSpritesSize();
    const float minimum = attenuated ? p.GetPointSpritesMinSize() : 1.0f;
    const float maximum = attenuated ? std::max(p.GetPointSpritesMinSize(), p.GetPointSpritesMaxSize())
                                     : size;
    pass.setPointSize(enabled ? size : 1.0f);
    pass.setPointMinSize(enabled ? minimum : 0.0f);
    pass.setPointMaxSize(enabled ? maximum : 0.0f);
}

void ConvertIteration(const QuorvelPassAccessor& p, Ogre::Pass& pass) {
    Ogre::Light::LightTypes lightType = Ogre::Light::LT_POINT;
    const bool named = ParseLightType(Utf8(p.GetSupportedLightType()), lightType);
    // Once leaves the light count as it is; the other kinds set it.
    int lightCount = -1;
    size_t iterations = 1;
    bool perLight = false;
    switch (ParsePassIterationType(Utf8(p.GetIterationType()))) {
    case PassIterationKind::Once: break;
    case PassIterationKind::OncePerLight:
        perLight = true;
        lightCount = 1;
        break;
    case PassIterationKind::Counted:
        lightCount = 1;
        switch (ParsePassLightIterationType(Utf8(p.GetIterationPerLightType()))) {
        case PassLightIterationKind::NotPerLight: break;
        case PassLightIterationKind::PerLight: perLight = true; break;
        case PassLightIterationKind::PerLightCount:
            perLight = true;
            lightCount = std::max(0, p.GetLightCountPerIteration());
            break;
        }
        iterations = static_cast<size_t>(std::max(0, p.GetIterationCount()));
        break;
    }
    pass.setIteratePerLight(perLight, named, lightType);
    if (lightCount >= 0) pass.setLightCountPerIteration(static_cast<unsigned short>(lightCount));
    pass.setPassIterationCount(iterations);
}

void ConvertDepthBias(const QuorvelPassAccessor& p, Ogre::Pass& pass) {
    pass.setDepthBias(p.GetDepthBias(), p.GetDepthSlopeBias());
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

void ApplyProgramParameters(const QuorvelPassAccessor& p, Ogre::Pass& pass, int kind) {
    const ProgramSlot& slot = SlotOf(kind);
    // OGRE's getters throw for a slot without program.
    if (!slot.has(pass)) return;
    Ogre::GpuProgramParametersSharedPtr parameters = slot.parameters(pass);
    if (!parameters) return;
    std::vector<ShaderParameter> list;
    (p.*slot.storedParameters)(list);
    ApplyShaderParameters(list, *parameters);
}

void ConvertProgram(const QuorvelPassAccessor& p, Ogre::Pass& pass, int kind) {
    const ProgramSlot& slot = SlotOf(kind);
    Ogre::GpuProgramPtr program;
    if ((p.*slot.enabled)()) {
        const std::string name = Utf8((p.*slot.program)());
        if (!name.empty())
            program = Ogre::GpuProgramManager::getSingleton().getByName(
                name, Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME, true);
    }
    if (!program) {
        if (slot.has(pass)) slot.set(pass, "");
        return;
    }
    slot.set(pass, program->getName());
    ApplyProgramParameters(p, pass, kind);
}

}  // namespace

void QuorvelMaterialConnector::ConvertPasses(ConnectedTechnique& technique, bool sync) {
    if (sync) technique.SyncPasses(false);
    for (const auto& pass : technique.passes) ConvertPass(*pass);
}

void QuorvelMaterialConnector::ConvertPass(ConnectedPass& record) {
    const QuorvelPassAccessor p(record.pass);
    Ogre::Pass& pass = *record.ogrePass;
    pass.setName(NameWithoutSpaces(Utf8(p.GetName())));
    pass.setColourWriteEnabled(p.GetEnableColorWrite());
    pass.setAmbient(OgreColour(p.GetAmbient()));
    pass.setDiffuse(OgreColour(p.GetDiffuse()));
    pass.setSpecular(OgreColour(p.GetSpecular()));
    pass.setSelfIllumination(OgreColour(p.GetEmissive()));
    pass.setShininess(p.GetShininess());
    pass.setTransparentSortingEnabled(p.GetEnableTransparentSorting());
    pass.setTransparentSortingForced(p.GetEnableTransparentSorting());
    pass.setNormaliseNormals(p.GetNormalizeNormals());
    ConvertVertexColourTracking(p, pass);
    ConvertFog(p, pass, scale);
    pass.setPolygonModeOverrideable(p.GetPolygonModeOverrideable());
    pass.setPolygonMode(ParsePolygonMode(Utf8(p.GetPolygonMode())));
    pass.setShadingMode(ParseShadeOptions(Utf8(p.GetShading())));
    ConvertSceneBlending(p, pass);
    pass.setCullingMode(ParseCullingMode(Utf8(p.GetHardwareCull())));
    pass.setManualCullingMode(ParseManualCullingMode(Utf8(p.GetSoftwareCull())));
    ConvertPointSprites(p, pass);
    pass.setDepthCheckEnabled(p.GetEnableDepthCheck());
    pass.setDepthWriteEnabled(skyBoxFaceMode == 0 && p.GetEnableDepthWrite());
    ConvertDepthBias(p, pass);
    pass.setIterationDepthBias(p.GetIterationDepthBias());
    pass.setDepthFunction(ParseCompareFunction(Utf8(p.GetDepthFunction()), Ogre::CMPF_LESS_EQUAL));
    pass.setAlphaRejectFunction(ParseCompareFunction(Utf8(p.GetAlphaRejectionFunction()), Ogre::CMPF_ALWAYS_PASS));
    pass.setAlphaRejectValue(static_cast<unsigned char>(std::clamp(p.GetAlphaRejectionValue(), 0, 255)));
    pass.setAlphaToCoverageEnabled(p.GetEnableAlphaToCoverage());
    pass.setLightingEnabled(p.GetEnableLighting());
    pass.setLightScissoringEnabled(p.GetEnableLightScissor());
    pass.setLightClipPlanesEnabled(p.GetEnableLightClipPlanes());
    pass.setIlluminationStage(ParseIlluminationStage(Utf8(p.GetIlluminationStage())));
    pass.setMaxSimultaneousLights(static_cast<unsigned short>(std::max(0, p.GetMaxLights())));
    pass.setStartLight(static_cast<unsigned short>(std::max(0, p.GetStartLight() - 1)));
    ConvertIteration(p, pass);
    for (int kind = 0; kind < ShaderSlotCount; ++kind) ConvertProgram(p, pass, kind);
    ConvertTextureUnits(record, false);
}

void QuorvelMaterialConnector::UpdatePassAttribute(int attribute, ConnectedPass& record) {
    const QuorvelPassAccessor p(record.pass);
    Ogre::Pass& pass = *record.ogrePass;
    pass._notifyNeedsRecompile();
    if (IsPassCode(attribute, P::TextureUnits) || IsPassCode(attribute, P::TextureUnitsEnable)) {
        if (allowStructureChanges) ConvertTextureUnits(record, true);
    } else if (IsPassCode(attribute, P::EnableColorWrite)) {
        pass.setColourWriteEnabled(p.GetEnableColorWrite());
    } else if (IsPassCode(attribute, P::Ambient)) {
        pass.setAmbient(OgreColour(p.GetAmbient()));
    } else if (IsPassCode(attribute, P::Diffuse)) {
        pass.setDiffuse(OgreColour(p.GetDiffuse()));
    } else if (IsPassCode(attribute, P::Specular)) {
        pass.setSpecular(OgreColour(p.GetSpecular()));
    } else if (IsPassCode(attribute, P::Emissive)) {
        pass.setSelfIllumination(OgreColour(p.GetEmissive()));
    } else if (PassCodeInRange(attribute, P::AmbientUseVertexColor, P::SpecularUseVertexColor)) {
        ConvertVertexColourTracking(p, pass);
    } else if (IsPassCode(attribute, P::Shininess)) {
        pass.setShininess(p.GetShininess());
    } else if (IsPassCode(attribute, P::PolygonMode)) {
        pass.setPolygonMode(ParsePolygonMode(Utf8(p.GetPolygonMode())));
    } else if (IsPassCode(attribute, P::Shading)) {
        pass.setShadingMode(ParseShadeOptions(Utf8(p.GetShading())));
    } else if (IsPassCode(attribute, P::HardwareCull)) {
        pass.setCullingMode(ParseCullingMode(Utf8(p.GetHardwareCull())));
    } else if (IsPassCode(attribute, P::SoftwareCull)) {
        pass.setManualCullingMode(ParseManualCullingMode(Utf8(p.GetSoftwareCull())));
    } else if (IsPassCode(attribute, P::SourceBlend) || IsPassCode(attribute, P::DestinationBlend)) {
        ConvertSceneBlending(p, pass);
    } else if (PassCodeInRange(attribute, P::EnablePointSprites, P::PointSpritesQuadraticAttenuation)) {
        ConvertPointSprites(p, pass);
    } else if (PassCodeInRange(attribute, P::EnableFogOverride, P::FogDensity)) {
        ConvertFog(p, pass, scale);
    } else if (IsPassCode(attribute, P::EnableDepthCheck)) {
        pass.setDepthCheckEnabled(p.GetEnableDepthCheck());
    } else if (IsPassCode(attribute, P::EnableDepthWrite)) {
        pass.setDepthWriteEnabled(skyBoxFaceMode == 0 && p.GetEnableDepthWrite());
    } else if (IsPassCode(attribute, P::DepthFunction)) {
        pass.setDepthFunction(ParseCompareFunction(Utf8(p.GetDepthFunction()), Ogre::CMPF_LESS_EQUAL));
    } else if (IsPassCode(attribute, P::AlphaRejectionFunction)) {
        pass.setAlphaRejectFunction(ParseCompareFunction(Utf8(p.GetAlphaRejectionFunction()), Ogre::CMPF_ALWAYS_PASS));
    } else if (IsPassCode(attribute, P::AlphaRejectionValue)) {
        pass.setAlphaRejectValue(static_cast<unsigned char>(std::clamp(p.GetAlphaRejectionValue(), 0, 255)));
    } else if (IsPassCode(attribute, P::EnableAlphaToCoverage)) {
        pass.setAlphaToCoverageEnabled(p.GetEnableAlphaToCoverage());
    } else if (IsPassCode(attribute, P::EnableLighting)) {
        pass.setLightingEnabled(p.GetEnableLighting());
    } else if (IsPassCode(attribute, P::EnableLightScissor)) {
        pass.setLightScissoringEnabled(p.GetEnableLightScissor());
    } else if (IsPassCode(attribute, P::EnableLightClipPlanes)) {
        pass.setLightClipPlanesEnabled(p.GetEnableLightClipPlanes());
    } else if (IsPassCode(attribute, P::IlluminationStage)) {
        pass.setIlluminationStage(ParseIlluminationStage(Utf8(p.GetIlluminationStage())));
    } else if (IsPassCode(attribute, P::NormalizeNormals)) {
        pass.setNormaliseNormals(p.GetNormalizeNormals());
    } else if (IsPassCode(attribute, P::MaxLights)) {
        pass.setMaxSimultaneousLights(static_cast<unsigned short>(std::max(0, p.GetMaxLights())));
    } else if (IsPassCode(attribute, P::StartLight)) {
        pass.setStartLight(static_cast<unsigned short>(std::max(0, p.GetStartLight() - 1)));
    } else if (IsPassCode(attribute, P::IterationDepthBias)) {
        pass.setIterationDepthBias(p.GetIterationDepthBias());
    } else if (IsPassCode(attribute, P::PolygonModeOverrideable)) {
        pass.setPolygonModeOverrideable(p.GetPolygonModeOverrideable());
    } else if (IsPassCode(attribute, P::DepthBias) || IsPassCode(attribute, P::DepthSlopeBias)) {
        ConvertDepthBias(p, pass);
    } else if (IsPassCode(attribute, P::EnableTransparentSorting)) {
        pass.setTransparentSortingEnabled(p.GetEnableTransparentSorting());
    } else if (PassCodeInRange(attribute, P::IterationType, P::SupportedLightType)) {
        ConvertIteration(p, pass);
    } else {
        for (int kind = 0; kind < ShaderSlotCount; ++kind) {
            const ProgramSlot& slot = SlotOf(kind);
            if (IsPassCode(attribute, slot.enable) || IsPassCode(attribute, slot.name)) {
                ConvertProgram(p, pass, kind);
            } else if (IsPassCode(attribute, ShaderSlotTabs(kind).names)) {
                if ((p.*slot.enabled)()) ApplyProgramParameters(p, pass, kind);
            }
        }
    }
}

}  // namespace Quorvel
