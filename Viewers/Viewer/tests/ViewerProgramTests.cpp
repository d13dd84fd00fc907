// Starts the real QuorvelViewer on small files, drives it with synthetic input on a private X
// server, and checks what a user would see of it: the exit code, the log file, the screenshots and
// what the probe scripts beside the files print into the log.
#include "BoxMesh.h"
#include "TestSupport/TemporaryFolder.h"
#include "ViewerRun.h"
#include "TopLevelWindow.h"
#include "TestSupport/ViewBrightness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using QuorvelTest::TemporaryFolder;
using QuorvelTest::ViewerRun;

const std::string DataFolder = std::string(QUORVEL_TEST_DATA_DIR) + "/";
const std::string SampleFolder = std::string(QUORVEL_BINARY_DIR) + "/samples/";
// One generous limit for every wait: a loaded machine may be slow to start, draw or end.
const double StartTimeoutSeconds = 60;
const double ExitTimeoutSeconds = 60;
// A suspended viewer that waits for input should use next to nothing while nothing happens, once it
// has handled what came before: on a busy machine that may take a while, so the time is sampled
// until one second shows it (a viewer that polls uses the same time in every second).
const double IdleSeconds = 1.0;
const int IdleSamples = 8;
const double IdleProcessorSecondsLimit = 0.02;
// The window system applies a frame's change of size in its own time.
const double FrameChangeTimeoutSeconds = 60;
const auto FrameChangePollInterval = std::chrono::milliseconds(20);
// The viewer's default window, and the screen that a full-screen frame covers.
const int WindowWidth = 800;
const int ScreenWidth = ViewerRun::ScreenWidth;
const int WidthTolerance = 2;

struct Step {
    enum Kind { WaitForLog, WaitForFrame, Input, InputSeen, StayIdle, CheckIcon, WaitForFullScreen, WaitForWindowed, CheckLitView } kind;
    std::vector<std::string> values;
};

Step WaitFor(const std::string& text) { return {Step::WaitForLog, {text}}; }
// Until the frame report tells of the frame (numbered from 1).
Step WaitForFrame(int frame) { return {Step::WaitForFrame, {std::to_string(frame)}}; }
Step Press(const std::vector<std::string>& inputs) { return {Step::Input, inputs}; }
// Presses, then waits until the viewer has run a whole frame after them, so that the next press is
// seen in a frame of its own, after what these did (needs the frame report).
Step Act(const std::vector<std::string>& inputs) { return {Step::InputSeen, inputs}; }
Step StayIdle() { return {Step::StayIdle, {}}; }
Step CheckIcon() { return {Step::CheckIcon, {}}; }
// Until the frame covers the whole screen from its origin, or has the default window's width again.
Step WaitForFullScreen() { return {Step::WaitForFullScreen, {}}; }
Step WaitForWindowed() { return {Step::WaitForWindowed, {}}; }
// The window shows more than this share of lit pixels, in at least this many brightness levels.
Step CheckLitView(const std::string& leastLitShare, const std::string& leastLevels)
{
    return {Step::CheckLitView, {leastLitShare, leastLevels}};
}

// The probe prints this first in its first "Update": from then on the viewer reads its input.
const char* const FirstFrameShown = "probe camera:";
// The first centring of the pointer makes the next capture leave out all motion: from the third
// frame on, every move of the pointer counts.
const int PointerMotionCountedFrame = 3;
// The viewer's own word that it has drawn what it loaded.
const char* const FirstFrameDrawn = "First frame drawn: ";
const char* const WindowCreated = "_createRenderWindow";

struct Scenario {
    const char* name;
    // Copied into the run folder: files of the test data, then of the built sample.
    std::vector<std::string> dataFiles;
    std::vector<std::string> sampleFiles;
    // The file that gets the probe script beside it, when any.
    std::string probed;
    // "<run>/" stands for the run folder.
    std::vector<std::string> arguments;
    std::vector<Step> steps;
    bool endsOnError;
    bool logKept;
    // Every line the probe scripts print into the log, in order.
    std::vector<std::string> probeLines;
    // Texts the program's output must hold (message boxes are written there).
    std::vector<std::string> outputTexts;
    // Screenshots in the run folder: how many, and the pattern of their names.
    int screenshotCount;
    std::string screenshotPattern;
    // The widths of PNG screenshots in the order they were taken, when they matter.
    std::vector<int> screenshotWidths = {};
    // Cube meshes written into the run folder: file names and edge lengths.
    std::vector<std::pair<std::string, double>> boxMeshes = {};
    // Lines the log must hold once each.
    std::vector<std::string> logLines = {};
};

const std::vector<std::string> CrateAndMaterial{"Crate.mesh", "Sample.material", "Checker.png"};
// The probe of Cameras.scene when no camera key is pressed: it moves from the first camera to the last.
const std::vector<std::string> CamerasShownUntouched{
    "activating: cameras 3, near 1 at (0.0 0.0 8.0) turned (1.00 0.00 0.00 0.00)", "camera: near 3 at (0.0 8.0 0.0) turned (0.71 -0.71 0.00 0.00)",
    "deactivating: near 3 at (0.0 8.0 0.0) turned (0.71 -0.71 0.00 0.00)"};

