#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

#include "PluginSession.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/TemporaryFolder.h"

// Files and places no fuzzer makes, made by each test and met through the host program without a
// display: numbers too large for a mesh, named pipes and folders where files belong, a full disk and an
// address space too small. Each run ends by itself, with a message, and without a signal.
namespace HostilePlaces {

using QuorvelTest::ChildProcess;
using QuorvelTest::TemporaryFolder;

// One run of the host program: long enough for a loaded machine, far shorter than any hang.
const double RunSeconds = 60;
// A limit on the address space that leaves the host room to start, and to export the sample.
const std::size_t HostAddressSpace = std::size_t(900000) * 1024;

struct HostRun {
    int exitCode;
    std::string errors;
};

// Without a display, unless the options keep the test's own (a non-empty environment).
HostRun RunHost(const TemporaryFolder& folder, const std::vector<std::string>& steps, ChildProcess::Options options = {}) {
    if (options.environment.empty()) options.environment = {"DISPLAY"};
    options.outputFile = folder.File("output.txt");
    options.errorFile = folder.File("errors.txt");
    std::vector<std::string> arguments = {PluginTest::kHostProgram, PluginTest::kLibrary, "--dir", "20=" + folder.Path()};
    arguments.insert(arguments.end(), steps.begin(), steps.end());
    const int exitCode = ChildProcess(arguments, options).WaitForExit(RunSeconds);
    return {exitCode, QuorvelTest::ReadFile(options.errorFile)};
}

// Finite numbers that overflow once the box is placed: the export refuses the mesh, naming its node,
// where OGRE's box would have ended the program on its assertion.
TEST(HostilePlaces, NumbersBeyondWhatAMeshHoldsRefuseTheMeshNamingItsNode) {
    for (const char* fixture : {"OverflowingScale.hostscene", "OverflowingRotation.hostscene"}) {
        SCOPED_TRACE(fixture);
        TemporaryFolder folder;
        const HostRun run =
            RunHost(folder, {"--scene", PluginTest::FixturePath(fixture), "--export", folder.File("out/Giant.scene")});
        EXPECT_EQ(1, run.exitCode) << run.errors;
        EXPECT_NE(std::string::npos, run.errors.find("The mesh of 'Giant' is left out: its vertices lie beyond the numbers"))
            << run.errors;
        EXPECT_EQ(std::string::npos, run.errors.find("ssertion")) << run.errors;
    }
}

// A save or export onto a named pipe or a folder is refused with a message, and what was there stays.
TEST(HostilePlaces, ASaveOrExportOntoWhatIsNoRegularFileIsRefusedAndLeavesItAsItWas) {
    const struct {
        const char* name;
        const char* step;
        const char* target;
        bool pipe;
        const char* reason;
    } cases[] = {
        {"a save onto a pipe", "--save", "pipe.hostscene", true, ": cannot be written: is not a regular file"},
        {"an export onto a pipe", "--export", "pipe.scene", true, "Could not write <target>: is not a regular file"},
        {"a save onto a folder", "--save", "folder.hostscene", false, ": cannot be written: is a folder, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        const std::string target = folder.File(c.target);
        ASSERT_EQ(0, c.pipe ? mkfifo(target.c_str(), 0644) : mkdir(target.c_str(), 0755));
        const HostRun run = RunHost(folder, {"--scene", PluginTest::SamplePath("SampleRig.hostscene"), c.step, target});
        EXPECT_EQ(1, run.exitCode) << run.errors;
        std::string reason = c.reason;
        const std::size_t marker = reason.find("<target>");
        if (marker != std::string::npos) reason.replace(marker, 8, target);
        EXPECT_NE(std::string::npos, run.errors.find(reason)) << run.errors;
        struct stat status;
        ASSERT_EQ(0, lstat(target.c_str(), &status));
        EXPECT_TRUE(c.pipe ? S_ISFIFO(status.st_mode) : S_ISDIR(status.st_mode));
    }
}

// A bitmap the material names that turns out to be a folder is left out with a warning, as a missing
// one is, and the export goes on.
TEST(HostilePlaces, ABitmapThatIsAFolderIsAWarningAndTheExportGoesOn) {
    TemporaryFolder folder;
    folder.CopyIn(PluginTest::SamplePath("SampleRig.hostscene"), "SampleRig.hostscene");
    ASSERT_EQ(0, mkdir(folder.File("Checker.png").c_str(), 0755));
    const HostRun run = RunHost(folder, {"--dir", "32=" + folder.Path(), "--scene", folder.File("SampleRig.hostscene"), "--merge",
                                         PluginTest::SamplePath("SampleRigExportSettings.hostscene"), "--export",
                                         folder.File("out/rig.scene")});
    EXPECT_EQ(0, run.exitCode) << run.errors;
    EXPECT_NE(std::string::npos, run.errors.find("warning: Could not copy the bitmap " + folder.File("Checker.png"))) << run.errors;
    EXPECT_FALSE(QuorvelTest::ReadFile(folder.File("out/rig.scene")).empty());
}

// The disk fills while an earlier export is exported again: the message gives the system's reason, and
// the earlier scene is not replaced, so that it never names a mesh that was not written.
TEST(HostilePlaces, AFullDiskSaysWhyAndKeepsTheEarlierScene) {
    TemporaryFolder folder;
    const std::vector<std::string> steps = {"--scene", PluginTest::SamplePath("SampleRig.hostscene"), "--export",
                                            folder.File("out/rig.scene")};
    ASSERT_EQ(0, RunHost(folder, steps).exitCode);
    const std::string scene = folder.File("out/rig.scene");
    struct stat earlier;
    ASSERT_EQ(0, stat(scene.c_str(), &earlier));
    const std::string earlierText = QuorvelTest::ReadFile(scene);

    ChildProcess::Options fullDisk;
    fullDisk.fileSizeLimit = 2048;
    const HostRun run = RunHost(folder, steps, fullDisk);
    EXPECT_EQ(1, run.exitCode) << run.errors;
    EXPECT_NE(std::string::npos, run.errors.find(": File too large")) << run.errors;
    EXPECT_NE(std::string::npos, run.errors.find("Could not write " + scene + ": files it names could not be written"))
        << run.errors;
    struct stat after;
    ASSERT_EQ(0, stat(scene.c_str(), &after));
    EXPECT_EQ(earlier.st_ino, after.st_ino);
    EXPECT_EQ(earlierText, QuorvelTest::ReadFile(scene));
}

// Under an address-space limit the host starts its renderer on the display and opens the sample, and
// without a display exports it; a host scene too large for what is left fails with a message naming
// the file.
TEST(HostilePlaces, AnAddressSpaceLimitLeavesTheHostWorkingAndNamesAFileTooLargeForIt) {
    TemporaryFolder folder;
    ChildProcess::Options onTheDisplay;
    onTheDisplay.addressSpaceLimit = HostAddressSpace;
    onTheDisplay.environment = {"GDK_BACKEND=x11"};
    const HostRun shown = RunHost(folder, {"--scene", PluginTest::SamplePath("SampleRig.hostscene")}, onTheDisplay);
    EXPECT_EQ(0, shown.exitCode) << shown.errors;

    ChildProcess::Options limited;
    limited.addressSpaceLimit = HostAddressSpace;
    const HostRun sample =
        RunHost(folder, {"--scene", PluginTest::SamplePath("SampleRig.hostscene"), "--export", folder.File("out/rig.scene")}, limited);
    EXPECT_EQ(0, sample.exitCode) << sample.errors;

    // Sparse: it takes no room on the disk, but reading it would take more memory than the limit.
    const std::string huge = folder.File("Huge.hostscene");
    folder.Write("Huge.hostscene", "<?xml version=\"1.0\"?>\n<hostScene version=\"1\">\n");
    ASSERT_EQ(0, truncate(huge.c_str(), off_t(4) << 30));
    const HostRun tooLarge = RunHost(folder, {"--scene", huge, "--export", folder.File("out/huge.scene")}, limited);
    EXPECT_EQ(1, tooLarge.exitCode) << tooLarge.errors;
    EXPECT_NE(std::string::npos, tooLarge.errors.find(huge + ": needs more memory than is left")) << tooLarge.errors;
}

}  // namespace HostilePlaces
