/*
 * Logs that a named tool dialog is not built yet.
 */
#include "plugin/ToolDialog.h"

#include "foundation/Logging.h"

namespace Quorvel {

void LogMissingToolDialog(const char* name) { LogMessage(LOG_NORMAL, "The %s dialog is not built yet.", name); }

}  // namespace Quorvel
