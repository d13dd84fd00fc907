/*
 * Turns command lines into ApplicationSettings and checks the outcome, mostly through a table of
 * cases. Each table case begins with Defaults(), lets its own function change the fields it cares
 * about, and compares the result field by field with what Parsed() returns for the case's
 * arguments. Separate tests cover what the table cannot express: parsing twice into one object,
 * copying, the help switch and its text, and dropping the program path. The last part checks
 * MatchesRenderSystem, first after parsing and then on settings filled in by hand.
 */
#include "ViewerFoundation/ApplicationSettings.h"
#include "ViewerFoundation/CommandLineArgs.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <ostream>
#include <sstream>

using Quorvel::ApplicationSettings;
using Quorvel::CommandLineArgs;
using Quorvel::ResourceLocationInfo;

namespace Quorvel {
// Sits beside the type in Quorvel, not in the unnamed namespace, because the vector comparison
// behind EXPECT_EQ finds it by argument-dependent lookup.
bool operator==(const ResourceLocationInfo& a, const ResourceLocationInfo& b)
{
    return a.type == b.type && a.location == b.location && a.recursive == b.recursive;
}
// Found the same way when a location list differs, so a failure prints readable entries such as
// {Zip, /a.zip, flat}.
std::ostream& operator<<(std::ostream& out, const ResourceLocationInfo& info)
{
    return out << "{" << info.type << ", " << info.location << ", " << (info.recursive ? "recursive" : "flat") << "}";
}
}  // namespace Quorvel

namespace {

// Ends in a separator so that a case can append a relative name directly: in /work, "p.cfg" is
// expected as /work/p.cfg.
std::string WorkingFolder()
{
    char buffer[4096];
    return std::string(getcwd(buffer, sizeof buffer)) + "/";
}

// Uses a new settings object per call. Parse keeps earlier strings and appends to earlier
// locations, so a reused object would carry one case into the next.
ApplicationSettings Parsed(const std::vector<std::string>& arguments)
{
    ApplicationSettings settings;
    settings.Parse(CommandLineArgs(arguments));
    return settings;
}

// What a command line without arguments gives; each case states only what differs from it.
ApplicationSettings Defaults()
{
    // Only these four values are spelled out here. The other fields hold whatever the constructor
    // gives, so for them the "no arguments" case checks that Parse leaves a newly built object as
    // it was.
    ApplicationSettings settings;
    settings.width = 800;
    settings.height = 600;
    settings.screenshotBaseName = "Screenshot";
    settings.screenshotExtension = ".jpg";
    return settings;
}

// Uses EXPECT and not ASSERT, so one run reports all the fields that differ. A setting added to
// ApplicationSettings has to be added here too, or no table case will notice it.
void ExpectSameSettings(const ApplicationSettings& expected, const ApplicationSettings& actual)
{
    EXPECT_EQ(expected.renderSystemName, actual.renderSystemName);
    EXPECT_EQ(expected.renderSystemType, actual.renderSystemType);
    EXPECT_EQ(expected.fullScreen, actual.fullScreen);
    EXPECT_EQ(expected.vsync, actual.vsync);
    EXPECT_EQ(expected.nvPerfHUD, actual.nvPerfHUD);
    EXPECT_EQ(expected.width, actual.width);
    EXPECT_EQ(expected.height, actual.height);
    EXPECT_EQ(expected.displayFrequency, actual.displayFrequency);
    EXPECT_EQ(expected.pluginsDirectory, actual.pluginsDirectory);
    EXPECT_EQ(expected.screenshotBaseName, actual.screenshotBaseName);
    EXPECT_EQ(expected.screenshotExtension, actual.screenshotExtension);
    EXPECT_EQ(expected.fileName, actual.fileName);
    EXPECT_EQ(expected.resourcesConfigFile, actual.resourcesConfigFile);
    EXPECT_EQ(expected.pluginsConfigFile, actual.pluginsConfigFile);
    EXPECT_EQ(expected.resourceLocations, actual.resourceLocations);
    EXPECT_EQ(expected.lockViewCamera, actual.lockViewCamera);
    EXPECT_EQ(expected.writeUserControlsFile, actual.writeUserControlsFile);
    EXPECT_EQ(expected.keepLogFile, actual.keepLogFile);
    EXPECT_FLOAT_EQ(expected.cameraMoveSpeed, actual.cameraMoveSpeed);
    EXPECT_EQ(expected.upAxis, actual.upAxis);
    EXPECT_EQ(expected.showInfo, actual.showInfo);
    EXPECT_EQ(expected.showStartupFileDialog, actual.showStartupFileDialog);
}

// One row of the table. The arguments leave out the program path, since Parsed() hands them over
// as they are.
struct CommandLineCase {
    const char* what;
    std::vector<std::string> arguments;
    // Called without a check for emptiness, so a case that changes nothing still needs an empty
    // lambda; a default std::function would throw std::bad_function_call.
    std::function<void(ApplicationSettings&)> differences;
};

// GoogleTest picks this up by lookup on the argument type and shows the label in place of the raw
// bytes of the case.
void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.what; }

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, GivesTheExpectedSettings)
{
    ApplicationSettings expected = Defaults();
    GetParam().differences(expected);
    ExpectSameSettings(expected, Parsed(GetParam().arguments));
}

