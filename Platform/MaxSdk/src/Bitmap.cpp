/*
 * Keeps images as frames of 16-bit-per-channel pixels, reads them through FreeImage and writes
 * them through devices looked up by name. Load decodes a file or an image list into top-down
 * frames and fits them to the size of the first. For writing, ResolveDevice picks a device from
 * the extension, OpenOutput registers a copy of the info, and Write then finds that copy by file
 * name and creates a device for the one write. Pixel access goes to the selected frame, so code
 * that moves the selection has to put it back.
 */
#include "MaxSdk/Bitmap.h"

#include "MaxSdk/HostUserInterface.h"

#include <FreeImage.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ImageFiles.h"
#include "MaxSdk/Render.h"

namespace {

// The extension comes without its dot, in lower case: "Wood.PNG" gives "png". A dot before the
// last slash belongs to a folder, so "maps.v2/wood" gives an empty string.
std::string LowerExtension(const std::string& name) {
    std::size_t slash = name.find_last_of("/\\"), dot = name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

void StartFreeImage() {
    static bool started = false;
    if (!started) FreeImage_Initialise(FALSE);
    started = true;
}

// A FreeImage bitmap that frees itself.
struct FreeImageBitmap {
    // Owns the bitmap and accepts null, which callers use for a failed or skipped conversion.
    // Copying is deleted because two owners would unload the same bitmap twice.
    FIBITMAP* bitmap;
    explicit FreeImageBitmap(FIBITMAP* b) : bitmap(b) {}
    ~FreeImageBitmap() {
        if (bitmap) FreeImage_Unload(bitmap);
    }
    FreeImageBitmap(const FreeImageBitmap&) = delete;
    FreeImageBitmap& operator=(const FreeImageBitmap&) = delete;
};

using MaxSdk::WriteReplacing;

// A device with one integer option, kept by the instance and carried in an info's configuration
// block; an info without a block of the right size is written with the instance's option.
class OptionDevice : public BitmapIO {
public:
    OptionDevice(int option, int lowest, int highest) : option_(option), lowest_(lowest), highest_(highest) {}
    // The size a caller must provide for the block that SaveConfigure fills; SaveConfigure itself
    // is not told the size and cannot check it.
    DWORD EvaluateConfigure() override { return sizeof(int); }
    BOOL SaveConfigure(void* block) override {
        if (!block) return FALSE;
        std::memcpy(block, &option_, sizeof option_);
        return TRUE;
    }
    // A block of another size is refused and the option stays as it was. A value out of range is
    // clamped, not refused: a JPEG quality of 150 becomes 100.
    BOOL LoadConfigure(void* block, DWORD size) override {
        if (!block || size != sizeof option_) return FALSE;
        int option;
        std::memcpy(&option, block, sizeof option);
        option_ = std::clamp(option, lowest_, highest_);
        return TRUE;
    }

protected:
    // The info's block wins for this one write and the instance's option is left unchanged. The
    // bytes are copied out instead of read through an int pointer, since a raw block promises no
    // alignment.
    int OptionOf(BitmapInfo& info) const {
        int option = option_;
        if (info.GetPiData() && info.GetPiDataSize() == sizeof option) std::memcpy(&option, info.GetPiData(), sizeof option);
        return std::clamp(option, lowest_, highest_);
    }

private:
    int option_, lowest_, highest_;
};

// A format written through FreeImage. Formats without alpha get 24-bit images; the option becomes
// FreeImage's save flags.
struct FreeImageFormat {
    const char* description;
    FREE_IMAGE_FORMAT format;
    std::vector<const char*> extensions;
    bool alpha;
    int option, lowest, highest;
    int (*saveFlags)(int option);
};

class FreeImageDevice : public OptionDevice {
public:
    explicit FreeImageDevice(FreeImageFormat format)
        : OptionDevice(format.option, format.lowest, format.highest), format_(std::move(format)) {}
    const TCHAR* LongDesc() override { return format_.description; }
    int NumExtensions() override { return static_cast<int>(format_.extensions.size()); }
    const TCHAR* Ext(int i) override { return i >= 0 && i < NumExtensions() ? format_.extensions[i] : nullptr; }
    bool WriteFile(const Bitmap& bitmap, BitmapInfo& info) override;

private:
    FreeImageFormat format_;
};

// Builds a 32-bit image first whatever the format, then converts it if the format has no alpha.
// The pixels come from the bitmap's selected frame, so Write selects the frame before calling
// this.
bool FreeImageDevice::WriteFile(const Bitmap& bitmap, BitmapInfo& info) {
    StartFreeImage();
    int width = bitmap.Width(), height = bitmap.Height();
    FreeImageBitmap image(FreeImage_Allocate(width, height, 32, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK));
    if (!image.bitmap) return false;
    std::vector<BMM_Color_64> row(width);
    for (int y = 0; y < height; ++y) {
        bitmap.GetPixels(0, y, width, row.data());
        // FreeImage keeps its rows bottom up.
        BYTE* line = FreeImage_GetScanLine(image.bitmap, height - 1 - y);
        for (int x = 0; x < width; ++x) {
            // Only the high byte of a channel is kept: 0x12FF is written as 0x12. The FI_RGBA
            // offsets follow FreeImage's byte order, which differs between platforms.
            line[4 * x + FI_RGBA_RED] = BYTE(row[x].r >> 8);
            line[4 * x + FI_RGBA_GREEN] = BYTE(row[x].g >> 8);
            line[4 * x + FI_RGBA_BLUE] = BYTE(row[x].b >> 8);
            line[4 * x + FI_RGBA_ALPHA] = BYTE(row[x].a >> 8);
        }
    }
    // The converted copy has its own owner, so both images are freed on return. If the conversion
    // fails, written is null and no file is touched.
    FreeImageBitmap opaque(format_.alpha ? nullptr : FreeImage_ConvertTo24Bits(image.bitmap));
    FIBITMAP* written = format_.alpha ? image.bitmap : opaque.bitmap;
    int flags = format_.saveFlags(OptionOf(info));
    // The image is saved to the path the lambda receives, which need not be the final name; its
    // result tells WriteReplacing whether the save succeeded.
    return written && WriteReplacing(info.Name(), [&](const std::string& path) {
               return FreeImage_Save(format_.format, written, path.c_str(), flags) != FALSE;
           });
}

// JPEG's option is its quality (1 to 100), written with full-resolution colour: textures are small
// and sharp, where halved colour shows. PNG's is its compression level (0 to 9); Targa's and BMP's
// switch run-length coding on.
int JpegFlags(int quality) { return quality | JPEG_SUBSAMPLING_444; }
// Level 0 needs its own flag, because FreeImage takes plain 0 as its default compression and not
// as none.
int PngFlags(int level) { return level == 0 ? PNG_Z_NO_COMPRESSION : level; }
int TargaFlags(int rle) { return rle ? TARGA_SAVE_RLE : TARGA_DEFAULT; }
int BmpFlags(int rle) { return rle ? BMP_SAVE_RLE : BMP_DEFAULT; }

// DDS has one layout here (32-bit BGRA), so its option has one value; the block keeps the shape
// every host device has.
class DdsDevice : public OptionDevice {
public:
    DdsDevice() : OptionDevice(0, 0, 0) {}
    const TCHAR* LongDesc() override { return "DirectDraw Surface"; }
    int NumExtensions() override { return 1; }
    const TCHAR* Ext(int i) override { return i == 0 ? "dds" : nullptr; }
    bool WriteFile(const Bitmap& bitmap, BitmapInfo& info) override {
        return MaxSdk::WriteDds(bitmap, info.Name());
    }
};

// The devices: their names and the extensions that choose them.
struct DeviceEntry {
    // The create function returns a new device that the caller owns. Extensions are kept in lower
    // case without a dot, the form LowerExtension yields, or they would not match.
    std::string name;
    std::vector<std::string> extensions;
    BitmapIO* (*create)();
};
// A static inside the function is built on first use, so the list is ready even if a device is
// added while other globals are still being initialised.
std::vector<DeviceEntry>& Devices() {
    static std::vector<DeviceEntry> devices = {
        {"PNG", {"png"},
         []() -> BitmapIO* { return new FreeImageDevice({"PNG Image File", FIF_PNG, {"png"}, true, 6, 0, 9, &PngFlags}); }},
        {"JPEG", {"jpg", "jpe", "jpeg"},
         []() -> BitmapIO* {
             return new FreeImageDevice({"JPEG File", FIF_JPEG, {"jpg", "jpe", "jpeg"}, false, 75, 1, 100, &JpegFlags});
         }},
        {"Targa", {"tga", "vda", "icb", "vst"},
         []() -> BitmapIO* {
             return new FreeImageDevice(
                 {"Targa Image File", FIF_TARGA, {"tga", "vda", "icb", "vst"}, true, 0, 0, 1, &TargaFlags});
         }},
        {"BMP", {"bmp"},
         []() -> BitmapIO* { return new FreeImageDevice({"BMP Image File", FIF_BMP, {"bmp"}, false, 0, 0, 1, &BmpFlags}); }},
        {"DDS", {"dds"}, []() -> BitmapIO* { return new DdsDevice(); }},
    };
    return devices;
}

BitmapManager theManager;

}  // namespace

BitmapManager* TheManager = &theManager;

// Drops an earlier block and fills the new one with zeros. Until SaveConfigure or the caller fills
// it, zero counts as the option: a JPEG would be written with quality 1, the lowest allowed.
BOOL BitmapInfo::AllocPiData(DWORD size) {
    piData_.assign(size, 0);
    return TRUE;
}

// Negative sizes become 0 and at least one frame is made, so frames_[selected_] exists even for an
// empty bitmap: (-5, 10, 0) gives one frame of 0 by 10. The size is widened before multiplying,
// since 65535 by 65535 overflows an int.
Bitmap::Bitmap(int width, int height, int frames)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), frames_(std::size_t(std::max(frames, 1))) {
    // Each frame is made in place: a copied prototype would touch large images twice.
    for (std::vector<BMM_Color_64>& frame : frames_) frame.resize(std::size_t(width_) * height_);
}

