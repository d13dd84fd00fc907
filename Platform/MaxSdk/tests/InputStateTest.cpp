/*
 * Checks the input and viewport side of the host through free functions, without a scene. The key
 * source, the cursor hook and the user interface record are reached through free functions and
 * outlive a single test. So each test sets up what it needs, makes the calls, and puts the state
 * back before it ends.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Win32.h"

namespace {

TEST(InputState, KeysComeFromTheInstalledSourceAndAreUpWithout) {
    EXPECT_EQ(0, GetAsyncKeyState('W'));
    std::set<int> down = {'W', VK_PRIOR};
    MaxSdk::SetKeyStateSource([&](int key) { return down.count(key) != 0; });
    EXPECT_NE(0, GetAsyncKeyState('W') & 0x8000);
    EXPECT_NE(0, GetAsyncKeyState(VK_PRIOR));
    EXPECT_EQ(0, GetAsyncKeyState('S'));
    // The source captures `down` by reference, so it has to be removed before the set goes out of
    // scope.
    MaxSdk::SetKeyStateSource(nullptr);
    EXPECT_EQ(0, GetAsyncKeyState('W'));
}

// As Win32 counts: shown while the count is at least 0; the hook hears only the changes.
TEST(InputState, CursorDisplayCountsAndTellsTheHookOfEachChange) {
    std::vector<bool> changes;
    MaxSdk::SetCursorDisplayHook([&](bool shown) { changes.push_back(shown); });
    const int start = MaxSdk::GetCursorDisplayCount();
    ASSERT_EQ(0, start);
    EXPECT_EQ(-1, ShowCursor(FALSE));
    EXPECT_EQ(-2, ShowCursor(FALSE));
    EXPECT_EQ(-1, ShowCursor(TRUE));
    EXPECT_EQ(0, ShowCursor(TRUE));
    EXPECT_EQ(1, ShowCursor(TRUE));
    EXPECT_EQ(0, ShowCursor(FALSE));
    // Of the six calls two cross the border: 0 to -1 hides and -1 to 0 shows. The steps to -2 and
    // to 1 stay on their side and report nothing.
    EXPECT_EQ((std::vector<bool>{false, true}), changes);
    MaxSdk::SetCursorDisplayHook(nullptr);
}

TEST(InputState, ExtendedViewportActivationAndMenusAreRecorded) {
    MaxSdk::UserInterface().Clear();
    int a = 0, b = 0;
    HWND first = reinterpret_cast<HWND>(&a);
    HWND second = reinterpret_cast<HWND>(&b);
    GetCOREInterface()->MakeExtendedViewportActive(first);
    GetCOREInterface()->MakeExtendedViewportActive(second);
    POINT point;
    point.x = 3;
    point.y = 4;
    GetCOREInterface()->PutUpViewMenu(second, point);
    const MaxSdk::UserInterfaceRecord& record = MaxSdk::UserInterface();
    EXPECT_EQ((std::vector<HWND>{first, second}), record.activatedViewports);
    ASSERT_EQ(1u, record.viewMenus.size());
    EXPECT_EQ(second, record.viewMenus[0].window);
    EXPECT_EQ(3, record.viewMenus[0].point.x);
    EXPECT_EQ(4, record.viewMenus[0].point.y);
    MaxSdk::UserInterface().Clear();
    EXPECT_TRUE(MaxSdk::UserInterface().activatedViewports.empty());
}

}  // namespace
