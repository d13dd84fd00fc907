#include "dialogs/SpinnerControl.h"

#include "dialogs/ApplicationControls.h"

#include "MaxSdk/CustomControls.h"
#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/TimeValue.h"
#include "MaxSdk/WindowHandle.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>

#include <climits>
#include <cmath>

namespace Quorvel {

wxIMPLEMENT_DYNAMIC_CLASS(SpinnerControlEvent, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_SPINNER_CONTROL, SpinnerControlEvent);

SpinnerControlEvent::SpinnerControlEvent(wxEventType type, int id, double value)
    : wxCommandEvent(type, id), value(value)
{
}

namespace {

const int kSpinnerWidth = 10;
const int kDefaultEditWidth = 54;
const int kHeight = 16;
const DWORD kChildStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// Truncated towards zero; values past int's range (typed "1e999", say) stop at its ends and NaN
// is 0, where a plain conversion would be undefined.
int ToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

// Ticks rounded half away from zero, then whole frames by integer division.
int TicksToFrames(double ticks)
{
    return ToInt(std::round(ticks)) / GetTicksPerFrame();
}

bool IsWholeNumberType(int type)
{
    return type == SpinnerControl::INT_VALUE || type == SpinnerControl::TIME_VALUE;
}

EditSpinnerType EditTypeOf(int type)
{
    if (IsWholeNumberType(type))
        return EDITTYPE_INT;
    return type == SpinnerControl::UNIVERSE_VALUE ? EDITTYPE_UNIVERSE : EDITTYPE_FLOAT;
}

}  // namespace

SpinnerControl::SpinnerControl(wxWindow* parent, wxWindowID id, int editId, const wxPoint&, const wxSize& size,
                               double value, double minimum, double maximum, int type, int precision,
                               const wxString& name)
    : wxPanel(parent, id, wxDefaultPosition, wxSize(size.x, kHeight), wxTAB_TRAVERSAL | wxNO_BORDER, name),
      minimum(type == TIME_VALUE ? TicksToFrames(minimum) : minimum),
      maximum(type == TIME_VALUE ? TicksToFrames(maximum) : maximum), type(type), precision(precision)
{
    HWND panel = MaxSdk::HandleOf(this);
    // The host's controls report to their parent's window procedure; this panel's is the handler.
    MaxSdk::RecordOf(panel)->handler = [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        return HandleMessage(window, message, wParam, lParam);
    };
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { FocusEditBox(); });

    int editWidth = size.x > kSpinnerWidth ? size.x - kSpinnerWidth : kDefaultEditWidth;
    editBox = CreateWindowEx(0, "CustEdit", "", kChildStyle, 0, 0, editWidth, kHeight, panel,
                             editId == -1 ? wxWindow::NewControlId() : editId, nullptr, nullptr);
    spinner = CreateWindowEx(0, "SpinnerControl", "", kChildStyle, editWidth, 0, kSpinnerWidth, kHeight, panel,
                             wxWindow::NewControlId(), nullptr, nullptr);

    // Where the host's controls have faces, the spinner is as high as the edit box shows itself.
    wxWindow* editFace = MaxSdk::WindowOf(editBox);
    wxWindow* spinnerFace = MaxSdk::WindowOf(spinner);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    int height = kHeight;
    if (editFace && spinnerFace) {
        height = std::max(kHeight, editFace->GetBestSize().y);
        if (auto* editText = dynamic_cast<wxTextCtrl*>(editFace))
            height = std::max(height, OneLineBoxHeight(editText));
        editFace->SetInitialSize(wxSize(editWidth, height));
        spinnerFace->SetInitialSize(wxSize(kSpinnerWidth, height));
        row->Add(editFace);
        row->Add(spinnerFace);
    }
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 0, wxTOP, 2);
    SetSizer(column);
    // Its least size too: sizers give the panel no less than its controls take.
    SetInitialSize(wxSize(editWidth + kSpinnerWidth, height + 2));

    spinnerInterface = GetISpinner(spinner);
    SetType(type);
    if (editFace) {
        for (double limit : {minimum, maximum}) {
            SetValue(limit);
            char text[64] = "";
            GetWindowText(editBox, text, sizeof(text));
            limitTexts.push_back(wxString::FromUTF8(text));
        }
        SetInitialSize(GetMinSize());
        Layout();
        // The toolkit measures the box's margins truly only once it has realized and placed it, which
        // for a page not shown first, or a row shown later, comes after its layout: the window that
        // lays out this control then does so again, and each time the box needs more.
        editFace->Bind(wxEVT_CREATE, [this](wxWindowCreateEvent& event) {
            event.Skip();
            CallAfter([this] { LayOutParent(); });
        });
        editFace->Bind(wxEVT_SIZE, [this, editFace](wxSizeEvent& event) {
            event.Skip();
            const int least = editFace->GetMinSize().x;
            // Measures the box again, raising its least width when it now needs more.
            GetMinSize();
            if (editFace->GetMinSize().x > least)
                CallAfter([this] { LayOutParent(); });
        });
    }
    SetValue(value);
}

