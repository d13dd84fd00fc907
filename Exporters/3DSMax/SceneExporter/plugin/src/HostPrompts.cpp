/*
 * Answers the plug-in's prompts in an unattended host: messages go to the host's MessageBox with
 * their style and answer translated, and file prompts are cancelled.
 */
#include "plugin/HostPrompts.h"

#include <wx/defs.h>

#include "MaxSdk/Win32.h"
#include "UserPrompts/UserPrompts.h"

namespace Quorvel {

namespace {

UINT HostBoxType(long style) {
    // Yes/No is tested before Cancel and wins over it; a style with neither gives a plain OK box.
    UINT type = (style & wxYES_NO) ? MB_YESNO : (style & wxCANCEL) ? MB_OKCANCEL : MB_OK;
    if (style & wxNO_DEFAULT) type |= MB_DEFBUTTON2;
    if (style & wxICON_EXCLAMATION) type |= MB_ICONEXCLAMATION;
    if (style & wxICON_INFORMATION) type |= MB_ICONINFORMATION;
    return type;
}

int WxAnswer(int hostAnswer) {
    switch (hostAnswer) {
        case IDYES: return wxYES;
        case IDNO: return wxNO;
        case IDCANCEL: return wxCANCEL;
        default: return wxOK;
    }
}

}  // namespace

void InstallHostPrompts() {
    // In an attended host no handler is set, so the prompts keep their usual behaviour.
    if (!MaxSdk::IsUnattended()) return;
    MessagePrompt::SetHandler([](const MessagePrompt::Request& request) {
        return WxAnswer(::MessageBox(nullptr, request.text.utf8_str(), request.caption.utf8_str(),
                                     HostBoxType(request.style)));
    });
    FilePrompt::SetHandler([](const FilePrompt::Request& request) {
        MaxSdk::CancelFileDialog(request.message.utf8_str());
        FilePrompt::Answer answer;
        answer.result = wxID_CANCEL;
        return answer;
    });
}

}  // namespace Quorvel
