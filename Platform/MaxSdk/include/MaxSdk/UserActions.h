#pragma once

#include <string>
#include <vector>

#include "MaxSdk/Color.h"
#include "MaxSdk/Windows.h"

// What a person does to the host's controls, for tests and for the controls' wx faces: each action
// changes the control as the person's input would (user values are clamped to the limits) and sends
// the parent the messages the real control sends, in order. An action on a dead, hidden or disabled
// control does nothing and answers false.
namespace MaxSdk {

enum class Commit { Enter, FocusLoss };

// A push button, check box, radio button or custom button: toggles or checks it, then BN_CLICKED.
bool ClickButton(HWND button);
// A spinner drag of one step per entry (in clicks of the spinner's scale): CC_SPINNER_BUTTONDOWN,
// CC_SPINNER_CHANGE per step (flag 1 while dragging), CC_SPINNER_BUTTONUP (flag 0 when cancelled,
// which restores the value the drag began with).
bool DragSpinner(HWND spinner, const std::vector<float>& steps, bool cancel = false);
// Types the text into an edit. For a custom edit a committed entry (Enter or focus loss) sets the
// linked spinner and sends CC_SPINNER_CHANGE when its value changed, then WM_CUSTEDIT_ENTER; for a
// system edit it sends EN_CHANGE and, on focus loss, EN_KILLFOCUS.
bool TypeText(HWND edit, const std::string& text, Commit commit = Commit::Enter);
// Picks an item from a combo's list: CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP.
bool PickComboItem(HWND combo, int index);
// Selects a list box item (LBN_SELCHANGE); a double click also sends LBN_DBLCLK. For a list view it
// sets the selection and sends WM_NOTIFY NM_DBLCLK on a double click.
bool SelectListItem(HWND list, int index, bool doubleClick = false);
// Picks a colour in a swatch's colour picker: CC_COLOR_BUTTONDOWN, CC_COLOR_CHANGE (final), and
// CC_COLOR_BUTTONUP (flag 0 when cancelled, which restores the colour).
bool PickSwatchColor(HWND swatch, COLORREF color, bool cancel = false);

}  // namespace MaxSdk
