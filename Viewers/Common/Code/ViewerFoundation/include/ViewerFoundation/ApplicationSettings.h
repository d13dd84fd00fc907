#pragma once

#include "SceneLoader/UpAxis.h"

#include <OgrePrerequisites.h>

#include <string>
#include <vector>

namespace Quorvel {

class CommandLineArgs;

// One resource location given on the command line.
struct ResourceLocationInfo {
    std::string type;      // OGRE archive type: "Zip" or "FileSystem"
    std::string location;  // absolute path of the archive or folder
    bool recursive = false;
};

// The render system the command line asks for by kind when it names none.
enum RenderSystemType
{
    RENDER_SYSTEM_DIRECT3D = 0,
    RENDER_SYSTEM_OPENGL = 1
};

// The start-up choices of a viewer, all taken from its command line, and the render-system set-up
// they ask for. A plain value: copying one copies every field, the location list included.
class ApplicationSettings {
public:
    ApplicationSettings() = default;
    virtual ~ApplicationSettings() = default;

    // Reads the options, compared ignoring case; the file to open is the last argument when that is
    // not consumed as an option. Resets the scalar fields first but keeps earlier strings and appends
    // to the location list. Never fails: what it cannot use it skips.
    virtual void Parse(const CommandLineArgs& args);
    // The options Parse reads, one a line with its value and what it does, for a program's help.
    static std::string DescribeOptions();

    // Whether a render system of this name is the one asked for: by exact name when one was given,
    // else by kind ("Direct3D" or "OpenGL" in the name).
    bool MatchesRenderSystem(const Ogre::String& name) const;
    // The first of OGRE's available render systems that matches, or null.
    Ogre::RenderSystem* FindRenderSystem() const;
    // Makes the given render system (or the matching one, else the first available one) current,
    // sets its display options from these settings and validates them. A request for Direct3D,
    // which this platform lacks, falls back to OpenGL with one log line. Raises an OGRE exception
    // when no render system is available or the options do not validate.
    Ogre::RenderSystem* ConfigureRenderSystem(Ogre::RenderSystem* renderSystem = nullptr) const;

    std::string renderSystemName;
    RenderSystemType renderSystemType = RENDER_SYSTEM_DIRECT3D;
    bool fullScreen = false;
    bool vsync = false;
    bool nvPerfHUD = false;
    int width = 800;
    int height = 600;
    int displayFrequency = 60;
    std::string pluginsDirectory;
    std::string screenshotBaseName;
    std::string screenshotExtension;
    std::string fileName;
    std::string resourcesConfigFile;
    std::string pluginsConfigFile;
    std::vector<ResourceLocationInfo> resourceLocations;
    bool lockViewCamera = false;
    bool writeUserControlsFile = false;
    bool keepLogFile = false;
    float cameraMoveSpeed = 100.0f;
    UpAxis upAxis = UP_AXIS_Y;
    bool showInfo = true;
    bool showStartupFileDialog = true;
    // "-h" or "--help": the program prints its help and ends before it opens a window.
    bool showHelp = false;

private:
    bool RequestsDirect3D() const;
    Ogre::RenderSystem* ChooseFallbackRenderSystem() const;
    void SetDisplayOptions(Ogre::RenderSystem& renderSystem) const;
};

}  // namespace Quorvel
