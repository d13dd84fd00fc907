#include <OgreControllerManager.h>
#include <OgreMath.h>
#include <OgrePass.h>
#include <OgrePredefinedControllers.h>
#include <OgreTextureUnitState.h>

#include "ConnectorReads.h"
#include "materials/MaterialKeywords.h"
#include "materials/QuorvelMaterialConnector.h"
#include "materials/QuorvelTextureUnit.h"
#include "settings/QuorvelTextureUnitAccessors.h"

namespace Quorvel {

namespace {

using U = QuorvelTextureUnit;
using State = Ogre::TextureUnitState;

bool IsUnitCode(int attribute, ParamID id) { return attribute == QuorvelTextureUnitAccessor::GetEnumMaps(id); }

bool UnitCodeInRange(int attribute, ParamID first, ParamID last) {
    return ChangeCodeInRange(attribute, first, last, QuorvelTextureUnitAccessor::GetEnumMaps);
}

void ConvertColourBlend(const QuorvelTextureUnitAccessor& u, State& state) {
    state.setColourOperationEx(ParseLayerBlendOperationEx(Utf8(u.GetColorBlend())),
                               ParseLayerBlendSource(Utf8(u.GetColorBlendSource1()), Ogre::LBS_TEXTURE),
                               ParseLayerBlendSource(Utf8(u.GetColorBlendSource2()), Ogre::LBS_CURRENT),
                               OgreColour(u.GetColorBlendManualColor1()), OgreColour(u.GetColorBlendManualColor2()),
                               u.GetColorBlendAlpha());
}

void ConvertAlphaBlend(const QuorvelTextureUnitAccessor& u, State& state) {
    state.setAlphaOperation(ParseLayerBlendOperationEx(Utf8(u.GetAlphaBlend())),
                            ParseLayerBlendSource(Utf8(u.GetAlphaBlendSource1()), Ogre::LBS_TEXTURE),
                            ParseLayerBlendSource(Utf8(u.GetAlphaBlendSource2()), Ogre::LBS_CURRENT),
                            u.GetAlphaBlendManualAlpha1(), u.GetAlphaBlendManualAlpha2(),
                            u.GetAlphaBlendAlpha());
}

void ConvertMultipassFallback(const QuorvelTextureUnitAccessor& u, State& state) {
    state.setColourOpMultipassFallback(ParseSceneBlendFactor(Utf8(u.GetLayerBlendFallbackSource()), Ogre::SBF_ONE),
                                       ParseSceneBlendFactor(Utf8(u.GetLayerBlendFallbackDestination()), Ogre::SBF_ZERO));
}

void ConvertEnvironmentMap(const QuorvelTextureUnitAccessor& u, State& state) {
    State::EnvMapType type;
    const bool found = ParseEnvMapType(Utf8(u.GetEnvironmentMapping()), type);
    state.setEnvironmentMap(found, type);
}

void ConvertAddressingModes(const QuorvelTextureUnitAccessor& u, State& state) {
    state.setTextureAddressingMode(ParseTextureAddressingMode(Utf8(u.GetAddressingModeU())),
                                   ParseTextureAddressingMode(Utf8(u.GetAddressingModeV())),
                                   ParseTextureAddressingMode(Utf8(u.GetAddressingModeW())));
}

// With the modes locked, the edited one sets all three.
void UpdateAddressingMode(const QuorvelTextureUnitAccessor& u, State& state, const wxString& edited) {
    if (u.GetLockUVWAddressingModes())
        state.setTextureAddressingMode(ParseTextureAddressingMode(Utf8(edited)));
    else
        ConvertAddressingModes(u, state);
}

void ConvertSimpleFiltering(const QuorvelTextureUnitAccessor& u, State& state) {
    state.setTextureFiltering(ParseTextureFilterOptions(Utf8(u.GetFilteringMode())));
}

void ConvertAdvancedFiltering(const QuorvelTextureUnitAccessor& u, State& state) {
    state.setTextureFiltering(ParseFilterOptions(Utf8(u.GetMinificationFilteringMode())),
                              ParseFilterOptions(Utf8(u.GetMagnificationFilteringMode())),
                              ParseMipFilterOptions(Utf8(u.GetMipFilteringMode())));
}

void ConvertFiltering(const QuorvelTextureUnitAccessor& u, State& state) {
    if (u.GetUseAdvancedFiltering())
        ConvertAdvancedFiltering(u, state);
    else
        ConvertSimpleFiltering(u, state);
}

void ConvertTextureTransform(const QuorvelTextureUnitAccessor& u, State& state) {
    state.setTextureTransform(Ogre::Matrix4::IDENTITY);
    state.setTextureUScroll(u.GetTransformScrollU());
    state.setTextureVScroll(u.GetTransformScrollV());
    state.setTextureUScale(u.GetTransformScaleU());
    state.setTextureVScale(u.GetTransformScaleV());
    state.setTextureRotate(Ogre::Degree(u.GetTransformRotate()));
}

void ConvertScrollAnimation(const QuorvelTextureUnitAccessor& u, State& state) {
    state.setScrollAnimation(u.GetTransformAnimationScrollU(), u.GetTransformAnimationScrollV());
}

void ConvertWaveformAnimations(const QuorvelTextureUnitAccessor& u, State& state) {
    state.removeEffect(State::ET_TRANSFORM);
    std::vector<QuorvelTextureUnitAccessor::WaveformTransformAnimation> animations;
    u.GetWaveformTransformAnimations(animations);
    for (const auto& entry : animations) {
        // The accessor's numbers are OGRE's: scroll U to rotate, sine to inverse sawtooth.
        State::TextureEffect effect{};
        effect.type = State::ET_TRANSFORM;
        effect.subtype = entry.transformType;
        effect.waveType = static_cast<Ogre::WaveformType>(entry.waveType);
        effect.base = entry.base;
        effect.frequency = entry.frequency;
        effect.phase = entry.phase;
        effect.amplitude = entry.amplitude;
        state.addEffect(effect);
    }
}

}  // namespace

void ResetTextureAnimation(Ogre::TextureUnitState& state, float duration) {
    Ogre::Controller<Ogre::Real>* controller = state._getAnimController();
    if (!controller) return;
    auto* function = dynamic_cast<Ogre::AnimationControllerFunction*>(controller->getFunction().get());
    if (!function) return;
    function->setTime(0);
    function->setSequenceTime(duration);
}

void QuorvelMaterialConnector::ConvertTextureUnits(ConnectedPass& pass, bool sync) {
    if (sync) pass.SyncTextureUnits(false);
    for (const auto& unit : pass.textureUnits) ConvertTextureUnit(*unit);
}

void QuorvelMaterialConnector::ConvertTextureUnit(ConnectedTextureUnit& record) {
    const QuorvelTextureUnitAccessor u(record.unit);
    State& state = *record.state;
    state.setName(NameWithoutSpaces(Utf8(u.GetName())));
    state.setBindingType(ParseBindingType(Utf8(u.GetProcessingUnit())));
    state.setTextureCoordSet(static_cast<unsigned int>(std::max(0, u.GetTextureCoordinateSet() - 1)));
    ConvertColourBlend(u, state);
    ConvertAlphaBlend(u, state);
    ConvertMultipassFallback(u, state);
    ConvertEnvironmentMap(u, state);
    ConvertAddressingModes(u, state);
    state.setTextureBorderColour(OgreColour(u.GetBorderColor()));
    ConvertFiltering(u, state);
    state.setTextureAnisotropy(static_cast<unsigned int>(std::max(0, u.GetMaxAnisotropy())));
    state.setTextureMipmapBias(u.GetMipMapBias());
    ConvertTextureTransform(u, state);
    ConvertScrollAnimation(u, state);
    state.setRotateAnimation(u.GetTransformAnimationRotate());
    ConvertWaveformAnimations(u, state);
    ConvertTextureSource(record);
    ApplySkyBoxFace(record);
}

void QuorvelMaterialConnector::ApplySkyBoxFace(ConnectedTextureUnit& record) {
    State& state = *record.state;
    if (skyBoxFaceMode != 1 || state.getTextureType() == Ogre::TEX_TYPE_CUBE_MAP) return;
    if (skyBoxFaceIndex < 0 || static_cast<unsigned int>(skyBoxFaceIndex) >= state.getNumFrames()) return;
    state.setCurrentFrame(static_cast<unsigned int>(skyBoxFaceIndex));
    state.setTextureAddressingMode(Ogre::TAM_CLAMP);
}

void QuorvelMaterialConnector::UpdateTextureUnitAttribute(int attribute, ConnectedTextureUnit& record,
                                                          QuorvelRenderTexture* renderTexture) {
    const QuorvelTextureUnitAccessor u(record.unit);
    State& state = *record.state;
    state._notifyNeedsRecompile();
    // Render texture settings are not applied live.
    if (renderTexture) return;
    const int source = u.GetTextureSource();
    if (IsUnitCode(attribute, U::ProcessingUnit)) {
        state.setBindingType(ParseBindingType(Utf8(u.GetProcessingUnit())));
    } else if (IsUnitCode(attribute, U::TextureSource)) {
        ConvertTextureSource(record);
    } else if (IsUnitCode(attribute, U::TextureNameAlias)) {
        state.setTextureNameAlias(Utf8(u.GetTextureNameAlias()));
    } else if (IsUnitCode(attribute, U::Bitmap) || IsUnitCode(attribute, U::TextureType) || IsUnitCode(attribute, U::IsAlphaTexture) ||
               IsUnitCode(attribute, U::PixelFormat)) {
        if (source == 0) ConvertBitmapTexture(record);
    } else if (IsUnitCode(attribute, U::TextureCoordinateSet)) {
        state.setTextureCoordSet(static_cast<unsigned int>(std::max(0, u.GetTextureCoordinateSet() - 1)));
    } else if (UnitCodeInRange(attribute, U::ColorBlend, U::ColorBlendManualColor2)) {
        ConvertColourBlend(u, state);
    } else if (UnitCodeInRange(attribute, U::AlphaBlend, U::AlphaBlendManualAlpha2)) {
        ConvertAlphaBlend(u, state);
    } else if (IsUnitCode(attribute, U::LayerBlendFallbackSource) || IsUnitCode(attribute, U::LayerBlendFallbackDestination)) {
        ConvertMultipassFallback(u, state);
    } else if (IsUnitCode(attribute, U::Frames)) {
        if (source == 4) ConvertFrameBitmaps(record);
    } else if (IsUnitCode(attribute, U::FramesDuration)) {
        if (source == 3 || source == 4) ResetTextureAnimation(state, u.GetFramesDuration());
    } else if (IsUnitCode(attribute, U::FramesFileBaseName) || IsUnitCode(attribute, U::FrameCount)) {
        if (source == 3) ConvertFramesFromBaseName(record);
    } else if (IsUnitCode(attribute, U::CubicTextureType)) {
        if (source == 5) ConvertCombinedCubicTexture(record);
        if (source == 6) ConvertSeparateCubicTexture(record);
    } else if (IsUnitCode(attribute, U::CubicTextureFileBaseName)) {
        if (source == 5) ConvertCombinedCubicTexture(record);
    } else if (UnitCodeInRange(attribute, U::CubicTextureFrontBitmap, U::CubicTextureDownBitmap)) {
        if (source == 6) ConvertSeparateCubicTexture(record);
    } else if (IsUnitCode(attribute, U::EnvironmentMapping)) {
        ConvertEnvironmentMap(u, state);
    } else if (IsUnitCode(attribute, U::LockUVWAddressingModes) || IsUnitCode(attribute, U::AddressingModeU)) {
        UpdateAddressingMode(u, state, u.GetAddressingModeU());
    } else if (IsUnitCode(attribute, U::AddressingModeV)) {
        UpdateAddressingMode(u, state, u.GetAddressingModeV());
    } else if (IsUnitCode(attribute, U::AddressingModeW)) {
        UpdateAddressingMode(u, state, u.GetAddressingModeW());
    } else if (IsUnitCode(attribute, U::BorderColor)) {
        state.setTextureBorderColour(OgreColour(u.GetBorderColor()));
    } else if (IsUnitCode(attribute, U::UseAdvancedFiltering)) {
        ConvertFiltering(u, state);
    } else if (IsUnitCode(attribute, U::FilteringMode)) {
        if (!u.GetUseAdvancedFiltering()) ConvertSimpleFiltering(u, state);
    } else if (UnitCodeInRange(attribute, U::MinificationFilteringMode, U::MipFilteringMode)) {
        if (u.GetUseAdvancedFiltering()) ConvertAdvancedFiltering(u, state);
    } else if (IsUnitCode(attribute, U::MaxAnisotropy)) {
        state.setTextureAnisotropy(static_cast<unsigned int>(std::max(0, u.GetMaxAnisotropy())));
    } else if (IsUnitCode(attribute, U::MipMapBias)) {
        state.setTextureMipmapBias(u.GetMipMapBias());
    } else if (UnitCodeInRange(attribute, U::TransformScrollU, U::TransformRotate)) {
        ConvertTextureTransform(u, state);
    } else if (IsUnitCode(attribute, U::TransformAnimationScrollU) || IsUnitCode(attribute, U::TransformAnimationScrollV)) {
        ConvertScrollAnimation(u, state);
    } else if (IsUnitCode(attribute, U::TransformAnimationRotate)) {
        state.setRotateAnimation(u.GetTransformAnimationRotate());
    } else if (IsUnitCode(attribute, U::WaveformTransformAnimationTypes)) {
        ConvertWaveformAnimations(u, state);
    }
    ApplySkyBoxFace(record);
}

}  // namespace Quorvel
