#include <gtest/gtest.h>

#include <Ogre.h>

#include <fstream>
#include <regex>
#include <string>

#include "PluginSession.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/ViewBrightness.h"

// The picture the main job shows a new user: the sample rig exported by the host program and shown by
// QuorvelViewer under Xvfb, through the script the main job ends with.
namespace {

// The path the script printed on its "Screenshot: " line, or an empty text.
std::string PrintedScreenshot(const std::string& output)
{
    std::smatch match;
    static const std::regex line("Screenshot: ([^\n]+)");
    return std::regex_search(output, match, line) ? match[1].str() : std::string();
}

float BrightnessAt(const Ogre::Image& image, float x, float y)
{
    const Ogre::ColourValue colour = image.getColourAt(size_t(x * (image.getWidth() - 1)),
                                                       size_t(y * (image.getHeight() - 1)), 0);
    return QuorvelTest::Brightness(colour.r, colour.g, colour.b);
}

// The spot light behind the camera lights a pool of the ground around the strip, well brighter than
// the ambient light the ground shows at the edges of the picture.
TEST(SamplePicture, TheSpotLightLightsAPoolOfTheGroundBrighterThanAmbient)
{
    QuorvelTest::TemporaryFolder folder;
    const std::string samples = PluginTest::SamplePath("");
    const std::string project = samples.substr(0, samples.rfind("/samples/"));
    QuorvelTest::ChildProcess::Options options;
    options.environment = {"DISPLAY", "QUORVEL_BUILD_DIR=" QUORVEL_BINARY_DIR};
    options.outputFile = folder.File("output.txt");
    options.errorFile = folder.File("errors.txt");
    QuorvelTest::ChildProcess script({project + "/scripts/show-sample.sh", folder.Path()}, options);
    ASSERT_EQ(0, script.WaitForExit(240)) << QuorvelTest::ReadFile(folder.File("errors.txt"));
    const std::string shot = PrintedScreenshot(QuorvelTest::ReadFile(folder.File("output.txt")));
    ASSERT_FALSE(shot.empty()) << QuorvelTest::ReadFile(folder.File("output.txt"));

    QuorvelTest::HeadlessOgre ogre;
    // The codec module registers its codecs as it loads; it installs no plug-in to start.
    ogre.Root().loadPlugin(std::string(QUORVEL_OGRE_PLUGIN_DIR) + "/Codec_STBI.so");
    std::ifstream file(shot, std::ios::binary);
    ASSERT_TRUE(file) << shot;
    Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream(&file, false));
    Ogre::Image image;
    image.load(stream, "png");

    const float pool = BrightnessAt(image, 0.5f, 0.75f);
    for (const auto& [x, y] : {std::pair{0.02f, 0.5f}, std::pair{0.98f, 0.98f}, std::pair{0.02f, 0.98f}}) {
        const float ambient = BrightnessAt(image, x, y);
        EXPECT_GT(ambient, 0.1f) << "the ground at " << x << ", " << y << " shows ambient light";
        EXPECT_GT(pool, ambient + 0.3f) << "the pool against the ground at " << x << ", " << y;
    }
}

}  // namespace
