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
const std::string kName = "level one [a]* $(touch made-by-substitution) `touch made-by-backquotes` \"q\" $HOME.scene";

class ExportCommandsTest : public ::testing::Test {
protected:
    // Exports the fixture without a display, from the temporary folder, into the hostile folder and name.
    void SetUp() override {
        exportDirectory = folder.File(kFolder);
        Export({exportDirectory + kName});
    }
    // The host program exporting the fixture to each file in turn, from the temporary folder.
    void Export(const std::vector<std::string>& files) {
        QuorvelTest::ChildProcess::Options options;
        options.workingDirectory = folder.Path();
        options.environment = {"DISPLAY"};
        options.outputFile = folder.File("output.txt");
        options.errorFile = folder.File("errors.txt");
        std::vector<std::string> arguments = {PluginTest::kHostProgram, PluginTest::kLibrary, "--dir",
                                              "20=" + folder.Path(), "--scene", kCommandsScene};
        for (const std::string& file : files) {
            arguments.insert(arguments.end(), {"--export", file});
            const size_t slash = file.rfind('/');
            jobFolders.push_back(slash == std::string::npos ? folder.Path() : file.substr(0, slash + 1));
        }
        QuorvelTest::ChildProcess host(arguments, options);
        exitCode = host.WaitForExit(240);
        errors = QuorvelTest::ReadFile(folder.File("errors.txt"));
    }
    // The background jobs end with the test.
    void TearDown() override {
        for (const std::string& jobFolder : jobFolders) {
            for (const char* file : {"before.pid", "after.pid"}) {
                const pid_t job = static_cast<pid_t>(std::atoi(QuorvelTest::ReadFile(JobFile(jobFolder, file)).c_str()));
                if (job > 0 && IsSleeping(job))
                    kill(job, SIGTERM);
            }
        }
    }
    // A folder relative to the working folder lies in the temporary folder.
    std::string JobFile(const std::string& jobFolder, const std::string& file) const {
        return (jobFolder.front() == '/' ? jobFolder : folder.File(jobFolder)) + file;
    }
    std::string Written(const std::string& file) const { return QuorvelTest::ReadFile(exportDirectory + file); }
    pid_t BackgroundJob(const std::string& file) const { return static_cast<pid_t>(std::atoi(Written(file).c_str())); }
    static bool IsSleeping(pid_t job) {
        return QuorvelTest::ReadFile("/proc/" + std::to_string(job) + "/comm") == "sleep\n";
    }

    QuorvelTest::TemporaryFolder folder;
    std::string exportDirectory;
    std::vector<std::string> jobFolders;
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
        {"heredoc.txt", kName},
        {"heredoc-literal.txt", kName + " $HOME \\ `x`"},
        {"case.txt", kName},
        {"arithmetic.txt", "7\n" + std::to_string(kName.size())},
        {"parameter.txt", "tail\n" + kName + "\n" + kName},
        {"dir.txt", exportDirectory},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value + "\n", Written(c.file)) << c.file << "\n" << errors;
    for (const char* made : {"made-by-folder", "made-by-substitution", "made-by-backquotes"})
        EXPECT_NE(0, access(folder.File(made).c_str(), F_OK)) << made << ": a value ran as a command";
    EXPECT_FALSE(Written(kName).empty()) << errors;
}

// A relative name is the host's absolute path of the same file: the folder is named whole.
TEST_F(ExportCommandsTest, TheExportFolderOfARelativeNameIsAbsolute) {
    Export({"x.scene", "sub/y.scene"});
    ASSERT_EQ(0, exitCode) << errors;
    EXPECT_EQ(folder.Path() + "\n", QuorvelTest::ReadFile(folder.File("dir.txt"))) << errors;
    EXPECT_EQ(folder.File("sub/") + "\n", QuorvelTest::ReadFile(folder.File("sub/dir.txt"))) << errors;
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
