/*
 * Checks an export run from the choice of a handler factory by file extension, through the order
 * of the stages and the status each outcome leaves, to the shell commands around it. A recording
 * factory creates handlers that note their stages in a shared list and pass on to the base class
 * for all but the export itself, while a log listener collects what is logged. The stage list and
 * the handler's switches are global and are reset before each test; Exporter's last file and
 * status are global too, and tests that depend on them set them or run an export first.
 */
#include "export/ExportInProgress.h"
#include "export/Exporter.h"
#include "export/ExporterHandler.h"
#include "export/ShellCommand.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "MaxSdk/SceneFixture.h"
#include "TestSupport/TemporaryFolder.h"
#include "foundation/LogListener.h"
#include "foundation/Logging.h"
#include "renderer/ScopedRendererPause.h"

namespace {

using namespace Quorvel;

// Listens from its construction on, so it has to be built before the run whose log is checked.
struct Lines : LogListener {
    explicit Lines(int level = LOG_NORMAL) : LogListener(level) { AddLogListener(this); }
    void Log(int, const wxString& text) override { lines.push_back(text.ToStdString()); }
    // The prefix tells group items, which include the output of commands, from plain log lines.
    void LogGroupItem(int, const wxString& text) override { lines.push_back("| " + text.ToStdString()); }
    std::vector<std::string> lines;
};

// Global because the handlers are created inside the run, where a test cannot reach them; clear it
// before each run that is compared.
std::vector<std::string> stages;

// Records each stage with what the run looks like from inside it.
struct RecordingHandler : ExporterHandler {
    // The stage is recorded even when it is told to fail, and in that case the base class is not
    // called.
    bool Initialize(const wxString& path, bool selected, QuorvelSceneSettingsAccessor scene) override
    {
        Record("initialize " + path.ToStdString());
        return initializes && ExporterHandler::Initialize(path, selected, scene);
    }
    // Writes nothing: it throws or answers as the switches say, without calling the base class.
    bool RunExport() override
    {
        Record("export");
        if (throws)
            throw std::runtime_error("broken stage");
        return exports;
    }
    void RunBeforeExportCommands() override { Record("before"); ExporterHandler::RunBeforeExportCommands(); }
    void RunAfterExportCommands() override { Record("after"); ExporterHandler::RunAfterExportCommands(); }
    // Adds a suffix when the in-progress flag or the renderer pause is missing. A test that
    // compares plain names thus also proves that both held: "export (not paused)" does not equal
    // "export".
    void Record(const std::string& stage)
    {
        stages.push_back(stage + (ExportInProgress::IsSet() ? "" : " (no flag)") +
                         (ScopedRendererPause::GetPauseCount() > 0 ? "" : " (not paused)"));
    }
    static bool initializes, exports, throws;
};
bool RecordingHandler::initializes = true;
bool RecordingHandler::exports = true;
bool RecordingHandler::throws = false;

struct RecordingFactory : ExporterHandlerFactory {
    const wxString& GetName() const override
    {
        static const wxString name = "Recording";
        return name;
    }
    int GetExtensionCount() const override { return 2; }
    void GetExtension(int index, wxString& extension, wxString* description) const override
    {
        // The second extension is also the mesh factory's, so that a test can see which of the two
        // factories wins.
        extension = index == 0 ? "rec" : "mesh";
        if (description)
            *description = GetName();
    }
    ExporterHandler* CreateHandler() const override { return new RecordingHandler; }
};

class ExporterRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        stages.clear();
        // The switches are static and outlive a test, so each test starts from a run that
        // succeeds.
        RecordingHandler::initializes = RecordingHandler::exports = true;
        RecordingHandler::throws = false;
        ExporterHandlerFactory::RegisterFactories();
    }
    MaxSdk::SceneFixture scene;
    QuorvelTest::TemporaryFolder folder;
    wxString Folder() const { return wxString::FromUTF8(folder.Path()); }
    RecordingFactory factory;
};

