/*
 * Checks the path, file, text, number and resource group helpers of QuorvelUtilities. Path rules
 * are mostly tables of input and expected output, compared as text without touching the disk,
 * apart from asking for the working folder. The file tests work in a temporary folder of their
 * own, and the resource group tests also start a headless OGRE, because they inspect its global
 * group manager.
 */
#include <SceneLoader/QuorvelUtilities.h>

#include <TestSupport/HeadlessOgre.h>
#include <TestSupport/OgreLogLines.h>
#include <TestSupport/TemporaryFolder.h>

#include <Ogre.h>
#include <gtest/gtest.h>

#include <ostream>

#include <sys/stat.h>
#include <unistd.h>

using namespace Quorvel;

namespace {

// Asked for at each use, so expected paths follow wherever the tests are started. It gives an
// empty string if getcwd fails, for instance when the path and its terminator don't fit in the
// buffer.
Ogre::String WorkingFolder()
{
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) != nullptr ? Ogre::String(buffer) : Ogre::String();
}

// A path with the expected verdict; only its spelling matters, so it needn't exist on this
// machine.
struct AbsoluteCase
{
    const char* path;
    bool absolute;
};

std::ostream& operator<<(std::ostream& out, const AbsoluteCase& c)
{
    return out << c.path;
}

class IsAbsolutePathTest : public testing::TestWithParam<AbsoluteCase> {};

TEST_P(IsAbsolutePathTest, KnowsPosixAndWindowsForms)
{
    EXPECT_EQ(GetParam().absolute, QuorvelUtilities::IsAbsolutePath(GetParam().path)) << GetParam().path;
}

// Both systems' forms count on every platform. A drive alone is enough, and so are two leading
// separators of either kind. A single leading slash is absolute but a single leading backslash is
// not, which the joining and resolving helpers below rely on.
INSTANTIATE_TEST_SUITE_P(Paths, IsAbsolutePathTest,
                         testing::Values(AbsoluteCase{"C:", true}, AbsoluteCase{"C:\\data\\a.scene", true},
                                         AbsoluteCase{"\\\\server\\share", true}, AbsoluteCase{"//server/share", true},
                                         AbsoluteCase{"/home/user", true}, AbsoluteCase{"/", true},
                                         AbsoluteCase{"\\data", false}, AbsoluteCase{"a.scene", false},
                                         AbsoluteCase{"a/b", false}, AbsoluteCase{"", false}));

// The helper changes its argument in place, hence a named variable for each input.
TEST(Paths, EnsureTrailingPathSeparator)
{
    // An empty path must stay empty: adding a separator would turn "no folder" into the root
    // folder.
    Ogre::String empty;
    QuorvelUtilities::EnsureTrailingPathSeparator(empty);
    EXPECT_EQ("", empty);
    // A backslash already counts as a separator, so no slash is added after it. When one is
    // missing, a forward slash is used.
    Ogre::String backslash = "C:\\data\\";
    QuorvelUtilities::EnsureTrailingPathSeparator(backslash);
    EXPECT_EQ("C:\\data\\", backslash);
    Ogre::String letter = "/data";
    QuorvelUtilities::EnsureTrailingPathSeparator(letter);
    EXPECT_EQ("/data/", letter);
    EXPECT_TRUE(QuorvelUtilities::IsSeparator('\\'));
    EXPECT_TRUE(QuorvelUtilities::IsSeparator('/'));
    EXPECT_FALSE(QuorvelUtilities::IsSeparator(':'));
}

// An input and its resolved form, the latter written so that it doesn't depend on where the tests
// run.
struct FullPathCase
{
    const char* path;
    const char* full;  // a leading "." stands for the working folder
};

std::ostream& operator<<(std::ostream& out, const FullPathCase& c)
{
    return out << c.path;
}

class MakeFullPathTest : public testing::TestWithParam<FullPathCase> {};

// Resolves by text alone, so the folders named in the cases don't have to exist.
TEST_P(MakeFullPathTest, ResolvesLexically)
{
    Ogre::String path = GetParam().path;
    QuorvelUtilities::MakeFullPath(path);
    Ogre::String expected = GetParam().full;
    // Replaces the leading dot with the working folder: with /work as that folder, "./a/b" becomes
    // "/work" + "/a/b".
    if (!expected.empty() && expected[0] == '.')
    {
        expected = WorkingFolder() + expected.substr(1);
    }
    EXPECT_EQ(expected, path) << GetParam().path;
}

// A ".." removes the folder before it, so /a/b/../c/./d becomes /a/c/d, and at the root it has no
// effect. Backslashes become slashes and doubled separators shrink to one, except for the two that
// open a server path. A trailing separator is kept.
INSTANTIATE_TEST_SUITE_P(
    Paths, MakeFullPathTest,
    testing::Values(FullPathCase{"/a/b/../c/./d", "/a/c/d"}, FullPathCase{"/a//b/", "/a/b/"},
                    FullPathCase{"/..", "/"}, FullPathCase{"/a\\b", "/a/b"}, FullPathCase{"a/b", "./a/b"},
                    FullPathCase{"\\a\\b", "./a/b"}, FullPathCase{"C:\\data\\..\\x", "C:/x"},
                    FullPathCase{"\\\\server\\share\\x", "//server/share/x"}));

