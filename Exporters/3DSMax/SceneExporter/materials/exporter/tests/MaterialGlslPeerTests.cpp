/*
 * Checks the path of shader parameters from a linked GLSL program to the drawn pixel and to the
 * material editor. The fixture writes the program script and sources to a temporary folder, starts
 * OGRE with a window and loads both programs. One test lists their constants, stores them in a
 * pass, exports the material, parses the script and reads a pixel of the rendered frame. The other
 * drives the shader rollups by window messages and compares the pass's stored parameters after
 * each step. Both rely on the names and defaults in the texts below.
 */
#include <gtest/gtest.h>

#include <Ogre.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "MaterialScriptPeer.h"
#include "MaxSdk/CommonControls.h"
#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/MaterialEditor.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/UserActions.h"
#include "materials/MaterialRollups.h"
#include "export/SceneExportSettings.h"
#include "materials/GpuAutoConstants.h"
#include "materials/MaterialKeywords.h"
#include "materials/MaterialExporter.h"
#include "materials/MaterialExporterHandler.h"
#include "materials/NamedGpuConstants.h"
#include "materials/QuorvelMaterial.h"
#include "materials/QuorvelPass.h"
#include "materials/QuorvelTechnique.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "TestSupport/OgreLogLines.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/WindowedOgre.h"

// GLSL programs compiled and linked by OGRE's OpenGL render system (an X display is needed): their
// named constants list as the shader rollups show them, and a material whose pass names them and
// stores a parameter is exported, read back by OGRE's compiler and drawn with the stored value.
namespace {

using namespace Quorvel;
using P = Ogre::GpuProgramParameters;

// The defaults come back in the tests: B and a as plain values, boneArray as an automatic
// constant, and red for tint. The uniform lights has no default on purpose, to show that such a
// constant is listed as well.
const char* const kProgramScript = R"(vertex_program QuorvelPeerVS glsl
{
    source QuorvelPeer.vert
    default_params
    {
        param_named B float4 1 2 3 4
        param_named a float2 5 6
        param_named_auto boneArray world_matrix_array
    }
}
fragment_program QuorvelPeerFS glsl
{
    source QuorvelPeer.frag
    default_params
    {
        param_named tint float4 1 0 0 1
    }
}
)";

// The prefab plane spans -100 to 100: scaled to clip space it covers the window. Every element of
// every uniform is used, so that the linker keeps them whole (OGRE checks the array sizes GL
// reports), but moves nothing visibly.
const char* const kVertexShader = R"(#version 120
uniform vec4 B;
uniform vec2 a;
uniform vec4 lights[3];
uniform mat4 boneArray[4];
void main()
{
    mat4 rest = boneArray[1] + boneArray[2] + boneArray[3];
    vec4 p = boneArray[0] * gl_Vertex + rest * gl_Vertex * 1e-6;
    vec4 small = (B + vec4(a, 0.0, 0.0) + lights[0] + lights[1] + lights[2]) * 1e-6;
    gl_Position = vec4(p.xy / 50.0 + small.xy, small.z, 1.0);
}
)";

// The output is the uniform alone, without lighting or texture, so a pixel read from the window
// gives the value of tint directly.
const char* const kFragmentShader = R"(#version 120
uniform vec4 tint;
void main()
{
    gl_FragColor = tint;
}
)";

// Keeps the order of the list, so a comparison with the result checks order as well as content.
std::vector<std::string> Names(const std::vector<NamedGpuConstant>& list) {
    std::vector<std::string> names;
    for (const NamedGpuConstant& constant : list) names.push_back(constant.name);
    return names;
}

const NamedGpuConstant& Named(const std::vector<NamedGpuConstant>& list, const std::string& name) {
    // Static, because a reference to it is returned. A missing name is thus reported as a failure
    // while the caller can go on reading an empty constant; otherwise the reference points into
    // the caller's list.
    static const NamedGpuConstant none;
    for (const NamedGpuConstant& constant : list)
        if (constant.name == name) return constant;
    ADD_FAILURE() << name << " is not listed";
    return none;
}

