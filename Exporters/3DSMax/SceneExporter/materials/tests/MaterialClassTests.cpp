/*
 * Exercises the material, technique, pass, texture unit and render texture classes through the
 * host's parameter blocks and submap slots: stored format, defaults, change messages, copies,
 * tables and asset lists. A fixture test builds the five-level tree with MakeTree or makes single
 * objects, changes a parameter or slot, and compares what the block, the recorded messages or a
 * returned list then holds. The listener hears messages without being added by the tests, so they
 * clear it before a step they count. The last test does without the fixture and checks how
 * translation and reshading are handed to a view/render material.
 */
#include <gtest/gtest.h>

#include <map>

#include "MaxSdk/AssetEnum.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/MapPaths.h"
#include "MaxSdk/Reshading.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/ShaderTranslation.h"
#include "MaxSdk/StringTable.h"
#include "materials/MaterialChangeCodes.h"
#include "materials/MaterialClassTables.h"
#include "materials/QuorvelMaterial.h"
#include "materials/QuorvelPass.h"
#include "materials/QuorvelRenderTexture.h"
#include "materials/QuorvelTechnique.h"
#include "materials/QuorvelTextureUnit.h"
#include "RecordingListener.h"
#include "TestSupport/TemporaryFolder.h"

namespace {

using namespace Quorvel;

// Members are destroyed in reverse order, so held lets go of the materials while listener still
// exists; a message sent during teardown finds a live listener.
class MaterialClasses : public ::testing::Test {
protected:
    // A material holding technique 1 → pass 1 → texture unit 1 → render texture.
    struct Tree {
        QuorvelMaterial* material;
        QuorvelTechnique* technique;
        QuorvelPass* pass;
        QuorvelTextureUnit* unit;
        QuorvelRenderTexture* renderTexture;
    };
    // Links the tree from the leaf up, so the material is attached last and is the one object
    // handed to held; the others hang on it by reference. The final clear drops messages sent
    // while building, so tests count from zero.
    Tree MakeTree() {
        Tree tree{new QuorvelMaterial(), new QuorvelTechnique(), new QuorvelPass(), new QuorvelTextureUnit(),
                  new QuorvelRenderTexture()};
        tree.unit->SetSubTexmap(0, tree.renderTexture);
        tree.pass->SetSubTexmap(0, tree.unit);
        tree.technique->SetSubTexmap(0, tree.pass);
        tree.material->SetSubTexmap(0, tree.technique);
        // The scene holds its materials; a slave letting go of its master does not delete it.
        held.Hold(tree.material);
        listener.messages.clear();
        return tree;
    }
    QuorvelTest::RecordingListener listener;
    MaxSdk::HeldTargets held;
};

// The row table pins what saved scenes depend on, such as class ids and parameter counts. It is
// compared with MaterialClassDescriptors by position, so a new class needs its row in the same
// place and a higher count in the check and the loop.
TEST_F(MaterialClasses, DescriptorsAndBlocksFollowTheStoredFormat) {
    struct Row {
        Class_ID id;
        SClass_ID superClass;
        const char* internalName;
        USHORT flags;
        int parameters;
        size_t rollups;
    } rows[] = {{QuorvelMaterialClassID, MATERIAL_CLASS_ID, "QuorvelMaterial", 0x226, 17, 3},
                {QuorvelPassClassID, TEXMAP_CLASS_ID, "QuorvelPass", 0x226, 105, 6},
                {QuorvelRenderTextureClassID, TEXMAP_CLASS_ID, "QuorvelRenderTexture", 0x206, 14, 1},
                {QuorvelTechniqueClassID, TEXMAP_CLASS_ID, "QuorvelTechnique", 0x206, 4, 1},
                {QuorvelTextureUnitClassID, TEXMAP_CLASS_ID, "QuorvelTextureUnit", 0x226, 65, 2}};
    ASSERT_EQ(MaterialClassDescriptors().size(), 5u);
    for (size_t k = 0; k < 5; ++k) {
        ClassDesc2* desc = MaterialClassDescriptors()[k];
        EXPECT_EQ(desc->ClassID(), rows[k].id);
        EXPECT_EQ(desc->SuperClassID(), rows[k].superClass);
        EXPECT_STREQ(desc->InternalName(), rows[k].internalName);
        EXPECT_STREQ(desc->Category(), "Quorvel");
        ASSERT_EQ(desc->NumParamBlockDescs(), 1);
        ParamBlockDesc2* block = desc->GetParamBlockDesc(0);
        EXPECT_EQ(block->flags, rows[k].flags) << rows[k].internalName;
        EXPECT_EQ(block->version, 1);
        EXPECT_EQ(block->Count(), rows[k].parameters);
        // With the count fixed above, finding each id from 0 to parameters - 1 shows that there is
        // no gap: the pass has 105 parameters, so ids 0 to 104.
        for (int id = 0; id < rows[k].parameters; ++id) EXPECT_GE(block->IDtoIndex(ParamID(id)), 0) << id;
        EXPECT_EQ(MaterialRollupsOf(rows[k].id).size(), rows[k].rollups);
    }
    // Ids are what scenes store; names are unique so none hides another.
    ParamBlockDesc2* pass = QuorvelPass::Descriptor().GetParamBlockDesc(0);
    EXPECT_STREQ(pass->GetParamDefByID(63)->int_name, "PixelShaderParameterSources");
    EXPECT_STREQ(pass->GetParamDefByID(90)->int_name, "ShadowReceiverPixelShaderParameterSources");
    // An id and a position in the block are different things: position 2 of the pass holds id 96
    // and position 60 holds id 51. Code that mixes them up reads another parameter.
    EXPECT_EQ(pass->IndextoID(2), 96);
    EXPECT_EQ(pass->IndextoID(52), 97);
    EXPECT_EQ(pass->IndextoID(60), 51);
    ParamBlockDesc2* unit = QuorvelTextureUnit::Descriptor().GetParamBlockDesc(0);
    EXPECT_STREQ(unit->GetParamDefByID(17)->int_name, "AlphaBlendAlpha");
    EXPECT_EQ(unit->IndextoID(0), 5);
    EXPECT_EQ(QuorvelMaterial::Descriptor().GetParamBlockDesc(0)->IndextoID(0), 12);
    EXPECT_EQ(MaterialRollupsOf(QuorvelMaterialClassID)[0].mapId, 1);
}

TEST_F(MaterialClasses, EveryParameterShowsItsLocalNameFromTheStringTable) {
    // Every parameter of every block names a string of the classes' table.
    for (ClassDesc2* desc : MaterialClassDescriptors()) {
        const ParamBlockDesc2& block = *desc->GetParamBlockDesc(0);
        for (const ParamDef& def : block.paramdefs) {
            char text[128] = {};
            // LoadStringA returns the number of characters copied, so 0 means the table has no
            // text for that id.
            EXPECT_GT(LoadStringA(desc->HInstance(), def.local_name, text, sizeof text), 0)
                << desc->InternalName() << " " << def.int_name;
        }
    }
    // The texts are compared letter for letter, so a row's spelling has to follow the string table
    // exactly. A stringId of 0 leaves the number unchecked and compares the text alone.
    struct Row {
        ClassDesc2& desc;
        ParamID id;
        int stringId;  // 0: the classes' own range
        const char* text;
    } const rows[] = {
        {QuorvelMaterial::Descriptor(), QuorvelMaterial::ReceiveShadows, 373, "Receives Shadows"},
        {QuorvelMaterial::Descriptor(), QuorvelMaterial::ExtendedValues, 881, "Extended Values"},
        {QuorvelTechnique::Descriptor(), QuorvelTechnique::RenderToTargetDestination, 528, "Render To Target Desination"},
        {QuorvelPass::Descriptor(), 63, 480, "Pixel Shader Parameter Sources"},
        {QuorvelPass::Descriptor(), 56, 465, "Vertex Shader Parameter Matrix3 Values"},
        {QuorvelPass::Descriptor(), 74, 489, "Shadow Caster Vertex Shader Manual Parameter Matrix3 Values"},
        {QuorvelPass::Descriptor(), 51, 383, "Enable Vertex Shader"},
        {QuorvelPass::Descriptor(), QuorvelPass::PointSpritesQuadraticAttenuation, 0, "Point Sprites Quadric Attenuation"},
        {QuorvelTextureUnit::Descriptor(), QuorvelTextureUnit::AlphaBlendAlpha, 0, "Alpha Blend Alpha"},
        {QuorvelTextureUnit::Descriptor(), QuorvelTextureUnit::RenderTexture, 0, "Render To Texture"},
        {QuorvelRenderTexture::Descriptor(), QuorvelRenderTexture::HideRenderObjectDuringRender, 0,
         "Hide Render Object During Render"},
    };
    for (const Row& row : rows) {
        const ParamDef* def = row.desc.GetParamBlockDesc(0)->GetParamDefByID(row.id);
        ASSERT_NE(def, nullptr);
        if (row.stringId) EXPECT_EQ(def->local_name, row.stringId) << row.text;
        char text[128] = {};
        LoadStringA(row.desc.HInstance(), def->local_name, text, sizeof text);
        EXPECT_STREQ(text, row.text);
    }
}

// The objects are read before anything is set in them and without a parent or submaps, so the
// values come from the defaults alone.
TEST_F(MaterialClasses, NewObjectsHoldTheirDefaults) {
    std::unique_ptr<QuorvelRenderTexture> rt(new QuorvelRenderTexture());
    IParamBlock2* b = rt->Block();
    EXPECT_EQ(b->GetInt(QuorvelRenderTexture::Width), 512);
    EXPECT_EQ(b->GetInt(QuorvelRenderTexture::Height), 512);
    EXPECT_EQ(rt->GetTextureType(), "2D");
    EXPECT_EQ(rt->GetPixelFormat(), "");
    EXPECT_EQ(b->GetInt(QuorvelRenderTexture::ClearEveryFrame), 1);
    EXPECT_EQ(b->GetInt(QuorvelRenderTexture::HideRenderObjectDuringRender), 1);
    EXPECT_EQ(b->Count(QuorvelRenderTexture::HiddenObjects), 0);

    std::unique_ptr<QuorvelTextureUnit> unit(new QuorvelTextureUnit());
    using T = QuorvelTextureUnit;
    const std::pair<ParamID, const char*> unitWords[] = {
        {T::TextureType, "2D"}, {T::ColorBlend, "Modulate"}, {T::ColorBlendSource1, "Texture"},
        {T::ColorBlendSource2, "Current"}, {T::AlphaBlend, "Modulate"}, {T::LayerBlendFallbackSource, "One"},
        {T::LayerBlendFallbackDestination, "Zero"}, {T::AddressingModeW, "Wrap"}, {T::FilteringMode, "Trilinear"},
        {T::MipFilteringMode, "Linear"}, {T::ProcessingUnit, ""}, {T::PixelFormat, ""}, {T::EnvironmentMapping, ""}};
    for (const auto& w : unitWords) EXPECT_EQ(unit->GetWord(w.first), w.second) << w.first;
    EXPECT_EQ(unit->Block()->GetInt(T::TextureCoordinateSet), 1);
    EXPECT_EQ(unit->Block()->GetFloat(T::TransformScaleU), 1.0f);
    EXPECT_EQ(unit->Block()->GetInt(T::LockUVWAddressingModes), 1);
    EXPECT_EQ(unit->GetWaveformTransformAnimationCount(), 0);

    std::unique_ptr<QuorvelPass> pass(new QuorvelPass());
    using P = QuorvelPass;
    const std::pair<ParamID, const char*> passWords[] = {
        {P::SourceBlend, "One"}, {P::DestinationBlend, "Zero"}, {P::Shading, "Gouraud"},
        {P::DepthFunction, "LessEqual"}, {P::AlphaRejectionFunction, "AlwaysPass"}, {P::SupportedLightType, "All"},
        {P::HardwareCull, "Clockwise"}, {P::SoftwareCull, "Back"}, {P::PolygonMode, "Solid"}, {P::FogFunction, ""},
        {P::IterationType, ""}, {P::IlluminationStage, ""}, {P::VertexShader, ""}, {P::ShadowReceiverPixelShader, ""}};
    for (const auto& w : passWords) EXPECT_EQ(pass->GetWord(w.first), w.second) << w.first;
    // 178 / 255 is about 0.698 and has no exact float form, hence the tolerance.
    EXPECT_NEAR(pass->Block()->GetColor(P::Ambient).r, 178 / 255.0f, 1e-6);
    EXPECT_EQ(pass->Block()->GetInt(P::MaxLights), 8);
    EXPECT_EQ(pass->Block()->GetInt(P::EnablePixelShader), 1);
    // One entry for each texture unit slot. Slot names count from 1, so slot 0 is "Texture Unit1"
    // and slot 15 "Texture Unit16".
    EXPECT_EQ(pass->Block()->Count(P::TextureUnitsEnable), 16);
    EXPECT_EQ(pass->GetSubTexmapSlotName(0), TSTR("Texture Unit1"));
    EXPECT_EQ(pass->GetSubTexmapSlotName(15), TSTR("Texture Unit16"));

    std::unique_ptr<QuorvelTechnique> technique(new QuorvelTechnique());
    EXPECT_EQ(technique->GetScheme(), "");
    EXPECT_EQ(technique->Block()->GetInt(QuorvelTechnique::RenderToTargetDestination), 1);
    // The sixteen slots are on although none holds a pass, so "on" does not mean filled.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(technique->SubTexmapOn(i), 1);

    std::unique_ptr<QuorvelMaterial> material(new QuorvelMaterial());
    EXPECT_EQ(material->Block()->GetInt(QuorvelMaterial::ExportMaterial), 1);
    EXPECT_EQ(material->Block()->GetInt(QuorvelMaterial::ReceiveShadows), 1);
    EXPECT_EQ(material->Block()->GetInt(QuorvelMaterial::TechniquesAreLODs), 0);
    EXPECT_EQ(material->GetSubTexmapSlotName(0), TSTR("Technique1"));
    EXPECT_EQ(material->GetViewRenderMaterial(), nullptr);
    EXPECT_EQ(material->GetMasterMaterial(), nullptr);
    // The conversion is tried both ways: a material gives itself back, while a technique, also a
    // class of this plug-in, gives null.
    EXPECT_EQ(AsQuorvelMaterial(material.get()), material.get());
    EXPECT_EQ(AsQuorvelMaterial(technique.get()), nullptr);
    // A plug-in map renders nothing in the host.
    ShadeContext sc;
    EXPECT_EQ(pass->EvalColor(sc), AColor(0, 0, 0, 0));
    EXPECT_EQ(pass->GetTextureTiling(), 3);
}

// A change at one level has to climb to the material and come out as a single message naming that
// level and those above it. The test goes from the leaf upward and clears the recorder between
// steps, so each count stands by itself.
TEST_F(MaterialClasses, AChangeAnywhereReachesTheListenersOnceWithEveryLevelAbove) {
    Tree tree = MakeTree();
    // Starts at the lowest object, so all five pointers are filled. The ASSERT on the size guards
    // messages[0], to which m refers until the clear below.
    tree.renderTexture->Block()->SetValue(QuorvelRenderTexture::Width, 0, 1024);
    ASSERT_EQ(listener.messages.size(), 1u);
    const QuorvelMaterialMessage& m = listener.messages[0];
    EXPECT_EQ(m.kind, QuorvelMaterialMessage::ParameterChanged);
    EXPECT_EQ(m.attribute, 2);
    EXPECT_EQ(m.material, tree.material);
    EXPECT_EQ(m.technique, tree.technique);
    EXPECT_EQ(m.pass, tree.pass);
    EXPECT_EQ(m.textureUnit, tree.unit);
    EXPECT_EQ(m.renderTexture, tree.renderTexture);

    listener.messages.clear();
    // A change in the pass names the pass and leaves textureUnit null, though a unit hangs below
    // it.
    tree.pass->Block()->SetValue(QuorvelPass::AmbientAlpha, 0, 0.5f);
    ASSERT_EQ(listener.messages.size(), 1u);
    EXPECT_EQ(listener.messages[0].attribute, 3);
    EXPECT_EQ(listener.messages[0].textureUnit, nullptr);
    EXPECT_EQ(listener.messages[0].pass, tree.pass);

    listener.messages.clear();
    tree.technique->Block()->SetValue(QuorvelTechnique::RenderToTargetDestination, 0, 2);
    ASSERT_EQ(listener.messages.size(), 1u);
    EXPECT_EQ(listener.messages[0].attribute, -1);

    listener.messages.clear();
    // Three calls give three messages: the two additions report an insertion, the removal an edit
    // with attribute 56. A waveform entry is spread over parallel tabs, yet adding one counts as a
    // single message.
    tree.unit->AddFrame("a.png");
    tree.unit->AddWaveformTransformAnimation({"Rotate", "Sine", 0, 1, 0, 1});
    tree.unit->RemoveWaveformTransformAnimation(0);
    ASSERT_EQ(listener.messages.size(), 3u);
    EXPECT_EQ(listener.messages[0].kind, QuorvelMaterialMessage::TabInserted);
    EXPECT_EQ(listener.messages[1].kind, QuorvelMaterialMessage::TabInserted);
    EXPECT_EQ(listener.messages[2].kind, QuorvelMaterialMessage::TabEdited);
    EXPECT_EQ(listener.messages[2].attribute, 56);

    listener.messages.clear();
    // Has to stay last: nothing below turns messages on again, so a step added after it would
    // record none.
    SetMaterialMessagesEnabled(false);
    tree.pass->Block()->SetValue(QuorvelPass::Diffuse, 0, Color(1, 0, 0));
    EXPECT_TRUE(listener.messages.empty());
}

// The slave is built from the master, so a change in the master's pass could be announced by both;
// one message, naming the master, is expected.
TEST_F(MaterialClasses, SlavesDoNotRepeatTheirMastersMessagesAndAnOrphanSendsNone) {
    Tree tree = MakeTree();
    QuorvelMaterial* slave = new QuorvelMaterial(tree.material);
    EXPECT_EQ(slave->GetMasterMaterial(), tree.material);
    listener.messages.clear();
    tree.pass->Block()->SetValue(QuorvelPass::Shininess, 0, 30.0f);
    ASSERT_EQ(listener.messages.size(), 1u);
    EXPECT_EQ(listener.messages[0].material, tree.material);

    listener.messages.clear();
    // This unit sits in no pass, so its change has no path up to a material and sends nothing.
    std::unique_ptr<QuorvelTextureUnit> orphan(new QuorvelTextureUnit());
    orphan->Block()->SetValue(QuorvelTextureUnit::MaxAnisotropy, 0, 4);
    EXPECT_TRUE(listener.messages.empty());
    // The slave is not in held, so the test deletes it itself, before the tree goes.
    slave->DeleteThis();
}

TEST_F(MaterialClasses, ListenersAreKeptOnceAndOneRemovedDuringDeliveryIsSkipped) {
    QuorvelTest::MessageRecorder second;
    // Takes its victim off the list from inside a delivery, which changes the list while it is
    // being walked.
    struct Remover : QuorvelMaterialMessage::Listener {
        QuorvelMaterialMessage::Listener* victim = nullptr;
        void OnMaterialMessage(const QuorvelMaterialMessage&) override { QuorvelMaterialMessage::RemoveListener(victim); }
    } remover;
    remover.victim = &second;
    // The listener is on the list already, so adding it again must change nothing; the single
    // message below shows it. A null is ignored as well.
    QuorvelMaterialMessage::AddListener(&listener);
    QuorvelMaterialMessage::AddListener(nullptr);
    // remover is added before second, so it runs before second's turn comes; in the other order
    // second would have its message already.
    QuorvelMaterialMessage::AddListener(&remover);
    QuorvelMaterialMessage::AddListener(&second);
    QuorvelMaterialMessage::Deliver(QuorvelMaterialMessage::Whole());
    EXPECT_EQ(listener.messages.size(), 1u);
    EXPECT_TRUE(second.messages.empty());
    // After this neither local listener is on the list, second having gone during the delivery. A
    // pointer left there would outlive its object.
    QuorvelMaterialMessage::RemoveListener(&remover);
    QuorvelMaterialMessage::RemoveListener(&listener);
    QuorvelMaterialMessage::Deliver(QuorvelMaterialMessage::Whole());
    EXPECT_EQ(listener.messages.size(), 1u);
}

// Both lists go in with stale content, so a slot that the call skips instead of resetting is
// caught.
TEST_F(MaterialClasses, ListsResetEverySlotAndSkipForeignMaps) {
    std::unique_ptr<QuorvelMaterial> material(new QuorvelMaterial());
    auto* technique = new QuorvelTechnique();
    material->SetSubTexmap(5, technique);
    material->Block()->SetValue(QuorvelMaterial::TechniquesEnable, 0, 0, 5);
    BitmapTex dropped("x.png");
    material->SetSubTexmap(2, &dropped);  // routed: makes a technique in slot 2, the bitmap stays the caller's
    auto* foreign = new StandInMtl();
    (void)foreign;
    // Twenty entries are cut to the material's sixteen slots. Slot 3 holds no technique, so its
    // ordinal must fall from 9 back to 0, while slot 5 gets ordinal 1, which is therefore not the
    // slot number.
    std::vector<QuorvelTechniqueEntry> entries(20);
    entries[3].ordinal = 9;
    EXPECT_TRUE(material->GetTechniques(entries));
    ASSERT_EQ(entries.size(), 16u);
    EXPECT_EQ(entries[3].ordinal, 0);
    EXPECT_NE(entries[2].technique, nullptr);
    EXPECT_EQ(entries[5].technique, technique);
    EXPECT_EQ(entries[5].ordinal, 1);
    EXPECT_EQ(entries[5].enabled, 0);
    delete foreign;

    std::unique_ptr<QuorvelPass> pass(new QuorvelPass());
    pass->SetSubTexmap(0, new QuorvelTextureUnit());
    // A pass takes a bitmap as a submap, but it is no texture unit, so the list shows slot 3 like
    // an empty one.
    pass->SetSubTexmap(3, new BitmapTex("y.png"));
    pass->SetSubTexmap(5, new QuorvelTextureUnit());
    // Pointer value 1 is a marker that differs from null: one left in a slot without a unit fails
    // the loop below, which compares the pointers without following them.
    std::vector<std::pair<QuorvelTextureUnit*, int>> units(16, {reinterpret_cast<QuorvelTextureUnit*>(1), 7});
    pass->GetTextureUnits(units);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(units[i].first != nullptr, i == 0 || i == 5) << i;
    EXPECT_EQ(units[3].second, 0);
}

// The drop on slot 2 of an empty material builds a technique there, a pass in the technique's slot
// 0 and a unit in the pass's slot 0. Each level is checked for null before the next is reached
// through it.
TEST_F(MaterialClasses, ABitmapDroppedOnAnEmptyMaterialReachesANewTextureUnit) {
    std::unique_ptr<QuorvelMaterial> material(new QuorvelMaterial());
    BitmapTex dropped("/maps/baked.png", 9);
    material->SetSubTexmap(2, &dropped);
    auto* technique = static_cast<QuorvelTechnique*>(material->GetSubTexmap(2));
    ASSERT_NE(technique, nullptr);
    ASSERT_EQ(technique->ClassID(), QuorvelTechniqueClassID);
    auto* pass = static_cast<QuorvelPass*>(technique->GetSubTexmap(0));
    ASSERT_NE(pass, nullptr);
    auto* unit = static_cast<QuorvelTextureUnit*>(pass->GetSubTexmap(0));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->Block()->GetInt(QuorvelTextureUnit::TextureCoordinateSet), 6);
    EXPECT_STREQ(unit->Block()->GetBitmap(QuorvelTextureUnit::Bitmap)->bi.Name(), "/maps/baked.png");
    EXPECT_FALSE(std::string(unit->GetName().data()).empty());

