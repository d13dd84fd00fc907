/*
 * Carries out the copies, deletions and program runs of an installation and records their outcomes
 * in a message tree. BeginGroup and EndGroup move the top of groupStack, and AddMessage appends to
 * the group found there. A group's own success is not updated as messages arrive, so
 * ComputeSuccess must run on the tree before it is read, while errorFlag is raised at once.
 * CopyVersionedFile only decides whether a copy is due and leaves the work and its message to
 * CopyFileLogged.
 */
#include "Installer/InstallationContext.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "Installer/FileVersionInfo.h"
#include "InstallerText.h"
#include "Win32/FileAttributes.h"

namespace Quorvel {

namespace {

// Clears only the read-only attribute; false when the target is a folder or stays read-only.
bool PrepareCopyTarget(const std::string& target) {
    const DWORD attributes = GetFileAttributesA(target.c_str());
    // Unreadable attributes usually mean that there is no target yet; any other cause is left for
    // the copy itself to run into.
    if (attributes == INVALID_FILE_ATTRIBUTES) return true;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return false;
    // Attributes 0x21, read-only and archive, become 0x20, so the other bits survive.
    if (attributes & FILE_ATTRIBUTE_READONLY) return SetFileAttributesA(target.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
    return true;
}

// The existing target stays in place until the new content is complete, so a copy that breaks off
// does not leave it half written. Using the target's own folder keeps the rename within one
// folder.
bool CopyThroughTemporaryFile(const std::string& source, const std::string& target) {
    const wxFileName targetName(Wide(target));
    // wxWidgets creates the file to reserve its unique name, which is why the copy below must be
    // allowed to overwrite.
    const wxString temporary = wxFileName::CreateTempFileName(targetName.GetPathWithSep() + ".quorvel-copy");
    if (temporary.empty()) return false;
    if (wxCopyFile(Wide(source), temporary, true) && wxRenameFile(temporary, Wide(target), true)) return true;
    // Reached when either the copy or the rename failed, so no temporary file is left behind on
    // purpose.
    wxRemoveFile(temporary);
    return false;
}

}  // namespace

// A group without children is treated as a leaf and keeps the true that BeginGroup gave it.
bool InstallationMessage::ComputeSuccess() {
    if (children.empty()) return success;
    success = true;
    // The call stands before the && so that an earlier failure cannot short-circuit it; otherwise
    // later subgroups would keep an outdated success.
    for (auto& child : children) success = child->ComputeSuccess() && success;
    return success;
}

// The stack points into this very object, so a copied context would point at the root of another
// one.
InstallationContext::InstallationContext() { groupStack.push_back(&root); }

void InstallationContext::BeginGroup(const std::string& text) {
    InstallationMessage* group = groupStack.back();
    group->children.push_back(std::make_unique<InstallationMessage>(true, text));
    // The pointer stays valid while the parent gains more children, because growing the vector
    // moves the unique_ptrs and not the messages.
    groupStack.push_back(group->children.back().get());
}

void InstallationContext::EndGroup() {
    // The root is never popped, so a surplus EndGroup has no effect and groupStack.back() remains
    // valid.
    if (groupStack.size() > 1) groupStack.pop_back();
}

InstallationMessage& InstallationContext::AddMessage(bool success, const std::string& text) {
    InstallationMessage* group = groupStack.back();
    group->children.push_back(std::make_unique<InstallationMessage>(success, text));
    // Only messages added here are counted; groups are not.
    ++messageCount;
    if (!success) errorFlag = true;
    return *group->children.back();
}

void InstallationContext::AddFailure(const std::string& text) { AddMessage(false, "Failure: " + text); }

bool InstallationContext::CopyFileLogged(const std::string& source, const std::string& target) {
    wxLogNull quiet;  // the outcome is recorded here, not in wxWidgets' log window
    if (PrepareCopyTarget(target) && CopyThroughTemporaryFile(source, target)) {
        AddMessage(true, FormatText("Copied '%s' to '%s'.", source.c_str(), target.c_str()));
        return true;
    }
    AddFailure(FormatText("Could not copy file '%s'.", source.c_str()));
    return false;
}

bool InstallationContext::CopyVersionedFile(const std::string& source, const std::string& target) {
    FileVersionInfo sourceVersion;
    if (!sourceVersion.LoadFromFile(source)) {
        AddFailure(FormatText("Could not copy versioned file '%s'. Unable to get version info.'", source.c_str()));
        return false;
    }
    if (wxFileExists(Wide(target))) {
        FileVersionInfo targetVersion;
        // An existing file whose version cannot be read is kept and reported as a failure, not
        // overwritten on a guess.
        if (!targetVersion.LoadFromFile(target)) {
            AddFailure(FormatText("Could not copy versioned file '%s'. Unable to get version info for existing file '%s'",
                                  source.c_str(), target.c_str()));
            return false;
        }
        const std::string& sourceText = sourceVersion.GetString(FileVersionInfo::ProductVersion);
        const std::string& targetText = targetVersion.GetString(FileVersionInfo::ProductVersion);
        // Every version is at least an empty one, so a source without a version never replaces a file.
        const int order = CompareProductVersions(targetText, sourceText);
        // With "3.1" installed and "3.0" in the package the order is 1: the file is kept, and the
        // skip counts as success.
        if (order >= 0) {
            AddMessage(true, FormatText("Skipped copying '%s (version %s)' to '%s (version %s)'. The existing file is %s.",
                                        source.c_str(), sourceText.c_str(), target.c_str(), targetText.c_str(),
                                        order == 0 ? "the same" : "newer"));
            return true;
        }
    }
    return CopyFileLogged(source, target);
}

bool InstallationContext::DeleteFileLogged(const std::string& path) {
    wxLogNull quiet;
    if (!wxFileExists(Wide(path))) {
        AddMessage(true, FormatText("File '%s' does not exist and was not deleted.", path.c_str()));
        return true;
    }
    if (wxRemoveFile(Wide(path))) {
        AddMessage(true, FormatText("Deleted file '%s'.", path.c_str()));
        return true;
    }
    AddFailure(FormatText("Could not delete file '%s'.", path.c_str()));
    return false;
}

// The quoted text is built only for the message; the program receives the separate arguments, so
// spaces in a path need no quoting here.
bool InstallationContext::ExecuteCommand(const std::vector<std::string>& arguments) {
    std::string command;
    std::vector<wxString> wide;
    for (const std::string& argument : arguments) {
        command += (command.empty() ? "\"" : " \"") + argument + "\"";
        wide.push_back(Wide(argument));
    }
    std::vector<const wchar_t*> argv;
    // These pointers borrow from the strings in wide, so they are taken only once it has stopped
    // growing, and it must outlive the call.
    for (const wxString& argument : wide) argv.push_back(argument.wc_str());
    // wxExecute gets no count and finds the end of the list by this null.
    argv.push_back(nullptr);
    // Stays -1 for an empty argument list, which is then reported as a failure like a program that
    // could not be started.
    long exitCode = -1;
    if (!arguments.empty()) {
        wxLogNull quiet;
        exitCode = wxExecute(argv.data(), wxEXEC_SYNC);
    }
    if (exitCode != 0) {
        AddFailure(FormatText("Could not execute command: %s", command.c_str()));
        return false;
    }
    AddMessage(true, FormatText("Executed command: %s", command.c_str()));
    return true;
}

}  // namespace Quorvel
