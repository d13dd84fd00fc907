#pragma once

#include "foundation/LogListener.h"

namespace Quorvel {

// Forwards messages to OGRE's default log while OGRE's log manager exists; drops them otherwise.
class OgreLogListener : public LogListener
{
public:
    OgreLogListener();

    // The process-wide instance, built on first use at the default log level of start-up.
    static OgreLogListener& GetInstance();

    void Log(int level, const wxString& text) override;
    // OGRE's log takes UTF-8: the text goes to it as it is.
    void LogUtf8(int level, const std::string& text) override;
};

}  // namespace Quorvel
