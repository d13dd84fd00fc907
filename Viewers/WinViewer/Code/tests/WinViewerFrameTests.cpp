// The real frame of the windowed viewer under X: opening, reloading, rendering, the layout file, and
// the errors a user can provoke, each answered through the viewer's prompt seams.
#include "TestSupport/FileEnvironment.h"
#include "RunningViewer.h"

#include "SceneLoader/QuorvelUtilities.h"
#include "TestSupport/TemporaryFolder.h"
#include "WinViewer/FileOpenDialog.h"
#include "WinViewer/QuorvelViewerApp.h"
#include "WinViewer/QuorvelViewerFrame.h"
#include "WinViewer/SceneWindow.h"
#include "WinViewer/ViewerErrors.h"
#include "WinViewer/ViewerWindowSettings.h"
#include "ViewerFoundation/QuorvelIcon.xpm"

#include <Ogre.h>
#include <gtest/gtest.h>
#include <tinyxml.h>
#include <wx/dnd.h>

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>

namespace {

using namespace QuorvelTest;
using Quorvel::QuorvelViewerFrame;

QUORVEL_FILE_ENVIRONMENT(new RunningViewer({}));

const char* const CrateScene = R"(<scene formatVersion="1.0.0" upAxis="y">
    <nodes>
        <node name="CrateNode">
            <entity name="Crate" meshFile="Crate.mesh" />
        </node>
    </nodes>
</scene>
)";

bool FileExists(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

size_t CountOpenFiles()
{
    size_t count = 0;
    if (DIR* folder = ::opendir("/proc/self/fd")) {
        while (::readdir(folder) != nullptr)
            ++count;
        ::closedir(folder);
    }
    return count;
}

// X windows below the scene panel: OGRE's render window, which every load replaces.
unsigned CountPanelChildWindows()
{
    GtkWidget* widget = RunningViewer::Frame().GetSceneWindow()->GetHandle();
    GdkWindow* window = gtk_widget_get_window(widget);
    Display* display = GDK_WINDOW_XDISPLAY(window);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(display, GDK_WINDOW_XID(window), &root, &parent, &children, &count);
    if (children != nullptr)
        XFree(children);
    return count;
}

size_t CountSceneNodes(const Ogre::Node* node)
{
    size_t count = 1;
    for (const Ogre::Node* child : node->getChildren())
        count += CountSceneNodes(child);
    return count;
}

size_t CountResources(Ogre::ResourceManager& manager)
{
    size_t count = 0;
    for (auto resources = manager.getResourceIterator(); resources.hasMoreElements(); resources.moveNext())
        ++count;
    return count;
}

// What one load leaves in OGRE and in the process; a leak shows as growth from load to load.
struct LoadFootprint {
    size_t sceneNodes, entities, lights, cameras, meshes, materials, textures, generalLocations, openFiles;
    unsigned panelWindows;

    // The same OGRE objects, and no more open files or X windows (a worker thread's file may come and go).
    bool operator==(const LoadFootprint& other) const
    {
        return std::tie(sceneNodes, entities, lights, cameras, meshes, materials, textures, generalLocations,
                        panelWindows) ==
                   std::tie(other.sceneNodes, other.entities, other.lights, other.cameras, other.meshes,
                            other.materials, other.textures, other.generalLocations, other.panelWindows) &&
               openFiles <= other.openFiles + 1;
    }
};

std::ostream& operator<<(std::ostream& out, const LoadFootprint& f)
{
    return out << "nodes " << f.sceneNodes << ", entities " << f.entities << ", lights " << f.lights << ", cameras "
               << f.cameras << ", meshes " << f.meshes << ", materials " << f.materials << ", textures " << f.textures
               << ", locations " << f.generalLocations << ", files " << f.openFiles << ", panel windows "
               << f.panelWindows;
}

LoadFootprint MeasureLoad()
{
    Ogre::SceneManager* manager = RunningViewer::SceneManager();
    return {CountSceneNodes(manager->getRootSceneNode()),
            manager->getMovableObjects("Entity").size(),
            manager->getMovableObjects("Light").size(),
            manager->getCameras().size(),
            CountResources(Ogre::MeshManager::getSingleton()),
            CountResources(Ogre::MaterialManager::getSingleton()),
            CountResources(Ogre::TextureManager::getSingleton()),
            Ogre::ResourceGroupManager::getSingleton().getResourceLocationList("General").size(),
            CountOpenFiles(),
            CountPanelChildWindows()};
}

// Every test starts with a frame of the default layout and no file shown.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests of other files share the running viewer and leave their frame as it is.
        if (RunningViewer::App().frame != nullptr) {
            RunningViewer::CloseFrame();
            ForgetLayoutFile();
        }
        StartFrame();
        const std::string sample = SampleFolder();
        for (const char* name : {"Crate.mesh", "Ground.mesh", "Sample.material", "Checker.png"})
            media.CopyIn(sample + name, name);
    }

    void TearDown() override
    {
        if (RunningViewer::App().frame != nullptr)
            RunningViewer::Frame().GetSceneWindow()->DestroyScene();
        RunningViewer::App().currentFile.clear();
        RunningViewer::App().SetFramesPerSecond(30);
        RunningViewer::App().resourceLocations.clear();
        RunningViewer::App().resourceLocationEntries.clear();
    }

    // A new frame as the application builds it at start-up, with no file to open.
    static void StartFrame()
    {
        RunningViewer::App().currentFile.clear();
        RunningViewer::App().OnInit();
    }

    // Forgets the layout file, so the next frame starts with the default layout.
    static void ForgetLayoutFile()
    {
        std::remove(Quorvel::ViewerWindowSettings::GetFileName().ToStdString().c_str());
        Quorvel::ViewerWindowSettings::GetInstance() = Quorvel::ViewerWindowSettings();
    }

    // Loads at once, as the start-up file without the dialog loads.
    static void Open(const std::string& path)
    {
        RunningViewer::App().SetCurrentFile(wxString::FromUTF8(path));
        RunningViewer::Frame().OpenFile(wxString(), false);
        RunningViewer::DispatchPending();
    }

    // File > Open, the file chosen with the dialog's Browse button.
    static void OpenFromMenu(const std::string& path)
    {
        AnsweredFilePrompts chooser(path);
        FileOpenDialogAnswer dialog(FileOpenDialogAnswer::BrowseAndAccept);
        RunningViewer::SendCommand(QuorvelViewerFrame::ID_OPEN);
        ASSERT_EQ(dialog.TimesShown(), 1);
        RunningViewer::DispatchPending();
    }

    static bool HasEntity(const std::string& name)
    {
        return RunningViewer::SceneManager() != nullptr && RunningViewer::SceneManager()->hasEntity(name);
    }

    static std::string StatusText(int field) { return RunningViewer::Frame().GetStatusBar()->GetStatusText(field).ToStdString(); }

    TemporaryFolder media;
    RecordedMessages messages;
};

