#include "dialogs/LogFileDialog.h"

#include <OGRE/OgreLog.h>
#include <OGRE/OgreLogManager.h>
#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/sizer.h>
#include <wx/thread.h>

#include "dialogs/ApplicationControls.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/WindowPlacement.h"

namespace Quorvel {

// Appends each message of OGRE's log to the text box with the local time. OGRE's worker threads log
// too, so lines from them are handed to the user-interface thread rather than written from there.
class OgreTextControlLogListener : public Ogre::LogListener {
public:
    explicit OgreTextControlLogListener(wxTextCtrl* text) : text(text) {}

    void messageLogged(const Ogre::String& message, Ogre::LogMessageLevel, bool, const Ogre::String&,
                       bool&) override
    {
        const wxDateTime now = wxDateTime::Now();
        const wxString line = wxString::Format("%02d:%02d:%02d: ", now.GetHour(), now.GetMinute(), now.GetSecond()) +
                              wxString::FromUTF8(message) + "\n";
        if (wxIsMainThread()) {
            text->AppendText(line);
            return;
        }
        wxTextCtrl* target = text;
        target->CallAfter([target, line] { target->AppendText(line); });
    }

private:
    wxTextCtrl* text;
};

namespace {

Ogre::Log* OgreDefaultLog()
{
    Ogre::LogManager* logs = Ogre::LogManager::getSingletonPtr();
    return logs ? logs->getDefaultLog() : nullptr;
}

}  // namespace

QuorvelLogFileDialog::QuorvelLogFileDialog(wxWindow* parent, const wxString& logFileName, int mode)
    : logFileName(logFileName)
{
    if (!CreateDialog(parent, wxID_ANY, "Quorvel Log", wxDefaultPosition, wxSize(600, 500),
                      wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMAXIMIZE_BOX | wxRESIZE_BORDER | wxFRAME_NO_TASKBAR |
                          wxFRAME_FLOAT_ON_PARENT,
                      "QuorvelLogFileDialog"))
        return;
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    SetSizeHints(wxDefaultSize, wxDefaultSize);

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* textRow = new wxBoxSizer(wxVERTICAL);
    logText = new ApplicationTextCtrl(this, wxID_ANY, wxEmptyString, wxSize(305, -1),
                                      wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL);
    textRow->Add(logText, 1, wxEXPAND | wxALL, 5);
    top->Add(textRow, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    buttonRow->Add(new wxButton(this, wxID_OK, "&Close", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                "button"),
                   0, wxALL, 5);
    top->Add(buttonRow, 0, wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizer(top);

    // An unreadable file leaves the box empty; new lines still arrive.
    if (wxFileExists(logFileName))
        logText->LoadFile(logFileName);
    logText->ShowPosition(logText->GetLastPosition());
    RestorePlacementOrCentre(this, false);

    Bind(wxEVT_BUTTON, &QuorvelLogFileDialog::OnClose, this, wxID_OK);
    Bind(wxEVT_CLOSE_WINDOW, &QuorvelLogFileDialog::OnCloseWindow, this);

    if (mode == FollowOgreLog) {
        logListener = std::make_unique<OgreTextControlLogListener>(logText);
        if (Ogre::Log* log = OgreDefaultLog())
            log->addListener(logListener.get());
    }
}

QuorvelLogFileDialog::~QuorvelLogFileDialog()
{
    if (!logListener)
        return;
    if (Ogre::Log* log = OgreDefaultLog())
        log->removeListener(logListener.get());
}

void QuorvelLogFileDialog::OnClose(wxCommandEvent&) { HideOrEnd(); }

void QuorvelLogFileDialog::OnCloseWindow(wxCloseEvent&) { HideOrEnd(); }

void QuorvelLogFileDialog::HideOrEnd()
{
    SaveWindowPlacement(this);
    if (IsModal())
        EndModal(wxID_OK);
    else
        Hide();
}

}  // namespace Quorvel
