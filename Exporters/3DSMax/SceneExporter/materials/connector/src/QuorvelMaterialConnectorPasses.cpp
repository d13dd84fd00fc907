/*
 * Writes the settings of a pass map onto its OGRE pass, either all at once in ConvertPass or for
 * one changed attribute in UpdatePassAttribute. Both take a fresh snapshot of the values from the
 * accessor and share the Convert helpers wherever several parameters feed one OGRE setting, so a
 * partial update gives the same result as a full one for those groups. The program slots are
 * handled through one table, SlotOf, which supplies the members and OGRE calls for each kind. A
 * program has to be bound before ApplyShaderParameters can fill its constants, since these are
 * looked up by name in the bound program's parameters.
 */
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
using PassValues = QuorvelPassAccessor::Values;

// The shadow slots keep OGRE's per-pass shadow programs, which the scripts still write.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

// One of the pass's five program slots: its switch and name parameters (for their change codes),
// the values that hold them, the accessor's read of its parameters and OGRE's calls for it.
struct ProgramSlot {
    // Equal to the slot's index in the table of SlotOf.
    int kind;
    ParamID enable, name;
    // Pointers to members let one static table serve any snapshot: applied to a snapshot, the
    // entry for kind 1 reads EnablePixelShader and PixelShader.
    bool PassValues::*enabled;
    std::string_view PassValues::*program;
    void (QuorvelPassAccessor::*storedParameters)(std::vector<ShaderParameter>&) const;
    // An empty name takes the program out of the slot; ConvertProgram relies on this.
    std::function<void(Ogre::Pass&, const std::string&)> set;
    std::function<bool(const Ogre::Pass&)> has;
    std::function<Ogre::GpuProgramParametersSharedPtr(Ogre::Pass&)> parameters;
};

// The index is not checked, so kind must lie between 0 and ShaderSlotCount - 1, and the entries
// must stay in the order of their kinds. The table is built on the first call and shared
// afterwards. The true given for vertex and fragment programs has OGRE start with fresh
// parameters, so values of the previous program do not linger.
const ProgramSlot& SlotOf(int kind) {
    static const ProgramSlot slots[ShaderSlotCount] = {
        {0, P::EnableVertexShader, P::VertexShader,
         &PassValues::EnableVertexShader, &PassValues::VertexShader, &A::GetVertexShaderParameters,
         [](Ogre::Pass& p, const std::string& n) { p.setVertexProgram(n, true); },
         [](const Ogre::Pass& p) { return p.hasVertexProgram(); },
         [](Ogre::Pass& p) { return p.getVertexProgramParameters(); }},
        {1, P::EnablePixelShader, P::PixelShader,
         &PassValues::EnablePixelShader, &PassValues::PixelShader, &A::GetPixelShaderParameters,
         [](Ogre::Pass& p, const std::string& n) { p.setFragmentProgram(n, true); },
         [](const Ogre::Pass& p) { return p.hasFragmentProgram(); },
         [](Ogre::Pass& p) { return p.getFragmentProgramParameters(); }},
        {2, P::EnableShadowCasterVertexShader, P::ShadowCasterVertexShader,
         &PassValues::EnableShadowCasterVertexShader, &PassValues::ShadowCasterVertexShader,
         &A::GetShadowCasterVertexShaderParameters,
         [](Ogre::Pass& p, const std::string& n) { p.setShadowCasterVertexProgram(n); },
         [](const Ogre::Pass& p) { return p.hasShadowCasterVertexProgram(); },
         [](Ogre::Pass& p) { return p.getShadowCasterVertexProgramParameters(); }},
        {3, P::EnableShadowReceiverVertexShader, P::ShadowReceiverVertexShader,
         &PassValues::EnableShadowReceiverVertexShader, &PassValues::ShadowReceiverVertexShader,
         &A::GetShadowReceiverVertexShaderParameters,
         [](Ogre::Pass& p, const std::string& n) { p.setShadowReceiverVertexProgram(n); },
         [](const Ogre::Pass& p) { return p.hasShadowReceiverVertexProgram(); },
         [](Ogre::Pass& p) { return p.getShadowReceiverVertexProgramParameters(); }},
        {4, P::EnableShadowReceiverPixelShader, P::ShadowReceiverPixelShader,
         &PassValues::EnableShadowReceiverPixelShader, &PassValues::ShadowReceiverPixelShader,
         &A::GetShadowReceiverPixelShaderParameters,
         [](Ogre::Pass& p, const std::string& n) { p.setShadowReceiverFragmentProgram(n); },
         [](const Ogre::Pass& p) { return p.hasShadowReceiverFragmentProgram(); },
         [](Ogre::Pass& p) { return p.getShadowReceiverFragmentProgramParameters(); }}};
    return slots[kind];
}

