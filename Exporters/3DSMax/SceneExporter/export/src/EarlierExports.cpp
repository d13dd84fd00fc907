/*
 * Finds out which scene files and material scripts already in the export folders use a mesh or
 * define a material. The constructor does all the folder reading: it first notes the identities of
 * the export's own files, then reads the other scenes into meshUsers_ and the other scripts into
 * materialScripts_. MeshUsers and ScriptsDefining answer from those maps, and the latter also asks
 * OGRE about a material it has loaded. Files are compared by identity rather than by path
 * throughout.
 */
#include "export/EarlierExports.h"

#include <OgreArchive.h>
#include <OgreException.h>
#include <OgreMaterialManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreScriptCompiler.h>
#include <sys/stat.h>
#include <tinyxml.h>
#include <wx/dir.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <utility>

#include "Files/XmlFile.h"
#include "StaticPlugins/RegularFileFolders.h"
#include "foundation/FilePaths.h"
#include "foundation/StringConstants.h"

namespace Quorvel {

namespace {

// The file of a resource OGRE read from a folder; empty when it came from an archive.
wxString FolderFileOf(const std::string& group, const std::string& file) {
    // A failed lookup is treated like a resource that lies in no folder: the exception is dropped
    // and the result is empty.
    try {
        const Ogre::FileInfoListPtr records = Ogre::ResourceGroupManager::getSingleton().findResourceFileInfo(group, file);
        for (const Ogre::FileInfo& record : *records)
            if (record.archive && IsFolderArchiveType(record.archive->getType()))
                return JoinPath(wxString::FromUTF8(record.archive->getName()), wxString::FromUTF8(record.filename));
    } catch (const Ogre::Exception&) {
    }
    return wxString();
}

// Takes the tree of a script once OGRE has read it, and stops there: nothing is made, nothing is
// imported and no error is logged.
class MaterialNamesListener : public Ogre::ScriptCompilerListener {
public:
    explicit MaterialNamesListener(std::string source) : source_(std::move(source)) {}
    Ogre::ConcreteNodeListPtr importFile(Ogre::ScriptCompiler*, const Ogre::String&) override {
        // An empty list stands in for the imported script, so the compiler has nothing to load for
        // it.
        return std::make_shared<Ogre::ConcreteNodeList>();
    }
    bool postConversion(Ogre::ScriptCompiler*, const Ogre::AbstractNodeListPtr& nodes) override {
        for (const Ogre::AbstractNodePtr& node : *nodes) {
            // Only top-level objects whose file is the script's own source name count, so that
            // name must be the one handed to the compiler.
            if (node->type != Ogre::ANT_OBJECT || node->file != source_) continue;
            const auto& object = static_cast<const Ogre::ObjectAbstractNode&>(*node);
            // Abstract materials are only bases for others to inherit from and define no material
            // themselves.
            if (object.cls == "material" && !object.abstract && !object.name.empty())
                names.push_back(wxString::FromUTF8(object.name));
        }
        return false;
    }
    void handleError(Ogre::ScriptCompiler*, Ogre::uint32, const Ogre::String&, int, const Ogre::String&) override {}

