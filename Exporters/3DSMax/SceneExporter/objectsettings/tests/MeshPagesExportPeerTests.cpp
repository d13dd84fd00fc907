/*
 * Drives the mesh page and the level-of-detail page of the settings dialog as a user would,
 * exports the node and reads the mesh back through OGRE. The pages save into the node's settings,
 * Export turns the node into mesh files with a fresh exporter context, and the final checks look
 * at the mesh OGRE read, not at the exporter's own data. Both pages must have saved before Export
 * runs, because the settings are the one link between the dialog and the export.
 */
#include "objectsettings/MeshLodPage.h"
#include "objectsettings/MeshPage.h"

#include "MeshFilePeers.h"
#include "ObjectPageTestScene.h"
#include "TestSupport/FileEnvironment.h"
#include "TestSupport/WxTestApplication.h"
#include "dialogs/ManualLodDialog.h"
#include "dialogs/SpinnerControl.h"
#include "export/DetectableObjectType.h"
#include "export/ExportableObject.h"
#include "export/QuorvelSceneExporterContext.h"
#include "export/SceneExportSettings.h"
#include "export/SceneSettingsType.h"

#include <OgreSubMesh.h>
#include <OgreVertexIndexData.h>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>

#include <memory>

namespace {

using namespace Quorvel;
using ExportedMeshPage = ObjectSettingsDialog_MeshPage;

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

// A mesh edited through its pages, exported, and read back by OGRE's serializers.
class MeshPagesExport : public QuorvelTest::MeshFilePeerTest {
protected:
    MeshPagesExport()
    {
        DetectableObjectType::RegisterTypes();
        SceneSettingsType::RegisterTypes();
        sceneSettings.SetExportMeshes(true);
        // Both the binary and the text form are written, so that the test's
        // ExpectWrittenFormsAgree call has the two to compare.
        sceneSettings.SetExportBinaryMeshes(true);
        sceneSettings.SetExportTextMeshes(true);
        // Export queues the mesh itself and then calls ExportMeshes, so writing on the spot stays
        // off.
        sceneSettings.SetExportMeshesImmediately(false);
        sceneSettings.SetMeshAndSkeletonNamePrefix("");
        exportSettings.meshDirectory = wxString::FromUTF8(folder.Path());
        exportSettings.scaleFactor = 1.0f;
    }
    // The queued entry in the context points at meshFile, which is declared after context and
    // would be destroyed before it. Resetting here ends the context while that string and the
    // settings still exist.
    ~MeshPagesExport() override { context.reset(); }

    // Exports the node's mesh, its levels of detail with it.
    void Export(INode* node)
    {
        context = std::make_unique<QuorvelSceneExporterContext>(nullptr, sceneSettings, exportSettings, 0);
        ExportableObjectPtr root(new ExportableObject);
        // The whole scene is built from an empty accessor first. The lookup on the next line is
        // dereferenced without a null check, so node has to be part of that tree.
        root->Build(ObjectAccessor(), *context);
        ExportableObject& object = *context->FindExportableObject(ObjectAccessor(node));
        QuorvelSceneExporterContext::LodGeometries lods;
        GeometryStateBase* geometry = context->GetOrCreateGeometry(object, nullptr, &lods, nullptr);
        // A failed ASSERT returns from Export alone, not from the test that called it. The caller
        // therefore still has to check the mesh it reads back.
        ASSERT_NE(nullptr, geometry);
        // The entry keeps the addresses of object and meshFile, so both must stay valid through
        // ExportMeshes; that is why meshFile is a member. Names are assigned after queuing and
        // before writing.
        context->meshes.push_back({&object, geometry, lods, &meshFile});
        context->AssignMeshNames();
        context->ExportMeshes();
        EXPECT_TRUE(context->unwrittenFiles.empty());
    }

