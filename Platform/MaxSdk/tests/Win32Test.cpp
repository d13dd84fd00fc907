/*
 * Checks a few Win32 calls: locks, character classes and message boxes that answer from a script
 * instead of waiting for a click. The recorder and the scripted answer are shared state, so the
 * message box test clears the one first and sets the other back to IDOK after use.
 */
#include <gtest/gtest.h>

#include "MaxSdk/HostRecorder.h"
#include "MaxSdk/Win32.h"

namespace {

TEST(Win32Test, CriticalSectionsAreRecursive) {
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    EnterCriticalSection(&section);
    EnterCriticalSection(&section);  // the same thread again: no deadlock
    LeaveCriticalSection(&section);
    LeaveCriticalSection(&section);
    DeleteCriticalSection(&section);
    EXPECT_EQ(nullptr, section.mutex);
}

TEST(Win32Test, RuntimeTextHelpers) {
    EXPECT_TRUE(_ismbcspace(' '));
    EXPECT_TRUE(_ismbcspace('\t'));
    EXPECT_FALSE(_ismbcspace('x'));
    // 0xA0 is the no-break space in Latin-1 code pages, and it must not count as a space here.
    EXPECT_FALSE(_ismbcspace(0xA0));
}

TEST(Win32Test, MessageBoxesAreRecordedAndAnsweredAsScripted) {
    MaxSdk::Recorder().Clear();
    EXPECT_EQ(IDOK, MessageBox(nullptr, "Export finished", "Quorvel", MB_OK | MB_ICONINFORMATION));
    MaxSdk::SetMessageBoxAnswer(IDNO);
    EXPECT_EQ(IDNO, MessageBox(nullptr, "Overwrite?", "Quorvel", MB_YESNO));
    MaxSdk::SetMessageBoxAnswer(IDOK);
    ASSERT_EQ(2u, MaxSdk::Recorder().messageBoxes.size());
    EXPECT_EQ("Export finished", MaxSdk::Recorder().messageBoxes[0].text);
    EXPECT_EQ(UINT(MB_OK | MB_ICONINFORMATION), MaxSdk::Recorder().messageBoxes[0].type);
}

}  // namespace
