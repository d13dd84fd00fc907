/*
 * Finds each supported 3DS Max through the registry and installs the exporter plug-in into it or
 * removes it. The version classes at the end supply only names and a version number, and the
 * shared base turns these into a registry key, a package folder and the checks behind the dialog's
 * boxes. Install and Uninstall both begin with FindTargetDirectory, which leaves the host folder
 * in the context for the items that run afterwards. Uninstalling also needs the host to be started
 * once, so that the plug-in can take itself out.
 */
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <filesystem>

#include "Installer/PluginInstallationItem.h"
#include "Installer/RegistryLookups.h"
#include "InstallerText.h"
#include "UserPrompts/UserPrompts.h"

namespace Quorvel {

namespace {

const char* const kPluginFileName = "QuorvelSceneExporter.gup";
const char* const kUninstallMarker = "Quorvel-Uninstall.txt";
const char* const kHostProgram = "3dsmax";

// Resolves links and dot parts as far as the path exists, so that two spellings of one folder
// compare equal. On an error the library returns an empty path, and the text is then used as
// given.
std::string Canonical(const std::string& path) {
    std::error_code ignored;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ignored);
    return canonical.empty() ? path : canonical.lexically_normal().string();
}

// The size test keeps "/" itself, which the root check relies on: "/opt/max/" becomes "/opt/max",
// but "/" stays.
std::string WithoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

// Returns an empty text for a folder that may be used, otherwise a clause that callers place after
// "is not used: ".
std::string InstallDirectoryProblem(const std::string& directory, const std::string& workingFolder) {
    // Must come first, as front() may not be called on an empty string.
    if (directory.empty()) return "it is empty";
    if (directory.front() != '/') return "it is relative";
    const std::string canonical = WithoutTrailingSeparators(Canonical(directory));
    // Tested on the resolved path, so "/opt/.." is recognised as the root too.
    if (canonical == "/") return "it is the filesystem root";
    if (canonical == WithoutTrailingSeparators(Canonical(workingFolder))) return "it is the installer's working folder";
    return {};
}

// Builds the key step by step. For the plain 2010 edition it is "Software\Autodesk\", the subkey
// matching "3dsMax", then "\12.0" and the first subkey below that whose name starts with "MAX".
// False means that a subkey or the value is absent or empty; whether the folder exists is left to
// the callers.
bool InstallationItem_3DSMaxPlugin::FindInstallDir(std::string& directory) const {
    directory.clear();
    const std::string autodesk = "Software\\Autodesk\\";
    const std::string product = FindRegistrySubkey(autodesk, plainEdition ? "3dsMax" : "3dsMaxDesign");
    if (product.empty()) return false;
    std::string key = autodesk + product + "\\" + std::to_string(GetMaxVersion()) + ".0";
    if (GetMaxVersion() >= 9) {
        const std::string language = FindRegistrySubkeyByPrefix(key, "MAX");
        if (language.empty()) return false;
        key += "\\" + language;
    }
    directory = ReadRegistryText(key, "Installdir");
    return !directory.empty();
}

bool InstallationItem_3DSMaxPlugin::FindTargetDirectory(InstallationContext& context) const {
    // Cleared first, so that after a failure the folder of the previously handled host is not left
    // in the context.
    context.targetDirectory.clear();
    std::string directory;
    if (!FindInstallDir(directory) || !wxDirExists(Wide(directory))) {
        context.AddFailure(FormatText("Could not find the installation directory of %s.", GetName().displayName.c_str()));
        return false;
    }
    const std::string problem = InstallDirectoryProblem(directory, wxGetCwd().ToStdString(wxConvUTF8));
    if (!problem.empty()) {
        context.AddFailure(FormatText("The installation directory '%s' of %s is not used: %s.", directory.c_str(),
                                      GetName().displayName.c_str(), problem.c_str()));
        return false;
    }
    // The later code joins names without a separator, so "/opt/max" becomes "/opt/max/". The
    // problem check has already ruled out an empty text, which back() could not take.
    if (directory.back() != '/') directory += '/';
    context.targetDirectory = directory;
    return true;
}

// Both editions of a year have the same package key and so share one package folder.
std::string InstallationItem_3DSMaxPlugin::GetPackageFolder(const InstallationContext& context) const {
    return "Exporters/" + FormatText("%s-%s-%s", GetName().packageKey.c_str(), context.ogreVersion.folderWord.c_str(),
                                     context.platform.c_str());
}

bool InstallationItem_3DSMaxPlugin::CanInstall(InstallationContext& context) {
    std::string directory;
    const std::string folder = GetPackageFolder(context);
    // The order matters: FindInstallDir fills the directory that the next test reads.
    return FindInstallDir(directory) && wxDirExists(Wide(directory)) && wxDirExists(Wide(folder)) &&
           wxFileExists(Wide(folder + "/" + kPluginFileName)) && GetInstallProblem(context).empty();
}

// An empty result means no more than that there is nothing to explain. A host that is not
// installed also gives an empty text, so CanInstall tests for the folder itself.
std::string InstallationItem_3DSMaxPlugin::GetInstallProblem(InstallationContext&) {
    std::string directory;
    if (!FindInstallDir(directory) || !wxDirExists(Wide(directory))) return {};
    std::string problem = InstallDirectoryProblem(directory, wxGetCwd().ToStdString(wxConvUTF8));
    if (!problem.empty()) return "its folder " + directory + " is not used: " + problem;
    if (directory.back() != '/') directory += '/';
    const wxString plugins = Wide(directory + "plugins/");
    if (!wxDirExists(plugins)) return "its folder " + directory + " has no plugins folder";
    if (!wxFileName::IsDirWritable(plugins)) return "its plugins folder " + directory + "plugins/ cannot be written";
    return {};
}

void InstallationItem_3DSMaxPlugin::Install(InstallationContext& context) {
    if (!FindTargetDirectory(context)) return;
    // A reference into the context, valid while the context lives and following any change to its
    // target folder.
    const std::string& target = context.targetDirectory;
    if (wxDirExists(Wide(target + "plugins/")))
        context.CopyFileLogged(GetPackageFolder(context) + "/" + kPluginFileName, target + "plugins/" + kPluginFileName);
    else
        context.AddFailure(FormatText("%s does not exist.", "3DS Max plugins directory"));
    // Logs of earlier plug-in versions go without a message.
    for (const char* oldLog : {"Quorvel-Ogre.log", "Quorvel.log"}) {
        if (wxFileExists(Wide(target + oldLog))) wxRemoveFile(Wide(target + oldLog));
    }
}

// Runs in a fixed order: ask the user, write the marker, start the host, remove the marker, delete
// the files. A refusal, a marker that cannot be written or a failed start ends it before any
// plug-in file is deleted.
void InstallationItem_3DSMaxPlugin::Uninstall(InstallationContext& context) {
    if (!FindTargetDirectory(context)) return;
    const std::string& target = context.targetDirectory;
    if (!wxDirExists(Wide(target + "plugins/"))) return;
    // The pointer outlives this statement because GetName returns a reference and not a copy.
    const char* name = GetName().displayName.c_str();
    const int answer = MessagePrompt::Show(
        context.parentWindow,
        Wide(FormatText("%s will be started as part of the uninstall process.\n\nAfter %s starts, close it.", name, name)),
        "Quorvel Uninstaller", wxOK | wxCANCEL | wxICON_INFORMATION | wxCENTRE);
    if (answer != wxOK) {
        context.AddFailure(FormatText("You must allow %s to be started.", name));
        return;
    }
    // The plug-in, loaded when the host starts, finds the marker and takes itself out of the host.
    const std::string marker = target + kUninstallMarker;
    {
        // Keeps wxWidgets from showing its own error, since the failure is recorded in the
        // context. The block also closes the file before the host starts.
        wxLogNull quiet;
        wxFile file;
        if (!file.Create(Wide(marker), true)) {
            context.AddFailure(FormatText("Could not create the uninstall marker '%s'.", marker.c_str()));
            return;
        }
    }
    if (!context.ExecuteCommand({target + kHostProgram})) return;
    {
        wxLogNull quiet;
        // The marker may already be gone when the host has ended, so it is looked for before it is
        // removed.
        if (wxFileExists(Wide(marker)))
            wxRemoveFile(Wide(marker));
        else if (wxDirExists(Wide(marker)))
            wxRmdir(Wide(marker));  // only when empty: a folder with contents is not ours
    }
    for (const char* file : {"plugins/QuorvelSceneExporter.gup", "QuorvelSceneExporter.log", "QuorvelSceneExporterDebug.log",
                             "QuorvelSceneExporterGlobalSettings.xml"})
        context.DeleteFileLogged(target + file);
}

namespace {

// Stands in for the second edition of the versions that have only one.
const PluginInstallationItem::Name kNoEdition{"", ""};

}  // namespace

const PluginInstallationItem::Name& InstallationItem_3DSMax9::GetName() const {
    static const Name plain{"3DS Max 9", "Max9"};
    return SelectName(plain, kNoEdition);
}
int InstallationItem_3DSMax9::GetMaxVersion() const { return 9; }

const PluginInstallationItem::Name& InstallationItem_3DSMax2008::GetName() const {
    static const Name plain{"3DS Max 2008", "Max2008"};
    return SelectName(plain, kNoEdition);
}
// The number used in the registry key, not the year: 10 leads to the subkey "10.0", and later
// years count on from there up to 13 for 2011.
int InstallationItem_3DSMax2008::GetMaxVersion() const { return 10; }

const PluginInstallationItem::Name& InstallationItem_3DSMax2009::GetName() const {
    static const Name plain{"3DS Max 2009", "Max2009"}, design{"3DS Max Design 2009", "Max2009"};
    return SelectName(plain, design);
}
int InstallationItem_3DSMax2009::GetMaxVersion() const { return 11; }

const PluginInstallationItem::Name& InstallationItem_3DSMax2010::GetName() const {
    static const Name plain{"3DS Max 2010", "Max2010"}, design{"3DS Max Design 2010", "Max2010"};
    return SelectName(plain, design);
}
int InstallationItem_3DSMax2010::GetMaxVersion() const { return 12; }

const PluginInstallationItem::Name& InstallationItem_3DSMax2011::GetName() const {
    static const Name plain{"3DS Max 2011", "Max2011"}, design{"3DS Max Design 2011", "Max2011"};
    return SelectName(plain, design);
}
int InstallationItem_3DSMax2011::GetMaxVersion() const { return 13; }

}  // namespace Quorvel
