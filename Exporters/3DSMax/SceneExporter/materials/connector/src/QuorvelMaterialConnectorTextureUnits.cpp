/*
 * Copies the settings of a material's texture unit into its OGRE texture unit state, either as a
 * whole or one edited setting at a time. ConvertTextureUnit writes a full set in a fixed order and
 * ends with the texture source; UpdateTextureUnitAttribute picks the one group that a change code
 * belongs to. Both read the stored values afresh through the accessor and share the small Convert
 * helpers, so a live edit and a full conversion mean the same thing. Both finish with
 * ApplySkyBoxFace, which must come last because it looks at the texture just set and overrides the
 * addressing mode.
 */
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
using UnitValues = QuorvelTextureUnitAccessor::Values;

// Change codes are not parameter ids: the accessor's GetEnumMaps gives the code that belongs to an
// id, and that is what gets compared.
bool IsUnitCode(int attribute, ParamID id) { return attribute == QuorvelTextureUnitAccessor::GetEnumMaps(id); }

// Names a run of parameters by its first and last id, so the order of the ids in
// QuorvelTextureUnit matters to the callers below.
bool UnitCodeInRange(int attribute, ParamID first, ParamID last) {
    return ChangeCodeInRange(attribute, first, last, QuorvelTextureUnitAccessor::GetEnumMaps);
}

// OGRE takes the operation, both sources, both manual colours and the blend factor in one call, so
// an edit of one of them sends the whole group again. Texture and current are also OGRE's own
// defaults for the two sources.
void ConvertColourBlend(const UnitValues& u, State& state) {
    state.setColourOperationEx(ParseLayerBlendOperationEx(u.ColorBlend),
                               ParseLayerBlendSource(u.ColorBlendSource1, Ogre::LBS_TEXTURE),
                               ParseLayerBlendSource(u.ColorBlendSource2, Ogre::LBS_CURRENT),
                               OgreColour(u.ColorBlendManualColor1), OgreColour(u.ColorBlendManualColor2),
                               u.ColorBlendAlpha);
}

// Works as the colour blend does, but the manual values are single numbers instead of colours.
void ConvertAlphaBlend(const UnitValues& u, State& state) {
    state.setAlphaOperation(ParseLayerBlendOperationEx(u.AlphaBlend),
                            ParseLayerBlendSource(u.AlphaBlendSource1, Ogre::LBS_TEXTURE),
                            ParseLayerBlendSource(u.AlphaBlendSource2, Ogre::LBS_CURRENT),
                            u.AlphaBlendManualAlpha1, u.AlphaBlendManualAlpha2,
                            u.AlphaBlendAlpha);
}

// One and zero make the pass replace what is behind it, as opposed to blending with it.
void ConvertMultipassFallback(const UnitValues& u, State& state) {
    state.setColourOpMultipassFallback(ParseSceneBlendFactor(u.LayerBlendFallbackSource, Ogre::SBF_ONE),
                                       ParseSceneBlendFactor(u.LayerBlendFallbackDestination, Ogre::SBF_ZERO));
}

// The parse result doubles as the switch: a word that names no mapping turns the environment map
// off.
void ConvertEnvironmentMap(const UnitValues& u, State& state) {
    State::EnvMapType type;
    const bool found = ParseEnvMapType(u.EnvironmentMapping, type);
    state.setEnvironmentMap(found, type);
}

void ConvertAddressingModes(const UnitValues& u, State& state) {
    state.setTextureAddressingMode(ParseTextureAddressingMode(u.AddressingModeU),
                                   ParseTextureAddressingMode(u.AddressingModeV),
                                   ParseTextureAddressingMode(u.AddressingModeW));
}

// With the modes locked, the edited one sets all three.
void UpdateAddressingMode(const UnitValues& u, State& state, std::string_view edited) {
    // The caller passes the edited word because the three stored words may still differ while the
    // lock is on. OGRE's overload with a single mode applies it to U, V and W.
    if (u.LockUVWAddressingModes)
        state.setTextureAddressingMode(ParseTextureAddressingMode(edited));
    else
        ConvertAddressingModes(u, state);
}