    std::unique_ptr<QuorvelMaterial> other(new QuorvelMaterial());
    // The arguments count from 1, and each level stores the number that picks its child's slot:
    // technique 2 is made in slot 1 and stores 3, so its pass is made in slot 2 and stores 4.
    other->SetRenderToTextureDestination(2, 3, 4);
    auto* second = static_cast<QuorvelTechnique*>(other->GetSubTexmap(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Block()->GetInt(QuorvelTechnique::RenderToTargetDestination), 3);
    auto* third = static_cast<QuorvelPass*>(second->GetSubTexmap(2));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->Block()->GetInt(QuorvelPass::RenderToTargetDestination), 4);
}

// TransparencyCastShadows changes in the master after both slaves were made and still has to reach
// them. ReceiveShadows tests the opposite pull: first sets its own 1 and must lose it to the
// master's 0.
TEST_F(MaterialClasses, CopySettingsClonesTechniquesAndSyncSlavesReachesEverySlave) {
    Tree tree = MakeTree();
    tree.material->Block()->SetValue(QuorvelMaterial::ReceiveShadows, 0, 0);
    QuorvelMaterial* first = new QuorvelMaterial(tree.material);
    QuorvelMaterial* second = new QuorvelMaterial(tree.material);
    first->Block()->SetValue(QuorvelMaterial::ID, 0, "first");
    first->Block()->SetValue(QuorvelMaterial::ReceiveShadows, 0, 1);
    tree.material->Block()->SetValue(QuorvelMaterial::TransparencyCastShadows, 0, 1);
    tree.material->SyncSlaves();
    for (QuorvelMaterial* slave : {first, second}) {
        EXPECT_EQ(slave->Block()->GetInt(QuorvelMaterial::TransparencyCastShadows), 1);
        EXPECT_EQ(slave->Block()->GetInt(QuorvelMaterial::ReceiveShadows), 0);
        EXPECT_EQ(slave->GetMasterMaterial(), tree.material);
        Texmap* copy = slave->GetSubTexmap(0);
        ASSERT_NE(copy, nullptr);
        // The slave needs a clone, since a technique shared by two materials would change in both.
        EXPECT_NE(copy, tree.technique);
    }
    // The ID stays the slave's own, unlike the settings above.
    EXPECT_STREQ(first->Block()->GetStr(QuorvelMaterial::ID), "first");
    // Editing a clone leaves the master's technique alone.
    static_cast<QuorvelTechnique*>(first->GetSubTexmap(0))->Block()->SetValue(QuorvelTechnique::Scheme, 0, "copy");
    EXPECT_EQ(tree.technique->GetScheme(), "");
    // There is no expectation on these two calls: copying from itself and from null just has to
    // return, with first still fit to be deleted.
    first->CopySettingsFrom(first, true);
    first->CopySettingsFrom(nullptr, true);
    first->DeleteThis();
    second->DeleteThis();
}

