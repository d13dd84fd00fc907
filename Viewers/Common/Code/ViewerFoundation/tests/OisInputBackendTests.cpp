// The real input library on an X window: devices are created without grabbing the desktop's
// keyboard and mouse, captured, and released again.

#include "ViewerFoundation/DeviceCheckers.h"
#include "ViewerFoundation/InputSystem.h"

#include <gtest/gtest.h>

// Last, and without its None macro, which would clash with names above.
#include <X11/Xlib.h>
#undef None

namespace
{
    using Quorvel::InputSystem;

    class XWindow
    {
    public:
        XWindow()
        {
            display = XOpenDisplay(nullptr);
            if (display == nullptr)
                return;
            window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 320, 240, 0, 0, 0);
            XMapWindow(display, window);
            XSync(display, False);
        }
        ~XWindow()
        {
            if (display == nullptr)
                return;
            XDestroyWindow(display, window);
            XCloseDisplay(display);
        }
        XWindow(const XWindow&) = delete;
        XWindow& operator=(const XWindow&) = delete;

        Display* display = nullptr;
        Window window = 0;
    };

    TEST(OisInputBackend, CapturesKeyboardAndMouseOfAnXWindowWithoutGrabbingThem)
    {
        XWindow window;
        if (window.display == nullptr)
            GTEST_SKIP() << "no X display";

        InputSystem& input = InputSystem::GetInstance();
        input.Initialize(static_cast<std::size_t>(window.window), InputSystem::AllDevices, 7);
        ASSERT_TRUE(input.IsInitialized());
        EXPECT_NE(input.keyboard.GetDevice(), nullptr);
        EXPECT_NE(input.mouse.GetDevice(), nullptr);

        // Another client can still grab the keyboard: ours is shared, not exclusive.
        EXPECT_EQ(XGrabKeyboard(window.display, window.window, False, GrabModeAsync, GrabModeAsync, CurrentTime),
                  GrabSuccess);
        XUngrabKeyboard(window.display, CurrentTime);

        for (int frame = 0; frame < 3; ++frame)
            EXPECT_TRUE(input.Update());
        EXPECT_FALSE(input.keyboard.PressedKey(OIS::KC_W));
        EXPECT_EQ(Quorvel::PressedDeviceChecker::instance.GetKeyboardKey(input.keyboard), 0);
        EXPECT_EQ(Quorvel::PressedDeviceChecker::instance.GetMouseButton(input.mouse), -1);

        input.Destroy();
        EXPECT_FALSE(input.IsInitialized());
        EXPECT_EQ(input.keyboard.GetDevice(), nullptr);
        EXPECT_EQ(input.mouse.GetDevice(), nullptr);
    }
}
