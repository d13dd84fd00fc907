/*
 * Checks that the main window's geometry and layout survive being saved to an XML file and loaded
 * again, and that a path's extension picks the right browse filter. The settings tests work on the
 * one real file beside the program, so their fixture holds a lock for the whole test and removes
 * the file at the end. A failing save is provoked by limiting file sizes for the process, while
 * OGRE's default log is switched to one that writes no file.
 */
#include "RunningViewer.h"
#include "WinViewer/FileOpenDialog.h"
#include "WinViewer/ViewerWindowSettings.h"
#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/OgreLogLines.h"
#include "TestSupport/TemporaryFolder.h"

#include <OgreLogManager.h>

#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {

using Quorvel::ViewerWindowSettings;

// While it lives, the default OGRE log is one without a file (when a log manager is there).
class LogWithoutFile {
public:
    LogWithoutFile()
    {
        if (Ogre::LogManager* logs = Ogre::LogManager::getSingletonPtr()) {
            // setDefaultLog returns the log it replaces, which is kept for the destructor.
            previous = logs->setDefaultLog(logs->createLog(Name, false, false, true));
        }
    }
    ~LogWithoutFile()
    {
        if (previous != nullptr) {
            // The earlier log becomes the default again before this one is destroyed, so the
            // default is not a destroyed log.
            Ogre::LogManager::getSingleton().setDefaultLog(previous);
            Ogre::LogManager::getSingleton().destroyLog(Name);
        }
    }

private:
    static constexpr const char* Name = "WithoutFile.log";
    Ogre::Log* previous = nullptr;
};

// The settings file lives beside the program, here the test program's folder, which the frame tests
// share.
class SettingsFileTest : public ::testing::Test {
protected:
    // A member is released only after TearDown, so the file is removed while the lock is still
    // held.
    QuorvelTest::ViewerFolderLock lock;
    void TearDown() override { std::remove(path().c_str()); }
    static std::string path() { return ViewerWindowSettings::GetFileName().ToStdString(wxConvUTF8); }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // Load reads it.
    static void Write(const std::string& text) { std::ofstream(path()) << text; }
};

TEST_F(SettingsFileTest, SavedGeometryAndLayoutAreReadBack)
{
    ViewerWindowSettings written;
    written.x = 10;
    written.y = 20;
    written.width = 640;
    written.height = 480;
    written.layout = "layout2|name=treeView;caption=Scene Tree;state=2099196";
    written.Save();

    ViewerWindowSettings read;
    read.Load();
    EXPECT_EQ(read.x, 10);
    EXPECT_EQ(read.y, 20);
    EXPECT_EQ(read.width, 640);
    EXPECT_EQ(read.height, 480);
    EXPECT_EQ(read.layout, written.layout);
}

TEST_F(SettingsFileTest, OtherRootNameAndMissingAttributesAreRead)
{
    Write("<other><mainWindow x=\"5\" y=\"7\"/><layout><![CDATA[a|b]]></layout></other>");
    ViewerWindowSettings read;
    read.Load();
    EXPECT_EQ(read.x, 5);
    // The missing width attribute reads as 0, and the root's name does not matter.
    EXPECT_EQ(read.width, 0);
    EXPECT_EQ(read.layout, "a|b");
}

TEST_F(SettingsFileTest, MalformedFileLeavesDefaults)
{
    Write("<settings><mainWindow x=");
    ViewerWindowSettings read;
    read.Load();
    EXPECT_EQ(read.width, 0);
    EXPECT_TRUE(read.layout.empty());
}

TEST_F(SettingsFileTest, AFailedSaveIsLoggedAndKeepsTheEarlierFile)
{
    ViewerWindowSettings settings;
    settings.width = 640;
    settings.height = 480;
    ASSERT_TRUE(settings.Save());
    const std::string earlier = QuorvelTest::ReadFile(path());

    // The first save fits the limit of 4096 bytes; 8192 characters of layout cannot.
    settings.layout = wxString('x', 8192);
    std::vector<std::string> logged;
    {
        // The limit holds for every file of the process: a log file open meanwhile (the running
        // viewer's, when the whole program runs) would fail its writes for good.
        const LogWithoutFile quiet;
        const QuorvelTest::OgreLogLines log;
        // Declared last, the limit is lifted first, before the earlier log returns as the default.
        const QuorvelTest::FileSizeLimit limit(4096);
        EXPECT_FALSE(settings.Save());
        logged = log.GetTexts();
    }
    EXPECT_EQ(QuorvelTest::ReadFile(path()), earlier);
    EXPECT_THAT(logged, testing::Contains("The window layout could not be saved to " + path() +
                                             "; the earlier file is kept"));
}

TEST(FileOpenDialogFilter, ExtensionChoosesBrowseFilter)
{
    EXPECT_EQ(Quorvel::FileOpenDialog::GetBrowseFilterIndex("C:/data/level.scene"), 1);
    // The extension's case does not matter, and an empty path gives filter 0.
    EXPECT_EQ(Quorvel::FileOpenDialog::GetBrowseFilterIndex("model.MESH"), 2);
    EXPECT_EQ(Quorvel::FileOpenDialog::GetBrowseFilterIndex(""), 0);
}

}  // namespace