// A deleted node must take its entry along, so Count falls to 0 instead of leaving a null entry
// that readers of the table would have to skip. The exclusive table keeps its node meanwhile,
// which shows that the entry goes with its target.
TEST_F(MaterialClasses, DeletedTargetsLeaveTheirTablesWithoutEmptyEntries) {
    std::unique_ptr<QuorvelRenderTexture> rt(new QuorvelRenderTexture());
    INode* hidden = GetCOREInterface()->CreateObjectNode(nullptr);
    INode* exclusive = GetCOREInterface()->CreateObjectNode(nullptr);
    // Append takes the address of a ReferenceTarget pointer, and an INode** does not convert to
    // that, hence the extra variables.
    ReferenceTarget* h = hidden;
    ReferenceTarget* e = exclusive;
    rt->Block()->Append(QuorvelRenderTexture::HiddenObjects, 1, &h);
    rt->Block()->Append(QuorvelRenderTexture::ExclusiveObjects, 1, &e);
    GetCOREInterface()->DeleteNode(hidden);
    EXPECT_EQ(rt->Block()->Count(QuorvelRenderTexture::HiddenObjects), 0);
    EXPECT_EQ(rt->Block()->Count(QuorvelRenderTexture::ExclusiveObjects), 1);
    GetCOREInterface()->DeleteNode(exclusive);

    std::unique_ptr<QuorvelMaterial> material(new QuorvelMaterial());
    auto* value = new StandInMtl("value");
    ReferenceTarget* v = value;
    material->Block()->Append(QuorvelMaterial::ExtendedValues, 1, &v);
    value->DeleteMe();
    EXPECT_EQ(material->Block()->Count(QuorvelMaterial::ExtendedValues), 0);
}

