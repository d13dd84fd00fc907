/*
 * Loads single billboard set and plane elements into a headless OGRE and checks the objects,
 * meshes and callback reports that result. Each test wraps one element in a node called Holder,
 * runs it through a QuorvelScene with a recording callback, then compares what was made with the
 * attributes given or their defaults. Input errors end in two ways: an unknown billboard type or
 * render queue name throws, while a plane whose vectors cannot span a surface is logged and
 * skipped and the load carries on.
 */
#include "TestSupport/OgreLogLines.h"

#include "SceneLoader/ObjectParameters.h"
#include "SceneLoader/QuorvelScene.h"
#include "SceneLoader/QuorvelSceneCallback.h"
#include "TestSupport/HeadlessOgre.h"

#include <Ogre.h>
#include <OgreMovablePlane.h>
#include <gtest/gtest.h>

#include <functional>

using Quorvel::QuorvelScene;

namespace {

// Keeps what the effect readers report and lets a test change the plane record.
class EffectsCallback : public Quorvel::QuorvelSceneCallback {
public:
    // Runs before the plane is built, so what it changes in the record decides the names of the
    // mesh and the movable plane. It may stay empty; CreatingPlane checks for that because calling
    // an empty std::function throws.
    std::function<void(Quorvel::Types::PlaneParameters&)> changePlane;
    std::vector<Quorvel::Types::ObjectExtraDataPtr> extraData;
    // Plain pointers to objects the scene manager owns, valid only while they remain in it.
    std::vector<Ogre::MovableObject*> created;
    Ogre::Plane createdPlane;

    void CreatingPlane(QuorvelScene*, Quorvel::Types::PlaneParameters& parameters) override
    {
        if (changePlane)
            changePlane(parameters);
    }
    void CreatedParticleSystem(QuorvelScene*, Ogre::ParticleSystem* particleSystem) override
    {
        created.push_back(particleSystem);
    }
    void CreatedBillboardSet(QuorvelScene*, Ogre::BillboardSet* billboardSet) override
    {
        created.push_back(billboardSet);
    }
    void CreatedPlane(QuorvelScene*, const Ogre::Plane& plane, Ogre::Entity* entity) override
    {
        // Copied, so that the plane can be tested after the load without relying on the referenced
        // one.
        createdPlane = plane;
        created.push_back(entity);
    }
    void HandleObjectExtraData(Quorvel::Types::ObjectExtraDataPtr data) override { extraData.push_back(data); }
};

class SceneEffectsTest : public testing::Test {
protected:
    QuorvelTest::HeadlessOgre ogre;
    Ogre::SceneManager* sceneManager = ogre.CreateSceneManager();
    EffectsCallback callback;
    // Kept as a member because movable planes are looked up through it after the load. It follows
    // callback, so it is destroyed first and the callback outlives it.
    QuorvelScene scene;

    SceneEffectsTest()
    {
        // The particle plug-in, and the billboard renderer that a root without a render system
        // registers only on request.
        ogre.Root().loadPlugin(QUORVEL_OGRE_PLUGIN_DIR "/Plugin_ParticleFX");
        Ogre::ParticleSystemManager::getSingleton()._initialise();
        // The attribute test names this material, so it has to exist before the load.
        Ogre::MaterialManager::getSingleton().create("Test/Flare", "General");
        Ogre::ParticleSystemManager::getSingleton().createTemplate("Test/Smoke", "General");
    }

    // One node "Holder" holding the object element.
    void LoadObject(const std::string& objectElement)
    {
        const std::string text = "<scene><nodes><node name=\"Holder\">" + objectElement + "</node></nodes></scene>";
        scene.Load(text, static_cast<Ogre::RenderWindow*>(nullptr), QuorvelScene::LOAD_FROM_TEXT, sceneManager,
                   nullptr, &callback, "General");
    }