// An unknown type falls back to 64-bit storage. The alpha argument matters only for BMM_TRUE_32:
// 64-bit storage has alpha regardless and grey storage has none. Without alpha the new pixels are
// made opaque at once, to agree with what Stored returns for later ones.
Bitmap::Bitmap(int width, int height, int type, bool alpha) : Bitmap(width, height) {
    type_ = type == BMM_GRAY_8 || type == BMM_TRUE_32 ? type : BMM_TRUE_64;
    alpha_ = type_ == BMM_TRUE_64 || (alpha && type_ == BMM_TRUE_32);
    if (!alpha_) for (BMM_Color_64& p : frames_[0]) p.a = 0xFFFF;
}

// An existing Z buffer is kept with its depths, so asking twice does not erase it. A new one
// starts with the value for no geometry at every pixel.
ULONG Bitmap::CreateChannels(ULONG channels) {
    if ((channels & BMM_CHAN_Z) && zBuffer_.empty())
        zBuffer_.assign(std::size_t(width_) * height_, MaxSdk::NoGeometryZ);
    return ChannelsPresent();
}

void* Bitmap::GetChannel(ULONG channel, ULONG& type) {
    type = BMM_CHAN_TYPE_32;
    return channel == BMM_CHAN_Z && !zBuffer_.empty() ? zBuffer_.data() : nullptr;
}