// Entry k has base k and amplitude 10 + k. Once entry 1 is removed, the old entry 2 stands in its
// place with base 2 and amplitude 12; if one tab were not shortened with the others, the numbers
// would mix, such as base 2 with amplitude 11.
TEST_F(MaterialClasses, WaveformEntriesStayParallelAndUnevenTabsArePadded) {
    std::unique_ptr<QuorvelTextureUnit> unit(new QuorvelTextureUnit());
    for (int k = 0; k < 3; ++k) unit->AddWaveformTransformAnimation({"ScrollU", "Sine", float(k), 1, 0, float(10 + k)});
    unit->RemoveWaveformTransformAnimation(1);
    ASSERT_EQ(unit->GetWaveformTransformAnimationCount(), 2);
    EXPECT_EQ(unit->GetWaveformTransformAnimation(1).base, 2.0f);
    EXPECT_EQ(unit->GetWaveformTransformAnimation(1).amplitude, 12.0f);
    // Cuts one tab to a single entry past the unit's own methods. PadWaveformTabs brings it back
    // to two and returns true as it changed something; the second call finds the tabs even and
    // returns false.
    unit->Block()->SetCount(QuorvelTextureUnit::WaveformTransformAnimationPhases, 1);
    EXPECT_TRUE(unit->PadWaveformTabs());
    EXPECT_EQ(unit->Block()->Count(QuorvelTextureUnit::WaveformTransformAnimationPhases), 2);
    EXPECT_EQ(unit->GetWaveformTransformAnimation(1).amplitude, 12.0f);
    EXPECT_FALSE(unit->PadWaveformTabs());
}

