/*
 * Checks the material connector against a real but headless OGRE. Most tests build a small tree of
 * material, technique, pass and texture unit, store settings in its parameter blocks, connect it
 * and compare the OGRE objects, the listener's records or the written script with what is
 * expected. Live edits go in as messages through OnMaterialMessage, which lets a test tell a full
 * update from a change of one setting. Written scripts are often parsed again, so that a wrong
 * keyword is noticed. The last tests look at a unit's active images and at shader parameters, the
 * latter without the fixture.
 */
#include <gtest/gtest.h>

#include <OgreMaterialManager.h>
#include <OgreMaterialSerializer.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

#include "MaterialScriptPeer.h"
#include "MaxSdk/Bitmap.h"
#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/MaterialEditor.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/UserActions.h"
#include "materials/MaterialRollups.h"
#include "materials/MaterialWordTables.h"
#include "materials/GpuAutoConstants.h"
#include "materials/MaterialChangeCodes.h"
#include "materials/QuorvelMaterial.h"
#include "materials/QuorvelMaterialConnector.h"
#include "materials/QuorvelPass.h"
#include "materials/QuorvelRenderTexture.h"
#include "materials/QuorvelTechnique.h"
#include "materials/QuorvelTextureUnit.h"
#include "TestSupport/HeadlessOgre.h"

namespace {

using namespace Quorvel;
using Ogre::TextureUnitState;

// Keeps every notice and renames textures with a prefix, as an exporter would.
struct RecordingListener : QuorvelMaterialConnector::Listener {
    // Frame notices are stored as base name, "#" and count, for example "fire.png#3".
    std::vector<std::string> files, frames, cubes;
    std::vector<RenderTextureUse> renderTextures;
    // The prefix shows which names went through the listener. GetImageTextureName is not
    // overridden, so it strips the folder and then calls this: "/maps/wall.png" becomes
    // "x_wall.png".
    std::string GetTextureName(const std::string& name) override { return "x_" + name; }
    void LookUpTexmap(const RenderTextureUse& use) override { renderTextures.push_back(use); }
    void OnTextureFile(const std::string& path) override { files.push_back(path); }
    void OnTextureFrames(const std::string& base, int count) override {
        frames.push_back(base + "#" + std::to_string(count));
    }
    void OnCubicTextureFiles(const std::string& base) override { cubes.push_back(base); }
};

// Gives each test a material with one technique, pass and unit in slot 0 of their owners. Nothing
// is converted until Connect, so a test can store its settings first.
class MaterialConnector : public ::testing::Test {
protected:
    // OGRE's managers are singletons, so one instance is started for the whole suite and shared by
    // its tests.
    static void SetUpTestSuite() { ogre = new QuorvelTest::HeadlessOgre(); }
    static void TearDownTestSuite() {
        delete ogre;
        ogre = nullptr;
    }

    void SetUp() override {
        // Counts across tests, so that each gets its own material name; OGRE refuses to create a
        // second resource under a name it still has.
        static int count = 0;
        ogreMaterial = Ogre::MaterialManager::getSingleton().create("connected" + std::to_string(count++), "General");
        material = held.Hold(new QuorvelMaterial());
        technique = AddTechnique(0, "My Tech 1");
        pass = AddPass(technique, 0);
        unit = AddUnit(pass, 0);
        // The connector gets plain pointers to the OGRE material and the listener, both of which
        // the fixture owns.
        connector.ogreMaterial = ogreMaterial.get();
        connector.listener = &listener;
    }
    // Takes the material out of OGRE's manager; the fixture's own pointer keeps the object until
    // the connector is gone.
    void TearDown() override { Ogre::MaterialManager::getSingleton().remove(ogreMaterial); }