// The pass's program slot names the program and stores a parameter for each listed constant, with
// its default, as the shader rollup does when a program is chosen.
void UseProgram(QuorvelPass& pass, int slot, ParamID enable, ParamID name, const std::string& program,
                const std::vector<NamedGpuConstant>& constants) {
    // The slot selects just the parameter tabs. The caller has to pass the switch and name
    // parameters of the same slot: 0 with the vertex shader, 1 with the pixel shader.
    pass.Block()->SetValue(enable, 0, 1);
    StoreWord(pass.Block(), name, program);
    pass.SyncShaderParameters(constants, {}, ShaderSlotTabs(slot));
}

// The two programs declared by a script in the group "GlslPeer" and loaded.
class MaterialGlslPeer : public ::testing::Test {
protected:
    // The files are written before the folder is added, because the programs are looked up by name
    // directly afterwards.
    void SetUp() override {
        folder.Write("QuorvelPeer.program", kProgramScript);
        folder.Write("QuorvelPeer.vert", kVertexShader);
        folder.Write("QuorvelPeer.frag", kFragmentShader);
        ogre.reset(new QuorvelTest::WindowedOgre);
        problems = std::make_unique<QuorvelTest::OgreLogLines>();
        ogre->AddResourceFolder(folder.Path(), "GlslPeer");
        auto& programs = Ogre::GpuProgramManager::getSingleton();
        vertex = programs.getByName("QuorvelPeerVS", "GlslPeer");
        fragment = programs.getByName("QuorvelPeerFS", "GlslPeer");
        // A fatal failure in SetUp makes the test framework skip the test body but still run
        // TearDown, so the bodies can use both programs without testing them.
        ASSERT_TRUE(vertex && fragment) << "the program script parses";
        for (const Ogre::GpuProgramPtr& program : {vertex, fragment}) {
            program->load();
            EXPECT_TRUE(program->isLoaded()) << program->getName();
            EXPECT_FALSE(program->hasCompileError()) << program->getName();
            EXPECT_TRUE(program->isSupported()) << program->getName();
            EXPECT_TRUE(IsUsableGpuProgram(program, program == vertex ? 0 : 1)) << program->getName();
        }
    }
    // Takes things down in the reverse of SetUp. The program pointers must be released while
    // OGRE's managers still exist, and the log collector goes before OGRE too.
    void TearDown() override {
        vertex.reset();
        fragment.reset();
        problems.reset();
        ogre.reset();
    }

    QuorvelTest::TemporaryFolder folder;
    std::unique_ptr<QuorvelTest::WindowedOgre> ogre;
    std::unique_ptr<QuorvelTest::OgreLogLines> problems;
    Ogre::GpuProgramPtr vertex, fragment;
};

