/*
 * Checks the page of the scene settings dialog that holds the resource locations, their base
 * directory and the render system, together with the function that parses location lines. The
 * fixture makes a small folder with real entries, because bare lines are typed by what lies on
 * disk and saving refuses used locations that cannot be found. Two lists run side by side: used
 * locations must exist, while other locations are stored without that check. One test starts the
 * real renderer and follows a location into Ogre's resource group; the others work on settings,
 * text and recorded message boxes.
 */
#include "scenesettings/SceneSettingsDialog_OgrePage.h"

#include "ScenePageFixture.h"
#include "dialogs/ApplicationControls.h"
#include "renderer/QuorvelRenderer.h"
#include "renderer/QuorvelResourceManager.h"

#include "TestSupport/FileEnvironment.h"

#include <OgreArchive.h>
#include <OgreResourceGroupManager.h>
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/filename.h>

using namespace Quorvel;
using namespace QuorvelScenePageTest;

namespace {

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

// The scene's resources live in the test's folder: a "textures" folder, an archive and a text file.
class OgrePage : public ScenePageTest {
protected:
    // The folder belongs to the base fixture and so exists before this body runs. The archive has
    // an upper-case ending to show that case does not matter, and readme.txt is a file that is
    // neither a directory nor an archive.
    OgrePage()
    {
        wxFileName::Mkdir(Base() + "textures");
        folder.Write("B.ZIP", "");
        folder.Write("readme.txt", "");
        settings.SetBaseResourceDirectoryType(0);
        settings.SetBaseResourceDirectory(Base());
    }
    // Names are appended to this path directly, so it has to end in a separator.
    wxString Base() const { return wxString::FromUTF8(folder.Path()); }
    SceneSettingsDialog_OgrePage* Loaded() { return LoadedPage<SceneSettingsDialog_OgrePage>(wxSize(505, 563)); }