    std::vector<wxString> names;

private:
    std::string source_;
};

}  // namespace

// The source name goes to both the listener and the compiler; if the two differed, the listener
// would skip every node.
std::vector<wxString> MaterialsDefinedBy(const std::string& script, const std::string& source) {
    MaterialNamesListener listener(source);
    Ogre::ScriptCompiler compiler;
    compiler.setListener(&listener);
    try {
        compiler.compile(script, source, Ogre::RGN_DEFAULT);
    } catch (const Ogre::Exception&) {
        // A script OGRE cannot read defines nothing.
    }
    return listener.names;
}

// Device and inode identify a file, and stat follows symbolic links, so two spellings of a path,
// or a link and its target, compare equal. On failure identity is left untouched.
bool EarlierExports::IdentityOf(const wxString& path, FileIdentity& identity) {
    struct stat status;
    if (stat(path.utf8_str().data(), &status) != 0) return false;
    identity = {status.st_dev, status.st_ino};
    return true;
}

EarlierExports::EarlierExports(const std::set<wxString>& sceneFolders, const std::set<wxString>& scriptFolders,
                               const std::vector<wxString>& ownFiles) {
    // Must come before the two ReadFiles calls, which skip whatever is in own_. An own file that
    // does not exist yet has no identity and needs no entry.
    for (const wxString& file : ownFiles) {
        FileIdentity identity;
        if (IdentityOf(file, identity)) own_.insert(identity);
    }
    ReadFiles(sceneFolders, "*.scene", &EarlierExports::ReadScene);
    ReadFiles(scriptFolders, "*.material", &EarlierExports::ReadScript);
}

void EarlierExports::ReadFiles(const std::set<wxString>& folders, const wxString& pattern,
                               void (EarlierExports::*reader)(const wxString&)) {
    // Keeps a file that is reachable through two of the folders from being read twice, which would
    // list its users or materials twice.
    std::set<FileIdentity> read;
    for (const wxString& folder : folders) {
        wxDir directory(folder);
        if (!directory.IsOpened()) continue;
        wxString name;
        for (bool more = directory.GetFirst(&name, pattern, wxDIR_FILES); more; more = directory.GetNext(&name)) {
            // Plain concatenation, so each folder has to end with a separator.
            const wxString path = folder + name;
            FileIdentity identity;
            // The order of the tests matters: identity is valid only once IdentityOf has
            // succeeded, and insert reports through second whether the file is new.
            if (IdentityOf(path, identity) && !own_.count(identity) && read.insert(identity).second) (this->*reader)(path);
        }
    }
}

const std::vector<EarlierExports::MeshUser>& EarlierExports::MeshUsers(const wxString& meshFile) const {
    // Static, so that the returned reference stays valid when no scene uses the mesh.
    static const std::vector<MeshUser> none;
    const auto found = meshUsers_.find(meshFile);
    return found == meshUsers_.end() ? none : found->second;
}

// Joins the scripts found in the folders with the one OGRE loaded the material from, which may lie
// elsewhere.
std::vector<wxString> EarlierExports::ScriptsDefining(const wxString& material) const {
    const auto found = materialScripts_.find(material);
    std::vector<wxString> scripts = found == materialScripts_.end() ? std::vector<wxString>() : found->second;
    Ogre::MaterialManager* materials = Ogre::MaterialManager::getSingletonPtr();
    const Ogre::MaterialPtr loaded =
        materials ? materials->getByName(material.utf8_string(), Ogre::RGN_AUTODETECT) : Ogre::MaterialPtr();
    // Placeholders and OGRE's own materials come from no script.
    if (!loaded || loaded->getOrigin().empty()) return scripts;
    wxString script = FolderFileOf(loaded->getGroup(), loaded->getOrigin());
    // A script that lies in no folder is listed by its bare origin. One that does is left out if
    // it is an own file or was read by ReadScript, since materialScripts_ already tells what that
    // file defines.
    FileIdentity identity;
    if (script.empty())
        script = wxString::FromUTF8(loaded->getOrigin());
    else if (IdentityOf(script, identity) && (own_.count(identity) || folderScripts_.count(identity)))
        return scripts;
    scripts.push_back(script);
    return scripts;
}

void EarlierExports::ReadScene(const wxString& path) {
    TiXmlDocument document;
    XmlReadFault fault;
    if (!ReadXmlFile(path.utf8_string(), document, fault)) return;
    const std::string name = SceneVocabulary::Name.utf8_string(), meshFile = SceneVocabulary::MeshFile.utf8_string();
    // An explicit stack replaces recursion, so entities are found at any depth. The root may be
    // null, which the check in the loop catches.
    std::vector<const TiXmlElement*> pending = {document.RootElement()};
    while (!pending.empty()) {
        const TiXmlElement* element = pending.back();
        pending.pop_back();
        if (!element) continue;
        // Only a named entity says whose mesh a file is.
        const char* entity = element->Attribute(name.c_str());
        const char* mesh = element->Attribute(meshFile.c_str());
        // The key is the mesh file text exactly as the scene writes it, so MeshUsers must be asked
        // with the same spelling.
        if (entity && mesh) meshUsers_[wxString::FromUTF8(mesh)].push_back({wxString::FromUTF8(entity), path});
        for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
            pending.push_back(child);
    }
}

void EarlierExports::ReadScript(const wxString& path) {
    FileIdentity identity;
    // Recorded even when the script turns out to define nothing, so that ScriptsDefining does not
    // bring the file back on the strength of what OGRE still holds in memory.
    if (IdentityOf(path, identity)) folderScripts_.insert(identity);
    std::ifstream file(path.utf8_string(), std::ios::binary);
    // A file that cannot be opened reads as an empty string and so adds no materials.
    const std::string script((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const wxString& material : MaterialsDefinedBy(script, path.utf8_string())) materialScripts_[material].push_back(path);
}

}  // namespace Quorvel
