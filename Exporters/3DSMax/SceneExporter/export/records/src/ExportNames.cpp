#include "export/ExportNames.h"

#include <cstdio>

#include "export/ExportNaming.h"
#include "foundation/Logging.h"
#include "settings/QuorvelTextureUnitAccessors.h"

namespace Quorvel {

namespace {

wxString NumberedAtEnd(const wxString& name, int number) { return wxString::Format("%s_%d", name, number); }

// A file name keeps its extension last: rock.png, rock_1.png.
wxString NumberedBeforeExtension(const wxString& name, int number) {
    const int dot = name.Find('.', true);
    if (dot == wxNOT_FOUND || dot == 0) return NumberedAtEnd(name, number);
    return NumberedAtEnd(name.Left(dot), number) + name.Mid(dot);
}

wxString Itself(const wxString& name) { return name; }

// OGRE's file system archive skips hidden files: a file name beginning with "." is no usable one.
wxString Visible(const wxString& fileName) { return fileName.StartsWith(".") ? wxString() : fileName; }

}  // namespace

ExportNameBook::ExportNameBook(wxString kind, wxString unusable, Key key, Numbered numbered)
    : kind_(std::move(kind)), unusable_(std::move(unusable)), key_(std::move(key)),
      numbered_(numbered ? std::move(numbered) : Numbered(NumberedAtEnd)) {}

bool ExportNameBook::IsFree(const wxString& name) const { return takenKeys_.count(key_(name)) == 0; }

wxString ExportNameBook::Claim(const std::string& thing, const wxString& thingName, const wxString& wanted) {
    const auto known = names_.find(thing);
    if (known != names_.end()) return known->second;
    wxString base = wanted;
    if (key_(wanted).empty()) {
        base = unusable_;
        LogMessage(0, "The %s name '%s' of %s makes no usable name: it is written as '%s'", kind_.utf8_str().data(),
                   wanted.utf8_str().data(), thingName.utf8_str().data(), base.utf8_str().data());
    }
    wxString name = base;
    for (int suffix = 1; !IsFree(name); ++suffix) name = numbered_(base, suffix);
    if (name != base) {
        const wxString& other = takenKeys_.at(key_(base)).second;
        LogMessage(0, "The %s name '%s' of %s meets that of %s: it is written as '%s'", kind_.utf8_str().data(),
                   base.utf8_str().data(), thingName.utf8_str().data(), other.utf8_str().data(), name.utf8_str().data());
    }
    takenKeys_[key_(name)] = {thing, thingName};
    names_[thing] = name;
    return name;
}

wxString ExportNameBook::Find(const std::string& thing) const {
    const auto known = names_.find(thing);
    return known == names_.end() ? wxString() : known->second;
}

ExportNames::ExportNames()
    : materials("material", "Material", Itself),
      meshes("mesh", "Mesh", [](const wxString& name) { return Visible(MakeMeshFileName(name, false)); }),
      skeletons("skeleton", "Skeleton", [](const wxString& name) { return Visible(MakeSkeletonFileName(name, false)); }),
      renderTextures("render texture", "RenderTexture", Itself),
      bitmaps("bitmap", "Bitmap.png", Visible, NumberedBeforeExtension) {}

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

wxString ClaimMaterialName(ExportNameBook& book, const wxString& prefix, const MaterialReference& reference,
                           const wxString& fallback, bool includeParent) {
    // The identity that decides the name: a slot's parent only when the name holds it.
    const MaterialReference resolved(includeParent ? reference.parent : nullptr,
                                     ResolveXRefMaterial(reference.material));
    const wxString description = resolved.material ? "material '" + resolved.GetName() + "'" : wxString("no material");
    return book.Claim(NamedThing(resolved.parent, resolved.material), description,
                      MakeExportedName(prefix, resolved, fallback, includeParent));
}

}  // namespace Quorvel
