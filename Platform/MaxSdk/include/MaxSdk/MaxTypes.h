#pragma once

#include <cstdint>
#include <string>

#include "Win32/Win32Types.h"

// Scalar, handle and string types of the host SDK (BOOL, DWORD, UINT, WORD are Win32's). Host text is
// narrow (UTF-8 on this platform).
typedef std::uint32_t ULONG;
typedef std::uint16_t USHORT;
typedef std::intptr_t INT_PTR;
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef char TCHAR;
#ifndef _T
#define _T(text) text
#endif

// Opaque handles: a window is a host-side record, an instance names a loaded library.
struct HWND__;
typedef HWND__* HWND;
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;

// The host's narrow string. A string that was never given data reads as empty text.
class CStr {
public:
    CStr() = default;
    CStr(const char* text) : text_(text ? text : "") {}
    CStr(const std::string& text) : text_(text) {}

    const char* data() const { return text_.c_str(); }
    operator const char*() const { return text_.c_str(); }
    int Length() const { return static_cast<int>(text_.size()); }
    bool isNull() const { return text_.empty(); }
    const std::string& str() const { return text_; }

    CStr& operator=(const char* text) {
        text_ = text ? text : "";
        return *this;
    }
    CStr& operator+=(const CStr& other) {
        text_ += other.text_;
        return *this;
    }
    bool operator==(const CStr& other) const { return text_ == other.text_; }
    bool operator!=(const CStr& other) const { return text_ != other.text_; }
    bool operator<(const CStr& other) const { return text_ < other.text_; }

private:
    std::string text_;
};

inline CStr operator+(CStr left, const CStr& right) { return left += right; }

typedef CStr TSTR;
typedef CStr MSTR;
