// Needs an X display (Xvfb in CI).
#include "TestSupport/XWindows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <unistd.h>

// A window destroyed before the search reaches it, as a program's short-lived windows are: the search
// finds nothing and the test goes on (Xlib's default handler would have ended it).
TEST(XWindows, AWindowThatVanishedIsSkipped)
{
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_TRUE(display) << "the test needs an X display";
    const Window root = DefaultRootWindow(display.get());
    const Window window = XCreateSimpleWindow(display.get(), root, 0, 0, 10, 10, 0, 0, 0);
    XStoreName(display.get(), window, "Vanishing");
    XSync(display.get(), False);
    EXPECT_EQ(window, QuorvelTest::FindWindowTitled(display.get(), root, "Vanishing", false));
    XDestroyWindow(display.get(), window);
    XSync(display.get(), False);
    EXPECT_EQ(0u, QuorvelTest::FindWindowTitled(display.get(), window, "Vanishing", true));
}

// Tests side by side on one display can show windows of one title: with a process, only that
// process's window is found.
TEST(XWindows, AProcessFindsOnlyItsOwnWindowOfATitle)
{
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_TRUE(display) << "the test needs an X display";
    const Window root = DefaultRootWindow(display.get());
    const Window window = XCreateSimpleWindow(display.get(), root, 0, 0, 10, 10, 0, 0, 0);
    XStoreName(display.get(), window, "Shared Title");
    const long process = getpid();
    XChangeProperty(display.get(), window, XInternAtom(display.get(), "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&process), 1);
    XSync(display.get(), False);
    EXPECT_EQ(process, QuorvelTest::WindowProcess(display.get(), window));
    EXPECT_EQ(window, QuorvelTest::FindWindowTitled(display.get(), root, "Shared Title", false, process));
    EXPECT_EQ(0u, QuorvelTest::FindWindowTitled(display.get(), root, "Shared Title", false, process + 1));
    EXPECT_EQ(window, QuorvelTest::FindWindowTitled(display.get(), root, "Shared Title", false));
    XDestroyWindow(display.get(), window);
    XSync(display.get(), False);
}

// The suite shares one X server among test programs that start and end all the time. A server that
// resets when its last client leaves drops every client still connecting at that moment, so under
// parallel load a test now and then fails to open the display. Whatever a client leaves on the server
// (here an atom) outlives it only on a server that does not reset.
TEST(XWindows, TheServerKeepsItsStateWhenItsLastClientLeaves)
{
    const std::string name = "QUORVEL_RESET_PROBE_" + std::to_string(getpid());
    {
        std::unique_ptr<Display, int (*)(Display*)> first(XOpenDisplay(nullptr), XCloseDisplay);
        ASSERT_TRUE(first) << "the test needs an X display";
        ASSERT_NE(static_cast<Atom>(None), XInternAtom(first.get(), name.c_str(), False));
        XSync(first.get(), False);
    }
    std::unique_ptr<Display, int (*)(Display*)> second(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_TRUE(second) << "the display refused a client right after another left";
    EXPECT_NE(static_cast<Atom>(None), XInternAtom(second.get(), name.c_str(), True))
        << "the X server reset when its last client left: start it with -noreset";
}
