#pragma once

#include <map>
#include <string>

#include "MaxSdk/MaxTypes.h"

namespace Quorvel {

// The plug-in's string table: every text its classes, actions and menus name by id.
const std::map<UINT, std::string>& GetPluginStringTable();

// The library's instance handle, given by the library entry; the host finds the string table by it.
void SetPluginInstance(HINSTANCE instance);
HINSTANCE GetPluginInstance();
// Registers the table for the library's instance.
void RegisterPluginStrings();

// The text of the id in one buffer of 513 characters that every call shares, so the text is valid
// until the next call; null when the table has no such id.
const TCHAR* LoadPluginString(UINT id);
// The same text in a second buffer, kept apart from the first for the library description and menus.
const TCHAR* LoadPluginStringSecond(UINT id);
// The same text in a third buffer, which the export classes' long and short descriptions share.
const TCHAR* LoadPluginDescriptionString(UINT id);

}  // namespace Quorvel
