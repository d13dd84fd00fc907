/*
 * Covers the sky box, sky dome and sky plane pages, which edit the same node settings: the two
 * switches are common to them, while dome and sky plane each have a curve of their own and share
 * the first tiling. The tests seed settings or change controls, save, and read back through the
 * accessor or through the next type's page. Checks and spinners are addressed by creation order.
 */
#include "ObjectPageFixture.h"

#include <wx/checkbox.h>

#include "MaxSdk/Object.h"
#include "TestSupport/FileEnvironment.h"
#include "dialogs/SpinnerControl.h"
#include "export/ObjectTypes.h"
#include "objectsettings/SkyPages.h"

namespace {

using namespace Quorvel;
using namespace QuorvelObjectSettingsTest;

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

using SkyPages = ObjectPageFixture;

std::vector<std::string> Labels(const std::vector<wxCheckBox*>& checks)
{
    std::vector<std::string> labels;
    for (const wxCheckBox* check : checks)
        labels.push_back(check->GetLabel().ToStdString());
    return labels;
}

TEST_F(SkyPages, NewSkiesShowBothSwitchesOnACurveOf0AndTiling1)
{
    INode* node = scene.AddNode("Sky", new BoxObject);
    // The three pages are loaded from one new node and none is saved, so they all show the same
    // untouched settings.
    const std::vector<SettingsPage*> pages = {Make<ObjectSettingsDialog_SkyBoxPage>(node),
                                              Make<ObjectSettingsDialog_SkyDomePage>(node),
                                              Make<ObjectSettingsDialog_SkyPlanePage>(node)};
    for (SettingsPage* page : pages) {
        std::vector<wxCheckBox*> checks = ControlsOf<wxCheckBox>(page);
        EXPECT_EQ((std::vector<std::string>{"Enable", "Draw First"}), Labels(checks));
        EXPECT_TRUE(checks[0]->GetValue() && checks[1]->GetValue());
    }
    EXPECT_TRUE(ControlsOf<SpinnerControl>(pages[0]).empty()) << "the box has no curve and no tiling";
    for (SettingsPage* page : {pages[1], pages[2]}) {
        std::vector<SpinnerControl*> spinners = ControlsOf<SpinnerControl>(page);
        ASSERT_EQ(2u, spinners.size());
        EXPECT_EQ(0, spinners[0]->GetValue());
        EXPECT_EQ(1, spinners[1]->GetValue());
    }
}

TEST_F(SkyPages, DomeAndSkyPlaneStoreTheirCurveAndFirstTilingKeepingTheSecond)
{
    // Pointers to the getters let one loop serve both skies: for the dome the curvature must
    // change and the bow stay, for the sky plane the reverse.
    const struct {
        bool dome;
        float (QuorvelObjectSettingsAccessor::*curve)() const;
        float (QuorvelObjectSettingsAccessor::*other)() const;
    } cases[] = {
        {true, &QuorvelObjectSettingsAccessor::GetCurvature, &QuorvelObjectSettingsAccessor::GetBow},
        {false, &QuorvelObjectSettingsAccessor::GetBow, &QuorvelObjectSettingsAccessor::GetCurvature},
    };
    for (const auto& c : cases) {
        INode* node = scene.AddNode("Sky", new BoxObject);
        QuorvelObjectSettingsAccessor settings = Settings(node);
        // The tilings differ so that the kept second one can be told from the first, and both
        // curves start at 7 so that a write to the wrong one shows. For the dome, 12.5 and 4 are
        // entered: curvature becomes 12.5, bow stays 7, and the tiling goes from 2, 3 to 4, 3.
        settings.SetTiling(2, 3);
        settings.SetCurvature(7);
        settings.SetBow(7);
        // The cast gives the conditional a common type, as the two page classes are unrelated
        // pointers to it.
        SettingsPage* page = c.dome ? static_cast<SettingsPage*>(Make<ObjectSettingsDialog_SkyDomePage>(node))
                                    : Make<ObjectSettingsDialog_SkyPlanePage>(node);
        std::vector<SpinnerControl*> spinners = ControlsOf<SpinnerControl>(page);
        EXPECT_EQ(7, spinners[0]->GetValue());
        EXPECT_EQ(2, spinners[1]->GetValue());
        spinners[0]->SetValue(12.5);
        spinners[1]->SetValue(4);
        std::vector<wxCheckBox*> checks = ControlsOf<wxCheckBox>(page);
        // Just Enable is switched off; Draw First must still be stored as true, so the two cannot
        // have been exchanged.
        checks[0]->SetValue(false);
        ASSERT_TRUE(page->SaveSettings());
        EXPECT_EQ(12.5f, (settings.*c.curve)()) << c.dome;
        EXPECT_EQ(7.0f, (settings.*c.other)()) << "the other sky's curve is not touched";
        float u = 0, v = 0;
        settings.GetTiling(u, v);
        EXPECT_EQ(4.0f, u);
        // A later switch to a plane exports this as its V tiling.
        EXPECT_EQ(3.0f, v);
        EXPECT_FALSE(settings.GetEnableSky());
        EXPECT_TRUE(settings.GetDrawSkyFirst());
    }
}

TEST_F(SkyPages, ASwitchBetweenSkyTypesCarriesTheSharedSwitches)
{
    INode* node = scene.AddNode("Sky", new BoxObject);
    TabbedPages pages(dialog);
    MakeTypePages(pages, SkyDomeObjectType::GetInstance(), node);
    auto* dome = dynamic_cast<ObjectSettingsDialog_SkyDomePage*>(PageTitled(pages, "Sky Dome"));
    ASSERT_TRUE(dome);
    EXPECT_EQ(wxSize(494, 573), dome->GetSize());
    // Check 1 is Draw First. The change exists in the control alone until the pages are saved, so
    // removing them first would lose it.
    ControlsOf<wxCheckBox>(dome)[1]->SetValue(false);

    // The dialog's type switch: the old pages save, then the new type's pages are made and loaded.
    ASSERT_TRUE(pages.SaveSettings());
    pages.RemoveAllPages();
    MakeTypePages(pages, SkyBoxObjectType::GetInstance(), node);
    auto* box = dynamic_cast<ObjectSettingsDialog_SkyBoxPage*>(PageTitled(pages, "Sky Box"));
    ASSERT_TRUE(box);
    // The box page reads the same stored switches: Enable is still on, Draw First is off as set on
    // the dome page.
    std::vector<wxCheckBox*> checks = ControlsOf<wxCheckBox>(box);
    EXPECT_TRUE(checks[0]->GetValue());
    EXPECT_FALSE(checks[1]->GetValue());

    pages.RemoveAllPages();
    MakeTypePages(pages, SkyPlaneObjectType::GetInstance(), node);
    EXPECT_TRUE(dynamic_cast<ObjectSettingsDialog_SkyPlanePage*>(PageTitled(pages, "Sky Plane")));
}

}  // namespace
