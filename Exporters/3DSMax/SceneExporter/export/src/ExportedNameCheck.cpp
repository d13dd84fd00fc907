/*
 * Gathers the meshes, materials and other resources that an export uses, and those it defines, and
 * logs the names nothing provides. Both can be added one by one or read from a written scene file.
 * Nothing is compared until Report runs, so uses and definitions may come in either order, but all
 * must be in before it. A second report takes the other side and lists defined meshes and
 * materials that also exist elsewhere.
 */
#include "export/ExportedNameCheck.h"

#include <tinyxml.h>

#include <map>
#include <vector>

#include "Files/XmlFile.h"
#include "foundation/Logging.h"
#include "foundation/StringConstants.h"

namespace Quorvel {

namespace {

// MATERIAL has no case of its own and takes the default.
const char* KindName(ExportedNameCheck::Kind kind) {
    switch (kind) {
    case ExportedNameCheck::MESH: return "mesh";
    case ExportedNameCheck::SKELETON: return "skeleton";
    case ExportedNameCheck::TEXTURE: return "texture";
    case ExportedNameCheck::RENDER_TEXTURE: return "render texture";
    default: return "material";
    }
}

// The nearest element from this one up that has a name, as "<element> '<name>'".
wxString UserOf(const TiXmlElement* element) {
    // The parent of the root element is the document, whose ToElement gives null, so the walk ends
    // there.
    for (; element; element = element->Parent() ? element->Parent()->ToElement() : nullptr)
        if (const char* name = element->Attribute(SceneVocabulary::Name.utf8_str().data()))
            return wxString::FromUTF8(element->Value()) + " '" + wxString::FromUTF8(name) + "'";
    return "the scene";
}

}  // namespace

// An empty name means that nothing is referred to, so it is not recorded and cannot be reported as
// missing.
void ExportedNameCheck::Use(Kind kind, const wxString& name, const wxString& user) {
    if (!name.empty()) uses_.emplace_back(kind, name, user);
}

void ExportedNameCheck::Define(Kind kind, const wxString& name) { defined_.insert({kind, name}); }

void ExportedNameCheck::ReadSceneFile(const wxString& path) {
    // Read as every file of ours is read: a large scene's tree is made and given back whole.
    TiXmlDocument document;
    XmlReadFault fault;
    // A file that cannot be read adds no uses and no definitions, and the fault is not passed on
    // to the caller.
    if (!ReadXmlFile(path.utf8_string(), document, fault)) return;
    const std::map<wxString, Kind> attributes = {{SceneVocabulary::MeshFile, MESH},
                                                 {SceneVocabulary::MaterialName, MATERIAL},
                                                 {SceneVocabulary::Material, MATERIAL},
                                                 {SceneVocabulary::ShadowCasterMaterial, MATERIAL},
                                                 {SceneVocabulary::ShadowReceiverMaterial, MATERIAL}};
    // The tree is walked with a list of its own instead of recursion, so deep nesting does not use
    // up the call stack. A document without a root puts a null here, which the loop skips.
    std::vector<const TiXmlElement*> pending = {document.RootElement()};
    while (!pending.empty()) {
        const TiXmlElement* element = pending.back();
        pending.pop_back();
        if (!element) continue;
        for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next()) {
            const auto known = attributes.find(wxString::FromUTF8(attribute->Name()));
            if (known != attributes.end()) Use(known->second, wxString::FromUTF8(attribute->Value()), UserOf(element));
        }
        // A render texture lists the materials that show it by name.
        if (element->ValueStr() == SceneVocabulary::Material.utf8_string() && element->Parent() &&
            std::string(element->Parent()->Value()) == SceneVocabulary::Materials.utf8_string())
            if (const char* name = element->Attribute(SceneVocabulary::Name.utf8_str().data()))
                Use(MATERIAL, wxString::FromUTF8(name), UserOf(element->Parent()->ToElement()));
        // A render texture is defined by the scene file itself, so materials or objects that use
        // it by name need no file for it.
        if (element->ValueStr() == SceneVocabulary::RenderTexture.utf8_string())
            if (const char* name = element->Attribute(SceneVocabulary::Name.utf8_str().data()))
                Define(RENDER_TEXTURE, wxString::FromUTF8(name));
        for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
            pending.push_back(child);
    }
}

// Returns the number of distinct missing uses. Kinds outside the checked set are passed over
// without a message.
int ExportedNameCheck::Report(const std::set<Kind>& checked, const Finder& found) const {
    std::set<std::tuple<Kind, wxString, wxString>> reported;
    for (const auto& use : uses_) {
        const auto& [kind, name, user] = use;
        // The whole triple is compared: one missing material used by two objects gives two
        // messages, while the same object naming it twice gives one.
        if (!checked.count(kind) || defined_.count({kind, name}) || reported.count(use)) continue;
        // The finder is asked last, only for names the export does not define. With an empty
        // finder those names all count as missing.
        if (found && found(kind, name)) continue;
        reported.insert(use);
        LogMessage(0, "The %s '%s' that %s uses is not defined by the export nor found among the resource locations",
                   KindName(kind), name.utf8_str().data(), user.utf8_str().data());
    }
    return static_cast<int>(reported.size());
}

// Counts clashes, not names: a material that two other scripts define adds 2. Only meshes and
// materials are looked up.
int ExportedNameCheck::ReportDefinedElsewhere(const Elsewhere& elsewhere) const {
    int count = 0;
    for (const auto& [kind, name] : defined_) {
        if (kind != MESH && kind != MATERIAL) continue;
        for (const wxString& other : elsewhere(kind, name)) {
            ++count;
            if (kind == MESH)
                LogMessage(0, "The mesh '%s' that the export wrote replaces the one that %s uses", name.utf8_str().data(),
                           other.utf8_str().data());
            else
                LogMessage(0, "The material '%s' that the export defines is also defined by the script %s: OGRE refuses "
                           "the one it reads second", name.utf8_str().data(), other.utf8_str().data());
        }
    }
    return count;
}

}  // namespace Quorvel
