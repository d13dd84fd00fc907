#pragma once

#include "MaxSdk/Color.h"

#include <map>

// The host's user-interface colour scheme: colours by number, as the host's windows use them. Numbers
// the stand-in uses: 0 the window background, 4 the highlight of a pressed check button, 7 the
// text-entry background, 12 the text-entry text.
// A number nobody set reads as the background colour.
class IColorManager {
public:
    IColorManager();

    COLORREF GetColor(int id) const;
    // Changes one colour of the scheme; windows made afterwards take it.
    void SetColor(int id, COLORREF color);
    // Back to the stand-in's own scheme.
    void ResetColors();

private:
    std::map<int, COLORREF> colors_;
};

// The process's one colour manager.
IColorManager* GetColorManager();
