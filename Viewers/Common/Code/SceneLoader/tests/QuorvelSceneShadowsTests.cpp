// Shadow settings read from a scene, checked on a scene manager of OGRE's OpenGL render system
// (needs an X display: Xvfb in CI).
#include "RecordingCallback.h"

#include "SceneLoader/EnvironmentParameters.h"
#include "SceneLoader/QuorvelScene.h"
#include "TestSupport/WindowedOgre.h"

#include <Ogre.h>
#include <OgreDepthBuffer.h>
#include <OgreSceneManagerEnumerator.h>
#include <OgreShadowCameraSetupFocused.h>
#include <OgreShadowCameraSetupLiSPSM.h>
#include <OgreShadowCameraSetupPSSM.h>
#include <OgreShadowCameraSetupPlaneOptimal.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

using Quorvel::QuorvelScene;
using Quorvel::Types::ShadowParameters;

namespace {

// A generic scene manager that shows the shadow state OGRE keeps without a getter: the passes of
// the caster and receiver materials and the fade range.
class ShadowInspectingSceneManager : public Ogre::DefaultSceneManager {
public:
    using Ogre::DefaultSceneManager::DefaultSceneManager;
    // Null while no custom caster material is set, which is how the tests tell OGRE's own material
    // from a named one. The same holds for the receiver pass.
    const Ogre::Pass* CasterPass() const { return mShadowRenderer.mShadowTextureCustomCasterPass; }
    const Ogre::Pass* ReceiverPass() const { return mShadowRenderer.mShadowTextureCustomReceiverPass; }
    float FadeStart() const { return mShadowRenderer.mShadowTextureFadeStart; }
    float FadeEnd() const { return mShadowRenderer.mShadowTextureFadeEnd; }
};

// Lets OGRE's root create the inspecting manager by type name, so the loader under test is handed
// an ordinary scene manager pointer while the tests read its protected state.
class ShadowInspectingFactory : public Ogre::SceneManagerFactory {
public:
    static constexpr const char* TYPE = "ShadowInspecting";
    Ogre::SceneManager* createInstance(const Ogre::String& name) override
    {
        return OGRE_NEW ShadowInspectingSceneManager(name);
    }
    // Pairs with the OGRE_NEW in createInstance; OGRE's allocation macros must match, so a plain
    // delete does not belong here.
    void destroyInstance(Ogre::SceneManager* instance) override { OGRE_DELETE instance; }

protected:
    void initMetaData() const override
    {
        // Root finds a factory by comparing this name with the one given to createSceneManager, so
        // it must stay the constant that CreateSceneManager passes.
        mMetaData.typeName = TYPE;
        mMetaData.worldGeometrySupported = false;
    }
};

// Records every call like the shared recorder and keeps each shadow record as the loader hands it
// over, letting a test change it first.
class ShadowCallback : public QuorvelTest::RecordingCallback {
public:
    // Empty by default, which leaves the record as the loader made it. A test that sets it must do
    // so before the load.
    std::function<void(ShadowParameters&)> change;
    std::vector<ShadowParameters> shadows;

    void CreatingShadows(QuorvelScene*, ShadowParameters& parameters) override
    {
        calls.push_back("CreatingShadows");
        // The copy is taken before the change runs, so shadows holds the loader's own values and
        // not what a test wrote over them. Repeated loads append, so the second load's record is
        // at index 1.
        shadows.push_back(parameters);
        if (change)
            change(parameters);
    }
};

// Fixture with one OGRE root and window per test suite, and a new scene manager, callback and
// scene per test. The classes derived from it are suites of their own, so the static set-up and
// tear-down run again for each of them on the same static members.
class SceneShadowsTest : public testing::Test {
protected:
    // Filled in SetUpTestSuite and emptied in TearDownTestSuite. It must be empty before the next
    // suite starts, because OGRE's root is a singleton and two cannot exist at once.
    static std::unique_ptr<QuorvelTest::WindowedOgre> ogre;
    // Root keeps a plain pointer to this factory and does not own it, so the factory is static and
    // outlives each root it is registered with.
    static ShadowInspectingFactory factory;

    static void SetUpTestSuite()
    {
        ogre = std::make_unique<QuorvelTest::WindowedOgre>();
        ogre->Root().addSceneManagerFactory(&factory);
        Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
        // The two materials exist so that a scene can name them as caster and receiver. They are
        // in the group "General", the same group name that LoadShadows passes to the loader.
        materials.create("Test/Caster", "General");
        materials.create("Test/Receiver", "General");
    }
    static void TearDownTestSuite()
    {
        // Unregistered while the root still exists; after the reset there would be no root to take
        // the factory from.
        ogre->Root().removeSceneManagerFactory(&factory);
        ogre.reset();
    }

    // The cast to the derived type holds because TYPE selects ShadowInspectingFactory, whose
    // createInstance makes nothing but ShadowInspectingSceneManager.
    static ShadowInspectingSceneManager* CreateSceneManager()
    {
        return static_cast<ShadowInspectingSceneManager*>(ogre->Root().createSceneManager(ShadowInspectingFactory::TYPE));
    }