#pragma GCC diagnostic pop

bool IsPassCode(int attribute, ParamID id) { return attribute == QuorvelPassAccessor::GetEnumMaps(id); }

// Both ends are included. The test covers whatever ids lie between them, so a parameter inserted
// there in QuorvelPass joins the group.
bool PassCodeInRange(int attribute, ParamID first, ParamID last) {
    return ChangeCodeInRange(attribute, first, last, QuorvelPassAccessor::GetEnumMaps);
}

// OGRE takes the four switches as one bit mask, so a change to one of them rewrites all. Ambient
// (1) and specular (4) together give 5; no switch leaves TVC_NONE.
void ConvertVertexColourTracking(const PassValues& p, Ogre::Pass& pass) {
    Ogre::TrackVertexColourType tracking = Ogre::TVC_NONE;
    if (p.AmbientUseVertexColor) tracking |= Ogre::TVC_AMBIENT;
    if (p.DiffuseUseVertexColor) tracking |= Ogre::TVC_DIFFUSE;
    if (p.SpecularUseVertexColor) tracking |= Ogre::TVC_SPECULAR;
    if (p.EmissiveUseVertexColor) tracking |= Ogre::TVC_EMISSIVE;
    pass.setVertexColourTracking(tracking);
}

// The two distances follow the export scale while the density is passed unscaled: start 100 and
// end 500 with a scale of 0.1 become 10 and 50.
void ConvertFog(const PassValues& p, Ogre::Pass& pass, float scale) {
    pass.setFog(p.EnableFogOverride, ParseFogMode(p.FogFunction), OgreColour(p.FogColor),
                p.FogDensity, p.FogStart * scale, p.FogEnd * scale);
}

// Both factors go in one call, so a change to either sends both again. One and zero, given here as
// the second arguments, together mean that the source simply replaces the destination.
void ConvertSceneBlending(const PassValues& p, Ogre::Pass& pass) {
    pass.setSceneBlending(ParseSceneBlendFactor(p.SourceBlend, Ogre::SBF_ONE),
                          ParseSceneBlendFactor(p.DestinationBlend, Ogre::SBF_ZERO));
}

// The settings depend on each other, so they are always written as a group. With size 8, minimum 2
// and maximum 1, attenuation gives 8, 2 and 2; without attenuation the result is 8, 1 and 8; with
// point sprites off it is 1, 0 and 0.
void ConvertPointSprites(const PassValues& p, Ogre::Pass& pass) {
    const bool enabled = p.EnablePointSprites;
    pass.setPointSpritesEnabled(enabled);
    // Attenuation counts only while point sprites are on; otherwise the neutral factors 1, 0, 0
    // are written, so earlier ones do not stay behind.
    const bool attenuated = enabled && p.AttenuatePointSprites;
    if (attenuated)
        pass.setPointAttenuation(true, p.PointSpritesConstantAttenuation,
                                 p.PointSpritesLinearAttenuation,
                                 p.PointSpritesQuadraticAttenuation);
    else
        pass.setPointAttenuation(false, 1.0f, 0.0f, 0.0f);
    const float size = p.PointSpritesSize;
    const float minimum = attenuated ? p.PointSpritesMinSize : 1.0f;
    // The maximum is raised to the minimum if it is lower, so the range handed to OGRE is never
    // inverted.
    const float maximum = attenuated ? std::max(p.PointSpritesMinSize, p.PointSpritesMaxSize)
                                     : size;
    pass.setPointSize(enabled ? size : 1.0f);
    pass.setPointMinSize(enabled ? minimum : 0.0f);
    pass.setPointMaxSize(enabled ? maximum : 0.0f);
}

