#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

namespace Quorvel {

// The image formats a file dialog offers: the keys (file extensions) of the image codecs OGRE has
// registered, in ascending key order, without the formats the plug-in does not offer. Keys are
// compared with the left-out list as they are registered, before anything changes their case.
std::vector<std::string> OfferedImageFormats();

// The file dialog wildcard for the formats: "All Image Files|*.BMP;*.PNG|BMP Files (*.BMP)|*.BMP|...".
// No formats give "All Image Files|".
wxString MakeImageFileFilter(const std::vector<std::string>& formats);

// The wildcard of the formats offered when it is first asked for, kept unchanged for the rest of the
// process, even across renderer restarts.
const wxString& BuildImageFileFilter();

}  // namespace Quorvel
