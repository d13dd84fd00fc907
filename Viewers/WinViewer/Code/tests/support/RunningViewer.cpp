/*
 * Runs the viewer inside the test process and replaces its modal prompts with scripted answers.
 * SetUp takes the folder lock, resets the stored layout, creates the log, starts wxWidgets and
 * makes an event loop active without running it. Tests then advance the program themselves: the
 * pumping methods all come down to DispatchPending, and commands go straight to the frame's
 * handlers. TearDown undoes the start in reverse, giving up the lock last. The prompt helpers work
 * through process-wide handlers or hooks, installed in their constructors and removed in their
 * destructors.
 */
#include "RunningViewer.h"

#include "SceneLoader/QuorvelUtilities.h"
#include "WinViewer/FileOpenDialog.h"
#include "WinViewer/QuorvelViewerApp.h"
#include "WinViewer/QuorvelViewerFrame.h"
#include "WinViewer/SceneWindow.h"
#include "WinViewer/ViewerWindowSettings.h"

#include <OgreLogManager.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace QuorvelTest {

namespace {

using Quorvel::QuorvelViewerApp;

// These outlive SetUp because the toolkit is handed raw pointers into the strings.
std::vector<std::string> argumentStorage;
std::vector<char*> argumentPointers;
std::unique_ptr<wxGUIEventLoop> eventLoop;
// Counts holders in this process; only the change from 0 to 1 locks and only the change from 1 to
// 0 unlocks.
int lockHolders = 0;
const auto WaitLimit = std::chrono::minutes(1);
int lockDescriptor = -1;

// A failed wxWidgets assertion would otherwise open a dialog that nobody closes.
void ReportAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                     const wxString& message)
{
    ADD_FAILURE_AT(file.ToStdString(wxConvUTF8).c_str(), line)
        << "wxWidgets assertion " << condition.ToStdString(wxConvUTF8) << " in "
        << function.ToStdString(wxConvUTF8) << ": " << message.ToStdString(wxConvUTF8);
}

// The viewer's OGRE log goes where the program writes it, but not to the test's output.
void CreateQuietLog()
{
    // OGRE uses a LogManager that already exists, so this one must be created before the
    // application starts OGRE. The flags make the log the default and turn off its debugger
    // output.
    auto* logs = new Ogre::LogManager;
    logs->createLog(Quorvel::QuorvelUtilities::GetApplicationDirectory() + "QuorvelWinViewer.log", true, false);
}

}  // namespace

ViewerFolderLock::ViewerFolderLock()
{
    // A second open and flock in the same process would wait for the first forever, so nested
    // holders only raise the count.
    if (lockHolders++ > 0)
        return;
    const std::string path = Quorvel::QuorvelUtilities::GetApplicationDirectory() + "QuorvelWinViewerTests.lock";
    // The lock belongs to the open file, so close-on-exec keeps a started child program from
    // holding it on.
    lockDescriptor = ::open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
    if (lockDescriptor < 0 || ::flock(lockDescriptor, LOCK_EX) != 0) {
        // The count is taken back so that a later attempt tries to lock again instead of assuming
        // success.
        --lockHolders;
        throw std::runtime_error("cannot lock " + path);
    }
}

ViewerFolderLock::~ViewerFolderLock()
{
    // Closing the descriptor releases the lock; the lock file itself stays.
    if (--lockHolders == 0)
        ::close(lockDescriptor);
}

RunningViewer::RunningViewer(std::vector<std::string> arguments) : arguments(std::move(arguments)) {}

std::string RunningViewer::SharingKey() const
{
    // Ending each argument with a newline keeps different splits apart: "ab", "c" gives "ab\nc\n",
    // while "a", "bc" gives "a\nbc\n".
    std::string key;
    for (const std::string& argument : arguments)
        key += argument + '\n';
    return key;
}

