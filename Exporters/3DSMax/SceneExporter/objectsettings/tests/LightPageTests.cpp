/*
 * Opens the light page over a lamp node and checks what it shows and when it writes. Colour picks
 * and spinner notifications are stored at once, whereas a value set without a notification stays
 * in the control until it is saved. A fresh accessor is asked for at each check, so what is
 * compared is what the light holds. The last test reaches the page through the light type's page
 * set instead of making it directly.
 */
#include "objectsettings/LightPage.h"

#include "ObjectPageTabs.h"
#include "ObjectPageTestScene.h"
#include "TestSupport/FileEnvironment.h"
#include "TestSupport/WxTestApplication.h"
#include "dialogs/SpinnerControl.h"
#include "export/ObjectTypes.h"
#include "objectsettings/ObjectSettingsPages.h"

#include <gtest/gtest.h>
#include <wx/clrpicker.h>

namespace {

using namespace Quorvel;
using TestedLightPage = ObjectSettingsDialog_LightPage;

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

// The scene member is declared before the light because the constructor uses it to add the node.
// Open() must run before Pick(), which works on the page opened last.
class LightPage : public ::testing::Test {
protected:
    LightPage() : light(scene.AddNode("Lamp")) {}

    TestedLightPage& Open()
    {
        // The scene's dialog is the parent and deletes the page with itself, so nothing is deleted
        // here, and a page opened earlier stays alive beside the new one.
        page = new TestedLightPage(scene.dialog, scene.SettingsOf(light), wxSize(500, 300));
        page->LoadSettings();
        return *page;
    }
    QuorvelObjectSettingsAccessor Settings() { return scene.SettingsOf(light); }

    // As GTK's picker reports it: once, when its dialog closes with a colour.
    void Pick(const wxColour& colour)
    {
        wxColourPickerCtrl* picker = page->GetSpecularColourPicker();
        // SetColour sends no event, so the event follows by hand.
        picker->SetColour(colour);
        wxColourPickerEvent event(picker, picker->GetId(), colour);
        picker->GetEventHandler()->ProcessEvent(event);
    }
    void Spin(SpinnerControl* spinner, double value)
    {
        // SetValue alone writes nothing to the light; the notification does.
        spinner->SetValue(value);
        spinner->SendSpinnerEvent();
    }

    QuorvelTest::ObjectPageTestScene scene;
    INode* light;
    TestedLightPage* page = nullptr;
};

TEST_F(LightPage, ANewLightShowsWhiteAndTheDefaultAttenuation)
{
    TestedLightPage& shown = Open();
    EXPECT_EQ(wxColour(255, 255, 255), shown.GetSpecularColourPicker()->GetColour());
    EXPECT_FLOAT_EQ(1.0f, shown.GetConstantSpinner()->GetValue());
    EXPECT_FLOAT_EQ(0.0f, shown.GetLinearSpinner()->GetValue());
    EXPECT_FLOAT_EQ(0.0f, shown.GetQuadraticSpinner()->GetValue());
    EXPECT_EQ(TestedLightPage::SPECULAR_COLOUR, shown.GetSpecularColourPicker()->GetId());
    EXPECT_EQ(TestedLightPage::ATTENUATION_QUADRATIC, shown.GetQuadraticSpinner()->GetId());
}

// The picker holds 8 bits a channel: a colour nobody picked keeps its stored value, one picked is
// stored as the picker has it.
TEST_F(LightPage, AColourIsWrittenOnlyWhenPickedAndAnUnchangedOneKeepsItsStoredValue)
{
    // Channels are scaled by 255, cut to whole numbers and limited to 255: 0.5 gives 127.5 and
    // shows 127, 0.25 gives 63.75 and shows 63, and 2.0 shows 255. Reading those back would lose
    // the stored values.
    const struct {
        AColor stored;
        wxColour shown;
    } colours[] = {{AColor(0.5f, 0.25f, 1.0f), wxColour(127, 63, 255)}, {AColor(2.0f, 0.0f, 0.5f), wxColour(255, 0, 127)}};
    for (const auto& colour : colours) {
        Settings().SetLightSpecularColor(colour.stored);
        TestedLightPage& shown = Open();
        EXPECT_EQ(colour.shown, shown.GetSpecularColourPicker()->GetColour());
        EXPECT_TRUE(shown.SaveSettings());
        EXPECT_EQ(colour.stored, Settings().GetLightSpecularColor());
        // The same colour picked again changes nothing either.
        Pick(colour.shown);
        EXPECT_EQ(colour.stored, Settings().GetLightSpecularColor());
    }
    Pick(wxColour(51, 102, 0));
    const AColor picked = Settings().GetLightSpecularColor();
    // 51/255 is 0.2 and 102/255 is 0.4; the picked colour gets an alpha of 1.
    EXPECT_FLOAT_EQ(0.2f, picked.r);
    EXPECT_FLOAT_EQ(0.4f, picked.g);
    EXPECT_FLOAT_EQ(0.0f, picked.b);
    EXPECT_FLOAT_EQ(1.0f, picked.a);
}

// Each spinner notification writes its own coefficient at once; the others keep theirs until the
// page saves all four.
TEST_F(LightPage, EachEditIsWrittenAtOnceThroughItsOwnBit)
{
    Settings().SetLightAttenuationConstant(0.5f);
    TestedLightPage& shown = Open();
    Spin(shown.GetLinearSpinner(), 0.0125);
    EXPECT_FLOAT_EQ(0.0125f, Settings().GetLightAttenuationLinear());
    EXPECT_FLOAT_EQ(0.5f, Settings().GetLightAttenuationConstant());
    EXPECT_FLOAT_EQ(0.0f, Settings().GetLightAttenuationQuadratic());
    // Both values wait in their spinners. The quadratic notification stores only its own, so the
    // constant stays 0.5 until it is saved by its bit.
    shown.GetConstantSpinner()->SetValue(2);
    shown.GetQuadraticSpinner()->SetValue(0.0003);
    EXPECT_FLOAT_EQ(0.5f, Settings().GetLightAttenuationConstant());
    Spin(shown.GetQuadraticSpinner(), 0.0003);
    EXPECT_FLOAT_EQ(0.0003f, Settings().GetLightAttenuationQuadratic());
    EXPECT_FLOAT_EQ(0.5f, Settings().GetLightAttenuationConstant());
    shown.SaveSelectedSettings(TestedLightPage::ATTENUATION_CONSTANT);
    EXPECT_FLOAT_EQ(2.0f, Settings().GetLightAttenuationConstant());
}

TEST_F(LightPage, TheLightTypeAddsThePageUnderItsTitleLoadedByThePageSet)
{
    // The pages must be registered before the type is asked to create them.
    RegisterObjectSettingsPages();
    Settings().SetLightAttenuationLinear(0.25f);
    Quorvel::TabbedPages pages(scene.dialog);
    LightObjectType::GetInstance().CreateSettingsPages(pages, ObjectAccessor(light), Settings());
    pages.LoadSettings();
    TestedLightPage* made = QuorvelTest::FindTabbedPage<TestedLightPage>(pages, "Light");
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(wxSize(500, 300), made->GetSize());
    EXPECT_EQ(scene.dialog, made->GetParent());
    EXPECT_FLOAT_EQ(0.25f, made->GetLinearSpinner()->GetValue());
    EXPECT_TRUE(pages.SaveSettings());
}

}  // namespace
