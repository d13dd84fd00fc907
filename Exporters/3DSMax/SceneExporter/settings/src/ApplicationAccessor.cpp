#include "settings/ApplicationAccessor.h"

#include "MaxSdk/HostDirectories.h"
#include "foundation/FilePaths.h"

namespace Quorvel {

namespace {
// The host's directory query ids.
constexpr int MaxProgramDirectoryId = 20;
constexpr int MaxProjectDirectoryId = 32;

wxString HostDirectory(int directoryId) {
    return AddTrailingSeparator(wxString::FromUTF8(MaxSdk::GetHostDirectory(directoryId)));
}
}  // namespace

wxString ApplicationAccessor::GetMaxDirectory() { return HostDirectory(MaxProgramDirectoryId); }

wxString ApplicationAccessor::GetMaxDirectoryPath() { return GetMaxDirectory(); }

wxString ApplicationAccessor::GetProjectDirectory() { return HostDirectory(MaxProjectDirectoryId); }

}  // namespace Quorvel