// A relative second path is appended to the base and the result made full; an absolute one
// replaces the base.
TEST(Paths, JoinPath)
{
    const Ogre::String base = "/scenes/hall";
    // One leading backslash doesn't make a path absolute, so this one still lands below the base.
    EXPECT_EQ("/scenes/hall/meshes/a.mesh", QuorvelUtilities::JoinPath(base, "\\meshes\\a.mesh"));
    EXPECT_EQ("/scenes/other", QuorvelUtilities::JoinPath(base + "/", "../other"));
    // Joining nothing gives the base as a folder, with its trailing separator.
    EXPECT_EQ("/scenes/hall/", QuorvelUtilities::JoinPath(base, ""));
    // Absolute paths stay as written, not even made full.
    EXPECT_EQ("D:\\elsewhere\\..\\x", QuorvelUtilities::JoinPath(base, "D:\\elsewhere\\..\\x"));
    EXPECT_EQ("\\\\server\\x", QuorvelUtilities::JoinPath(base, "\\\\server\\x"));
    EXPECT_EQ("/abs/../x", QuorvelUtilities::JoinPath(base, "/abs/../x"));
    // With an empty base, a relative path starts from the working folder.
    EXPECT_EQ(WorkingFolder() + "/a.scene", QuorvelUtilities::JoinPath("", "a.scene"));
}

TEST(Files, ExistsAndDelete)
{
    QuorvelTest::TemporaryFolder folder;
    folder.Write("log.txt", "x");
    EXPECT_TRUE(QuorvelUtilities::FileExists(folder.File("log.txt")));
    // A folder counts as existing too, not just a regular file.
    EXPECT_TRUE(QuorvelUtilities::FileExists(folder.Path()));
    EXPECT_FALSE(QuorvelUtilities::FileExists(folder.File("none.txt")));
    EXPECT_FALSE(QuorvelUtilities::FileExists(""));
    QuorvelUtilities::DeleteFile(folder.File("log.txt"));
    EXPECT_FALSE(QuorvelUtilities::FileExists(folder.File("log.txt")));
    // Deleting a file that is already gone must be quiet; an exception here would fail the test.
    QuorvelUtilities::DeleteFile(folder.File("log.txt"));
}

TEST(Files, ApplicationDirectoryHoldsThisProgram)
{
    const Ogre::String folder = QuorvelUtilities::GetApplicationDirectory();
    // Stops the test here, because back() on an empty string is undefined.
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ('/', folder.back());
    EXPECT_TRUE(QuorvelUtilities::IsAbsolutePath(folder));
    // Ties the test to the name of its own executable, so renaming the build target means changing
    // this line.
    EXPECT_TRUE(QuorvelUtilities::FileExists(folder + "QuorvelSceneLoader_tests"));
    EXPECT_EQ(folder, QuorvelUtilities::GetApplicationDirectoryString());
}

TEST(Texts, EndsWithNoCaseAndSaveableImages)
{
    EXPECT_TRUE(QuorvelUtilities::EndsWithNoCase("Robot.MESH", ".mesh"));
    EXPECT_TRUE(QuorvelUtilities::EndsWithNoCase("robot.mesh", ".MESH"));
    // The text is shorter than the ending: 3 characters against 5. Subtracting those lengths
    // unsigned would wrap around, so the lengths have to be compared first.
    EXPECT_FALSE(QuorvelUtilities::EndsWithNoCase("esh", ".mesh"));
    EXPECT_FALSE(QuorvelUtilities::EndsWithNoCase("robot.mesh.xml", ".mesh"));
    EXPECT_TRUE(QuorvelUtilities::EndsWithNoCase("a", ""));

    for (const char* extension : {"dds", "cut", "g3", "gif", "hdr", "ico", "iff", "jng", "koa", "lbm", "mng", "pcd",
                                  "pcx", "psd", "ras", "sgi", "wap", "wbm", "wbmp", "xbm"})
    {
        EXPECT_FALSE(QuorvelUtilities::IsSaveableImageExtension(extension)) << extension;
    }
    // The extension is compared with case: DDS is accepted here although dds is refused above. An
    // empty extension is accepted as well.
    for (const char* extension : {"png", "jpg", "DDS", "tga", "", "bmp"})
    {
        EXPECT_TRUE(QuorvelUtilities::IsSaveableImageExtension(extension)) << extension;
    }
}

// A number with its neighbouring powers of two, where 0 as the previous one means that there is
// none below.
struct PowerCase
{
    std::uint32_t value;
    bool isPower;
    std::uint32_t next;
    std::uint32_t previous;
};

std::ostream& operator<<(std::ostream& out, const PowerCase& c)
{
    return out << c.value;
}

class PowerOfTwoTest : public testing::TestWithParam<PowerCase> {};

