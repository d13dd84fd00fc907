/*
 * Fixes the results of the path helpers, the mode and return value of directory creation, and the
 * way a base directory record resolves its path and fills its two controls. Most tests walk a
 * table of inputs and expected texts. The working directory, the umask and the host folders belong
 * to the whole process, so tests that change them set them back for the next one. The control
 * tests extend the host folder fixture and need a GUI on top, which is started once for their
 * suite.
 */
#include "foundation/BaseDirectory.h"
#include "foundation/FilePaths.h"

#include "MaxSdk/HostDirectories.h"
#include "TestSupport/TemporaryFolder.h"
#include "WxTestGui.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

using namespace Quorvel;

// These ids must be the ones BaseDirectory uses to ask for its host folders, because the fixture
// registers its test paths under them.
constexpr int MaxProgramDirectoryId = 20;
constexpr int MaxProjectDirectoryId = 32;

// Converts to UTF-8 so that results compare with, and print like, the narrow literals in the
// tables.
std::string Text(const wxString& text) { return text.ToStdString(wxConvUTF8); }

// Gives an empty string when getcwd fails, for instance because the path does not fit the buffer.
std::string CurrentDirectory() {
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

// Runs a test inside a fresh working directory, since relative paths resolve against it.
class InWorkingDirectory {
public:
    // Both members are initialised before the body runs, so the old directory is already
    // remembered when chdir leaves it.
    InWorkingDirectory() : previous_(CurrentDirectory()) { EXPECT_EQ(chdir(folder_.Path().c_str()), 0); }
    // The body runs before the members are destroyed, so the process has left the folder by the
    // time folder_ goes away.
    ~InWorkingDirectory() { EXPECT_EQ(chdir(previous_.c_str()), 0); }
    // The working directory as getcwd reports it (without the trailing "/").
    std::string Path() const { return CurrentDirectory(); }

private:
    QuorvelTest::TemporaryFolder folder_;
    std::string previous_;
};

struct JoinCase {
    const char* directory;
    const char* file;
    const char* expected;
};

// An empty file gives back the directory untouched, backslashes included, whereas a real join also
// normalises: "/out/" with "sub/../x.mesh" loses "sub/.." and becomes "/out/x.mesh". A trailing
// separator of the file survives, as in "/out/a/b/".
const JoinCase JoinCases[] = {
    {"/out", "", "/out"},
    {"/out/", "", "/out/"},
    {"/out/", "/abs/x.mesh", "/abs/x.mesh"},
    // An absolute file is returned as given, without normalisation.
    {"/out", "/abs/../x.mesh", "/abs/../x.mesh"},
    {"/out", "x.mesh", "/out/x.mesh"},
    {"/out/", "sub/../x.mesh", "/out/x.mesh"},
    {"/out/sub", "../x.mesh", "/out/x.mesh"},
    {"/out", "./a/./b.mesh", "/out/a/b.mesh"},
    {"/out", "a/b/", "/out/a/b/"},
    // Stored Windows paths: drives stay, backslashes become "/", a root-relative file joins below.
    {"C:\\Out", "", "C:\\Out"},
    {"C:\\Out\\", "D:\\x.mesh", "D:\\x.mesh"},
    {"C:/Out", "x.mesh", "C:/Out/x.mesh"},
    {"C:\\Out", "x.mesh", "C:/Out/x.mesh"},
    {"C:\\Out\\", "\\sub\\..\\x.mesh", "C:/Out/x.mesh"},
    {"/out", "\\sub\\x.mesh", "/out/sub/x.mesh"},
    {"/out", "Maps\\brick.png", "/out/Maps/brick.png"},
    {"/out", "\\\\", "/out/"},
};

TEST(JoinPath, JoinsResolvesDotsAndKeepsAbsoluteFiles) {
    for (const JoinCase& entry : JoinCases) {
        EXPECT_EQ(Text(JoinPath(entry.directory, entry.file)), entry.expected)
            << "JoinPath(" << entry.directory << ", " << entry.file << ")";
    }
}

// Plain concatenation of "", "/" and "x.mesh" would give "/x.mesh" at the root of the file system.
// Even the root-relative "\sub\x.mesh" has to land below the working directory.
TEST(JoinPath, AnEmptyDirectoryResolvesAgainstTheWorkingDirectoryNotTheRoot) {
    InWorkingDirectory workingDirectory;
    EXPECT_EQ(Text(JoinPath("", "x.mesh")), workingDirectory.Path() + "/x.mesh");
    EXPECT_EQ(Text(JoinPath("", "\\sub\\x.mesh")), workingDirectory.Path() + "/sub/x.mesh");
    EXPECT_EQ(Text(JoinPath("out", "x.mesh")), workingDirectory.Path() + "/out/x.mesh");
}

TEST(NormalizePath, CompletesRelativePathsAndExpandsTheHomeFolder) {
    InWorkingDirectory workingDirectory;
    const std::string home = "/home/someone";
    const char* previousHome = std::getenv("HOME");
    // Copied into a string at once, because the setenv below may overwrite or release the text
    // that getenv points to.
    const std::string savedHome = previousHome ? previousHome : "";
    setenv("HOME", home.c_str(), 1);
    EXPECT_EQ(Text(NormalizePath("a/../b/c.mesh")), workingDirectory.Path() + "/b/c.mesh");
    EXPECT_EQ(Text(NormalizePath("~/x.scene")), home + "/x.scene");
    EXPECT_EQ(Text(NormalizePath("/a/./b/../c")), "/a/c");
    // A path with a drive counts as absolute here too, so the working directory is not put in
    // front of it.
    EXPECT_EQ(Text(NormalizePath("C:\\a\\..\\b")), "C:/b");
    setenv("HOME", savedHome.c_str(), 1);
}

struct TextCase {
    const char* input;
    const char* expected;
};

// One call takes away one separator, so "/a//" still ends in "/" afterwards. A lone "/" stays,
// since without it the root would become an empty path.
TEST(RemoveTrailingSeparator, RemovesOneSeparatorAndKeepsTheRoot) {
    const TextCase cases[] = {
        {"/a", "/a"}, {"/a/", "/a"}, {"/a//", "/a/"}, {"C:\\a\\\\", "C:\\a\\"}, {"a\\", "a"}, {"/", "/"}, {"", ""},
    };
    for (const TextCase& entry : cases) {
        EXPECT_EQ(Text(RemoveTrailingSeparator(entry.input)), entry.expected) << entry.input;
    }
}

// The added separator copies the first one in the path: "C:\a/b" gets a backslash, and "a", which
// has none, gets "/". An empty path stays empty, because adding "/" would turn it into the root.
TEST(AddTrailingSeparator, UsesTheFirstSeparatorOfThePath) {
    const TextCase cases[] = {
        {"", ""}, {"a", "a/"}, {"/a", "/a/"}, {"/a/", "/a/"}, {"C:\\a", "C:\\a\\"}, {"C:\\a/b", "C:\\a/b\\"},
    };
    for (const TextCase& entry : cases) {
        EXPECT_EQ(Text(AddTrailingSeparator(entry.input)), entry.expected) << entry.input;
    }
}

// Forbidden characters are dropped, not replaced, so a name made up of nothing else comes out
// empty and a caller has to be ready for that.
TEST(MakeValidFileName, RemovesEveryCharacterThatFileNamesMayNotHold) {
    const TextCase cases[] = {
        {"a:b/c?.mesh", "abc.mesh"},
        {"a\\b*c\"d<e>f|g", "abcdefg"},
        {"Box 01.mesh", "Box 01.mesh"},
        {":/\\*?\"<>|", ""},
    };
    for (const TextCase& entry : cases) {
        // MakeValidFileName edits its argument in place, so each case works on a string of its
        // own.
        wxString name = entry.input;
        MakeValidFileName(name);
        EXPECT_EQ(Text(name), entry.expected) << entry.input;
    }
}

struct NamePartsCase {
    const char* path;
    const char* fileName;
    const char* fileNameWithoutExtension;
    const char* extensionWithDot;
    const char* extension;
    const char* withoutExtension;
    const char* directory;
};

// The last dot starts the extension, so "x.mesh.xml" splits into "x.mesh" and ".xml". A dot at the
// very start of the name does not count, which leaves ".hidden" without an extension. A path
// ending in a separator has an empty file name.
const NamePartsCase NamePartsCases[] = {
    {"/a/b.Mesh", "b.Mesh", "b", ".Mesh", "Mesh", "/a/b", "/a/"},
    {"/a/b", "b", "b", "", "", "/a/b", "/a/"},
    {"/a/x.mesh.xml", "x.mesh.xml", "x.mesh", ".xml", "xml", "/a/x.mesh", "/a/"},
    {"/x.mesh", "x.mesh", "x", ".mesh", "mesh", "/x", "/"},
    {"x.scene", "x.scene", "x", ".scene", "scene", "x", ""},
    {"dir/.hidden", ".hidden", ".hidden", "", "", "dir/.hidden", "dir/"},
    {"/a/b/", "", "", "", "", "/a/b/", "/a/b/"},
    // Stored Windows paths split at backslashes and keep their drive.
    {"C:\\a\\b", "b", "b", "", "", "C:/a/b", "C:/a/"},
    {"C:\\maps\\brick.PNG", "brick.PNG", "brick", ".PNG", "PNG", "C:/maps/brick", "C:/maps/"},
};

TEST(FileNameParts, SplitIntoDirectoryNameAndExtension) {
    for (const NamePartsCase& entry : NamePartsCases) {
        SCOPED_TRACE(entry.path);
        EXPECT_EQ(Text(GetFileName(entry.path, true)), entry.fileName);
        EXPECT_EQ(Text(GetFileName(entry.path, false)), entry.fileNameWithoutExtension);
        EXPECT_EQ(Text(GetFileNameWithoutExtension(entry.path)), entry.fileNameWithoutExtension);
        EXPECT_EQ(Text(GetFileExtension(entry.path, true)), entry.extensionWithDot);
        EXPECT_EQ(Text(GetFileExtension(entry.path, false)), entry.extension);
        EXPECT_EQ(Text(StripExtension(entry.path)), entry.withoutExtension);
        // The directory keeps its trailing separator, so directory plus file name gives the path
        // again, with backslashes turned into "/".
        EXPECT_EQ(Text(GetDirectory(entry.path)), entry.directory);
    }
}

struct ExtensionCase {
    const char* path;
    const char* extension;
    const char* expected;
};

TEST(EnsureExtension, AppendsOrCorrectsTheExtension) {
    // The wanted extension may come with or without its dot. A match that differs in case is
    // rewritten, so "a.SCENE" becomes "a.scene", while another extension stays and the wanted one
    // is appended. The name "e" equals the last letter of "scene", so a name shorter than the
    // extension must not pass for one that already ends in it.
    const ExtensionCase cases[] = {
        {"a", "scene", "a.scene"},
        {"a.scene", ".scene", "a.scene"},
        {"a.SCENE", ".scene", "a.scene"},
        {"a.Scene", "scene", "a.scene"},
        {"a.mesh", ".xml", "a.mesh.xml"},
        {"e", "scene", "e.scene"},
        {"", "scene", ".scene"},
        {"a", "", "a"},
        {"/out/x.MESH.XML", ".mesh.xml", "/out/x.mesh.xml"},
    };
    for (const ExtensionCase& entry : cases) {
        wxString path = entry.path;
        EnsureExtension(path, entry.extension);
        EXPECT_EQ(Text(path), entry.expected) << entry.path << " with " << entry.extension;
    }
}

// The corrected path is the return value here, whereas EnsureExtension changes the string it is
// given.
TEST(WithExtension, LeavesTheOriginalAlone) {
    const wxString path = "a.SCENE";
    EXPECT_EQ(Text(WithExtension(path, ".scene")), "a.scene");
    EXPECT_EQ(Text(path), "a.SCENE");
}

// The mask 07777 strips the file type and keeps the permission, set-id and sticky bits. A path
// that cannot be examined yields 0, which the tests below read as "does not exist".
mode_t PermissionsOf(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0;
}

TEST(EnsureDirectory, CreatesMissingParentsWithMode0755) {
    QuorvelTest::TemporaryFolder folder;
    // With the mask cleared, the mode asked for at creation arrives unchanged. Under the common
    // mask 022 a folder requested with 0777 would also end up as 0755 and the check could not tell
    // the difference.
    const mode_t previousMask = umask(0);
    const wxString created = EnsureDirectory(folder.Path(), "a/b/c");
    umask(previousMask);
    // The temporary folder's path already ends in "/", so the subfolder is appended directly.
    EXPECT_EQ(Text(created), folder.Path() + "a/b/c");
    for (const char* level : {"a", "a/b", "a/b/c"}) {
        EXPECT_EQ(PermissionsOf(folder.File(level)), 0755u) << level;
    }
}

TEST(EnsureDirectory, AnEmptySubfolderEnsuresTheBaseItself) {
    QuorvelTest::TemporaryFolder folder;
    const std::string base = folder.File("only");
    EXPECT_EQ(Text(EnsureDirectory(base)), base);
    // The folder was not there before the call, so a non-zero mode shows that it was created.
    EXPECT_NE(PermissionsOf(base), 0u);
}

// The returned path says nothing about success; a caller who needs the folder has to check for it.
TEST(EnsureDirectory, ReturnsThePathEvenWhenItCannotBeCreated) {
    QuorvelTest::TemporaryFolder folder;
    // A regular file in the place of the parent stops the creation even for root, whom missing
    // permissions would not stop.
    folder.Write("file", "not a folder");
    EXPECT_EQ(Text(EnsureDirectory(folder.File("file"), "sub")), folder.File("file") + "/sub");
    EXPECT_EQ(PermissionsOf(folder.File("file/sub")), 0u);
}

// One host folder is registered without a trailing separator and the other with one, so resolving
// must complete the first and must not double the second. TearDown empties both, as the settings
// live outside the fixture object.
class BaseDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        MaxSdk::SetHostDirectory(MaxProgramDirectoryId, "/opt/max");
        MaxSdk::SetHostDirectory(MaxProjectDirectoryId, "/home/me/project/");
    }
    void TearDown() override {
        MaxSdk::SetHostDirectory(MaxProgramDirectoryId, "");
        MaxSdk::SetHostDirectory(MaxProjectDirectoryId, "");
    }
};