void ConvertIteration(const PassValues& p, Ogre::Pass& pass) {
    Ogre::Light::LightTypes lightType = Ogre::Light::LT_POINT;
    // When this is false, OGRE is told not to limit the pass to one light type, and the point type
    // preset above has no effect.
    const bool named = ParseLightType(p.SupportedLightType, lightType);
    // Once leaves the light count as it is; the other kinds set it.
    int lightCount = -1;
    size_t iterations = 1;
    bool perLight = false;
    switch (ParsePassIterationType(p.IterationType)) {
    case PassIterationKind::Once: break;
    case PassIterationKind::OncePerLight:
        perLight = true;
        lightCount = 1;
        break;
    // Only this kind uses the iteration count. A count of 3 with PerLightCount and 2 lights per
    // iteration gives three iterations, per light, two lights at a time.
    case PassIterationKind::Counted:
        lightCount = 1;
        switch (ParsePassLightIterationType(p.IterationPerLightType)) {
        case PassLightIterationKind::NotPerLight: break;
        case PassLightIterationKind::PerLight: perLight = true; break;
        case PassLightIterationKind::PerLightCount:
            perLight = true;
            // Negative input becomes 0, as -1 would otherwise be taken below for the mark that
            // leaves the light count alone.
            lightCount = std::max(0, p.LightCountPerIteration);
            break;
        }
        // The clamp comes before the cast, because a negative count would turn into a huge size_t.
        iterations = static_cast<size_t>(std::max(0, p.IterationCount));
        break;
    }
    pass.setIteratePerLight(perLight, named, lightType);
    if (lightCount >= 0) pass.setLightCountPerIteration(static_cast<unsigned short>(lightCount));
    pass.setPassIterationCount(iterations);
}

// Constant and slope bias share one OGRE call, so a change to either resends both.
void ConvertDepthBias(const PassValues& p, Ogre::Pass& pass) {
    pass.setDepthBias(p.DepthBias, p.DepthSlopeBias);
}

}  // namespace

