#pragma once

#include <string>

namespace Quorvel {

// What a viewer prints for "-h" or "--help": its usage line and what it does, the command line both
// viewers read, and its own keys.
struct ProgramHelp {
    const char* usage;  // "usage: <program> ..." and a few lines on what the program does
    const char* keys;   // the keys and mouse the program answers, one a line
};

// When the command line asks for help, prints it on standard output and gives true: the program then
// ends, before it opens a display or a window. The arguments are the process's own (the program first).
bool PrintHelpWhenAsked(int argc, const char* const* argv, const ProgramHelp& help);

}  // namespace Quorvel
