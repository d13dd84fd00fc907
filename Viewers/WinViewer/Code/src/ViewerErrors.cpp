/*
 * Logs an error, when OGRE's log exists, before showing it in a box, and lets other code ask
 * whether such a box is open.
 */
#include "WinViewer/ViewerErrors.h"

#include "UserPrompts/UserPrompts.h"

#include <OgreLogManager.h>
#include <wx/defs.h>
#include <wx/string.h>

namespace Quorvel {

namespace {

// A count and not a flag, so that closing one of two nested boxes still reports the other.
int errorBoxesShown = 0;

}  // namespace

void ShowErrorBox(wxWindow* parent, const wxString& text)
{
    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
        log->logMessage("Error shown: " + text.ToStdString(wxConvUTF8), Ogre::LML_CRITICAL);
    ++errorBoxesShown;
    MessagePrompt::Show(parent, text, ErrorCaption, wxOK | wxCENTRE);
    --errorBoxesShown;
}

bool IsErrorBoxShown()
{
    return errorBoxesShown > 0;
}

}  // namespace Quorvel
