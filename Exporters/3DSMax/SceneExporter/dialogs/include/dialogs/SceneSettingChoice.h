#pragma once

class wxChoice;

namespace Quorvel {

// The choice of a setting that may defer to the scene: "Use Scene Setting", "Yes" and "No" for the
// stored 2, 1 and 0.
namespace SceneSettingChoice {

enum Value { NO = 0, YES = 1, USE_SCENE = 2 };

// Appends the three entries and selects the stored value's; any other value selects the first.
void Fill(wxChoice* choice, int stored);
// The selected entry's value; USE_SCENE when none is selected.
int GetValue(const wxChoice* choice);

}  // namespace SceneSettingChoice

}  // namespace Quorvel
