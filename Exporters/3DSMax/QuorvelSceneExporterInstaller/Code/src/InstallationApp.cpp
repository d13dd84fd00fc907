/*
 * Runs the whole installer as a modal dialog inside OnInit, before OnRun is reached.
 */
#include "Installer/InstallationApp.h"

#include "Installer/InstallationDialog.h"

namespace Quorvel {

bool InstallationApp::OnInit() {
    QuorvelInstallationDialog dialog;
    dialog.ShowModal();
    return true;
}

int InstallationApp::OnRun() { return 0; }

}  // namespace Quorvel
