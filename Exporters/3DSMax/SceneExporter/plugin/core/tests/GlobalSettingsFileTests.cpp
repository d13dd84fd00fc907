/*
 * Pins down the settings file from both sides: the exact text written for the defaults, a full
 * round trip, and the reading of odd or broken input. Most tests work on a QuorvelGlobalSettings
 * of their own and a file in a temporary folder, through LoadFile and SaveFile. The last one goes
 * through Load and Save, which take their path from the process-wide host directory, and so it has
 * to reset that directory when it ends.
 */
#include "plugin/QuorvelGlobalSettings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "MaxSdk/HostDirectories.h"
#include "MaxSdk/Interface.h"
#include "TestSupport/TemporaryFolder.h"

namespace {

using Quorvel::QuorvelGlobalSettings;

// The comparison is on the whole text, so a change in element order, attribute order or
// indentation shows up here. There is no renderSystem attribute because the default is empty, and
// the sceneView line is split over two literals that form one line of the file.
const char* const DefaultsText =
    "<settings>\n"
    "    <upAxis>y</upAxis>\n"
    "    <sceneScale unit=\"\" divide=\"1\" />\n"
    "    <ogreVersion></ogreVersion>\n"
    "    <skeletonAnimationSampling type=\"interval\" interval=\"0.25\" />\n"
    "    <vertexAnimationSampling type=\"interval\" interval=\"0.25\" />\n"
    "    <nodeAnimationSampling type=\"interval\" interval=\"0.25\" />\n"
    "    <externalViewer runAfterExport=\"false\">QuorvelWinViewer</externalViewer>\n"
    "    <renderer framesPerSecond=\"20\" />\n"
    "    <sceneView windowWidth=\"500\" windowHeight=\"400\" cameraMoveSpeed=\"1\" cameraNear=\"1\" "
    "cameraFar=\"100000\" />\n"
    "    <materialView autoShow=\"true\" />\n"
    "</settings>\n";

// Each call overwrites the same settings.xml and starts from a new object, so fields the text
// doesn't mention hold their defaults and nothing carries over from an earlier call.
QuorvelGlobalSettings Loaded(const QuorvelTest::TemporaryFolder& folder, const std::string& text) {
    folder.Write("settings.xml", text);
    QuorvelGlobalSettings settings;
    EXPECT_TRUE(settings.LoadFile(folder.File("settings.xml")));
    return settings;
}

std::string Wrapped(const std::string& children) { return "<settings>" + children + "</settings>"; }

TEST(GlobalSettingsFile, TheDefaultsAreWrittenInElementOrderWithoutLoggingOrDeclaration) {
    QuorvelTest::TemporaryFolder folder;
    ASSERT_TRUE(QuorvelGlobalSettings().SaveFile(folder.File("settings.xml")));
    EXPECT_EQ(DefaultsText, folder.Read("settings.xml"));
}

// Apart from the node sampling's type, each value set here differs from its default, so a field
// that the writer or the reader dropped would come back different.
TEST(GlobalSettingsFile, SavingAndLoadingGivesEveryFieldBack) {
    QuorvelGlobalSettings saved;
    saved.detailedLogging = true;
    saved.upAxis = QuorvelGlobalSettings::UpAxisZ;
    // The two escaped bytes are one accented letter in UTF-8, which shows that the unit passes
    // through the file as UTF-8.
    saved.sceneScaleUnit = wxString::FromUTF8("m\xC3\xA8tres");
    saved.sceneScaleDivide = 2.5f;
    // An interval of 0 survives only for the skeleton; on the other two samplings it would be read
    // back as 0.25.
    saved.skeletonAnimationSampling = {QuorvelGlobalSettings::SampleRate, 0.0f};
    saved.vertexAnimationSampling = {QuorvelGlobalSettings::SampleRate, 0.125f};
    saved.nodeAnimationSampling = {QuorvelGlobalSettings::SampleInterval, 3.0f};
    saved.ogreVersion = "1.7";
    saved.externalViewer = QuorvelGlobalSettings::PlainViewer;
    saved.runAfterExport = true;
    saved.renderSystem = "OpenGL Rendering Subsystem";
    saved.framesPerSecond = 60;
    saved.sceneViewWindowWidth = 640;
    saved.sceneViewWindowHeight = 480;
    saved.cameraMoveSpeed = 0.5f;
    saved.cameraNear = 0.01f;
    saved.cameraFar = 5000.0f;
    saved.materialViewAutoShow = false;
    QuorvelTest::TemporaryFolder folder;
    ASSERT_TRUE(saved.SaveFile(folder.File("settings.xml")));

    QuorvelGlobalSettings loaded;
    ASSERT_TRUE(loaded.LoadFile(folder.File("settings.xml")));
    EXPECT_TRUE(loaded.detailedLogging);
    EXPECT_EQ(saved.upAxis, loaded.upAxis);
    EXPECT_EQ(saved.sceneScaleUnit, loaded.sceneScaleUnit);
    // Exact comparison of floats works because the values chosen here need no more than the six
    // digits the writer keeps.
    EXPECT_EQ(saved.sceneScaleDivide, loaded.sceneScaleDivide);
    for (auto member : {&QuorvelGlobalSettings::skeletonAnimationSampling,
                        &QuorvelGlobalSettings::vertexAnimationSampling, &QuorvelGlobalSettings::nodeAnimationSampling}) {
        EXPECT_EQ((saved.*member).type, (loaded.*member).type);
        EXPECT_EQ((saved.*member).interval, (loaded.*member).interval);
    }
    EXPECT_EQ(saved.ogreVersion, loaded.ogreVersion);
    EXPECT_EQ(saved.externalViewer, loaded.externalViewer);
    EXPECT_TRUE(loaded.runAfterExport);
    EXPECT_EQ(saved.renderSystem, loaded.renderSystem);
    EXPECT_EQ(saved.framesPerSecond, loaded.framesPerSecond);
    EXPECT_EQ(saved.sceneViewWindowWidth, loaded.sceneViewWindowWidth);
    EXPECT_EQ(saved.sceneViewWindowHeight, loaded.sceneViewWindowHeight);
    EXPECT_EQ(saved.cameraMoveSpeed, loaded.cameraMoveSpeed);
    EXPECT_EQ(saved.cameraNear, loaded.cameraNear);
    EXPECT_EQ(saved.cameraFar, loaded.cameraFar);
    EXPECT_FALSE(loaded.materialViewAutoShow);
}

// The first two cases ask for a run but name no known viewer, so it stays off. In the others the
// name is known and the attribute decides: missing gives true, "NO" and an empty text give false,
// and "maybe" gives true because only the listed negatives count as false.
TEST(GlobalSettingsFile, TheExternalViewerElementDecidesRunAfterExport) {
    struct Case {
        const char* element;
        int viewer;
        bool run;
    };
    const Case cases[] = {
        {"<externalViewer runAfterExport=\"true\">Other</externalViewer>", QuorvelGlobalSettings::PlainViewer, false},
        {"<externalViewer runAfterExport=\"yes\"></externalViewer>", QuorvelGlobalSettings::PlainViewer, false},
        {"<externalViewer>QuorvelWinViewer</externalViewer>", QuorvelGlobalSettings::WindowedViewer, true},
        {"<externalViewer runAfterExport=\"NO\">QuorvelWinViewer</externalViewer>",
         QuorvelGlobalSettings::WindowedViewer, false},
        {"<externalViewer runAfterExport=\"\">QuorvelViewer</externalViewer>", QuorvelGlobalSettings::PlainViewer, false},
        {"<externalViewer runAfterExport=\"maybe\">QuorvelViewer</externalViewer>", QuorvelGlobalSettings::PlainViewer,
         true},
    };
    QuorvelTest::TemporaryFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        // Starting from the plain viewer shows that an unknown name leaves the viewer alone.
        folder.Write("settings.xml", Wrapped(c.element));
        QuorvelGlobalSettings settings;
        settings.externalViewer = QuorvelGlobalSettings::PlainViewer;
        ASSERT_TRUE(settings.LoadFile(folder.File("settings.xml")));
        EXPECT_EQ(c.viewer, settings.externalViewer);
        EXPECT_EQ(c.run, settings.runAfterExport);
    }
}

