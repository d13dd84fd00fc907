#pragma once

namespace Quorvel {

// In a host with no person at it, the plug-in's message boxes go to the host's own (which prints
// them and takes the default answer) and its file dialogs are cancelled through the host; otherwise
// the real dialogs stay.
void InstallHostPrompts();

}  // namespace Quorvel
