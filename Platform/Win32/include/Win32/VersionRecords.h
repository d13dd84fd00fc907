#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Win32/Win32Types.h"

// Version resources as version records: the build embeds one record in every program and library it
// makes, and the calls below find it by scanning the file. A record is the 16-byte mark
// kVersionRecordMark followed by the block that GetFileVersionInfoA hands out (little-endian):
//
//   u32 block length (the whole block)
//   u32 fixed length (0 or 52), then VS_FIXEDFILEINFO
//   u32 translation length, then 4 bytes per translation (u16 language, u16 code page)
//   to the end: u16 key length, key ("040904B0\ProductVersion"), u16 value length, value with its NUL
//
// When a file holds several valid records the last one counts, so writing a record into a file
// that already carries one replaces what it reports.

struct VS_FIXEDFILEINFO {
    DWORD dwSignature;
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};
static_assert(sizeof(VS_FIXEDFILEINFO) == 52, "the fixed information is 52 bytes");

#define VS_FFI_SIGNATURE 0xFEEF04BD
#define VS_FFI_STRUCVERSION 0x00010000

// The size of the file's version block, 0 when the file carries none; the handle is always 0.
DWORD GetFileVersionInfoSizeA(const char* fileName, DWORD* handle);
// Copies the block into data; FALSE when there is none or it is longer than size.
BOOL GetFileVersionInfoA(const char* fileName, DWORD handle, DWORD size, void* data);
// "\" gives the fixed information, "\VarFileInfo\Translation" the translations and
// "\StringFileInfo\<language><code page>\<name>" a string (length in characters with its NUL).
// Names match ignoring case. The block must be one that GetFileVersionInfoA filled.
BOOL VerQueryValueA(const void* block, const char* subBlock, void** buffer, UINT* length);
// 0x0409 (English, United States) unless a test chose another.
LANGID GetUserDefaultLangID();

namespace Win32 {

constexpr char kVersionRecordMark[16] = "QuorvelVersion1";

struct VersionRecord {
    bool hasFixedInfo = true;
    VS_FIXEDFILEINFO fixedInfo{VS_FFI_SIGNATURE, VS_FFI_STRUCVERSION, 0, 0, 0, 0, 0x3F, 0, 0x00040004, 1, 0, 0, 0};
    // Raw bytes, so tests can also write lists whose length is not a multiple of 4.
    std::string translations;
    // Keys as "040904B0\ProductVersion".
    std::vector<std::pair<std::string, std::string>> strings;

    void AddTranslation(WORD language, WORD codePage);
};

// The mark and the block, ready to be put into a file.
std::string EncodeVersionRecord(const VersionRecord& record);
// Appends the record to the file (creating it); false when it cannot be written.
bool WriteVersionRecord(const std::string& path, const VersionRecord& record);
// The block of the last valid record in the bytes; empty when there is none.
std::string FindVersionBlock(const std::string& bytes);

void SetUserDefaultLangID(LANGID language);

}  // namespace Win32
