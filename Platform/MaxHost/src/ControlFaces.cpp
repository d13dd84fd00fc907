#include "MaxHost/ControlFaces.h"

#include <wx/spinbutt.h>
#include <wx/textctrl.h>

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
        // GTK's spin button has a least size of its own; a smaller rectangle would be cut.
        auto* spin = new wxSpinButton(parent, wxID_ANY, position, wxDefaultSize, wxSP_VERTICAL);
        size.IncTo(spin->GetBestSize());
        spin->SetSize(size);
        spin->Bind(wxEVT_SPIN_UP, [control](wxSpinEvent&) { MaxSdk::DragSpinner(control, {1.0f}); });
        spin->Bind(wxEVT_SPIN_DOWN, [control](wxSpinEvent&) { MaxSdk::DragSpinner(control, {-1.0f}); });
        face = spin;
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
