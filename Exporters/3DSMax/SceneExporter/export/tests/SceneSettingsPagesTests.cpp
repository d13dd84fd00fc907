/*
 * Checks which tabs the scene and object settings dialogs get, in what order and at what size.
 * Both tests first register makers under page titles, then let the types create their pages in a
 * real dialog, so a maker runs only when a type asks for its title. The makers write what they
 * were asked for into a local vector, which is compared with a table of expected values. No dialog
 * is ever shown.
 */
#include "export/ObjectTypes.h"
#include "export/SceneSettingsType.h"
#include "export/SettingsPageMakers.h"

#include "dialogs/SettingsPage.h"
#include "dialogs/TabRow.h"
#include "dialogs/TabbedPages.h"

#include "TestSupport/FileEnvironment.h"
#include "TestSupport/WxTestApplication.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace Quorvel;

// wxWidgets needs an application object before any window can be made.
QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

std::vector<std::string> TabTitles(const TabbedPages& pages)
{
    std::vector<std::string> titles;
    for (int index = 0; index < pages.GetTabRow()->GetItemCount(); ++index)
        titles.push_back(pages.GetTabRow()->GetItemText(index).ToStdString());
    return titles;
}

// The scene settings dialog's walk: each registered type adds the page its title's maker makes, at
// the type's size; the first page is the current one.
TEST(SceneSettingsPages, TheTypesAddTheirPagesInRegistrationOrderFirstOneCurrent)
{
    SceneSettingsType::RegisterTypes();
    std::vector<SettingsPage*> made;
    for (SceneSettingsType* type : SceneSettingsType::GetRegisteredTypes()) {
        // The maker holds a reference to made, so it may run only while this test's vector is
        // alive.
        SettingsPageMakers::RegisterScenePage(
            type->GetPageTitle(), [&made](wxWindow* parent, QuorvelSceneSettingsAccessor, const wxSize& size) {
                // The parent window owns the page; made keeps plain pointers that stay valid until
                // the dialog is destroyed.
                made.push_back(new SettingsPage(parent, wxID_ANY, wxDefaultPosition, size));
                return made.back();
            });
    }
    wxDialog dialog(nullptr, wxID_ANY, "Scene Settings");
    TabbedPages pages(&dialog);
    for (SceneSettingsType* type : SceneSettingsType::GetRegisteredTypes())
        type->CreateSettingsPage(pages, QuorvelSceneSettingsAccessor());
    const struct {
        std::string title;
        wxSize size;
    } expected[] = {{"General", {464, 568}},     {"User Data", wxDefaultSize}, {"Meshes", {509, 571}},
                    {"Materials", {501, 561}},   {"Environment", {485, 614}},  {"File/Directories", {500, 300}},
                    {"Events", {500, 562}},      {"Ogre", {505, 563}}};
    // Both counts are asserted, not just expected, because the loop below uses one index for the
    // table, the pages and the tabs.
    ASSERT_EQ(std::size(expected), made.size());
    ASSERT_EQ(int(std::size(expected)), pages.GetTabRow()->GetItemCount());
    for (size_t index = 0; index < made.size(); ++index) {
        EXPECT_EQ(expected[index].title, pages.GetTabRow()->GetItemText(int(index)).ToStdString());
        // A page made with wxDefaultSize gets a real size from wxWidgets, so GetSize can't be
        // compared with it; "User Data" is therefore checked by title only.
        if (expected[index].size != wxDefaultSize) {
            EXPECT_EQ(expected[index].size, made[index]->GetSize()) << expected[index].title;
        }
        EXPECT_EQ(&dialog, made[index]->GetParent());
        // IsShown reports the page's own flag, whether or not the dialog is on screen, so only
        // index 0 may return true.
        EXPECT_EQ(index == 0, made[index]->IsShown()) << expected[index].title;
        EXPECT_EQ(made[index], pages.GetPages()[index]);
    }
    EXPECT_EQ(0, pages.GetCurrentPage());
}

// Each object type adds the pages of its row in tab order; a title nobody made a page for adds no
// tab, so the others keep their order.
TEST(ObjectSettingsPages, EachTypeAddsItsPagesInTabOrderSkippingTitlesWithoutAMaker)
{
    std::vector<std::pair<std::string, wxSize>> made;
    for (const char* title : {"Node Animations", "Entity", "Mesh", "Mesh Animations", "Light", "Billboard",
                              "Terrain File"}) {
        SettingsPageMakers::RegisterObjectPage(title, [&made, title](wxWindow* parent, ObjectAccessor,
                                                                    QuorvelObjectSettingsAccessor, const wxSize& size) {
            // Records each call, so a title used by several types appears more than once: "Mesh"
            // is made for both the mesh and the submesh type.
            made.emplace_back(title, size);
            return new SettingsPage(parent, wxID_ANY, wxDefaultPosition, size);
        });
    }
    const struct {
        const DetectableObjectType& type;
        std::vector<std::string> titles;
    } cases[] = {
        {MeshObjectType::GetInstance(), {"Node Animations", "Entity", "Mesh", "Mesh Animations"}},
        {SubmeshObjectType::GetInstance(), {"Mesh", "Mesh Animations"}},
        {LightObjectType::GetInstance(), {"Node Animations", "Light"}},
        {BillboardObjectType::GetInstance(), {"Billboard"}},
        {TerrainFileObjectType::GetInstance(), {"Terrain File"}},
        {CameraObjectType::GetInstance(), {"Node Animations"}},
        {RootObjectType::GetInstance(), {}},
        {StaticGeometryObjectType::GetInstance(), {}},
    };
    // A new dialog and tab set for each case keeps one type's tabs out of the next one's list; an
    // empty list means no tab at all.
    for (const auto& testCase : cases) {
        wxDialog dialog(nullptr, wxID_ANY, "Object Settings");
        TabbedPages pages(&dialog);
        testCase.type.CreateSettingsPages(pages, ObjectAccessor(), QuorvelObjectSettingsAccessor());
        EXPECT_EQ(testCase.titles, TabTitles(pages)) << testCase.type.GetDescriptor().GetName();
    }
    const std::pair<std::string, wxSize> lightSize("Light", wxSize(500, 300));
    const std::pair<std::string, wxSize> meshSize("Mesh", wxSize(494, 573));
    // Searched by value, since made runs on across all cases and a page's position depends on the
    // types before it.
    EXPECT_NE(made.end(), std::find(made.begin(), made.end(), lightSize));
    EXPECT_NE(made.end(), std::find(made.begin(), made.end(), meshSize));
}

}  // namespace
