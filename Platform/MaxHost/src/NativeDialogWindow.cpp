#include "MaxHost/NativeDialogWindow.h"

#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <map>
#include <vector>

#include "MaxHost/ControlFaces.h"
#include "MaxSdk/CustomControls.h"
#include "MaxSdk/DialogTemplates.h"
#include "MaxSdk/Win32.h"

namespace {

// A line of the template's font: 8 dialog units.
constexpr int kTemplateLineHeight = 13;
// What the toolkit's text boxes keep above and below their line of text.
constexpr int kBoxMargins = 6;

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

// The texts the box must show whole: its own, and for the edit of a spinner each limit's, the widest
// values it accepts.
std::vector<wxString> TextsToShow(HWND control, const wxTextCtrl* text) {
    std::vector<wxString> texts = {text->GetValue()};
    const MaxSdk::CustEditState* edit = MaxSdk::StateOf<MaxSdk::CustEditState>(control);
    const MaxSdk::SpinnerState* spinner = edit ? MaxSdk::StateOf<MaxSdk::SpinnerState>(edit->spinner) : nullptr;
    if (spinner)
        for (float limit : {spinner->low, spinner->high}) texts.push_back(wxString::FromUTF8(spinner->Format(limit)));
    return texts;
}

// What the face needs to show whole on this toolkit; never less than the template gives it.
wxSize NeededSize(HWND control, wxWindow* face, const wxSize& given) {
    wxSize needed = given;
    if (auto* label = dynamic_cast<wxStaticText*>(face)) {
        // A label the template gives two lines or more wraps at its width; others keep one line.
        if (given.y >= 2 * kTemplateLineHeight) label->Wrap(given.x);
        needed.IncTo(label->GetBestSize());
    } else if (auto* box = dynamic_cast<wxStaticBox*>(face)) {
        needed.IncTo(wxSize(TextSize(box, box->GetLabelText()).x + 2 * box->GetCharWidth(), 0));
    } else if (auto* text = dynamic_cast<wxTextCtrl*>(face)) {
        // The box is as wide as the template says, or as its texts need, and as high as the toolkit's
        // or as a line of its font with the toolkit's margins, whichever is more: the toolkit's answer
        // can keep a smaller font's height.
        const int height = std::max(text->GetBestSize().y, TextSize(text, "Mg_").y + kBoxMargins);
        for (const wxString& shown : TextsToShow(control, text))
            needed.IncTo(wxSize(text->GetSizeFromTextSize(TextSize(text, shown).x).x, height));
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
    // The toolkit knows the margins of its text boxes only once they are shown: the first showing lays
    // the dialog out again about its centre.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (!event.IsShown() || laidOutShown_) return;
        laidOutShown_ = true;
        CallAfter([this] {
            const wxPoint centre = GetScreenRect().GetPosition() + GetSize() / 2;
            LayOut();
            Move(centre - GetSize() / 2);
        });
    });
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
    struct Placed {
        wxWindow* face;
        RECT rect;
        wxSize needed;
        // Spinners keep the template's width, wherever the gaps around them grow: stretched with
        // them, two spinners the template makes alike would show arrows of different sizes.
        bool keepsWidth;
    };
    std::vector<Placed> placed;
    for (HWND control : record->children) {
        MaxSdk::WindowRecord* child = MaxSdk::RecordOf(control);
        auto* face = static_cast<wxWindow*>(child->face);
        if (!face) continue;
        const RECT& rect = child->rect;
        const wxSize given(rect.right - rect.left, rect.bottom - rect.top);
        placed.push_back({face, rect, NeededSize(control, face, given), child->className == "SpinnerControl"});
    }
    // Text boxes the template makes equally wide stay equal: each asks for the widest its kin were
    // given, until the layout gives them all one width.
    const auto templateWidth = [](const Placed& control) { return control.rect.right - control.rect.left; };
    std::map<int, int> kinWidths;
    for (int round = 0; round < 4; ++round) {
        StretchedAxis across, down;
        across.Need(0, frame.right, frame.right);
        down.Need(0, frame.bottom, frame.bottom);
        for (const Placed& control : placed) {
            const bool text = dynamic_cast<wxTextCtrl*>(control.face) != nullptr;
            across.Need(control.rect.left, control.rect.right,
                        std::max(control.needed.x, text ? kinWidths[templateWidth(control)] : 0));
            down.Need(control.rect.top, control.rect.bottom, control.needed.y);
        }
        across.Solve();
        down.Solve();
        std::map<int, int> given;
        bool equal = true;
        for (const Placed& control : placed) {
            const wxPoint from(across(control.rect.left), down(control.rect.top));
            const wxPoint to(across(control.rect.right), down(control.rect.bottom));
            const int width = control.keepsWidth ? std::min(to.x - from.x, control.needed.x) : to.x - from.x;
            control.face->SetSize(wxRect(from, wxSize(width, to.y - from.y)));
            if (!dynamic_cast<wxTextCtrl*>(control.face)) continue;
            auto [kin, first] = given.insert({templateWidth(control), to.x - from.x});
            equal = equal && (first || kin->second == to.x - from.x);
            kin->second = std::max(kin->second, to.x - from.x);
        }
        const wxSize client(across(frame.right), down(frame.bottom));
        SetClientSize(client);
        SetMinClientSize(client);
        if (equal) return;
        kinWidths = given;
    }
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
