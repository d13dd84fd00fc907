#include "dialogs/ModalDialogFix.h"

#include "foundation/Logging.h"

#include <wx/dialog.h>

#include <list>

namespace Quorvel {

namespace {

const int kDetailedLevel = 3;

ModalDialogFix::PauseHook& Hook()
{
    static ModalDialogFix::PauseHook hook;
    return hook;
}

std::list<wxDialog*>& ModalDialogs()
{
    static std::list<wxDialog*> dialogs;
    return dialogs;
}

wxString PauseName(const char* operation, wxDialog* dialog)
{
    return wxString::Format("ModalDialogFix::%s(): %s", operation, dialog->GetName());
}

void Pause(bool pause, const wxString& name)
{
    if (Hook())
        Hook()(pause, name);
}

}  // namespace

void ModalDialogFix::SetPauseHook(PauseHook hook)
{
    Hook() = std::move(hook);
}

void ModalDialogFix::StartingDialogCreate(wxDialog* dialog)
{
    const wxString name = PauseName("StartingDialogCreate", dialog);
    LogMessage(kDetailedLevel, "%s", name.utf8_str().data());
    Pause(true, name);
}

void ModalDialogFix::FinishedDialogCreate(wxDialog* dialog)
{
    Pause(false, PauseName("StartingDialogCreate", dialog));
}

void ModalDialogFix::StartingModalDialog(wxDialog* dialog)
{
    ModalDialogs().push_back(dialog);
}

void ModalDialogFix::EndingModalDialog(wxDialog* dialog)
{
    std::list<wxDialog*>& dialogs = ModalDialogs();
    if (dialogs.empty() || dialogs.back() != dialog)
        return;
    dialogs.pop_back();
    Pause(true, PauseName("EndingModalDialog", dialog));
}

void ModalDialogFix::EndedModalDialog(wxDialog* dialog)
{
    const wxString name = PauseName("EndingModalDialog", dialog);
    LogMessage(kDetailedLevel, "ModalDialogFix::EndedModalDialog(): %s", dialog->GetName().utf8_str().data());
    Pause(false, name);
}

size_t ModalDialogFix::ModalDialogCount()
{
    return ModalDialogs().size();
}

}  // namespace Quorvel