TEST_F(FrameTest, WithoutAFileNothingRendersAndSceneCommandsAreDisabled)
{
    EXPECT_EQ(RunningViewer::SceneManager(), nullptr);
    RunningViewer::PumpRounds(20);
    EXPECT_EQ(RunningViewer::Frame().GetRenderedFrames(), 0);
    EXPECT_EQ(StatusText(1), "Frames: 0");
    RunningViewer::Frame().UpdateWindowUI(wxUPDATE_UI_RECURSE);
    for (int id : {QuorvelViewerFrame::ID_RELOAD, QuorvelViewerFrame::ID_SAVE_SCREENSHOT,
                   QuorvelViewerFrame::ID_RESET_ANIMATIONS, QuorvelViewerFrame::ID_PAUSE_ANIMATIONS})
        EXPECT_FALSE(RunningViewer::Frame().GetMenuBar()->IsEnabled(id)) << id;
    EXPECT_TRUE(RunningViewer::Frame().GetMenuBar()->IsEnabled(QuorvelViewerFrame::ID_OPEN));
}

TEST_F(FrameTest, FileMenuOpensTheSampleScene)
{
    OpenFromMenu(SampleScene());
    ASSERT_NE(RunningViewer::SceneManager(), nullptr);
    for (const char* entity : {"Crate", "Ground", "SmallCrate"})
        EXPECT_TRUE(HasEntity(entity)) << entity;
    EXPECT_EQ(RunningViewer::Frame().GetSceneWindow()->GetCameraCount(), 1);
    EXPECT_TRUE(messages.Shown().empty());
    RunningViewer::Frame().UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(RunningViewer::Frame().GetMenuBar()->IsEnabled(QuorvelViewerFrame::ID_RELOAD));
}

