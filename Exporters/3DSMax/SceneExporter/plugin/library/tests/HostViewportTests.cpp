#include <gtest/gtest.h>
// After gtest: X11 names macros (None, Bool) that gtest uses as names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "MaxSdk/HostUserInterface.h"
#include "PluginSession.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/XWindows.h"

// The plug-in's live views as the host program opens them: an extended viewport of the plug-in's
// type inside the main window, and a free scene window from the action.
namespace {

class HostViewportTest : public PluginTest::PluginSessionTest {};

bool ShownFrameTitled(const wxString& title) {
    for (wxWindow* window : wxTopLevelWindows) {
        if (window->IsShown() && window->GetLabel() == title) return true;
    }
    return false;
}

TEST_F(HostViewportTest, TheHostOpensTheViewportTypeByNameAndAFreeWindowAndShutsDown) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "views are windows";
    Start();
    OpenSample();
    ASSERT_EQ(1u, MaxSdk::UserInterface().viewWindows.size());
    ASSERT_NE(nullptr, MaxSdk::UserInterface().viewWindows[0]->GetName());
    EXPECT_STREQ("Quorvel Viewport", MaxSdk::UserInterface().viewWindows[0]->GetName());
    std::string error;
    ASSERT_TRUE(session.OpenViewport("Quorvel Viewport", error)) << error;
    EXPECT_FALSE(session.OpenViewport("No Such Viewport", error));
    ASSERT_TRUE(session.RunAction("CreateQuorvelSceneWindow", error)) << error;
    EXPECT_TRUE(ShownFrameTitled("Quorvel Scene") || ShownFrameTitled("Quorvel Scene - Camera01"));
    session.Shutdown();
    EXPECT_TRUE(MaxSdk::UserInterface().viewWindows.empty());
}

// The pixels of the window's client area as the screen shows them, as (red, green, blue) bytes.
struct WindowPicture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // Pixels within 24 of each byte of the colour.
    int Count(unsigned char r, unsigned char g, unsigned char b) const {
        int count = 0;
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
            count += std::abs(rgb[i] - r) < 24 && std::abs(rgb[i + 1] - g) < 24 && std::abs(rgb[i + 2] - b) < 24;
        return count;
    }
    // Pixels of an orange hue: red well above green, green well above blue.
    int CountOrange() const {
        int count = 0;
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
            count += rgb[i] - rgb[i + 1] > 40 && rgb[i + 1] - rgb[i + 2] > 25;
        return count;
    }
    // Pixels each of whose bytes is above the level.
    int CountAbove(unsigned char level) const {
        int count = 0;
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
            count += rgb[i] > level && rgb[i + 1] > level && rgb[i + 2] > level;
        return count;
    }
};

// The shown top-level window of the process with this title, or 0: GTK also names a hidden window of
// its own after the program.
Window ShownWindowTitled(Display* display, const std::string& title, long process) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable) {
            char* name = nullptr;
            if (XFetchName(display, children[i], &name) && name) {
                if (title == name && QuorvelTest::WindowProcess(display, children[i]) == process) found = children[i];
                XFree(name);
            }
        }
    }
    if (children) XFree(children);
    return found;
}

WindowPicture ReadWindow(Display* display, Window window) {
    WindowPicture picture;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return picture;
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return picture;
    picture.width = attributes.width;
    picture.height = attributes.height;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            picture.rgb.push_back((pixel & image->red_mask) >> 16);
            picture.rgb.push_back((pixel & image->green_mask) >> 8);
            picture.rgb.push_back(pixel & image->blue_mask);
        }
    XDestroyImage(image);
    return picture;
}

// The host program on the display running the steps; its program folder is the folder, which keeps
// its standard error in "errors.txt".
std::unique_ptr<QuorvelTest::ChildProcess> StartOnDisplay(QuorvelTest::TemporaryFolder& folder,
                                                          const std::vector<std::string>& steps) {
    QuorvelTest::ChildProcess::Options options;
    options.environment = {"GDK_BACKEND=x11"};
    options.errorFile = folder.File("errors.txt");
    std::vector<std::string> arguments = {QUORVEL_BINARY_DIR "/bin/QuorvelMaxHost", PluginTest::kLibrary, "--dir",
                                          "20=" + folder.Path()};
    arguments.insert(arguments.end(), steps.begin(), steps.end());
    return std::make_unique<QuorvelTest::ChildProcess>(arguments, options);
}

