// The context's file operations and command runs: one message each, and failures made with what root
// cannot override (a folder for a file, a missing source, a missing program).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "TestSupport/FileEnvironment.h"
#include "Installer/InstallationContext.h"
#include "InstallerMachine.h"
#include "TestSupport/TemporaryFolder.h"
#include "Win32/VersionRecords.h"

namespace {

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxApplication);

using Quorvel::InstallationContext;

// GoogleTest makes a new fixture for each test, so every test starts with its own temporary
// folder.
class FileOperationsTest : public ::testing::Test {
protected:
    // The text of the only message recorded.
    static std::string OnlyMessage(const InstallationContext& context) {
        // A failed expectation does not stop the test, so the empty tree is handled below before
        // back() is called.
        EXPECT_EQ(1, context.messageCount);
        return context.root.children.empty() ? "" : context.root.children.back()->text;
    }
    // Writes a file with a version record. The string key repeats the translation in hexadecimal:
    // 0x0409 is "0409", and 1200 is 0x04B0. The contents include the version, which lets a test
    // see from the text which file is in place.
    std::string WriteVersioned(const std::string& name, const std::string& productVersion) {
        folder.Write(name, "library " + productVersion);
        Win32::VersionRecord record;
        record.AddTranslation(0x0409, 1200);
        record.strings = {{"040904B0\\ProductVersion", productVersion}};
        Win32::WriteVersionRecord(folder.File(name), record);
        return folder.File(name);
    }
    QuorvelTest::TemporaryFolder folder;
};

// Covers one successful copy over a write-protected file and three that must fail, each with
// exactly one message.
TEST_F(FileOperationsTest, CopiesReplaceReadOnlyTargetsButNeverFolders) {
    folder.Write("source", "new contents");
    folder.Write("target", "old contents");
    ::chmod(folder.File("target").c_str(), 0444);
    InstallationContext context;
    EXPECT_TRUE(context.CopyFileLogged(folder.File("source"), folder.File("target")));
    EXPECT_EQ("Copied '" + folder.File("source") + "' to '" + folder.File("target") + "'.", OnlyMessage(context));
    EXPECT_EQ("new contents", folder.Read("target"));
    struct stat info;
    ASSERT_EQ(0, ::stat(folder.File("target").c_str(), &info));
    // Reading the mode afterwards shows that the target can be written by its owner again, not
    // merely that its contents changed.
    EXPECT_TRUE(info.st_mode & S_IWUSR) << "the read-only attribute was cleared";

    struct Case {
        std::string source;
        std::string target;
    };
    folder.Write("folder/inside", "x");
    // In turn: a folder where the target file should go, a source that does not exist, and a
    // target inside a folder that does not exist.
    const Case failures[] = {{folder.File("source"), folder.File("folder")},
                             {folder.File("missing"), folder.File("copy")},
                             {folder.File("source"), folder.File("no-folder/copy")}};
    for (const Case& c : failures) {
        // A new context per case, so that the message count and the error flag belong to this copy
        // alone.
        InstallationContext failing;
        EXPECT_FALSE(failing.CopyFileLogged(c.source, c.target));
        EXPECT_EQ("Failure: Could not copy file '" + c.source + "'.", OnlyMessage(failing));
        EXPECT_TRUE(failing.errorFlag);
    }
    // The refused copies must leave the folder's contents untouched and create no file at the
    // missing source's target.
    EXPECT_EQ("x", folder.Read("folder/inside"));
    EXPECT_FALSE(std::ifstream(folder.File("copy")).good());
}