TEST_F(MaterialClasses, ShaderParametersStoreMatrixColumnsAndRoundIntegerExtras) {
    std::unique_ptr<QuorvelPass> pass(new QuorvelPass());
    ShaderParameterTabs tabs = ShaderSlotTabs(1);
    // Type code 16 is a grid of 3 rows by 4 columns, filled with 1 to 12 row by row. The block
    // keeps it as a Matrix3 whose four rows are the grid's columns: row 0 is 1, 5, 9 and row 3 is
    // 4, 8, 12.
    NamedGpuConstant matrix{"m", 16, ShaderParameterValue(), false};
    for (int k = 0; k < 12; ++k) matrix.defaultValue.v[k] = float(k + 1);
    NamedGpuConstant light{"light", 4, ShaderParameterValue(), false};
    // Source 2 stands for an auto constant; its integer extra 3 is stored as the x of a Point4, so
    // it comes back through a float.
    light.defaultValue.source = 2;
    light.defaultValue.autoCode = 40;
    light.defaultValue.extraInt = 3;
    pass->SyncShaderParameters({matrix, light}, {}, tabs);
    ASSERT_EQ(pass->Block()->Count(tabs.names), 2);
    Matrix3 stored = pass->Block()->GetMatrix3(tabs.matrix3Values, 0, 0);
    EXPECT_EQ(stored.GetRow(0), Point3(1, 5, 9));
    EXPECT_EQ(stored.GetRow(3), Point3(4, 8, 12));
    EXPECT_EQ(pass->Block()->GetPoint4(tabs.autoPoint4Values, 0, 1).x, 3.0f);

    std::vector<ShaderParameter> list;
    pass->GetShaderParameters(list, tabs);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].constant.defaultValue.v, matrix.defaultValue.v);
    EXPECT_EQ(list[1].value.extraInt, 3);
    EXPECT_FALSE(list[1].constant.arrayFlag);

    // Puts a fraction where an integer extra is read: -2.5 comes back as -3, the half going away
    // from zero, where cutting it off would give -2.
    pass->Block()->SetValue(tabs.autoPoint4Values, 0, Point4(-2.5f, 0, 0, 0), 1);
    ShaderParameterValue read;
    ASSERT_TRUE(pass->ReadShaderParameterValue("light", read, tabs));
    EXPECT_EQ(read.extraInt, -3);
    // Names match by exact case. The failed lookup must leave read alone, since kept is copied
    // from it below and its -3 is expected later.
    EXPECT_FALSE(pass->ReadShaderParameterValue("Light", read, tabs));

    // The program lost "m" and gained "n": "light" keeps its place and value.
    NamedGpuConstant gained{"n", 1, ShaderParameterValue(), false};
    ShaderParameterValue kept = read;
    // "light" moves from entry 1 to entry 0, so its values have to be carried to the new index.
    // Afterwards each tab has two entries, also those that neither type uses, which keeps one
    // index valid across them.
    pass->SyncShaderParameters({light, gained}, {kept, gained.defaultValue}, tabs);
    pass->GetShaderParameters(list, tabs);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].constant.name, "light");
    EXPECT_EQ(list[0].value.extraInt, -3);
    EXPECT_EQ(list[1].constant.name, "n");
    for (ParamID tab : tabs.All()) EXPECT_EQ(pass->Block()->Count(tab), 2);
    // An empty constant list empties the tabs as well.
    pass->SyncShaderParameters({}, {}, tabs);
    for (ParamID tab : tabs.All()) EXPECT_EQ(pass->Block()->Count(tab), 0);
}

