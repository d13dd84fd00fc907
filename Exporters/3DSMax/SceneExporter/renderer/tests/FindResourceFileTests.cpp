/*
 * Checks how a resource name is turned into the path of a real file. FindResourceFile takes the
 * name by reference and overwrites it with the path on success, while a flag tells whether the
 * file had to be unpacked from an archive. The fixture writes real folders and a real zip and
 * registers them with a headless OGRE before each test, so lookups run against OGRE's own resource
 * groups. Extracted files land in a private folder, whose place the tests learn only from a
 * returned path.
 */
#include "renderer/QuorvelResourceManager.h"

#include <gtest/gtest.h>

#include <OgreResourceGroupManager.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "StoredZip.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"

namespace {

using Quorvel::QuorvelResourceManager;

// The length is passed because the bytes contain NULs: without it the string would end after 8 of
// the 16 bytes, and a copy cut short there would still compare equal.
const std::string PngBytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

// lstat does not follow links, so a link left at the path would show its own mode, not its
// target's. The mask drops the file type and keeps the permission bits.
mode_t ModeOf(const std::string& path) {
    struct stat status {};
    lstat(path.c_str(), &status);
    return status.st_mode & 07777;
}

std::string DirectoryOf(const wxString& path) {
    const std::string text = path.utf8_string();
    return text.substr(0, text.rfind('/'));
}

// A headless root with a folder and a zip in the group "Quorvel" and another folder in "Other".
class FindResourceFile : public ::testing::Test {
protected:
    FindResourceFile() {
        folder.Write("loose/wall.png", PngBytes);
        folder.Write("other/elsewhere.png", "x");
        folder.Write("pack.zip", RendererTest::StoredZip({{"brick.png", PngBytes},
                                                          {"a..b.png", "dots"},
                                                          {"sub/deep.png", "deep"},
                                                          {"twice.png", "second"}}));
        Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
        // False keeps the group out of OGRE's global pool, so its resources are found only by a
        // lookup that names the group.
        groups.createResourceGroup("Quorvel", false);
        groups.createResourceGroup("Other", false);
        groups.addResourceLocation(folder.File("loose"), "FileSystem", "Quorvel");
        groups.addResourceLocation(folder.File("pack.zip"), "Zip", "Quorvel");
        groups.addResourceLocation(folder.File("other"), "FileSystem", "Other");
    }
    QuorvelTest::HeadlessOgre ogre;
    QuorvelTest::TemporaryFolder folder;
};

TEST_F(FindResourceFile, ADirectoryResourceGivesItsFile) {
    wxString name = "wall.png";
    // Starts as the opposite of the expected value, so the check below also proves that the call
    // sets the flag.
    bool extracted = true;
    ASSERT_TRUE(QuorvelResourceManager::FindResourceFile(name, extracted));
    EXPECT_FALSE(extracted);
    EXPECT_EQ(folder.File("loose/wall.png"), name.utf8_string());
}

TEST_F(FindResourceFile, AnArchivedResourceIsExtractedIntoAPrivateFolder) {
    wxString name = "brick.png";
    bool extracted = false;
    ASSERT_TRUE(QuorvelResourceManager::FindResourceFile(name, extracted));
    EXPECT_TRUE(extracted);
    EXPECT_EQ("brick.png", name.AfterLast('/'));
    EXPECT_EQ(PngBytes, QuorvelTest::ReadFile(name.utf8_string()));
    EXPECT_EQ(0600u, ModeOf(name.utf8_string()));
    EXPECT_EQ(0700u, ModeOf(DirectoryOf(name)));

    // Extracting again replaces the earlier copy.
    wxString again = "brick.png";
    ASSERT_TRUE(QuorvelResourceManager::FindResourceFile(again, extracted));
    EXPECT_EQ(name, again);
    EXPECT_EQ(PngBytes, QuorvelTest::ReadFile(again.utf8_string()));
}

TEST_F(FindResourceFile, AnythingElseLeavesTheNameAsItWas) {
    // One name for each reason to fail: present only in the group "Other", present nowhere, in the
    // zip but with two dots in a row, in the zip but inside a subfolder, and empty.
    for (const char* resource : {"elsewhere.png", "missing.png", "a..b.png", "sub/deep.png", ""}) {
        wxString name = resource;
        bool extracted = true;
        EXPECT_FALSE(QuorvelResourceManager::FindResourceFile(name, extracted)) << resource;
        EXPECT_FALSE(extracted) << resource;
        EXPECT_EQ(resource, name) << resource;
    }
}

TEST_F(FindResourceFile, APlantedLinkIsReplacedAndAnUnwritableNameFails) {
    wxString first = "brick.png";
    bool extracted = false;
    ASSERT_TRUE(QuorvelResourceManager::FindResourceFile(first, extracted));
    // The first extraction serves only to reveal the private folder, so that something can be put
    // in the way of the next one.
    const std::string privateFolder = DirectoryOf(first) + "/";

    // A link where the extraction goes: the link goes, its target stays untouched.
    folder.Write("target.txt", "keep");
    ASSERT_EQ(0, symlink(folder.File("target.txt").c_str(), (privateFolder + "twice.png").c_str()));
    wxString name = "twice.png";
    ASSERT_TRUE(QuorvelResourceManager::FindResourceFile(name, extracted));
    EXPECT_EQ("second", QuorvelTest::ReadFile(name.utf8_string()));
    EXPECT_EQ("keep", QuorvelTest::ReadFile(folder.File("target.txt")));
    EXPECT_EQ(0600u, ModeOf(name.utf8_string()));

    // A folder in the way cannot be replaced: the write fails and the name stays.
    ASSERT_EQ(0, unlink(name.utf8_string().c_str()));
    ASSERT_EQ(0, mkdir((privateFolder + "twice.png").c_str(), 0700));
    // The name still holds the path of the earlier extraction, so it must be set back to the
    // resource name before the next lookup.
    name = "twice.png";
    EXPECT_FALSE(QuorvelResourceManager::FindResourceFile(name, extracted));
    EXPECT_FALSE(extracted);
    EXPECT_EQ("twice.png", name);
    rmdir((privateFolder + "twice.png").c_str());
}

}  // namespace
