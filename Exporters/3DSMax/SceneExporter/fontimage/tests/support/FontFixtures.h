#pragma once

#include "fontimage/FontImageRenderer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace QuorvelTest {

// The DejaVu Sans font the tests render (fonts-dejavu-core).
std::string DejaVuSansPath();

// Settings that render DejaVu Sans at the defaults, with the codes given ("" keeps the default list).
Quorvel::FontImageCreatorSettings DejaVuSettings();

// Renders the settings with a combined image and a font definition of the names given, inside the
// folder, and saves them; the renderer as the render left it.
void WriteFontFiles(Quorvel::FontImageRenderer& renderer, const std::string& folder, const std::string& imageName,
                    const std::string& definitionName);

// The alpha byte of every texture pixel of one layer composed alone (the fill and the drop shadow as
// they are, the stroke as its ring); the settings must include alpha.
std::vector<uint8_t> LayerAlphas(const Quorvel::FontImageRenderer& renderer, int layer);

// The packed rectangle of a code in whole texture pixels.
struct PixelRectangle {
    int x1, y1, x2, y2;
};
PixelRectangle PixelsOf(const Quorvel::FontImageRenderer& renderer, uint32_t code);

}  // namespace QuorvelTest
