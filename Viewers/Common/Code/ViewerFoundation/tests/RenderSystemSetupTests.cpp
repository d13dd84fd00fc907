// Runs against OGRE's real OpenGL render system: needs an X display (Xvfb in CI).
#include "ViewerFoundation/ApplicationSettings.h"
#include "ViewerFoundation/CommandLineArgs.h"
#include "ViewerFoundation/EngineMedia.h"
#include "FlyingCamera/FlyingCamera.h"
#include "StaticPlugins/RootWorkQueue.h"
#include "StaticPlugins/StaticPluginList.h"
#include "TestSupport/OgreLogLines.h"

#include <Ogre.h>
#include <OgreCodec.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>

using Quorvel::ApplicationSettings;
using Quorvel::CommandLineArgs;
using Quorvel::StaticPluginList;

namespace {

const char* const openGLName = "OpenGL Rendering Subsystem";

// A root made the way a viewer makes it without a plug-ins file: no configuration files, the
// plug-ins installed from the list.
class RenderSystemSetup : public ::testing::Test {
protected:
    RenderSystemSetup()
    {
        root = std::make_unique<Ogre::Root>("", "", "");
        Quorvel::UseNoWorkerThreads(*root);
        plugins.Load();
    }
    ~RenderSystemSetup() override
    {
        // The root stops the plug-ins; only then may the list forget them.
        root.reset();
        plugins.Unload();
    }

    static ApplicationSettings Settings(const std::vector<std::string>& arguments)
    {
        ApplicationSettings settings;
        settings.Parse(CommandLineArgs(arguments));
        return settings;
    }

    std::string Option(const std::string& name) const
    {
        const Ogre::ConfigOptionMap& options = root->getRenderSystem()->getConfigOptions();
        const auto found = options.find(name);
        return found == options.end() ? "<not offered>" : found->second.currentValue;
    }

    Ogre::LogManager logManager;
    Ogre::Log* ogreLog = logManager.createLog("render-system-setup.log", true, false, true);
    QuorvelTest::OgreLogLines log{ogreLog};
    std::unique_ptr<Ogre::Root> root;
    StaticPluginList plugins;
};

TEST_F(RenderSystemSetup, LoadsEveryModuleOfTheListInOrder)
{
    EXPECT_EQ(plugins.GetModules(), StaticPluginList::GetDefaultModules());
    EXPECT_EQ(plugins.GetModules(),
              (std::vector<std::string>{"RenderSystem_GL", "Plugin_ParticleFX", "Plugin_OctreeSceneManager",
                                        "Codec_STBI", "Codec_FreeImage"}));

    const Ogre::RenderSystemList& renderSystems = root->getAvailableRenderers();
    ASSERT_EQ(renderSystems.size(), 1u);
    EXPECT_EQ(renderSystems[0]->getName(), openGLName);

    // Plug-ins register their factories once the first window exists.
    Settings({"-ogl"}).ConfigureRenderSystem();
    root->initialise(false);
    root->createRenderWindow("first", 64, 64, false);
    EXPECT_EQ(root->createSceneManager("OctreeSceneManager")->getTypeName(), "OctreeSceneManager");
    Ogre::ParticleSystem* particles = Ogre::ParticleSystemManager::getSingleton().createTemplate("sparks", "General");
    EXPECT_NO_THROW(particles->addEmitter("Point"));
    // Screenshots are written in every format a user names by default: STBI alone writes only PNG.
    Ogre::Image image(Ogre::PF_BYTE_RGB, 4, 4);
    image.setTo(Ogre::ColourValue::Red);
    for (const char* extension : {"png", "jpg", "tga", "bmp"}) {
        SCOPED_TRACE(extension);
        ASSERT_TRUE(Ogre::Codec::isCodecRegistered(extension));
        EXPECT_GT(image.encode(extension)->size(), 0u);
    }
}

TEST_F(RenderSystemSetup, TakesTheModulesFromOgresPluginFolder)
{
    EXPECT_EQ(StaticPluginList::GetPluginFolder(), std::string(QUORVEL_OGRE_PLUGIN_DIR) + "/");
}

TEST_F(RenderSystemSetup, AModuleThatCannotBeLoadedRaisesAndIsNotListed)
{
    EXPECT_THROW(plugins.Add("Plugin_ThatDoesNotExist"), Ogre::Exception);
    EXPECT_EQ(plugins.GetModules().size(), StaticPluginList::GetDefaultModules().size());
}

TEST_F(RenderSystemSetup, UnloadForgetsTheModulesOnceAndTheRootKeepsThem)
{
    plugins.Unload();
    EXPECT_TRUE(plugins.GetModules().empty());
    plugins.Unload();
    EXPECT_TRUE(plugins.GetModules().empty());
    EXPECT_EQ(root->getAvailableRenderers().size(), 1u);
}

TEST_F(RenderSystemSetup, FindsOpenGLByTypeAndDirect3DNowhere)
{
    EXPECT_EQ(Settings({"-opengl"}).FindRenderSystem()->getName(), openGLName);
    EXPECT_EQ(Settings({"-rendersystem", openGLName}).FindRenderSystem()->getName(), openGLName);
    EXPECT_EQ(Settings({}).FindRenderSystem(), nullptr);
    EXPECT_EQ(Settings({"-rendersystem", "Direct3D9 Rendering Subsystem"}).FindRenderSystem(), nullptr);
}

struct FallbackCase {
    std::vector<std::string> arguments;
    const char* expectedLogText;  // the one line that tells of the fallback, or null for none
};

class RenderSystemFallback : public RenderSystemSetup, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(RenderSystemFallback, EndsOnOpenGLWithAtMostOneLogLine)
{
    Ogre::RenderSystem* configured = Settings(GetParam().arguments).ConfigureRenderSystem();