const Scenario Scenarios[] = {
    {"NoFileShowsTheIconWaitsSuspendedAndEscapeEnds", {}, {}, "", {},
     {WaitFor(WindowCreated), StayIdle(), CheckIcon(), Press({"Escape"})},
     false, false, {}, {}, 0, ""},

    // Camera keys act only while the viewer is not suspended.
    {"CamerasCycleScreenshotSuspendResume", {"Cameras.scene"}, CrateAndMaterial, "Cameras.scene",
     {"-keeplogfile", "-screenshotextension", ".png", "<run>/Cameras.scene"},
     {WaitFor(FirstFrameShown), Act({"1"}), Act({"Print"}), Press({"Escape"}), StayIdle(), Press({"3"}), StayIdle(),
      Act({"Return"}), Act({"2"}), Press({"Escape"}), StayIdle(), Press({"3"}), StayIdle(), Act({"click=1"}), Act({"1"}),
      Press({"Escape", "Escape"})},
     false, true,
     {"activating: cameras 3, near 1 at (0.0 0.0 8.0) turned (1.00 0.00 0.00 0.00)", "camera: near 3 at (0.0 8.0 0.0) turned (0.71 -0.71 0.00 0.00)",
      "camera: near 1 at (0.0 0.0 8.0) turned (1.00 0.00 0.00 0.00)", "camera: near 2 at (8.0 0.0 0.0) turned (0.71 0.00 0.71 0.00)",
      "camera: near 1 at (0.0 0.0 8.0) turned (1.00 0.00 0.00 0.00)", "deactivating: near 1 at (0.0 0.0 8.0) turned (1.00 0.00 0.00 0.00)"},
     {}, 1, R"(Screenshot\d{8}_\d{9}\.png)"},

    {"MeshCameraLooksAtTheMesh", {}, CrateAndMaterial, "Crate.mesh",
     {"-keeplogfile", "-screenshotbasename", "Crate", "-screenshotextension", ".png", "<run>/Crate.mesh"},
     {WaitFor(FirstFrameShown), Press({"Print", "Escape", "Escape"})},
     false, true,
     {"activating: cameras 0, near 0 at (2.1 2.1 3.5) turned (1.00 0.00 0.00 0.00)", "camera: near 0 at (2.1 2.1 3.5) turned (0.94 -0.23 0.26 0.06)",
      "deactivating: near 0 at (2.1 2.1 3.5) turned (0.94 -0.23 0.26 0.06)"},
     {}, 1, R"(Crate\d{8}_\d{9}\.png)"},

    // A single mesh is first seen from above and to the side, lit face by face: the flat ground is
    // not seen edge-on, and the crate's three faces each show their own brightness.
    {"FlatMeshIsSeenFromAbove", {}, {"Ground.mesh", "Sample.material", "Checker.png"}, "",
     {"-keeplogfile", "-screenshotextension", ".bmp", "<run>/Ground.mesh"},
     {CheckLitView("0.05", "1"), Press({"Escape", "Escape"})},
     false, true, {}, {}, 0, ""},
    {"BoxMeshShowsThreeLitFaces", {}, CrateAndMaterial, "",
     {"-keeplogfile", "-screenshotextension", ".bmp", "<run>/Crate.mesh"},
     {CheckLitView("0.05", "3"), Press({"Escape", "Escape"})},
     false, true, {}, {}, 0, ""},

    // Cameras aimed at the crate only by a target, the first through its node and the last by itself:
    // each looks at the crate, and the last (where the probe goes) shows it lit.
    {"CamerasLookAtTheirTrackTargets", {"TrackedCameras.scene"}, CrateAndMaterial, "TrackedCameras.scene",
     {"-keeplogfile", "-screenshotextension", ".bmp", "<run>/TrackedCameras.scene"},
     {WaitFor(FirstFrameShown), CheckLitView("0.05", "1"), Press({"1", "Escape", "Escape"})},
     false, true,
     {"activating: cameras 2, near 2 at (10.0 0.0 0.0) turned (0.71 0.00 0.71 0.00)", "camera: near 1 at (0.0 0.0 0.0) turned (0.71 0.00 -0.71 0.00)",
      "camera: near 2 at (10.0 0.0 0.0) turned (0.71 0.00 0.71 0.00)", "deactivating: near 2 at (10.0 0.0 0.0) turned (0.71 0.00 0.71 0.00)"},
     {}, 0, ""},
    // A locked view follows a camera that travels round the crate it tracks: at the end of the
    // journey it looks at the crate from the left.
    {"LockedViewFollowsATrackingCamera", {"FollowedCamera.scene", "FollowedCamera.scene.lua"}, CrateAndMaterial, "",
     {"-keeplogfile", "-lockviewcamera", "-screenshotextension", ".bmp", "<run>/FollowedCamera.scene"},
     {WaitFor("probe arrived"), CheckLitView("0.05", "1"), Press({"Escape", "Escape"})},
     false, true, {"arrived at (-5.0 0.0 0.0) turned (0.71 0.00 -0.71 0.00)"}, {}, 0, ""},

    // A scene that brings no camera is framed as a single mesh is: its crate lies behind the origin.
    {"SceneWithoutCameraIsFramed", {"CameraLess.scene"}, CrateAndMaterial, "CameraLess.scene",
     {"-keeplogfile", "-screenshotextension", ".bmp", "<run>/CameraLess.scene"},
     {WaitFor(FirstFrameShown), CheckLitView("0.05", "1"), Press({"Escape", "Escape"})},
     false, true,
     {"activating: cameras 0, near 0 at (2.1 2.1 23.5) turned (1.00 0.00 0.00 0.00)", "camera: near 0 at (2.1 2.1 23.5) turned (0.94 -0.23 0.26 0.06)",
      "deactivating: near 0 at (2.1 2.1 23.5) turned (0.94 -0.23 0.26 0.06)"}, {}, 0, ""},
    // The clip distances fit what is framed: a 2 cm box, a 5 cm box and a 120 km box all show whole.
    {"TwoCentimetreMeshShowsWhole", {}, {"Sample.material", "Checker.png"}, "Tiny.mesh",
     {"-keeplogfile", "-screenshotextension", ".bmp", "<run>/Tiny.mesh"},
     {WaitFor(FirstFrameShown), CheckLitView("0.15", "3"), Press({"Escape", "Escape"})},
     false, true,
     {"activating: cameras 0, near 0 at (0.0 0.0 0.0) turned (1.00 0.00 0.00 0.00)", "camera: near 0 at (0.0 0.0 0.0) turned (0.94 -0.23 0.26 0.06)",
      "deactivating: near 0 at (0.0 0.0 0.0) turned (0.94 -0.23 0.26 0.06)"}, {}, 0, "", {}, {{"Tiny.mesh", 0.02}}},
    {"FiveCentimetreMeshShowsWhole", {}, {"Sample.material", "Checker.png"}, "Small.mesh",
     {"-keeplogfile", "-screenshotextension", ".bmp", "<run>/Small.mesh"},
     {WaitFor(FirstFrameShown), CheckLitView("0.15", "3"), Press({"Escape", "Escape"})},
     false, true,
     {"activating: cameras 0, near 0 at (0.1 0.1 0.1) turned (1.00 0.00 0.00 0.00)", "camera: near 0 at (0.1 0.1 0.1) turned (0.94 -0.23 0.26 0.06)",
      "deactivating: near 0 at (0.1 0.1 0.1) turned (0.94 -0.23 0.26 0.06)"}, {}, 0, "", {}, {{"Small.mesh", 0.05}}},
    {"HundredTwentyKilometreMeshShowsWhole", {}, {"Sample.material", "Checker.png"}, "Huge.mesh",
     {"-keeplogfile", "-screenshotextension", ".bmp", "<run>/Huge.mesh"},
     {WaitFor(FirstFrameShown), CheckLitView("0.15", "3"), Press({"Escape", "Escape"})},
     false, true,
     {"activating: cameras 0, near 1039 at (124239.4 124239.4 207065.6) turned (1.00 0.00 0.00 0.00)", "camera: near 1039 at (124239.4 124239.4 207065.6) turned (0.94 -0.23 0.26 0.06)",
      "deactivating: near 1039 at (124239.4 124239.4 207065.6) turned (0.94 -0.23 0.26 0.06)"}, {}, 0, "", {}, {{"Huge.mesh", 120000}}},

    // An Update hook that never returns is stopped after a few seconds; the viewer goes on and ends on Escape.
    {"EndlessUpdateHookIsStopped", {"Endless.scene", "Endless.scene.lua"}, {}, "",
     {"-keeplogfile", "<run>/Endless.scene"},
     {WaitFor("for more than 5 seconds"), Press({"Escape", "Escape"})},
     false, true, {}, {"The script Endless.scene.lua ran its hook \"Update\" for more than 5 seconds"}, 0, ""},

    // Frames of a second and a half: two quick presses of Escape, both within one frame, suspend and
    // then end the viewer.
    {"QuickKeysInASlowFrameAreEachActedOn", {"Slow.scene", "Slow.scene.lua"}, {}, "",
     {"-keeplogfile", "<run>/Slow.scene"},
     {WaitFor("probe slow frames"), Press({"Escape", "Escape"})},
     false, true, {"slow frames"}, {}, 0, ""},

    // The viewer centres the pointer after every frame; only the user's own moves turn the camera:
    // 0.0025 radians a pixel, 160 to the right and then 120 up.
    {"PointerMovesTurnTheCameraByTheirOwnLength", {}, CrateAndMaterial, "Crate.mesh",
     {"-keeplogfile", "<run>/Crate.mesh"},
     {WaitForFrame(PointerMotionCountedFrame), Act({"move=160,0"}), Act({"move=0,-120"}), Press({"Escape", "Escape"})},
     false, true,
     {"activating: cameras 0, near 0 at (2.1 2.1 3.5) turned (1.00 0.00 0.00 0.00)",
      "camera: near 0 at (2.1 2.1 3.5) turned (0.94 -0.23 0.26 0.06)",
      "camera: near 0 at (2.1 2.1 3.5) turned (0.97 -0.23 0.07 0.02)",
      "camera: near 0 at (2.1 2.1 3.5) turned (0.99 -0.09 0.07 0.01)",
      "deactivating: near 0 at (2.1 2.1 3.5) turned (0.99 -0.09 0.07 0.01)"},
     {}, 0, ""},

    {"MeshWithZUpCamera", {}, CrateAndMaterial, "Crate.mesh",
     {"-keeplogfile", "-zup", "<run>/Crate.mesh"},
     {WaitFor(FirstFrameShown), Press({"Escape", "Escape"})},
     false, true,
     {"activating: cameras 0, near 0 at (2.1 -3.5 2.1) turned (1.00 0.00 0.00 0.00)",
      "camera: near 0 at (2.1 -3.5 2.1) turned (0.82 0.50 0.14 0.23)",
      "deactivating: near 0 at (2.1 -3.5 2.1) turned (0.82 0.50 0.14 0.23)"},
     {}, 0, ""},

    {"BrokenSceneIsReportedAndTheViewerGoesOn", {"Broken.scene"}, {}, "", {"<run>/Broken.scene"},
     {WaitFor("There was an error loading the scene"), Press({"Escape", "Escape"})},
     false, false, {}, {"There was an error loading the scene: "}, 0, ""},

    // Words of another tool are named in the log, each at its own line, and the scene shows; a particle
    // system names its template in OGRE 1.12's word, and is made (no message tells of it left out).
    {"UnreadWordsAreLoggedAndTheRestShows", {"UnreadWords.scene", "Sparks.particle"}, CrateAndMaterial, "",
     {"-keeplogfile", "-screenshotextension", ".bmp", "<run>/UnreadWords.scene"},
     {WaitFor("terrainGroup"), CheckLitView("0.05", "1"), Press({"Escape", "Escape"})},
     false, true, {}, {}, 0, "", {}, {},
     {"Scene line 2: the attribute \"exportedBy\" of <scene> is not read by the scene loader",
      "Scene line 6: the child element \"skyNoise\" of <environment> is not read by the scene loader",
      "Scene line 9: the attribute \"isTarget\" of <node> is not read by the scene loader",
      "Scene line 10: the attribute \"static\" of <entity> is not read by the scene loader",
      "Scene line 25: the child element \"exposure\" of <camera> is not read by the scene loader",
      "Scene line 29: the child element \"terrainGroup\" of <scene> is not read by the scene loader"}},

    // The entity of a missing mesh is left out and named; the crate, light and camera after it show.
    {"MissingMeshLeavesOutOnlyItsEntity", {"MissingMesh.scene"}, CrateAndMaterial, "",
     {"-keeplogfile", "-screenshotextension", ".bmp", "<run>/MissingMesh.scene"},
     {WaitFor("left out"), CheckLitView("0.05", "3"), Press({"Escape", "Escape"})},
     false, true, {},
     {"Scene line 8: the entity \"Robot\" of node \"Robot\" is left out: its mesh \"robot.mesh\" cannot be loaded"},
     0, ""},

    {"BrokenMeshIsReportedAndTheViewerGoesOn", {"Broken.mesh"}, {}, "", {"<run>/Broken.mesh"},
     {WaitFor("There was an error loading the mesh"), Press({"Escape", "Escape"})},
     false, false, {}, {"There was an error loading the mesh: "}, 0, ""},

    {"UncompilableScriptIsReportedAsAScriptError", {"Uncompilable.scene", "Uncompilable.scene.lua"}, {}, "",
     {"-keeplogfile", "<run>/Uncompilable.scene"},
     {WaitFor("Script error"), Press({"Escape", "Escape"})},
     false, true, {}, {"Script error: [string \"Uncompilable.scene.lua\"]:4:"}, 0, ""},

    // The exporter starts the viewer on a single mesh with the mesh's folder as a location.
    {"MeshWithItsFolderGivenAsALocation", {}, CrateAndMaterial, "Crate.mesh",
     {"-keeplogfile", "-d", "<run>/", "<run>/Crate.mesh"},
     {WaitFor(FirstFrameShown), Press({"Escape", "Escape"})},
     false, true,
     {"activating: cameras 0, near 0 at (2.1 2.1 3.5) turned (1.00 0.00 0.00 0.00)", "camera: near 0 at (2.1 2.1 3.5) turned (0.94 -0.23 0.26 0.06)",
      "deactivating: near 0 at (2.1 2.1 3.5) turned (0.94 -0.23 0.26 0.06)"},
     {}, 0, ""},

    {"FailingScriptIsReportedAndTheViewerGoesOn", {"FailingScript.scene", "FailingScript.scene.lua"}, {}, "",
     {"-keeplogfile", "<run>/FailingScript.scene"},
     {WaitFor("probe failure"), Press({"Escape", "Escape"})},
     false, true, {"deactivating"}, {"Script error", "probe failure"}, 0, ""},

    // A flat render texture without a camera of its own is given the viewer's reflection camera. The
    // scene brings no camera: the viewer frames its plane.
    {"RenderTextureWithoutCamera", {"RenderTexture.scene"}, {}, "RenderTexture.scene",
     {"-keeplogfile", "<run>/RenderTexture.scene"},
     {WaitFor(FirstFrameShown), Press({"Escape", "Escape"})},
     false, true,
     {"activating: cameras 0, near 0 at (3.4 3.4 0.7) turned (1.00 0.00 0.00 0.00)", "camera: near 0 at (3.4 3.4 0.7) turned (0.94 -0.23 0.26 0.06)",
      "deactivating: near 0 at (3.4 3.4 0.7) turned (0.94 -0.23 0.26 0.06)"},
     {}, 0, ""},

    {"EngineFailureEndsWithErrorAndKeepsTheLog", {"MissingPlugin.cfg"}, {}, "", {"-p", "<run>/MissingPlugin.cfg"},
     {}, true, true, {}, {"Quorvel Viewer Error"}, 0, ""},

    {"FullScreenAtStartCoversTheScreenAndEscapeEnds", {"Cameras.scene"}, CrateAndMaterial, "Cameras.scene",
     {"-keeplogfile", "-fullscreen", "-screenshotextension", ".png", "<run>/Cameras.scene"},
     {WaitFor(FirstFrameShown), WaitForFullScreen(), Press({"Print", "Escape"})},
     false, true, CamerasShownUntouched, {}, 1, R"(Screenshot\d{8}_\d{9}\.png)", {ScreenWidth}},

    {"FullScreenToggle", {"Cameras.scene"}, CrateAndMaterial, "Cameras.scene",
     {"-keeplogfile", "-screenshotextension", ".png", "<run>/Cameras.scene"},
     {WaitFor(FirstFrameShown), Press({"Print", "F12"}), WaitForFullScreen(), Press({"Print", "F12"}),
      WaitForWindowed(), Press({"Print", "Escape", "Escape"})},
     false, true, CamerasShownUntouched, {}, 3, R"(Screenshot\d{8}_\d{9}\.png)", {WindowWidth, ScreenWidth, WindowWidth}},
};