TEST_F(MaterialClasses, ReloadBitmapsStoresOnlyPathsThatResolveToThemselves) {
    QuorvelTest::TemporaryFolder folder;
    std::string present = folder.File("present.png");
    folder.Write("present.png", "x");
    std::unique_ptr<QuorvelTextureUnit> unit(new QuorvelTextureUnit());
    unit->AddFrame(present);
    unit->AddFrame("elsewhere/present.png");
    // Map folders are not part of the fixture, so they are cleared before the test adds its own
    // and again before the checks.
    ClearMapDirs();
    // This folder holds a present.png, so a search by file name could find one for the second
    // frame too. Its path would differ from the stored one, and the stored text has to stay.
    AddMapDir(folder.Path());
    listener.messages.clear();
    unit->ReloadBitmaps();
    ClearMapDirs();
    EXPECT_EQ(unit->GetFrame(0), present);
    EXPECT_EQ(unit->GetFrame(1), "elsewhere/present.png");
    ASSERT_EQ(listener.messages.size(), 0u);  // no material holds it
}

// Records the files, or the declared assets' paths and types; retargets declared paths it maps.
struct RecordingAssets : IEnumAuxAssetsCallback {
    void RecordAsset(const TCHAR* fileName) override { recorded.push_back(fileName); }
    void DeclareAsset(IAssetAccessor& accessor) override {
        // The path is noted before SetPath runs, so declared holds the old paths even for assets
        // that are moved.
        declared.push_back(accessor.GetPath());
        EXPECT_EQ(kBitmapAsset, accessor.GetAssetType());
        auto found = moves.find(accessor.GetPath());
        if (found != moves.end()) EXPECT_TRUE(accessor.SetPath(found->second));
    }
    std::vector<std::string> recorded, declared;
    std::map<std::string, std::string> moves;
};

