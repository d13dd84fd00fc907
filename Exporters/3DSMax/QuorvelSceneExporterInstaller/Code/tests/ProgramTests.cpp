// The installer program itself, started once on a machine with host installations and closed by its
// window's close box, as a window manager closes it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "InstallerMachine.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/XWindows.h"

namespace {

const std::string kProgram = QUORVEL_BINARY_DIR "/bin/QuorvelSceneExporterInstaller";

TEST(ProgramTest, TheDialogIsTheWholeRunAndClosingItEndsTheProgramWithZero) {
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_TRUE(display) << "the test needs an X display";
    // The dialog's windows come and go while the test looks for it and asks it to close.
    const QuorvelTest::IgnoredXErrors vanishedWindows(display.get());
    QuorvelTest::InstallerMachine machine;
    QuorvelTest::ChildProcess::Options options;
    options.workingDirectory = machine.Work();
    options.environment = {"GDK_BACKEND=x11", std::string("QUORVEL_REGISTRY=") + std::getenv("QUORVEL_REGISTRY")};
    QuorvelTest::ChildProcess installer({kProgram}, options);

    Window window = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!window && installer.Running() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        window = QuorvelTest::FindWindowTitled(display.get(), DefaultRootWindow(display.get()), "Install Quorvel", true,
                                               installer.Id());
    }
    ASSERT_NE(0u, window) << "the installation dialog did not appear";
    // A request that arrives before the dialog runs its modal loop is lost, and a busy machine can be
    // slow to get there: ask again, as a user clicks the close box again, until the program has ended.
    const auto closeEnd = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (installer.Running() && std::chrono::steady_clock::now() < closeEnd) {
        QuorvelTest::SendCloseRequest(display.get(), window);
        for (int i = 0; i < 10 && installer.Running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(0, installer.WaitForExit(1));
    // Nothing is done without the action button.
    EXPECT_FALSE(std::ifstream(machine.Host2011() + "plugins/QuorvelSceneExporter.gup").good());
}

}  // namespace