// The host program with "--viewport" and "--wait" shows its main window with the live view in it and
// keeps it until the window is closed. The sample rig's ground shows lit by its spot light, whether the
// scene holds the rig before the view opens or the rig is merged while the view is open, seen through a
// camera like the rig's own; merged after a new scene the rig shows too, through its own camera. The
// rig's strip shows the checkered bitmap its Standard material names, found in the bitmap's folder; a
// sky dome drawn with a Standard material shows that material's red texture, and one whose bitmap lies
// in a resource location of the scene's settings shows that one's blue.
struct ViewportCase {
    const char* name;
    std::vector<std::string> steps;
    const char* shown;
    bool (*Shows)(const WindowPicture& picture);
};

void PrintTo(const ViewportCase& viewportCase, std::ostream* out) { *out << viewportCase.name; }

bool ShowsTheLitGround(const WindowPicture& picture) {
    const int pixels = picture.width * picture.height;
    // Lit well above the scene's ambient light, which alone leaves the ground as dark as the background.
    return pixels > 0 && picture.CountAbove(150) > pixels / 20;
}

// The bitmap's orange squares on the strip, however the spot and the ambient light brighten them: red
// well above green, green well above blue. The ground and a strip without its bitmap are grey or cream.
bool ShowsTheCheckeredStrip(const WindowPicture& picture) {
    return picture.width > 0 && picture.CountOrange() > picture.width * picture.height / 400;
}

bool ShowsTheRedSky(const WindowPicture& picture) {
    return picture.width > 0 && picture.Count(255, 0, 0) > picture.width * picture.height / 10;
}

bool ShowsTheBlueSky(const WindowPicture& picture) {
    return picture.width > 0 && picture.Count(0, 0, 255) > picture.width * picture.height / 10;
}

class HostViewportProgram : public ::testing::TestWithParam<ViewportCase> {};

