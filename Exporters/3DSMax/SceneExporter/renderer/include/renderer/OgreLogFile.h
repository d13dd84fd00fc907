#pragma once

#include <OgreLog.h>

#include <condition_variable>
#include <ctime>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

namespace Ogre {
class LogManager;
}

namespace Quorvel {

// OGRE's default log and its file, written as OGRE writes it ("HH:MM:SS: ", the message, a line end),
// but through a buffer: OGRE's own file output reads the local time and flushes the file for every
// line, which a long export's two lines per node pay for. The stamp is the local time taken once a
// second. Pending lines reach the file within a quarter second, at once for a critical message, on
// Flush and when the log goes, so a crash loses little.
class OgreLogFile : public Ogre::LogListener {
public:
    // Makes the manager's default log for the file, with OGRE's own file output off, and writes what it
    // receives. The file is emptied first, as OGRE does; a file that cannot be opened takes nothing.
    OgreLogFile(Ogre::LogManager& logs, const std::string& fileName);
    // Destroys the log, then writes what is pending.
    ~OgreLogFile() override;

    OgreLogFile(const OgreLogFile&) = delete;
    OgreLogFile& operator=(const OgreLogFile&) = delete;

    // Writes the pending lines now, for a reader of the file.
    void Flush();

    void messageLogged(const Ogre::String& message, Ogre::LogMessageLevel level, bool maskDebug,
                       const Ogre::String& logName, bool& skipThisMessage) override;

private:
    void FlushPeriodically();
    // With the mutex held.
    void WritePending();

    Ogre::LogManager& logs_;
    Ogre::Log* log_;
    std::ofstream file_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::string pending_;
    std::time_t stampSecond_ = -1;
    char stamp_[16] = {};
    bool stopping_ = false;
    // Started last: it uses everything above.
    std::thread flusher_;
};

}  // namespace Quorvel
