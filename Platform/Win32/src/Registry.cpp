/*
 * Answers registry calls from an XML file that is parsed into a tree of keys and values. Opening
 * from HKEY_LOCAL_MACHINE fetches the current tree, which is cached until the file changes, and
 * walks it down to the wanted key; opening from a handle walks on in that handle's tree. The
 * enumeration and query calls need such a handle and read straight from its key, without touching
 * the file. RegCloseKey frees the handle, and a tree goes with its last holder.
 */
#include "Win32/Registry.h"

#include <sys/stat.h>
#include <tinyxml.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Files/XmlFile.h"
#include "Win32/MultiByteText.h"

// The tree an open key holds: named, not file-local, as the key's type (HKEY__) is the header's.
namespace RegistryFile {

struct RegistryValue {
    std::string name;
    DWORD type = REG_SZ;
    // What a query hands out: the element's text, with a NUL at the end for REG_SZ and
    // REG_EXPAND_SZ.
    std::string bytes;
};

struct RegistryKey {
    std::string name;
    std::vector<RegistryKey> subkeys;
    std::vector<RegistryValue> values;
};

using RegistryTree = std::shared_ptr<const RegistryKey>;

}  // namespace RegistryFile

namespace {

using RegistryFile::RegistryKey;
using RegistryFile::RegistryTree;
using RegistryFile::RegistryValue;

struct TypeName {
    const char* name;
    DWORD type;
};
const TypeName kTypeNames[] = {{"REG_NONE", REG_NONE},   {"REG_SZ", REG_SZ},       {"REG_EXPAND_SZ", REG_EXPAND_SZ},
                               {"REG_BINARY", REG_BINARY}, {"REG_DWORD", REG_DWORD}, {"REG_MULTI_SZ", REG_MULTI_SZ}};

bool SameName(const std::string& a, const char* b) {
    return _mbsicmp(reinterpret_cast<const unsigned char*>(a.c_str()), reinterpret_cast<const unsigned char*>(b)) == 0;
}

// Without a type the caller's preset stays. Type names must match in case, unlike key and value
// names.
bool ParseType(const char* text, DWORD& type) {
    if (!text) return true;  // REG_SZ
    for (const TypeName& entry : kTypeNames) {
        if (std::strcmp(entry.name, text) == 0) {
            type = entry.type;
            return true;
        }
    }
    return false;
}

// Fills the key from the element's children; false (with the reason) when the form is not kept.
bool ReadKey(const TiXmlElement& element, RegistryKey& key, std::string& problem) {
    for (const TiXmlElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
        const char* name = child->Attribute("name");
        if (!name) {
            problem = "an element without a name on line " + std::to_string(child->Row());
            return false;
        }
        if (child->ValueStr() == "key") {
            key.subkeys.push_back({name, {}, {}});
            // The reference to the last subkey holds during the recursion, because the deeper call
            // adds only to that subkey's own lists.
            if (!ReadKey(*child, key.subkeys.back(), problem)) return false;
        } else if (child->ValueStr() == "value") {
            RegistryValue value{name, REG_SZ, child->GetText() ? child->GetText() : ""};
            if (!ParseType(child->Attribute("type"), value.type)) {
                problem = "an unknown value type on line " + std::to_string(child->Row());
                return false;
            }
            // The NUL counts in the size a query reports: "/opt/host/" is 10 characters and gives
            // 11 bytes, an empty element gives 1.
            if (value.type == REG_SZ || value.type == REG_EXPAND_SZ) value.bytes.push_back('\0');
            key.values.push_back(std::move(value));
        } else {
            problem = "an unknown element <" + child->ValueStr() + "> on line " + std::to_string(child->Row());
            return false;
        }
    }
    return true;
}

RegistryTree LoadRegistry(const std::string& path) {
    auto root = std::make_shared<RegistryKey>();
    TiXmlDocument document;
    std::string problem;
    Quorvel::XmlReadFault fault;
    if (!Quorvel::ReadXmlFile(path, document, fault))
        problem = fault.message + " on line " + std::to_string(fault.line);
    else if (!document.RootElement() || document.RootElement()->ValueStr() != "registry")
        problem = "the root element is not <registry>";
    else
        ReadKey(*document.RootElement(), *root, problem);
    if (!problem.empty()) {
        std::cerr << "registry file " << path << " is not used: " << problem << "\n";
        // ReadKey may have filled part of the tree before it failed, so a fresh empty root is
        // returned in place of the partial one.
        return std::make_shared<RegistryKey>();
    }
    return root;
}

// The registry as the file holds it now; read again only when the file or the variable changed.
RegistryTree CurrentRegistry() {
    static std::string cachedPath;
    static struct timespec cachedTime {};
    // No file has size -1, so the first call with a usable file loads it.
    static off_t cachedSize = -1;
    static RegistryTree cached = std::make_shared<RegistryKey>();

    const char* variable = std::getenv("QUORVEL_REGISTRY");
    struct stat info;
    if (!variable || !*variable || stat(variable, &info) != 0 || !S_ISREG(info.st_mode))
        return std::make_shared<RegistryKey>();
    if (cachedPath != variable || cachedSize != info.st_size || cachedTime.tv_sec != info.st_mtim.tv_sec ||
        cachedTime.tv_nsec != info.st_mtim.tv_nsec) {
        // These are stored before loading and stay even when loading fails, so a bad file is
        // reported once per change and not on each open.
        cachedPath = variable;
        cachedTime = info.st_mtim;
        cachedSize = info.st_size;
        cached = LoadRegistry(cachedPath);
    }
    return cached;
}

// The first match in file order wins. The pointer leads into the key's tree and holds only while
// that tree lives.
const RegistryKey* FindSubkey(const RegistryKey& key, const std::string& name) {
    for (const RegistryKey& subkey : key.subkeys)
        if (SameName(subkey.name, name.c_str())) return &subkey;
    return nullptr;
}

bool IsPredefined(HKEY key) { return key == HKEY_LOCAL_MACHINE; }

}  // namespace

