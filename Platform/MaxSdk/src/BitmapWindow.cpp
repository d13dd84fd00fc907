/*
 * Keeps a process-wide list of the bitmaps passed for display, in call order, until it is cleared;
 * null bitmaps are dropped and a null title is stored as empty.
 */
#include "MaxSdk/BitmapWindow.h"

namespace MaxSdk {

namespace {

std::vector<BitmapWindowCall>& Windows() {
    static std::vector<BitmapWindowCall> windows;
    return windows;
}

}  // namespace

void DisplayBitmap(Bitmap* bitmap, const TCHAR* title, int position, BOOL autonomous, BOOL saveButton) {
    if (bitmap) Windows().push_back({bitmap, title ? title : "", position, autonomous != FALSE, saveButton != FALSE});
}

const std::vector<BitmapWindowCall>& BitmapWindows() { return Windows(); }

void ClearBitmapWindows() { Windows().clear(); }

}  // namespace MaxSdk
