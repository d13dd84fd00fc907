#include "OgreLogLine.h"

#include <OgreLogManager.h>

namespace Quorvel
{
    void WriteOgreLogLine(const std::string& message)
    {
        if (Ogre::LogManager* logManager = Ogre::LogManager::getSingletonPtr())
            logManager->logMessage(message, Ogre::LML_NORMAL);
    }
}
