/*
 * Checks the Win32 file-attribute calls step by step on one temporary file, where the later
 * expectations rest on the changes before them, and then the sign that the caseless comparison
 * _mbsicmp returns for literal pairs.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

#include "TestSupport/TemporaryFolder.h"
#include "Win32/FileAttributes.h"
#include "Win32/MultiByteText.h"

namespace {

TEST(FileAttributesTest, FollowStat) {
    QuorvelTest::TemporaryFolder folder;
    std::string file = folder.Path() + "/file.txt";
    std::ofstream(file) << "x";
    EXPECT_EQ(DWORD(FILE_ATTRIBUTE_DIRECTORY), GetFileAttributesA(folder.Path().c_str()));
    EXPECT_EQ(DWORD(FILE_ATTRIBUTE_ARCHIVE), GetFileAttributesA(file.c_str()));
    EXPECT_EQ(DWORD(INVALID_FILE_ATTRIBUTES), GetFileAttributesA((folder.Path() + "/missing").c_str()));
    EXPECT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(DWORD(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY), GetFileAttributesA(file.c_str()));
    // NORMAL takes the read-only bit away again, and stat looks at the mode itself, so the result
    // does not rest on GetFileAttributesA.
    EXPECT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL));
    struct stat info;
    ASSERT_EQ(0, stat(file.c_str(), &info));
    EXPECT_TRUE(info.st_mode & S_IWUSR);
    EXPECT_FALSE(SetFileAttributesA((folder.Path() + "/missing").c_str(), FILE_ATTRIBUTE_NORMAL));
}

TEST(MultiByteTextTest, ComparesIgnoringCase) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {{"Skin", "skin", 0}, {"abc", "abd", -1}, {"B", "a", 1}, {"", "", 0}, {"ab", "a", 1},
                          {"3DSMAX", "3dsMax", 0}, {"Gr\xC3\xBC\xC3\x9F", "GR\xC3\xBC\xC3\x9F", 0}};
    for (const Case& c : cases) {
        int result = _mbsicmp(reinterpret_cast<const unsigned char*>(c.a), reinterpret_cast<const unsigned char*>(c.b));
        // The size of the result is left open: any positive number becomes 1 and any negative one
        // -1, so 5 for "B" against "a" would pass as 1.
        EXPECT_EQ(c.sign, (result > 0) - (result < 0)) << c.a << " vs " << c.b;
    }
}

}  // namespace
