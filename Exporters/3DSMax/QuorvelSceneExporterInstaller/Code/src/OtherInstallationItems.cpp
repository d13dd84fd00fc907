/*
 * Implements the items that are copied next to the host program besides the plug-in: the viewers,
 * the help file and the Cg libraries. Sources are relative paths, found from the working folder,
 * while targets are built on context.targetDirectory. The plug-in item must have set that folder
 * first, with its closing slash, because names are simply appended to it.
 */
#include <wx/filefn.h>

#include "Installer/FileVersionInfo.h"
#include "Installer/OtherInstallationItem.h"
#include "InstallerText.h"

namespace Quorvel {

namespace {

const char* const kViewerNames[] = {"QuorvelViewer", "QuorvelWinViewer"};
const char* const kHelpFileName = "QuorvelSceneExporter.htb";

bool FileExists(const std::string& path) { return wxFileExists(wxString::FromUTF8(path)); }
bool DirectoryExists(const std::string& path) { return wxDirExists(wxString::FromUTF8(path)); }

// "QuorvelViewer" gives "Viewers/QuorvelViewer/x64/QuorvelViewer".
std::string GetViewerSourcePath(const std::string& name) { return "Viewers/" + name + "/x64/" + name; }

}  // namespace

std::string InstallationItem_Viewers::GetName() const { return "Quorvel Viewers"; }

// The viewers are offered together or not at all: one missing source is enough to refuse the item.
bool InstallationItem_Viewers::CanInstall(InstallationContext&) {
    for (const char* name : kViewerNames)
        if (!FileExists(GetViewerSourcePath(name))) return false;
    return true;
}

void InstallationItem_Viewers::Install(InstallationContext& context) {
    for (const char* name : kViewerNames) context.CopyFileLogged(GetViewerSourcePath(name), context.targetDirectory + name);
}

void InstallationItem_Viewers::Uninstall(InstallationContext& context) {
    for (const char* name : kViewerNames) {
        const std::string program = context.targetDirectory + name;
        // For "QuorvelViewer" this removes the program, "QuorvelViewer.log" and
        // "QuorvelViewerSettings.xml".
        for (const char* suffix : {"", ".log", "Settings.xml"}) context.DeleteFileLogged(program + suffix);
    }
}

std::string InstallationItem_HelpFile::GetName() const { return "Help File"; }

bool InstallationItem_HelpFile::CanInstall(InstallationContext&) { return FileExists(kHelpFileName); }

void InstallationItem_HelpFile::Install(InstallationContext& context) {
    const std::string folder = context.targetDirectory + "help/";
    // The help folder belongs to the host and is not created here; without it the install records
    // a failure, whereas Uninstall passes over it without a message.
    if (DirectoryExists(folder))
        context.CopyFileLogged(kHelpFileName, folder + kHelpFileName);
    else
        context.AddFailure(FormatText("%s does not exist.", "3DS Max help directory"));
}

void InstallationItem_HelpFile::Uninstall(InstallationContext& context) {
    const std::string folder = context.targetDirectory + "help/";
    if (DirectoryExists(folder)) context.DeleteFileLogged(folder + kHelpFileName);
}

std::string InstallationItem_SomeCGFile::GetSourcePath() const { return "cg/x64/" + GetCgFileName(); }

std::string InstallationItem_SomeCGFile::GetName() const {
    FileVersionInfo version;
    // A library whose version cannot be read is still listed, by its file name alone.
    if (!version.LoadFromFile(GetSourcePath())) return GetCgFileName();
    return FormatText("%s (%s)", GetCgFileName().c_str(), version.GetString(FileVersionInfo::ProductVersion).c_str());
}

bool InstallationItem_SomeCGFile::CanInstall(InstallationContext&) { return FileExists(GetSourcePath()); }

void InstallationItem_SomeCGFile::Install(InstallationContext& context) {
    // The versioned copy replaces an older library only, so a newer one already beside the host
    // stays.
    context.CopyVersionedFile(GetSourcePath(), context.targetDirectory + GetCgFileName());
}

void InstallationItem_SomeCGFile::Uninstall(InstallationContext& context) {
    // The library is left in place on uninstall, and a message that counts as success says so.
    context.AddMessage(true, FormatText("Ignoring file '%s'.", (context.targetDirectory + GetCgFileName()).c_str()));
}

}  // namespace Quorvel
