/*
 * Holds the interface colours in one process-wide table reached by index: a read outside it gives
 * black, a write outside it is dropped.
 */
#include "MaxSdk/UserInterfaceColors.h"

namespace {

// The default scheme: white selection, grey freeze, the host's mid-grey viewport background.
Color (&Colours())[COLOR_TOTAL] {
    // A function-local static, so the table exists by the time another static initialiser asks for
    // a colour.
    static Color colours[COLOR_TOTAL] = {
        Color(1.0f, 1.0f, 1.0f),       Color(1.0f, 0.0f, 0.0f),       Color(0.5f, 0.5f, 0.5f),
        Color(0.43f, 0.43f, 0.43f),    Color(0.0f, 0.0f, 0.0f),       Color(1.0f, 1.0f, 1.0f),
        Color(1.0f, 1.0f, 0.0f),       Color(1.0f, 1.0f, 1.0f),       Color(0.49f, 0.49f, 0.49f),
        Color(0.39f, 0.39f, 0.39f)};
    return colours;
}

}  // namespace

Color GetUIColor(int which) {
    return which >= 0 && which < COLOR_TOTAL ? Colours()[which] : Color(0.0f, 0.0f, 0.0f);
}

void SetUIColor(int which, const Color& colour) {
    if (which >= 0 && which < COLOR_TOTAL) Colours()[which] = colour;
}
