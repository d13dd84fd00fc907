/*
 * Turns a viewer's command line into settings and applies the display part of them to OGRE. One
 * option table drives both Parse, which runs the function of each option it recognises, and
 * DescribeOptions, which prints the help, so a new entry is read and described alike.
 * ConfigureRenderSystem works from the parsed fields and needs an existing Ogre::Root: it picks a
 * render system by name or type, falls back when none matches, makes it current and sets its
 * options.
 */
#include "ViewerFoundation/ApplicationSettings.h"

#include "ViewerFoundation/CommandLineArgs.h"

#include "SceneLoader/QuorvelUtilities.h"
#include "SceneLoader/StreamNumbers.h"

#include <OgreConfigOptionMap.h>
#include <OgreException.h>
#include <OgreLogManager.h>
#include <OgreRenderSystem.h>
#include <OgreRoot.h>

#include <algorithm>
#include <cctype>

namespace Quorvel {

namespace {

// The help texts in the option table repeat these sizes and the screenshot defaults as plain
// words, so change them together.
const int defaultWidth = 800;
const int defaultHeight = 600;
const char* const defaultScreenshotBaseName = "Screenshot";
const char* const defaultScreenshotExtension = ".jpg";
const int colourDepth = 32;

// MakeFullPath rewrites its argument, so it works on a copy and the caller's string stays as it
// was.
std::string AbsolutePath(const std::string& path)
{
    std::string result = path;
    QuorvelUtilities::MakeFullPath(result);
    return result;
}

std::string AbsoluteFolder(const std::string& path)
{
    std::string result = AbsolutePath(path);
    QuorvelUtilities::EnsureTrailingPathSeparator(result);
    return result;
}

// Locations are appended in command line order, so repeating an option adds another location
// instead of replacing the first.
void AddLocation(ApplicationSettings& settings, const char* type, const std::string& location, bool recursive)
{
    settings.resourceLocations.push_back({type, location, recursive});
}

using ApplyOption = void (*)(ApplicationSettings& settings, const std::string& value);

// One option of the viewer command line: its words in lower case, whether the next argument is its
// value, what it does to the settings, and how the help names its value and says what it does.
struct CommandLineOption {
    // Places an option does not use are null, and loops over the words must skip them.
    const char* words[3];
    bool takesValue;
    // A plain function pointer, so the lambdas in the table cannot capture anything. An option
    // without a value is handed an empty string.
    ApplyOption apply;
    const char* valueName;
    const char* help;
};

// The help lists the options in this order. A word must match whole, so "-d" does not catch
// "-dir". For options that set the same field the later one on the command line wins: "-opengl
// -d3d" ends with Direct3D.
const CommandLineOption options[] = {
    {{"-rendersystem"}, true, [](ApplicationSettings& s, const std::string& v) { s.renderSystemName = v; }, "<name>",
     "the render system of that exact name"},
    {{"-direct3d", "-d3d"}, false,
     [](ApplicationSettings& s, const std::string&) { s.renderSystemType = RENDER_SYSTEM_DIRECT3D; }, "",
     "asks for Direct3D, which falls back to OpenGL here (the default)"},
    {{"-opengl", "-ogl"}, false,
     [](ApplicationSettings& s, const std::string&) { s.renderSystemType = RENDER_SYSTEM_OPENGL; }, "",
     "asks for the OpenGL render system"},
    {{"-fullscreen"}, false, [](ApplicationSettings& s, const std::string&) { s.fullScreen = true; }, "",
     "fills the screen (F12 toggles it)"},
    {{"-vsync"}, false, [](ApplicationSettings& s, const std::string&) { s.vsync = true; }, "",
     "waits for the screen's refresh before each frame"},
    {{"-width"}, true, [](ApplicationSettings& s, const std::string& v) { s.width = StreamNumbers::ReadInt(v); }, "<pixels>",
     "the window's width (800 by default)"},
    {{"-height"}, true, [](ApplicationSettings& s, const std::string& v) { s.height = StreamNumbers::ReadInt(v); }, "<pixels>",
     "the window's height (600 by default)"},
    {{"-plugins"}, true,
     [](ApplicationSettings& s, const std::string& v) {
         // Kept relative when given so, unlike the paths of the two config files, which are made
         // absolute.
         s.pluginsDirectory = v;
         QuorvelUtilities::EnsureTrailingPathSeparator(s.pluginsDirectory);
     }, "<folder>",
     "accepted and kept; OGRE's plug-ins are loaded in code"},
    {{"-screenshotbasename"}, true, [](ApplicationSettings& s, const std::string& v) { s.screenshotBaseName = v; }, "<text>",
     "screenshots' names begin with it (\"Screenshot\" by default)"},
    {{"-screenshotextension"}, true,
     [](ApplicationSettings& s, const std::string& v) {
         // Both "png" and ".png" end as ".png". An empty value changes nothing, and the test also
         // keeps v[0] from being read on an empty string.
         if (!v.empty())
             s.screenshotExtension = v[0] == '.' ? v : "." + v;
     }, "<extension>",
     "screenshots' format: .png, .jpg (the default), .bmp, .tga"},
    {{"-r", "-resourcesconfigfile"}, true,
     [](ApplicationSettings& s, const std::string& v) { s.resourcesConfigFile = AbsolutePath(v); }, "<file>",
     "an OGRE resources file of the locations to add"},
    {{"-p", "-pluginsconfigfile"}, true,
     [](ApplicationSettings& s, const std::string& v) { s.pluginsConfigFile = AbsolutePath(v); }, "<file>",
     "an OGRE plug-ins file to load the plug-ins from"},
    {{"-z", "-zip"}, true,
     [](ApplicationSettings& s, const std::string& v) { AddLocation(s, "Zip", AbsolutePath(v), false); }, "<file>",
     "adds a zip archive as a resource location"},
    {{"-d", "-dir", "-directory"}, true,
     [](ApplicationSettings& s, const std::string& v) { AddLocation(s, "FileSystem", AbsoluteFolder(v), false); }, "<folder>",
     "adds a folder as a resource location"},
    {{"-rd", "-rdir", "-rdirectory"}, true,
     [](ApplicationSettings& s, const std::string& v) { AddLocation(s, "FileSystem", AbsoluteFolder(v), true); }, "<folder>",
     "adds a folder and its sub-folders as resource locations"},
    {{"-lockviewcamera"}, false, [](ApplicationSettings& s, const std::string&) { s.lockViewCamera = true; }, "",
     "the view follows the scene's current camera"},
    {{"-writeusercontrolsfile"}, false,
     [](ApplicationSettings& s, const std::string&) { s.writeUserControlsFile = true; }, "",
     "writes the controls file with the key bindings in use at exit"},
    {{"-keeplogfile"}, false, [](ApplicationSettings& s, const std::string&) { s.keepLogFile = true; }, "",
     "keeps the log file at exit (it is deleted otherwise)"},
    {{"-cameramovespeed"}, true,
     [](ApplicationSettings& s, const std::string& v) { s.cameraMoveSpeed = StreamNumbers::ReadReal(v); }, "<units>",
     "how fast the camera flies, in units a second (100 by default)"},
    {{"-zup"}, false, [](ApplicationSettings& s, const std::string&) { s.upAxis = UP_AXIS_Z; }, "",
     "a single mesh's up axis is Z"},
    {{"-nvperfhud"}, false, [](ApplicationSettings& s, const std::string&) { s.nvPerfHUD = true; }, "",
     "accepted; no effect with OpenGL"},
    {{"-noinfo"}, false, [](ApplicationSettings& s, const std::string&) { s.showInfo = false; }, "",
     "hides the windowed viewer's information panes"},
    {{"-nostartupfiledialog"}, false,
     [](ApplicationSettings& s, const std::string&) { s.showStartupFileDialog = false; }, "",
     "the windowed viewer opens the file without showing its file dialog first"},
    {{"-h", "--help"}, false, [](ApplicationSettings& s, const std::string&) { s.showHelp = true; }, "",
     "prints this help and ends without opening a window"},
};

// The cast to unsigned char is needed because std::tolower is undefined for negative values, and
// bytes beyond ASCII in a file name can be negative as plain char.
std::string ToLower(const std::string& text)
{
    std::string lower = text;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Gives null for a word that is no option. The loop takes each option by reference because the
// returned pointer must point into the table, not at a copy that dies with the loop.
const CommandLineOption* FindOption(const std::string& lowerCaseWord)
{
    for (const CommandLineOption& option : options)
        for (const char* word : option.words)
            if (word && lowerCaseWord == word)
                return &option;
    return nullptr;
}

const char* YesNo(bool value) { return value ? "Yes" : "No"; }

// Gives "800 x 600", or "800 x 600 @ 32-bit colour" when at least one listed mode contains " @ ".
std::string VideoModeText(int width, int height, const Ogre::ConfigOption& videoModes)
{
    std::string text = std::to_string(width) + " x " + std::to_string(height);
    // A full-screen mode must be written exactly as the render system lists it, and OpenGL lists
    // its modes without the colour depth.
    const bool listsColourDepth =
        std::any_of(videoModes.possibleValues.begin(), videoModes.possibleValues.end(),
                    [](const Ogre::String& mode) { return mode.find(" @ ") != Ogre::String::npos; });
    if (listsColourDepth)
        text += " @ " + std::to_string(colourDepth) + "-bit colour";
    return text;
}

// Without a log manager the message is dropped, so the callers need not check whether logging has
// started.
void LogMessage(const std::string& message)
{
    if (Ogre::LogManager* logManager = Ogre::LogManager::getSingletonPtr())
        logManager->logMessage(message);
}

}  // namespace

// Flags and numbers are reset first. The strings and the resource locations are not, so they start
// from what the object already holds.
void ApplicationSettings::Parse(const CommandLineArgs& args)
{
    fullScreen = vsync = nvPerfHUD = false;
    // Zero stands for "not given" until the check after the loop puts the defaults in.
    width = height = 0;
    displayFrequency = 60;
    lockViewCamera = writeUserControlsFile = keepLogFile = false;
    cameraMoveSpeed = 100.0f;
    upAxis = UP_AXIS_Y;
    showInfo = showStartupFileDialog = true;
    showHelp = false;
    renderSystemType = RENDER_SYSTEM_DIRECT3D;

    const size_t count = args.GetCount();
    // With "-width 1024 scene", the first word takes 1024 and the extra step skips it, so "scene"
    // comes up as the last argument and becomes the file name. An unknown word anywhere before the
    // last is passed over.
    for (size_t index = 0; index < count; ++index) {
        const bool isLast = index + 1 == count;
        const CommandLineOption* option = FindOption(ToLower(args[index]));
        // An option that wants a value but stands last is not applied, which also keeps args[index
        // + 1] within the arguments; the word is then taken as the file name.
        if (option && !(option->takesValue && isLast)) {
            option->apply(*this, option->takesValue ? args[index + 1] : std::string());
            if (option->takesValue)
                ++index;
        } else if (isLast) {
            fileName = args[index];
        }
    }

    // A size that is not positive cannot make a window: treat it like a missing one.
    if (width <= 0 || height <= 0) {
        // Width and height are replaced as a pair: with only "-width 1024" the height is still 0,
        // and the window becomes 800 x 600.
        width = defaultWidth;
        height = defaultHeight;
    }
    // Tested after the loop, so an empty name given on the command line gets the default too.
    if (screenshotBaseName.empty())
        screenshotBaseName = defaultScreenshotBaseName;
    if (screenshotExtension.empty())
        screenshotExtension = defaultScreenshotExtension;
}

std::string ApplicationSettings::DescribeOptions()
{
    // The column the programs' lists of keys start their texts at too.
    const std::size_t column = 35;
    std::string text;
    for (const CommandLineOption& option : options) {
        std::string line = "  ";
        for (const char* word : option.words) {
            if (!word)
                continue;
            // More than the two spaces of the indent means that a word is already there and needs
            // a comma after it.
            if (line.size() > 2)
                line += ", ";
            line += word;
        }
        if (option.takesValue)
            line += std::string(" ") + option.valueName;
        // Pads to the column, yet leaves at least one space after a long line: "  -vsync" has 8
        // characters and grows to 35, while a line of 40 would grow to 41.
        line.resize(std::max(line.size() + 1, column), ' ');
        text += line + option.help + "\n";
    }
    return text;
}

// A given name must match exactly and overrules the type. The type is matched by a part of the
// name, so "OpenGL Rendering Subsystem" answers to RENDER_SYSTEM_OPENGL.
bool ApplicationSettings::MatchesRenderSystem(const Ogre::String& name) const
{
    if (!renderSystemName.empty())
        return name == renderSystemName;
    switch (renderSystemType) {
    case RENDER_SYSTEM_DIRECT3D:
        return name.find("Direct3D") != Ogre::String::npos;
    case RENDER_SYSTEM_OPENGL:
        return name.find("OpenGL") != Ogre::String::npos;
    }
    return false;
}

// The first match in OGRE's own order wins. Null means that nothing matched and leaves the choice
// to ChooseFallbackRenderSystem.
Ogre::RenderSystem* ApplicationSettings::FindRenderSystem() const
{
    for (Ogre::RenderSystem* renderSystem : Ogre::Root::getSingleton().getAvailableRenderers())
        if (MatchesRenderSystem(renderSystem->getName()))
            return renderSystem;
    return nullptr;
}

// A render system passed in is used as it is, even when it does not match the settings. Otherwise
// the search runs, then the fallback, which raises instead of giving null, so the pointer is valid
// from setRenderSystem on.
Ogre::RenderSystem* ApplicationSettings::ConfigureRenderSystem(Ogre::RenderSystem* renderSystem) const
{
    if (!renderSystem)
        renderSystem = FindRenderSystem();
    if (!renderSystem)
        renderSystem = ChooseFallbackRenderSystem();
    Ogre::Root::getSingleton().setRenderSystem(renderSystem);
    SetDisplayOptions(*renderSystem);

    // OGRE answers with an empty string when the options can be used together; any other text is
    // raised as an exception.
    const Ogre::String message = renderSystem->validateConfigOptions();
    if (!message.empty())
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "Unable to validate configuration options: " + message,
                    "ApplicationSettings::ConfigureRenderSystem");
    return renderSystem;
}

// Looks for a part of the name, where MatchesRenderSystem wants all of it, so a Direct3D system
// named but not found still leads to the OpenGL fallback. A name without "Direct3D" overrules the
// default type.
bool ApplicationSettings::RequestsDirect3D() const
{
    if (!renderSystemName.empty())
        return renderSystemName.find("Direct3D") != std::string::npos;
    return renderSystemType == RENDER_SYSTEM_DIRECT3D;
}

Ogre::RenderSystem* ApplicationSettings::ChooseFallbackRenderSystem() const
{
    const Ogre::RenderSystemList& available = Ogre::Root::getSingleton().getAvailableRenderers();
    // An empty list raises here, which is what makes available.front() below valid.
    if (available.empty())
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "No render system is available",
                    "ApplicationSettings::ConfigureRenderSystem");

