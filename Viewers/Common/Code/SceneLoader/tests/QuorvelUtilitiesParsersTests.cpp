/*
 * Checks the text parsers of QuorvelUtilities against tables of words. The parsers that raise on
 * unknown text sit behind one table of functions returning int, so a single accepting test and a
 * single rejecting test can serve them all, each case naming its parser by a string that is looked
 * up when the test runs. Parsers with a fallback for unknown text fit neither test and are called
 * directly further down. A new word needs only a new case, while a new rejecting parser needs a
 * table entry first.
 */
#include <SceneLoader/QuorvelUtilities.h>

#include <OgreException.h>
#include <gtest/gtest.h>

#include <ostream>

#include <functional>

using namespace Quorvel;

namespace {

// Every rejecting parser as one function from text to a number, with its message and name.
struct Parser
{
    // Serves twice: as the key that the cases look up, and as the last part of the source expected
    // in the exception. It must therefore be spelt exactly like the method.
    const char* name;
    // The expected description up to the rejected text, including the closing colon and space,
    // because the test appends the text directly to it.
    const char* message;
    // The parsers return different enumeration types, so each lambda casts its result to int. That
    // gives them one signature and lets expected values be compared as plain numbers.
    std::function<int(const Ogre::String&)> parse;
};

// An entry ties together the name, message and call of one parser. Nothing checks that the three
// agree except the cases run against them, so an entry copied for a new parser needs all three
// changed.
const Parser PARSERS[] = {
    {"ParseSkeletonAnimationBlendMode", "Invalid skeleton animation blend mode specified: ",
     [](const Ogre::String& t) { return int(QuorvelUtilities::ParseSkeletonAnimationBlendMode(t)); }},
    {"ParseLightType", "Invalid light type specified: ",
     [](const Ogre::String& t) { return int(QuorvelUtilities::ParseLightType(t)); }},
    {"ParseProjectionType", "Invalid projection type specified: ",
     [](const Ogre::String& t) { return int(QuorvelUtilities::ParseProjectionType(t)); }},
    {"ParseBillboardType", "Invalid billboard type specified: ",
     [](const Ogre::String& t) { return int(QuorvelUtilities::ParseBillboardType(t)); }},
    {"ParseBillboardOrigin", "Invalid billboard origin specified: ",
     [](const Ogre::String& t) { return int(QuorvelUtilities::ParseBillboardOrigin(t)); }},
    {"ParseBillboardRotationType", "Invalid billboard rotation type specified: ",
     [](const Ogre::String& t) { return int(QuorvelUtilities::ParseBillboardRotationType(t)); }},
    {"ParseHardwareBufferUsage", "Invalid hardware buffer usage specified: ",
     [](const Ogre::String& t) { return int(QuorvelUtilities::ParseHardwareBufferUsage(t)); }},
    {"ParseTransformSpace", "Invalid transform space specified: ",
     [](const Ogre::String& t) { return int(QuorvelUtilities::ParseTransformSpace(t)); }},
    {"ParseBoundingVolumeType", "Invalid bounding volume type specified: ",
     [](const Ogre::String& t) { return int(QuorvelUtilities::ParseBoundingVolumeType(t)); }},
    {"ParseShadowTechnique", "Invalid shadow technique specified: ",
     [](const Ogre::String& t) { return int(QuorvelUtilities::ParseShadowTechnique(t)); }},
    {"ParseUpAxis", "Invalid up axis specified: ", [](const Ogre::String& t) { return int(QuorvelUtilities::ParseUpAxis(t)); }},
    {"ParseAnimationInterpolationMode", "Invalid animation interpolation mode specified: ",
     [](const Ogre::String& t) { return int(QuorvelUtilities::ParseAnimationInterpolationMode(t)); }},
    {"ParseAnimationRotationInterpolationMode", "Invalid animation rotation interpolation mode specified: ",
     [](const Ogre::String& t) { return int(QuorvelUtilities::ParseAnimationRotationInterpolationMode(t)); }},
    {"ParseTextureType", "Invalid texture type specified: ",
     [](const Ogre::String& t) { return int(QuorvelUtilities::ParseTextureType(t)); }},
    {"ParseRenderQueue", "Invalid render queue specified: ",
     [](const Ogre::String& t) { return int(QuorvelUtilities::ParseRenderQueue(t)); }},
    {"ParsePixelFormat", "Invalid pixel format specified: ",
     [](const Ogre::String& t) { return int(QuorvelUtilities::ParsePixelFormat(t)); }},
};

// Searches linearly and compares the characters with case, not the pointers, since the names in
// the cases are separate literals. The returned reference points into the static table and stays
// valid for the whole run.
const Parser& Find(const Ogre::String& name)
{
    for (const Parser& parser : PARSERS)
    {
        if (name == parser.name)
        {
            return parser;
        }
    }
    // A misspelt name in a case ends that test with this error. It is not the exception type that
    // the rejecting test catches, so it can't pass for a rejected word.
    throw std::logic_error("no parser " + name);
}

// One word that a parser must accept. The parser is held by name rather than as a function, which
// keeps the cases plain data and lets a failure say which parser was meant.
struct WordCase
{
    const char* parser;
    const char* text;
    // An int, so that a case can give either OGRE's enumerator, which converts implicitly, or a
    // bare number where the table spells the value out.
    int expected;
};

// GoogleTest uses this to print a parameter, for example ParseLightType("SPOT"). Without it the
// struct would be shown as raw bytes, with pointers that differ between runs.
std::ostream& operator<<(std::ostream& out, const WordCase& c)
{
    return out << c.parser << "(\"" << c.text << "\")";
}

// Needs no fixture state; it exists to give the cases their parameter type and the suite its name.
class AcceptedWordTest : public testing::TestWithParam<WordCase> {};

// An exception from the parser also fails the case, so a word that stops being accepted is
// reported just like one that gets the wrong value.
TEST_P(AcceptedWordTest, GivesOgresValue)
{
    EXPECT_EQ(GetParam().expected, Find(GetParam().parser).parse(GetParam().text))
        << GetParam().parser << "(\"" << GetParam().text << "\")";
}

// Case is ignored for most words, and an empty text has a value only for the blend mode and the
// render queue. Combined values are sums: staticWriteOnly is 1 + 4 = 5, textureAdditiveIntegrated
// is 33 + 4 = 37. A render queue may add an offset, main+3 giving 50 + 3 = 53, with spaces allowed
// around both parts; a missing or unreadable offset counts as 0. Results stop at 105, so
// overlay+10 gives 105 and not 110. The limit must apply before any narrowing to 8 bits, where 256
// would become 0. A4L4 and BYTE_LA name the same pixel format.
INSTANTIATE_TEST_SUITE_P(
    Words, AcceptedWordTest,
    testing::Values(
        WordCase{"ParseSkeletonAnimationBlendMode", "", Ogre::ANIMBLEND_AVERAGE},
        WordCase{"ParseSkeletonAnimationBlendMode", "Average", Ogre::ANIMBLEND_AVERAGE},
        WordCase{"ParseSkeletonAnimationBlendMode", "cumulative", Ogre::ANIMBLEND_CUMULATIVE},
        WordCase{"ParseLightType", "point", Ogre::Light::LT_POINT},
        WordCase{"ParseLightType", "Directional", Ogre::Light::LT_DIRECTIONAL},
        WordCase{"ParseLightType", "SPOT", Ogre::Light::LT_SPOTLIGHT},
        WordCase{"ParseProjectionType", "perspective", Ogre::PT_PERSPECTIVE},
        WordCase{"ParseProjectionType", "orthographic", Ogre::PT_ORTHOGRAPHIC},
        WordCase{"ParseBillboardType", "point", Ogre::BBT_POINT},
        WordCase{"ParseBillboardType", "orientedCommon", Ogre::BBT_ORIENTED_COMMON},
        WordCase{"ParseBillboardType", "orientedSelf", Ogre::BBT_ORIENTED_SELF},
        WordCase{"ParseBillboardType", "perpendicularCommon", Ogre::BBT_PERPENDICULAR_COMMON},
        WordCase{"ParseBillboardType", "perpendicularSelf", Ogre::BBT_PERPENDICULAR_SELF},
        WordCase{"ParseBillboardOrigin", "topLeft", Ogre::BBO_TOP_LEFT},
        WordCase{"ParseBillboardOrigin", "TOPLEFT", Ogre::BBO_TOP_LEFT},
        WordCase{"ParseBillboardOrigin", "topCenter", Ogre::BBO_TOP_CENTER},
        WordCase{"ParseBillboardOrigin", "topRight", Ogre::BBO_TOP_RIGHT},
        WordCase{"ParseBillboardOrigin", "centerLeft", Ogre::BBO_CENTER_LEFT},
        WordCase{"ParseBillboardOrigin", "center", Ogre::BBO_CENTER},
        WordCase{"ParseBillboardOrigin", "centerRight", Ogre::BBO_CENTER_RIGHT},
        WordCase{"ParseBillboardOrigin", "bottomLeft", Ogre::BBO_BOTTOM_LEFT},
        WordCase{"ParseBillboardOrigin", "bottomCenter", Ogre::BBO_BOTTOM_CENTER},
        WordCase{"ParseBillboardOrigin", "bottomRight", Ogre::BBO_BOTTOM_RIGHT},
        WordCase{"ParseBillboardRotationType", "vertex", Ogre::BBR_VERTEX},
        WordCase{"ParseBillboardRotationType", "texCoord", Ogre::BBR_TEXCOORD},
        WordCase{"ParseHardwareBufferUsage", "static", 1}, WordCase{"ParseHardwareBufferUsage", "dynamic", 2},
        WordCase{"ParseHardwareBufferUsage", "writeOnly", 4},
        WordCase{"ParseHardwareBufferUsage", "staticWriteOnly", 5},
        WordCase{"ParseHardwareBufferUsage", "dynamicWriteOnly", 6},
        WordCase{"ParseTransformSpace", "local", Ogre::Node::TS_LOCAL},
        WordCase{"ParseTransformSpace", "parent", Ogre::Node::TS_PARENT},
        WordCase{"ParseTransformSpace", "World", Ogre::Node::TS_WORLD},
        WordCase{"ParseBoundingVolumeType", "sphere", 1}, WordCase{"ParseBoundingVolumeType", "box", 2},
        WordCase{"ParseBoundingVolumeType", "cylinder", 3}, WordCase{"ParseBoundingVolumeType", "capsule", 4},
        WordCase{"ParseBoundingVolumeType", "mesh", 5},
        WordCase{"ParseShadowTechnique", "none", 0}, WordCase{"ParseShadowTechnique", "stencilModulative", 18},
        WordCase{"ParseShadowTechnique", "stencilAdditive", 17},
        WordCase{"ParseShadowTechnique", "textureModulative", 34},
        WordCase{"ParseShadowTechnique", "textureAdditive", 33},
        WordCase{"ParseShadowTechnique", "textureModulativeIntegrated", 38},
        WordCase{"ParseShadowTechnique", "textureAdditiveIntegrated", 37},
        WordCase{"ParseUpAxis", "y", UP_AXIS_Y}, WordCase{"ParseUpAxis", "Z", UP_AXIS_Z},
        WordCase{"ParseAnimationInterpolationMode", "linear", Ogre::Animation::IM_LINEAR},
        WordCase{"ParseAnimationInterpolationMode", "spline", Ogre::Animation::IM_SPLINE},
        WordCase{"ParseAnimationRotationInterpolationMode", "linear", Ogre::Animation::RIM_LINEAR},
        WordCase{"ParseAnimationRotationInterpolationMode", "spherical", Ogre::Animation::RIM_SPHERICAL},
        WordCase{"ParseTextureType", "1d", Ogre::TEX_TYPE_1D}, WordCase{"ParseTextureType", "2D", Ogre::TEX_TYPE_2D},
        WordCase{"ParseTextureType", "3d", Ogre::TEX_TYPE_3D},
        WordCase{"ParseTextureType", "cubic", Ogre::TEX_TYPE_CUBE_MAP},
        WordCase{"ParseRenderQueue", "", 50}, WordCase{"ParseRenderQueue", "background", 0},
        WordCase{"ParseRenderQueue", "skiesEarly", 5}, WordCase{"ParseRenderQueue", "queue1", 10},
        WordCase{"ParseRenderQueue", "worldGeometry1", 25}, WordCase{"ParseRenderQueue", "main", 50},
        WordCase{"ParseRenderQueue", "worldGeometry2", 75}, WordCase{"ParseRenderQueue", "skiesLate", 95},
        WordCase{"ParseRenderQueue", "overlay", 100}, WordCase{"ParseRenderQueue", "max", 105},
        WordCase{"ParseRenderQueue", "main+3", 53}, WordCase{"ParseRenderQueue", " MAIN + 3 ", 53},
        WordCase{"ParseRenderQueue", "Main +3", 53}, WordCase{"ParseRenderQueue", "main+", 50},
        WordCase{"ParseRenderQueue", "main+x", 50}, WordCase{"ParseRenderQueue", "overlay+10", 105},
        WordCase{"ParseRenderQueue", "51", 51}, WordCase{"ParseRenderQueue", "0", 0},
        WordCase{"ParseRenderQueue", "105", 105},
        // OGRE 1.12 has 106 queue groups: larger numbers would index past them.
        WordCase{"ParseRenderQueue", "106", 105}, WordCase{"ParseRenderQueue", "200", 105},
        WordCase{"ParseRenderQueue", "256", 105}, WordCase{"ParseRenderQueue", "99999999999", 105},
        WordCase{"ParsePixelFormat", "L8", Ogre::PF_L8}, WordCase{"ParsePixelFormat", "L16", Ogre::PF_L16},
        WordCase{"ParsePixelFormat", "A8", Ogre::PF_A8}, WordCase{"ParsePixelFormat", "A4L4", Ogre::PF_BYTE_LA},
        WordCase{"ParsePixelFormat", "BYTE_LA", Ogre::PF_BYTE_LA},
        WordCase{"ParsePixelFormat", "R5G6B5", Ogre::PF_R5G6B5},
        WordCase{"ParsePixelFormat", "B5G6R5", Ogre::PF_B5G6R5},
        WordCase{"ParsePixelFormat", "A4R4G4B4", Ogre::PF_A4R4G4B4},
        WordCase{"ParsePixelFormat", "A1R5G5B5", Ogre::PF_A1R5G5B5},
        WordCase{"ParsePixelFormat", "R8G8B8", Ogre::PF_R8G8B8},
        WordCase{"ParsePixelFormat", "B8G8R8", Ogre::PF_B8G8R8},
        WordCase{"ParsePixelFormat", "A8R8G8B8", Ogre::PF_A8R8G8B8},
        WordCase{"ParsePixelFormat", "A8B8G8R8", Ogre::PF_A8B8G8R8},
        WordCase{"ParsePixelFormat", "B8G8R8A8", Ogre::PF_B8G8R8A8},
        WordCase{"ParsePixelFormat", "A2R10G10B10", Ogre::PF_A2R10G10B10},
        WordCase{"ParsePixelFormat", "A2B10G10R10", Ogre::PF_A2B10G10R10},
        WordCase{"ParsePixelFormat", "FLOAT16_RGB", Ogre::PF_FLOAT16_RGB},
        WordCase{"ParsePixelFormat", "FLOAT16_RGBA", Ogre::PF_FLOAT16_RGBA},
        WordCase{"ParsePixelFormat", "FLOAT32_RGB", Ogre::PF_FLOAT32_RGB},
        WordCase{"ParsePixelFormat", "FLOAT32_RGBA", Ogre::PF_FLOAT32_RGBA},
        WordCase{"ParsePixelFormat", "X8R8G8B8", Ogre::PF_X8R8G8B8},
        WordCase{"ParsePixelFormat", "X8B8G8R8", Ogre::PF_X8B8G8R8},
        WordCase{"ParsePixelFormat", "R8G8B8A8", Ogre::PF_R8G8B8A8},
        WordCase{"ParsePixelFormat", "DEPTH", Ogre::PF_DEPTH},
        WordCase{"ParsePixelFormat", "SHORT_RGBA", Ogre::PF_SHORT_RGBA},
        WordCase{"ParsePixelFormat", "R3G3B2", Ogre::PF_R3G3B2},
        WordCase{"ParsePixelFormat", "FLOAT16_R", Ogre::PF_FLOAT16_R},
        WordCase{"ParsePixelFormat", "FLOAT32_R", Ogre::PF_FLOAT32_R},
        WordCase{"ParsePixelFormat", "SHORT_GR", Ogre::PF_SHORT_GR},
        WordCase{"ParsePixelFormat", "FLOAT16_GR", Ogre::PF_FLOAT16_GR},
        WordCase{"ParsePixelFormat", "FLOAT32_GR", Ogre::PF_FLOAT32_GR},
        WordCase{"ParsePixelFormat", "SHORT_RGB", Ogre::PF_SHORT_RGB}));

// A text that a parser must refuse. It carries no expected message, because that follows from the
// parser's table entry and the text itself.
struct RejectedCase
{
    const char* parser;
    const char* text;
};

// Prints a rejected case in the same form as an accepted one, quotes included, which makes an
// empty text or a leading space visible.
std::ostream& operator<<(std::ostream& out, const RejectedCase& c)
{
    return out << c.parser << "(\"" << c.text << "\")";
}

// Kept apart from the accepting suite because its parameter has no expected value; both suites can
// use the same instance name.
class RejectedWordTest : public testing::TestWithParam<RejectedCase> {};

// Checks the exception's type, description and source together. An exception of another type isn't
// caught here and fails the test through GoogleTest.
TEST_P(RejectedWordTest, RaisesWithTheTextAsPassed)
{
    // Looked up outside the try block, as the entry is needed again in the handler to build the
    // expected texts.
    const Parser& parser = Find(GetParam().parser);
    try
    {
        // The result is dropped on purpose: for a rejected word this call must not return.
        parser.parse(GetParam().text);
        // Reached only when the parser returned normally. Without it, a parser that accepted the
        // word would let the test pass with nothing checked.
        FAIL() << GetParam().parser << " accepted \"" << GetParam().text << "\"";
    }
    catch (const Ogre::InvalidParametersException& error)
    {
        // The text must come back untrimmed and in its own case: " point" gives "Invalid light
        // type specified:  point", with two spaces. getDescription holds the message alone,
        // without the source and number that the full description adds.
        EXPECT_EQ(Ogre::String(parser.message) + GetParam().text, error.getDescription());
        // The source is the qualified method name, so a parser that delegates to another one must
        // still raise under its own name.
        EXPECT_EQ(Ogre::String("QuorvelUtilities::") + parser.name, error.getSource());
    }
}

// These are near misses that show how strict the matching is. Outside the offset form of the
// render queue, spaces aren't trimmed, so " main" fails although " MAIN + 3 " is accepted. An
// offset doesn't rescue an unknown queue, as in Queue5+1, and can't stand without one, as in +3. A
// negative number is refused rather than raised to 0, unlike large numbers, which are lowered to
// 105. Pixel formats are matched with case and without OGRE's PF_ prefix, so both a8r8g8b8 and
// PF_A8R8G8B8 fail.
INSTANTIATE_TEST_SUITE_P(
    Words, RejectedWordTest,
    testing::Values(RejectedCase{"ParseSkeletonAnimationBlendMode", "additive"}, RejectedCase{"ParseLightType", ""},
                    RejectedCase{"ParseLightType", "Spotlight"}, RejectedCase{"ParseLightType", " point"},
                    RejectedCase{"ParseProjectionType", "ortho"}, RejectedCase{"ParseBillboardType", "oriented common"},
                    RejectedCase{"ParseBillboardOrigin", "top Left"}, RejectedCase{"ParseBillboardOrigin", ""},
                    RejectedCase{"ParseBillboardRotationType", "Texture"},
                    RejectedCase{"ParseHardwareBufferUsage", "staticWriteOnlyDiscardable"},
                    RejectedCase{"ParseHardwareBufferUsage", ""}, RejectedCase{"ParseTransformSpace", "object"},
                    RejectedCase{"ParseBoundingVolumeType", "none"}, RejectedCase{"ParseBoundingVolumeType", ""},
                    RejectedCase{"ParseShadowTechnique", "stencil"}, RejectedCase{"ParseUpAxis", "X"},
                    RejectedCase{"ParseUpAxis", ""}, RejectedCase{"ParseAnimationInterpolationMode", "cubic"},
                    RejectedCase{"ParseAnimationRotationInterpolationMode", "spline"},
                    RejectedCase{"ParseTextureType", "2d_array"}, RejectedCase{"ParseRenderQueue", "queue5"},
                    RejectedCase{"ParseRenderQueue", "Queue5+1"}, RejectedCase{"ParseRenderQueue", " main"},
                    RejectedCase{"ParseRenderQueue", "-1"}, RejectedCase{"ParseRenderQueue", "+3"},
                    RejectedCase{"ParsePixelFormat", "a8r8g8b8"}, RejectedCase{"ParsePixelFormat", "PF_A8R8G8B8"},
                    RejectedCase{"ParsePixelFormat", "DXT1"}, RejectedCase{"ParsePixelFormat", ""}));

// ParseBool has a result for every text here, so it gets its own case type with a bool instead of
// an entry in the parser table.
struct BoolCase
{
    const char* text;
    bool expected;
};

// Quotes the text so that the empty case and the one with a leading space can be told apart in the
// output.
std::ostream& operator<<(std::ostream& out, const BoolCase& c)
{
    return out << "\"" << c.text << "\"";
}

class ParseBoolTest : public testing::TestWithParam<BoolCase> {};

// The rule is one-sided: a text is false if it is one of the false words and true otherwise, with
// no error for nonsense.
TEST_P(ParseBoolTest, FalseOnlyForTheFalseWords)
{
    EXPECT_EQ(GetParam().expected, QuorvelUtilities::ParseBool(GetParam().text)) << GetParam().text;
}

// An empty text counts as false. Case is ignored, but spaces are not, so " false" is true, and so
// is off, which isn't among the false words. Adding a word to the false ones would change the
// meaning of scenes that already use it.
INSTANTIATE_TEST_SUITE_P(Words, ParseBoolTest,
                         testing::Values(BoolCase{"", false}, BoolCase{"false", false}, BoolCase{"FALSE", false},
                                         BoolCase{"No", false}, BoolCase{"0", false}, BoolCase{"true", true},
                                         BoolCase{"yes", true}, BoolCase{"1", true}, BoolCase{"off", true},
                                         BoolCase{" false", true}));

// These parsers answer unknown text with a default or a false result instead of raising, so the
// rejecting test can't cover them.
TEST(NeverFailingParsers, VisibilityFogAndSceneManager)
{
    EXPECT_EQ(Types::NODE_TREE_HIDDEN, QuorvelUtilities::ParseNodeVisibility("TREEHIDDEN"));
    EXPECT_EQ(Types::NODE_TREE_VISIBLE, QuorvelUtilities::ParseNodeVisibility("treeVisible"));
    EXPECT_EQ(Types::NODE_VISIBLE, QuorvelUtilities::ParseNodeVisibility("visible"));
    EXPECT_EQ(Types::NODE_HIDDEN, QuorvelUtilities::ParseNodeVisibility("Hidden"));
    // An unknown word gives the default and not NODE_VISIBLE, so the caller can still tell that
    // nothing usable was specified.
    EXPECT_EQ(Types::NODE_VISIBILITY_DEFAULT, QuorvelUtilities::ParseNodeVisibility("shown"));

    // Empty must be told apart from false here, though ParseBool gives false for it; otherwise
    // objects without the setting would end up hidden.
    EXPECT_EQ(Types::OBJECT_VISIBILITY_DEFAULT, QuorvelUtilities::ParseObjectVisibility(""));
    EXPECT_EQ(Types::OBJECT_HIDDEN, QuorvelUtilities::ParseObjectVisibility("no"));
    EXPECT_EQ(Types::OBJECT_VISIBLE, QuorvelUtilities::ParseObjectVisibility("anything"));

    EXPECT_EQ(Ogre::FOG_EXP, QuorvelUtilities::ParseFogMode("exp"));
    EXPECT_EQ(Ogre::FOG_EXP2, QuorvelUtilities::ParseFogMode("Exp2"));
    EXPECT_EQ(Ogre::FOG_LINEAR, QuorvelUtilities::ParseFogMode("linear"));
    // The word none, an empty text and an unknown word give the same result, so a misspelt mode
    // simply means no fog.
    EXPECT_EQ(Ogre::FOG_NONE, QuorvelUtilities::ParseFogMode("none"));
    EXPECT_EQ(Ogre::FOG_NONE, QuorvelUtilities::ParseFogMode(""));
    EXPECT_EQ(Ogre::FOG_NONE, QuorvelUtilities::ParseFogMode("thick"));

    // Starts at a value that none of the calls should produce, so a parser that failed to write
    // its output would be noticed.
    Ogre::SceneTypeMask type = 99;
    EXPECT_TRUE(QuorvelUtilities::ParseSceneManagerType("exteriorClose", type));
    EXPECT_EQ(2, type);
    EXPECT_TRUE(QuorvelUtilities::ParseSceneManagerType("Interior", type));
    EXPECT_EQ(16, type);
    // On failure the output is set to 0 as well. The variable still holds 16 from the call before,
    // which proves that the parser overwrites it.
    EXPECT_FALSE(QuorvelUtilities::ParseSceneManagerType("OctreeSceneManager", type));
    EXPECT_EQ(0, type);
}

}  // namespace