    // The slot is the technique's place in the material, and thereby its index in OGRE in the
    // tests that add more than one.
    QuorvelTechnique* AddTechnique(int slot, const char* name) {
        auto* added = new QuorvelTechnique();
        added->SetName(name);
        material->SetSubTexmap(slot, added);
        return added;
    }
    static QuorvelPass* AddPass(QuorvelTechnique* owner, int slot) {
        auto* added = new QuorvelPass();
        owner->SetSubTexmap(slot, added);
        return added;
    }
    static QuorvelTextureUnit* AddUnit(QuorvelPass* owner, int slot) {
        auto* added = new QuorvelTextureUnit();
        owner->SetSubTexmap(slot, added);
        return added;
    }
    static void SetBitmap(QuorvelTextureUnit* target, ParamID id, const std::string& file) {
        PBBitmap bitmap{BitmapInfo(file.c_str())};
        target->Block()->SetValue(id, 0, &bitmap);
    }
    // Binds the material and runs a full update. Tests may call it again after changing settings,
    // and then the same OGRE material is converted anew.
    void Connect() {
        connector.SetMaxMaterial(material);
        connector.Update(true);
    }
    Ogre::Pass* OgrePass(int t = 0, int p = 0) { return ogreMaterial->getTechnique(t)->getPass(p); }
    TextureUnitState* OgreUnit(int u = 0) { return OgrePass()->getTextureUnitState(u); }
    // A live message from a level of the tree, with every level above filled as the tree fills it.
    QuorvelMaterialMessage MessageFrom(QuorvelPass* from, int code, QuorvelTextureUnit* level = nullptr) {
        // The code has to be a change code, as PassChangeCode or TextureUnitChangeCode returns it,
        // and not a parameter id. Without a unit the message comes from the pass itself.
        QuorvelMaterialMessage message = QuorvelMaterialMessage::Parameter(1, code, 0);
        message.material = material;
        message.technique = technique;
        message.pass = from;
        message.textureUnit = level;
        return message;
    }
    // Uses a fresh serializer each time, so nothing queued earlier gets in. The last argument
    // leaves out settings that are at OGRE's default, so a missing line can simply mean a default
    // value.
    std::string Script() {
        Ogre::MaterialSerializer serializer;
        serializer.queueForExport(ogreMaterial, false, false);
        return serializer.getQueuedAsString();
    }