TEST(GlobalSettingsFile, LenientReadingOfTheOtherElements) {
    QuorvelTest::TemporaryFolder folder;
    QuorvelGlobalSettings s = Loaded(folder, Wrapped(
        "<skeletonAnimationSampling interval=\"0\"/>"
        "<vertexAnimationSampling type=\"Interval\" interval=\"0\"/>"
        "<nodeAnimationSampling type=\"interval\" interval=\" 2.5abc\"/>"
        "<renderer renderSystem=\"Direct3D9 Rendering Subsystem\"/>"
        "<sceneView cameraNear=\"x\"/>"
        "<ogreVersion>1.7.2</ogreVersion>"
        "<upAxis>Z</upAxis><Logging>detailed</Logging><unknown/>"));
    // The element has no type, which means rate, and the skeleton's interval of 0 is kept.
    EXPECT_EQ(QuorvelGlobalSettings::SampleRate, s.skeletonAnimationSampling.type);
    EXPECT_EQ(0.0f, s.skeletonAnimationSampling.interval);
    // "Interval" with a capital is not recognised and so means rate; the interval of 0 becomes
    // 0.25 for this sampling.
    EXPECT_EQ(QuorvelGlobalSettings::SampleRate, s.vertexAnimationSampling.type);
    EXPECT_EQ(0.25f, s.vertexAnimationSampling.interval);
    EXPECT_EQ(QuorvelGlobalSettings::SampleInterval, s.nodeAnimationSampling.type);
    // Reading skips the leading blank and stops at the "a", leaving 2.5.
    EXPECT_EQ(2.5f, s.nodeAnimationSampling.interval);
    EXPECT_EQ("Direct3D9 Rendering Subsystem", s.renderSystem);
    // The renderer element is present without a rate, so the default of 20 is replaced by 0 and
    // the timer uses 1.
    EXPECT_EQ(0, s.framesPerSecond);
    EXPECT_EQ(1, s.GetUsableFramesPerSecond());
    // The sceneView element carries only cameraNear: the width and speed fall to 0, the unreadable
    // "x" gives 0 as well, and the absent cameraFar keeps its 100000.
    EXPECT_EQ(0, s.sceneViewWindowWidth);
    EXPECT_EQ(0.0f, s.cameraMoveSpeed);
    EXPECT_EQ(0.0f, s.cameraNear);
    EXPECT_EQ(100000.0f, s.cameraFar);
    EXPECT_EQ("", s.ogreVersion);
    // Element names and values are matched by case, so neither "Z" nor the "Logging" element has
    // an effect.
    EXPECT_EQ(QuorvelGlobalSettings::UpAxisY, s.upAxis);
    EXPECT_FALSE(s.detailedLogging);

    for (const char* version : {"1.7", "12", "1.10"}) {
        EXPECT_EQ(version, Loaded(folder, Wrapped(std::string("<ogreVersion>") + version + "</ogreVersion>")).ogreVersion);
    }
    // Each of these is refused, and the empty text expected is the default left in place.
    for (const char* version : {"a1.7", "1.", ".7", "1.7.2"}) {
        EXPECT_EQ("", Loaded(folder, Wrapped(std::string("<ogreVersion>") + version + "</ogreVersion>")).ogreVersion);
    }
    // A negative rate is kept as read and saved back so; the timer uses 1.
    QuorvelGlobalSettings negative = Loaded(folder, Wrapped("<renderer framesPerSecond=\"-5x\"/>"));
    // The number ends at the "x", so "-5x" reads as -5.
    EXPECT_EQ(-5, negative.framesPerSecond);
    EXPECT_EQ(1, negative.GetUsableFramesPerSecond());
}

