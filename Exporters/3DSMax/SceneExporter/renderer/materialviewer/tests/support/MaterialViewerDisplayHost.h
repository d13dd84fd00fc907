#pragma once

#include <gtest/gtest.h>

#include "SceneViewDisplayHost.h"

namespace QuorvelTest {

// The views' display host with the material viewer registered before the renderer starts, as the
// plug-in registers it: the viewer's window and OGRE scene exist while a display runs.
// QUORVEL_FILE_ENVIRONMENT(new MaterialViewerDisplayEnvironment).
class MaterialViewerDisplayEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

private:
    SceneViewDisplayHost host;
};

}  // namespace QuorvelTest
