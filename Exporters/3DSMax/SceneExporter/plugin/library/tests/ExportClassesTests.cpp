/*
 * Drives the export classes through the host's class directory and through whole sessions,
 * checking what they report, write, log and show. Each test calls Start() before it touches the
 * host, then works on an empty scene or opens the sample. Results come back by several routes: the
 * return value, the error string, the host log, the recorder's message boxes and the files in the
 * test's folder. The log and the recorder accumulate entries, so tests clear them where an exact
 * count must cover one step only.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PluginSession.h"
#include "helpers/HelperIcon.h"

// The host's File > Export classes, and the viewer the plug-in starts on the last exported file.
namespace {

struct ExportClassRow {
    Class_ID id;
    const char* extension;
    const char* longDescription;
    const char* shortDescription;
};

// The order matters: the helper icon test takes its class by position, as kExportClasses[2].
const ExportClassRow kExportClasses[] = {
    {Class_ID(0x0cee3d67, 0x034e062f), "scene", "Quorvel Scene Exporter.", "Quorvel Scene"},
    {Class_ID(0x382b5c9b, 0x2d575d6d), "mesh", "Quorvel Mesh Exporter.", "Quorvel Mesh"},
    {Class_ID(0x1cc73a58, 0x027d1fb3), "chi", "Quorvel Custom Helper Icon Exporter", "Quorvel Custom Helper Icon"},
};

class ExportClassTest : public PluginTest::PluginSessionTest {
protected:
    // The host log's entries of the type, in order.
    static std::vector<std::string> Logged(DWORD type) {
        std::vector<std::string> texts;
        for (const LogSys::Entry& entry : GetCOREInterface()->Log()->Entries())
            if (entry.type & type) texts.push_back(entry.text);
        return texts;
    }
};

TEST_F(ExportClassTest, EachClassOffersOneExtensionAndOnlyTheSelectionAsAnOption) {
    Start();
    for (const ExportClassRow& row : kExportClasses) {
        SCOPED_TRACE(row.extension);
        std::unique_ptr<SceneExport> exporter(
            static_cast<SceneExport*>(GetClassDirectory().CreateInstance(SCENE_EXPORT_CLASS_ID, row.id)));
        ASSERT_NE(nullptr, exporter);
        EXPECT_EQ(1, exporter->ExtCount());
        EXPECT_STREQ(row.extension, exporter->Ext(0));
        // An index past the single extension must still answer that extension, not an empty string
        // or null.
        EXPECT_STREQ(row.extension, exporter->Ext(3));
        EXPECT_STREQ(row.longDescription, exporter->LongDesc());
        EXPECT_STREQ(row.shortDescription, exporter->ShortDesc());
        EXPECT_STREQ("", exporter->OtherMessage1());
        EXPECT_STREQ("", exporter->OtherMessage2());
        EXPECT_NE(std::string::npos, std::string(exporter->CopyrightMessage()).find(exporter->AuthorName()));
        EXPECT_EQ(100u, exporter->Version());
        EXPECT_TRUE(exporter->SupportsOptions(0, SCENE_EXPORT_SELECTED));
        // Neither an empty option set nor another bit may pass as supported.
        EXPECT_FALSE(exporter->SupportsOptions(0, 0));
        EXPECT_FALSE(exporter->SupportsOptions(0, 2));
    }
}

TEST_F(ExportClassTest, AQuietExportLeavesItsStatusInTheHostLog) {
    Start();
    OpenSample();
    std::string error;
    for (const char* file : {"out/SampleRig.scene", "out/SampleRig.mesh"}) {
        SCOPED_TRACE(file);
        // Without this the second pass would also find the first export's entry, and the
        // comparison with a one-element list would fail.
        GetCOREInterface()->Log()->Clear();
        EXPECT_TRUE(session.Export(folder.File(file), false, error)) << error;
        EXPECT_EQ(std::vector<std::string>{"Export finished"}, Logged(SYSLOG_INFO));
        EXPECT_TRUE(Logged(SYSLOG_ERROR).empty());
    }
}

TEST_F(ExportClassTest, AFailedQuietExportAnswersZeroWithItsReasons) {
    Start();
    OpenSample();
    // A plain file takes the name, so no folder can be created beneath it and the export must fail
    // before writing.
    folder.Write("taken", "a file where the export wants a folder");
    const std::string file = folder.File("taken") + "/out/SampleRig.scene";
    std::string error;
    EXPECT_FALSE(session.Export(file, false, error));
    // Position 0 means the error starts with this text. The quoted folder is left open at the end,
    // and the reason that follows is checked separately.
    EXPECT_EQ(0u, error.find("the export to '" + file + "' failed: The folder '" + folder.File("taken") + "/out"))
        << error;
    EXPECT_NE(std::string::npos, error.find("cannot be made.")) << error;
    EXPECT_TRUE(Logged(SYSLOG_INFO).empty());
}

TEST_F(ExportClassTest, TheHelperIconExporterNeedsAMeshObject) {
    Start();
    std::string error;
    // An empty scene, then one whose root children convert to no mesh.
    EXPECT_FALSE(session.Export(folder.File("icon.chi"), false, error));
    EXPECT_NE(std::string::npos, error.find("failed: There is no object to export")) << error;
    ASSERT_TRUE(session.OpenScene(PluginTest::SamplePath("SampleRig.hostscene"), error)) << error;
    EXPECT_TRUE(session.Export(folder.File("icon.chi"), false, error)) << error;
    // The first mesh's visible edges, normalised, as a helper icon file the dummy loads.
    std::vector<Point3> points;
    ASSERT_TRUE(Quorvel::HelperIcon::Load(folder.File("icon.chi"), points));
    // Normalised points have their farthest one at length 1 from the origin. An empty list would
    // leave this at 0 and fail the check too.
    float farthest = 0.0f;
    for (const Point3& p : points) farthest = std::max(farthest, Length(p));
    EXPECT_NEAR(1.0f, farthest, 1e-5f);

    std::unique_ptr<SceneExport> exporter(static_cast<SceneExport*>(
        GetClassDirectory().CreateInstance(SCENE_EXPORT_CLASS_ID, kExportClasses[2].id)));
    GetCOREInterface()->ClearScene();
    // Drops boxes from the earlier steps, so the count of one below belongs to DoExport alone.
    MaxSdk::Recorder().Clear();
    // With prompts not suppressed, the failure is told in a message box and the call still answers
    // 1.
    EXPECT_EQ(1, exporter->DoExport(folder.File("icon.chi").c_str(), nullptr, GetCOREInterface(), FALSE, 0));
    ASSERT_EQ(1u, MaxSdk::Recorder().messageBoxes.size());
    EXPECT_EQ("There is no object to export", MaxSdk::Recorder().messageBoxes[0].text);
    EXPECT_EQ("Quorvel Custom Helper Icon Exporter", MaxSdk::Recorder().messageBoxes[0].caption);
}

TEST_F(ExportClassTest, TheViewerOpensTheLastExportedFile) {
    // A stand-in viewer in the host program folder that writes down its arguments, one a line.
    folder.Write("QuorvelWinViewer",
                 "#!/bin/sh\nout=\"$(dirname \"$0\")/viewer-arguments\"\nprintf '%s\\n' \"$@\" > \"$out.tmp\"\n"
                 "mv \"$out.tmp\" \"$out\"\n");
    // The host can start the script as a program only once it has the execute bit.
    chmod(folder.File("QuorvelWinViewer").c_str(), 0755);
    Start();
    OpenSample();
    std::string error;
    // The action itself succeeds even with nothing to view; the complaint goes to a message box,
    // not to the error string.
    ASSERT_TRUE(session.RunAction("RunExternalViewerWithLastExportedFile", error)) << error;
    ASSERT_EQ(1u, MaxSdk::Recorder().messageBoxes.size());
    EXPECT_EQ("Nothing has been exported, so there is no file to view.", MaxSdk::Recorder().messageBoxes[0].text);
    EXPECT_EQ("Quorvel Viewer Error", MaxSdk::Recorder().messageBoxes[0].caption);

    const std::string file = folder.File("out/SampleRig.scene");
    ASSERT_TRUE(session.Export(file, false, error)) << error;
    ASSERT_TRUE(session.RunAction("29", error)) << error;
    const std::string written = folder.File("viewer-arguments");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The viewer runs as a separate process, so its output is polled for. The script renames a
    // finished temporary file into place, so once the name exists the contents are complete.
    while (!std::ifstream(written) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string arguments = QuorvelTest::ReadFile(written);
    EXPECT_NE(std::string::npos, arguments.find("-KeepLogFile\n")) << arguments;
    // The newlines show that the path directly follows the switch and arrives as one whole
    // argument.
    EXPECT_NE(std::string::npos, arguments.find("-NoStartupFileDialog\n" + file + "\n")) << arguments;
    // The recorder was not cleared, so the one box is still the earlier complaint and the second
    // run added none.
    EXPECT_EQ(1u, MaxSdk::Recorder().messageBoxes.size());
}

}  // namespace
