/*
 * Loads small scene texts through QuorvelScene on a headless OGRE and checks what the environment
 * and terrain elements leave in the scene manager, in the scene's getters and in the callback. The
 * fixture wraps a fragment of XML in a scene element and passes its own callback, which copies the
 * parameters it is handed so that a test can compare them once the load is over. Fog runs as a
 * parameterised test over a table of fragments and expected values. The test of unusable sky
 * materials builds a scene and a scene manager for each row, because a sky or an ambient light
 * left by one row would blur the next.
 */
#include "TestSupport/OgreLogLines.h"

#include "SceneLoader/EnvironmentParameters.h"
#include "SceneLoader/QuorvelScene.h"
#include "SceneLoader/QuorvelSceneCallback.h"
#include "TestSupport/HeadlessOgre.h"

#include <Ogre.h>
#include <gtest/gtest.h>

#include <functional>

using Quorvel::QuorvelScene;

namespace {

class EnvironmentCallback : public Quorvel::QuorvelSceneCallback {
public:
    // Optional hook that can edit the shadow parameters through the reference, before they are
    // recorded. Left empty, the parameters pass through unchanged.
    std::function<void(Quorvel::Types::ShadowParameters&)> changeShadows;
    std::vector<Quorvel::Types::SkyBoxParameters> skyBoxes;
    std::vector<Quorvel::Types::SkyDomeParameters> skyDomes;
    std::vector<Quorvel::Types::SkyPlaneParameters> skyPlanes;
    std::vector<Quorvel::Types::ShadowParameters> shadows;
    std::vector<Ogre::String> terrains;

    void CreatingSkyBox(QuorvelScene*, Quorvel::Types::SkyBoxParameters& parameters) override
    {
        skyBoxes.push_back(parameters);
    }
    void CreatingSkyDome(QuorvelScene*, Quorvel::Types::SkyDomeParameters& parameters) override
    {
        skyDomes.push_back(parameters);
    }
    void CreatingSkyPlane(QuorvelScene*, Quorvel::Types::SkyPlaneParameters& parameters) override
    {
        skyPlanes.push_back(parameters);
    }
    void CreatingShadows(QuorvelScene*, Quorvel::Types::ShadowParameters& parameters) override
    {
        // Calling an empty std::function throws std::bad_function_call, so the hook is tested
        // first.
        if (changeShadows)
            changeShadows(parameters);
        // Recorded after the hook has run, so the copy shows the values as edited.
        shadows.push_back(parameters);
    }
    void CreatedTerrain(QuorvelScene*, const Ogre::String& dataFileName) override { terrains.push_back(dataFileName); }
};

class SceneEnvironmentTest : public testing::Test {
protected:
    // Declared first because the next member is created from it. Members are destroyed in reverse
    // order, so OGRE also outlives the scene and the callback.
    QuorvelTest::HeadlessOgre ogre;
    Ogre::SceneManager* sceneManager = ogre.CreateSceneManager();
    EnvironmentCallback callback;
    QuorvelScene scene;

    // The body runs after the members are built, so the material manager already exists. The
    // material needs no content: the tests only need a name that a sky can find.
    SceneEnvironmentTest() { Ogre::MaterialManager::getSingleton().create("Test/Sky", "General"); }

