/*
 * Runs the export actions by number through the plug-in's dispatcher and judges them by the script
 * they write and the prompts they raise. The fixture answers the file prompt with a fixed path in
 * a temporary folder and records message boxes, so no run waits for a user. Each test then reads
 * the script back as text and looks for whole material lines. An export leaves its finished
 * progress dialog open, so the fixture also closes that between runs and at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MaterialConversionSuite.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Mtl.h"
#include "MaxSdk/Object.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/StdMat.h"
#include "TestSupport/FileEnvironment.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/WxTestApplication.h"
#include "UserPrompts/UserPrompts.h"
#include "dialogs/ProgressDialog.h"
#include "materials/QuorvelMaterial.h"
#include "materials/QuorvelPass.h"
#include "materials/QuorvelTechnique.h"
#include "plugin/QuorvelGlobalActions.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

// The three material exports of the plug-in's actions: the scene's materials, the current material
// library and the Material Editor's active slot, each into the script the user names.
namespace {

using namespace Quorvel;
using namespace QuorvelTest;

QUORVEL_FILE_ENVIRONMENT(new WxTestApplication);

// These numbers go straight to _dispatch_fn, so they have to match the ids under which the actions
// are published.
enum ActionId { ExportSceneMaterials = 2, ExportSelectedMaterialEditorMaterial = 3, ExportCurrentMaterialLibrary = 4 };

class MaterialExportActions : public MaterialConversionSuite {
protected:
    MaterialExportActions()
    {
        // With parent names on, a sub-material is written as "Arm/Skin" and not as "Skin", which
        // the scene test relies on.
        QuorvelSceneSettingsAccessor(true).SetIncludeParentMaterialName(true);
        // Each export gets the same file name, so a later script replaces the earlier one and has
        // to be read again after each run.
        FilePrompt::SetHandler([this](const FilePrompt::Request&) {
            ++choices;
            return FilePrompt::Answer{wxID_OK, folder.File("chosen.material")};
        });
        MessagePrompt::SetHandler([this](const MessagePrompt::Request& request) {
            boxes.push_back(request.caption.utf8_string() + " | " + request.text.utf8_string());
            return wxOK;
        });
    }
    ~MaterialExportActions() override
    {
        // Both handlers capture this fixture, so they are taken out before it goes away.
        FilePrompt::SetHandler({});
        MessagePrompt::SetHandler({});
        // The library is emptied here, in the destructor's body, because the materials it points
        // to are released only afterwards, when the member that holds them is destroyed.
        GetCOREInterface()->GetMaterialLibrary().Clear();
        CloseProgress();
    }
    static void Run(FunctionID id)
    {
        FPValue result;
        EXPECT_EQ(FPS_OK, QuorvelGlobalActions::GetInstance()._dispatch_fn(id, 0, result, nullptr));
    }
    static void CloseProgress()
    {
        // With no dialog open only the pending events are run, so the destructor can call this
        // after a test that never started an export.
        if (ProgressDialog::activeDialog)
            PressButton(ProgressDialog::activeDialog, wxID_OK);
        WxTestApplication::DispatchPending();
    }
    // A material that the test owns (a library holds no references).
    template <class T>
    T* Owned(T* material, const char* name)
    {
        material->SetName(name);
        return owned.Hold(material);
    }
    std::string Chosen() { return folder.Read("chosen.material"); }
    static bool Names(const std::string& script, const char* material)
    {
        // The line end is part of the search, so "Arm" is not found in "material Arm/Skin". Either
        // kind of line end is accepted.
        return script.find(std::string("material ") + material + "\n") != std::string::npos ||
               script.find(std::string("material ") + material + "\r") != std::string::npos;
    }

    TemporaryFolder folder;
    // Declared before the scene and therefore destroyed after it, so the held materials outlive
    // the scene.
    MaxSdk::HeldTargets owned;
    MaxSdk::SceneFixture scene;
    int choices = 0;
    std::vector<std::string> boxes;
};

TEST_F(MaterialExportActions, TheScenesMaterialsAndTheLibraryExportTheirLists)
{
    auto* brick = new StdMat();
    brick->SetName("Brick");
    auto* arm = new MultiMtl();
    arm->SetName("Arm");
    // The multi-material has a single slot, and the script is expected to name the material in
    // that slot under its parent.
    arm->SetNumSubMtls(1);
    auto* skin = new StdMat();
    skin->SetName("Skin");
    arm->SetSubMtl(0, skin);
    scene.AddNode("Wall", new BoxObject())->SetMtl(brick);
    scene.AddNode("Strip", new BoxObject())->SetMtl(arm);
    Run(ExportSceneMaterials);
    EXPECT_EQ(1, choices);
    std::string script = Chosen();
    EXPECT_TRUE(Names(script, "Brick")) << script;
    EXPECT_TRUE(Names(script, "Arm/Skin")) << script;
    ASSERT_NE(nullptr, ProgressDialog::activeDialog);
    EXPECT_EQ("Quorvel Material Exporter", ProgressDialog::activeDialog->GetTitle());
    EXPECT_TRUE(ProgressDialog::activeDialog->IsFinished());
    // Closes the first export's dialog, so that the library export starts without one.
    CloseProgress();

    // A library may hold maps beside its materials: only the materials are written.
    MtlBaseLib& library = GetCOREInterface()->GetMaterialLibrary();
    library.Add(Owned(new BitmapTex("checker.png"), "Checker"));
    library.Add(Owned(new StdMat(), "Glass"));
    Run(ExportCurrentMaterialLibrary);
    script = Chosen();
    EXPECT_TRUE(Names(script, "Glass")) << script;
    // Brick hangs on a scene node and is not in the library. Finding it here would mean that the
    // scene's list was written, or that the old script was still there.
    EXPECT_FALSE(Names(script, "Brick")) << script;
    EXPECT_EQ(std::string::npos, script.find("NoMaterial")) << "the map is no empty slot: " << script;
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MaterialExportActions, TheEditorsSlotExportsItsMaterialEvenOneSetNotToExport)
{
    auto* plugin = new QuorvelMaterial();
    plugin->SetName("Hidden");
    auto* technique = new QuorvelTechnique();
    // The material gets a technique and the technique a pass, each in slot 0, before the
    // material's export flag is set to 0.
    technique->SetSubTexmap(0, new QuorvelPass());
    plugin->SetSubTexmap(0, technique);
    plugin->Block()->SetValue(QuorvelMaterial::ExportMaterial, 0, 0);
    Interface7* host = GetCOREInterface7();
    // A slot other than the first shows that the export follows the active slot.
    host->PutMtlToMtlEditor(plugin, 5);
    host->SetActiveMtlSlot(5);
    Run(ExportSelectedMaterialEditorMaterial);
    EXPECT_TRUE(Names(Chosen(), "Hidden")) << Chosen();
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MaterialExportActions, AnEditorSlotWithoutAMaterialIsToldAndNothingIsChosen)
{
    const std::string box = "Quorvel Material Export Error | No material is currently selected.\n\n"
                            "Try opening the Material Editor window and selecting a material.";
    Interface7* host = GetCOREInterface7();
    host->PutMtlToMtlEditor(nullptr, 0);
    host->PutMtlToMtlEditor(new BitmapTex("checker.png"), 1);
    // The three cases are no active slot (-1), an empty slot (0) and a slot that holds a map
    // instead of a material (1).
    for (int slot : {-1, 0, 1}) {
        SCOPED_TRACE(slot);
        host->SetActiveMtlSlot(slot);
        // Emptied in each round, so that the comparison below demands exactly one box per slot.
        boxes.clear();
        Run(ExportSelectedMaterialEditorMaterial);
        EXPECT_EQ(std::vector<std::string>{box}, boxes);
    }
    // The slot is checked before the file prompt and the progress dialog, so neither has appeared
    // after all three rounds.
    EXPECT_EQ(0, choices);
    EXPECT_EQ(nullptr, ProgressDialog::activeDialog);
}

}  // namespace