    static QuorvelTest::HeadlessOgre* ogre;
    // Goes after the connector, which still names the material when it goes.
    MaxSdk::HeldTargets held;
    Ogre::MaterialPtr ogreMaterial;
    QuorvelMaterial* material = nullptr;
    QuorvelTechnique* technique = nullptr;
    QuorvelPass* pass = nullptr;
    QuorvelTextureUnit* unit = nullptr;
    RecordingListener listener;
    // The last member is the first to be destroyed, so the listener and the OGRE material it
    // points to are still there when it goes.
    QuorvelMaterialConnector connector;
};

QuorvelTest::HeadlessOgre* MaterialConnector::ogre = nullptr;

// OGRE's objects carry the maps' names without white space, in any letters; a name that is no UTF-8
// reads as none.
TEST_F(MaterialConnector, NamesKeepTheirLettersWithoutWhiteSpace) {
    struct Case {
        const char* name;
        const char* expected;
    };
    // The byte ff cannot occur in UTF-8, so the third name reads as empty. When adding cases, note
    // that a hex escape swallows any hex digits after it: a letter from a to f right behind one
    // needs a split literal.
    const Case cases[] = {{"Pass  One", "PassOne"}, {"Gl\xc3\xa4nzend \xc3\xa9t\xc3\xa9", "Gl\xc3\xa4nzend\xc3\xa9t\xc3\xa9"},
                          {"Bad\xff Name", ""}, {"", ""}};
    // The same connector converts every case, so from the second on the names of existing objects
    // must change as well.
    for (const Case& c : cases) {
        technique->SetName(c.name);
        pass->SetName(c.name);
        unit->SetName(c.name);
        Connect();
        EXPECT_EQ(ogreMaterial->getTechnique(0)->getName(), c.expected) << c.name;
        EXPECT_EQ(OgrePass()->getName(), c.expected) << c.name;
        EXPECT_EQ(OgreUnit()->getName(), c.expected) << c.name;
    }
}

// Picks values that come out changed, so that a plain copy would fail. Start light 1 and
// coordinate set 1 must both become 0, and 90 degrees must become half pi.
TEST_F(MaterialConnector, AFullUpdateConvertsEveryLevel) {
    IParamBlock2* p = pass->Block();
    p->SetValue(QuorvelPass::StartLight, 0, 1);
    p->SetValue(QuorvelPass::EnableFogOverride, 0, 1);
    p->SetValue(QuorvelPass::FogStart, 0, 10.0f);
    p->SetValue(QuorvelPass::FogEnd, 0, 100.0f);
    p->SetValue(QuorvelPass::Diffuse, 0, Color(0.5f, 0.25f, 1.0f));
    p->SetValue(QuorvelPass::DiffuseAlpha, 0, 0.5f);
    p->SetValue(QuorvelPass::EnablePointSprites, 0, 1);
    p->SetValue(QuorvelPass::PointSpritesSize, 0, 8.0f);
    p->SetValue(QuorvelPass::EnableTransparentSorting, 0, 1);
    pass->SetName("Pass  One");
    IParamBlock2* u = unit->Block();
    u->SetValue(QuorvelTextureUnit::TextureCoordinateSet, 0, 1);
    u->SetValue(QuorvelTextureUnit::TransformRotate, 0, 90.0f);
    u->SetValue(QuorvelTextureUnit::TransformAnimationRotate, 0, 0.5f);
    SetBitmap(unit, QuorvelTextureUnit::Bitmap, "/maps/wall.png");
    // "Wobble" is no waveform word, so it has to be read as the first entry, sine.
    unit->AddWaveformTransformAnimation({"ScaleV", "Wobble", 1.0f, 2.0f, 0.0f, 3.0f});
    // The scale applies to distances: fog from 10 to 100 becomes 5 to 50. The point size of 8 has
    // to stay as it is.
    connector.scale = 0.5f;
    Connect();

    ASSERT_EQ(ogreMaterial->getNumTechniques(), 1u);
    Ogre::Technique* t = ogreMaterial->getTechnique(0);
    EXPECT_EQ(t->getName(), "MyTech1");
    EXPECT_EQ(t->getSchemeName(), Ogre::MaterialManager::DEFAULT_SCHEME_NAME);
    Ogre::Pass* op = OgrePass();
    EXPECT_EQ(op->getName(), "PassOne");
    EXPECT_EQ(op->getStartLight(), 0u);
    EXPECT_FLOAT_EQ(op->getFogStart(), 5.0f);
    EXPECT_FLOAT_EQ(op->getFogEnd(), 50.0f);
    EXPECT_EQ(op->getDiffuse(), Ogre::ColourValue(0.5f, 0.25f, 1.0f, 0.5f));
    EXPECT_FLOAT_EQ(op->getPointSize(), 8.0f);
    EXPECT_FLOAT_EQ(op->getPointMinSize(), 1.0f);
    EXPECT_FLOAT_EQ(op->getPointMaxSize(), 8.0f);
    EXPECT_TRUE(op->getTransparentSortingForced());
    TextureUnitState* ou = OgreUnit();
    EXPECT_EQ(ou->getTextureCoordSet(), 0u);
    EXPECT_FLOAT_EQ(ou->getTextureRotate().valueRadians(), Ogre::Math::HALF_PI);
    EXPECT_EQ(ou->getTextureName(), "x_wall.png");
    EXPECT_EQ(listener.files, std::vector<std::string>{"/maps/wall.png"});
    const auto effects = ou->getEffects();
    // The unit must carry exactly one transform effect, from the waveform, and next to it one
    // rotation effect from the rotation speed.
    ASSERT_EQ(effects.count(TextureUnitState::ET_TRANSFORM), 1u);
    EXPECT_EQ(effects.count(TextureUnitState::ET_ROTATE), 1u);
    // The effects are keyed by type, so the one that scales V has to be found by its subtype.
    bool sineScaleV = false;
    for (const auto& effect : effects)
        if (effect.second.subtype == TextureUnitState::TT_SCALE_V) sineScaleV = effect.second.waveType == Ogre::WFT_SINE;
    EXPECT_TRUE(sineScaleV);

    // Parsing the script again catches text that OGRE would write but not accept.
    const QuorvelTest::ScriptVerdict verdict = QuorvelTest::ParseMaterialScript(Script());
    EXPECT_TRUE(verdict.Accepted()) << verdict.Text() << Script();
}

// The stored waveform words are read as the texture unit accessor reads them, exactly: a word in
// another letter case stands for the first entry, scrolling in U with a sine.
TEST_F(MaterialConnector, WaveformWordsAreReadExactlyAsTheAccessorReadsThem) {
    const struct {
        const char* type;
        const char* wave;
        const char* written;
    } cases[] = {{"Rotate", "Square", "wave_xform rotate square"},
                 {"rotate", "square", "wave_xform scroll_x sine"},
                 {"ScaleV", "InverseSawtooth", "wave_xform scale_y inverse_sawtooth"}};
    // Every round first removes the animations of the one before. Otherwise an earlier line would
    // still be in the script and could satisfy the search.
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.type);
        while (unit->GetWaveformTransformAnimationCount() > 0) unit->RemoveWaveformTransformAnimation(0);
        unit->AddWaveformTransformAnimation({entry.type, entry.wave, 0.0f, 1.0f, 0.0f, 1.0f});
        Connect();
        EXPECT_NE(Script().find(entry.written), std::string::npos) << Script();
    }
}

