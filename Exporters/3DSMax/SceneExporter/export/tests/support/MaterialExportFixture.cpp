/*
 * Starts one headless OGRE before the suite's first test, registers the material handler factories
 * after it, and releases OGRE after the last test.
 */
#include "MaterialExportFixture.h"

#include "materials/MaterialExporterHandler.h"

namespace QuorvelTest {

std::unique_ptr<HeadlessOgre> MaterialExportSuite::ogre_;

void MaterialExportSuite::SetUpTestSuite() {
    ogre_ = std::make_unique<HeadlessOgre>();
    Quorvel::MaterialExporterHandlerFactory::RegisterFactories();
}

void MaterialExportSuite::TearDownTestSuite() { ogre_.reset(); }

}  // namespace QuorvelTest
