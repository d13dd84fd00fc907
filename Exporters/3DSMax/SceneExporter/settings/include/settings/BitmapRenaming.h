#pragma once

#include <wx/string.h>

#include <string>
#include <utility>
#include <vector>

namespace Quorvel {

class QuorvelSceneSettingsAccessorBase;

// The scene's bitmap renaming, read once for naming many bitmaps: a file name is renamed by the first
// name pair that matches it ignoring case, else by the first matching extension pair, and the bitmap
// prefix goes before it.
class BitmapRenaming {
public:
    explicit BitmapRenaming(const QuorvelSceneSettingsAccessorBase& scene);

    wxString Renamed(const wxString& fileName) const;
    // The same in UTF-8.
    std::string RenamedUtf8(const std::string& fileName) const;

private:
    using Pairs = std::vector<std::pair<wxString, wxString>>;

    wxString prefix_;
    std::string prefixUtf8_;
    // Without pairs, a name of plain ASCII is only prefixed: no wide text needs making.
    bool prefixOnly_ = false;
    Pairs names_;
    Pairs extensions_;
};

}  // namespace Quorvel
