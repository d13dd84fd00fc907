#pragma once

#include <string>
#include <vector>

namespace MaxSdk {

// The layouts DDS files are written in here: 32-bit colour with alpha, and 8- or 16-bit luminance.
enum class DdsFormat { A8R8G8B8, L8, L16 };

// One uncompressed DDS texture without mip maps: a 2-D image, or a cube whose six faces follow one
// another in the order +X, -X, +Y, -Y, +Z, -Z. Pixels lie as they lie in the file: rows from the top,
// B, G, R, A bytes for A8R8G8B8, little-endian words for L16.
struct DdsImage {
    DdsFormat format = DdsFormat::A8R8G8B8;
    int width = 0, height = 0;
    bool cube = false;
    std::vector<unsigned char> pixels;
};

int DdsBytesPerPixel(DdsFormat format);

// Writes the texture, replacing an earlier file only once the whole file is written. False, with
// nothing left behind, when it cannot be written, has no pixels (a side of 0), a cube is not square
// or the pixels do not fill it exactly.
bool WriteDdsFile(const DdsImage& image, const std::string& path);

}  // namespace MaxSdk