    // Load("<terrain/>", "z") passes on <scene upAxis="z"><terrain/></scene>. LOAD_FROM_TEXT is
    // joined to the caller's options, so the first argument is read as the scene itself and not as
    // a file name.
    void Load(const std::string& sceneContent, const char* upAxis = "y", std::uint32_t options = 0)
    {
        const std::string text = std::string("<scene upAxis=\"") + upAxis + "\">" + sceneContent + "</scene>";
        scene.Load(text, static_cast<Ogre::RenderWindow*>(nullptr), QuorvelScene::LOAD_FROM_TEXT | options,
                   sceneManager, nullptr, &callback, "General");
    }
    void LoadEnvironment(const std::string& content, const char* upAxis = "y", std::uint32_t options = 0)
    {
        Load("<environment>" + content + "</environment>", upAxis, options);
    }
};

TEST_F(SceneEnvironmentTest, SkiesWithoutAttributesTakeTheirDefaults)
{
    LoadEnvironment("<skyBox material=\"Test/Sky\"/><skyDome material=\"Test/Sky\"/><skyPlane material=\"Test/Sky\"/>");
    ASSERT_EQ(callback.skyBoxes.size(), 1u);
    EXPECT_TRUE(callback.skyBoxes[0].enabled);
    EXPECT_FLOAT_EQ(callback.skyBoxes[0].distance, 5000);
    EXPECT_TRUE(callback.skyBoxes[0].drawFirst);
    EXPECT_EQ(callback.skyBoxes[0].resourceGroupName, "General");
    ASSERT_EQ(callback.skyDomes.size(), 1u);
    EXPECT_FLOAT_EQ(callback.skyDomes[0].distance, 4000);
    EXPECT_FLOAT_EQ(callback.skyDomes[0].curvature, 10);
    EXPECT_FLOAT_EQ(callback.skyDomes[0].tiling, 8);
    EXPECT_EQ(callback.skyDomes[0].xSegments, 16);
    ASSERT_EQ(callback.skyPlanes.size(), 1u);
    // The plane equation is normal · p + d = 0. With the normal (0, -1, 0) and d = 5000 this gives
    // y = 5000, so the default plane lies 5000 above the origin and faces down.
    EXPECT_EQ(callback.skyPlanes[0].plane.normal, Ogre::Vector3::NEGATIVE_UNIT_Y);
    EXPECT_FLOAT_EQ(callback.skyPlanes[0].plane.d, 5000);
    EXPECT_FLOAT_EQ(callback.skyPlanes[0].scale, 1000);
    EXPECT_FLOAT_EQ(callback.skyPlanes[0].tiling, 10);
    EXPECT_EQ(callback.skyPlanes[0].xSegments, 1);
    EXPECT_TRUE(sceneManager->isSkyBoxEnabled());
    EXPECT_TRUE(sceneManager->isSkyDomeEnabled());
    EXPECT_TRUE(sceneManager->isSkyPlaneEnabled());
    // Three skies are on but the scene hands out a single sky node, here that of the plane, which
    // is the last of the three elements.
    EXPECT_EQ(scene.GetSkyNode(), sceneManager->getSkyPlaneNode()) << "the sky set last";
}

TEST_F(SceneEnvironmentTest, SkyBoxKeepsItsRotationAndUserDataAndCanBeTurnedOff)
{
    LoadEnvironment("<skyBox material=\"Test/Sky\"><rotation qx=\"0\" qy=\"1\" qz=\"0\" qw=\"0\"/>"
                    "<userDataReference id=\"u7\"/><userData>stars</userData></skyBox>");
    EXPECT_EQ(scene.GetSkyNode(), sceneManager->getSkyBoxNode());
    // Ogre::Quaternion takes w first, so (0, 0, 1, 0) is w = 0, x = 0, y = 1, z = 0: the half turn
    // about Y that the XML writes as qy="1".
    EXPECT_TRUE(scene.GetSkyNode()->getOrientation().equals(Ogre::Quaternion(0, 0, 1, 0), Ogre::Degree(0.01f)));
    EXPECT_EQ(scene.GetSkyBoxExtraData().userDataReference, "u7");
    EXPECT_EQ(scene.GetSkyBoxExtraData().userData, "stars");
    // Loads again into the same scene and scene manager, where the first load had switched a sky
    // box on.
    LoadEnvironment("<skyBox enable=\"false\" material=\"Test/Sky\"/>");
    EXPECT_FALSE(sceneManager->isSkyBoxEnabled());
}

TEST_F(SceneEnvironmentTest, NoSkiesSkipsSkiesButReadsTheRest)
{
    // The material exists, so only the option can be the reason that no sky box appears.
    LoadEnvironment("<skyBox material=\"Test/Sky\"/><colourAmbient r=\"0.5\" g=\"0.25\" b=\"0\"/>"
                    "<clipping far=\"2000\"/>",
                    "y", QuorvelScene::LOAD_NO_SKIES);
    EXPECT_TRUE(callback.skyBoxes.empty());
    EXPECT_FALSE(sceneManager->isSkyBoxEnabled());
    EXPECT_EQ(sceneManager->getAmbientLight(), Ogre::ColourValue(0.5f, 0.25f, 0));
    EXPECT_FLOAT_EQ(scene.GetNearClipDistance(), 1) << "clipping without near";
    EXPECT_FLOAT_EQ(scene.GetFarClipDistance(), 2000);
}

// OGRE refuses a sky whose material it cannot find; the sky is left out, with a line naming it, and
// the rest of the scene loads. A sky turned off needs no material.
TEST_F(SceneEnvironmentTest, SkiesWithoutAUsableMaterialAreLeftOutAndTheRestLoads)
{
    // A null logged marks a row that names no expected log line.
    const struct {
        const char* sky;
        const char* element;
        const char* logged;
    } cases[] = {{"box without material", "<skyBox/>", "Sky box left out: its material '' is not found"},
                 {"box of a missing material", "<skyBox material=\"Missing\"/>",
                  "Sky box left out: its material 'Missing' is not found"},
                 {"dome without material", "<skyDome/>", "Sky dome left out"},
                 {"plane without material", "<skyPlane/>", "Sky plane left out"},
                 {"box turned off", "<skyBox enable=\"false\"/>", nullptr}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.sky);
        QuorvelScene loaded;
        Ogre::SceneManager* manager = ogre.CreateSceneManager();
        // Created before the load, so that it is in place when the message is written.
        QuorvelTest::OgreLogLines log;
        loaded.Load(std::string("<scene><environment>") + entry.element +
                        "<colourAmbient r=\"0.5\" g=\"0.5\" b=\"0.5\"/></environment><nodes><node name=\"After\"/></nodes></scene>",
                    static_cast<Ogre::RenderWindow*>(nullptr), QuorvelScene::LOAD_FROM_TEXT, manager, nullptr, nullptr,
                    "General");
        EXPECT_TRUE(manager->hasSceneNode("After"));
        EXPECT_EQ(manager->getAmbientLight(), Ogre::ColourValue(0.5f, 0.5f, 0.5f));
        EXPECT_FALSE(manager->isSkyBoxEnabled() || manager->isSkyDomeEnabled() || manager->isSkyPlaneEnabled());
        // For a row with a text, the log must contain it. For a null text both sides are false,
        // since && stops before Contains is called, so that row demands nothing of the log.
        EXPECT_EQ(entry.logged != nullptr, entry.logged && log.Contains(entry.logged));
    }
}