// The lambdas run inside the test, not while the table is built, so WorkingFolder() is asked for
// at the moment of comparison.
const CommandLineCase commandLineCases[] = {
    {"no arguments", {}, [](ApplicationSettings&) {}},
    {"render system name keeps its case, file last",
     {"-RenderSystem", "OpenGL Rendering Subsystem", "Scenes/Room.scene"},
     [](ApplicationSettings& s) {
         s.renderSystemName = "OpenGL Rendering Subsystem";
         // The last word becomes the file name because no option before it has consumed it.
         s.fileName = "Scenes/Room.scene";
     }},
    {"what the exporter writes",
     {"-RenderSystem", "Direct3D9 Rendering Subsystem", "-KeepLogFile", "-zUp", "-d", "/export/", "-z",
      "/export/textures.zip", "-NoStartupFileDialog", "/export/Room.scene"},
     [](ApplicationSettings& s) {
         s.renderSystemName = "Direct3D9 Rendering Subsystem";
         s.keepLogFile = true;
         s.upAxis = Quorvel::UP_AXIS_Z;
         // The folder already ends in a separator and gains no second one. The archive path is a
         // file and gets none.
         s.resourceLocations = {{"FileSystem", "/export/", false}, {"Zip", "/export/textures.zip", false}};
         s.showStartupFileDialog = false;
         s.fileName = "/export/Room.scene";
     }},
    {"width and height", {"-width", "1024", "-HEIGHT", "768"},
     [](ApplicationSettings& s) {
         // Option words match in any case, hence -HEIGHT. Both numbers must be positive to count:
         // in the cases below, width 0 with height 768 gives 800 x 600, not 800 x 768.
         s.width = 1024;
         s.height = 768;
     }},
    {"width without height falls back to both defaults", {"-width", "1024"}, [](ApplicationSettings&) {}},
    {"zero width falls back", {"-width", "0", "-height", "768"}, [](ApplicationSettings&) {}},
    {"negative width falls back", {"-width", "-1024", "-height", "768"}, [](ApplicationSettings&) {}},
    {"negative height falls back", {"-width", "1024", "-height", "-1"}, [](ApplicationSettings&) {}},
    {"unreadable width falls back", {"-width", "wide", "-height", "768"}, [](ApplicationSettings&) {}},
    {"numbers read like a stream: blanks skipped, trailing text ignored", {"-width", "  1280px", "-height", "0720"},
     [](ApplicationSettings& s) {
         // Reading stops at the first character that is not a digit, so "  1280px" gives 1280. The
         // leading zero of "0720" does not select octal, which would give 464.
         s.width = 1280;
         s.height = 720;
     }},
    {"a value option in last place is the file name", {"-width"},
     [](ApplicationSettings& s) { s.fileName = "-width"; }},
    {"a file followed by a switch is no file", {"Room.scene", "-fullscreen"},
     [](ApplicationSettings& s) { s.fullScreen = true; }},
    {"a value is taken whatever it looks like", {"-screenshotbasename", "-fullscreen"},
     [](ApplicationSettings& s) { s.screenshotBaseName = "-fullscreen"; }},
    {"unknown words are skipped", {"-unknown", "-vsync", "Room.scene"},
     [](ApplicationSettings& s) {
         // The unknown word is skipped alone. If it took the next word as its value, -vsync would
         // be lost.
         s.vsync = true;
         s.fileName = "Room.scene";
     }},
    {"an unknown word last is the file name", {"-vsync", "-unknown"},
     [](ApplicationSettings& s) {
         s.vsync = true;
         // In last place a word that is no option counts as the file name even when it starts with
         // a dash.
         s.fileName = "-unknown";
     }},
    {"screenshot extension gains a point", {"-screenshotextension", "png"},
     [](ApplicationSettings& s) { s.screenshotExtension = ".png"; }},
    {"screenshot extension with a point is kept", {"-ScreenshotExtension", ".Tga"},
     [](ApplicationSettings& s) { s.screenshotExtension = ".Tga"; }},
    {"empty screenshot extension changes nothing", {"-screenshotextension", ""}, [](ApplicationSettings&) {}},
    {"screenshot base name", {"-screenshotbasename", "Shot"},
     [](ApplicationSettings& s) { s.screenshotBaseName = "Shot"; }},
    {"empty screenshot base name is the default", {"-screenshotbasename", ""}, [](ApplicationSettings&) {}},
    {"the last type switch wins", {"-opengl", "-d3d"}, [](ApplicationSettings&) {}},
    {"OpenGL by type", {"-direct3d", "-OGL"},
     [](ApplicationSettings& s) { s.renderSystemType = Quorvel::RENDER_SYSTEM_OPENGL; }},
    {"OpenGL by its long word", {"-OpenGL"},
     [](ApplicationSettings& s) { s.renderSystemType = Quorvel::RENDER_SYSTEM_OPENGL; }},
    {"every switch",
     {"-fullscreen", "-vsync", "-nvperfhud", "-lockviewcamera", "-writeusercontrolsfile", "-keeplogfile", "-zup",
      "-noinfo", "-nostartupfiledialog"},
     [](ApplicationSettings& s) {
         // The final word here is itself a known switch, so fileName keeps its default.
         s.fullScreen = s.vsync = s.nvPerfHUD = s.lockViewCamera = s.writeUserControlsFile = s.keepLogFile = true;
         s.upAxis = Quorvel::UP_AXIS_Z;
         s.showInfo = s.showStartupFileDialog = false;
     }},
    {"camera move speed", {"-CameraMoveSpeed", "12.5"}, [](ApplicationSettings& s) { s.cameraMoveSpeed = 12.5f; }},
    {"unreadable camera move speed is zero", {"-cameramovespeed", "fast"},
     [](ApplicationSettings& s) { s.cameraMoveSpeed = 0; }},
    {"plug-ins folder gains a separator but stays as given", {"-plugins", "plugins"},
     [](ApplicationSettings& s) { s.pluginsDirectory = "plugins/"; }},
    {"configuration files are made absolute", {"-r", "Resources.cfg", "-PluginsConfigFile", "/etc/Plugins.cfg"},
     [](ApplicationSettings& s) {
         // Only the relative name is prefixed; /etc/Plugins.cfg is already absolute and passes
         // through. The plug-ins folder in the case above differs in that it stays relative.
         s.resourcesConfigFile = WorkingFolder() + "Resources.cfg";
         s.pluginsConfigFile = "/etc/Plugins.cfg";
     }},
    {"long and short forms of the configuration files", {"-resourcesconfigfile", "/a/../r.cfg", "-p", "p.cfg"},
     [](ApplicationSettings& s) {
         // The "/a/.." part is folded away, which turns /a/../r.cfg into /r.cfg.
         s.resourcesConfigFile = "/r.cfg";
         s.pluginsConfigFile = WorkingFolder() + "p.cfg";
     }},
    {"locations keep their order, folders end with a separator, only -rd recurses",
     {"-d", "/data/meshes", "-z", "/data/textures.zip", "-rd", "/data/all"},
     [](ApplicationSettings& s) {
         // Folders and archives share one list in command line order, so the archive stays between
         // the two folders instead of being grouped by kind.
         s.resourceLocations = {{"FileSystem", "/data/meshes/", false},
                                {"Zip", "/data/textures.zip", false},
                                {"FileSystem", "/data/all/", true}};
     }},
    {"every alias of the locations",
     {"-zip", "a.zip", "-dir", "b", "-directory", "/c/", "-rdir", "d", "-RDirectory", "/e"},
     [](ApplicationSettings& s) {
         // Relative archives and folders are both made absolute, but only folders gain a
         // separator: "b" becomes the working folder plus "b/", while "/c/" keeps its single one.
         s.resourceLocations = {{"Zip", WorkingFolder() + "a.zip", false},
                                {"FileSystem", WorkingFolder() + "b/", false},
                                {"FileSystem", "/c/", false},
                                {"FileSystem", WorkingFolder() + "d/", true},
                                {"FileSystem", "/e/", true}};
     }},
    {"a location option in last place is the file name", {"-d", "/data", "-d"},
     [](ApplicationSettings& s) {
         // The first -d takes "/data" as its value. The second has nothing after it, so it adds no
         // location and is left as the file name.
         s.resourceLocations = {{"FileSystem", "/data/", false}};
         s.fileName = "-d";
     }},
};

