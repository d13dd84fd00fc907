/*
 * Writes a font image and its definition with the renderer, then has OGRE load them and checks
 * that the texture, its width and a glyph's coordinates match what the renderer holds.
 */
#include "fontimage/FontImageRenderer.h"

#include "FontFixtures.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/WindowedOgre.h"

#include <Ogre.h>
#include <Overlay/OgreFont.h>
#include <Overlay/OgreFontManager.h>
#include <Overlay/OgreOverlaySystem.h>

#include <gtest/gtest.h>

using namespace Quorvel;
using namespace QuorvelTest;

// With a render system the font loads for real, with the written image as its texture.
TEST(FontImageWindowedPeers, TheFontLoadsWithItsImage)
{
    TemporaryFolder folder;
    FontImageRenderer renderer;
    renderer.settings = DejaVuSettings();
    WriteFontFiles(renderer, folder.Path(), "DejaVuImage.png", "DejaVu.fontdef");

    WindowedOgre ogre;
    auto overlays = std::make_unique<Ogre::OverlaySystem>();
    ogre.AddResourceFolder(folder.Path(), "FontPeer");
    // The font is looked up, not created, so this fails unless the saved definition declared it in
    // the FontPeer group.
    Ogre::FontPtr font = Ogre::FontManager::getSingleton().getByName("DejaVu", "FontPeer");
    ASSERT_TRUE(font);
    font->load();
    ASSERT_TRUE(font->isLoaded());
    const Ogre::TextureUnitState* unit = font->getMaterial()->getTechnique(0)->getPass(0)->getTextureUnitState(0);
    EXPECT_EQ("DejaVuImage.png", unit->getTextureName());
    const Ogre::TexturePtr texture = unit->_getTexturePtr();
    ASSERT_TRUE(texture);
    EXPECT_EQ(uint32_t(renderer.textureWidth), texture->getWidth());
    EXPECT_NEAR(renderer.glyphTexCoords.at(65).u1, font->getGlyphTexCoords(65).left, 1e-6);
    // The last font pointer goes before the overlay system, which owns the font manager, and both
    // go before ogre.
    font.reset();
    overlays.reset();
}
