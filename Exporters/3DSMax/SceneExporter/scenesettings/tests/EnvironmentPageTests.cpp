/*
 * Runs the Environment page with no scene view open, so edits stay in the controls until
 * SaveSettings writes them. Most tests put values into the settings or the host scene, load a page
 * from them, and check which rows it shows and what it holds. They then save and compare the
 * settings, the host's fog or a reopened scene file. Loading must change neither the settings nor
 * the host, which is why several tests check the stored values both before and after the save.
 */
#include "scenesettings/SceneSettingsDialog_EnvironmentPage.h"

#include "EnvironmentPageControls.h"
#include "ScenePageFixture.h"
#include "dialogs/ApplicationControls.h"
#include "dialogs/ChooseObjectsDialog.h"
#include "dialogs/KeywordChoice.h"

#include "MaxSdk/Interface.h"
#include "MaxSdk/Mtl.h"
#include "TestSupport/WxTestApplication.h"
#include "TestSupport/FileEnvironment.h"

#include <wx/listbox.h>

using namespace Quorvel;
using namespace QuorvelScenePageTest;

namespace {

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

using Page = SceneSettingsDialog_EnvironmentPage;

// The host's values are written and read at time 0 throughout, as none of the tests animates them.
class EnvironmentPage : public ScenePageTest {
protected:
    Page* Loaded() { return LoadedPage<Page>(wxSize(485, 614)); }