// No name generator is given, so the tests are numbered by table position. A case inserted in the
// middle shifts the numbers used in test filters.
INSTANTIATE_TEST_SUITE_P(ViewerCommandLine, CommandLine, ::testing::ValuesIn(commandLineCases));

TEST(ApplicationSettingsParse, ParsingAgainResetsSwitchesButKeepsStringsAndAppendsLocations)
{
    ApplicationSettings settings;
    settings.Parse(CommandLineArgs({"-fullscreen", "-rendersystem", "OpenGL Rendering Subsystem", "-d", "/a", "A.scene"}));
    // Parses into the same object on purpose. "/b" is consumed as the value of -d, so this line
    // names no file and "A.scene" survives, while -fullscreen is not repeated and goes back to
    // off.
    settings.Parse(CommandLineArgs({"-d", "/b"}));

    EXPECT_FALSE(settings.fullScreen);
    EXPECT_EQ(settings.renderSystemName, "OpenGL Rendering Subsystem");
    EXPECT_EQ(settings.fileName, "A.scene");
    // Asserts the size because the next check reads index 1, where the second parse must have put
    // its location behind "/a/".
    ASSERT_EQ(settings.resourceLocations.size(), 2u);
    EXPECT_EQ(settings.resourceLocations[1].location, "/b/");
}