TEST_F(MaterialClasses, TextureUnitsReportTheirBitmapsFramesAndFacesAndTakeRetargetedPaths) {
    Tree tree = MakeTree();
    QuorvelTextureUnit& unit = *tree.unit;
    PBBitmap bitmap{BitmapInfo("/maps/main.png")};
    unit.Block()->SetValue(QuorvelTextureUnit::Bitmap, 0, &bitmap);
    unit.AddFrame("/maps/frame0.png");
    unit.AddFrame("/maps/frame1.png");
    // The down face is set before the front one, yet front is expected first: the order is the
    // unit's own and not that of setting.
    PBBitmap down{BitmapInfo("/maps/down.png")};
    unit.Block()->SetValue(QuorvelTextureUnit::CubicTextureDownBitmap, 0, &down);
    PBBitmap front{BitmapInfo("/maps/front.png")};
    unit.Block()->SetValue(QuorvelTextureUnit::CubicTextureFrontBitmap, 0, &front);
    // A second unit with an empty entry only, and the same unit again in another pass slot.
    tree.pass->SetSubTexmap(1, new QuorvelTextureUnit());
    tree.pass->SetSubTexmap(2, &unit);
    const std::vector<std::string> order = {"/maps/main.png", "/maps/frame0.png", "/maps/frame1.png", "/maps/front.png",
                                            "/maps/down.png"};

    RecordingAssets names;
    MaxSdk::EnumerateAssets(*tree.material, names, 0);
    EXPECT_EQ(order, names.recorded) << "each object once, in the unit's order";
    EXPECT_TRUE(names.declared.empty());

    RecordingAssets assets;
    assets.moves = {{"/maps/frame1.png", "/moved/frame1.png"}, {"/maps/down.png", "/moved/down.png"}};
    // With this flag the paths come through accessors, which can write a new path back; with 0
    // above, plain names were recorded.
    MaxSdk::EnumerateAssets(*tree.material, assets, FILE_ENUM_ACCESSOR_INTERFACE);
    EXPECT_EQ(order, assets.declared);
    EXPECT_TRUE(assets.recorded.empty()) << "declared bitmaps are not enumerated again";
    // Moving a frame replaces its text in place, so the tab still has two entries and the frame
    // numbers stay valid.
    EXPECT_EQ("/moved/frame1.png", unit.GetFrame(1));
    EXPECT_EQ(2, unit.Block()->Count(QuorvelTextureUnit::Frames));
    ASSERT_NE(nullptr, unit.Block()->GetBitmap(QuorvelTextureUnit::CubicTextureDownBitmap));
    EXPECT_STREQ("/moved/down.png", unit.Block()->GetBitmap(QuorvelTextureUnit::CubicTextureDownBitmap)->bi.Name());
    EXPECT_FALSE(unit.TestAFlag(A_WORK1)) << "the visit marks are cleared";

    // An object marked as visited reports nothing when the caller asks to skip marked ones.
    unit.SetAFlag(A_WORK1);
    RecordingAssets skipped;
    unit.EnumAuxFiles(skipped, FILE_ENUM_CHECK_AWORK1);
    EXPECT_TRUE(skipped.recorded.empty());
    unit.ClearAFlag(A_WORK1);
}

}  // namespace

