#include <gtest/gtest.h>

#include <Ogre.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "MaxSdk/HostSceneFile.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/Interface.h"
#include "ExportedScene.h"
#include "PluginSession.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/ViewBrightness.h"
#include "TestSupport/WindowedOgre.h"

// Lights and a camera aimed at a box in the host, exported by the host program and read back by
// OGRE's own scene plug-in and by our loader: each must look or shine where the host points it.
namespace {

const std::string Fixture = "AimedLights.hostscene";
const std::vector<std::string> AimedNodes = {"Spot", "TargetSpot", "Sun", "Cam"};

// Where each node's local -Z points in the host, in the exported Y-up axes.
std::map<std::string, Ogre::Vector3> HostDirections()
{
    std::string error;
    EXPECT_TRUE(MaxSdk::OpenScene(PluginTest::FixturePath(Fixture), error)) << error;
    std::map<std::string, Ogre::Vector3> directions;
    for (const std::string& name : AimedNodes) {
        INode* node = GetCOREInterface()->GetINodeByName(name.c_str());
        if (!node) {
            ADD_FAILURE() << name << " is not in the host scene";
            continue;
        }
        const Point3 axis = -node->GetNodeTM(0).GetRow(2).Normalize();
        directions[name] = Ogre::Vector3(axis.x, axis.z, -axis.y);
    }
    return directions;
}

// Turns every tracking node to its target, as OGRE does before it renders a frame.
void ApplyTracking(Ogre::SceneManager& scene)
{
    scene.getRootSceneNode()->_update(true, false);
    for (const std::string& name : AimedNodes)
        if (scene.hasSceneNode(name) && scene.getSceneNode(name)->getAutoTrackTarget())
            scene.getSceneNode(name)->_autoTrack();
    scene.getRootSceneNode()->_update(true, false);
}

std::map<std::string, Ogre::Vector3> OgreDirections(Ogre::SceneManager& scene)
{
    ApplyTracking(scene);
    std::map<std::string, Ogre::Vector3> directions;
    for (const std::string& name : AimedNodes) {
        if (scene.hasLight(name))
            directions[name] = scene.getLight(name)->getDerivedDirection();
        else if (scene.hasCamera(name))
            directions[name] = scene.getCamera(name)->getDerivedDirection();
    }
    return directions;
}

void ExpectSameDirections(const std::map<std::string, Ogre::Vector3>& host,
                          const std::map<std::string, Ogre::Vector3>& read, const char* reader)
{
    for (const auto& [name, direction] : host) {
        SCOPED_TRACE(std::string(reader) + " " + name);
        auto found = read.find(name);
        ASSERT_NE(read.end(), found);
        EXPECT_NEAR(1.0f, direction.dotProduct(found->second), 1e-3f) << "host " << direction << ", read "
                                                                      << found->second;
    }
}

class AimedLightsReadBack : public ::testing::Test {
protected:
    void SetUp() override
    {
        const PluginTest::HostRun run = PluginTest::RunHostOnFixture(folder, Fixture, {"--export", Out() + "Aimed.scene"});
        ASSERT_EQ(0, run.exitCode) << run.errors;
    }
    std::string Out() { return folder.File("out/"); }

    QuorvelTest::TemporaryFolder folder;
};

TEST_F(AimedLightsReadBack, LightsAndCamerasPointWhereTheHostPointsThemInOgresReaderAndOurs)
{
    const std::map<std::string, Ogre::Vector3> host = HostDirections();
    ASSERT_EQ(AimedNodes.size(), host.size());

    QuorvelTest::HeadlessOgre ogre;
    ogre.StartPlugin(std::string(QUORVEL_OGRE_PLUGIN_DIR) + "/Plugin_DotScene.so");
    // OGRE's plug-in resolves every track target: a "not found" line fails the load.
    const PluginTest::LoadedExport loaded = PluginTest::LoadExportedScene(ogre, Out(), "Aimed.scene");
    ASSERT_TRUE(loaded.theirs);
    Ogre::SceneManager& theirs = *loaded.theirs;
    for (const char* name : {"Spot", "TargetSpot", "Cam"})
        EXPECT_TRUE(theirs.hasSceneNode(name) && theirs.getSceneNode(name)->getAutoTrackTarget()) << name;
    ExpectSameDirections(host, OgreDirections(theirs), "OGRE's plug-in");
    ExpectSameDirections(host, OgreDirections(*loaded.ours), "our loader");
}

// Seen through the exported camera as our loader makes the scene, the box's side towards the spot light (the
// left of the picture) is lit, the side facing away from every light (the right) shows ambient light.
TEST_F(AimedLightsReadBack, TheBoxIsLitOnTheSideTheHostLightsFace)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "rendering needs an X display";
    QuorvelTest::WindowedOgre ogre;
    const PluginTest::LoadedExport loaded = PluginTest::LoadExportedScene(ogre, Out(), "Aimed.scene");
    Ogre::SceneManager* scene = loaded.ours;
    ASSERT_TRUE(scene->hasCamera("Cam"));
    ApplyTracking(*scene);

    const int width = 160, height = 120;
    Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().createManual(
        "AimedView", "General", Ogre::TEX_TYPE_2D, width, height, 0, Ogre::PF_R8G8B8A8, Ogre::TU_RENDERTARGET);
    Ogre::RenderTarget* target = texture->getBuffer()->getRenderTarget();
    Ogre::Camera* camera = scene->getCamera("Cam");
    camera->setAspectRatio(float(width) / float(height));
    target->addViewport(camera)->setBackgroundColour(Ogre::ColourValue::Black);
    target->update();
    Ogre::PixelBox pixels(width, height, 1, Ogre::PF_R8G8B8A8);
    std::vector<unsigned char> data(pixels.getConsecutiveSize());
    pixels.data = data.data();
    target->copyContentsToMemory(pixels, pixels);

    // Below the top face the box shows its -X side left of its near vertical edge and its -Y side right
    // of it: the outer thirds of the box's width are one side each.
    std::vector<std::vector<float>> brightness(height, std::vector<float>(width));
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Ogre::ColourValue colour = pixels.getColourAt(x, y, 0);
            brightness[y][x] = QuorvelTest::Brightness(colour.r, colour.g, colour.b);
            if (brightness[y][x] > 0.05f) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    ASSERT_LT(left + 10, right) << "the box is in view";
    auto meanBrightness = [&](int fromX, int toX) {
        float sum = 0;
        int count = 0;
        for (int y = (top + bottom) / 2; y <= bottom; ++y)
            for (int x = fromX; x <= toX; ++x)
                if (brightness[y][x] > 0.05f)
                    sum += brightness[y][x], ++count;
        return count ? sum / count : 0.0f;
    };
    const int third = (right - left) / 3;
    const float lit = meanBrightness(left, left + third);
    const float away = meanBrightness(right - third, right);
    EXPECT_GT(away, 0.25f) << "the side away from the lights shows ambient light";
    EXPECT_GT(lit, away + 0.3f) << "the side the spot light faces is lit";
}

}  // namespace