TEST_P(HostViewportProgram, TheViewportShowsTheSceneInTheMainWindowUntilItIsClosed) {
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display) GTEST_SKIP() << "the test needs an X display";
    const QuorvelTest::IgnoredXErrors vanishedWindows(display.get());
    QuorvelTest::TemporaryFolder folder;
    std::vector<std::string> steps = GetParam().steps;
    steps.push_back("--wait");
    const std::unique_ptr<QuorvelTest::ChildProcess> started = StartOnDisplay(folder, steps);
    QuorvelTest::ChildProcess& host = *started;
    Window main = 0;
    WindowPicture shown;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (host.Running() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!main) main = ShownWindowTitled(display.get(), "QuorvelMaxHost", host.Id());
        if (!main) continue;
        shown = ReadWindow(display.get(), main);
        if (GetParam().Shows(shown)) break;
    }
    ASSERT_TRUE(host.Running()) << QuorvelTest::ReadFile(folder.File("errors.txt"));
    ASSERT_NE(0u, main);
    EXPECT_EQ(400, shown.width);
    EXPECT_EQ(300, shown.height);
    EXPECT_TRUE(GetParam().Shows(shown)) << "the view shows " << GetParam().shown;
    const auto closeEnd = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (host.Running() && std::chrono::steady_clock::now() < closeEnd) {
        QuorvelTest::SendCloseRequest(display.get(), main);
        for (int i = 0; i < 10 && host.Running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(0, host.WaitForExit(1)) << QuorvelTest::ReadFile(folder.File("errors.txt"));
}

const std::string SampleRig = PluginTest::SamplePath("SampleRig.hostscene");

INSTANTIATE_TEST_SUITE_P(
    Scenes, HostViewportProgram,
    ::testing::Values(ViewportCase{"RigOpenedBeforeTheView", {"--scene", SampleRig, "--viewport", "Quorvel Viewport"},
                                   "the lit ground", &ShowsTheLitGround},
                      ViewportCase{"RigMergedIntoAnOpenView",
                                   {"--scene", PluginTest::FixturePath("RigCamera.hostscene"), "--viewport",
                                    "Quorvel Viewport", "--merge", SampleRig},
                                   "the lit ground", &ShowsTheLitGround},
                      ViewportCase{"RigMergedIntoTheViewOfANewScene",
                                   {"--new", "--viewport", "Quorvel Viewport", "--merge", SampleRig},
                                   "the rig's strip", &ShowsTheCheckeredStrip},
                      ViewportCase{"RigStripShowsItsBitmap", {"--scene", SampleRig, "--viewport", "Quorvel Viewport"},
                                   "the strip's bitmap", &ShowsTheCheckeredStrip},
                      ViewportCase{"SkyDomeOfAStandardMaterial",
                                   {"--scene", PluginTest::FixturePath("StandardMaterialSky.hostscene"), "--viewport",
                                    "Quorvel Viewport"},
                                   "the sky's texture", &ShowsTheRedSky},
                      ViewportCase{"SkyDomeBitmapFromAResourceLocation",
                                   {"--dir", "32=" + PluginTest::FixturePath(""), "--scene",
                                    PluginTest::FixturePath("ResourceLocationSky.hostscene"), "--viewport",
                                    "Quorvel Viewport"},
                                   "the resource location's texture", &ShowsTheBlueSky}),
    [](const ::testing::TestParamInfo<ViewportCase>& info) { return std::string(info.param.name); });

// The picture reduced to a grid of cells, each the mean of its pixels' bytes: two pictures of one view
// at two sizes give nearly the same grid.
std::vector<double> CellMeans(const WindowPicture& picture, int columns, int rows) {
    std::vector<double> means(std::size_t(columns * rows * 3), 0.0);
    std::vector<int> counts(std::size_t(columns * rows), 0);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::size_t cell = std::size_t(y * rows / picture.height * columns + x * columns / picture.width);
            const std::size_t at = std::size_t(y * picture.width + x) * 3;
            for (std::size_t c = 0; c < 3; ++c) means[cell * 3 + c] += picture.rgb[at + c];
            ++counts[cell];
        }
    for (std::size_t i = 0; i < means.size(); ++i) means[i] /= std::max(1, counts[i / 3]);
    return means;
}

double MeanDifference(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) sum += std::abs(a[i] - b[i]);
    return a.empty() ? 255 : sum / double(a.size());
}

