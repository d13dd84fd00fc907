#pragma once

#include <string>

#include "MaxSdk/Bitmap.h"

namespace MaxSdk {

// Writes the bitmap as an uncompressed 32-bit DDS file (BGRA, one surface, no mip maps), the form
// every DDS reader takes. False when the file cannot be written.
bool WriteDds(const Bitmap& bitmap, const std::string& path);

}  // namespace MaxSdk
