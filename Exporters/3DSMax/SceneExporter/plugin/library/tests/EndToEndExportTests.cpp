#include <gtest/gtest.h>

#include <Ogre.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ExportedScene.h"
#include "PluginSession.h"
#include "SceneLoader/QuorvelScene.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/XPerson.h"
#include "TestSupport/XWindows.h"

// The sample rig, with its export settings merged in, exported by the host program (without a display,
// then read by our own loader; and on one, where the run's progress window holds the program until
// the window is closed).
namespace {

// The names of the scene nodes our loader makes of an exported scene, in the scene's order.
std::vector<std::string> LoadedNodeNames(const std::string& folder, const std::string& scene) {
    QuorvelTest::HeadlessOgre ogre;
    const PluginTest::LoadedExport loaded = PluginTest::LoadExportedScene(ogre, folder, scene);
    std::vector<std::string> names;
    for (Ogre::Node* node : loaded.ours->getRootSceneNode()->getChildren()) names.push_back(node->getName());
    return names;
}

struct Outcome {
    int exitCode;
    std::string errors;
};

class EndToEndExportTest : public ::testing::Test {
protected:
    // The host program, started to export the sample to the file (its program folder is the temporary
    // folder), with the variable that says whether it has a display: "DISPLAY" alone removes it.
    std::unique_ptr<QuorvelTest::ChildProcess> StartExport(const std::string& file, const std::string& display,
                                                           const std::vector<std::string>& more = {}) {
        std::vector<std::string> steps = {"--scene", PluginTest::SamplePath("SampleRig.hostscene"), "--merge",
                                          PluginTest::SamplePath("SampleRigExportSettings.hostscene"), "--export", file};
        steps.insert(steps.end(), more.begin(), more.end());
        return StartHost(steps, display);
    }
    // The host program with the plug-in, its program folder the temporary folder, running the steps.
    std::unique_ptr<QuorvelTest::ChildProcess> StartHost(const std::vector<std::string>& steps,
                                                         const std::string& display) {
        QuorvelTest::ChildProcess::Options options;
        options.environment = {display};
        options.outputFile = folder.File("output.txt");
        options.errorFile = Errors();
        std::vector<std::string> arguments = {PluginTest::kHostProgram, PluginTest::kLibrary, "--dir", "20=" + folder.Path()};
        arguments.insert(arguments.end(), steps.begin(), steps.end());
        return std::make_unique<QuorvelTest::ChildProcess>(arguments, options);
    }
    // Exported without a display.
    Outcome Export(const std::string& file) { return Run({"--scene", PluginTest::SamplePath("SampleRig.hostscene"), "--merge",
                                                          PluginTest::SamplePath("SampleRigExportSettings.hostscene"), "--export", file}); }
    // The steps run without a display.
    Outcome Run(const std::vector<std::string>& steps) {
        const int exitCode = StartHost(steps, "DISPLAY")->WaitForExit(240);
        return {exitCode, QuorvelTest::ReadFile(Errors())};
    }
    std::string Errors() { return folder.File("errors.txt"); }
    QuorvelTest::TemporaryFolder folder;
};

TEST_F(EndToEndExportTest, TheSampleExportsWithAProgressLineAndLoadsInOurLoader) {
    const std::string out = folder.File("out/");
    const Outcome outcome = Export(out + "SampleRig.scene");
    ASSERT_EQ(0, outcome.exitCode) << outcome.errors;
    EXPECT_NE(std::string::npos, outcome.errors.find("Quorvel Scene Exporter: ")) << outcome.errors;
    EXPECT_NE(std::string::npos, outcome.errors.find("100%")) << outcome.errors;
    // The renderer's log keeps the export's own lines, not the serializer's per written file.
    const std::string log = QuorvelTest::ReadFile(folder.File("QuorvelSceneExporter.log"));
    EXPECT_NE(std::string::npos, log.find("Exporting mesh 1 of ")) << log;
    EXPECT_EQ(std::string::npos, log.find("MeshSerializer")) << log;
    EXPECT_EQ(std::string::npos, log.find("SkeletonSerializer")) << log;

    QuorvelTest::HeadlessOgre ogre;
    ogre.StartPlugin(std::string(QUORVEL_OGRE_PLUGIN_DIR) + "/Plugin_DotScene.so");
    Ogre::ResourceGroupManager::getSingleton().addResourceLocation(out, "FileSystem", "General", true);
    Ogre::ResourceGroupManager::getSingleton().initialiseResourceGroup("General");
    // OGRE's plug-in meets the camera's target node after the camera, which the scene writer's node order
    // is to change.
    Ogre::SceneManager* sceneManager =
        PluginTest::LoadExportedScene(ogre, out, "SampleRig.scene", false,
                                      {"Error: DotSceneLoader - SceneNode 'Camera01.Target' not found."})
            .ours;
    for (const char* node : {"Ground", "Strip", "Camera01"}) {
        SCOPED_TRACE(node);
        EXPECT_TRUE(sceneManager->hasSceneNode(node));
    }
    EXPECT_TRUE(sceneManager->hasEntity("Strip"));
    EXPECT_GT(sceneManager->getEntity("Strip")->getMesh()->getNumSubMeshes(), 0u);

    // The strip's Standard material reaches the script with its bitmap, which is copied beside it.
    const Ogre::MaterialPtr skin = Ogre::MaterialManager::getSingleton().getByName("Skin", "General");
    ASSERT_TRUE(skin) << QuorvelTest::ReadFile(out + "SampleRig.material");
    ASSERT_GT(skin->getTechnique(0)->getPass(0)->getNumTextureUnitStates(), 0u);
    EXPECT_EQ("Checker.png", skin->getTechnique(0)->getPass(0)->getTextureUnitState(0)->getTextureName());
    EXPECT_FALSE(QuorvelTest::ReadFile(out + "Checker.png").empty());
}

TEST_F(EndToEndExportTest, AFailedExportExitsNamingTheReason) {
    folder.Write("taken", "a file where the export wants a folder");
    const std::string file = folder.File("taken") + "/out/SampleRig.scene";
    const Outcome outcome = Export(file);
    EXPECT_EQ(1, outcome.exitCode);
    EXPECT_NE(std::string::npos, outcome.errors.find("QuorvelMaxHost: the export to '" + file + "' failed: ")) << outcome.errors;
    EXPECT_NE(std::string::npos, outcome.errors.find("cannot be made")) << outcome.errors;
}

// A missing resource location is reported and the export goes on; on a display no dialog waits for
// an answer, since only --wait keeps the program for its windows.
TEST_F(EndToEndExportTest, AMissingResourceLocationIsReportedAndTheExportGoesOn) {
    const bool haveDisplay = std::getenv("DISPLAY") != nullptr;
    for (const std::string display : {"DISPLAY", "GDK_BACKEND=x11"}) {
        if (display != "DISPLAY" && !haveDisplay) continue;
        SCOPED_TRACE(display);
        const std::string out = folder.File(display + "/");
        const int exitCode = StartHost({"--scene", PluginTest::FixturePath("MissingResourceLocation.hostscene"), "--export",
                                        out + "ground.scene"}, display)->WaitForExit(120);
        const std::string errors = QuorvelTest::ReadFile(Errors());
        ASSERT_EQ(0, exitCode) << errors;
        EXPECT_NE(std::string::npos, errors.find("no such textures")) << errors;
        EXPECT_EQ((std::vector<std::string>{"Ground"}), LoadedNodeNames(out, "ground.scene"));
        EXPECT_NE(std::string::npos,
                  QuorvelTest::ReadFile(folder.File("QuorvelSceneExporter.log")).find("no such textures"));
    }
    if (!haveDisplay) GTEST_SKIP() << "the windowed case needs an X display";
}

// Bones, morph targets and levels of detail are written only with the object that uses them, so
// selecting one alone selects nothing; the objects selected with it are exported.
TEST_F(EndToEndExportTest, ASelectionExportsTheSelectedObjectsOfTheTree) {
    struct Case {
        const char* selection;
        std::vector<std::string> nodes;
    };
    const Case cases[] = {
        {"LowerArm", {}},
        {"LowerArm,Strip", {"Strip"}},
        {"Spot01,UpperArm,Ground", {"Spot01", "Ground"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection);
        const std::string out = folder.File(std::string("selected ") + c.selection + "/");
        const Outcome outcome =
            Run({"--scene", PluginTest::SamplePath("SampleRig.hostscene"), "--select", c.selection, "--export-selected", out + "rig.scene"});
        ASSERT_EQ(0, outcome.exitCode) << outcome.errors;
        EXPECT_EQ(c.nodes, LoadedNodeNames(out, "rig.scene"));
    }
}

// Manual levels of detail that lead back to their own object are refused, and every object of the
// loop is exported as an object of its own.
TEST_F(EndToEndExportTest, LevelOfDetailLoopsAreRefusedAndTheirObjectsKept) {
    const std::string out = folder.File("loops/");
    const Outcome outcome = Run({"--scene", PluginTest::FixturePath("LevelOfDetailLoops.hostscene"), "--export", out + "loops.scene"});
    ASSERT_EQ(0, outcome.exitCode) << outcome.errors;
    EXPECT_EQ((std::vector<std::string>{"Near", "Far", "Mirror"}), LoadedNodeNames(out, "loops.scene"));
    QuorvelTest::HeadlessOgre ogre;
    ogre.AddResourceFolder(out);
    for (const char* mesh : {"Near.mesh", "Far.mesh", "Mirror.mesh"}) {
        SCOPED_TRACE(mesh);
        const Ogre::MeshPtr loaded = Ogre::MeshManager::getSingleton().load(mesh, "General");
        EXPECT_EQ(1u, loaded->getNumLodLevels());
    }
}

// What the plug-in logs as a problem while a step runs reaches standard error as one warning line.
TEST_F(EndToEndExportTest, TheWarningsOfAStepArePrintedOneLineEach) {
    // The sample's bitmap stays behind when the scene is copied elsewhere.
    folder.CopyIn(PluginTest::SamplePath("SampleRig.hostscene"), "SampleRig.hostscene");
    struct Case {
        const char* what;
        std::vector<std::string> steps;
        std::string warning;
    };
    const Case cases[] = {
        {"a missing bitmap",
         {"--scene", folder.File("SampleRig.hostscene"), "--merge", PluginTest::SamplePath("SampleRigExportSettings.hostscene"), "--export",
          folder.File("bitmap/rig.scene")},
         "warning: Could not find the bitmap"},
        {"a selected bone",
         {"--scene", PluginTest::SamplePath("SampleRig.hostscene"), "--select", "LowerArm", "--export-selected", folder.File("bone/rig.scene")},
         "warning: The selected object LowerArm is exported only with the object that uses it as a bone, morph target or "
         "level of detail.\n"},
        {"a loop of levels of detail",
         {"--scene", PluginTest::FixturePath("LevelOfDetailLoops.hostscene"), "--export", folder.File("loops/loops.scene")},
         "warning: The manual levels of detail Near -> Far -> Near form a loop and are left out: each of those objects is "
         "exported as an object of its own.\n"},
        {"a missing resource location",
         {"--scene", PluginTest::FixturePath("MissingResourceLocation.hostscene"), "--export", folder.File("ground/ground.scene")},
         "warning: The resource location 'no such textures' could not be found.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = Run(c.steps);
        EXPECT_EQ(0, outcome.exitCode) << outcome.errors;
        EXPECT_NE(std::string::npos, outcome.errors.find(c.warning)) << outcome.errors;
    }
}

// A cube map helper's faces go to the folder its base name holds, made when missing; where no folder
// can be made the export fails and names the map.
TEST_F(EndToEndExportTest, CubeMapFacesGoToTheirFolderOrTheExportFails) {
    folder.Write("taken", "a file where the sea's faces want a folder");
    const Outcome outcome = Run({"--scene", PluginTest::FixturePath("CubeMapFolders.hostscene"), "--export", folder.File("cube.scene")});
    EXPECT_EQ(1, outcome.exitCode);
    EXPECT_NE(std::string::npos, outcome.errors.find("failed: Could not write " + folder.File("taken/sea.png") +
                                                     ": its folder cannot be made"))
        << outcome.errors;
    QuorvelTest::HeadlessOgre ogre;
    ogre.Root().loadPlugin(std::string(QUORVEL_OGRE_PLUGIN_DIR) + "/Codec_STBI");
    for (const char* face : {"_fr", "_bk", "_up", "_dn", "_lf", "_rt"}) {
        SCOPED_TRACE(face);
        std::ifstream file(folder.File(std::string("maps/sky") + face + ".png"), std::ios::binary);
        ASSERT_TRUE(file);
        Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream(&file, false));
        Ogre::Image image;
        image.load(stream, "png");
        EXPECT_EQ(8u, image.getWidth());
        EXPECT_EQ(8u, image.getHeight());
    }
}

// A skeleton keeps its first 256 bones with their binding poses and animations; the vertices of the bones left out
// follow their nearest kept ancestor, and the user is told.
TEST_F(EndToEndExportTest, ASkeletonOverTheBoneLimitKeepsItsFirstBones) {
    const std::string out = folder.File("bones/");
    const Outcome outcome = Run({"--scene", PluginTest::FixturePath("ThreeHundredBones.hostscene"), "--export", out + "bones.scene"});
    ASSERT_EQ(0, outcome.exitCode) << outcome.errors;
    EXPECT_NE(std::string::npos,
              outcome.errors.find("warning: Skeleton for 'Strip' has 303 bones, which exceeds the current maximum of 256\n"))
        << outcome.errors;
    EXPECT_NE(std::string::npos, outcome.errors.find("warning: The skeleton of 'Strip' keeps its first 256 bones")) << outcome.errors;

    QuorvelTest::HeadlessOgre ogre;
    ogre.AddResourceFolder(out);
    const Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().load("Strip.mesh", "General");
    const Ogre::SkeletonPtr skeleton = mesh->getSkeleton();
    ASSERT_TRUE(skeleton);
    ASSERT_EQ(256u, skeleton->getNumBones());
    Ogre::Bone* held = skeleton->getBone("C");
    EXPECT_GT(skeleton->getBone("B")->getPosition().length(), 0.5f) << "the kept bones keep their binding poses";
    std::map<unsigned short, int> assigned;
    for (unsigned i = 0; i < mesh->getNumSubMeshes(); ++i)
        for (const auto& assignment : mesh->getSubMesh(i)->getBoneAssignments()) ++assigned[assignment.second.boneIndex];
    // C's own triangle and those of the 47 bones after the first 256, all below C.
    EXPECT_EQ(3 * 48, assigned[held->getHandle()]);
    EXPECT_EQ(3, assigned[skeleton->getBone("A")->getHandle()]);
    EXPECT_LT(assigned.rbegin()->first, 256);

    // The kept bones keep their tracks (those that stay put are optimised away) and move as the host's
    // bones do, C turning as the host's left-handed quaternions turn; measured from A, so the distances
    // hold whatever the export's axes.
    ASSERT_TRUE(skeleton->hasAnimation("Wave"));
    Ogre::Animation* wave = skeleton->getAnimation("Wave");
    EXPECT_FLOAT_EQ(1.0f, wave->getLength());
    EXPECT_EQ(2u, wave->getNumNodeTracks());
    for (const char* bone : {"B", "C"}) EXPECT_TRUE(wave->hasNodeTrack(skeleton->getBone(bone)->getHandle())) << bone;
    const auto fromA = [&skeleton](const char* bone) {
        return (skeleton->getBone(bone)->_getDerivedPosition() - skeleton->getBone("A")->_getDerivedPosition()).length();
    };
    const std::map<std::string, Ogre::Vector3> atEnd = {
        {"B", {1, 0, 5}}, {"B00", {1, 10, 5}}, {"C000", {12, 0, 0}}, {"C242", {254, 0, 0}}};
    skeleton->reset(true);
    const float scale = fromA("C") / 2.0f;
    wave->apply(skeleton.get(), 1.0f);
    for (const auto& [bone, position] : atEnd) EXPECT_NEAR(position.length() * scale, fromA(bone.c_str()), 1e-3f * scale) << bone;
}

// A tool action whose dialog nobody can answer says so.
TEST_F(EndToEndExportTest, AToolDialogWithoutAPersonIsCancelledAloud) {
    const Outcome outcome = Run({"--scene", PluginTest::SamplePath("SampleRig.hostscene"), "--action", "RenderCubeMap"});
    EXPECT_EQ(0, outcome.exitCode) << outcome.errors;
    EXPECT_NE(std::string::npos, outcome.errors.find("dialog 'Render Cube Map' cancelled\n")) << outcome.errors;
}

// The files of the folder whose names begin so.
std::vector<std::string> FilesNamed(const std::string& folder, const std::string& start) {
    std::vector<std::string> names;
    std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.c_str()), closedir);
    if (!listing) return names;
    while (dirent* entry = readdir(listing.get()))
        if (std::string(entry->d_name).rfind(start, 0) == 0) names.push_back(entry->d_name);
    return names;
}

