#include <OgreControllerManager.h>
#include <OgreMath.h>
#include <OgrePass.h>
#include <OgrePredefinedControllers.h>
#include <OgreTextureUnitState.h>

#include "ConnectorReads.h"
#include "materials/MaterialChangeCodes.h"
#include "materials/MaterialKeywords.h"
#include "materials/MaterialWordTables.h"
#include "materials/QuorvelMaterialConnector.h"
#include "materials/QuorvelTextureUnit.h"

namespace Quorvel {

namespace {

using U = QuorvelTextureUnit;
using State = Ogre::TextureUnitState;

bool IsUnitCode(int attribute, ParamID id) { return attribute == TextureUnitChangeCode(id); }

bool UnitCodeInRange(int attribute, ParamID first, ParamID last) {
    return ChangeCodeInRange(attribute, first, last, TextureUnitChangeCode);
}

int ReadSource(IParamBlock2* b) { return ReadInt(b, U::TextureSource); }

void ConvertColourBlend(IParamBlock2* b, State& state) {
    state.setColourOperationEx(ParseLayerBlendOperationEx(ReadWord(b, U::ColorBlend)),
                               ParseLayerBlendSource(ReadWord(b, U::ColorBlendSource1), Ogre::LBS_TEXTURE),
                               ParseLayerBlendSource(ReadWord(b, U::ColorBlendSource2), Ogre::LBS_CURRENT),
                               ReadColour(b, U::ColorBlendManualColor1), ReadColour(b, U::ColorBlendManualColor2),
                               ReadFloat(b, U::ColorBlendAlpha));
}

void ConvertAlphaBlend(IParamBlock2* b, State& state) {
    state.setAlphaOperation(ParseLayerBlendOperationEx(ReadWord(b, U::AlphaBlend)),
                            ParseLayerBlendSource(ReadWord(b, U::AlphaBlendSource1), Ogre::LBS_TEXTURE),
                            ParseLayerBlendSource(ReadWord(b, U::AlphaBlendSource2), Ogre::LBS_CURRENT),
                            ReadFloat(b, U::AlphaBlendManualAlpha1), ReadFloat(b, U::AlphaBlendManualAlpha2),
                            ReadFloat(b, U::AlphaBlendAlpha));
}

void ConvertMultipassFallback(IParamBlock2* b, State& state) {
    state.setColourOpMultipassFallback(ParseSceneBlendFactor(ReadWord(b, U::LayerBlendFallbackSource), Ogre::SBF_ONE),
                                       ParseSceneBlendFactor(ReadWord(b, U::LayerBlendFallbackDestination), Ogre::SBF_ZERO));
}

void ConvertEnvironmentMap(const QuorvelTextureUnit& unit, State& state) {
    State::EnvMapType type;
    const bool found = ParseEnvMapType(unit, type);
    state.setEnvironmentMap(found, type);
}

void ConvertAddressingModes(IParamBlock2* b, State& state) {
    state.setTextureAddressingMode(ParseTextureAddressingMode(ReadWord(b, U::AddressingModeU)),
                                   ParseTextureAddressingMode(ReadWord(b, U::AddressingModeV)),
                                   ParseTextureAddressingMode(ReadWord(b, U::AddressingModeW)));
}

// With the modes locked, the edited one sets all three.
void UpdateAddressingMode(IParamBlock2* b, State& state, ParamID edited) {
    if (ReadBool(b, U::LockUVWAddressingModes))
        state.setTextureAddressingMode(ParseTextureAddressingMode(ReadWord(b, edited)));
    else
        ConvertAddressingModes(b, state);
}

void ConvertSimpleFiltering(const QuorvelTextureUnit& unit, State& state) {
    state.setTextureFiltering(ParseTextureFilterOptions(unit));
}

void ConvertAdvancedFiltering(IParamBlock2* b, State& state) {
    state.setTextureFiltering(ParseFilterOptions(ReadWord(b, U::MinificationFilteringMode)),
                              ParseFilterOptions(ReadWord(b, U::MagnificationFilteringMode)),
                              ParseMipFilterOptions(ReadWord(b, U::MipFilteringMode)));
}

void ConvertFiltering(const QuorvelTextureUnit& unit, IParamBlock2* b, State& state) {
    if (ReadBool(b, U::UseAdvancedFiltering))
        ConvertAdvancedFiltering(b, state);
    else
        ConvertSimpleFiltering(unit, state);
}

void ConvertTextureTransform(IParamBlock2* b, State& state) {
    state.setTextureTransform(Ogre::Matrix4::IDENTITY);
    state.setTextureUScroll(ReadFloat(b, U::TransformScrollU));
    state.setTextureVScroll(ReadFloat(b, U::TransformScrollV));
    state.setTextureUScale(ReadFloat(b, U::TransformScaleU));
    state.setTextureVScale(ReadFloat(b, U::TransformScaleV));
    state.setTextureRotate(Ogre::Degree(ReadFloat(b, U::TransformRotate)));
}

void ConvertScrollAnimation(IParamBlock2* b, State& state) {
    state.setScrollAnimation(ReadFloat(b, U::TransformAnimationScrollU), ReadFloat(b, U::TransformAnimationScrollV));
}

void ConvertWaveformAnimations(const QuorvelTextureUnit& unit, State& state) {
    state.removeEffect(State::ET_TRANSFORM);
    const MaterialWordTable& transforms = TransformTypeWords();
    const MaterialWordTable& waves = WaveTypeWords();
    for (int i = 0; i < unit.GetWaveformTransformAnimationCount(); ++i) {
        const WaveformTransformAnimation entry = unit.GetWaveformTransformAnimation(i);
        // Read as the texture unit accessor reads them, so the views and the export agree.
        State::TextureEffect effect{};
        effect.type = State::ET_TRANSFORM;
        effect.subtype = transforms.ExactIndex(entry.transformType);
        effect.waveType = static_cast<Ogre::WaveformType>(waves.ExactIndex(entry.waveType));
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
    QuorvelTextureUnit& unit = *record.unit;
    IParamBlock2* b = unit.Block();
    State& state = *record.state;
    state.setName(NameWithoutSpaces(unit.GetName().str()));
    state.setBindingType(ParseBindingType(unit));
    state.setTextureCoordSet(static_cast<unsigned int>(std::max(0, ReadInt(b, U::TextureCoordinateSet) - 1)));
    ConvertColourBlend(b, state);
    ConvertAlphaBlend(b, state);
    ConvertMultipassFallback(b, state);
    ConvertEnvironmentMap(unit, state);
    ConvertAddressingModes(b, state);
    state.setTextureBorderColour(ReadColour(b, U::BorderColor, U::BorderAlpha));
    ConvertFiltering(unit, b, state);
    state.setTextureAnisotropy(static_cast<unsigned int>(std::max(0, ReadInt(b, U::MaxAnisotropy))));
    state.setTextureMipmapBias(ReadFloat(b, U::MipMapBias));
    ConvertTextureTransform(b, state);
    ConvertScrollAnimation(b, state);
    state.setRotateAnimation(ReadFloat(b, U::TransformAnimationRotate));
    ConvertWaveformAnimations(unit, state);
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
    QuorvelTextureUnit& unit = *record.unit;
    IParamBlock2* b = unit.Block();
    State& state = *record.state;
    state._notifyNeedsRecompile();
    // Render texture settings are not applied live.
    if (renderTexture) return;
    const int source = ReadSource(b);
    if (IsUnitCode(attribute, U::ProcessingUnit)) {
        state.setBindingType(ParseBindingType(unit));
    } else if (IsUnitCode(attribute, U::TextureSource)) {
        ConvertTextureSource(record);
    } else if (IsUnitCode(attribute, U::TextureNameAlias)) {
        state.setTextureNameAlias(ReadWord(b, U::TextureNameAlias));
    } else if (IsUnitCode(attribute, U::Bitmap) || IsUnitCode(attribute, U::TextureType) || IsUnitCode(attribute, U::IsAlphaTexture) ||
               IsUnitCode(attribute, U::PixelFormat)) {
        if (source == 0) ConvertBitmapTexture(record);
    } else if (IsUnitCode(attribute, U::TextureCoordinateSet)) {
        state.setTextureCoordSet(static_cast<unsigned int>(std::max(0, ReadInt(b, U::TextureCoordinateSet) - 1)));
    } else if (UnitCodeInRange(attribute, U::ColorBlend, U::ColorBlendManualColor2)) {
        ConvertColourBlend(b, state);
    } else if (UnitCodeInRange(attribute, U::AlphaBlend, U::AlphaBlendManualAlpha2)) {
        ConvertAlphaBlend(b, state);
    } else if (IsUnitCode(attribute, U::LayerBlendFallbackSource) || IsUnitCode(attribute, U::LayerBlendFallbackDestination)) {
        ConvertMultipassFallback(b, state);
    } else if (IsUnitCode(attribute, U::Frames)) {
        if (source == 4) ConvertFrameBitmaps(record);
    } else if (IsUnitCode(attribute, U::FramesDuration)) {
        if (source == 3 || source == 4) ResetTextureAnimation(state, ReadFloat(b, U::FramesDuration));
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
        ConvertEnvironmentMap(unit, state);
    } else if (IsUnitCode(attribute, U::LockUVWAddressingModes) || IsUnitCode(attribute, U::AddressingModeU)) {
        UpdateAddressingMode(b, state, U::AddressingModeU);
    } else if (IsUnitCode(attribute, U::AddressingModeV)) {
        UpdateAddressingMode(b, state, U::AddressingModeV);
    } else if (IsUnitCode(attribute, U::AddressingModeW)) {
        UpdateAddressingMode(b, state, U::AddressingModeW);
    } else if (IsUnitCode(attribute, U::BorderColor)) {
        state.setTextureBorderColour(ReadColour(b, U::BorderColor, U::BorderAlpha));
    } else if (IsUnitCode(attribute, U::UseAdvancedFiltering)) {
        ConvertFiltering(unit, b, state);
    } else if (IsUnitCode(attribute, U::FilteringMode)) {
        if (!ReadBool(b, U::UseAdvancedFiltering)) ConvertSimpleFiltering(unit, state);
    } else if (UnitCodeInRange(attribute, U::MinificationFilteringMode, U::MipFilteringMode)) {
        if (ReadBool(b, U::UseAdvancedFiltering)) ConvertAdvancedFiltering(b, state);
    } else if (IsUnitCode(attribute, U::MaxAnisotropy)) {
        state.setTextureAnisotropy(static_cast<unsigned int>(std::max(0, ReadInt(b, U::MaxAnisotropy))));
    } else if (IsUnitCode(attribute, U::MipMapBias)) {
        state.setTextureMipmapBias(ReadFloat(b, U::MipMapBias));
    } else if (UnitCodeInRange(attribute, U::TransformScrollU, U::TransformRotate)) {
        ConvertTextureTransform(b, state);
    } else if (IsUnitCode(attribute, U::TransformAnimationScrollU) || IsUnitCode(attribute, U::TransformAnimationScrollV)) {
        ConvertScrollAnimation(b, state);
    } else if (IsUnitCode(attribute, U::TransformAnimationRotate)) {
        state.setRotateAnimation(ReadFloat(b, U::TransformAnimationRotate));
    } else if (IsUnitCode(attribute, U::WaveformTransformAnimationTypes)) {
        ConvertWaveformAnimations(unit, state);
    }
    ApplySkyBoxFace(record);
}

}  // namespace Quorvel
