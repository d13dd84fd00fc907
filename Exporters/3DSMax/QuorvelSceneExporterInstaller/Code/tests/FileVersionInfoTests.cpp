// Reading version resources: the translation rules, the strings, product version order, and the
// record the build put into the installer.
#include <gtest/gtest.h>

#include "Installer/FileVersionInfo.h"
#include "TestSupport/TemporaryFolder.h"

namespace {

using Quorvel::ChooseTranslation;
using Quorvel::CompareProductVersions;
using Quorvel::FileVersionInfo;
using Quorvel::Translation;

// ChooseTranslation returns an index into the list. A LANGID holds the primary language in its low
// ten bits and the sublanguage above them, so 0x0C07 and 0x0407 share primary language 0x07 and
// differ only in sublanguage. Each rule runs over the whole list before the next weaker rule gets
// a turn: in the second row the exact match at index 1 beats the primary match at index 0.
TEST(FileVersionInfoTest, TranslationRulesScanFromTheFirstEntryEachTime) {
    struct Case {
        std::vector<WORD> languages;
        LANGID user;
        // An empty list also gives 0, so a caller must check that the list has an entry before
        // using the index.
        std::size_t chosen;
    };
    const Case cases[] = {
        {{0x0407, 0x0409}, 0x0409, 1},          // the same language
        {{0x0C07, 0x0407}, 0x0407, 1},          // the same language before the same primary language
        {{0x0409}, 0x0809, 0},                  // same primary language: UK user, US text
        {{0x0C07, 0x0807}, 0x0407, 0},          // the first of the same primary language
        {{0x0407, 0x0000}, 0x040C, 1},          // language neutral
        {{0x0407, 0x0C00}, 0x040C, 1},          // primary language neutral
        {{0x0407, 0x0809, 0x0009}, 0x040C, 2},  // English without sublanguage before any English
        {{0x0407, 0x0409}, 0x040C, 1},          // any English: German and US text for a French user
        {{0x0407, 0x0410}, 0x040C, 0},          // otherwise the first
        {{}, 0x0409, 0},
    };
    for (const Case& c : cases) {
        std::vector<Translation> translations;
        // The code page is the same throughout, so only the language can decide the outcome.
        for (WORD language : c.languages) translations.push_back({language, 1200});
        EXPECT_EQ(c.chosen, ChooseTranslation(translations, c.user)) << "user " << std::hex << c.user;
    }
}

class VersionFileTest : public ::testing::Test {
protected:
    // The file's own bytes carry no version data; that comes from the record attached to its path.
    // The full path is returned so that it can go straight into LoadFromFile.
    std::string WriteFile(const std::string& name, const Win32::VersionRecord& record) {
        folder.Write(name, "binary");
        Win32::WriteVersionRecord(folder.File(name), record);
        return folder.File(name);
    }
    // The user language is shared by the whole process, so it is put back here, or a later test
    // would choose its translation by the language this one left behind.
    void TearDown() override { Win32::SetUserDefaultLangID(0x0409); }
    QuorvelTest::TemporaryFolder folder;
};

TEST_F(VersionFileTest, StringsComeFromTheChosenTranslation) {
    Win32::VersionRecord record;
    record.fixedInfo.dwFileVersionMS = 0x00030000;
    record.AddTranslation(0x0407, 1252);
    record.AddTranslation(0x0409, 1252);
    // Each key starts with the language and the code page as four hex digits each: 0x0407 and
    // 1252, which is 0x04E4, make "040704E4".
    record.strings = {{"040704E4\\ProductVersion", "3,0"},
                      {"040704E4\\Comments", "Kommentar"},
                      {"040904E4\\ProductVersion", "3.0"},
                      {"040904E4\\CompanyName", "NVIDIA"}};
    const std::string file = WriteFile("cg.dll", record);
    // A French user matches neither entry, so the "any English" rule picks 0x0409. The German-only
    // Comments string therefore comes back empty.
    Win32::SetUserDefaultLangID(0x040C);
    FileVersionInfo info;
    info.Reset();
    ASSERT_TRUE(info.LoadFromFile(file));
    EXPECT_EQ(DWORD(0x00030000), info.fixedInfo.dwFileVersionMS);
    EXPECT_EQ("3.0", info.GetString(FileVersionInfo::ProductVersion));
    EXPECT_EQ("NVIDIA", info.GetString(FileVersionInfo::CompanyName));
    EXPECT_EQ("", info.GetString(FileVersionInfo::Comments));

    // The same object is loaded again without Reset, so the German strings are laid over the US
    // ones.
    Win32::SetUserDefaultLangID(0x0407);
    ASSERT_TRUE(info.LoadFromFile(file));
    EXPECT_EQ("3,0", info.GetString(FileVersionInfo::ProductVersion));
    EXPECT_EQ("Kommentar", info.GetString(FileVersionInfo::Comments));
    // A string the chosen translation lacks keeps the value it had.
    EXPECT_EQ("NVIDIA", info.GetString(FileVersionInfo::CompanyName));
    // Reset clears the strings and the fixed info together, which makes it the call needed before
    // reusing an object for an unrelated file.
    info.Reset();
    EXPECT_EQ("", info.GetString(FileVersionInfo::CompanyName));
    EXPECT_EQ(DWORD(0), info.fixedInfo.dwSignature);
}

TEST_F(VersionFileTest, ResourcesWithoutUsableTranslationsGiveNoStrings) {
    struct Case {
        std::string translations;
        const char* productVersion;
    };
    // A translation entry takes four bytes, language then code page, low byte first. Two bytes
    // hold no whole entry, so no string is found. Six and seven bytes hold one whole entry, 0x0409
    // with 0x04B0, and the leftover bytes are ignored.
    const Case cases[] = {{"", ""},
                          {std::string("\x09\x04", 2), ""},
                          {std::string("\x09\x04\xB0\x04\x07\x04", 6), "1.0"},
                          {std::string("\x09\x04\xB0\x04\x07\x04\xB0", 7), "1.0"}};
    for (const Case& c : cases) {
        Win32::VersionRecord record;
        // A record without fixed info still loads successfully; the signature staying 0 is how a
        // caller can tell.
        record.hasFixedInfo = false;
        record.translations = c.translations;
        record.strings = {{"040904B0\\ProductVersion", "1.0"}};
        FileVersionInfo info;
        EXPECT_TRUE(info.LoadFromFile(WriteFile("odd.dll", record)));
        EXPECT_EQ(c.productVersion, info.GetString(FileVersionInfo::ProductVersion)) << c.translations.size();
        EXPECT_EQ(DWORD(0), info.fixedInfo.dwSignature);
    }
    folder.Write("plain.dll", "no record");
    FileVersionInfo info;
    EXPECT_FALSE(info.LoadFromFile(folder.File("plain.dll")));
    // Passing a size directly does not get round the missing record: Load fails as LoadFromFile
    // does.
    EXPECT_FALSE(info.Load(folder.File("plain.dll"), 0, 64));
}

// Parts are compared as numbers, so "10.0" is above "9.0" although it sorts lower as text, and
// "0016" equals "16". Missing or empty parts count as 0, which makes "" equal to "0" and "1..2"
// equal to "1.0.2". Text after a number ranks above no text. The twenty-digit parts do not fit in
// 64 bits, yet must still differ in their last digit.
TEST(ProductVersionTest, ComparesPartByPartAsNumbers) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    const Case cases[] = {{"10.0", "9.0", 1},         {"1.0", "1.0.0", 0},       {"1.0.1", "1.0", 1},
                          {"3.0.0016", "3.0.16", 0},  {"3.1.0013", "3.0.0016", 1}, {"", "0", 0},
                          {"", "0.1", -1},            {"2.0 beta", "2.0", 1},     {"2.0a", "2.0b", -1},
                          {"99999999999999999999.1", "99999999999999999998.9", 1}, {"1..2", "1.0.2", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.order, CompareProductVersions(c.a, c.b)) << c.a << " vs " << c.b;
        // Swapping the arguments must exactly negate the result, so the function has to return -1,
        // 0 or 1 and not just any signed value.
        EXPECT_EQ(-c.order, CompareProductVersions(c.b, c.a)) << c.b << " vs " << c.a;
    }
}

TEST(FileVersionInfoTest, TheInstallerCarriesTheProjectVersion) {
    FileVersionInfo info;
    // This reads the built installer program itself, so it has to exist in the binary folder
    // before the test runs.
    ASSERT_TRUE(info.LoadFromFile(QUORVEL_BINARY_DIR "/bin/QuorvelSceneExporterInstaller"));
    EXPECT_EQ(QUORVEL_PROJECT_VERSION, info.GetString(FileVersionInfo::ProductVersion));
    EXPECT_EQ(QUORVEL_PROJECT_VERSION, info.GetString(FileVersionInfo::FileVersion));
    EXPECT_EQ("Quorvel", info.GetString(FileVersionInfo::ProductName));
    EXPECT_EQ(DWORD(VS_FFI_SIGNATURE), info.fixedInfo.dwSignature);
}

}  // namespace
