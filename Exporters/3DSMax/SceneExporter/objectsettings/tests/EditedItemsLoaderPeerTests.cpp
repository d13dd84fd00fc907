/*
 * Checks that values edited on the object settings pages survive the way through the scene file
 * into the scene loader. ExportEditedSceneItems writes the file, then the loader reads it into a
 * headless OGRE scene. Plane and sky values are taken from the loader's callbacks, billboards from
 * the OGRE scene manager and the external item from the loaded scene. The expected numbers repeat
 * those set in AddEditedSceneItems, so the two have to be changed together.
 */
#include <Ogre.h>
#include <OgreBillboard.h>
#include <OgreBillboardSet.h>
#include <gtest/gtest.h>

#include "EditedItemsScene.h"
#include "MaxHost/ControlFaces.h"
#include "SceneLoader/EnvironmentParameters.h"
#include "SceneLoader/ObjectParameters.h"
#include "SceneLoader/QuorvelScene.h"
#include "SceneLoader/QuorvelSceneCallback.h"
#include "TestSupport/FileEnvironment.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/WxTestApplication.h"

namespace {

using Quorvel::QuorvelScene;

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

// Keeps what the loader read for the plane and the skies; the skies are switched off before OGRE
// builds them, as a headless OGRE cannot load their materials.
class RecordingCallback : public Quorvel::QuorvelSceneCallback {
public:
    // The plane is left enabled, unlike the skies.
    void CreatingPlane(QuorvelScene*, Quorvel::Types::PlaneParameters& parameters) override { plane = parameters; }
    void CreatingSkyDome(QuorvelScene*, Quorvel::Types::SkyDomeParameters& parameters) override
    {
        // The copy has to come first: taken after the next line, it would always report a disabled
        // dome, and the test could not tell what the file said.
        dome = parameters;
        parameters.enabled = false;
    }
    void CreatingSkyPlane(QuorvelScene*, Quorvel::Types::SkyPlaneParameters& parameters) override
    {
        skyPlane = parameters;
        parameters.enabled = false;
    }

    // Each field holds the last item of its kind; a second one in the file would overwrite the
    // first.
    Quorvel::Types::PlaneParameters plane;
    Quorvel::Types::SkyDomeParameters dome;
    Quorvel::Types::SkyPlaneParameters skyPlane;
};

TEST(EditedItemsLoaderPeer, TheLoaderReadsThePlaneSkyAndBillboardValuesEditedThroughThePages)
{
    QuorvelTest::TemporaryFolder folder;
    const std::string path = folder.File("edited.scene");
    // Installed around the export, which makes the pages and their controls, and taken out again
    // before OGRE starts.
    ControlFaces::Install();
    QuorvelObjectSettingsTest::ExportEditedSceneItems(path);
    ControlFaces::Uninstall();

    QuorvelTest::HeadlessOgre ogre;
    Ogre::SceneManager* sceneManager = ogre.CreateSceneManager();
    // The material script would come from the material stage.
    Ogre::MaterialManager::getSingleton().create("NoMaterial", "General");
    // Declared before the scene that is given its address, so it is destroyed after it.
    RecordingCallback callback;
    QuorvelScene loaded;
    loaded.Load(path, static_cast<Ogre::RenderWindow*>(nullptr), QuorvelScene::LOAD_NO_SHADOWS, sceneManager, nullptr,
                &callback, "General");

    const Quorvel::Types::PlaneParameters& plane = callback.plane;
    EXPECT_EQ("Water", plane.planeName);
    EXPECT_FALSE(plane.normals);
    EXPECT_TRUE(plane.movablePlane);
    EXPECT_EQ(Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY, plane.vertexBufferUsage);
    EXPECT_FALSE(plane.vertexShadowBuffer);
    EXPECT_EQ(Ogre::HardwareBuffer::HBU_WRITE_ONLY, plane.indexBufferUsage);
    EXPECT_TRUE(plane.indexShadowBuffer);
    // Three different settings, but with the values 3, 2 and 2: the tilings are told apart from
    // each other, the second tiling and the set count are not.
    EXPECT_FLOAT_EQ(3, plane.uTile);
    EXPECT_FLOAT_EQ(2, plane.vTile);
    EXPECT_EQ(2, plane.numTexCoordSets);

    EXPECT_TRUE(callback.dome.enabled);
    // The dome is not drawn first and the sky plane is, so a mix-up of the two would show.
    EXPECT_FALSE(callback.dome.drawFirst);
    EXPECT_FLOAT_EQ(15, callback.dome.curvature);
    EXPECT_FLOAT_EQ(4, callback.dome.tiling);
    EXPECT_TRUE(callback.skyPlane.enabled);
    EXPECT_TRUE(callback.skyPlane.drawFirst);
    EXPECT_FLOAT_EQ(2.5f, callback.skyPlane.bow);
    EXPECT_FLOAT_EQ(6, callback.skyPlane.tiling);

    ASSERT_TRUE(sceneManager->hasBillboardSet("Set"));
    Ogre::BillboardSet* set = sceneManager->getBillboardSet("Set");
    EXPECT_EQ(Ogre::BBT_ORIENTED_COMMON, set->getBillboardType());
    EXPECT_EQ(Ogre::BBO_BOTTOM_LEFT, set->getBillboardOrigin());
    EXPECT_EQ(Ogre::BBR_TEXCOORD, set->getBillboardRotationType());
    // Compared with a tolerance, as the components have been written to a file and read back as
    // floats.
    EXPECT_TRUE(set->getCommonDirection().positionEquals(Ogre::Vector3(0, 0, 1), 1e-5f)) << set->getCommonDirection();
    EXPECT_TRUE(set->getCommonUpVector().positionEquals(Ogre::Vector3(0, 1, 0), 1e-5f)) << set->getCommonUpVector();
    // The pool size has to come from the file, since a new OGRE set starts with 20.
    EXPECT_EQ(40u, set->getPoolSize());
    EXPECT_FALSE(set->getAutoextend());
    EXPECT_TRUE(set->getCullIndividually());
    EXPECT_TRUE(set->getSortingEnabled());
    EXPECT_TRUE(set->getUseAccurateFacing());
    // One billboard for each of the two leaves placed under the set; an ASSERT, because the loop
    // fetches both by index.
    ASSERT_EQ(2, set->getNumBillboards());
    for (int index = 0; index < 2; ++index) {
        Ogre::Billboard* billboard = set->getBillboard(index);
        const Ogre::ColourValue colour = billboard->getColour();
        EXPECT_NEAR(1, colour.r, 1e-5f);
        EXPECT_NEAR(0, colour.g, 1e-5f);
        // The blue byte 51 divided by 255.
        EXPECT_NEAR(0.2f, colour.b, 1e-5f);
        const Ogre::FloatRect& rectangle = billboard->getTexcoordRect();
        EXPECT_FLOAT_EQ(0, rectangle.left);
        EXPECT_FLOAT_EQ(0, rectangle.top);
        EXPECT_FLOAT_EQ(0.5f, rectangle.right);
        EXPECT_FLOAT_EQ(0.5f, rectangle.bottom);
    }

    ASSERT_EQ(1u, loaded.GetExternalItems().size());
    EXPECT_EQ("trigger", loaded.GetExternalItems()[0].type);
    // The blank in the name has to come through the file unchanged.
    EXPECT_EQ("zones/a b.xml", loaded.GetExternalItems()[0].file);
}

}  // namespace
