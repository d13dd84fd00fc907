/*
 * Starts the built host program as a child process for each command line and judges it by exit
 * code, standard output, standard error and the log written by the test plug-in. Run gathers these
 * four into an Outcome, with files in a temporary folder that the runs of one test share. The
 * log's line order shows in which order the host drove the plug-in, so many tests compare it as
 * one piece of text. Tests with a table of cases start a new process for each row, so no row sees
 * what another left in memory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "TestSupport/ChildProcess.h"
#include "TestSupport/TemporaryFolder.h"

// The host program from outside: command lines, exit codes and messages.
namespace {

using QuorvelTest::ReadFile;

const std::string kProgram = QUORVEL_BINARY_DIR "/bin/QuorvelMaxHost";
const std::string kPlugin = QUORVEL_BINARY_DIR "/Platform/MaxHostTestPlugin/libMaxHostTestPlugin.so";
// This is a real shared library without the plug-in entry points, so dlopen accepts it and the
// refusal has to come from the check of the entry points.
const std::string kNotAPlugin = QUORVEL_BINARY_DIR "/Platform/MaxSdk/libMaxSdk.so";
const double kExitTimeoutSeconds = 60;

// The project's samples folder, found from this folder's own test data path.
std::string SamplePath(const std::string& file) {
    std::string data = QUORVEL_TEST_DATA_DIR;
    // With test data in /q/Platform/MaxHost/tests/data, the cut at the last "/Platform/" leaves
    // /q, and the sample is /q/samples/SampleRig.hostscene. Searching from the end keeps a folder
    // of the same name further up the path from being taken.
    return data.substr(0, data.rfind("/Platform/")) + "/samples/" + file;
}
const std::string kSample = SamplePath("SampleRig.hostscene");

// What one run left behind: the exit code and the full text of the three files, read after the
// wait for the program.
struct Outcome {
    int exitCode;
    std::string output;
    std::string errors;
    std::string pluginLog;
};

class HostProgramTest : public ::testing::Test {
protected:
    // Runs the program with the words as its arguments, its environment changed as given (NAME=value
    // sets, a NAME alone removes); the test plug-in logs what the host drove.
    Outcome Run(const std::vector<std::string>& words, const std::vector<std::string>& environment = {}) {
        std::string log = folder.Path() + "/plugin.log";
        // A test may call Run several times on the same folder, and lines from an earlier run must
        // not be taken for this one's.
        std::remove(log.c_str());
        QuorvelTest::ChildProcess::Options options;
        options.environment = environment;
        // The log's path reaches the plug-in through the environment of the child alone, so the
        // test process keeps its own environment unchanged.
        options.environment.push_back("QUORVEL_TEST_PLUGIN_LOG=" + log);
        options.outputFile = folder.Path() + "/output.txt";
        options.errorFile = folder.Path() + "/errors.txt";
        // The program's path is the first word of the list and the test's words follow it, so a
        // test passes only what a person would type after the program name.
        std::vector<std::string> arguments{kProgram};
        arguments.insert(arguments.end(), words.begin(), words.end());
        QuorvelTest::ChildProcess program(arguments, options);
        int exitCode = program.WaitForExit(kExitTimeoutSeconds);
        // The files are read after the wait, because a host that is still running may not have
        // written all its text yet.
        return {exitCode, ReadFile(options.outputFile), ReadFile(options.errorFile), ReadFile(log)};
    }
    QuorvelTest::TemporaryFolder folder;
};

TEST_F(HostProgramTest, OpensTheSampleRunsTheActionsAndExportsInOrder) {
    std::string nodes = folder.Path() + "/sample.nodes";
    // Both action words reach CountNodes: its name is matched without regard to case, and 1 is its
    // id. The export stands between them, so the log must show it between the two action lines.
    Outcome outcome = Run({kPlugin, "--scene", kSample, "--action", "countnodes", "--export", nodes, "--action", "1"});
    EXPECT_EQ(0, outcome.exitCode) << outcome.errors;
    EXPECT_EQ("", outcome.errors);
    // Comparing the whole log, not parts of it, also catches an extra call, a missing one or a
    // changed order during start and shutdown.
    EXPECT_EQ("attach\nstart\naction CountNodes 7 at 0\nexport quiet\naction CountNodes 7 at 0\nnotification 73\nstop\ndeleted\ndetach\n",
              outcome.pluginLog);
    std::string exported = ReadFile(nodes);
    EXPECT_NE(std::string::npos, exported.find("LowerArm 10 0 10\n")) << exported;
    EXPECT_NE(std::string::npos, exported.find("Camera01 10 -50 45\n")) << exported;
}

TEST_F(HostProgramTest, HelpListsEveryStep) {
    Outcome outcome = Run({"--help"});
    EXPECT_EQ(0, outcome.exitCode);
    // The space added to each option matters for those that begin another one: "--export " is not
    // found in "--export-selected ", so each needs its own entry in the help.
    for (const char* option : {"--dir", "--scene", "--action", "--call", "--export", "--export-selected", "--select", "--time",
                               "--merge", "--save", "--reset", "--new"})
        EXPECT_NE(std::string::npos, outcome.output.find(std::string(option) + " ")) << option;
}

TEST_F(HostProgramTest, FoldersSelectionTimeAndSceneStepsRunInOrder) {
    std::string saved = folder.Path() + "/saved.hostscene", again = folder.Path() + "/again.hostscene";
    // The steps build on each other, so their order is part of the test: --save stands before the
    // merge and stores only the sample, and the second SelectedNodes comes after the empty
    // --select, which clears the selection and so prints none.
    Outcome outcome = Run({kPlugin, "--dir", "32=" + folder.Path(), "--scene", kSample, "--call", "HostDirectory=20",
                           "--call", "HostDirectory=32", "--select", "Camera01,Ground", "--call", "SelectedNodes",
                           "--time", "2400", "--action", "CountNodes", "--save", saved, "--merge", kSample, "--action",
                           "CountNodes", "--select", "", "--call", "SelectedNodes", "--reset", "--action", "CountNodes",
                           "--merge", kSample, "--new", "--action", "CountNodes"});
    EXPECT_EQ(0, outcome.exitCode) << outcome.errors;
    // Directory 20 is not given on the command line, and the host answers with the folder its own
    // program lies in.
    std::string programFolder = kProgram.substr(0, kProgram.rfind('/'));
    EXPECT_EQ(programFolder + "\n" + folder.Path() + "\nCamera01,Ground\nnone\n", outcome.output);
    // The sample has 7 nodes and merging it again makes 14, with the time still at 2400. The reset
    // leaves 0 nodes at time 0, and the last 0 shows that --new drops the 7 nodes merged after the
    // reset.
    EXPECT_NE(std::string::npos,
              outcome.pluginLog.find("action CountNodes 7 at 2400\naction CountNodes 14 at 2400\naction CountNodes 0 at 0\n"
                                     "action CountNodes 0 at 0\n"))
        << outcome.pluginLog;
    // The saved sample opens and saves again to the same bytes, its project folder with it.
    outcome = Run({kPlugin, "--scene", saved, "--call", "HostDirectory=32", "--save", again});
    EXPECT_EQ(0, outcome.exitCode) << outcome.errors;
    // This run has no --dir, so the folder it prints comes from the saved scene.
    EXPECT_EQ(folder.Path() + "\n", outcome.output);
    EXPECT_EQ(ReadFile(saved), ReadFile(again));
    // A project folder on the command line wins over the scene's.
    outcome = Run({kPlugin, "--dir", "32=/", "--scene", saved, "--call", "HostDirectory=32"});
    EXPECT_EQ(0, outcome.exitCode) << outcome.errors;
    // The --dir word stands before --scene here, so opening the scene later must not replace the
    // folder already given.
    EXPECT_EQ("/\n", outcome.output);
}

TEST_F(HostProgramTest, CallsScriptFunctionsWithConvertedArguments) {
    std::string nodes = folder.Path() + "/renamed.nodes";
    // The text after the equals sign is split at the comma: Ground is looked up as a node, Floor
    // is its new name. GetVersion's answer goes to standard output, while RenameNode adds nothing
    // there.
    Outcome outcome = Run({kPlugin, "--scene", kSample, "--call", "GetVersion", "--call", "RenameNode=Ground,Floor",
                           "--export", nodes});
    EXPECT_EQ(0, outcome.exitCode) << outcome.errors;
    EXPECT_EQ("1.0\n", outcome.output);
    EXPECT_NE(std::string::npos, outcome.pluginLog.find("renamed to Floor\n"));
    // Position 0 asks for more than presence: the renamed node must still be the first line of the
    // exported file.
    EXPECT_EQ(0u, ReadFile(nodes).find("Floor 0 0 0\n"));
}

// What an export logs reaches standard error one line each; an export that logged an error failed,
// whatever its export class answered.
TEST_F(HostProgramTest, AnExportPrintsItsWarningsAndFailsOnTheErrorsItLogged) {
    std::string nodes = folder.Path() + "/logged.nodes";
    // The name is given to the node Ground before the export, and the test plug-in's exporter logs
    // a warning or an error according to it.
    struct Case {
        const char* name;
        int exitCode;
        std::string message;
    };
    // The logged error appears twice in the second message: once as its own line when it is
    // logged, then again as the reason in the host's closing line. A warning is printed once and
    // leaves the exit code at 0.
    const Case cases[] = {
        {"Warned", 0, "warning: 'Warned' is written without a warranty\n"},
        {"Failed", 1, "'Failed' could not be written\nQuorvelMaxHost: the export to '" + nodes + "' failed: 'Failed' could "
                      "not be written\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome outcome = Run({kPlugin, "--scene", kSample, "--call", std::string("RenameNode=Ground,") + c.name, "--export",
                               nodes, "--action", "CountNodes"});
        EXPECT_EQ(c.exitCode, outcome.exitCode);
        EXPECT_EQ(c.message, outcome.errors);
        // CountNodes follows the export on the command line, so its line must be in the log
        // exactly when the export succeeded.
        EXPECT_EQ(c.exitCode == 0, outcome.pluginLog.find("action CountNodes") != std::string::npos) << outcome.pluginLog;
    }
}

// The host builds its main window only after an attach that started wxWidgets, and only with a display;
// the window is gone before the detach that ends wx, and the plug-in finds its own title through it.
TEST_F(HostProgramTest, BuildsItsMainWindowOnlyWhenThePluginStartedWxOnADisplay) {
    // The action runs between the start and the shutdown, which ends with the detach in every case.
    const std::string run = "action CountNodes 7 at 0\nnotification 73\nstop\ndeleted\ndetach\n";
    // An entry of environment without an equals sign removes that variable from the child. The
    // title is what MainWindowTitle prints, and the log has to match in full.
    struct Case {
        const char* what;
        bool needsDisplay;
        std::vector<std::string> environment;
        std::string title;
        std::string log;
    };
    // GDK_BACKEND=x11 holds GTK to X, which is the display the DISPLAY variable stands for. The
    // second row takes away both the X and the Wayland display, so it gives the same result on a
    // desktop and on a machine without a screen; as wx never started there, its log has no "wx
    // stopped" after the detach.
    const Case cases[] = {
        {"plug-in starting wx on a display", true, {"QUORVEL_TEST_PLUGIN_WX=1", "GDK_BACKEND=x11"}, "QuorvelMaxHost\n",
         "attach\nwx started\nstart with main window\n" + run + "wx stopped\n"},
        {"plug-in starting wx without a display", false, {"DISPLAY", "WAYLAND_DISPLAY", "QUORVEL_TEST_PLUGIN_WX=1"},
         "no main window\n", "attach\nwx not started\nstart\n" + run},
        {"plug-in without wx", false, {"GDK_BACKEND=x11"}, "no main window\n", "attach\nstart\n" + run},
    };
    bool haveDisplay = std::getenv("DISPLAY") != nullptr;
    for (const Case& c : cases) {
        if (c.needsDisplay && !haveDisplay) continue;
        SCOPED_TRACE(c.what);
        Outcome outcome = Run({kPlugin, "--scene", kSample, "--call", "MainWindowTitle", "--action", "CountNodes"},
                              c.environment);
        EXPECT_EQ(0, outcome.exitCode) << outcome.errors;
        EXPECT_EQ("", outcome.errors);
        EXPECT_EQ(c.title, outcome.output);
        EXPECT_EQ(c.log, outcome.pluginLog);
    }
    // The skip comes last because GTEST_SKIP returns from the test, and the rows that need no
    // display should have run by then.
    if (!haveDisplay) GTEST_SKIP() << "the windowed case needs an X display";
}

TEST_F(HostProgramTest, RefusesWhatItCannotUseWithAClearMessage) {
    std::string badScene = folder.Path() + "/bad.hostscene";
    // The unknown kind stands on the third line of the file, which the expected ":3:" in two of
    // the rows relies on. The unnamed stream closes at the end of this statement, so the text is
    // on disk before the host reads it.
    std::ofstream(badScene) << "<hostScene>\n<node name='A'>\n<object kind='teapot'/>\n</node>\n</hostScene>\n";
    // Exit code 2 goes with a command line that cannot be understood, 1 with a library or step
    // that fails. The field shutsDown is true where the plug-in had been started before the
    // failure, and so has to go through the whole shutdown; it is false for the rows with code 2
    // and for the two libraries that are refused.
    struct Case {
        const char* what;
        std::vector<std::string> words;
        int exitCode;
        std::string message;
        bool shutsDown;
    };
    const Case cases[] = {
        {"no arguments", {}, 2, "usage: QuorvelMaxHost", false},
        {"unknown option", {kPlugin, "--dance"}, 2, "unknown or incomplete option '--dance'", false},
        {"option without its argument", {kPlugin, "--action"}, 2, "unknown or incomplete option '--action'", false},
        {"missing library", {"/nonexistent/plugin.so"}, 1, "cannot load the plug-in library '/nonexistent/plugin.so'", false},
        {"library without entry points", {kNotAPlugin}, 1, "lacks the entry point LibDescription", false},
        {"missing scene", {kPlugin, "--scene", "/nonexistent/scene.hostscene"}, 1, "/nonexistent/scene.hostscene:", true},
        {"malformed scene", {kPlugin, "--scene", badScene, "--action", "CountNodes"}, 1,
         badScene + ":3: unknown object kind \"teapot\"", true},
        {"unknown action", {kPlugin, "--action", "Dance"}, 1, "the plug-in has no action 'Dance'", true},
        {"unknown action id", {kPlugin, "--action", "99"}, 1, "the plug-in has no action '99'", true},
        {"action the plug-in does not run", {kPlugin, "--action", "Undispatched"}, 1,
         "the action 'Undispatched' of the interface 'TestActions' did not run", true},
        {"unknown script function", {kPlugin, "--call", "Dance"}, 1, "the plug-in has no script function 'Dance'", true},
        {"too few arguments", {kPlugin, "--scene", kSample, "--call", "RenameNode=Ground"}, 1,
         "the script function 'RenameNode' takes 2 arguments, not 1", true},
        {"node not in the scene", {kPlugin, "--scene", kSample, "--call", "RenameNode=Nobody,X"}, 1,
         "argument 1 of 'RenameNode': no node is named 'Nobody'", true},
        {"number that is none", {kPlugin, "--call", "Undispatched=many"}, 1,
         "argument 1 of 'Undispatched': 'many' is no whole number", true},
        {"function the plug-in does not run", {kPlugin, "--call", "Undispatched=3"}, 1,
         "the script function 'Undispatched' of the interface 'TestFunctions' did not run", true},
        {"selection of a node not in the scene", {kPlugin, "--scene", kSample, "--select", "Ground,Nobody"}, 1,
         "no node is named 'Nobody'", true},
        {"time that is no number", {kPlugin, "--time", "soon"}, 1, "'soon' is no whole number of ticks", true},
        {"folder without its id", {kPlugin, "--dir", "/tmp"}, 2, "'/tmp' is no <directory id>=<folder>", false},
        {"merge of a bad scene", {kPlugin, "--merge", badScene}, 1, badScene + ":3: unknown object kind", true},
        {"export of an unknown kind", {kPlugin, "--export", folder.Path() + "/x.mesh"}, 1,
         "no export class of the plug-in writes 'mesh' files", true},
        {"export that fails", {kPlugin, "--export", folder.Path() + "/missing/x.nodes"}, 1,
         "the export to '" + folder.Path() + "/missing/x.nodes' failed: cannot write '" + folder.Path() +
             "/missing/x.nodes'", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome outcome = Run(c.words);
        EXPECT_EQ(c.exitCode, outcome.exitCode);
        // The expected text is only a part of standard error, so a row can name what matters
        // without repeating the program's prefix or the whole usage text.
        EXPECT_NE(std::string::npos, outcome.errors.find(c.message)) << outcome.errors;
        // A failed step runs nothing after it, but the host still shuts the plug-in down in order.
        if (c.shutsDown) {
            // The row with the malformed scene puts CountNodes behind its failing step, and this
            // shows that the action was not reached.
            EXPECT_EQ(std::string::npos, outcome.pluginLog.find("action CountNodes"));
            EXPECT_NE(std::string::npos, outcome.pluginLog.find("notification 73\nstop\ndeleted\ndetach\n")) << outcome.pluginLog;
        }
    }
}


// A mesh's arrays are read straight from the file's text: each fault in them is named at its file and
// line however the file spells them, and a scene that holds none opens.
TEST_F(HostProgramTest, NamesEachFaultOfAMeshArrayAtItsLine) {
    struct Case {
        const char* what;
        std::string arrays;  // after a first vertex on line 4
        bool crlf;
        std::string message;  // empty: the scene opens
    };
    const Case cases[] = {
        {"malformed number", "<vertex p='1 two 3'/>\n", false, ":5: \"p\" of <vertex> needs 3 numbers"},
        {"number cut short", "<vertex p='1 2 3e'/>\n", false, ":5: \"p\" of <vertex> needs 3 numbers"},
        {"missing attribute", "<vertex/>\n", false, ":5: <vertex> lacks \"p\""},
        {"fraction for a whole number", "<face v='0 0 0' edges='1.5'/>\n", false,
         ":5: \"edges\" of <face> must be a whole number from 0 to 7"},
        {"whole number past 32 bits", "<face v='0 0 0' smoothing='4294967296'/>\n", false,
         ":5: \"smoothing\" of <face> must be a whole number from 0 to 4294967295"},
        {"index of sixteen digits", "<face v='0 0 1000000000000000'/>\n", false,
         ":5: <face> names index 0 0 1000000000000000 beyond the 1 it may use"},
        {"attributes in another order", "<face smoothing='1' v='0 0 1' material='2'/>\n", false,
         ":5: <face> names index 0 0 1 beyond the 1 it may use"},
        {"attribute given twice", "<face v='0 0 0' v='0 0 0'/>\n", false, ":5:"},
        {"character reference in a run", "<vertex p='0 0 0'/>\n<vertex p='0&#x20;0 0'/>\n<face v='0 1 3'/>\n", false,
         ":7: <face> names index 0 1 3 beyond the 3 it may use"},
        {"comment inside a run", "<vertex p='0 0 0'/>\n<!-- <vertex p='0 0 0'/>\n -->\n<vertex p='0 0 0'/>\n<face v='0 1 3'/>\n",
         false, ":9: <face> names index 0 1 3 beyond the 3 it may use"},
        {"CRLF line ends and an element over lines", "<face\n v='0 0 0'\n/>\n<face v='0 0 1'/>\n", true,
         ":8: <face> names index 0 0 1 beyond the 1 it may use"},
        {"every form read", "<vertex p='007 +5 10.'/>\n<vertex p='2e1 3E0 4.0'/>\n<face v='0 1 2' smoothing='1e0'/>\n",
         true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = "<hostScene>\n<node name='M'>\n<object kind='mesh'>\n<vertex p='0 0 0'/>\n" + c.arrays +
                           "</object>\n</node>\n</hostScene>\n";
        // Each insert moves the line feed one place on, to at + 1, so the search goes on from at +
        // 2; starting any earlier would find the same line feed again without end. For example
        // "a\nb\n" becomes "a\r\nb\n" at index 1, and the search from 3 finds the next line feed
        // at 4.
        if (c.crlf)
            for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.insert(at, "\r");
        const std::string scene = folder.Path() + "/arrays.hostscene";
        // Binary mode keeps the line ends just as they were built above, which the CRLF rows
        // depend on.
        std::ofstream(scene, std::ios::binary) << text;
        Outcome outcome = Run({kPlugin, "--scene", scene, "--action", "CountNodes"});
        if (c.message.empty()) {
            EXPECT_EQ(0, outcome.exitCode) << outcome.errors;
            // The scene holds the single node M, so a count of 1 shows that the mesh was accepted
            // and the scene opened.
            EXPECT_NE(std::string::npos, outcome.pluginLog.find("action CountNodes 1")) << outcome.pluginLog;
            continue;
        }
        EXPECT_EQ(1, outcome.exitCode);
        // The message follows the scene's path directly, which checks file, line and fault in one
        // search.
        EXPECT_NE(std::string::npos, outcome.errors.find(scene + c.message)) << outcome.errors;
    }
}

}  // namespace
