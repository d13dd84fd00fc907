/*
 * Checks the materials page of the scene settings dialog, whose lists are edited as plain text
 * with one entry a line. The fixture class turns the stored material lists and bitmap renames into
 * vectors and strings, so a test can type text, save and compare the whole result including its
 * order. Material lines carry just a name, so much of the checking is about which Mtl object a
 * line stands for when names repeat, have blanks or belong to no node. The rest covers the rename
 * lines, the Add buttons and a round trip through the scene file.
 */
#include "scenesettings/SceneSettingsDialog_MaterialsPage.h"

#include "ScenePageFixture.h"
#include "dialogs/ApplicationControls.h"
#include "dialogs/RenameDialog.h"

#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/Mtl.h"
#include "TestSupport/FileEnvironment.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>

using namespace Quorvel;
using namespace QuorvelScenePageTest;

namespace {

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

class MaterialsPage : public ScenePageTest {
protected:
    SceneSettingsDialog_MaterialsPage* Loaded()
    {
        return LoadedPage<SceneSettingsDialog_MaterialsPage>(wxSize(501, 561));
    }
    // A material of the scene: on a node, so that a look-up by name finds it.
    Mtl* SceneMaterial(const char* name)
    {
        auto* material = new StandInMtl(name);
        scene.AddNode(name)->SetMtl(material);
        return material;
    }
    // Returns the materials themselves and not their names, as two materials called Glass can be
    // told apart by pointer alone.
    std::vector<Mtl*> Ignored()
    {
        std::vector<Mtl*> materials;
        for (int index = 0; index < settings.GetDisallowedMaterialsCount(); ++index)
            materials.push_back(settings.GetDisallowedMaterials(index).material);
        return materials;
    }
    std::vector<Mtl*> Additional()
    {
        std::vector<Mtl*> materials;
        for (int index = 0; index < settings.GetAdditionalMaterialsCount(); ++index)
            materials.push_back(settings.GetAdditionalMaterials(index).material);
        return materials;
    }
    // Writes each pair as [from|to]. The bar keeps an empty right side visible, as in "[x.png|]".
    std::string Renames()
    {
        std::string text;
        for (int index = 0; index < settings.GetRenameBitmapsFromCount(); ++index) {
            wxString from, to;
            settings.GetRenameBitmapsFrom(index, from, to);
            text += "[" + from.utf8_string() + "|" + to.utf8_string() + "]";
        }
        return text;
    }
};

// Lines loaded from the settings stay tied to their materials, even when those share a name or sit
// on no node. Lines typed by hand are resolved by name when the page is saved.
TEST_F(MaterialsPage, MaterialLinesKeepTheirMaterialsAndTypedLinesAreLookedUp)
{
    Mtl* brick = SceneMaterial("Brick");
    Mtl* firstGlass = new StandInMtl("Glass");
    Mtl* secondGlass = new StandInMtl("Glass");
    Mtl* padded = new StandInMtl(" Padded ");
    Mtl* stone = SceneMaterial("Stone");
    // Neither Glass nor the padded material is on a node, so a look-up in the scene could not
    // bring them back; the page has to remember them from loading.
    for (Mtl* material : {brick, firstGlass, secondGlass, padded})
        settings.AddDisallowedMaterials(MaterialReference(nullptr, material));
    settings.AddAdditionalMaterials(MaterialReference(nullptr, brick));
    settings.SetExportMaterials(true);
    auto* page = Loaded();
    EXPECT_EQ("Brick\nGlass\nGlass\n Padded \n", page->GetIgnoredMaterialsText()->GetValue());
    EXPECT_EQ("Brick\n", page->GetAdditionalMaterialsText()->GetValue());
    EXPECT_TRUE(page->GetSomeButton()->GetValue());
    EXPECT_FALSE(page->GetAllButton()->GetValue());

    page->SaveSettings();
    EXPECT_EQ((std::vector<Mtl*>{brick, firstGlass, secondGlass, padded}), Ignored()) << "saved unchanged";

    // The first two Glass lines take the two Glass materials in stored order, and the third finds
    // none left and drops. Stone is found once its blanks are trimmed, while " Padded " still
    // matches the name that has blanks of its own. Nope and the empty line give nothing, the two
    // brick lines give one entry, and the repeated Stone drops. Five materials remain, in the
    // order of their first lines.
    page->GetIgnoredMaterialsText()->SetValue("Glass\n  Stone \nNope\nbrick\nBrick\n\n Padded \nGlass\nGlass\nStone\n");
    page->GetAdditionalMaterialsText()->SetValue("Stone\nBrick\nStone\n");
    page->SaveSettings();
    EXPECT_EQ((std::vector<Mtl*>{firstGlass, stone, brick, padded, secondGlass}), Ignored());
    EXPECT_EQ((std::vector<Mtl*>{stone, brick}), Additional());

    page->GetAllButton()->SetValue(true);
    Click(page, page->GetAllButton(), wxEVT_RADIOBUTTON);
    EXPECT_FALSE(page->GetSomeButton()->GetValue());
    // Emptying the text while "All" is chosen must not empty the stored list, so a user who
    // returns to "Some" gets the five entries back.
    page->GetIgnoredMaterialsText()->SetValue("");
    page->SaveSettings();
    EXPECT_FALSE(settings.GetExportMaterials());
    EXPECT_EQ(5u, Ignored().size()) << "\"All\" keeps the stored list";
}

TEST_F(MaterialsPage, RenameLinesSplitAtTheFirstEqualsSign)
{
    // The second row splits at the first equals sign, so the rest, b=c.tga, is the new name. An
    // empty right side is kept, but an empty left side, a leading #, a line without an equals sign
    // and a blank line are dropped. The last row shows that carriage returns and a missing final
    // newline do no harm.
    const struct {
        const char* text;
        const char* stored;
    } cases[] = {
        {"a.png=b.png\n", "[a.png|b.png]"},
        {" a.tga = b=c.tga \n", "[a.tga|b=c.tga]"},
        {"x.png=\n", "[x.png|]"},
        {"=y.png\n#c=d\nnoequals\n  \n", ""},
        {"one=1\r\ntwo=2", "[one|1][two|2]"},
    };
    auto* page = Loaded();
    for (const auto& c : cases) {
        page->GetBitmapRenamesText()->SetValue(wxString::FromUTF8(c.text));
        // One page serves the whole table: each save replaces the stored pairs, otherwise those of
        // earlier rows would show up in the next comparison.
        page->SaveSettings();
        EXPECT_EQ(c.stored, Renames()) << c.text;
    }
    // Clearing first leaves one known pair, whatever extension renames the settings began with.
    settings.ClearRenameBitmapExtensionsFrom();
    settings.AddRenameBitmapExtensionsFrom("tga", "png");
    // The bitmap pairs shown here are those stored by the last table row, now written with plain
    // newlines and one at the end.
    auto* reloaded = Loaded();
    EXPECT_EQ("one=1\ntwo=2\n", reloaded->GetBitmapRenamesText()->GetValue());
    EXPECT_EQ("tga=png\n", reloaded->GetExtensionRenamesText()->GetValue());
}

TEST_F(MaterialsPage, EveryAddStartsANewLine)
{
    Mtl* chosen = new StandInMtl("Chosen");
    Mtl* other = SceneMaterial("Other");
    auto* page = Loaded();
    page->GetAdditionalMaterialsText()->SetValue("Other");
    // These two fields decide how the host's material browser replies: with a material, or as if
    // the user had cancelled.
    MaxSdk::UserInterface().browseCancel = false;
    MaxSdk::UserInterface().browseAnswer = chosen;
    QuorvelTest::PressButton(page, SceneSettingsDialog_MaterialsPage::ID_ADD_ADDITIONAL_MATERIAL);
    EXPECT_EQ("Other\nChosen\n", page->GetAdditionalMaterialsText()->GetValue());
    MaxSdk::UserInterface().browseCancel = true;
    QuorvelTest::PressButton(page, SceneSettingsDialog_MaterialsPage::ID_ADD_IGNORED_MATERIAL);
    EXPECT_EQ("", page->GetIgnoredMaterialsText()->GetValue()) << "cancelled";
    page->SaveSettings();
    // Chosen has no node, so its line resolves because the page kept the material that the browser
    // returned.
    EXPECT_EQ((std::vector<Mtl*>{other, chosen}), Additional()) << "an added material is found though no node has it";

    page->GetExtensionRenamesText()->SetValue("tga=png");
    std::vector<wxString> titles;
    // One callback answers both rename dialogs in turn; the recorded titles prove that each button
    // opened its own kind.
    QuorvelTest::ModalDialogAnswer answer([&](wxDialog* shown) {
        auto* rename = static_cast<RenameDialog*>(shown);
        titles.push_back(shown->GetTitle());
        rename->GetFromText()->SetValue("bmp");
        rename->GetToText()->SetValue("jpg");
        QuorvelTest::PressButton(shown, wxID_OK);
    });
    QuorvelTest::PressButton(page, SceneSettingsDialog_MaterialsPage::ID_ADD_EXTENSION_RENAME);
    QuorvelTest::PressButton(page, SceneSettingsDialog_MaterialsPage::ID_ADD_BITMAP_RENAME);
    EXPECT_EQ((std::vector<wxString>{"Rename Bitmap Extension", "Rename Bitmap"}), titles);
    EXPECT_EQ("tga=png\nbmp=jpg\n", page->GetExtensionRenamesText()->GetValue());
    EXPECT_EQ("bmp=jpg\n", page->GetBitmapRenamesText()->GetValue());
}

TEST_F(MaterialsPage, SettingsAwayFromTheirDefaultsSurviveTheSceneFile)
{
    // The Brick lines below are typed, so saving has to find the material by name. Without a node
    // that has it, they would drop like any unknown name.
    SceneMaterial("Brick");
    auto* page = Loaded();
    page->GetMaterialPrefixText()->SetValue("mat_");
    page->GetNoMaterialNameText()->SetValue("Blank");
    page->GetIncludeParentBox()->SetValue(!page->GetIncludeParentBox()->GetValue());
    page->GetCopyBitmapsBox()->SetValue(!page->GetCopyBitmapsBox()->GetValue());
    page->GetBitmapPrefixText()->SetValue("tex_");
    page->GetSomeButton()->SetValue(true);
    // "Some" has to be on when the page is saved, because under "All" the typed ignored list would
    // not be stored.
    Click(page, page->GetSomeButton(), wxEVT_RADIOBUTTON);
    page->GetIgnoredMaterialsText()->SetValue("Brick\n");
    page->GetAdditionalMaterialsText()->SetValue("Brick\n");
    page->GetBitmapRenamesText()->SetValue("a.png=b.png\n");
    page->GetExtensionRenamesText()->SetValue("tga=png\n");
    page->SaveSettings();
    // Read while the first page still exists, to be compared with the page loaded from the
    // reopened scene.
    const bool includeParent = page->GetIncludeParentBox()->GetValue();
    const bool copyBitmaps = page->GetCopyBitmapsBox()->GetValue();
    page->Destroy();

    SaveAndReopen();
    auto* reopened = Loaded();
    EXPECT_EQ("mat_", reopened->GetMaterialPrefixText()->GetValue());
    EXPECT_EQ("Blank", reopened->GetNoMaterialNameText()->GetValue());
    EXPECT_EQ(includeParent, reopened->GetIncludeParentBox()->GetValue());
    EXPECT_EQ(copyBitmaps, reopened->GetCopyBitmapsBox()->GetValue());
    EXPECT_EQ("tex_", reopened->GetBitmapPrefixText()->GetValue());
    EXPECT_TRUE(reopened->GetSomeButton()->GetValue());
    EXPECT_EQ("Brick\n", reopened->GetIgnoredMaterialsText()->GetValue());
    EXPECT_EQ("Brick\n", reopened->GetAdditionalMaterialsText()->GetValue());
    EXPECT_EQ("a.png=b.png\n", reopened->GetBitmapRenamesText()->GetValue());
    EXPECT_EQ("tga=png\n", reopened->GetExtensionRenamesText()->GetValue());
}

}  // namespace
