#pragma once

class wxString;
class wxWindow;

namespace Quorvel {

// Caption of every error box the windowed viewer shows.
constexpr const char* ErrorCaption = "Quorvel WinViewer Error";

// Writes the text to the log, then shows it in an error box. The box is modal but idle events go on
// under it: while one is up the frame neither renders nor calls script hooks, so the fault behind
// the box cannot raise the next one.
void ShowErrorBox(wxWindow* parent, const wxString& text);
bool IsErrorBoxShown();

}  // namespace Quorvel
