/*
 * Pauses the renderer while a dialog is being created and again while its modal loop is ending,
 * and tracks the running modal dialogs as a stack. Each Starting or Ending call that pauses needs
 * its Finished or Ended partner, which releases the pause by the same name.
 */
#include "dialogs/ModalDialogFix.h"

#include "foundation/Logging.h"
#include "renderer/QuorvelRenderer.h"

#include <wx/dialog.h>

#include <algorithm>
#include <list>
#include <vector>

namespace Quorvel {

namespace {

const int kDetailedLevel = 3;

std::list<wxDialog*>& ModalDialogs()
{
    static std::list<wxDialog*> dialogs;
    return dialogs;
}

// The dialogs whose modal end paused and whose EndedModalDialog has not released it yet.
std::vector<wxDialog*>& EndingPauses()
{
    static std::vector<wxDialog*> dialogs;
    return dialogs;
}

// The name identifies the pause, as in "ModalDialogFix::EndingModalDialog(): ProgressDialog", so
// the dialog's own name must not change between pausing and unpausing.
wxString PauseName(const char* operation, wxDialog* dialog)
{
    return wxString::Format("ModalDialogFix::%s(): %s", operation, dialog->GetName());
}

}  // namespace

void ModalDialogFix::StartingDialogCreate(wxDialog* dialog)
{
    const wxString name = PauseName("StartingDialogCreate", dialog);
    LogMessage(kDetailedLevel, "%s", name.utf8_str().data());
    QuorvelRenderer::GetInstance().PauseRenderer(name);
}

void ModalDialogFix::FinishedDialogCreate(wxDialog* dialog)
{
    // Uses the name of the starting operation, not its own, because that is the pause to lift.
    QuorvelRenderer::GetInstance().UnpauseRenderer(PauseName("StartingDialogCreate", dialog));
}

void ModalDialogFix::StartingModalDialog(wxDialog* dialog)
{
    ModalDialogs().push_back(dialog);
}

void ModalDialogFix::EndingModalDialog(wxDialog* dialog)
{
    std::list<wxDialog*>& dialogs = ModalDialogs();
    // Only the innermost dialog may end. A repeated call for one already popped changes nothing
    // and adds no second pause.
    if (dialogs.empty() || dialogs.back() != dialog)
        return;
    dialogs.pop_back();
    EndingPauses().push_back(dialog);
    QuorvelRenderer::GetInstance().PauseRenderer(PauseName("EndingModalDialog", dialog));
}

void ModalDialogFix::EndedModalDialog(wxDialog* dialog)
{
    LogMessage(kDetailedLevel, "ModalDialogFix::EndedModalDialog(): %s", dialog->GetName().utf8_str().data());
    std::vector<wxDialog*>& pauses = EndingPauses();
    const auto found = std::find(pauses.rbegin(), pauses.rend(), dialog);
    if (found == pauses.rend())
        return;
    // A reverse iterator's base lies one element past it, so stepping on first gives the element
    // itself: for the last of three entries this erases index 2.
    pauses.erase(std::next(found).base());
    QuorvelRenderer::GetInstance().UnpauseRenderer(PauseName("EndingModalDialog", dialog));
}

size_t ModalDialogFix::ModalDialogCount()
{
    return ModalDialogs().size();
}

}  // namespace Quorvel
