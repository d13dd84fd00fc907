// Needs an X display (Xvfb in CI).
#include "TestSupport/XWindows.h"

#include <gtest/gtest.h>

#include <memory>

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
