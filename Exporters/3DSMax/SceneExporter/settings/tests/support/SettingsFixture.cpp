/*
 * Gives each test a host scene with freshly registered settings classes and known scene defaults,
 * and undoes both afterwards. The class directory and the initializer are process-wide, so two of
 * these fixtures must not be alive at once.
 */
#include "SettingsFixture.h"

namespace QuorvelTest {

using namespace Quorvel;

int SettingsFixture::initializations = 0;

namespace {
void InitializeForTests(QuorvelSceneSettingsAccessor& accessor) {
    // The initializer is a plain function without a fixture at hand, which is why the counter is
    // static and the constructor resets it.
    ++SettingsFixture::initializations;
    accessor.SetUpAxis("z");
    accessor.SetSceneScaleUnit("meters");
    accessor.SetSceneScaleDivide(2.0f);
    accessor.SetRenderSystem("OpenGL Rendering Subsystem");
}
}  // namespace

SettingsFixture::SettingsFixture() {
    initializations = 0;
    GetClassDirectory().Clear();
    for (ClassDesc2* desc : GetSettingsClassDescriptors()) GetClassDirectory().AddClass(desc);
    SetSceneSettingsInitializer(&InitializeForTests);
}

SettingsFixture::~SettingsFixture() {
    SetSceneSettingsInitializer(nullptr);
    Host().ClearScene();
    GetClassDirectory().Clear();
}

QuorvelSceneSettingsObject* SettingsFixture::AddSceneSettingsNode() {
    auto* settings = CreateSettingsObject<QuorvelSceneSettingsObject>();
    Host().CreateObjectNode(settings)->Hide(TRUE);
    return settings;
}

}  // namespace QuorvelTest
