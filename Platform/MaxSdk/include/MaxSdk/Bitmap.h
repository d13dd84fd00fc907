#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MaxSdk/MaxTypes.h"

class AssetEnumCallback;

// The frame number that marks a still image.
#define BMM_SINGLEFRAME -2000000

// Results of the bitmap operations.
#define BMMRES_SUCCESS 0
#define BMMRES_ERRORTAKENCARE 1
#define BMMRES_FILENOTFOUND 2
#define BMMRES_INVALIDFORMAT 4
#define BMMRES_IOERROR 8

// How Bitmap::CopyImage fits the other image: 1:1 from the top left corner (the rest takes the fill
// colour), or scaled to this bitmap's size with a smoothing filter.
#define COPY_IMAGE_CROP 0
#define COPY_IMAGE_RESIZE_HI_QUALITY 2

// Storage types of a bitmap: 8-bit grey, 8 bits a channel of colour and alpha, and 16 bits a channel
// (the default, which keeps what it is given). An info flag says whether the storage keeps alpha.
#define BMM_GRAY_8 3
#define BMM_TRUE_32 6
#define BMM_TRUE_64 8
#define MAP_HAS_ALPHA 2

// Extra channels a bitmap's storage can carry besides colour and alpha: the depth (one float a pixel,
// camera-space Z) is the one renderers fill here.
#define BMM_CHAN_NONE 0
#define BMM_CHAN_Z (1 << 0)
#define BMM_CHAN_TYPE_32 4

// What an image is and where it lives: its file name, the device (format) that reads or writes it,
// its size, aspect, gamma, flag words and the device's configuration block.
class BitmapInfo {
public:
    BitmapInfo() = default;
    explicit BitmapInfo(const TCHAR* name) { SetName(name); }

    const TCHAR* Name() const { return name_.c_str(); }
    void SetName(const TCHAR* name) { name_ = name ? name : ""; }
    // The device named by ResolveDevice; empty until then.
    const TCHAR* Device() const { return device_.c_str(); }
    void SetDevice(const TCHAR* device) { device_ = device ? device : ""; }

    WORD Width() const { return width_; }
    WORD Height() const { return height_; }
    void SetWidth(WORD width) { width_ = width; }
    void SetHeight(WORD height) { height_ = height; }
    float Aspect() const { return aspect_; }
    void SetAspect(float aspect) { aspect_ = aspect; }
    float Gamma() const { return gamma_; }
    void SetGamma(float gamma) { gamma_ = gamma; }
    DWORD Flags() const { return flags_; }
    void SetFlags(DWORD flags) { flags_ = flags; }
    DWORD ExtendedFlags() const { return extendedFlags_; }
    void SetExtendedFlags(DWORD flags) { extendedFlags_ = flags; }
    // The storage type a new bitmap of this info gets (BMM_TRUE_64 until set).
    int Type() const { return type_; }
    void SetType(int type) { type_ = type; }
    // The frame range: a still image is 0 .. 0; a sequence's load fills in its own.
    int FirstFrame() const { return firstFrame_; }
    int LastFrame() const { return lastFrame_; }
    void SetFirstFrame(int frame) { firstFrame_ = frame; }
    void SetLastFrame(int frame) { lastFrame_ = frame; }

    // Records the file name, when there is one.
    void EnumAuxFiles(AssetEnumCallback& callback, DWORD flags);

    // The device's configuration block, owned by the info.
    BOOL AllocPiData(DWORD size);
    void* GetPiData() { return piData_.empty() ? nullptr : piData_.data(); }
    DWORD GetPiDataSize() const { return DWORD(piData_.size()); }

private:
    std::string name_;
    std::string device_;
    WORD width_ = 0, height_ = 0;
    float aspect_ = 1.0f, gamma_ = 1.0f;
    DWORD flags_ = 0, extendedFlags_ = 0;
    int type_ = BMM_TRUE_64;
    int firstFrame_ = 0, lastFrame_ = 0;
    std::vector<unsigned char> piData_;
};

// One pixel, 16 bits a channel, as the host's bitmaps hand pixels out.
struct BMM_Color_64 {
    WORD r = 0, g = 0, b = 0, a = 0;
};

