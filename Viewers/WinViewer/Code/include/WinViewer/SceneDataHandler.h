#pragma once

#include "WinViewer/PropertyGridDataHandler.h"

namespace Quorvel {

// The "Scene Settings" page: viewer-wide values kept by the application, picked up by the scene window at
// its next update.
class SceneDataHandler : public PropertyGridDataHandler {
public:
    void AddProperties(wxPropertyGridManager* manager) override;
    void PropertyChanged(wxPropertyGridManager* manager, wxPropertyGridEvent& event) override;
};

}  // namespace Quorvel
