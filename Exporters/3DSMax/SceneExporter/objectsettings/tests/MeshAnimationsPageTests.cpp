/*
 * Runs the mesh animations page over nodes that carry different modifiers and checks the types it
 * offers, the rows it lists and the moment each edit is stored. MakePage binds the settings
 * accessor to a node and loads a page over it; the helpers then read through that accessor, so
 * they see what the page has stored. Loading must leave the settings alone, while edits and list
 * buttons change the object without a separate save. Further tests save and reopen the scene, and
 * make the page through the mesh types.
 */
#include "objectsettings/ObjectSettingsDialog_MeshAnimationsPage.h"

#include "dialogs/MeshAnimationSettingsDialog.h"
#include "dialogs/TabbedPages.h"
#include "dialogs/TabRow.h"
#include "export/ObjectTypes.h"
#include "objectsettings/ObjectSettingsPages.h"
#include "plugin/QuorvelGlobalSettings.h"

#include "AnimationPageFixture.h"
#include "TestSupport/FileEnvironment.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>

using namespace Quorvel;
using namespace QuorvelPageTest;
using MeshPage = ObjectSettingsDialog_MeshAnimationsPage;

namespace {

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

// The settings member is shared by the helpers: it has to be set, by MakePage or directly, before
// AddAnimation or Names is called. The page pointer does not own the page, whose parent is the
// fixture's dialog.
class MeshAnimationsPage : public AnimationPageFixture {
protected:
    MeshPage* MakePage(const char* node)
    {
        settings = SettingsOf(node);
        page = new MeshPage(dialog.get(), Node(node), settings);
        page->LoadSettings();
        return page;
    }
    QuorvelMeshAnimationSettingsAccessor AddAnimation(const char* name, const char* track)
    {
        QuorvelMeshAnimationSettingsAccessor animation = settings.CreateMeshAnimation();
        animation.SetAnimationName(name);
        animation.SetTrackName(track);
        // 3ds Max counts 4800 ticks a second, so 16000 ticks last 3.33 seconds, or 100 frames of
        // 160 ticks at 30 frames a second. The rows below show this as "0-100|3.33s".
        animation.SetTimeInterval(Interval(0, 16000));
        return animation;
    }
    std::vector<std::string> Names() const
    {
        std::vector<wxString> names;
        settings.GetMeshAnimationNames(names);
        std::vector<std::string> texts;
        for (const wxString& name : names)
            texts.push_back(name.utf8_string());
        return texts;
    }