TEST(ApplicationSettingsParse, CopiesCarryTheLocationList)
{
    const ApplicationSettings parsed = Parsed({"-rd", "/a", "-vsync"});
    ApplicationSettings copy;
    // Assigns to an existing object instead of constructing from the parsed one, so it is the
    // assignment operator that must carry the list.
    copy = parsed;
    EXPECT_TRUE(copy.vsync);
    ASSERT_EQ(copy.resourceLocations.size(), 1u);
    EXPECT_TRUE(copy.resourceLocations[0].recursive);
}

// Either word asks for the help wherever it stands; without it nothing does.
TEST(ApplicationSettingsParse, HelpIsAskedForByEitherWordAnywhere)
{
    // Each word is tried in the middle and as the only argument, where an unrecognised word would
    // merely be the file name. "-H" shows that case does not matter here either.
    for (const char* word : {"-h", "--help", "-H"}) {
        EXPECT_TRUE(Parsed({"-zup", word, "Room.scene"}).showHelp) << word;
        EXPECT_TRUE(Parsed({word}).showHelp) << word;
    }
    EXPECT_FALSE(Parsed({"-zup", "Room.scene"}).showHelp);
}

// The help lists every option by all its words, with its value's name, each on a line of its own whose
// text starts in one column.
TEST(ApplicationSettingsHelp, ListsEveryOptionWithItsValueInOneColumn)
{
    const std::string text = ApplicationSettings::DescribeOptions();
    // The two leading blanks pin the first word of an entry, and the trailing blank rules out a
    // further alias after a comma. The first two entries are exactly 35 characters long, filling
    // indexes 0 to 34.
    for (const char* entry : {"  -rd, -rdir, -rdirectory <folder> ", "  -screenshotextension <extension> ",
                              "  -keeplogfile ", "  -h, --help "})
        EXPECT_NE(text.find(entry), std::string::npos) << entry << "\n" << text;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Must stop the test on a short line, because index 35 is read below. An empty line in the
        // help fails here as well.
        ASSERT_GT(line.size(), 35u) << line;
        // Index 34 is the blank after the longest entry and index 35 the first character of the
        // description, so a longer option would need both numbers raised.
        EXPECT_EQ(line[34], ' ') << line;
        EXPECT_NE(line[35], ' ') << line;
    }
}

