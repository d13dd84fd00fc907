#include "foundation/OgreLogListener.h"

#include <OgreLogManager.h>

namespace Quorvel {

// Registered at start-up after detailed logging was settled, it keeps the normal level until
// detailed logging is turned on again later.
OgreLogListener::OgreLogListener() : LogListener(LOG_NORMAL)
{
}

OgreLogListener& OgreLogListener::GetInstance()
{
    static OgreLogListener instance;
    return instance;
}

void OgreLogListener::Log(int level, const wxString& text)
{
    Ogre::LogManager* logManager = Ogre::LogManager::getSingletonPtr();
    if (TakesLevel(level) && logManager != nullptr)
        logManager->logMessage(text.utf8_string(), Ogre::LML_NORMAL, false);
}

}  // namespace Quorvel