// With a minimum of 4 and a maximum of 2, the maximum has to be raised to 4 so that the range is
// not upside down.
TEST_F(MaterialConnector, PointSpritesAttenuatedTakeTheLargerOfMinimumAndMaximum) {
    IParamBlock2* p = pass->Block();
    p->SetValue(QuorvelPass::EnablePointSprites, 0, 1);
    p->SetValue(QuorvelPass::AttenuatePointSprites, 0, 1);
    p->SetValue(QuorvelPass::PointSpritesMinSize, 0, 4.0f);
    p->SetValue(QuorvelPass::PointSpritesMaxSize, 0, 2.0f);
    Connect();
    EXPECT_FLOAT_EQ(OgrePass()->getPointMinSize(), 4.0f);
    EXPECT_FLOAT_EQ(OgrePass()->getPointMaxSize(), 4.0f);
    p->SetValue(QuorvelPass::EnablePointSprites, 0, 0);
    connector.Update(true);
    // Switching point sprites off must bring back OGRE's defaults, size 1 and maximum 0, and not
    // leave the old sizes behind.
    EXPECT_FLOAT_EQ(OgrePass()->getPointSize(), 1.0f);
    EXPECT_FLOAT_EQ(OgrePass()->getPointMaxSize(), 0.0f);
}

TEST_F(MaterialConnector, LodValuesAreTheScaledDistancesAsOgreWritesThem) {
    AddPass(AddTechnique(1, "Far"), 0);
    AddPass(AddTechnique(2, "Farther"), 0);
    IParamBlock2* m = material->Block();
    // The last argument is the index in the list of distances. The first technique keeps distance
    // 0, and with a scale of 2 the others, 100 and 400, are written as 200 and 800.
    m->SetValue(QuorvelMaterial::TechniquesDistance, 0, 100.0f, 1);
    m->SetValue(QuorvelMaterial::TechniquesDistance, 0, 400.0f, 2);
    m->SetValue(QuorvelMaterial::TechniquesAreLODs, 0, 1);
    connector.scale = 2.0f;
    Connect();
    ASSERT_EQ(ogreMaterial->getNumTechniques(), 3u);
    const std::string script = Script();
    EXPECT_NE(script.find("lod_values 0 200 800"), std::string::npos) << script;
    // As levels of detail, each technique gets its own index, equal to its place in the material.
    for (unsigned short i = 0; i < 3; ++i) EXPECT_EQ(ogreMaterial->getTechnique(i)->getLodIndex(), i);
    EXPECT_TRUE(QuorvelTest::ParseMaterialScript(script).Accepted());

    // With the setting off, a second update has to take back both the distances and the indices;
    // all techniques then share index 0.
    m->SetValue(QuorvelMaterial::TechniquesAreLODs, 0, 0);
    connector.Update(true);
    EXPECT_EQ(Script().find("lod_values"), std::string::npos);
    for (unsigned short i = 0; i < 3; ++i) EXPECT_EQ(ogreMaterial->getTechnique(i)->getLodIndex(), 0u);
}

TEST_F(MaterialConnector, StructureChangesRebuildOnlyWhenAllowed) {
    Connect();
    // The address is kept to tell an untouched technique from one that was rebuilt under the same
    // name.
    Ogre::Technique* first = ogreMaterial->getTechnique(0);
    // Added after connecting, so OGRE knows nothing of it until a message brings the change.
    AddPass(AddTechnique(1, "Second"), 0);
    QuorvelMaterialMessage message = QuorvelMaterialMessage::Parameter(1, MaterialChangeCode(QuorvelMaterial::Techniques), 1);
    message.material = material;

    // While changes of structure are not allowed, the message must neither add the new technique
    // nor replace the old one.
    connector.allowStructureChanges = false;
    connector.OnMaterialMessage(message, 1);
    EXPECT_EQ(ogreMaterial->getNumTechniques(), 1u);
    EXPECT_EQ(ogreMaterial->getTechnique(0), first);

    // The very same message now has to rebuild, which shows that the flag alone made the
    // difference.
    connector.allowStructureChanges = true;
    connector.OnMaterialMessage(message, 1);
    ASSERT_EQ(ogreMaterial->getNumTechniques(), 2u);
    EXPECT_EQ(connector.techniques.size(), 2u);
    EXPECT_EQ(ogreMaterial->getTechnique(1)->getName(), "Second");
}