    // Runs when googletest constructs the fixture for a test, which is after SetUpTestSuite, so
    // the root is already there.
    ShadowInspectingSceneManager* sceneManager = CreateSceneManager();
    ShadowCallback callback;
    std::unique_ptr<QuorvelScene> scene = std::make_unique<QuorvelScene>();

    // The scene must go before its manager: destroying a scene can replace the camera set-up on
    // the manager, as the plane test at the end of the set-up tests shows, so the manager has to
    // be alive then. A scene that the test has already reset does no harm here.
    ~SceneShadowsTest() override
    {
        scene.reset();
        ogre->Root().destroySceneManager(sceneManager);
    }

    // A fresh scene manager, callback and scene, for the next case of a table. A table runs in one
    // test, so the OpenGL window is made once for all its cases.
    void Restart()
    {
        scene.reset();
        ogre->Root().destroySceneManager(sceneManager);
        sceneManager = CreateSceneManager();
        // A new callback drops the recorded calls, the shadow records and the change function.
        // Without this, counts such as "exactly one CreatingShadows" would add up over the cases
        // of a table.
        callback = ShadowCallback();
        scene = std::make_unique<QuorvelScene>();
    }

    // Wraps one shadows element in the smallest scene that holds it and loads it from text. The
    // options are added to LOAD_FROM_TEXT, and a null window stands for the suite's own window, so
    // a test that needs a load without a window has to call Load itself. It can be called again on
    // the same scene to see what a later load changes.
    void LoadShadows(const std::string& shadowsElement, const char* upAxis = "y", std::uint32_t options = 0,
                     Ogre::RenderWindow* window = nullptr)
    {
        const std::string text =
            std::string("<scene upAxis=\"") + upAxis + "\"><environment>" + shadowsElement + "</environment></scene>";
        scene->Load(text, window ? window : &ogre->Window(), QuorvelScene::LOAD_FROM_TEXT | options, sceneManager,
                    nullptr, &callback, "General");
    }