// previousResolvedPath is stored in the record before Resolve runs, which shows the types that
// overwrite it and those that keep it.
struct ResolveCase {
    int type;
    const char* directory;
    const char* previousResolvedPath;
    const char* expectedDirectory;
    const char* expectedResolvedPath;
};

TEST_F(BaseDirectoryTest, ResolvesAgainstTheHostFolders) {
    // The stored directory is merely trimmed, while normalisation goes into the resolved path:
    // "Export/../Meshes/" stays as typed but resolves to "/opt/max/Meshes/". An absolute directory
    // replaces the host folder, and "D:\Out" is completed with a backslash to match its own style.
    const ResolveCase cases[] = {
        {BaseDirectory::MAX_DIRECTORY, "  Export  ", "", "Export", "/opt/max/Export/"},
        {BaseDirectory::MAX_DIRECTORY, "", "", "", "/opt/max/"},
        {BaseDirectory::MAX_DIRECTORY, "Export/../Meshes/", "", "Export/../Meshes/", "/opt/max/Meshes/"},
        {BaseDirectory::MAX_DIRECTORY, "/srv/out", "", "/srv/out", "/srv/out/"},
        {BaseDirectory::MAX_DIRECTORY, "Export\\Meshes", "", "Export\\Meshes", "/opt/max/Export/Meshes/"},
        {BaseDirectory::MAX_DIRECTORY, "D:\\Out", "", "D:\\Out", "D:\\Out\\"},
        {BaseDirectory::PROJECT_DIRECTORY, "ignored", "", "ignored", "/home/me/project/"},
        // Other types keep what was resolved before, only completing its separator.
        {BaseDirectory::CUSTOM_DIRECTORY, "x", "/kept", "x", "/kept/"},
        {7, "x", "", "x", ""},
    };
    for (const ResolveCase& entry : cases) {
        BaseDirectory directory;
        directory.type = entry.type;
        directory.directory = entry.directory;
        directory.resolvedPath = entry.previousResolvedPath;
        directory.Resolve();
        EXPECT_EQ(Text(directory.directory), entry.expectedDirectory) << entry.directory;
        EXPECT_EQ(Text(directory.resolvedPath), entry.expectedResolvedPath) << entry.directory;
    }
}

