/*
 * Words from scene attributes become OGRE and loader values here, by lookup in constant tables.
 * Most parsers hand their list to ParseWord, which searches it through FindWord and throws when
 * the word is unknown. The parsers that must not fail go through ParseWordOr, which returns a
 * fallback instead. Render queues, pixel formats and scene managers have their own handling,
 * because they mix in numbers, need exact names or are looked up in both directions.
 */
#include <SceneLoader/QuorvelUtilities.h>
#include <SceneLoader/StreamNumbers.h>
#include <SceneWords/SceneWordTables.h>

#include <OgreException.h>
#include <OgreStringConverter.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <optional>

namespace Quorvel {
namespace {

// One entry of a parser's own list. FindWord reads the members word and value by name, so the
// tables passed in its place must offer members with the same names.
template <typename Value>
struct Word
{
    const char* word;
    Value value;
};

Ogre::String LowerCase(const Ogre::String& text)
{
    Ogre::String lower = text;
    Ogre::StringUtil::toLowerCase(lower);
    return lower;
}

// Lower-cases only the table word as it goes, so the first argument must already be in lower case.
// Against "box", the text "bo" fails at index 2 because it has ended, and "boxes" passes the loop
// but fails the final length check.
bool EqualsLowerCased(const Ogre::String& lower, const char* word)
{
    std::size_t index = 0;
    for (; word[index] != '\0'; ++index)
    {
        // The length is tested first so that the text is not read past its end. The cast to
        // unsigned char is needed because tolower is undefined for negative character values.
        if (index == lower.size() ||
            lower[index] != static_cast<char>(std::tolower(static_cast<unsigned char>(word[index]))))
        {
            return false;
        }
    }
    return index == lower.size();
}

// Being marked noreturn lets a function that returns a value end with this call, as
// ParsePixelFormat does.
[[noreturn]] void RaiseInvalid(const char* message, const Ogre::String& text, const char* parser)
{
    OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, message + text, Ogre::String("QuorvelUtilities::") + parser);
}

// Whole-text equality after lower-casing both sides, so surrounding blanks make a word unrecognised.
// The words are the loader's own lists or the writer's tables (SceneWordTables.h, OGRE's own numbers).
template <typename Value, typename Words = std::initializer_list<Word<Value>>>
std::optional<Value> FindWord(const Ogre::String& text, const Words& words)
{
    // The text is lowered once, before the loop, rather than for each entry. If a word were listed
    // twice, the first entry would win.
    const Ogre::String lower = LowerCase(text);
    for (const auto& entry : words)
    {
        if (EqualsLowerCased(lower, entry.word))
        {
            // The cast lets a table hold plain numbers or another type than the enum the parser
            // returns.
            return static_cast<Value>(entry.value);
        }
    }
    return std::nullopt;
}

// The message repeats the text as it was passed, not lower-cased.
template <typename Value, typename Words = std::initializer_list<Word<Value>>>
Value ParseWord(const Ogre::String& text, const Words& words, const char* message, const char* parser)
{
    const std::optional<Value> value = FindWord<Value>(text, words);
    if (!value)
    {
        RaiseInvalid(message, text, parser);
    }
    return *value;
}

// For the parsers that never fail.
template <typename Value, typename Words = std::initializer_list<Word<Value>>>
Value ParseWordOr(const Ogre::String& text, const Words& words, Value fallback)
{
    return FindWord<Value>(text, words).value_or(fallback);
}

// Only plain digits count: "50" is a number, while "+5", " 5" and the empty text are not and go on
// to be read as names.
bool IsDecimalNumber(const Ogre::String& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

Ogre::SkeletonAnimationBlendMode QuorvelUtilities::ParseSkeletonAnimationBlendMode(const Ogre::String& text)
{
    // Empty text stands for a missing attribute and gives the average mode; only a word that is
    // present but unknown throws.
    if (text.empty())
    {
        return Ogre::ANIMBLEND_AVERAGE;
    }
    return ParseWord<Ogre::SkeletonAnimationBlendMode>(text, SceneWords::SKELETON_ANIMATION_BLEND_MODES,
                                                            "Invalid skeleton animation blend mode specified: ",
                                                            "ParseSkeletonAnimationBlendMode");
}

Ogre::Light::LightTypes QuorvelUtilities::ParseLightType(const Ogre::String& text)
{
    return ParseWord<Ogre::Light::LightTypes>(text, SceneWords::LIGHT_TYPES, "Invalid light type specified: ",
                                                   "ParseLightType");
}

Ogre::ProjectionType QuorvelUtilities::ParseProjectionType(const Ogre::String& text)
{
    // A braced list has no type that a template can deduce, so Words falls back to its default, an
    // initializer_list of Word. The value type must then be spelled out in the call.
    return ParseWord<Ogre::ProjectionType>(
        text, {{"perspective", Ogre::PT_PERSPECTIVE}, {"orthographic", Ogre::PT_ORTHOGRAPHIC}},
        "Invalid projection type specified: ", "ParseProjectionType");
}

Ogre::BillboardType QuorvelUtilities::ParseBillboardType(const Ogre::String& text)
{
    return ParseWord<Ogre::BillboardType>(text, SceneWords::BILLBOARD_TYPES, "Invalid billboard type specified: ",
                                               "ParseBillboardType");
}

Ogre::BillboardOrigin QuorvelUtilities::ParseBillboardOrigin(const Ogre::String& text)
{
    return ParseWord<Ogre::BillboardOrigin>(text, SceneWords::BILLBOARD_ORIGINS,
                                                 "Invalid billboard origin specified: ", "ParseBillboardOrigin");
}

Ogre::BillboardRotationType QuorvelUtilities::ParseBillboardRotationType(const Ogre::String& text)
{
    return ParseWord<Ogre::BillboardRotationType>(text, SceneWords::BILLBOARD_ROTATION_TYPES,
                                                       "Invalid billboard rotation type specified: ",
                                                       "ParseBillboardRotationType");
}

Ogre::HardwareBuffer::Usage QuorvelUtilities::ParseHardwareBufferUsage(const Ogre::String& text)
{
    return ParseWord<Ogre::HardwareBuffer::Usage>(text, SceneWords::BUFFER_USAGES,
                                                       "Invalid hardware buffer usage specified: ",
                                                       "ParseHardwareBufferUsage");
}

Ogre::Node::TransformSpace QuorvelUtilities::ParseTransformSpace(const Ogre::String& text)
{
    return ParseWord<Ogre::Node::TransformSpace>(
        text, {{"local", Ogre::Node::TS_LOCAL}, {"parent", Ogre::Node::TS_PARENT}, {"world", Ogre::Node::TS_WORLD}},
        "Invalid transform space specified: ", "ParseTransformSpace");
}

Types::BoundingVolumeType QuorvelUtilities::ParseBoundingVolumeType(const Ogre::String& text)
{
    return ParseWord<Types::BoundingVolumeType>(text,
                                                {{"sphere", Types::BOUNDING_VOLUME_SPHERE},
                                                 {"box", Types::BOUNDING_VOLUME_BOX},
                                                 {"cylinder", Types::BOUNDING_VOLUME_CYLINDER},
                                                 {"capsule", Types::BOUNDING_VOLUME_CAPSULE},
                                                 {"mesh", Types::BOUNDING_VOLUME_MESH}},
                                                "Invalid bounding volume type specified: ", "ParseBoundingVolumeType");
}

Ogre::ShadowTechnique QuorvelUtilities::ParseShadowTechnique(const Ogre::String& text)
{
    return ParseWord<Ogre::ShadowTechnique>(
        text,
        {{"none", Ogre::SHADOWTYPE_NONE},
         {"stencilmodulative", Ogre::SHADOWTYPE_STENCIL_MODULATIVE},
         {"stenciladditive", Ogre::SHADOWTYPE_STENCIL_ADDITIVE},
         {"texturemodulative", Ogre::SHADOWTYPE_TEXTURE_MODULATIVE},
         {"textureadditive", Ogre::SHADOWTYPE_TEXTURE_ADDITIVE},
         {"texturemodulativeintegrated", Ogre::SHADOWTYPE_TEXTURE_MODULATIVE_INTEGRATED},
         {"textureadditiveintegrated", Ogre::SHADOWTYPE_TEXTURE_ADDITIVE_INTEGRATED}},
        "Invalid shadow technique specified: ", "ParseShadowTechnique");
}

UpAxis QuorvelUtilities::ParseUpAxis(const Ogre::String& text)
{
    return ParseWord<UpAxis>(text, {{"y", UP_AXIS_Y}, {"z", UP_AXIS_Z}}, "Invalid up axis specified: ", "ParseUpAxis");
}

Ogre::Animation::InterpolationMode QuorvelUtilities::ParseAnimationInterpolationMode(const Ogre::String& text)
{
    return ParseWord<Ogre::Animation::InterpolationMode>(
        text, {{"linear", Ogre::Animation::IM_LINEAR}, {"spline", Ogre::Animation::IM_SPLINE}},
        "Invalid animation interpolation mode specified: ", "ParseAnimationInterpolationMode");
}

Ogre::Animation::RotationInterpolationMode QuorvelUtilities::ParseAnimationRotationInterpolationMode(
    const Ogre::String& text)
{
    return ParseWord<Ogre::Animation::RotationInterpolationMode>(
        text, {{"linear", Ogre::Animation::RIM_LINEAR}, {"spherical", Ogre::Animation::RIM_SPHERICAL}},
        "Invalid animation rotation interpolation mode specified: ", "ParseAnimationRotationInterpolationMode");
}

Ogre::TextureType QuorvelUtilities::ParseTextureType(const Ogre::String& text)
{
    return ParseWord<Ogre::TextureType>(text, SceneWords::TEXTURE_TYPES, "Invalid texture type specified: ",
                                             "ParseTextureType");
}

Ogre::uint8 QuorvelUtilities::ParseRenderQueue(const Ogre::String& text)
{
    // OGRE keeps its render queue groups in a fixed array; an id past the last one would write
    // outside it, so every result is held to the valid range.
    const unsigned lastQueue = Ogre::RENDER_QUEUE_MAX;
    // Tested before the word lookup, which would otherwise throw for an attribute that is not
    // there.
    if (text.empty())
    {
        return Ogre::RENDER_QUEUE_MAIN;
    }
    if (IsDecimalNumber(text))
    {
        // Clamped while still 32 bits wide: narrowing first would turn 256 into 0, a valid but
        // wrong group.
        return static_cast<Ogre::uint8>(std::min<std::uint32_t>(StreamNumbers::ReadUnsignedInt(text), lastQueue));
    }
    Ogre::String name = text;
    unsigned offset = 0;
    // Accepts a group name with an offset, such as "main + 5", split at the first plus sign.
    // Blanks around the two halves are trimmed; a name without a plus is not trimmed, so blanks
    // around it make it unrecognised.
    const size_t plus = text.find('+');
    if (plus != Ogre::String::npos)
    {
        name = text.substr(0, plus);
        Ogre::String offsetText = text.substr(plus + 1);
        Ogre::StringUtil::trim(name);
        Ogre::StringUtil::trim(offsetText);
        offset = static_cast<Ogre::uint8>(StreamNumbers::ReadUnsignedInt(offsetText));
    }
    const std::optional<Ogre::uint8> queue = FindWord<Ogre::uint8>(name, SceneWords::RENDER_QUEUES);
    if (!queue)
    {
        // Reports the whole text, offset included, rather than just the name that was looked up.
        RaiseInvalid("Invalid render queue specified: ", text, "ParseRenderQueue");
    }
    // The sum is reduced to 8 bits and then held to the last group. With OGRE's main group at 50
    // and its last at 105, an offset of 60 gives 110 and ends as 105.
    const unsigned sum = static_cast<Ogre::uint8>(*queue + offset);
    return static_cast<Ogre::uint8>(std::min(sum, lastQueue));
}

Ogre::PixelFormat QuorvelUtilities::ParsePixelFormat(const Ogre::String& text)
{
    // The writer's own table: names are matched exactly and mapped to the running OGRE by name.
    for (const SceneWords::PixelFormatWord& entry : SceneWords::PIXEL_FORMATS)
    {
        if (text == entry.word)
        {
            return entry.format;
        }
    }
    // Reached when no table entry matched. Unlike the other parsers, case matters here, since the
    // text is compared as it stands.
    RaiseInvalid("Invalid pixel format specified: ", text, "ParsePixelFormat");
}

bool QuorvelUtilities::ParseBool(const Ogre::String& text)
{
    // Only the listed words are false, in any case; everything else is true. "No" gives false,
    // while "off" and " false" with its leading blank give true.
    return ParseWordOr<bool>(text, {{"", false}, {"false", false}, {"no", false}, {"0", false}}, true);
}

Types::NodeVisibility QuorvelUtilities::ParseNodeVisibility(const Ogre::String& text)
{
    // The value type is deduced from the fallback, which covers both empty and unknown text.
    return ParseWordOr(text, SceneWords::NODE_VISIBILITIES, Types::NODE_VISIBILITY_DEFAULT);
}

Types::ObjectVisibility QuorvelUtilities::ParseObjectVisibility(const Ogre::String& text)
{
    // Must come before ParseBool, which reads empty text as false and would hide an object that
    // has no such attribute.
    if (text.empty())
    {
        return Types::OBJECT_VISIBILITY_DEFAULT;
    }
    return ParseBool(text) ? Types::OBJECT_VISIBLE : Types::OBJECT_HIDDEN;
}

Ogre::FogMode QuorvelUtilities::ParseFogMode(const Ogre::String& text)
{
    // Unknown words turn the fog off rather than stop the scene from loading.
    return ParseWordOr(text, SceneWords::FOG_MODES, Ogre::FOG_NONE);
}

namespace {

// One row ties a scene word to a type number and a scene manager name. ParseSceneManagerType
// searches the rows by word, GetSceneManagerTypeName by number.
struct SceneManagerKind
{
    const char* word;
    // OGRE's scene type number, which it no longer names without deprecation.
    Ogre::SceneTypeMask sceneType;
    // OGRE 1.12 ignores the scene type when it creates a scene manager, so each word names the
    // scene manager type that serves its kind of scene.
    const char* typeName;
};

// The first row doubles as the fallback of GetSceneManagerTypeName, so it must stay first. No row
// may use the number 0, which ParseSceneManagerType takes to mean that no word matched.
const SceneManagerKind SCENE_MANAGER_KINDS[] = {
    {"generic", 1, "DefaultSceneManager"},
    {"exteriorclose", 2, "OctreeSceneManager"},
    {"exteriorfar", 4, "OctreeSceneManager"},
    {"exteriorrealfar", 8, "OctreeSceneManager"},
    {"interior", 16, "BspSceneManager"}};

}  // namespace

bool QuorvelUtilities::ParseSceneManagerType(const Ogre::String& text, Ogre::SceneTypeMask& sceneType)
{
    const Ogre::String lower = LowerCase(text);
    // Reset before the search, so the caller's earlier value is lost even when the word is unknown
    // and the result is false.
    sceneType = 0;
    for (const SceneManagerKind& kind : SCENE_MANAGER_KINDS)
    {
        if (EqualsLowerCased(lower, kind.word))
        {
            sceneType = kind.sceneType;
        }
    }
    return sceneType != 0;
}

Ogre::String QuorvelUtilities::GetSceneManagerTypeName(Ogre::SceneTypeMask sceneType)
{
    for (const SceneManagerKind& kind : SCENE_MANAGER_KINDS)
    {
        // Numbers are compared whole, not bit by bit: a combined mask such as 6 (2 and 4) matches
        // no row and gets the default scene manager.
        if (kind.sceneType == sceneType)
        {
            return kind.typeName;
        }
    }
    return SCENE_MANAGER_KINDS[0].typeName;
}

}  // namespace Quorvel