std::string Substitute(const std::string& argument, const std::string& folder)
{
    const std::string marker = "<run>/";
    return argument.compare(0, marker.size(), marker) == 0 ? folder + argument.substr(marker.size()) : argument;
}

std::vector<std::string> FilesMatching(const std::string& folder, const std::string& pattern)
{
    std::vector<std::string> names;
    const std::regex expression(pattern);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, expression))
            names.push_back(name);
    }
    return names;
}

int PngWidth(const std::string& path)
{
    // The width is the first field of the header chunk, big-endian, after the signature and chunk head.
    const std::string bytes = QuorvelTest::ReadFile(path).substr(16, 4);
    int width = 0;
    for (unsigned char byte : bytes)
        width = width * 256 + byte;
    return width;
}

// The brightness of each pixel of the first uncompressed 24- or 32-bit BMP screenshot in the folder,
// once one is there in full; empty when none comes in time.
std::vector<float> WaitForBitmapScreenshot(const std::string& folder)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(StartTimeoutSeconds);
    while (std::chrono::steady_clock::now() < end) {
        for (const std::string& name : FilesMatching(folder, R"(Screenshot.*\.bmp)")) {
            const std::string bytes = QuorvelTest::ReadFile(folder + "/" + name);
            const auto number = [&bytes](std::size_t at, int size) {
                long value = 0;
                for (int i = size - 1; i >= 0; --i)
                    value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
                return value;
            };
            if (bytes.size() < 54 || bytes.size() < static_cast<std::size_t>(number(2, 4)))
                continue;
            const long offset = number(10, 4), width = number(18, 4), height = std::labs(number(22, 4));
            const int pixelBytes = static_cast<int>(number(28, 2)) / 8;
            const long rowBytes = (width * pixelBytes + 3) / 4 * 4;
            if (pixelBytes < 3 || static_cast<long>(bytes.size()) < offset + rowBytes * height)
                continue;
            std::vector<float> brightness;
            for (long y = 0; y < height; ++y)
                for (long x = 0; x < width; ++x) {
                    const std::size_t at = static_cast<std::size_t>(offset + y * rowBytes + x * pixelBytes);
                    const auto channel = [&bytes, at](int index) {
                        return static_cast<unsigned char>(bytes[at + index]) / 255.0f;
                    };
                    brightness.push_back(QuorvelTest::Brightness(channel(2), channel(1), channel(0)));
                }
            return brightness;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
}

double LeastProcessorSecondsWhileIdle(const ViewerRun& run)
{
    double least = run.ProcessorSecondsOver(IdleSeconds);
    for (int sample = 1; sample < IdleSamples && least >= IdleProcessorSecondsLimit; ++sample)
        least = std::min(least, run.ProcessorSecondsOver(IdleSeconds));
    return least;
}

bool CoversTheScreen(const QuorvelTest::WindowGeometry& frame)
{
    return frame.found && frame.x == 0 && frame.y == 0 && frame.width == ScreenWidth &&
           frame.height == ViewerRun::ScreenHeight;
}

bool HasTheWindowWidth(const QuorvelTest::WindowGeometry& frame)
{
    return frame.found && std::abs(frame.width - WindowWidth) <= WidthTolerance;
}

// The frame's geometry once it holds, or as it was when the timeout passed.
template <typename Holds>
QuorvelTest::WindowGeometry WaitForFrame(const ViewerRun& run, Holds holds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(FrameChangeTimeoutSeconds);
    QuorvelTest::WindowGeometry frame = QuorvelTest::ReadWindowGeometry(run.DisplayName(), "Quorvel Viewer");
    while (!holds(frame) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(FrameChangePollInterval);
        frame = QuorvelTest::ReadWindowGeometry(run.DisplayName(), "Quorvel Viewer");
    }
    return frame;
}

// The frame shows the viewer's own 32 x 32 icon: clear at the corners, the crate's colours inside.
void ExpectTheViewersIcon(const ViewerRun& run)
{
    const int iconSize = 32;
    const unsigned long opaque = 0xFF000000ul;
    const std::vector<unsigned long> icon = QuorvelTest::ReadWindowIcon(run.DisplayName(), "Quorvel Viewer");
    ASSERT_EQ(icon.size(), 2u + iconSize * iconSize);
    EXPECT_EQ(icon[0], static_cast<unsigned long>(iconSize));
    EXPECT_EQ(icon[1], static_cast<unsigned long>(iconSize));
    const auto pixel = [&](int x, int y) { return icon[2 + y * iconSize + x] & 0xFFFFFFFFul; };
    EXPECT_EQ(pixel(0, 0) & opaque, 0u);
    EXPECT_EQ(pixel(iconSize / 2, iconSize / 2) & opaque, opaque);
    EXPECT_NE(pixel(iconSize / 2, iconSize / 2), pixel(iconSize / 2 + 6, iconSize / 2)) << "a checkered face";
}

// What the probe scripts printed into the log, without the log's own decoration.
std::vector<std::string> ProbeLines(const std::string& log)
{
    const std::regex probe(R"(Script message: probe (.*?) ?$)");
    std::vector<std::string> lines;
    std::istringstream text(log);
    for (std::string line; std::getline(text, line);) {
        std::smatch match;
        if (std::regex_search(line, match, probe))
            lines.push_back(match[1]);
    }
    return lines;
}

int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// What a failure report needs of a long log: the viewer's own lines and OGRE's errors.
std::string Excerpt(const std::string& text)
{
    const std::regex telling("Script|Message box|Screenshot|Scene line|rror|xception");
    std::istringstream lines(text);
    std::string excerpt;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, telling) && line.size() < 400)
            excerpt += line + "\n";
    }
    return excerpt;
}

