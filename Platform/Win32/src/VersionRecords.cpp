/*
 * Writes version records into files, finds them again and reads their parts. The query calls rely
 * on ReadLayout, which checks the lengths in a block before anything is returned: the size and
 * copy calls by way of FindVersionBlock, for which they read the whole file anew each time,
 * VerQueryValueA on the block its caller holds. EncodeVersionRecord lays the parts out in the
 * order in which ReadLayout walks them. The default language is one process-wide value that getter
 * and setter share through UserLanguage.
 */
#include "Win32/VersionRecords.h"

#include <string.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "Win32/MultiByteText.h"

namespace {

// Win32 keeps a version block's length in 16 bits.
constexpr std::size_t kLargestBlock = 0xFFFF;
constexpr std::size_t kFixedInfoSize = sizeof(VS_FIXEDFILEINFO);

// Built byte by byte, so the result depends neither on the machine's byte order nor on alignment;
// 34 00 00 00 gives 0x34, which is 52.
std::uint32_t Read32(const unsigned char* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24;
}

std::uint16_t Read16(const unsigned char* at) { return std::uint16_t(at[0] | at[1] << 8); }

void Append32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(char((value >> shift) & 0xFF));
}

void Append16(std::string& out, std::uint16_t value) {
    out.push_back(char(value & 0xFF));
    out.push_back(char(value >> 8));
}

// Where the parts of a block lie; found only in blocks whose every length fits.
struct BlockLayout {
    const unsigned char* fixedInfo = nullptr;
    const unsigned char* translations = nullptr;
    std::uint32_t translationLength = 0;
    const unsigned char* strings = nullptr;
    const unsigned char* end = nullptr;
};

// Checks each length against the bytes that remain before stepping over it. The layout is filled
// along the way, so it can be used only when the result is true.
bool ReadLayout(const unsigned char* block, std::size_t available, BlockLayout& layout) {
    // Three 32-bit lengths, 12 bytes, make the smallest block.
    if (available < 12) return false;
    const std::uint32_t length = Read32(block);
    if (length < 12 || length > available || length > kLargestBlock) return false;
    const unsigned char* at = block + 4;
    layout.end = block + length;
    const std::uint32_t fixedLength = Read32(at);
    at += 4;
    // The fixed length is limited to 0 or 52 first, so adding 4 for the translation length that
    // follows cannot overflow.
    if ((fixedLength != 0 && fixedLength != kFixedInfoSize) || std::size_t(layout.end - at) < fixedLength + 4)
        return false;
    layout.fixedInfo = fixedLength ? at : nullptr;
    at += fixedLength;
    layout.translationLength = Read32(at);
    at += 4;
    if (std::size_t(layout.end - at) < layout.translationLength) return false;
    layout.translations = at;
    at += layout.translationLength;
    layout.strings = at;
    // The entries must end exactly at the block's end. VerQueryValueA relies on this when it walks
    // them again without checks of its own.
    while (at != layout.end) {
        if (layout.end - at < 2) return false;
        const std::uint16_t keyLength = Read16(at);
        at += 2;
        if (keyLength == 0 || std::size_t(layout.end - at) < keyLength + 2u) return false;
        at += keyLength;
        const std::uint16_t valueLength = Read16(at);
        at += 2;
        // The value's length includes its NUL, so it is at least 1 and the last byte must be 0.
        if (valueLength == 0 || std::size_t(layout.end - at) < valueLength || at[valueLength - 1] != '\0') return false;
        at += valueLength;
    }
    return true;
}

bool SameText(const std::string& a, const std::string& b) {
    return _mbsicmp(reinterpret_cast<const unsigned char*>(a.c_str()), reinterpret_cast<const unsigned char*>(b.c_str())) == 0;
}

