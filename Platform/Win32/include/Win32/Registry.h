#pragma once

#include <cstdint>

#include "Win32/Win32Types.h"

// The registry, read-only, over the XML file named by QUORVEL_REGISTRY:
//
//   <registry>                                  (HKEY_LOCAL_MACHINE)
//     <key name="Software">
//       <key name="Autodesk"> ...
//         <value name="Installdir">/opt/host/</value>          (REG_SZ unless type says otherwise)
//         <value name="Count" type="REG_DWORD">3</value>
//
// Keys keep the case and order in which the file stores them; key and value names match ignoring
// case. Without the variable or the file there are no keys; a file that cannot be read as this form
// gives no keys and one line on standard error each time it changes.

struct HKEY__;
typedef HKEY__* HKEY;
typedef DWORD REGSAM;

#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u)))
#define KEY_READ 0x20019

#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_MORE_DATA 234L
#define ERROR_NO_MORE_ITEMS 259L

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_MULTI_SZ 7

// Opens key\subKey (subKey's parts separated by "\"); only HKEY_LOCAL_MACHINE or a key opened here.
LONG RegOpenKeyExA(HKEY key, const char* subKey, DWORD options, REGSAM access, HKEY* result);
// The name of the subkey at the index, with its NUL; ERROR_NO_MORE_ITEMS past the last one,
// ERROR_MORE_DATA when the name and its NUL do not fit.
LONG RegEnumKeyA(HKEY key, DWORD index, char* name, DWORD nameSize);
// A value's type and bytes; text values end in NUL within the bytes. With data null only the size
// is given; ERROR_MORE_DATA (and the needed size) when the bytes do not fit.
LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* dataSize);
LONG RegCloseKey(HKEY key);
