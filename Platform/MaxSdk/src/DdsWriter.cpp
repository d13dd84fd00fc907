/*
 * Writes uncompressed DDS files: a 128-byte header built in memory, followed by the pixels
 * unchanged. WriteDds turns a bitmap into 8-bit channels and passes it to WriteDdsFile, which
 * checks the sizes, lays out the header and writes through WriteReplacing. Header fields are found
 * by position alone, so the order and number of Put32 calls are the file format.
 */
#include "MaxSdk/DdsFile.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "ImageFiles.h"

namespace MaxSdk {

namespace {

// Emits the low byte first on any host, so 0x1000 becomes 00 10 00 00.
void Put32(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Header flags, pixel format bits and capabilities of the DDS format.
const std::uint32_t kCaps = 0x1, kHeight = 0x2, kWidth = 0x4, kPitch = 0x8, kPixelFormat = 0x1000;
const std::uint32_t kAlphaPixels = 0x1, kRgb = 0x40, kLuminance = 0x20000;
const std::uint32_t kComplex = 0x8, kTexture = 0x1000, kCubeMap = 0x200, kAllCubeFaces = 0xFC00;

struct PixelFormat {
    std::uint32_t flags, bits, red, green, blue, alpha;
};

// The masks apply to a little-endian pixel, so A8R8G8B8 lies in memory as blue, green, red, alpha.
PixelFormat FormatOf(DdsFormat format) {
    switch (format) {
        case DdsFormat::L8: return {kLuminance, 8, 0xFF, 0, 0, 0};
        case DdsFormat::L16: return {kLuminance, 16, 0xFFFF, 0, 0, 0};
        case DdsFormat::A8R8G8B8: break;
    }
    return {kAlphaPixels | kRgb, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
}

bool WriteWhole(const std::vector<unsigned char>& header, const std::vector<unsigned char>& pixels,
                const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(header.data(), 1, header.size(), file) == header.size() &&
                   std::fwrite(pixels.data(), 1, pixels.size(), file) == pixels.size();
    // The file is closed even after a failed write, and a failed close counts too, since buffered
    // bytes may reach the disk only then.
    return std::fclose(file) == 0 && written;
}

}  // namespace

int DdsBytesPerPixel(DdsFormat format) { return int(FormatOf(format).bits / 8); }

bool WriteDdsFile(const DdsImage& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 || (image.cube && image.width != image.height)) return false;
    const std::uint32_t width = std::uint32_t(image.width), height = std::uint32_t(image.height);
    const std::uint32_t bytes = std::uint32_t(DdsBytesPerPixel(image.format));
    // The buffer must fit exactly: 4 by 4 pixels of A8R8G8B8 take 64 bytes, and a cube with its
    // six faces 384.
    if (image.pixels.size() != std::size_t(width) * height * bytes * (image.cube ? 6 : 1)) return false;
    const PixelFormat format = FormatOf(image.format);
    std::vector<unsigned char> out;
    out.insert(out.end(), {'D', 'D', 'S', ' '});
    // The header's own size, which leaves out the four magic bytes before it.
    Put32(out, 124);
    Put32(out, kCaps | kHeight | kWidth | kPitch | kPixelFormat);
    Put32(out, height);
    Put32(out, width);
    Put32(out, width * bytes);  // the pitch of one row
    Put32(out, 0);              // depth
    Put32(out, 0);              // mip map count
    for (int i = 0; i < 11; ++i) Put32(out, 0);
    // The pixel format block starts here and gives its own size: eight fields of four bytes.
    Put32(out, 32);
    Put32(out, format.flags);
    Put32(out, 0);
    Put32(out, format.bits);
    Put32(out, format.red);
    Put32(out, format.green);
    Put32(out, format.blue);
    Put32(out, format.alpha);
    Put32(out, image.cube ? kComplex | kTexture : kTexture);
    Put32(out, image.cube ? kCubeMap | kAllCubeFaces : 0);
    for (int i = 0; i < 3; ++i) Put32(out, 0);
    // The callback must write to the name it is handed, which need not be path.
    return WriteReplacing(path, [&](const std::string& file) { return WriteWhole(out, image.pixels, file); });
}

// Leaves format and cube at DdsImage's defaults; these must mean one image of four bytes per
// pixel, or the size check in WriteDdsFile refuses it.
bool WriteDds(const Bitmap& bitmap, const std::string& path) {
    DdsImage image;
    image.width = bitmap.Width();
    image.height = bitmap.Height();
    image.pixels.reserve(std::size_t(image.width) * image.height * 4);
    std::vector<BMM_Color_64> row(std::size_t(image.width));
    for (int y = 0; y < image.height; ++y) {
        bitmap.GetPixels(0, y, image.width, row.data());
        // Keeps the high byte of each 16-bit channel, so 0x80FF becomes 0x80.
        for (const BMM_Color_64& p : row)
            image.pixels.insert(image.pixels.end(), {static_cast<unsigned char>(p.b >> 8), static_cast<unsigned char>(p.g >> 8),
                                                     static_cast<unsigned char>(p.r >> 8), static_cast<unsigned char>(p.a >> 8)});
    }
    return WriteDdsFile(image, path);
}

}  // namespace MaxSdk