// One word covers minification, magnification and mip filtering together; OGRE spreads the option
// over the three.
void ConvertSimpleFiltering(const UnitValues& u, State& state) {
    state.setTextureFiltering(ParseTextureFilterOptions(u.FilteringMode));
}

void ConvertAdvancedFiltering(const UnitValues& u, State& state) {
    state.setTextureFiltering(ParseFilterOptions(u.MinificationFilteringMode),
                              ParseFilterOptions(u.MagnificationFilteringMode),
                              ParseMipFilterOptions(u.MipFilteringMode));
}

// Both ways write the same three OGRE filters, so just one may run; the second would overwrite the
// first.
void ConvertFiltering(const UnitValues& u, State& state) {
    if (u.UseAdvancedFiltering)
        ConvertAdvancedFiltering(u, state);
    else
        ConvertSimpleFiltering(u, state);
}

void ConvertTextureTransform(const UnitValues& u, State& state) {
    // The identity has to go first. It replaces the whole matrix, while each setter below makes
    // OGRE rebuild the matrix from scroll, scale and rotation; set last, it would hide those
    // values.
    state.setTextureTransform(Ogre::Matrix4::IDENTITY);
    state.setTextureUScroll(u.TransformScrollU);
    state.setTextureVScroll(u.TransformScrollV);
    state.setTextureUScale(u.TransformScaleU);
    state.setTextureVScale(u.TransformScaleV);
    // The setting is in degrees and OGRE converts it: 90 becomes half pi radians.
    state.setTextureRotate(Ogre::Degree(u.TransformRotate));
}

// OGRE drops the unit's earlier scroll effects on this call, and two zero speeds leave it without
// one, so repeated conversions do not pile up.
void ConvertScrollAnimation(const UnitValues& u, State& state) {
    state.setScrollAnimation(u.TransformAnimationScrollU, u.TransformAnimationScrollV);
}

