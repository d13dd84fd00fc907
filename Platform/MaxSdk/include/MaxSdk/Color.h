#pragma once

#include "MaxSdk/MaxTypes.h"
#include "MaxSdk/Point3.h"

// Win32 colour word: red in the lowest byte, then green, then blue.
typedef DWORD COLORREF;
inline COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
inline int GetRValue(COLORREF c) { return c & 0xFF; }
inline int GetGValue(COLORREF c) { return (c >> 8) & 0xFF; }
inline int GetBValue(COLORREF c) { return (c >> 16) & 0xFF; }

// Float RGB, nominally 0 to 1 but never clamped by the host.
class Color {
public:
    float r = 0.0f, g = 0.0f, b = 0.0f;

    Color() = default;
    template <class R, class G, class B>
    Color(R red, G green, B blue)
        : r(static_cast<float>(red)), g(static_cast<float>(green)), b(static_cast<float>(blue)) {}
    explicit Color(const Point3& p) : r(p.x), g(p.y), b(p.z) {}
    // From a colour word: each byte divided by 255.
    explicit Color(COLORREF c)
        : r(GetRValue(c) / 255.0f), g(GetGValue(c) / 255.0f), b(GetBValue(c) / 255.0f) {}

    float& operator[](int i) { return (&r)[i]; }
    const float& operator[](int i) const { return (&r)[i]; }
    operator Point3() const { return Point3(r, g, b); }
    bool operator==(const Color& c) const { return r == c.r && g == c.g && b == c.b; }
    bool operator!=(const Color& c) const { return !(*this == c); }
    Color operator*(float f) const { return Color(r * f, g * f, b * f); }
    Color operator+(const Color& c) const { return Color(r + c.r, g + c.g, b + c.b); }

    // Rounded and clamped to bytes, as the host builds a colour word.
    COLORREF toRGB() const;
};

// Float RGBA.
class AColor {
public:
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

    AColor() = default;
    AColor(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
    AColor(const Color& c, float alpha = 1.0f) : r(c.r), g(c.g), b(c.b), a(alpha) {}

    float& operator[](int i) { return (&r)[i]; }
    const float& operator[](int i) const { return (&r)[i]; }
    operator Color() const { return Color(r, g, b); }
    bool operator==(const AColor& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    bool operator!=(const AColor& c) const { return !(*this == c); }
};
