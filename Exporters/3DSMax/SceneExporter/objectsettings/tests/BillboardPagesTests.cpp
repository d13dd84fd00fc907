/*
 * Checks that the billboard and billboard set pages show a node's stored settings and write the
 * edited ones back. Each test adds a node, makes a page for it, reads or changes the controls,
 * saves, and looks at the node's settings through an accessor. Controls are found by type and told
 * apart by position alone, so the expected lists depend on the order in which a page yields them.
 * Adding or moving a control on a page means changing these lists too.
 */
#include "ObjectPageFixture.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>

#include "MaxSdk/Object.h"
#include "TestSupport/FileEnvironment.h"
#include "dialogs/SpinnerControl.h"
#include "objectsettings/BillboardPage.h"
#include "objectsettings/BillboardSetPage.h"

namespace {

using namespace Quorvel;
using namespace QuorvelObjectSettingsTest;

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

using BillboardPages = ObjectPageFixture;

// Keeps the order of the spinners, so one comparison checks both their number and the place of
// each value.
std::vector<double> Values(const std::vector<SpinnerControl*>& spinners)
{
    std::vector<double> values;
    for (const SpinnerControl* spinner : spinners)
        values.push_back(spinner->GetValue());
    return values;
}

std::vector<bool> States(const std::vector<wxCheckBox*>& checks)
{
    std::vector<bool> states;
    for (const wxCheckBox* check : checks)
        states.push_back(check->GetValue());
    return states;
}

// A choice with nothing selected gives an empty string and so fails against a named entry.
std::vector<std::string> Shown(const std::vector<wxChoice*>& choices)
{
    std::vector<std::string> shown;
    for (const wxChoice* choice : choices)
        shown.push_back(choice->GetStringSelection().ToStdString());
    return shown;
}

TEST_F(BillboardPages, ANewBillboardShowsWhiteAndTheWholeTextureAndKeepsAnUnchangedColourAsStored)
{
    INode* node = scene.AddNode("Leaf", new BoxObject);
    auto* page = Make<ObjectSettingsDialog_BillboardPage>(node);
    EXPECT_EQ(wxColour(255, 255, 255), ControlsOf<wxColourPickerCtrl>(page).at(0)->GetColour());
    EXPECT_EQ((std::vector<double>{0, 0, 1, 1}), Values(ControlsOf<SpinnerControl>(page)));

    // Truncating 0.5 to a byte would give back 0.498; values above 1 are legal.
    Settings(node).SetBillboardColor(AColor(0.5f, 1.5f, 0.25f));
    // A second page is made because the first one was filled before the colour was stored.
    page = Make<ObjectSettingsDialog_BillboardPage>(node);
    std::vector<SpinnerControl*> rectangle = ControlsOf<SpinnerControl>(page);
    ASSERT_EQ(4u, rectangle.size());
    // Sets 0.25, 0.5, 0.75 and 1.0, four different values, so that two swapped sides would show.
    // Editing the rectangle alone also makes the save run with the colour untouched.
    for (int index = 0; index < 4; ++index)
        rectangle[index]->SetValue(0.25 * (index + 1));
    ASSERT_TRUE(page->SaveSettings());
    const AColor kept = Settings(node).GetBillboardColor();
    // Compared exactly on purpose: a trip through the picker's bytes would change 0.5 and cut 1.5
    // down to 1.
    EXPECT_EQ(0.5f, kept.r);
    EXPECT_EQ(1.5f, kept.g);
    EXPECT_EQ(0.25f, kept.b);
    const Point4 saved = Settings(node).GetBillboardTextureCoordinateRectangle();
    EXPECT_EQ((std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}), (std::vector<float>{saved.x, saved.y, saved.z, saved.w}))
        << "left, top, right, bottom";
}

TEST_F(BillboardPages, APickedColourIsStoredAsThePickerGivesIt)
{
    INode* node = scene.AddNode("Leaf", new BoxObject);
    auto* page = Make<ObjectSettingsDialog_BillboardPage>(node);
    ControlsOf<wxColourPickerCtrl>(page).at(0)->SetColour(wxColour(255, 0, 51));
    ASSERT_TRUE(page->SaveSettings());
    // The picker works in bytes, so 255, 0 and 51 become 255 / 255 = 1, 0 and 51 / 255 = 0.2.
    const AColor saved = Settings(node).GetBillboardColor();
    EXPECT_FLOAT_EQ(1.0f, saved.r);
    EXPECT_FLOAT_EQ(0.0f, saved.g);
    EXPECT_FLOAT_EQ(0.2f, saved.b);
}

TEST_F(BillboardPages, ANewSetShowsTheFirstEntriesAndStoresTheirWords)
{
    INode* node = scene.AddNode("Set", new BoxObject);
    auto* page = Make<ObjectSettingsDialog_BillboardSetPage>(node);
    EXPECT_EQ((std::vector<std::string>{"Point", "Center", "Vertex"}), Shown(ControlsOf<wxChoice>(page)));
    // Three spinners for the common direction, three for the up vector and one for the pool size.
    EXPECT_EQ(std::vector<double>(7, 0.0), Values(ControlsOf<SpinnerControl>(page)));
    EXPECT_EQ((std::vector<bool>{true, false, false, false}), States(ControlsOf<wxCheckBox>(page)));
    // Nothing was touched, so the save has to write the words of the entries that are merely
    // shown.
    ASSERT_TRUE(page->SaveSettings());
    EXPECT_EQ("point", Settings(node).GetBillboardType());
    EXPECT_EQ("center", Settings(node).GetBillboardOrigin());
    EXPECT_EQ("vertex", Settings(node).GetBillboardRotationType());
}

