#include <gtest/gtest.h>
// After gtest: X11 names macros (None, Bool) that gtest uses as names.
#include <X11/Xlib.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "MaxSdk/MenuManager.h"
#include "PluginSession.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/XWindows.h"

// The README's commands, typed as it shows them into a shell at the checkout's root: each does what the
// README says of it. The documents it links stay true to the plug-in as well.
namespace {

const std::string kSource = QUORVEL_SOURCE_DIR;
const std::string kBuild = QUORVEL_BINARY_DIR;

// The lines of a file indented by four spaces, grouped into commands: a line ending in "\" goes on in
// the next, and a "#" comment ends a command's text.
std::vector<std::string> CommandsOf(const std::string& file) {
    std::vector<std::string> commands;
    std::istringstream lines(QuorvelTest::ReadFile(file));
    std::string line, command;
    bool fenced = false;
    while (std::getline(lines, line)) {
        if (line.rfind("```", 0) == 0) fenced = !fenced;
        if (fenced || line.rfind("    ", 0) != 0 || line.find_first_not_of(' ') == std::string::npos) continue;
        std::string text = line.substr(line.find_first_not_of(' '));
        const bool goesOn = !text.empty() && text.back() == '\\';
        if (goesOn) text.pop_back();
        text = std::regex_replace(text, std::regex("\\s+#.*$|\\s+$"), "");
        command += (command.empty() ? "" : " ") + text;
        if (!goesOn) {
            commands.push_back(command);
            command.clear();
        }
    }
    return commands;
}

struct Run {
    int exitCode;
    std::string output;
    std::string errors;
};

// The checkout's root as a command sees it: the build folder under test as "build", the samples.
class CheckoutRoot {
public:
    CheckoutRoot() {
        std::filesystem::create_directory_symlink(kBuild, folder.File("build"));
        std::filesystem::create_directory_symlink(kSource + "/samples", folder.File("samples"));
    }
    const std::string& Path() const { return folder.Path(); }
    std::string File(const std::string& name) const { return folder.File(name); }

