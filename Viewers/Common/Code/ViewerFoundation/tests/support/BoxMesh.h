#pragma once

#include "TestSupport/TemporaryFolder.h"

#include <string>

namespace QuorvelTest {

// Writes into the folder a cube mesh of the given edge length (scene units, centred on the origin) with the sample's
// material "Sample/Crate", through OGRE's own converter, so the viewers' tests can show meshes of any
// size. False when the converter failed.
bool WriteBoxMesh(const TemporaryFolder& folder, const std::string& name, double edgeLength);

}  // namespace QuorvelTest
