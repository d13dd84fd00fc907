#include <gtest/gtest.h>

#include <Ogre.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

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

// The picture's pixels with what the test tells of each: its brightness, and whether it shows the
// scene's background, or the orange squares of the strip's checker.
struct Picture {
    struct Pixel {
        float brightness;
        bool background;
        bool checker;
    };
    std::size_t width = 0, height = 0;
    std::vector<Pixel> pixels;

    const Pixel& At(std::size_t x, std::size_t y) const { return pixels[y * width + x]; }
    template <class Test>
    double Share(Test test) const {
        std::size_t count = 0;
        for (const Pixel& pixel : pixels) count += test(pixel);
        return pixels.empty() ? 0 : double(count) / double(pixels.size());
    }
    // The share of the pixels along one edge of the picture that show the background.
    double BackgroundAlong(bool horizontal, bool far) const {
        const std::size_t length = horizontal ? width : height;
        std::size_t count = 0;
        for (std::size_t i = 0; i < length; ++i)
            count += horizontal ? At(i, far ? height - 1 : 0).background : At(far ? width - 1 : 0, i).background;
        return double(count) / double(length);
    }
};

Picture Read(const Ogre::Image& image) {
    // The sample's background colour, "0.2 0.25 0.3".
    const Ogre::ColourValue background(0.2f, 0.25f, 0.3f);
    Picture picture;
    picture.width = image.getWidth();
    picture.height = image.getHeight();
    for (std::size_t y = 0; y < picture.height; ++y)
        for (std::size_t x = 0; x < picture.width; ++x) {
            const Ogre::ColourValue c = image.getColourAt(x, y, 0);
            const bool isBackground = std::abs(c.r - background.r) + std::abs(c.g - background.g) +
                                          std::abs(c.b - background.b) < 0.06f;
            // The checker's dark squares are orange (200, 110, 40) under any white or warm light.
            const bool isChecker = c.r - c.g > 0.2f && c.g - c.b > 0.12f;
            picture.pixels.push_back({QuorvelTest::Brightness(c.r, c.g, c.b), isBackground, isChecker});
        }
    return picture;
}

// The picture the main job ends with shows the whole rig: the ground lies inside the frame with the
// background around it, and the whole strip with its checker on it; the spot light lights the ground
// well above the ambient light, falling off away from its middle, and nothing is burnt to white.
TEST(SamplePicture, ShowsTheWholeRigLitByItsSpotWithNothingBurntWhite)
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
    const Picture picture = Read(image);
    ASSERT_GT(picture.pixels.size(), 0u);

    for (const bool horizontal : {true, false})
        for (const bool far : {false, true})
            EXPECT_GT(picture.BackgroundAlong(horizontal, far), 0.9)
                << "the background along the " << (horizontal ? far ? "bottom" : "top" : far ? "right" : "left")
                << " edge: the ground ends inside the picture";
    EXPECT_GT(picture.Share([](const Picture::Pixel& p) { return !p.background; }), 0.3)
        << "the ground fills a good part of the picture";

    // The strip lies whole inside the picture: its checker is there, away from every edge.
    std::size_t left = picture.width, right = 0, top = picture.height, bottom = 0, checker = 0;
    for (std::size_t y = 0; y < picture.height; ++y)
        for (std::size_t x = 0; x < picture.width; ++x)
            if (picture.At(x, y).checker) {
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
                ++checker;
            }
    EXPECT_GT(double(checker) / double(picture.pixels.size()), 0.002) << "the strip's checker";
    EXPECT_GT(left, picture.width / 20);
    EXPECT_LT(right, picture.width - picture.width / 20);
    EXPECT_GT(top, picture.height / 20);
    EXPECT_LT(bottom, picture.height - picture.height / 20);

    EXPECT_LT(picture.Share([](const Picture::Pixel& p) { return p.brightness > 0.95f; }), 0.01) << "burnt white";
    EXPECT_GT(picture.Share([](const Picture::Pixel& p) { return !p.background && p.brightness > 0.5f; }), 0.25)
        << "the spot light lights the ground, well above the ambient light alone";
    // The spot's light falls off away from its middle: the ground is not one flat colour.
    std::vector<float> ground;
    for (const Picture::Pixel& pixel : picture.pixels)
        if (!pixel.background) ground.push_back(pixel.brightness);
    ASSERT_FALSE(ground.empty());
    std::sort(ground.begin(), ground.end());
    EXPECT_GT(ground[ground.size() * 9 / 10] - ground[ground.size() / 10], 0.06f) << "the spot's falloff";
}

}  // namespace
