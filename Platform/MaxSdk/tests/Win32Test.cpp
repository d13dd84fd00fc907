#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

#include "MaxSdk/HostRecorder.h"
#include "MaxSdk/Win32.h"
#include "TestSupport/TemporaryFolder.h"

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

TEST(Win32Test, FileAttributesFollowStat) {
    QuorvelTest::TemporaryFolder folder;
    std::string file = folder.Path() + "/file.txt";
    std::ofstream(file) << "x";
    EXPECT_EQ(DWORD(FILE_ATTRIBUTE_DIRECTORY), GetFileAttributesA(folder.Path().c_str()));
    EXPECT_EQ(DWORD(FILE_ATTRIBUTE_ARCHIVE), GetFileAttributesA(file.c_str()));
    EXPECT_EQ(DWORD(INVALID_FILE_ATTRIBUTES), GetFileAttributesA((folder.Path() + "/missing").c_str()));
    EXPECT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(DWORD(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY), GetFileAttributesA(file.c_str()));
    EXPECT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL));
    struct stat info;
    ASSERT_EQ(0, stat(file.c_str(), &info));
    EXPECT_TRUE(info.st_mode & S_IWUSR);
    EXPECT_FALSE(SetFileAttributesA((folder.Path() + "/missing").c_str(), FILE_ATTRIBUTE_NORMAL));
}

TEST(Win32Test, RuntimeTextHelpers) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {{"Skin", "skin", 0}, {"abc", "abd", -1}, {"B", "a", 1}, {"", "", 0}, {"ab", "a", 1}};
    for (const Case& c : cases) {
        int result = _mbsicmp(reinterpret_cast<const unsigned char*>(c.a), reinterpret_cast<const unsigned char*>(c.b));
        EXPECT_EQ(c.sign, (result > 0) - (result < 0)) << c.a << " vs " << c.b;
    }
    EXPECT_TRUE(_ismbcspace(' '));
    EXPECT_TRUE(_ismbcspace('\t'));
    EXPECT_FALSE(_ismbcspace('x'));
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
