#include "dialogs/LogFileDialog.h"

#include <OGRE/OgreLog.h>
#include <OGRE/OgreLogManager.h>
#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/sizer.h>
#include <wx/filename.h>
#include <wx/fswatcher.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/thread.h>

#include <vector>

#include "dialogs/ApplicationControls.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/WindowPlacement.h"
#include "renderer/QuorvelRenderer.h"

namespace Quorvel {

namespace {

QuorvelLogFileDialog::Clock& LogClock()
{
    static QuorvelLogFileDialog::Clock clock;
    return clock;
}

wxDateTime LocalTimeNow()
{
    return LogClock() ? LogClock()() : wxDateTime::Now();
}

Ogre::Log* OgreDefaultLog()
{
    Ogre::LogManager* logs = Ogre::LogManager::getSingletonPtr();
    return logs ? logs->getDefaultLog() : nullptr;
}

}  // namespace

// Appends each message of OGRE's log to the text box with the local time. OGRE's worker threads log
// too: every line joins one queue in the order logged, and the user-interface thread empties it, so a
// line from a worker never lands after a later line of the user-interface thread.
class OgreTextControlLogListener : public Ogre::LogListener {
public:
    explicit OgreTextControlLogListener(wxTextCtrl* text) : text(text) {}

    void messageLogged(const Ogre::String& message, Ogre::LogMessageLevel, bool, const Ogre::String&,
                       bool&) override
    {
        const wxDateTime now = LocalTimeNow();
        const wxString line = wxString::Format("%02d:%02d:%02d: ", now.GetHour(), now.GetMinute(), now.GetSecond()) +
                              wxString::FromUTF8(message) + "\n";
        bool firstPending = false;
        {
            wxMutexLocker lock(mutex);
            firstPending = pending.empty();
            pending.push_back(line);
        }
        if (wxIsMainThread())
            AppendPending();
        else if (firstPending)
            text->CallAfter([this] { AppendPending(); });
    }

private:
    void AppendPending()
    {
        std::vector<wxString> lines;
        {
            wxMutexLocker lock(mutex);
            lines.swap(pending);
        }
        for (const wxString& line : lines)
            text->AppendText(line);
    }

    wxTextCtrl* text;
    wxMutex mutex;
    std::vector<wxString> pending;
};

QuorvelLogFileDialog::QuorvelLogFileDialog(wxWindow* parent, const wxString& logFileName, int mode)
    : logFileName(logFileName), mode(mode)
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

    ReloadFile();
    RestorePlacementOrCentre(this, false);

    Bind(wxEVT_BUTTON, &QuorvelLogFileDialog::OnClose, this, wxID_OK);
    Bind(wxEVT_CLOSE_WINDOW, &QuorvelLogFileDialog::OnCloseWindow, this);

    if (mode == FollowOgreLog) {
        logListener = std::make_unique<OgreTextControlLogListener>(logText);
        if (Ogre::Log* log = OgreDefaultLog())
            log->addListener(logListener.get());
    } else if (mode == MonitorFile) {
        Bind(wxEVT_FSWATCHER, &QuorvelLogFileDialog::OnFileChanged, this);
        StartWatching();
    }
}

// A watcher needs a running event loop; without one yet it starts when the window is first shown.
void QuorvelLogFileDialog::StartWatching()
{
    if (watcher || !wxEventLoopBase::GetActive())
        return;
    watcher.reset(new wxFileSystemWatcher);
    watcher->SetOwner(this);
    // The folder is watched, not the file: a log that is replaced or not yet written still counts.
    // A folder that cannot be watched leaves the file as it was at opening.
    wxLogNull quiet;
    watcher->Add(wxFileName::DirName(wxFileName(logFileName).GetPath()),
                 wxFSW_EVENT_MODIFY | wxFSW_EVENT_CREATE | wxFSW_EVENT_RENAME);
}

void QuorvelLogFileDialog::SetClock(Clock clock)
{
    LogClock() = std::move(clock);
}

bool QuorvelLogFileDialog::Show(bool show)
{
    const bool wasShown = IsShown();
    const bool changed = QuorvelDialog::Show(show);
    if (show && !wasShown && mode == MonitorFile) {
        StartWatching();
        ReloadFile();
    }
    return changed;
}

void QuorvelLogFileDialog::ReloadFile()
{
    // The renderer's log holds lines back from its file for a moment.
    QuorvelRenderer::GetInstance().FlushLog();
    // An unreadable file leaves the box empty; new lines still arrive.
    if (wxFileExists(logFileName))
        logText->LoadFile(logFileName);
    else
        logText->Clear();
    logText->ShowPosition(logText->GetLastPosition());
}

void QuorvelLogFileDialog::OnFileChanged(wxFileSystemWatcherEvent& event)
{
    if (IsShown() && event.GetPath().GetFullPath() == wxFileName(logFileName).GetFullPath())
        ReloadFile();
}

QuorvelLogFileDialog::~QuorvelLogFileDialog()
{
    watcher.reset();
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
