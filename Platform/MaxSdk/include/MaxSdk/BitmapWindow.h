#pragma once

#include <string>
#include <vector>

#include "MaxSdk/Bitmap.h"

// The host's bitmap window, which shows a loaded bitmap to the user. The stand-in keeps a record of
// each window opened instead of drawing one.
#define BMM_CN 0  // centred

namespace MaxSdk {

struct BitmapWindowCall {
    Bitmap* bitmap;
    std::string title;
    int position;
    bool autonomous;
    bool saveButton;
};

// Opens a window showing the bitmap, which must outlive it (the stand-in's windows close at once).
void DisplayBitmap(Bitmap* bitmap, const TCHAR* title, int position, BOOL autonomous, BOOL saveButton);
const std::vector<BitmapWindowCall>& BitmapWindows();
void ClearBitmapWindows();

}  // namespace MaxSdk
