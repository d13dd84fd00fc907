/*
 * Reads a material tree through its accessors and checks that the same tree survives a scene file.
 * The accessor tests set parameters on the tree's objects and expect the accessors to show them at
 * once. The file tests turn materials into text with Describe, which walks the parameter blocks
 * recursively, because text can still be compared after the scene that held the objects is gone.
 * BuildFullTreeScene creates the content and returns its text; DescribeOpened makes the matching
 * text from an opened scene. Both must describe the wall's material first and the door's second.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "MaxSdk/HostSceneFile.h"
#include "MaxSdk/SceneFixture.h"
#include "SettingsFixture.h"
#include "TestSupport/TemporaryFolder.h"
#include "materials/MaterialClassTables.h"
#include "materials/QuorvelMaterial.h"
#include "materials/QuorvelRenderTexture.h"
#include "materials/QuorvelTechnique.h"
#include "materials/QuorvelTextureUnit.h"
#include "settings/QuorvelTextureUnitAccessors.h"

namespace {

using namespace Quorvel;

// A host scene with the five material classes in the class directory, as the plug-in registers them.
class MaterialScene : public QuorvelTest::SettingsFixture {
public:
    MaterialScene() {
        // Registering in the constructor makes the classes known before a test body creates or
        // opens a material.
        for (ClassDesc2* desc : MaterialClassDescriptors()) GetClassDirectory().AddClass(desc);
    }
};

// material → technique (slot 0) → pass (slot 0) → texture unit (slot 1) → render texture, and an
// empty technique slot 1 and a disabled technique in slot 2.
struct Tree {
    // The struct has no destructor and does not own these objects. Something else has to keep the
    // material alive, as HeldTargets does in one test and the Wall node in BuildFullTreeScene.
    QuorvelMaterial* material = new QuorvelMaterial();
    QuorvelTechnique* technique = new QuorvelTechnique();
    QuorvelPass* pass = new QuorvelPass();
    QuorvelTextureUnit* unit = new QuorvelTextureUnit();
    QuorvelRenderTexture* renderTexture = new QuorvelRenderTexture();

    Tree() {
        material->SetName("Stone");
        // Wired from the leaf upwards; the slot numbers matter, since the tests look for the unit
        // in pass slot 1 and the technique in material slot 0.
        unit->SetSubTexmap(0, renderTexture);
        pass->SetSubTexmap(1, unit);
        technique->SetSubTexmap(0, pass);
        material->SetSubTexmap(0, technique);
        material->SetSubTexmap(2, new QuorvelTechnique());
        // The arguments after the parameter are time, value and table index: this writes 0 at
        // index 2, and the next line writes 25 at index 0.
        material->Block()->SetValue(QuorvelMaterial::TechniquesEnable, 0, 0, 2);
        material->Block()->SetValue(QuorvelMaterial::TechniquesDistance, 0, 25.0f, 0);
    }
};

TEST(MaterialAccessors, ReadTheTreeThroughEnabledSlots) {
    MaterialScene scene;
    Tree tree;
    MaxSdk::HeldTargets held;
    // Declared after the scene, so the hold is released before the scene is torn down.
    held.Hold(tree.material);
    QuorvelMaterialAccessor material(tree.material);
    EXPECT_EQ(material.GetName(), "Stone");
    EXPECT_TRUE(material.GetExportMaterial());
    EXPECT_TRUE(material.GetReceiveShadows());
    EXPECT_FALSE(material.GetTechniquesAreLODs());
    material.SetUserData("data");
    EXPECT_EQ(material.GetUserData(), "data");

    std::vector<QuorvelMaterialAccessor::TechniqueEntry> techniques;
    material.GetTechniques(techniques);
    // Slot 0 alone is reported: slot 1 is empty and slot 2 is switched off. The distance written
    // at index 0 has to arrive with that technique.
    ASSERT_EQ(techniques.size(), 1u);
    EXPECT_EQ(techniques[0].technique.technique, tree.technique);
    EXPECT_EQ(techniques[0].lodDistance, 25.0f);

    std::vector<QuorvelPassAccessor> passes;
    techniques[0].technique.GetPasses(passes);
    ASSERT_EQ(passes.size(), 1u);
    QuorvelPassAccessor& pass = passes[0];
    // The ambient alpha is a parameter of its own, so it changes without touching the colour's
    // default red of 178 / 255.
    tree.pass->Block()->SetValue(QuorvelPass::AmbientAlpha, 0, 0.25f);
    EXPECT_NEAR(pass.GetAmbient().r, 178 / 255.0f, 1e-6);
    EXPECT_EQ(pass.GetAmbient().a, 0.25f);
    EXPECT_EQ(pass.GetFogColor().a, 1.0f);
    EXPECT_EQ(pass.GetDepthFunction(), "LessEqual");
    EXPECT_EQ(pass.GetMaxLights(), 8);
    EXPECT_TRUE(pass.GetEnablePixelShader());
    pass.SetPixelShader("Lit_PS");
    EXPECT_EQ(pass.GetPixelShader(), "Lit_PS");
    // Reading the parameter directly proves that the setter wrote to the pass and not to a copy
    // inside the accessor.
    EXPECT_EQ(tree.pass->GetWord(QuorvelPass::PixelShader), "Lit_PS");

    std::vector<QuorvelTextureUnitAccessor> units;
    pass.GetTextureUnits(units);
    ASSERT_EQ(units.size(), 1u);
    QuorvelTextureUnitAccessor& unit = units[0];
    EXPECT_EQ(unit.GetColorBlend(), "Modulate");
    EXPECT_EQ(unit.GetTextureCoordinateSet(), 1);
    EXPECT_EQ(unit.GetBorderColor().a, 1.0f);
    EXPECT_EQ(unit.GetRenderTexture().renderTexture, tree.renderTexture);
    EXPECT_EQ(unit.GetRenderTexture().GetWidth(), 512);
    EXPECT_EQ(unit.GetRenderTexture().GetTextureType(), "2D");

    tree.unit->AddFrame("a.png");
    tree.unit->AddFrame("");
    // Frame 1 loses its bitmap altogether. It still has to read as an empty name in its place, or
    // "c.png" would move from position 2 to 1 and the animation would lose a step.
    tree.unit->Block()->SetValue(QuorvelTextureUnit::Frames, 0, static_cast<PBBitmap*>(nullptr), 1);
    tree.unit->AddFrame("c.png");
    std::vector<wxString> frames;
    unit.GetFrames(frames);
    EXPECT_EQ(frames, (std::vector<wxString>{"a.png", "", "c.png"}));

    // The words come back as numeric codes, InverseSawtooth as 4 and Square as 2. The amplitude is
    // the last of the four numbers, so it is 4 here.
    tree.unit->AddWaveformTransformAnimation({"rotate", "InverseSawtooth", 1, 2, 3, 4});
    tree.unit->AddWaveformTransformAnimation({"ScaleV", "Square", 0, 0, 0, 5});
    std::vector<QuorvelTextureUnitAccessor::WaveformTransformAnimation> animations;
    unit.GetWaveformTransformAnimations(animations);
    ASSERT_EQ(animations.size(), 2u);
    EXPECT_EQ(animations[0].transformType, 0);
    EXPECT_EQ(animations[0].waveType, 4);
    EXPECT_EQ(animations[0].amplitude, 4.0f);
    EXPECT_EQ(animations[1].transformType, 3);
    EXPECT_EQ(animations[1].waveType, 2);

    // A Bitmap map in the render texture slot is no render texture.
    tree.unit->SetSubTexmap(0, new BitmapTex("b.png"));
    // The unit accessor was made before the slot changed, so it has to look at the slot anew on
    // each call.
    EXPECT_EQ(unit.GetRenderTexture().renderTexture, nullptr);
}

TEST(MaterialAccessors, RenderTextureNodesAndBackground) {
    MaterialScene scene;
    // Declared after the scene, so it is deleted while the nodes it refers to still exist.
    std::unique_ptr<QuorvelRenderTexture> rt(new QuorvelRenderTexture());
    INode* mirror = scene.AddNode("Mirror");
    scene.Host().SetBackGround(0, Point3(0.1f, 0.2f, 0.3f));
    rt->Block()->SetValue(QuorvelRenderTexture::BackgroundColor, 0, Color(1, 1, 1));
    QuorvelRenderTextureAccessor accessor(rt.get());
    // With the source left at its default, the host's background wins over the white set on the
    // texture. Source 1 switches to the texture's own colour. Alpha is 1 either way.
    EXPECT_EQ(accessor.GetBackgroundColor(), AColor(0.1f, 0.2f, 0.3f, 1.0f));
    rt->Block()->SetValue(QuorvelRenderTexture::BackgroundColorSource, 0, 1);
    EXPECT_EQ(accessor.GetBackgroundColor(), AColor(1, 1, 1, 1));
    EXPECT_EQ(accessor.GetRenderObject().node, nullptr);
    // The object is stored by name and looked up in the scene, so an unset name gives an accessor
    // without a node.
    rt->Block()->SetValue(QuorvelRenderTexture::RenderObject, 0, "Mirror");
    EXPECT_EQ(accessor.GetRenderObject().node, mirror);
    // A null entry keeps its place in the list, so positions match those of the stored table.
    ReferenceTarget* nodes[] = {mirror, nullptr};
    rt->Block()->Append(QuorvelRenderTexture::HiddenObjects, 2, nodes);
    std::vector<ObjectAccessor> hidden;
    accessor.GetHiddenObjects(hidden);
    ASSERT_EQ(hidden.size(), 2u);
    EXPECT_EQ(hidden[0].node, mirror);
    EXPECT_EQ(hidden[1].node, nullptr);
}

TEST(MaterialAccessors, ChangeCodesFollowEachClassesTable) {
    struct Case {
        // A function pointer lets one loop check the static tables of five classes, though the
        // same id means different things in each: id 3 gives 3 for a pass and -1 for a texture
        // unit or technique.
        int (*codes)(int);
        // Several ids may share a code, as pass ids 53 and 59 share 57, and -1 marks an id without
        // one. The codes do not rise with the ids: 97 gives 47 while 95 gives 69.
        int id, code;
    } cases[] = {{QuorvelPassAccessor::GetEnumMaps, 3, 3},          {QuorvelPassAccessor::GetEnumMaps, 7, 3},
                 {QuorvelPassAccessor::GetEnumMaps, 2, 2},          {QuorvelPassAccessor::GetEnumMaps, 23, 20},
                 {QuorvelPassAccessor::GetEnumMaps, 24, 20},        {QuorvelPassAccessor::GetEnumMaps, 36, 32},
                 {QuorvelPassAccessor::GetEnumMaps, 37, 33},        {QuorvelPassAccessor::GetEnumMaps, 97, 47},
                 {QuorvelPassAccessor::GetEnumMaps, 53, 57},        {QuorvelPassAccessor::GetEnumMaps, 59, 57},
                 {QuorvelPassAccessor::GetEnumMaps, 95, 69},        {QuorvelPassAccessor::GetEnumMaps, 96, -1},
                 {QuorvelPassAccessor::GetEnumMaps, 105, -1},       {QuorvelTextureUnitAccessor::GetEnumMaps, 2, 3},
                 {QuorvelTextureUnitAccessor::GetEnumMaps, 64, 2},  {QuorvelTextureUnitAccessor::GetEnumMaps, 40, 39},
                 {QuorvelTextureUnitAccessor::GetEnumMaps, 61, 56}, {QuorvelTextureUnitAccessor::GetEnumMaps, 62, -1},
                 {QuorvelTextureUnitAccessor::GetEnumMaps, 3, -1},  {QuorvelMaterialAccessor::GetEnumMaps, 9, 8},
                 {QuorvelMaterialAccessor::GetEnumMaps, 8, -1},     {QuorvelMaterialAccessor::GetEnumMaps, 7, 7},
                 {QuorvelTechniqueAccessor::GetEnumMaps, 3, -1},    {QuorvelRenderTextureAccessor::GetEnumMaps, 13, 13}};
    for (const Case& c : cases) EXPECT_EQ(c.codes(c.id), c.code) << c.id;
    std::set<int> passCodes;
    // Sweeps the pass ids up to 104 because code 19 is a gap that no listed case could prove; id
    // 105 is already shown above to give -1.
    for (int id = 0; id <= 104; ++id) passCodes.insert(QuorvelPassAccessor::GetEnumMaps(id));
    EXPECT_EQ(passCodes.count(19), 0u);
}

// Every parameter of every object of a tree, by id, type and value, slot by slot.
void Describe(std::ostream& out, ReferenceTarget* target, int depth) {
    std::string indent(depth * 2, ' ');
    auto* map = dynamic_cast<MtlBase*>(target);
    // An empty slot is written out too, so a slot that gains or loses its content changes the
    // text. This must come before the first use of the target.
    if (!target) {
        out << "none\n";
        return;
    }
    out << "class " << target->ClassID().PartA() << " " << (map ? map->GetName().data() : "") << "\n";
    // A bitmap is described by file and channel alone, and its parameter block is not visited.
    if (auto* bitmap = dynamic_cast<BitmapTex*>(target)) {
        out << indent << "file " << bitmap->GetMapName() << " channel " << bitmap->GetMapChannel() << "\n";
        return;
    }
    IParamBlock2* block = target->GetParamBlockByID(0);
    // The depth limit ends the recursion should a reference lead back to an object further up.
    // Tree itself needs only depth 4: technique 1, pass 2, unit 3, render texture 4.
    if (!block || depth > 6) return;
    for (const ParamDef& def : block->GetDesc()->paramdefs) {
        // A single value is treated as a table of one, so both kinds share the loop; an empty
        // table writes nothing.
        int count = IsTabType(def.type) ? block->Count(def.ID) : 1;
        for (int i = 0; i < count; ++i) {
            out << indent << def.ID << "/" << def.type << "[" << i << "] ";
            PB2Value v;
            block->GetPB2Value(def.ID, i, v);
            switch (ElementType(def.type)) {
                // The quotes keep an empty string visible and show spaces at its ends.
                case TYPE_STRING: out << '"' << v.s << "\"\n"; break;
                case TYPE_INT:
                case TYPE_BOOL: out << v.i << "\n"; break;
                case TYPE_FLOAT: out << v.f << "\n"; break;
                case TYPE_RGBA: out << v.p.x << " " << v.p.y << " " << v.p.z << "\n"; break;
                case TYPE_POINT4: out << v.p4.x << " " << v.p4.y << " " << v.p4.z << " " << v.p4.w << "\n"; break;
                case TYPE_MATRIX3:
                    for (int r = 0; r < 4; ++r) out << v.m.GetRow(r).x << " " << v.m.GetRow(r).y << " " << v.m.GetRow(r).z << " ";
                    out << "\n";
                    break;
                case TYPE_BITMAP: out << (v.bm ? v.bm->bi.Name() : "-") << "\n"; break;
                // Nodes are written by name, since their addresses differ between the saved and
                // the opened scene.
                case TYPE_INODE: out << (v.r ? static_cast<INode*>(v.r)->GetName() : "-") << "\n"; break;
                case TYPE_MTL:
                case TYPE_TEXMAP:
                // Nested objects are described in place, one level deeper; null ones come out as
                // "none".
                case TYPE_REFTARG: Describe(out, v.r, depth + 1); break;
                // A type without a case leaves a mark but no value, so the comparison then covers
                // just the number of its entries.
                default: out << "?\n";
            }
        }
    }
}

std::string Described(Mtl* material) {
    std::ostringstream out;
    Describe(out, material, 0);
    return out.str();
}

// The sample's scene: a wall with a full tree and a view/render material, a door with a slave of it,
// a Bitmap map in a technique slot, a frame, a waveform entry, a program parameter and a camera.
std::string BuildFullTreeScene(QuorvelTest::SettingsFixture& scene) {
    Tree tree;
    INode* node = scene.AddNode("Wall");
    // The node takes hold of the material here, which lets the local Tree go out of scope at the
    // end.
    node->SetMtl(tree.material);
    tree.material->SetSubMtl(0, new StandInMtl("Viewport"));
    tree.material->Block()->SetValue(QuorvelMaterial::Notes, 0, "notes");
    QuorvelMaterial* slave = new QuorvelMaterial(tree.material);
    slave->SetName("Slave");
    scene.AddNode("Door")->SetMtl(slave);
    // Routed into a technique of its own; the dropped map stays the caller's.
    BitmapTex dropped("/maps/wall.png", 3);
    // The dropped bitmap is a local that dies on return, so the material must not keep a pointer
    // to it.
    tree.material->SetSubTexmap(5, &dropped);
    // The routed maps' host names count up through the session: give them names of their own.
    Texmap* baked = tree.material->GetSubTexmap(5);
    // Describe writes map names, so a counted name would make the text depend on which tests ran
    // earlier. The chain is technique, pass in slot 0, unit in slot 0.
    baked->SetName("Baked");
    baked->GetSubTexmap(0)->SetName("Baked pass");
    baked->GetSubTexmap(0)->GetSubTexmap(0)->SetName("Baked unit");
    tree.unit->AddFrame("/maps/frame1.png");
    tree.unit->AddWaveformTransformAnimation({"ScrollV", "Triangle", 0.5f, 1, 0, 2});
    NamedGpuConstant constant{"worldViewProj", 19, ShaderParameterValue(), false};
    constant.defaultValue.v[5] = 3.5f;
    tree.pass->SyncShaderParameters({constant}, {}, ShaderSlotTabs(0));
    ReferenceTarget* camera = scene.AddNode("Camera");
    tree.renderTexture->Block()->SetValue(QuorvelRenderTexture::Camera, 0, camera);
    tree.renderTexture->Block()->Append(QuorvelRenderTexture::HiddenObjects, 1, &camera);
    // The text is taken while the scene lives; callers compare it after that scene has been
    // destroyed.
    return Described(tree.material) + Described(slave);
}

// What the opened scene's two materials hold, and that the door is the wall's slave.
std::string DescribeOpened(Interface& host) {
    // The names are those BuildFullTreeScene gives its nodes; change them in both places together.
    Mtl* wall = host.GetINodeByName("Wall")->GetMtl();
    Mtl* door = host.GetINodeByName("Door")->GetMtl();
    EXPECT_NE(AsQuorvelMaterial(wall), nullptr);
    // Compares addresses, because text alone could not tell the wall's own material from an equal
    // copy.
    EXPECT_EQ(AsQuorvelMaterial(door)->GetMasterMaterial(), wall);
    return Described(wall) + Described(door);
}

TEST(MaterialAccessors, AFullTreeSurvivesSaveAndReopenWithEverySlot) {
    QuorvelTest::TemporaryFolder folder;
    const std::string path = folder.File("materials.xml");
    std::string before;
    {
        // The inner scope destroys the first scene before the file is opened, so nothing in the
        // second can come from objects still in memory.
        MaterialScene scene;
        before = BuildFullTreeScene(scene);
        std::string error;
        ASSERT_TRUE(MaxSdk::SaveScene(path, error)) << error;
    }
    MaterialScene scene;
    std::string error;
    ASSERT_TRUE(MaxSdk::OpenScene(path, error)) << error;
    EXPECT_EQ(DescribeOpened(scene.Host()), before);
}

// The sample in samples/ holds exactly that scene.
TEST(MaterialAccessors, TheSampleHoldsAFullTree) {
    std::string data = QUORVEL_TEST_DATA_DIR;
    // Cuts the data folder at its last "/Exporters/" to reach the root: "/src/Exporters/x" leads
    // to "/src/samples/SampleMaterials.hostscene".
    const std::string sample = data.substr(0, data.rfind("/Exporters/")) + "/samples/SampleMaterials.hostscene";
    std::string expected;
    {
        MaterialScene scene;
        // The sample file is compared with what this builds now, so a change to BuildFullTreeScene
        // needs the sample saved again.
        expected = BuildFullTreeScene(scene);
    }
    MaterialScene scene;
    std::string error;
    ASSERT_TRUE(MaxSdk::OpenScene(sample, error)) << error;
    EXPECT_EQ(DescribeOpened(scene.Host()), expected);
}

}  // namespace
