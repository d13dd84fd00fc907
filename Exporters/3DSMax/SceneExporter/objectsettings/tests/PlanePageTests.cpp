/*
 * Checks the plane page as a round trip between its controls and the node's stored settings: a
 * page is made and loaded, its controls are read or changed, it is saved, and the settings are
 * read back. The controls are found by kind and addressed by creation order, so reordering them on
 * the page changes what the indices here mean.
 */
#include "ObjectPageFixture.h"

#include <wx/checkbox.h>
#include <wx/choice.h>

#include "MaxSdk/Object.h"
#include "TestSupport/FileEnvironment.h"
#include "dialogs/SpinnerControl.h"
#include "objectsettings/PlanePage.h"

namespace {

using namespace Quorvel;
using namespace QuorvelObjectSettingsTest;

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

class PlanePage : public ObjectPageFixture {
protected:
    // Can be called again within a test. The earlier page stays on the dialog, but the lists are
    // refilled from the new page alone, so indices do not mix controls of two pages.
    ObjectSettingsDialog_PlanePage* MakePage()
    {
        page = Make<ObjectSettingsDialog_PlanePage>(node);
        checks = ControlsOf<wxCheckBox>(page);
        choices = ControlsOf<wxChoice>(page);
        spinners = ControlsOf<SpinnerControl>(page);
        return page;
    }

    INode* node = scene.AddNode("Water", new BoxObject);
    ObjectSettingsDialog_PlanePage* page = nullptr;
    // Generate normals, movable plane, vertex shadow, index shadow.
    std::vector<wxCheckBox*> checks;
    // Vertex usage, index usage.
    std::vector<wxChoice*> choices;
    // U, V, texture coordinate sets.
    std::vector<SpinnerControl*> spinners;
};

TEST_F(PlanePage, ANewPlaneShowsItsDefaultsAndStoresStaticUsages)
{
    MakePage();
    ASSERT_EQ(4u, checks.size());
    for (wxCheckBox* check : checks)
        EXPECT_TRUE(check->GetValue()) << check->GetLabel();
    ASSERT_EQ(2u, choices.size());
    for (wxChoice* choice : choices) {
        EXPECT_EQ((std::vector<std::string>{"Static", "Dynamic", "Write Only", "Static Write Only",
                                            "Dynamic Write Only"}),
                  EntriesOf(choice));
        EXPECT_EQ("Static", choice->GetStringSelection());
    }
    ASSERT_EQ(3u, spinners.size());
    EXPECT_EQ(1, spinners[0]->GetValue());
    EXPECT_EQ(1, spinners[1]->GetValue());
    EXPECT_EQ(1, spinners[2]->GetValue());
    // Saved without an edit: the usages shown by default are written out as words.
    ASSERT_TRUE(page->SaveSettings());
    EXPECT_EQ("static", Settings(node).GetVertexBufferUsage());
    EXPECT_EQ("static", Settings(node).GetIndexBufferUsage());
}

TEST_F(PlanePage, UsageWordsKeepTheirMeaningInAnyCase)
{
    // Matching ignores case and saving writes the standard spelling: "staticwriteonly" is shown as
    // Static Write Only and stored as "staticWriteOnly". A word that matches no usage, such as
    // "shadowed", falls back to Static and is replaced by "static" on saving.
    const struct {
        const char* stored;
        const char* shown;
        const char* saved;
    } cases[] = {
        {"dynamicWriteOnly", "Dynamic Write Only", "dynamicWriteOnly"},
        // The export reads usages ignoring case: this one must stay static write-only.
        {"staticwriteonly", "Static Write Only", "staticWriteOnly"},
        {"WRITEONLY", "Write Only", "writeOnly"},
        {"shadowed", "Static", "static"},
    };
    for (const auto& c : cases) {
        // Both buffers get the same word, so one row tests both choices.
        Settings(node).SetVertexBufferUsage(c.stored);
        Settings(node).SetIndexBufferUsage(c.stored);
        MakePage();
        EXPECT_EQ(c.shown, choices[0]->GetStringSelection()) << c.stored;
        EXPECT_EQ(c.shown, choices[1]->GetStringSelection()) << c.stored;
        ASSERT_TRUE(page->SaveSettings());
        EXPECT_EQ(c.saved, Settings(node).GetVertexBufferUsage());
        EXPECT_EQ(c.saved, Settings(node).GetIndexBufferUsage());
    }
}

TEST_F(PlanePage, EditsAreStoredWithTheTilingsThirdComponentOne)
{
    MakePage();
    // In the order of the checks: normals off, movable on, vertex shadow off, index shadow on. The
    // two shadows differ, so exchanging them would fail.
    const bool states[] = {false, true, false, true};
    for (size_t index = 0; index < checks.size(); ++index)
        checks[index]->SetValue(states[index]);
    // Entry 1 is Dynamic and entry 3 Static Write Only; different entries reveal a mix-up of the
    // two buffers.
    choices[0]->SetSelection(1);
    choices[1]->SetSelection(3);
    // 2.5 and 0.75 are exact in binary, so the stored floats can be compared for equality.
    spinners[0]->SetValue(2.5);
    spinners[1]->SetValue(0.75);
    spinners[2]->SetValue(4);
    ASSERT_TRUE(page->SaveSettings());

    QuorvelObjectSettingsAccessor settings = Settings(node);
    EXPECT_FALSE(settings.GetGeneratePlaneNormals());
    EXPECT_TRUE(settings.GetCreateMovablePlane());
    EXPECT_EQ("dynamic", settings.GetVertexBufferUsage());
    EXPECT_FALSE(settings.GetVertexBufferShadowed());
    EXPECT_EQ("staticWriteOnly", settings.GetIndexBufferUsage());
    EXPECT_TRUE(settings.GetIndexBufferShadowed());
    float u = 0, v = 0;
    settings.GetTiling(u, v);
    EXPECT_EQ(2.5f, u);
    EXPECT_EQ(0.75f, v);
    // GetTiling hands back just U and V, so the third component is read from the parameter block
    // itself.
    IParamBlock2* block = settings.object->GetBlock();
    Point3 tiling;
    Interval valid;
    block->GetValue(49, 0, tiling, valid);
    EXPECT_EQ(1.0f, tiling.z);
    EXPECT_EQ(4, settings.GetTextureCoordinateSetCount());

    // A second page loads from what was stored, which shows that the values survive the way back
    // into the controls.
    MakePage();
    EXPECT_FALSE(checks[0]->GetValue());
    EXPECT_FALSE(checks[2]->GetValue());
    EXPECT_EQ("Dynamic", choices[0]->GetStringSelection());
    EXPECT_EQ("Static Write Only", choices[1]->GetStringSelection());
    EXPECT_EQ(2.5, spinners[0]->GetValue());
    EXPECT_EQ(0.75, spinners[1]->GetValue());
    EXPECT_EQ(4, spinners[2]->GetValue());
}

}  // namespace
