#pragma once

#include <cstdio>
#include <string>

#include "MaxSdk/Bitmap.h"

namespace MaxSdk {

// Replaces the file only once the whole image is written, so a failed write leaves no partial file.
template <class Writer>
bool WriteReplacing(const std::string& path, Writer write) {
    std::string temporary = path + ".writing";
    if (write(temporary) && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    std::remove(temporary.c_str());
    return false;
}

// Writes the bitmap as an uncompressed 32-bit DDS file (BGRA, one surface, no mip maps), the form
// every DDS reader takes. False when the file cannot be written.
bool WriteDds(const Bitmap& bitmap, const std::string& path);

}  // namespace MaxSdk
