/*
 * Listens to OGRE's default log from construction to destruction and keeps each message for
 * searching.
 */
#include "LogCapture.h"

#include <OgreLogManager.h>

#include <algorithm>

namespace QuorvelTest {

LogCapture::LogCapture()
{
    Ogre::LogManager::getSingleton().getDefaultLog()->addListener(this);
}

LogCapture::~LogCapture()
{
    // OGRE may already be shut down when the capture ends, and getSingleton needs a live manager,
    // so the pointer is tested first.
    if (Ogre::LogManager* logs = Ogre::LogManager::getSingletonPtr())
        logs->getDefaultLog()->removeListener(this);
}

void LogCapture::messageLogged(const Ogre::String& message, Ogre::LogMessageLevel, bool, const Ogre::String&, bool&)
{
    lines.push_back(message);
}

bool LogCapture::Contains(const std::string& text) const
{
    return std::any_of(lines.begin(), lines.end(),
                       [&text](const std::string& line) { return line.find(text) != std::string::npos; });
}

}  // namespace QuorvelTest
