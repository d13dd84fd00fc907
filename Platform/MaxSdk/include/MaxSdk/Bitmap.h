#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MaxSdk/MaxTypes.h"

// The frame number that marks a still image.
#define BMM_SINGLEFRAME -2000000

// Results of the bitmap operations.
#define BMMRES_SUCCESS 0
#define BMMRES_ERRORTAKENCARE 1
#define BMMRES_FILENOTFOUND 2
#define BMMRES_INVALIDFORMAT 4
#define BMMRES_IOERROR 8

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
    std::vector<unsigned char> piData_;
};

// A bitmap parameter's value: the image's info (a file name) and, once loaded, the bitmap.
class Bitmap;
class PBBitmap {
public:
    PBBitmap() = default;
    explicit PBBitmap(const BitmapInfo& info) : bi(info) {}
    BitmapInfo bi;
    Bitmap* bm = nullptr;
};