std::string ReadWholeFile(const char* fileName) {
    struct stat info;
    if (!fileName || stat(fileName, &info) != 0 || !S_ISREG(info.st_mode)) return {};
    std::ifstream file(fileName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

LANGID& UserLanguage() {
    static LANGID language = 0x0409;
    return language;
}

}  // namespace

DWORD GetFileVersionInfoSizeA(const char* fileName, DWORD* handle) {
    if (handle) *handle = 0;
    return static_cast<DWORD>(Win32::FindVersionBlock(ReadWholeFile(fileName)).size());
}

BOOL GetFileVersionInfoA(const char* fileName, DWORD, DWORD size, void* data) {
    const std::string block = Win32::FindVersionBlock(ReadWholeFile(fileName));
    if (block.empty() || !data || size < block.size()) return FALSE;
    std::memcpy(data, block.data(), block.size());
    return TRUE;
}

BOOL VerQueryValueA(const void* block, const char* subBlock, void** buffer, UINT* length) {
    if (!block || !subBlock || !buffer || !length) return FALSE;
    BlockLayout layout;
    const auto* bytes = static_cast<const unsigned char*>(block);
    // The caller gives no size, so the block's own length serves as the limit.
    if (!ReadLayout(bytes, Read32(bytes), layout)) return FALSE;
    std::string path = subBlock;
    // A lone "\" becomes empty here and selects the fixed information. The results point into the
    // caller's block and are not copied, so they last only as long as it does.
    path.erase(0, path.find_first_not_of('\\'));
    if (path.empty()) {
        if (!layout.fixedInfo) return FALSE;
        *buffer = const_cast<unsigned char*>(layout.fixedInfo);
        *length = kFixedInfoSize;
        return TRUE;
    }
    if (SameText(path, "VarFileInfo\\Translation")) {
        if (layout.translationLength == 0) return FALSE;
        *buffer = const_cast<unsigned char*>(layout.translations);
        *length = layout.translationLength;
        return TRUE;
    }
    const std::string stringPrefix = "StringFileInfo\\";
    if (path.size() <= stringPrefix.size() || !SameText(path.substr(0, stringPrefix.size()), stringPrefix)) return FALSE;
    const std::string key = path.substr(stringPrefix.size());
    for (const unsigned char* at = layout.strings; at != layout.end;) {
        const std::uint16_t keyLength = Read16(at);
        const std::string entryKey(reinterpret_cast<const char*>(at + 2), keyLength);
        // With the key "040904B0\ProductVersion" (23 characters) and the value "1.2" an entry
        // takes 2 + 23 + 2 + 4 = 31 bytes.
        at += 2 + keyLength;
        const std::uint16_t valueLength = Read16(at);
        at += 2;
        if (SameText(entryKey, key)) {
            *buffer = const_cast<unsigned char*>(at);
            *length = valueLength;
            return TRUE;
        }
        at += valueLength;
    }
    return FALSE;
}

LANGID GetUserDefaultLangID() { return UserLanguage(); }

namespace Win32 {

void VersionRecord::AddTranslation(WORD language, WORD codePage) {
    Append16(translations, language);
    Append16(translations, codePage);
}

std::string EncodeVersionRecord(const VersionRecord& record) {
    std::string block;
    Append32(block, 0);  // the length, known at the end
    Append32(block, record.hasFixedInfo ? kFixedInfoSize : 0);
    if (record.hasFixedInfo) {
        // Reads the structure as 13 DWORDs in a row; the header's check for 52 bytes rules out
        // padding between them.
        const DWORD* fields = &record.fixedInfo.dwSignature;
        for (std::size_t i = 0; i < kFixedInfoSize / 4; ++i) Append32(block, fields[i]);
    }
    Append32(block, static_cast<std::uint32_t>(record.translations.size()));
    block += record.translations;
    for (const auto& [key, value] : record.strings) {
        Append16(block, static_cast<std::uint16_t>(key.size()));
        block += key;
        Append16(block, static_cast<std::uint16_t>(value.size() + 1));
        block += value;
        block.push_back('\0');
    }
    const std::uint32_t length = static_cast<std::uint32_t>(block.size());
    // Puts the real length over the 4 zero bytes at the start; it counts the block but not the
    // mark before it.
    for (int i = 0; i < 4; ++i) block[i] = char((length >> (8 * i)) & 0xFF);
    // The mark's 16 bytes include its NUL, so the length is given explicitly.
    return std::string(kVersionRecordMark, sizeof kVersionRecordMark) + block;
}

bool WriteVersionRecord(const std::string& path, const VersionRecord& record) {
    std::ofstream file(path, std::ios::binary | std::ios::app);
    file << EncodeVersionRecord(record);
    return bool(file.flush());
}

std::string FindVersionBlock(const std::string& bytes) {
    std::string found;
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    for (const char* at = begin; at < end;) {
        const void* mark = memmem(at, std::size_t(end - at), kVersionRecordMark, sizeof kVersionRecordMark);
        if (!mark) break;
        const auto* block = reinterpret_cast<const unsigned char*>(mark) + sizeof kVersionRecordMark;
        BlockLayout layout;
        const std::size_t available = std::size_t(end - reinterpret_cast<const char*>(block));
        // A mark with no valid block after it changes nothing, so what was found before stays.
        if (ReadLayout(block, available, layout)) found.assign(reinterpret_cast<const char*>(block), Read32(block));
        // Goes on one byte past the mark's start, not past the block, so a length that proved
        // wrong cannot hide a later mark.
        at = static_cast<const char*>(mark) + 1;
    }
    return found;
}

void SetUserDefaultLangID(LANGID language) { UserLanguage() = language; }

}  // namespace Win32