// The second argument of OnMaterialMessage is the mode. In mode 1 a message from another material
// is ignored; in mode 0 it binds the connector to that material.
TEST_F(MaterialConnector, ModesDecideWhetherAnotherMaterialRebindsTheConnector) {
    Connect();
    QuorvelMaterial other;
    other.SetHeldElsewhere(true);
    QuorvelMaterialMessage message = QuorvelMaterialMessage::Parameter(1, MaterialChangeCode(QuorvelMaterial::ReceiveShadows), 0);
    message.material = &other;
    connector.OnMaterialMessage(message, 1);
    EXPECT_EQ(connector.GetMaxMaterial(), material);
    connector.OnMaterialMessage(message, 0);
    EXPECT_EQ(connector.GetMaxMaterial(), &other);
    // The other material has no techniques, so the records of the first one must be gone.
    EXPECT_TRUE(connector.techniques.empty());

    // A message about the whole material follows the same rule as one about a single parameter.
    QuorvelMaterialMessage whole = QuorvelMaterialMessage::Whole();
    whole.material = material;
    connector.OnMaterialMessage(whole, 1);
    EXPECT_EQ(connector.GetMaxMaterial(), &other);
    connector.OnMaterialMessage(whole, 0);
    EXPECT_EQ(connector.GetMaxMaterial(), material);
    EXPECT_EQ(connector.techniques.size(), 1u);

    // Without a material the OGRE side must not be left empty: one technique with one pass
    // remains.
    connector.SetMaxMaterial(nullptr);
    ASSERT_EQ(ogreMaterial->getNumTechniques(), 1u);
    EXPECT_EQ(ogreMaterial->getTechnique(0)->getNumPasses(), 1u);
}

TEST_F(MaterialConnector, AParameterMessageChangesOnlyTheSettingItFeeds) {
    IParamBlock2* p = pass->Block();
    p->SetValue(QuorvelPass::EnableTransparentSorting, 0, 0);
    Connect();
    p->SetValue(QuorvelPass::EnableTransparentSorting, 0, 1);
    // Changed as well but not named in the message, so OGRE must still have the old start light of
    // 0. If it became 2, the live path would be converting the whole pass.
    p->SetValue(QuorvelPass::StartLight, 0, 3);
    connector.OnMaterialMessage(MessageFrom(pass, PassChangeCode(QuorvelPass::EnableTransparentSorting)), 1);
    // A live switch only enables the sorting, while the full update tested above also forces it.
    EXPECT_TRUE(OgrePass()->getTransparentSortingEnabled());
    EXPECT_FALSE(OgrePass()->getTransparentSortingForced());
    EXPECT_EQ(OgrePass()->getStartLight(), 0u);

    p->SetValue(QuorvelPass::SpecularAlpha, 0, 0.25f);
    // The alpha is a setting of its own but part of OGRE's specular colour, so its code must lead
    // to that colour being set again.
    connector.OnMaterialMessage(MessageFrom(pass, PassChangeCode(QuorvelPass::SpecularAlpha)), 1);
    EXPECT_FLOAT_EQ(OgrePass()->getSpecular().a, 0.25f);

    // The vertex program slot is on but names no program: the parameter tabs' message touches nothing.
    p->SetValue(QuorvelPass::EnableVertexShader, 0, 1);
    connector.OnMaterialMessage(MessageFrom(pass, PassChangeCode(QuorvelPass::EnableVertexShader)), 1);
    EXPECT_FALSE(OgrePass()->hasVertexProgram());
    connector.OnMaterialMessage(MessageFrom(pass, PassChangeCode(ShaderSlotTabs(0).names)), 1);
    EXPECT_FALSE(OgrePass()->hasVertexProgram());
}

// Three different modes are stored under a lock to tell the two paths apart: the full update keeps
// them as they are, the live edit spreads one of them.
TEST_F(MaterialConnector, LockedAddressingModesFollowTheEditedOneLiveOnly) {
    IParamBlock2* u = unit->Block();
    StoreWord(u, QuorvelTextureUnit::AddressingModeU, "Mirror");
    StoreWord(u, QuorvelTextureUnit::AddressingModeV, "Clamp");
    StoreWord(u, QuorvelTextureUnit::AddressingModeW, "Border");
    u->SetValue(QuorvelTextureUnit::LockUVWAddressingModes, 0, 1);
    Connect();
    auto modes = OgreUnit()->getTextureAddressingMode();
    EXPECT_EQ(modes.u, Ogre::TAM_MIRROR);
    EXPECT_EQ(modes.v, Ogre::TAM_CLAMP);
    EXPECT_EQ(modes.w, Ogre::TAM_BORDER);
    // V holds Clamp and is named as the edited mode, so U loses Mirror and W loses Border.
    connector.OnMaterialMessage(
        MessageFrom(pass, TextureUnitChangeCode(QuorvelTextureUnit::AddressingModeV), unit), 1);
    modes = OgreUnit()->getTextureAddressingMode();
    EXPECT_EQ(modes.u, Ogre::TAM_CLAMP);
    EXPECT_EQ(modes.w, Ogre::TAM_CLAMP);
}

