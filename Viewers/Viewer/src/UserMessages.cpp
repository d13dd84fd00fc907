#include "Viewer/UserMessages.h"

#include "UserPrompts/UserPrompts.h"

#include <OgreLogManager.h>
#include <wx/defs.h>
#include <wx/string.h>

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace Quorvel {

namespace {
bool BoxesGoToLog()
{
    const char* mode = std::getenv("QUORVEL_MESSAGE_BOXES");
    return mode && std::strcmp(mode, "log") == 0;
}
}  // namespace

void UserMessages::ShowError(const std::string& text, const std::string& caption, wxWindow* parent, bool withIcon)
{
    // Every error shown is in the log too, where the user finds it after the box is gone.
    const std::string line = "Message box \"" + caption + "\": " + text;
    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
        log->logMessage(line, Ogre::LML_CRITICAL);
    if (BoxesGoToLog()) {
        std::cerr << line << std::endl;
        return;
    }
    const long style = wxOK | wxCENTRE | (withIcon ? wxICON_ERROR : 0);
    MessagePrompt::Show(parent, wxString::FromUTF8(text.c_str()), wxString::FromUTF8(caption.c_str()), style);
}

}  // namespace Quorvel
