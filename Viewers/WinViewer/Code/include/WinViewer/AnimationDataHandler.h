#pragma once

#include "WinViewer/PropertyGridDataHandler.h"

namespace Ogre {
class AnimationState;
}

namespace Quorvel {

// The "Animation Settings" page of a node animation or an entity's animation state.
class AnimationDataHandler : public PropertyGridDataHandler {
public:
    void AddProperties(wxPropertyGridManager* manager) override;
    void PropertyChanged(wxPropertyGridManager* manager, wxPropertyGridEvent& event) override;

    // Set by the frame before the page is shown.
    Ogre::AnimationState* animationState = nullptr;
};

}  // namespace Quorvel
