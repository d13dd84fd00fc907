#pragma once

#include <string>

namespace Quorvel {

// Subkeys of HKEY_LOCAL_MACHINE\keyPath, compared ignoring case and returned as stored: the first
// whose whole name is the wanted one, or the first that begins with the prefix. Empty when there is
// none or the key cannot be opened.
std::string FindRegistrySubkey(const std::string& keyPath, const std::string& wantedName);
std::string FindRegistrySubkeyByPrefix(const std::string& keyPath, const std::string& prefix);

// The text value of HKEY_LOCAL_MACHINE\keyPath read into a 1024-byte buffer; empty when the key or
// value is missing, is not text (REG_SZ) or does not fit.
std::string ReadRegistryText(const std::string& keyPath, const std::string& valueName);

}  // namespace Quorvel
