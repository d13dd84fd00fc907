#include "export/ExportInProgress.h"

namespace Quorvel {

namespace {
// Read and written on the host's user-interface thread only.
bool exportInProgress = false;
}  // namespace

ExportInProgress::ExportInProgress() : previous_(exportInProgress)
{
    exportInProgress = true;
}

ExportInProgress::~ExportInProgress()
{
    exportInProgress = previous_;
}

bool ExportInProgress::IsSet()
{
    return exportInProgress;
}

}  // namespace Quorvel
