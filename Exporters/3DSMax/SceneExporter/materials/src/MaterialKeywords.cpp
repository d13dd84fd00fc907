/*
 * Turns the words a scene stores for material settings into OGRE enumerators, and lists the GPU
 * programs a material may use. Most word parsers own a small table, built on first use, and pass
 * it to one shared lookup that ignores letter case and falls back to a default. Pixel formats take
 * a longer way, from word to index to enumerator name, which OGRE then resolves. Overloads taking
 * a pass, texture unit or render texture fetch the stored word and hand it to the parser of the
 * same name. The program functions build on each other, from a check of one program up to a sorted
 * list of names.
 */
#include "materials/MaterialKeywords.h"

#include <OgreGpuProgramManager.h>
#include <OgreHighLevelGpuProgramManager.h>
#include <OgreLogManager.h>
#include <OgrePass.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string_view>
#include <vector>

#include "materials/QuorvelPass.h"
#include "materials/QuorvelRenderTexture.h"
#include "materials/QuorvelTextureUnit.h"

namespace Quorvel {

namespace {

// One row of a table. The value is a plain integer so that a single lookup serves every enum, and
// the typed wrapper casts it back.
struct Keyword {
    // Only a view, so the characters must outlive the table; the keys here are string literals,
    // which do. A key has to be spelled in the letter case its table is searched with, because
    // only the word is converted, never the key. A key "Wrap" in a lower-case table could not
    // match.
    std::string_view key;
    int32_t value;
};

// A handful of keys each, scanned in order: a stored word needs no string of its own, and the first
// of equal keys counts.
using KeywordTable = std::vector<Keyword>;

// The case a table's keys are written in, and so the case the word is converted to. Pixel format
// keys are upper case, the other tables lower case.
enum class KeyCase { Lower, Upper };

// The table's value for the word in the table's letter case; found tells whether it was a key.
int32_t LookUp(const KeywordTable& table, std::string_view word, int32_t defaultValue, KeyCase keyCase,
               bool* found = nullptr) {
    // Stored words are short: the word in the table's case is made on the stack, a longer one in a string.
    char shortKey[32];
    // Declared outside the branch below because key may point into its buffer until the search is
    // over.
    std::string longKey;
    char* key = shortKey;
    // A word of exactly 32 characters still fits, as no terminating zero is written: the length
    // travels in the view. The longest key in these tables has 23 characters, so a word that needs
    // the string ends up with the default, but it must still be compared without overrunning the
    // array.
    if (word.size() > sizeof shortKey) {
        longKey.resize(word.size());
        key = longKey.data();
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        // The character functions are undefined for negative values other than EOF, and plain char
        // may be signed, so bytes above 127 have to pass through unsigned char first.
        const auto byte = static_cast<unsigned char>(word[i]);
        key[i] = static_cast<char>(keyCase == KeyCase::Lower ? std::tolower(byte) : std::toupper(byte));
    }
    const std::string_view wanted(key, word.size());
    const auto row = std::find_if(table.begin(), table.end(), [&](const Keyword& k) { return k.key == wanted; });
    // A caller can't tell a miss from a hit by the value alone, since the default may also be the
    // value of a real key. Parsers that must know the difference pass this pointer.
    if (found) *found = row != table.end();
    return row == table.end() ? defaultValue : row->value;
}

// Typed front of the lookup for lower-case tables. The default goes through int32_t and back along
// with the table values, so an enum used here must have values that fit in that type.
template <class Enum>
Enum LookUpLower(const KeywordTable& table, std::string_view word, Enum defaultValue, bool* found = nullptr) {
    return static_cast<Enum>(LookUp(table, word, static_cast<int32_t>(defaultValue), KeyCase::Lower, found));
}

// The pixel format keys, in the 1.7 order the scenes store; each is an OGRE enumerator without "PF_".
const char* const PixelFormatKeys[] = {
    "L8", "L16", "A8", "A4L4", "BYTE_LA", "R5G6B5", "B5G6R5", "R3G3B2", "A4R4G4B4", "A1R5G5B5", "R8G8B8",
    "B8G8R8", "A8R8G8B8", "A8B8G8R8", "B8G8R8A8", "R8G8B8A8", "X8R8G8B8", "X8B8G8R8", "A2R10G10B10",
    "A2B10G10R10", "FLOAT16_R", "FLOAT16_RGB", "FLOAT16_RGBA", "FLOAT32_R", "FLOAT32_RGB", "FLOAT32_RGBA",
    "FLOAT16_GR", "FLOAT32_GR", "DEPTH", "SHORT_RGBA", "SHORT_GR", "SHORT_RGB"};

// Keys map to an index into PixelFormatKeys; OGRE resolves the enumerator by name, so formats this
// OGRE numbers differently still land right, and the ones it lacks are found missing.
const KeywordTable& PixelFormatTable() {
    // Built once, on the first call, with initialisation that C++11 makes thread-safe. Each value
    // is the key's position in the array, so "L8" gives 0 and "A8R8G8B8" gives 12. Inserting a key
    // in the array shifts later indexes, which is harmless here because the index is used only to
    // read the same array again.
    static const KeywordTable table = [] {
        KeywordTable built;
        int32_t index = 0;
        for (const char* key : PixelFormatKeys) built.push_back({key, index++});
        return built;
    }();
    return table;
}

}  // namespace

// A word without a row yields modulate. Case doesn't matter, but spelling does: "ModulateX2"
// becomes "modulatex2" and matches, while "modulate_x2" falls back to plain modulate.
Ogre::LayerBlendOperationEx ParseLayerBlendOperationEx(std::string_view word) {
    static const KeywordTable table = {
        {"source1", Ogre::LBX_SOURCE1},         {"source2", Ogre::LBX_SOURCE2},
        {"modulate", Ogre::LBX_MODULATE},       {"modulatex2", Ogre::LBX_MODULATE_X2},
        {"modulatex4", Ogre::LBX_MODULATE_X4},  {"add", Ogre::LBX_ADD},
        {"addsigned", Ogre::LBX_ADD_SIGNED},    {"addsmooth", Ogre::LBX_ADD_SMOOTH},
        {"subtract", Ogre::LBX_SUBTRACT},       {"diffusealpha", Ogre::LBX_BLEND_DIFFUSE_ALPHA},
        {"texturealpha", Ogre::LBX_BLEND_TEXTURE_ALPHA}, {"currentalpha", Ogre::LBX_BLEND_CURRENT_ALPHA},
        {"manual", Ogre::LBX_BLEND_MANUAL},     {"dotproduct", Ogre::LBX_DOTPRODUCT},
        {"diffusecolor", Ogre::LBX_BLEND_DIFFUSE_COLOUR}};
    return LookUpLower(table, word, Ogre::LBX_MODULATE);
}

// The caller supplies the fallback, so one table can serve settings whose defaults differ. The
// same holds for the blend factor and compare function parsers below.
Ogre::LayerBlendSource ParseLayerBlendSource(std::string_view word, Ogre::LayerBlendSource defaultValue) {
    static const KeywordTable table = {{"current", Ogre::LBS_CURRENT},
                                       {"texture", Ogre::LBS_TEXTURE},
                                       {"diffuse", Ogre::LBS_DIFFUSE},
                                       {"specular", Ogre::LBS_SPECULAR},
                                       {"manual", Ogre::LBS_MANUAL}};
    return LookUpLower(table, word, defaultValue);
}

// For example, "InverseSourceAlpha" is lowered to "inversesourcealpha" and gives
// SBF_ONE_MINUS_SOURCE_ALPHA. OGRE's one-minus factors are the ones spelled "inverse" in the
// stored words.
Ogre::SceneBlendFactor ParseSceneBlendFactor(std::string_view word, Ogre::SceneBlendFactor defaultValue) {
    static const KeywordTable table = {{"one", Ogre::SBF_ONE},
                                       {"zero", Ogre::SBF_ZERO},
                                       {"destinationcolor", Ogre::SBF_DEST_COLOUR},
                                       {"sourcecolor", Ogre::SBF_SOURCE_COLOUR},
                                       {"inversedestinationcolor", Ogre::SBF_ONE_MINUS_DEST_COLOUR},
                                       {"inversesourcecolor", Ogre::SBF_ONE_MINUS_SOURCE_COLOUR},
                                       {"destinationalpha", Ogre::SBF_DEST_ALPHA},
                                       {"sourcealpha", Ogre::SBF_SOURCE_ALPHA},
                                       {"inversedestinationalpha", Ogre::SBF_ONE_MINUS_DEST_ALPHA},
                                       {"inversesourcealpha", Ogre::SBF_ONE_MINUS_SOURCE_ALPHA}};
    return LookUpLower(table, word, defaultValue);
}

Ogre::CompareFunction ParseCompareFunction(std::string_view word, Ogre::CompareFunction defaultValue) {
    static const KeywordTable table = {{"alwaysfail", Ogre::CMPF_ALWAYS_FAIL}, {"alwayspass", Ogre::CMPF_ALWAYS_PASS},
                                       {"less", Ogre::CMPF_LESS},              {"lessequal", Ogre::CMPF_LESS_EQUAL},
                                       {"equal", Ogre::CMPF_EQUAL},            {"notequal", Ogre::CMPF_NOT_EQUAL},
                                       {"greaterequal", Ogre::CMPF_GREATER_EQUAL}, {"greater", Ogre::CMPF_GREATER}};
    return LookUpLower(table, word, defaultValue);
}

Ogre::TextureAddressingMode ParseTextureAddressingMode(std::string_view word) {
    static const KeywordTable table = {
        {"wrap", Ogre::TAM_WRAP}, {"mirror", Ogre::TAM_MIRROR}, {"clamp", Ogre::TAM_CLAMP}, {"border", Ogre::TAM_BORDER}};
    return LookUpLower(table, word, Ogre::TAM_WRAP);
}

Ogre::FilterOptions ParseFilterOptions(std::string_view word) {
    static const KeywordTable table = {
        {"none", Ogre::FO_NONE}, {"point", Ogre::FO_POINT}, {"linear", Ogre::FO_LINEAR}, {"anisotropic", Ogre::FO_ANISOTROPIC}};
    return LookUpLower(table, word, Ogre::FO_NONE);
}

// Takes the same words as the general filter parser except "anisotropic", which has no row here
// and therefore yields FO_NONE.
Ogre::FilterOptions ParseMipFilterOptions(std::string_view word) {
    static const KeywordTable table = {{"none", Ogre::FO_NONE}, {"point", Ogre::FO_POINT}, {"linear", Ogre::FO_LINEAR}};
    return LookUpLower(table, word, Ogre::FO_NONE);
}

// Two steps: the word is matched in upper case to find its index, then the enumerator is looked up
// in OGRE by name. "a8r8g8b8" gives index 12, then the name "PF_A8R8G8B8". PF_UNKNOWN comes back
// both for a word that is no key and for a format OGRE does not know, but only the second case is
// logged.
Ogre::PixelFormat ParsePixelFormat(std::string_view word) {
    bool found = false;
    const int32_t index = LookUp(PixelFormatTable(), word, -1, KeyCase::Upper, &found);
    // Must come before the array is read, because a miss leaves the index at -1.
    if (!found) return Ogre::PF_UNKNOWN;
    const std::string name = std::string("PF_") + PixelFormatKeys[index];
    // The two flags ask for all formats, not just the directly accessible ones, and for a
    // case-sensitive match. The exact match works because the name is built from the upper-case
    // key and not from the stored word.
    const Ogre::PixelFormat format = Ogre::PixelUtil::getFormatFromName(name, false, true);
    // The log manager exists only once OGRE's logging has been set up, so the message is skipped
    // without it and the result stays the same.
    if (format == Ogre::PF_UNKNOWN && Ogre::LogManager::getSingletonPtr())
        Ogre::LogManager::getSingleton().logMessage("Pixel format " + name + " is not available; using PF_UNKNOWN");
    return format;
}

// Accepts two shapes only: "1d" and "3d" are no keys here and give a 2D texture, unlike in the
// texture unit parser that follows.
Ogre::TextureType ParseTextureType(std::string_view word) {
    static const KeywordTable table = {{"2d", Ogre::TEX_TYPE_2D}, {"cubic", Ogre::TEX_TYPE_CUBE_MAP}};
    return LookUpLower(table, word, Ogre::TEX_TYPE_2D);
}

Ogre::TextureType ParseTextureUnitTextureType(std::string_view word) {
    static const KeywordTable table = {{"1d", Ogre::TEX_TYPE_1D},
                                       {"2d", Ogre::TEX_TYPE_2D},
                                       {"3d", Ogre::TEX_TYPE_3D},
                                       {"cubic", Ogre::TEX_TYPE_CUBE_MAP}};
    return LookUpLower(table, word, Ogre::TEX_TYPE_2D);
}

Ogre::TextureUnitState::BindingType ParseBindingType(std::string_view word) {
    static const KeywordTable table = {{"pixel", Ogre::TextureUnitState::BT_FRAGMENT},
                                       {"vertex", Ogre::TextureUnitState::BT_VERTEX}};
    return LookUpLower(table, word, Ogre::TextureUnitState::BT_FRAGMENT);
}

// Returns whether the word named a mapping. The output is written either way and holds ENV_NORMAL
// after a miss, which is also what "cubicnormal" gives, so callers have to test the return value
// before using it.
bool ParseEnvMapType(std::string_view word, Ogre::TextureUnitState::EnvMapType& type) {
    static const KeywordTable table = {{"planar", Ogre::TextureUnitState::ENV_PLANAR},
                                       {"spherical", Ogre::TextureUnitState::ENV_CURVED},
                                       {"cubicreflection", Ogre::TextureUnitState::ENV_REFLECTION},
                                       {"cubicnormal", Ogre::TextureUnitState::ENV_NORMAL}};
    bool found = false;
    type = LookUpLower(table, word, Ogre::TextureUnitState::ENV_NORMAL, &found);
    return found;
}

// There is no row for "none": that word, like any unlisted one, reaches TFO_NONE through the
// default.
Ogre::TextureFilterOptions ParseTextureFilterOptions(std::string_view word) {
    static const KeywordTable table = {
        {"bilinear", Ogre::TFO_BILINEAR}, {"trilinear", Ogre::TFO_TRILINEAR}, {"anisotropic", Ogre::TFO_ANISOTROPIC}};
    return LookUpLower(table, word, Ogre::TFO_NONE);
}

Ogre::FogMode ParseFogMode(std::string_view word) {
    static const KeywordTable table = {
        {"none", Ogre::FOG_NONE}, {"exp", Ogre::FOG_EXP}, {"exp2", Ogre::FOG_EXP2}, {"linear", Ogre::FOG_LINEAR}};
    return LookUpLower(table, word, Ogre::FOG_NONE);
}

Ogre::PolygonMode ParsePolygonMode(std::string_view word) {
    static const KeywordTable table = {{"points", Ogre::PM_POINTS}, {"wireframe", Ogre::PM_WIREFRAME}, {"solid", Ogre::PM_SOLID}};
    return LookUpLower(table, word, Ogre::PM_SOLID);
}

Ogre::ShadeOptions ParseShadeOptions(std::string_view word) {
    static const KeywordTable table = {{"flat", Ogre::SO_FLAT}, {"gouraud", Ogre::SO_GOURAUD}, {"phong", Ogre::SO_PHONG}};
    return LookUpLower(table, word, Ogre::SO_GOURAUD);
}

// An unlisted word gives clockwise culling, not CULL_NONE, so a misspelt "none" leaves culling on.
// The software culling parser below behaves alike, with back faces as its fallback.
Ogre::CullingMode ParseCullingMode(std::string_view word) {
    static const KeywordTable table = {{"", Ogre::CULL_NONE},
                                       {"none", Ogre::CULL_NONE},
                                       {"clockwise", Ogre::CULL_CLOCKWISE},
                                       {"counterclockwise", Ogre::CULL_ANTICLOCKWISE}};
    return LookUpLower(table, word, Ogre::CULL_CLOCKWISE);
}

Ogre::ManualCullingMode ParseManualCullingMode(std::string_view word) {
    static const KeywordTable table = {{"", Ogre::MANUAL_CULL_NONE},
                                       {"none", Ogre::MANUAL_CULL_NONE},
                                       {"back", Ogre::MANUAL_CULL_BACK},
                                       {"front", Ogre::MANUAL_CULL_FRONT}};
    return LookUpLower(table, word, Ogre::MANUAL_CULL_BACK);
}

Ogre::IlluminationStage ParseIlluminationStage(std::string_view word) {
    static const KeywordTable table = {
        {"", Ogre::IS_UNKNOWN}, {"ambient", Ogre::IS_AMBIENT}, {"perlight", Ogre::IS_PER_LIGHT}, {"decal", Ogre::IS_DECAL}};
    return LookUpLower(table, word, Ogre::IS_UNKNOWN);
}

// Once has no key of its own; it is the result for every word other than the two listed.
PassIterationKind ParsePassIterationType(std::string_view word) {
    static const KeywordTable table = {{"onceperlight", int32_t(PassIterationKind::OncePerLight)},
                                       {"iterationcount", int32_t(PassIterationKind::Counted)}};
    return LookUpLower(table, word, PassIterationKind::Once);
}

// NotPerLight is likewise the result for every word without a row.
PassLightIterationKind ParsePassLightIterationType(std::string_view word) {
    static const KeywordTable table = {{"perlight", int32_t(PassLightIterationKind::PerLight)},
                                       {"perlightcount", int32_t(PassLightIterationKind::PerLightCount)}};
    return LookUpLower(table, word, PassLightIterationKind::NotPerLight);
}

// As with the environment mapping, a miss returns false yet still writes a value, here LT_POINT.
// The return value is what separates a real "point" from no light type at all.
bool ParseLightType(std::string_view word, Ogre::Light::LightTypes& type) {
    static const KeywordTable table = {
        {"point", Ogre::Light::LT_POINT}, {"directional", Ogre::Light::LT_DIRECTIONAL}, {"spot", Ogre::Light::LT_SPOTLIGHT}};
    bool found = false;
    type = LookUpLower(table, word, Ogre::Light::LT_POINT, &found);
    return found;
}

// These overloads hold no rules of their own, so defaults and accepted words are changed in the
// word parsers above. The returned enums keep no view of the fetched word, which need only last
// for the call.
Ogre::TextureType ParseTextureType(const QuorvelRenderTexture& renderTexture) { return ParseTextureType(renderTexture.GetTextureType()); }
Ogre::TextureType ParseTextureUnitTextureType(const QuorvelTextureUnit& unit) { return ParseTextureUnitTextureType(unit.GetTextureType()); }
Ogre::TextureUnitState::BindingType ParseBindingType(const QuorvelTextureUnit& unit) { return ParseBindingType(unit.GetProcessingUnit()); }
bool ParseEnvMapType(const QuorvelTextureUnit& unit, Ogre::TextureUnitState::EnvMapType& type) { return ParseEnvMapType(unit.GetEnvironmentMapping(), type); }
Ogre::TextureFilterOptions ParseTextureFilterOptions(const QuorvelTextureUnit& unit) { return ParseTextureFilterOptions(unit.GetFilteringMode()); }
Ogre::FogMode ParseFogMode(const QuorvelPass& pass) { return ParseFogMode(pass.GetWord(QuorvelPass::FogFunction)); }
Ogre::PolygonMode ParsePolygonMode(const QuorvelPass& pass) { return ParsePolygonMode(pass.GetWord(QuorvelPass::PolygonMode)); }
Ogre::ShadeOptions ParseShadeOptions(const QuorvelPass& pass) { return ParseShadeOptions(pass.GetWord(QuorvelPass::Shading)); }
Ogre::CullingMode ParseCullingMode(const QuorvelPass& pass) { return ParseCullingMode(pass.GetWord(QuorvelPass::HardwareCull)); }
Ogre::ManualCullingMode ParseManualCullingMode(const QuorvelPass& pass) { return ParseManualCullingMode(pass.GetWord(QuorvelPass::SoftwareCull)); }
Ogre::IlluminationStage ParseIlluminationStage(const QuorvelPass& pass) { return ParseIlluminationStage(pass.GetWord(QuorvelPass::IlluminationStage)); }
PassIterationKind ParsePassIterationType(const QuorvelPass& pass) { return ParsePassIterationType(pass.GetWord(QuorvelPass::IterationType)); }
PassLightIterationKind ParsePassLightIterationType(const QuorvelPass& pass) { return ParsePassLightIterationType(pass.GetWord(QuorvelPass::IterationPerLightType)); }
bool ParseLightType(const QuorvelPass& pass, Ogre::Light::LightTypes& type) { return ParseLightType(pass.GetWord(QuorvelPass::SupportedLightType), type); }

// Kinds 1 and 4 select fragment programs; any other number, including negative ones, selects
// vertex programs.
Ogre::GpuProgramType GpuProgramTypeOfKind(int kind) {
    return kind == 1 || kind == 4 ? Ogre::GPT_FRAGMENT_PROGRAM : Ogre::GPT_VERTEX_PROGRAM;
}

// A program passes if it exists, has the wanted type, is supported by the current renderer and is
// not in a private group.
bool IsUsableGpuProgramOfType(const Ogre::GpuProgramPtr& program, Ogre::GpuProgramType type) {
    // The null test has to stay first, as the two tests after it dereference the pointer.
    if (!program || program->getType() != type || !program->isSupported()) return false;
    // Programs of a resource group named as private are the renderer's own.
    std::string group = program->getGroup();
    // Works on a copy, so the program's own group name is left as it is.
    std::transform(group.begin(), group.end(), group.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // Matches anywhere in the name: a group called "MyPrivateShaders" is lowered to
    // "myprivateshaders" and shuts its programs out.
    return group.find("private") == std::string::npos;
}

bool IsUsableGpuProgram(const Ogre::GpuProgramPtr& program, int kind) {
    return IsUsableGpuProgramOfType(program, GpuProgramTypeOfKind(kind));
}

// Replaces the contents of names with the usable programs of the given kind, in sorted order. If
// neither manager exists, the list comes back empty.
void GetUsableGpuProgramNames(std::vector<std::string>& names, int kind) {
    names.clear();
    // Only sets aside capacity; a longer list still grows as needed.
    names.reserve(100);
    // Assembly programs and high-level ones (GLSL, Cg) live in two managers.
    Ogre::ResourceManager* managers[] = {Ogre::GpuProgramManager::getSingletonPtr(),
                                         Ogre::HighLevelGpuProgramManager::getSingletonPtr()};
    for (Ogre::ResourceManager* manager : managers) {
        // A manager's singleton pointer is null until OGRE has created it, so the other one can
        // still be listed.
        if (!manager) continue;
        for (const auto& entry : manager->getResourceIterator()) {
            // The iterator hands out generic resource pointers. The unchecked cast relies on both
            // managers holding nothing but GPU programs.
            Ogre::GpuProgramPtr program = Ogre::static_pointer_cast<Ogre::GpuProgram>(entry.second);
            if (IsUsableGpuProgram(program, kind)) names.push_back(program->getName());
        }
    }
    // Sorted after both managers have been read, so assembly and high-level names are mixed in one
    // order. The comparison is by character code, which puts capitals before small letters, and
    // equal names are kept.
    std::sort(names.begin(), names.end());
}

}  // namespace Quorvel
