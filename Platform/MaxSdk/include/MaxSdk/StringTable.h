#pragma once

#include <map>
#include <string>

#include "MaxSdk/MaxTypes.h"

// A library's string table, found through its instance handle as the host finds resources.
// Copies the text of the id into buffer (at most size - 1 characters and a terminating zero) and gives
// its length, or 0 when the id is missing or the buffer has no room.
int LoadStringA(HINSTANCE instance, UINT id, char* buffer, int size);

namespace MaxSdk {

// Registers (or replaces) the string table of a library instance.
void RegisterStringTable(HINSTANCE instance, const std::map<UINT, std::string>& table);
void UnregisterStringTable(HINSTANCE instance);

}  // namespace MaxSdk
