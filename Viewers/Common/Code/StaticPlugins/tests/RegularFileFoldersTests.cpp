#include "StaticPlugins/RegularFileFolders.h"

#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"

#include <OgreException.h>
#include <OgreResourceGroupManager.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using QuorvelTest::TemporaryFolder;

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// A folder as scenes bring them: files in sub-folders, a hidden file, a named pipe among the scripts,
// a device named as a mesh, a link back into the folder and links out of it to the root and above.
class RegularFileFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(0, mkdir(folder.File("maps").c_str(), 0755));
        ASSERT_EQ(0, mkdir(folder.File("maps/deep").c_str(), 0755));
        folder.Write("Crate.material", "material Crate {}\n");
        folder.Write("maps/wall.png", "wall");
        folder.Write("maps/deep/floor.png", "floor");
        folder.Write(".hidden.material", "");
        ASSERT_EQ(0, mkfifo(folder.File("Stray.material").c_str(), 0644));
        ASSERT_EQ(0, symlink("/dev/zero", folder.File("Zero.mesh").c_str()));
        ASSERT_EQ(0, symlink("/", folder.File("everything").c_str()));
        ASSERT_EQ(0, symlink("..", folder.File("maps/up").c_str()));
        ASSERT_EQ(0, symlink("deep", folder.File("maps/again").c_str()));
        Groups().addResourceLocation(folder.Path(), Quorvel::RegularFileFolderType, "Hostile", true);
    }
    void TearDown() override { Groups().destroyResourceGroup("Hostile"); }
    static Ogre::ResourceGroupManager& Groups() { return Ogre::ResourceGroupManager::getSingleton(); }
    std::vector<std::string> Found(const std::string& pattern, bool details)
    {
        std::vector<std::string> names;
        if (details) {
            const Ogre::FileInfoListPtr records = Groups().findResourceFileInfo("Hostile", pattern);
            for (const Ogre::FileInfo& record : *records)
                names.push_back(record.filename);
        } else {
            const Ogre::StringVectorPtr found = Groups().findResourceNames("Hostile", pattern);
            names = *found;
        }
        return Sorted(names);
    }

    QuorvelTest::HeadlessOgre ogre;
    TemporaryFolder folder;
};

// The walk stays inside the folder and sees each sub-folder once: the link to the root and the link
// above lead out, the link to "deep" leads where the walk goes anyway.
TEST_F(RegularFileFolderTest, TheWalkStaysInsideAndSeesEachFolderOnce)
{
    EXPECT_EQ((std::vector<std::string>{"maps/deep/floor.png", "maps/wall.png"}), Found("*.png", true));
    EXPECT_EQ((std::vector<std::string>{"maps/deep/floor.png"}), Found("maps/deep/*.png", true));
    EXPECT_TRUE(Groups().resourceExists("Hostile", "maps/deep/floor.png"));
}

// Scripts are read from the records, which hold regular files alone; names find everything there, so
// that opening a pipe or a device says what it is instead of waiting or reading without end.
TEST_F(RegularFileFolderTest, OnlyRegularFilesAreReadAndTheRestIsRefusedByName)
{
    EXPECT_EQ((std::vector<std::string>{"Crate.material"}), Found("*.material", true));
    EXPECT_EQ((std::vector<std::string>{"Crate.material", "Stray.material"}), Found("*.material", false));
    EXPECT_EQ("material Crate {}\n", Groups().openResource("Crate.material", "Hostile")->getAsString());
    for (const char* name : {"Stray.material", "Zero.mesh"}) {
        SCOPED_TRACE(name);
        try {
            Groups().openResource(name, "Hostile");
            ADD_FAILURE() << "opened";
        } catch (const Ogre::Exception& refused) {
            EXPECT_EQ("'" + folder.File(name) + "' is not a regular file", refused.getDescription());
        }
    }
}

TEST(ArchiveTypeOfLocation, FoldersBecomeRegularFileFoldersAndOtherTypesStay)
{
    EXPECT_EQ(Quorvel::RegularFileFolderType, Quorvel::ArchiveTypeOfLocation("FileSystem"));
    EXPECT_EQ("Zip", Quorvel::ArchiveTypeOfLocation("Zip"));
    EXPECT_TRUE(Quorvel::IsFolderArchiveType("FileSystem"));
    EXPECT_TRUE(Quorvel::IsFolderArchiveType(Quorvel::RegularFileFolderType));
    EXPECT_FALSE(Quorvel::IsFolderArchiveType("Zip"));
}

}  // namespace
