#pragma once

#include <wx/string.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Quorvel {

// The scenes and material scripts that other exports left in the folders an export writes to: which
// entities of those scenes use each mesh file, and which scripts there or among OGRE's resource
// locations define each material. The export's own files do not count, nor hidden ones.
class EarlierExports {
public:
    // An entity of an earlier scene that uses a mesh file.
    struct MeshUser {
        wxString entity;
        wxString scene;
    };

    // Reads the ".scene" files of the scene folders and the ".material" files of the script folders (each
    // ending in a separator), apart from the files of the export itself.
    EarlierExports(const std::set<wxString>& sceneFolders, const std::set<wxString>& scriptFolders,
                   const std::vector<wxString>& ownFiles);

    const std::vector<MeshUser>& MeshUsers(const wxString& meshFile) const;
    // The paths of the scripts that define the material: those of the folders, then the one OGRE read
    // it from among the resource locations.
    std::vector<wxString> ScriptsDefining(const wxString& material) const;

private:
    // A file by its device and node, so that two spellings of one path are one file.
    using FileIdentity = std::pair<unsigned long long, unsigned long long>;
    static bool IdentityOf(const wxString& path, FileIdentity& identity);

    // Calls the reader with each file of the pattern in the folders, each file once.
    void ReadFiles(const std::set<wxString>& folders, const wxString& pattern, void (EarlierExports::*reader)(const wxString&));
    void ReadScene(const wxString& path);
    void ReadScript(const wxString& path);

    std::set<FileIdentity> own_;
    // The scripts of the folders, read or not.
    std::set<FileIdentity> folderScripts_;
    std::map<wxString, std::vector<MeshUser>> meshUsers_;
    std::map<wxString, std::vector<wxString>> materialScripts_;
};

// The materials a script defines (not its abstract ones), as OGRE's script compiler reads it; the source
// names the script in OGRE's messages. Nothing is created in OGRE.
std::vector<wxString> MaterialsDefinedBy(const std::string& script, const std::string& source);

}  // namespace Quorvel
