#pragma once

#include <OgreLog.h>

#include <string>
#include <vector>

namespace QuorvelTest {

// Collects the lines written to OGRE's default log while it lives.
class LogCapture : public Ogre::LogListener {
public:
    LogCapture();
    ~LogCapture() override;

    void messageLogged(const Ogre::String& message, Ogre::LogMessageLevel level, bool maskDebug,
                       const Ogre::String& logName, bool& skipThisMessage) override;
    // True when some line holds the text.
    bool Contains(const std::string& text) const;

    std::vector<std::string> lines;
};

}  // namespace QuorvelTest
