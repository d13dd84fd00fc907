#pragma once

#include <map>
#include <vector>

namespace QuorvelTest {

// How much of a rendered view is lit, from the brightness (0 to 1) of each of its pixels: the share
// of pixels brighter than a dim 0.3, and how many brightness levels (steps of 1/20) among those each
// cover at least 1% of the view, which tells apart faces that the light meets at different slants.
struct ViewBrightness {
    double litShare = 0;
    int litLevels = 0;
};

inline ViewBrightness MeasureViewBrightness(const std::vector<float>& brightness)
{
    ViewBrightness measured;
    if (brightness.empty())
        return measured;
    std::map<int, int> levels;
    int lit = 0;
    for (float value : brightness) {
        if (value <= 0.3f)
            continue;
        ++lit;
        ++levels[static_cast<int>(value * 20)];
    }
    measured.litShare = double(lit) / double(brightness.size());
    for (const auto& level : levels)
        if (level.second * 100 >= static_cast<int>(brightness.size()))
            ++measured.litLevels;
    return measured;
}

// The brightness of a colour as the eye weighs its channels.
inline float Brightness(float red, float green, float blue) { return 0.299f * red + 0.587f * green + 0.114f * blue; }

}  // namespace QuorvelTest
