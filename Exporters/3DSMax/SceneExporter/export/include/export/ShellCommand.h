#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <utility>
#include <vector>

namespace Quorvel {

// A user's command line with variables, and the values they stand for.
using CommandVariables = std::vector<std::pair<wxString, wxString>>;

// Replaces every variable in one left-to-right pass, so an inserted value is never searched again.
// Each value becomes one literal shell word whatever it holds: single-quoted where the command does
// not quote it, escaped for the quotes the command itself puts around it.
wxString SubstituteCommandVariables(const wxString& command, const CommandVariables& variables);

// What a finished command gave.
struct ShellCommandResult {
    bool started = false;
    // The exit status, or 128 plus the signal that ended the command.
    int exitStatus = -1;
    wxArrayString output;
    wxArrayString errors;
};

// Runs the command through "/bin/sh -c" with no input and waits for it, collecting its output and
// error lines. Nothing else of the program runs meanwhile.
ShellCommandResult RunShellCommand(const wxString& command);

}  // namespace Quorvel
