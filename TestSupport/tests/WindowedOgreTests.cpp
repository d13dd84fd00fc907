// Runs against OGRE's real OpenGL render system: needs an X display (Xvfb in CI).
#include "TestSupport/WindowedOgre.h"

#include <Ogre.h>
#include <OgreParticleSystemManager.h>
#include <gtest/gtest.h>

// What the loader's GL tests rely on: a render texture can be made and drawn, and particle
// systems can be created once the window exists.
TEST(WindowedOgre, RendersToATextureAndMakesParticleSystems)
{
    QuorvelTest::WindowedOgre ogre;
    Ogre::SceneManager* scene = ogre.CreateSceneManager();
    Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().createManual(
        "target", "General", Ogre::TEX_TYPE_2D, 32, 32, 0, Ogre::PF_R8G8B8A8, Ogre::TU_RENDERTARGET);
    Ogre::RenderTarget* target = texture->getBuffer()->getRenderTarget();
    Ogre::Camera* camera = scene->createCamera("camera");
    scene->getRootSceneNode()->attachObject(camera);
    target->addViewport(camera)->setBackgroundColour(Ogre::ColourValue::Red);
    target->update();

    Ogre::PixelBox pixels(32, 32, 1, Ogre::PF_R8G8B8A8);
    std::vector<unsigned char> data(pixels.getConsecutiveSize());
    pixels.data = data.data();
    target->copyContentsToMemory(pixels, pixels);
    EXPECT_EQ(pixels.getColourAt(16, 16, 0), Ogre::ColourValue::Red);

    EXPECT_TRUE(Ogre::ParticleSystemManager::getSingleton().getEmitterFactoryIterator().hasMoreElements());
    EXPECT_NE(scene->createParticleSystem("particles", 10), nullptr);
}
