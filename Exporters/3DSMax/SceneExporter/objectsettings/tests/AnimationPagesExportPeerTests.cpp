/*
 * Works the controls of the mesh and node animation pages as a user would, exports the scene and
 * compares the result with what the page's list showed. The mesh tests save their pages, read the
 * rows into ShownRow values, run ExportScene and load the written mesh or skeleton through OGRE,
 * where ExpectKeyedAsShown checks the key times. Settings have to be saved before the export,
 * because the export handler is never given a page. The function at the end does the same for node
 * animations but returns the rows, leaving the comparison to its caller.
 */
#include "objectsettings/ObjectSettingsDialog_MeshAnimationsPage.h"
#include "objectsettings/ObjectSettingsDialog_NodeAnimationsPage.h"

#include "dialogs/MeshAnimationSettingsDialog.h"
#include "dialogs/NodeAnimationSettingsDialog.h"
#include "dialogs/SpinnerControl.h"
#include "export/DetectableObjectType.h"
#include "export/ExporterHandler.h"
#include "export/SceneSettingsType.h"

#include "AnimationPageFixture.h"
#include "MeshFilePeers.h"
#include "NodeAnimationsScene.h"
#include "TestSupport/FileEnvironment.h"

#include <OgreAnimation.h>
#include <OgreAnimationTrack.h>
#include <OgreKeyFrame.h>
#include <OgreSkeletonManager.h>

#include <wx/checkbox.h>
#include <wx/listctrl.h>

#include <cmath>
#include <cstdlib>
#include <string>

using namespace Quorvel;
using namespace QuorvelPageTest;
using ExportedAnimationsPage = ObjectSettingsDialog_MeshAnimationsPage;

namespace {

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

// OGRE's peers over the folder the export writes into.
struct OgrePeers : QuorvelTest::MeshFilePeerTest {
    // The empty body completes the abstract gtest class so that it can be a plain member; the
    // using lines below make the named members public.
    void TestBody() override {}
    using MeshFilePeerTest::folder;
    using MeshFilePeerTest::IndexFolder;
    using MeshFilePeerTest::Load;
};

// What a row of the page's list promises: its name, its length and the time between its keys, as
// the "Length" ("1.00s") and "Sampling" ("0.25 s/sample", "4.00 samples/s") columns show them.
struct ShownRow {
    std::string name;
    float length = 0;
    float interval = 0;
};

// The columns are parameters because the mesh page shows length and sampling in columns 3 and 4,
// the node page in 2 and 3. strtof stops at the first character that is not part of a number, so
// "1.00s" gives 1. A rate is turned into an interval: "4.00 samples/s" becomes 1 / 4 = 0.25, while
// "0.25 s/sample" is taken as it is.
ShownRow ReadRow(const wxListCtrl* list, long row, int lengthColumn, int samplingColumn)
{
    ShownRow shown;
    shown.name = list->GetItemText(row, 0).utf8_string();
    shown.length = std::strtof(list->GetItemText(row, lengthColumn).utf8_string().c_str(), nullptr);
    const wxString sampling = list->GetItemText(row, samplingColumn);
    const float value = std::strtof(sampling.utf8_string().c_str(), nullptr);
    shown.interval = sampling.EndsWith("samples/s") ? 1.0f / value : value;
    return shown;
}

// The keys divide the animation evenly, as few as keep them no further apart than the row's interval.
void ExpectKeyedAsShown(const Ogre::AnimationTrack& track, const ShownRow& row)
{
    // A length of 1 at 0.25 gives 4 steps; at 0.3 it gives 3.33, rounded up to 4 steps of 0.25.
    // The small subtraction keeps float noise such as 4.0000002 from becoming a fifth step. Length
    // and interval must both be above zero.
    const int steps = int(std::ceil(row.length / row.interval - 1e-3f));
    // Both ends carry a key, hence one more key than steps. A failure leaves this helper but not
    // the test that called it.
    ASSERT_EQ(steps + 1, int(track.getNumKeyFrames())) << row.name;
    for (unsigned short key = 0; key < track.getNumKeyFrames(); ++key)
        EXPECT_NEAR(row.length * key / steps, track.getKeyFrame(key)->getTime(), 0.005f) << row.name << " key " << key;
}

class AnimationPagesExport : public AnimationPageFixture {
protected:
    // gtest constructs the fixture before it calls SetUp, so the types are registered ahead of any
    // page or export.
    AnimationPagesExport()
    {
        DetectableObjectType::RegisterTypes();
        SceneSettingsType::RegisterTypes();
    }

    // Nobody deletes the page: it gets the fixture's dialog as its parent, and wx windows destroy
    // their children.
    ExportedAnimationsPage* MakePage(const char* node)
    {
        auto* page = new ExportedAnimationsPage(dialog.get(), Node(node), SettingsOf(node));
        page->LoadSettings();
        return page;
    }

