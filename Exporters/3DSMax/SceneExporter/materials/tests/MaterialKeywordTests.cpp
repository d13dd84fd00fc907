/*
 * Checks two conversions: material words into renderer enumerators, and texture file records into
 * lists of image file names. Some parsers take a bare word, part of them with a fallback from the
 * caller. Others take a whole pass or texture unit, so those tests first store a word through the
 * object's setter and then parse the object. The name tests run a table of records through one
 * builder and compare complete lists, order included. The last test covers the set that keeps such
 * records apart by path.
 */
#include <gtest/gtest.h>

#include "materials/MaterialKeywords.h"
#include "materials/QuorvelPass.h"
#include "materials/QuorvelTextureUnit.h"
#include "materials/TextureFileRecord.h"

namespace {

using namespace Quorvel;

// Letter case is folded, but spaces and underscores count. "lESSeQUAL" matches, while "Less Equal"
// gives back the CMPF_GREATER passed in. Each fallback differs from the value its word would
// match, so a fallback cannot pass for a match. The parsers without a fallback argument have fixed
// ones, such as LBX_MODULATE for the unmatched "Blend".
TEST(MaterialKeywords, FreeParsersIgnoreCaseOnlyAndFallBackToTheirDefaults) {
    EXPECT_EQ(ParseCompareFunction("LessEqual", Ogre::CMPF_GREATER), Ogre::CMPF_LESS_EQUAL);
    EXPECT_EQ(ParseCompareFunction("lESSeQUAL", Ogre::CMPF_GREATER), Ogre::CMPF_LESS_EQUAL);
    EXPECT_EQ(ParseCompareFunction("Less Equal", Ogre::CMPF_GREATER), Ogre::CMPF_GREATER);
    EXPECT_EQ(ParseLayerBlendOperationEx("DiffuseColor"), Ogre::LBX_BLEND_DIFFUSE_COLOUR);
    EXPECT_EQ(ParseLayerBlendOperationEx("Blend"), Ogre::LBX_MODULATE);
    EXPECT_EQ(ParseLayerBlendSource("Specular", Ogre::LBS_TEXTURE), Ogre::LBS_SPECULAR);
    EXPECT_EQ(ParseLayerBlendSource("", Ogre::LBS_CURRENT), Ogre::LBS_CURRENT);
    EXPECT_EQ(ParseSceneBlendFactor("InverseSourceAlpha", Ogre::SBF_ONE), Ogre::SBF_ONE_MINUS_SOURCE_ALPHA);
    EXPECT_EQ(ParseSceneBlendFactor("inverse_source_alpha", Ogre::SBF_ZERO), Ogre::SBF_ZERO);
    EXPECT_EQ(ParseTextureAddressingMode("Border"), Ogre::TAM_BORDER);
    EXPECT_EQ(ParseTextureAddressingMode("tile"), Ogre::TAM_WRAP);
    EXPECT_EQ(ParseFilterOptions("Anisotropic"), Ogre::FO_ANISOTROPIC);
    EXPECT_EQ(ParseMipFilterOptions("Anisotropic"), Ogre::FO_NONE);
    EXPECT_EQ(ParseMipFilterOptions("Linear"), Ogre::FO_LINEAR);
}

// The word is the enumerator name without its PF_ prefix, in either case. With the prefix it no
// longer matches, so "PF_R8G8B8A8" gives PF_UNKNOWN just as an empty word does.
TEST(MaterialKeywords, PixelFormatsResolveByEnumeratorNameAndMissingOnesGiveUnknown) {
    EXPECT_EQ(ParsePixelFormat("r8g8b8a8"), Ogre::PF_R8G8B8A8);
    EXPECT_EQ(ParsePixelFormat("PF_R8G8B8A8"), Ogre::PF_UNKNOWN);
    EXPECT_EQ(ParsePixelFormat("R3G3B2"), Ogre::PF_R3G3B2);
    EXPECT_EQ(ParsePixelFormat("SHORT_RGB"), Ogre::PF_SHORT_RGB);
    EXPECT_EQ(ParsePixelFormat("A4L4"), Ogre::PF_UNKNOWN);
    EXPECT_EQ(ParsePixelFormat(""), Ogre::PF_UNKNOWN);
}

TEST(MaterialKeywords, ClassSettingsParseTheirStoredWords) {
    QuorvelPass pass;
    // An empty word and an unmatched word are different cases. Empty means no culling, while
    // "Sideways" falls back to clockwise in hardware and to back faces in software.
    struct CullCase {
        std::string word;
        Ogre::CullingMode hardware;
        Ogre::ManualCullingMode software;
    } culls[] = {{"", Ogre::CULL_NONE, Ogre::MANUAL_CULL_NONE},
                 {"None", Ogre::CULL_NONE, Ogre::MANUAL_CULL_NONE},
                 {"CounterClockwise", Ogre::CULL_ANTICLOCKWISE, Ogre::MANUAL_CULL_BACK},
                 {"Front", Ogre::CULL_CLOCKWISE, Ogre::MANUAL_CULL_FRONT},
                 {"Sideways", Ogre::CULL_CLOCKWISE, Ogre::MANUAL_CULL_BACK}};
    for (const CullCase& c : culls) {
        pass.SetWord(QuorvelPass::HardwareCull, c.word);
        pass.SetWord(QuorvelPass::SoftwareCull, c.word);
        EXPECT_EQ(ParseCullingMode(pass), c.hardware) << c.word;
        EXPECT_EQ(ParseManualCullingMode(pass), c.software) << c.word;
    }
    pass.SetWord(QuorvelPass::IlluminationStage, "");
    EXPECT_EQ(ParseIlluminationStage(pass), Ogre::IS_UNKNOWN);
    pass.SetWord(QuorvelPass::IlluminationStage, "PerLight");
    EXPECT_EQ(ParseIlluminationStage(pass), Ogre::IS_PER_LIGHT);
    pass.SetWord(QuorvelPass::FogFunction, "Exp2");
    EXPECT_EQ(ParseFogMode(pass), Ogre::FOG_EXP2);
    pass.SetWord(QuorvelPass::Shading, "Phong");
    EXPECT_EQ(ParseShadeOptions(pass), Ogre::SO_PHONG);
    pass.SetWord(QuorvelPass::PolygonMode, "Wireframe");
    EXPECT_EQ(ParsePolygonMode(pass), Ogre::PM_WIREFRAME);
    pass.SetWord(QuorvelPass::IterationType, "IterationCount");
    EXPECT_EQ(ParsePassIterationType(pass), PassIterationKind::Counted);
    pass.SetWord(QuorvelPass::IterationPerLightType, "PerLightCount");
    EXPECT_EQ(ParsePassLightIterationType(pass), PassLightIterationKind::PerLightCount);

    // Starts at a type that neither call below should leave behind. "All" returns false and still
    // overwrites the variable with LT_POINT, so a caller has to look at the return value and not
    // at the type alone.
    Ogre::Light::LightTypes light = Ogre::Light::LT_SPOTLIGHT;
    pass.SetWord(QuorvelPass::SupportedLightType, "All");
    EXPECT_FALSE(ParseLightType(pass, light));
    EXPECT_EQ(light, Ogre::Light::LT_POINT);
    pass.SetWord(QuorvelPass::SupportedLightType, "Directional");
    EXPECT_TRUE(ParseLightType(pass, light));
    EXPECT_EQ(light, Ogre::Light::LT_DIRECTIONAL);

    QuorvelTextureUnit unit;
    // Begins as ENV_PLANAR for the same reason: "None" returns false yet writes ENV_NORMAL.
    Ogre::TextureUnitState::EnvMapType envMap = Ogre::TextureUnitState::ENV_PLANAR;
    unit.SetEnvironmentMapping("None");
    EXPECT_FALSE(ParseEnvMapType(unit, envMap));
    EXPECT_EQ(envMap, Ogre::TextureUnitState::ENV_NORMAL);
    unit.SetEnvironmentMapping("Spherical");
    EXPECT_TRUE(ParseEnvMapType(unit, envMap));
    EXPECT_EQ(envMap, Ogre::TextureUnitState::ENV_CURVED);
    unit.SetTextureType("Cubic");
    EXPECT_EQ(ParseTextureUnitTextureType(unit), Ogre::TEX_TYPE_CUBE_MAP);
    unit.SetProcessingUnit("Vertex");
    EXPECT_EQ(ParseBindingType(unit), Ogre::TextureUnitState::BT_VERTEX);
    unit.SetFilteringMode("Trilinear");
    EXPECT_EQ(ParseTextureFilterOptions(unit), Ogre::TFO_TRILINEAR);
    unit.SetFilteringMode("Sharp");
    EXPECT_EQ(ParseTextureFilterOptions(unit), Ogre::TFO_NONE);
}

// The frame number or face suffix goes in front of the extension, and the folder part is kept.
// Without an extension the dot is still written, so "fire" gives "fire_0.". A dot in a folder name
// does not count as one, so "my.maps/fire" gives "my.maps/fire_0.". Zero frames, or a kind outside
// the known ones such as 7, give an empty list.
TEST(TextureImageFileNames, ExpandFramesAndFacesBesideTheRecordedPath) {
    struct Case {
        TextureFileRecord record;
        std::vector<std::string> names;
    } cases[] = {
        {{"maps/wall.png", TextureFileRecord::SingleImage, 0}, {"maps/wall.png"}},
        {{"fire.png", TextureFileRecord::Frames, 3}, {"fire_0.png", "fire_1.png", "fire_2.png"}},
        {{"fire.png", TextureFileRecord::Frames, 0}, {}},
        {{"fire", TextureFileRecord::Frames, 2}, {"fire_0.", "fire_1."}},
        {{"my.maps/fire", TextureFileRecord::Frames, 1}, {"my.maps/fire_0."}},
        {{"C:\\maps\\sky.jpg", TextureFileRecord::CubeFaces, 0},
         {"C:\\maps\\sky_fr.jpg", "C:\\maps\\sky_bk.jpg", "C:\\maps\\sky_lf.jpg", "C:\\maps\\sky_rt.jpg",
          "C:\\maps\\sky_up.jpg", "C:\\maps\\sky_dn.jpg"}},
        {{"odd.png", 7, 4}, {}}};
    for (const Case& c : cases) {
        // The leftover entry shows that the builder replaces the list's contents, even where the
        // result is empty.
        std::vector<std::string> names{"stale"};
        BuildTextureImageFileNames(c.record, names);
        EXPECT_EQ(names, c.names) << c.record.path;
    }
}

// Records compare by path alone and with case, so the three inserts leave two entries. The second
// "fire.png" is dropped although its kind and count differ, and a lookup with zeros in those
// fields still finds the first.
TEST(TextureImageFileNames, RecordSetsKeepTheFirstReportOfAPath) {
    TextureFileRecords records;
    records.insert({"fire.png", TextureFileRecord::SingleImage, 0});
    records.insert({"fire.png", TextureFileRecord::Frames, 3});
    records.insert({"Fire.png", TextureFileRecord::Frames, 3});
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records.find({"fire.png", 0, 0})->kind, TextureFileRecord::SingleImage);
}

}  // namespace
