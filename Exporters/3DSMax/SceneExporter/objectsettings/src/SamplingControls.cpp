/*
 * Pairs a sampling value field with a choice of its type. Each entry carries its type number as
 * client data, because the list order differs: index 0 is type 2, index 1 is type 0 and index 2 is
 * type 1.
 */
#include "objectsettings/SamplingControls.h"

#include "dialogs/ApplicationControls.h"
#include "dialogs/SamplingText.h"

namespace Quorvel {

namespace {

const struct {
    const char* label;
    int type;
} SampleTypes[] = {{"Use Global Setting", 2}, {"Seconds Between Samples", 0}, {"Samples Per Second", 1}};

}  // namespace

void SamplingControls::Create(wxWindow* parent, int textId, int choiceId)
{
    text = new ApplicationTextCtrl(parent, textId, wxEmptyString, wxSize(40, -1));
    choice = new ApplicationChoiceCtrl(parent, choiceId);
}

void SamplingControls::Load(const wxString& display, int storedType, float storedInterval)
{
    text->SetValue(display);
    choice->Freeze();
    int selected = wxNOT_FOUND;
    for (const auto& entry : SampleTypes) {
        const int index = choice->Append(entry.label, reinterpret_cast<void*>(static_cast<wxIntPtr>(entry.type)));
        if (entry.type == storedType)
            selected = index;
    }
    choice->Thaw();
    // An interval of 0 or an unknown type selects the global entry. Type 1 with interval 30
    // selects index 2; with interval 0 it selects index 0.
    choice->SetSelection(storedInterval == 0 || selected == wxNOT_FOUND ? 0 : selected);
    ShowTextForType();
}

int SamplingControls::GetType() const
{
    const int selection = choice->GetSelection();
    if (selection == wxNOT_FOUND)
        return 2;
    return static_cast<int>(reinterpret_cast<wxIntPtr>(choice->GetClientData(selection)));
}

float SamplingControls::GetValue() const { return SamplingValueFromText(GetType(), text->GetValue()); }

// Index 0 and no selection (-1) both hide the field.
void SamplingControls::ShowTextForType() { text->Show(choice->GetSelection() > 0); }

}  // namespace Quorvel
