/*
 * Exercises the plug-in's script functions in a session inside the test process, by two routes.
 * Call passes the text form "Name=argument" and compares the printed answer, while _dispatch_fn
 * takes a function id with typed parameters and yields the object itself, so identity and class
 * can be checked. Start comes first in each test, and OpenSample follows where nodes or materials
 * are looked up by name. What a call changed is then read back from the scene, the session's
 * folder or the host's list of activated textures.
 */
#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

#include "MaxSdk/FunctionPublishing.h"
#include "MaxSdk/Mtl.h"
#include "PluginSession.h"
#include "TestSupport/TemporaryFolder.h"

// The script functions as the host program's --call reaches them.
namespace {

class ScriptFunctionTest : public PluginTest::PluginSessionTest {
protected:
    // The hidden node the scene settings live on, or null.
    static INode* SettingsNode() { return GetCOREInterface()->GetINodeByName("QuorvelSceneSettings01"); }
    // Looked up afresh at each use and not cached, so a test asks for it only after Start.
    FPInterface* Functions() { return GetCOREInterface(Interface_ID(0x3d4850e1, 0x0e9b648c)); }
    // Calls the function of the id with the parameters and gives the reference it answers.
    ReferenceTarget* CallForReference(FunctionID id, FPParams* parameters = nullptr) {
        FPValue result;
        // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and this
        // function has to return one.
        EXPECT_EQ(FPS_OK, Functions()->_dispatch_fn(id, 0, result, parameters));
        EXPECT_EQ(TYPE_REFTARG, result.type);
        return result.r;
    }
};

TEST_F(ScriptFunctionTest, TheInterfaceDeclaresItsNineFunctionsInOrder) {
    Start();
    ASSERT_NE(nullptr, Functions());
    FPInterfaceDesc* desc = Functions()->GetDesc();
    EXPECT_STREQ("Functions", desc->internal_name);
    EXPECT_EQ(FP_CORE, desc->flags);
    const char* const names[] = {"GetSceneSettings", "GetObjectSettingsByNode", "GetObjectSettingsByName",
                                 "CreateNodeAnimation", "CreateMeshAnimation", "EnableDetailedLogging",
                                 "EnableQuorvelMaterialMessages", "GetVersion", "ActivateViewRenderMaterial"};
    // ASSERT, because the loop below indexes up to 8.
    ASSERT_EQ(9u, desc->functions.size());
    for (int i = 0; i < 9; ++i) {
        // An id equals its position, which the literal ids in the other tests rely on: 3 is
        // CreateNodeAnimation, 8 is ActivateViewRenderMaterial.
        EXPECT_EQ(i, desc->functions[i].ID);
        EXPECT_STREQ(names[i], desc->functions[i].internal_name);
    }
    EXPECT_EQ(TYPE_INODE, desc->functions[1].params.at(0).type);
    EXPECT_EQ(TYPE_MTL, desc->functions[8].params.at(0).type);
    FPValue result;
    // The ids just outside 0 to 8 are refused by the status, with no parameters needed.
    EXPECT_EQ(FPS_NO_SUCH_FUNCTION, Functions()->_dispatch_fn(9, 0, result, nullptr));
    EXPECT_EQ(FPS_NO_SUCH_FUNCTION, Functions()->_dispatch_fn(-1, 0, result, nullptr));
}

TEST_F(ScriptFunctionTest, SettingsObjectsAreFoundOrMadeAndAWrongNameMakesNothing) {
    Start();
    OpenSample();
    EXPECT_EQ("2.3.6", Call("GetVersion"));
    // Has to come before the first successful lookup, as that one creates the settings node whose
    // absence is checked here.
    EXPECT_EQ("null", Call("GetObjectSettingsByName=Nobody"));
    EXPECT_EQ(nullptr, SettingsNode());

    EXPECT_EQ("Quorvel Object Settings", Call("GetObjectSettingsByName=Ground"));
    ASSERT_NE(nullptr, SettingsNode());
    // Asking twice gives the same object, the one the hidden node refers to.
    ReferenceTarget* scene = CallForReference(0);
    EXPECT_EQ(scene, CallForReference(0));
    EXPECT_EQ(scene, SettingsNode()->GetObjectRef());
    FPParams ground;
    ground.params.emplace_back();
    ground.params[0].type = TYPE_INODE;
    ground.params[0].n = GetCOREInterface()->GetINodeByName("Ground");
    ReferenceTarget* settings = CallForReference(1, &ground);
    EXPECT_EQ(settings, CallForReference(1, &ground));
    EXPECT_EQ("Quorvel Object Settings", Call("GetObjectSettingsByNode=Strip"));

    // Unlike the settings, each call makes a new object. The test attaches none of them to a node
    // and deletes all three itself.
    ReferenceTarget* first = CallForReference(3);
    ReferenceTarget* second = CallForReference(3);
    ASSERT_NE(nullptr, first);
    EXPECT_NE(first, second);
    EXPECT_EQ(Class_ID(0x18f17d88, 0x59912178), first->ClassID());
    ReferenceTarget* meshAnimation = CallForReference(4);
    EXPECT_EQ(Class_ID(0x2e7a1e5d, 0x6ba242fc), meshAnimation->ClassID());
    for (ReferenceTarget* made : {first, second, meshAnimation}) made->DeleteMe();
}

TEST_F(ScriptFunctionTest, DetailedLoggingIsSwitchedAndStored) {
    Start();
    EXPECT_EQ("", Call("EnableDetailedLogging=true"));
    const std::string file = folder.File("QuorvelSceneExporterGlobalSettings.xml");
    // The file is read while the session still runs, so the switch has to be stored at once and
    // not at shutdown.
    EXPECT_NE(std::string::npos, QuorvelTest::ReadFile(file).find("<logging>detailed</logging>"))
        << QuorvelTest::ReadFile(file);
    EXPECT_EQ(0, access(folder.File("QuorvelSceneExporterDebug.log").c_str(), F_OK));
    EXPECT_EQ("", Call("EnableDetailedLogging=false"));
    EXPECT_EQ(std::string::npos, QuorvelTest::ReadFile(file).find("detailed")) << QuorvelTest::ReadFile(file);
    EXPECT_EQ("", Call("EnableQuorvelMaterialMessages=false"));
}

TEST_F(ScriptFunctionTest, OnlyAPluginMaterialShowsItsViewMaterial) {
    Start();
    OpenSample();
    auto* plugin = static_cast<Mtl*>(GetClassDirectory().CreateInstance(MATERIAL_CLASS_ID, Class_ID(0x37308ed8, 0x4d6eb329)));
    ASSERT_NE(nullptr, plugin);
    plugin->SetName("Plugin");
    // The node Ground now carries the plug-in material, yet "Ground" below activates nothing: the
    // argument names a material, not a node.
    GetCOREInterface()->GetINodeByName("Ground")->SetMtl(plugin);
    // A plain material is left alone, as is an empty active slot.
    EXPECT_EQ("", Call("ActivateViewRenderMaterial=Ground"));
    GetCOREInterface7()->SetActiveMtlSlot(-1);
    FPValue result;
    FPParams none;
    none.params.emplace_back();
    EXPECT_EQ(FPS_OK, Functions()->_dispatch_fn(8, 0, result, &none));
    EXPECT_TRUE(GetCOREInterface()->ActivatedTextures().empty());

    EXPECT_EQ("", Call("ActivateViewRenderMaterial=Plugin"));
    // The list grows with each activation and is not cleared in between: 0 entries, then 1, then 2
    // after the call through the slot.
    ASSERT_EQ(1u, GetCOREInterface()->ActivatedTextures().size());
    const Interface::ActivatedTexture& shown = GetCOREInterface()->ActivatedTextures()[0];
    EXPECT_EQ(plugin, shown.parent);
    EXPECT_EQ(0, shown.subIndex);
    EXPECT_EQ(plugin->GetActiveTexmap(), shown.map);
    EXPECT_EQ(plugin->GetSubMtl(0), shown.map);
    // Null asks the Material Editor's active slot.
    GetCOREInterface7()->SetActiveMtlSlot(2);
    GetCOREInterface()->PutMtlToMtlEditor(plugin, 2);
    EXPECT_EQ(FPS_OK, Functions()->_dispatch_fn(8, 0, result, &none));
    EXPECT_EQ(2u, GetCOREInterface()->ActivatedTextures().size());
    // The fixture does not restore the active slot, so the test leaves it at 0 for those that
    // follow in the same process.
    GetCOREInterface7()->SetActiveMtlSlot(0);
}

}  // namespace
