#pragma once

#include "dialogs/QuorvelDialog.h"
#include "foundation/LogListener.h"

#include <memory>

class wxButton;
class wxCloseEvent;
class wxCommandEvent;
class wxGauge;

namespace Quorvel {

class ApplicationStaticTextCtrl;
class ApplicationTextCtrl;
class wxApplicationWindow;

// The window of a running export: the overall and the step gauge with their captions over the log
// lines of the run. It keeps the host disabled from its creation until Close, which is shown only
// once the run has finished; it then deletes itself. The export reaches it through activeDialog.
class ProgressDialog : public QuorvelDialog, public LogListener {
public:
    explicit ProgressDialog(const wxString& title = "Progress", int level = LOG_NORMAL,
                            const wxString& totalLabel = "Total progress");
    ~ProgressDialog() override;

    // Whether a dialog can be made at all: a GUI application on a display. Exports run without one.
    static bool CanBeShown();

    // The newest progress dialog, or null once it is gone.
    static ProgressDialog* activeDialog;

    // Fractions from 0 to 1 (outside values are held to the ends, NaN counts as 0); the step text
    // becomes the step caption.
    void SetProgress(float total, float current, const wxString& text);
    // Ends the run: no further lines, full gauges, the status in place of the overall caption, Close.
    void Finish(const wxString& status);
    void Log(int level, const wxString& text) override;
    int ShowModal() override;

    bool IsFinished() const { return finished; }
    wxGauge* GetTotalGauge() const { return totalGauge; }
    wxGauge* GetCurrentGauge() const { return currentGauge; }
    ApplicationStaticTextCtrl* GetTotalText() const { return totalText; }
    ApplicationStaticTextCtrl* GetCurrentText() const { return currentText; }
    ApplicationTextCtrl* GetLogText() const { return logText; }
    wxButton* GetCloseButton() const { return closeButton; }

private:
    void OnClose(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void CloseAndReleaseHost();

    // Created first: the host stays disabled for as long as it lives.
    std::unique_ptr<wxApplicationWindow> host;
    ApplicationStaticTextCtrl* totalText = nullptr;
    wxGauge* totalGauge = nullptr;
    ApplicationStaticTextCtrl* currentText = nullptr;
    wxGauge* currentGauge = nullptr;
    ApplicationTextCtrl* logText = nullptr;
    wxButton* closeButton = nullptr;
    wxString totalLabel;
    bool finished = false;
};

// The gauge value for a fraction of its range: the nearest integer, halves away from zero; fractions
// below 0 or NaN give 0, above 1 the range.
int GaugeValue(int range, float fraction);

}  // namespace Quorvel
