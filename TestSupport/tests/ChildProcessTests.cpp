#include "TestSupport/ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Gone, or a zombie no longer running (it waits only for its new parent to reap it).
bool Ended(pid_t id)
{
    std::ifstream stat("/proc/" + std::to_string(id) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t nameEnd = text.rfind(')');
    return nameEnd == std::string::npos || text.compare(nameEnd + 2, 1, "Z") == 0;
}

// A test process that starts a program and then exits without running its destructors, as one does when
// Xlib's default error handler calls exit: the program must not outlive it.
TEST(ChildProcess, EndsWithATestThatExitsWithoutItsDestructors)
{
    int channel[2];
    ASSERT_EQ(0, pipe(channel));
    const pid_t test = fork();
    ASSERT_GE(test, 0);
    if (test == 0) {
        close(channel[0]);
        QuorvelTest::ChildProcess sleeper({"/bin/sleep", "60"}, {});
        const pid_t id = sleeper.Id();
        if (write(channel[1], &id, sizeof id) != sizeof id)
            _exit(2);
        _exit(1);
    }
    close(channel[1]);
    pid_t sleeper = -1;
    const bool told = read(channel[0], &sleeper, sizeof sleeper) == sizeof sleeper;
    close(channel[0]);
    waitpid(test, nullptr, 0);
    ASSERT_TRUE(told);

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Ended(sleeper) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const bool ended = Ended(sleeper);
    if (!ended)
        kill(sleeper, SIGKILL);
    EXPECT_TRUE(ended) << "the program outlived the test that started it";
}

}  // namespace
