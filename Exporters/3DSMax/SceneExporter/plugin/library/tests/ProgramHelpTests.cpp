#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "TestSupport/ChildProcess.h"
#include "TestSupport/TemporaryFolder.h"

// Every program the build puts in build/bin tells a new user how to run it: "--help" and "-h" print its
// usage on standard output and end it with 0, without a display, so it opens no window; a command line
// it does not understand ends it with its usage error's exit code.
namespace {

const std::string kPrograms = QUORVEL_BINARY_DIR "/bin";

struct HelpRun {
    int exitCode;
    std::string output;
    std::string errors;
};

HelpRun RunWithoutDisplay(const std::string& program, const std::vector<std::string>& arguments) {
    QuorvelTest::TemporaryFolder folder;
    QuorvelTest::ChildProcess::Options options;
    options.environment = {"DISPLAY", "WAYLAND_DISPLAY"};
    options.workingDirectory = folder.Path();
    options.outputFile = folder.File("output.txt");
    options.errorFile = folder.File("errors.txt");
    std::vector<std::string> command = {kPrograms + "/" + program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const int exitCode = QuorvelTest::ChildProcess(command, options).WaitForExit(60);
    return {exitCode, QuorvelTest::ReadFile(options.outputFile), QuorvelTest::ReadFile(options.errorFile)};
}

// The programs in build/bin: the executable files that are no library.
std::vector<std::string> BuiltPrograms() {
    std::vector<std::string> programs;
    for (const auto& entry : std::filesystem::directory_iterator(kPrograms)) {
        const std::string name = entry.path().filename().string();
        struct stat status {};
        if (!entry.is_regular_file() || name.find(".so") != std::string::npos) continue;
        if (::stat(entry.path().c_str(), &status) == 0 && (status.st_mode & S_IXUSR)) programs.push_back(name);
    }
    return programs;
}

// What each program's help must name besides its own usage line: its options, and the viewers' keys.
const std::map<std::string, std::vector<std::string>> kHelpTexts = {
    {"QuorvelMaxHost", {"--scene", "--export", "--action", "--wait"}},
    {"QuorvelViewer", {"-keeplogfile", "-screenshotextension", "Escape", "Print", "W, A, S, D", "F12"}},
    {"QuorvelWinViewer", {"-nostartupfiledialog", "-keeplogfile", "right button drag", "Save Screenshot"}},
    {"QuorvelSceneExporterInstaller", {"QUORVEL_REGISTRY", "takes no options"}},
    {"QuorvelFakeInput", {"click=<button>", "move=<x>,<y>"}},
};

TEST(ProgramHelp, EveryProgramInTheBuildPrintsItsHelpForBothWordsWithoutAWindow) {
    const std::vector<std::string> programs = BuiltPrograms();
    EXPECT_EQ(kHelpTexts.size(), programs.size()) << "a program in " << kPrograms << " without its case here";
    for (const std::string& program : programs) {
        ASSERT_TRUE(kHelpTexts.count(program)) << program << " has no case here";
        for (const char* word : {"--help", "-h"}) {
            const HelpRun run = RunWithoutDisplay(program, {word});
            EXPECT_EQ(0, run.exitCode) << program << " " << word << ": " << run.errors;
            EXPECT_EQ("", run.errors) << program << " " << word;
            EXPECT_EQ(0u, run.output.find("usage: " + program)) << program << " " << word << ": " << run.output;
            for (const std::string& text : kHelpTexts.at(program))
                EXPECT_NE(std::string::npos, run.output.find(text)) << program << " " << word << " names " << text;
        }
    }
}

// The viewers skip arguments that are none of their options, as the command line the exporter writes
// asks of them (so they have no usage error); the other programs refuse them.
TEST(ProgramHelp, AnUnknownOptionIsTheUsageError) {
    for (const char* program : {"QuorvelMaxHost", "QuorvelSceneExporterInstaller", "QuorvelFakeInput"}) {
        const HelpRun run = RunWithoutDisplay(program, {"--no-such-option"});
        EXPECT_EQ(2, run.exitCode) << program << ": " << run.errors;
        EXPECT_NE(std::string::npos, run.errors.find(std::string("usage: ") + program)) << program << ": " << run.errors;
        EXPECT_EQ("", run.output) << program;
    }
    // The host's help stays help wherever it stands among the options.
    const HelpRun late = RunWithoutDisplay("QuorvelMaxHost", {"library.so", "--scene", "none.hostscene", "-h"});
    EXPECT_EQ(0, late.exitCode) << late.errors;
    EXPECT_EQ(0u, late.output.find("usage: QuorvelMaxHost"));
}

}  // namespace