// Each row sets up an installed file and a package, copies one over the other, and checks the
// return value, the message and the resulting contents.
TEST_F(FileOperationsTest, VersionedCopiesReplaceOnlyOlderFiles) {
    struct Case {
        const char* installed;  // nullptr: no file there; "": a file without a version record
        const char* package;
        bool replaced;
        const char* message;
    };
    // The rows pin down a comparison by numeric parts. "10.0" replaces "9.0", although it sorts
    // before it as text; "1.0.0" equals "1.0", since absent parts count as zero; and "3.1" is
    // newer than "3.0.0016", because the second part decides before the third. An empty package
    // version counts as older than "3.0", while an installed file without a record is a failure
    // and is kept.
    const Case cases[] = {
        {nullptr, "3.0", true, "Copied '$S' to '$T'."},
        {"9.0", "10.0", true, "Copied '$S' to '$T'."},
        {"3.0", "3.0", false, "Skipped copying '$S (version 3.0)' to '$T (version 3.0)'. The existing file is the same."},
        {"1.0.0", "1.0", false, "Skipped copying '$S (version 1.0)' to '$T (version 1.0.0)'. The existing file is the same."},
        {"3.1", "3.0.0016", false,
         "Skipped copying '$S (version 3.0.0016)' to '$T (version 3.1)'. The existing file is newer."},
        {"3.0", "", false, "Skipped copying '$S (version )' to '$T (version 3.0)'. The existing file is newer."},
        {"", "3.0", false, "Failure: Could not copy versioned file '$S'. Unable to get version info for existing file '$T'"},
    };
    for (const Case& c : cases) {
        const std::string source = WriteVersioned("package.dll", c.package);
        const std::string target = folder.File("installed.dll");
        // Removes what the previous row left, so that a null entry really means no installed file.
        std::remove(target.c_str());
        if (c.installed && *c.installed)
            WriteVersioned("installed.dll", c.installed);
        else if (c.installed)
            folder.Write("installed.dll", "no record");
        const std::string before = folder.Read("installed.dll");
        InstallationContext context;
        // Only the messages beginning with "Failure" go with a false result; a skipped copy counts
        // as success.
        EXPECT_EQ(c.message[0] != 'F', context.CopyVersionedFile(source, target)) << c.package;
        std::string expected = c.message;
        expected.replace(expected.find("$S"), 2, source);
        if (expected.find("$T") != std::string::npos) expected.replace(expected.find("$T"), 2, target);
        EXPECT_EQ(expected, OnlyMessage(context));
        // The contents are compared as well, so a message that says skipped cannot hide a file
        // that was overwritten.
        EXPECT_EQ(c.replaced ? folder.Read("package.dll") : before, folder.Read("installed.dll")) << c.package;
    }
    folder.Write("plain.dll", "no record");
    InstallationContext context;
    // Here the package itself has no version record, which fails whatever is installed.
    EXPECT_FALSE(context.CopyVersionedFile(folder.File("plain.dll"), folder.File("installed.dll")));
    EXPECT_EQ("Failure: Could not copy versioned file '" + folder.File("plain.dll") + "'. Unable to get version info.'",
              OnlyMessage(context));
}

// An absent file is the state the deletion aims at, so it is reported in its own words but still
// returns true.
TEST_F(FileOperationsTest, DeletingAMissingFileSucceeds) {
    folder.Write("file", "x");
    folder.Write("folder/inside", "x");
    struct Case {
        std::string path;
        std::string message;
    };
    // The order of the rows matters: the first deletes the file, and the second finds the same
    // path missing. The third shows that a folder is treated as no file and is left alone.
    const Case cases[] = {{folder.File("file"), "Deleted file '" + folder.File("file") + "'."},
                          {folder.File("file"), "File '" + folder.File("file") + "' does not exist and was not deleted."},
                          {folder.File("folder"), "File '" + folder.File("folder") + "' does not exist and was not deleted."}};
    for (const Case& c : cases) {
        InstallationContext context;
        EXPECT_TRUE(context.DeleteFileLogged(c.path));
        EXPECT_EQ(c.message, OnlyMessage(context));
    }
    EXPECT_EQ("x", folder.Read("folder/inside"));
}

// Checks that arguments reach the program unchanged and that its exit status decides the result.
TEST_F(FileOperationsTest, CommandsRunFromAnArgumentVector) {
    // The script writes its first argument to a file beside itself and exits with the second. The
    // space in its name also shows that the program path is not split.
    folder.Write("exit with", "#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/argument\"\nexit \"$2\"\n");
    ::chmod(folder.File("exit with").c_str(), 0755);
    // Full of characters that a shell would act on; if one interpreted the text, the file
    // "injected" would appear.
    const std::string tricky = "$(touch " + folder.File("injected") + "); 'quoted' \"twice\" `touch x` | ;";
    struct Case {
        std::vector<std::string> arguments;
        bool success;
    };
    // Exit status 0 is a success and 1 a failure; a missing program and a folder given as the
    // program fail as well.
    const Case cases[] = {{{folder.File("exit with"), tricky, "0"}, true},
                          {{folder.File("exit with"), tricky, "1"}, false},
                          {{folder.File("missing program")}, false},
                          {{folder.Path()}, false}};
    for (const Case& c : cases) {
        InstallationContext context;
        EXPECT_EQ(c.success, context.ExecuteCommand(c.arguments));
        std::string quoted;
        // The message shows each argument in double quotes, separated by single blanks and without
        // escaping the quotes inside.
        for (const std::string& argument : c.arguments) quoted += (quoted.empty() ? "\"" : " \"") + argument + "\"";
        EXPECT_EQ((c.success ? "Executed command: " : "Failure: Could not execute command: ") + quoted, OnlyMessage(context));
    }
    // The line break comes from echo; the rest must equal the argument character for character.
    EXPECT_EQ(tricky + "\n", folder.Read("argument"));
    EXPECT_FALSE(std::ifstream(folder.File("injected")).good());
}

}  // namespace