    if (RequestsDirect3D()) {
        for (Ogre::RenderSystem* renderSystem : available) {
            if (renderSystem->getName().find("OpenGL") != Ogre::String::npos) {
                LogMessage("Direct3D is not available on this platform; using \"" + renderSystem->getName() +
                           "\" instead");
                return renderSystem;
            }
        }
    }
    // Also reached when Direct3D was asked for and no OpenGL system is in the list.
    Ogre::RenderSystem* first = available.front();
    LogMessage("The requested render system is not available; using \"" + first->getName() + "\" instead");
    return first;
}

void ApplicationSettings::SetDisplayOptions(Ogre::RenderSystem& renderSystem) const
{
    // Only the options this render system offers: setting any other one raises in OGRE.
    const Ogre::ConfigOptionMap offered = renderSystem.getConfigOptions();
    const auto set = [&](const std::string& name, const std::string& value) {
        if (offered.count(name))
            renderSystem.setConfigOption(name, value);
    };

    set("Allow NVPerfHUD", YesNo(nvPerfHUD));
    set("Colour Depth", std::to_string(colourDepth));
    set("Full Screen", YesNo(fullScreen));
    set("VSync", YesNo(vsync));
    // Looked up apart from the other options because the wording of the value depends on the modes
    // listed.
    const auto videoModes = offered.find("Video Mode");
    if (videoModes != offered.end())
        set("Video Mode", VideoModeText(width, height, videoModes->second));
    // Last, because OpenGL picks a new frequency whenever the full-screen flag or the mode changes.
    // A window keeps the render system's own refresh rate.
    if (fullScreen)
        set("Display Frequency", std::to_string(displayFrequency));
}

}  // namespace Quorvel
