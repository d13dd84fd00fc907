/*
 * Converts float colours to COLORREF; lround rounds 0.5 * 255 = 127.5 to 128, and out-of-range
 * components are clamped.
 */
#include "MaxSdk/Color.h"

#include <algorithm>
#include <cmath>

namespace {
int ToByte(float component) {
    return std::clamp(static_cast<int>(std::lround(component * 255.0f)), 0, 255);
}
}  // namespace

COLORREF Color::toRGB() const { return RGB(ToByte(r), ToByte(g), ToByte(b)); }
