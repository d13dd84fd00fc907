/*
 * Sets up what scene view content needs to be tested without a window: registered plug-in classes,
 * a headless OGRE with the views' resource group, and a listener collecting logged problems. The
 * world is declared before the content, so it is ready first and destroyed last. OGRE resources
 * have to be released while OGRE still runs, which both the fixture's destructor and StopOgre see
 * to.
 */
#include "SceneViewContentFixture.h"

#include <OgreResourceGroupManager.h>

#include "MaxSdk/Object.h"
#include "export/DetectableObjectType.h"
#include "export/SceneSettingsType.h"
#include "foundation/Logging.h"
#include "materials/MaterialExporterHandler.h"
#include "settings/SettingsObjects.h"

namespace QuorvelTest {

using namespace Quorvel;

SceneViewProblemLog::SceneViewProblemLog() : LogListener(0) { AddLogListener(this); }
SceneViewProblemLog::~SceneViewProblemLog() { RemoveLogListener(this); }
void SceneViewProblemLog::Log(int, const wxString& text) { lines.push_back(text.utf8_string()); }
bool SceneViewProblemLog::Contains(const std::string& text) const {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

SceneViewWorld::SceneViewWorld() : ogre(new HeadlessOgre()) {
    GetClassDirectory().Clear();
    for (ClassDesc2* desc : GetSettingsClassDescriptors()) GetClassDirectory().AddClass(desc);
    DetectableObjectType::RegisterTypes();
    MaterialExporterHandlerFactory::RegisterFactories();
    // The manager makes the group before the first view; the content only fills it.
    Ogre::ResourceGroupManager::getSingleton().createResourceGroup(SceneViewResourceGroup);
}

SceneViewWorld::~SceneViewWorld() {
    // Runs before the members are destroyed, so the nodes go while OGRE and the class directory
    // are still there.
    fixture.Host().ClearScene();
    GetClassDirectory().Clear();
}

SceneViewContentFixture::SceneViewContentFixture() {
    // The world member has registered the settings classes by now, which is why the accessor is
    // created here.
    scene = QuorvelSceneSettingsAccessor(true);
    content.sceneSettings = scene;
    content.exportSettings.LoadFromScene(scene, SceneExportSettings::KEEP_SUBDIRECTORIES);
}

SceneViewContentFixture::~SceneViewContentFixture() {
    // After StopOgre this is a second release with OGRE already gone, so releasing has to tolerate
    // having nothing left to free.
    content.ReleaseOgreResources();
}

INode* SceneViewContentFixture::Mesh(const char* name, float size) {
    return fixture.AddNode(name, new BoxObject(size, size, size));
}

QuorvelObjectSettingsAccessor SceneViewContentFixture::Settings(INode* node) {
    return scene.GetObjectSettings(ObjectAccessor(node), true);
}

QuorvelSceneViewContent::ContentObject& SceneViewContentFixture::Object(INode* node) {
    return content.objects.at(ObjectAccessor(node));
}

void SceneViewContentFixture::StopOgre() {
    content.ReleaseOgreResources();
    world.ogre.reset();
}

}  // namespace QuorvelTest