// What the storage keeps of a pixel: 8-bit storage drops the low byte (kept exact as 0xFF -> 0xFFFF),
// grey storage keeps the luminance, storage without alpha stays opaque.
BMM_Color_64 Bitmap::Stored(const BMM_Color_64& pixel) const {
    if (type_ == BMM_TRUE_64) return pixel;
    // Multiplying by 257 repeats the byte in both halves: 0x12FF becomes 0x1212.
    auto byte = [](WORD v) { return WORD((v >> 8) * 257); };
    BMM_Color_64 kept{byte(pixel.r), byte(pixel.g), byte(pixel.b), alpha_ ? byte(pixel.a) : WORD(0xFFFF)};
    if (type_ == BMM_GRAY_8) {
        // The weights add up to 1000 and the 500 rounds to nearest; the largest sum, 65,535,500,
        // fits in 32 bits. Luminance is taken from the full 16-bit channels and reduced
        // afterwards: pure red gives 19595 (0x4C8B), stored as 0x4C4C.
        const WORD grey = byte(WORD((299u * pixel.r + 587u * pixel.g + 114u * pixel.b + 500u) / 1000u));
        kept.r = kept.g = kept.b = grey;
    }
    return kept;
}

// A frame out of range selects the nearest existing one instead of failing, which keeps selected_
// a valid index.
void Bitmap::SelectFrame(int frame) { selected_ = std::clamp(frame, 0, FrameCount() - 1); }