    QuorvelTest::ObjectPageTestScene scene;
    QuorvelSceneSettingsAccessor sceneSettings{true};
    SceneExportSettings exportSettings;
    std::unique_ptr<QuorvelSceneExporterContext> context;
    wxString meshFile;
};

TEST_F(MeshPagesExport, OgreReadsTheEditedTextureCoordinateSetsAndManualLevels)
{
    INode* crate = scene.AddMeshNode("Crate", QuorvelTest::ObjectPageTestScene::MeshWithChannels({1, 2}));
    crate->SetMtl(QuorvelTest::ObjectPageTestScene::MultiMaterial({"Wood"}));
    scene.AddMeshNode("CrateFar", QuorvelTest::ObjectPageTestScene::GridMesh(1));

    // Channel 2 alone, with three components.
    auto* mesh = new ExportedMeshPage(scene.dialog, ObjectAccessor(crate), scene.SettingsOf(crate), wxSize(494, 573));
    mesh->LoadSettings();
    // Entry 3 is the one stored as "staticWriteOnly", which is checked after both pages have
    // saved.
    mesh->GetVertexBufferUsageChoice()->SetSelection(3);
    // SetValue changes a wxWidgets check box without raising its event, so the event is sent
    // separately for the page to react. The manual radio button below needs the same pair of
    // steps.
    mesh->GetCustomizeSubmeshesBox()->SetValue(true);
    QuorvelTest::PressButton(mesh, ExportedMeshPage::ID_CUSTOMIZE_SUBMESHES, wxEVT_CHECKBOX);
    QuorvelTest::PressButton(mesh, ExportedMeshPage::ID_REFRESH);
    mesh->GetTextureCoordinateSetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    QuorvelTest::PressButton(mesh, ExportedMeshPage::ID_REMOVE);
    // No row is selected again after the removal, so this press relies on the page leaving channel
    // 2 as the set being edited.
    QuorvelTest::PressButton(mesh, ExportedMeshPage::ID_TYPE_UVW);
    mesh->SaveSettings();

    auto* lod = new ObjectSettingsDialog_MeshLodPage(scene.dialog, ObjectAccessor(crate), scene.SettingsOf(crate),
                                                     wxSize(494, 573));
    lod->LoadSettings();
    lod->GetManualButton()->SetValue(true);
    QuorvelTest::PressButton(lod, ObjectSettingsDialog_MeshLodPage::ID_MANUAL, wxEVT_RADIOBUTTON);
    {
        // The answer must be in place before Add is pressed, because a modal dialog holds the
        // caller until it is ended. The block limits it to this one dialog.
        QuorvelTest::ModalDialogAnswer answer([](wxDialog* shown) {
            auto& dialog = static_cast<ManualLodDialog&>(*shown);
            dialog.object = ObjectAccessor::FromName("CrateFar");
            dialog.GetDistanceSpinner()->SetValue(150);
            QuorvelTest::PressButton(&dialog, wxID_OK);
        });
        QuorvelTest::PressButton(lod, ObjectSettingsDialog_MeshLodPage::ID_ADD);
    }
    lod->SaveSettings();
    EXPECT_EQ("staticWriteOnly", scene.SettingsOf(crate).GetVertexBufferUsage());

    Export(crate);
    Ogre::MeshPtr read = ExpectWrittenFormsAgree("Crate");
    ASSERT_TRUE(read);
    ASSERT_EQ(1u, read->getNumSubMeshes());
    const Ogre::SubMesh* submesh = read->getSubMesh(0);
    // An OGRE submesh either uses the mesh's shared vertices or owns its vertex data, so the
    // declaration is taken from whichever applies.
    const Ogre::VertexData* vertices = submesh->useSharedVertices ? read->sharedVertexData : submesh->vertexData;
    ASSERT_NE(nullptr, vertices);
    // Each texture coordinate set is an element of its own in the declaration. Of the two channels
    // one was removed, so one element must remain, with three floats for UVW.
    int sets = 0;
    for (const Ogre::VertexElement& element : vertices->vertexDeclaration->getElements()) {
        if (element.getSemantic() != Ogre::VES_TEXTURE_COORDINATES)
            continue;
        ++sets;
        EXPECT_EQ(Ogre::VET_FLOAT3, element.getType());
    }
    EXPECT_EQ(1, sets);
    // OGRE counts the full-detail mesh as level 0, so one manual level makes two and sits at index
    // 1. Its userValue is the distance as entered, 150, before any conversion by the
    // level-of-detail strategy.
    ASSERT_EQ(2u, read->getNumLodLevels());
    EXPECT_FLOAT_EQ(150.0f, read->getLodLevel(1).userValue);
    EXPECT_EQ("CrateFar.mesh", read->getLodLevel(1).manualName);
}

}  // namespace