    ASSERT_NE(configured, nullptr);
    EXPECT_EQ(configured->getName(), openGLName);
    EXPECT_EQ(root->getRenderSystem(), configured);
    if (GetParam().expectedLogText)
        EXPECT_EQ(log.CountContaining(GetParam().expectedLogText), 1);
    EXPECT_EQ(log.CountContaining("Direct3D is not available") + log.CountContaining("is not available; using"),
              GetParam().expectedLogText ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, RenderSystemFallback,
    ::testing::Values(FallbackCase{{}, "Direct3D is not available"},
                      FallbackCase{{"-d3d"}, "Direct3D is not available"},
                      FallbackCase{{"-rendersystem", "Direct3D9 Rendering Subsystem"}, "Direct3D is not available"},
                      FallbackCase{{"-rendersystem", "No Such Subsystem", "-opengl"}, "not available; using"},
                      FallbackCase{{"-ogl"}, nullptr},
                      FallbackCase{{"-rendersystem", openGLName}, nullptr}));

TEST_F(RenderSystemSetup, UsesTheRenderSystemItIsGiven)
{
    Ogre::RenderSystem* given = root->getAvailableRenderers().front();
    EXPECT_EQ(Settings({"-d3d"}).ConfigureRenderSystem(given), given);
    EXPECT_EQ(log.CountContaining("not available"), 0);
}

TEST_F(RenderSystemSetup, WritesTheDisplayOptionsInAWindow)
{
    const std::string frequencyBefore = [&] {
        root->setRenderSystem(root->getAvailableRenderers().front());
        return Option("Display Frequency");
    }();

    Settings({"-ogl", "-width", "1024", "-height", "768", "-vsync"}).ConfigureRenderSystem();

    // OpenGL lists its modes without a colour depth, so the mode is written in its form.
    EXPECT_EQ(Option("Video Mode"), "1024 x 768");
    EXPECT_EQ(Option("Full Screen"), "No");
    EXPECT_EQ(Option("VSync"), "Yes");
    EXPECT_EQ(Option("Display Frequency"), frequencyBefore);
    // OpenGL offers neither: they are left alone rather than raising.
    EXPECT_EQ(Option("Colour Depth"), "<not offered>");
    EXPECT_EQ(Option("Allow NVPerfHUD"), "<not offered>");
}

TEST_F(RenderSystemSetup, WritesTheDisplayFrequencyOnlyInFullScreen)
{
    // Full screen keeps only a mode the display lists, so ask for the first one it offers.
    root->setRenderSystem(root->getAvailableRenderers().front());
    root->getRenderSystem()->setConfigOption("Full Screen", "Yes");
    const std::string mode = root->getRenderSystem()->getConfigOptions().at("Video Mode").possibleValues.at(0);
    const size_t cross = mode.find(" x ");
    ASSERT_NE(cross, std::string::npos) << mode;
    root->getRenderSystem()->setConfigOption("Full Screen", "No");

    Settings({"-ogl", "-fullscreen", "-width", mode.substr(0, cross), "-height", mode.substr(cross + 3)})
        .ConfigureRenderSystem();

    EXPECT_EQ(Option("Video Mode"), mode);
    EXPECT_EQ(Option("Full Screen"), "Yes");
    EXPECT_EQ(Option("VSync"), "No");
    EXPECT_EQ(Option("Display Frequency"), "60");
}

// The whole start of a viewer: plug-ins from the list, the render system configured from the command
// line, a window, and a camera flown through an octree scene.
TEST_F(RenderSystemSetup, AConfiguredRootRendersAFlownCamera)
{
    const ApplicationSettings settings = Settings({"-ogl", "-width", "320", "-height", "240", "-zup"});
    settings.ConfigureRenderSystem();
    root->initialise(false);
    Ogre::RenderWindow* window = root->createRenderWindow("viewer", settings.width, settings.height, settings.fullScreen);
    EXPECT_EQ(window->getWidth(), 320u);

    Ogre::SceneManager* scene = root->createSceneManager("OctreeSceneManager");
    Ogre::Camera* camera = scene->createCamera("__viewerCamera");
    scene->getRootSceneNode()->createChildSceneNode()->attachObject(camera);
    window->addViewport(camera);

    Quorvel::FlyingCamera flying;
    flying.SetCamera(camera, true, false);
    flying.SetUpAxis(settings.upAxis, true);
    flying.SetMoveSpeed(settings.cameraMoveSpeed);
    for (int frame = 0; frame < 10; ++frame) {
        flying.Move(Ogre::Vector3(0, 1, 0), 0.01f);
        flying.UpdateTarget();
        root->renderOneFrame();
    }

    EXPECT_TRUE(camera->getRealPosition().positionEquals(Ogre::Vector3(0, 10, 0), 1e-4f))
        << camera->getRealPosition();
    EXPECT_TRUE(camera->getRealDirection().positionEquals(Ogre::Vector3(0, 1, 0), 1e-4f))
        << camera->getRealDirection();
}

// A scene with stencil shadows needs OGRE's shadow programs at its first frame; without them the
// frame throws that "Ogre/ShadowExtrudePointLight" is missing.
TEST_F(RenderSystemSetup, ShadowsRenderWithTheEngineMedia)
{
    Settings({"-ogl"}).ConfigureRenderSystem();
    root->initialise(false);
    Ogre::RenderWindow* window = root->createRenderWindow("shadows", 64, 64, false);
    Quorvel::AddEngineMediaLocations();
    Quorvel::AddEngineMediaLocations();  // once per folder, whoever calls it
    Ogre::ResourceGroupManager::getSingleton().initialiseAllResourceGroups();

    Ogre::SceneManager* scene = root->createSceneManager();
    scene->setShadowTechnique(Ogre::SHADOWTYPE_STENCIL_ADDITIVE);
    Ogre::Camera* camera = scene->createCamera("camera");
    Ogre::SceneNode* cameraNode = scene->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(0, 0, 300));
    cameraNode->attachObject(camera);
    window->addViewport(camera);
    Ogre::Entity* cube = scene->createEntity(Ogre::SceneManager::PT_CUBE);
    cube->setCastShadows(true);
    scene->getRootSceneNode()->attachObject(cube);
    scene->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(0, 200, 200))->attachObject(scene->createLight());

    EXPECT_NO_THROW(root->renderOneFrame());
    EXPECT_EQ(Ogre::ResourceGroupManager::getSingleton()
                  .getResourceLocationList(Ogre::RGN_INTERNAL)
                  .size(),
              1u);
}

// Destroying a root joins every thread its start made; OGRE's work queue threads could miss their
// wake-up and keep it waiting for ever, so a started root makes none. The software GL driver's own
// threads and its shader cache's are turned off before the render system loads, so that only OGRE's
// are counted.
class StartedRootThreads : public RenderSystemSetup {
protected:
    static void SetUpTestSuite()
    {
        setenv("LP_NUM_THREADS", "0", 1);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    }

    static long Threads()
    {
        return std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator());
    }
};

TEST_F(StartedRootThreads, AStartedRootRunsNoThreadItsDestructionMustJoin)
{
    Settings({"-ogl"}).ConfigureRenderSystem();
    const long before = Threads();
    root->initialise(false);
    root->createRenderWindow("first", 64, 64, false);

    // At most as many: a thread an earlier test left may end meanwhile.
    EXPECT_LE(Threads(), before);
}

}  // namespace
