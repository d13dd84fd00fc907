/*
 * Turns on one of two radio buttons, leaving the other to wxWidgets' grouping.
 */
#include "scenesettings/ExclusiveRadioButtons.h"

#include <wx/radiobut.h>

namespace Quorvel {

void SelectExclusive(wxRadioButton* first, wxRadioButton* second, bool selectSecond)
{
    (selectSecond ? second : first)->SetValue(true);
}

}  // namespace Quorvel
