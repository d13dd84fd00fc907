/*
 * Builds wx windows that stand for the host's control records and keeps the two in step in both
 * directions. Input runs from a wx event through a handler that captured the control's HWND into
 * MaxSdk calls, which act on the record. Changes to a record come back through the updater, which
 * picks the widget by dynamic_cast and rewrites what differs. The record holds a plain pointer to
 * its face while the wx parent owns the window, so a destroy handler must clear that pointer.
 * Install registers the three callbacks, and until then the MaxSdk side cannot reach this code.
 */
#include "MaxHost/ControlFaces.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/dcclient.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "MaxHost/NativeDialogWindow.h"
#include "MaxSdk/CommonControls.h"
#include "MaxSdk/CustomControls.h"
#include "MaxSdk/UserActions.h"

namespace {

// Text crosses to the records as UTF-8 and comes back through wxString::FromUTF8, so comparisons
// between a box and its record must use the same encoding.
std::string Utf8(const wxString& text) { return text.ToStdString(wxConvUTF8); }

// The face goes with its wx parent; its record then keeps no face.
void ForgetOnDestroy(wxWindow* face) {
    face->Bind(wxEVT_DESTROY, [face](wxWindowDestroyEvent& event) {
        // Destroy events travel up from child windows, so the object is compared first; otherwise
        // a child's end would make a living face be forgotten.
        if (event.GetEventObject() == face) MaxSdk::ForgetFace(face);
        event.Skip();
    });
}

// The spinner's face is drawn: GTK's spin button has a least size (71 x 34) far above the host's
// 10-pixel spinners and complains when forced below it. The upper half steps up, the lower down.
class SpinnerFace : public wxWindow {
public:
    // The HWND is kept instead of a record pointer, and the state is looked up at the moment of
    // use.
    SpinnerFace(wxWindow* parent, HWND control, const wxPoint& position, const wxSize& size)
        : wxWindow(parent, wxID_ANY, position, size, wxBORDER_NONE), control_(control) {
        // The small minimum lets a layout keep the face at the template's size, however tiny.
        SetMinSize(wxSize(1, 1));
        Bind(wxEVT_PAINT, &SpinnerFace::OnPaint, this);
        Bind(wxEVT_LEFT_DOWN, &SpinnerFace::OnLeftDown, this);
    }
    // Typing goes to the edit beside it, as the host's spinner takes no keyboard focus.
    bool AcceptsFocus() const override { return false; }

private:
    // The drawn face has no content to measure, so its current size is its best size, and a sizer
    // that asks does not collapse it.
    wxSize DoGetBestSize() const override { return GetSize(); }

    void OnPaint(wxPaintEvent&) {
        wxPaintDC dc(this);
        const wxSize size = GetClientSize();
        dc.SetPen(wxSystemSettings::GetColour(IsEnabled() ? wxSYS_COLOUR_BTNTEXT : wxSYS_COLOUR_GRAYTEXT));
        dc.SetBrush(dc.GetPen().GetColour());
        // Each arrow is kept inside its half, and reach never falls below 1. In a 10 x 20 face,
        // half is 10, middle is 5 and reach is 4: the upper arrow has its base at y 9 and its tip
        // at y 5, the lower its base at y 11 and its tip at y 15.
        const int half = size.y / 2, middle = size.x / 2, reach = std::max(1, std::min(middle, half) - 1);
        const wxPoint up[] = {{middle - reach, half - 1}, {middle + reach, half - 1}, {middle, half - 1 - reach}};
        const wxPoint down[] = {{middle - reach, half + 1}, {middle + reach, half + 1}, {middle, half + 1 + reach}};
        dc.DrawPolygon(3, up);
        dc.DrawPolygon(3, down);
    }

    // One press is passed on as a drag of a single step. With a height of 21 the division gives
    // 10, so y 9 steps up and y 10 steps down.
    void OnLeftDown(wxMouseEvent& event) {
        MaxSdk::DragSpinner(control_, {event.GetY() < GetClientSize().y / 2 ? 1.0f : -1.0f});
    }

