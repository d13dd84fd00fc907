/*
 * Lets each listed type create its pages for one node and looks up the page under the expected
 * title, then checks its class, size and parent. The table holds the class check as a function,
 * since the page classes differ from row to row while the loop stays the same.
 */
#include "ObjectPageFixture.h"

#include <functional>

#include "MaxSdk/Object.h"
#include "TestSupport/FileEnvironment.h"
#include "export/ObjectTypes.h"
#include "objectsettings/BillboardPage.h"
#include "objectsettings/BillboardSetPage.h"
#include "objectsettings/EntityPage.h"
#include "objectsettings/ExternalPage.h"
#include "objectsettings/PlanePage.h"
#include "objectsettings/SkyPages.h"
#include "objectsettings/TextSettingPages.h"

namespace {

using namespace Quorvel;
using namespace QuorvelObjectSettingsTest;

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

using SimpleTypePages = ObjectPageFixture;

// Gives the class checks one common signature, so they fit the table's function member. A null
// window yields false, and a class derived from Page also counts.
template <class Page>
bool Is(wxWindow* window)
{
    return dynamic_cast<Page*>(window) != nullptr;
}

TEST_F(SimpleTypePages, EachTypeAddsItsPageUnderItsTitleAtItsSize)
{
    const struct {
        const DetectableObjectType& type;
        const char* title;
        std::function<bool(wxWindow*)> isPage;
        wxSize size;
    } cases[] = {
        {MeshObjectType::GetInstance(), "Entity", Is<ObjectSettingsDialog_EntityPage>, {494, 573}},
        {PlaneObjectType::GetInstance(), "Plane", Is<ObjectSettingsDialog_PlanePage>, {494, 573}},
        {SkyBoxObjectType::GetInstance(), "Sky Box", Is<ObjectSettingsDialog_SkyBoxPage>, {494, 573}},
        {SkyDomeObjectType::GetInstance(), "Sky Dome", Is<ObjectSettingsDialog_SkyDomePage>, {494, 573}},
        {SkyPlaneObjectType::GetInstance(), "Sky Plane", Is<ObjectSettingsDialog_SkyPlanePage>, {494, 573}},
        {BillboardObjectType::GetInstance(), "Billboard", Is<ObjectSettingsDialog_BillboardPage>, {500, 300}},
        {BillboardSetObjectType::GetInstance(), "Billboard Set", Is<ObjectSettingsDialog_BillboardSetPage>, {500, 300}},
        {ExternalObjectType::GetInstance(), "External", Is<ObjectSettingsDialog_ExternalPage>, {500, 300}},
        {ModelInstanceObjectType::GetInstance(), "Model Instance", Is<ObjectSettingsDialog_ModelInstancePage>,
         {500, 300}},
        {ParticleSystemFileObjectType::GetInstance(), "Particle System File",
         Is<ObjectSettingsDialog_ParticleSystemFilePage>, {500, 300}},
        {TerrainFileObjectType::GetInstance(), "Terrain File", Is<ObjectSettingsDialog_TerrainFilePage>, {500, 300}},
    };
    INode* node = scene.AddNode("Node", new BoxObject);
    for (const auto& c : cases) {
        TabbedPages pages(dialog);
        MakeTypePages(pages, c.type, node);
        wxWindow* page = PageTitled(pages, c.title);
        // Ends the test when the tab is absent, because the page is dereferenced below.
        ASSERT_TRUE(page) << c.title;
        EXPECT_TRUE(c.isPage(page)) << c.title;
        EXPECT_EQ(c.size, page->GetSize()) << c.title;
        EXPECT_EQ(dialog, page->GetParent()) << c.title;
        // The pages are children of the dialog, which all rows share, so they are taken away
        // before the next type adds its own.
        pages.RemoveAllPages();
    }
}

}  // namespace
