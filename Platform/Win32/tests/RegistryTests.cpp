/*
 * Drives the registry calls against XML files: a test writes its contents into a temporary folder,
 * names the file in QUORVEL_REGISTRY and then opens, enumerates and queries keys. The variable
 * must be set before the first key is opened. Some tests share one sample registry, while others
 * bring over-long names or unusable files.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TestSupport/TemporaryFolder.h"
#include "Win32/Registry.h"

namespace {

const char* const kRegistry = R"(<registry>
  <key name="SOFTWARE">
    <key name="Autodesk">
      <key name="3DSMAX">
        <key name="13.0">
          <key name="MAX-1:409"><value name="Installdir">/opt/max2011/</value></key>
          <key name="max-2:407"/>
        </key>
      </key>
      <key name="3dsMaxDesign"/>
    </key>
    <key name="Other">
      <value name="Count" type="REG_DWORD">3</value>
      <value name="Empty"></value>
    </key>
  </key>
</registry>
)";

class RegistryTest : public ::testing::Test {
protected:
    // Repeated calls rewrite the same path, so a test that calls this in a loop relies on the
    // reader noticing new contents under an unchanged name.
    void UseRegistry(const std::string& contents) {
        folder.Write("registry.xml", contents);
        ::setenv("QUORVEL_REGISTRY", folder.File("registry.xml").c_str(), 1);
    }
    // The variable belongs to the whole process and would otherwise lead the next test to this
    // test's file.
    void TearDown() override { ::unsetenv("QUORVEL_REGISTRY"); }

    // The subkey names of the key, in enumeration order; empty when it cannot be opened.
    static std::vector<std::string> Subkeys(const char* path) {
        std::vector<std::string> names;
        HKEY key = nullptr;
        // An unopened key and one without subkeys both give an empty list, so a test that must
        // tell them apart has to check the error code itself.
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return names;
        char name[1024];
        LONG result;
        DWORD index = 0;
        while ((result = RegEnumKeyA(key, index++, name, sizeof name)) == ERROR_SUCCESS) names.push_back(name);
        // Any error ends the loop; this tells the normal end of the list from a failure such as a
        // name too long for the buffer.
        EXPECT_EQ(ERROR_NO_MORE_ITEMS, result);
        RegCloseKey(key);
        return names;
    }

    QuorvelTest::TemporaryFolder folder;
};

TEST_F(RegistryTest, KeysOpenIgnoringCaseAndEnumerateAsStored) {
    UseRegistry(kRegistry);
    struct Case {
        const char* path;
        std::vector<std::string> subkeys;
    };
    // A trailing backslash is accepted, the empty path stands for the root itself, and the names
    // come back in stored case and file order whatever case the path used.
    const Case cases[] = {
        {"Software\\Autodesk\\", {"3DSMAX", "3dsMaxDesign"}},
        {"software\\autodesk\\3dsmax\\13.0", {"MAX-1:409", "max-2:407"}},
        {"SOFTWARE", {"Autodesk", "Other"}},
        {"", {"SOFTWARE"}},
        {"Software\\Autodesk\\3dsMax\\12.0", {}},
        {"Software\\Nothing", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.subkeys, Subkeys(c.path)) << c.path;
    HKEY key = nullptr;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Nothing", 0, KEY_READ, &key));
    EXPECT_EQ(nullptr, key);
}

TEST_F(RegistryTest, ValuesKeepTheirTypeAndEndInNul) {
    UseRegistry(kRegistry);
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Autodesk\\3dsMax\\13.0\\MAX-1:409", 0,
                                           KEY_READ, &key));
    char buffer[1024];
    DWORD type = 0, size = sizeof buffer;
    ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "INSTALLDIR", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size));
    EXPECT_EQ(DWORD(REG_SZ), type);
    EXPECT_EQ(std::string("/opt/max2011/"), buffer);
    EXPECT_EQ(DWORD(sizeof "/opt/max2011/"), size);
    // The text has 13 characters, 14 bytes with its NUL, so 5 bytes are too few; the failed call
    // still puts the needed 14 into size.
    size = 5;
    EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueExA(key, "Installdir", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size));
    EXPECT_EQ(DWORD(sizeof "/opt/max2011/"), size);
    // size is both input and output, so it must be set back to the capacity before the next call.
    size = sizeof buffer;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExA(key, "Missing", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size));
    RegCloseKey(key);

    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Other", 0, KEY_READ, &key));
    size = sizeof buffer;
    ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "Count", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size));
    EXPECT_EQ(DWORD(REG_DWORD), type);
    size = sizeof buffer;
    ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "Empty", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size));
    EXPECT_EQ(DWORD(1), size);
    EXPECT_EQ('\0', buffer[0]);
    RegCloseKey(key);
}

TEST_F(RegistryTest, LongNamesAndValuesDoNotFitTheirBuffers) {
    const std::string longName(1100, 'k'), longValue(1100, 'v');
    UseRegistry("<registry><key name=\"Long\"><key name=\"" + longName + "\"/><value name=\"Text\">" + longValue +
                "</value></key></registry>");
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Long", 0, KEY_READ, &key));
    char buffer[1024];
    EXPECT_EQ(ERROR_MORE_DATA, RegEnumKeyA(key, 0, buffer, sizeof buffer));
    DWORD type = 0, size = sizeof buffer;
    EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueExA(key, "Text", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size));
    EXPECT_EQ(DWORD(1101), size);
    RegCloseKey(key);
}

TEST_F(RegistryTest, NoUsableFileMeansNoKeys) {
    struct Case {
        const char* contents;
        bool reported;
    };
    // One bad element rejects the whole file: with the unknown type REG_WHAT even the well-formed
    // key Software disappears. The bare registry element is valid and merely empty, so nothing is
    // reported.
    const Case cases[] = {{"not xml at all", true},
                          {"<other><key name=\"Software\"/></other>", true},
                          {"<registry><key><key name=\"x\"/></key></registry>", true},
                          {"<registry><key name=\"Software\"><value name=\"v\" type=\"REG_WHAT\"/></key></registry>", true},
                          {"<registry><item name=\"Software\"/></registry>", true},
                          {"<registry/>", false}};
    for (const Case& c : cases) {
        UseRegistry(c.contents);
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(Subkeys("").empty()) << c.contents;
        // The second lookup must stay silent: one newline for both shows that bad contents are
        // reported once, not at every lookup.
        EXPECT_TRUE(Subkeys("").empty()) << c.contents;
        const std::string output = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.reported ? 1 : 0, std::count(output.begin(), output.end(), '\n')) << c.contents << ": " << output;
    }
    ::setenv("QUORVEL_REGISTRY", folder.File("missing.xml").c_str(), 1);
    // A missing file, a folder in place of a file and an unset variable must all look like an
    // empty registry.
    EXPECT_TRUE(Subkeys("").empty());
    ::setenv("QUORVEL_REGISTRY", folder.Path().c_str(), 1);
    EXPECT_TRUE(Subkeys("").empty());
    ::unsetenv("QUORVEL_REGISTRY");
    EXPECT_TRUE(Subkeys("").empty());
}

}  // namespace
