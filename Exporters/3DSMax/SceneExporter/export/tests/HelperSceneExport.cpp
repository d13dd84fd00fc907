/*
 * Fills a scene with the helper objects, exports it through the scene handler and returns what the
 * cube map renderer was asked for. The renderer is set as a plain function, which can report only
 * through a variable of this unit; that variable is cleared before the run and copied out at the
 * end. The written scene file is left for the caller to load.
 */
#include "HelperSceneExport.h"

#include <gtest/gtest.h>

#include "MaxSdk/Object.h"
#include "MaxSdk/SceneFixture.h"
#include "export/DetectableObjectType.h"
#include "export/ExporterHandler.h"
#include "export/SceneSettingsType.h"
#include "helpers/HelperClasses.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace QuorvelExportTest {

using namespace Quorvel;

namespace {

RenderedCubeMapCall rendered;

// Renders nothing. It keeps the arguments of the last call and counts the calls, so an unwanted
// second one shows as calls being 2.
bool RecordRenderedCubeMap(ObjectAccessor, const wxString& path, int faceSize, bool separateFiles)
{
    rendered.path = path.utf8_string();
    rendered.faceSize = faceSize;
    rendered.separateFiles = separateFiles;
    ++rendered.calls;
    return true;
}

}  // namespace

RenderedCubeMapCall ExportHelperScene(const std::string& sceneFile)
{
    DetectableObjectType::RegisterTypes();
    SceneSettingsType::RegisterTypes();
    MaxSdk::SceneFixture scene;

    auto* cubeMap = new QuorvelCubeMapHelper();
    cubeMap->Block()->SetValue(QuorvelCubeMapHelper::RenderOnExport, 0, 1);
    cubeMap->Block()->SetValue(QuorvelCubeMapHelper::CubeFaceSize, 0, 128);
    cubeMap->Block()->SetValue(QuorvelCubeMapHelper::FileType, 0, 1);
    cubeMap->Block()->SetValue(QuorvelCubeMapHelper::BaseFileName, 0, "sky.png");
    scene.AddNode("CubeMap", cubeMap);

    INode* dummy = scene.AddNode("Dummy", new QuorvelCustomDummy());
    scene.SetPosition(dummy, Point3(0, 0, 40));
    scene.AddNode("Held", new BoxObject(2, 2, 2), dummy);

    auto* staticGroup = new QuorvelStaticGeometry();
    // Sizes along the host's axes. Y and Z change places on export, so the loader's test expects
    // regions in the ratio 10 : 30 : 20.
    const float sizes[] = {10, 20, 30};
    for (int id : {0, 1, 2})
        staticGroup->Block()->SetValue(id, 0, sizes[id]);
    // Groups cast shadows by default, as Crowd shows, so only the value 0 proves that the
    // parameter arrives.
    staticGroup->Block()->SetValue(QuorvelGeometryGroup::CastShadows, 0, 0);
    INode* group = scene.AddNode("Group", staticGroup);
    scene.SetPosition(group, Point3(50, 0, 0));
    scene.AddNode("Rock", new BoxObject(2, 2, 2), group);

    auto* instanced = new QuorvelInstancedGeometry();
    instanced->Block()->SetValue(QuorvelGeometryGroup::BatchCount, 0, 4);
    INode* crowd = scene.AddNode("Crowd", instanced);
    scene.AddNode("Member", new BoxObject(1, 1, 1), crowd);

    QuorvelSceneSettingsAccessor settings(true);
    settings.SetExportMeshes(true);
    settings.SetExportBinaryMeshes(true);
    rendered = {};
    QuorvelSceneExporterHandler::SetCubeMapRenderer(RecordRenderedCubeMap);
    QuorvelSceneExporterHandler handler;
    EXPECT_TRUE(handler.Initialize(sceneFile, false, settings));
    EXPECT_TRUE(handler.RunExport());
    // The renderer is set for the class, not for this handler, so it has to be taken back or later
    // exports in the process would still call it.
    QuorvelSceneExporterHandler::SetCubeMapRenderer(nullptr);
    scene.Host().ClearScene();
    return rendered;
}

}  // namespace QuorvelExportTest
