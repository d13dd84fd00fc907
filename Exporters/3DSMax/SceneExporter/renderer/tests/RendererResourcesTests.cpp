/*
 * Checks how the process-wide renderer keeps resource groups, locations and declarations, both
 * while no OGRE root runs and once one does. Tests that need OGRE build a HeadlessOgre on the
 * stack; from then on the renderer's calls reach OGRE's ResourceGroupManager, and the assertions
 * read the outcome back from there. Those tests call Clear() as their last step, while that root
 * is still alive, because the fixture's destructor runs only after the test's locals are gone.
 * Clearing in the fixture's constructor as well keeps a test independent of what ran before it in
 * the same process.
 */
#include "renderer/QuorvelRenderer.h"

#include <gtest/gtest.h>

#include <OgreResourceGroupManager.h>

#include <memory>
#include <sys/stat.h>

#include "MaxSdk/HostDirectories.h"
#include "MaxSdk/Interface.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"

namespace {

using Quorvel::QuorvelRenderer;
using Quorvel::ResourceLocation;

// The folder as it is often written: without its trailing separator.
wxString WithoutSlash(const std::string& folder) { return wxString::FromUTF8(folder.substr(0, folder.size() - 1)); }

// Reads OGRE's own list rather than the renderer's bookkeeping, so it needs a running root and an
// existing group; OGRE throws for a group it does not know.
std::size_t LocationCount(const std::string& group) {
    return Ogre::ResourceGroupManager::getSingleton().getResourceLocationList(group).size();
}

// The process-wide renderer with empty bookkeeping before and after, and a folder of files.
class RendererResources : public ::testing::Test {
protected:
    RendererResources() { Clear(); }
    ~RendererResources() override { Clear(); }
    void Clear() {
        renderer.DestroyResourceGroup("Quorvel");
        renderer.DestroyResourceGroup("QuorvelWorld");
        renderer.DestroyResourceGroup("Other");
        renderer.ResetResourceGroups();
        // ResetResourceGroups leaves the groups in place but empty (a test below still reads a
        // location count of 0 from "Quorvel" after it), so they are destroyed a second time.
        renderer.DestroyResourceGroup("Quorvel");
        renderer.DestroyResourceGroup("QuorvelWorld");
        // A reset keeps the remembered directories, since a restart needs them. They are dropped
        // separately here, or RegisterResourceLocations in a later test would bring back this
        // test's folder.
        renderer.ClearRememberedDirectories();
        renderer.ApplyPendingResources();
    }
    QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
    // Members are destroyed after the destructor's body, so the folder still exists while the
    // renderer is being cleared.
    QuorvelTest::TemporaryFolder folder;
};

TEST_F(RendererResources, WithoutARootEverythingIsQueuedAndAppliedAtTheNextStart) {
    ASSERT_FALSE(QuorvelRenderer::IsOgreRunning());
    EXPECT_FALSE(renderer.HasResourceGroup("Quorvel"));
    // A queued location alone makes its group count as existing.
    folder.Write("dropped/.keep", "");
    renderer.AddResourceLocation(folder.File("dropped"), "FileSystem", false);
    EXPECT_TRUE(renderer.HasResourceGroup("Quorvel"));
    renderer.DestroyResourceGroup("Quorvel");
    EXPECT_FALSE(renderer.HasResourceGroup("Quorvel"));

    renderer.CreateResourceGroups();
    // Two locations are added but one is expected in OGRE further down: the directory that does
    // not exist is dropped.
    renderer.AddResourceLocation(folder.Path() + "missing", "FileSystem", false);
    renderer.AddResourceLocation(WithoutSlash(folder.Path()), "FileSystem", true);
    renderer.DeclareResource("a.png", "Texture");
    // Without a root this must leave the queue as it is. The group still counts as existing
    // afterwards, and the second call, made with a root, finds the location and the declaration.
    renderer.ApplyPendingResources();
    EXPECT_TRUE(renderer.HasResourceGroup("QuorvelWorld"));

    QuorvelTest::HeadlessOgre ogre;
    renderer.ApplyPendingResources();
    ASSERT_TRUE(renderer.HasResourceGroup("Quorvel"));
    ASSERT_TRUE(renderer.HasResourceGroup("QuorvelWorld"));
    const Ogre::ResourceGroupManager::LocationList& locations =
        Ogre::ResourceGroupManager::getSingleton().getResourceLocationList("Quorvel");
    ASSERT_EQ(1u, locations.size());
    // The folder was added without its trailing separator, yet the archive's name ends in one: the
    // renderer completes it.
    EXPECT_EQ(folder.Path(), locations.front().archive->getName());
    EXPECT_TRUE(locations.front().recursive);
    const Ogre::ResourceGroupManager::ResourceDeclarationList& declared =
        Ogre::ResourceGroupManager::getSingleton().getResourceDeclarationList("Quorvel");
    ASSERT_EQ(1u, declared.size());
    EXPECT_EQ("a.png", declared.front().resourceName);
    Clear();
}

TEST_F(RendererResources, ADirectoryIsAddedOnceAndKeepsTheSeparatorItWasWrittenWith) {
    QuorvelTest::HeadlessOgre ogre;
    renderer.CreateResourceGroups();
    renderer.AddResourceLocation(WithoutSlash(folder.Path()), "FileSystem", false);
    // The same directory in its other spelling. Both come down to one name, so the second call is
    // a duplicate and the count stays at 1.
    renderer.AddResourceLocation(folder.Path(), "FileSystem", false);
    EXPECT_EQ(1u, LocationCount("Quorvel"));
    EXPECT_TRUE(renderer.HasRegisteredLocations());

    std::vector<ResourceLocation> listed;
    renderer.ListResourceDirectories(listed);
    ASSERT_EQ(1u, listed.size());
    EXPECT_EQ(folder.Path(), listed[0].name);
    EXPECT_EQ(ResourceLocation::Directory, listed[0].type);
    EXPECT_FALSE(listed[0].recursive);

    // A restart: registering brings the remembered directory back once more.
    renderer.ResetResourceGroups();
    EXPECT_FALSE(renderer.HasRegisteredLocations());
    EXPECT_EQ(0u, LocationCount("Quorvel"));
    renderer.RegisterResourceLocations();
    // Registering does not skip a directory that is already there: the count is 0 after the reset,
    // and two calls take it to 2.
    renderer.RegisterResourceLocations();
    EXPECT_EQ(2u, LocationCount("Quorvel"));
    Clear();
}

TEST_F(RendererResources, ListedDirectoriesLeaveOutDeletedOnes) {
    folder.Write("sub/.keep", "");
    QuorvelTest::HeadlessOgre ogre;
    renderer.CreateResourceGroups();
    std::vector<ResourceLocation> scene = {{ResourceLocation::Directory, "sub", false},
                                           {ResourceLocation::Directory, "gone", false}};
    // Relative names are joined to the base given here, so "sub" is listed as the folder's path
    // plus "sub/".
    renderer.AddResourceLocations(scene, folder.Path());
    std::vector<ResourceLocation> listed;
    renderer.ListResourceDirectories(listed);
    ASSERT_EQ(1u, listed.size());
    EXPECT_EQ(folder.Path() + "sub/", listed[0].name);
    renderer.ResetResourceGroups();
    // rmdir removes empty directories only, so the file inside goes first.
    std::remove((folder.Path() + "sub/.keep").c_str());
    rmdir((folder.Path() + "sub").c_str());
    // The disk is checked at each listing. The vector still holds the entry of the earlier call,
    // so an empty result also shows that the method replaces the contents instead of appending.
    renderer.ListResourceDirectories(listed);
    EXPECT_TRUE(listed.empty());
    Clear();
}

TEST_F(RendererResources, AFileMakesItsDirectoryALocationThenLaterFilesAreDeclared) {
    folder.Write("maps/first.png", "x");
    MaxSdk::SetHostDirectory(APP_PROJECT_FOLDER_DIR, folder.Path());
    QuorvelTest::HeadlessOgre ogre;
    renderer.CreateResourceGroups();
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();

    wxString path = "maps/first.png";
    bool wasRelative = false;
    // Both arguments are also results: a relative path is resolved against the host's project
    // folder and written back in full, and the flag tells whether that happened.
    EXPECT_EQ("first.png", renderer.AddResourceLocationForFile(path, wasRelative));
    EXPECT_TRUE(wasRelative);
    EXPECT_EQ(folder.Path() + "maps/first.png", path);
    EXPECT_EQ(1u, LocationCount("Quorvel"));
    EXPECT_TRUE(groups.resourceExists("Quorvel", "first.png"));

    // Known already (its directory indexed): no declaration.
    path = folder.Path() + "maps/first.png";
    renderer.AddResourceLocationForFile(path, wasRelative);
    EXPECT_FALSE(wasRelative);
    EXPECT_TRUE(groups.getResourceDeclarationList("Quorvel").empty());
    // A file the index has not seen is declared as a texture.
    folder.Write("maps/second.png", "x");
    path = folder.Path() + "maps/second.png";
    EXPECT_EQ("second.png", renderer.AddResourceLocationForFile(path, wasRelative));
    const Ogre::ResourceGroupManager::ResourceDeclarationList& declared = groups.getResourceDeclarationList("Quorvel");
    ASSERT_EQ(1u, declared.size());
    EXPECT_EQ("second.png", declared.front().resourceName);
    EXPECT_EQ("Texture", declared.front().resourceType);
    // The folder is a location already, so the second file adds a declaration and no second
    // location.
    EXPECT_EQ(1u, LocationCount("Quorvel"));

    // A missing directory or an empty path adds nothing.
    for (const char* other : {"", "/no/such/folder/x.png"}) {
        // The method takes the path by reference and may rewrite it, so each round has a string of
        // its own.
        wxString p = other;
        renderer.AddResourceLocationForFile(p, wasRelative);
        EXPECT_FALSE(wasRelative);
    }
    EXPECT_EQ(1u, LocationCount("Quorvel"));
    // The host directory outlasts the fixture, so it is put back for the tests that follow.
    MaxSdk::SetHostDirectory(APP_PROJECT_FOLDER_DIR, "");
    Clear();
}

TEST_F(RendererResources, AMissingArchiveIsSkipped) {
    QuorvelTest::HeadlessOgre ogre;
    renderer.CreateResourceGroups();
    renderer.AddResourceLocation(folder.File("missing.zip"), "Zip", true);
    EXPECT_EQ(0u, LocationCount("Quorvel"));
    EXPECT_FALSE(renderer.HasRegisteredLocations());
    Clear();
}

}  // namespace
