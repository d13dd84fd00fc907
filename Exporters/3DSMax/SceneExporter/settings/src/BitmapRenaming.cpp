/*
 * Works out the name a bitmap gets in the export from rename rules read once out of the scene
 * settings. The constructor copies the prefix and both pair lists, so an existing object does not
 * follow later changes to the settings. Whole-name pairs are tried before extension pairs, and the
 * prefix goes in front of whatever results.
 */
#include "settings/BitmapRenaming.h"

#include "foundation/FilePaths.h"
#include "foundation/TextConversions.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace Quorvel {

BitmapRenaming::BitmapRenaming(const QuorvelSceneSettingsAccessorBase& scene)
    : prefix_(scene.GetBitmapPrefix()), prefixUtf8_(prefix_.utf8_string()) {
    wxString from, to;
    for (int i = 0; i < scene.GetRenameBitmapsFromCount(); ++i) {
        scene.GetRenameBitmapsFrom(i, from, to);
        names_.emplace_back(from, to);
    }
    for (int i = 0; i < scene.GetRenameBitmapExtensionsFromCount(); ++i) {
        scene.GetRenameBitmapExtensionsFrom(i, from, to);
        extensions_.emplace_back(from, to);
    }
    // A prefix that does not come back whole from UTF-8 is left to the wide path.
    prefixOnly_ = names_.empty() && extensions_.empty() && wxString::FromUTF8(prefixUtf8_) == prefix_;
}

wxString BitmapRenaming::Renamed(const wxString& fileName) const {
    wxString renamed;
    // A matching pair that renames to nothing leaves the name to the pairs after it.
    for (auto pair = names_.begin(); pair != names_.end() && renamed.empty(); ++pair)
        if (pair->first.IsSameAs(fileName, false)) renamed = pair->second;
    if (renamed.empty() && !extensions_.empty()) {
        wxString extension = GetFileExtension(fileName);
        // A name without an extension is looked up as ".", so a pair can be aimed at such names.
        if (extension.empty()) extension = ".";
        for (const auto& pair : extensions_) {
            if (pair.first.IsSameAs(extension, false)) {
                // The dot is added here, so the pair gives its new extension without one: "dds"
                // turns rock.tga into rock.dds.
                renamed = GetFileNameWithoutExtension(fileName) + "." + pair.second;
                break;
            }
        }
    }
    return prefix_ + (renamed.empty() ? fileName : renamed);
}

// ASCII text has the same bytes in UTF-8, so with no pairs to try the conversion can be skipped.
std::string BitmapRenaming::RenamedUtf8(const std::string& fileName) const {
    if (prefixOnly_ && IsAscii(fileName)) return prefixUtf8_ + fileName;
    return Renamed(wxString::FromUTF8(fileName)).utf8_string();
}

}  // namespace Quorvel
