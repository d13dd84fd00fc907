/*
 * Presents a single render window, which may be null, as a sequence that hands it out at most once
 * per Start.
 */
#include "SceneLoader/QuorvelRenderWindowIterator.h"

namespace Quorvel {

bool QuorvelOneRenderWindow::Start()
{
    current_ = window_ != nullptr;
    return current_;
}

Ogre::RenderWindow* QuorvelOneRenderWindow::GetCurrent()
{
    if (!current_)
        return nullptr;
    current_ = false;
    return window_;
}

bool QuorvelOneRenderWindow::MoveNext()
{
    current_ = false;
    return false;
}

}  // namespace Quorvel
