#include "MaxHost/NativeDialogWindow.h"

#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <map>
#include <vector>

#include "MaxHost/ControlFaces.h"
#include "MaxSdk/DialogTemplates.h"
#include "MaxSdk/Win32.h"

namespace {

// A line of the template's font: 8 dialog units.
constexpr int kTemplateLineHeight = 13;

// One axis of the layout: every control asks that the span between two template positions be at
// least so long. Each position moves by what the spans before it had to grow, so no gap shrinks.
class StretchedAxis {
public:
    void Need(int from, int to, int length) {
        spans_.push_back({from, to, length});
        places_[from] = from;
        places_[to] = to;
    }

    void Solve() {
        int previous = 0, placed = 0;
        bool first = true;
        for (auto& [position, place] : places_) {
            place = first ? position : placed + (position - previous);
            for (const Span& span : spans_)
                if (span.to == position) place = std::max(place, places_[span.from] + span.length);
            previous = position;
            placed = place;
            first = false;
        }
    }

    int operator()(int position) const { return places_.at(position); }

private:
    struct Span {
        int from, to, length;
    };
    std::vector<Span> spans_;
    std::map<int, int> places_;
};

wxSize TextSize(wxWindow* window, const wxString& text) {
    int width = 0, height = 0;
    window->GetTextExtent(text, &width, &height);
    return wxSize(width, height);
}

// What the face needs to show whole on this toolkit; never less than the template gives it.
wxSize NeededSize(wxWindow* face, const wxSize& given) {
    wxSize needed = given;
    if (auto* label = dynamic_cast<wxStaticText*>(face)) {
        // A label the template gives two lines or more wraps at its width; others keep one line.
        if (given.y >= 2 * kTemplateLineHeight) label->Wrap(given.x);
        needed.IncTo(label->GetBestSize());
    } else if (auto* box = dynamic_cast<wxStaticBox*>(face)) {
        needed.IncTo(wxSize(TextSize(box, box->GetLabelText()).x + 2 * box->GetCharWidth(), 0));
    } else if (auto* text = dynamic_cast<wxTextCtrl*>(face)) {
        // The box is as wide as the template says, or as its text needs, and as high as the toolkit's.
        needed.IncTo(wxSize(text->GetSizeFromTextSize(TextSize(text, text->GetValue()).x).x, text->GetBestSize().y));
    } else if (dynamic_cast<wxControl*>(face)) {
        needed.IncTo(face->GetBestSize());
    }
    return needed;
}

}  // namespace

NativeDialogWindow::NativeDialogWindow(wxWindow* owner, HWND dialog)
    : wxDialog(owner, wxID_ANY, wxString::FromUTF8(MaxSdk::RecordOf(dialog)->text)), dialog_(dialog) {
    MaxSdk::AttachFace(dialog, static_cast<wxWindow*>(this));
    for (HWND control : MaxSdk::RecordOf(dialog)->children) ControlFaces::Realise(control, this);
    LayOut();
    // Escape and the close box are the dialog manager's Cancel, whatever buttons the template has.
    SetEscapeId(wxID_NONE);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Cancel(); });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE)
            Cancel();
        else
            event.Skip();
    });
    if (owner && owner->IsShown())
        CentreOnParent();
    else
        CentreOnScreen();
}

NativeDialogWindow::~NativeDialogWindow() {
    // The controls' faces go with their window; the dialog's record keeps none either.
    DestroyChildren();
    MaxSdk::ForgetFace(static_cast<wxWindow*>(this));
}

void NativeDialogWindow::LayOut() {
    MaxSdk::WindowRecord* record = MaxSdk::RecordOf(dialog_);
    RECT frame;
    ::GetClientRect(dialog_, &frame);
    StretchedAxis across, down;
    across.Need(0, frame.right, frame.right);
    down.Need(0, frame.bottom, frame.bottom);
    struct Placed {
        wxWindow* face;
        RECT rect;
    };
    std::vector<Placed> placed;
    for (HWND control : record->children) {
        MaxSdk::WindowRecord* child = MaxSdk::RecordOf(control);
        auto* face = static_cast<wxWindow*>(child->face);
        if (!face) continue;
        const RECT& rect = child->rect;
        const wxSize needed = NeededSize(face, wxSize(rect.right - rect.left, rect.bottom - rect.top));
        across.Need(rect.left, rect.right, needed.x);
        down.Need(rect.top, rect.bottom, needed.y);
        placed.push_back({face, rect});
    }
    across.Solve();
    down.Solve();
    for (const Placed& control : placed) {
        const wxPoint from(across(control.rect.left), down(control.rect.top));
        const wxPoint to(across(control.rect.right), down(control.rect.bottom));
        control.face->SetSize(wxRect(from, wxSize(to.x - from.x, to.y - from.y)));
    }
    const wxSize client(across(frame.right), down(frame.bottom));
    SetClientSize(client);
    SetMinClientSize(client);
}

void NativeDialogWindow::ShowRecord() {
    MaxSdk::WindowRecord* record = MaxSdk::RecordOf(dialog_);
    if (!record) return;
    SetTitle(wxString::FromUTF8(record->text));
    INT_PTR result = 0;
    if (MaxSdk::DialogEnded(dialog_, &result) && IsModal()) EndModal(static_cast<int>(result));
}

void NativeDialogWindow::Cancel() {
    ::SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

void NativeDialogWindow::ShowModally(HWND dialog) {
    auto* owner = static_cast<wxWindow*>(MaxSdk::FaceOf(MaxSdk::NearestFacedWindow(::GetParent(dialog))));
    NativeDialogWindow window(owner, dialog);
    window.ShowModal();
}