// Copies the stored values into the constants the program really has. Parameters are matched by
// name, and a stored one unknown to the program is skipped, so a list kept from another program
// does no more than leave those entries unused.
void ApplyShaderParameters(const std::vector<ShaderParameter>& list, Ogre::GpuProgramParameters& parameters) {
    if (!parameters.hasNamedParameters()) return;
    for (const ShaderParameter& parameter : list) {
        // The false makes OGRE return null for an unknown name instead of throwing.
        const Ogre::GpuConstantDefinition* constant =
            parameters._findNamedConstantDefinition(parameter.constant.name, false);
        if (!constant) continue;
        const int code = parameter.constant.typeCode;
        const size_t n = static_cast<size_t>(GetGpuConstantElementCount(code));
        // The type code decides which of OGRE's two constant buffers the physical index refers to,
        // integers or floats, so the wrong branch would write to an unrelated constant.
        const bool integer = (code >= 5 && code <= 10) || (code >= 20 && code <= 23);
        const bool manual = parameter.value.source == 1;
        if (integer) {
            std::vector<int> packed;
            if (manual) PackGpuConstantInts(parameter.value, code, packed);
            // Padding to 16 elements gives the raw write enough data for constants of up to 16
            // elements, however many were packed. When the value is not manual nothing is packed,
            // and the constant is set to zeros.
            packed.resize(16, 0);
            // The write must end inside the buffer: index 12 with 4 elements fits a buffer of 16,
            // index 13 would reach 17 and is skipped.
            if (constant->physicalIndex + n <= parameters.getIntConstantList().size())
                parameters._writeRawConstants(constant->physicalIndex, packed.data(), n);
        } else {
            // Floats take the same path through their own buffer, with the same padding and bounds
            // test.
            std::vector<float> packed;
            if (manual) PackGpuConstantFloats(parameter.value, code, packed);
            packed.resize(16, 0.0f);
            if (constant->physicalIndex + n <= parameters.getFloatConstantList().size())
                parameters._writeRawConstants(constant->physicalIndex, packed.data(), n);
        }
        // Only source 2 goes on to be bound to an automatic constant; the zeros written above are
        // its value until OGRE updates it.
        if (parameter.value.source != 2) continue;
        Ogre::GpuProgramParameters::AutoConstantType type;
        // The stored code is one higher than the one ToAutoConstantType expects, so 1 is looked up
        // as 0. A code it rejects leaves the constant unbound.
        if (!ToAutoConstantType(type, parameter.value.autoCode - 1)) continue;
        const auto* definition = Ogre::GpuProgramParameters::getAutoConstantDefinition(size_t(type));
        if (!definition) continue;
        // Bound by name: programs known only by their named constants (GLSL) keep no logical indexes.
        const std::string& name = parameter.constant.name;
        // OGRE's definition of the constant, not the stored value, decides whether the extra
        // argument is absent, an integer or a real.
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

// Refreshes the constants of the program already bound, without binding it again. It works on the
// parameters object the pass itself holds, so the writes take effect without setting anything
// back.
void ApplyProgramParameters(const QuorvelPassAccessor& accessor, Ogre::Pass& pass, int kind) {
    const ProgramSlot& slot = SlotOf(kind);
    // OGRE's getters throw for a slot without program.
    if (!slot.has(pass)) return;
    Ogre::GpuProgramParametersSharedPtr parameters = slot.parameters(pass);
    if (!parameters) return;
    std::vector<ShaderParameter> list;
    (accessor.*slot.storedParameters)(list);
    ApplyShaderParameters(list, *parameters);
}

// Binds the slot's program or empties the slot. A switched-off slot, an empty name and a name the
// program manager does not find all leave program null and take the same way out.
void ConvertProgram(const QuorvelPassAccessor& accessor, const PassValues& p, Ogre::Pass& pass, int kind) {
    const ProgramSlot& slot = SlotOf(kind);
    Ogre::GpuProgramPtr program;
    if (p.*slot.enabled) {
        const std::string name(p.*slot.program);
        if (!name.empty())
            program = Ogre::GpuProgramManager::getSingleton().getByName(
                name, Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME, true);
    }
    if (!program) {
        // The slot is cleared only if it holds something, which spares OGRE a needless change.
        if (slot.has(pass)) slot.set(pass, "");
        return;
    }
    // Binding gives the pass the parameters of this program, so the stored values can only be
    // applied afterwards.
    slot.set(pass, program->getName());
    ApplyProgramParameters(accessor, pass, kind);
}

}  // namespace

// With sync the pass list is first compared with the records, for callers that have not done so.
// All passes are then converted, not just new ones, because a rebuild leaves each of them with
// defaults.
void QuorvelMaterialConnector::ConvertPasses(ConnectedTechnique& technique, bool sync) {
    if (sync) technique.SyncPasses(false);
    for (const auto& pass : technique.passes) ConvertPass(*pass);
}

// Writes every setting whether or not it changed, so the result does not depend on what the OGRE
// pass held before. The values come from a single snapshot; only names and shader parameters are
// read separately through the accessor.
void QuorvelMaterialConnector::ConvertPass(ConnectedPass& record) {
    const QuorvelPassAccessor accessor(record.pass);
    const PassValues p = accessor.ReadValues();
    Ogre::Pass& pass = *record.ogrePass;
    pass.setName(NameWithoutSpaces(accessor.GetNameUtf8()));
    pass.setColourWriteEnabled(p.EnableColorWrite);
    pass.setAmbient(OgreColour(p.Ambient));
    pass.setDiffuse(OgreColour(p.Diffuse));
    pass.setSpecular(OgreColour(p.Specular));
    pass.setSelfIllumination(OgreColour(p.Emissive));
    pass.setShininess(p.Shininess);
    pass.setTransparentSortingEnabled(p.EnableTransparentSorting);
    pass.setTransparentSortingForced(p.EnableTransparentSorting);
    pass.setNormaliseNormals(p.NormalizeNormals);
    ConvertVertexColourTracking(p, pass);
    ConvertFog(p, pass, scale);
    pass.setPolygonModeOverrideable(p.PolygonModeOverrideable);
    pass.setPolygonMode(ParsePolygonMode(p.PolygonMode));
    pass.setShadingMode(ParseShadeOptions(p.Shading));
    ConvertSceneBlending(p, pass);
    pass.setCullingMode(ParseCullingMode(p.HardwareCull));
    pass.setManualCullingMode(ParseManualCullingMode(p.SoftwareCull));
    ConvertPointSprites(p, pass);
    pass.setDepthCheckEnabled(p.EnableDepthCheck);
    // A sky box face never writes depth, whatever the map says. UpdatePassAttribute repeats the
    // condition so that an edit cannot switch it back on.
    pass.setDepthWriteEnabled(skyBoxFaceMode == 0 && p.EnableDepthWrite);
    ConvertDepthBias(p, pass);
    pass.setIterationDepthBias(p.IterationDepthBias);
    pass.setDepthFunction(ParseCompareFunction(p.DepthFunction, Ogre::CMPF_LESS_EQUAL));
    pass.setAlphaRejectFunction(ParseCompareFunction(p.AlphaRejectionFunction, Ogre::CMPF_ALWAYS_PASS));
    // OGRE stores this as a byte. Clamping turns 300 into 255, where the bare cast would wrap it
    // to 44.
    pass.setAlphaRejectValue(static_cast<unsigned char>(std::clamp(p.AlphaRejectionValue, 0, 255)));
    pass.setAlphaToCoverageEnabled(p.EnableAlphaToCoverage);
    pass.setLightingEnabled(p.EnableLighting);
    pass.setLightScissoringEnabled(p.EnableLightScissor);
    pass.setLightClipPlanesEnabled(p.EnableLightClipPlanes);
    pass.setIlluminationStage(ParseIlluminationStage(p.IlluminationStage));
    // Negative input is raised to 0 before the cast, which would otherwise make 65535 of -1.
    pass.setMaxSimultaneousLights(static_cast<unsigned short>(std::max(0, p.MaxLights)));
    // The map counts lights from 1 and OGRE from 0, so 1 becomes 0 and 3 becomes 2. An input of 0
    // or less also gives 0.
    pass.setStartLight(static_cast<unsigned short>(std::max(0, p.StartLight - 1)));
    ConvertIteration(p, pass);
    for (int kind = 0; kind < ShaderSlotCount; ++kind) ConvertProgram(accessor, p, pass, kind);
    // The unit records have been brought in line by the sync that precedes ConvertPass, so no
    // further sync is asked for.
    ConvertTextureUnits(record, false);
}

// Finds the parameter behind the change code and rewrites only the setting it feeds. The tests run
// in order and the first match wins; a code that matches nothing changes no value and only causes
// the recompile notice.
void QuorvelMaterialConnector::UpdatePassAttribute(int attribute, ConnectedPass& record) {
    const QuorvelPassAccessor accessor(record.pass);
    const PassValues p = accessor.ReadValues();
    Ogre::Pass& pass = *record.ogrePass;
    pass._notifyNeedsRecompile();
    if (IsPassCode(attribute, P::TextureUnits) || IsPassCode(attribute, P::TextureUnitsEnable)) {
        // Enabling, disabling or replacing units may rebuild the pass's whole unit list, so it
        // happens only where structure changes are allowed.
        if (allowStructureChanges) ConvertTextureUnits(record, true);
    } else if (IsPassCode(attribute, P::EnableColorWrite)) {
        pass.setColourWriteEnabled(p.EnableColorWrite);
    } else if (IsPassCode(attribute, P::Ambient)) {
        pass.setAmbient(OgreColour(p.Ambient));
    } else if (IsPassCode(attribute, P::Diffuse)) {
        pass.setDiffuse(OgreColour(p.Diffuse));
    } else if (IsPassCode(attribute, P::Specular)) {
        pass.setSpecular(OgreColour(p.Specular));
    } else if (IsPassCode(attribute, P::Emissive)) {
        pass.setSelfIllumination(OgreColour(p.Emissive));
    } else if (PassCodeInRange(attribute, P::AmbientUseVertexColor, P::SpecularUseVertexColor)) {
        // Any one switch in the range rewrites the complete mask, as OGRE has no call for a single
        // bit.
        ConvertVertexColourTracking(p, pass);
    } else if (IsPassCode(attribute, P::Shininess)) {
        pass.setShininess(p.Shininess);
    } else if (IsPassCode(attribute, P::PolygonMode)) {
        pass.setPolygonMode(ParsePolygonMode(p.PolygonMode));
    } else if (IsPassCode(attribute, P::Shading)) {
        pass.setShadingMode(ParseShadeOptions(p.Shading));
    } else if (IsPassCode(attribute, P::HardwareCull)) {
        pass.setCullingMode(ParseCullingMode(p.HardwareCull));
    } else if (IsPassCode(attribute, P::SoftwareCull)) {
        pass.setManualCullingMode(ParseManualCullingMode(p.SoftwareCull));
    } else if (IsPassCode(attribute, P::SourceBlend) || IsPassCode(attribute, P::DestinationBlend)) {
        ConvertSceneBlending(p, pass);
    } else if (PassCodeInRange(attribute, P::EnablePointSprites, P::PointSpritesQuadraticAttenuation)) {
        // Sizes, limits and attenuation are worked out from one another, so an edit to one
        // recomputes the group.
        ConvertPointSprites(p, pass);
    } else if (PassCodeInRange(attribute, P::EnableFogOverride, P::FogDensity)) {
        // The helper applies the scale again from the stored distances, so repeated edits do not
        // compound it.
        ConvertFog(p, pass, scale);
    } else if (IsPassCode(attribute, P::EnableDepthCheck)) {
        pass.setDepthCheckEnabled(p.EnableDepthCheck);
    } else if (IsPassCode(attribute, P::EnableDepthWrite)) {
        pass.setDepthWriteEnabled(skyBoxFaceMode == 0 && p.EnableDepthWrite);
    } else if (IsPassCode(attribute, P::DepthFunction)) {
        pass.setDepthFunction(ParseCompareFunction(p.DepthFunction, Ogre::CMPF_LESS_EQUAL));
    } else if (IsPassCode(attribute, P::AlphaRejectionFunction)) {
        pass.setAlphaRejectFunction(ParseCompareFunction(p.AlphaRejectionFunction, Ogre::CMPF_ALWAYS_PASS));
    } else if (IsPassCode(attribute, P::AlphaRejectionValue)) {
        pass.setAlphaRejectValue(static_cast<unsigned char>(std::clamp(p.AlphaRejectionValue, 0, 255)));
    } else if (IsPassCode(attribute, P::EnableAlphaToCoverage)) {
        pass.setAlphaToCoverageEnabled(p.EnableAlphaToCoverage);
    } else if (IsPassCode(attribute, P::EnableLighting)) {
        pass.setLightingEnabled(p.EnableLighting);
    } else if (IsPassCode(attribute, P::EnableLightScissor)) {
        pass.setLightScissoringEnabled(p.EnableLightScissor);
    } else if (IsPassCode(attribute, P::EnableLightClipPlanes)) {
        pass.setLightClipPlanesEnabled(p.EnableLightClipPlanes);
    } else if (IsPassCode(attribute, P::IlluminationStage)) {
        pass.setIlluminationStage(ParseIlluminationStage(p.IlluminationStage));
    } else if (IsPassCode(attribute, P::NormalizeNormals)) {
        pass.setNormaliseNormals(p.NormalizeNormals);
    } else if (IsPassCode(attribute, P::MaxLights)) {
        pass.setMaxSimultaneousLights(static_cast<unsigned short>(std::max(0, p.MaxLights)));
    } else if (IsPassCode(attribute, P::StartLight)) {
        pass.setStartLight(static_cast<unsigned short>(std::max(0, p.StartLight - 1)));
    } else if (IsPassCode(attribute, P::IterationDepthBias)) {
        pass.setIterationDepthBias(p.IterationDepthBias);
    } else if (IsPassCode(attribute, P::PolygonModeOverrideable)) {
        pass.setPolygonModeOverrideable(p.PolygonModeOverrideable);
    } else if (IsPassCode(attribute, P::DepthBias) || IsPassCode(attribute, P::DepthSlopeBias)) {
        ConvertDepthBias(p, pass);
    } else if (IsPassCode(attribute, P::EnableTransparentSorting)) {
        pass.setTransparentSortingEnabled(p.EnableTransparentSorting);
    } else if (PassCodeInRange(attribute, P::IterationType, P::SupportedLightType)) {
        // Kind, counts and light type are evaluated together, since the iteration kind decides
        // which of the others count.
        ConvertIteration(p, pass);
    } else {
        // The shader codes are compared last, slot by slot. The loop does not stop at a match, so
        // a code shared by several slots would update each of them.
        for (int kind = 0; kind < ShaderSlotCount; ++kind) {
            const ProgramSlot& slot = SlotOf(kind);
            if (IsPassCode(attribute, slot.enable) || IsPassCode(attribute, slot.name)) {
                // A changed switch or name means another program or none, so the slot is bound
                // anew and its parameters applied again.
                ConvertProgram(accessor, p, pass, kind);
            } else if (IsPassCode(attribute, ShaderSlotTabs(kind).names)) {
                // Here only parameter values changed, so the bound program stays. A switched-off
                // slot is skipped, and its stored values are applied once it is switched on.
                if (p.*slot.enabled) ApplyProgramParameters(accessor, pass, kind);
            }
        }
    }
}

}  // namespace Quorvel
