#pragma once

#include <string>
#include <vector>

#include "MaxSdk/CustomControls.h"
#include "MaxSdk/Windows.h"

// Drawing resources as the dialogs use them: device contexts that measure text with the fixed
// metric of the dialogs' font (6 × 13 pixels a character at 96 dpi), bitmaps, image lists and icons.

struct HDC__;
typedef HDC__* HDC;
struct HBITMAP__;
typedef HBITMAP__* HBITMAP;
typedef void* HGDIOBJ;

#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define CBM_INIT 0x04
#define DIB_RGB_COLORS 0
#define ILC_COLOR24 0x0018
#define ILC_MASK 0x0001

struct BITMAPINFOHEADER {
    DWORD biSize = sizeof(BITMAPINFOHEADER);
    LONG biWidth = 0;
    LONG biHeight = 0;
    WORD biPlanes = 1;
    WORD biBitCount = 24;
    DWORD biCompression = 0;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0, biYPelsPerMeter = 0;
    DWORD biClrUsed = 0, biClrImportant = 0;
};
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
};

// A device context of a live window, or of the screen for null; null for a dead window.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
BOOL GetTextExtentPoint32(HDC dc, const TCHAR* text, int length, SIZE* size);
int GetDeviceCaps(HDC dc, int index);
// a × b / c rounded, -1 when c is 0 (Win32's answer).
int MulDiv(int a, int b, int c);
// A bitmap of the header's size; its pixels are copied when CBM_INIT is given. Null for a bad size.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage);
BOOL DeleteObject(HGDIOBJ object);

HIMAGELIST ImageList_Create(int width, int height, UINT flags, int initial, int grow);
// The new image's index, or -1 for an unknown list or bitmap.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_Destroy(HIMAGELIST list);

// An icon the library registered under the name, or null.
HICON LoadIcon(HINSTANCE instance, const TCHAR* name);

namespace MaxSdk {

struct BitmapRecord {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
};
// The bitmap behind a handle, or null.
const BitmapRecord* BitmapOf(HBITMAP bitmap);
void RegisterIcon(HINSTANCE instance, const std::string& name);
// The host's application font, which dialogs set on their controls.
HFONT AppFont();
int LiveGdiObjectCount();

}  // namespace MaxSdk
