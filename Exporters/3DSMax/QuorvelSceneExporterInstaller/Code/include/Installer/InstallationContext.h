#pragma once

#include <memory>
#include <string>
#include <vector>

class wxWindow;

namespace Quorvel {

// One node of a run's message tree: a step's outcome, or a group of them.
class InstallationMessage {
public:
    InstallationMessage(bool success, std::string text) : success(success), text(std::move(text)) {}

    // A leaf keeps its own success; a group becomes the AND of every child's, all children visited.
    bool ComputeSuccess();

    bool success;
    std::string text;
    std::vector<std::unique_ptr<InstallationMessage>> children;
};

using InstallationMessages = std::vector<std::unique_ptr<InstallationMessage>>;

struct OgreVersion {
    std::string displayName;
    std::string folderWord;
};

// The state of one run (or one check-box refresh): what the items need, and the tree of messages in
// which every file operation below records exactly one message.
class InstallationContext {
public:
    InstallationContext();
    InstallationContext(const InstallationContext&) = delete;
    InstallationContext& operator=(const InstallationContext&) = delete;

    void BeginGroup(const std::string& text);
    void EndGroup();
    InstallationMessage& AddMessage(bool success, const std::string& text);
    // A failure: "Failure: " and the text.
    void AddFailure(const std::string& text);

    // A plain copy over any existing file, whose read-only attribute is cleared first; never onto a
    // folder. The copy goes to a temporary file beside the target, renamed over it when complete.
    bool CopyFileLogged(const std::string& source, const std::string& target);
    // Replaces an existing target only when the source's product version is higher.
    bool CopyVersionedFile(const std::string& source, const std::string& target);
    // Removes the file; a missing one counts as success.
    bool DeleteFileLogged(const std::string& path);
    // Runs the program with its arguments (no shell) and waits for it; success when it ran and exited
    // with 0. The message shows each argument in double quotes.
    bool ExecuteCommand(const std::vector<std::string>& arguments);

    OgreVersion ogreVersion;
    std::string platform = "x64";
    // The host's program folder, ending in "/"; written by the plug-in items, read by every item.
    std::string targetDirectory;
    InstallationMessage root{true, ""};
    std::vector<InstallationMessage*> groupStack;
    int messageCount = 0;
    bool errorFlag = false;
    wxWindow* parentWindow = nullptr;
};

}  // namespace Quorvel
