#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>
#include <utility>
#include <vector>

namespace Quorvel {

// A user's command line with variables, and the values they stand for.
using CommandVariables = std::vector<std::pair<wxString, wxString>>;

// The environment variable that carries a variable's value to the shell: "QUORVEL_ExportDir" for
// "$(ExportDir)".
wxString GetCommandVariableEnvironmentName(const wxString& variable);

// Replaces every variable in one left-to-right pass by a reference to its environment variable,
// written for the quoting around it (bare, single or double quotes, inside "$(...)" or backquotes),
// so the shell takes the value as one literal word and no text of it ever becomes shell syntax.
wxString SubstituteCommandVariables(const wxString& command, const CommandVariables& variables);

// What a finished command gave.
struct ShellCommandResult {
    bool started = false;
    // The exit status, or 128 plus the signal that ended the command.
    int exitStatus = -1;
    wxArrayString output;
    wxArrayString errors;
};

// What the caller is told while a command runs: the lines each stream wrote since the last time
// (either list may be empty), and every few milliseconds that the command still runs.
struct ShellCommandWatch {
    std::function<void(const wxArrayString& output, const wxArrayString& errors)> lines;
    std::function<void()> waiting;
};

// Runs the command through "/bin/sh -c" with no input and every variable's value in its environment
// variable, and waits for the shell alone: a job it leaves in the background goes on running and
// holds nothing of ours. The output and error lines are those written until the shell ended; they
// reach the watch as they come, and the watch is called meanwhile.
ShellCommandResult RunShellCommand(const wxString& command, const CommandVariables& variables = {},
                                   const ShellCommandWatch& watch = {});

}  // namespace Quorvel