// An image in memory: pixels row by row from the top, one image per frame of a sequence, and the
// outputs opened on it.
class Bitmap {
public:
    Bitmap(int width, int height, int frames = 1);
    // A bitmap whose storage is of that type: grey storage keeps the luminance of what is put and no
    // alpha; 32-bit storage keeps 8 bits a channel, and alpha only when asked (without it every pixel
    // reads back opaque); 64-bit storage keeps everything.
    Bitmap(int width, int height, int type, bool alpha);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Type() const { return type_; }
    // Whether the storage keeps an alpha plane.
    bool HasAlpha() const { return alpha_; }
    // Adds the extra channels (BMM_CHAN_Z: every pixel starts without geometry, at -1e30) and answers
    // the channels present afterwards.
    ULONG CreateChannels(ULONG channels);
    ULONG ChannelsPresent() const { return zBuffer_.empty() ? BMM_CHAN_NONE : BMM_CHAN_Z; }
    // The channel's values, rows of Width() from the top, and their type; null without the channel.
    void* GetChannel(ULONG channel, ULONG& type);
    // False for an image of no pixels.
    bool HasStorage() const { return !frames_[0].empty(); }
    int FrameCount() const { return static_cast<int>(frames_.size()); }
    // The frame that GetPixels and PutPixels reach, clamped to the frames there are.
    void SelectFrame(int frame);
    // count pixels of row y from column x; the number copied (0 outside the image).
    int GetPixels(int x, int y, int count, BMM_Color_64* pixels) const;
    int PutPixels(int x, int y, int count, const BMM_Color_64* pixels);
    // Copies the selected frame of the other bitmap into this one's selected frame (see
    // COPY_IMAGE_CROP); false without an image on either side or for an unknown operation.
    BOOL CopyImage(Bitmap* from, int operation, const BMM_Color_64& fill, BitmapInfo* info = nullptr);

    // Opens an output for the info's file and device (ResolveDevice must have named it).
    int OpenOutput(BitmapInfo* info);
    // Writes the image to the output opened with that info; frame BMM_SINGLEFRAME for a still image.
    // A numbered frame writes that frame of a sequence (the last one past its end) to the file
    // "<stem><frame as four digits><extension>".
    int Write(BitmapInfo* info, int frame = BMM_SINGLEFRAME);
    // Writes every open output.
    int WriteAll(int frame = BMM_SINGLEFRAME);
    int CloseAll();
    void DeleteThis() { delete this; }

private:
    BMM_Color_64 Stored(const BMM_Color_64& pixel) const;

    int width_, height_;
    int type_ = BMM_TRUE_64;
    bool alpha_ = true;
    std::vector<std::vector<BMM_Color_64>> frames_;
    std::vector<float> zBuffer_;
    int selected_ = 0;
    std::vector<BitmapInfo> outputs_;
};

// An image format: reads and writes one kind of file. Its configuration is a block of bytes that an
// output's info may carry (the JPEG quality, the PNG compression level, run-length coding of Targa
// and BMP files); the instance keeps its current options, which an info without a block gets.
class BitmapIO {
public:
    virtual ~BitmapIO() = default;
    virtual const TCHAR* LongDesc() = 0;
    virtual int NumExtensions() = 0;
    virtual const TCHAR* Ext(int i) = 0;
    // The size of the configuration block; 0 for a format without one.
    virtual DWORD EvaluateConfigure() { return 0; }
    virtual BOOL SaveConfigure(void*) { return FALSE; }
    virtual BOOL LoadConfigure(void*, DWORD) { return FALSE; }
    // Writes the bitmap to the info's file; false with nothing left behind when it cannot.
    virtual bool WriteFile(const Bitmap& bitmap, BitmapInfo& info) = 0;
    void DeleteThis() { delete this; }
};

// The formats the host knows, by device name.
class BitmapIOList {
public:
    // Adds a format of a plug-in (or a test) under its name, chosen by these extensions; a name
    // already known is replaced.
    void AddDevice(const std::string& name, const std::vector<std::string>& extensions, BitmapIO* (*create)());
    // Names the info's device from its file's extension (ignoring case); false for an unknown one.
    BOOL ResolveDevice(BitmapInfo* info);
    // A new instance of the named device, which the caller deletes; null for an unknown name.
    BitmapIO* CreateDevInstance(const TCHAR* device);
};

// The host's bitmap manager: loads images of every format it reads (PNG, JPEG, Targa, BMP, DDS and
// what else FreeImage reads; the pages of GIF and TIFF files and the images an image file list
// (".ifl", one file name a line, relative to the list) names are frames of a sequence) and writes PNG, JPEG, Targa and BMP through FreeImage and DDS through a
// small writer of its own.
class BitmapManager {
public:
    BitmapIOList ioList;
    // The image of the info's file, with the info's size and frame range filled in; null (and the
    // reason in status) when it cannot be read. The caller deletes the bitmap.
    Bitmap* Load(BitmapInfo* info, int* status = nullptr);
    // A new black bitmap of the info's size, storage type and alpha flag (MAP_HAS_ALPHA).
    Bitmap* Create(BitmapInfo* info);
    // The browsers for an image or video file to read and for an image file to write (starting from
    // the info's name): both go through the host's one recorded bitmap chooser, and on a confirmed
    // choice the info names the file. FALSE when cancelled.
    BOOL SelectFileInput(BitmapInfo* info, HWND owner, const TCHAR* title = nullptr);
    BOOL SelectFileOutput(BitmapInfo* info, HWND owner, const TCHAR* title = nullptr);
};

extern BitmapManager* TheManager;

// The name renderers' callers know the format list by.
using BMM_IOList = BitmapIOList;

// A bitmap parameter's value: the image's info (a file name) and, once loaded, the bitmap.
class PBBitmap {
public:
    PBBitmap() = default;
    explicit PBBitmap(const BitmapInfo& info) : bi(info) {}
    BitmapInfo bi;
    Bitmap* bm = nullptr;
};