    QuorvelObjectSettingsAccessor settings;
    MeshPage* page = nullptr;
};

TEST_F(MeshAnimationsPage, EachModifierSetOffersItsTypesAndShowsWhatTheStoredTypeResolvesTo)
{
    // The shown entry is the type in effect and not "Default", although no type has been stored.
    // The bones column covers both the bone list and the button for choosing a bone, while the
    // sync button depends on more than having bones: only "Body" shows it.
    const struct {
        const char* node;
        std::vector<std::string> tracks;
        std::vector<std::string> types;
        const char* shown;
        bool bones, sync;
    } cases[] = {
        {"Plain", {"Object"}, {"Default", "Morph", "Combined Morph"}, "Morph", false, false},
        {"Body", {"Object", "Skin"}, {"Default", "Skeleton", "Morph", "Combined Morph"}, "Skeleton", true, true},
        {"Physiqued", {"Object", "Physique"}, {"Default", "Skeleton", "Morph", "Combined Morph"}, "Skeleton", true, false},
        {"Morphed",
         {"Object", "Morpher", "Skin"},
         {"Default", "Skeleton + Morph", "Skeleton + Pose", "Morph", "Combined Morph"},
         "Skeleton + Pose",
         true,
         false},
    };
    for (const auto& c : cases) {
        MakePage(c.node);
        std::vector<std::string> tracks;
        for (const MeshAnimationTrack& track : page->GetTracks().entries)
            tracks.push_back(track.displayName.utf8_string());
        EXPECT_EQ(c.tracks, tracks) << c.node;
        EXPECT_EQ(c.types, Entries(page->GetTypeChoice())) << c.node;
        EXPECT_EQ(c.shown, page->GetTypeChoice()->GetStringSelection()) << c.node;
        EXPECT_EQ("", page->GetDefaultTypeLabel()->GetLabel()) << c.node;
        EXPECT_EQ(c.bones, !page->GetBones().empty()) << c.node;
        EXPECT_EQ(c.bones, page->GetChooseBoneButton()->IsShown()) << c.node;
        EXPECT_EQ(c.sync, page->GetSyncButton()->IsShown()) << c.node;
        EXPECT_EQ(5, page->GetAnimationList()->GetColumnCount());
        // A child window is deleted at once by Destroy, so the pointer must not be used again
        // until MakePage sets it for the next case.
        page->Destroy();
    }
}

// Every entry stores a word that reopens it; "Default" stores what detection picks for no word.
TEST_F(MeshAnimationsPage, ChoosingATypeStoresItsWordAtOnceAndReopensAsChosen)
{
    // "Default" stores an empty word for "Body" but "pose" for "Morphed" and "morphOnly" for
    // "Plain". The label names the type behind the choice, and a page opened later selects that
    // type's own entry.
    const struct {
        const char* node;
        const char* entry;
        const char* stored;
        const char* label;
        const char* reopened;
    } cases[] = {
        {"Body", "Default", "", "(Default: Skeleton)", "Skeleton"},
        {"Body", "Morph", "morphOnly", "", "Morph"},
        {"Morphed", "Default", "pose", "(Default: Skeleton + Pose)", "Skeleton + Pose"},
        {"Morphed", "Skeleton + Morph", "morph", "", "Skeleton + Morph"},
        {"Morphed", "Combined Morph", "combinedMorphOnly", "", "Combined Morph"},
        {"Plain", "Default", "morphOnly", "(Default: Morph)", "Morph"},
        {"Plain", "Combined Morph", "combinedMorphOnly", "", "Combined Morph"},
    };
    for (const auto& c : cases) {
        MakePage(c.node);
        Choose(page, page->GetTypeChoice(), c.entry);
        EXPECT_EQ(c.stored, settings.GetMeshAnimationType()) << c.node << " " << c.entry;
        EXPECT_EQ(c.label, page->GetDefaultTypeLabel()->GetLabel()) << c.node << " " << c.entry;
        // The first page goes before the second is made, so the reopened choice can come only from
        // the stored word.
        page->Destroy();
        MakePage(c.node);
        EXPECT_EQ(c.reopened, page->GetTypeChoice()->GetStringSelection()) << c.node << " " << c.entry;
        page->Destroy();
    }
}

TEST_F(MeshAnimationsPage, LoadingWritesNothingAndEditsWriteTheUnmaskedSettingsButNotTheRoot)
{
    // Taken directly because these values must be stored before the page loads; MakePage fetches
    // the accessor for the same node again.
    settings = SettingsOf("Body");
    settings.SetSkeletonAnimationSampleType(0);
    // Compared exactly further down, so writing it back from a shortened text would be noticed.
    settings.SetSkeletonAnimationSampleInterval(0.3333333f);
    settings.SetVertexAnimationSampleType(1);
    // An interval of 0 means no sampling of the object's own, whatever the type says: the page
    // shows "Use Global Setting" and hides the text.
    settings.SetVertexAnimationSampleInterval(0);
    // The word matches its entry in any case. It keeps its spelling through loading and becomes
    // "linkOnly" only when an edit writes the settings.
    settings.SetExportSkeleton("LINKONLY");
    MakePage("Body");
    EXPECT_EQ(0.3333333f, settings.GetSkeletonAnimationSampleInterval());
    EXPECT_EQ(1, settings.GetVertexAnimationSampleType());
    EXPECT_EQ("LINKONLY", settings.GetExportSkeleton());
    EXPECT_EQ("", settings.GetMeshAnimationType());
    EXPECT_EQ("Seconds Between Samples", page->GetSkeletonSampling().choice->GetStringSelection());
    EXPECT_EQ("Use Global Setting", page->GetVertexSampling().choice->GetStringSelection());
    EXPECT_FALSE(page->GetVertexSampling().text->IsShown());
    EXPECT_EQ("Link Only", page->GetExportSkeletonChoice()->GetStringSelection());

    page->GetSkeletonNameText()->SetValue("Rig");
    page->GetExportPosesBox()->SetValue(false);
    page->GetRemoveBonesBox()->SetValue(true);
    page->GetSeparateFilesBox()->SetValue(true);
    // The event enables the link box but stores nothing, as the check after it shows.
    QuorvelTest::PressButton(page, MeshPage::ID_SEPARATE_FILES, wxEVT_CHECKBOX);
    EXPECT_TRUE(page->GetLinkToMainBox()->IsEnabled());
    EXPECT_FALSE(settings.GetExportMeshAnimationsToSeparateFile()) << "the check box writes nothing itself";
    page->GetLinkToMainBox()->SetValue(true);
    EXPECT_EQ(1, PressWithDialog(page, MeshPage::ID_CHOOSE_BONE, [](wxDialog* chooser) {
        chooser->EndModal(wxID_CANCEL);
    }));

    // This edit stores the vertex sampling, and by now the values left in the other controls must
    // be stored as well. 30 samples per second is kept as type 1 with an interval of 1/30 second.
    Choose(page, page->GetVertexSampling().choice, "Samples Per Second");
    Type(page->GetVertexSampling().text, "30");
    EXPECT_EQ(1, settings.GetVertexAnimationSampleType());
    EXPECT_FLOAT_EQ(1.0f / 30, settings.GetVertexAnimationSampleInterval());
    EXPECT_EQ("Rig", settings.GetSkeletonName());
    EXPECT_EQ("linkOnly", settings.GetExportSkeleton());
    EXPECT_FALSE(settings.GetAlwaysExportPoses());
    EXPECT_TRUE(settings.GetRemoveBonesWithNoVertexInfluence());
    EXPECT_TRUE(settings.GetExportMeshAnimationsToSeparateFile());
    EXPECT_TRUE(settings.GetLinkMeshAnimationsToMainObject());
    EXPECT_EQ("", settings.GetMeshAnimationType()) << "the type is written only by its own edits";
    EXPECT_EQ(0.3333333f, settings.GetSkeletonAnimationSampleInterval()) << "the other sampling is untouched";
}

TEST_F(MeshAnimationsPage, TheSamplingColumnFallsBackBySkeletonTrackTypeAndMorphExport)
{
    // Type 0 is shown as seconds per sample and type 1 as samples per second, so these two read
    // "0.25 s/sample" and, from 1/0.1, "10.00 samples/s".
    QuorvelGlobalSettings::GetInstance().skeletonAnimationSampling = {0, 0.25f};
    QuorvelGlobalSettings::GetInstance().vertexAnimationSampling = {1, 0.1f};
    settings = SettingsOf("Body");
    // Walk is on a skeleton track and takes the skeleton sampling. Wobble is on the same track but
    // is exported as a morph, so it takes the vertex sampling. Own has its own interval and
    // ignores both. Lost names a track the node does not have, so it is listed under Object and
    // takes the vertex sampling.
    AddAnimation("Walk", "skin");
    AddAnimation("Wobble", "skin").SetExportAsMorph(true);
    QuorvelMeshAnimationSettingsAccessor own = AddAnimation("Own", "skin");
    own.SetSampleType(0);
    own.SetSampleInterval(0.5f);
    AddAnimation("Lost", "no such track");
    MakePage("Body");
    EXPECT_EQ((std::vector<std::string>{"Walk|Skin|0-100|3.33s|0.25 s/sample", "Wobble|Skin|0-100|3.33s|10.00 samples/s",
                                        "Own|Skin|0-100|3.33s|0.50 s/sample", "Lost|Object|0-100|3.33s|10.00 samples/s"}),
              Rows(page->GetAnimationList()));

    // The object's own sampling now goes before the global one, so Walk changes from 0.25 seconds
    // a sample to 30 samples a second.
    Choose(page, page->GetSkeletonSampling().choice, "Samples Per Second");
    Type(page->GetSkeletonSampling().text, "30");
    EXPECT_FLOAT_EQ(1.0f / 30, settings.GetSkeletonAnimationSampleInterval());
    EXPECT_EQ("Walk|Skin|0-100|3.33s|30.00 samples/s", Rows(page->GetAnimationList())[0]);
    // With a morph type even a skin track is sampled as vertices, so Walk drops to the global 10
    // samples a second.
    Choose(page, page->GetTypeChoice(), "Morph");
    EXPECT_EQ("Walk|Skin|0-100|3.33s|10.00 samples/s", Rows(page->GetAnimationList())[0]);
}

TEST_F(MeshAnimationsPage, AddCopyRemoveAndSyncChangeTheObjectAtOnce)
{
    MakePage("Body");
    QuorvelTest::PressButton(page, MeshPage::ID_SYNC);
    EXPECT_EQ((std::vector<std::string>{"Walk", "Run", "Idle"}), Names());
    EXPECT_EQ("Walk|Skin|0-30|1.00s|0.25 s/sample", Rows(page->GetAnimationList())[0]);
    EXPECT_EQ(-1, page->GetAnimationList()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
    // A second sync must find the three animations already there and add no copies of them.
    QuorvelTest::PressButton(page, MeshPage::ID_SYNC);
    EXPECT_EQ(3, page->GetAnimationList()->GetItemCount()) << "one row per animation after a second sync";

    // The sync leaves no row selected, so one has to be picked before copying. Each copy gets the
    // next number not in use: "Walk 2", then "Walk 3".
    SelectRow(page->GetAnimationList(), 0);
    QuorvelTest::PressButton(page, MeshPage::ID_COPY);
    QuorvelTest::PressButton(page, MeshPage::ID_COPY);
    EXPECT_EQ((std::vector<std::string>{"Walk", "Run", "Idle", "Walk 2", "Walk 3"}), Names());
    EXPECT_EQ("Walk 2|Skin|0-30|1.00s|0.25 s/sample", Rows(page->GetAnimationList())[3]);

    // The add dialog opens on the first modifier track and refuses a name in use in another case.
    int trackShown = -1;
    // Both attempts happen inside one showing of the dialog. "run" clashes with "Run", so the
    // first OK brings up a message box and leaves the dialog open; the second OK, with "Jump",
    // closes it. The track is copied to a local because it is checked after the dialog has closed.
    EXPECT_EQ(1, PressWithDialog(page, MeshPage::ID_ADD, [&trackShown](wxDialog* shown) {
        auto* animationDialog = dynamic_cast<MeshAnimationSettingsDialog*>(shown);
        ASSERT_NE(nullptr, animationDialog);
        trackShown = animationDialog->GetTrackChoice()->GetSelection();
        animationDialog->GetRows().nameText->SetValue("run");
        QuorvelTest::PressButton(shown, wxID_OK);
        animationDialog->GetRows().nameText->SetValue("Jump");
        QuorvelTest::PressButton(shown, wxID_OK);
    }));
    EXPECT_EQ(1, trackShown);
    EXPECT_EQ(1u, boxes.size());
    EXPECT_EQ((std::vector<std::string>{"Walk", "Run", "Idle", "Walk 2", "Walk 3", "Jump"}), Names());
    EXPECT_EQ("Jump|Skin|0-120|4.00s|0.25 s/sample", Rows(page->GetAnimationList())[5]);

    // Walk is removed, since copying and adding left row 0 selected. The row that moves up into
    // its place, Run, is selected in turn.
    QuorvelTest::PressButton(page, MeshPage::ID_REMOVE);
    EXPECT_EQ((std::vector<std::string>{"Run", "Idle", "Walk 2", "Walk 3", "Jump"}), Names());
    EXPECT_TRUE(page->GetAnimationList()->GetItemState(0, wxLIST_STATE_SELECTED));
    // The page's own list must shrink together with the rows.
    EXPECT_EQ(5u, page->GetAnimations().size());
}

TEST_F(MeshAnimationsPage, AfterACloseRequestTheSavedSceneHoldsTheAnimationsAndSampling)
{
    MakePage("Body");
    QuorvelTest::PressButton(page, MeshPage::ID_SYNC);
    Choose(page, page->GetSkeletonSampling().choice, "Seconds Between Samples");
    Type(page->GetSkeletonSampling().text, "0.125");
    dialog->Close();
    // The dialog and its page are gone before the scene is saved, so whatever the file holds must
    // already have been stored on the object.
    dialog.reset();
    SaveAndReopen("MeshAnimationsPage.hostscene");
    // The accessor is fetched again because the old one belongs to the scene that was replaced.
    settings = SettingsOf("Body");
    EXPECT_EQ((std::vector<std::string>{"Walk", "Run", "Idle"}), Names());
    EXPECT_EQ(0, settings.GetSkeletonAnimationSampleType());
    // 0.125 has an exact binary value, so the comparison needs no tolerance.
    EXPECT_EQ(0.125f, settings.GetSkeletonAnimationSampleInterval());
}

TEST_F(MeshAnimationsPage, TheMeshTypesMakeThePageUnderItsTab)
{
    // Registration comes first, since the types create their pages from what has been registered.
    RegisterObjectSettingsPages();
    for (const DetectableObjectType* type : std::initializer_list<const DetectableObjectType*>{
             &MeshObjectType::GetInstance(), &SubmeshObjectType::GetInstance()}) {
        // A separate dialog for each type keeps the tabs of one from being counted for the other.
        // It is declared before the page set and therefore outlives it.
        wxDialog host(nullptr, wxID_ANY, "Object Settings");
        TabbedPages pages(&host);
        type->CreateSettingsPages(pages, Node("Body"), SettingsOf("Body"));
        int found = 0;
        for (int index = 0; index < pages.GetTabRow()->GetItemCount(); ++index)
            if (pages.GetTabRow()->GetItemText(index) == "Mesh Animations") {
                // Tabs and pages share an index, so the page under a tab is found by the tab's
                // position.
                auto* made = dynamic_cast<MeshPage*>(pages.GetPages()[size_t(index)]);
                ASSERT_NE(nullptr, made);
                EXPECT_EQ(wxSize(500, 515), made->GetSize());
                EXPECT_TRUE(made->LoadSettings());
                EXPECT_TRUE(made->GetSyncButton()->IsShown());
                ++found;
            }
        // Exactly one tab is wanted: zero means the type lacks the page, and two would mean it was
        // added twice.
        EXPECT_EQ(1, found) << type->GetDescriptor().GetName();
    }
}

}  // namespace
