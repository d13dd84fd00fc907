#pragma once

#include <string>
#include <vector>

#include "Win32/VersionRecords.h"

namespace Quorvel {

// The version resource of a file: its fixed information and twelve named strings.
class FileVersionInfo {
public:
    enum StringValue {
        CompanyName,
        FileDescription,
        FileVersion,
        InternalName,
        LegalCopyright,
        OriginalFileName,
        ProductName,
        ProductVersion,
        Comments,
        LegalTrademarks,
        PrivateBuild,
        SpecialBuild,
        StringValueCount
    };
    // The resource's names of the strings, in the order above.
    static const char* const kStringNames[StringValueCount];

    FileVersionInfo();
    virtual ~FileVersionInfo() = default;
    // Zeroes the fixed information and empties the strings.
    virtual void Reset();

    // Reads the resource of the given size (from GetFileVersionInfoSizeA). Strings the resource lacks
    // keep their value; false only when the resource cannot be read.
    bool Load(const std::string& fileName, DWORD handle, DWORD size);
    // The size query and Load together; false when the file carries no version resource.
    bool LoadFromFile(const std::string& fileName);

    const std::string& GetString(StringValue value) const { return strings[value]; }

    VS_FIXEDFILEINFO fixedInfo;
    std::string strings[StringValueCount];
};

struct Translation {
    WORD language;
    WORD codePage;
};

// The index of the translation whose strings are read for a user of the language: the first rule
// that any entry meets wins (same language, same primary language, neutral, primary neutral, English
// without sublanguage, any English, else the first). 0 for an empty list.
std::size_t ChooseTranslation(const std::vector<Translation>& translations, LANGID userLanguage);

// Compares product versions as numbers, part by part at ".", a missing part counting as 0; text after
// a part's digits compares as bytes. <0, 0 or >0.
int CompareProductVersions(const std::string& a, const std::string& b);

}  // namespace Quorvel
