#include <cstdint>
#include <cstdio>
#include <vector>

#include "ImageFiles.h"

namespace MaxSdk {

namespace {

void Put32(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Header flags and pixel format bits of the DDS format.
const std::uint32_t kCaps = 0x1, kHeight = 0x2, kWidth = 0x4, kPitch = 0x8, kPixelFormat = 0x1000;
const std::uint32_t kAlphaPixels = 0x1, kRgb = 0x40, kTexture = 0x1000;

}  // namespace

bool WriteDds(const Bitmap& bitmap, const std::string& path) {
    std::uint32_t width = std::uint32_t(bitmap.Width()), height = std::uint32_t(bitmap.Height());
    std::vector<unsigned char> out;
    out.insert(out.end(), {'D', 'D', 'S', ' '});
    Put32(out, 124);
    Put32(out, kCaps | kHeight | kWidth | kPitch | kPixelFormat);
    Put32(out, height);
    Put32(out, width);
    Put32(out, width * 4);  // the pitch of one row
    Put32(out, 0);          // depth
    Put32(out, 0);          // mip map count
    for (int i = 0; i < 11; ++i) Put32(out, 0);
    // The pixel format: 32 bits of B, G, R, A in memory order.
    Put32(out, 32);
    Put32(out, kAlphaPixels | kRgb);
    Put32(out, 0);
    Put32(out, 32);
    Put32(out, 0x00FF0000);
    Put32(out, 0x0000FF00);
    Put32(out, 0x000000FF);
    Put32(out, 0xFF000000);
    Put32(out, kTexture);
    for (int i = 0; i < 4; ++i) Put32(out, 0);
    std::vector<BMM_Color_64> row(width);
    for (std::uint32_t y = 0; y < height; ++y) {
        bitmap.GetPixels(0, int(y), int(width), row.data());
        for (const BMM_Color_64& p : row) out.insert(out.end(), {static_cast<unsigned char>(p.b >> 8), static_cast<unsigned char>(p.g >> 8),
                                                                 static_cast<unsigned char>(p.r >> 8), static_cast<unsigned char>(p.a >> 8)});
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace MaxSdk
