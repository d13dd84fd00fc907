/*
 * Provides a small GDI that keeps records but draws nothing. One static table issues the handles
 * and holds what stands behind them: contexts, bitmaps, image lists, icons and a font. Creating
 * adds an entry and releasing erases it, so a lookup with a released handle finds nothing and the
 * call reports failure. Text size and resolution are fixed numbers.
 */
#include "MaxSdk/Gdi.h"

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>

namespace {

// Records only the image size and how many images were added, no pixels.
struct ImageList {
    int width, height;
    int count = 0;
};

// Every drawing object is a serial handle into one table, never reused.
struct GdiTable {
    std::uintptr_t next = 0x1000;
    std::set<HDC> contexts;
    std::map<HBITMAP, MaxSdk::BitmapRecord> bitmaps;
    std::map<HIMAGELIST, ImageList> imageLists;
    std::map<std::pair<HINSTANCE, std::string>, HICON> icons;
    HFONT appFont = nullptr;

    template <class Handle>
    Handle NewHandle() {
        // One counter serves all handle types: the first handle is 0x1010, the next 0x1020,
        // whatever their types.
        next += 0x10;
        return reinterpret_cast<Handle>(next);
    }
};

GdiTable& Gdi() {
    static GdiTable table;
    return table;
}

const int kCharWidth = 6, kCharHeight = 13, kDotsPerInch = 96;

}  // namespace

// A null window is accepted, but a destroyed one gets no context.
HDC GetDC(HWND window) {
    if (window && !IsWindow(window)) return nullptr;
    HDC dc = Gdi().NewHandle<HDC>();
    Gdi().contexts.insert(dc);
    return dc;
}

int ReleaseDC(HWND, HDC dc) { return Gdi().contexts.erase(dc) ? 1 : 0; }

// Each character counts as 6 by 13 pixels, the same cell DialogUnitsToPixels builds on, so five
// characters measure 30 by 13. Null text is accepted only with length 0.
BOOL GetTextExtentPoint32(HDC dc, const TCHAR* text, int length, SIZE* size) {
    if (!Gdi().contexts.count(dc) || !size || length < 0 || (length > 0 && !text)) return FALSE;
    size->cx = length * kCharWidth;
    size->cy = kCharHeight;
    return TRUE;
}

int GetDeviceCaps(HDC dc, int index) {
    if (!Gdi().contexts.count(dc)) return 0;
    return index == LOGPIXELSX || index == LOGPIXELSY ? kDotsPerInch : 0;
}

// Multiplies in double, so the product may exceed int before the division. Halves round away from
// zero: 7 * 1 / 2 gives 4.
int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    return static_cast<int>(std::llround(static_cast<double>(a) * b / c));
}

HBITMAP CreateDIBitmap(HDC, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO*, UINT) {
    if (!header || header->biWidth <= 0 || header->biHeight == 0 || header->biBitCount % 8 != 0) return nullptr;
    MaxSdk::BitmapRecord bitmap;
    bitmap.width = header->biWidth;
    // A negative height marks rows stored top down; only its size matters here.
    bitmap.height = std::abs(header->biHeight);
    // DIB rows are padded to four bytes: 5 pixels of 24 bits take 15 bytes and become 16.
    std::size_t rowBytes = (static_cast<std::size_t>(bitmap.width) * header->biBitCount / 8 + 3) & ~std::size_t(3);
    bitmap.pixels.resize(rowBytes * bitmap.height);
    // Without CBM_INIT the pixels stay zero; with it, bits must hold all the padded rows.
    if ((init & CBM_INIT) && bits) std::memcpy(bitmap.pixels.data(), bits, bitmap.pixels.size());
    HBITMAP handle = Gdi().NewHandle<HBITMAP>();
    Gdi().bitmaps[handle] = std::move(bitmap);
    return handle;
}

// Handles bitmaps only; contexts go through ReleaseDC and image lists through ImageList_Destroy.
BOOL DeleteObject(HGDIOBJ object) { return Gdi().bitmaps.erase(static_cast<HBITMAP>(object)) ? TRUE : FALSE; }

HIMAGELIST ImageList_Create(int width, int height, UINT, int, int) {
    if (width <= 0 || height <= 0) return nullptr;
    HIMAGELIST list = Gdi().NewHandle<HIMAGELIST>();
    Gdi().imageLists[list] = ImageList{width, height};
    return list;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP) {
    auto found = Gdi().imageLists.find(list);
    const MaxSdk::BitmapRecord* bitmap = MaxSdk::BitmapOf(image);
    if (found == Gdi().imageLists.end() || !bitmap) return -1;
    // A strip as wide as several images adds each of them.
    int added = std::max(1, bitmap->width / found->second.width);
    // Returns the index of the first image added: a strip 48 wide in a list of width 16 that
    // already holds 2 returns 2 and raises the count to 5.
    int first = found->second.count;
    found->second.count += added;
    return first;
}

int ImageList_GetImageCount(HIMAGELIST list) {
    auto found = Gdi().imageLists.find(list);
    return found == Gdi().imageLists.end() ? 0 : found->second.count;
}

BOOL ImageList_Destroy(HIMAGELIST list) { return Gdi().imageLists.erase(list) ? TRUE : FALSE; }

HICON LoadIcon(HINSTANCE instance, const TCHAR* name) {
    if (!name) return nullptr;
    auto found = Gdi().icons.find({instance, name});
    return found == Gdi().icons.end() ? nullptr : found->second;
}

namespace MaxSdk {

// The pointer is good until DeleteObject erases the bitmap.
const BitmapRecord* BitmapOf(HBITMAP bitmap) {
    auto found = Gdi().bitmaps.find(bitmap);
    return found == Gdi().bitmaps.end() ? nullptr : &found->second;
}

void RegisterIcon(HINSTANCE instance, const std::string& name) {
    // Registering a name twice keeps its first handle.
    HICON& icon = Gdi().icons[{instance, name}];
    if (!icon) icon = Gdi().NewHandle<HICON>();
}

HFONT AppFont() {
    GdiTable& table = Gdi();
    if (!table.appFont) table.appFont = table.NewHandle<HFONT>();
    return table.appFont;
}

int LiveGdiObjectCount() {
    GdiTable& table = Gdi();
    // Icons and the font are left out because they stay for the life of the process.
    return static_cast<int>(table.contexts.size() + table.bitmaps.size() + table.imageLists.size());
}

}  // namespace MaxSdk
