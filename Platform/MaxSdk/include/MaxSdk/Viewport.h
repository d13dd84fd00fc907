#pragma once

#include <string>

#include "MaxSdk/MaxTypes.h"

// A viewport's graphics window: here only the description of the display driver it draws with.
class GraphicsWindow {
public:
    const TCHAR* getDriverString() const { return driver_.c_str(); }
    void SetDriverString(const std::string& driver) { driver_ = driver; }

private:
    std::string driver_;
};

// One viewport of the host's main window.
class INode;

class ViewExp {
public:
    GraphicsWindow* getGW() { return &window_; }
    // The node nearest the viewer of the last hit test, or null.
    INode* GetClosestHit() const { return closestHit_; }
    void SetClosestHit(INode* node) { closestHit_ = node; }

private:
    GraphicsWindow window_;
    INode* closestHit_ = nullptr;
};