TEST_F(ExporterRunTest, FactoriesGiveTheWildcardTheMatchAndTheFilter)
{
    EXPECT_EQ("Quorvel Scene (*.scene)|*.scene|Quorvel Mesh (*.mesh)|*.mesh",
              ExporterHandlerFactory::GetFileDialogWildcard().ToStdString());
    ExporterHandlerFactory* sceneFactory = &QuorvelSceneExporterHandlerFactory::GetInstance();
    ExporterHandlerFactory* meshFactory = &QuorvelMeshExporterHandlerFactory::GetInstance();
    // index is the extension's place within the factory found, filter its place in the whole
    // wildcard list; -1 means no match, for which FindFactory still gives the scene factory. Case
    // does not count. "amesh" has no dot, so no factory matches, but the filter goes by the ending
    // and is 1.
    const struct {
        const char* name;
        ExporterHandlerFactory* factory;
        int index;
        int filter;
    } cases[] = {{"a.MESH", meshFactory, 0, 1}, {"a.scene", sceneFactory, 0, 0}, {"a.txt", sceneFactory, -1, -1},
                 {"a", sceneFactory, -1, -1},   {"amesh", sceneFactory, -1, 1},  {"c:\\x\\a.Scene", sceneFactory, 0, 0},
                 {"", sceneFactory, -1, -1}};
    for (const auto& c : cases) {
        // No case expects 7, so the check fails if FindFactory leaves the index unset.
        int index = 7;
        EXPECT_EQ(c.factory, ExporterHandlerFactory::FindFactory(c.name, &index)) << c.name;
        EXPECT_EQ(c.index, index) << c.name;
        // GetFilterIndex takes no name: it works from the last exported file.
        Exporter::lastExportedFile = c.name;
        EXPECT_EQ(c.filter, ExporterHandlerFactory::GetFilterIndex()) << c.name;
    }
    // A later factory with the same extension wins the match, not the filter.
    ExporterHandlerFactory::AddFactory(&factory);
    // Adding the same factory again must not list it twice; the wildcard below has its two entries
    // once.
    ExporterHandlerFactory::AddFactory(&factory);
    EXPECT_EQ(&factory, ExporterHandlerFactory::FindFactory("a.mesh"));
    Exporter::lastExportedFile = "a.mesh";
    // The list is now scene 0, mesh 1, rec 2, mesh 3, and the filter takes the first entry that
    // fits: 1, not 3.
    EXPECT_EQ(1, ExporterHandlerFactory::GetFilterIndex());
    EXPECT_EQ("Quorvel Scene (*.scene)|*.scene|Quorvel Mesh (*.mesh)|*.mesh|Recording (*.rec)|*.rec|Recording (*.mesh)|*.mesh",
              ExporterHandlerFactory::GetFileDialogWildcard().ToStdString());
}

TEST_F(ExporterRunTest, StagesRunInOrderWithTheirStatus)
{
    // The folder "out" is not made here; the run has to create it, as the last check of the test
    // confirms.
    const std::string file = folder.Path() + "out/level";
    // Stages stop at the first failure, so "after" appears only when the export succeeded. An
    // export that answers false and one that throws leave the same status; the exception's text
    // goes to the log.
    const struct {
        bool initializes, exports, throws;
        bool result;
        const char* status;
        std::vector<std::string> stages;
    } cases[] = {
        {true, true, false, true, "Export finished",
         {"initialize " + file + ".rec", "before", "export", "after"}},
        {false, true, false, false, "Error initializing exporter", {"initialize " + file + ".rec"}},
        {true, false, false, false, "Error running exporter", {"initialize " + file + ".rec", "before", "export"}},
        {true, true, true, false, "Error running exporter", {"initialize " + file + ".rec", "before", "export"}},
    };
    for (const auto& c : cases) {
        stages.clear();
        RecordingHandler::initializes = c.initializes;
        RecordingHandler::exports = c.exports;
        RecordingHandler::throws = c.throws;
        Lines log(LOG_PROBLEM);
        // The name is passed with ".REC", but the handler gets the factory's own spelling ".rec",
        // while lastExportedFile keeps the name as it was given.
        EXPECT_EQ(c.result, Exporter::ExportToFile(wxString::FromUTF8(file + ".REC"), false, &factory, false));
        EXPECT_EQ(c.stages, stages);
        EXPECT_EQ(c.status, Exporter::lastStatus);
        EXPECT_EQ(file + ".REC", Exporter::lastExportedFile.ToStdString());
        // The flag and the pause must be gone after a failure or an exception too, not just after
        // a success.
        EXPECT_FALSE(ExportInProgress::IsSet());
        EXPECT_EQ(0, ScopedRendererPause::GetPauseCount());
        if (c.throws)
            EXPECT_EQ(std::vector<std::string>{"Error running exporter: broken stage"}, log.lines);
    }
    // No extension of the factory matches: the name stays as it is.
    stages.clear();
    // The last case left the other two switches true, so only this one has to be set back.
    RecordingHandler::throws = false;
    EXPECT_TRUE(Exporter::ExportToFile(wxString::FromUTF8(file + ".txt"), false, &factory, false));
    EXPECT_EQ("initialize " + file + ".txt", stages.front());
    EXPECT_TRUE(wxDirExists(Folder() + "out"));
}

