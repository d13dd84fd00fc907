/*
 * Starts and ends wxWidgets by hand in place of its own main loop, so that tests can create
 * windows while gtest keeps control of the program.
 */
#include "WxTestGui.h"

#include <wx/app.h>

#include <cstdlib>
#include <string>

namespace QuorvelTest {

bool StartWxGui(const char* programName)
{
    if (!std::getenv("DISPLAY"))
        return false;
    // wxWidgets keeps argv for the whole run.
    static std::string name;
    static char* argv[] = {nullptr, nullptr};
    static int argc = 1;
    name = programName;
    argv[0] = name.data();
    // Set before wxEntryStart, which would otherwise create an application object itself.
    wxApp::SetInstance(new wxApp);
    return wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
}

void StopWxGui(bool started)
{
    if (!started)
        return;
    wxTheApp->OnExit();
    wxEntryCleanup();
}

}  // namespace QuorvelTest
