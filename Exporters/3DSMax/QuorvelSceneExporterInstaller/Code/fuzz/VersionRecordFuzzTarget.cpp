// Feeds arbitrary bytes to the version-record reader as the contents of a file: the scan for a record,
// the block queries and FileVersionInfo's translation choice and string reads. Every input must end
// in a read record or "no record"; anything else is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzInputFile.h"
#include "Installer/FileVersionInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QuorvelTest::FuzzInputFile input("version", ".bin");
    const std::string& file = input.Write(data, size);

    // The user's language comes from the input too, so every translation rule is reached.
    const LANGID languages[] = {0x0409, 0x0809, 0x040C, 0x0407, 0x0000};
    Win32::SetUserDefaultLangID(languages[size % 5]);

    Quorvel::FileVersionInfo info;
    info.Reset();
    info.LoadFromFile(file);
    for (const std::string& text : info.strings) {
        if (text.find('\0') != std::string::npos) std::abort();  // strings end at their NUL
    }

    const std::string block = Win32::FindVersionBlock(std::string(reinterpret_cast<const char*>(data), size));
    if (!block.empty()) {
        std::vector<char> copy(block.begin(), block.end());
        for (const char* path : {"\\", "\\VarFileInfo\\Translation", "\\StringFileInfo\\040904B0\\ProductVersion",
                                 "\\StringFileInfo\\", "\\\\\\", "StringFileInfo\\x"}) {
            void* value = nullptr;
            UINT length = 0;
            if (VerQueryValueA(copy.data(), path, &value, &length)) {
                const char* at = static_cast<const char*>(value);
                if (at < copy.data() || at + length > copy.data() + copy.size()) std::abort();
            }
        }
    }
    return 0;
}
