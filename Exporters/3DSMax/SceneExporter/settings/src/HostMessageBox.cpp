#include "settings/HostMessageBox.h"

#include <wx/window.h>

#include "MaxSdk/Interface.h"
#include "MaxSdk/WindowHandle.h"
#include "UserPrompts/UserPrompts.h"

namespace Quorvel {

int ShowHostMessageBox(const wxString& text, const wxString& caption, long style) {
    Interface* host = GetCOREInterface();
    wxWindow* mainWindow = host ? MaxSdk::WindowOf(host->GetMAXHWnd()) : nullptr;
    if (mainWindow) mainWindow->Disable();
    const int answer = MessagePrompt::Show(mainWindow, text, caption, style);
    if (mainWindow) {
        mainWindow->Enable();
        mainWindow->Raise();
    }
    return answer;
}

}  // namespace Quorvel