TEST_F(MaterialGlslPeer, ProgramsCompileLinkListTheirConstantsAndDrawTheStoredValues) {

    std::vector<NamedGpuConstant> vertexConstants, fragmentConstants;
    ASSERT_TRUE(ListNamedGpuConstants(vertexConstants, vertex));
    ASSERT_TRUE(ListNamedGpuConstants(fragmentConstants, fragment));
    // B stands before a, as in byte order, where capitals come first. The vector array is split
    // into its elements while the matrix array is listed once, which gives the six entries the
    // other test counts.
    EXPECT_EQ(Names(vertexConstants),
              (std::vector<std::string>{"B", "a", "boneArray", "lights[0]", "lights[1]", "lights[2]"}));
    const NamedGpuConstant& b = Named(vertexConstants, "B");
    EXPECT_EQ(4, b.typeCode);
    // Source 1 marks a plain value; boneArray below has source 2 because its default is automatic.
    EXPECT_EQ(1, b.defaultValue.source);
    // Only the first four numbers are compared, as many as a float4 has.
    EXPECT_EQ((std::vector<float>{1, 2, 3, 4}), std::vector<float>(b.defaultValue.v.begin(), b.defaultValue.v.begin() + 4));
    const NamedGpuConstant& a = Named(vertexConstants, "a");
    EXPECT_EQ(2, a.typeCode);
    EXPECT_EQ(5.0f, a.defaultValue.At(0, 0));
    EXPECT_EQ(6.0f, a.defaultValue.At(0, 1));
    const NamedGpuConstant& bones = Named(vertexConstants, "boneArray");
    EXPECT_EQ(19, bones.typeCode);
    EXPECT_TRUE(bones.arrayFlag);
    EXPECT_EQ(2, bones.defaultValue.source);
    EXPECT_EQ(FromAutoConstantType(P::ACT_WORLD_MATRIX_ARRAY), bones.defaultValue.autoCode);
    for (const char* element : {"lights[0]", "lights[1]", "lights[2]"}) {
        EXPECT_EQ(4, Named(vertexConstants, element).typeCode) << element;
        // The script gives lights no default, yet its elements count as plain values too and not
        // as automatic ones.
        EXPECT_EQ(1, Named(vertexConstants, element).defaultValue.source) << element;
        EXPECT_FALSE(Named(vertexConstants, element).arrayFlag) << element;
    }
    ASSERT_EQ((std::vector<std::string>{"tint"}), Names(fragmentConstants));

    // A plug-in material whose pass feeds both programs, the fragment program's tint set to green.
    MaterialExporterHandlerFactory::RegisterFactories();
    MaxSdk::HeldTargets held;
    auto* material = held.Hold(new QuorvelMaterial());
    material->SetName("GlslPeer");
    auto* technique = new QuorvelTechnique();
    auto* pass = new QuorvelPass();
    technique->SetSubTexmap(0, pass);
    material->SetSubTexmap(0, technique);
    UseProgram(*pass, 0, QuorvelPass::EnableVertexShader, QuorvelPass::VertexShader, "QuorvelPeerVS", vertexConstants);
    UseProgram(*pass, 1, QuorvelPass::EnablePixelShader, QuorvelPass::PixelShader, "QuorvelPeerFS", fragmentConstants);
    // Starts from the listed default and changes just the numbers, so the source stays that of a
    // plain value. The script then has to show 0 1 0 1 in place of the program's 1 0 0 1.
    ShaderParameterValue green = fragmentConstants[0].defaultValue;
    green.v = {0, 1, 0, 1};
    pass->StoreShaderParameterValue("tint", 4, green, ShaderSlotTabs(1));

    QuorvelSceneSettingsAccessor scene(true);
    // With no prefix the block is named GlslPeer, the name the plane asks for below.
    scene.SetMaterialNamePrefix("");
    SceneExportSettings settings;
    settings.materialDirectory = wxString::FromUTF8(folder.Path());
    settings.materialFilePath = wxString::FromUTF8(folder.File("peer.material"));
    MaterialExporter exporter;
    exporter.Export({{nullptr, material}}, scene, settings, 0);
    const std::string script = folder.Read("peer.material");
    EXPECT_NE(script.find("vertex_program_ref QuorvelPeerVS"), std::string::npos) << script;
    EXPECT_NE(script.find("fragment_program_ref QuorvelPeerFS"), std::string::npos) << script;
    EXPECT_NE(script.find("param_named tint float4 0 1 0 1"), std::string::npos) << script;
    // Parsed into the group that holds the programs, so the references in the script can be
    // resolved. The group is kept, since the plane takes its material from it.
    const QuorvelTest::ScriptVerdict verdict = QuorvelTest::ParseMaterialScript(script, "GlslPeer");
    ASSERT_TRUE(verdict.Accepted()) << verdict.Text() << script;

    Ogre::SceneManager* sceneManager = ogre->CreateSceneManager();
    Ogre::Camera* camera = sceneManager->createCamera("PeerCamera");
    // The vertex shader applies no view or projection matrix, so the camera does not affect where
    // the plane is drawn. It still has to face the plane, or OGRE would cull it.
    sceneManager->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(0, 0, 300))->attachObject(camera);
    Ogre::Viewport* viewport = ogre->Window().addViewport(camera);
    // Three outcomes can be told apart at the centre pixel: black means nothing was drawn, red the
    // program's default, green the stored value.
    viewport->setBackgroundColour(Ogre::ColourValue::Black);
    // The corners at 100 are divided by 50 in the shader and land at 2, well outside the clip
    // range of -1 to 1, so the centre pixel is covered.
    Ogre::Entity* plane = sceneManager->createEntity(Ogre::SceneManager::PT_PLANE);
    plane->setMaterialName("GlslPeer", "GlslPeer");
    sceneManager->getRootSceneNode()->attachObject(plane);
    ogre->Root().renderOneFrame();

    std::vector<Ogre::uchar> pixels(4 * ogre->Window().getWidth() * ogre->Window().getHeight());
    Ogre::PixelBox box(ogre->Window().getWidth(), ogre->Window().getHeight(), 1, Ogre::PF_BYTE_RGBA, pixels.data());
    // The same box serves twice, as the region of the window to read and as the memory to fill.
    ogre->Window().copyContentsToMemory(box, box);
    // Offset in bytes of the pixel in the middle, four bytes each. In a window of 640 by 480 this
    // is 4 * (640 * 240 + 320) = 615680.
    const std::size_t centre = 4 * (box.getWidth() * (box.getHeight() / 2) + box.getWidth() / 2);
    EXPECT_EQ((std::vector<int>{0, 255, 0}), (std::vector<int>{pixels[centre], pixels[centre + 1], pixels[centre + 2]}))
        << "the stored tint reaches the linked program";
    EXPECT_EQ(std::vector<std::string>(), problems->GetProblems());

    // The viewport refers to a camera of this test's scene manager, so it is detached before
    // TearDown ends OGRE.
    ogre->Window().removeAllViewports();
}

