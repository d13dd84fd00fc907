#pragma once

#include <wx/string.h>

#include <functional>
#include <map>
#include <string>

#include "settings/MaterialReference.h"

namespace Quorvel {

class QuorvelRenderTextureAccessor;

// The names one export gives the things of one kind. A thing keeps the name it asks for unless a
// different thing already has that name, or one that means the same (two mesh names that clean to one
// file name); then it gets the first free numbered suffix, as duplicate node names do, and a warning
// names both things. The same thing asked again gets the name it got first.
class ExportNameBook {
public:
    // The text two names must not share, e.g. the file a mesh name makes; empty means unusable.
    using Key = std::function<wxString(const wxString& name)>;
    // The name with a numbered suffix.
    using Numbered = std::function<wxString(const wxString& name, int number)>;

    // kind names the things in warnings ("mesh"); unusable is what a thing whose name gives an empty key
    // (a file name that is empty or hidden) is called instead.
    // Suffixes are "_<n>" at the end unless numbered says otherwise.
    ExportNameBook(wxString kind, wxString unusable, Key key, Numbered numbered = Numbered());

    // The name of the thing (an identity that stays the same through the export), described by
    // thingName in warnings.
    wxString Claim(const std::string& thing, const wxString& thingName, const wxString& wanted);
    // The name the thing was given, or empty when it has none yet.
    wxString Find(const std::string& thing) const;

private:
    bool IsFree(const wxString& name) const;

    wxString kind_;
    wxString unusable_;
    Key key_;
    Numbered numbered_;
    // Key of a given name -> the thing that has it and its description.
    std::map<wxString, std::pair<std::string, wxString>> takenKeys_;
    std::map<std::string, wxString> names_;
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

}  // namespace Quorvel
