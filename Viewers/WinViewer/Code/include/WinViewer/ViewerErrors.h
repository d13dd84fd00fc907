#pragma once

namespace Quorvel {

// Caption of every error box the windowed viewer shows.
constexpr const char* ErrorCaption = "Quorvel WinViewer Error";

}  // namespace Quorvel
