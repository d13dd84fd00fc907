#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport/TemporaryFolder.h"
#include "UserPrompts/UserPrompts.h"

namespace QuorvelTest {

// wxWidgets started for the whole test program as the installer starts it, with an active event loop
// (synchronous wxExecute waits in one).
class WxApplication : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
};

// A machine with host installations, made in a temporary folder:
// - the working folder (current while the machine exists) with the installer's package: plug-ins for
//   Max2011 (both OGRE versions) and Max2010 (Ogre 1.7.x only), both viewers, the three Cg libraries
//   (with version records) and the help book;
// - two hosts with "plugins/", "help/" and a "3dsmax" script: plain 2011, in a folder whose name holds
//   quotes and shell characters, and Design 2010;
// - a registry file naming them, with keys stored in other case, and a 2009 version key without a
//   "MAX" subkey.
class InstallerMachine {
public:
    InstallerMachine();
    ~InstallerMachine();
    InstallerMachine(const InstallerMachine&) = delete;
    InstallerMachine& operator=(const InstallerMachine&) = delete;

    std::string Work(const std::string& relative = "") const { return folder.File("work/" + relative); }
    // Host program folders, ending in "/".
    std::string Host2011() const;
    std::string Design2010() const;
    // Rewrites the registry with these install directories ("" leaves a host out).
    void WriteRegistry(const std::string& max2011, const std::string& design2010) const;
    // The host's "3dsmax": records whether the marker was there, deletes it or not, exits with the code.
    void SetHostProgram(const std::string& host, int exitCode, bool deletesMarker) const;
    // One line per start of the host's program: "marker" or "no marker".
    std::vector<std::string> HostRuns(const std::string& host) const;
    // The package file and its text, as written.
    std::string Package(const std::string& relative) const { return ReadFile(Work(relative)); }

    static const char* const kHost2011Name;

private:
    TemporaryFolder folder;
    std::string previousFolder;
};

// Answers every message box with one answer and keeps what was asked.
class AnsweredMessages {
public:
    explicit AnsweredMessages(int answer = wxOK);
    ~AnsweredMessages();
    const std::vector<Quorvel::MessagePrompt::Request>& Shown() const { return shown; }

private:
    std::vector<Quorvel::MessagePrompt::Request> shown;
};

bool IsExecutable(const std::string& path);

}  // namespace QuorvelTest
