#include "foundation/OgreLogListener.h"

#include <OgreLogManager.h>

#include <string>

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

namespace {

// Converted into one kept buffer: once it has grown, a message allocates nothing. Like the list of
// listeners, it serves the user-interface thread, the only one that logs through the listeners. Most
// messages are plain ASCII, copied as they are.
const std::string& Utf8Text(const wxString& text)
{
    static std::string buffer;
    buffer.clear();
    const wchar_t* wide = text.wc_str();
    for (std::size_t index = 0; index < text.length(); ++index)
    {
        if (wide[index] >= 0x80)
            return buffer = text.utf8_string();
        buffer.push_back(static_cast<char>(wide[index]));
    }
    return buffer;
}

}  // namespace

void OgreLogListener::Log(int level, const wxString& text)
{
    if (TakesLevel(level))
        LogUtf8(level, Utf8Text(text));
}

void OgreLogListener::LogUtf8(int level, const std::string& text)
{
    Ogre::LogManager* logManager = Ogre::LogManager::getSingletonPtr();
    if (TakesLevel(level) && logManager != nullptr)
        logManager->logMessage(text, Ogre::LML_NORMAL, false);
}

}  // namespace Quorvel
