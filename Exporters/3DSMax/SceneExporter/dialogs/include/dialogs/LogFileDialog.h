#pragma once

#include "dialogs/QuorvelDialog.h"

#include <wx/datetime.h>

#include <functional>
#include <memory>

class wxButton;
class wxCloseEvent;
class wxCommandEvent;
class wxFileSystemWatcherBase;
class wxFileSystemWatcherEvent;

namespace Quorvel {

class ApplicationTextCtrl;
class OgreTextControlLogListener;

// The modeless "Quorvel Log" window: the text of a log file, followed by every message OGRE's default
// log takes from then on, each with its local time. Closing it only hides it, so it keeps collecting
// lines until it is destroyed.
class QuorvelLogFileDialog : public QuorvelDialog {
public:
    // Follow OGRE's default log, or reload the file whenever it changes while shown; any other mode
    // only shows the file as it was.
    enum { FollowOgreLog = 0, MonitorFile = 1 };

    QuorvelLogFileDialog(wxWindow* parent, const wxString& logFileName, int mode);
    ~QuorvelLogFileDialog() override;

    // Showing a monitoring window again reloads the file, which may have changed while hidden.
    bool Show(bool show = true) override;

    // The local time that stamps each line; an empty clock restores the real one.
    using Clock = std::function<wxDateTime()>;
    static void SetClock(Clock clock);

    const wxString& GetLogFileName() const { return logFileName; }
    ApplicationTextCtrl* GetLogText() const { return logText; }

private:
    void OnClose(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void HideOrEnd();
    void ReloadFile();
    void StartWatching();
    void OnFileChanged(wxFileSystemWatcherEvent& event);

    ApplicationTextCtrl* logText = nullptr;
    wxString logFileName;
    int mode;
    std::unique_ptr<OgreTextControlLogListener> logListener;
    // Watches on this thread's event loop, so no worker touches the window.
    std::unique_ptr<wxFileSystemWatcherBase> watcher;
};

}  // namespace Quorvel
