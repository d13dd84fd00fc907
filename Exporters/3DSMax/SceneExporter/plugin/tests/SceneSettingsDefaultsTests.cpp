/*
 * Checks the process-wide exporter settings and how they seed the settings object of a new scene.
 * A test writes to the one global instance, has a scene's settings created through an accessor
 * built with true, and reads the values back from that object. The initializer that copies the
 * values is process-wide state too, and it must be installed before the scene's object is created,
 * because an existing object is not filled again. The fixture undoes both after a test.
 */
#include "plugin/SceneSettingsDefaults.h"

#include "plugin/QuorvelGlobalSettings.h"

#include <gtest/gtest.h>

#include <cstring>

#include "MaxSdk/SceneFixture.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "settings/SettingsObjects.h"

namespace {

using Quorvel::QuorvelGlobalSettings;
using Quorvel::QuorvelSceneSettingsAccessor;

// A host scene with the settings classes registered, and the process-wide settings back at their
// defaults and no longer installed afterwards.
class GlobalSettingsTest : public ::testing::Test {
protected:
    GlobalSettingsTest() {
        for (ClassDesc2* desc : Quorvel::GetSettingsClassDescriptors()) GetClassDirectory().AddClass(desc);
    }
    ~GlobalSettingsTest() override {
        // The initializer and the global instance outlive a test. Without these two resets, values
        // such as the 60 frames per second set below would reach StartsWithTheDefaults if it ran
        // later in the same process.
        Quorvel::SetSceneSettingsInitializer(nullptr);
        QuorvelGlobalSettings::GetInstance() = QuorvelGlobalSettings();
        // The scene is emptied first, so its settings object goes while its class is still
        // registered.
        scene.Host().ClearScene();
        GetClassDirectory().Clear();
    }
    MaxSdk::SceneFixture scene;
};

TEST_F(GlobalSettingsTest, StartsWithTheDefaults) {
    const QuorvelGlobalSettings& settings = QuorvelGlobalSettings::GetInstance();
    EXPECT_EQ(&settings, &QuorvelGlobalSettings::GetInstance());
    EXPECT_EQ("", settings.filePath);
    EXPECT_FALSE(settings.detailedLogging);
    EXPECT_EQ(QuorvelGlobalSettings::UpAxisY, settings.upAxis);
    EXPECT_EQ("", settings.sceneScaleUnit);
    EXPECT_EQ(1.0f, settings.sceneScaleDivide);
    for (const QuorvelGlobalSettings::AnimationSampling* sampling :
         {&settings.skeletonAnimationSampling, &settings.vertexAnimationSampling, &settings.nodeAnimationSampling}) {
        EXPECT_EQ(QuorvelGlobalSettings::SampleInterval, sampling->type);
        EXPECT_EQ(0.25f, sampling->interval);
    }
    EXPECT_EQ("", settings.ogreVersion);
    EXPECT_EQ(QuorvelGlobalSettings::WindowedViewer, settings.externalViewer);
    EXPECT_FALSE(settings.runAfterExport);
    EXPECT_EQ("", settings.renderSystem);
    EXPECT_EQ(20, settings.framesPerSecond);
    EXPECT_EQ(500, settings.sceneViewWindowWidth);
    EXPECT_EQ(400, settings.sceneViewWindowHeight);
    EXPECT_EQ(1.0f, settings.cameraMoveSpeed);
    EXPECT_EQ(1.0f, settings.cameraNear);
    EXPECT_EQ(100000.0f, settings.cameraFar);
    EXPECT_TRUE(settings.materialViewAutoShow);
}

struct InitializeCase {
    int upAxis;
    const char* unit;
    float divide;
    const char* renderSystem;
    // The scene holds the axis as text, while the process-wide setting is an int.
    const char* expectedUpAxis;
};

const InitializeCase InitializeCases[] = {
    {QuorvelGlobalSettings::UpAxisZ, "meters", 2.5f, "OpenGL Rendering Subsystem", "z"},
    {QuorvelGlobalSettings::UpAxisY, "", 1.0f, "", ""},
    // Only Z is written as such; any other value stands for Y.
    {7, "feet", 0.0f, "Direct3D9 Rendering Subsystem", ""},
};

TEST_F(GlobalSettingsTest, ANewSceneTakesItsFourValuesFromTheProcessAndNothingElse) {
    Quorvel::InstallSceneSettingsInitializer();
    for (const InitializeCase& c : InitializeCases) {
        SCOPED_TRACE(c.unit);
        // The accessor would otherwise find the object of the previous case, which keeps the
        // values it was created with.
        scene.Host().ClearScene();
        QuorvelGlobalSettings& global = QuorvelGlobalSettings::GetInstance();
        global.upAxis = c.upAxis;
        global.sceneScaleUnit = c.unit;
        global.sceneScaleDivide = c.divide;
        global.renderSystem = c.renderSystem;
        // Fields a new scene does not take.
        global.ogreVersion = "1.7";
        global.framesPerSecond = 60;

        // Passing true creates the missing settings object, and that is when the initializer runs,
        // so the global values have to be set before this line.
        QuorvelSceneSettingsAccessor accessor(true);
        ASSERT_TRUE(accessor.HoldsObject());
        EXPECT_EQ(c.expectedUpAxis, accessor.GetUpAxis());
        EXPECT_EQ(c.unit, accessor.GetSceneScaleUnit());
        EXPECT_EQ(c.divide, accessor.GetSceneScaleDivide());
        EXPECT_EQ(c.renderSystem, accessor.GetRenderSystem());

        // Every other scalar setting keeps the block's declared default.
        Quorvel::SettingsValues created(accessor.GetObject()->GetBlock(),
                                        Quorvel::QuorvelSceneSettingsObject::ClassDescriptor());
        // With no block to read, the values come from the class descriptor, which gives the
        // defaults to compare with.
        Quorvel::SettingsValues declared(nullptr, Quorvel::QuorvelSceneSettingsObject::ClassDescriptor());
        for (const Quorvel::SceneSettingKind& kind : Quorvel::GetSceneSettingKinds()) {
            // The four values checked above are meant to differ from the defaults, so their ids
            // are left out.
            if (kind.id == 33 || kind.id == 77 || kind.id == 35 || kind.id == 70) continue;
            SCOPED_TRACE(kind.stem);
            // strcmp gives 0 for equal texts, hence the negations. Bool settings are read as ints,
            // and a kind other than these four is not compared.
            if (!std::strcmp(kind.kind, "Text")) {
                EXPECT_EQ(declared.ReadText(kind.id), created.ReadText(kind.id));
            } else if (!std::strcmp(kind.kind, "Float")) {
                EXPECT_EQ(declared.ReadFloat(kind.id), created.ReadFloat(kind.id));
            } else if (!std::strcmp(kind.kind, "Int") || !std::strcmp(kind.kind, "Bool")) {
                EXPECT_EQ(declared.ReadInt(kind.id), created.ReadInt(kind.id));
            }
        }
    }
}

TEST_F(GlobalSettingsTest, OnlyANewlyCreatedSettingsObjectIsFilled) {
    QuorvelGlobalSettings& global = QuorvelGlobalSettings::GetInstance();
    global.upAxis = QuorvelGlobalSettings::UpAxisZ;
    global.renderSystem = "OpenGL Rendering Subsystem";

    // Not installed: the block's defaults.
    EXPECT_EQ("", QuorvelSceneSettingsAccessor(true).GetRenderSystem());
    // The object created without the initializer has to go, or the accessors below would find it
    // and nothing would be filled.
    scene.Host().ClearScene();

    Quorvel::InstallSceneSettingsInitializer();
    EXPECT_FALSE(QuorvelSceneSettingsAccessor(false).HoldsObject());
    QuorvelSceneSettingsAccessor first(true);
    EXPECT_EQ("z", first.GetUpAxis());
    // The global axis is still Z, so an emptied axis would turn back into "z" if a later accessor
    // filled the object again.
    first.SetUpAxis("");
    // Later changes of the process-wide settings leave an existing scene's settings alone.
    global.renderSystem = "Other";
    QuorvelSceneSettingsAccessor again(true);
    EXPECT_EQ(first.GetObject(), again.GetObject());
    EXPECT_EQ("", again.GetUpAxis());
    EXPECT_EQ("OpenGL Rendering Subsystem", again.GetRenderSystem());
}

}  // namespace