TEST_F(BaseDirectoryTest, WithoutAHostFolderARelativeDirectoryResolvesAgainstTheWorkingDirectory) {
    // Takes back the program folder that SetUp registered, so the base for the relative directory
    // is empty.
    MaxSdk::SetHostDirectory(MaxProgramDirectoryId, "");
    InWorkingDirectory workingDirectory;
    BaseDirectory directory;
    // The type is not set, so the test relies on a new record being of the kind that resolves
    // against the program folder.
    directory.directory = "Export";
    directory.Resolve();
    EXPECT_EQ(Text(directory.resolvedPath), workingDirectory.Path() + "/Export/");
}

// The choice and text controls need a running wxWidgets GUI; without a display the test is skipped.
class BaseDirectoryControlsTest : public BaseDirectoryTest {
protected:
    // The result is static because each test gets a new fixture object, while the GUI is started
    // once for all of them.
    static void SetUpTestSuite() { guiStarted_ = QuorvelTest::StartWxGui("PathTests"); }
    static void TearDownTestSuite() { QuorvelTest::StopWxGui(guiStarted_); }
    void SetUp() override {
        BaseDirectoryTest::SetUp();
        if (!guiStarted_) {
            // GTEST_SKIP returns from SetUp, so the control pointers stay null; TearDown still
            // runs.
            GTEST_SKIP() << "no display for wxWidgets";
        }
        frame_ = new wxFrame(nullptr, wxID_ANY, "controls");
        choice_ = new wxChoice(frame_, wxID_ANY);
        text_ = new wxTextCtrl(frame_, wxID_ANY);
    }
    void TearDown() override {
        if (frame_) {
            // Top-level windows are closed through Destroy instead of delete. The choice and the
            // text control are children of the frame and go with it.
            frame_->Destroy();
        }
        BaseDirectoryTest::TearDown();
    }

