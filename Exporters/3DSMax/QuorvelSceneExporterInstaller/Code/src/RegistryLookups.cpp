/*
 * Read-only lookups below HKEY_LOCAL_MACHINE: find a subkey by its full name or by a prefix, and
 * read a text value. Both searches walk the subkeys through one enumerator and return the name as
 * the registry spells it. A missing key, no match and a failed read give an empty string alike, so
 * callers test for that only.
 */
#include "Installer/RegistryLookups.h"

#include <cctype>
#include <cstring>
#include <functional>

#include "Win32/MultiByteText.h"
#include "Win32/Registry.h"

namespace Quorvel {

namespace {

constexpr DWORD kBufferSize = 1024;

// Walks the subkey names of one key; the key is closed with the enumerator.
class RegistryKeyEnumerator {
public:
    // The parameter has been moved from by the time the body runs, so the path must be read
    // through this->keyPath. A key that does not open stays null, and Next then reports the end at
    // once.
    explicit RegistryKeyEnumerator(std::string keyPath) : keyPath(std::move(keyPath)) {
        if (RegOpenKeyExA(rootKey, this->keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) key = nullptr;
    }
    ~RegistryKeyEnumerator() {
        if (key) RegCloseKey(key);
    }
    // Two copies would close the same handle twice.
    RegistryKeyEnumerator(const RegistryKeyEnumerator&) = delete;
    RegistryKeyEnumerator& operator=(const RegistryKeyEnumerator&) = delete;

    // Moves to the next subkey; false at the end or when the key did not open.
    bool Next() {
        char name[kBufferSize];
        while (key) {
            // The index moves on before the result is examined, so a name that is too long is not
            // asked for again.
            const LONG result = RegEnumKeyA(key, DWORD(index++), name, kBufferSize);
            if (result == ERROR_SUCCESS) {
                subkeyName = name;
                return true;
            }
            // A name too long for the buffer is passed over, as no wanted name is that long.
            if (result != ERROR_MORE_DATA) return false;
        }
        return false;
    }
    const std::string& SubkeyName() const { return subkeyName; }

private:
    HKEY rootKey = HKEY_LOCAL_MACHINE;
    std::string keyPath;
    std::string subkeyName;
    HKEY key = nullptr;
    int index = 0;
};

// The first match in enumeration order wins; the enumerator closes the key on either return.
std::string FindFirstSubkey(const std::string& keyPath, const std::function<bool(const std::string&)>& matches) {
    RegistryKeyEnumerator enumerator(keyPath);
    while (enumerator.Next())
        if (matches(enumerator.SubkeyName())) return enumerator.SubkeyName();
    return {};
}

std::string Lowered(std::string text) {
    // The cast is needed because tolower is undefined for negative values, which a plain char
    // holds for non-ASCII bytes.
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string FindRegistrySubkey(const std::string& keyPath, const std::string& wantedName) {
    // Compares whole names without regard to case, so "3dsMax" does not match "3dsMaxDesign".
    return FindFirstSubkey(keyPath, [&](const std::string& name) {
        return _mbsicmp(reinterpret_cast<const unsigned char*>(name.c_str()),
                        reinterpret_cast<const unsigned char*>(wantedName.c_str())) == 0;
    });
}

std::string FindRegistrySubkeyByPrefix(const std::string& keyPath, const std::string& prefix) {
    const std::string loweredPrefix = Lowered(prefix);
    // Starting rfind at 0 allows a match at the beginning only: "max" fits "MAXabc" but not
    // "3dsmax".
    return FindFirstSubkey(keyPath, [&](const std::string& name) { return Lowered(name).rfind(loweredPrefix, 0) == 0; });
}

std::string ReadRegistryText(const std::string& keyPath, const std::string& valueName) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    char buffer[kBufferSize];
    // size goes in as the room in the buffer and comes back as the bytes stored. A longer value
    // makes the query fail and gives an empty text.
    DWORD type = REG_SZ, size = kBufferSize;
    const LONG result = RegQueryValueExA(key, valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_SZ) return {};
    // A registry text may be stored without its closing zero, so the length is limited by the size
    // returned.
    return std::string(buffer, strnlen(buffer, size));
}

}  // namespace Quorvel