void SpinnerControl::LayOutParent()
{
    for (wxWindow* window = GetParent(); window; window = window->GetParent())
        if (window->GetSizer()) {
            window->Layout();
            return;
        }
}

wxSize SpinnerControl::GetMinSize() const
{
    wxSize least = wxPanel::GetMinSize();
    auto* editText = dynamic_cast<wxTextCtrl*>(MaxSdk::WindowOf(editBox));
    if (!editText)
        return least;
    const wxSize editLeast = editText->GetMinSize();
    int widest = editLeast.x;
    for (const wxString& text : limitTexts)
        widest = std::max(widest, editText->GetSizeFromTextSize(editText->GetTextExtent(text).x).x);
    // The panel's own sizer then gives the box that width.
    if (widest > editLeast.x)
        editText->SetMinSize(wxSize(widest, editLeast.y));
    least.x = std::max(least.x, widest + kSpinnerWidth);
    return least;
}

SpinnerControl::~SpinnerControl()
{
    ReleaseISpinner(spinnerInterface);
    // The panel's record goes with the two controls' records; their faces are this panel's
    // children and go with it.
    HWND panel = MaxSdk::HandleOf(this);
    MaxSdk::RecordOf(panel)->handler = nullptr;
    DestroyWindow(panel);
}

double SpinnerControl::GetValue() const
{
    if (!spinnerInterface)
        return 0.0;
    if (type == INT_VALUE)
        return spinnerInterface->GetIVal();
    if (type == TIME_VALUE)
        return double(spinnerInterface->GetIVal()) * GetTicksPerFrame();
    return spinnerInterface->GetFVal();
}

void SpinnerControl::SetValue(double value)
{
    if (!spinnerInterface)
        return;
    if (type == INT_VALUE)
        spinnerInterface->SetValue(ToInt(value), FALSE);
    else if (type == TIME_VALUE)
        spinnerInterface->SetValue(TicksToFrames(value), FALSE);
    else
        spinnerInterface->SetValue(static_cast<float>(value), FALSE);
}

void SpinnerControl::SetType(int newType)
{
    type = newType;
    if (!spinnerInterface)
        return;
    spinnerInterface->LinkToEdit(editBox, EditTypeOf(type));
    if (IsWholeNumberType(type)) {
        spinnerInterface->SetLimits(ToInt(minimum), ToInt(maximum), FALSE);
        spinnerInterface->SetScale(static_cast<float>(precision));
    } else {
        spinnerInterface->SetLimits(static_cast<float>(minimum), static_cast<float>(maximum), FALSE);
        spinnerInterface->SetScale(static_cast<float>(std::pow(0.1, precision)));
        // The box shows the decimals of the step, so a density of 0.00125 does not read as 0.001.
        spinnerInterface->SetPrecision(std::max(precision, 0));
    }
}

bool SpinnerControl::Enable(bool enable)
{
    EnableWindow(editBox, enable);
    EnableWindow(spinner, enable);
    return true;
}

bool SpinnerControl::IsThisEnabled() const
{
    return IsWindowEnabled(editBox) != FALSE;
}

void SpinnerControl::SendSpinnerEvent()
{
    SpinnerControlEvent event(wxEVT_SPINNER_CONTROL, GetId(), GetValue());
    event.SetEventObject(this);
    GetEventHandler()->ProcessEvent(event);
}

void SpinnerControl::FocusEditBox()
{
    ::SetFocus(editBox);
    if (wxWindow* face = MaxSdk::WindowOf(editBox))
        face->SetFocus();
}

LRESULT SpinnerControl::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFOCUS:
        FocusEditBox();
        return 0;
    case CC_SPINNER_CHANGE:
    case CC_SPINNER_BUTTONDOWN:
    case CC_SPINNER_BUTTONUP:
        SendSpinnerEvent();
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace Quorvel