TEST_F(FrameTest, ASingleMeshIsShownInFrontOfTheViewerCamera)
{
    // Any mix of cases in the extension is a mesh; entity and node are named after the file.
    media.CopyIn(media.File("Crate.mesh"), "Box.MESH");
    Open(media.File("Box.MESH"));
    ASSERT_NE(RunningViewer::SceneManager(), nullptr);
    EXPECT_TRUE(HasEntity("Box"));
    EXPECT_TRUE(RunningViewer::SceneManager()->hasSceneNode("Box"));
    EXPECT_TRUE(RunningViewer::SceneManager()->hasLight("__defaultDirectionalLight"));
    // The viewer camera looks at the mesh's centre from above, with every corner of the mesh in sight.
    const Ogre::AxisAlignedBox box = RunningViewer::SceneManager()->getEntity("Box")->getWorldBoundingBox(true);
    const Ogre::Camera& camera = *RunningViewer::Frame().GetSceneWindow()->GetViewerCamera();
    const Ogre::Vector3 toCentre = (box.getCenter() - camera.getDerivedPosition()).normalisedCopy();
    EXPECT_GT(toCentre.dotProduct(camera.getDerivedDirection()), 0.999f) << camera.getDerivedDirection();
    EXPECT_GT(camera.getDerivedPosition().y, box.getMaximum().y) << camera.getDerivedPosition();
    for (const Ogre::Vector3& corner : box.getAllCorners()) EXPECT_TRUE(camera.isVisible(corner)) << corner;
}

// The exporter starts the viewer on a single mesh with the mesh's folder as a location: the folder
// is added once, so its material scripts are parsed once.
TEST_F(FrameTest, AMeshWhoseFolderIsAStartUpLocationLoadsWithoutError)
{
    RunningViewer::App().resourceLocations.Add(wxString::FromUTF8(media.Path()));
    Open(media.File("Crate.mesh"));
    EXPECT_TRUE(HasEntity("Crate"));
    EXPECT_TRUE(messages.Shown().empty()) << messages.Shown().front().text;
}

TEST_F(FrameTest, TenReloadsLeaveWhatTheFirstLoadLeft)
{
    Open(SampleScene());
    ASSERT_NE(RunningViewer::SceneManager(), nullptr);
    ASSERT_TRUE(RunningViewer::PumpFrames(1));
    const LoadFootprint first = MeasureLoad();
    EXPECT_LE(first.panelWindows, 1u);
    for (int reload = 0; reload < 10; ++reload) {
        RunningViewer::SendCommand(QuorvelViewerFrame::ID_RELOAD);
        ASSERT_NE(RunningViewer::SceneManager(), nullptr) << "reload " << reload;
        ASSERT_TRUE(RunningViewer::PumpFrames(1)) << "reload " << reload;
    }
    EXPECT_EQ(MeasureLoad(), first);
    EXPECT_TRUE(HasEntity("Crate"));
    EXPECT_TRUE(messages.Shown().empty()) << messages.Shown().front().text;
}

class FrameRateTest : public FrameTest, public ::testing::WithParamInterface<int> {};

TEST_P(FrameRateTest, IdleRenderingKeepsToTheFrameRateLimit)
{
    const int limit = GetParam();
    Open(SampleScene());
    RunningViewer::App().SetFramesPerSecond(limit);
    ASSERT_TRUE(RunningViewer::PumpFrames(1));
    // Idle time alone brings the frames, however slow the machine; never faster than the limit. The
    // rendering carries at most one interval over, so n frames take at least n - 1 intervals.
    const int before = RunningViewer::Frame().GetRenderedFrames();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunningViewer::PumpFrames(limit));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int rendered = RunningViewer::Frame().GetRenderedFrames() - before;
    const double timerResolution = 0.001;
    EXPECT_GE(seconds + timerResolution, (rendered - 1) / double(limit)) << rendered << " frames";
    EXPECT_EQ(StatusText(1), "Frames: " + std::to_string(RunningViewer::Frame().GetRenderedFrames()));
}

INSTANTIATE_TEST_SUITE_P(Limits, FrameRateTest, ::testing::Values(15, 30, 60),
                         [](const auto& info) { return std::to_string(info.param) + "PerSecond"; });

