/*
 * Builds materials in memory, saves the scene that holds them to XML, opens it in a fresh scene
 * and tests what comes back. SaveAndReopen is the path the tests share: a builder lambda returns
 * the material, the node "Wall" carries it through the file, and the reopened copy is what the
 * assertions read. The class descriptors are registered before the scene work starts, and the
 * listener counts the messages sent by edits made after reopening.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "MaxSdk/HostSceneFile.h"
#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/MaterialEditor.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/UserActions.h"
#include "RecordingListener.h"
#include "TestSupport/TemporaryFolder.h"
#include "materials/MaterialClassTables.h"
#include "materials/MaterialRollups.h"
#include "materials/QuorvelPass.h"
#include "materials/QuorvelMaterial.h"
#include "materials/QuorvelTechnique.h"

// Host scene files that once could fool the material classes: each opens and behaves.
namespace {

using namespace Quorvel;

// Keeps one temporary folder, one current scene and one listener for a test. The listener is
// declared last, so it is destroyed first and stops listening before the other members go.
class MaterialSceneFiles : public ::testing::Test {
protected:
    void SetUp() override {
        for (ClassDesc2* desc : MaterialClassDescriptors()) GetClassDirectory().AddClass(desc);
    }
    void TearDown() override {
        // The scene goes first, so its materials are released while their class descriptors are
        // still registered.
        scene.reset();
        GetClassDirectory().Clear();
    }
    // Saves what the builder made on node "Wall" and opens it again in a fresh scene.
    QuorvelMaterial* SaveAndReopen(const std::function<QuorvelMaterial*()>& build) {
        const std::string path = folder.File("scene.xml");
        std::string error;
        scene.reset(new MaxSdk::SceneFixture);
        scene->AddNode("Wall")->SetMtl(build());
        EXPECT_TRUE(MaxSdk::SaveScene(path, error)) << error;
        // Replacing the fixture drops the scene that was saved, so the lookup of "Wall" below can
        // only find what the file brought back.
        scene.reset(new MaxSdk::SceneFixture);
        EXPECT_TRUE(MaxSdk::OpenScene(path, error)) << error;
        INode* wall = scene->Host().GetINodeByName("Wall");
        // Building and loading may send messages too. Emptying the list here lets a test expect an
        // exact count from its own edits.
        listener.messages.clear();
        // Null means the node is missing or its material is of another kind, so callers assert on
        // the result before using it.
        return wall ? AsQuorvelMaterial(wall->GetMtl()) : nullptr;
    }

    QuorvelTest::TemporaryFolder folder;
    std::unique_ptr<MaxSdk::SceneFixture> scene;
    QuorvelTest::RecordingListener listener;
};

TEST_F(MaterialSceneFiles, TechniquesHoldingEachOtherOpenAndAChangeReachesTheListenersOnce) {
    // Points into the graph that was saved, not the reopened one. The cycle keeps those techniques
    // alive after their scene is replaced, so the pointer is still good at the end of the test.
    QuorvelTechnique* built = nullptr;
    QuorvelMaterial* material = SaveAndReopen([&built] {
        auto* material = new QuorvelMaterial();
        auto* first = built = new QuorvelTechnique();
        auto* second = new QuorvelTechnique();
        first->SetSubTexmap(0, second);
        second->SetSubTexmap(0, first);
        material->SetSubTexmap(0, first);
        return material;
    });
    ASSERT_NE(nullptr, material);
    auto* first = dynamic_cast<QuorvelTechnique*>(material->GetSubTexmap(0));
    ASSERT_NE(nullptr, first);
    auto* second = dynamic_cast<QuorvelTechnique*>(first->GetSubTexmap(0));
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(first, second->GetSubTexmap(0)) << "the cycle is kept";
    std::vector<std::pair<QuorvelPass*, int>> passes;
    first->GetPasses(passes);
    // The occupied slot still yields an entry, but with a null pass, so code that walks this list
    // has to check the pointer.
    EXPECT_EQ(nullptr, passes[0].first) << "a technique in a pass slot is no pass";

    // The inner technique sits in no technique slot of the material: its message goes round the
    // cycle once and reaches nobody.
    StoreWord(second->Block(), QuorvelTechnique::Scheme, "high");
    EXPECT_TRUE(listener.messages.empty());
    StoreWord(first->Block(), QuorvelTechnique::Scheme, "high");
    // The first technique sits in the material's slot 0 and is also reachable through the second
    // one. One edit must still arrive as one message, not once for each way round.
    ASSERT_EQ(1u, listener.messages.size());
    EXPECT_EQ(material, listener.messages[0].material);
    EXPECT_EQ(first, listener.messages[0].technique);
    // No release ends a cycle of references: deleting one technique of each frees the other.
    built->DeleteMe();
    first->DeleteMe();
}

TEST_F(MaterialSceneFiles, AMaterialThatIsItsOwnMasterReadsAsHavingNone) {
    QuorvelMaterial* built = nullptr;
    QuorvelMaterial* material = SaveAndReopen([&built] {
        auto* material = built = new QuorvelMaterial();
        material->SetSubTexmap(0, new QuorvelTechnique());
        // The cast selects the SetValue overload for reference targets. Writing to the block
        // directly stores the self reference as it is.
        material->Block()->SetValue(QuorvelMaterial::MasterMaterial, 0, static_cast<ReferenceTarget*>(material));
        return material;
    });
    ASSERT_NE(nullptr, material);
    EXPECT_EQ(material, material->Block()->GetReferenceTarget(QuorvelMaterial::MasterMaterial)) << "kept as stored";
    // The block keeps the stored pointer while the getter filters it, so code that follows masters
    // should go through GetMasterMaterial.
    EXPECT_EQ(nullptr, material->GetMasterMaterial());
    auto* technique = dynamic_cast<QuorvelTechnique*>(material->GetSubTexmap(0));
    ASSERT_NE(nullptr, technique);
    StoreWord(technique->Block(), QuorvelTechnique::Scheme, "low");
    // The self reference must not send the message round again: one edit, one message.
    ASSERT_EQ(1u, listener.messages.size());
    EXPECT_EQ(material, listener.messages[0].material);
    // Its own block refers to it, so no release deletes it.
    built->DeleteMe();
    material->DeleteMe();
}

// What a person set in the rollups is what the scene file keeps.
TEST_F(MaterialSceneFiles, RollupEditsSurviveSavingAndReopening) {
    // Registered before the editor shows a material, because the edits below look up dialog
    // controls by their ids.
    ASSERT_EQ("", RegisterMaterialRollupResources());
    QuorvelMaterial* material = SaveAndReopen([] {
        auto* material = new QuorvelMaterial();
        auto* technique = new QuorvelTechnique();
        auto* pass = new QuorvelPass();
        technique->SetSubTexmap(0, pass);
        material->SetSubTexmap(0, technique);
        MaxSdk::MaterialEditorModel& editor = MaxSdk::MaterialEditor();
        EXPECT_TRUE(editor.Show(material));
        // Panels are taken by position, 1 for the material and 0 for the pass below, so a change
        // in the order of the rollups changes which dialog is edited here.
        HWND parameters = editor.Params().GetRollupWindow()->GetPanelDlg(1);
        EXPECT_TRUE(MaxSdk::ClickButton(GetDlgItem(parameters, 1001)));
        EXPECT_TRUE(MaxSdk::TypeText(GetDlgItem(parameters, 1004), "250"));
        editor.Close();
        EXPECT_TRUE(editor.Show(pass));
        HWND passMain = editor.Params().GetRollupWindow()->GetPanelDlg(0);
        EXPECT_TRUE(MaxSdk::PickComboItem(GetDlgItem(passMain, 1027), 2));
        EXPECT_TRUE(MaxSdk::PickSwatchColor(GetDlgItem(passMain, 1029), RGB(255, 0, 0)));
        editor.Close();
        // The interface is cleared before the material is handed back, so the save starts with no
        // editor state left over.
        MaxSdk::UserInterface().Clear();
        return material;
    });
    ASSERT_NE(nullptr, material);
    EXPECT_EQ(0, material->Block()->GetInt(QuorvelMaterial::ReceiveShadows));
    EXPECT_EQ(250.0f, material->Block()->GetFloat(QuorvelMaterial::TechniquesDistance, 0, 0));
    auto* technique = dynamic_cast<QuorvelTechnique*>(material->GetSubTexmap(0));
    ASSERT_NE(nullptr, technique);
    auto* pass = dynamic_cast<QuorvelPass*>(technique->GetSubTexmap(0));
    ASSERT_NE(nullptr, pass);
    // Item 2 of the combo box is stored as the word "Phong", not as its index, and the word is
    // what is read back.
    EXPECT_EQ("Phong", ReadWord(pass->Block(), QuorvelPass::Shading));
    const Color diffuse = pass->Block()->GetColor(QuorvelPass::Diffuse);
    // The swatch takes bytes and the block holds floats: 255 comes back as 1.0 and 0 as 0.0.
    EXPECT_EQ(1.0f, diffuse.r);
    EXPECT_EQ(0.0f, diffuse.g);
    EXPECT_EQ(0.0f, diffuse.b);
}

}  // namespace