TEST_F(SceneEnvironmentTest, BackgroundColourIsKept)
{
    LoadEnvironment("<colourBackground r=\"0\" g=\"0\" b=\"1\"/>");
    EXPECT_EQ(scene.GetBackgroundColor(), Ogre::ColourValue::Blue);
}

// The fragment goes inside the environment element; the fields after it are what the scene manager
// must report. Start and end are distances here, while the XML gives them as fractions of the far
// clip distance.
struct FogCase {
    const char* label;
    const char* environment;
    Ogre::FogMode mode;
    Ogre::ColourValue colour;
    float density;
    float start;
    float end;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class FogTest : public SceneEnvironmentTest, public testing::WithParamInterface<FogCase> {};

TEST_P(FogTest, IsAppliedAtTheEndOfTheLoad)
{
    LoadEnvironment(GetParam().environment);
    EXPECT_EQ(sceneManager->getFogMode(), GetParam().mode);
    EXPECT_EQ(sceneManager->getFogColour(), GetParam().colour);
    EXPECT_FLOAT_EQ(sceneManager->getFogDensity(), GetParam().density);
    EXPECT_FLOAT_EQ(sceneManager->getFogStart(), GetParam().start);
    EXPECT_FLOAT_EQ(sceneManager->getFogEnd(), GetParam().end);
}

// In the linear case far is 2000, so linearStart 0.5 gives 1000 and linearEnd 1 gives 2000.
// Without a clipping element far is 100000, which is also the default end. In the last case the
// second fog sets the end to 0.5 * 100000 = 50000 and names no density, so the 0.2 of the first
// fog remains.
INSTANTIATE_TEST_SUITE_P(
    Environments, FogTest,
    testing::Values(
        FogCase{"Exp2InCapitals", "<fog mode=\"EXP2\"/>", Ogre::FOG_EXP2, Ogre::ColourValue::White, 0.001f, 0, 100000},
        FogCase{"LinearOfTheFarDistance",
                "<clipping far=\"2000\"/><fog mode=\"linear\" linearStart=\"0.5\" linearEnd=\"1\">"
                "<colourDiffuse r=\"1\" g=\"0\" b=\"0\"/></fog>",
                Ogre::FOG_LINEAR, Ogre::ColourValue::Red, 0.001f, 1000, 2000},
        FogCase{"EmptyModeTurnsFogOff", "<fog mode=\"\" expDensity=\"0.5\"/>", Ogre::FOG_NONE,
                Ogre::ColourValue::White, 0.5f, 0, 100000},
        FogCase{"SecondFogReadsOnTop", "<fog mode=\"exp\" expDensity=\"0.2\"/><fog linearEnd=\"0.5\" mode=\"exp\"/>",
                Ogre::FOG_EXP, Ogre::ColourValue::White, 0.2f, 0, 50000}),
    [](const testing::TestParamInfo<FogCase>& info) { return std::string(info.param.label); });

TEST_F(SceneEnvironmentTest, TerrainOnASceneManagerWithoutWorldGeometryIsLoggedAndTheSceneLoads)
{
    QuorvelTest::OgreLogLines log;
    Load("<terrain dataFile=\"terrain.cfg\" renderQueue=\"worldGeometry1\"><userData>hills</userData></terrain>"
         "<nodes><node name=\"After\"/></nodes>");
    EXPECT_TRUE(log.Contains("does not support terrain"));
    EXPECT_TRUE(sceneManager->hasSceneNode("After"));
    EXPECT_EQ(scene.GetTerrainExtraData().userData, "hills");
    // The callback hears of the terrain even though the scene manager could not build it.
    ASSERT_EQ(callback.terrains.size(), 1u);
    EXPECT_EQ(callback.terrains[0], "terrain.cfg");
}

TEST_F(SceneEnvironmentTest, TerrainWithoutDataFileStillTurnsTheTerrainNodeAndReports)
{
    // The node must exist before the load, as the test checks that the loader turns a node already
    // in the scene manager.
    Ogre::SceneNode* terrainNode = sceneManager->getRootSceneNode()->createChildSceneNode("Terrain");
    Load("<terrain/>", "z");
    // 0.707107 is the cosine and the sine of 45 degrees, so this is a quarter turn about X. It
    // carries the Y axis onto Z, in line with upAxis "z".
    EXPECT_TRUE(terrainNode->getOrientation().equals(Ogre::Quaternion(0.707107f, 0.707107f, 0, 0), Ogre::Degree(0.01f)));
    ASSERT_EQ(callback.terrains.size(), 1u);
    EXPECT_EQ(callback.terrains[0], "");
}

}  // namespace