TEST_F(FrameTest, ClosingWritesTheLayoutFileAndTheNextFrameReadsIt)
{
    RunningViewer::Frame().SetSize(700, 500);
    RunningViewer::Frame().ShowPanels(QuorvelViewerFrame::PANELS_HIDE, true);
    const wxSize closedSize = RunningViewer::Frame().GetSize();
    RunningViewer::CloseFrame();
    ASSERT_EQ(RunningViewer::App().frame, nullptr);

    const std::string path = Quorvel::ViewerWindowSettings::GetFileName().ToStdString();
    TiXmlDocument document;
    ASSERT_TRUE(document.LoadFile(path.c_str())) << path;
    const TiXmlElement* root = document.RootElement();
    ASSERT_STREQ(root->Value(), "settings");
    const TiXmlElement* mainWindow = root->FirstChildElement("mainWindow");
    ASSERT_NE(mainWindow, nullptr);
    EXPECT_EQ(std::atoi(mainWindow->Attribute("width")), closedSize.x);
    EXPECT_EQ(std::atoi(mainWindow->Attribute("height")), closedSize.y);
    const TiXmlElement* layout = root->FirstChildElement("layout");
    ASSERT_NE(layout, nullptr);
    EXPECT_NE(std::string(layout->GetText()).find("name=treeView"), std::string::npos);

    // The next start reads the file afresh.
    Quorvel::ViewerWindowSettings::GetInstance() = Quorvel::ViewerWindowSettings();
    StartFrame();
    EXPECT_EQ(RunningViewer::Frame().GetSize(), closedSize);
    EXPECT_FALSE(RunningViewer::Frame().GetDockManager().GetPane("treeView").IsShown());
    EXPECT_FALSE(RunningViewer::Frame().GetDockManager().GetPane("propertyGrid").IsShown());
    EXPECT_TRUE(RunningViewer::Frame().GetDockManager().GetPane("sceneView").IsShown());

    RunningViewer::CloseFrame();
    ForgetLayoutFile();
}

TEST_F(FrameTest, ExitCommandClosesAsTheCloseBoxDoes)
{
    const std::string path = Quorvel::ViewerWindowSettings::GetFileName().ToStdString();
    std::remove(path.c_str());
    RunningViewer::SendCommand(QuorvelViewerFrame::ID_EXIT);
    EXPECT_TRUE(RunningViewer::PumpUntil([] { return RunningViewer::App().frame == nullptr; }));
    EXPECT_TRUE(FileExists(path));
    ForgetLayoutFile();
}

TEST_F(FrameTest, ToggleAndPauseCommandsChangePanesAndLabel)
{
    QuorvelViewerFrame& frame = RunningViewer::Frame();
    wxAuiManager& panes = frame.GetDockManager();
    RunningViewer::SendCommand(QuorvelViewerFrame::ID_TOGGLE_PANELS);
    EXPECT_FALSE(panes.GetPane("treeView").IsShown());
    EXPECT_FALSE(panes.GetPane("propertyGrid").IsShown());
    RunningViewer::SendCommand(QuorvelViewerFrame::ID_TOGGLE_PANELS);
    EXPECT_TRUE(panes.GetPane("treeView").IsShown());
    // With one panel closed, the toggle hides the other; pressed again it shows both.
    panes.GetPane("treeView").Hide();
    RunningViewer::SendCommand(QuorvelViewerFrame::ID_TOGGLE_PANELS);
    EXPECT_FALSE(panes.GetPane("propertyGrid").IsShown());
    RunningViewer::SendCommand(QuorvelViewerFrame::ID_TOGGLE_PANELS);
    EXPECT_TRUE(panes.GetPane("treeView").IsShown() && panes.GetPane("propertyGrid").IsShown());

    RunningViewer::SendCommand(QuorvelViewerFrame::ID_TOGGLE_TOOLBAR);
    EXPECT_FALSE(panes.GetPane("toolbar").IsShown());
    RunningViewer::SendCommand(QuorvelViewerFrame::ID_TOGGLE_TOOLBAR);
    EXPECT_TRUE(panes.GetPane("toolbar").IsShown());

    Open(SampleScene());
    auto pauseLabel = [&] {
        return frame.GetViewerToolBar()->FindById(QuorvelViewerFrame::ID_PAUSE_ANIMATIONS)->GetLabel();
    };
    EXPECT_EQ(pauseLabel(), "Pause");
    RunningViewer::SendCommand(QuorvelViewerFrame::ID_PAUSE_ANIMATIONS);
    EXPECT_EQ(pauseLabel(), "Unpause");
    RunningViewer::SendCommand(QuorvelViewerFrame::ID_RELOAD);
    EXPECT_EQ(pauseLabel(), "Unpause");
    EXPECT_FALSE(frame.GetSceneWindow()->AreAnimationsPlaying());
    RunningViewer::SendCommand(QuorvelViewerFrame::ID_PAUSE_ANIMATIONS);
    EXPECT_EQ(pauseLabel(), "Pause");
}

