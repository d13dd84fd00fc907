/*
 * Looks a cursor up by name in a table of pictures compiled into the program and builds a new
 * wxCursor from it on each call. A name that is not in the table gives an invalid cursor, so a
 * caller can test the result with IsOk.
 */
#include "dialogs/CursorResources.h"

#include <wx/image.h>

namespace Quorvel {

namespace {

// An arrow with a small target beside it.
const char* const HitCursor[] = {
    "16 16 3 1",
    ". c None",
    "# c #000000",
    "o c #FFFFFF",
    "#...............",
    "##..............",
    "#o#.............",
    "#oo#............",
    "#ooo#...........",
    "#oooo#..........",
    "#ooooo#.........",
    "#oooooo#........",
    "#oooo####.......",
    "#o##o#....###...",
    "##.#oo#..#...#..",
    "....#o#.#..#..#.",
    "....##..#.###.#.",
    ".........#.#.#..",
    "..........###...",
    "................"};

struct CursorResource {
    const char* name;
    const char* const* xpm;
    int hotSpotX;
    int hotSpotY;
};
const CursorResource kCursors[] = {{"IDC_HIT", HitCursor, 0, 0}};

}  // namespace

wxCursor LoadCursorResource(const wxString& name) {
    for (const CursorResource& cursor : kCursors) {
        if (name != cursor.name) continue;
        wxImage image(cursor.xpm);
        // The hot spot has to be set before the cursor is made, as the wxCursor constructor reads
        // it from the image's options.
        image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, cursor.hotSpotX);
        image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, cursor.hotSpotY);
        return wxCursor(image);
    }
    return wxCursor();
}

}  // namespace Quorvel
