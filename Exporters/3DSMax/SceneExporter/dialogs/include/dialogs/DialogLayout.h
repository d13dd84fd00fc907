#pragma once

class wxBoxSizer;
class wxSizer;
class wxTopLevelWindow;
class wxWindow;

namespace Quorvel {

// The row of "&OK" (wxID_OK) and "Cancel" (wxID_CANCEL) that ends the small dialogs, 5 pixels apart.
wxBoxSizer* CreateOkCancelRow(wxWindow* dialog);
// The flag dialogs' layout: the grid over a centred OK and Cancel row.
wxBoxSizer* StackGridOverCentredButtons(wxWindow* dialog, wxSizer* grid);
// Puts the window where it last was, grown to what its contents need; without a stored placement it
// lays itself out (fitted to its sizer when asked), grows to what its contents need and is centred
// on the window that opened it.
void RestorePlacementOrCentre(wxTopLevelWindow* window, bool fit);
// Makes the window at least as large as its sizer's contents need on this toolkit, keeping the size
// it was made with as the least, and lays it out; once more when it is first shown. The sizes of the
// window's design were made for another platform's font and controls, where the contents took less
// room. The window never grows past its screen's work area: its settings pages then ask for less
// height and scroll, and the window is moved back inside the area.
void GrowToContents(wxTopLevelWindow* window);
// Centres the window on the one that opened it, as the host places its dialogs: the dialog it
// opens over, else the window the person works in (the one an OpenedFrom names, else the
// application's active window), else its shown parent, else the screen; the window is kept inside
// its screen's work area.
void CentreOnOpener(wxTopLevelWindow* window);

// While it lives, the dialogs that open over no other dialog centre on the window (a view whose
// context menu opens them): the menu holds the keys while its command runs, so no window of the
// application is the active one then.
class OpenedFrom {
public:
    explicit OpenedFrom(wxWindow* window);
    ~OpenedFrom();
    OpenedFrom(const OpenedFrom&) = delete;
    OpenedFrom& operator=(const OpenedFrom&) = delete;

private:
    wxWindow* previous;
};
// Keeps the size the control was made with as its least, growing it to what the toolkit needs.
void KeepSizeAsLeast(wxWindow* control);

}  // namespace Quorvel