TEST_F(FrameTest, TheFrameShowsTheProductIcon)
{
    const wxImage shown = wxBitmap(RunningViewer::Frame().GetIcon()).ConvertToImage();
    const wxImage product = wxBitmap(QuorvelIcon).ConvertToImage();
    ASSERT_EQ(shown.GetSize(), product.GetSize());
    EXPECT_EQ(0, std::memcmp(shown.GetData(), product.GetData(), size_t(product.GetWidth()) * product.GetHeight() * 3));
}

TEST_F(FrameTest, AboutBoxNamesTheVersion)
{
    RunningViewer::SendCommand(QuorvelViewerFrame::ID_ABOUT);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].caption, "About Quorvel WinViewer");
    EXPECT_EQ(messages.Shown()[0].text, "Quorvel WinViewer\n\nVersion 2.3.6 (64-bit)");
    EXPECT_EQ(messages.Shown()[0].style, wxOK | wxICON_INFORMATION);
}

TEST_F(FrameTest, DroppedFilesGoThroughTheDialogWithTheFirstName)
{
    wxString offered;
    FileOpenDialogAnswer dialog([&](Quorvel::FileOpenDialog& open) {
        offered = open.GetFileNameControl()->GetValue();
        return FileOpenDialogAnswer::Accept(open);
    });
    wxArrayString dropped;
    dropped.Add(wxString::FromUTF8(SampleScene()));
    dropped.Add(wxString::FromUTF8(media.File("Crate.mesh")));
    auto* target = static_cast<wxFileDropTarget*>(RunningViewer::Frame().GetDropTarget());
    EXPECT_TRUE(target->OnDropFiles(0, 0, dropped));
    EXPECT_EQ(dialog.TimesShown(), 1);
    EXPECT_EQ(offered, dropped[0]);
    EXPECT_TRUE(HasEntity("SmallCrate"));
}

TEST_F(FrameTest, CancelledOpenDialogLoadsNothing)
{
    FileOpenDialogAnswer dialog(FileOpenDialogAnswer::Cancel);
    RunningViewer::App().SetCurrentFile(wxString::FromUTF8(SampleScene()));
    RunningViewer::SendCommand(QuorvelViewerFrame::ID_OPEN);
    EXPECT_EQ(dialog.TimesShown(), 1);
    EXPECT_EQ(RunningViewer::SceneManager(), nullptr);
}

// A script that fails in one hook, or runs one for longer than a few seconds: the error goes to the
// viewer's error box, once, and the viewer opens the next file all the same.
struct FailingHook {
    const char* name;
    const char* script;
    const char* error = "broken hook";
};

class FailingScriptTest : public FrameTest, public ::testing::WithParamInterface<FailingHook> {};

