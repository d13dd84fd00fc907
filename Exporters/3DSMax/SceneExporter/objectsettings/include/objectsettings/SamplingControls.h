#pragma once

#include <wx/string.h>

class wxChoice;
class wxTextCtrl;
class wxWindow;

namespace Quorvel {

// A sampling box and its type choice ("Use Global Setting" 2, "Seconds Between Samples" 0, "Samples
// Per Second" 1), as the animation pages edit an object's sampling. The box is shown only while a
// type other than the global one is chosen; hiding it keeps its text.
class SamplingControls {
public:
    // The box (40 wide) and the empty choice, children of the parent, with the ids given.
    void Create(wxWindow* parent, int textId, int choiceId);
    // Fills the box with the setting's display text (raising the text event) and the choice with
    // its entries, selecting the stored type; "Use Global Setting" for an interval of 0 or an
    // unknown type. Then shows or hides the box.
    void Load(const wxString& text, int storedType, float storedInterval);
    // The stored integer of the selected type.
    int GetType() const;
    // The value the setter takes for the box's text under the selected type.
    float GetValue() const;
    // Shows the box while the choice's selection is past "Use Global Setting".
    void ShowTextForType();

    wxTextCtrl* text = nullptr;
    wxChoice* choice = nullptr;
};

}  // namespace Quorvel