    static bool guiStarted_;
    wxFrame* frame_ = nullptr;
    wxChoice* choice_ = nullptr;
    wxTextCtrl* text_ = nullptr;
};

bool BaseDirectoryControlsTest::guiStarted_ = false;

struct ControlsCase {
    int type;
    const char* directory;
    int expectedSelection;
};

// An empty program directory selects "3DS Max", but "Export" with the same type selects "Custom",
// so the selection depends on the directory as well as the type. For the project type the
// directory makes no difference.
TEST_F(BaseDirectoryControlsTest, ListsTheThreeChoicesAndSelectsTheRecordsOne) {
    const ControlsCase cases[] = {
        {BaseDirectory::MAX_DIRECTORY, "", 0},
        {BaseDirectory::MAX_DIRECTORY, "Export", 2},
        {BaseDirectory::PROJECT_DIRECTORY, "Export", 1},
    };
    for (const ControlsCase& entry : cases) {
        BaseDirectory directory;
        directory.type = entry.type;
        directory.directory = entry.directory;
        directory.Resolve();
        directory.ToControls(choice_, text_);
        // An ASSERT, because the loop below reads three entries. The same controls serve all
        // cases, so a ToControls that appended without clearing would show six entries on the
        // second pass.
        ASSERT_EQ(choice_->GetCount(), 3u);
        const char* labels[] = {"3DS Max", "Project", "Custom"};
        for (unsigned index = 0; index < 3; ++index) {
            EXPECT_EQ(Text(choice_->GetString(index)), labels[index]);
            // Each entry carries its own index as client data, an integer stored in the pointer
            // itself.
            EXPECT_EQ(reinterpret_cast<wxIntPtr>(choice_->GetClientData(index)), static_cast<wxIntPtr>(index));
        }
        EXPECT_EQ(choice_->GetSelection(), entry.expectedSelection) << entry.directory;
        EXPECT_EQ(text_->GetValue(), directory.resolvedPath);
    }
}

TEST_F(BaseDirectoryControlsTest, AnUnknownTypeSelectsNothingInTheRefilledChoice) {
    BaseDirectory project;
    project.type = BaseDirectory::PROJECT_DIRECTORY;
    project.Resolve();
    // Leaves "Project" selected, so the second call has to clear a selection and not just avoid
    // making one.
    project.ToControls(choice_, text_);
    BaseDirectory other;
    other.type = 9;
    // Resolve is not called for this record, so the text control must show resolvedPath exactly as
    // stored.
    other.resolvedPath = "/elsewhere/";
    other.ToControls(choice_, text_);
    EXPECT_EQ(choice_->GetCount(), 3u);
    EXPECT_EQ(choice_->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(Text(text_->GetValue()), "/elsewhere/");
}

}  // namespace