// Resized as a person resizes it, the host's main window keeps the view filling it: the larger picture
// is the first one drawn larger, not the first one in a corner of a blank window.
TEST(HostViewportResize, TheViewFillsTheMainWindowAtEverySize) {
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display) GTEST_SKIP() << "the test needs an X display";
    const QuorvelTest::IgnoredXErrors vanishedWindows(display.get());
    QuorvelTest::TemporaryFolder folder;
    const std::unique_ptr<QuorvelTest::ChildProcess> started =
        StartOnDisplay(folder, {"--scene", SampleRig, "--viewport", "Quorvel Viewport", "--wait"});
    QuorvelTest::ChildProcess& host = *started;
    const auto errors = [&] { return QuorvelTest::ReadFile(folder.File("errors.txt")); };
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // Waits until the main window's picture answers the question, or the time is up.
    Window main = 0;
    WindowPicture shown;
    const auto waitFor = [&](auto holds) {
        while (host.Running() && std::chrono::steady_clock::now() < end) {
            if (!main) main = ShownWindowTitled(display.get(), "QuorvelMaxHost", host.Id());
            if (main) {
                shown = ReadWindow(display.get(), main);
                if (holds(shown)) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    };
    ASSERT_TRUE(waitFor(ShowsTheCheckeredStrip)) << errors();
    const WindowPicture first = shown;
    ASSERT_EQ(400, first.width);
    const std::vector<double> firstCells = CellMeans(first, 20, 15);
    const struct Size { int width, height; } sizes[] = {{640, 480}, {800, 600}, {480, 360}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        XResizeWindow(display.get(), main, unsigned(size.width), unsigned(size.height));
        XFlush(display.get());
        const bool filled = waitFor([&](const WindowPicture& picture) {
            return picture.width == size.width && picture.height == size.height &&
                   MeanDifference(CellMeans(picture, 20, 15), firstCells) < 12;
        });
        EXPECT_TRUE(filled) << "the window is " << shown.width << " x " << shown.height << ", its picture "
                            << MeanDifference(CellMeans(shown, 20, 15), firstCells) << " off the first one's";
    }
    const auto closeEnd = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (host.Running() && std::chrono::steady_clock::now() < closeEnd) {
        QuorvelTest::SendCloseRequest(display.get(), main);
        for (int i = 0; i < 10 && host.Running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(0, host.WaitForExit(1)) << errors();
}

// A dialog opened after a scene window opens centred, not at the screen's corner; once it is closed
// the host's main window, which holds no viewport, stays hidden, and closing the scene window ends the
// wait.
TEST(HostProgramDialogs, ADialogOverTheSceneWindowLeavesTheMainWindowHiddenAndTheWaitEndsWithTheView) {
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display) GTEST_SKIP() << "the test needs an X display";
    const QuorvelTest::IgnoredXErrors vanishedWindows(display.get());
    QuorvelTest::TemporaryFolder folder;
    const std::unique_ptr<QuorvelTest::ChildProcess> started = StartOnDisplay(
        folder, {"--scene", SampleRig, "--select", "Ground", "--action", "CreateQuorvelSceneWindow", "--action", "ObjectSettings", "--wait"});
    QuorvelTest::ChildProcess& host = *started;
    const auto errors = [&] { return QuorvelTest::ReadFile(folder.File("errors.txt")); };
    const auto waitFor = [&](const std::vector<std::string>& titles) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (host.Running() && std::chrono::steady_clock::now() < end) {
            for (const std::string& title : titles)
                if (Window window = ShownWindowTitled(display.get(), title, host.Id())) return window;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return Window(0);
    };
    const Window dialog = waitFor({"Quorvel Object Settings - Ground"});
    ASSERT_NE(0u, dialog) << errors();
    const Window view = waitFor({"Quorvel Scene", "Quorvel Scene - Camera01"});
    ASSERT_NE(0u, view) << errors();
    // Centred on the screen or on the view, whichever had the keys.
    XWindowAttributes shown, screen, opener;
    ASSERT_TRUE(XGetWindowAttributes(display.get(), dialog, &shown));
    ASSERT_TRUE(XGetWindowAttributes(display.get(), DefaultRootWindow(display.get()), &screen));
    ASSERT_TRUE(XGetWindowAttributes(display.get(), view, &opener));
    const auto centredOn = [&](int x, int y, int width, int height) {
        return std::abs(x + width / 2 - (shown.x + shown.width / 2)) <= 2 &&
               std::abs(y + height / 2 - (shown.y + shown.height / 2)) <= 2;
    };
    EXPECT_TRUE(centredOn(0, 0, screen.width, screen.height) ||
                centredOn(opener.x, opener.y, opener.width, opener.height))
        << "the dialog lies at " << shown.x << "," << shown.y << " " << shown.width << "x" << shown.height;
    // A close request ends the dialog; the wait then runs the scene window alone.
    const auto closeEnd = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (ShownWindowTitled(display.get(), "Quorvel Object Settings - Ground", host.Id()) &&
           std::chrono::steady_clock::now() < closeEnd) {
        QuorvelTest::SendCloseRequest(display.get(), dialog);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_EQ(0u, ShownWindowTitled(display.get(), "QuorvelMaxHost", host.Id())) << "the blank main window shows";
    ASSERT_TRUE(host.Running()) << errors();
    while (host.Running() && std::chrono::steady_clock::now() < closeEnd + std::chrono::seconds(30)) {
        QuorvelTest::SendCloseRequest(display.get(), view);
        for (int i = 0; i < 10 && host.Running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(0, host.WaitForExit(1)) << errors();
}

}  // namespace
