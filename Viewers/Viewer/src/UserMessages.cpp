#include "Viewer/UserMessages.h"

#include <OgreLogManager.h>
#include <wx/msgdlg.h>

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
    if (BoxesGoToLog()) {
        const std::string line = "Message box \"" + caption + "\": " + text;
        std::cerr << line << std::endl;
        if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
            log->logMessage(line, Ogre::LML_CRITICAL);
        return;
    }
    long style = wxOK | wxCENTRE | (withIcon ? wxICON_ERROR : 0);
    wxMessageDialog dialog(parent, wxString::FromUTF8(text.c_str()), wxString::FromUTF8(caption.c_str()), style);
    dialog.ShowModal();
}

}  // namespace Quorvel
