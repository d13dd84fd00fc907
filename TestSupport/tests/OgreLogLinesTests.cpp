/*
 * Checks that captured log lines survive concurrent logging and that problems are picked out by
 * level or by text. Both tests log through OGRE's log manager and then query the listener, the
 * first on a log it creates, the second through the default constructor.
 */
#include "TestSupport/OgreLogLines.h"

#include <OgreLogManager.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// OGRE's work-queue threads log side by side (as they start and stop): no line may be lost or torn.
TEST(OgreLogLines, KeepsEveryLineOfThreadsLoggingAtOnce)
{
    Ogre::LogManager logManager;
    // Declared after the manager, the listener is destroyed first, while its log still exists.
    QuorvelTest::OgreLogLines lines(logManager.createLog("threads.log", true, false, true));
    const int threadCount = 8;
    const int linesPerThread = 2000;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < threadCount; ++thread)
        threads.emplace_back([&logManager, thread] {
            for (int line = 0; line < linesPerThread; ++line)
                logManager.logMessage("thread " + std::to_string(thread) + " starting, line " + std::to_string(line));
        });
    // Every thread has to finish before counting: 8 threads of 2000 lines must give 16000 lines,
    // 2000 of them from thread 3.
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(lines.GetLines().size(), static_cast<size_t>(threadCount * linesPerThread));
    EXPECT_EQ(lines.CountContaining("thread 3 starting"), linesPerThread);
}

TEST(OgreLogLines, NamesProblemsByLevelOrAnErrorInAnyCase)
{
    const QuorvelTest::OgreLogLines lines;  // makes the log manager it needs
    Ogre::LogManager::getSingleton().logMessage("Error: no such file");
    Ogre::LogManager::getSingleton().logMessage("compile error in shader");
    // This text lacks the word "error", so only its critical level makes it a problem; "Parsing
    // script" meets neither condition.
    Ogre::LogManager::getSingleton().logMessage("no such material", Ogre::LML_CRITICAL);
    Ogre::LogManager::getSingleton().logMessage("Parsing script");

    EXPECT_EQ(lines.GetProblems(),
              (std::vector<std::string>{"Error: no such file", "compile error in shader", "no such material"}));
    EXPECT_TRUE(lines.Contains("Parsing"));
}

}  // namespace
