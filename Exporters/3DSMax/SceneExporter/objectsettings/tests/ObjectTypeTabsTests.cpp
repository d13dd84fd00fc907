/*
 * Opens a dialog on one box for each row of a table of type names and compares its complete list
 * of tabs, so a missing, additional or misplaced tab fails the row. The word stored on the node
 * selects the type, and the dialog's constructor builds the tabs from it.
 */
#include "ObjectSettingsDialogFixture.h"

#include "objectsettings/ObjectSettingsPages.h"

#include "TestSupport/FileEnvironment.h"
#include "TestSupport/WxTestApplication.h"

#include <string>
#include <vector>

using namespace Quorvel;
using namespace ObjectSettingsTest;

namespace {

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

using ObjectTypeTabs = ObjectSettingsScene;

// Every object type, chosen through the node's "Type", shows General and then its own tabs.
TEST_F(ObjectTypeTabs, EveryObjectTypeShowsItsTabsInOrder)
{
    // The fixture registers the types but not these pages, so this has to come before the first
    // dialog.
    RegisterObjectSettingsPages();
    const std::vector<std::string> animated = {"User Data", "Node Animations"};
    // Takes both lists by value, so the shared list stays as it is: animated with Light gives User
    // Data, Node Animations, Light.
    const auto with = [](std::vector<std::string> first, std::vector<std::string> then) {
        first.insert(first.end(), then.begin(), then.end());
        return first;
    };
    const struct {
        const char* type;
        std::vector<std::string> tabs;
    } cases[] = {
        {"empty", animated},
        {"camera", animated},
        {"light", with(animated, {"Light"})},
        {"billboard", {"Billboard"}},
        {"billboardSet", with(animated, {"Billboard Set"})},
        {"entity", with(animated, {"Entity", "Mesh", "Mesh LOD", "Mesh Animations"})},
        {"submesh", {"Mesh", "Mesh Animations"}},
        {"plane", with(animated, {"Plane"})},
        {"skyBox", with(animated, {"Sky Box"})},
        {"skyDome", with(animated, {"Sky Dome"})},
        {"skyPlane", with(animated, {"Sky Plane"})},
        {"external", {"User Data", "External"}},
        {"modelInstance", with(animated, {"Model Instance"})},
        {"particleSystem", with(animated, {"Particle System File"})},
        {"terrain", {"User Data", "Terrain File"}},
        {"ignore", {}},
        {"staticGeometry", {}},
        {"instancedGeometry", {}},
        {"cubeMapHelper", {}},
        {"customDummy", {}},
    };
    for (const auto& c : cases) {
        QuorvelObjectSettingsAccessor settings = SettingsOf(box);
        settings.SetType(c.type);
        ObjectSettingsDialog dialog(nullptr, ObjectAccessor(box), settings, sceneSettings);
        ASSERT_NE(nullptr, dialog.GetTypeInEffect());
        // Checked before the tabs, so that a word resolving to another type is reported even where
        // both types show the same tabs, as the rows with none do.
        EXPECT_EQ(c.type, std::string(dialog.GetTypeInEffect()->GetDescriptor().GetName()));
        EXPECT_EQ(with({"General"}, c.tabs), TabTitles(*dialog.GetPages())) << c.type;
    }
}

}  // namespace