    // Returns a reference to the object and not the pointer, so that typeid applied to it yields
    // the dynamic type of the set-up.
    const Ogre::ShadowCameraSetup& CameraSetup() const { return *sceneManager->getShadowCameraSetup(); }
    const Ogre::ShadowTextureConfig& FirstTexture() const
    {
        // Uses at() so that an empty texture list throws and fails the test instead of reading
        // past the end.
        return sceneManager->getShadowTextureConfigList().at(0);
    }
};

std::unique_ptr<QuorvelTest::WindowedOgre> SceneShadowsTest::ogre;
ShadowInspectingFactory SceneShadowsTest::factory;

// What a "shadows" element leaves on the scene manager: the common settings, the textures when the
// technique is texture based, and the camera set-up with its own settings.
struct ShadowCase {
    // Shown in the failure output through SCOPED_TRACE, as all cases run inside one test.
    const char* label;
    const char* shadows;
    Ogre::ShadowTechnique technique;
    // Expected to be true when the element has no selfShadow attribute; the first row is the one
    // that turns it off.
    bool selfShadow;
    Ogre::ColourValue colour;
    // 0 means "not set": OGRE's own far distance stays.
    float farDistance;
    // Texture settings; a size of 0 means a stencil technique (no textures, no callback).
    unsigned textureSize;
    // Compared with the length of the manager's texture list, so it is the number of textures in
    // total.
    size_t textureCount;
    Ogre::PixelFormat format;
    float offset;
    float fadeStart;
    float fadeEnd;
    // Compared exactly, without regard to base classes. This matters because OGRE derives the PSSM
    // set-up from the LiSPSM one and that from the focused one, so a dynamic_cast would accept a
    // PSSM set-up where a focused one is expected. Referring to a type_info is fine, as it lives
    // until the program ends.
    const std::type_info& cameraSetup;
    // Must not be empty, since Check calls it for every row and an empty std::function throws.
    // Rows without further settings use NoMoreChecks.
    std::function<void(const Ogre::ShadowCameraSetup&)> checkCameraSetup;
};

void NoMoreChecks(const Ogre::ShadowCameraSetup&) {}

// The alpha of 1 is part of the expectation: the element gives r, g and b but no a, and a missing
// alpha reads as opaque.
const Ogre::ColourValue HALF_GREY(0.5f, 0.5f, 0.5f, 1);

class ShadowSetUpTest : public SceneShadowsTest {
protected:
    // Loads the row's element into the current scene manager and compares the result. It expects a
    // fresh callback and manager, so Restart comes before it.
    void Check(const ShadowCase& expected);
};

void ShadowSetUpTest::Check(const ShadowCase& expected)
{
    // Read before the load, because a row with a far distance of 0 expects this very value
    // afterwards. A row with 300 expects 300 instead.
    const float farDistanceBefore = sceneManager->getShadowFarDistance();
    LoadShadows(expected.shadows);

    EXPECT_EQ(sceneManager->getShadowTechnique(), expected.technique);
    EXPECT_EQ(sceneManager->getShadowTextureSelfShadow(), expected.selfShadow);
    EXPECT_EQ(sceneManager->getShadowColour(), expected.colour);
    EXPECT_FLOAT_EQ(sceneManager->getShadowFarDistance(),
                    expected.farDistance > 0 ? expected.farDistance : farDistanceBefore);

    if (expected.textureSize == 0) {
        EXPECT_EQ(callback.Count("CreatingShadows"), 0) << "stencil shadows skip the callback";
    } else {
        // Fatal on purpose: the record at index 0 is read below, and without a callback call there
        // would be none.
        ASSERT_EQ(callback.Count("CreatingShadows"), 1);
        ASSERT_EQ(sceneManager->getShadowTextureConfigList().size(), expected.textureCount);
        // The settings of the element apply to all textures alike, so each entry of the list is
        // held against the same size and format.
        for (const Ogre::ShadowTextureConfig& texture : sceneManager->getShadowTextureConfigList()) {
            EXPECT_EQ(texture.width, expected.textureSize);
            EXPECT_EQ(texture.height, expected.textureSize);
            EXPECT_EQ(texture.format, expected.format);
            EXPECT_EQ(texture.fsaa, 0) << "no multisampling";
            EXPECT_EQ(texture.depthBufferPoolId, Ogre::DepthBuffer::POOL_DEFAULT);
        }
        EXPECT_FLOAT_EQ(sceneManager->getShadowDirLightTextureOffset(), expected.offset);
        EXPECT_FLOAT_EQ(sceneManager->FadeStart(), expected.fadeStart);
        EXPECT_FLOAT_EQ(sceneManager->FadeEnd(), expected.fadeEnd);
        EXPECT_EQ(callback.shadows[0].technique, expected.technique);
    }

    // Fatal, because the row's check casts the set-up statically to the expected class. On a
    // mismatch Check returns here, and the cast never meets an object of another type.
    ASSERT_EQ(typeid(CameraSetup()), expected.cameraSetup);
    expected.checkCameraSetup(CameraSetup());
}

// The caller must have confirmed the dynamic type, since the cast is unchecked. The threshold is
// given in degrees, while scenes write it in radians.
void ExpectLiSPSM(const Ogre::ShadowCameraSetup& setup, bool aggressive, bool simple, float factor, float degrees)
{
    const auto& lispsm = static_cast<const Ogre::LiSPSMShadowCameraSetup&>(setup);
    EXPECT_EQ(lispsm.getUseAggressiveFocusRegion(), aggressive);
    EXPECT_EQ(lispsm.getUseSimpleOptimalAdjust(), simple);
    EXPECT_FLOAT_EQ(lispsm.getOptimalAdjustFactor(), factor);
    // Compared with a tolerance, because the angle passes through a cosine and back in OGRE, which
    // costs some float precision.
    EXPECT_NEAR(lispsm.getCameraLightDirectionThreshold().valueDegrees(), degrees, 1e-3);
}

// Compared with OGRE's own split scheme, so the arguments must reach it in their order.
void ExpectPSSM(const Ogre::ShadowCameraSetup& setup, Ogre::uint count, float nearDistance, float farDistance,
                float reduction, float padding)
{
    const auto& pssm = static_cast<const Ogre::PSSMShadowCameraSetup&>(setup);
    // Both objects run the same calculation, so the split points can be compared for exact
    // equality. Swapped arguments, such as reduction in place of a distance, would give other
    // points.
    Ogre::PSSMShadowCameraSetup reference;
    reference.calculateSplitPoints(count, nearDistance, farDistance, reduction);
    EXPECT_TRUE(pssm.getUseAggressiveFocusRegion());
    ASSERT_EQ(pssm.getSplitCount(), count);
    EXPECT_EQ(pssm.getSplitPoints(), reference.getSplitPoints());
    // The ends are also checked against the plain numbers: a count of 2 from 1 to 50 gives three
    // points, the first 1 and the last 50.
    EXPECT_FLOAT_EQ(pssm.getSplitPoints().front(), nearDistance);
    EXPECT_FLOAT_EQ(pssm.getSplitPoints().back(), farDistance);
    EXPECT_FLOAT_EQ(pssm.getSplitPadding(), padding);
}

// The threshold's default: the arc cosine of 0.9, in degrees.
const float DEFAULT_THRESHOLD_DEGREES = 0.45102623f * Ogre::Math::fRad2Deg;

// Rows give the label, the element, and then the expected values in the order of ShadowCase.
// Stencil rows fill the texture fields with zeros and PF_UNKNOWN, which Check does not compare.
// Some results come from limits or defaults: a size and count of 100000 end as 16384 and 32, a
// size of -5 and a count of 0 both end as 1, and a colour with r and a alone has g and b at 0.
// With two shadowTextures elements, the second changes the count to 1 while the size 256 and the
// depth format of the first remain.
const ShadowCase SHADOW_CASES[] = {
        ShadowCase{"StencilAdditiveWithoutSelfShadowGetsTheUniformSetUp",
                   "<shadows technique=\"stencilAdditive\" selfShadow=\"false\" farDistance=\"300\">"
                   "<colourShadow r=\"0.5\" g=\"0.5\" b=\"0.5\"/></shadows>",
                   Ogre::SHADOWTYPE_STENCIL_ADDITIVE, false, HALF_GREY, 300, 0, 0, Ogre::PF_UNKNOWN, 0, 0, 0,
                   typeid(Ogre::DefaultShadowCameraSetup), NoMoreChecks},
        ShadowCase{"StencilModulativeInCapitalsWithATranslucentColour",
                   "<shadows technique=\"STENCILMODULATIVE\"><colourShadow r=\"1\" a=\"0.25\"/></shadows>",
                   Ogre::SHADOWTYPE_STENCIL_MODULATIVE, true, Ogre::ColourValue(1, 0, 0, 0.25f), 0, 0, 0,
                   Ogre::PF_UNKNOWN, 0, 0, 0, typeid(Ogre::DefaultShadowCameraSetup), NoMoreChecks},
        ShadowCase{"TextureModulativeDefaultsToTwoTexturesOf512InL8",
                   "<shadows technique=\"textureModulative\"/>", Ogre::SHADOWTYPE_TEXTURE_MODULATIVE, true,
                   Ogre::ColourValue::Black, 0, 512, 2, Ogre::PF_L8, 0.6f, 0.7f, 0.9f,
                   typeid(Ogre::DefaultShadowCameraSetup), NoMoreChecks},
        ShadowCase{"TextureAdditiveReadsItsTextures",
                   "<shadows technique=\"textureAdditive\" farDistance=\"50\"><shadowTextures size=\"1024\" "
                   "count=\"3\" offset=\"0.5\" fadeStart=\"0.6\" fadeEnd=\"0.8\"/></shadows>",
                   Ogre::SHADOWTYPE_TEXTURE_ADDITIVE, true, Ogre::ColourValue::Black, 50, 1024, 3, Ogre::PF_L8,
                   0.5f, 0.6f, 0.8f, typeid(Ogre::DefaultShadowCameraSetup), NoMoreChecks},
        ShadowCase{"DepthTexturesUnderOpenGlAreHalfFloat",
                   "<shadows technique=\"textureModulativeIntegrated\"><shadowTextures useDepthTexture=\"true\"/>"
                   "</shadows>",
                   Ogre::SHADOWTYPE_TEXTURE_MODULATIVE_INTEGRATED, true, Ogre::ColourValue::Black, 0, 512, 2,
                   Ogre::PF_FLOAT16_R, 0.6f, 0.7f, 0.9f, typeid(Ogre::DefaultShadowCameraSetup), NoMoreChecks},
        ShadowCase{"SecondShadowTexturesReadOnTopOfTheFirst",
                   "<shadows technique=\"textureAdditiveIntegrated\"><shadowTextures size=\"256\" count=\"4\" "
                   "useDepthTexture=\"true\"/><shadowTextures count=\"1\"/></shadows>",
                   Ogre::SHADOWTYPE_TEXTURE_ADDITIVE_INTEGRATED, true, Ogre::ColourValue::Black, 0, 256, 1,
                   Ogre::PF_FLOAT16_R, 0.6f, 0.7f, 0.9f, typeid(Ogre::DefaultShadowCameraSetup), NoMoreChecks},
        // A size past 16 bits used to wrap, and a count of 100000 made as many textures at the first frame.
        ShadowCase{"SizesAndCountsBeyondWhatAShadowCanUseAreBounded",
                   "<shadows technique=\"textureModulative\"><shadowTextures size=\"100000\" count=\"100000\"/>"
                   "</shadows>",
                   Ogre::SHADOWTYPE_TEXTURE_MODULATIVE, true, Ogre::ColourValue::Black, 0, 16384, 32, Ogre::PF_L8,
                   0.6f, 0.7f, 0.9f, typeid(Ogre::DefaultShadowCameraSetup), NoMoreChecks},
        ShadowCase{"NegativeSizesAndCountsBecomeOne",
                   "<shadows technique=\"textureModulative\"><shadowTextures size=\"-5\" count=\"0\"/></shadows>",
                   Ogre::SHADOWTYPE_TEXTURE_MODULATIVE, true, Ogre::ColourValue::Black, 0, 1, 1, Ogre::PF_L8, 0.6f,
                   0.7f, 0.9f, typeid(Ogre::DefaultShadowCameraSetup), NoMoreChecks},
        ShadowCase{"NonPowerOfTwoSizeIsKeptWhereTheCardTakesIt",
                   "<shadows technique=\"textureModulative\"><shadowTextures size=\"600\"/></shadows>",
                   Ogre::SHADOWTYPE_TEXTURE_MODULATIVE, true, Ogre::ColourValue::Black, 0, 600, 2, Ogre::PF_L8,
                   0.6f, 0.7f, 0.9f, typeid(Ogre::DefaultShadowCameraSetup), NoMoreChecks},
        ShadowCase{"UniformSetUp",
                   "<shadows technique=\"stencilModulative\"><shadowCameraSetup type=\"Uniform\"/></shadows>",
                   Ogre::SHADOWTYPE_STENCIL_MODULATIVE, true, Ogre::ColourValue::Black, 0, 0, 0, Ogre::PF_UNKNOWN,
                   0, 0, 0, typeid(Ogre::DefaultShadowCameraSetup), NoMoreChecks},
        ShadowCase{"UniformFocusedSetUp",
                   "<shadows technique=\"stencilModulative\"><shadowCameraSetup type=\"uniformFocused\" "
                   "useAggressiveFocusRegion=\"false\"/></shadows>",
                   Ogre::SHADOWTYPE_STENCIL_MODULATIVE, true, Ogre::ColourValue::Black, 0, 0, 0, Ogre::PF_UNKNOWN,
                   0, 0, 0, typeid(Ogre::FocusedShadowCameraSetup),
                   [](const Ogre::ShadowCameraSetup& setup) {
                       // The element says false while the LiSPSM and PSSM rows without this
                       // attribute expect true, so the check shows that the attribute is read.
                       EXPECT_FALSE(static_cast<const Ogre::FocusedShadowCameraSetup&>(setup)
                                        .getUseAggressiveFocusRegion());
                   }},
        ShadowCase{"SetUpWithoutTypeIsLiSPSMWithItsDefaults",
                   "<shadows technique=\"textureModulative\"><shadowCameraSetup/></shadows>",
                   Ogre::SHADOWTYPE_TEXTURE_MODULATIVE, true, Ogre::ColourValue::Black, 0, 512, 2, Ogre::PF_L8, 0.6f,
                   0.7f, 0.9f, typeid(Ogre::LiSPSMShadowCameraSetup),
                   [](const Ogre::ShadowCameraSetup& setup) {
                       // With no attributes, both flags are on and the factor is 0.
                       ExpectLiSPSM(setup, true, true, 0, DEFAULT_THRESHOLD_DEGREES);
                   }},
        ShadowCase{"EmptyTypeIsLiSPSM",
                   "<shadows technique=\"stencilAdditive\"><shadowCameraSetup type=\"\"/></shadows>",
                   Ogre::SHADOWTYPE_STENCIL_ADDITIVE, true, Ogre::ColourValue::Black, 0, 0, 0, Ogre::PF_UNKNOWN, 0,
                   0, 0, typeid(Ogre::LiSPSMShadowCameraSetup), NoMoreChecks},
        ShadowCase{"LiSPSMWithoutSimpleAdjustTakesTheFactorAndThresholdInRadians",
                   "<shadows technique=\"stencilAdditive\"><shadowCameraSetup type=\"lispsm\" "
                   "useAggressiveFocusRegion=\"false\" useSimpleOptimalAdjust=\"false\" optimalAdjustFactor=\"0.3\" "
                   "lightDirectionThreshold=\"0.5\"/></shadows>",
                   Ogre::SHADOWTYPE_STENCIL_ADDITIVE, true, Ogre::ColourValue::Black, 0, 0, 0, Ogre::PF_UNKNOWN, 0,
                   0, 0, typeid(Ogre::LiSPSMShadowCameraSetup),
                   [](const Ogre::ShadowCameraSetup& setup) {
                       // All four settings differ from the defaults of the row above that has no
                       // type. The threshold of 0.5 radians is about 28.65 degrees; read as
                       // degrees it would fail here.
                       ExpectLiSPSM(setup, false, false, 0.3f, 0.5f * Ogre::Math::fRad2Deg);
                   }},
        ShadowCase{"LiSPSMWithSimpleAdjustIgnoresTheFactor",
                   "<shadows technique=\"stencilAdditive\"><shadowCameraSetup type=\"LiSPSM\" "
                   "optimalAdjustFactor=\"0.3\"/></shadows>",
                   Ogre::SHADOWTYPE_STENCIL_ADDITIVE, true, Ogre::ColourValue::Black, 0, 0, 0, Ogre::PF_UNKNOWN, 0,
                   0, 0, typeid(Ogre::LiSPSMShadowCameraSetup),
                   [](const Ogre::ShadowCameraSetup& setup) {
                       // The element asks for 0.3, but simple adjustment is on by default, so the
                       // factor stays 0.
                       ExpectLiSPSM(setup, true, true, 0, DEFAULT_THRESHOLD_DEGREES);
                   }},
        ShadowCase{"PSSMWithoutAttributesSplitsIntoThree",
                   "<shadows technique=\"textureAdditive\"><shadowCameraSetup type=\"pssm\"/></shadows>",
                   Ogre::SHADOWTYPE_TEXTURE_ADDITIVE, true, Ogre::ColourValue::Black, 0, 512, 2, Ogre::PF_L8, 0.6f,
                   0.7f, 0.9f, typeid(Ogre::PSSMShadowCameraSetup),
                   [](const Ogre::ShadowCameraSetup& setup) {
                       // Three splits from 100 to 100000 with a reduction of 0.95 and a padding of
                       // 1 are the loader's values when the element gives none.
                       ExpectPSSM(setup, 3, 100, 100000, 0.95f, 1);
                   }},
        ShadowCase{"PSSMReadsItsSplits",
                   "<shadows technique=\"textureAdditive\"><shadowCameraSetup type=\"PSSM\" splitCount=\"2\" "
                   "splitNearDistance=\"1\" splitFarDistance=\"50\" splitReduction=\"0.5\" splitPadding=\"2\"/>"
                   "</shadows>",
                   Ogre::SHADOWTYPE_TEXTURE_ADDITIVE, true, Ogre::ColourValue::Black, 0, 512, 2, Ogre::PF_L8, 0.6f,
                   0.7f, 0.9f, typeid(Ogre::PSSMShadowCameraSetup),
                   [](const Ogre::ShadowCameraSetup& setup) {
                       // Each of the five numbers differs from the default in the row before, so
                       // an attribute that is dropped shows up as a failure.
                       ExpectPSSM(setup, 2, 1, 50, 0.5f, 2);
                   }},
        ShadowCase{"PlaneOptimalInAnyCase",
                   "<shadows technique=\"stencilModulative\"><shadowCameraSetup type=\"PlaneOptimal\" planeD=\"2\"/>"
                   "</shadows>",
                   Ogre::SHADOWTYPE_STENCIL_MODULATIVE, true, Ogre::ColourValue::Black, 0, 0, 0, Ogre::PF_UNKNOWN,
                   0, 0, 0, typeid(Ogre::PlaneOptimalShadowCameraSetup), NoMoreChecks},
        ShadowCase{"LaterSetUpReplacesTheEarlier",
                   "<shadows technique=\"stencilModulative\"><shadowCameraSetup type=\"pssm\"/>"
                   "<shadowCameraSetup type=\"uniformFocused\"/></shadows>",
                   Ogre::SHADOWTYPE_STENCIL_MODULATIVE, true, Ogre::ColourValue::Black, 0, 0, 0, Ogre::PF_UNKNOWN,
                   0, 0, 0, typeid(Ogre::FocusedShadowCameraSetup), NoMoreChecks}};

TEST_F(ShadowSetUpTest, EveryTechniqueAndSetUpIsAppliedToTheSceneManager)
{
    for (const ShadowCase& shadowCase : SHADOW_CASES) {
        SCOPED_TRACE(shadowCase.label);
        // Also run before the first row, so all rows start from the same state. A fatal check
        // inside Check leaves that function alone, and the loop goes on with the next row.
        Restart();
        Check(shadowCase);
    }
}

TEST_F(SceneShadowsTest, ShadowsWithoutAttributesTurnShadowsOffAndChangeNothingElse)
{
    // The manager starts with values that differ from OGRE's own, so that a reset to the defaults
    // would be noticed as well as a change to the element's values.
    sceneManager->setShadowTechnique(Ogre::SHADOWTYPE_STENCIL_ADDITIVE);
    sceneManager->setShadowColour(Ogre::ColourValue::Red);
    const Ogre::ShadowCameraSetupPtr before = std::make_shared<Ogre::FocusedShadowCameraSetup>();
    sceneManager->setShadowCameraSetup(before);

    LoadShadows("<shadows><shadowTextures size=\"64\"/><shadowCameraSetup type=\"pssm\"/></shadows>");
    EXPECT_EQ(sceneManager->getShadowTechnique(), Ogre::SHADOWTYPE_NONE);
    EXPECT_EQ(sceneManager->getShadowColour(), Ogre::ColourValue::Red);
    // Compares the pointers, so even a new set-up of the same class would count as a change.
    EXPECT_EQ(sceneManager->getShadowCameraSetup(), before);
    EXPECT_EQ(FirstTexture().width, 512u) << "OGRE's own texture settings";
    EXPECT_EQ(callback.Count("CreatingShadows"), 0);
}

TEST_F(SceneShadowsTest, NoShadowsOptionLeavesEverySetting)
{
    // The same technique without the option would switch texture shadows on and call the callback,
    // so the two checks below depend on the option.
    LoadShadows("<shadows technique=\"textureAdditive\"/>", "y", QuorvelScene::LOAD_NO_SHADOWS);
    EXPECT_EQ(sceneManager->getShadowTechnique(), Ogre::SHADOWTYPE_NONE);
    EXPECT_EQ(callback.Count("CreatingShadows"), 0);
}

TEST_F(SceneShadowsTest, CasterAndReceiverMaterialsAreTheNamedMaterials)
{
    LoadShadows("<shadows technique=\"textureModulative\"><shadowTextures shadowCasterMaterial=\"Test/Caster\" "
                "shadowReceiverMaterial=\"Test/Receiver\"/></shadows>");
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    ASSERT_NE(sceneManager->CasterPass(), nullptr);
    ASSERT_NE(sceneManager->ReceiverPass(), nullptr);
    // A pass belongs to a technique and that to a material, so two steps up lead to the material
    // itself. Comparing the objects is stricter than comparing names.
    EXPECT_EQ(sceneManager->CasterPass()->getParent()->getParent(), materials.getByName("Test/Caster").get());
    EXPECT_EQ(sceneManager->ReceiverPass()->getParent()->getParent(), materials.getByName("Test/Receiver").get());
    ASSERT_EQ(callback.shadows.size(), 1u);
    EXPECT_EQ(callback.shadows[0].textureShadowCasterMaterial, "Test/Caster");
    EXPECT_EQ(callback.shadows[0].textureShadowReceiverMaterial, "Test/Receiver");

    // A later load without names goes back to OGRE's own materials.
    LoadShadows("<shadows technique=\"textureModulative\"/>");
    EXPECT_EQ(sceneManager->CasterPass(), nullptr);
    EXPECT_EQ(sceneManager->ReceiverPass(), nullptr);
}

TEST_F(SceneShadowsTest, CallbackChangesTheTexturesAndTheSetUpTypeOnly)
{
    // Runs inside CreatingShadows, between the reading of the element and the creation of the
    // textures and the set-up.
    callback.change = [](ShadowParameters& parameters) {
        parameters.pixelFormat = Ogre::PF_FLOAT32_R;
        parameters.textureSize = 128;
        parameters.textureCount = 3;
        parameters.textureShadowCasterMaterial = "Test/Caster";
        parameters.cameraSetupType = "pssm";
        // Applied before the callback: these changes come too late.
        parameters.technique = Ogre::SHADOWTYPE_STENCIL_ADDITIVE;
        parameters.shadowColor = Ogre::ColourValue::Blue;
    };
    // The element conflicts with the callback on purpose: 1024 against 128, the depth format
    // against PF_FLOAT32_R, and "uniform" against "pssm".
    LoadShadows("<shadows technique=\"textureAdditive\"><shadowTextures size=\"1024\" useDepthTexture=\"true\"/>"
                "<shadowCameraSetup type=\"uniform\"/></shadows>");
    EXPECT_EQ(FirstTexture().format, Ogre::PF_FLOAT32_R) << "the callback's format wins over the depth texture";
    EXPECT_EQ(FirstTexture().width, 128u);
    EXPECT_EQ(sceneManager->getShadowTextureConfigList().size(), 3u);
    ASSERT_NE(sceneManager->CasterPass(), nullptr);
    EXPECT_EQ(typeid(CameraSetup()), typeid(Ogre::PSSMShadowCameraSetup));
    // Technique and colour keep what the element led to, although the callback wrote a stencil
    // technique and blue into the record.
    EXPECT_EQ(sceneManager->getShadowTechnique(), Ogre::SHADOWTYPE_TEXTURE_ADDITIVE);
    EXPECT_EQ(sceneManager->getShadowColour(), Ogre::ColourValue::Black);
}

TEST_F(SceneShadowsTest, SetUpTypeFromTheCallbackNeedsASetUpElement)
{
    // The type is set in the record, but the scene has no shadowCameraSetup element, so the loader
    // builds no set-up from it and the default one stays.
    callback.change = [](ShadowParameters& parameters) { parameters.cameraSetupType = "pssm"; };
    LoadShadows("<shadows technique=\"textureAdditive\"/>");
    EXPECT_EQ(typeid(CameraSetup()), typeid(Ogre::DefaultShadowCameraSetup));
}

// The card's capabilities seen by the loader, changed for one test and restored after it.
class CapabilitiesRemoved {
public:
    // OGRE hands out its capabilities as const, so the cast is needed to edit the object that the
    // loader will query. The change is seen by all code in the process until the destructor runs.
    explicit CapabilitiesRemoved(std::initializer_list<Ogre::Capabilities> removed)
        : capabilities(const_cast<Ogre::RenderSystemCapabilities*>(
              Ogre::Root::getSingleton().getRenderSystem()->getCapabilities()))
    {
        for (Ogre::Capabilities capability : removed) {
            // Remembers just the capabilities that were present. One that the card lacks must not
            // be switched on when the rest are restored.
            if (capabilities->hasCapability(capability)) {
                capabilities->unsetCapability(capability);
                restore.push_back(capability);
            }
        }
    }
    // Restoring in a destructor also covers a test that leaves early through a fatal check or an
    // exception, so later tests see the real card.
    ~CapabilitiesRemoved()
    {
        for (Ogre::Capabilities capability : restore)
            capabilities->setCapability(capability);
    }

private:
    // Owned by OGRE's render system; this class only borrows it.
    Ogre::RenderSystemCapabilities* capabilities;
    std::vector<Ogre::Capabilities> restore;
};

TEST_F(SceneShadowsTest, WithoutRenderToTextureTheWindowLimitsTheSize)
{
    Ogre::RenderWindow* window = ogre->Root().createRenderWindow("Shadow size window", 800, 600, false);
    {
        // Needs a name: an unnamed temporary would be destroyed at the end of its statement, and
        // the capability would be back before the load.
        const CapabilitiesRemoved withoutRenderToTexture{Ogre::RSC_HWRENDER_TO_TEXTURE};
        LoadShadows("<shadows technique=\"textureModulative\"><shadowTextures size=\"1024\"/></shadows>", "y", 0,
                    window);
        // The window is 800 by 600, and its shorter side caps the requested 1024.
        EXPECT_EQ(FirstTexture().width, 600u);
    }
    {
        const CapabilitiesRemoved withoutEither{Ogre::RSC_HWRENDER_TO_TEXTURE, Ogre::RSC_NON_POWER_OF_2_TEXTURES};
        LoadShadows("<shadows technique=\"textureModulative\"><shadowTextures size=\"1024\"/></shadows>", "y", 0,
                    window);
        // Without textures of any size, the 600 goes down to the next power of two, 512.
        EXPECT_EQ(FirstTexture().width, 512u);
        ASSERT_EQ(callback.shadows.size(), 2u);
        EXPECT_EQ(callback.shadows[1].textureSize, 512) << "the callback sees the limited size";
    }
    ogre->Root().destroyRenderTarget(window);
}

TEST_F(SceneShadowsTest, WithoutRenderToTextureOrWindowTheLimitIs4096)
{
    const CapabilitiesRemoved withoutRenderToTexture{Ogre::RSC_HWRENDER_TO_TEXTURE};
    // Calls Load directly, because LoadShadows would put the suite's window in place of the null
    // one. The requested 8192 is above the limit, so the result comes from the limit and not from
    // the element.
    scene->Load("<scene><environment><shadows technique=\"textureModulative\"><shadowTextures size=\"8192\"/>"
                "</shadows></environment></scene>",
                static_cast<Ogre::RenderWindow*>(nullptr), QuorvelScene::LOAD_FROM_TEXT, sceneManager, nullptr,
                &callback, "General");
    EXPECT_EQ(FirstTexture().width, 4096u);
}

TEST_F(SceneShadowsTest, PlaneOptimalSetUpsOfOneSceneShareThePlane)
{
    LoadShadows("<shadows technique=\"stencilModulative\"><shadowCameraSetup type=\"planeoptimal\"/></shadows>",
                "z");
    // Holding the pointer keeps the first set-up alive, so the second cannot be allocated at the
    // same address and the comparison below means something.
    const Ogre::ShadowCameraSetupPtr first = sceneManager->getShadowCameraSetup();
    LoadShadows("<shadows technique=\"stencilModulative\"><shadowCameraSetup type=\"planeoptimal\" planeX=\"1\" "
                "planeY=\"0\" planeZ=\"0\" planeD=\"5\"/></shadows>");
    EXPECT_NE(sceneManager->getShadowCameraSetup(), first);
    EXPECT_EQ(typeid(CameraSetup()), typeid(Ogre::PlaneOptimalShadowCameraSetup));
    // Destroying the scene first must leave OGRE without a set-up on the freed plane.
    scene.reset();
    EXPECT_NE(typeid(CameraSetup()), typeid(Ogre::PlaneOptimalShadowCameraSetup));
}

// Bad words fail the load with OGRE's exceptions; the callback hears the failure.
struct ShadowFailureCase {
    const char* label;
    const char* shadows;
    // Called from inside the catch block of Check, as it rethrows the current exception to look at
    // its type.
    std::function<void()> expectException;
    // Shows how far the load got. A failed load does not undo the technique, so it is
    // SHADOWTYPE_NONE when the technique itself is the bad word, and the element's technique when
    // a later part fails.
    Ogre::ShadowTechnique techniqueAfter;
};

class ShadowFailureTest : public SceneShadowsTest {
protected:
    void Check(const ShadowFailureCase& failure)
    {
        try {
            LoadShadows(failure.shadows);
            // Reached when the load does not throw. It records the failure without leaving the
            // function, so the checks after the handler still run.
            ADD_FAILURE() << "no exception";
        } catch (const Ogre::Exception&) {
            // Has to stay within this handler: a bare throw with no exception in flight ends the
            // program.
            failure.expectException();
        }
        EXPECT_EQ(callback.Count("FinishedLoad false"), 1);
        EXPECT_EQ(sceneManager->getShadowTechnique(), failure.techniqueAfter);
    }
};

// Builds a check for an exception of the given class. The description needs to contain the given
// text, while the source has to match in full, which pins down the function that threw.
template <typename Exception>
std::function<void()> Expect(const std::string& description, const std::string& source)
{
    // Captures by value, since both strings are usually temporaries that are gone by the time the
    // check runs.
    return [=] {
        try {
            // Throws the exception that Check is handling once more, so that the clauses below can
            // sort it by class. The specific class comes first; the OGRE base class would
            // otherwise take it.
            throw;
        } catch (const Exception& exception) {
            EXPECT_NE(exception.getDescription().find(description), std::string::npos) << exception.getDescription();
            EXPECT_EQ(exception.getSource(), source);
        } catch (const Ogre::Exception& exception) {
            ADD_FAILURE() << "another exception: " << exception.getFullDescription();
        }
    };
}

TEST_F(ShadowFailureTest, BadWordsAndMissingMaterialsFailTheLoad)
{
    // The word "focused" is refused although "uniformFocused" is accepted, so set-up types must
    // match in full apart from their case.
    const ShadowFailureCase failures[] = {
        ShadowFailureCase{"UnknownTechnique", "<shadows technique=\"stencil\"/>",
                          Expect<Ogre::InvalidParametersException>("Invalid shadow technique specified: stencil",
                                                                   "QuorvelUtilities::ParseShadowTechnique"),
                          Ogre::SHADOWTYPE_NONE},
        ShadowFailureCase{"UnknownSetUpAfterTheTechniqueIsSet",
                          "<shadows technique=\"stencilAdditive\"><shadowCameraSetup type=\"focused\"/></shadows>",
                          Expect<Ogre::InvalidParametersException>("Invalid shadow camera setup specified: focused",
                                                                   "QuorvelScene::LoadShadowCameraSetup"),
                          Ogre::SHADOWTYPE_STENCIL_ADDITIVE},
        ShadowFailureCase{"MissingCasterMaterial",
                          "<shadows technique=\"textureModulative\"><shadowTextures "
                          "shadowCasterMaterial=\"No/Such\"/></shadows>",
                          Expect<Ogre::ItemIdentityException>("No/Such", "QuorvelScene::LoadShadows"),
                          Ogre::SHADOWTYPE_TEXTURE_MODULATIVE}};
    for (const ShadowFailureCase& failure : failures) {
        SCOPED_TRACE(failure.label);
        // Gives each case a callback without earlier calls, which the count of exactly one
        // "FinishedLoad false" relies on, and a manager whose technique is not left over from the
        // case before.
        Restart();
        Check(failure);
    }
}

}  // namespace