    // Lists what the settings hold as [type:path], with " recursive" added where the flag is set.
    std::string Stored(bool other)
    {
        std::string text;
        const int count = other ? settings.GetOtherResourceLocationsCount() : settings.GetResourceLocationsCount();
        for (int index = 0; index < count; ++index) {
            wxString path, type;
            // Starts as true so that the mark disappears only when the getter really writes false.
            bool recursive = true;
            if (other)
                settings.GetOtherResourceLocations(index, path, type, &recursive);
            else
                settings.GetResourceLocations(index, path, type, &recursive);
            text += "[" + type.utf8_string() + ":" + path.utf8_string() + (recursive ? " recursive" : "") + "]";
        }
        return text;
    }
};

std::string Lines(const std::vector<ResourceLocationLine>& lines)
{
    std::string text;
    for (const ResourceLocationLine& line : lines)
        text += "[" + line.type.utf8_string() + ":" + line.location.utf8_string() + "]";
    return text;
}

// A line with a known type is taken as written, without a look at the disk, and keeps the spelling
// of its type, as Zip does. A bare line gets its type from what it names.
TEST_F(OgrePage, LocationLinesByTheirFormsAndTheFilesTheyName)
{
    // The second and third columns give the result for used and for other locations. Names not on
    // disk differ most: "foo" and "old.zip" drop as used locations, but as other ones become a
    // directory and, by the ending, a zip. "#old=textures" is skipped as used, yet taken whole as
    // a directory name in the other list. An existing file of the wrong kind, the type "archive"
    // and an empty path drop in both.
    const std::string base = folder.Path();
    const struct {
        std::string line;
        std::string used;
        std::string other;
    } cases[] = {
        {"directory=textures", "[directory:textures]", "[directory:textures]"},
        {"Zip=packs/a.zip", "[Zip:packs/a.zip]", "[Zip:packs/a.zip]"},
        // Relative lines name what lies in the base directory, where the renderer looks.
        {"textures", "[directory:textures]", "[directory:textures]"},
        {base + "textures", "[directory:" + base + "textures]", "[directory:" + base + "textures]"},
        {"B.ZIP", "[zip:B.ZIP]", "[zip:B.ZIP]"},
        {"readme.txt", "", ""},
        {"#old=textures", "", "[directory:#old=textures]"},
        {"foo", "", "[directory:foo]"},
        {"old.zip", "", "[zip:old.zip]"},
        {"archive=packs", "", ""},
        {"..", "[directory:..]", "[directory:..]"},
        {"/", "[directory:/]", "[directory:/]"},
        {"zip=", "", ""},
        {"  directory = textures  ", "[directory:textures]", "[directory:textures]"},
    };
    for (const auto& c : cases) {
        const wxString text = wxString::FromUTF8(c.line) + "\n";
        EXPECT_EQ(c.used, Lines(ReadResourceLocationLines(text, Base(), false))) << c.line;
        EXPECT_EQ(c.other, Lines(ReadResourceLocationLines(text, Base(), true))) << c.line;
    }
}

// Saving writes each location without the recursive flag, so the first one, stored as recursive,
// loses it. The spelling "Directory" survives.
TEST_F(OgrePage, StoredLocationsShowAsLinesAndSaveBackWithoutRecursion)
{
    settings.AddResourceLocations("textures", "directory", true);
    settings.AddResourceLocations("B.ZIP", "zip", false);
    settings.AddOtherResourceLocations("/elsewhere/packs", "Directory", false);
    settings.SetExportResourceLocations(true);
    auto* page = Loaded();
    EXPECT_EQ("directory=textures\nzip=B.ZIP\n", page->GetLocationsText()->GetValue());
    EXPECT_EQ("Directory=/elsewhere/packs\n", page->GetOtherLocationsText()->GetValue());
    EXPECT_TRUE(page->GetExportLocationsBox()->GetValue());
    EXPECT_EQ("Custom", page->GetBaseDirectory().GetChoice()->GetStringSelection());
    EXPECT_EQ(Base(), page->GetBaseDirectory().GetPathBox()->GetValue());
    ASSERT_TRUE(page->SaveSettings());
    EXPECT_EQ("[directory:textures][zip:B.ZIP]", Stored(false));
    EXPECT_EQ("[Directory:/elsewhere/packs]", Stored(true));
    // No message appears although /elsewhere/packs is not in the test folder: other locations are
    // not checked when saving.
    EXPECT_TRUE(boxes.empty());
}

// A refused save is all or nothing: both lists and the export switch return to their former
// values, even those parts that were valid.
TEST_F(OgrePage, ARefusedOkShowsWhatIsMissingAndPutsBackWhatItWrote)
{
    settings.AddResourceLocations("textures", "directory", false);
    settings.SetRenderSystem("");
    const bool exportedBefore = settings.GetExportResourceLocations();
    auto* page = Loaded();
    // The first line exists and must not be in the message; the other two must, in the order
    // typed. The last one has no newline and is read all the same.
    page->GetLocationsText()->SetValue("directory=textures\ndirectory=missing\nzip=gone.zip");
    page->GetOtherLocationsText()->SetValue("foo\n");
    page->GetExportLocationsBox()->SetValue(!exportedBefore);
    EXPECT_FALSE(page->SaveSettings());
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Quorvel Invalid Resource Locations", boxes[0].caption);
    EXPECT_EQ("The following resource locations could not be found:\n\nmissing\ngone.zip\n\n"
              "Please verify that the locations you have entered are correct.",
              boxes[0].text);
    EXPECT_EQ("[directory:textures]", Stored(false));
    EXPECT_EQ("", Stored(true));
    EXPECT_EQ(exportedBefore, settings.GetExportResourceLocations());

    // The page kept what was typed, so mending the one box is enough: this save also stores foo
    // and the switch from the refused attempt.
    page->GetLocationsText()->SetValue("directory=textures\n");
    EXPECT_TRUE(page->SaveSettings());
    EXPECT_EQ("[directory:foo]", Stored(true));
    EXPECT_EQ(!exportedBefore, settings.GetExportResourceLocations());
}

// When the base itself is missing, the message names the base, with a separator at its end, and
// the stored path stays as it was, without one.
TEST_F(OgrePage, AMissingBaseDirectoryIsWhatTheMessageLists)
{
    settings.SetBaseResourceDirectory(Base() + "nowhere");
    auto* page = Loaded();
    page->GetLocationsText()->SetValue("directory=textures\n");
    EXPECT_FALSE(page->SaveSettings());
    ASSERT_EQ(1u, boxes.size());
    EXPECT_NE(wxNOT_FOUND, boxes[0].text.Find(Base() + "nowhere/\n"));
    EXPECT_EQ(Base() + "nowhere", settings.GetBaseResourceDirectory()) << "as stored before";
}

// A stored render system that cannot be offered shows as Default but is not overwritten until the
// user makes a choice.
TEST_F(OgrePage, WithoutRenderSystemsOnlyDefaultIsOfferedAndAnUnofferedStoredOneStays)
{
    // The renderer is a single instance shared by the tests, and the rest of this one makes sense
    // only while it has no render systems to offer.
    ASSERT_TRUE(QuorvelRenderer::GetInstance().GetRenderSystemNames().empty());
    settings.SetRenderSystem("Direct3D9 Rendering Subsystem");
    auto* page = Loaded();
    ASSERT_EQ(1u, page->GetRenderSystemChoice()->GetCount());
    EXPECT_EQ(0, page->GetRenderSystemChoice()->GetSelection());
    EXPECT_EQ("(Default: None)", page->GetRenderSystemLabel()->GetLabel());
    EXPECT_EQ("Direct3D9 Rendering Subsystem", settings.GetRenderSystem()) << "opening writes nothing";
    ASSERT_TRUE(page->SaveSettings());
    EXPECT_EQ("Direct3D9 Rendering Subsystem", settings.GetRenderSystem());

    // The selection is already 0, so the event alone marks the difference between a fallback on
    // display and a deliberate choice of Default. After it, saving clears the stored name.
    Click(page, page->GetRenderSystemChoice(), wxEVT_CHOICE);
    ASSERT_TRUE(page->SaveSettings());
    EXPECT_EQ("", settings.GetRenderSystem()) << "picked \"Default\"";
}

// Paths below the base are shortened for the used list, so textures/more is stored relative. The
// other list keeps the full path of the same archive.
TEST_F(OgrePage, TheAddButtonsAppendTypedLinesRelativeToTheBaseForUsedLocations)
{
    auto* page = Loaded();
    page->GetLocationsText()->SetValue("directory=textures");
    AnswerChoosers(Base() + "textures/more");
    QuorvelTest::PressButton(page, SceneSettingsDialog_OgrePage::ID_ADD_RESOURCE_DIRECTORY);
    // This answer serves the next two presses, which lets one file show both forms.
    AnswerChoosers(Base() + "B.ZIP");
    QuorvelTest::PressButton(page, SceneSettingsDialog_OgrePage::ID_ADD_RESOURCE_ZIP);
    QuorvelTest::PressButton(page, SceneSettingsDialog_OgrePage::ID_ADD_OTHER_ZIP);
    AnswerChoosers("/far/away");
    QuorvelTest::PressButton(page, SceneSettingsDialog_OgrePage::ID_ADD_OTHER_DIRECTORY);
    // An empty answer stands for a chooser closed without a path; it is still recorded, as the
    // fifth chooser, but adds no line.
    AnswerChoosers("");
    QuorvelTest::PressButton(page, SceneSettingsDialog_OgrePage::ID_ADD_OTHER_DIRECTORY);
    EXPECT_EQ("directory=textures\ndirectory=textures/more\nzip=B.ZIP\n", page->GetLocationsText()->GetValue());
    EXPECT_EQ("zip=" + Base() + "B.ZIP\ndirectory=/far/away\n", page->GetOtherLocationsText()->GetValue());
    ASSERT_EQ(5u, choosers.size());
    EXPECT_TRUE(choosers[0].chooseDirectory);
    EXPECT_EQ("Choose Directory", choosers[0].message);
    EXPECT_FALSE(choosers[1].chooseDirectory);
    EXPECT_EQ("Choose File", choosers[1].message);
    EXPECT_EQ("Zip Files (*.zip)|*.zip", choosers[1].wildcard);
}

// With the renderer running under the display, its render systems are offered; after OK with a new
// location the renderer restarts and lists it in its group.
TEST_F(OgrePage, TheRenderersSystemsAreOfferedAndANewLocationReachesItsGroup)
{
    QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
    ASSERT_TRUE(renderer.Initialize(RendererFull));
    ASSERT_FALSE(renderer.GetRenderSystemNames().empty()) << "a display offers OpenGL";
    // The stored name differs in case from the one the renderer reports and must still select that
    // entry.
    settings.SetRenderSystem("opengl rendering subsystem");
    auto* page = Loaded();
    EXPECT_EQ("OpenGL Rendering Subsystem", page->GetRenderSystemChoice()->GetStringSelection());
    EXPECT_EQ("", page->GetRenderSystemLabel()->GetLabel());
    page->GetRenderSystemChoice()->SetSelection(0);
    Click(page, page->GetRenderSystemChoice(), wxEVT_CHOICE);
    // Under Default the label names the system that would be used, the first in the renderer's
    // list. With a system chosen by name the label is empty.
    EXPECT_EQ("(Default: " + renderer.GetRenderSystemNames().front() + ")", page->GetRenderSystemLabel()->GetLabel());
    // Entry 0 is Default, so entry 1 is the renderer's first system.
    page->GetRenderSystemChoice()->SetSelection(1);
    page->GetLocationsText()->SetValue("directory=textures\n");
    ASSERT_TRUE(page->SaveSettings());
    EXPECT_EQ(renderer.GetRenderSystemNames().front(), settings.GetRenderSystem());

    QuorvelResourceManager::GetInstance().RefreshSceneResources(QuorvelResourceManager::OgreResources, false, settings);
    std::vector<std::string> locations;
    // The group holds full archive names ending in a slash, so finding the folder here shows that
    // the relative line was resolved against the base directory.
    for (const auto& location : Ogre::ResourceGroupManager::getSingleton().getResourceLocationList("Quorvel"))
        locations.push_back(location.archive->getName());
    EXPECT_NE(locations.end(), std::find(locations.begin(), locations.end(), folder.Path() + "textures/"))
        << ::testing::PrintToString(locations);
    // Cleans up in the reverse order of the set-up, resources first and then the renderer, as
    // other tests use the same two instances.
    QuorvelResourceManager::GetInstance().ClearSceneResources(3);
    renderer.Shutdown(RendererFull);
}

TEST_F(OgrePage, SettingsAwayFromTheirDefaultsSurviveTheSceneFile)
{
    auto* page = Loaded();
    page->GetExportLocationsBox()->SetValue(!page->GetExportLocationsBox()->GetValue());
    page->GetLocationsText()->SetValue("directory=textures\nzip=B.ZIP\n");
    // This path need not exist, since other locations are stored unchecked.
    page->GetOtherLocationsText()->SetValue("directory=/x/y\n");
    ASSERT_TRUE(page->SaveSettings());
    const bool exportLocations = page->GetExportLocationsBox()->GetValue();
    page->Destroy();

    SaveAndReopen();
    auto* reopened = Loaded();
    EXPECT_EQ(exportLocations, reopened->GetExportLocationsBox()->GetValue());
    EXPECT_EQ("directory=textures\nzip=B.ZIP\n", reopened->GetLocationsText()->GetValue());
    EXPECT_EQ("directory=/x/y\n", reopened->GetOtherLocationsText()->GetValue());
    // The base directory was set by the fixture and not on the page, so this shows that it too
    // comes back from the scene file.
    EXPECT_EQ(Base(), reopened->GetBaseDirectory().GetPathBox()->GetValue());
}

}  // namespace
