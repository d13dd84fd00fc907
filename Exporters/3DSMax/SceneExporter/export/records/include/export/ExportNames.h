#pragma once

#include <wx/string.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "settings/MaterialReference.h"

namespace Quorvel {

class QuorvelRenderTextureAccessor;

// The names one export gives the things of one kind. A thing keeps the name it asks for unless a
// different thing already has that name, or one that means the same (two mesh names that clean to one
// file name); then it gets the first free numbered suffix, as duplicate node names do, and a warning
// names both things. A name whose files would be longer than a file name may be is cut short, with a
// warning. The same thing asked again gets the name it got first.
class ExportNameBook {
public:
    // The text two names must not share, e.g. the file a mesh name makes; empty means unusable.
    using Key = std::function<wxString(const wxString& name)>;
    // The longest file name a name makes (a mesh name its text mesh file); null for names that make
    // no file.
    using LongestFile = std::function<wxString(const wxString& name)>;
    // Where a numbered suffix goes: at the end, or before the extension of a file name (rock_1.png).
    enum class Suffix { AtEnd, BeforeExtension };

    // kind names the things in warnings ("mesh"); unusable is what a thing whose name gives an empty key
    // (a file name that is empty or hidden) is called instead.
    ExportNameBook(wxString kind, wxString unusable, Key key, LongestFile longest = LongestFile(),
                   Suffix suffix = Suffix::AtEnd);

    // The name of the thing (an identity that stays the same through the export), described by
    // thingName in warnings; a warning about its name is logged the first time it is claimed.
    wxString Claim(const std::string& thing, const wxString& thingName, const wxString& wanted);
    // Settles the thing's name as Claim would, in the order things are reserved, and keeps its
    // warnings until it is claimed: names settled over a whole scene speak only of what is exported.
    void Reserve(const std::string& thing, const wxString& thingName, const wxString& wanted);
    // A name that no thing gets (a name OGRE defines itself), held by what the holder describes.
    void Withhold(const wxString& name, const wxString& holder);
    // The name the thing was given, or empty when it has none yet.
    wxString Find(const std::string& thing) const;

private:
    struct Given {
        wxString name;
        // Not yet logged.
        std::vector<wxString> warnings;
    };

    Given& Settle(const std::string& thing, const wxString& thingName, const wxString& wanted);
    bool IsFree(const wxString& name) const;
    bool Fits(const wxString& name) const;
    // The name with the suffix, its part before the suffix cut short until its files fit.
    wxString Fitted(const wxString& name, const wxString& suffix) const;

    wxString kind_;
    wxString unusable_;
    Key key_;
    LongestFile longest_;
    Suffix suffix_;
    // Key of a given name -> the thing that has it and its description.
    std::map<wxString, std::pair<std::string, wxString>> takenKeys_;
    std::map<std::string, Given> names_;
};

// Every naming book of one export: every written file and every OGRE resource a name of its own.
struct ExportNames {
    ExportNames();

    ExportNameBook materials;
    // Mesh names, apart by the binary and text file names they make.
    ExportNameBook meshes;
    ExportNameBook skeletons;
    ExportNameBook renderTextures;
    // The file names copied bitmaps get in the bitmap folder, by source path.
    ExportNameBook bitmaps;
};

// An identity of one or two objects for a name book.
std::string NamedThing(const void* first, const void* second = nullptr);

// The name of the render texture map: prefix + its name without spaces and colons, claimed in the book.
wxString ClaimRenderTextureName(ExportNameBook& book, const QuorvelRenderTextureAccessor& renderTexture,
                                const wxString& prefix);

// The exported name of the material (MakeExportedName), claimed in the book: every stage that names the
// material (meshes, scene, scripts) gets the same name, and two materials never get one name.
wxString ClaimMaterialName(ExportNameBook& book, const wxString& prefix, const MaterialReference& reference,
                           const wxString& fallback, bool includeParent);
// The same name reserved (ExportNameBook::Reserve).
void ReserveMaterialName(ExportNameBook& book, const wxString& prefix, const MaterialReference& reference,
                         const wxString& fallback, bool includeParent);

// The materials OGRE defines when it starts, which a script cannot define again.
const std::vector<wxString>& OgresOwnMaterialNames();

}  // namespace Quorvel
