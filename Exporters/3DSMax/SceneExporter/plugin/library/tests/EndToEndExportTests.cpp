#include <gtest/gtest.h>

#include <Ogre.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>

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
    Ogre::SceneManager* sceneManager = PluginTest::LoadExportedScene(ogre, out, "SampleRig.scene", false).ours;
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

// A missing resource location is reported and the export goes on, whether the settings came with the
// opened scene or with a merged one; on a display no dialog waits for an answer, since only --wait
// keeps the program for its windows.
TEST_F(EndToEndExportTest, AMissingResourceLocationIsReportedAndTheExportGoesOn) {
    const bool haveDisplay = std::getenv("DISPLAY") != nullptr;
    for (const std::string display : {"DISPLAY", "GDK_BACKEND=x11"}) {
        for (const std::string step : {"--scene", "--merge"}) {
            if (display != "DISPLAY" && !haveDisplay) continue;
            SCOPED_TRACE(display + " " + step);
            const std::string out = folder.File(display + step + "/");
            std::remove(folder.File("QuorvelSceneExporter.log").c_str());
            const int exitCode = StartHost({step, PluginTest::FixturePath("MissingResourceLocation.hostscene"), "--export",
                                            out + "ground.scene"}, display)->WaitForExit(120);
            const std::string errors = QuorvelTest::ReadFile(Errors());
            ASSERT_EQ(0, exitCode) << errors;
            EXPECT_NE(std::string::npos, errors.find("warning: The resource location 'no such textures' could not be found."))
                << errors;
            EXPECT_EQ((std::vector<std::string>{"Ground"}), LoadedNodeNames(out, "ground.scene"));
            EXPECT_NE(std::string::npos,
                      QuorvelTest::ReadFile(folder.File("QuorvelSceneExporter.log")).find("no such textures"));
        }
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

// Settings merged into a scene that holds settings already are not taken, and the run says so: the
// export keeps the scene's own (its bitmaps are copied) and never looks for the merged location.
TEST_F(EndToEndExportTest, MergedSettingsOverTheScenesOwnAreNotTakenAndTheRunSaysSo) {
    const std::string out = folder.File("kept/");
    const Outcome outcome = Run({"--scene", PluginTest::SamplePath("SampleRig.hostscene"), "--merge",
                                 PluginTest::SamplePath("SampleRigExportSettings.hostscene"), "--merge",
                                 PluginTest::FixturePath("MissingResourceLocation.hostscene"), "--export", out + "rig.scene"});
    ASSERT_EQ(0, outcome.exitCode) << outcome.errors;
    const std::string warning =
        "warning: The merged scene settings were not taken: the scene keeps the scene settings it holds, with their "
        "resource locations and export commands; the settings of the merged objects were taken.\n";
    const std::size_t first = outcome.errors.find(warning);
    EXPECT_NE(std::string::npos, first) << outcome.errors;
    EXPECT_EQ(std::string::npos, outcome.errors.find(warning, first + 1)) << "said once, for the second merge";
    EXPECT_EQ(std::string::npos, outcome.errors.find("no such textures")) << outcome.errors;
    EXPECT_TRUE(std::ifstream(out + "Checker.png").good()) << "the scene's own settings copy the bitmaps";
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
    EXPECT_NE(std::string::npos, outcome.errors.find("warning: The vertices of the 47 bones 'C243', ")) << outcome.errors;
    EXPECT_NE(std::string::npos, outcome.errors.find("'C289' follow their nearest kept ancestor 'C'.\n")) << outcome.errors;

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

// The host program on the display, in the working folder, running the sample rig's action and the
// steps after it.
std::unique_ptr<QuorvelTest::ChildProcess> StartOnDisplay(const std::string& programFolder, const std::string& work,
                                                          const std::string& errors, const std::string& action,
                                                          const std::vector<std::string>& more = {}) {
    QuorvelTest::ChildProcess::Options options;
    options.environment = {"GDK_BACKEND=x11"};
    options.workingDirectory = work;
    options.errorFile = errors;
    std::vector<std::string> arguments{PluginTest::kHostProgram, PluginTest::kLibrary, "--dir", "20=" + programFolder,
                                       "--scene", PluginTest::SamplePath("SampleRig.hostscene"), "--action", action};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return std::make_unique<QuorvelTest::ChildProcess>(arguments, options);
}

// The program's window of that title, once it is shown; 0 when the program ended or two minutes
// passed first.
Window AwaitWindow(Display* display, QuorvelTest::ChildProcess& host, const char* title) {
    Window window = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!window && host.Running() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        window = QuorvelTest::FindWindowTitled(display, DefaultRootWindow(display), title, true, host.Id());
    }
    return window;
}

// The program's window of that title once it shows, moved where the person's clicks reach it (no
// other test's window goes there) and drawn; 0 when it does not show.
Window ShownWindow(Display* display, QuorvelTest::ChildProcess& host, const char* title, int x, int y) {
    const Window window = AwaitWindow(display, host, title);
    if (!window) return 0;
    XMoveWindow(display, window, x, y);
    XSync(display, False);
    // The toolkit maps and draws the window in its own time.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    return window;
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
        const auto started = StartOnDisplay(folder.Path(), work.Path(), Errors(), "RenderCubeMap");
        QuorvelTest::ChildProcess& host = *started;
        const Window dialog = ShownWindow(display.get(), host, "Render Cube Map", 1940, 720);
        ASSERT_NE(0u, dialog) << QuorvelTest::ReadFile(Errors());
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

// A refused entry sends the person back to the field in error with its text selected, so what the
// person types next replaces it there; the faces then go to the folder typed, made for them.
TEST_F(EndToEndExportTest, OnADisplayTheFieldInErrorTakesWhatThePersonTypesNext) {
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_TRUE(display) << "the test needs an X display";
    const QuorvelTest::IgnoredXErrors vanishedWindows(display.get());
    QuorvelTest::TemporaryFolder work;
    const auto started = StartOnDisplay(folder.Path(), work.Path(), Errors(), "RenderCubeMap");
    QuorvelTest::ChildProcess& host = *started;
    const Window dialog = ShownWindow(display.get(), host, "Render Cube Map", 1940, 300);
    ASSERT_NE(0u, dialog) << QuorvelTest::ReadFile(Errors());
    const std::vector<Box> edits = WhiteBoxes(QuorvelTest::ReadWindowPixels(display.get(), dialog), 150);
    ASSERT_EQ(3u, edits.size());
    const QuorvelTest::XPerson person(display.get());
    const Box& baseName = edits[1];
    person.ClickAt(dialog, (baseName.left + baseName.right) / 2, (baseName.top + baseName.bottom) / 2);
    // Each refusal names what is missing; the person types the next entry without a click.
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"x", "Data Entry Error: Destination directory required."},
        {"new/faces", "Data Entry Error: Destination base  file name extension required."},
        {"sky.png", ""}};
    for (const auto& [typed, refusal] : steps) {
        person.Type(typed);
        person.Press(XK_Return);
        if (!refusal.empty()) {
            ASSERT_TRUE(QuorvelTest::WaitForFileText(host, Errors(), {refusal}, 60)) << QuorvelTest::ReadFile(Errors());
        }
    }
    EXPECT_EQ(0, host.WaitForExit(120)) << QuorvelTest::ReadFile(Errors());
    EXPECT_EQ(6u, FilesNamed(work.File("new/faces"), "sky_").size()) << QuorvelTest::ReadFile(Errors());
}

// "Add..." of the additional materials opens the host's browser of the scene's materials; the
// material the person picks there is the one the scene settings keep.
TEST_F(EndToEndExportTest, OnADisplayTheMaterialBrowserOffersTheScenesMaterialsAndKeepsThePersonsChoice) {
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_TRUE(display) << "the test needs an X display";
    const QuorvelTest::IgnoredXErrors vanishedWindows(display.get());
    QuorvelTest::TemporaryFolder work;
    const std::string saved = work.File("saved.hostscene");
    const auto started = StartOnDisplay(folder.Path(), work.Path(), Errors(), "SceneSettings", {"--save", saved});
    QuorvelTest::ChildProcess& host = *started;
    const Window dialog = ShownWindow(display.get(), host, "Quorvel Scene Settings", 1880, 100);
    ASSERT_NE(0u, dialog) << QuorvelTest::ReadFile(Errors());
    const QuorvelTest::XPerson person(display.get());
    // The first tab, then three to the right: Materials; its fourth control is "Add..." of the
    // additional materials.
    person.ClickAt(dialog, 15, 15);
    for (KeySym key : {XK_Right, XK_Right, XK_Right, XK_Tab, XK_Tab, XK_Tab, XK_Tab, XK_space}) person.Press(key);
    const Window browser = ShownWindow(display.get(), host, "Material/Map Browser", 1940, 1100);
    ASSERT_NE(0u, browser) << QuorvelTest::ReadFile(Errors());
    // Ground, Arm and Skin, the scene's materials: the third.
    for (KeySym key : {XK_Down, XK_Down, XK_Return}) person.Press(key);
    XWindowAttributes size;
    ASSERT_TRUE(XGetWindowAttributes(display.get(), dialog, &size));
    // OK, the dialog's bottom-right button.
    person.ClickAt(dialog, size.width - 48, size.height - 20);
    EXPECT_EQ(0, host.WaitForExit(120)) << QuorvelTest::ReadFile(Errors());
    const std::string scene = QuorvelTest::ReadFile(saved);
    std::smatch skin;
    ASSERT_TRUE(std::regex_search(scene, skin, std::regex("<material id=\"([0-9]+)\" name=\"Skin\""))) << scene;
    const std::string id = skin[1];
    EXPECT_NE(std::string::npos, scene.find("<item ref=\"" + id + "\" />")) << "the chosen material is kept";
}

// A bare number typed into a distance is in the unit the scene is shown in (metres for the sample
// rig), as in the host: the near distance typed as 5 is exported as 5 metres, in the export's units.
TEST_F(EndToEndExportTest, OnADisplayADistanceTypedAsABareNumberIsInTheDisplayUnit) {
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_TRUE(display) << "the test needs an X display";
    const QuorvelTest::IgnoredXErrors vanishedWindows(display.get());
    QuorvelTest::TemporaryFolder work;
    const std::string scene = work.File("out/SampleRig.scene");
    const auto started = StartOnDisplay(folder.Path(), work.Path(), Errors(), "SceneSettings", {"--export", scene});
    QuorvelTest::ChildProcess& host = *started;
    const Window dialog = ShownWindow(display.get(), host, "Quorvel Scene Settings", 1880, 100);
    ASSERT_NE(0u, dialog) << QuorvelTest::ReadFile(Errors());
    const QuorvelTest::XPerson person(display.get());
    // The first tab, then four to the right: Environment.
    person.ClickAt(dialog, 15, 15);
    for (KeySym key : {XK_Right, XK_Right, XK_Right, XK_Right}) person.Press(key);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The near distance is the page's first text box (the colour swatches above it are framed thinly).
    std::vector<Box> boxes;
    for (const Box& box : WhiteBoxes(QuorvelTest::ReadWindowPixels(display.get(), dialog), 40))
        if (box.bottom - box.top >= 12) boxes.push_back(box);
    ASSERT_FALSE(boxes.empty());
    const Box& nearBox = boxes[0];
    person.ClickAt(dialog, (nearBox.left + nearBox.right) / 2, (nearBox.top + nearBox.bottom) / 2);
    person.Press(XK_End);
    for (int i = 0; i < 12; ++i) person.Press(XK_BackSpace);
    person.Type("5");
    person.Press(XK_Return);
    XWindowAttributes size;
    ASSERT_TRUE(XGetWindowAttributes(display.get(), dialog, &size));
    person.ClickAt(dialog, size.width - 48, size.height - 20);
    ASSERT_EQ(0, host.WaitForExit(120)) << QuorvelTest::ReadFile(Errors());
    std::smatch clipping;
    const std::string written = QuorvelTest::ReadFile(scene);
    ASSERT_TRUE(std::regex_search(written, clipping, std::regex("<clipping near=\"([^\"]+)\" far=\"([^\"]+)\""))) << written;
    // The far distance stays 2540 m, whatever unit the export writes.
    EXPECT_NEAR(5.0 / 2540.0, std::stod(clipping[1]) / std::stod(clipping[2]), 1e-6);
}

// A finished run takes the close box as Close; asks again until the program has ended, as a request
// can come before the program waits on its windows.
void CloseUntilTheHostEnds(Display* display, Window progress, QuorvelTest::ChildProcess& host) {
    const auto closeEnd = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (host.Running() && std::chrono::steady_clock::now() < closeEnd) {
        QuorvelTest::SendCloseRequest(display, progress);
        for (int i = 0; i < 10 && host.Running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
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
    const Window progress = AwaitWindow(display.get(), host, "Quorvel Scene Exporter");
    ASSERT_NE(0u, progress) << QuorvelTest::ReadFile(Errors());
    // Once the host's progress line is full the run has finished, and the window keeps the program
    // waiting: a program left to itself would be gone well within the half second.
    ASSERT_TRUE(QuorvelTest::WaitForFileText(host, Errors(), {"100%"}, 120)) << QuorvelTest::ReadFile(Errors());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(host.Running()) << QuorvelTest::ReadFile(Errors());
    EXPECT_FALSE(QuorvelTest::ReadFile(scene).empty());
    CloseUntilTheHostEnds(display.get(), progress, host);
    EXPECT_EQ(0, host.WaitForExit(1)) << QuorvelTest::ReadFile(Errors());
}

// While the finished run's progress window keeps the program, the renderer's log is already complete
// on disk: OGRE's own lines with the export's up to its last, each stamped with the local time.
TEST_F(EndToEndExportTest, OnADisplayTheLogIsCompleteWhenTheExportEnds) {
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_TRUE(display) << "the test needs an X display";
    const QuorvelTest::IgnoredXErrors vanishedWindows(display.get());
    const std::unique_ptr<QuorvelTest::ChildProcess> started =
        StartExport(folder.File("out/SampleRig.scene"), "GDK_BACKEND=x11", {"--wait"});
    QuorvelTest::ChildProcess& host = *started;
    const Window progress = AwaitWindow(display.get(), host, "Quorvel Scene Exporter");
    ASSERT_NE(0u, progress) << QuorvelTest::ReadFile(Errors());
    const std::string file = folder.File("QuorvelSceneExporter.log");
    ASSERT_TRUE(QuorvelTest::WaitForFileText(host, file, {"Finished export on "}, 120)) << QuorvelTest::ReadFile(file);
    const std::string log = QuorvelTest::ReadFile(file);
    ASSERT_TRUE(host.Running()) << QuorvelTest::ReadFile(Errors());
    for (const char* line : {"\\*-\\*-\\* OGRE Initialising\n", "Started export on ", "Exporting scene object 1 of ",
                             "Exporting mesh 1 of ", "Finished export on .*\\. Total time: "}) {
        const std::regex stamped(std::string("(^|\n)[0-2][0-9]:[0-5][0-9]:[0-6][0-9]: ") + line);
        EXPECT_TRUE(std::regex_search(log, stamped)) << line << "\n" << log;
    }
    CloseUntilTheHostEnds(display.get(), progress, host);
    EXPECT_EQ(0, host.WaitForExit(1)) << QuorvelTest::ReadFile(Errors());
    EXPECT_EQ(0u, QuorvelTest::ReadFile(file).find(log)) << "the rest of the run follows";
}

// A before-export command that takes its time holds the export, not the host's windows: while it
// runs the progress window is drawn, not left black, and the command's first line is in the log.
TEST_F(EndToEndExportTest, OnADisplayTheWindowsAreServedWhileACommandRuns) {
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_TRUE(display) << "the test needs an X display";
    const QuorvelTest::IgnoredXErrors vanishedWindows(display.get());
    const std::string out = folder.File("out/");
    const std::unique_ptr<QuorvelTest::ChildProcess> started =
        StartHost({"--scene", PluginTest::FixturePath("SlowBeforeExportCommand.hostscene"), "--export",
                   out + "crate.scene", "--wait"},
                  "GDK_BACKEND=x11");
    QuorvelTest::ChildProcess& host = *started;
    const Window progress = AwaitWindow(display.get(), host, "Quorvel Scene Exporter");
    ASSERT_NE(0u, progress) << QuorvelTest::ReadFile(Errors());
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (access((out + "running").c_str(), F_OK) != 0 && host.Running() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // A moment for the window to be drawn; the command sleeps for five seconds.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const QuorvelTest::WindowPixels shown = QuorvelTest::ReadWindowPixels(display.get(), progress);
    const std::string log = QuorvelTest::ReadFile(folder.File("QuorvelSceneExporter.log"));
    ASSERT_NE(0, access((out + "ended").c_str(), F_OK)) << "the command ended before the window was read";
    ASSERT_FALSE(shown.pixels.empty());
    const auto black = std::count(shown.pixels.begin(), shown.pixels.end(), 0ul);
    EXPECT_LT(double(black), 0.5 * double(shown.pixels.size())) << black << " of " << shown.pixels.size() << " black";
    EXPECT_NE(std::string::npos, log.find("first line of the command"));
    EXPECT_EQ(std::string::npos, log.find("last line of the command"));

    ASSERT_TRUE(QuorvelTest::WaitForFileText(host, Errors(), {"100%"}, 120)) << QuorvelTest::ReadFile(Errors());
    CloseUntilTheHostEnds(display.get(), progress, host);
    EXPECT_EQ(0, host.WaitForExit(1)) << QuorvelTest::ReadFile(Errors());
    EXPECT_NE(std::string::npos,
              QuorvelTest::ReadFile(folder.File("QuorvelSceneExporter.log")).find("last line of the command"));
}

}  // namespace
