/*
 * Drives the help controller against a small HTML help book that the tests write into a temporary
 * folder. The GUI is started once for the suite, and a test skips itself if that failed. Each test
 * hands the controller a .chm path, asks for the contents, and then searches the wxWidgets list of
 * top-level windows for a visible viewer. That list is shared by the whole process, so a test must
 * not leave a window shown for the next one.
 */
#include "foundation/HelpController.h"

#include "TestSupport/TemporaryFolder.h"
#include "WxTestGui.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/toplevel.h>


namespace {

// The help viewer is a real window, so the tests need a running wxWidgets GUI.
class HelpControllerTest : public testing::Test {
protected:
    static void SetUpTestSuite() { guiStarted_ = QuorvelTest::StartWxGui("HelpControllerTests"); }
    static void TearDownTestSuite() { QuorvelTest::StopWxGui(guiStarted_); }
    void SetUp() override
    {
        if (!guiStarted_)
            GTEST_SKIP() << "no display for wxWidgets";
    }

    // A help book of our own: project file, contents and one page.
    void WriteBook(const std::string& baseName) const
    {
        // The project file shares only its base name with the .chm path given to the controller.
        // The .chm itself is never written, so the book must be found through the .hhp.
        folder_.Write(baseName + ".hhp", "[OPTIONS]\n"
                                         "Contents file=contents.hhc\n"
                                         "Default topic=start.htm\n"
                                         "Title=Exporter Help\n"
                                         "\n[FILES]\nstart.htm\n");
        folder_.Write("contents.hhc",
                      "<html><body><ul><li><object type=\"text/sitemap\">"
                      "<param name=\"Name\" value=\"Start\"><param name=\"Local\" value=\"start.htm\">"
                      "</object></ul></body></html>\n");
        folder_.Write("start.htm", "<html><head><title>Start</title></head><body>Exporting scenes</body></html>\n");
    }

    static wxTopLevelWindow* ShownTopLevelWindow()
    {
        // Hidden windows are passed over, so a window that exists but is not shown does not count
        // as a viewer.
        for (wxWindow* window : wxTopLevelWindows)
            if (window->IsShown())
                return dynamic_cast<wxTopLevelWindow*>(window);
        return nullptr;
    }

    static bool guiStarted_;
    QuorvelTest::TemporaryFolder folder_;
};

bool HelpControllerTest::guiStarted_ = false;

TEST_F(HelpControllerTest, ShowsTheHelpBookOfTheHelpFilesBaseName)
{
    WriteBook("QuorvelSceneExporter");
    Quorvel::HelpController help(wxString::FromUTF8(folder_.File("QuorvelSceneExporter.chm")));
    ASSERT_TRUE(help.DisplayContents());
    wxTopLevelWindow* viewer = ShownTopLevelWindow();
    ASSERT_NE(nullptr, viewer);
    help.Quit();
    // Closed windows are deleted in the next idle round.
    wxTheApp->ProcessIdle();
    EXPECT_EQ(nullptr, ShownTopLevelWindow());
}

TEST_F(HelpControllerTest, WithoutAHelpBookShowsNothing)
{
    // Without WriteBook the folder holds neither the .chm nor a .hhp.
    Quorvel::HelpController help(wxString::FromUTF8(folder_.File("QuorvelSceneExporter.chm")));
    EXPECT_FALSE(help.DisplayContents());
    EXPECT_EQ(nullptr, ShownTopLevelWindow());
}

}  // namespace
