/*
 * Loads scenes given as text and checks flag aliases, external items and the baking of static and
 * instanced geometry. Aliases and externals are read back from the scene, geometry from the scene
 * manager, where both kinds end up as Ogre::StaticGeometry and share one set of names. The tests
 * of duplicates and of build order rest on that: the group built second under a taken name makes
 * the load throw. Options that drop data are tried on a second QuorvelScene, so that entries kept
 * by the first cannot be mistaken for theirs.
 */
#include "RecordingCallback.h"
#include "TestMeshes.h"

#include "SceneLoader/QuorvelScene.h"
#include "TestSupport/HeadlessOgre.h"

#include <Ogre.h>
#include <OgreStaticGeometry.h>
#include <gtest/gtest.h>

using Quorvel::QuorvelScene;

namespace {

class GeometryAndExternalsTest : public testing::Test {
protected:
    QuorvelTest::HeadlessOgre ogre;
    Ogre::SceneManager* sceneManager = ogre.CreateSceneManager();
    QuorvelTest::RecordingCallback callback;
    QuorvelScene scene;

    // Adds the scene element around the body and joins LOAD_FROM_TEXT to the caller's options, so
    // a test writes only the elements it is about.
    void LoadText(const std::string& body, std::uint32_t options = 0)
    {
        scene.Load("<scene formatVersion=\"1.0\">" + body + "</scene>", static_cast<Ogre::RenderWindow*>(nullptr),
                   QuorvelScene::LOAD_FROM_TEXT | options, sceneManager, nullptr, &callback, "General");
    }
};

TEST_F(GeometryAndExternalsTest, FlagAliasListsAreIndependentAndOptional)
{
    LoadText(R"(<queryFlags><queryFlag name="Walls" bit="4"/><queryFlag name="Floor"/></queryFlags>
                <visibilityFlags><visibilityFlag name="Debug" bit="8"/></visibilityFlags>)");
    ASSERT_EQ(2u, scene.GetQueryFlagAliases().size());
    EXPECT_EQ("Walls", scene.GetQueryFlagAliases()[0].name);
    // The number is kept as written: bit="4" stays 4 and is not taken as a shift, which would give
    // 16. A flag without the attribute gets 0.
    EXPECT_EQ(4u, scene.GetQueryFlagAliases()[0].bit);
    EXPECT_EQ(0u, scene.GetQueryFlagAliases()[1].bit);
    ASSERT_EQ(1u, scene.GetVisibilityFlagAliases().size());
    EXPECT_EQ(8u, scene.GetVisibilityFlagAliases()[0].bit);

    QuorvelScene other;
    other.Load("<scene><queryFlags><queryFlag name=\"A\" bit=\"1\"/></queryFlags></scene>",
               static_cast<Ogre::RenderWindow*>(nullptr),
               QuorvelScene::LOAD_FROM_TEXT | QuorvelScene::LOAD_NO_QUERY_FLAG_ALIASES, sceneManager, nullptr, nullptr,
               "General");
    EXPECT_TRUE(other.GetQueryFlagAliases().empty());
}

TEST_F(GeometryAndExternalsTest, ExternalsAccumulateAndAreReported)
{
    const std::string externals = R"(<externals><item name="Door" type="sound"><file name="door.wav"/>
          <position x="1" y="2" z="3"/><userData>creak</userData></item></externals>
        <externals><item name="Wind"/></externals>
        <externalUserData><userData type="t" name="n" id="i" userDataReference="r">text</userData></externalUserData>)";
    LoadText(externals);
    // One item from each of the two externals elements: the second adds to the list and does not
    // replace it.
    ASSERT_EQ(2u, scene.GetExternalItems().size());
    const Quorvel::Types::ExternalItem& door = scene.GetExternalItems()[0];
    EXPECT_EQ("sound", door.type);
    EXPECT_EQ("door.wav", door.file);
    EXPECT_EQ(Ogre::Vector3(1, 2, 3), door.position);
    EXPECT_EQ("creak", door.userData);
    // The item has no scale element, so it keeps a scale of 1 on each axis.
    EXPECT_EQ(Ogre::Vector3::UNIT_SCALE, door.scale);
    ASSERT_EQ(1u, scene.GetExternalUserData().size());
    EXPECT_EQ("text", scene.GetExternalUserData()[0].userData);
    EXPECT_EQ("r", scene.GetExternalUserData()[0].userDataReference);

