/*
 * Sets scene settings through the accessor and checks the values worked out from them: bitmap
 * names, scale, flag masks, shadow techniques, colours, fog, mesh export and distances. Most tests
 * run a table of cases through one accessor, so each case has to overwrite or clear what the case
 * before it set. Some results also depend on the host, such as its system unit, ambient colour or
 * fog, and those tests prepare the host before they read the result. Where a setting can also
 * write to the host, the host is read back as well.
 */
#include <gtest/gtest.h>

#include <Ogre.h>

#include "SettingsFixture.h"
#include "foundation/MaxSceneQueries.h"
#include "settings/ObjectAccessor.h"
#include "settings/BitmapRenaming.h"

namespace {

using namespace Quorvel;
using QuorvelTest::SettingsFixture;

// The scene is declared before the accessor, so it is set up by the time the accessor is
// constructed. Each test gets a fresh pair.
class SceneSettingsDerivedValuesTest : public ::testing::Test {
protected:
    SettingsFixture scene;
    QuorvelSceneSettingsAccessor accessor{true};
};

TEST_F(SceneSettingsDerivedValuesTest, BitmapsAreRenamedByNameThenExtensionAndPrefixed) {
    struct Case {
        std::vector<std::pair<wxString, wxString>> names, extensions;
        const char* expected;
    };
    // In the first case the name rule matches despite the different case and wins over the
    // extension rule: photo.tga becomes x.dds, then p_x.dds. With no rule that applies, only the
    // prefix is added.
    const Case cases[] = {
        {{{"PHOTO.TGA", "x.dds"}}, {{"tga", "png"}}, "p_x.dds"},
        {{}, {{"tga", "dds"}}, "p_photo.dds"},
        {{}, {}, "p_photo.tga"},
        // An empty replacement name falls through to the extensions.
        {{{"photo.tga", ""}}, {{"TGA", "dds"}}, "p_photo.dds"},
    };
    accessor.SetBitmapPrefix("p_");
    for (const Case& c : cases) {
        // The Add calls append to lists that outlive the case, so without clearing, the first
        // case's rule for photo.tga would also decide the later ones.
        accessor.ClearRenameBitmapsFrom();
        accessor.ClearRenameBitmapExtensionsFrom();
        for (const auto& pair : c.names) accessor.AddRenameBitmapsFrom(pair.first, pair.second);
        for (const auto& pair : c.extensions) accessor.AddRenameBitmapExtensionsFrom(pair.first, pair.second);
        EXPECT_EQ(c.expected, accessor.GetRenamedBitmapPath("photo.tga"));
    }
}

// Material scripts name bitmaps in UTF-8: the names are those of the wide form, for any letters, and
// a name that is no UTF-8 is as empty as the wide form makes it.
TEST_F(SceneSettingsDerivedValuesTest, BitmapNamesInUtf8AreTheRenamedNames) {
    struct Case {
        const char* prefix;
        bool renames;
        const char* fileName;
        const char* expected;
    };
    // The byte \xff can't occur in UTF-8, so that name converts to an empty one and only the
    // prefix p_ is left. In the last case the name rule doesn't match, so the extension rule turns
    // tga into png.
    const Case cases[] = {
        {"p_", false, "photo.tga", "p_photo.tga"},
        {"", false, "photo.tga", "photo.tga"},
        {"p_", false, "f\xc3\xb6t\xc3\xb6.tga", "p_f\xc3\xb6t\xc3\xb6.tga"},
        {"\xc3\xa9_", false, "photo.tga", "\xc3\xa9_photo.tga"},
        {"p_", false, "\xff.tga", "p_"},
        {"p_", true, "PHOTO.TGA", "p_x.dds"},
        {"p_", true, "f\xc3\xb6t\xc3\xb6.tga", "p_f\xc3\xb6t\xc3\xb6.png"},
    };
    for (const Case& c : cases) {
        accessor.SetBitmapPrefix(wxString::FromUTF8(c.prefix));
        accessor.ClearRenameBitmapsFrom();
        accessor.ClearRenameBitmapExtensionsFrom();
        if (c.renames) {
            accessor.AddRenameBitmapsFrom("photo.tga", "x.dds");
            accessor.AddRenameBitmapExtensionsFrom("tga", "png");
        }
        // Built after the rules are set and anew for each case, so no rules carry over from the
        // case before.
        const BitmapRenaming renaming(accessor);
        EXPECT_EQ(c.expected, renaming.RenamedUtf8(c.fileName)) << c.fileName;
        // The wide form must give the same bytes as the UTF-8 form, so a change to the renaming
        // rules has to be made to both.
        EXPECT_EQ(c.expected, accessor.GetRenamedBitmapPath(wxString::FromUTF8(c.fileName)).utf8_string()) << c.fileName;
    }
}

TEST_F(SceneSettingsDerivedValuesTest, TheScaleFollowsTheUnitAndTheDivisor) {
    // Must come before the table, because two of its expected values call GetSystemUnitScale while
    // the table is being built.
    scene.Host().SetSystemUnit(UNITS_METERS, 1.0);
    struct Case {
        const char* unit;
        float divisor;
        double expected;
    };
    // One system unit is a metre here, so feet give 1 / 0.3048, about 3.28, and miles with divisor
    // 2 give about 0.00031. A divisor of 0 leaves the scale undivided, as the kilometre case
    // shows. An empty or unknown unit falls back to the system unit scale.
    const Case cases[] = {{"meters", 1, 1.0},   {"FEET", 1, 1.0 / 0.3048}, {"kilometers", 0, 0.001},
                          {"miles", 2, 1.0 / 1609.344 / 2}, {"", 1, GetSystemUnitScale()}, {"parsecs", 1, GetSystemUnitScale()}};
    for (const Case& c : cases) {
        accessor.SetSceneScaleUnit(c.unit);
        accessor.SetSceneScaleDivide(c.divisor);
        EXPECT_NEAR(c.expected, accessor.GetScaleFactor(), 1e-6) << c.unit;
    }
}

TEST_F(SceneSettingsDerivedValuesTest, FlagMasksTakeOwnBitsAndTheScenesAliases) {
    // The same alias is added twice; the mask below has bit 4 and not bit 9, so the first entry
    // counts.
    accessor.AddQueryFlagNames("solid", 4);
    accessor.AddQueryFlagNames("solid", 9);
    accessor.AddVisibilityFlagNames("ghost", 1);
    QuorvelObjectSettingsAccessor object = accessor.GetObjectSettings(ObjectAccessor(scene.AddNode("A")), true);
    // The scene's alias decides over the object's own number: this sets bit 4, not bit 30.
    object.AddQueryFlagNames("solid", 30);
    object.AddQueryFlagNames("", 2);
    // Unnamed bits wrap at 64: 64 sets bit 0 and -2 sets bit 62, but -1 sets none. The entry
    // "Solid" doesn't set its own bit 5 either.
    object.AddQueryFlagNames("", 64);
    object.AddQueryFlagNames("", -1);
    object.AddQueryFlagNames("Solid", 5);
    object.AddQueryFlagNames("", -2);
    object.AddVisibilityFlagNames("ghost", 0);
    EXPECT_EQ((1ull << 4) | (1ull << 2) | (1ull << 0) | (1ull << 62), accessor.ComputeFlagMask(object));
    // Visibility names have their own alias list: "ghost" gives the scene's bit 1, not the
    // object's 0.
    EXPECT_EQ(1ull << 1, accessor.ComputeFlagMask2(object));
}

TEST_F(SceneSettingsDerivedValuesTest, ShadowWordsGiveOgresTechniques) {
    const std::pair<const char*, Ogre::ShadowTechnique> cases[] = {
        {"", Ogre::SHADOWTYPE_NONE},
        {"none", Ogre::SHADOWTYPE_NONE},
        {"stencilmodulative", Ogre::SHADOWTYPE_STENCIL_MODULATIVE},
        {"stencilAdditive", Ogre::SHADOWTYPE_STENCIL_ADDITIVE},
        {"textureModulative", Ogre::SHADOWTYPE_TEXTURE_MODULATIVE},
        {"TEXTUREADDITIVE", Ogre::SHADOWTYPE_TEXTURE_ADDITIVE},
        {"textureModulativeIntegrated", Ogre::SHADOWTYPE_TEXTURE_MODULATIVE_INTEGRATED},
        {"textureAdditiveIntegrated", Ogre::SHADOWTYPE_TEXTURE_ADDITIVE_INTEGRATED},
        {"raytraced", Ogre::SHADOWTYPE_NONE}};
    // Words match whatever their case, and an unknown one such as "raytraced" gives no shadows.
    for (const auto& c : cases) {
        accessor.SetShadowTechnique(c.first);
        EXPECT_EQ(int(c.second), accessor.GetOgreShadowTechnique()) << c.first;
    }
    // The getter returns a plain int, so these two lines hold Ogre's numbers themselves in place,
    // not just the names.
    EXPECT_EQ(18, int(Ogre::SHADOWTYPE_STENCIL_MODULATIVE));
    EXPECT_EQ(38, int(Ogre::SHADOWTYPE_TEXTURE_MODULATIVE_INTEGRATED));
}

TEST_F(SceneSettingsDerivedValuesTest, VertexColourOrderFollowsTheWordOrTheRenderSystem) {
    const std::pair<const char*, bool> cases[] = {{"opengl", true}, {"OpenGL", true}, {"direct3d", false}, {"other", false}};
    // Upper and lower case don't matter, and an unknown word counts as not OpenGL.
    for (const auto& c : cases) {
        accessor.SetVertexColorFormat(c.first);
        EXPECT_EQ(c.second, accessor.IsOpenGLRenderSystem()) << c.first;
    }
    accessor.SetVertexColorFormat("");
    // An empty word leaves the choice to the render system, so the result below holds only while
    // no Ogre root exists. The test stops here if one does.
    ASSERT_EQ(nullptr, Ogre::Root::getSingletonPtr());
    EXPECT_TRUE(accessor.IsOpenGLRenderSystem());
}

TEST_F(SceneSettingsDerivedValuesTest, ColourSourcesKeepTakeOrGiveTheHostsColour) {
    scene.Host().SetAmbient(0, Point3(0.1f, 0.2f, 0.3f));
    const AColor mine(0.5f, 0.6f, 0.7f, 1.0f);
    // Source 0 returns the colour passed in and ignores the host's.
    accessor.SetAmbientColourSource(0, mine);
    EXPECT_EQ(mine, accessor.GetAmbientColour());
    accessor.SetAmbientColourSource(1, mine);
    EXPECT_EQ(AColor(0.1f, 0.2f, 0.3f, 1.0f), accessor.GetAmbientLightColor());
    // With source 1 the host is asked at each read, so a later change shows without setting the
    // source again.
    scene.Host().SetAmbient(0, Point3(0.9f, 0.9f, 0.9f));
    EXPECT_EQ(AColor(0.9f, 0.9f, 0.9f, 1.0f), accessor.GetAmbientColour());
    // Source 2 writes the colour to the host. The host's Point3 has no alpha, so only red, green
    // and blue are compared there.
    accessor.SetAmbientColourSource(2, mine);
    Interval valid = FOREVER;
    EXPECT_EQ(Point3(0.5f, 0.6f, 0.7f), scene.Host().GetAmbient(0, valid));
    EXPECT_EQ(mine, accessor.GetAmbientColour());
    // For source 5 the getter gives opaque black, not the colour passed in.
    accessor.SetBackgroundColourSource(5, mine);
    EXPECT_EQ(AColor(0, 0, 0, 1), accessor.GetBackgroundColour());
}

TEST_F(SceneSettingsDerivedValuesTest, FogSourcesReadAndWriteTheHostsStandardFog) {
    // Added before the standard fog, so taking the first atmosphere found would pick the wrong
    // one.
    auto* layered = new StdFog();
    layered->SetType(1);
    auto* fog = new StdFog();
    fog->SetNear(0.2f);
    fog->SetFar(0.8f);
    fog->SetColor(Color(0.3f, 0.3f, 0.3f), 0);
    scene.Host().AddAtmosphere(layered);
    scene.Host().AddAtmosphere(fog);
    const AColor red(1, 0, 0, 1);
    // With source 1, start, end and colour come from the host's fog and the values passed for them
    // are ignored; the density is still the 0.5 passed here.
    accessor.SetFogSource(1, "linear", red, 0.5f, 0.1f, 0.9f, 0);
    EXPECT_FLOAT_EQ(0.2f, accessor.GetFogStart());
    EXPECT_FLOAT_EQ(0.8f, accessor.GetFogEnd());
    EXPECT_EQ(AColor(0.3f, 0.3f, 0.3f, 1), accessor.GetFogColor());
    EXPECT_FLOAT_EQ(0.5f, accessor.GetFogDensity());

    // Source 2 writes to the host's fog. The far value 2.0 is limited to 1.0, and the mode word
    // matches in any case.
    accessor.SetFogSource(2, "LINEAR", red, 0.5f, 0.1f, 2.0f, 0);
    EXPECT_FLOAT_EQ(0.1f, fog->GetNear(0));
    EXPECT_FLOAT_EQ(1.0f, fog->GetFar(0));
    EXPECT_EQ(Color(1, 0, 0), fog->GetColor(0));
    // Outside linear mode only the colour is written: near stays at 0.1 although 0.4 is passed.
    accessor.SetFogSource(2, "exp", AColor(0, 1, 0, 1), 0.5f, 0.4f, 0.5f, 0);
    EXPECT_FLOAT_EQ(0.1f, fog->GetNear(0));
    EXPECT_EQ(Color(0, 1, 0), fog->GetColor(0));
    // With an empty mode nothing reaches the host, so the fog keeps the green from the call
    // before.
    accessor.SetFogSource(2, "", AColor(0, 0, 1, 1), 0.5f, 0.4f, 0.5f, 0);
    EXPECT_EQ(Color(0, 1, 0), fog->GetColor(0));
    EXPECT_EQ(Color(1, 1, 1), layered->GetColor(0));
}

TEST_F(SceneSettingsDerivedValuesTest, MeshesAreExportedUnlessDisallowedOrSwitchedOff) {
    INode* a = scene.AddNode("A");
    INode* b = scene.AddNode("B");
    accessor.AddDisallowedMeshes(ObjectAccessor(a));
    // A null entry in the list must not shut out null objects, which still count as included
    // below.
    accessor.AddDisallowedMeshes(ObjectAccessor(nullptr));
    EXPECT_FALSE(accessor.AccessorIncludesObject(ObjectAccessor(a)));
    EXPECT_TRUE(accessor.AccessorIncludesObject(ObjectAccessor(b)));
    EXPECT_TRUE(accessor.AccessorIncludesObject(ObjectAccessor(nullptr)));
    // The switch overrides the list: B was never disallowed, yet it is now left out.
    accessor.SetExportMeshes(false);
    EXPECT_FALSE(accessor.AccessorIncludesObject(ObjectAccessor(b)));
}

TEST_F(SceneSettingsDerivedValuesTest, ResourceLocationsAndTheFarDistance) {
    accessor.AddResourceLocations("/a", "directory", true);
    accessor.AddResourceLocations("/b.zip", "ZIP", false);
    std::vector<ResourceLocation> locations;
    accessor.GetResourceLocations(locations);
    ASSERT_EQ(2u, locations.size());
    // The directory flag is worked out from the type word, while the recursive flag is returned as
    // it was given.
    EXPECT_TRUE(locations[0].isDirectory);
    EXPECT_TRUE(locations[0].recursive);
    EXPECT_FALSE(locations[1].recursive);
    EXPECT_FALSE(locations[1].isDirectory);
    EXPECT_EQ("/b.zip", locations[1].path);
    wxString path, type;
    bool recursive = false;
    accessor.GetResourceLocations(0, path, type, &recursive);
    EXPECT_TRUE(recursive);

    accessor.SetEnvironmentFar(500.0f);
    EXPECT_FLOAT_EQ(500.0f, accessor.GetEnvironmentFarDistance());
    // A far object takes precedence over the number: the 30 by 60 by 90 box gives 30 although 500
    // is still set.
    accessor.SetEnvironmentFarObject(ObjectAccessor(scene.AddNode("Far", new BoxObject(30, 60, 90))));
    EXPECT_FLOAT_EQ(30.0f, accessor.GetEnvironmentFarDistance());
    // With a negative distance and no object, neither source is usable and the fallback of 100000
    // applies.
    accessor.SetEnvironmentFar(-1.0f);
    accessor.SetEnvironmentFarObject(ObjectAccessor(nullptr));
    EXPECT_FLOAT_EQ(100000.0f, accessor.GetEnvironmentFarDistance());
}

TEST_F(SceneSettingsDerivedValuesTest, SplitReductionAndPaddingAreSeparateSettings) {
    accessor.SetShadowSplitPadding(3.0f);
    // Setting the padding must leave the reduction at its default of 0.95.
    EXPECT_FLOAT_EQ(0.95f, accessor.GetShadowSplitReduction());
    accessor.SetShadowSplitReduction(0.5f);
    EXPECT_FLOAT_EQ(3.0f, accessor.GetShadowSplitPadding());
    // Reads parameter 126 directly, to show that the padding is stored there and that setting the
    // reduction didn't overwrite it.
    EXPECT_FLOAT_EQ(3.0f, accessor.GetObject()->GetBlock()->GetFloat(126));
}

}  // namespace
