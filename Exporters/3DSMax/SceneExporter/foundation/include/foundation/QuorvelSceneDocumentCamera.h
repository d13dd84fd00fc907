/*
 * Carries one camera's lens and clipping values in public members, to be filled in before Write
 * runs.
 */
#pragma once

#include "foundation/QuorvelSceneDocumentMovableObject.h"

namespace Quorvel {

// A camera ("camera"); angles in radians.
class QuorvelSceneDocument_Camera : public QuorvelSceneDocument_MovableObject {
public:
    using QuorvelSceneDocument_MovableObject::QuorvelSceneDocument_MovableObject;

    void Write(ExporterDocumentSet& documentSet) override;

    float fieldOfView = 0;  // vertical
    bool orthographic = false;
    // Near and far both start at 0, an empty depth range until they are set.
    float nearClipDistance = 0;
    float farClipDistance = 0;
    float orthographicWindowWidth = 50;
    float orthographicWindowHeight = 50;
};

}  // namespace Quorvel