TEST(GlobalSettingsFile, AMissingOrBrokenFileChangesNothing) {
    QuorvelTest::TemporaryFolder folder;
    // The upAxis element is complete and only the closing tag of the root is missing, so an axis
    // still at Y shows that nothing is applied until the whole file has parsed.
    folder.Write("broken.xml", "<settings><upAxis>z</upAxis>");
    for (const char* name : {"missing.xml", "broken.xml", ""}) {
        QuorvelGlobalSettings settings;
        EXPECT_FALSE(settings.LoadFile(folder.File(name)));
        EXPECT_EQ(QuorvelGlobalSettings::UpAxisY, settings.upAxis);
    }
}

TEST(GlobalSettingsFile, AFailedSaveKeepsTheEarlierFile) {
    QuorvelTest::TemporaryFolder folder;
    folder.Write("settings.xml", "earlier");
    // Without write permission on the folder no temporary file can be made in it, which makes the
    // save fail before the old file is touched.
    chmod(folder.Path().c_str(), 0555);
    const bool saved = QuorvelGlobalSettings().SaveFile(folder.File("settings.xml"));
    // Permissions are restored before the checks, so that the folder can be cleaned up even when
    // one fails.
    chmod(folder.Path().c_str(), 0755);
    // The root user is not held back by permission bits, so the save may succeed there and the
    // failure is expected only of other users.
    if (geteuid() != 0) EXPECT_FALSE(saved);
    if (!saved) EXPECT_EQ("earlier", folder.Read("settings.xml"));
}

