#pragma once

#include "MaxSdk/Windows.h"

#include <wx/event.h>
#include <wx/panel.h>

#include <vector>

class ISpinnerControl;

namespace Quorvel {

// What a spinner reports: the control's value, in the caller's units, at the moment of the change.
class SpinnerControlEvent : public wxCommandEvent {
public:
    SpinnerControlEvent(wxEventType type = wxEVT_NULL, int id = 0, double value = 0.0);

    double GetValue() const { return value; }
    void SetValue(double newValue) { value = newValue; }
    wxEvent* Clone() const override { return new SpinnerControlEvent(*this); }

private:
    double value;

    wxDECLARE_DYNAMIC_CLASS(SpinnerControlEvent);
};

wxDECLARE_EVENT(wxEVT_SPINNER_CONTROL, SpinnerControlEvent);

// The host's numeric edit box and spinner ("CustEdit" and "SpinnerControl") on a panel, so numbers,
// world-unit distances and animation times are entered the way the host's users know. The value
// lives in the host's spinner, which keeps its rules; every change, press and release of the
// spinner reaches the parent as a wxEVT_SPINNER_CONTROL event with the panel's id.
class SpinnerControl : public wxPanel {
public:
    enum ValueType { FLOAT_VALUE = 0, INT_VALUE = 1, UNIVERSE_VALUE = 2, TIME_VALUE = 3 };

    // editId -1 takes a new id for the edit box. Only the size's width is used: the edit box is that
    // wide less the spinner's 10 pixels, or 54 for a width of 10 or less. Values and limits are in
    // the caller's units (ticks for TIME_VALUE, which shows whole frames).
    SpinnerControl(wxWindow* parent, wxWindowID id, int editId, const wxPoint& position, const wxSize& size,
                   double value, double minimum, double maximum, int type, int precision,
                   const wxString& name = "spinner");
    ~SpinnerControl() override;

    double GetValue() const;
    // Shown without a notification.
    void SetValue(double value);
    // Links the spinner to the edit box for the type and applies the stored limits (not converted
    // again) and the scale: the precision itself for whole numbers, 0.1 to the precision otherwise.
    void SetType(int type);

    // Enables the edit box and the spinner; the panel itself keeps its state.
    bool Enable(bool enable = true) override;
    // Whether the edit box is enabled.
    bool IsThisEnabled() const override;

    HWND GetEditBox() const { return editBox; }
    HWND GetSpinner() const { return spinner; }
    void SendSpinnerEvent();

    // At least as wide as the edit box needs for the widest value the limits allow, measured anew each
    // time: the toolkit knows the box's margins only once it is shown.
    wxSize GetMinSize() const override;

protected:
    // The size the control was made with, so sizers keep it.
    wxSize DoGetBestSize() const override { return GetSize(); }

private:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void FocusEditBox();
    // The nearest window above that lays out its children does so again.
    void LayOutParent();

    HWND editBox = nullptr;
    HWND spinner = nullptr;
    ISpinnerControl* spinnerInterface = nullptr;
    // In frames for TIME_VALUE.
    double minimum = 0.0;
    double maximum = 0.0;
    int type = FLOAT_VALUE;
    int precision = 0;
    // The limits as the edit box shows them.
    std::vector<wxString> limitTexts;
};

}  // namespace Quorvel