    HWND control_;
};

wxColour ColourOf(COLORREF color) { return wxColour(GetRValue(color), GetGValue(color), GetBValue(color)); }

// A colour swatch shows its colour framed; a click picks another in the toolkit's colour chooser.
class SwatchFace : public wxWindow {
public:
    // The swatch keeps no colour of its own: painting and the chooser both read the control's
    // state, so a refresh is enough to show a new colour.
    SwatchFace(wxWindow* parent, HWND control, const wxPoint& position, const wxSize& size)
        : wxWindow(parent, wxID_ANY, position, size, wxBORDER_NONE), control_(control) {
        SetMinSize(wxSize(1, 1));
        Bind(wxEVT_PAINT, &SwatchFace::OnPaint, this);
        Bind(wxEVT_LEFT_UP, &SwatchFace::OnClick, this);
    }
    bool AcceptsFocus() const override { return false; }

private:
    wxSize DoGetBestSize() const override { return GetSize(); }

    COLORREF Color() const {
        MaxSdk::SwatchState* state = MaxSdk::StateOf<MaxSdk::SwatchState>(control_);
        // A control without swatch state reads as 0, which is black.
        return state ? state->color : 0;
    }

    void OnPaint(wxPaintEvent&) {
        wxPaintDC dc(this);
        dc.SetPen(wxSystemSettings::GetColour(IsEnabled() ? wxSYS_COLOUR_BTNTEXT : wxSYS_COLOUR_GRAYTEXT));
        dc.SetBrush(ColourOf(Color()));
        dc.DrawRectangle(wxPoint(0, 0), GetClientSize());
    }

    void OnClick(wxMouseEvent&) {
        wxColourData data;
        // The chooser opens on the present colour; cancelling it leaves the control untouched.
        data.SetColour(ColourOf(Color()));
        wxColourDialog chooser(this, &data);
        if (chooser.ShowModal() != wxID_OK) return;
        const wxColour chosen = chooser.GetColourData().GetColour();
        MaxSdk::PickSwatchColor(control_, RGB(chosen.Red(), chosen.Green(), chosen.Blue()));
    }