struct Box {
    int left, top, right, bottom;
};
// The text boxes the shot shows: white areas at least `width` wide, top to bottom (the toolkit's
// theme draws an edit box white on the dialog's grey).
std::vector<Box> WhiteBoxes(const QuorvelTest::WindowPixels& shot, int width) {
    std::vector<Box> boxes;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width;) {
            int end = x;
            while (end < shot.width && shot.At(end, y) == 0xFFFFFF) ++end;
            if (end - x >= width) {
                bool joined = false;
                for (Box& box : boxes)
                    if (box.bottom == y - 1 && box.left < end && x < box.right) {
                        box.bottom = y;
                        joined = true;
                    }
                if (!joined) boxes.push_back({x, y, end, y});
            }
            x = std::max(end, x + 1);
        }
    }
    return boxes;
}

// On a display the tool dialog shows to the person until the person ends it: the close box ends it
// with nothing written; OK, after typing a folder and a base name, renders the six faces there.
TEST_F(EndToEndExportTest, OnADisplayAToolDialogShowsUntilThePersonEndsIt) {
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_TRUE(display) << "the test needs an X display";
    const QuorvelTest::IgnoredXErrors vanishedWindows(display.get());
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "close box");
        QuorvelTest::TemporaryFolder work;
        QuorvelTest::ChildProcess::Options options;
        options.environment = {"GDK_BACKEND=x11"};
        options.workingDirectory = work.Path();
        options.errorFile = Errors();
        QuorvelTest::ChildProcess host({PluginTest::kHostProgram, PluginTest::kLibrary, "--dir", "20=" + folder.Path(),
                                        "--scene", PluginTest::SamplePath("SampleRig.hostscene"), "--action",
                                        "RenderCubeMap"},
                                       options);
        Window dialog = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!dialog && host.Running() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            dialog = QuorvelTest::FindWindowTitled(display.get(), DefaultRootWindow(display.get()), "Render Cube Map",
                                                   true, host.Id());
        }
        ASSERT_NE(0u, dialog) << QuorvelTest::ReadFile(Errors());
        // The person's clicks reach whatever window is on top: this one goes where no other test's is.
        XMoveWindow(display.get(), dialog, 1940, 720);
        XSync(display.get(), False);
        // The toolkit maps and draws the window in its own time.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const QuorvelTest::WindowPixels shot = QuorvelTest::ReadWindowPixels(display.get(), dialog);
        // The template's 258 x 191 dialog units are the least; its texts and controls are drawn.
        EXPECT_GE(shot.width, 387);
        EXPECT_GE(shot.height, 310);
        int dark = 0;
        for (unsigned long pixel : shot.pixels) dark += ((pixel >> 16) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF)) < 330;
        EXPECT_GT(dark, 2000) << "texts of its 17 controls";
        // Destination directory, base file name and DDS file, top to bottom.
        const std::vector<Box> edits = WhiteBoxes(shot, 150);
        ASSERT_EQ(3u, edits.size());
        ASSERT_TRUE(host.Running()) << "the dialog waits for the person";
        const QuorvelTest::XPerson person(display.get());
        if (ok) {
            for (const auto& [edit, text] : {std::make_pair(edits[0], "."), std::make_pair(edits[1], "sky.png")}) {
                person.ClickAt(dialog, (edit.left + edit.right) / 2, (edit.top + edit.bottom) / 2);
                person.Type(text);
            }
            // Enter in a box presses the default button, OK.
            person.Press(XK_Return);
        } else {
            QuorvelTest::SendCloseRequest(display.get(), dialog);
        }
        EXPECT_EQ(0, host.WaitForExit(240)) << QuorvelTest::ReadFile(Errors());
        const std::string errors = QuorvelTest::ReadFile(Errors());
        EXPECT_EQ(std::string::npos, errors.find("cancelled")) << errors;
        EXPECT_EQ(ok ? 6u : 0u, FilesNamed(work.Path(), "sky_").size()) << errors;
    }
}