// Both neighbours differ from the value even if it is a power itself: 8 gives 16 and 4, while 5
// gives 8 and 4.
TEST_P(PowerOfTwoTest, RoundsStrictly)
{
    const PowerCase& c = GetParam();
    EXPECT_EQ(c.isPower, QuorvelUtilities::IsPowerOfTwo(c.value)) << c.value;
    EXPECT_EQ(c.next, QuorvelUtilities::NextPowerOfTwo(c.value)) << c.value;
    EXPECT_EQ(c.previous, QuorvelUtilities::PreviousPowerOfTwo(c.value)) << c.value;
}

// Zero is treated as a power of two whose next is 1. The previous one of both 0 and 1 is 0, so
// callers that divide by it must expect that.
INSTANTIATE_TEST_SUITE_P(Values, PowerOfTwoTest,
                         testing::Values(PowerCase{0, true, 1, 0}, PowerCase{1, true, 2, 0}, PowerCase{4, true, 8, 2},
                                         PowerCase{5, false, 8, 4}, PowerCase{8, true, 16, 4},
                                         PowerCase{600, false, 1024, 512}, PowerCase{1000, false, 1024, 512},
                                         PowerCase{1024, true, 2048, 512}));

TEST(ResourceGroups, DestroyKeepsOnlyTheBuiltInGroupsAndAFreshOne)
{
    QuorvelTest::HeadlessOgre ogre;
    QuorvelTest::TemporaryFolder folder;
    folder.Write("a.material", "material A {}");
    ogre.AddResourceFolder(folder.Path(), "SceneGroup");
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    ASSERT_TRUE(groups.resourceGroupExists("SceneGroup"));

    EXPECT_TRUE(QuorvelUtilities::IsBuiltInResourceGroup(Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME));
    EXPECT_TRUE(QuorvelUtilities::IsBuiltInResourceGroup(Ogre::ResourceGroupManager::INTERNAL_RESOURCE_GROUP_NAME));
    EXPECT_FALSE(QuorvelUtilities::IsBuiltInResourceGroup("General"));

    // General exists before the call with whatever was set up for it; afterwards it must be an
    // empty group under the same name, and SceneGroup must be gone.
    QuorvelUtilities::DestroyResourceGroups("General");
    Ogre::StringVector names = groups.getResourceGroups();
    // Both lists are sorted so that the comparison doesn't depend on the order in which the
    // manager returns its groups.
    std::sort(names.begin(), names.end());
    Ogre::StringVector expected = {"General", Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME,
                                   Ogre::ResourceGroupManager::INTERNAL_RESOURCE_GROUP_NAME};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, names);
    EXPECT_TRUE(groups.getResourceLocationList("General").empty());
    EXPECT_TRUE(groups.isResourceGroupInGlobalPool("General"));

    // With an empty name no fresh group is made, so General disappears as well.
    QuorvelUtilities::DestroyResourceGroups("");
    EXPECT_FALSE(groups.resourceGroupExists("General"));
}

// A recursive location (a viewer's "-rd", a scene's recursive resource location) finds the files of
// its sub-folders by their bare names, as scripts name them, and by their paths below it; every script
// is read once.
TEST(ResourceGroups, ARecursiveFolderFindsTheFilesOfItsSubFoldersByTheirBareNames)
{
    QuorvelTest::HeadlessOgre ogre;
    QuorvelTest::TemporaryFolder folder;
    // Parents come before their children, since mkdir creates one level at a time.
    for (const char* name : {"Media", "Media/materials", "Media/materials/scripts", "Media/materials/textures"})
        ASSERT_EQ(0, ::mkdir(folder.File(name).c_str(), 0755));
    folder.Write("Media/materials/scripts/Rock.material",
                 "material Rock { technique { pass { texture_unit { texture rockwall.png } } } }");
    // An empty file is enough: the test looks the image up by name and parses the script, but
    // never loads the texture.
    folder.Write("Media/materials/textures/rockwall.png", "");
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    groups.createResourceGroup("Sample");
    // Set up before the location is added and the group initialised, so that it hears the script
    // parsing counted below.
    QuorvelTest::OgreLogLines log;

    EXPECT_TRUE(QuorvelUtilities::AddResourceLocation(folder.File("Media"), "FileSystem", "Sample", true));
    // Asked again, however spelt, nothing more is added.
    EXPECT_FALSE(QuorvelUtilities::AddResourceLocation(folder.File("Media") + "/", "FileSystem", "Sample", true));
    groups.initialiseResourceGroup("Sample");

    EXPECT_TRUE(groups.resourceExists("Sample", "rockwall.png"));
    EXPECT_TRUE(groups.resourceExists("Sample", "materials/textures/rockwall.png"));
    EXPECT_TRUE(Ogre::MaterialManager::getSingleton().resourceExists("Rock", "Sample"));
    // The script can be found both by its bare name and by its path below the folder, yet it must
    // be parsed once; a second pass would define Rock twice.
    EXPECT_EQ(1, log.CountContaining("Parsing script ")) << testing::PrintToString(log.GetTexts());
    EXPECT_TRUE(log.GetProblems().empty()) << testing::PrintToString(log.GetProblems());
}

}  // namespace
