#include "InstallerIcon.h"

namespace Quorvel {

namespace {

// 16 x 16: a blue disc with a white tail, the product's mark.
const char* const kIcon[] = {
    "16 16 3 1",
    "  c None",
    ". c #1F4E8C",
    "o c #FFFFFF",
    "     ......     ",
    "   ..........   ",
    "  ............  ",
    " ....oooooo.... ",
    " ...oo....oo... ",
    "...oo......oo...",
    "...o........o...",
    "...o........o...",
    "...o........o...",
    "...oo....o.oo...",
    " ...oo....oo... ",
    " ....oooooooo.. ",
    "  ..........oo. ",
    "   ..........o  ",
    "     ......     ",
    "                ",
};

}  // namespace

wxIcon GetInstallerIcon() { return wxIcon(kIcon); }

}  // namespace Quorvel
