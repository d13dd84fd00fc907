/*
 * Answers a request for help at once, and otherwise hands control to wxEntry, which creates the
 * application object and calls its OnInit and then OnRun. OnRun passes the command line on as
 * UTF-8 to the Application singleton, stays there until the viewer ends, and turns the result into
 * the process exit code.
 */
#include "Viewer/Application.h"
#include "ViewerFoundation/ProgramHelp.h"

#include <wx/app.h>

namespace {

const Quorvel::ProgramHelp Help = {
    "usage: QuorvelViewer [option...] [<file>.scene | <file>.mesh]\n"
    "Shows an OGRE scene, or a single mesh, in one window and runs the scene's script (<file>.scene.lua)\n"
    "beside it. The log, QuorvelViewer.log, is kept beside the program (else in $XDG_STATE_HOME/Quorvel).\n",
    "  W, A, S, D or the arrow keys     fly forward, left, back and right\n"
    "  Page Up, Page Down, mouse wheel  fly up and down\n"
    "  mouse, middle button             look around; the middle button flies forward\n"
    "  1 to 9                           look through the scene's first to ninth camera\n"
    "  Space                            holds the view to the scene's current camera, or lets it fly\n"
    "  Print                            writes a screenshot (Screenshot<date>_<time>.jpg) into the working folder\n"
    "  F12                              full screen, or back to the window\n"
    "  Escape                           suspends (the pointer is free again); then Return resumes and\n"
    "                                   Escape again quits. Without a file, Escape quits at once.\n"};

// The viewer runs its own loop inside OnRun and never enters the wxWidgets event loop.
class Main : public wxApp {
public:
    // False would end the program before OnRun. The base version is not called, so wxWidgets does
    // not parse the command line itself and leaves the options and file name to Application.
    bool OnInit() override { return true; }

    int OnRun() override
    {
        std::vector<std::string> arguments;
        for (int index = 0; index < argc; ++index)
            arguments.push_back(argv[index].ToStdString(wxConvUTF8));
        // Filled only once arguments is complete: the pointers refer to its strings, and a later
        // push_back could move them.
        std::vector<const char*> pointers;
        for (const std::string& argument : arguments)
            pointers.push_back(argument.c_str());
        // A failed run must be visible to whoever started the viewer.
        return Quorvel::Application::GetInstance().Run(static_cast<int>(pointers.size()), pointers.data()) ? 0 : 1;
    }
};

}  // namespace

// Defines the factory through which wxEntry creates Main, but no main function, leaving that to
// the one below.
wxIMPLEMENT_APP_NO_MAIN(Main);

// The help needs no display: it is printed before the toolkit starts.
int main(int argc, char** argv)
{
    if (Quorvel::PrintHelpWhenAsked(argc, argv, Help))
        return 0;
    return wxEntry(argc, argv);
}
