/*
 * Keeps a table of strings for each module instance and serves them through LoadStringA. A table
 * must be registered before its strings can be found, and registering again replaces the whole
 * table.
 */
#include "MaxSdk/StringTable.h"

#include <algorithm>
#include <cstring>

namespace {
std::map<HINSTANCE, std::map<UINT, std::string>>& Tables() {
    static std::map<HINSTANCE, std::map<UINT, std::string>> tables;
    return tables;
}
}  // namespace

int LoadStringA(HINSTANCE instance, UINT id, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    auto table = Tables().find(instance);
    if (table == Tables().end()) return 0;
    auto text = table->second.find(id);
    if (text == table->second.end()) return 0;
    // One byte is held back for the terminator: "Hello" into a buffer of 4 gives "Hel" and returns
    // 3.
    std::size_t length = std::min<std::size_t>(text->second.size(), std::size_t(size - 1));
    std::memcpy(buffer, text->second.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

namespace MaxSdk {

void RegisterStringTable(HINSTANCE instance, const std::map<UINT, std::string>& table) { Tables()[instance] = table; }

void UnregisterStringTable(HINSTANCE instance) { Tables().erase(instance); }

}  // namespace MaxSdk
