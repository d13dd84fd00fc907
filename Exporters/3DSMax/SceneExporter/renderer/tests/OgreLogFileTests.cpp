#include "renderer/OgreLogFile.h"

#include <gtest/gtest.h>

#include <OgreLogManager.h>

#include <chrono>
#include <iterator>
#include <regex>
#include <string>
#include <thread>

#include "TestSupport/TemporaryFolder.h"

namespace {

using Quorvel::OgreLogFile;

// The text of a log file without the "HH:MM:SS: " stamps that begin its lines; a message of two lines
// has one stamp.
const std::regex Stamp("(^|\n)[0-2][0-9]:[0-5][0-9]:[0-6][0-9]: ");

std::string Unstamped(const std::string& text) { return std::regex_replace(text, Stamp, "$1"); }

std::ptrdiff_t StampCount(const std::string& text) {
    return std::distance(std::sregex_iterator(text.begin(), text.end(), Stamp), std::sregex_iterator());
}

bool FileHolds(const std::string& file, const std::string& text, std::chrono::milliseconds within) {
    const auto end = std::chrono::steady_clock::now() + within;
    while (QuorvelTest::ReadFile(file).find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The same messages into OGRE's own file output and into ours: the files agree line for line, each
// line stamped with the local time as OGRE stamps it, and the messages OGRE's level leaves out are
// left out of both.
TEST(OgreLogFile, WritesWhatOgresOwnFileOutputWrites) {
    QuorvelTest::TemporaryFolder folder;
    folder.Write("ours.log", "an earlier run\n");
    const struct {
        const char* message;
        Ogre::LogMessageLevel level;
    } messages[] = {
        {"Creating resource group General", Ogre::LML_NORMAL},
        {"MeshSerializer writing mesh data", Ogre::LML_TRIVIAL},
        {"", Ogre::LML_NORMAL},
        {"Ångström Öl – 日本", Ogre::LML_WARNING},
        {"two\nlines", Ogre::LML_NORMAL},
        {"OGRE EXCEPTION(5:ItemIdentityException): no such thing", Ogre::LML_CRITICAL},
    };
    {
        Ogre::LogManager logs;
        Ogre::Log* theirs = logs.createLog(folder.File("theirs.log"), false, false, false);
        const OgreLogFile ours(logs, folder.File("ours.log"));
        EXPECT_EQ(logs.getDefaultLog(), logs.getLog(folder.File("ours.log")));
        EXPECT_TRUE(logs.getDefaultLog()->isFileOutputSuppressed());
        EXPECT_EQ("", QuorvelTest::ReadFile(folder.File("ours.log"))) << "emptied as OGRE empties its file";
        for (const auto& message : messages) {
            theirs->logMessage(message.message, message.level);
            logs.logMessage(message.message, message.level);
        }
    }
    const std::string theirs = QuorvelTest::ReadFile(folder.File("theirs.log"));
    const std::string ours = QuorvelTest::ReadFile(folder.File("ours.log"));
    EXPECT_EQ(5, StampCount(theirs));
    EXPECT_EQ(StampCount(theirs), StampCount(ours));
    EXPECT_EQ(Unstamped(theirs), Unstamped(ours));
    EXPECT_EQ(std::string::npos, theirs.find("MeshSerializer"));
}

// Lines wait in the buffer for a moment only: without any flush they reach the file well within a
// second; a critical one and a flush put them there at once; and the log's end writes the rest.
TEST(OgreLogFile, KeepsLinesBackForLessThanASecond) {
    QuorvelTest::TemporaryFolder folder;
    const std::string file = folder.File("QuorvelSceneExporter.log");
    Ogre::LogManager logs;
    auto log = std::make_unique<OgreLogFile>(logs, file);
    logs.logMessage("Exporting mesh 1 of 2");
    EXPECT_TRUE(FileHolds(file, "Exporting mesh 1 of 2\n", std::chrono::milliseconds(1000)));
    logs.logMessage("The renderer could not start", Ogre::LML_CRITICAL);
    EXPECT_NE(std::string::npos, QuorvelTest::ReadFile(file).find("The renderer could not start\n"));
    logs.logMessage("Exporting mesh 2 of 2");
    log->Flush();
    EXPECT_NE(std::string::npos, QuorvelTest::ReadFile(file).find("Exporting mesh 2 of 2\n"));
    logs.logMessage("Finished export");
    log.reset();
    EXPECT_EQ(nullptr, logs.getDefaultLog());
    EXPECT_EQ("Exporting mesh 1 of 2\nThe renderer could not start\nExporting mesh 2 of 2\nFinished export\n",
              Unstamped(QuorvelTest::ReadFile(file)));
}

}  // namespace
