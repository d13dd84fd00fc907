/*
 * Keeps the renderer paused while an object of this class lives, unpausing it in the destructor
 * under the name it was paused with.
 */
#include "renderer/ScopedRendererPause.h"

#include "renderer/QuorvelRenderer.h"

namespace Quorvel {

ScopedRendererPause::ScopedRendererPause(const wxString& name) : name_(name)
{
    QuorvelRenderer::GetInstance().PauseRenderer(name_);
}

ScopedRendererPause::~ScopedRendererPause()
{
    QuorvelRenderer::GetInstance().UnpauseRenderer(name_);
}

int ScopedRendererPause::GetPauseCount()
{
    return QuorvelRenderer::GetInstance().GetPauseCount();
}

}  // namespace Quorvel
