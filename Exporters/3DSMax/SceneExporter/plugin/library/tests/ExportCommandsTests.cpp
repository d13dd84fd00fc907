#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "PluginSession.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/TemporaryFolder.h"

// The scene's before- and after-export commands, run by the host program's export: every value of
// the export reaches a command as one literal word whatever quoting the command puts around it, and
// a job a command leaves in the background does not hold the export.
namespace {

const std::string kCommandsScene = QUORVEL_TEST_DATA_DIR "/ExportCommands.hostscene";

// Names that break a command which pastes them into its text.
const std::string kFolder = "it's `touch made-by-folder` levels/";
const std::string kName = "level one $(touch made-by-substitution) `touch made-by-backquotes` \"q\" $HOME.scene";

class ExportCommandsTest : public ::testing::Test {
protected:
    // Exports the fixture without a display, from the temporary folder, into the hostile folder and name.
    void SetUp() override {
        QuorvelTest::ChildProcess::Options options;
        options.workingDirectory = folder.Path();
        options.environment = {"DISPLAY"};
        options.outputFile = folder.File("output.txt");
        options.errorFile = folder.File("errors.txt");
        exportDirectory = folder.File(kFolder);
        QuorvelTest::ChildProcess host({PluginTest::kHostProgram, PluginTest::kLibrary, "--dir", "20=" + folder.Path(), "--scene", kCommandsScene,
                                        "--export", exportDirectory + kName},
                                       options);
        exitCode = host.WaitForExit(240);
        errors = QuorvelTest::ReadFile(folder.File("errors.txt"));
    }
    // The background jobs end with the test.
    void TearDown() override {
        for (const char* file : {"before.pid", "after.pid"}) {
            const pid_t job = BackgroundJob(file);
            if (job > 0 && IsSleeping(job))
                kill(job, SIGTERM);
        }
    }
    std::string Written(const std::string& file) const { return QuorvelTest::ReadFile(exportDirectory + file); }
    pid_t BackgroundJob(const std::string& file) const { return static_cast<pid_t>(std::atoi(Written(file).c_str())); }
    static bool IsSleeping(pid_t job) {
        return QuorvelTest::ReadFile("/proc/" + std::to_string(job) + "/comm") == "sleep\n";
    }

    QuorvelTest::TemporaryFolder folder;
    std::string exportDirectory;
    int exitCode = -1;
    std::string errors;
};

TEST_F(ExportCommandsTest, EveryQuotingGetsTheValueIntact) {
    ASSERT_EQ(0, exitCode) << errors;
    const std::string path = exportDirectory + kName;
    const struct {
        const char* file;
        std::string value;
    } cases[] = {
        {"bare.txt", path},
        {"single.txt", path},
        {"double.txt", path},
        {"nested.txt", kName},
        {"nested-bare.txt", kName},
        {"backquotes.txt", kName},
        {"backquotes-quoted.txt", kName},
        {"joined.txt", "x" + kName + "<" + kName + ">"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value + "\n", Written(c.file)) << c.file << "\n" << errors;
    for (const char* made : {"made-by-folder", "made-by-substitution", "made-by-backquotes"})
        EXPECT_NE(0, access(folder.File(made).c_str(), F_OK)) << made << ": a value ran as a command";
    EXPECT_FALSE(Written(kName).empty()) << errors;
}

TEST_F(ExportCommandsTest, JobsLeftInTheBackgroundDoNotHoldTheExport) {
    ASSERT_EQ(0, exitCode) << errors;
    // The host has ended while both jobs sleep on.
    for (const char* file : {"before.pid", "after.pid"}) {
        const pid_t job = BackgroundJob(file);
        ASSERT_GT(job, 0) << file << "\n" << errors;
        EXPECT_TRUE(IsSleeping(job)) << file << ": the export waited for the job";
    }
}

}  // namespace