    Ogre::SceneNode* Holder() const { return sceneManager->getSceneNode("Holder"); }
};

TEST_F(SceneEffectsTest, BillboardSetDefaultsKeepAPoolOfTwentyThatGrows)
{
    // Only the name is given, so the values below are what an omitted attribute leaves.
    LoadObject("<billboardSet name=\"Flares\"/>");
    Ogre::BillboardSet* set = sceneManager->getBillboardSet("Flares");
    EXPECT_EQ(set->getPoolSize(), 20u);
    EXPECT_TRUE(set->getAutoextend());
    EXPECT_FLOAT_EQ(set->getDefaultWidth(), 10);
    EXPECT_FLOAT_EQ(set->getDefaultHeight(), 10);
    EXPECT_EQ(set->getBillboardType(), Ogre::BBT_POINT);
    EXPECT_EQ(set->getBillboardOrigin(), Ogre::BBO_CENTER);
    EXPECT_EQ(set->getBillboardRotationType(), Ogre::BBR_VERTEX);
    EXPECT_FALSE(set->getCullIndividually());
    EXPECT_FALSE(set->getSortingEnabled());
    EXPECT_FALSE(set->getUseAccurateFacing());
    EXPECT_EQ(set->getRenderQueueGroup(), Ogre::RENDER_QUEUE_MAIN);
    EXPECT_EQ(set->getParentSceneNode(), Holder());
}

TEST_F(SceneEffectsTest, BillboardSetReadsItsAttributesAndBillboards)
{
    // The type, origin, rotation type and the flags are set to something other than their
    // defaults, so a getter still showing a default means its attribute was not read.
    LoadObject(
        "<billboardSet name=\"Flares\" material=\"Test/Flare\" width=\"4\" height=\"6\" type=\"orientedCommon\" "
        "origin=\"bottomLeft\" rotationType=\"texcoord\" poolSize=\"3\" autoExtendPool=\"false\" "
        "cullIndividual=\"true\" sort=\"true\" accurateFacing=\"true\">"
        "<commonDirection x=\"0\" y=\"0\" z=\"1\"/><commonUpVector x=\"1\" y=\"0\" z=\"0\"/>"
        "<billboard width=\"5\"><position x=\"1\" y=\"2\" z=\"3\"/></billboard>"
        "<billboard width=\"2\" height=\"3\" rotation=\"0.5\"><rotation angle=\"1\" axisX=\"0\" axisY=\"0\" "
        "axisZ=\"1\"/><colourDiffuse r=\"1\" g=\"0\" b=\"0\"/>"
        "<texCoordRectangle left=\"0\" top=\"0\" right=\"0.5\" bottom=\"0.5\"/></billboard>"
        "<billboard/><billboard/>"
        "<customParameters><customParameter index=\"1\" x=\"9\" y=\"9\" z=\"9\" w=\"9\"/></customParameters>"
        "<customParameters><customParameter index=\"2\" x=\"1\" y=\"2\" z=\"3\" w=\"4\"/></customParameters>"
        "</billboardSet>");
    Ogre::BillboardSet* set = sceneManager->getBillboardSet("Flares");
    EXPECT_EQ(set->getMaterialName(), "Test/Flare");
    EXPECT_EQ(set->getBillboardType(), Ogre::BBT_ORIENTED_COMMON);
    EXPECT_EQ(set->getBillboardOrigin(), Ogre::BBO_BOTTOM_LEFT);
    EXPECT_EQ(set->getBillboardRotationType(), Ogre::BBR_TEXCOORD);
    EXPECT_EQ(set->getCommonDirection(), Ogre::Vector3::UNIT_Z);
    EXPECT_EQ(set->getCommonUpVector(), Ogre::Vector3::UNIT_X);
    EXPECT_TRUE(set->getCullIndividually());
    EXPECT_TRUE(set->getSortingEnabled());
    EXPECT_TRUE(set->getUseAccurateFacing());
    // OGRE never shrinks a pool, so a pool size below 20 keeps the 20.
    EXPECT_EQ(set->getPoolSize(), 20u);
    // Four fit although poolSize asks for 3 and growth is off, because the pool still has its 20
    // places. With growth off, a full pool yields no further billboards.
    ASSERT_EQ(set->getNumBillboards(), 4);

    Ogre::Billboard* first = set->getBillboard(0);
    EXPECT_EQ(first->getPosition(), Ogre::Vector3(1, 2, 3));
    EXPECT_FALSE(first->hasOwnDimensions()) << "a width without a height keeps the set's size";

    // This billboard carries both a rotation attribute of 0.5 and a rotation child of angle 1, and
    // the child's angle is taken as radians.
    Ogre::Billboard* second = set->getBillboard(1);
    EXPECT_NEAR(second->getRotation().valueRadians(), 1, 1e-5) << "the rotation child wins over the attribute";
    EXPECT_FLOAT_EQ(second->getOwnWidth(), 2);
    EXPECT_FLOAT_EQ(second->getOwnHeight(), 3);
    EXPECT_EQ(second->getColour(), Ogre::ColourValue::Red);
    EXPECT_TRUE(second->isUseTexcoordRect());
}

TEST_F(SceneEffectsTest, BillboardSetOfAnUnknownTypeFailsTheLoad)
{
    // An unrecognised name is an error rather than a fallback to the default type.
    EXPECT_THROW(LoadObject("<billboardSet type=\"sideways\"/>"), Ogre::InvalidParametersException);
}

TEST_F(SceneEffectsTest, PlaneMeshAndMovablePlaneLieWhereTheDocumentSays)
{
    // The normal is y and the up vector z, so the width of 20 lies along x and the distance of 3
    // raises the plane to y = 3.
    LoadObject("<plane name=\"Water\" distance=\"3\" width=\"20\" height=\"40\" xSegments=\"2\" ySegments=\"4\">"
               "<normal x=\"0\" y=\"1\" z=\"0\"/><upVector x=\"0\" y=\"0\" z=\"1\"/></plane>");
    Ogre::Entity* entity = sceneManager->getEntity("Water");
    EXPECT_EQ(entity->getParentSceneNode(), Holder());
    EXPECT_EQ(entity->getMesh()->getName(), "Water");
    EXPECT_TRUE(entity->getCastShadows());
    // Every vertex of the mesh is at height 3, and so is the movable plane.
    const Ogre::AxisAlignedBox& bounds = entity->getMesh()->getBounds();
    EXPECT_NEAR(bounds.getMinimum().y, 3, 1e-4);
    EXPECT_NEAR(bounds.getMaximum().y, 3, 1e-4);
    EXPECT_NEAR(bounds.getSize().x, 20, 0.5) << "OGRE pads mesh bounds a little";
    // The scene files the movable plane under the plane's name plus _movable.
    Ogre::MovablePlane* movable = scene.FindRenderTexturePlane("Water_movable");
    ASSERT_NE(movable, nullptr);
    EXPECT_EQ(movable->getParentSceneNode(), Holder());
    // For this plane the distance is y - 3, so a point at height 3 gives 0 whatever its x and z.
    // The plane reported to the callback must agree.
    EXPECT_NEAR(movable->getDistance(Ogre::Vector3(7, 3, -2)), 0, 1e-5);
    EXPECT_NEAR(callback.createdPlane.getDistance(Ogre::Vector3(7, 3, -2)), 0, 1e-5);
    ASSERT_EQ(callback.extraData.size(), 1u);
    EXPECT_TRUE(callback.extraData[0]->receiveShadows);
    EXPECT_EQ(callback.extraData[0]->object, entity);
}

TEST_F(SceneEffectsTest, PlaneWithoutMovablePlaneGetsNone)
{
    LoadObject("<plane name=\"Floor\" movablePlane=\"false\" castShadows=\"false\" receiveShadows=\"false\">"
               "<normal x=\"0\" y=\"1\" z=\"0\"/></plane>");
    EXPECT_EQ(scene.FindRenderTexturePlane("Floor_movable"), nullptr);
    EXPECT_FALSE(sceneManager->getEntity("Floor")->getCastShadows());
    // Using at makes a missing record throw and fail the test instead of reading past the end.
    EXPECT_FALSE(callback.extraData.at(0)->receiveShadows);
}

TEST_F(SceneEffectsTest, PlaneRenamedByTheCallbackBuildsItsMeshAndMovablePlaneUnderTheNewName)
{
    // Only planeName changes: the entity is still found as Water, while the mesh is Pond and the
    // movable plane Pond_movable.
    callback.changePlane = [](Quorvel::Types::PlaneParameters& parameters) { parameters.planeName = "Pond"; };
    LoadObject("<plane name=\"Water\"><normal x=\"0\" y=\"1\" z=\"0\"/></plane>");
    EXPECT_EQ(sceneManager->getEntity("Water")->getMesh()->getName(), "Pond");
    EXPECT_NE(scene.FindRenderTexturePlane("Pond_movable"), nullptr);
    EXPECT_EQ(scene.FindRenderTexturePlane("Water_movable"), nullptr);
}

struct BadPlaneCase {
    const char* label;
    const char* children;
    const char* logged;
};

// WithParamInterface adds the parameter without a second testing::Test base, which TestWithParam
// would bring next to the one from SceneEffectsTest.
class BadPlaneTest : public SceneEffectsTest, public testing::WithParamInterface<BadPlaneCase> {};

TEST_P(BadPlaneTest, IsLoggedAndSkippedWhileTheSceneLoads)
{
    QuorvelTest::OgreLogLines log;
    LoadObject(std::string("<plane name=\"Bad\">") + GetParam().children + "</plane>");
    EXPECT_FALSE(sceneManager->hasEntity("Bad"));
    EXPECT_EQ(scene.FindRenderTexturePlane("Bad_movable"), nullptr);
    EXPECT_TRUE(callback.created.empty());
    EXPECT_TRUE(log.Contains(GetParam().logged));
}

// A missing normal counts as zero. ParallelUp gives no up vector and still fails for a normal
// along z, so the default up vector lies along z too. The mesh's sideways axis comes from the
// cross product of up and normal, which is zero when either is zero or both are parallel, leaving
// no direction for the width.
INSTANTIATE_TEST_SUITE_P(
    Planes, BadPlaneTest,
    testing::Values(BadPlaneCase{"NoNormal", "", "Skipping plane \"Bad\": its normal is zero"},
                    BadPlaneCase{"ZeroUp", "<normal x=\"0\" y=\"1\" z=\"0\"/><upVector x=\"0\" y=\"0\" z=\"0\"/>",
                                 "its up vector is zero"},
                    BadPlaneCase{"ParallelUp", "<normal x=\"0\" y=\"0\" z=\"1\"/>",
                                 "its up vector is parallel to its normal"}),
    [](const testing::TestParamInfo<BadPlaneCase>& info) { return std::string(info.param.label); });

TEST_F(SceneEffectsTest, PlaneOfABadRenderQueueFailsBeforeAnythingIsMade)
{
    EXPECT_THROW(LoadObject("<plane name=\"Water\" renderQueue=\"nowhere\"><normal x=\"0\" y=\"1\" z=\"0\"/></plane>"),
                 Ogre::InvalidParametersException);
    EXPECT_FALSE(sceneManager->hasEntity("Water"));
    // A mesh made before the throw could stay in its group under this name even with no entity
    // using it, so the mesh manager is asked as well.
    EXPECT_FALSE(Ogre::MeshManager::getSingleton().resourceExists("Water", "General"));
}

}  // namespace
