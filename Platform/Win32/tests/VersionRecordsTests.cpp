/*
 * Checks version records stored in ordinary files and read back through the Win32 version calls. A
 * record is encoded or written to a file, ReadBlock fetches its block with the size call followed
 * by the data call, and VerQueryValueA finds items in that block by path. The returned pointers
 * lead into the block, so it must outlive them. Damaged, repeated and missing records are covered
 * too, as is the process-wide default language.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TestSupport/TemporaryFolder.h"
#include "Win32/VersionRecords.h"

namespace {

using Win32::VersionRecord;

// The block of the file, as a caller of the two file calls receives it.
std::vector<char> ReadBlock(const std::string& path) {
    // Starts at 1 so that the check for 0 proves the call wrote to it.
    DWORD handle = 1;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
    EXPECT_EQ(DWORD(0), handle);
    std::vector<char> block(size);
    if (size) {
        EXPECT_TRUE(GetFileVersionInfoA(path.c_str(), handle, size, block.data()));
    }
    return block;
}

std::string QueryString(const std::vector<char>& block, const std::string& path) {
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), path.c_str(), &value, &length)) return "<none>";
    // length counts the closing NUL, so "3.1.0013" comes with 9 and gives 8 characters. The path
    // must therefore name a string value, whose length is at least 1.
    return std::string(static_cast<const char*>(value), length - 1);
}

VersionRecord CgRecord(const std::string& productVersion) {
    VersionRecord record;
    record.fixedInfo.dwProductVersionMS = 0x00030001;
    record.AddTranslation(0x0409, 1252);
    // The key prefix joins the language and code page in hexadecimal: 0x0409 and 1252, which is
    // 0x04E4, give 040904E4. Changing the translation means changing these keys.
    record.strings = {{"040904E4\\ProductVersion", productVersion}, {"040904E4\\CompanyName", "NVIDIA"}};
    return record;
}

TEST(VersionRecordsTest, WrittenRecordsReadBack) {
    QuorvelTest::TemporaryFolder folder;
    folder.Write("cg.dll", "MZ some library bytes");
    ASSERT_TRUE(Win32::WriteVersionRecord(folder.File("cg.dll"), CgRecord("3.1.0013")));
    const std::vector<char> block = ReadBlock(folder.File("cg.dll"));
    ASSERT_FALSE(block.empty());

    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", &value, &length));
    ASSERT_EQ(UINT(52), length);
    VS_FIXEDFILEINFO fixed;
    // Copied out rather than cast, as a pointer into a block of char need not be aligned for DWORD
    // members.
    std::memcpy(&fixed, value, sizeof fixed);
    EXPECT_EQ(DWORD(VS_FFI_SIGNATURE), fixed.dwSignature);
    EXPECT_EQ(DWORD(0x00030001), fixed.dwProductVersionMS);

    ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length));
    ASSERT_EQ(UINT(4), length);
    // Two little-endian words: 0x0409 is stored as 09 04 and 0x04E4 as E4 04.
    EXPECT_EQ(0, std::memcmp(value, "\x09\x04\xE4\x04", 4));

    EXPECT_EQ("3.1.0013", QueryString(block, "\\StringFileInfo\\040904E4\\ProductVersion"));
    EXPECT_EQ("3.1.0013", QueryString(block, "\\stringfileinfo\\040904e4\\productversion"));
    EXPECT_EQ("NVIDIA", QueryString(block, "\\StringFileInfo\\040904E4\\CompanyName"));
    EXPECT_EQ("<none>", QueryString(block, "\\StringFileInfo\\040904E4\\Comments"));
    EXPECT_EQ("<none>", QueryString(block, "\\StringFileInfo\\040904B0\\ProductVersion"));
    EXPECT_EQ("<none>", QueryString(block, "\\Elsewhere"));

    std::vector<char> small(block.size() - 1);
    EXPECT_FALSE(GetFileVersionInfoA(folder.File("cg.dll").c_str(), 0, DWORD(small.size()), small.data()));
}

TEST(VersionRecordsTest, TheLastValidRecordCounts) {
    QuorvelTest::TemporaryFolder folder;
    folder.Write("cg.dll", "");
    Win32::WriteVersionRecord(folder.File("cg.dll"), CgRecord("2.0"));
    Win32::WriteVersionRecord(folder.File("cg.dll"), CgRecord("3.0"));
    const std::string truncated = Win32::EncodeVersionRecord(CgRecord("4.0"));
    // The 4.0 record lacks its last three bytes and comes after contents that already read as 3.0,
    // so the reader has to pass over it and fall back to those.
    folder.Write("truncated.dll", folder.Read("cg.dll") + truncated.substr(0, truncated.size() - 3));
    EXPECT_EQ("3.0", QueryString(ReadBlock(folder.File("cg.dll")), "\\StringFileInfo\\040904E4\\ProductVersion"));
    EXPECT_EQ("3.0", QueryString(ReadBlock(folder.File("truncated.dll")), "\\StringFileInfo\\040904E4\\ProductVersion"));
}

TEST(VersionRecordsTest, FilesWithoutAValidRecordHaveSizeZero) {
    const std::string good = Win32::EncodeVersionRecord(CgRecord("3.0"));
    std::string unterminated = good;
    unterminated.back() = 'x';
    std::string badFixedLength = good;
    // 51 is one short of the 52 bytes of VS_FIXEDFILEINFO, and a length that does not match voids
    // the whole record.
    badFixedLength[20] = 51;
    std::string overlong = good;
    overlong[16 + 1] = char(0x7F);
    const std::vector<std::string> contents = {"",
                                               "MZ plain library",
                                               good.substr(0, 16),
                                               good.substr(0, good.size() - 1),
                                               unterminated,
                                               badFixedLength,
                                               overlong,
                                               std::string(Win32::kVersionRecordMark, 16) + std::string(8, '\0')};
    QuorvelTest::TemporaryFolder folder;
    for (std::size_t i = 0; i < contents.size(); ++i) {
        folder.Write("file.dll", contents[i]);
        DWORD handle = 0;
        EXPECT_EQ(DWORD(0), GetFileVersionInfoSizeA(folder.File("file.dll").c_str(), &handle)) << "case " << i;
        char block[64];
        EXPECT_FALSE(GetFileVersionInfoA(folder.File("file.dll").c_str(), 0, sizeof block, block)) << "case " << i;
    }
    DWORD handle = 0;
    EXPECT_EQ(DWORD(0), GetFileVersionInfoSizeA(folder.File("missing.dll").c_str(), &handle));
    EXPECT_EQ(DWORD(0), GetFileVersionInfoSizeA(folder.Path().c_str(), &handle));
}

TEST(VersionRecordsTest, OddTranslationLengthsAreKeptAsStored) {
    VersionRecord record;
    record.hasFixedInfo = false;
    // Six bytes hold one whole language and code page pair, 0409 04B0, and a lone language word
    // 0407; the query must report 6, without rounding to 4 or 8.
    record.translations = std::string("\x09\x04\xB0\x04\x07\x04", 6);
    QuorvelTest::TemporaryFolder folder;
    folder.Write("odd.dll", Win32::EncodeVersionRecord(record));
    const std::vector<char> block = ReadBlock(folder.File("odd.dll"));
    void* value = nullptr;
    UINT length = 0;
    EXPECT_FALSE(VerQueryValueA(block.data(), "\\", &value, &length));
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length));
    EXPECT_EQ(UINT(6), length);
}

TEST(VersionRecordsTest, EveryBuiltBinaryCarriesTheProjectVersion) {
    // On Linux this is the running test program itself, so the build must have put a record into
    // it.
    const std::vector<char> block = ReadBlock("/proc/self/exe");
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(QUORVEL_PROJECT_VERSION, QueryString(block, "\\StringFileInfo\\040904B0\\ProductVersion"));
    EXPECT_EQ(QUORVEL_PROJECT_VERSION, QueryString(block, "\\StringFileInfo\\040904B0\\FileVersion"));
    EXPECT_EQ("Quorvel", QueryString(block, "\\StringFileInfo\\040904B0\\ProductName"));
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", &value, &length));
    VS_FIXEDFILEINFO fixed;
    std::memcpy(&fixed, value, sizeof fixed);
    EXPECT_EQ(DWORD(VS_FFI_SIGNATURE), fixed.dwSignature);
    // Major and minor are the high and low words of the MS half, the third number the high word of
    // the LS half: 0x00030001 and 0x00020000 give 3.1.2.
    const std::string fromFixed = std::to_string(fixed.dwProductVersionMS >> 16) + "." +
                                  std::to_string(fixed.dwProductVersionMS & 0xFFFF) + "." +
                                  std::to_string(fixed.dwProductVersionLS >> 16);
    // rfind with position 0 is a prefix test, so the project version may carry more after the
    // three numbers.
    EXPECT_EQ(0, std::string(QUORVEL_PROJECT_VERSION).rfind(fromFixed, 0)) << fromFixed;
}

TEST(VersionRecordsTest, UserLanguageIsUsEnglishUnlessChosen) {
    EXPECT_EQ(LANGID(0x0409), GetUserDefaultLangID());
    Win32::SetUserDefaultLangID(0x040C);
    EXPECT_EQ(LANGID(0x040C), GetUserDefaultLangID());
    // The language is held for the process, so it is put back for tests that run later.
    Win32::SetUserDefaultLangID(0x0409);
}

}  // namespace
