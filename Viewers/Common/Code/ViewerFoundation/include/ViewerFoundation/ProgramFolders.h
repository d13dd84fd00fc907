#pragma once

#include <string>

namespace Quorvel {

// Where a viewer keeps the files it writes beside itself (its log, its engine settings, its window
// layout): beside the program when that folder is writable, else in the user's folders, which are
// created when missing. Each folder ends with "/".
class ProgramFolders {
public:
    // The program's folder, else $XDG_STATE_HOME/Quorvel/ (by default ~/.local/state/Quorvel/).
    static std::string LogFolder();
    // The program's folder, else $XDG_CONFIG_HOME/Quorvel/ (by default ~/.config/Quorvel/).
    static std::string SettingsFolder();
    // One line for the log and the program's output when the files are not beside the program;
    // empty when they are.
    static std::string DescribeFallback();
};

}  // namespace Quorvel
