#include "export/SceneSettingsType.h"

#include "dialogs/SettingsPage.h"
#include "dialogs/TabRow.h"
#include "dialogs/TabbedPages.h"

#include "TestSupport/FileEnvironment.h"
#include "TestSupport/WxTestApplication.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>

#include <string>
#include <vector>

namespace {

using namespace Quorvel;

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

// The scene settings dialog's walk: each registered type adds a page of its size under its title.
TEST(SceneSettingsPages, TheTypesAddTheirPagesInRegistrationOrderFirstOneCurrent)
{
    SceneSettingsType::RegisterTypes();
    wxDialog dialog(nullptr, wxID_ANY, "Scene Settings");
    TabbedPages pages(&dialog);
    std::vector<SettingsPage*> made;
    for (SceneSettingsType* type : SceneSettingsType::GetRegisteredTypes()) {
        made.push_back(new SettingsPage(pages.GetOwner(), wxID_ANY, wxDefaultPosition, type->GetPageSize()));
        type->AddSettingsPage(pages, made.back());
    }
    const struct {
        std::string title;
        wxSize size;
    } expected[] = {{"General", {464, 568}},     {"User Data", wxDefaultSize}, {"Meshes", {509, 571}},
                    {"Materials", {501, 561}},   {"Environment", {485, 614}},  {"File/Directories", {500, 300}},
                    {"Events", {500, 562}},      {"Ogre", {505, 563}}};
    ASSERT_EQ(std::size(expected), made.size());
    ASSERT_EQ(int(std::size(expected)), pages.GetTabRow()->GetItemCount());
    for (size_t index = 0; index < made.size(); ++index) {
        EXPECT_EQ(expected[index].title, pages.GetTabRow()->GetItemText(int(index)).ToStdString());
        EXPECT_EQ(expected[index].size, SceneSettingsType::GetRegisteredTypes()[index]->GetPageSize());
        EXPECT_EQ(index == 0, made[index]->IsShown()) << expected[index].title;
        EXPECT_EQ(made[index], pages.GetPages()[index]);
    }
    EXPECT_EQ(0, pages.GetCurrentPage());
    EXPECT_EQ(0, pages.GetTabRow()->GetSelection());
}

}  // namespace