namespace {

using namespace Quorvel;

// A view/render material with a reshading part that keeps its colour in two channels, and,
// when asked for, a shader translation of its own.
class ReshadedMtl : public StandInMtl, public IReshading, public imrShaderTranslation {
public:
    explicit ReshadedMtl(bool translates) : translates_(translates) {}
    using StandInMtl::GetInterface;
    void* GetInterface(ULONG id) override {
        // The cast matters: each base can have its own address inside the object, and the caller
        // turns the void pointer straight back into IReshading, so a plain this could point at
        // another part.
        return id == I_RESHADING_ID ? static_cast<IReshading*>(this) : StandInMtl::GetInterface(id);
    }
    void* GetInterface(Interface_ID id) override {
        return translates_ && id == IMR_SHADER_TRANSLATION_ID ? static_cast<imrShaderTranslation*>(this) : nullptr;
    }
    imrShader* GetMRShader(imrShaderCreation&) override { return nullptr; }
    void PreShade(ShadeContext&, IReshadeFragment* fragment) override {
        fragment->AddColorChannel(Color(0.25f, 0.0f, 0.0f));
        fragment->AddColorChannel(Color(0.0f, 0.5f, 0.0f));
    }
    void PostShade(ShadeContext& sc, IReshadeFragment* fragment, int& next, IllumParams*) override {
        // Reads the two channels in the order PreShade added them and moves next past both, so a
        // following reader starts after them; the sum is (0.25, 0.5, 0).
        const Color first = fragment->GetColorChannel(next++);
        sc.out.c = first + fragment->GetColorChannel(next++);
    }

private:
    bool translates_;
};

// Records the shader requests it is given.
struct RecordingShaderCreation : imrShaderCreation {
    imrShader* CreateShader(const TCHAR* declaration, const TCHAR* name) override {
        requests.push_back(std::string(declaration) + " " + name);
        return nullptr;
    }
    std::vector<std::string> requests;
};

// own and reshading point into the QuorvelMaterial itself, so they stay valid while its
// view/render material is set and replaced, and the same reshading pointer serves both cases.
TEST(MaterialRendererParts, TranslationAndReshadingGoToTheViewRenderMaterialOrStandAlone) {
    MaxSdk::HeldTargets held;
    auto* material = held.Hold(new QuorvelMaterial());
    material->SetName("Stone");
    auto* own = static_cast<imrShaderTranslation*>(material->GetInterface(IMR_SHADER_TRANSLATION_ID));
    ASSERT_EQ(static_cast<imrShaderTranslation*>(material), own);
    RecordingShaderCreation creation;
    own->GetMRShader(creation);
    EXPECT_EQ((std::vector<std::string>{"max_default_mtl_phen Stone"}), creation.requests);
    // The cast to ULONG picks the overload for numeric ids rather than the one for Interface_ID.
    auto* reshading = static_cast<IReshading*>(material->GetInterface(ULONG(I_RESHADING_ID)));
    ASSERT_EQ(static_cast<IReshading*>(material), reshading);
    EXPECT_EQ(IReshading::RR_None, reshading->GetReshadeRequirements());

    // Alone: one channel saying nothing follows, and the shade context stays as it is.
    ShadeContext sc;
    sc.out.c = Color(1.0f, 1.0f, 1.0f);
    sc.out.elementVals.assign(2, AColor(1.0f, 1.0f, 1.0f, 1.0f));
    ReshadeFragment alone;
    reshading->PreShade(sc, &alone);
    ASSERT_EQ(1, alone.NChannels());
    EXPECT_EQ(0, alone.GetIntChannel(0));
    // next is the index of this material's first channel; PostShade must step over the one channel
    // PreShade added, even with nothing to hand over to.
    int next = 0;
    reshading->PostShade(sc, &alone, next);
    EXPECT_EQ(1, next);
    EXPECT_EQ(Color(1.0f, 1.0f, 1.0f), sc.out.c);

    // With a view/render material that has both parts of its own.
    auto* view = new ReshadedMtl(true);
    material->SetSubMtl(0, view);
    EXPECT_EQ(static_cast<imrShaderTranslation*>(view), material->GetInterface(IMR_SHADER_TRANSLATION_ID));
    ReshadeFragment fragment;
    // Afterwards channel 0 holds the other material's 7, channel 1 the count 2, and channels 2 and
    // 3 the view/render material's colours. That makes four, so PostShade starts at 1 and ends at
    // 4.
    fragment.AddIntChannel(7);  // another material's channel before this one's
    reshading->PreShade(sc, &fragment);
    ASSERT_EQ(4, fragment.NChannels());
    EXPECT_EQ(2, fragment.GetIntChannel(1)) << "the view/render material added two";
    next = 1;
    // Differs from the 1 that a reset gives, so that the reset shows.
    sc.out.ior = 2.0f;
    reshading->PostShade(sc, &fragment, next);
    EXPECT_EQ(4, next);
    EXPECT_EQ(Color(0.25f, 0.5f, 0.0f), sc.out.c);
    EXPECT_EQ(1.0f, sc.out.ior) << "the output was reset before the hand-over";
    EXPECT_EQ(0.0f, sc.out.elementVals[1].r);

    // A view/render material without a translation leaves the material's own.
    material->SetSubMtl(0, new ReshadedMtl(false));
    // The new view/render material answers null for the translation, and the material falls back
    // to its own pointer.
    EXPECT_EQ(own, material->GetInterface(IMR_SHADER_TRANSLATION_ID));
}

}  // namespace
