/*
 * Tests the node animations page and the text functions behind its list. The page tests share one
 * settings accessor: helpers add animations through it, the page under test edits the same object,
 * and the checks read both the visible rows and the stored values. Animations and sampling are
 * stored while the user works, whereas the interpolation choices wait for SaveSettings. The last
 * tests carry the edits through a scene file and find the page among the tabs of three object
 * types.
 */
#include "objectsettings/ObjectSettingsDialog_NodeAnimationsPage.h"

#include "dialogs/NodeAnimationSettingsDialog.h"
#include "dialogs/TabbedPages.h"
#include "dialogs/TabRow.h"
#include "export/ObjectTypes.h"
#include "objectsettings/AnimationListText.h"
#include "objectsettings/ObjectSettingsPages.h"
#include "plugin/QuorvelGlobalSettings.h"

#include "AnimationPageFixture.h"
#include "TestSupport/FileEnvironment.h"

#include <wx/button.h>

using namespace Quorvel;
using namespace QuorvelPageTest;
using NodePage = ObjectSettingsDialog_NodeAnimationsPage;

namespace {

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

// One second is 4800 ticks, so a frame is 160 ticks at 30 frames per second and 192 at 25. Integer
// division drops the remainder toward zero: -80 / 160 gives 0, 600 / 160 gives 3 and -383 / 192
// gives -1.
TEST(AnimationListText, FrameRangesDivideTowardZeroAtEitherFrameRate)
{
    const struct {
        int framesPerSecond;
        TimeValue start, end;
        const char* text;
    } cases[] = {
        {30, 0, 16000, "0-100"}, {30, -80, 240, "0-1"},   {30, 100, 159, "0-0"},   {30, 500, 600, "3-3"},
        {30, -160, -1, "-1-0"},  {25, 0, 19200, "0-100"}, {25, 191, 384, "0-2"},   {25, -383, 0, "-1-0"},
    };
    for (const auto& c : cases) {
        SetFrameRate(c.framesPerSecond);
        EXPECT_EQ(c.text, FormatFrameRange(Interval(c.start, c.end)).utf8_string()) << c.start << " " << c.end;
    }
    // The frame rate outlives the test, and the page tests expect 4800 ticks to read as 0-30, so
    // 30 is put back.
    SetFrameRate(30);
}

// With "scale" the range is multiplied: 16000 ticks are 3.33 s, doubled to 6.67 s. With "length"
// the number itself is the length, and "normalize" turns the two-second range into 1 s. An
// unrecognised type such as "other" leaves the range unscaled, and a reversed range gives a
// negative length.
TEST(AnimationListText, LengthsScaleTheRangeAndSamplingShowsEitherUnit)
{
    const struct {
        TimeValue start, end;
        const char* type;
        float scale;
        const char* text;
    } lengths[] = {
        {0, 4800, "scale", 2, "2.00s"},  {0, 4800, "", 0, "1.00s"},       {0, 16000, "scale", 2, "6.67s"},
        {0, 9600, "length", 1, "1.00s"}, {0, 9600, "normalize", 0, "1.00s"}, {4800, 0, "", 0, "-1.00s"},
        {0, 4800, "SCALE", -3, "1.00s"}, {0, 4800, "other", 5, "1.00s"},
    };
    for (const auto& c : lengths)
        EXPECT_EQ(c.text, FormatAnimationLength(Interval(c.start, c.end), c.type, c.scale).utf8_string()) << c.type;

    // The stored interval is in seconds for both types; type 1 shows its reciprocal, so 0.04
    // becomes 25 samples per second. A zero interval or an unknown type gives no text, which also
    // avoids dividing by zero.
    const struct {
        int type;
        float interval;
        const char* text;
    } samplings[] = {
        {0, 0.25f, "0.25 s/sample"}, {1, 0.04f, "25.00 samples/s"}, {0, 0, ""}, {1, 0, ""}, {2, 0.5f, ""}, {5, 1, ""},
    };
    for (const auto& c : samplings)
        EXPECT_EQ(c.text, FormatSampleInterval(c.type, c.interval).utf8_string()) << c.type << " " << c.interval;
}

// Counting starts at 2 and stops at the first free number, not after the highest: with 2, 3 and 5
// taken the copy becomes "Walk 4". Names are compared without regard to case, so "walk 2" blocks
// "Walk 2".
TEST(AnimationListText, ACopyTakesTheNextNumberNoNameHasInAnyCase)
{
    const struct {
        const char* name;
        std::vector<wxString> names;
        const char* copy;
    } cases[] = {
        {"Walk", {"Walk"}, "Walk 2"},
        {"Walk", {"Walk", "walk 2"}, "Walk 3"},
        {"Walk", {"Walk", "WALK 2", "Walk 3", "walk 5"}, "Walk 4"},
        {"", {""}, " 2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.copy, CopyName(c.name, c.names).utf8_string()) << c.name;
}

// Holds the page under test and the accessor to its node's settings. AddAnimation and Names go
// through that accessor and not through the page, so Names shows what is really stored. SetUp
// points it at "Plain", which lets a test add animations before it makes the page.
class NodeAnimationsPage : public AnimationPageFixture {
protected:
    void SetUp() override
    {
        AnimationPageFixture::SetUp();
        settings = SettingsOf("Plain");
    }
    // The accessor is switched to the given node along with the page, so the helpers keep working
    // on the object the page edits. The dialog is the page's parent and owns it; the page stays
    // empty until LoadSettings is called.
    NodePage* MakePage(const char* node = "Plain")
    {
        settings = SettingsOf(node);
        page = new NodePage(dialog.get(), Node(node), settings);
        return page;
    }
    // The range of 4800 ticks is one second, shown as 0-30 at 30 frames per second. The default
    // interval of 0 means that the animation has no sampling of its own and shows the inherited
    // one.
    QuorvelNodeAnimationSettingsAccessor AddAnimation(const char* name, float interval = 0, int type = 0)
    {
        QuorvelNodeAnimationSettingsAccessor animation = settings.CreateNodeAnimation();
        animation.SetAnimationName(name);
        animation.SetTimeInterval(Interval(0, 4800));
        animation.SetSampleInterval(interval);
        animation.SetSampleType(type);
        return animation;
    }
    std::vector<std::string> Names() const
    {
        std::vector<wxString> names;
        settings.GetNodeAnimationNames(names);
        std::vector<std::string> texts;
        for (const wxString& name : names)
            texts.push_back(name.utf8_string());
        return texts;
    }
    // Opens the animation dialog with the button, names the animation and confirms it.
    void ConfirmDialog(int buttonId, const char* name)
    {
        // The result counts the dialogs shown, so exactly one must have opened.
        EXPECT_EQ(1, PressWithDialog(page, buttonId, [name](wxDialog* shown) {
            auto* animationDialog = dynamic_cast<NodeAnimationSettingsDialog*>(shown);
            ASSERT_NE(nullptr, animationDialog);
            // A null name leaves the text as the dialog filled it, which tests confirming an
            // unchanged name.
            if (name)
                animationDialog->GetRows().nameText->SetValue(name);
            QuorvelTest::PressButton(shown, wxID_OK);
            // If the dialog refuses the name, OK leaves it open. Cancelling it then ends the modal
            // loop, which would otherwise never return to the test.
            if (shown->IsModal())
                QuorvelTest::PressButton(shown, wxID_CANCEL);
        }));
    }

    QuorvelObjectSettingsAccessor settings;
    NodePage* page = nullptr;
};

TEST_F(NodeAnimationsPage, ANewObjectLoadsWithTheGlobalSettingAndDefaults)
{
    MakePage()->LoadSettings();
    EXPECT_EQ("Use Global Setting", page->GetSampling().choice->GetStringSelection());
    EXPECT_FALSE(page->GetSampling().text->IsShown());
    EXPECT_EQ((std::vector<std::string>{"Use Global Setting", "Seconds Between Samples", "Samples Per Second"}),
              Entries(page->GetSampling().choice));
    EXPECT_EQ(0, page->GetAnimationList()->GetItemCount());
    EXPECT_EQ(5, page->GetAnimationList()->GetColumnCount());
    EXPECT_EQ("Default", page->GetTranslationChoice()->GetStringSelection());
    EXPECT_EQ((std::vector<std::string>{"Default", "Linear", "Spherical"}), Entries(page->GetRotationChoice()));
    // The low 16 bits hold the styles specific to a wxWidgets control; the mask drops the general
    // window styles such as borders.
    EXPECT_EQ(ApplicationListCtrl::REPORT_STYLE, page->GetAnimationList()->GetWindowStyleFlag() & 0xFFFF);
    EXPECT_EQ(wxSize(500, 515), page->GetSize());
}

// Filling the box raises its text event; the page must not write the text back.
TEST_F(NodeAnimationsPage, LoadingShowsTheStoredSamplingAndWritesNothing)
{
    // A rate is shown as the reciprocal of the stored seconds, 1 / 0.04 = 25, and text keeps six
    // significant digits. A zero interval selects the global setting; its text is "0" for type 0
    // but empty for type 1, where there is no reciprocal. An unknown type such as 7 also selects
    // the global setting.
    const struct {
        int type;
        float interval;
        const char* choice;
        const char* text;
    } cases[] = {
        {1, 0.04f, "Samples Per Second", "25"},
        {0, 0.3333333f, "Seconds Between Samples", "0.333333"},
        {0, 0, "Use Global Setting", "0"},
        {1, 0, "Use Global Setting", ""},
        {7, 0.5f, "Use Global Setting", ""},
    };
    for (const auto& c : cases) {
        // The page comes first because MakePage replaces the accessor. The values are then stored
        // through it, and LoadSettings has to follow to pick them up.
        MakePage();
        settings.SetNodeAnimationSampleType(c.type);
        settings.SetNodeAnimationSampleInterval(c.interval);
        settings.SetNodeTranslationInterpolationType("Spline-ish");
        page->LoadSettings();
        EXPECT_EQ(c.choice, page->GetSampling().choice->GetStringSelection()) << c.type << " " << c.interval;
        EXPECT_EQ(c.text, page->GetSampling().text->GetValue()) << c.type << " " << c.interval;
        // The comparison is exact, so a write-back would be noticed: the text "0.333333" does not
        // read back as 0.3333333. Unknown types and interpolation names must likewise survive
        // loading unchanged.
        EXPECT_EQ(c.type, settings.GetNodeAnimationSampleType());
        EXPECT_EQ(c.interval, settings.GetNodeAnimationSampleInterval());
        EXPECT_EQ("Spline-ish", settings.GetNodeTranslationInterpolationType());
        // Each case makes its own page, so the old one is destroyed before the next is created in
        // the same dialog.
        page->Destroy();
    }
}

TEST_F(NodeAnimationsPage, EveryKeystrokeStoresTheSamplingAndRewritesTheRowsThatUseIt)
{
    // "Inherits" has no interval of its own, so its row shows this global value until the object
    // gets a sampling. "Own" keeps its 0.5 s whatever the object or the global setting says.
    QuorvelGlobalSettings::GetInstance().nodeAnimationSampling = {0, 0.25f};
    AddAnimation("Own", 0.5f, 0);
    AddAnimation("Inherits");
    MakePage()->LoadSettings();
    // A row joins its five columns with bars: name, frame range, length, sampling and looping.
    EXPECT_EQ((std::vector<std::string>{"Own|0-30|1.00s|0.50 s/sample|No", "Inherits|0-30|1.00s|0.25 s/sample|No"}),
              Rows(page->GetAnimationList()));
    EXPECT_TRUE(page->GetAnimationList()->GetItemState(0, wxLIST_STATE_SELECTED));

    Choose(page, page->GetSampling().choice, "Seconds Between Samples");
    EXPECT_TRUE(page->GetSampling().text->IsShown());
    Type(page->GetSampling().text, "0.5");
    EXPECT_EQ(0, settings.GetNodeAnimationSampleType());
    EXPECT_EQ(0.5f, settings.GetNodeAnimationSampleInterval());
    EXPECT_EQ("Inherits|0-30|1.00s|0.50 s/sample|No", Rows(page->GetAnimationList())[1]);

    // The text stays and is read in the new unit.
    Choose(page, page->GetSampling().choice, "Samples Per Second");
    // The text "0.5" now means half a sample per second, so the stored interval becomes 1 / 0.5 =
    // 2 seconds.
    EXPECT_EQ(1, settings.GetNodeAnimationSampleType());
    EXPECT_EQ(2.0f, settings.GetNodeAnimationSampleInterval());
    EXPECT_EQ("Inherits|0-30|1.00s|0.50 samples/s|No", Rows(page->GetAnimationList())[1]);
    Type(page->GetSampling().text, "30");
    EXPECT_EQ("Inherits|0-30|1.00s|30.00 samples/s|No", Rows(page->GetAnimationList())[1]);

    // Returning to the global setting stores type 0 and interval 0, and the inheriting row falls
    // back to 0.25 s. The box is hidden but keeps its "30".
    Choose(page, page->GetSampling().choice, "Use Global Setting");
    EXPECT_EQ(0, settings.GetNodeAnimationSampleType());
    EXPECT_EQ(0.0f, settings.GetNodeAnimationSampleInterval());
    EXPECT_FALSE(page->GetSampling().text->IsShown());
    EXPECT_EQ("30", page->GetSampling().text->GetValue());
    EXPECT_EQ("Inherits|0-30|1.00s|0.25 s/sample|No", Rows(page->GetAnimationList())[1]);
}

// The leading decimal number counts and the rest is ignored: "0.75s" gives 0.75, "0x10" stops
// after the 0, and " 010" is 10, not octal. Negative, non-finite and too large values store 0. So
// does a rate of 1e-45, because its reciprocal does not fit a float.
TEST_F(NodeAnimationsPage, TextThatIsNoUsableNumberStoresTheGlobalSetting)
{
    const struct {
        const char* choice;
        const char* text;
        float interval;
    } cases[] = {
        {"Seconds Between Samples", "abc", 0},       {"Seconds Between Samples", "-2", 0},
        {"Seconds Between Samples", "inf", 0},       {"Seconds Between Samples", "nan", 0},
        {"Seconds Between Samples", "1e999", 0},     {"Seconds Between Samples", "1e300", 0},
        {"Seconds Between Samples", "0x10", 0},      {"Seconds Between Samples", "0.75s", 0.75f},
        {"Seconds Between Samples", " 010", 10},     {"Samples Per Second", "1e-45", 0},
        {"Samples Per Second", "0", 0},              {"Samples Per Second", "4", 0.25f},
    };
    MakePage()->LoadSettings();
    for (const auto& c : cases) {
        // All cases share one page, so choosing the unit first reads the previous case's text
        // again. The stored value is therefore checked after the new text has been typed.
        Choose(page, page->GetSampling().choice, c.choice);
        Type(page->GetSampling().text, c.text);
        EXPECT_EQ(c.interval, settings.GetNodeAnimationSampleInterval()) << c.choice << " " << c.text;
    }
}

// A stored "Linear" is matched without regard to case and saved as "linear". An unknown value
// shows as Default but stays stored until SaveSettings, even after another entry has been chosen.
TEST_F(NodeAnimationsPage, InterpolationIsWrittenOnlyOnSaveAndACaseVariantKeepsItsEntry)
{
    settings = SettingsOf("Plain");
    settings.SetNodeTranslationInterpolationType("Linear");
    settings.SetNodeRotationInterpolationType("unknown");
    MakePage()->LoadSettings();
    EXPECT_EQ("Linear", page->GetTranslationChoice()->GetStringSelection());
    EXPECT_EQ("Default", page->GetRotationChoice()->GetStringSelection());
    Choose(page, page->GetRotationChoice(), "Spherical");
    EXPECT_EQ("unknown", settings.GetNodeRotationInterpolationType());
    EXPECT_TRUE(page->SaveSettings());
    EXPECT_EQ("linear", settings.GetNodeTranslationInterpolationType());
    EXPECT_EQ("spherical", settings.GetNodeRotationInterpolationType());
}

TEST_F(NodeAnimationsPage, AddEditCopyAndRemoveChangeTheObjectAtOnce)
{
    AddAnimation("Walk");
    MakePage()->LoadSettings();

    ConfirmDialog(NodePage::ID_ADD, "Run");
    EXPECT_EQ((std::vector<std::string>{"Walk", "Run"}), Names());
    // A new animation starts here with frames 0 to 120, which at 30 frames per second is 4
    // seconds. Adding it leaves the selection on row 0, which the copy below depends on.
    EXPECT_EQ("Run|0-120|4.00s|0.25 s/sample|No", Rows(page->GetAnimationList())[1]);
    EXPECT_FALSE(page->GetAnimationList()->GetItemState(1, wxLIST_STATE_SELECTED));
    ConfirmDialog(NodePage::ID_ADD, "WALK");
    EXPECT_EQ(2u, Names().size()) << "the dialog refuses a name in use in another case";

    // Row 0 is selected: its copy takes a free name, and keeping one's own name is allowed.
    QuorvelTest::PressButton(page, NodePage::ID_COPY);
    EXPECT_EQ((std::vector<std::string>{"Walk", "Run", "Walk 2"}), Names());
    // The first edit confirms "Walk" unchanged, which must not count as a clash with itself; the
    // second renames it. Both act on row 0, as copying did not move the selection.
    ConfirmDialog(NodePage::ID_EDIT, nullptr);
    ConfirmDialog(NodePage::ID_EDIT, "Stroll");
    EXPECT_EQ((std::vector<std::string>{"Stroll", "Run", "Walk 2"}), Names());
    EXPECT_EQ("Stroll", Rows(page->GetAnimationList())[0].substr(0, 6));

    QuorvelTest::PressButton(page, NodePage::ID_REMOVE);
    EXPECT_EQ((std::vector<std::string>{"Run", "Walk 2"}), Names());
    // The page keeps its own list of animations beside the stored ones, and a removal has to
    // shorten both.
    EXPECT_EQ(2u, page->GetAnimations().size());
    // After a removal the row that moves up is selected, so Remove can be pressed again.
    EXPECT_TRUE(page->GetAnimationList()->GetItemState(0, wxLIST_STATE_SELECTED));
    SelectRow(page->GetAnimationList(), 1);
    // Row 0 is cleared explicitly so that row 1 alone is selected. Removing that last row must
    // move the selection to the remaining one, or the second press would leave an animation
    // behind.
    page->GetAnimationList()->SetItemState(0, 0, wxLIST_STATE_SELECTED);
    QuorvelTest::PressButton(page, NodePage::ID_REMOVE);
    QuorvelTest::PressButton(page, NodePage::ID_REMOVE);
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(0, page->GetAnimationList()->GetItemCount());
    // Without a row the buttons do nothing.
    for (int id : {NodePage::ID_EDIT, NodePage::ID_COPY, NodePage::ID_REMOVE})
        EXPECT_EQ(0, PressWithDialog(page, id, [](wxDialog* shown) { shown->EndModal(wxID_CANCEL); }));
}

TEST_F(NodeAnimationsPage, ACancelledDialogChangesNothing)
{
    AddAnimation("Walk");
    MakePage()->LoadSettings();
    // Each button must open exactly one dialog, which shows that the unchanged names come from
    // cancelling and not from a button that did nothing.
    for (int id : {NodePage::ID_ADD, NodePage::ID_EDIT})
        EXPECT_EQ(1, PressWithDialog(page, id, [](wxDialog* shown) { QuorvelTest::PressButton(shown, wxID_CANCEL); }));
    EXPECT_EQ((std::vector<std::string>{"Walk"}), Names());
}

// The page writes as the user works, so a dialog ended by a close request keeps the edits.
TEST_F(NodeAnimationsPage, AfterACloseRequestTheSavedSceneHoldsTheAnimationsAndSampling)
{
    MakePage("Body")->LoadSettings();
    ConfirmDialog(NodePage::ID_ADD, "Turn");
    Choose(page, page->GetSampling().choice, "Samples Per Second");
    Type(page->GetSampling().text, "10");
    Choose(page, page->GetTranslationChoice(), "Spline");
    // The close request ends the dialog without SaveSettings. Resetting it destroys the page as
    // well, before the scene is saved and replaced, so page must not be used after this point.
    dialog->Close();
    dialog.reset();
    SaveAndReopen("NodeAnimationsPage.hostscene");
    // The accessor must be fetched again, since the old one belongs to the scene from before the
    // reopening and Names reads through it.
    settings = SettingsOf("Body");
    EXPECT_EQ((std::vector<std::string>{"Turn"}), Names());
    EXPECT_EQ(1, settings.GetNodeAnimationSampleType());
    // Ten samples per second are stored as an interval of 0.1 seconds.
    EXPECT_FLOAT_EQ(0.1f, settings.GetNodeAnimationSampleInterval());
    EXPECT_EQ("", settings.GetNodeTranslationInterpolationType()) << "written only on save";
}

// The types that have the tab make this page through the registered maker.
TEST_F(NodeAnimationsPage, TheTypesMakeThePageUnderItsTab)
{
    // The makers must be registered before CreateSettingsPages is called, or the types would have
    // no such page to make.
    RegisterObjectSettingsPages();
    for (const DetectableObjectType* type : std::initializer_list<const DetectableObjectType*>{
             &MeshObjectType::GetInstance(), &LightObjectType::GetInstance(), &CameraObjectType::GetInstance()}) {
        wxDialog host(nullptr, wxID_ANY, "Object Settings");
        TabbedPages pages(&host);
        type->CreateSettingsPages(pages, Node("Plain"), SettingsOf("Plain"));
        bool found = false;
        // Tabs and pages are matched by index, so the page at the tab's position must be a
        // NodePage and a child of the host dialog. The flag catches a type that has no such tab,
        // where the checks inside the loop would never run.
        for (int index = 0; index < pages.GetTabRow()->GetItemCount(); ++index)
            if (pages.GetTabRow()->GetItemText(index) == "Node Animations") {
                auto* made = dynamic_cast<NodePage*>(pages.GetPages()[size_t(index)]);
                ASSERT_NE(nullptr, made);
                EXPECT_EQ(&host, made->GetParent());
                EXPECT_EQ(wxSize(500, 515), made->GetSize());
                found = true;
            }
        EXPECT_TRUE(found) << type->GetDescriptor().GetName();
    }
}

}  // namespace
