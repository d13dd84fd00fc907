/*
 * Takes a material through its scoped life: the scope makes it in a resource group of its own, the
 * test edits passes through GetMaterial, Write prints the script, and the end of the scope must
 * remove group and material. OGRE then compiles that script and the passes are compared with what
 * was set. Two further tests cover a second scope refused while the first lives, and a material of
 * the same name in another group.
 */
#include "OgreMeshCreator/ScopedOgreMaterial.h"
#include "TestSupport/HeadlessOgre.h"

#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreScriptCompiler.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <sstream>

using Quorvel::ScopedOgreMaterial;

namespace {

bool GroupExists(const std::string& group)
{
    return Ogre::ResourceGroupManager::getSingleton().resourceGroupExists(group);
}

}  // namespace

TEST(ScopedOgreMaterial, WritesScriptTextThatOgreCompilesBackToTheSamePasses)
{
    QuorvelTest::HeadlessOgre ogre;
    std::ostringstream text;
    {
        ScopedOgreMaterial scoped("Shiny/Red");
        {
            // The pointer lives only in this inner block, so the test holds no reference of its
            // own when the scope writes and ends.
            Ogre::MaterialPtr material = scoped.GetMaterial();
            Ogre::Pass* first = material->getTechnique(0)->getPass(0);
            first->setDiffuse(1, 0, 0, 1);
            first->setPolygonMode(Ogre::PM_WIREFRAME);
            Ogre::Pass* second = material->getTechnique(0)->createPass();
            second->setSceneBlending(Ogre::SBT_ADD);
            second->setDepthWriteEnabled(false);
        }
        scoped.Write(text);
        EXPECT_TRUE(GroupExists(ScopedOgreMaterial::GroupName));
    }
    EXPECT_FALSE(GroupExists(ScopedOgreMaterial::GroupName));
    EXPECT_FALSE(Ogre::MaterialManager::getSingleton().getByName("Shiny/Red", Ogre::RGN_AUTODETECT));
    // Values equal to OGRE's defaults are left out.
    EXPECT_EQ(text.str().find("ambient"), std::string::npos) << text.str();

    Ogre::ScriptCompiler compiler;
    // Compiled after the scope has ended, so the Shiny/Red found in General can only come from the
    // script.
    ASSERT_TRUE(compiler.compile(text.str(), "scoped.material", "General")) << text.str();
    Ogre::MaterialPtr compiled = Ogre::MaterialManager::getSingleton().getByName("Shiny/Red", "General");
    ASSERT_TRUE(compiled);
    ASSERT_EQ(compiled->getTechnique(0)->getNumPasses(), 2);
    const Ogre::Pass* first = compiled->getTechnique(0)->getPass(0);
    EXPECT_EQ(first->getDiffuse(), Ogre::ColourValue(1, 0, 0, 1));
    EXPECT_EQ(first->getPolygonMode(), Ogre::PM_WIREFRAME);
    const Ogre::Pass* second = compiled->getTechnique(0)->getPass(1);
    // SBT_ADD stands for the factors one and one, and the default destination factor is zero, so
    // this tells whether the blending survived.
    EXPECT_EQ(second->getDestBlendFactor(), Ogre::SBF_ONE);
    EXPECT_FALSE(second->getDepthWriteEnabled());
}

TEST(ScopedOgreMaterial, FailedCreationLeavesNoGroupSoTheNextOneWorks)
{
    QuorvelTest::HeadlessOgre ogre;
    {
        ScopedOgreMaterial first("Twice");
        // A second scope while the first lives is refused by OGRE, and must not take the group with it.
        EXPECT_THROW(ScopedOgreMaterial("Other"), Ogre::Exception);
        EXPECT_TRUE(GroupExists(ScopedOgreMaterial::GroupName));
    }
    // The temporary is destroyed at the end of this statement, so its group must be gone by the
    // next check.
    EXPECT_NO_THROW(ScopedOgreMaterial("Fresh"));
    EXPECT_FALSE(GroupExists(ScopedOgreMaterial::GroupName));
}

TEST(ScopedOgreMaterial, AMaterialOfTheSameNameElsewhereLeavesBothAlone)
{
    QuorvelTest::HeadlessOgre ogre;
    // A converted mesh keeps materials of its submeshes' names in the world's groups.
    Ogre::MaterialPtr held = Ogre::MaterialManager::getSingleton().create("Taken", "General");
    {
        ScopedOgreMaterial scoped("Taken");
        ASSERT_TRUE(scoped.GetMaterial());
        EXPECT_NE(held.get(), scoped.GetMaterial().get());
    }
    EXPECT_FALSE(GroupExists(ScopedOgreMaterial::GroupName));
    EXPECT_TRUE(Ogre::MaterialManager::getSingleton().resourceExists("Taken", "General"));
}