TEST(GlobalSettingsFile, TheFileSitsInTheHostProgramFolderAndIsReadOnce) {
    QuorvelTest::TemporaryFolder folder;
    MaxSdk::SetHostDirectory(APP_MAXROOT_DIR, "");
    QuorvelGlobalSettings settings;
    EXPECT_EQ("", QuorvelGlobalSettings::GetFileName());
    // With no folder known, Load leaves the path empty, so the same object can still read the file
    // once a folder is named.
    settings.Load();
    EXPECT_EQ("", settings.filePath);

    MaxSdk::SetHostDirectory(APP_MAXROOT_DIR, folder.Path());
    EXPECT_EQ(folder.File("QuorvelSceneExporterGlobalSettings.xml"), QuorvelGlobalSettings::GetFileName());
    folder.Write("QuorvelSceneExporterGlobalSettings.xml", Wrapped("<upAxis>z</upAxis>"));
    settings.Load();
    EXPECT_EQ(QuorvelGlobalSettings::UpAxisZ, settings.upAxis);
    folder.Write("QuorvelSceneExporterGlobalSettings.xml", Wrapped("<upAxis>y</upAxis>"));
    // The file now says y, but the path is already set, so this call reads nothing and the axis
    // stays Z.
    settings.Load();
    EXPECT_EQ(QuorvelGlobalSettings::UpAxisZ, settings.upAxis);

    QuorvelGlobalSettings fresh;
    fresh.framesPerSecond = 30;
    // This object never loaded, so Save has to find the path itself; it replaces the file written
    // above with all of its own fields.
    ASSERT_TRUE(fresh.Save());
    EXPECT_EQ(folder.File("QuorvelSceneExporterGlobalSettings.xml"), fresh.filePath);
    QuorvelGlobalSettings reread;
    reread.Load();
    EXPECT_EQ(30, reread.framesPerSecond);
    // The directory is shared by the whole process, and the folder it names goes away with this
    // test.
    MaxSdk::SetHostDirectory(APP_MAXROOT_DIR, "");
}

}  // namespace