// Connect copies the three stored modes without looking at the lock, so Mirror on every axis here
// means that the rollup itself stored the pick for all three.
TEST_F(MaterialConnector, MirrorPickedInTheRollupWithTheLockOnAddressesEveryAxis) {
    MaxSdk::SceneFixture scene;
    // The function returns an error text, and an empty one means that it worked.
    ASSERT_EQ("", RegisterMaterialRollupResources());
    MaxSdk::MaterialEditorModel& editor = MaxSdk::MaterialEditor();
    ASSERT_TRUE(editor.Show(unit));
    HWND page = editor.Params().GetRollupWindow()->GetPanelDlg(0);
    ASSERT_EQ(BST_CHECKED, IsDlgButtonChecked(page, 1023)) << "the lock is on by default";
    // The word is turned into its place in the list, so the test does not depend on the order of
    // the entries.
    ASSERT_TRUE(MaxSdk::PickComboItem(GetDlgItem(page, 1040), TextureAddressingModeWords().SelectIndex("Mirror")));
    // The editor is closed before connecting, so the connector sees only what reached the
    // parameter block.
    editor.Close();
    MaxSdk::UserInterface().Clear();
    Connect();
    const auto modes = OgreUnit()->getTextureAddressingMode();
    EXPECT_EQ(modes.u, Ogre::TAM_MIRROR);
    EXPECT_EQ(modes.v, Ogre::TAM_MIRROR);
    EXPECT_EQ(modes.w, Ogre::TAM_MIRROR);
}

TEST_F(MaterialConnector, SkyBoxFaceModeShowsItsFaceAndWritesNoDepth) {
    // Six frames leave room for face 2, so this unit must show frame 2 and be clamped.
    for (const char* face : {"a.png", "b.png", "c.png", "d.png", "e.png", "f.png"}) unit->AddFrame(face);
    unit->Block()->SetValue(QuorvelTextureUnit::TextureSource, 0, 4);
    // Two frames are too few for face 2, so this unit has to keep its first frame and the default
    // wrapping.
    QuorvelTextureUnit* twoFrames = AddUnit(pass, 1);
    twoFrames->AddFrame("g.png");
    twoFrames->AddFrame("h.png");
    twoFrames->Block()->SetValue(QuorvelTextureUnit::TextureSource, 0, 4);
    connector.skyBoxFaceMode = 1;
    connector.skyBoxFaceIndex = 2;
    Connect();
    EXPECT_FALSE(OgrePass()->getDepthWriteEnabled());
    EXPECT_EQ(OgreUnit(0)->getCurrentFrame(), 2u);
    EXPECT_EQ(OgreUnit(0)->getTextureAddressingMode().u, Ogre::TAM_CLAMP);
    EXPECT_EQ(OgreUnit(1)->getCurrentFrame(), 0u);
    EXPECT_EQ(OgreUnit(1)->getTextureAddressingMode().u, Ogre::TAM_WRAP);

    // Depth writing is off for a sky box whatever the pass says, and a live edit that turns it on
    // must not get past that.
    pass->Block()->SetValue(QuorvelPass::EnableDepthWrite, 0, 1);
    connector.OnMaterialMessage(MessageFrom(pass, PassChangeCode(QuorvelPass::EnableDepthWrite)), 1);
    EXPECT_FALSE(OgrePass()->getDepthWriteEnabled());
}

