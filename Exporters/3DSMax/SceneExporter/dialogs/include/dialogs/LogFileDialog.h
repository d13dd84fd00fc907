#pragma once

#include "dialogs/QuorvelDialog.h"

#include <memory>

class wxButton;
class wxCloseEvent;
class wxCommandEvent;

namespace Quorvel {

class ApplicationTextCtrl;
class OgreTextControlLogListener;

// The modeless "Quorvel Log" window: the text of a log file, followed by every message OGRE's default
// log takes from then on, each with its local time. Closing it only hides it, so it keeps collecting
// lines until it is destroyed.
class QuorvelLogFileDialog : public QuorvelDialog {
public:
    // Follow OGRE's default log; any other mode only shows the file as it was.
    enum { FollowOgreLog = 0 };

    QuorvelLogFileDialog(wxWindow* parent, const wxString& logFileName, int mode);
    ~QuorvelLogFileDialog() override;

    const wxString& GetLogFileName() const { return logFileName; }
    ApplicationTextCtrl* GetLogText() const { return logText; }

private:
    void OnClose(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void HideOrEnd();

    ApplicationTextCtrl* logText = nullptr;
    wxString logFileName;
    std::unique_ptr<OgreTextControlLogListener> logListener;
};

}  // namespace Quorvel
