/*
 * Starts the windowed viewer, or prints its help and ends. main checks the arguments for a help
 * request first and otherwise hands them to wxEntry, which creates the application object, runs it
 * and returns the exit code.
 */
#include "ViewerFoundation/ProgramHelp.h"
#include "WinViewer/QuorvelViewerApp.h"

namespace {

// Text for the user that repeats option names, keys and file locations by hand, so it must be
// changed along with them.
const Quorvel::ProgramHelp Help = {
    "usage: QuorvelWinViewer [option...] [<file>.scene | <file>.mesh]\n"
    "Shows an OGRE scene, or a single mesh, in a frame with its scene tree, the properties of what is\n"
    "selected, its animations and the log; the scene's script (<file>.scene.lua) runs beside it. A file\n"
    "on the command line is first offered in the file open dialog, unless -nostartupfiledialog is given.\n"
    "The log, QuorvelWinViewer.log, is kept beside the program (else in $XDG_STATE_HOME/Quorvel).\n",
    "  left click                       selects the object under the pointer\n"
    "  right button drag                turns the view; W, A, S, D, the arrow keys, F, V, Page Up and\n"
    "                                   Page Down fly while it is held\n"
    "  middle button drag               moves the view sideways and up and down\n"
    "  left and right button drag       moves the view forward and back\n"
    "  Ctrl+O, Ctrl+R                   opens a file, reloads the current one\n"
    "  Ctrl+A, Ctrl+P                   resets the animations, pauses or resumes them\n"
    "  File > Save Screenshot...        writes a screenshot; File > Exit or the close box quits\n"};

}  // namespace

// Registers the class that wxEntry creates, without generating a main, because the one below has
// to run first.
wxIMPLEMENT_APP_NO_MAIN(Quorvel::QuorvelViewerApp);

// The help needs no display: it is printed before the toolkit starts.
int main(int argc, char** argv)
{
    if (Quorvel::PrintHelpWhenAsked(argc, argv, Help))
        return 0;
    return wxEntry(argc, argv);
}