// An open key keeps the tree it was found in, so a changed file never pulls it away.
struct HKEY__ {
    RegistryTree tree;
    const RegistryKey* key;
};

LONG RegOpenKeyExA(HKEY key, const char* subKey, DWORD, REGSAM, HKEY* result) {
    if (!result) return ERROR_INVALID_HANDLE;
    *result = nullptr;
    RegistryTree tree;
    const RegistryKey* found = nullptr;
    // The predefined key is a number in pointer form and must be recognised before anything reads
    // through it.
    if (IsPredefined(key)) {
        tree = CurrentRegistry();
        found = tree.get();
    } else if (key) {
        tree = key->tree;
        found = key->key;
    } else {
        return ERROR_INVALID_HANDLE;
    }
    const std::string path = subKey ? subKey : "";
    std::size_t start = 0;
    while (found && start <= path.size()) {
        const std::size_t end = std::min(path.find('\\', start), path.size());
        // For "Software\Autodesk" (17 characters) the parts are 0 to 8 and 9 to 17, then start is
        // 18 and the loop ends. Empty parts are skipped, so an empty or null path opens the key
        // itself.
        if (end > start) found = FindSubkey(*found, path.substr(start, end - start));
        start = end + 1;
    }
    if (!found) return ERROR_FILE_NOT_FOUND;
    *result = new HKEY__{std::move(tree), found};
    return ERROR_SUCCESS;
}

LONG RegEnumKeyA(HKEY key, DWORD index, char* name, DWORD nameSize) {
    if (!key || IsPredefined(key)) return ERROR_INVALID_HANDLE;
    if (index >= key->key->subkeys.size()) return ERROR_NO_MORE_ITEMS;
    const std::string& subkey = key->key->subkeys[index].name;
    // "Autodesk" needs room for 9 characters; with less, nothing is written.
    if (!name || subkey.size() + 1 > nameSize) return ERROR_MORE_DATA;
    std::memcpy(name, subkey.c_str(), subkey.size() + 1);
    return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD*, DWORD* type, BYTE* data, DWORD* dataSize) {
    if (!key || IsPredefined(key)) return ERROR_INVALID_HANDLE;
    for (const RegistryValue& value : key->key->values) {
        if (!SameName(value.name, valueName ? valueName : "")) continue;
        if (type) *type = value.type;
        const DWORD needed = static_cast<DWORD>(value.bytes.size());
        if (!data) {
            if (dataSize) *dataSize = needed;
            return ERROR_SUCCESS;
        }
        if (!dataSize) return ERROR_INVALID_HANDLE;
        // A buffer that is too small is left untouched; the caller learns the needed size and can
        // ask again. The type has been set by then.
        if (*dataSize < needed) {
            *dataSize = needed;
            return ERROR_MORE_DATA;
        }
        std::memcpy(data, value.bytes.data(), needed);
        *dataSize = needed;
        return ERROR_SUCCESS;
    }
    return ERROR_FILE_NOT_FOUND;
}

LONG RegCloseKey(HKEY key) {
    if (IsPredefined(key)) return ERROR_SUCCESS;
    if (!key) return ERROR_INVALID_HANDLE;
    delete key;
    return ERROR_SUCCESS;
}