// The end of the program's output, where a crash leaves its last words.
std::string Tail(const std::string& text)
{
    const std::size_t tailLength = 2000;
    return text.size() > tailLength ? text.substr(text.size() - tailLength) : text;
}

void PrintTo(const Scenario& scenario, std::ostream* stream)
{
    *stream << scenario.name;
}

class ViewerProgram : public testing::TestWithParam<Scenario> {};

TEST_P(ViewerProgram, RunsTheScenario)
{
    const Scenario& scenario = GetParam();
    TemporaryFolder folder;
    for (const std::string& name : scenario.dataFiles)
        folder.CopyIn(DataFolder + name, name);
    for (const std::string& name : scenario.sampleFiles)
        folder.CopyIn(SampleFolder + name, name);
    if (!scenario.probed.empty())
        folder.CopyIn(DataFolder + "Probe.lua", scenario.probed + ".lua");
    for (const auto& box : scenario.boxMeshes)
        ASSERT_TRUE(QuorvelTest::WriteBoxMesh(folder, box.first, box.second)) << box.first;

    ViewerRun run(folder.Path());
    std::vector<std::string> arguments;
    for (const std::string& argument : scenario.arguments)
        arguments.push_back(Substitute(argument, folder.Path()));
    run.Start(arguments);

    for (const Step& step : scenario.steps) {
        switch (step.kind) {
        case Step::WaitForLog:
            ASSERT_TRUE(run.WaitForLog(step.values.front(), StartTimeoutSeconds))
                << "\"" << step.values.front() << "\" never reached the log:\n" << Excerpt(run.LogText())
                << Tail(run.OutputText());
            break;
        case Step::WaitForFrame:
            ASSERT_TRUE(run.WaitForFrame(std::stoi(step.values.front()), StartTimeoutSeconds))
                << "frame " << step.values.front() << " never came:\n" << Excerpt(run.LogText()) << Tail(run.OutputText());
            break;
        case Step::Input:
            ASSERT_TRUE(run.SendInput(step.values));
            break;
        case Step::InputSeen: {
            ASSERT_TRUE(run.SendInput(step.values));
            // The frame after the last one reported may have read its input before the presses came.
            const int seenIn = run.LastReportedFrame() + 2;
            ASSERT_TRUE(run.WaitForFrame(seenIn, StartTimeoutSeconds))
                << "frame " << seenIn << " never came:\n" << Excerpt(run.LogText()) << Tail(run.OutputText());
            break;
        }
        case Step::StayIdle:
            EXPECT_LT(LeastProcessorSecondsWhileIdle(run), IdleProcessorSecondsLimit);
            break;
        case Step::CheckIcon:
            ExpectTheViewersIcon(run);
            break;
        case Step::WaitForFullScreen: {
            const QuorvelTest::WindowGeometry frame = WaitForFrame(run, CoversTheScreen);
            ASSERT_TRUE(CoversTheScreen(frame)) << "the frame stayed at " << frame.x << "," << frame.y << " "
                                                << frame.width << " x " << frame.height;
            break;
        }
        case Step::CheckLitView: {
            // The viewer's own screenshot of what it shows, once it has drawn it.
            ASSERT_TRUE(run.WaitForLog(FirstFrameDrawn, StartTimeoutSeconds)) << Excerpt(run.LogText());
            ASSERT_TRUE(run.SendInput({"Print"}));
            const std::vector<float> shown = WaitForBitmapScreenshot(folder.Path());
            const QuorvelTest::ViewBrightness view = QuorvelTest::MeasureViewBrightness(shown);
            EXPECT_GT(view.litShare, std::stod(step.values[0]));
            EXPECT_GE(view.litLevels, std::stoi(step.values[1]));
            break;
        }
        case Step::WaitForWindowed: {
            const QuorvelTest::WindowGeometry frame = WaitForFrame(run, HasTheWindowWidth);
            ASSERT_TRUE(HasTheWindowWidth(frame)) << "the frame stayed " << frame.width << " wide";
            break;
        }
        }
    }

    const int exitCode = run.WaitForExit(ExitTimeoutSeconds);
    ASSERT_NE(exitCode, -1) << "the viewer did not end in time\n" << Excerpt(run.LogText()) << Excerpt(run.OutputText());
    if (scenario.endsOnError) {
        EXPECT_NE(exitCode, 0);
    } else {
        EXPECT_EQ(exitCode, 0) << Excerpt(run.LogText()) << Excerpt(run.OutputText());
    }

    EXPECT_EQ(std::filesystem::exists(run.LogFile()), scenario.logKept) << Excerpt(run.OutputText());
    EXPECT_EQ(ProbeLines(run.LogText()), scenario.probeLines) << Excerpt(run.LogText());
    for (const std::string& text : scenario.outputTexts)
        EXPECT_NE(run.OutputText().find(text), std::string::npos) << Excerpt(run.OutputText());
    if (scenario.outputTexts.empty()) {
        EXPECT_EQ(run.OutputText().find("Message box"), std::string::npos) << Excerpt(run.OutputText());
    }
    for (const std::string& line : scenario.logLines)
        EXPECT_EQ(CountOf(run.LogText(), line), 1) << line << "\n" << Excerpt(run.LogText());

    if (scenario.screenshotCount > 0) {
        std::vector<std::string> screenshots = FilesMatching(folder.Path(), scenario.screenshotPattern);
        EXPECT_EQ(screenshots.size(), static_cast<std::size_t>(scenario.screenshotCount));
        // The time stamp in the names orders them as they were taken.
        std::sort(screenshots.begin(), screenshots.end());
        for (std::size_t index = 0; index < scenario.screenshotWidths.size() && index < screenshots.size(); ++index)
            EXPECT_NEAR(PngWidth(folder.File(screenshots[index])), scenario.screenshotWidths[index], WidthTolerance)
                << screenshots[index];
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ViewerProgram, testing::ValuesIn(Scenarios),
                         [](const testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

// Run from a folder the user cannot write, the viewer keeps its log in the user's state folder and
// says so.
TEST(ViewerFolders, AnUnwritableProgramFolderSendsTheLogToTheUsersStateFolder)
{
    TemporaryFolder folder;
    TemporaryFolder home;
    ViewerRun run(folder.Path());
    run.UseUnwritableFolder(home.Path());
    run.Start({"-keeplogfile", "-screenshotextension", ".png"});
    ASSERT_TRUE(run.WaitForLog(WindowCreated, StartTimeoutSeconds)) << Tail(run.OutputText());
    // A key sent while the viewer is still starting can be lost: it is sent once the viewer waits.
    LeastProcessorSecondsWhileIdle(run);
    ASSERT_TRUE(run.SendInput({"Escape"}));
    ASSERT_EQ(run.WaitForExit(ExitTimeoutSeconds), 0) << Tail(run.OutputText());
    EXPECT_EQ(run.LogFile(), home.Path() + "state/Quorvel/QuorvelViewer.log");
    EXPECT_TRUE(std::filesystem::exists(run.LogFile()));
    EXPECT_FALSE(std::filesystem::exists(folder.File("QuorvelViewer.log")));
    const std::string said = "cannot be written: the log goes to " + home.Path() + "state/Quorvel/";
    EXPECT_NE(run.OutputText().find(said), std::string::npos) << Tail(run.OutputText());
    EXPECT_NE(run.LogText().find(said), std::string::npos);
}

// The crate, and what the scene's resourceLocations element holds.
std::string CrateScene(const std::string& locations, const std::string& moreEntities = "")
{
    return "<scene formatVersion=\"1.0.0\" upAxis=\"y\">\n    <resourceLocations>" + locations +
           "</resourceLocations>\n    <nodes>\n        <node name=\"Crate\">\n            <entity name=\"Crate\" "
           "meshFile=\"Crate.mesh\" />\n        </node>\n" + moreEntities +
           "        <node name=\"LampNode\">\n            <position x=\"4\" y=\"6\" z=\"8\" />\n"
           "            <light name=\"Lamp\" type=\"point\" />\n        </node>\n    </nodes>\n</scene>\n";
}

void MakePipe(const TemporaryFolder& folder, const std::string& name)
{
    ASSERT_EQ(mkfifo(folder.File(name).c_str(), 0644), 0) << name;
}

void MakeLink(const TemporaryFolder& folder, const std::string& name, const std::string& target)
{
    ASSERT_EQ(symlink(target.c_str(), folder.File(name).c_str()), 0) << name;
}

// A place no fuzzer makes, made in the run folder beside the crate: the viewer shows what it can, says
// what it could not use, and ends on Escape.
struct HostilePlace {
    const char* name;
    std::function<void(const TemporaryFolder&)> make;
    // The file the viewer opens, in the run folder; it gets the probe beside it.
    std::string opened;
    // What the log holds once the viewer has met the place; the probe's first line when it says nothing.
    std::string said;
    std::size_t addressSpaceLimit = 0;
};

void PrintTo(const HostilePlace& place, std::ostream* stream)
{
    *stream << place.name;
}

const HostilePlace HostilePlaces[] = {
    {"APipeNamedAsAMeshIsLeftOut",
     [](const TemporaryFolder& folder) {
         folder.Write("Pipe.scene", CrateScene("", "        <node name=\"Piped\">\n            <entity name=\"Piped\" "
                                                   "meshFile=\"Pipe.mesh\" />\n        </node>\n"));
         MakePipe(folder, "Pipe.mesh");
     },
     "Pipe.scene", "Pipe.mesh' is not a regular file"},
    {"APipeNamedAsAModelIsRefused",
     [](const TemporaryFolder& folder) {
         folder.Write("PipeModel.scene", CrateScene("", "        <node name=\"Modelled\" modelFile=\"Pipe.model\" />\n"));
         MakePipe(folder, "Pipe.model");
     },
     "PipeModel.scene", "Pipe.model' is not a regular file"},
    {"APipeAmongTheScriptsIsNeverRead",
     [](const TemporaryFolder& folder) {
         folder.Write("Stray.scene", CrateScene(""));
         MakePipe(folder, "Stray.material");
     },
     "Stray.scene", FirstFrameShown},
    {"ProcAsARecursiveLocationIsWalkedToItsEnd",
     [](const TemporaryFolder& folder) {
         folder.Write("Proc.scene", CrateScene("<resourceLocation name=\"/proc\" type=\"FileSystem\" recursive=\"true\"/>"));
     },
     "Proc.scene", FirstFrameShown},
    {"ALinkToTheRootInARecursiveFolderIsNotFollowed",
     [](const TemporaryFolder& folder) {
         folder.Write("Linked.scene", CrateScene("<resourceLocation name=\"media\" type=\"FileSystem\" recursive=\"true\"/>"));
         ASSERT_EQ(mkdir(folder.File("media").c_str(), 0755), 0);
         MakeLink(folder, "media/everything", "/");
         MakeLink(folder, "media/again", "..");
     },
     "Linked.scene", FirstFrameShown},
    {"AScriptWhoseTopLevelNeverEndsIsStopped",
     [](const TemporaryFolder& folder) {
         folder.Write("Forever.scene", CrateScene(""));
         folder.Write("Forever.scene.lua", "while true do end\n");
     },
     "Forever.scene", "The script Forever.scene.lua ran its top level for more than 5 seconds: it was stopped."},
    {"ADeviceAsTheMeshIsRefused", [](const TemporaryFolder& folder) { MakeLink(folder, "Zero.mesh", "/dev/zero"); },
     "Zero.mesh", "Zero.mesh' is not a regular file"},
    // Sparse: it takes no room on the disk, but reading it would take more memory than the limit leaves.
    {"ASceneTooLargeForTheMemoryLeftIsReported",
     [](const TemporaryFolder& folder) {
         folder.Write("Huge.scene", "<scene formatVersion=\"1.0.0\">\n");
         ASSERT_EQ(truncate(folder.File("Huge.scene").c_str(), off_t(4) << 30), 0);
     },
     "Huge.scene", "Huge.scene needs more memory than is left", std::size_t(1200000) * 1024},
};

class ViewerInHostilePlaces : public testing::TestWithParam<HostilePlace> {};

TEST_P(ViewerInHostilePlaces, SaysWhatItCouldNotUseAndEndsOnEscape)
{
    const HostilePlace& place = GetParam();
    TemporaryFolder folder;
    for (const std::string& name : CrateAndMaterial)
        folder.CopyIn(SampleFolder + name, name);
    place.make(folder);
    if (place.said == FirstFrameShown)
        folder.CopyIn(DataFolder + "Probe.lua", place.opened + ".lua");
    ViewerRun run(folder.Path());
    if (place.addressSpaceLimit > 0)
        run.LimitAddressSpace(place.addressSpaceLimit);
    run.Start({"-keeplogfile", folder.File(place.opened)});
    ASSERT_TRUE(run.WaitForLog(place.said, StartTimeoutSeconds))
        << "\"" << place.said << "\" never reached the log:\n" << Excerpt(run.LogText()) << Tail(run.OutputText());
    ASSERT_TRUE(run.SendInput({"Escape", "Escape"}));
    EXPECT_EQ(run.WaitForExit(ExitTimeoutSeconds), 0) << Excerpt(run.LogText()) << Tail(run.OutputText());
}

INSTANTIATE_TEST_SUITE_P(Places, ViewerInHostilePlaces, testing::ValuesIn(HostilePlaces),
                         [](const testing::TestParamInfo<HostilePlace>& info) { return std::string(info.param.name); });

}  // namespace