// Walks one pass through the editor: open it, choose a program, reload it, choose it again, choose
// none, and reopen it with different stored names. After each step the stored parameters must
// agree with the program shown.
TEST_F(MaterialGlslPeer, TheProgramRollupsOfferUsableProgramsAndKeepTheStoredParametersInStep) {
    MaxSdk::SceneFixture scene;
    ASSERT_EQ("", RegisterMaterialRollupResources());
    // Counts the work run under the renderer's lock.
    struct LockingHost : MaterialRollupHost {
        int runs = 0;
        void RollupOpened(ResourcesChangedListener*) override {}
        void RollupClosed(ResourcesChangedListener*) override {}
        // Runs the work at once on the calling thread, so its effects are complete when the click
        // returns.
        void RunLocked(const std::function<void()>& work) override {
            ++runs;
            work();
        }
    } lock;
    SetMaterialRollupHost(&lock);
    MaxSdk::MaterialEditorModel& editor = MaxSdk::MaterialEditor();
    MaxSdk::HeldTargets held;
    auto* pass = held.Hold(new QuorvelPass());
    ASSERT_TRUE(editor.Show(pass));
    IRollupWindow& pages = *editor.Params().GetRollupWindow();
    // Panel 1 belongs to the vertex program and panel 2 to the fragment program; both use the same
    // control number for their list.
    HWND vertexCombo = GetDlgItem(pages.GetPanelDlg(1), 1040);
    HWND fragmentCombo = GetDlgItem(pages.GetPanelDlg(2), 1040);
    const auto texts = [](HWND combo) {
        std::vector<std::string> all;
        for (int i = 0; i < SendMessage(combo, CB_GETCOUNT, 0, 0); ++i) {
            // The message copies the text without being told the size of the buffer, so an entry
            // has to fit in 63 characters and a terminator.
            char text[64] = {};
            SendMessage(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            all.push_back(text);
        }
        return all;
    };
    // Each list offers "None" and the programs of its own kind. The positions are used below: 0 is
    // "None", 1 the program.
    EXPECT_EQ((std::vector<std::string>{"None", "QuorvelPeerVS"}), texts(vertexCombo));
    EXPECT_EQ((std::vector<std::string>{"None", "QuorvelPeerFS"}), texts(fragmentCombo));
    EXPECT_EQ(0, SendMessage(vertexCombo, CB_GETCURSEL, 0, 0));

    const ShaderParameterTabs tabs = ShaderSlotTabs(0);
    ASSERT_TRUE(MaxSdk::PickComboItem(vertexCombo, 1));
    EXPECT_EQ("QuorvelPeerVS", ReadWord(pass->Block(), QuorvelPass::VertexShader));
    ASSERT_EQ(6, pass->Block()->Count(tabs.names)) << "one stored parameter per listed constant";
    ShaderParameterValue b;
    ASSERT_TRUE(pass->ReadShaderParameterValue("B", b, tabs));
    EXPECT_EQ(4.0f, b.At(0, 3)) << "the program's default";

    // A reload keeps what is stored for each constant the program still has.
    b.At(0, 0) = 9.0f;
    pass->StoreShaderParameterValue("B", 4, b, tabs);
    // The difference is compared and not the total, because opening the pages or choosing a
    // program may have run locked work already.
    const int runsBefore = lock.runs;
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(pages.GetPanelDlg(1), 1115)));
    EXPECT_TRUE(vertex->isLoaded());
    EXPECT_EQ(runsBefore + 1, lock.runs) << "the reload ran under the renderer's lock";
    ShaderParameterValue kept;
    ASSERT_TRUE(pass->ReadShaderParameterValue("B", kept, tabs));
    EXPECT_EQ(9.0f, kept.At(0, 0));
    EXPECT_EQ(6, pass->Block()->Count(tabs.names));

    // Choosing the program again replaces the values by its defaults; "None" empties the tabs.
    ASSERT_TRUE(MaxSdk::PickComboItem(vertexCombo, 1));
    ASSERT_TRUE(pass->ReadShaderParameterValue("B", kept, tabs));
    // Back to the default of 1: choosing a program, even the one already chosen, discards the 9
    // that the reload had kept.
    EXPECT_EQ(1.0f, kept.At(0, 0));
    ASSERT_TRUE(MaxSdk::PickComboItem(vertexCombo, 0));
    EXPECT_EQ("", ReadWord(pass->Block(), QuorvelPass::VertexShader));
    EXPECT_EQ(0, pass->Block()->Count(tabs.names));

    // The stored name selects the program of that name ignoring case, never one it only begins.
    const std::pair<const char*, int> shown[] = {{"quorvelpeervs", 1}, {"QuorvelPeer", 0}, {"QuorvelPeerVS2", 0}};
    for (const auto& [stored, item] : shown) {
        StoreWord(pass->Block(), QuorvelPass::VertexShader, stored);
        // The page reads the stored name when it opens, so it is closed and shown again. The
        // window handle from before is then out of date and is fetched anew.
        editor.Close();
        ASSERT_TRUE(editor.Show(pass));
        vertexCombo = GetDlgItem(editor.Params().GetRollupWindow()->GetPanelDlg(1), 1040);
        EXPECT_EQ(item, SendMessage(vertexCombo, CB_GETCURSEL, 0, 0)) << stored;
        // The spelling in the pass stays as stored, also for the lower-case name that selected an
        // entry.
        EXPECT_EQ(stored, ReadWord(pass->Block(), QuorvelPass::VertexShader)) << "showing changes nothing";
    }
    // The editor is closed before the host is unset, and the host is unset before lock, a local
    // object, goes out of scope.
    editor.Close();
    SetMaterialRollupHost(nullptr);
    MaxSdk::UserInterface().Clear();
}

}  // namespace