    // The page's Add button, the dialog confirmed with the name typed.
    static void AddThroughDialog(ExportedAnimationsPage* page, const char* name)
    {
        // Exactly one dialog is expected. A failed ASSERT leaves just the lambda, in which case OK
        // is not pressed.
        EXPECT_EQ(1, PressWithDialog(page, ExportedAnimationsPage::ID_ADD, [name](wxDialog* shown) {
            auto* animationDialog = dynamic_cast<MeshAnimationSettingsDialog*>(shown);
            ASSERT_NE(nullptr, animationDialog);
            animationDialog->GetRows().nameText->SetValue(wxString::FromUTF8(name));
            QuorvelTest::PressButton(shown, wxID_OK);
        }));
    }

    // Meshes are written in the binary form because that is what OGRE loads. The folder is indexed
    // last, since the files exist only once the export has run.
    void ExportScene()
    {
        QuorvelSceneSettingsAccessor scene(true);
        scene.SetExportMeshes(true);
        scene.SetExportBinaryMeshes(true);
        QuorvelSceneExporterHandler handler;
        ASSERT_TRUE(handler.Initialize(wxString::FromUTF8(peers.folder.File("rig.scene")), false, scene));
        ASSERT_TRUE(handler.RunExport());
        peers.IndexFolder();
    }

    OgrePeers peers;
};

// The four rows are those that Sync lists plus the added "Turn". The sampling is typed once for
// the page, so each row must show 0.25 s between keys. Equal counts together with a lookup of each
// row by name show that the skeleton has no animation the list lacks.
TEST_F(AnimationPagesExport, OgreReadsOneSkeletonAnimationPerRowAsTheRowShowsIt)
{
    ExportedAnimationsPage* page = MakePage("Body");
    QuorvelTest::PressButton(page, ExportedAnimationsPage::ID_SYNC);
    AddThroughDialog(page, "Turn");
    Choose(page, page->GetSkeletonSampling().choice, "Samples Per Second");
    Type(page->GetSkeletonSampling().text, "4");
    ASSERT_TRUE(page->SaveSettings());
    const wxListCtrl* list = page->GetAnimationList();
    ASSERT_EQ(4, list->GetItemCount());

    ExportScene();
    Ogre::SkeletonPtr skeleton = Ogre::static_pointer_cast<Ogre::Skeleton>(
        Ogre::SkeletonManager::getSingleton().load("Body.skeleton", QuorvelTest::Peers));
    ASSERT_TRUE(skeleton);
    EXPECT_EQ(4u, skeleton->getNumAnimations());
    for (long row = 0; row < list->GetItemCount(); ++row) {
        const ShownRow shown = ReadRow(list, row, 3, 4);
        EXPECT_FLOAT_EQ(0.25f, shown.interval) << shown.name;
        ASSERT_TRUE(skeleton->hasAnimation(shown.name)) << shown.name;
        const Ogre::Animation* animation = skeleton->getAnimation(shown.name);
        EXPECT_NEAR(shown.length, animation->getLength(), 0.005f) << shown.name;
        // Without a track the loop below would check nothing and still pass.
        ASSERT_FALSE(animation->_getNodeTrackList().empty()) << shown.name;
        for (const auto& track : animation->_getNodeTrackList())
            ExpectKeyedAsShown(*track.second, shown);
    }
}

TEST_F(AnimationPagesExport, TheMorphAndPoseRowsBecomeVertexAnimationsOfTheMesh)
{
    const struct {
        const char* node;
        const char* type;
        const char* animation;
        Ogre::VertexAnimationType kind;
    } cases[] = {
        {"Plain", "Morph", "Wobble", Ogre::VAT_MORPH},
        {"Morphed", "Skeleton + Pose", "Smile", Ogre::VAT_POSE},
    };
    // Filled from both pages before the single export, which then covers both nodes.
    ShownRow shown[2];
    for (int index = 0; index < 2; ++index) {
        ExportedAnimationsPage* page = MakePage(cases[index].node);
        Choose(page, page->GetTypeChoice(), cases[index].type);
        Choose(page, page->GetVertexSampling().choice, "Seconds Between Samples");
        Type(page->GetVertexSampling().text, "0.5");
        AddThroughDialog(page, cases[index].animation);
        ASSERT_TRUE(page->SaveSettings());
        ASSERT_EQ(1, page->GetAnimationList()->GetItemCount()) << cases[index].node;
        shown[index] = ReadRow(page->GetAnimationList(), 0, 3, 4);
    }

    ExportScene();
    for (int index = 0; index < 2; ++index) {
        const auto& c = cases[index];
        Ogre::MeshPtr mesh = peers.Load(std::string(c.node) + ".mesh");
        ASSERT_TRUE(mesh) << c.node;
        ASSERT_TRUE(mesh->hasAnimation(c.animation)) << c.node;
        EXPECT_EQ(shown[index].name, c.animation);
        const Ogre::Animation* animation = mesh->getAnimation(c.animation);
        // The list shows two decimals, so the real length may differ from the shown one by up to
        // half of the last digit, 0.005.
        EXPECT_NEAR(shown[index].length, animation->getLength(), 0.005f) << c.node;
        ASSERT_FALSE(animation->_getVertexTrackList().empty()) << c.node;
        for (const auto& track : animation->_getVertexTrackList()) {
            EXPECT_EQ(c.kind, track.second->getAnimationType()) << c.node;
            // Key times are compared for morph tracks; for pose tracks the kind is checked here
            // and the pose list below.
            if (c.kind == Ogre::VAT_MORPH)
                ExpectKeyedAsShown(*track.second, shown[index]);
        }
        // Pose keys refer to the mesh's poses by index, so the animation needs a pose list to move
        // anything.
        if (c.kind == Ogre::VAT_POSE)
            EXPECT_FALSE(mesh->getPoseList().empty()) << c.node;
    }
}

}  // namespace

