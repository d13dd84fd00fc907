#pragma once

#include "TestSupport/FileEnvironment.h"
#include "UserPrompts/UserPrompts.h"

#include <gtest/gtest.h>
#include <wx/modalhook.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ogre {
class SceneManager;
}

namespace Quorvel {
class FileOpenDialog;
class QuorvelViewerApp;
class QuorvelViewerFrame;
}  // namespace Quorvel

namespace QuorvelTest {

// Test programs that use the files beside them (the layout file, the log) or the viewer's windows
// run one at a time: each holds this lock while it does. Within one program the lock is held once,
// however many hold it, so a test that takes it while a running viewer holds it goes on.
class ViewerFolderLock {
public:
    ViewerFolderLock();
    ~ViewerFolderLock();
    ViewerFolderLock(const ViewerFolderLock&) = delete;
    ViewerFolderLock& operator=(const ViewerFolderLock&) = delete;
};

// The windowed viewer's application run inside the test process as the program runs it: its own
// initialisation with a command line, OnInit building the real frame, and an event loop pumped by
// the tests. Test programs of this folder that start it run one at a time, since they share the
// layout file and the log beside the test programs and the X display. Test files that start it with
// the same command line share one start.
class RunningViewer : public ::testing::Environment, public SharedEnvironmentKey {
public:
    // Arguments after the program name, as a user types them.
    explicit RunningViewer(std::vector<std::string> arguments);

    void SetUp() override;
    void TearDown() override;
    std::string SharingKey() const override;

    static Quorvel::QuorvelViewerApp& App();
    // The frame the application shows now; fails the test when there is none.
    static Quorvel::QuorvelViewerFrame& Frame();
    static Ogre::SceneManager* SceneManager();

    // Dispatches every pending event, then one round of idle events, as the main loop does.
    static void DispatchPending();
    // Keeps the event loop running until the condition holds, for a minute at most: a loaded machine
    // may take long. True when it holds.
    static bool PumpUntil(const std::function<bool()>& condition);
    // Keeps the event loop running until the frame has rendered this many more frames.
    static bool PumpFrames(int frames);
    // Keeps the event loop running for this many rounds of events, for what must not happen: a
    // round is the same on any machine, an interval of time is not.
    static void PumpRounds(int rounds);
    // Sends a menu or tool command to the frame, as a click does.
    static void SendCommand(int id);
    // Closes the frame as its close box does and lets wxWidgets destroy it.
    static void CloseFrame();

private:
    std::vector<std::string> arguments;
    std::unique_ptr<ViewerFolderLock> lock;
};

// Answers every message box of the viewer with OK and keeps what it showed.
class RecordedMessages {
public:
    RecordedMessages();
    ~RecordedMessages();

    const std::vector<Quorvel::MessagePrompt::Request>& Shown() const { return shown; }
    // The texts of the boxes with this caption.
    std::vector<std::string> TextsWithCaption(const std::string& caption) const;
    void Clear() { shown.clear(); }

private:
    std::vector<Quorvel::MessagePrompt::Request> shown;
};

// Answers every file or directory chooser with one path (OK), or cancels when the path is empty.
class AnsweredFilePrompts {
public:
    explicit AnsweredFilePrompts(std::string path);
    ~AnsweredFilePrompts();

    const std::vector<Quorvel::FilePrompt::Request>& Asked() const { return asked; }

private:
    std::vector<Quorvel::FilePrompt::Request> asked;
};

// Answers the file open dialog when a modal loop would show it: the dialog is initialised as
// ShowModal initialises it, the answer works its controls and returns the dialog's result.
class FileOpenDialogAnswer : public wxModalDialogHook {
public:
    using Answer = std::function<int(Quorvel::FileOpenDialog&)>;

    explicit FileOpenDialogAnswer(Answer answer);
    ~FileOpenDialogAnswer() override;

    // Presses the Browse button and then OK; OK returns wxID_OK only when the dialog accepts.
    static int BrowseAndAccept(Quorvel::FileOpenDialog& dialog);
    static int Accept(Quorvel::FileOpenDialog& dialog);
    static int Cancel(Quorvel::FileOpenDialog& dialog);

    int TimesShown() const { return timesShown; }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    Answer answer;
    int timesShown = 0;
};

// Where the plain viewer's build put the sample scene and its meshes.
std::string SampleFolder();
std::string SampleScene();

}  // namespace QuorvelTest
