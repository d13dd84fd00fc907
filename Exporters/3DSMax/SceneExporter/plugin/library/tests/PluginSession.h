#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "MaxHost/HostSession.h"
#include "MaxSdk/HostDirectories.h"
#include "MaxSdk/HostRecorder.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/MenuManager.h"
#include "MaxSdk/Win32.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/TemporaryFolder.h"

// The plug-in library as the host program runs it: loaded, attached and started with its program
// folder in a temporary folder and nobody at the host, so message boxes are recorded and answered.
namespace PluginTest {

inline const std::string kLibrary = QUORVEL_BINARY_DIR "/bin/libQuorvelSceneExporter.so";
inline const std::string kHostProgram = QUORVEL_BINARY_DIR "/bin/QuorvelMaxHost";

// A host scene fixture of these tests.
inline std::string FixturePath(const std::string& file) { return QUORVEL_TEST_DATA_DIR "/" + file; }

// One run of the host program: its exit code and what it printed on standard error.
struct HostRun {
    int exitCode;
    std::string errors;
};

// The host program with the plug-in on the host scene file, without a display, running the steps; its
// program folder, output and errors are in the folder. A file size limit (bytes, 0 for none) stands for a
// full disk.
inline HostRun RunHostOnScene(const QuorvelTest::TemporaryFolder& folder, const std::string& scene,
                              const std::vector<std::string>& steps, std::size_t fileSizeLimit = 0) {
    QuorvelTest::ChildProcess::Options options;
    options.fileSizeLimit = fileSizeLimit;
    options.environment = {"DISPLAY"};
    options.outputFile = folder.File("output.txt");
    options.errorFile = folder.File("errors.txt");
    std::vector<std::string> arguments = {kHostProgram, kLibrary, "--dir", "20=" + folder.Path(), "--scene", scene};
    arguments.insert(arguments.end(), steps.begin(), steps.end());
    const int exitCode = QuorvelTest::ChildProcess(arguments, options).WaitForExit(240);
    return {exitCode, QuorvelTest::ReadFile(options.errorFile)};
}

// The same on a fixture of these tests (a file of their data, or an absolute path).
inline HostRun RunHostOnFixture(const QuorvelTest::TemporaryFolder& folder, const std::string& fixture,
                                const std::vector<std::string>& steps, std::size_t fileSizeLimit = 0) {
    return RunHostOnScene(folder, fixture.rfind('/', 0) == 0 ? fixture : FixturePath(fixture), steps, fileSizeLimit);
}

// A file of the project's samples folder.
inline std::string SamplePath(const std::string& file) {
    const std::string data = QUORVEL_TEST_DATA_DIR;
    return data.substr(0, data.rfind("/Exporters/")) + "/samples/" + file;
}

class PluginSessionTest : public ::testing::Test {
protected:
    PluginSessionTest() {
        GetMenuManager()->Reset();
        MaxSdk::SetHostDirectory(APP_MAXROOT_DIR, folder.Path());
        MaxSdk::SetUnattended(true);
        MaxSdk::Recorder().Clear();
        GetCOREInterface()->Log()->Clear();
    }
    ~PluginSessionTest() override {
        session.Shutdown();
        MaxSdk::SetUnattended(false);
        MaxSdk::SetHostDirectory(APP_MAXROOT_DIR, "");
    }
    void Start() {
        std::string error;
        ASSERT_TRUE(session.Start(kLibrary, error)) << error;
    }
    void OpenSample() {
        std::string error;
        ASSERT_TRUE(session.OpenScene(SamplePath("SampleRig.hostscene"), error)) << error;
    }
    // The script function's result as the host program prints it; "failed: <reason>" when it did not run.
    std::string Call(const std::string& call) {
        std::string result, error;
        return session.CallFunction(call, result, error) ? result : "failed: " + error;
    }
    QuorvelTest::TemporaryFolder folder;
    HostSession session;
};

}  // namespace PluginTest