TEST_F(BillboardPages, StoredWordsSelectTheirEntriesIgnoringCaseAndUnknownOnesFallToTheFirst)
{
    // Each case gives the stored words, the entries they must select and the words saved
    // afterwards. Saving also settles the spelling: "ORIENTEDCOMMON" selects "Oriented Common" and
    // is stored again as "orientedCommon". The unknown "middle" shows "Center" and is replaced by
    // "center".
    const struct {
        const char *type, *origin, *rotation;
        std::vector<std::string> shown;
        const char *savedType, *savedOrigin, *savedRotation;
    } cases[] = {
        {"perpendicularSelf", "centerLeft", "texCoord", {"Perpendicular Self", "Center Left", "Tex Coord"},
         "perpendicularSelf", "centerLeft", "texCoord"},
        {"ORIENTEDCOMMON", "bottomright", "TexCoord", {"Oriented Common", "Bottom Right", "Tex Coord"},
         "orientedCommon", "bottomRight", "texCoord"},
        {"Point", "middle", "", {"Point", "Center", "Vertex"}, "point", "center", "vertex"},
    };
    for (const auto& c : cases) {
        // A fresh node for each case keeps the words saved by the case before out of this one.
        INode* node = scene.AddNode("Set", new BoxObject);
        Settings(node).SetBillboardType(c.type);
        Settings(node).SetBillboardOrigin(c.origin);
        Settings(node).SetBillboardRotationType(c.rotation);
        auto* page = Make<ObjectSettingsDialog_BillboardSetPage>(node);
        EXPECT_EQ(c.shown, Shown(ControlsOf<wxChoice>(page))) << c.type;
        ASSERT_TRUE(page->SaveSettings());
        EXPECT_EQ(c.savedType, Settings(node).GetBillboardType());
        EXPECT_EQ(c.savedOrigin, Settings(node).GetBillboardOrigin());
        EXPECT_EQ(c.savedRotation, Settings(node).GetBillboardRotationType());
    }
}

TEST_F(BillboardPages, TheSetsVectorsPoolAndSwitchesRoundTripInTableOrder)
{
    INode* node = scene.AddNode("Set", new BoxObject);
    // The same accessor is read again after the save, so it has to reach the node's stored values
    // and not a copy of them.
    QuorvelObjectSettingsAccessor settings = Settings(node);
    settings.SetBillboardCommonDirection(Point3(0, 0, 1));
    settings.SetBillboardCommonUpVector(Point3(0, 1, 0));
    settings.SetBillboardPoolSize(40);
    auto* page = Make<ObjectSettingsDialog_BillboardSetPage>(node);
    EXPECT_EQ((std::vector<double>{0, 0, 1, 0, 1, 0, 40}), Values(ControlsOf<SpinnerControl>(page)));

    std::vector<SpinnerControl*> spinners = ControlsOf<SpinnerControl>(page);
    // In page order: direction (0.5, -0.5, 0.25), up vector (-1, 0, 1), pool 2500. There is one
    // value for each of the seven spinners expected above.
    const double edited[] = {0.5, -0.5, 0.25, -1, 0, 1, 2500};
    for (size_t index = 0; index < spinners.size(); ++index)
        spinners[index]->SetValue(edited[index]);
    std::vector<wxCheckBox*> checks = ControlsOf<wxCheckBox>(page);
    // Guards the loop below, which indexes an array of four states.
    ASSERT_EQ(4u, checks.size());
    // In page order: auto extension, culling one by one, sorting, accurate facing. Neighbours
    // differ, so a switch stored in the place of the next one is noticed.
    const bool states[] = {false, true, false, true};
    for (size_t index = 0; index < checks.size(); ++index)
        checks[index]->SetValue(states[index]);
    // Entry 1 is "Oriented Common", stored as "orientedCommon".
    ControlsOf<wxChoice>(page)[0]->SetSelection(1);
    ASSERT_TRUE(page->SaveSettings());

    EXPECT_EQ("orientedCommon", settings.GetBillboardType());
    EXPECT_EQ(Point3(0.5f, -0.5f, 0.25f), settings.GetBillboardCommonDirection());
    EXPECT_EQ(Point3(-1, 0, 1), settings.GetBillboardCommonUpVector());
    EXPECT_EQ(2500, settings.GetBillboardPoolSize());
    EXPECT_FALSE(settings.GetAutoExtendBillboardPool());
    EXPECT_TRUE(settings.GetCullBillboardsIndividually());
    EXPECT_FALSE(settings.GetSortBillboards());
    EXPECT_TRUE(settings.GetUseBillboardAccurateFacingModel());
}

}  // namespace
