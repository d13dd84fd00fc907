/*
 * Creates OGRE before registering the factories, and nulls the static pointer after deleting it,
 * so no dangling pointer outlasts the suite.
 */
#include "MaterialConversionSuite.h"

#include "TestSupport/HeadlessOgre.h"
#include "materials/MaterialExporterHandler.h"

namespace QuorvelTest {

HeadlessOgre* MaterialConversionSuite::ogre = nullptr;

void MaterialConversionSuite::SetUpTestSuite()
{
    ogre = new HeadlessOgre();
    Quorvel::MaterialExporterHandlerFactory::RegisterFactories();
}

void MaterialConversionSuite::TearDownTestSuite()
{
    delete ogre;
    ogre = nullptr;
}

}  // namespace QuorvelTest
