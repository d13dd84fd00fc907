#pragma once

#include <OgreLog.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Ogre {
class LogManager;
}

namespace QuorvelTest {

// Collects the lines written to an OGRE log while it lives. OGRE's work-queue threads log as they
// start and stop, and OGRE calls the listeners of a log without a lock: every access here takes one.
class OgreLogLines : public Ogre::LogListener {
public:
    struct Line {
        std::string text;
        Ogre::LogMessageLevel level;
        bool maskDebug;
    };

    // Listens to the default log, creating a log manager (without a file) when none exists.
    OgreLogLines();
    // Listens to the given log, which must outlive this unless its log manager goes first.
    explicit OgreLogLines(Ogre::Log* log);
    ~OgreLogLines() override;

    void messageLogged(const Ogre::String& message, Ogre::LogMessageLevel level, bool maskDebug,
                       const Ogre::String& logName, bool& skipThisMessage) override;

    std::vector<Line> GetLines() const;
    std::vector<std::string> GetTexts() const;
    // The lines at the critical level or naming an error in any case.
    std::vector<std::string> GetProblems() const;
    // True when some line holds the text.
    bool Contains(const std::string& text) const;
    int CountContaining(const std::string& text) const;
    void Clear();

private:
    std::unique_ptr<Ogre::LogManager> ownManager_;
    Ogre::Log* log_;
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

}  // namespace QuorvelTest
