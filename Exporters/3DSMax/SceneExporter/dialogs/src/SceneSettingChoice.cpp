/*
 * Fills a choice control with the three answers and reads the chosen one back as its stored
 * number.
 */
#include "dialogs/SceneSettingChoice.h"

#include <wx/choice.h>

namespace Quorvel {

namespace SceneSettingChoice {

void Fill(wxChoice* choice, int stored)
{
    static const struct {
        const char* label;
        int value;
    } entries[] = {{"Use Scene Setting", USE_SCENE}, {"Yes", YES}, {"No", NO}};
    choice->Freeze();
    for (const auto& entry : entries) {
        // The number itself travels in the client data pointer, so GetValue does not depend on the
        // entry's position.
        const int index = choice->Append(entry.label, reinterpret_cast<void*>(static_cast<wxIntPtr>(entry.value)));
        if (entry.value == stored)
            choice->SetSelection(index);
    }
    choice->Thaw();
    // With no entry matching stored and nothing selected before, the first one is chosen.
    if (choice->GetSelection() == wxNOT_FOUND)
        choice->SetSelection(0);
}

int GetValue(const wxChoice* choice)
{
    const int selection = choice->GetSelection();
    if (selection == wxNOT_FOUND)
        return USE_SCENE;
    return static_cast<int>(reinterpret_cast<wxIntPtr>(choice->GetClientData(static_cast<unsigned>(selection))));
}

}  // namespace SceneSettingChoice

}  // namespace Quorvel
