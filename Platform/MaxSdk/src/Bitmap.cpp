#include "MaxSdk/Bitmap.h"

#include <FreeImage.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "ImageFiles.h"

namespace {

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
    FIBITMAP* bitmap;
    explicit FreeImageBitmap(FIBITMAP* b) : bitmap(b) {}
    ~FreeImageBitmap() {
        if (bitmap) FreeImage_Unload(bitmap);
    }
    FreeImageBitmap(const FreeImageBitmap&) = delete;
    FreeImageBitmap& operator=(const FreeImageBitmap&) = delete;
};

// Replaces the file only once the whole image is written, so a failed write leaves no partial file.
template <class Writer>
bool WriteReplacing(const std::string& path, Writer write) {
    std::string temporary = path + ".writing";
    if (write(temporary) && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    std::remove(temporary.c_str());
    return false;
}

// A format written through FreeImage. Formats without alpha get 24-bit images.
class FreeImageDevice : public BitmapIO {
public:
    FreeImageDevice(const char* description, FREE_IMAGE_FORMAT format, std::vector<const char*> extensions, bool alpha)
        : description_(description), format_(format), extensions_(std::move(extensions)), alpha_(alpha) {}
    const TCHAR* LongDesc() override { return description_; }
    int NumExtensions() override { return static_cast<int>(extensions_.size()); }
    const TCHAR* Ext(int i) override { return i >= 0 && i < NumExtensions() ? extensions_[i] : nullptr; }
    bool WriteFile(const Bitmap& bitmap, BitmapInfo& info) override;

protected:
    virtual int SaveFlags(BitmapInfo&) { return 0; }

private:
    const char* description_;
    FREE_IMAGE_FORMAT format_;
    std::vector<const char*> extensions_;
    bool alpha_;
};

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
            line[4 * x + FI_RGBA_RED] = BYTE(row[x].r >> 8);
            line[4 * x + FI_RGBA_GREEN] = BYTE(row[x].g >> 8);
            line[4 * x + FI_RGBA_BLUE] = BYTE(row[x].b >> 8);
            line[4 * x + FI_RGBA_ALPHA] = BYTE(row[x].a >> 8);
        }
    }
    FreeImageBitmap opaque(alpha_ ? nullptr : FreeImage_ConvertTo24Bits(image.bitmap));
    FIBITMAP* written = alpha_ ? image.bitmap : opaque.bitmap;
    int flags = SaveFlags(info);
    return written && WriteReplacing(info.Name(), [&](const std::string& path) {
               return FreeImage_Save(format_, written, path.c_str(), flags) != FALSE;
           });
}

// JPEG keeps its quality (1 to 100) as its configuration block.
class JpegDevice : public FreeImageDevice {
public:
    JpegDevice() : FreeImageDevice("JPEG File", FIF_JPEG, {"jpg", "jpe", "jpeg"}, false) {}
    DWORD EvaluateConfigure() override { return sizeof(int); }
    BOOL SaveConfigure(void* block) override {
        if (!block) return FALSE;
        std::memcpy(block, &quality_, sizeof quality_);
        return TRUE;
    }
    BOOL LoadConfigure(void* block, DWORD size) override {
        if (!block || size != sizeof quality_) return FALSE;
        std::memcpy(&quality_, block, sizeof quality_);
        return TRUE;
    }

protected:
    int SaveFlags(BitmapInfo& info) override {
        int quality = quality_;
        if (info.GetPiData() && info.GetPiDataSize() == sizeof quality) std::memcpy(&quality, info.GetPiData(), sizeof quality);
        // Full-resolution colour: textures are small and sharp, where halved colour shows.
        return std::clamp(quality, 1, 100) | JPEG_SUBSAMPLING_444;
    }

private:
    int quality_ = 75;
};

class DdsDevice : public BitmapIO {
public:
    const TCHAR* LongDesc() override { return "DirectDraw Surface"; }
    int NumExtensions() override { return 1; }
    const TCHAR* Ext(int i) override { return i == 0 ? "dds" : nullptr; }
    bool WriteFile(const Bitmap& bitmap, BitmapInfo& info) override {
        return WriteReplacing(info.Name(), [&](const std::string& path) { return MaxSdk::WriteDds(bitmap, path); });
    }
};

// The devices: their names and the extensions that choose them.
struct DeviceEntry {
    const char* name;
    std::vector<const char*> extensions;
    BitmapIO* (*create)();
};
const DeviceEntry kDevices[] = {
    {"PNG", {"png"}, []() -> BitmapIO* { return new FreeImageDevice("PNG Image File", FIF_PNG, {"png"}, true); }},
    {"JPEG", {"jpg", "jpe", "jpeg"}, []() -> BitmapIO* { return new JpegDevice(); }},
    {"Targa", {"tga", "vda", "icb", "vst"},
     []() -> BitmapIO* { return new FreeImageDevice("Targa Image File", FIF_TARGA, {"tga", "vda", "icb", "vst"}, true); }},
    {"BMP", {"bmp"}, []() -> BitmapIO* { return new FreeImageDevice("BMP Image File", FIF_BMP, {"bmp"}, false); }},
    {"DDS", {"dds"}, []() -> BitmapIO* { return new DdsDevice(); }},
};

BitmapManager theManager;

}  // namespace

