#include "renderer/ScopedRendererPause.h"

#include "foundation/LogScope.h"
#include "foundation/Logging.h"

namespace Quorvel {

namespace {
// Used on the host's user-interface thread only.
int pauseCount = 0;
RendererPauseTarget* pauseTarget = nullptr;
}  // namespace

ScopedRendererPause::ScopedRendererPause(const wxString& name) : name_(name)
{
    LogScope scope("QuorvelRenderer::PauseRenderer(%s)", name_.utf8_str().data());
    LogMessage(LOG_DETAILED, "Render pause counter: %d", pauseCount);
    ++pauseCount;
    if (pauseTarget)
        pauseTarget->StopRendering();
}

ScopedRendererPause::~ScopedRendererPause()
{
    LogScope scope("QuorvelRenderer::UnpauseRenderer(%s)", name_.utf8_str().data());
    if (pauseCount > 0)
        --pauseCount;
    LogMessage(LOG_DETAILED, "Render pause counter: %d", pauseCount);
    if (pauseCount == 0 && pauseTarget)
        pauseTarget->ResumeRendering();
}

int ScopedRendererPause::GetPauseCount()
{
    return pauseCount;
}

void ScopedRendererPause::SetTarget(RendererPauseTarget* target)
{
    pauseTarget = target;
}

}  // namespace Quorvel
