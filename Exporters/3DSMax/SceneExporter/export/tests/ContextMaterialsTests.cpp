/*
 * Checks how the exporter context collects materials and writes them with what belongs to them:
 * the script, bitmap files, user data items and render texture items. A test fills materials
 * through their parameter blocks, hands them to AddMaterial() and then calls the export methods.
 * Filtering and user data happen while materials are added, whereas files are written by
 * ExportMaterials(). The contexts of one test share the fixture's settings and scene document, and
 * the document is where the items are looked up afterwards.
 */
#include <gtest/gtest.h>

#include <wx/filefn.h>

#include "MaxSdk/Bitmap.h"
#include "MaxSdk/IParamBlock2.h"
#include "MaxSdk/Object.h"
#include "MaxSdk/SceneFixture.h"
#include "MaterialExportFixture.h"
#include "ProblemLog.h"
#include "TestSupport/TemporaryFolder.h"
#include "export/QuorvelSceneExporterContext.h"
#include "export/SceneExportSettings.h"
#include "foundation/QuorvelSceneDocument.h"
#include "foundation/QuorvelSceneDocumentRenderTexture.h"
#include "foundation/QuorvelSceneDocumentSceneItems.h"
#include "materials/QuorvelMaterial.h"
#include "materials/QuorvelMaterialClass.h"
#include "materials/QuorvelPass.h"
#include "materials/QuorvelRenderTexture.h"
#include "materials/QuorvelTechnique.h"
#include "materials/QuorvelTextureUnit.h"
#include "plugin/ProgressCalculator.h"
#include "settings/QuorvelMaterialAccessors.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "settings/SettingsObjects.h"

namespace Quorvel {
namespace {

class ContextMaterials : public QuorvelTest::MaterialExportSuite {
protected:
    ContextMaterials() {
        scene.SetExportMaterials(true);
        scene.SetCopyBitmaps(true);
        // Empty prefixes keep material and bitmap names as the tests give them, so they can be
        // compared directly.
        scene.SetBitmapPrefix("");
        scene.SetMaterialNamePrefix("");
        scene.ClearDisallowedMaterials();
        exportSettings.materialDirectory = wxString::FromUTF8(out.Path());
        exportSettings.materialFilePath = wxString::FromUTF8(out.File("scene.material"));
        exportSettings.bitmapDirectory = wxString::FromUTF8(out.Path());
    }
    // The scene is cleared while fixture still exists, as members are destroyed after this body.
    ~ContextMaterials() override { fixture.Host().ClearScene(); }

    QuorvelMaterial* Material(const char* name) {
        auto* material = held.Hold(new QuorvelMaterial());
        material->SetName(name);
        return material;
    }
    // Texture units of one pass in one technique.
    std::vector<QuorvelTextureUnit*> Units(QuorvelMaterial* material, int count) {
        auto* technique = new QuorvelTechnique();
        auto* pass = new QuorvelPass();
        std::vector<QuorvelTextureUnit*> units;
        // The units fill the slots from 0 upwards, so the position in the returned list equals the
        // texture unit index in the pass.
        for (int i = 0; i < count; ++i) {
            units.push_back(new QuorvelTextureUnit());
            pass->SetSubTexmap(i, units.back());
        }
        technique->SetSubTexmap(0, pass);
        material->SetSubTexmap(0, technique);
        return units;
    }
    // Each call makes a new context with an empty material list, but all of them point to the same
    // document, which has to outlive them.
    std::unique_ptr<QuorvelSceneExporterContext> Context(std::uint32_t flags = 0) {
        auto context = std::make_unique<QuorvelSceneExporterContext>(nullptr, scene, exportSettings, flags);
        context->sceneDocument = &document;
        return context;
    }