// A run is cut at the right edge and does not wrap to the next row: at width 10, x 8 and count 5
// it copies 2 pixels. A start outside the image copies nothing, even if the run would reach into
// it.
int Bitmap::GetPixels(int x, int y, int count, BMM_Color_64* pixels) const {
    if (!pixels || x < 0 || y < 0 || x >= width_ || y >= height_ || count <= 0) return 0;
    int copied = std::min(count, width_ - x);
    std::copy_n(frames_[selected_].begin() + std::ptrdiff_t(y) * width_ + x, copied, pixels);
    return copied;
}

// Clips like GetPixels, but passes each pixel through Stored, so with 8-bit or grey storage a read
// may return other values than were written.
int Bitmap::PutPixels(int x, int y, int count, const BMM_Color_64* pixels) {
    if (!pixels || x < 0 || y < 0 || x >= width_ || y >= height_ || count <= 0) return 0;
    int copied = std::min(count, width_ - x);
    std::transform(pixels, pixels + copied, frames_[selected_].begin() + std::ptrdiff_t(y) * width_ + x,
                   [this](const BMM_Color_64& p) { return Stored(p); });
    return copied;
}

namespace {

// The source pixels and weights that make one destination pixel along an axis.
using AxisWeights = std::vector<std::vector<std::pair<int, float>>>;

// Reducing averages the source pixels each destination pixel covers, by the area covered;
// enlarging interpolates linearly between the nearest two. So every source pixel counts, and none
// counts twice.
AxisWeights ResamplingWeights(int from, int to) {
    AxisWeights weights(to);
    const double scale = double(to) / double(from);
    for (int d = 0; d < to; ++d) {
        // Each weight is the covered length of a source pixel times the scale, so a destination
        // pixel's weights add up to 1. From 3 pixels to 2, the first covers 0 to 1.5 and takes 2/3
        // of pixel 0 and 1/3 of pixel 1. The test against from stops a rounded-up end from reading
        // past the last pixel.
        if (scale < 1.0) {
            const double low = d / scale, high = (d + 1) / scale;
            for (int s = int(std::floor(low)); s < int(std::ceil(high)) && s < from; ++s)
                weights[d].push_back({s, float((std::min(high, s + 1.0) - std::max(low, double(s))) * scale)});
            continue;
        }
        // Pixel centres are matched, hence the halves. From 2 pixels to 4, destination 1 has its
        // centre at 0.25 and takes 0.75 of pixel 0 and 0.25 of pixel 1; destination 0 would lie at
        // -0.25 and is clamped to pixel 0. At equal size the centre is d itself, so the image
        // comes through unchanged.
        const double centre = std::clamp((d + 0.5) / scale - 0.5, 0.0, double(from - 1));
        const int left = int(std::floor(centre)), right = std::min(left + 1, from - 1);
        const float t = float(centre - left);
        weights[d].push_back({left, 1.0f - t});
        // At the last source pixel there is no right neighbour; t is 0 there, so the left weight
        // alone is already 1.
        if (right != left) weights[d].push_back({right, t});
    }
    return weights;
}

struct FloatPixel {
    float c[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace

// Works from the selected frame of the source to the selected frame of this bitmap. Images without
// storage are refused first, as the resampling divides by their sizes. An unsupported operation
// returns FALSE and leaves the pixels alone.
BOOL Bitmap::CopyImage(Bitmap* from, int operation, const BMM_Color_64& fill, BitmapInfo*) {
    if (!from || !from->HasStorage() || !HasStorage()) return FALSE;
    std::vector<BMM_Color_64>& to = frames_[selected_];
    const std::vector<BMM_Color_64>& source = from->frames_[from->selected_];
    // The images are aligned at the top left without scaling. Filling first leaves the fill colour
    // to the right and below when the source is smaller.
    if (operation == COPY_IMAGE_CROP) {
        std::fill(to.begin(), to.end(), fill);
        for (int y = 0; y < std::min(height_, from->height_); ++y)
            std::copy_n(source.begin() + std::ptrdiff_t(y) * from->width_, std::min(width_, from->width_),
                        to.begin() + std::ptrdiff_t(y) * width_);
        return TRUE;
    }
    if (operation != COPY_IMAGE_RESIZE_HI_QUALITY) return FALSE;
    const AxisWeights across = ResamplingWeights(from->width_, width_), down = ResamplingWeights(from->height_, height_);
    // Rows first, to the new width, then columns, to the new height.
    std::vector<FloatPixel> rows(std::size_t(width_) * from->height_);
    // The intermediate image has the new width but still the old height, so the second pass can
    // use its row numbers as source rows. It stays in floats, so values are rounded only once, at
    // the end.
    for (int y = 0; y < from->height_; ++y)
        for (int x = 0; x < width_; ++x) {
            FloatPixel& out = rows[std::size_t(y) * width_ + x];
            for (const auto& [s, weight] : across[x]) {
                const BMM_Color_64& in = source[std::size_t(y) * from->width_ + s];
                const WORD channels[4] = {in.r, in.g, in.b, in.a};
                for (int c = 0; c < 4; ++c) out.c[c] += weight * channels[c];
            }
        }
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            FloatPixel sum;
            for (const auto& [s, weight] : down[y])
                for (int c = 0; c < 4; ++c) sum.c[c] += weight * rows[std::size_t(s) * width_ + x].c[c];
            WORD channels[4];
            // Float sums can end slightly above 65535; without the clamp the conversion to WORD
            // would wrap such a white to black.
            for (int c = 0; c < 4; ++c) channels[c] = WORD(std::lround(std::clamp(sum.c[c], 0.0f, 65535.0f)));
            to[std::size_t(y) * width_ + x] = {channels[0], channels[1], channels[2], channels[3]};
        }
    return TRUE;
}

// Registers the output without touching a file. The device name must already be set, by
// ResolveDevice or by hand; a device is created only to learn whether the name is known and is
// then dropped. The info is copied, so later changes to the caller's do not reach this output.
int Bitmap::OpenOutput(BitmapInfo* info) {
    if (!info || !*info->Device()) return BMMRES_INVALIDFORMAT;
    std::unique_ptr<BitmapIO> device(TheManager->ioList.CreateDevInstance(info->Device()));
    if (!device) return BMMRES_INVALIDFORMAT;
    outputs_.push_back(*info);
    return BMMRES_SUCCESS;
}

namespace {

// "<stem><frame as four digits><extension>", the name the host gives a frame of a sequence.
std::string NumberedFrameName(const std::string& name, int frame) {
    // Frame 7 of "out/shot.png" becomes "out/shot0007.png". Without an extension the number goes
    // at the end, and frames above 9999 simply get more digits.
    std::size_t slash = name.find_last_of("/\\"), dot = name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = name.size();
    char number[16];
    std::snprintf(number, sizeof number, "%.4d", frame);
    return name.substr(0, dot) + number + name.substr(dot);
}

}  // namespace

// The info passed in serves only to find the output by its exact name; device and options come
// from the copy OpenOutput kept. An output that was not opened gives BMMRES_IOERROR.
int Bitmap::Write(BitmapInfo* info, int frame) {
    if (!info) return BMMRES_IOERROR;
    for (BitmapInfo& output : outputs_) {
        if (std::strcmp(output.Name(), info->Name()) != 0) continue;
        std::unique_ptr<BitmapIO> device(TheManager->ioList.CreateDevInstance(output.Device()));
        if (!device) return BMMRES_IOERROR;
        // The frame number goes into a copy, or the registered name would change and the next
        // Write would no longer find it.
        BitmapInfo written = output;
        const int selected = selected_;
        // The number serves as name and index alike, and the index is clamped: frame 12 of a
        // one-frame bitmap writes that frame under 0012. With BMM_SINGLEFRAME the selected frame
        // is written under the plain name.
        if (frame != BMM_SINGLEFRAME) {
            written.SetName(NumberedFrameName(output.Name(), frame).c_str());
            SelectFrame(frame);
        }
        const bool done = device->WriteFile(*this, written);
        // Restored after a failed write too, so writing does not change which frame the caller
        // works on.
        selected_ = selected;
        return done ? BMMRES_SUCCESS : BMMRES_IOERROR;
    }
    return BMMRES_IOERROR;
}

// One failing output does not stop the rest, but the result then reports the error. Without
// outputs the result is success.
int Bitmap::WriteAll(int frame) {
    int result = BMMRES_SUCCESS;
    for (BitmapInfo output : outputs_)
        if (Write(&output, frame) != BMMRES_SUCCESS) result = BMMRES_IOERROR;
    return result;
}

// Nothing is left to flush, since Write finishes its file before returning. Outputs must be opened
// again before the next Write.
int Bitmap::CloseAll() {
    outputs_.clear();
    return BMMRES_SUCCESS;
}

// A device with a known name replaces the old entry but moves to the end of the list.
// ResolveDevice takes the first match, so on a shared extension an earlier device wins.
void BitmapIOList::AddDevice(const std::string& name, const std::vector<std::string>& extensions, BitmapIO* (*create)()) {
    std::vector<DeviceEntry>& devices = Devices();
    devices.erase(std::remove_if(devices.begin(), devices.end(), [&](const DeviceEntry& e) { return e.name == name; }),
                  devices.end());
    devices.push_back({name, extensions, create});
}

// On FALSE the info keeps the device it had.
BOOL BitmapIOList::ResolveDevice(BitmapInfo* info) {
    if (!info) return FALSE;
    std::string extension = LowerExtension(info->Name());
    for (const DeviceEntry& entry : Devices())
        for (const std::string& known : entry.extensions)
            if (extension == known) {
                info->SetDevice(entry.name.c_str());
                return TRUE;
            }
    return FALSE;
}

// The caller owns the new instance, which starts with its format's default option. Names are
// compared with their case; null or unknown names give null.
BitmapIO* BitmapIOList::CreateDevInstance(const TCHAR* device) {
    for (const DeviceEntry& entry : Devices())
        if (device && entry.name == device) return entry.create();
    return nullptr;
}

namespace {

using Pixels = std::vector<BMM_Color_64>;

// One decoded image, top row first.
struct DecodedImage {
    int width = 0, height = 0;
    Pixels pixels;
};

// Does not take over the bitmap passed in, only the converted copy is freed here; a null input
// counts as a failed load.
bool Decode(FIBITMAP* decoded, DecodedImage& image) {
    FreeImageBitmap converted(decoded ? FreeImage_ConvertTo32Bits(decoded) : nullptr);
    if (!converted.bitmap) return false;
    image.width = int(FreeImage_GetWidth(converted.bitmap));
    image.height = int(FreeImage_GetHeight(converted.bitmap));
    // Load stores the size in WORD fields of the info, where a larger one would be cut off.
    if (image.width > 0xFFFF || image.height > 0xFFFF) return false;
    image.pixels.resize(std::size_t(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        const BYTE* line = FreeImage_GetScanLine(converted.bitmap, image.height - 1 - y);
        for (int x = 0; x < image.width; ++x) {
            // Bytes widen to 16 bits exactly: 0xFF becomes 0xFFFF.
            BMM_Color_64& p = image.pixels[std::size_t(y) * image.width + x];
            p.r = WORD(line[4 * x + FI_RGBA_RED] * 257);
            p.g = WORD(line[4 * x + FI_RGBA_GREEN] * 257);
            p.b = WORD(line[4 * x + FI_RGBA_BLUE] * 257);
            p.a = WORD(line[4 * x + FI_RGBA_ALPHA] * 257);
        }
    }
    return true;
}

bool IsReadable(const std::string& path) {
    std::FILE* probe = std::fopen(path.c_str(), "rb");
    if (!probe) return false;
    std::fclose(probe);
    return true;
}

// The frames of one image file: the pages of a GIF or TIFF file, else its one image.
int DecodeFile(const std::string& path, std::vector<DecodedImage>& frames) {
    // Checked first so that a missing file is reported as such and not as a bad format.
    if (!IsReadable(path)) return BMMRES_FILENOTFOUND;
    // The content decides before the name, so a PNG file named .jpg still loads; the name is asked
    // when the content is not recognised.
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str());
    if (format == FIF_UNKNOWN) format = FreeImage_GetFIFFromFilename(path.c_str());
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format)) return BMMRES_INVALIDFORMAT;
    if (format == FIF_GIF || format == FIF_TIFF) {
        FIMULTIBITMAP* pages = FreeImage_OpenMultiBitmap(format, path.c_str(), FALSE, TRUE, TRUE, 0);
        if (!pages) return BMMRES_INVALIDFORMAT;
        bool decoded = FreeImage_GetPageCount(pages) > 0;
        // The first page that fails ends the loop and fails the whole file. A locked page is
        // unlocked before the file is closed, with FALSE because it was not changed.
        for (int i = 0; decoded && i < FreeImage_GetPageCount(pages); ++i) {
            FIBITMAP* page = FreeImage_LockPage(pages, i);
            frames.emplace_back();
            decoded = page && Decode(page, frames.back());
            if (page) FreeImage_UnlockPage(pages, page, FALSE);
        }
        FreeImage_CloseMultiBitmap(pages, 0);
        return decoded ? BMMRES_SUCCESS : BMMRES_INVALIDFORMAT;
    }
    FreeImageBitmap loaded(FreeImage_Load(format, path.c_str()));
    frames.emplace_back();
    return Decode(loaded.bitmap, frames.back()) ? BMMRES_SUCCESS : BMMRES_INVALIDFORMAT;
}

// The images an image file list names, one file a line (relative to the list's folder; blank lines
// left out). A list naming no image, or an image that does not load, does not load.
int DecodeList(const std::string& path, std::vector<DecodedImage>& frames) {
    std::FILE* list = std::fopen(path.c_str(), "rb");
    if (!list) return BMMRES_FILENOTFOUND;
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, list)) > 0;) text.append(buffer, n);
    std::fclose(list);
    const std::size_t slash = path.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        // Trailing white space is trimmed below, which also removes the carriage return of Windows
        // line ends; leading white space stays part of the name.
        std::string line = text.substr(begin, end - begin);
        begin = end + 1;
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
        if (line.empty()) continue;
        // In "/maps/fire.ifl" the line "a.png" means "/maps/a.png", while a line starting with a
        // slash is used as it is.
        const std::string file = line[0] == '/' ? line : folder + line;
        if (LowerExtension(file) == "ifl") return BMMRES_INVALIDFORMAT;  // no list inside a list
        std::vector<DecodedImage> images;
        if (int status = DecodeFile(file, images); status != BMMRES_SUCCESS) return status;
        // Only the first page of a GIF or TIFF file counts here, so a line adds one frame. A
        // successful DecodeFile leaves at least one image, so front() is valid.
        frames.push_back(std::move(images.front()));
    }
    return frames.empty() ? BMMRES_INVALIDFORMAT : BMMRES_SUCCESS;
}

}  // namespace

