#pragma once

#include <wx/string.h>

class wxChoice;

namespace Quorvel {

// The hardware buffer usages a page offers for a vertex or index buffer, with the words the export
// reads. Fills the choice with them and shows the stored word's entry ("Static" for an empty or
// unknown word); saving stores GetSelectedKeyword of the choice.
void LoadBufferUsageChoice(wxChoice* choice, const wxString& stored);

}  // namespace Quorvel
