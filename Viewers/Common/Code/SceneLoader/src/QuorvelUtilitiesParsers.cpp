#include <SceneLoader/QuorvelUtilities.h>
#include <SceneLoader/StreamNumbers.h>
#include <SceneWords/SceneWordTables.h>

#include <OgreException.h>
#include <OgreStringConverter.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>

namespace Quorvel {
namespace {

template <typename Value>
struct Word
{
    const char* text;
    Value value;
};

Ogre::String LowerCase(const Ogre::String& text)
{
    Ogre::String lower = text;
    Ogre::StringUtil::toLowerCase(lower);
    return lower;
}

[[noreturn]] void RaiseInvalid(const char* message, const Ogre::String& text, const char* parser)
{
    OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, message + text, Ogre::String("QuorvelUtilities::") + parser);
}

// Whole-text equality after lower-casing, so surrounding blanks make a word unrecognised.
template <typename Value>
std::optional<Value> FindWord(const Ogre::String& text, std::initializer_list<Word<Value>> words)
{
    const Ogre::String lower = LowerCase(text);
    for (const Word<Value>& word : words)
    {
        if (lower == word.text)
        {
            return word.value;
        }
    }
    return std::nullopt;
}

// The message repeats the text as it was passed, not lower-cased.
template <typename Value>
Value ParseWord(const Ogre::String& text, std::initializer_list<Word<Value>> words, const char* message,
                const char* parser)
{
    const std::optional<Value> value = FindWord(text, words);
    if (!value)
    {
        RaiseInvalid(message, text, parser);
    }
    return *value;
}

// For the parsers that never fail.
template <typename Value>
Value ParseWordOr(const Ogre::String& text, std::initializer_list<Word<Value>> words, Value fallback)
{
    return FindWord(text, words).value_or(fallback);
}

bool IsDecimalNumber(const Ogre::String& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

const std::map<Ogre::String, Ogre::uint8>& RenderQueueTable()
{
    static const std::map<Ogre::String, Ogre::uint8> table = {
        {"background", Ogre::RENDER_QUEUE_BACKGROUND},
        {"skiesearly", Ogre::RENDER_QUEUE_SKIES_EARLY},
        {"queue1", Ogre::RENDER_QUEUE_1},
        {"queue2", Ogre::RENDER_QUEUE_2},
        {"worldgeometry1", Ogre::RENDER_QUEUE_WORLD_GEOMETRY_1},
        {"queue3", Ogre::RENDER_QUEUE_3},
        {"queue4", Ogre::RENDER_QUEUE_4},
        {"main", Ogre::RENDER_QUEUE_MAIN},
        {"queue6", Ogre::RENDER_QUEUE_6},
        {"queue7", Ogre::RENDER_QUEUE_7},
        {"worldgeometry2", Ogre::RENDER_QUEUE_WORLD_GEOMETRY_2},
        {"queue8", Ogre::RENDER_QUEUE_8},
        {"queue9", Ogre::RENDER_QUEUE_9},
        {"skieslate", Ogre::RENDER_QUEUE_SKIES_LATE},
        {"overlay", Ogre::RENDER_QUEUE_OVERLAY},
        {"max", Ogre::RENDER_QUEUE_MAX},
    };
    return table;
}

}  // namespace

Ogre::SkeletonAnimationBlendMode QuorvelUtilities::ParseSkeletonAnimationBlendMode(const Ogre::String& text)
{
    return ParseWord<Ogre::SkeletonAnimationBlendMode>(
        text, {{"", Ogre::ANIMBLEND_AVERAGE}, {"average", Ogre::ANIMBLEND_AVERAGE}, {"cumulative", Ogre::ANIMBLEND_CUMULATIVE}},
        "Invalid skeleton animation blend mode specified: ", "ParseSkeletonAnimationBlendMode");
}

Ogre::Light::LightTypes QuorvelUtilities::ParseLightType(const Ogre::String& text)
{
    return ParseWord<Ogre::Light::LightTypes>(
        text,
        {{"point", Ogre::Light::LT_POINT}, {"directional", Ogre::Light::LT_DIRECTIONAL}, {"spot", Ogre::Light::LT_SPOTLIGHT}},
        "Invalid light type specified: ", "ParseLightType");
}

Ogre::ProjectionType QuorvelUtilities::ParseProjectionType(const Ogre::String& text)
{
    return ParseWord<Ogre::ProjectionType>(
        text, {{"perspective", Ogre::PT_PERSPECTIVE}, {"orthographic", Ogre::PT_ORTHOGRAPHIC}},
        "Invalid projection type specified: ", "ParseProjectionType");
}

Ogre::BillboardType QuorvelUtilities::ParseBillboardType(const Ogre::String& text)
{
    return ParseWord<Ogre::BillboardType>(text,
                                          {{"point", Ogre::BBT_POINT},
                                           {"orientedcommon", Ogre::BBT_ORIENTED_COMMON},
                                           {"orientedself", Ogre::BBT_ORIENTED_SELF},
                                           {"perpendicularcommon", Ogre::BBT_PERPENDICULAR_COMMON},
                                           {"perpendicularself", Ogre::BBT_PERPENDICULAR_SELF}},
                                          "Invalid billboard type specified: ", "ParseBillboardType");
}

Ogre::BillboardOrigin QuorvelUtilities::ParseBillboardOrigin(const Ogre::String& text)
{
    return ParseWord<Ogre::BillboardOrigin>(text,
                                            {{"topleft", Ogre::BBO_TOP_LEFT},
                                             {"topcenter", Ogre::BBO_TOP_CENTER},
                                             {"topright", Ogre::BBO_TOP_RIGHT},
                                             {"centerleft", Ogre::BBO_CENTER_LEFT},
                                             {"center", Ogre::BBO_CENTER},
                                             {"centerright", Ogre::BBO_CENTER_RIGHT},
                                             {"bottomleft", Ogre::BBO_BOTTOM_LEFT},
                                             {"bottomcenter", Ogre::BBO_BOTTOM_CENTER},
                                             {"bottomright", Ogre::BBO_BOTTOM_RIGHT}},
                                            "Invalid billboard origin specified: ", "ParseBillboardOrigin");
}

Ogre::BillboardRotationType QuorvelUtilities::ParseBillboardRotationType(const Ogre::String& text)
{
    return ParseWord<Ogre::BillboardRotationType>(text, {{"vertex", Ogre::BBR_VERTEX}, {"texcoord", Ogre::BBR_TEXCOORD}},
                                                  "Invalid billboard rotation type specified: ",
                                                  "ParseBillboardRotationType");
}

Ogre::HardwareBuffer::Usage QuorvelUtilities::ParseHardwareBufferUsage(const Ogre::String& text)
{
    return ParseWord<Ogre::HardwareBuffer::Usage>(text,
                                                  {{"static", Ogre::HardwareBuffer::HBU_STATIC},
                                                   {"dynamic", Ogre::HardwareBuffer::HBU_DYNAMIC},
                                                   {"writeonly", Ogre::HardwareBuffer::HBU_WRITE_ONLY},
                                                   {"staticwriteonly", Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY},
                                                   {"dynamicwriteonly", Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY}},
                                                  "Invalid hardware buffer usage specified: ", "ParseHardwareBufferUsage");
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
    return ParseWord<Ogre::TextureType>(
        text,
        {{"1d", Ogre::TEX_TYPE_1D}, {"2d", Ogre::TEX_TYPE_2D}, {"3d", Ogre::TEX_TYPE_3D}, {"cubic", Ogre::TEX_TYPE_CUBE_MAP}},
        "Invalid texture type specified: ", "ParseTextureType");
}

Ogre::uint8 QuorvelUtilities::ParseRenderQueue(const Ogre::String& text)
{
    // OGRE keeps its render queue groups in a fixed array; an id past the last one would write
    // outside it, so every result is held to the valid range.
    const unsigned lastQueue = Ogre::RENDER_QUEUE_MAX;
    if (text.empty())
    {
        return Ogre::RENDER_QUEUE_MAIN;
    }
    if (IsDecimalNumber(text))
    {
        return static_cast<Ogre::uint8>(std::min<std::uint32_t>(StreamNumbers::ReadUnsignedInt(text), lastQueue));
    }
    Ogre::String name = text;
    unsigned offset = 0;
    const size_t plus = text.find('+');
    if (plus != Ogre::String::npos)
    {
        name = text.substr(0, plus);
        Ogre::String offsetText = text.substr(plus + 1);
        Ogre::StringUtil::trim(name);
        Ogre::StringUtil::trim(offsetText);
        offset = static_cast<Ogre::uint8>(StreamNumbers::ReadUnsignedInt(offsetText));
    }
    const std::map<Ogre::String, Ogre::uint8>& table = RenderQueueTable();
    const auto found = table.find(LowerCase(name));
    if (found == table.end())
    {
        RaiseInvalid("Invalid render queue specified: ", text, "ParseRenderQueue");
    }
    const unsigned sum = static_cast<Ogre::uint8>(found->second + offset);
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
    RaiseInvalid("Invalid pixel format specified: ", text, "ParsePixelFormat");
}

bool QuorvelUtilities::ParseBool(const Ogre::String& text)
{
    return ParseWordOr<bool>(text, {{"", false}, {"false", false}, {"no", false}, {"0", false}}, true);
}

Types::NodeVisibility QuorvelUtilities::ParseNodeVisibility(const Ogre::String& text)
{
    return ParseWordOr<Types::NodeVisibility>(text,
                                              {{"visible", Types::NODE_VISIBLE},
                                               {"hidden", Types::NODE_HIDDEN},
                                               {"treevisible", Types::NODE_TREE_VISIBLE},
                                               {"treehidden", Types::NODE_TREE_HIDDEN}},
                                              Types::NODE_VISIBILITY_DEFAULT);
}

Types::ObjectVisibility QuorvelUtilities::ParseObjectVisibility(const Ogre::String& text)
{
    if (text.empty())
    {
        return Types::OBJECT_VISIBILITY_DEFAULT;
    }
    return ParseBool(text) ? Types::OBJECT_VISIBLE : Types::OBJECT_HIDDEN;
}

Ogre::FogMode QuorvelUtilities::ParseFogMode(const Ogre::String& text)
{
    return ParseWordOr<Ogre::FogMode>(text, {{"exp", Ogre::FOG_EXP}, {"exp2", Ogre::FOG_EXP2}, {"linear", Ogre::FOG_LINEAR}},
                                      Ogre::FOG_NONE);
}

bool QuorvelUtilities::ParseSceneManagerType(const Ogre::String& text, Ogre::SceneTypeMask& sceneType)
{
    // OGRE's scene type numbers, which it no longer names without deprecation.
    sceneType = ParseWordOr<Ogre::SceneTypeMask>(
        text, {{"generic", 1}, {"exteriorclose", 2}, {"exteriorfar", 4}, {"exteriorrealfar", 8}, {"interior", 16}}, 0);
    return sceneType != 0;
}

}  // namespace Quorvel
