#pragma once

#include <vector>

#include "MaxSdk/Color.h"
#include "MaxSdk/Point3.h"

// What the renderer hands a material or map for one sample. The stand-in renders nothing, so it keeps
// only the output that a material's shading writes.
class ShadeOutput {
public:
    ULONG flags = 0;
    Color c;
    Color t;
    float ior = 1.0f;
    int gbufId = 0;
    // The render elements' values for the sample.
    std::vector<AColor> elementVals;
    void Reset() {
        flags = 0;
        c = Color(0.0f, 0.0f, 0.0f);
        t = Color(0.0f, 0.0f, 0.0f);
        ior = 1.0f;
        gbufId = 0;
        for (AColor& value : elementVals) value = AColor(0.0f, 0.0f, 0.0f, 0.0f);
    }
};

class ShadeContext {
public:
    virtual ~ShadeContext() = default;
    ShadeOutput out;
};
