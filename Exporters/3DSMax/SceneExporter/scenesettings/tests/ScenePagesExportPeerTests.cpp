/*
 * Checks that choices made on the settings pages reach the exported files. A page is loaded over
 * the shared settings accessor, its controls are changed and it is saved; the export then runs
 * from that same accessor into the temporary folder. One test reads the scene file back through
 * the scene loader, the other reads the mesh files through OGRE and its XML converter. Pages must
 * be saved before the export, since the exporter is handed the settings and not the pages.
 */
#include "scenesettings/SceneSettingsDialog_GeneralPage.h"
#include "scenesettings/SceneSettingsDialog_MeshesPage.h"
#include "scenesettings/SceneSettingsDialog_OgrePage.h"

#include "MeshFilePeers.h"
#include "ScenePageFixture.h"
#include "SceneLoader/QuorvelScene.h"
#include "dialogs/ApplicationControls.h"
#include "dialogs/SpinnerControl.h"
#include "export/DetectableObjectType.h"
#include "export/ExporterHandler.h"
#include "export/SceneSettingsType.h"

#include "MaxSdk/Object.h"
#include "TestSupport/FileEnvironment.h"

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreSceneManager.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/radiobut.h>

#include <algorithm>
#include <fstream>

using namespace Quorvel;
using namespace QuorvelScenePageTest;

namespace {

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

// A scene of one box whose settings are edited through the pages, exported by the export pipeline and
// read back by our scene loader and OGRE's own mesh readers.
class ScenePagesExport : public QuorvelTest::MeshFilePeerTest {
protected:
    // The box has three different edge lengths, so its extents can be told apart after export. The
    // empty name prefix makes the mesh file plain Crate.mesh, the name the tests look for.
    ScenePagesExport()
    {
        DetectableObjectType::RegisterTypes();
        SceneSettingsType::RegisterTypes();
        scene.AddNode("Crate", new BoxObject(2, 4, 6));
        settings.SetExportMeshes(true);
        settings.SetMeshAndSkeletonNamePrefix("");
    }

    // The dialog is the parent and owns the page, so callers must not delete it. EXPECT is used
    // because ASSERT cannot appear in a function that returns a value.
    template <class Page>
    Page* LoadedPage(const wxSize& size)
    {
        auto* page = new Page(&dialog, settings, size);
        EXPECT_TRUE(page->LoadSettings());
        return page;
    }

    // A new handler is made for each export, so a test can export several times to the same
    // pages.scene with changed settings.
    void Export()
    {
        QuorvelSceneExporterHandler handler;
        ASSERT_TRUE(handler.Initialize(folder.File("pages.scene"), false, settings));
        ASSERT_TRUE(handler.RunExport());
    }

    // The first two bytes of a binary mesh: its header chunk id, in the byte order it was written in.
    std::string HeaderBytes(const std::string& file)
    {
        // A file that is missing or shorter than two bytes gives an empty string, which matches
        // neither expected header.
        std::ifstream in(folder.File(file), std::ios::binary);
        char bytes[2] = {};
        in.read(bytes, 2);
        return in ? std::string{bytes[0], bytes[1]} : std::string();
    }