// Puts one unit per kind of source into a single pass, so the unit numbers below are the slots
// used here. The number stored in TextureSource selects the converter.
TEST_F(MaterialConnector, TextureSourcesReportTheirFilesAndScriptsNameThem) {
    IParamBlock2* u = unit->Block();
    u->SetValue(QuorvelTextureUnit::TextureSource, 0, 3);
    StoreWord(u, QuorvelTextureUnit::FramesFileBaseName, "fire.png");
    u->SetValue(QuorvelTextureUnit::FrameCount, 0, 3);
    QuorvelTextureUnit* cube = AddUnit(pass, 1);
    cube->Block()->SetValue(QuorvelTextureUnit::TextureSource, 0, 6);
    // Relies on the six face parameters having consecutive ids in the order front to down. The id
    // goes into the file name, so the order can be checked again in the script.
    for (ParamID face = QuorvelTextureUnit::CubicTextureFrontBitmap; face <= QuorvelTextureUnit::CubicTextureDownBitmap; ++face)
        SetBitmap(cube, face, "/sky/face" + std::to_string(face) + ".jpg");
    QuorvelTextureUnit* combined = AddUnit(pass, 2);
    combined->Block()->SetValue(QuorvelTextureUnit::TextureSource, 0, 5);
    StoreWord(combined->Block(), QuorvelTextureUnit::CubicTextureFileBaseName, "sky.dds");
    StoreWord(combined->Block(), QuorvelTextureUnit::CubicTextureType, "combineduvw");
    QuorvelTextureUnit* external = AddUnit(pass, 3);
    external->Block()->SetValue(QuorvelTextureUnit::TextureSource, 0, 7);
    StoreWord(external->Block(), QuorvelTextureUnit::ExternalSource, "video");
    // The Windows line break is there on purpose: the script must come out with plain line feeds.
    StoreWord(external->Block(), QuorvelTextureUnit::ExternalParameters, "file a.ogv\r\nloop true");
    QuorvelTextureUnit* rendered = AddUnit(pass, 4);
    rendered->Block()->SetValue(QuorvelTextureUnit::TextureSource, 0, 1);
    auto* renderTexture = new QuorvelRenderTexture();
    renderTexture->SetName("Mirror");
    rendered->SetSubTexmap(0, renderTexture);
    QuorvelTextureUnit* shadow = AddUnit(pass, 5);
    shadow->Block()->SetValue(QuorvelTextureUnit::TextureSource, 0, 2);
    QuorvelTextureUnit* outside = AddUnit(pass, 6);
    // No source has the number 9, so the unit falls back to a bitmap. It has none, which adds one
    // empty path to the reported files.
    outside->Block()->SetValue(QuorvelTextureUnit::TextureSource, 0, 9);

    connector.exportTextureSources = true;
    connector.materialNamePrefix = "scene/";
    Connect();

    EXPECT_EQ(listener.frames, std::vector<std::string>{"fire.png#3"});
    EXPECT_EQ(listener.cubes, std::vector<std::string>{"sky.dds"});
    ASSERT_EQ(listener.files.size(), 7u);  // six faces, then the empty bitmap of the last unit
    EXPECT_EQ(listener.files[0], "/sky/face28.jpg");
    ASSERT_EQ(listener.renderTextures.size(), 1u);
    EXPECT_EQ(listener.renderTextures[0].renderTexture, renderTexture);
    EXPECT_EQ(listener.renderTextures[0].textureUnit, 4);
    // The name has the material prefix but no "x_", because render texture names do not pass
    // through GetTextureName.
    EXPECT_EQ(OgreUnit(4)->getTextureName(), "scene/Mirror");
    EXPECT_EQ(OgreUnit(5)->getContentType(), TextureUnitState::CONTENT_SHADOW);
    EXPECT_EQ(OgreUnit(0)->getNumFrames(), 3u);
    // The listener renames the base name before OGRE numbers the frames, so the prefix stands in
    // front of the complete frame name.
    EXPECT_EQ(OgreUnit(0)->getFrameTextureName(1), "x_fire_1.png");

    // One replacement comes from the six separate faces and one from the external source. The
    // combined cube keeps its own name and needs none.
    ASSERT_EQ(connector.textureSourceReplacements.size(), 2u);
    std::string script = Script();
    // Does what an exporter has to do with the pairs: find the first text in the script and put
    // the second in its place.
    for (const auto& replacement : connector.textureSourceReplacements) {
        const auto at = script.find(replacement.first);
        ASSERT_NE(at, std::string::npos) << replacement.first << "\n" << script;
        script.replace(at, replacement.first.size(), replacement.second);
    }
    EXPECT_NE(script.find("cubic_texture x_face28.jpg x_face29.jpg x_face30.jpg x_face31.jpg x_face32.jpg x_face33.jpg combinedUVW"),
              std::string::npos) << script;
    EXPECT_NE(script.find("texture_source video\n{\nfile a.ogv\nloop true\n}"), std::string::npos) << script;
    // Parsed only after the replacements, so the inserted blocks are checked along with the rest.
    const QuorvelTest::ScriptVerdict verdict = QuorvelTest::ParseMaterialScript(script);
    EXPECT_TRUE(verdict.Accepted()) << verdict.Text() << script;
}

// The counter is shared with every other test in the process, so the numbers are compared with
// each other and not with fixed values.
TEST_F(MaterialConnector, PlaceholderNamesCountOnAcrossConversions) {
    const std::string first = MakePlaceholderTextureName();
    const std::string second = MakePlaceholderTextureName();
    // Cuts off the fixed start of the name; stoi then stops by itself at the closing underscores.
    const auto number = [](const std::string& name) {
        return std::stoi(name.substr(std::string("__QuorvelPlaceholderTexture").size()));
    };
    EXPECT_EQ(number(second), number(first) + 1);
    EXPECT_EQ(second.substr(second.size() - 2), "__");
}

}  // namespace

