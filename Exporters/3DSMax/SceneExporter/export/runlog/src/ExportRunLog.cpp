/*
 * Decides once, at construction, whether the run is logged, and keeps that answer with the start
 * time. Finished uses both, so a listener added midway gets no closing line without its opening
 * one, while the renderer's log is flushed either way.
 */
#include "export/ExportRunLog.h"

#include "dialogs/TimeFormatting.h"
#include "foundation/LogListener.h"
#include "foundation/Logging.h"
#include "renderer/QuorvelRenderer.h"

namespace Quorvel {

ExportRunLog::ExportRunLog() : logging(AnyLogListenerTakes(LOG_NORMAL)), start(wxDateTime::UNow())
{
    if (logging)
        LogMessage(LOG_NORMAL, "Started export on %s", FormatDateTime(start).utf8_str().data());
}

void ExportRunLog::Finished() const
{
    if (logging) {
        const wxDateTime end = wxDateTime::UNow();
        LogMessage(LOG_NORMAL, "Finished export on %s. Total time: %s", FormatDateTime(end).utf8_str().data(),
                   FormatElapsedTime(end.Subtract(start).GetMilliseconds()).utf8_str().data());
    }
    // Whoever reads the log after an export finds all of it.
    QuorvelRenderer::GetInstance().FlushLog();
}

}  // namespace Quorvel