    // Members are built in this order, so the scene fixture is there before the accessor is made
    // and is destroyed after it.
    QuorvelTest::SettingsFixture scene;
    QuorvelSceneSettingsAccessor settings{true};
    wxDialog dialog{nullptr, wxID_ANY, "Scene Settings"};
};

TEST_F(ScenePagesExport, OurLoaderReadsTheUpAxisScaleAndLocationsTheGeneralAndOgrePagesSaved)
{
    auto* general = LoadedPage<SceneSettingsDialog_GeneralPage>(wxSize(464, 568));
    general->GetZAxisButton()->SetValue(true);
    // SetValue sends no event, so the click is sent separately for whatever the page does in
    // answer to it.
    Click(general, general->GetZAxisButton(), wxEVT_RADIOBUTTON);
    // This choice with a divisor of 4 is read back below as the unit type "meters/4" and as 1/4 =
    // 0.25 units per meter.
    general->GetScaleChoice()->SetSelection(1);
    general->GetDivisorSpinner()->SetValue(4);
    ASSERT_TRUE(general->SaveSettings());

    ASSERT_TRUE(wxFileName::Mkdir(wxString::FromUTF8(folder.File("textures"))));
    ASSERT_TRUE(wxFileName::Mkdir(wxString::FromUTF8(folder.File("models"))));
    settings.SetBaseResourceDirectoryType(0);
    settings.SetBaseResourceDirectory(wxString::FromUTF8(folder.Path()));
    auto* ogrePage = LoadedPage<SceneSettingsDialog_OgrePage>(wxSize(505, 563));
    ogrePage->GetExportLocationsBox()->SetValue(true);
    // One location is relative and one is absolute, so both ways of writing a folder are exported.
    ogrePage->GetLocationsText()->SetValue("directory=textures\ndirectory=" + wxString::FromUTF8(folder.File("models")));
    ASSERT_TRUE(ogrePage->SaveSettings());
    Export();

    Ogre::SceneManager* sceneManager = ogre.CreateSceneManager();
    QuorvelScene loaded;
    loaded.Load(folder.File("pages.scene"), static_cast<Ogre::RenderWindow*>(nullptr), QuorvelScene::LOAD_NO_ENVIRONMENT,
                sceneManager, nullptr, nullptr, "General");
    EXPECT_EQ(UP_AXIS_Z, loaded.GetUpAxis());
    EXPECT_EQ("meters/4", loaded.GetUnitType());
    EXPECT_FLOAT_EQ(0.25f, loaded.GetUnitsPerMeter());

    // Only the last part of each path is compared, as the temporary folder's own path differs
    // between runs. The locations come back in another order than they were typed: textures was
    // first and is last here.
    std::string names;
    for (const auto& location : loaded.GetResourceLocations())
        names += "[" + location.second.type + ":" + wxFileName(wxString::FromUTF8(location.first)).GetFullName().utf8_string() + "]";
    // The scene's own folder holds its meshes.
    const std::string sceneFolder = wxFileName::DirName(wxString::FromUTF8(folder.Path())).GetDirs().Last().utf8_string();
    EXPECT_EQ("[FileSystem:" + sceneFolder + "][FileSystem:models][FileSystem:textures]", names);

    // The box keeps its size times the scale the page chose.
    Ogre::Entity* crate = loaded.GetEntity("Crate");
    ASSERT_TRUE(crate);
    Ogre::Vector3 size = crate->getMesh()->getBounds().getSize();
    // Sorting the three extents in ascending order makes the check independent of which axis each
    // edge ends up on; they then line up with 2, 4, 6 times the scale.
    std::sort(size.ptr(), size.ptr() + 3);
    EXPECT_TRUE(size.positionEquals(Ogre::Vector3(2, 4, 6) * settings.GetScaleFactor(), 1e-4f)) << size;
}

TEST_F(ScenePagesExport, OgreReadsTheMeshesInTheByteOrderAndFormTheMeshesPageChose)
{
    // The header id is 0x1000: high byte first it is written 10 00, low byte first 00 10. The
    // strings are built from character lists because a literal would end at the zero byte.
    const struct {
        int entry;
        std::string header;
    } orders[] = {{2, std::string{'\x10', '\0'}}, {1, std::string{'\0', '\x10'}}};
    Ogre::AxisAlignedBox bounds;
    for (const auto& order : orders) {
        SCOPED_TRACE(order.entry);
        auto* page = LoadedPage<SceneSettingsDialog_MeshesPage>(wxSize(509, 571));
        page->GetByteOrderChoice()->SetSelection(order.entry);
        page->GetExportBinaryBox()->SetValue(true);
        page->GetExportXmlBox()->SetValue(false);
        ASSERT_TRUE(page->SaveSettings());
        Export();
        EXPECT_EQ(order.header, HeaderBytes("Crate.mesh"));
        Ogre::MeshPtr read = Load("Crate.mesh");
        ASSERT_TRUE(read);
        EXPECT_EQ(1u, read->getNumSubMeshes());
        // The bounds of the last pass are kept for comparison with the text form below.
        bounds = read->getBounds();
        // The mesh manager keeps meshes by name. Without this removal the next pass could get the
        // mesh already loaded instead of the new file.
        Ogre::MeshManager::getSingleton().remove(read);
        // Deleting the file keeps a later pass from reading an old one, and lets the check after
        // the text export prove that no binary mesh was written.
        EXPECT_TRUE(wxRemoveFile(wxString::FromUTF8(folder.File("Crate.mesh"))));
    }

    auto* page = LoadedPage<SceneSettingsDialog_MeshesPage>(wxSize(509, 571));
    page->GetExportBinaryBox()->SetValue(false);
    page->GetExportXmlBox()->SetValue(true);
    ASSERT_TRUE(page->SaveSettings());
    Export();
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(folder.File("Crate.mesh"))));
    // OGRE reads binary meshes, so its own converter first turns the XML into one, under a
    // different name from the exporter's binary file.
    ASSERT_EQ(0, Run({"/usr/bin/OgreXMLConverter", "-q", "-log", "converter.log", "Crate.mesh.xml", "Crate.text.mesh"}));
    Ogre::MeshPtr text = Load("Crate.text.mesh");
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->getBounds().getMinimum().positionEquals(bounds.getMinimum(), 1e-4f));
    EXPECT_TRUE(text->getBounds().getMaximum().positionEquals(bounds.getMaximum(), 1e-4f));
}

}  // namespace