TEST_P(FailingScriptTest, ErrorIsShownAndTheNextFileOpens)
{
    media.Write("Scripted.scene", CrateScene);
    media.Write("Scripted.scene.lua", GetParam().script);
    OpenFromMenu(media.File("Scripted.scene"));
    ASSERT_TRUE(HasEntity("Crate"));
    // A frame runs the Update hook.
    ASSERT_TRUE(RunningViewer::PumpFrames(1));

    OpenFromMenu(SampleScene());
    const std::vector<std::string> errors = messages.TextsWithCaption(Quorvel::ErrorCaption);
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[1]);
    EXPECT_EQ(errors[0].rfind("Script error: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().error), std::string::npos) << errors[0];
    EXPECT_TRUE(HasEntity("SmallCrate"));
    EXPECT_FALSE(HasEntity("CrateNode"));
    EXPECT_TRUE(RunningViewer::PumpFrames(1));
}

INSTANTIATE_TEST_SUITE_P(
    Hooks, FailingScriptTest,
    ::testing::Values(FailingHook{"Activating", "function Activating(scene) error('broken hook') end\n"},
                      FailingHook{"Update", "function Update(scene, seconds) error('broken hook') end\n"},
                      FailingHook{"Deactivating", "function Deactivating(scene) error('broken hook') end\n"},
                      FailingHook{"UpdateWithDeactivating",
                                  "function Update(scene, seconds) error('broken hook') end\n"
                                  "function Deactivating(scene) error('second hook') end\n"},
                      FailingHook{"EndlessUpdate", "function Update(scene, seconds) while true do end end\n",
                                  "The script Scripted.scene.lua ran its hook \"Update\" for more than 5 seconds"}),
    [](const auto& info) { return std::string(info.param.name); });

// Idle events go on under a modal box: while the user reads it nothing renders and no hook runs,
// so a broken "Update" gives one box however long the user takes.
TEST_F(FrameTest, AFailingUpdateGivesOneBoxWhileTheUserTakesTimeToAnswer)
{
    media.Write("Scripted.scene", CrateScene);
    media.Write("Scripted.scene.lua", "function Update(scene, seconds) error('broken hook') end\n");
    int shown = 0;
    int open = 0;
    int deepest = 0;
    int framesUnderTheBox = 0;
    Quorvel::MessagePrompt::SetHandler([&](const Quorvel::MessagePrompt::Request&) {
        ++shown;
        deepest = std::max(deepest, ++open);
        const int before = RunningViewer::Frame().GetRenderedFrames();
        RunningViewer::PumpRounds(50);
        framesUnderTheBox += RunningViewer::Frame().GetRenderedFrames() - before;
        --open;
        return wxOK;
    });
    Open(media.File("Scripted.scene"));
    ASSERT_TRUE(RunningViewer::PumpUntil([&] { return shown > 0; }));
    // Rendering goes on once the box is closed, and the hook that failed is not called again.
    EXPECT_TRUE(RunningViewer::PumpFrames(5));
    Quorvel::MessagePrompt::SetHandler({});
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(framesUnderTheBox, 0);
}

// A script that does not compile is shown as a failing hook is, and every error shown is logged.
TEST_F(FrameTest, AnUncompilableScriptIsShownAndEveryErrorShownIsLogged)
{
    media.Write("Scripted.scene", CrateScene);
    media.Write("Scripted.scene.lua", "function Update(scene, seconds)\n  print('never'\nend\n");
    Open(media.File("Scripted.scene"));
    const std::vector<std::string> errors = messages.TextsWithCaption(Quorvel::ErrorCaption);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Script error: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("Scripted.scene.lua\"]:3:"), std::string::npos) << errors[0];
    EXPECT_TRUE(HasEntity("Crate"));
    // The load error of a missing file, too.
    Open(media.File("Missing.scene"));
    const std::string log = ReadFile(RunningViewer::App().GetLogFileName().ToStdString(wxConvUTF8));
    EXPECT_NE(log.find("Error shown: " + errors[0]), std::string::npos);
    EXPECT_NE(log.find("Error shown: There was an error loading the scene: "), std::string::npos);
}

TEST_F(FrameTest, ClosingWithAFailingDeactivatingShowsTheErrorAndCloses)
{
    media.Write("Scripted.scene", CrateScene);
    media.Write("Scripted.scene.lua", "function Deactivating(scene) error('broken hook') end\n");
    Open(media.File("Scripted.scene"));
    RunningViewer::CloseFrame();
    EXPECT_EQ(RunningViewer::App().frame, nullptr);
    EXPECT_EQ(messages.TextsWithCaption(Quorvel::ErrorCaption).size(), 1u);
    ForgetLayoutFile();
}

// Files the viewer cannot show whole: each gives one error box, and the frame then opens the sample.
struct BadFile {
    const char* name;
    const char* fileName;
    const char* contents;  // null: the file does not exist
    const char* told = "There was an error loading the ";
};

