// The custom parameters a billboard set hands to its renderable: the last list of the document wins.
#include "SceneLoader/QuorvelScene.h"
#include "TestSupport/HeadlessOgre.h"

#include <Ogre.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

using Quorvel::QuorvelScene;

namespace {

// One document fragment and what the renderable must hold afterwards. Indices in absent must have
// no parameter at all, which is how an entry surviving from an earlier list is noticed.
struct CustomParametersCase {
    const char* label;
    const char* children;
    std::vector<std::pair<size_t, Ogre::Vector4>> expected;
    std::vector<size_t> absent;
};

class BillboardCustomParametersTest : public testing::TestWithParam<CustomParametersCase> {
protected:
    QuorvelTest::HeadlessOgre ogre;
    Ogre::SceneManager* sceneManager = ogre.CreateSceneManager();
    QuorvelScene scene;
};

// Wraps the fragment in a billboard set, loads it as text and reads back through the Renderable
// base of BillboardSet, where OGRE keeps custom parameters.
TEST_P(BillboardCustomParametersTest, ReachTheSetsRenderable)
{
    const std::string text = std::string("<scene><nodes><node name=\"Holder\"><billboardSet name=\"Flares\">") +
                             GetParam().children + "</billboardSet></node></nodes></scene>";
    scene.Load(text, static_cast<Ogre::RenderWindow*>(nullptr), QuorvelScene::LOAD_FROM_TEXT, sceneManager, nullptr,
               nullptr, "General");
    const Ogre::Renderable* renderable = sceneManager->getBillboardSet("Flares");
    for (const auto& [index, value] : GetParam().expected) {
        // Stops here when the index is missing, since getCustomParameter throws for an index that
        // was never set.
        ASSERT_TRUE(renderable->hasCustomParameter(index)) << index;
        EXPECT_EQ(renderable->getCustomParameter(index), value) << index;
    }
    for (size_t index : GetParam().absent)
        EXPECT_FALSE(renderable->hasCustomParameter(index)) << index;
}

// A later list replaces the earlier one as a whole: index 1 of the first list disappears although
// the second names only index 2, and an empty second list removes everything. A billboard between
// the lists makes no difference. Inside one list a repeated id keeps its last entry, so id 4 ends
// with x = 2. Components left out are 0, as x="5" alone gives (5, 0, 0, 0), and an entry without
// an id goes to index 0. The labels become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Lists, BillboardCustomParametersTest,
    testing::Values(
        CustomParametersCase{"OneListSetsEachEntryByItsId",
                             "<customParameters><customParameter id=\"1\" x=\"1\" y=\"2\" z=\"3\" w=\"4\"/>"
                             "<customParameter id=\"3\" x=\"5\"/></customParameters>",
                             {{1, Ogre::Vector4(1, 2, 3, 4)}, {3, Ogre::Vector4(5, 0, 0, 0)}},
                             {0, 2}},
        CustomParametersCase{"SecondListReplacesTheFirst",
                             "<customParameters><customParameter id=\"1\" x=\"9\" y=\"9\" z=\"9\" w=\"9\"/>"
                             "<customParameter id=\"2\" x=\"9\"/></customParameters>"
                             "<billboard/>"
                             "<customParameters><customParameter id=\"2\" x=\"1\" y=\"2\" z=\"3\" w=\"4\"/>"
                             "</customParameters>",
                             {{2, Ogre::Vector4(1, 2, 3, 4)}},
                             {1}},
        CustomParametersCase{"EmptySecondListLeavesNone",
                             "<customParameters><customParameter id=\"1\" x=\"9\"/></customParameters>"
                             "<customParameters/>",
                             {},
                             {0, 1}},
        CustomParametersCase{"LaterEntryOfTheSameIdWins",
                             "<customParameters><customParameter id=\"4\" x=\"1\"/><customParameter id=\"4\" x=\"2\"/>"
                             "</customParameters>",
                             {{4, Ogre::Vector4(2, 0, 0, 0)}},
                             {}},
        CustomParametersCase{"EntryWithoutIdIsIndexZero", "<customParameters><customParameter w=\"7\"/></customParameters>",
                             {{0, Ogre::Vector4(0, 0, 0, 7)}},
                             {}}),
    [](const testing::TestParamInfo<CustomParametersCase>& info) { return std::string(info.param.label); });

}  // namespace