TEST(CommandLineArgsConstruction, SkipsTheProgramPathOnRequest)
{
    const char* argv[] = {"/usr/bin/QuorvelViewer", "-zup", "Room.scene"};
    const CommandLineArgs skipping(3, argv, true);
    ASSERT_EQ(skipping.GetCount(), 2u);
    EXPECT_EQ(skipping[0], "-zup");

    const CommandLineArgs all(3, argv, false);
    ASSERT_EQ(all.GetCount(), 3u);
    EXPECT_EQ(all[0], "/usr/bin/QuorvelViewer");

    // With the program path alone, skipping must give an empty list.
    EXPECT_EQ(CommandLineArgs(1, argv, true).GetCount(), 0u);
}

// The kind is only ever read from the command line: a word it does not know leaves the kind asked for.
TEST(ApplicationSettingsParse, AnUnknownRenderSystemWordLeavesTheKindAskedFor)
{
    // These words resemble -direct3d, -d3d and -ogl without being equal to them, so matching by
    // prefix or similarity would show. OpenGL is asked for first because Direct3D is the default,
    // and a fall back to it would be visible.
    for (const char* unknown : {"-directx", "-d3d9", "-gl"}) {
        const ApplicationSettings parsed = Parsed({"-opengl", unknown});
        EXPECT_EQ(parsed.renderSystemType, Quorvel::RENDER_SYSTEM_OPENGL) << unknown;
        // No name was given on this command line, so the kind alone decides the match.
        EXPECT_TRUE(parsed.MatchesRenderSystem("OpenGL Rendering Subsystem")) << unknown;
        EXPECT_FALSE(parsed.MatchesRenderSystem("Direct3D9 Rendering Subsystem")) << unknown;
    }
}

struct RenderSystemMatchCase {
    std::string requestedName;
    Quorvel::RenderSystemType requestedType;
    std::string candidate;
    bool matches;
};

class RenderSystemMatch : public ::testing::TestWithParam<RenderSystemMatchCase> {};

TEST_P(RenderSystemMatch, FollowsTheNameElseTheType)
{
    // Sets both fields directly, which keeps these cases independent of the parser.
    ApplicationSettings settings = Defaults();
    settings.renderSystemName = GetParam().requestedName;
    settings.renderSystemType = GetParam().requestedType;
    // The inputs are streamed out by hand because this case type has no PrintTo of its own.
    EXPECT_EQ(settings.MatchesRenderSystem(GetParam().candidate), GetParam().matches)
        << "'" << GetParam().requestedName << "' / " << GetParam().requestedType << " against '"
        << GetParam().candidate << "'";
}

// With an empty name the kind accepts a family: OpenGL matches both "OpenGL Rendering Subsystem"
// and "OpenGL 3+ Rendering Subsystem". With a name set, the kind is ignored, and neither a
// different case nor the mere beginning "OpenGL" is enough.
INSTANTIATE_TEST_SUITE_P(
    NameAndType, RenderSystemMatch,
    ::testing::Values(
        RenderSystemMatchCase{"", Quorvel::RENDER_SYSTEM_OPENGL, "OpenGL Rendering Subsystem", true},
        RenderSystemMatchCase{"", Quorvel::RENDER_SYSTEM_OPENGL, "OpenGL 3+ Rendering Subsystem", true},
        RenderSystemMatchCase{"", Quorvel::RENDER_SYSTEM_OPENGL, "Direct3D9 Rendering Subsystem", false},
        RenderSystemMatchCase{"", Quorvel::RENDER_SYSTEM_DIRECT3D, "Direct3D9 Rendering Subsystem", true},
        RenderSystemMatchCase{"", Quorvel::RENDER_SYSTEM_DIRECT3D, "OpenGL Rendering Subsystem", false},
        // A name, once given, decides alone and exactly.
        RenderSystemMatchCase{"OpenGL Rendering Subsystem", Quorvel::RENDER_SYSTEM_DIRECT3D,
                              "OpenGL Rendering Subsystem", true},
        RenderSystemMatchCase{"OpenGL Rendering Subsystem", Quorvel::RENDER_SYSTEM_OPENGL,
                              "OpenGL 3+ Rendering Subsystem", false},
        RenderSystemMatchCase{"opengl rendering subsystem", Quorvel::RENDER_SYSTEM_OPENGL,
                              "OpenGL Rendering Subsystem", false},
        RenderSystemMatchCase{"OpenGL", Quorvel::RENDER_SYSTEM_OPENGL, "OpenGL Rendering Subsystem", false}));

}  // namespace
