#pragma once

#include "Win32/Win32Types.h"

#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFF
#define FILE_ATTRIBUTE_READONLY 0x1
#define FILE_ATTRIBUTE_DIRECTORY 0x10
#define FILE_ATTRIBUTE_ARCHIVE 0x20
#define FILE_ATTRIBUTE_NORMAL 0x80

// From stat: a folder is DIRECTORY, a file ARCHIVE; READONLY when the owner may not write.
DWORD GetFileAttributesA(const char* path);
// Only READONLY has an effect: set, it takes every write permission away; clear, it gives the owner
// write permission.
BOOL SetFileAttributesA(const char* path, DWORD attributes);
