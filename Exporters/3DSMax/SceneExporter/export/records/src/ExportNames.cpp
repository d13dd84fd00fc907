/*
 * Hands out the names that one export gives its things and settles clashes between them. Claim and
 * Reserve both go through Settle, which makes a wanted name usable, short enough and unique, then
 * stores it under the thing's identity. Two maps carry the state: one from a name's key to its
 * holder, one from a thing to its name and unlogged warnings. Since the first to settle keeps the
 * plain name, the order of calls decides who gets a suffix. The free functions at the end build
 * the identities and wanted names for render textures and materials.
 */
#include "export/ExportNames.h"

#include <cstdio>
#include <utility>

#include "Files/FileNameLimit.h"
#include "export/ExportNaming.h"
#include "foundation/Logging.h"
#include "settings/QuorvelTextureUnitAccessors.h"

namespace Quorvel {

namespace {

wxString Itself(const wxString& name) { return name; }

// OGRE's file system archive skips hidden files: a file name beginning with "." is no usable one.
wxString Visible(const wxString& fileName) { return fileName.StartsWith(".") ? wxString() : fileName; }

// OGRE 1.12's material manager makes these when it starts; a script that defines one of them is
// refused there, and every later material of the script with it.
const std::vector<wxString> OgreMaterials = {"BaseWhite", "BaseWhiteNoLighting", "DefaultSettings"};

std::string Utf8(const wxString& text) { return text.utf8_string(); }

}  // namespace

ExportNameBook::ExportNameBook(wxString kind, wxString unusable, Key key, LongestFile longest, Suffix suffix)
    : kind_(std::move(kind)), unusable_(std::move(unusable)), key_(std::move(key)), longest_(std::move(longest)),
      suffix_(suffix) {}

bool ExportNameBook::IsFree(const wxString& name) const { return takenKeys_.count(key_(name)) == 0; }

// The length is counted in UTF-8 bytes, so a name with accented letters reaches the limit with
// fewer characters. A book without a longest-file function has no limit.
bool ExportNameBook::Fits(const wxString& name) const {
    return !longest_ || longest_(name).utf8_str().length() <= LongestFileName;
}

// Only the stem is shortened, one character at a time; suffix and extension stay whole, so a
// numbered name keeps its number. With BeforeExtension, "rock.png" and "_1" give "rock_1.png".
wxString ExportNameBook::Fitted(const wxString& name, const wxString& suffix) const {
    const int dot = suffix_ == Suffix::BeforeExtension ? name.Find('.', true) : wxNOT_FOUND;
    // A dot in first place starts no extension, as the stem would be empty.
    const bool hasExtension = dot != wxNOT_FOUND && dot > 0;
    wxString stem = hasExtension ? name.Left(dot) : name;
    const wxString extension = hasExtension ? name.Mid(dot) : wxString();
    while (!Fits(stem + suffix + extension) && !stem.empty()) stem.RemoveLast();
    return stem + suffix + extension;
}

// The order matters: the replacement for an unusable name can itself be taken, and cutting can
// make two long names equal, so the search for a free name comes last. In the bitmap book ".png"
// becomes "Bitmap.png", and a second such file "Bitmap_1.png".
ExportNameBook::Given& ExportNameBook::Settle(const std::string& thing, const wxString& thingName,
                                              const wxString& wanted) {
    Given given;
    wxString base = wanted;
    if (key_(base).empty()) {
        base = unusable_;
        given.warnings.push_back(wxString::Format("The %s name '%s' of %s makes no usable name: it is written as '%s'",
                                                  kind_, wanted, thingName, base));
    }
    if (!Fits(base)) {
        const wxString whole = base;
        base = Fitted(whole, wxString());
        given.warnings.push_back(wxString::Format(
            "The %s name '%s' of %s is too long for a file name: it is written as '%s'", kind_, whole, thingName, base));
    }
    given.name = base;
    // Each try starts again from the base, giving "rock_1" then "rock_2", not "rock_1_2".
    for (int suffix = 1; !IsFree(given.name); ++suffix) given.name = Fitted(base, wxString::Format("_%d", suffix));
    // A changed name means the base's key was taken, so the lookup of its holder below cannot
    // fail.
    if (given.name != base)
        given.warnings.push_back(wxString::Format("The %s name '%s' of %s meets that of %s: it is written as '%s'",
                                                  kind_, base, thingName, takenKeys_.at(key_(base)).second,
                                                  given.name));
    takenKeys_[key_(given.name)] = {thing, thingName};
    return names_[thing] = std::move(given);
}

// For a thing already settled, the description and wanted name passed here are ignored. Clearing
// the warnings after logging keeps later claims silent.
wxString ExportNameBook::Claim(const std::string& thing, const wxString& thingName, const wxString& wanted) {
    const auto known = names_.find(thing);
    Given& given = known != names_.end() ? known->second : Settle(thing, thingName, wanted);
    for (const wxString& warning : given.warnings) LogMessage(0, "%s", Utf8(warning).c_str());
    given.warnings.clear();
    return given.name;
}

void ExportNameBook::Reserve(const std::string& thing, const wxString& thingName, const wxString& wanted) {
    if (!names_.count(thing)) Settle(thing, thingName, wanted);
}

// The holder gets no entry among the named things, so Find never returns this name. It must run
// before things are settled: a name already given stays with its thing.
void ExportNameBook::Withhold(const wxString& name, const wxString& holder) {
    takenKeys_.emplace(key_(name), std::make_pair(std::string(), holder));
}

wxString ExportNameBook::Find(const std::string& thing) const {
    const auto known = names_.find(thing);
    return known == names_.end() ? wxString() : known->second.name;
}

// Meshes and skeletons are compared by their binary file name but measured by their text one. With
// the names withheld below, a material called "BaseWhite" is exported as "BaseWhite_1".
ExportNames::ExportNames()
    : materials("material", "Material", Itself),
      meshes("mesh", "Mesh", [](const wxString& name) { return Visible(MakeMeshFileName(name, false)); },
             [](const wxString& name) { return MakeMeshFileName(name, true); }),
      skeletons("skeleton", "Skeleton", [](const wxString& name) { return Visible(MakeSkeletonFileName(name, false)); },
                [](const wxString& name) { return MakeSkeletonFileName(name, true); }),
      renderTextures("render texture", "RenderTexture", Itself),
      bitmaps("bitmap", "Bitmap.png", Visible, Itself, ExportNameBook::Suffix::BeforeExtension) {
    for (const wxString& name : OgreMaterials) materials.Withhold(name, "OGRE's own material");
}

const std::vector<wxString>& OgresOwnMaterialNames() { return OgreMaterials; }

// The identity is made of addresses, so the objects must stay alive while the book is in use; a
// new object at a reused address would get the old one's name.
std::string NamedThing(const void* first, const void* second) {
    char text[64];
    std::snprintf(text, sizeof text, "%p/%p", first, second);
    return text;
}

wxString ClaimRenderTextureName(ExportNameBook& book, const QuorvelRenderTextureAccessor& renderTexture,
                                const wxString& prefix) {
    return book.Claim(NamedThing(renderTexture.renderTexture), "render texture '" + renderTexture.GetName() + "'",
                      MakeMaterialBaseName(prefix, renderTexture));
}

namespace {

// The identity, description and wanted name of a material in the material book.
struct NamedMaterial {
    std::string thing;
    wxString description;
    wxString wanted;
};

// An XRef material and its source resolve to one identity and so share one name. Without parents,
// every reference lacking a material is also one identity, and the first fallback settled stands
// for them all.
NamedMaterial MaterialToName(const wxString& prefix, const MaterialReference& reference, const wxString& fallback,
                             bool includeParent) {
    // The identity that decides the name: a slot's parent only when the name holds it.
    const MaterialReference resolved(includeParent ? reference.parent : nullptr,
                                     ResolveXRefMaterial(reference.material));
    return {NamedThing(resolved.parent, resolved.material),
            resolved.material ? "material '" + resolved.GetName() + "'" : wxString("no material"),
            MakeExportedName(prefix, resolved, fallback, includeParent)};
}

}  // namespace

wxString ClaimMaterialName(ExportNameBook& book, const wxString& prefix, const MaterialReference& reference,
                           const wxString& fallback, bool includeParent) {
    const NamedMaterial named = MaterialToName(prefix, reference, fallback, includeParent);
    return book.Claim(named.thing, named.description, named.wanted);
}

void ReserveMaterialName(ExportNameBook& book, const wxString& prefix, const MaterialReference& reference,
                         const wxString& fallback, bool includeParent) {
    const NamedMaterial named = MaterialToName(prefix, reference, fallback, includeParent);
    book.Reserve(named.thing, named.description, named.wanted);
}

}  // namespace Quorvel
