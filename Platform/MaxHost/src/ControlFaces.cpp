#include "MaxHost/ControlFaces.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "MaxSdk/UserActions.h"
#include "MaxSdk/Windows.h"

namespace {

std::string Utf8(const wxString& text) { return text.ToStdString(wxConvUTF8); }

// The face goes with its wx parent; its record then keeps no face.
void ForgetOnDestroy(wxWindow* face) {
    face->Bind(wxEVT_DESTROY, [face](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == face) MaxSdk::ForgetFace(face);
        event.Skip();
    });
}

// The spinner's face is drawn: GTK's spin button has a least size (71 x 34) far above the host's
// 10-pixel spinners and complains when forced below it. The upper half steps up, the lower down.
class SpinnerFace : public wxWindow {
public:
    SpinnerFace(wxWindow* parent, HWND control, const wxPoint& position, const wxSize& size)
        : wxWindow(parent, wxID_ANY, position, size, wxBORDER_NONE), control_(control) {
        SetMinSize(wxSize(1, 1));
        Bind(wxEVT_PAINT, &SpinnerFace::OnPaint, this);
        Bind(wxEVT_LEFT_DOWN, &SpinnerFace::OnLeftDown, this);
    }

private:
    wxSize DoGetBestSize() const override { return GetSize(); }

    void OnPaint(wxPaintEvent&) {
        wxPaintDC dc(this);
        const wxSize size = GetClientSize();
        dc.SetPen(wxSystemSettings::GetColour(IsEnabled() ? wxSYS_COLOUR_BTNTEXT : wxSYS_COLOUR_GRAYTEXT));
        dc.SetBrush(dc.GetPen().GetColour());
        const int half = size.y / 2, middle = size.x / 2, reach = std::max(1, std::min(middle, half) - 1);
        const wxPoint up[] = {{middle - reach, half - 1}, {middle + reach, half - 1}, {middle, half - 1 - reach}};
        const wxPoint down[] = {{middle - reach, half + 1}, {middle + reach, half + 1}, {middle, half + 1 + reach}};
        dc.DrawPolygon(3, up);
        dc.DrawPolygon(3, down);
    }

    void OnLeftDown(wxMouseEvent& event) {
        MaxSdk::DragSpinner(control_, {event.GetY() < GetClientSize().y / 2 ? 1.0f : -1.0f});
    }

    HWND control_;
};

void MakeFace(HWND control, void* parentFace) {
    MaxSdk::WindowRecord* record = MaxSdk::RecordOf(control);
    auto* parent = static_cast<wxWindow*>(parentFace);
    wxPoint position(record->rect.left, record->rect.top);
    wxSize size(record->rect.right - record->rect.left, record->rect.bottom - record->rect.top);
    wxWindow* face = nullptr;
    if (record->className == "CustEdit") {
        auto* text = new wxTextCtrl(parent, wxID_ANY, wxString::FromUTF8(record->text), position, size,
                                    wxTE_PROCESS_ENTER);
        text->Bind(wxEVT_TEXT_ENTER, [control, text](wxCommandEvent&) {
            MaxSdk::TypeText(control, Utf8(text->GetValue()), MaxSdk::Commit::Enter);
        });
        // Leaving the box commits only what was typed since the last commit.
        text->Bind(wxEVT_KILL_FOCUS, [control, text](wxFocusEvent& event) {
            MaxSdk::WindowRecord* edit = MaxSdk::RecordOf(control);
            if (edit && edit->text != Utf8(text->GetValue()))
                MaxSdk::TypeText(control, Utf8(text->GetValue()), MaxSdk::Commit::FocusLoss);
            event.Skip();
        });
        face = text;
    } else if (record->className == "SpinnerControl") {
        face = new SpinnerFace(parent, control, position, size);
    }
    if (!face) return;
    face->Show(record->visible);
    face->Enable(record->enabled);
    ForgetOnDestroy(face);
    MaxSdk::AttachFace(control, face);
}

void ShowOnFace(HWND control) {
    MaxSdk::WindowRecord* record = MaxSdk::RecordOf(control);
    auto* face = static_cast<wxWindow*>(record->face);
    if (auto* text = dynamic_cast<wxTextCtrl*>(face)) {
        wxString shown = wxString::FromUTF8(record->text);
        // Shown from code: no event, so nothing is reported back.
        if (text->GetValue() != shown) text->ChangeValue(shown);
    }
    face->Show(record->visible);
    face->Enable(record->enabled);
}

}  // namespace

namespace ControlFaces {

void Install() {
    MaxSdk::SetFaceFactory(MakeFace);
    MaxSdk::SetFaceUpdater(ShowOnFace);
}

void Uninstall() {
    MaxSdk::SetFaceFactory(nullptr);
    MaxSdk::SetFaceUpdater(nullptr);
}

}  // namespace ControlFaces