BitmapManager* TheManager = &theManager;

BOOL BitmapInfo::AllocPiData(DWORD size) {
    piData_.assign(size, 0);
    return TRUE;
}

Bitmap::Bitmap(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(std::size_t(width_) * height_) {}

int Bitmap::GetPixels(int x, int y, int count, BMM_Color_64* pixels) const {
    if (!pixels || x < 0 || y < 0 || x >= width_ || y >= height_ || count <= 0) return 0;
    int copied = std::min(count, width_ - x);
    std::copy_n(pixels_.begin() + std::ptrdiff_t(y) * width_ + x, copied, pixels);
    return copied;
}

int Bitmap::PutPixels(int x, int y, int count, const BMM_Color_64* pixels) {
    if (!pixels || x < 0 || y < 0 || x >= width_ || y >= height_ || count <= 0) return 0;
    int copied = std::min(count, width_ - x);
    std::copy_n(pixels, copied, pixels_.begin() + std::ptrdiff_t(y) * width_ + x);
    return copied;
}

int Bitmap::OpenOutput(BitmapInfo* info) {
    if (!info || !*info->Device()) return BMMRES_INVALIDFORMAT;
    std::unique_ptr<BitmapIO> device(TheManager->ioList.CreateDevInstance(info->Device()));
    if (!device) return BMMRES_INVALIDFORMAT;
    outputs_.push_back(*info);
    return BMMRES_SUCCESS;
}

int Bitmap::Write(BitmapInfo* info, int) {
    if (!info) return BMMRES_IOERROR;
    for (BitmapInfo& output : outputs_) {
        if (std::strcmp(output.Name(), info->Name()) != 0) continue;
        std::unique_ptr<BitmapIO> device(TheManager->ioList.CreateDevInstance(output.Device()));
        return device && device->WriteFile(*this, output) ? BMMRES_SUCCESS : BMMRES_IOERROR;
    }
    return BMMRES_IOERROR;
}

int Bitmap::WriteAll(int frame) {
    int result = BMMRES_SUCCESS;
    for (BitmapInfo output : outputs_)
        if (Write(&output, frame) != BMMRES_SUCCESS) result = BMMRES_IOERROR;
    return result;
}

int Bitmap::CloseAll() {
    outputs_.clear();
    return BMMRES_SUCCESS;
}

BOOL BitmapIOList::ResolveDevice(BitmapInfo* info) {
    if (!info) return FALSE;
    std::string extension = LowerExtension(info->Name());
    for (const DeviceEntry& entry : kDevices)
        for (const char* known : entry.extensions)
            if (extension == known) {
                info->SetDevice(entry.name);
                return TRUE;
            }
    return FALSE;
}

BitmapIO* BitmapIOList::CreateDevInstance(const TCHAR* device) {
    for (const DeviceEntry& entry : kDevices)
        if (device && std::strcmp(device, entry.name) == 0) return entry.create();
    return nullptr;
}

Bitmap* BitmapManager::Load(BitmapInfo* info, int* status) {
    auto fail = [status](int reason) -> Bitmap* {
        if (status) *status = reason;
        return nullptr;
    };
    if (!info) return fail(BMMRES_FILENOTFOUND);
    StartFreeImage();
    std::FILE* probe = std::fopen(info->Name(), "rb");
    if (!probe) return fail(BMMRES_FILENOTFOUND);
    std::fclose(probe);
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(info->Name());
    if (format == FIF_UNKNOWN) format = FreeImage_GetFIFFromFilename(info->Name());
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format)) return fail(BMMRES_INVALIDFORMAT);
    FreeImageBitmap loaded(FreeImage_Load(format, info->Name()));
    FreeImageBitmap image(loaded.bitmap ? FreeImage_ConvertTo32Bits(loaded.bitmap) : nullptr);
    if (!image.bitmap) return fail(BMMRES_INVALIDFORMAT);
    int width = int(FreeImage_GetWidth(image.bitmap)), height = int(FreeImage_GetHeight(image.bitmap));
    if (width > 0xFFFF || height > 0xFFFF) return fail(BMMRES_INVALIDFORMAT);
    auto* bitmap = new Bitmap(width, height);
    std::vector<BMM_Color_64> row(width);
    for (int y = 0; y < height; ++y) {
        const BYTE* line = FreeImage_GetScanLine(image.bitmap, height - 1 - y);
        for (int x = 0; x < width; ++x) {
            // Bytes widen to 16 bits exactly: 0xFF becomes 0xFFFF.
            row[x].r = WORD(line[4 * x + FI_RGBA_RED] * 257);
            row[x].g = WORD(line[4 * x + FI_RGBA_GREEN] * 257);
            row[x].b = WORD(line[4 * x + FI_RGBA_BLUE] * 257);
            row[x].a = WORD(line[4 * x + FI_RGBA_ALPHA] * 257);
        }
        bitmap->PutPixels(0, y, width, row.data());
    }
    info->SetWidth(WORD(width));
    info->SetHeight(WORD(height));
    ioList.ResolveDevice(info);
    if (status) *status = BMMRES_SUCCESS;
    return bitmap;
}

Bitmap* BitmapManager::Create(BitmapInfo* info) { return info ? new Bitmap(info->Width(), info->Height()) : nullptr; }
