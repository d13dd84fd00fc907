/*
 * Holds icons as XPM data built into the program and makes a wxIcon from them by resource name.
 */
#include "dialogs/IconResources.h"

namespace Quorvel {

namespace {

// The first string promises 16 columns, 16 rows, 3 colours and one character per pixel; the lines
// after it must match.
const char* const QuorvelIcon[] = {
    "16 16 3 1",
    ". c None",
    "# c #2060B0",
    "o c #F0F0F0",
    "................",
    ".....######.....",
    "...##########...",
    "..####oooo####..",
    "..###oo..oo###..",
    ".###oo....oo###.",
    ".###o......o###.",
    ".###o......o###.",
    ".###o......o###.",
    ".###oo...o.o###.",
    "..###oo...oo##..",
    "..####oooo.o##..",
    "...##########o..",
    ".....######...o.",
    "...............o",
    "................"};

struct IconResource {
    const char* name;
    const char* const* xpm;
};
const IconResource kIcons[] = {{"IDI_QUORVEL", QuorvelIcon}};

}  // namespace

// An unknown name gives an empty icon.
wxIcon LoadIconResource(const wxString& name)
{
    for (const IconResource& icon : kIcons)
        if (name == icon.name)
            return wxIcon(icon.xpm);
    return wxIcon();
}

}  // namespace Quorvel
