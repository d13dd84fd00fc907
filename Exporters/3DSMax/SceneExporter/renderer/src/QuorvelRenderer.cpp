#include "renderer/QuorvelRenderer.h"

#include "foundation/LogScope.h"
#include "foundation/Logging.h"

namespace Quorvel {

QuorvelRenderer& QuorvelRenderer::GetInstance() {
    static QuorvelRenderer renderer;
    return renderer;
}

void QuorvelRenderer::PauseRenderer(const wxString& name) {
    LogScope scope("QuorvelRenderer::PauseRenderer(%s)", static_cast<const char*>(name.utf8_str()));
    LogMessage(LOG_DETAILED, "Render pause counter: %d", m_pauseCount);
    ++m_pauseCount;
}

void QuorvelRenderer::UnpauseRenderer(const wxString& name) {
    LogScope scope("QuorvelRenderer::UnpauseRenderer(%s)", static_cast<const char*>(name.utf8_str()));
    if (m_pauseCount > 0) --m_pauseCount;
    LogMessage(LOG_DETAILED, "Render pause counter: %d", m_pauseCount);
}

}  // namespace Quorvel