namespace QuorvelObjectSettingsTest {

namespace {

// The fixture's scene and settings, brought up outside a test of its own.
struct NodeAnimationsExport : AnimationPageFixture {
    // Makes the class concrete, so that it can be a local variable whose SetUp and TearDown are
    // called by hand.
    void TestBody() override {}
    using AnimationPageFixture::dialog;
    using AnimationPageFixture::SetUp;
    using AnimationPageFixture::TearDown;
    using AnimationPageFixture::Choose;
    using AnimationPageFixture::Node;
    using AnimationPageFixture::PressWithDialog;
    using AnimationPageFixture::SettingsOf;
    using AnimationPageFixture::Type;
};

}  // namespace

// Returns the rows as plain copies, so they outlive the page and the scene. The checks are EXPECT
// and not ASSERT because gtest's ASSERT macros return without a value and do not compile in a
// function that returns one. After a failed check the function therefore carries on.
std::vector<ShownNodeAnimation> ExportNodeAnimationsAddedOnThePage(const std::string& sceneFile)
{
    DetectableObjectType::RegisterTypes();
    SceneSettingsType::RegisterTypes();
    NodeAnimationsExport scene;
    scene.SetUp();
    using NodePage = ObjectSettingsDialog_NodeAnimationsPage;
    auto* page = new NodePage(scene.dialog.get(), NodeAnimationsExport::Node("Plain"),
                              NodeAnimationsExport::SettingsOf("Plain"));
    page->LoadSettings();
    // "Sway" over the whole range and looped; "Rise" over half of it and played once.
    const struct {
        const char* name;
        bool halfRange, looped;
    } added[] = {{"Sway", false, true}, {"Rise", true, false}};
    for (const auto& animation : added)
        EXPECT_EQ(1, NodeAnimationsExport::PressWithDialog(page, NodePage::ID_ADD, [&animation](wxDialog* shown) {
            auto* animationDialog = dynamic_cast<NodeAnimationSettingsDialog*>(shown);
            ASSERT_NE(nullptr, animationDialog);
            animationDialog->GetRows().nameText->SetValue(animation.name);
            // Halving the end value, say from 30 to 15, halves the range when it starts at 0.
            if (animation.halfRange)
                animationDialog->GetRows().endSpinner->SetValue(animationDialog->GetRows().endSpinner->GetValue() / 2);
            animationDialog->GetLoopedBox()->SetValue(animation.looped);
            QuorvelTest::PressButton(shown, wxID_OK);
        }));
    NodeAnimationsExport::Choose(page, page->GetSampling().choice, "Seconds Between Samples");
    NodeAnimationsExport::Type(page->GetSampling().text, "0.5");
    EXPECT_TRUE(page->SaveSettings());

    std::vector<ShownNodeAnimation> rows;
    const wxListCtrl* list = page->GetAnimationList();
    for (long row = 0; row < list->GetItemCount(); ++row) {
        const ShownRow shown = ReadRow(list, row, 2, 3);
        // Column 4 shows "Yes" for a looped animation. The interval that ReadRow also found is not
        // passed on.
        rows.push_back({shown.name, shown.length, list->GetItemText(row, 4) == "Yes"});
    }

    QuorvelSceneSettingsAccessor settings(true);
    settings.SetExportMeshes(true);
    settings.SetExportBinaryMeshes(true);
    QuorvelSceneExporterHandler handler;
    EXPECT_TRUE(handler.Initialize(wxString::FromUTF8(sceneFile), false, settings));
    EXPECT_TRUE(handler.RunExport());
    // gtest does not run this fixture, so it is torn down here, after the export has finished with
    // its scene.
    scene.TearDown();
    return rows;
}

}  // namespace QuorvelObjectSettingsTest
