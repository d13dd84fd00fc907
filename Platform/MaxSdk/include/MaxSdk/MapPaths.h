#pragma once

#include <string>
#include <vector>

#include "MaxSdk/Bitmap.h"

// The folders the host searches for map files whose stored path does not lead to a file.
void AddMapDir(const std::string& folder);
void ClearMapDirs();
const std::vector<std::string>& GetMapDirs();

// Resolves the info's file: a stored path that names an existing file stays as it is; otherwise the
// file's own name is looked for in each map folder in order, and the first hit becomes the info's
// name. False, leaving the info alone, when no file is found.
BOOL BMMGetFullFilename(BitmapInfo* info);