TEST_F(ExporterRunTest, CommandsGetEveryValueAsOneWordThroughTheShell)
{
    // Blank, quotes, dollar, backticks, semicolon and newline would each split or change the name
    // if the shell read it as code.
    const wxString odd = Folder() + "a b'c\"d$HOME`x`;e\ng";
    ASSERT_TRUE(wxMkdir(odd));
    QuorvelSceneSettingsAccessor settings(true);
    // printf writes each argument on its own line, so a value broken into words would show as
    // extra lines. The placeholders stand bare, in double and in single quotes, and must give one
    // word each time. Their names are matched by case: $(exportdir) stays as it is.
    for (const char* command : {"printf '%s\\n' $(ExportFilePath)", "printf '%s\\n' \"$(ExportFileName)\"",
                                "printf '%s\\n' '$(ExportDir)'", "printf '%s\\n' '$(exportdir)'"})
        settings.AddAfterExportCommands(command);
    // A failing command before the export is logged with its status but does not stop the run,
    // which still answers true.
    settings.AddBeforeExportCommands("exit 3");
    Lines log;
    Exporter::lastExportedFile.clear();
    EXPECT_TRUE(Exporter::ExportToFile(odd + "/x y.rec", false, &factory, false));
    const std::string dir = odd.ToStdString() + "/";
    std::vector<std::string> output;
    for (const std::string& line : log.lines) {
        if (line.rfind("| ", 0) == 0 || line.find("status") != std::string::npos)
            output.push_back(line);
    }
    // The newline in the folder's name cuts its values in two: the path ends in the line "g/x
    // y.rec" and the directory in "g/", with its closing slash.
    const std::vector<std::string> expected = {"The command ended with status 3: exit 3",
                                               "| " + dir.substr(0, dir.find('\n')),
                                               "| " + dir.substr(dir.find('\n') + 1) + "x y.rec",
                                               "| x y.rec",
                                               "| " + dir.substr(0, dir.find('\n')),
                                               "| " + dir.substr(dir.find('\n') + 1),
                                               "| $(exportdir)"};
    EXPECT_EQ(expected, output);
}

TEST(ShellCommandTest, RunsWithNoInputAndKeepsBothStreams)
{
    // With no input, read meets the end at once and leaves line empty, hence "[]"; a shell waiting
    // for input would hang the test. A non-zero exit still counts as started.
    const ShellCommandResult missing = RunShellCommand("read line; echo \"[$line]\"; echo err >&2; exit 4");
    EXPECT_TRUE(missing.started);
    EXPECT_EQ(4, missing.exitStatus);
    ASSERT_EQ(1u, missing.output.size());
    EXPECT_EQ("[]", missing.output[0]);
    ASSERT_EQ(1u, missing.errors.size());
    EXPECT_EQ("err", missing.errors[0]);
}

}  // namespace
