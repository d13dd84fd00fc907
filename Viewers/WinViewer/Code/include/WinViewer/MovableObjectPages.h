#pragma once

#include "WinViewer/PropertyGridDataHandler.h"

namespace Quorvel {

// The pages of the three movable object types that have one; each shows the object handed to SetObject.

// "Entity Settings".
class EntityDataHandler : public MovableObjectDataHandler {
public:
    void AddProperties(wxPropertyGridManager* manager) override;
    void PropertyChanged(wxPropertyGridManager* manager, wxPropertyGridEvent& event) override;
};

// "Light Settings".
class LightDataHandler : public MovableObjectDataHandler {
public:
    void AddProperties(wxPropertyGridManager* manager) override;
    void PropertyChanged(wxPropertyGridManager* manager, wxPropertyGridEvent& event) override;
};

// "Camera Settings".
class CameraDataHandler : public MovableObjectDataHandler {
public:
    void AddProperties(wxPropertyGridManager* manager) override;
    void PropertyChanged(wxPropertyGridManager* manager, wxPropertyGridEvent& event) override;
};

}  // namespace Quorvel