void ConvertWaveformAnimations(const QuorvelTextureUnitAccessor& u, State& state) {
    // OGRE lets a unit carry several transform effects and adds each new one to the others.
    // Without this removal every further conversion would double the animations.
    state.removeEffect(State::ET_TRANSFORM);
    std::vector<QuorvelTextureUnitAccessor::WaveformTransformAnimation> animations;
    // The list has no place in Values, which is why this helper takes the accessor where its
    // neighbours take the values.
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

// OGRE 1.12 keeps the alias only through this call, which it means to fold into the unit's name; the
// name is the material's own setting, so the two stay apart.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
void SetTextureNameAlias(Ogre::TextureUnitState& state, const std::string& alias) { state.setTextureNameAlias(alias); }
#pragma GCC diagnostic pop

// Restarts a running frame animation with a new length. A unit without an animation controller, or
// with a controller driven by another kind of function, is left alone.
void ResetTextureAnimation(Ogre::TextureUnitState& state, float duration) {
    Ogre::Controller<Ogre::Real>* controller = state._getAnimController();
    if (!controller) return;
    auto* function = dynamic_cast<Ogre::AnimationControllerFunction*>(controller->getFunction().get());
    if (!function) return;
    // Time zero puts the animation back at its first frame before the new length counts.
    function->setTime(0);
    function->setSequenceTime(duration);
}

void QuorvelMaterialConnector::ConvertTextureUnits(ConnectedPass& pass, bool sync) {
    // Has to run before the loop, which goes over the records in pass.textureUnits.
    if (sync) pass.SyncTextureUnits(false);
    for (const auto& unit : pass.textureUnits) ConvertTextureUnit(*unit);
}

// Full conversion of one unit. The values are read once, and the order of the calls matters at the
// end: the sky box face depends on the texture and the addressing modes set before it.
void QuorvelMaterialConnector::ConvertTextureUnit(ConnectedTextureUnit& record) {
    const QuorvelTextureUnitAccessor accessor(record.unit);
    const UnitValues u = accessor.ReadValues();
    State& state = *record.state;
    state.setName(NameWithoutSpaces(accessor.GetNameUtf8()));
    state.setBindingType(ParseBindingType(u.ProcessingUnit));
    // The setting counts from one and OGRE from zero: 1 becomes 0 and 3 becomes 2. A stored 0
    // would give -1, which the cast would turn into a huge number, so it is held at 0.
    state.setTextureCoordSet(static_cast<unsigned int>(std::max(0, u.TextureCoordinateSet - 1)));
    ConvertColourBlend(u, state);
    ConvertAlphaBlend(u, state);
    ConvertMultipassFallback(u, state);
    ConvertEnvironmentMap(u, state);
    // Takes the three stored modes as they are, even with the lock on, since no single mode counts
    // as the edited one here.
    ConvertAddressingModes(u, state);
    state.setTextureBorderColour(OgreColour(u.BorderColor));
    ConvertFiltering(u, state);
    // A negative setting becomes 0 before the cast to unsigned.
    state.setTextureAnisotropy(static_cast<unsigned int>(std::max(0, u.MaxAnisotropy)));
    state.setTextureMipmapBias(u.MipMapBias);
    ConvertTextureTransform(u, state);
    ConvertScrollAnimation(u, state);
    state.setRotateAnimation(u.TransformAnimationRotate);
    ConvertWaveformAnimations(accessor, state);
    ConvertTextureSource(record, u);
    ApplySkyBoxFace(record);
}

// In sky box mode 1, makes a unit with enough frames show the frame of the wanted face. Cube
// textures keep their faces together and are passed over.
void QuorvelMaterialConnector::ApplySkyBoxFace(ConnectedTextureUnit& record) {
    State& state = *record.state;
    if (skyBoxFaceMode != 1 || state.getTextureType() == Ogre::TEX_TYPE_CUBE_MAP) return;
    // A unit with fewer frames keeps its frame and addressing: with face 2, six frames pass, but
    // two frames fail because 2 is not below 2. OGRE would reject a frame number out of range.
    if (skyBoxFaceIndex < 0 || static_cast<unsigned int>(skyBoxFaceIndex) >= state.getNumFrames()) return;
    state.setCurrentFrame(static_cast<unsigned int>(skyBoxFaceIndex));
    // Clamping keeps filtering at the border from mixing in the opposite edge, which would show as
    // seams between the planes.
    state.setTextureAddressingMode(Ogre::TAM_CLAMP);
}

// Applies one live edit. The first matching branch handles the code, and a code that matches none
// changes no setting.
void QuorvelMaterialConnector::UpdateTextureUnitAttribute(int attribute, ConnectedTextureUnit& record,
                                                          QuorvelRenderTexture* renderTexture) {
    const QuorvelTextureUnitAccessor accessor(record.unit);
    const UnitValues u = accessor.ReadValues();
    State& state = *record.state;
    // Comes before the early return, so OGRE is told to recompile for render texture edits too.
    state._notifyNeedsRecompile();
    // Render texture settings are not applied live.
    if (renderTexture) return;
    // Edits that belong to one texture source take effect only while that source is chosen.
    // Otherwise the value just stays stored, and ConvertTextureSource reads it when the source
    // changes.
    const int source = u.TextureSource;
    if (IsUnitCode(attribute, U::ProcessingUnit)) {
        state.setBindingType(ParseBindingType(u.ProcessingUnit));
    } else if (IsUnitCode(attribute, U::TextureSource)) {
        ConvertTextureSource(record, u);
    } else if (IsUnitCode(attribute, U::TextureNameAlias)) {
        SetTextureNameAlias(state, std::string(u.TextureNameAlias));
    } else if (IsUnitCode(attribute, U::Bitmap) || IsUnitCode(attribute, U::TextureType) || IsUnitCode(attribute, U::IsAlphaTexture) ||
               IsUnitCode(attribute, U::PixelFormat)) {
        if (source == BitmapSource) ConvertBitmapTexture(record, u);
    } else if (IsUnitCode(attribute, U::TextureCoordinateSet)) {
        state.setTextureCoordSet(static_cast<unsigned int>(std::max(0, u.TextureCoordinateSet - 1)));
    } else if (UnitCodeInRange(attribute, U::ColorBlend, U::ColorBlendManualColor2)) {
        ConvertColourBlend(u, state);
    } else if (UnitCodeInRange(attribute, U::AlphaBlend, U::AlphaBlendManualAlpha2)) {
        ConvertAlphaBlend(u, state);
    } else if (IsUnitCode(attribute, U::LayerBlendFallbackSource) || IsUnitCode(attribute, U::LayerBlendFallbackDestination)) {
        ConvertMultipassFallback(u, state);
    } else if (IsUnitCode(attribute, U::Frames)) {
        if (source == FramesFromBitmaps) ConvertFrameBitmaps(record, u);
    } else if (IsUnitCode(attribute, U::FramesDuration)) {
        // A new duration needs no new texture names, so only the running animation is adjusted.
        if (source == FramesFromBaseName || source == FramesFromBitmaps) ResetTextureAnimation(state, u.FramesDuration);
    } else if (IsUnitCode(attribute, U::FramesFileBaseName) || IsUnitCode(attribute, U::FrameCount)) {
        if (source == FramesFromBaseName) ConvertFramesFromBaseName(record, u);
    } else if (IsUnitCode(attribute, U::CubicTextureType)) {
        // The two sources are distinct numbers, so at most one of these conversions runs.
        if (source == CubeFromBaseName) ConvertCombinedCubicTexture(record, u);
        if (source == CubeFromFaces) ConvertSeparateCubicTexture(record, u);
    } else if (IsUnitCode(attribute, U::CubicTextureFileBaseName)) {
        if (source == CubeFromBaseName) ConvertCombinedCubicTexture(record, u);
    } else if (UnitCodeInRange(attribute, U::CubicTextureFrontBitmap, U::CubicTextureDownBitmap)) {
        if (source == CubeFromFaces) ConvertSeparateCubicTexture(record, u);
    } else if (IsUnitCode(attribute, U::EnvironmentMapping)) {
        ConvertEnvironmentMap(u, state);
    } else if (IsUnitCode(attribute, U::LockUVWAddressingModes) || IsUnitCode(attribute, U::AddressingModeU)) {
        // Turning the lock on counts as an edit of U, so U's mode goes to all axes; turning it off
        // brings the three stored modes back.
        UpdateAddressingMode(u, state, u.AddressingModeU);
    } else if (IsUnitCode(attribute, U::AddressingModeV)) {
        UpdateAddressingMode(u, state, u.AddressingModeV);
    } else if (IsUnitCode(attribute, U::AddressingModeW)) {
        UpdateAddressingMode(u, state, u.AddressingModeW);
    } else if (IsUnitCode(attribute, U::BorderColor)) {
        state.setTextureBorderColour(OgreColour(u.BorderColor));
    } else if (IsUnitCode(attribute, U::UseAdvancedFiltering)) {
        // Switching either way rewrites all three filters from the settings that now count.
        ConvertFiltering(u, state);
    } else if (IsUnitCode(attribute, U::FilteringMode)) {
        // Ignored while advanced filtering is on, since it would overwrite the three separate
        // filters.
        if (!u.UseAdvancedFiltering) ConvertSimpleFiltering(u, state);
    } else if (UnitCodeInRange(attribute, U::MinificationFilteringMode, U::MipFilteringMode)) {
        if (u.UseAdvancedFiltering) ConvertAdvancedFiltering(u, state);
    } else if (IsUnitCode(attribute, U::MaxAnisotropy)) {
        state.setTextureAnisotropy(static_cast<unsigned int>(std::max(0, u.MaxAnisotropy)));
    } else if (IsUnitCode(attribute, U::MipMapBias)) {
        state.setTextureMipmapBias(u.MipMapBias);
    } else if (UnitCodeInRange(attribute, U::TransformScrollU, U::TransformRotate)) {
        ConvertTextureTransform(u, state);
    } else if (IsUnitCode(attribute, U::TransformAnimationScrollU) || IsUnitCode(attribute, U::TransformAnimationScrollV)) {
        ConvertScrollAnimation(u, state);
    } else if (IsUnitCode(attribute, U::TransformAnimationRotate)) {
        state.setRotateAnimation(u.TransformAnimationRotate);
    } else if (IsUnitCode(attribute, U::WaveformTransformAnimationTypes)) {
        ConvertWaveformAnimations(accessor, state);
    }
    // Needed after any branch, because a new texture or addressing mode would undo the chosen face
    // and its clamping.
    ApplySkyBoxFace(record);
}

}  // namespace Quorvel