TEST_F(EndToEndExportTest, OnADisplayTheProgressWindowStaysUntilItIsClosed) {
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_TRUE(display) << "the test needs an X display";
    // The program's windows come and go while the test looks for the progress window.
    const QuorvelTest::IgnoredXErrors vanishedWindows(display.get());
    const std::string scene = folder.File("out/SampleRig.scene");
    const std::unique_ptr<QuorvelTest::ChildProcess> started = StartExport(scene, "GDK_BACKEND=x11", {"--wait"});
    QuorvelTest::ChildProcess& host = *started;
    Window progress = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!progress && host.Running() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        progress = QuorvelTest::FindWindowTitled(display.get(), DefaultRootWindow(display.get()),
                                                 "Quorvel Scene Exporter", true, host.Id());
    }
    ASSERT_NE(0u, progress) << QuorvelTest::ReadFile(Errors());
    // Once the host's progress line is full the run has finished, and the window keeps the program
    // waiting: a program left to itself would be gone well within the half second.
    ASSERT_TRUE(QuorvelTest::WaitForFileText(host, Errors(), {"100%"}, 120)) << QuorvelTest::ReadFile(Errors());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(host.Running()) << QuorvelTest::ReadFile(Errors());
    EXPECT_FALSE(QuorvelTest::ReadFile(scene).empty());
    // A finished run takes the close box as Close; ask again until the program has ended, as a request
    // can come before the program waits on its windows.
    const auto closeEnd = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (host.Running() && std::chrono::steady_clock::now() < closeEnd) {
        QuorvelTest::SendCloseRequest(display.get(), progress);
        for (int i = 0; i < 10 && host.Running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(0, host.WaitForExit(1)) << QuorvelTest::ReadFile(Errors());
}

}  // namespace
