/*
 * Tests the QuorvelUtilities helpers that act on a live Ogre scene: default lighting, entity
 * creation, custom parameters, node visibility and initial node state. The scene tests share a
 * fixture that starts Ogre and supplies a scene manager; they build small meshes or nodes, call
 * one helper, then read the result back through Ogre's own getters. Visibility runs as a
 * parameterised test with one row per form. The constants at the end need no scene and use plain
 * tests.
 */
#include <SceneLoader/QuorvelUtilities.h>

#include "TestMeshes.h"

#include <TestSupport/HeadlessOgre.h>

#include <Ogre.h>
#include <gtest/gtest.h>

#include <ostream>

using namespace Quorvel;

namespace {

class SceneUtilitiesTest : public testing::Test
{
protected:
    QuorvelTest::HeadlessOgre ogre;
    // Members are initialised in declaration order, so ogre must stay above this line: its
    // initialiser calls into ogre.
    Ogre::SceneManager* sceneManager = ogre.CreateSceneManager();
};

// Compares each component within 1e-5, since normalised directions such as (0.70711, -0.70711, 0)
// carry rounding that an exact comparison would reject.
void ExpectVector(const Ogre::Vector3& expected, const Ogre::Vector3& actual)
{
    EXPECT_TRUE(expected.positionEquals(actual, 1e-5f)) << expected << " != " << actual;
}

TEST_F(SceneUtilitiesTest, DefaultLightIsMadeOnce)
{
    // The first call makes the light and returns true; the second finds the name taken and returns
    // false rather than raising on the duplicate.
    EXPECT_TRUE(QuorvelUtilities::CreateDefaultLight(sceneManager, UP_AXIS_Y));
    EXPECT_FALSE(QuorvelUtilities::CreateDefaultLight(sceneManager, UP_AXIS_Y));
    ASSERT_TRUE(sceneManager->hasLight("__defaultDirectionalLight"));
    const Ogre::Light* light = sceneManager->getLight("__defaultDirectionalLight");
    EXPECT_EQ(Ogre::Light::LT_DIRECTIONAL, light->getType());
    EXPECT_EQ(Ogre::ColourValue(0.9f, 0.9f, 0.9f, 1), light->getDiffuseColour());
    EXPECT_EQ(Ogre::ColourValue(0.2f, 0.2f, 0.2f, 1), light->getSpecularColour());
    ExpectVector(Ogre::Vector3(-1, 1, 0), light->getDerivedPosition());
    // The direction is the negated position, so the light at (-1, 1, 0) points at the origin. The
    // expected value is normalised because the light reports a unit vector.
    ExpectVector(Ogre::Vector3(1, -1, 0).normalisedCopy(), light->getDerivedDirection());
    EXPECT_EQ(Ogre::ColourValue(0.2f, 0.2f, 0.2f, 1), sceneManager->getAmbientLight());
}

TEST_F(SceneUtilitiesTest, DefaultLightForZUpAndAmbientRules)
{
    // Ambient light that is already set is adjusted, not simply replaced: white comes down to 0.7
    // here, while the 0.5 grey below is kept.
    sceneManager->setAmbientLight(Ogre::ColourValue::White);
    QuorvelUtilities::CreateDefaultLight(sceneManager, UP_AXIS_Z);
    const Ogre::Light* light = sceneManager->getLight("__defaultDirectionalLight");
    // With Z up, the height of 1 moves from the Y component to the Z component.
    ExpectVector(Ogre::Vector3(-1, 0, 1), light->getDerivedPosition());
    ExpectVector(Ogre::Vector3(1, 0, -1).normalisedCopy(), light->getDerivedDirection());
    EXPECT_EQ(Ogre::ColourValue(0.7f, 0.7f, 0.7f, 1), sceneManager->getAmbientLight());

    // A second scene manager is needed because the light name is already in use in the first one,
    // where another call would not make a light.
    Ogre::SceneManager* grey = ogre.CreateSceneManager();
    grey->setAmbientLight(Ogre::ColourValue(0.5f, 0.5f, 0.5f, 1));
    QuorvelUtilities::CreateDefaultLight(grey, UP_AXIS_Y);
    EXPECT_EQ(Ogre::ColourValue(0.5f, 0.5f, 0.5f, 1), grey->getAmbientLight());
}

TEST_F(SceneUtilitiesTest, CreateEntitySetsListedMaterialsOnly)
{
    QuorvelTest::CreateSectionMesh(sceneManager, "three.mesh", {"M0", "M1", "M2"});
    // The materials must exist before CreateEntity assigns them by name.
    Ogre::MaterialManager::getSingleton().create("X", "General");
    Ogre::MaterialManager::getSingleton().create("Y", "General");

    // Two names for three sections: the third sub-entity keeps M2 from the mesh.
    Ogre::Entity* two = QuorvelUtilities::CreateEntity(sceneManager, "two", "three.mesh", {"X", "Y"});
    EXPECT_EQ("X", two->getSubEntity(0)->getMaterialName());
    EXPECT_EQ("Y", two->getSubEntity(1)->getMaterialName());
    EXPECT_EQ("M2", two->getSubEntity(2)->getMaterialName());

    // An empty name leaves that section's own material, so section 0 stays M0. Of the five entries
    // the last two have no sub-entity and must be ignored, not used as an index.
    Ogre::Entity* many = QuorvelUtilities::CreateEntity(sceneManager, "many", "three.mesh", {"", "X", "Y", "X", "Y"});
    EXPECT_EQ("M0", many->getSubEntity(0)->getMaterialName());
    EXPECT_EQ("X", many->getSubEntity(1)->getMaterialName());
    EXPECT_EQ("Y", many->getSubEntity(2)->getMaterialName());

    // Entity names are unique within a scene manager, and "two" is taken by the entity made above.
    EXPECT_THROW(QuorvelUtilities::CreateEntity(sceneManager, "two", "three.mesh", {}), Ogre::Exception);
}

TEST_F(SceneUtilitiesTest, CustomParametersLaterEntryWins)
{
    QuorvelTest::CreateSectionMesh(sceneManager, "two.mesh", {"A", "B"});
    Ogre::Entity* entity = sceneManager->createEntity("e", "two.mesh");
    // Index 1 occurs twice on purpose: entries are applied in list order, so (2, 0, 0, 0) replaces
    // (1, 0, 0, 0).
    const Types::CustomParameters parameters = {{1, Ogre::Vector4(1, 0, 0, 0)},
                                                {4, Ogre::Vector4(4, 4, 4, 4)},
                                                {1, Ogre::Vector4(2, 0, 0, 0)}};
    QuorvelUtilities::SetCustomParameters(entity, parameters);
    // Ogre keeps custom parameters per sub-entity, so both sections are checked; reading an index
    // that was never set would raise.
    for (unsigned i = 0; i < entity->getNumSubEntities(); ++i)
    {
        EXPECT_EQ(Ogre::Vector4(2, 0, 0, 0), entity->getSubEntity(i)->getCustomParameter(1));
        EXPECT_EQ(Ogre::Vector4(4, 4, 4, 4), entity->getSubEntity(i)->getCustomParameter(4));
    }
}

// One form of visibility with the flags expected afterwards on the entity of the parent node and
// on that of its child.
struct VisibilityCase
{
    Types::NodeVisibility visibility;
    bool parentVisible;
    bool childVisible;
};

// Gives gtest a readable parameter value in place of a dump of the struct's bytes.
std::ostream& operator<<(std::ostream& out, const VisibilityCase& c)
{
    return out << int(c.visibility);
}

// Uses WithParamInterface because the fixture already derives from testing::Test; TestWithParam
// would add a second Test base.
class NodeVisibilityTest : public SceneUtilitiesTest, public testing::WithParamInterface<VisibilityCase> {};

TEST_P(NodeVisibilityTest, CascadesOnlyForTheTreeForms)
{
    QuorvelTest::CreateSectionMesh(sceneManager, "one.mesh", {"A"});
    Ogre::SceneNode* parent = sceneManager->getRootSceneNode()->createChildSceneNode();
    Ogre::SceneNode* child = parent->createChildSceneNode();
    Ogre::Entity* parentEntity = sceneManager->createEntity("p", "one.mesh");
    Ogre::Entity* childEntity = sceneManager->createEntity("c", "one.mesh");
    parent->attachObject(parentEntity);
    child->attachObject(childEntity);
    // True when the case is meant to show something; the tree then begins hidden, otherwise
    // visible.
    const bool startVisible = GetParam().visibility == Types::NODE_VISIBLE ||
                              GetParam().visibility == Types::NODE_TREE_VISIBLE;
    // Start from the opposite state so that a change shows.
    parent->setVisible(!startVisible, true);
    // The default form must change nothing, so both entities have to be visible beforehand to
    // match its row.
    if (GetParam().visibility == Types::NODE_VISIBILITY_DEFAULT)
    {
        parent->setVisible(true, true);
    }
    QuorvelUtilities::SetNodeVisibility(parent, GetParam().visibility);
    EXPECT_EQ(GetParam().parentVisible, parentEntity->getVisible());
    EXPECT_EQ(GetParam().childVisible, childEntity->getVisible());
}

// The first two rows show that the plain forms stop at the node. NODE_VISIBLE begins with both
// hidden and leaves the child hidden; NODE_HIDDEN begins with both visible and leaves the child
// visible.
INSTANTIATE_TEST_SUITE_P(Values, NodeVisibilityTest,
                         testing::Values(VisibilityCase{Types::NODE_VISIBLE, true, false},
                                         VisibilityCase{Types::NODE_HIDDEN, false, true},
                                         VisibilityCase{Types::NODE_TREE_VISIBLE, true, true},
                                         VisibilityCase{Types::NODE_TREE_HIDDEN, false, false},
                                         VisibilityCase{Types::NODE_VISIBILITY_DEFAULT, true, true}));

TEST_F(SceneUtilitiesTest, InitialStateBecomesIdentityWhileTheNodeStays)
{
    Ogre::SceneNode* node = sceneManager->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(1, 2, 3));
    node->setScale(2, 2, 2);
    // Stores the moved and scaled transform as the initial state. Without this the stored state
    // would already be the identity, and the test would pass even if the helper did nothing.
    node->setInitialState();
    QuorvelUtilities::SetInitialStateToIdentity(node);
    EXPECT_EQ(Ogre::Vector3(1, 2, 3), node->getPosition());
    EXPECT_EQ(Ogre::Vector3(2, 2, 2), node->getScale());
    // The stored state is read by resetting to it: the position goes from (1, 2, 3) to zero and
    // the scale from 2 to 1.
    node->resetToInitialState();
    EXPECT_EQ(Ogre::Vector3::ZERO, node->getPosition());
    EXPECT_EQ(Ogre::Vector3::UNIT_SCALE, node->getScale());
    EXPECT_EQ(Ogre::Quaternion::IDENTITY, node->getOrientation());
}

TEST(SceneConstants, UpAxisRotationAndNames)
{
    EXPECT_EQ(Ogre::Quaternion::IDENTITY, QuorvelUtilities::GetUpAxisRotation(UP_AXIS_Y));
    const Ogre::Quaternion& zUp = QuorvelUtilities::GetUpAxisRotation(UP_AXIS_Z);
    // A quarter turn about X: w is cos 45° and x is sin 45°, both 0.707107.
    EXPECT_FLOAT_EQ(0.707107f, zUp.w);
    EXPECT_FLOAT_EQ(0.707107f, zUp.x);
    EXPECT_EQ(0, zUp.y);
    EXPECT_EQ(0, zUp.z);
    // Comparing addresses checks that repeated calls return a reference to one lasting object, not
    // to a temporary.
    EXPECT_EQ(&zUp, &QuorvelUtilities::GetUpAxisRotation(UP_AXIS_Z));
    EXPECT_EQ("water_movable", QuorvelUtilities::GetMovablePlaneName("water"));
    EXPECT_EQ("__defaultDirectionalLight", QuorvelUtilities::GetDefaultLightName());
}

}  // namespace