class BadFileTest : public FrameTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFileTest, ErrorBoxThenTheFrameStillWorks)
{
    const BadFile& bad = GetParam();
    if (bad.contents != nullptr)
        media.Write(bad.fileName, bad.contents);
    Open(media.File(bad.fileName));
    RunningViewer::PumpUntil([&] { return !messages.Shown().empty(); });
    const std::vector<std::string> errors = messages.TextsWithCaption(Quorvel::ErrorCaption);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(bad.told), std::string::npos) << errors[0];

    messages.Clear();
    OpenFromMenu(SampleScene());
    EXPECT_TRUE(HasEntity("Crate"));
    EXPECT_TRUE(RunningViewer::PumpFrames(1));
    EXPECT_TRUE(messages.Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFileTest,
    ::testing::Values(BadFile{"GarbageMesh", "Broken.mesh", "this is not a mesh"},
                      BadFile{"EmptyMesh", "Empty.mesh", ""},
                      BadFile{"MissingMesh", "Missing.mesh", nullptr},
                      BadFile{"MalformedScene", "Broken.scene", "<scene><nodes><node name="},
                      BadFile{"SceneOfAMissingMesh", "Lost.scene",
                              "<scene formatVersion=\"1.0.0\"><nodes><node name=\"n\">"
                              "<entity name=\"e\" meshFile=\"NoSuch.mesh\"/></node></nodes></scene>",
                              // The rest of the scene loads; the box names what was left out.
                              "Scene line 1: the entity \"e\" of node \"n\" is left out: its mesh \"NoSuch.mesh\""},
                      BadFile{"MissingScene", "Missing.scene", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Save Screenshot with the path a user types in the dialog.
struct ScreenshotName {
    const char* name;
    const char* typed;
    const char* written;  // null: refused with a message
    const char* refusal = "cannot be saved";
};

class ScreenshotTest : public FrameTest, public ::testing::WithParamInterface<ScreenshotName> {};

TEST_P(ScreenshotTest, WrittenAfterTheNextFrameOrRefused)
{
    const ScreenshotName& shot = GetParam();
    Open(SampleScene());
    ASSERT_TRUE(RunningViewer::PumpFrames(1));
    {
        AnsweredFilePrompts chooser(media.File(shot.typed));
        RunningViewer::SendCommand(QuorvelViewerFrame::ID_SAVE_SCREENSHOT);
        ASSERT_EQ(chooser.Asked().size(), 1u);
        EXPECT_EQ(chooser.Asked()[0].message, "Save As");
        EXPECT_EQ(chooser.Asked()[0].style, wxFD_SAVE);
    }
    // The file is written, or refused, at the next frame.
    ASSERT_TRUE(RunningViewer::PumpUntil(
        [&] { return !messages.Shown().empty() || (shot.written != nullptr && FileExists(media.File(shot.written))); }));
    if (shot.written == nullptr) {
        const std::vector<std::string> errors = messages.TextsWithCaption(Quorvel::ErrorCaption);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(shot.refusal), std::string::npos) << errors[0];
        EXPECT_FALSE(FileExists(media.File(shot.typed)));
        // Rendering goes on after the refusal.
        EXPECT_TRUE(RunningViewer::PumpFrames(3));
        return;
    }
    EXPECT_TRUE(messages.Shown().empty()) << messages.Shown().front().text;
    ASSERT_TRUE(FileExists(media.File(shot.written)));
    Ogre::Image image;
    std::ifstream file(media.File(shot.written), std::ios::binary);
    Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream(&file, false));
    Ogre::String extension = shot.written;
    extension = extension.substr(extension.rfind('.') + 1);
    image.load(stream, extension);
    const Ogre::RenderWindow* window = RunningViewer::Frame().GetSceneWindow()->GetRenderWindow();
    EXPECT_EQ(image.getWidth(), window->getWidth());
    EXPECT_EQ(image.getHeight(), window->getHeight());
    // The top row shows the scene's blue background, not an unrendered black window.
    const Ogre::ColourValue top = image.getColourAt(image.getWidth() / 2, 2, 0);
    EXPECT_GT(top.b, 0.3f) << top;
}

INSTANTIATE_TEST_SUITE_P(
    Names, ScreenshotTest,
    ::testing::Values(ScreenshotName{"Png", "Shot.png", "Shot.png"},
                      ScreenshotName{"Jpg", "Shot.jpg", "Shot.jpg"},
                      ScreenshotName{"NoExtensionGetsTheDefault", "Shot", "Shot.jpg"},

                      ScreenshotName{"UnwritableGif", "Shot.gif", nullptr},
                      // OGRE has a codec for it that writes nothing.
                      ScreenshotName{"ReadOnlyFormat", "Shot.3fr", nullptr},
                      ScreenshotName{"UnknownExtension", "Shot.xyz", nullptr},
                      ScreenshotName{"MissingFolder", "Missing/Shot.png", nullptr, "could not be saved"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameTest, ScreenshotFilterOffersOnlyWritableFormatsPngFirstThenTheDefault)
{
    // The codecs are OGRE's plug-ins, there while a file is shown.
    Open(SampleScene());
    const std::string filter = QuorvelViewerFrame::BuildScreenshotFilter().ToStdString();
    EXPECT_EQ(filter.rfind("PNG Files (*.png)|*.png|JPG Files (*.jpg)|*.jpg|", 0), 0u) << filter;
    for (const char* unwritable : {"*.dds", "*.gif", "*.3fr", "*.exr", "*.raw"})
        EXPECT_EQ(filter.find(unwritable), std::string::npos) << unwritable << " in " << filter;
}

TEST_F(FrameTest, ZeroHeightSceneWindowKeepsAFiniteAspectRatio)
{
    Open(SampleScene());
    ASSERT_TRUE(RunningViewer::PumpFrames(1));
    Quorvel::SceneWindow& window = *RunningViewer::Frame().GetSceneWindow();
    const Ogre::Real before = window.GetViewerCamera()->getAspectRatio();
    window.SetSize(400, 0);
    ASSERT_TRUE(RunningViewer::PumpFrames(1));
    const Ogre::Real collapsed = window.GetViewerCamera()->getAspectRatio();
    EXPECT_TRUE(std::isfinite(collapsed) && collapsed > 0) << collapsed;
    EXPECT_FLOAT_EQ(collapsed, before);
    EXPECT_GT(window.GetRenderWindow()->getHeight(), 0u);
    // A load into the collapsed window as well.
    RunningViewer::SendCommand(QuorvelViewerFrame::ID_RELOAD);
    ASSERT_TRUE(RunningViewer::PumpFrames(1));
    const Ogre::Real reloaded = window.GetViewerCamera()->getAspectRatio();
    EXPECT_TRUE(std::isfinite(reloaded) && reloaded > 0) << reloaded;
    RunningViewer::Frame().GetDockManager().Update();
    RunningViewer::Frame().SendSizeEvent();
    EXPECT_TRUE(RunningViewer::PumpFrames(1));
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(FrameTest, RenderWindowFollowsTheSceneWindowThroughFrameResizes)
{
    Open(SampleScene());
    ASSERT_TRUE(RunningViewer::PumpFrames(1));
    Quorvel::SceneWindow& window = *RunningViewer::Frame().GetSceneWindow();
    ASSERT_NE(window.GetRenderWindow(), nullptr);
    const wxSize original = RunningViewer::Frame().GetSize();
    // Larger than the frame starts, then smaller than that: OGRE must follow both ways.
    for (const wxSize frameSize : {wxSize(1000, 800), wxSize(640, 480)}) {
        const wxSize before = window.GetClientSize();
        RunningViewer::Frame().SetSize(frameSize);
        // The window system applies the size in its own time; OGRE's window follows at the next frame.
        RunningViewer::PumpUntil([&] { return window.GetClientSize() != before; });
        RunningViewer::PumpFrames(1);
        const wxSize client = window.GetClientSize();
        ASSERT_NE(client, before) << "frame " << frameSize.x << "x" << frameSize.y;
        ASSERT_GT(client.y, 0);
        EXPECT_EQ(window.GetRenderWindow()->getWidth(), unsigned(client.x)) << "frame " << frameSize.x;
        EXPECT_EQ(window.GetRenderWindow()->getHeight(), unsigned(client.y)) << "frame " << frameSize.x;
        EXPECT_FLOAT_EQ(window.GetViewerCamera()->getAspectRatio(), Ogre::Real(client.x) / Ogre::Real(client.y));
    }
    RunningViewer::Frame().SetSize(original);
}

TEST_F(FrameTest, EveryLoadKeepsTheStartUpLocationsWithTheirGroupAndRecursion)
{
    // As the start-up recorded them: one recursive folder in its own group, one plain folder.
    media.Write("Deep/Nested/Extra.material", "");
    TemporaryFolder plain;
    plain.Write("Plain.material", "");
    RunningViewer::App().resourceLocationEntries = {{"FileSystem", media.Path() + "Deep", "Extra", true},
                                     {"FileSystem", plain.Path().substr(0, plain.Path().size() - 1), "General", false}};
    RunningViewer::App().resourceLocations.clear();
    for (const auto& entry : RunningViewer::App().resourceLocationEntries)
        RunningViewer::App().resourceLocations.Add(wxString::FromUTF8(entry.location));

    Ogre::ResourceGroupManager* groups = nullptr;
    for (int load = 0; load < 3; ++load) {
        if (load == 0)
            Open(media.File("Crate.mesh"));
        else
            RunningViewer::SendCommand(QuorvelViewerFrame::ID_RELOAD);
        ASSERT_NE(RunningViewer::SceneManager(), nullptr)
            << "load " << load << ": " << (messages.Shown().empty() ? "" : messages.Shown().back().text);
        groups = Ogre::ResourceGroupManager::getSingletonPtr();
        ASSERT_TRUE(groups->resourceGroupExists("Extra")) << "load " << load;
        const auto& extra = groups->getResourceLocationList("Extra");
        // The recursive folder, and its sub-folder as a location of the same group.
        ASSERT_EQ(extra.size(), 2u);
        EXPECT_TRUE(extra[0].recursive) << "load " << load;
        // OGRE indexes what a recursive location finds below it by its path inside the location; the
        // sub-folder's location finds it by its bare name.
        EXPECT_TRUE(groups->resourceExists("Extra", "Nested/Extra.material")) << "load " << load;
        EXPECT_TRUE(groups->resourceExists("Extra", "Extra.material")) << "load " << load;
        EXPECT_TRUE(groups->resourceExists("General", "Plain.material")) << "load " << load;
    }
}

}  // namespace
