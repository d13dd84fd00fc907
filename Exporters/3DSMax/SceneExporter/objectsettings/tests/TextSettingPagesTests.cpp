/*
 * Checks the settings pages that hold one text each, for the model instance, particle system file
 * and terrain file types. Each test adds a node, lets MakeTypePages fill a TabbedPages with the
 * pages of a type, types into a page's text control and saves. The result is then read back
 * through the node's settings accessor, or from the page of another type on the same node.
 */
#include "ObjectPageFixture.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "MaxSdk/Object.h"
#include "TestSupport/FileEnvironment.h"
#include "export/ObjectTypes.h"
#include "objectsettings/TextSettingPages.h"

namespace {

using namespace Quorvel;
using namespace QuorvelObjectSettingsTest;

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

using TextSettingPages = ObjectPageFixture;

TEST_F(TextSettingPages, EachPageShowsItsSettingUnderItsLabelAndStoresItAsTyped)
{
    const struct {
        const DetectableObjectType& type;
        const char* title;
        const char* label;
        wxString (QuorvelObjectSettingsAccessor::*get)() const;
    } cases[] = {
        {ModelInstanceObjectType::GetInstance(), "Model Instance", "Model Name", &QuorvelObjectSettingsAccessor::GetModelName},
        {ParticleSystemFileObjectType::GetInstance(), "Particle System File", "Name",
         &QuorvelObjectSettingsAccessor::GetFileName},
        {TerrainFileObjectType::GetInstance(), "Terrain File", "File", &QuorvelObjectSettingsAccessor::GetFileName},
    };
    // Each case gets a fresh node, so the empty text expected at first cannot be spoiled by an
    // earlier case; two of the cases store into the same file name.
    for (const auto& c : cases) {
        INode* node = scene.AddNode("Item", new BoxObject);
        TabbedPages pages(dialog);
        MakeTypePages(pages, c.type, node);
        wxWindow* page = PageTitled(pages, c.title);
        ASSERT_TRUE(page) << c.title;
        EXPECT_EQ(wxSize(500, 300), page->GetSize());
        std::vector<wxStaticText*> labels = ControlsOf<wxStaticText>(page);
        ASSERT_FALSE(labels.empty());
        // The setting's own label is the last static text, so the page may carry other texts
        // before it.
        EXPECT_EQ(c.label, labels.back()->GetLabel());
        wxTextCtrl* text = ControlsOf<wxTextCtrl>(page).at(0);
        EXPECT_EQ("", text->GetValue());
        // The blanks at both ends would be lost if the page or the settings trimmed the value.
        text->ChangeValue("  spaced name.txt ");
        ASSERT_TRUE(pages.SaveSettings());
        EXPECT_EQ("  spaced name.txt ", (Settings(node).*c.get)()) << c.title;
        // Clearing has to overwrite the stored name; a save that skipped empty texts would leave
        // the old one behind.
        text->ChangeValue("");
        ASSERT_TRUE(pages.SaveSettings());
        EXPECT_EQ("", (Settings(node).*c.get)()) << c.title;
        pages.RemoveAllPages();
    }
}

TEST_F(TextSettingPages, AFileNameTypedForAParticleSystemIsTheTerrainFileAfterATypeSwitch)
{
    INode* node = scene.AddNode("Item", new BoxObject);
    TabbedPages pages(dialog);
    MakeTypePages(pages, ParticleSystemFileObjectType::GetInstance(), node);
    wxWindow* particles = PageTitled(pages, "Particle System File");
    ASSERT_TRUE(dynamic_cast<ObjectSettingsDialog_ParticleSystemFilePage*>(particles));
    ControlsOf<wxTextCtrl>(particles).at(0)->ChangeValue("Smoke");
    ASSERT_TRUE(pages.SaveSettings());
    pages.RemoveAllPages();
    MakeTypePages(pages, TerrainFileObjectType::GetInstance(), node);
    wxWindow* terrain = PageTitled(pages, "Terrain File");
    ASSERT_TRUE(dynamic_cast<ObjectSettingsDialog_TerrainFilePage*>(terrain));
    // Nothing was typed on this page: the text comes from the file name that both types keep in
    // the node's settings.
    EXPECT_EQ("Smoke", ControlsOf<wxTextCtrl>(terrain).at(0)->GetValue());
    EXPECT_EQ("", Settings(node).GetModelName()) << "the model instance keeps a setting of its own";
}

}  // namespace
