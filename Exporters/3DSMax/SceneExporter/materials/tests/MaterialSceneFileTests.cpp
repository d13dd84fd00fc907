#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "MaxSdk/HostSceneFile.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/SceneFixture.h"
#include "RecordingListener.h"
#include "TestSupport/TemporaryFolder.h"
#include "materials/MaterialClassTables.h"
#include "materials/QuorvelMaterial.h"
#include "materials/QuorvelTechnique.h"

// Host scene files that once could fool the material classes: each opens and behaves.
namespace {

using namespace Quorvel;

class MaterialSceneFiles : public ::testing::Test {
protected:
    void SetUp() override {
        for (ClassDesc2* desc : MaterialClassDescriptors()) GetClassDirectory().AddClass(desc);
    }
    void TearDown() override {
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
        scene.reset(new MaxSdk::SceneFixture);
        EXPECT_TRUE(MaxSdk::OpenScene(path, error)) << error;
        INode* wall = scene->Host().GetINodeByName("Wall");
        listener.messages.clear();
        return wall ? AsQuorvelMaterial(wall->GetMtl()) : nullptr;
    }

    QuorvelTest::TemporaryFolder folder;
    std::unique_ptr<MaxSdk::SceneFixture> scene;
    QuorvelTest::RecordingListener listener;
};

TEST_F(MaterialSceneFiles, TechniquesHoldingEachOtherOpenAndAChangeReachesTheListenersOnce) {
    QuorvelMaterial* material = SaveAndReopen([] {
        auto* material = new QuorvelMaterial();
        auto* first = new QuorvelTechnique();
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
    EXPECT_EQ(nullptr, passes[0].first) << "a technique in a pass slot is no pass";

    // The inner technique sits in no technique slot of the material: its message goes round the
    // cycle once and reaches nobody.
    StoreWord(second->Block(), QuorvelTechnique::Scheme, "high");
    EXPECT_TRUE(listener.messages.empty());
    StoreWord(first->Block(), QuorvelTechnique::Scheme, "high");
    ASSERT_EQ(1u, listener.messages.size());
    EXPECT_EQ(material, listener.messages[0].material);
    EXPECT_EQ(first, listener.messages[0].technique);
}

TEST_F(MaterialSceneFiles, AMaterialThatIsItsOwnMasterReadsAsHavingNone) {
    QuorvelMaterial* material = SaveAndReopen([] {
        auto* material = new QuorvelMaterial();
        material->SetSubTexmap(0, new QuorvelTechnique());
        material->Block()->SetValue(QuorvelMaterial::MasterMaterial, 0, static_cast<ReferenceTarget*>(material));
        return material;
    });
    ASSERT_NE(nullptr, material);
    EXPECT_EQ(material, material->Block()->GetReferenceTarget(QuorvelMaterial::MasterMaterial)) << "kept as stored";
    EXPECT_EQ(nullptr, material->GetMasterMaterial());
    auto* technique = dynamic_cast<QuorvelTechnique*>(material->GetSubTexmap(0));
    ASSERT_NE(nullptr, technique);
    StoreWord(technique->Block(), QuorvelTechnique::Scheme, "low");
    ASSERT_EQ(1u, listener.messages.size());
    EXPECT_EQ(material, listener.messages[0].material);
}

}  // namespace