namespace {

using namespace Quorvel;

TEST_F(MaterialConnector, ActiveBitmapsFollowTheTextureSource) {
    IParamBlock2* u = unit->Block();
    u->SetValue(QuorvelTextureUnit::TextureSource, 0, 3);
    StoreWord(u, QuorvelTextureUnit::FramesFileBaseName, "fire.png");
    u->SetValue(QuorvelTextureUnit::FrameCount, 0, 2);
    // Stored but not in use, since the source asks for numbered frames. It must not turn up among
    // the active images.
    SetBitmap(unit, QuorvelTextureUnit::Bitmap, "/maps/unused.png");
    const TextureFileRecords images = unit->GetActiveTextureImages();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images.begin()->kind, TextureFileRecord::Frames);

    // Headless OGRE cannot load textures, so only the skipping is seen here: a texture OGRE knows
    // but has not loaded stays unloaded, and names OGRE lacks are not made.
    auto& textures = Ogre::TextureManager::getSingleton();
    // Created but not loaded, under the name of the second frame. It has no "x_" because the unit
    // works here without the listener.
    Ogre::TexturePtr frame = textures.create("fire_1.png", Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
    unit->ReloadActiveBitmaps();
    EXPECT_FALSE(frame->isLoaded());
    EXPECT_FALSE(textures.getByName("fire_0.png", Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME));
    // OGRE is shared by the suite, so the texture is removed again to keep it out of other tests.
    textures.remove(frame);

    u->SetValue(QuorvelTextureUnit::TextureSource, 0, 6);
    // One face out of six is not enough for a cube, so no image counts as active. The connector
    // also stops when a face is missing.
    SetBitmap(unit, QuorvelTextureUnit::CubicTextureFrontBitmap, "/sky/front.jpg");
    EXPECT_TRUE(unit->GetActiveTextureImages().empty());
}

}  // namespace

namespace {

using namespace Quorvel;
using P = Ogre::GpuProgramParameters;

TEST(ShaderParameters, OnlyDeclaredConstantsThatFitTakeValuesAndOnlyValidCodesBind) {
    // Builds by hand the table of constants that OGRE would otherwise get from a program: three
    // constants of four floats, starting at 0, 4 and 8, in a buffer of 12.
    auto named = std::make_shared<Ogre::GpuNamedConstants>();
    size_t floats = 0;
    for (const char* name : {"B", "lightPosition", "tail"}) {
        Ogre::GpuConstantDefinition definition;
        definition.constType = Ogre::GCT_FLOAT4;
        definition.physicalIndex = definition.logicalIndex = floats;
        definition.elementSize = 4;
        definition.arraySize = 1;
        definition.variability = Ogre::GPV_GLOBAL;
        named->map[name] = definition;
        floats += 4;
    }
    // Has to be set before the table is handed over, since OGRE sizes the parameter buffer by it.
    named->floatBufferSize = floats;
    P parameters;
    parameters._setNamedConstants(named);
    // A starting value that nothing else here produces, so a constant that was overwritten can be
    // told from one left alone.
    const float nines[] = {9, 9, 9, 9};
    parameters.setNamedConstant("B", nines, 1, 4);
    parameters.setNamedConstant("tail", nines, 1, 4);

    // Fills the sixteen values with 1 to 16, so the zeros expected for "B" cannot come from the
    // parameter's own values.
    const auto parameter = [](const char* name, int typeCode, int source, int autoCode, int extra) {
        ShaderParameter p;
        p.constant.name = name;
        p.constant.typeCode = typeCode;
        p.value.source = source;
        p.value.autoCode = autoCode;
        p.value.extraInt = extra;
        for (int i = 0; i < 16; ++i) p.value.v[i] = float(i + 1);
        return p;
    };
    const std::vector<ShaderParameter> list = {
        parameter("B", 4, 2, 0, 0),  // auto without a valid code: zeros, no binding
        parameter("lightPosition", 4, 2, FromAutoConstantType(P::ACT_LIGHT_POSITION), 1),
        parameter("tail", 19, 1, 0, 0),  // a matrix does not fit the last four floats
        parameter("undeclared", 4, 1, 0, 0)};
    // The undeclared name is in the list as well and must simply be passed over.
    ApplyShaderParameters(list, parameters);

    const float* values = parameters.getFloatPointer(0);
    EXPECT_EQ(std::vector<float>(values, values + 4), std::vector<float>(4, 0.0f));
    // The floats from 8 on belong to "tail". They must still be nines, since the matrix would have
    // run past the end of the buffer.
    EXPECT_EQ(std::vector<float>(values + 8, values + 12), std::vector<float>(4, 9.0f));
    const auto& bindings = parameters.getAutoConstants();
    // Only the light position had a valid code. Its extra number, 1, has to arrive as the data of
    // the binding.
    ASSERT_EQ(bindings.size(), 1u);
    EXPECT_EQ(bindings[0].paramType, P::ACT_LIGHT_POSITION);
    EXPECT_EQ(bindings[0].data, 1u);
}

}  // namespace
