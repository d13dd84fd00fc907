/*
 * Edits a mesh and a light through three settings pages, turns their settings into text, then
 * saves the scene, opens it and compares the text again. The mesh page is saved explicitly, while
 * the level of detail page and the light page store their edits as they are made and get no save
 * call. Parts of the text are checked before saving, so a lost edit cannot hide behind two equal
 * but unedited scenes.
 */
#include "objectsettings/LightPage.h"
#include "objectsettings/MeshLodPage.h"
#include "objectsettings/MeshPage.h"

#include "MaxSdk/HostSceneFile.h"
#include "ObjectPageTestScene.h"
#include "TestSupport/FileEnvironment.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/WxTestApplication.h"
#include "dialogs/ManualLodDialog.h"
#include "dialogs/SpinnerControl.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <string>

namespace {

using namespace Quorvel;

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

// What the pages edit of a mesh and a light, as text, so two scenes compare by value (materials and
// nodes by name).
std::string Describe(QuorvelObjectSettingsAccessor mesh, QuorvelObjectSettingsAccessor light)
{
    // The two shadow flags are printed side by side, so "10" means the vertex buffer is shadowed
    // and the index buffer is not. The next field is the fast export flag.
    wxString text = mesh.GetMeshName() + "|" + mesh.GetPrimitiveType() + "|" + mesh.GetVertexBufferUsage() + "|" +
                    mesh.GetIndexBufferUsage() + wxString::Format("|%d%d|%d|%d|%d|%d", mesh.GetVertexBufferShadowed(),
                                                                   mesh.GetIndexBufferShadowed(), mesh.GetFastExport(),
                                                                   mesh.GetGenerateTangents(),
                                                                   mesh.GetUseCustomSubmeshes(), mesh.GetLODType());
    std::vector<SubmeshSettings> submeshes;
    mesh.GetSubmeshSettings(submeshes);
    for (const SubmeshSettings& submesh : submeshes) {
        text += "|" + submesh.material.GetName() + ":" + submesh.name;
        // A set reads as source channel, destination index and components in hexadecimal: "
        // 2>0/700" is channel 2 going to index 0 with components 0x700.
        for (const SubmeshSettings::TextureCoordinateSet& set : submesh.textureCoordinateSets)
            text += wxString::Format(" %d>%d/%x", set.sourceChannel, set.destinationIndex, set.components);
    }
    std::vector<LODObject> lods;
    mesh.GetLODObjects(lods);
    // Each level is written as its node name, "@" and the distance, then "#" and the index. The
    // name is used because node pointers differ after reopening.
    for (const LODObject& lod : lods)
        text += "|" + lod.node.GetFullName() + wxString::Format("@%g#%d", lod.distance, lod.index);
    const AColor colour = light.GetLightSpecularColor();
    text += wxString::Format("|%g,%g,%g|%g,%g,%g", colour.r, colour.g, colour.b, light.GetLightAttenuationConstant(),
                             light.GetLightAttenuationLinear(), light.GetLightAttenuationQuadratic());
    return text.utf8_string();
}

// Edits made through the pages, those written at once included, are kept by the host scene file.
TEST(MeshAndLightPagesSceneFile, EditsThroughThePagesSurviveSavingAndReopeningTheScene)
{
    QuorvelTest::ObjectPageTestScene scene;
    // Two mapping channels and two submaterials give the page more than one coordinate set and
    // submesh to edit.
    INode* crate = scene.AddMeshNode("Crate", QuorvelTest::ObjectPageTestScene::MeshWithChannels({1, 2}));
    crate->SetMtl(QuorvelTest::ObjectPageTestScene::MultiMaterial({"Wood", "Metal"}));
    // This node must exist before the level of detail dialog is answered, since the answer finds
    // it by name.
    scene.AddMeshNode("Crate LOD", QuorvelTest::ObjectPageTestScene::GridMesh(1));
    INode* lamp = scene.AddNode("Lamp");

    auto* mesh = new ObjectSettingsDialog_MeshPage(scene.dialog, ObjectAccessor(crate), scene.SettingsOf(crate),
                                                   wxSize(494, 573));
    mesh->LoadSettings();
    mesh->GetMeshNameText()->SetValue("crate");
    mesh->GetPrimitiveTypeChoice()->SetSelection(2);
    mesh->GetVertexBufferUsageChoice()->SetSelection(3);
    mesh->GetIndexBufferShadowBox()->SetValue(false);
    mesh->GetRemoveDuplicatesChoice()->SetSelection(1);
    mesh->GetCustomizeSubmeshesBox()->SetValue(true);
    // SetValue on the box sends no event, so the page is told about the change by hand.
    QuorvelTest::PressButton(mesh, ObjectSettingsDialog_MeshPage::ID_CUSTOMIZE_SUBMESHES, wxEVT_CHECKBOX);
    QuorvelTest::PressButton(mesh, ObjectSettingsDialog_MeshPage::ID_REFRESH);
    // Row 1 is the set from channel 2. Made UVW and moved up, it becomes index 0 with components
    // 700 and pushes channel 1 to index 1 with 300, which is the "2>0/700 1>1/300" expected below.
    mesh->GetTextureCoordinateSetList()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    QuorvelTest::PressButton(mesh, ObjectSettingsDialog_MeshPage::ID_TYPE_UVW);
    QuorvelTest::PressButton(mesh, ObjectSettingsDialog_MeshPage::ID_MOVE_UP);
    // Saved before the next page loads its settings from the same node.
    mesh->SaveSettings();

    auto* lod = new ObjectSettingsDialog_MeshLodPage(scene.dialog, ObjectAccessor(crate), scene.SettingsOf(crate),
                                                     wxSize(494, 573));
    lod->LoadSettings();
    {
        QuorvelTest::ModalDialogAnswer answer([](wxDialog* shown) {
            // The cast is unchecked: the add button must open a ManualLodDialog and nothing else
            // before it.
            auto& dialog = static_cast<ManualLodDialog&>(*shown);
            dialog.object = ObjectAccessor::FromName("Crate LOD");
            dialog.GetDistanceSpinner()->SetValue(120);
            QuorvelTest::PressButton(&dialog, wxID_OK);
        });
        QuorvelTest::PressButton(lod, ObjectSettingsDialog_MeshLodPage::ID_ADD);
    }

    auto* light = new ObjectSettingsDialog_LightPage(scene.dialog, scene.SettingsOf(lamp), wxSize(500, 300));
    light->LoadSettings();
    light->GetSpecularColourPicker()->SetColour(wxColour(255, 51, 0));
    // SetColour is silent too, so the pick is sent straight to the page, carrying the picker's
    // identifier so that the page can tell which control it came from.
    wxColourPickerEvent picked(light->GetSpecularColourPicker(), ObjectSettingsDialog_LightPage::SPECULAR_COLOUR,
                               wxColour(255, 51, 0));
    light->GetEventHandler()->ProcessEvent(picked);
    light->GetQuadraticSpinner()->SetValue(0.0005);
    light->GetQuadraticSpinner()->SendSpinnerEvent();

    const std::string edited = Describe(scene.SettingsOf(crate), scene.SettingsOf(lamp));
    EXPECT_NE(std::string::npos, edited.find("Crate LOD@120#0")) << edited;
    EXPECT_NE(std::string::npos, edited.find("crate|points|staticWriteOnly|static|10|0|")) << edited;
    EXPECT_NE(std::string::npos, edited.find("|Metal: 2>0/700 1>1/300|")) << edited;

    QuorvelTest::TemporaryFolder folder;
    std::string error;
    ASSERT_TRUE(MaxSdk::SaveScene(folder.File("edited.hostscene"), error)) << error;
    ASSERT_TRUE(MaxSdk::OpenScene(folder.File("edited.hostscene"), error)) << error;
    // Both nodes are fetched anew, as the earlier pointers belong to the scene that was replaced.
    INode* reopenedCrate = scene.Host().GetINodeByName("Crate");
    INode* reopenedLamp = scene.Host().GetINodeByName("Lamp");
    ASSERT_NE(nullptr, reopenedCrate);
    ASSERT_NE(nullptr, reopenedLamp);
    EXPECT_EQ(edited, Describe(scene.SettingsOf(reopenedCrate), scene.SettingsOf(reopenedLamp)));
}

}  // namespace