    // The command in a shell, which it replaces, so that the process is the program the command names.
    std::unique_ptr<QuorvelTest::ChildProcess> Start(const std::string& command, const std::string& where,
                                                     std::vector<std::string> environment) {
        QuorvelTest::ChildProcess::Options options;
        options.workingDirectory = where;
        environment.push_back("GDK_BACKEND=x11");
        options.environment = environment;
        options.outputFile = folder.File("output.txt");
        options.errorFile = folder.File("errors.txt");
        return std::make_unique<QuorvelTest::ChildProcess>(std::vector<std::string>{"/bin/sh", "-c", "exec " + command},
                                                           options);
    }
    Run Finish(QuorvelTest::ChildProcess& process, double seconds) {
        const int exitCode = process.WaitForExit(seconds);
        return {exitCode, QuorvelTest::ReadFile(folder.File("output.txt")), QuorvelTest::ReadFile(folder.File("errors.txt"))};
    }

private:
    QuorvelTest::TemporaryFolder folder;
};

// The shown top-level window of the process with this title, awaited while it runs, for at most a minute.
Window AwaitWindow(Display* display, QuorvelTest::ChildProcess& process, const std::string& title) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (process.Running() && std::chrono::steady_clock::now() < end) {
        if (const Window window =
                QuorvelTest::FindWindowTitled(display, DefaultRootWindow(display), title, false, process.Id(), true))
            return window;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return 0;
}

// Closes the window as its close box does, until the process ends.
void CloseUntilEnded(Display* display, QuorvelTest::ChildProcess& process, Window window) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (process.Running() && std::chrono::steady_clock::now() < end) {
        QuorvelTest::SendCloseRequest(display, window);
        for (int i = 0; i < 10 && process.Running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// What the README says each command does, checked. They run in the README's order in one checkout root,
// so the viewer shows what the export before it wrote.
using Check = std::function<void(CheckoutRoot& root, Display* display, const std::string& command)>;

void MainJob(CheckoutRoot& root, Display*, const std::string& command) {
    // Without a display, as CI and a fresh machine run it: the screenshot is taken under Xvfb.
    auto process = root.Start(command, kSource, {"DISPLAY", "QUORVEL_BUILD_DIR=" + kBuild});
    const Run run = root.Finish(*process, 600);
    ASSERT_EQ(0, run.exitCode) << run.errors;
    std::smatch scene, shot;
    ASSERT_TRUE(std::regex_search(run.output, scene, std::regex("Exported scene: ([^\n]+)"))) << run.output;
    ASSERT_TRUE(std::regex_search(run.output, shot, std::regex("Screenshot: ([^\n]+\\.png)"))) << run.output;
    EXPECT_EQ(kBuild + "/SampleRigExport/SampleRig.scene", scene[1].str());
    EXPECT_TRUE(std::filesystem::is_regular_file(scene[1].str()));
    EXPECT_EQ(0u, shot[1].str().find(kBuild + "/screenshots/Screenshot"));
    EXPECT_GT(std::filesystem::file_size(shot[1].str()), 1000u);
}

void ViewerHelp(CheckoutRoot& root, Display*, const std::string& command) {
    const Run run = root.Finish(*root.Start(command, root.Path(), {}), 60);
    EXPECT_EQ(0, run.exitCode) << run.errors;
    EXPECT_EQ(0u, run.output.find("usage: QuorvelViewer")) << run.output;
}

void LiveView(CheckoutRoot& root, Display* display, const std::string& command) {
    auto process = root.Start(command, root.Path(), {});
    const Window main = AwaitWindow(display, *process, "QuorvelMaxHost");
    ASSERT_NE(0u, main) << "the host's main window with the view: " << root.Finish(*process, 1).errors;
    CloseUntilEnded(display, *process, main);
    const Run run = root.Finish(*process, 1);
    EXPECT_EQ(0, run.exitCode) << run.errors;
}

void SampleExport(CheckoutRoot& root, Display*, const std::string& command) {
    const Run run = root.Finish(*root.Start(command, root.Path(), {"DISPLAY"}), 240);
    ASSERT_EQ(0, run.exitCode) << run.errors;
    EXPECT_EQ(std::string::npos, run.errors.find("warning: ")) << run.errors;
    EXPECT_TRUE(std::filesystem::is_regular_file(root.File("out/SampleRig.scene")));
    EXPECT_TRUE(std::filesystem::is_regular_file(root.File("out/SampleRig.material")));
    EXPECT_TRUE(std::filesystem::is_regular_file(root.File("out/Checker.png"))) << "the strip's texture beside the scene";
}

void SampleViewer(CheckoutRoot& root, Display* display, const std::string& command) {
    // The main job's run of the viewer left its log, which names the same scene.
    const std::string log = kBuild + "/bin/QuorvelViewer.log";
    std::filesystem::remove(log);
    auto process = root.Start(command, root.Path(), {"QUORVEL_MESSAGE_BOXES=log"});
    ASSERT_TRUE(QuorvelTest::WaitForFileText(*process, log, {"First frame drawn: SampleRig.scene"}, 60))
        << QuorvelTest::ReadFile(log) << root.Finish(*process, 1).errors;
    const std::string shown = QuorvelTest::ReadFile(log);
    for (const char* fault : {"Cannot locate", "not found", "EXCEPTION", "Error"})
        EXPECT_EQ(std::string::npos, shown.find(fault)) << "the viewer finds every file of the scene:\n" << shown;
    const Window window = AwaitWindow(display, *process, "Quorvel Viewer");
    ASSERT_NE(0u, window);
    CloseUntilEnded(display, *process, window);
    const Run run = root.Finish(*process, 1);
    EXPECT_EQ(0, run.exitCode) << run.errors;
}

const std::map<std::string, Check> kChecks = {
    {"scripts/main.sh", MainJob},
    {"build/bin/QuorvelViewer --help", ViewerHelp},
    {"build/bin/QuorvelMaxHost build/bin/libQuorvelSceneExporter.so --scene samples/SampleRig.hostscene "
     "--viewport \"Quorvel Viewport\" --wait",
     LiveView},
    {"build/bin/QuorvelMaxHost build/bin/libQuorvelSceneExporter.so --scene samples/SampleRig.hostscene "
     "--merge samples/SampleRigExportSettings.hostscene --export out/SampleRig.scene",
     SampleExport},
    {"build/bin/QuorvelViewer out/SampleRig.scene", SampleViewer},
};

// scripts/test.sh runs the whole suite, this test among it: run here it would start itself again, so
// it is the one command left out.
const char* const kSuiteCommand = "scripts/test.sh";

TEST(ReadmeCommands, EveryCommandTheReadmeShowsWorksAsShownFromTheCheckoutsRoot) {
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display) GTEST_SKIP() << "the README's viewer commands open windows";
    const QuorvelTest::IgnoredXErrors vanishedWindows(display.get());
    CheckoutRoot root;
    int checked = 0;
    for (const std::string& command : CommandsOf(kSource + "/README.md")) {
        if (command == kSuiteCommand) continue;
        const auto check = kChecks.find(command);
        ASSERT_NE(kChecks.end(), check) << "the README shows a command no case here checks: " << command;
        SCOPED_TRACE(command);
        check->second(root, display.get(), command);
        ++checked;
    }
    EXPECT_EQ(int(kChecks.size()), checked) << "every case here is a command the README shows";
}

// The action table of the host scene document is the plug-in's: every action by its number and name.
class DocumentedActions : public PluginTest::PluginSessionTest {};

TEST_F(DocumentedActions, TheDocumentListsEveryActionOfThePluginByNumberAndName) {
    Start();
    std::map<int, std::string> actions;
    IActionManager* manager = GetActionManager();
    for (int t = 0; t < manager->NumActionTables(); ++t)
        for (int i = 0; i < manager->GetTable(t)->Count(); ++i) {
            ActionItem* item = manager->GetTable(t)->GetActionByIndex(i);
            actions[item->GetId()] = item->GetInternalName();
        }
    std::map<int, std::string> documented;
    const std::string text = QuorvelTest::ReadFile(kSource + "/docs/HostSceneFiles.md");
    const std::regex row("\n\\| (\\d+) \\| `(\\w+)` \\|");
    for (auto match = std::sregex_iterator(text.begin(), text.end(), row); match != std::sregex_iterator(); ++match)
        documented[std::stoi((*match)[1].str())] = (*match)[2].str();
    EXPECT_FALSE(actions.empty());
    EXPECT_EQ(actions, documented);
}

}  // namespace
