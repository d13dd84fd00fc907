/*
 * Attaches itself to OGRE's default log when constructed and detaches when destroyed; in between,
 * each message is appended to a list in order of arrival, which tests read directly or search by
 * substring.
 */
#pragma once

// Collects the lines written to the OGRE log while it lives (creating a log manager when none exists).

#include <OgreLog.h>
#include <OgreLogManager.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace QuorvelTest
{
    class LogCapture : public Ogre::LogListener
    {
    public:
        LogCapture()
        {
            if (Ogre::LogManager::getSingletonPtr() == nullptr)
            {
                ownManager = std::make_unique<Ogre::LogManager>();
                // Made the default log, since getDefaultLog is used below, with file output
                // suppressed so that no capture.log is written.
                ownManager->createLog("capture.log", true, false, true);
            }
            Ogre::LogManager::getSingleton().getDefaultLog()->addListener(this);
        }
        // Runs before the members are destroyed, so a manager owned here still exists when the
        // listener is removed.
        ~LogCapture() override { Ogre::LogManager::getSingleton().getDefaultLog()->removeListener(this); }

        void messageLogged(const Ogre::String& message, Ogre::LogMessageLevel, bool, const Ogre::String&,
                           bool&) override
        {
            lines.push_back(message);
        }

        bool Contains(const std::string& part) const
        {
            return std::any_of(lines.begin(), lines.end(),
                               [&](const std::string& line) { return line.find(part) != std::string::npos; });
        }

        std::vector<std::string> lines;

    private:
        std::unique_ptr<Ogre::LogManager> ownManager;
    };
}
