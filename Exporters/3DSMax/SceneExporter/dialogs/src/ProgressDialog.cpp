/*
 * Shows two progress gauges and a running log during a long job, then a Close button when it is
 * done. The constructor registers the dialog as a log listener, SetProgress and Log repaint at
 * once, and Finish stops listening and allows closing. The dialog is a child of a host window it
 * owns, and every way of closing it goes through CloseAndReleaseHost, which lets go of that host.
 */
#include "dialogs/ProgressDialog.h"

#include "dialogs/ApplicationControls.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/WindowPlacement.h"
#include "foundation/Logging.h"
#include "settings/ApplicationWindow.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>

#include <wx/app.h>

#include <cmath>
#include <cstdlib>

namespace Quorvel {

// Points to the dialog constructed last. The destructor clears it only if it still refers to
// itself, so a newer dialog is not forgotten.
ProgressDialog* ProgressDialog::activeDialog = nullptr;

int GaugeValue(int range, float fraction)
{
    // Written as a negated comparison so that NaN, which fails every comparison, also ends up at 0
    // and never reaches the rounding.
    if (!(fraction > 0.0f))
        return 0;
    if (fraction >= 1.0f)
        return range;
    return static_cast<int>(std::lround(static_cast<double>(range) * fraction));
}

// Needs a running wx GUI application and a DISPLAY variable that is set and not empty; the pointer
// is tested before it is read.
bool ProgressDialog::CanBeShown()
{
    const char* display = std::getenv("DISPLAY");
    return wxTheApp && wxTheApp->IsGUI() && display && *display;
}

ProgressDialog::ProgressDialog(const wxString& title, int level, const wxString& label)
    : LogListener(level), host(std::make_unique<wxApplicationWindow>(true)), totalLabel(label)
{
    CreateDialog(host->GetWindow(), wxID_ANY, title, wxDefaultPosition, wxSize(498, 318),
                 wxCAPTION | wxSYSTEM_MENU | wxMAXIMIZE_BOX | wxRESIZE_BORDER, "ProgressDialog");

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* gauges = new wxBoxSizer(wxVERTICAL);
    totalText = new ApplicationStaticTextCtrl(this, wxID_ANY, totalLabel);
    totalText->Wrap(-1);
    gauges->Add(totalText, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    totalGauge = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL,
                             wxDefaultValidator, "gauge");
    gauges->Add(totalGauge, 0, wxEXPAND | wxALL, 5);
    currentText = new ApplicationStaticTextCtrl(this, wxID_ANY, "Current progress");
    currentText->Wrap(-1);
    gauges->Add(currentText, 0, wxALL, 5);
    currentGauge = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL,
                               wxDefaultValidator, "gauge");
    gauges->Add(currentGauge, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    top->Add(gauges, 0, wxEXPAND, 5);

    logText = new ApplicationTextCtrl(this, wxID_ANY, wxEmptyString, wxSize(200, 150),
                                      wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL);
    logText->SetMinSize(wxSize(365, 150));
    top->Add(logText, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    closeButton = new wxButton(this, wxID_OK, "&Close", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                               "button");
    buttonRow->Add(closeButton, 0, wxALL, 5);
    // Stays hidden during the run; Finish or ShowModal brings it up.
    closeButton->Hide();
    top->Add(buttonRow, 0, wxALIGN_CENTER, 5);

    SetSizer(top);
    RestorePlacementOrCentre(this, false);

    Bind(wxEVT_BUTTON, &ProgressDialog::OnClose, this, wxID_OK);
    Bind(wxEVT_CLOSE_WINDOW, &ProgressDialog::OnCloseWindow, this);

    activeDialog = this;
    // Registered last, because Log writes to logText and may be called as soon as the dialog is a
    // listener.
    AddLogListener(this);
}

ProgressDialog::~ProgressDialog()
{
    // A dialog that never saw Finish must not be called while it is being taken apart.
    RemoveLogListener(this);
    if (activeDialog == this)
        activeDialog = nullptr;
}

void ProgressDialog::SetProgress(float total, float current, const wxString& text)
{
    totalGauge->SetValue(GaugeValue(totalGauge->GetRange(), total));
    currentGauge->SetValue(GaugeValue(currentGauge->GetRange(), current));
    currentText->SetLabel(text);
    totalText->SetLabel(totalLabel);
    // The export runs on this thread and pumps no events: paint now.
    Update();
}

void ProgressDialog::Log(int, const wxString& text)
{
    logText->AppendText(text + "\n");
    // Scrolls to the end so the newest message stays in view.
    logText->ShowPosition(logText->GetLastPosition());
    Update();
}

// Leaves the log first, so later messages no longer reach the window. Setting finished is what
// lets OnCloseWindow accept a close request, and totalLabel is replaced so that a later
// SetProgress would show the final status too.
void ProgressDialog::Finish(const wxString& status)
{
    RemoveLogListener(this);
    finished = true;
    totalGauge->SetValue(totalGauge->GetRange());
    currentGauge->SetValue(currentGauge->GetRange());
    totalLabel = status;
    totalText->SetLabel(totalLabel);
    currentGauge->Hide();
    currentText->Hide();
    Layout();
    closeButton->Show();
    Layout();
}

// The button must be visible here even if Finish never ran, since a modal dialog needs a way out.
int ProgressDialog::ShowModal()
{
    closeButton->Show();
    Layout();
    return QuorvelDialog::ShowModal();
}

void ProgressDialog::OnClose(wxCommandEvent&) { CloseAndReleaseHost(); }

// The window manager's close request: refused while the run goes on (there is nothing to cancel),
// Close once it has finished, so the host is enabled again either way the window goes.
void ProgressDialog::OnCloseWindow(wxCloseEvent& event)
{
    // A modal dialog may close even if unfinished, and a close that cannot be vetoed has to go
    // through.
    if (!finished && !IsModal() && event.CanVeto()) {
        event.Veto();
        return;
    }
    CloseAndReleaseHost();
}

void ProgressDialog::CloseAndReleaseHost()
{
    SaveWindowPlacement(this);
    // Off the host window before it goes, so the host is enabled and active again.
    Reparent(nullptr);
    // Destroying a wx window also destroys its children, so without the Reparent above this dialog
    // would go down with its host.
    host.reset();
    // A modal dialog only leaves its loop, and whoever called ShowModal still owns it. Otherwise
    // Destroy deletes the object, so a dialog shown without a modal loop must have been created
    // with new and must not be used afterwards.
    if (IsModal())
        QuorvelDialog::EndModal(wxID_OK);
    else
        Destroy();
}

}  // namespace Quorvel
