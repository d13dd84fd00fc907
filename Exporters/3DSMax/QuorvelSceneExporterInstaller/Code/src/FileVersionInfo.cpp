/*
 * Reads a file's version resource into the fixed information and the named strings, and orders
 * product versions by number. LoadFromFile queries the resource's size and hands it to Load, which
 * copies the fixed block, lets ChooseTranslation pick one language entry and reads the strings
 * stored under it. Load overwrites only what it finds, so an object used for a second file needs
 * Reset first. CompareProductVersions works on plain text and needs no loaded object.
 */
#include "Installer/FileVersionInfo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

namespace Quorvel {

const char* const FileVersionInfo::kStringNames[StringValueCount] = {
    "CompanyName", "FileDescription", "FileVersion", "InternalName",    "LegalCopyright", "OriginalFileName",
    "ProductName", "ProductVersion",  "Comments",    "LegalTrademarks", "PrivateBuild",   "SpecialBuild"};

FileVersionInfo::FileVersionInfo() : fixedInfo{} {}

void FileVersionInfo::Reset() {
    fixedInfo = VS_FIXEDFILEINFO{};
    for (std::string& text : strings) text.clear();
}

bool FileVersionInfo::Load(const std::string& fileName, DWORD handle, DWORD size) {
    std::vector<char> block(size);
    // A size of 0 is refused before the read, since an empty vector has no buffer to offer.
    if (size == 0 || !GetFileVersionInfoA(fileName.c_str(), handle, size, block.data())) return false;

    void* value = nullptr;
    UINT length = 0;
    // The length test keeps the copy from reading past a shorter block; on a mismatch fixedInfo
    // keeps its earlier value.
    if (VerQueryValueA(block.data(), "\\", &value, &length) && length == sizeof fixedInfo)
        std::memcpy(&fixedInfo, value, sizeof fixedInfo);

    if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length)) return true;
    // A list whose length is not a multiple of 4 ends in a partial entry, which is not used.
    std::vector<Translation> translations(length / 4);
    for (std::size_t i = 0; i < translations.size(); ++i) {
        // Each entry is 4 bytes, language then code page; copying them bytewise asks no alignment
        // of the block.
        std::memcpy(&translations[i].language, static_cast<const char*>(value) + 4 * i, 2);
        std::memcpy(&translations[i].codePage, static_cast<const char*>(value) + 4 * i + 2, 2);
    }
    if (translations.empty()) return true;
    const Translation& chosen = translations[ChooseTranslation(translations, GetUserDefaultLangID())];
    char prefix[40];
    // Language 0x0409 with code page 0x04B0 gives "\StringFileInfo\040904B0\", 25 characters,
    // which fits the buffer with its NUL.
    std::snprintf(prefix, sizeof prefix, "\\StringFileInfo\\%04X%04X\\", chosen.language, chosen.codePage);
    for (int i = 0; i < StringValueCount; ++i) {
        if (VerQueryValueA(block.data(), (prefix + std::string(kStringNames[i])).c_str(), &value, &length))
            strings[i].assign(static_cast<const char*>(value), strnlen(static_cast<const char*>(value), length));
    }
    return true;
}

bool FileVersionInfo::LoadFromFile(const std::string& fileName) {
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(fileName.c_str(), &handle);
    return size != 0 && Load(fileName, handle, size);
}

std::size_t ChooseTranslation(const std::vector<Translation>& translations, LANGID userLanguage) {
    const auto low = [](unsigned language) { return language & 0xFF; };
    // For user language 0x0809 and a list of 0x0407 and 0x0409, no entry is equal, but the second
    // rule finds the same low byte 0x09 in the latter, so index 1 is chosen.
    const std::function<bool(unsigned)> rules[] = {
        [&](unsigned language) { return language == userLanguage; },
        [&](unsigned language) { return low(language) == low(userLanguage); },
        [](unsigned language) { return language == 0; },
        [&](unsigned language) { return low(language) == 0; },
        [](unsigned language) { return language == 0x0009; },
        [&](unsigned language) { return low(language) == 9; },
    };
    // The rules form the outer loop, so a later entry that meets a stronger rule beats an earlier
    // one that meets a weaker rule.
    for (const auto& rule : rules) {
        for (std::size_t i = 0; i < translations.size(); ++i)
            if (rule(translations[i].language)) return i;
    }
    return 0;
}

namespace {

// One part of a version: its number without leading zeros, and what follows the digits.
struct VersionPart {
    std::string number;
    std::string rest;
};

// "007b" gives number "7" and rest "b"; "0" gives an empty number, the same as a missing part.
VersionPart ReadPart(const std::string& text) {
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    std::size_t first = 0;
    while (first < digits && text[first] == '0') ++first;
    return {text.substr(first, digits - first), text.substr(digits)};
}

// Gives at least one part, even for empty text; "1." gives "1" and an empty part.
std::vector<std::string> SplitAtDots(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t dot; (dot = text.find('.', start)) != std::string::npos; start = dot + 1)
        parts.push_back(text.substr(start, dot - start));
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

// "1.10" is above "1.9" because "10" has more digits than "9", and "1.2" equals "1.2.0". Working
// on digit strings means that a long number cannot overflow.
int CompareProductVersions(const std::string& a, const std::string& b) {
    const std::vector<std::string> partsA = SplitAtDots(a), partsB = SplitAtDots(b);
    for (std::size_t i = 0; i < std::max(partsA.size(), partsB.size()); ++i) {
        const VersionPart partA = ReadPart(i < partsA.size() ? partsA[i] : "");
        const VersionPart partB = ReadPart(i < partsB.size() ? partsB[i] : "");
        // Numbers without leading zeros: the longer is larger, equal lengths compare digit by digit.
        if (partA.number.size() != partB.number.size()) return partA.number.size() < partB.number.size() ? -1 : 1;
        if (int order = partA.number.compare(partB.number)) return order < 0 ? -1 : 1;
        if (int order = partA.rest.compare(partB.rest)) return order < 0 ? -1 : 1;
    }
    return 0;
}

}  // namespace Quorvel
