#pragma once

#include <OgreBlendMode.h>
#include <OgreCommon.h>
#include <OgreGpuProgram.h>
#include <OgreLight.h>
#include <OgrePixelFormat.h>
#include <OgreTextureUnitState.h>

#include <string>
#include <string_view>
#include <vector>

namespace Quorvel {

class QuorvelPass;
class QuorvelTextureUnit;
class QuorvelRenderTexture;

// The stored words of the material classes turned into OGRE values. Matching ignores letter case
// and nothing else; a word in no table gives the parser's default.
Ogre::LayerBlendOperationEx ParseLayerBlendOperationEx(std::string_view word);
Ogre::LayerBlendSource ParseLayerBlendSource(std::string_view word, Ogre::LayerBlendSource defaultValue);
Ogre::SceneBlendFactor ParseSceneBlendFactor(std::string_view word, Ogre::SceneBlendFactor defaultValue);
Ogre::CompareFunction ParseCompareFunction(std::string_view word, Ogre::CompareFunction defaultValue);
Ogre::TextureAddressingMode ParseTextureAddressingMode(std::string_view word);
Ogre::FilterOptions ParseFilterOptions(std::string_view word);
// "anisotropic" is no mip filter and gives none.
Ogre::FilterOptions ParseMipFilterOptions(std::string_view word);
// The word names a format without its "PF_"; one this OGRE lacks ("A4L4") gives PF_UNKNOWN and a
// line in OGRE's log.
Ogre::PixelFormat ParsePixelFormat(std::string_view word);

// A pass's iteration as the plug-in counts it: once, once per light, a counted number of times.
enum class PassIterationKind { Once = 0, OncePerLight = 1, Counted = 2 };
// How counted iterations take lights: none, one per iteration, a given number per iteration.
enum class PassLightIterationKind { NotPerLight = 0, PerLight = 1, PerLightCount = 2 };

// The parsers of the class settings' words (below, the same over a class's own setting).
Ogre::TextureType ParseTextureType(std::string_view word);
Ogre::TextureType ParseTextureUnitTextureType(std::string_view word);
Ogre::TextureUnitState::BindingType ParseBindingType(std::string_view word);
// True and the type when the word is one; false and ENV_NORMAL otherwise, which switches mapping off.
bool ParseEnvMapType(std::string_view word, Ogre::TextureUnitState::EnvMapType& type);
Ogre::TextureFilterOptions ParseTextureFilterOptions(std::string_view word);
Ogre::FogMode ParseFogMode(std::string_view word);
Ogre::PolygonMode ParsePolygonMode(std::string_view word);
Ogre::ShadeOptions ParseShadeOptions(std::string_view word);
Ogre::CullingMode ParseCullingMode(std::string_view word);
Ogre::ManualCullingMode ParseManualCullingMode(std::string_view word);
Ogre::IlluminationStage ParseIlluminationStage(std::string_view word);
PassIterationKind ParsePassIterationType(std::string_view word);
PassLightIterationKind ParsePassLightIterationType(std::string_view word);
// True and the type when the word names one; false and LT_POINT otherwise.
bool ParseLightType(std::string_view word, Ogre::Light::LightTypes& type);

// The same parsers over a class's own setting.
Ogre::TextureType ParseTextureType(const QuorvelRenderTexture& renderTexture);
Ogre::TextureType ParseTextureUnitTextureType(const QuorvelTextureUnit& unit);
Ogre::TextureUnitState::BindingType ParseBindingType(const QuorvelTextureUnit& unit);
bool ParseEnvMapType(const QuorvelTextureUnit& unit, Ogre::TextureUnitState::EnvMapType& type);
Ogre::TextureFilterOptions ParseTextureFilterOptions(const QuorvelTextureUnit& unit);
Ogre::FogMode ParseFogMode(const QuorvelPass& pass);
Ogre::PolygonMode ParsePolygonMode(const QuorvelPass& pass);
Ogre::ShadeOptions ParseShadeOptions(const QuorvelPass& pass);
Ogre::CullingMode ParseCullingMode(const QuorvelPass& pass);
Ogre::ManualCullingMode ParseManualCullingMode(const QuorvelPass& pass);
Ogre::IlluminationStage ParseIlluminationStage(const QuorvelPass& pass);
PassIterationKind ParsePassIterationType(const QuorvelPass& pass);
PassLightIterationKind ParsePassLightIterationType(const QuorvelPass& pass);
bool ParseLightType(const QuorvelPass& pass, Ogre::Light::LightTypes& type);

// The pass's program kinds: 0 vertex, 1 pixel, 2 shadow caster vertex, 3 and 4 shadow receiver
// vertex and pixel.
Ogre::GpuProgramType GpuProgramTypeOfKind(int kind);
// Not null, of the type, supported, and not named "private" in any case.
bool IsUsableGpuProgramOfType(const Ogre::GpuProgramPtr& program, Ogre::GpuProgramType type);
bool IsUsableGpuProgram(const Ogre::GpuProgramPtr& program, int kind);
// The usable programs of OGRE's program manager for the kind, sorted byte-wise.
void GetUsableGpuProgramNames(std::vector<std::string>& names, int kind);

}  // namespace Quorvel
