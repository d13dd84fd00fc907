/*
 * Keeps the material viewer registered as a renderer dependent from before the display host starts
 * until after it stops.
 */
#include "MaterialViewerDisplayHost.h"

#include "materialviewer/QuorvelMaterialViewer.h"
#include "renderer/QuorvelRenderer.h"

namespace QuorvelTest {

using namespace Quorvel;

void MaterialViewerDisplayEnvironment::SetUp() {
    QuorvelRenderer::GetInstance().AddDependent(&QuorvelMaterialViewer::GetInstance());
    host.Start();
}

void MaterialViewerDisplayEnvironment::TearDown() {
    // Stopping comes first, so the viewer is still registered while the host shuts down.
    host.Stop();
    QuorvelRenderer::GetInstance().RemoveDependent(&QuorvelMaterialViewer::GetInstance());
}

}  // namespace QuorvelTest