    QuorvelTest::TemporaryFolder maps, out;
    MaxSdk::SceneFixture fixture;
    QuorvelSceneSettingsAccessor scene{true};
    SceneExportSettings exportSettings;
    QuorvelSceneDocument document;
    MaxSdk::HeldTargets held;
};

TEST_F(ContextMaterials, FiltersDecideWhichMaterialsAreCollected) {
    QuorvelMaterial* kept = Material("Kept");
    QuorvelMaterial* refused = Material("Refused");
    // The null first half means that the reference names a material without a node.
    scene.AddDisallowedMaterials({nullptr, refused});
    auto context = Context();
    context->AddMaterial({nullptr, kept});
    context->AddMaterial({nullptr, refused});
    EXPECT_EQ(context->materials, (MaterialReferenceList{{nullptr, kept}}));

    auto views = Context(QuorvelSceneExporterContext::COLLECT_ALL_MATERIALS);
    // The switch is turned off before the call below, so both the refusal list and the switch
    // would keep this material out. The flag has to override the two.
    scene.SetExportMaterials(false);
    views->AddMaterial({nullptr, refused});
    EXPECT_EQ(views->materials.size(), 1u) << "the views collect every material";
    auto off = Context();
    off->AddMaterial({nullptr, kept});
    EXPECT_TRUE(off->materials.empty());
    // With the switch off the export returns false and does not create the script file.
    EXPECT_FALSE(off->ExportMaterials());
    EXPECT_FALSE(wxFileExists(exportSettings.materialFilePath));
}

TEST_F(ContextMaterials, APluginMaterialReachedTwiceGetsOneUserDataItem) {
    QuorvelMaterial* material = Material("Tagged");
    // Just this material gets an ID. Plain has none and must not lead to an item.
    QuorvelMaterialAccessor(material).SetID("door-7");
    QuorvelMaterial* plain = Material("Plain");
    auto context = Context();
    context->AddMaterial({nullptr, material});
    context->AddMaterial({nullptr, material});
    context->AddMaterial({nullptr, plain});
    // The assertions on the container and its size protect the unchecked access and cast that
    // follow.
    ASSERT_TRUE(document.externalUserDatas);
    ASSERT_EQ(document.externalUserDatas->children.size(), 1u);
    const auto& item = static_cast<const QuorvelSceneDocument_ExternalUserData&>(*document.externalUserDatas->children[0]);
    EXPECT_EQ(item.name, "Tagged");
    EXPECT_EQ(item.id, "door-7");
    EXPECT_EQ(item.type, "material");
}

TEST_F(ContextMaterials, MaterialsAreWrittenWithTheirBitmapsAndRenderTextureItems) {
    maps.CopyIn(std::string(QUORVEL_TEST_DATA_DIR) + "/checker.png", "rock.png");
    QuorvelMaterial* rock = Material("Rock");
    // Unit 0 shows an image file, units 1 and 2 show the same render texture.
    std::vector<QuorvelTextureUnit*> units = Units(rock, 3);
    PBBitmap file{BitmapInfo(maps.File("rock.png").c_str())};
    units[0]->Block()->SetValue(QuorvelTextureUnit::Bitmap, 0, &file);
    auto* mirror = new QuorvelRenderTexture();
    mirror->SetName("Mirror");
    mirror->Block()->SetValue(QuorvelRenderTexture::Width, 0, 256);
    mirror->Block()->SetValue(QuorvelRenderTexture::Height, 0, 128);
    mirror->SetPixelFormat("A8R8G8B8");
    for (int i : {1, 2}) {
        units[i]->Block()->SetValue(QuorvelTextureUnit::TextureSource, 0, 1);
        units[i]->SetSubTexmap(0, mirror);
    }
    INode* hidden = fixture.AddNode("Hidden", new BoxObject());
    // The object is given as a node and is expected in the item by its name.
    mirror->Block()->Append(QuorvelRenderTexture::HiddenObjects, 1, &hidden);

    auto context = Context();
    ProgressCalculator progress;
    // Set before the export, because ExportMaterials() copies the bitmaps and counts them here.
    context->bitmapProgress = progress.AddCalculator("bitmap");
    context->AddMaterial({nullptr, rock});
    ASSERT_TRUE(context->ExportMaterials());
    EXPECT_TRUE(wxFileExists(exportSettings.materialFilePath));
    EXPECT_TRUE(wxFileExists(wxString::FromUTF8(out.File("rock.png"))));
    // Just unit 0 names a file; the render texture adds nothing to copy.
    EXPECT_EQ(context->bitmapProgress->count, 1.0f);
    EXPECT_TRUE(context->unwrittenFiles.empty());

    // Follows ExportMaterials(). Both units lead to one item, which lists each of them with its
    // material name and index, 1 and 2.
    context->ExportRenderTexturesAndBitmaps(document);
    ASSERT_TRUE(document.renderTextures);
    ASSERT_EQ(document.renderTextures->children.size(), 1u);
    const auto& item = static_cast<const QuorvelSceneDocument_RenderTexture&>(*document.renderTextures->children[0]);
    EXPECT_EQ(item.width, 256.0f);
    EXPECT_EQ(item.height, 128.0f);
    EXPECT_EQ(item.pixelFormat, 12) << "the stored number of A8R8G8B8";
    ASSERT_EQ(item.materials.size(), 2u) << "two texture units show it";
    EXPECT_EQ(item.materials[0].materialName, "Rock");
    EXPECT_EQ(item.materials[0].textureUnitIndex, 1);
    EXPECT_EQ(item.materials[1].textureUnitIndex, 2);
    EXPECT_EQ(item.hiddenObjects, std::vector<wxString>{"Hidden"});
}

TEST_F(ContextMaterials, AScriptNotWrittenIsReported) {
    // The folder "missing" does not exist, so the script cannot be created there.
    exportSettings.materialFilePath = wxString::FromUTF8(out.File("missing/scene.material"));
    auto context = Context();
    context->AddMaterial({nullptr, Material("Rock")});
    QuorvelTest::ProblemLog log;
    // The result is true although nothing was written. The failed path is found in unwrittenFiles,
    // so a caller has to look there to notice it.
    EXPECT_TRUE(context->ExportMaterials());
    EXPECT_EQ(context->unwrittenFiles, std::vector<wxString>{exportSettings.materialFilePath});
}

}  // namespace
}  // namespace Quorvel
