#pragma once

#include <wx/string.h>

#include <cstdio>
#include <string>

namespace Quorvel {

// printf-style formatting of the installer's texts; every argument is a C string or a number.
template <typename... Arguments>
std::string FormatText(const char* format, Arguments... arguments) {
    const int length = std::snprintf(nullptr, 0, format, arguments...);
    std::string text(length > 0 ? std::size_t(length) : 0, '\0');
    std::snprintf(text.data(), text.size() + 1, format, arguments...);
    return text;
}

// The installer's texts are UTF-8; wxWidgets takes them as wide strings.
inline wxString Wide(const std::string& text) { return wxString::FromUTF8(text); }

}  // namespace Quorvel