    // A standard fog in the host, behind a layered one that the page must pass over.
    StdFog* HostFog(float nearRange, float farRange, const Color& colour)
    {
        auto* layered = new StdFog();
        layered->SetType(1);
        scene.Host().AddAtmosphere(layered);
        // This fog is returned so that a test can tell whether the page has written to it. The
        // layered one comes first in the host's list, so taking simply the first atmosphere would
        // fail.
        auto* fog = new StdFog();
        fog->SetNear(nearRange);
        fog->SetFar(farRange);
        fog->SetColor(colour, 0);
        scene.Host().AddAtmosphere(fog);
        return fog;
    }
};

// The same kinds of edit that are stored at once beside a view must leave the settings and the
// counter untouched here. The three edits cover a colour, a number and a tick box, and all of them
// arrive with the one save.
TEST_F(EnvironmentPage, WithoutASceneViewEditsWaitForOk)
{
    auto* page = Loaded();
    EXPECT_FALSE(page->IsLive());
    EXPECT_FALSE(page->FindWindow(Page::ID_UPDATE_VIEWPORTS)->IsShown());
    const int counter = settings.GetUpdateCounter();
    // The colour is kept from before the edit, so the check does not depend on what the default
    // ambient colour is.
    const AColor ambient = settings.GetAmbientLightColor();

    PickColour(page, Page::ID_AMBIENT_COLOUR, *wxRED);
    Spin(page, Page::ID_NEAR, 25.0);
    Check(page, Page::ID_DEPTH_TEXTURE, true);
    EXPECT_EQ(ambient, settings.GetAmbientLightColor());
    EXPECT_FLOAT_EQ(0.0f, settings.GetEnvironmentNear());
    EXPECT_FALSE(settings.GetShadowUseDepthTexture());
    EXPECT_EQ(counter, settings.GetUpdateCounter());

    // The dialog raises the counter once after every page has saved, so the page's own save does not.
    page->SaveSettings();
    EXPECT_EQ(AColor(1, 0, 0, 1), settings.GetAmbientLightColor());
    EXPECT_FLOAT_EQ(25.0f, settings.GetEnvironmentNear());
    EXPECT_TRUE(settings.GetShadowUseDepthTexture());
    EXPECT_EQ(counter, settings.GetUpdateCounter());
}

TEST_F(EnvironmentPage, OpeningWritesNoFogIntoTheSceneOrTheHost)
{
    StdFog* fog = HostFog(0.3f, 0.7f, Color(0, 0, 1));
    // Sync 2 copies the page's fog to the host. With it set, a write while opening would show up
    // as a changed near range or colour in the host.
    settings.SetFogSync(2);
    settings.SetFogMode("exp3");
    settings.SetFogStart(0.1f);
    settings.SetFogEnd(0.9f);
    settings.SetFogColor(AColor(1, 0, 0, 1));
    auto* page = Loaded();
    // The unknown mode selects the empty entry in the control only. The stored "exp3" stays until
    // the save replaces it.
    EXPECT_EQ("", GetSelectedKeyword(PageControl<wxChoice>(page, Page::ID_FOG_MODE)));
    EXPECT_EQ("exp3", settings.GetFogMode());
    EXPECT_FLOAT_EQ(0.3f, fog->GetNear(0));
    EXPECT_EQ(Color(0, 0, 1), fog->GetColor(0));

    // An unknown mode saves as no fog; with no mode nothing goes to the host.
    page->SaveSettings();
    EXPECT_EQ("", settings.GetFogMode());
    EXPECT_EQ(Color(0, 0, 1), fog->GetColor(0));
}

// With sync 1 the host is the source. Its near range of 1.3 is shown as 1.0, and its far range of
// 0.5 passes unchanged. The save stores both as shown, so the start may lie beyond the end:
// nothing puts the two in order.
TEST_F(EnvironmentPage, CopyingFromTheHostShowsItsFogAndStoresNothingUntilSaved)
{
    HostFog(1.3f, 0.5f, Color(0, 1, 0));
    settings.SetFogSync(1);
    settings.SetFogMode("linear");
    settings.SetFogStart(0.1f);
    settings.SetFogEnd(0.9f);
    auto* page = Loaded();
    auto* start = PageControl<SpinnerControl>(page, Page::ID_FOG_START);
    EXPECT_DOUBLE_EQ(1.0, start->GetValue());
    // Values taken from the host cannot be edited on the page, so the range and colour controls
    // are disabled.
    EXPECT_FALSE(start->IsThisEnabled());
    EXPECT_FALSE(PageControl<SpinnerControl>(page, Page::ID_FOG_END)->IsThisEnabled());
    EXPECT_FALSE(page->FindWindow(Page::ID_FOG_COLOUR)->IsEnabled());
    // The settings still hold their own 0.1 although the page already shows the host's value.
    EXPECT_FLOAT_EQ(0.1f, settings.GetFogStart());

    page->SaveSettings();
    EXPECT_FLOAT_EQ(1.0f, settings.GetFogStart());
    EXPECT_FLOAT_EQ(0.5f, settings.GetFogEnd());
    EXPECT_EQ(AColor(0, 1, 0, 1), settings.GetFogColor());
}

// With sync 2 the direction is reversed, and the host changes only at the save: its near range is
// still 0.3 after loading and becomes 0.2 afterwards. The host's colour has no alpha, so just red,
// green and blue are compared.
TEST_F(EnvironmentPage, CopyingToTheHostWritesTheFogWithTheSave)
{
    StdFog* fog = HostFog(0.3f, 0.7f, Color(0, 0, 1));
    settings.SetFogSync(2);
    settings.SetFogMode("linear");
    settings.SetFogStart(0.2f);
    settings.SetFogEnd(0.6f);
    settings.SetFogColor(AColor(1, 0, 0, 1));
    auto* page = Loaded();
    EXPECT_FLOAT_EQ(0.3f, fog->GetNear(0));
    page->SaveSettings();
    EXPECT_FLOAT_EQ(0.2f, fog->GetNear(0));
    EXPECT_FLOAT_EQ(0.6f, fog->GetFar(0));
    EXPECT_EQ(Color(1, 0, 0), fog->GetColor(0));
}

// Linear fog uses a start and an end, the exponential modes use a density, and each of them has a
// colour and a colour source. Stored modes match without regard to case, so "Exp2" selects "exp2",
// while the unknown "exp3" counts as no fog and hides every row checked here.
TEST_F(EnvironmentPage, FogRowsFollowTheMode)
{
    const struct {
        const char* stored;
        const char* selected;
        bool density;
        bool range;
        bool colour;
    } cases[] = {
        {"", "", false, false, false},          {"linear", "linear", false, true, true},
        {"exp", "exp", true, false, true},      {"exp2", "exp2", true, false, true},
        {"Exp2", "exp2", true, false, true},    {"exp3", "", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        settings.SetFogMode(c.stored);
        auto* page = Loaded();
        EXPECT_EQ(c.selected, GetSelectedKeyword(PageControl<wxChoice>(page, Page::ID_FOG_MODE)));
        // IsShown gives the control's own flag and not whether it can be seen on screen, so the
        // dialog does not have to be open for these checks.
        EXPECT_EQ(c.density, page->FindWindow(Page::ID_FOG_DENSITY)->IsShown());
        EXPECT_EQ(c.range, page->FindWindow(Page::ID_FOG_START)->IsShown());
        EXPECT_EQ(c.range, page->FindWindow(Page::ID_FOG_END)->IsShown());
        EXPECT_EQ(c.colour, page->FindWindow(Page::ID_FOG_COLOUR)->IsShown());
        EXPECT_EQ(c.colour, page->FindWindow(Page::ID_FOG_SOURCE)->IsShown());
        // Each case needs a new page loaded from its own settings, and the old one is removed
        // first so that pages do not pile up in the dialog.
        page->Destroy();
    }
}

TEST_F(EnvironmentPage, ColourSourcesOutsideTheTableSelectTheFirstAndTheHostsColourShowsForCopyFrom)
{
    scene.Host().SetAmbient(0, Point3(0.0f, 1.0f, 0.0f));
    // The stored colour is red and the host's is green, so the picker's colour tells which one the
    // page used. Sources 7 and -1 fall back to entry 0 and show red. Source 2 also keeps the
    // stored red and stays editable, while source 1 shows the host's green in a disabled picker.
    const struct {
        int stored;
        const char* selected;
        bool enabled;
    } cases[] = {{7, "0", true}, {-1, "0", true}, {2, "2", true}, {1, "1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        settings.SetAmbientLightColorSync(c.stored);
        settings.SetAmbientLightColor(AColor(1, 0, 0, 1));
        auto* page = Loaded();
        auto* source = PageControl<wxChoice>(page, Page::ID_AMBIENT_SOURCE);
        EXPECT_EQ("Separate from 3DS Max", source->GetString(0));
        EXPECT_EQ(c.selected, GetSelectedKeyword(source));
        auto* picker = PageControl<wxColourPickerCtrl>(page, Page::ID_AMBIENT_COLOUR);
        EXPECT_EQ(c.enabled, picker->IsEnabled());
        EXPECT_EQ(c.enabled ? *wxRED : *wxGREEN, picker->GetColour());
        page->Destroy();
    }
}

TEST_F(EnvironmentPage, ShadowRowsFollowTheTechniqueAndTheCamera)
{
    // One bit for each group of rows that appear together, so a case can give its whole expected
    // layout as one number. The pssm case, for example, is 1 + 2 + 4 + 16 + 128 = 151.
    enum { COLOUR = 1, SELF = 2, TEXTURE = 4, PLANE = 8, FOCUS = 16, THRESHOLD = 32, FACTOR = 64, SPLITS = 128 };
    // The technique decides first: none shows nothing, a stencil one only the colour and far
    // distance, whatever the camera. A texture technique adds the self shadow and texture rows,
    // and then the camera adds its own: planeOptimal the plane, uniformFocused the focus, pssm the
    // focus and splits, lispsm the focus, threshold and factor. Simple adjustment takes the factor
    // away again, so lispsm goes from 119 to 55. Case is ignored here too, as "TextureModulative"
    // shows.
    const struct {
        const char* technique;
        const char* camera;
        bool simple;
        int shown;
    } cases[] = {
        {"", "pssm", false, 0},
        {"stencilAdditive", "pssm", false, COLOUR},
        {"textureModulative", "pssm", false, COLOUR | SELF | TEXTURE | FOCUS | SPLITS},
        {"textureAdditive", "uniform", false, COLOUR | SELF | TEXTURE},
        {"textureAdditive", "uniformFocused", false, COLOUR | SELF | TEXTURE | FOCUS},
        {"textureModulativeIntegrated", "planeOptimal", false, COLOUR | SELF | TEXTURE | PLANE},
        {"TextureModulative", "lispsm", false, COLOUR | SELF | TEXTURE | FOCUS | THRESHOLD | FACTOR},
        {"textureModulative", "lispsm", true, COLOUR | SELF | TEXTURE | FOCUS | THRESHOLD},
        {"stencilModulative", "unknown", false, COLOUR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.technique << " " << c.camera << " " << c.simple);
        settings.SetShadowTechnique(c.technique);
        settings.SetShadowCameraType(c.camera);
        settings.SetShadowUseSimpleOptimalAdjust(c.simple);
        auto* page = Loaded();
        const auto shown = [page](int id) { return page->FindWindow(id)->IsShown(); };
        EXPECT_EQ(bool(c.shown & COLOUR), shown(Page::ID_SHADOW_COLOUR));
        EXPECT_EQ(bool(c.shown & COLOUR), shown(Page::ID_SHADOW_FAR));
        EXPECT_EQ(bool(c.shown & SELF), shown(Page::ID_SELF_SHADOW));
        EXPECT_EQ(bool(c.shown & SELF), shown(Page::ID_DEPTH_TEXTURE));
        // These ids stand for the texture group, whose rows must all follow the same bit. The id
        // is printed on failure because the trace names only the case.
        for (int id : {Page::ID_CAMERA_TYPE, Page::ID_TEXTURE_SIZE, Page::ID_FADE_END, Page::ID_REMOVE_RECEIVER})
            EXPECT_EQ(bool(c.shown & TEXTURE), shown(id)) << id;
        EXPECT_EQ(bool(c.shown & PLANE), shown(Page::ID_CHOOSE_PLANE));
        EXPECT_EQ(bool(c.shown & FOCUS), shown(Page::ID_AGGRESSIVE_FOCUS));
        EXPECT_EQ(bool(c.shown & THRESHOLD), shown(Page::ID_THRESHOLD));
        EXPECT_EQ(bool(c.shown & THRESHOLD), shown(Page::ID_SIMPLE_OPTIMAL));
        EXPECT_EQ(bool(c.shown & FACTOR), shown(Page::ID_OPTIMAL_FACTOR));
        for (int id : {Page::ID_SPLIT_COUNT, Page::ID_SPLIT_NEAR, Page::ID_SPLIT_FAR, Page::ID_SPLIT_REDUCTION,
                       Page::ID_SPLIT_PADDING})
            EXPECT_EQ(bool(c.shown & SPLITS), shown(id)) << id;
        page->Destroy();
    }
}

// The row must follow the tick box's event on a page that is already loaded, in both directions,
// and not only the value found while loading.
TEST_F(EnvironmentPage, TickingSimpleOptimalAdjustHidesTheFactor)
{
    settings.SetShadowTechnique("textureModulative");
    settings.SetShadowCameraType("lispsm");
    settings.SetShadowUseSimpleOptimalAdjust(false);
    auto* page = Loaded();
    Check(page, Page::ID_SIMPLE_OPTIMAL, true);
    EXPECT_FALSE(page->FindWindow(Page::ID_OPTIMAL_FACTOR)->IsShown());
    Check(page, Page::ID_SIMPLE_OPTIMAL, false);
    EXPECT_TRUE(page->FindWindow(Page::ID_OPTIMAL_FACTOR)->IsShown());
}

// The stored 0.45102623 radians is about 25.84 degrees, which lies within the 0.05 allowed around
// 25.8. On the way back 90 degrees is multiplied by pi / 180 and stored as about 1.5708.
TEST_F(EnvironmentPage, TheThresholdIsShownInDegreesAndStoredInRadians)
{
    settings.SetShadowLightDirectionThreshold(0.45102623f);
    auto* page = Loaded();
    auto* threshold = PageControl<SpinnerControl>(page, Page::ID_THRESHOLD);
    EXPECT_NEAR(25.8, threshold->GetValue(), 0.05);
    // No event is sent, so the new value reaches the settings only because the save reads the
    // spinner itself.
    threshold->SetValue(90.0);
    page->SaveSettings();
    EXPECT_FLOAT_EQ(90.0f * float(3.14159265358979323846 / 180.0), settings.GetShadowLightDirectionThreshold());
}

// The spinner keeps a value it is given beyond its limits, so the size goes back as it came; an unknown
// technique saves as none.
TEST_F(EnvironmentPage, StoredTextureSizesBeyondTheSpinnersLimitsGoBackUnchanged)
{
    // One size below the limits, one above and one within them. Limiting the value while loading
    // or saving would change one of the first two.
    const struct {
        int stored;
        int saved;
    } cases[] = {{0, 0}, {100000, 100000}, {1024, 1024}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        settings.SetShadowTextureSize(c.stored);
        // The size must be kept even though no texture technique ends up selected.
        settings.SetShadowTechnique("Unknown");
        auto* page = Loaded();
        page->SaveSettings();
        EXPECT_EQ(c.saved, settings.GetShadowTextureSize());
        EXPECT_EQ("", settings.GetShadowTechnique());
        page->Destroy();
    }
}

// Choosing an object and using it are separate steps: the dialog fills in the name while the
// distance is still selected. Saving with the box object selected stores the node, and saving with
// the distance selected stores null. The page keeps the name "Box" throughout, so the user can
// switch back without choosing again.
TEST_F(EnvironmentPage, TheBoxObjectIsStoredOnlyWhileSelected)
{
    INode* box = scene.AddMeshNode("Box", MaxSdk::SceneFixture::GridMesh());
    auto* page = Loaded();
    EXPECT_TRUE(PageControl<wxRadioButton>(page, Page::ID_DISTANCE)->GetValue());
    // The answer has to be set up before the button is pressed, because a modal dialog holds up
    // the code that opens it until it is closed.
    QuorvelTest::ModalDialogAnswer answer([](wxDialog* shown) {
        wxListBox* list = static_cast<ChooseObjectsDialog*>(shown)->GetObjectList();
        list->SetSelection(list->FindString("Box"));
        QuorvelTest::PressButton(shown, wxID_OK);
    });
    QuorvelTest::PressButton(page, Page::ID_CHOOSE_FAR_OBJECT);
    EXPECT_EQ("Box", page->GetFarObjectText()->GetValue());

    Select(page, Page::ID_BOX_OBJECT);
    // Selecting one of the two buttons must clear the other, since the save depends on which of
    // them is set.
    EXPECT_FALSE(PageControl<wxRadioButton>(page, Page::ID_DISTANCE)->GetValue());
    page->SaveSettings();
    EXPECT_EQ(box, settings.GetEnvironmentFarObject().node);

    Select(page, Page::ID_DISTANCE);
    EXPECT_FALSE(PageControl<wxRadioButton>(page, Page::ID_BOX_OBJECT)->GetValue());
    page->SaveSettings();
    EXPECT_EQ(nullptr, settings.GetEnvironmentFarObject().node);
    EXPECT_EQ("Box", page->GetFarObjectText()->GetValue());
}

// Removing clears the name on the page at once, but the settings keep the material until the save
// stores null in its place.
TEST_F(EnvironmentPage, RemoveStoresNoCasterMaterial)
{
    Mtl* caster = new StandInMtl("Caster");
    settings.SetShadowTextureCasterMaterial(MaterialReference(nullptr, caster));
    auto* page = Loaded();
    EXPECT_EQ("Caster", page->GetCasterMaterialText()->GetValue());
    QuorvelTest::PressButton(page, Page::ID_REMOVE_CASTER);
    EXPECT_EQ("", page->GetCasterMaterialText()->GetValue());
    EXPECT_EQ(caster, settings.GetShadowTextureCasterMaterial().material) << "waits for OK";
    page->SaveSettings();
    EXPECT_EQ(nullptr, settings.GetShadowTextureCasterMaterial().material);
}

TEST_F(EnvironmentPage, SettingsAwayFromTheirDefaultsSurviveTheSceneFile)
{
    auto* page = Loaded();
    Check(page, Page::ID_DEPTH_TEXTURE, true);
    PickColour(page, Page::ID_BACKGROUND_COLOUR, *wxBLUE);
    // These controls are set without sending events, so what is stored depends on the save reading
    // each control, not on the page having handled an edit. Entry 3 is "exp2" among the fog modes,
    // "textureModulative" among the techniques and "pssm" among the camera types.
    PageControl<wxChoice>(page, Page::ID_FOG_MODE)->SetSelection(3);
    PageControl<SpinnerControl>(page, Page::ID_FOG_DENSITY)->SetValue(0.25);
    PageControl<wxChoice>(page, Page::ID_SHADOW_TECHNIQUE)->SetSelection(3);
    PageControl<wxChoice>(page, Page::ID_CAMERA_TYPE)->SetSelection(3);
    PageControl<SpinnerControl>(page, Page::ID_SPLIT_PADDING)->SetValue(7.5);
    PageControl<SpinnerControl>(page, Page::ID_TEXTURE_COUNT)->SetValue(3);
    page->SaveSettings();
    // The checks come after reopening, so a value that was stored in the settings but not written
    // to the file and read back would fail.
    SaveAndReopen();
    EXPECT_TRUE(settings.GetShadowUseDepthTexture());
    EXPECT_EQ(AColor(0, 0, 1, 1), settings.GetBackgroundColor());
    EXPECT_EQ("exp2", settings.GetFogMode());
    EXPECT_FLOAT_EQ(0.25f, settings.GetFogDensity());
    EXPECT_EQ("textureModulative", settings.GetShadowTechnique());
    EXPECT_EQ("pssm", settings.GetShadowCameraType());
    EXPECT_FLOAT_EQ(7.5f, settings.GetShadowSplitPadding());
    EXPECT_EQ(3, settings.GetShadowTextureCount());
}

}  // namespace