void RunningViewer::SetUp()
{
    // Must come first, since the steps below already change files shared with other test programs.
    lock = std::make_unique<ViewerFolderLock>();
    // Each program starts as on a first run: the default size and pane layout.
    std::remove(Quorvel::ViewerWindowSettings::GetFileName().ToStdString(wxConvUTF8).c_str());
    // wxWidgets' GTK port must talk X11: OGRE renders into an X window of the panel.
    ::setenv("GDK_BACKEND", "x11", 1);
    wxSetAssertHandler(ReportAssertion);
    CreateQuietLog();

    argumentStorage = {"QuorvelWinViewer"};
    argumentStorage.insert(argumentStorage.end(), arguments.begin(), arguments.end());
    argumentPointers.clear();
    // Pointers are taken only once the storage is complete, as a growing vector would move its
    // strings. Two arguments give an argc of 3; the closing null pointer is not counted.
    for (std::string& argument : argumentStorage)
        argumentPointers.push_back(argument.data());
    argumentPointers.push_back(nullptr);
    int argc = static_cast<int>(argumentStorage.size());

    // With an instance already set, wxEntryStart uses it instead of asking for an application
    // factory.
    wxApp::SetInstance(new QuorvelViewerApp);
    ASSERT_TRUE(wxEntryStart(argc, argumentPointers.data())) << "the viewer did not initialise";
    // OnRun is never called here, so the loop that events are dispatched through has to be made
    // active by hand, before OnInit.
    eventLoop = std::make_unique<wxGUIEventLoop>();
    wxEventLoopBase::SetActive(eventLoop.get());
    ASSERT_TRUE(wxTheApp->CallOnInit());
    DispatchPending();
}

void RunningViewer::TearDown()
{
    // After a failed start there may be no application or no frame; the log and the lock are still
    // released below.
    if (wxTheApp != nullptr) {
        if (App().frame != nullptr)
            CloseFrame();
        wxTheApp->OnExit();
        // The loop is deactivated before it is destroyed, so the active pointer never dangles.
        wxEventLoopBase::SetActive(nullptr);
        eventLoop.reset();
        wxEntryCleanup();
    }
    // Comes after the toolkit's cleanup, so that the log exists throughout the application's
    // shutdown, and before the lock goes, so that the next program finds the log closed.
    delete Ogre::LogManager::getSingletonPtr();
    lock.reset();
}

QuorvelViewerApp& RunningViewer::App()
{
    return Quorvel::GetViewerApp();
}

Quorvel::QuorvelViewerFrame& RunningViewer::Frame()
{
    Quorvel::QuorvelViewerFrame* frame = App().frame;
    if (frame == nullptr)
        throw std::runtime_error("the viewer shows no frame");
    return *frame;
}

Ogre::SceneManager* RunningViewer::SceneManager()
{
    return Frame().GetSceneWindow()->GetSceneManager();
}

void RunningViewer::DispatchPending()
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    // Stops when nothing is pending, or when DispatchTimeout returns 0 for a loop asked to exit or
    // a negative value for a timeout.
    while (loop->Pending() && loop->DispatchTimeout(0) > 0) {
    }
    // Events queued by handlers are kept apart from the native ones and need this call.
    wxTheApp->ProcessPendingEvents();
    // As the main loop: idle rounds go on while a handler asks for more, then the loop waits.
    if (!wxTheApp->ProcessIdle())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool RunningViewer::PumpUntil(const std::function<bool()>& condition)
{
    const auto end = std::chrono::steady_clock::now() + WaitLimit;
    // The condition is tested before any dispatching, so one that already holds returns at once.
    // The time limit is tested only between rounds, so a slow handler can overrun it.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        DispatchPending();
    }
    return true;
}

bool RunningViewer::PumpFrames(int frames)
{
    // The target is absolute: with 10 frames rendered and 2 asked for, it waits for 12. The null
    // check comes first because Frame() throws when the frame has closed meanwhile.
    const int wanted = Frame().GetRenderedFrames() + frames;
    return PumpUntil([wanted] { return App().frame != nullptr && Frame().GetRenderedFrames() >= wanted; });
}

void RunningViewer::PumpRounds(int rounds)
{
    for (int round = 0; round < rounds; ++round)
        DispatchPending();
}

