#include <gtest/gtest.h>

#include "MaxSdk/HostRecorder.h"
#include "MaxSdk/Win32.h"

namespace {

// With no person at the host, each box is printed and takes the answer Enter would give.
TEST(UnattendedPrompts, MessageBoxesArePrintedAndTakeTheirDefaultAnswer) {
    struct Case {
        UINT type;
        int answer;
    };
    const Case cases[] = {{MB_OK | MB_ICONEXCLAMATION, IDOK}, {MB_OKCANCEL, IDOK}, {MB_YESNO, IDYES},
                          {MB_YESNO | MB_DEFBUTTON2, IDNO}};
    MaxSdk::SetMessageBoxAnswer(IDCANCEL);
    MaxSdk::SetUnattended(true);
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(c.answer, MessageBox(nullptr, "The text.", "Quorvel Error", c.type));
        EXPECT_EQ("Quorvel Error: The text.\n", testing::internal::GetCapturedStderr());
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(IDCANCEL, MaxSdk::CancelFileDialog("Export Scene"));
    EXPECT_EQ("file dialog 'Export Scene' cancelled\n", testing::internal::GetCapturedStderr());
    MaxSdk::SetUnattended(false);
    // A host with a person (or a test) answers as scripted again.
    EXPECT_EQ(IDCANCEL, MessageBox(nullptr, "x", "y", MB_OK));
    MaxSdk::SetMessageBoxAnswer(IDOK);
    MaxSdk::Recorder().Clear();
}

}  // namespace