    QuorvelScene dropping;
    dropping.Load("<scene>" + externals + "</scene>", static_cast<Ogre::RenderWindow*>(nullptr),
                  QuorvelScene::LOAD_FROM_TEXT | QuorvelScene::LOAD_DONT_KEEP_EXTERNAL_ITEMS, sceneManager, nullptr,
                  nullptr, "General");
    EXPECT_TRUE(dropping.GetExternalItems().empty());
}

TEST_F(GeometryAndExternalsTest, StaticAndInstancedGeometryAreBakedAfterEverythingElse)
{
    // The mesh has to exist before the load, since the entities refer to it by name.
    QuorvelTest::CreateSectionMesh(sceneManager, "rock.mesh", {"Rock"});
    // The last entity of "Rocks" names no mesh, and the load must get past it without failing.
    LoadText(R"(<staticGeometries><staticGeometry name="Rocks" castShadows="false" visible="false">
          <entities><entity meshFile="rock.mesh"><position x="5" y="0" z="0"/></entity>
            <entity meshFile="rock.mesh"/><entity/></entities></staticGeometry></staticGeometries>
        <instancedGeometries><instancedGeometry name="Grass" batchCount="3"><dimensions x="10" y="10" z="10"/>
          <entities><entity meshFile="rock.mesh"/></entities></instancedGeometry></instancedGeometries>)");
    Ogre::StaticGeometry* rocks = sceneManager->getStaticGeometry("Rocks");
    EXPECT_FALSE(rocks->getCastShadows());
    EXPECT_FALSE(rocks->isVisible());
    // No dimensions element is given, so the region size falls back to a million on each axis;
    // "Grass" gives its own and gets 10.
    EXPECT_EQ(Ogre::Vector3(1000000, 1000000, 1000000), rocks->getRegionDimensions());
    // Regions appear only once the geometry has been built, so this shows that the entities were
    // baked and not merely queued.
    EXPECT_TRUE(rocks->getRegionIterator().hasMoreElements());
    EXPECT_EQ(Ogre::Vector3(10, 10, 10), sceneManager->getStaticGeometry("Grass")->getRegionDimensions());
    // The temporary entities are gone.
    EXPECT_FALSE(sceneManager->hasEntity("__staticGeometryEntity"));
    // Entity names are unique within a scene manager, so a leftover would keep this name taken for
    // later loads.
    EXPECT_FALSE(sceneManager->hasEntity("__instancedGeometryEntity"));
}

TEST_F(GeometryAndExternalsTest, DuplicateGeometryNameFailsTheLoad)
{
    // The groups need no entities, because OGRE already refuses the second one when it is created
    // under a name in use.
    EXPECT_THROW(LoadText(R"(<staticGeometries><staticGeometry name="G"/><staticGeometry name="G"/></staticGeometries>)"),
                 Ogre::Exception);
}

// The default light comes first, then instanced geometry, then static geometry, whatever the order
// of the elements: so of two groups sharing a name it is the static one that is refused.
TEST_F(GeometryAndExternalsTest, DefaultLightThenInstancedThenStaticGeometry)
{
    // The static group is written first, with regions of 5, and the instanced one second, with
    // regions of 10, so following the order of the elements would give a different result.
    EXPECT_THROW(LoadText(R"(<staticGeometries><staticGeometry name="G"><dimensions x="5" y="5" z="5"/></staticGeometry>
          </staticGeometries>
        <instancedGeometries><instancedGeometry name="G"><dimensions x="10" y="10" z="10"/></instancedGeometry>
          </instancedGeometries>)",
                          QuorvelScene::LOAD_DEFAULT_LIGHT),
                 Ogre::Exception);
    // A size of 10 means that the instanced group was built first and the static one was refused.
    // In the order of the elements it would have been 5.
    EXPECT_EQ(Ogre::Vector3(10, 10, 10), sceneManager->getStaticGeometry("G")->getRegionDimensions());
    // The light is there although the load threw, so it was made before the geometry that failed.
    EXPECT_TRUE(sceneManager->hasLight("__defaultDirectionalLight"));
}

}  // namespace