// The caller owns the bitmap returned. On failure the result is null, the info is unchanged and
// the reason goes to status, which may be null.
Bitmap* BitmapManager::Load(BitmapInfo* info, int* status) {
    auto fail = [status](int reason) -> Bitmap* {
        if (status) *status = reason;
        return nullptr;
    };
    if (!info) return fail(BMMRES_FILENOTFOUND);
    StartFreeImage();
    std::vector<DecodedImage> frames;
    const std::string path = info->Name();
    int result = LowerExtension(path) == "ifl" ? DecodeList(path, frames) : DecodeFile(path, frames);
    if (result != BMMRES_SUCCESS) return fail(result);
    // Both decoders report success only with at least one frame, so frames[0] exists.
    const int width = frames[0].width, height = frames[0].height;
    std::unique_ptr<Bitmap> bitmap(new Bitmap(width, height, int(frames.size())));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // A later frame of another size is fitted to the first one's.
        Bitmap frame(frames[i].width, frames[i].height);
        for (int y = 0; y < frames[i].height; ++y)
            frame.PutPixels(0, y, frames[i].width, frames[i].pixels.data() + std::size_t(y) * frames[i].width);
        bitmap->SelectFrame(int(i));
        // CopyImage refuses images without storage; that is an error only when the result itself
        // has room for pixels.
        if (!bitmap->CopyImage(&frame, COPY_IMAGE_RESIZE_HI_QUALITY, BMM_Color_64()) && bitmap->HasStorage())
            return fail(BMMRES_INVALIDFORMAT);
    }
    // The loop leaves the last frame selected; callers get the bitmap at its first.
    bitmap->SelectFrame(0);
    info->SetWidth(WORD(width));
    info->SetHeight(WORD(height));
    info->SetFirstFrame(0);
    info->SetLastFrame(int(frames.size()) - 1);
    // The result is ignored on purpose of loading: a format that can be read but has no writing
    // device still loads.
    ioList.ResolveDevice(info);
    if (status) *status = BMMRES_SUCCESS;
    return bitmap.release();
}

BOOL BitmapManager::SelectFileInput(BitmapInfo* info, HWND owner, const TCHAR*) {
    return MaxSdk::BrowseBitmapFile(info, owner, false);
}

BOOL BitmapManager::SelectFileOutput(BitmapInfo* info, HWND owner, const TCHAR*) {
    return MaxSdk::BrowseBitmapFile(info, owner, true);
}

// The caller owns the new bitmap, which has a single frame whatever frame range the info holds.
Bitmap* BitmapManager::Create(BitmapInfo* info) {
    return info ? new Bitmap(info->Width(), info->Height(), info->Type(), (info->Flags() & MAP_HAS_ALPHA) != 0) : nullptr;
}