    HWND control_;
};

// Gives an empty array for a control without list state, so callers need no check of their own.
wxArrayString ItemsOf(HWND combo) {
    wxArrayString items;
    if (MaxSdk::ListState* list = MaxSdk::StateOf<MaxSdk::ListState>(combo))
        for (const MaxSdk::ListItem& item : list->items) items.Add(wxString::FromUTF8(item.text));
    return items;
}

// The type bits of the style hold one value, not separate flags, so they are masked and compared
// whole. Styles without a case of their own become push buttons. The handlers capture the HWND by
// value because they outlive this call.
wxWindow* MakeButtonFace(HWND control, const MaxSdk::WindowRecord& record, wxWindow* parent, const wxPoint& position,
                         const wxSize& size) {
    const wxString label = wxString::FromUTF8(record.text);
    switch (record.style & BS_TYPEMASK) {
    case BS_GROUPBOX: return new wxStaticBox(parent, wxID_ANY, label, position, size);
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX: {
        auto* box = new wxCheckBox(parent, wxID_ANY, label, position, size);
        box->Bind(wxEVT_CHECKBOX, [control](wxCommandEvent&) { MaxSdk::ClickButton(control); });
        return box;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
        // wxRB_GROUP starts a new set of exclusive buttons, and later radio buttons without it
        // join that set. The faces must therefore be made in the controls' order, or the sets
        // would mix.
        auto* radio = new wxRadioButton(parent, wxID_ANY, label, position, size, (record.style & WS_GROUP) ? wxRB_GROUP : 0);
        radio->Bind(wxEVT_RADIOBUTTON, [control](wxCommandEvent&) { MaxSdk::ClickButton(control); });
        return radio;
    }
    default: {
        auto* button = new wxButton(parent, wxID_ANY, label, position, size);
        if ((record.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) button->SetDefault();
        button->Bind(wxEVT_BUTTON, [control](wxCommandEvent&) { MaxSdk::ClickButton(control); });
        return button;
    }
    }
}

// Builds the widget and wires its input, but leaves the check, selection, visible and enabled
// state to Realise. Handlers are bound after construction, so the initial text reports nothing.
wxWindow* NewFace(HWND control, const MaxSdk::WindowRecord& record, wxWindow* parent) {
    const wxPoint position(record.rect.left, record.rect.top);
    // The record stores edges, while wx wants a size: left 10 and right 60 give a width of 50.
    const wxSize size(record.rect.right - record.rect.left, record.rect.bottom - record.rect.top);
    const wxString text = wxString::FromUTF8(record.text);
    const std::string& kind = record.className;
    if (kind == "CustEdit") {
        // Without wxTE_PROCESS_ENTER the box would not send wxEVT_TEXT_ENTER.
        auto* box = new wxTextCtrl(parent, wxID_ANY, text, position, size, wxTE_PROCESS_ENTER);
        box->Bind(wxEVT_TEXT_ENTER, [control, box](wxCommandEvent&) {
            MaxSdk::TypeText(control, Utf8(box->GetValue()), MaxSdk::Commit::Enter);
        });
        // Leaving the box commits only what was typed since the last commit.
        box->Bind(wxEVT_KILL_FOCUS, [control, box](wxFocusEvent& event) {
            // The record is looked up anew, since focus may leave the box when the control no
            // longer has one.
            MaxSdk::WindowRecord* edit = MaxSdk::RecordOf(control);
            if (edit && edit->text != Utf8(box->GetValue()))
                MaxSdk::TypeText(control, Utf8(box->GetValue()), MaxSdk::Commit::FocusLoss);
            event.Skip();
        });
        return box;
    }
    if (kind == "EDIT") {
        // Enter in the box presses the dialog's default button, as in the host's dialogs.
        auto* box = new wxTextCtrl(parent, wxID_ANY, text, position, size);
        // Unlike the custom edit, this box passes on each change as it is typed; losing focus then
        // only sends the notification.
        box->Bind(wxEVT_TEXT, [control, box](wxCommandEvent&) {
            MaxSdk::TypeText(control, Utf8(box->GetValue()), MaxSdk::Commit::Enter);
        });
        box->Bind(wxEVT_KILL_FOCUS, [control](wxFocusEvent& event) {
            MaxSdk::NotifyParent(control, EN_KILLFOCUS);
            event.Skip();
        });
        return box;
    }
    if (kind == "SpinnerControl") return new SpinnerFace(parent, control, position, size);
    if (kind == "ColorSwatch") return new SwatchFace(parent, control, position, size);
    // wxST_NO_AUTORESIZE keeps the label at its given rectangle when its text changes.
    if (kind == "STATIC")
        return new wxStaticText(parent, wxID_ANY, text, position, size,
                                wxST_NO_AUTORESIZE | ((record.style & SS_RIGHT) ? wxALIGN_RIGHT : 0));
    if (kind == "BUTTON") return MakeButtonFace(control, record, parent, position, size);
    if (kind == "COMBOBOX") {
        auto* choice = new wxChoice(parent, wxID_ANY, position, size, ItemsOf(control));
        choice->Bind(wxEVT_CHOICE, [control](wxCommandEvent& event) { MaxSdk::PickComboItem(control, event.GetSelection()); });
        return choice;
    }
    return nullptr;
}

// Does nothing for faces that are neither check box nor radio button, so callers can pass whatever
// face they have.
void ShowCheck(wxWindow* face, bool checked) {
    if (auto* box = dynamic_cast<wxCheckBox*>(face)) {
        if (box->GetValue() != checked) box->SetValue(checked);
    } else if (auto* radio = dynamic_cast<wxRadioButton*>(face)) {
        if (radio->GetValue() != checked) radio->SetValue(checked);
    }
}

// Expects a control that still has its record and its face. The order of casts matters: text
// boxes, lists and labels are wxControls too, so the general branch must come last. Swatches and
// spinners match no branch and get just the visible and enabled state and a repaint.
void ShowOnFace(HWND control) {
    MaxSdk::WindowRecord* record = MaxSdk::RecordOf(control);
    auto* face = static_cast<wxWindow*>(record->face);
    if (auto* dialog = dynamic_cast<NativeDialogWindow*>(face)) {
        dialog->ShowRecord();
        return;
    }
    const wxString shown = wxString::FromUTF8(record->text);
    if (auto* text = dynamic_cast<wxTextCtrl*>(face)) {
        // Shown from code: no event, so nothing is reported back.
        if (text->GetValue() != shown) text->ChangeValue(shown);
    } else if (auto* choice = dynamic_cast<wxChoice*>(face)) {
        const wxArrayString items = ItemsOf(control);
        // Replacing the items drops the selection, so the selection is set afterwards; -1 selects
        // none.
        if (choice->GetStrings() != items) choice->Set(items);
        MaxSdk::ListState* list = MaxSdk::StateOf<MaxSdk::ListState>(control);
        const int selection = list ? list->selection : -1;
        if (choice->GetSelection() != selection) choice->SetSelection(selection);
    } else if (auto* label = dynamic_cast<wxStaticText*>(face)) {
        ControlFaces::ShowLabel(label, shown);
    } else if (auto* other = dynamic_cast<wxControl*>(face)) {
        if (other->GetLabel() != shown) other->SetLabel(shown);
        ShowCheck(face, record->value == BST_CHECKED);
    }
    face->Show(record->visible);
    face->Enable(record->enabled);
    face->Refresh();
}

void MakeFace(HWND control, void* parentFace) { ControlFaces::Realise(control, static_cast<wxWindow*>(parentFace)); }

// A field the dialog sends the person back to shows its text selected, so what is typed next replaces it.
void FocusFace(HWND control) {
    auto* face = static_cast<wxWindow*>(MaxSdk::FaceOf(control));
    face->SetFocus();
    if (auto* box = dynamic_cast<wxTextCtrl*>(face)) box->SelectAll();
}

}  // namespace

namespace ControlFaces {

// Wrapping puts line breaks into the label itself, so "one two" may read back as "one\ntwo".
// Comparing with breaks turned to spaces avoids setting and wrapping the same text again at each
// update.
void ShowLabel(wxStaticText* label, const wxString& text) {
    wxString shown = label->GetLabel();
    shown.Replace("\n", " ");
    wxString wanted = text;
    wanted.Replace("\n", " ");
    if (shown == wanted) return;
    label->SetLabel(text);
    if (label->GetSize().y >= 2 * label->GetCharHeight()) label->Wrap(label->GetSize().x);
}

// The state is set before the face is attached, so the record gets a face that already shows it.
// The wx parent owns the returned window.
wxWindow* Realise(HWND control, wxWindow* parent) {
    MaxSdk::WindowRecord* record = MaxSdk::RecordOf(control);
    wxWindow* face = record ? NewFace(control, *record, parent) : nullptr;
    if (!face) return nullptr;
    ShowCheck(face, record->value == BST_CHECKED);
    if (auto* choice = dynamic_cast<wxChoice*>(face)) {
        MaxSdk::ListState* list = MaxSdk::StateOf<MaxSdk::ListState>(control);
        choice->SetSelection(list ? list->selection : -1);
    }
    face->Show(record->visible);
    face->Enable(record->enabled);
    ForgetOnDestroy(face);
    MaxSdk::AttachFace(control, face);
    return face;
}

void Install() {
    MaxSdk::SetFaceFactory(MakeFace);
    MaxSdk::SetFaceUpdater(ShowOnFace);
    MaxSdk::SetFaceFocuser(FocusFace);
}

// Clears the callbacks but leaves existing faces in place; their destroy handlers still detach
// them from their records.
void Uninstall() {
    MaxSdk::SetFaceFactory(nullptr);
    MaxSdk::SetFaceUpdater(nullptr);
    MaxSdk::SetFaceFocuser(nullptr);
}

}  // namespace ControlFaces
