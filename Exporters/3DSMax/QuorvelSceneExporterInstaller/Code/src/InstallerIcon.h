#pragma once

#include <wx/icon.h>

namespace Quorvel {

// The installer's window icon, kept as image data in the program.
wxIcon GetInstallerIcon();

}  // namespace Quorvel