void RunningViewer::SendCommand(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&Frame());
    // The handlers run inside this call, so their direct effects are there when it returns.
    Frame().ProcessWindowEvent(event);
}

void RunningViewer::CloseFrame()
{
    // Passing true means that the close handler cannot veto. CloseFrame needs an open frame, since
    // Frame() throws otherwise.
    Frame().Close(true);
    // The frame goes with the pending deletions of an idle round.
    PumpUntil([] { return App().frame == nullptr; });
}

RecordedMessages::RecordedMessages()
{
    // The handler captures this object's address, so it is removed in the destructor and the
    // object must stay where it is.
    Quorvel::MessagePrompt::SetHandler([this](const Quorvel::MessagePrompt::Request& request) {
        shown.push_back(request);
        return wxOK;
    });
}

RecordedMessages::~RecordedMessages()
{
    Quorvel::MessagePrompt::SetHandler({});
}

std::vector<std::string> RecordedMessages::TextsWithCaption(const std::string& caption) const
{
    std::vector<std::string> texts;
    for (const auto& request : shown) {
        if (request.caption.ToStdString(wxConvUTF8) == caption)
            texts.push_back(request.text.ToStdString(wxConvUTF8));
    }
    return texts;
}

AnsweredFilePrompts::AnsweredFilePrompts(std::string path)
{
    // The path is captured by copy because the parameter ends with the constructor, while the
    // handler goes on being called.
    Quorvel::FilePrompt::SetHandler([this, path](const Quorvel::FilePrompt::Request& request) {
        asked.push_back(request);
        Quorvel::FilePrompt::Answer answer;
        answer.result = path.empty() ? wxID_CANCEL : wxID_OK;
        answer.path = wxString::FromUTF8(path);
        return answer;
    });
}

AnsweredFilePrompts::~AnsweredFilePrompts()
{
    Quorvel::FilePrompt::SetHandler({});
}

FileOpenDialogAnswer::FileOpenDialogAnswer(Answer answer) : answer(std::move(answer))
{
    // Registered in the body, when the answer member is already set and Enter can use it.
    Register();
}

FileOpenDialogAnswer::~FileOpenDialogAnswer()
{
    Unregister();
}

int FileOpenDialogAnswer::Enter(wxDialog* dialog)
{
    auto* fileOpenDialog = dynamic_cast<Quorvel::FileOpenDialog*>(dialog);
    // wxID_NONE lets any other dialog open normally; another value becomes the result of ShowModal
    // without the dialog being shown.
    if (fileOpenDialog == nullptr)
        return wxID_NONE;
    ++timesShown;
    // What ShowModal does before the user sees the dialog.
    fileOpenDialog->InitDialog();
    return answer(*fileOpenDialog);
}

void FileOpenDialogAnswer::Exit(wxDialog*) {}

int FileOpenDialogAnswer::BrowseAndAccept(Quorvel::FileOpenDialog& dialog)
{
    wxCommandEvent browse(wxEVT_BUTTON, Quorvel::FileOpenDialog::ID_BROWSE);
    browse.SetEventObject(&dialog);
    // Processed synchronously, so what the Browse handler changes is in the controls before Accept
    // validates them.
    dialog.ProcessWindowEvent(browse);
    return Accept(dialog);
}

int FileOpenDialogAnswer::Accept(Quorvel::FileOpenDialog& dialog)
{
    // The OK button's own handling: validate and take the values. A refusal would keep the dialog
    // open for the user; here the user then gives up.
    if (dialog.Validate() && dialog.TransferDataFromWindow())
        return wxID_OK;
    return wxID_CANCEL;
}

int FileOpenDialogAnswer::Cancel(Quorvel::FileOpenDialog&)
{
    return wxID_CANCEL;
}

std::string SampleFolder()
{
    return std::string(QUORVEL_BINARY_DIR) + "/samples/";
}

std::string SampleScene()
{
    return SampleFolder() + "Sample.scene";
}

}  // namespace QuorvelTest
