#pragma once

#include <string>
#include <vector>

namespace Quorvel {

// The OGRE plug-ins a root installs in code when it runs without a plug-ins file (the viewers, and
// the exporter's renderer). OGRE ships them as modules, so each is loaded by full path from OGRE's
// plug-in folder into the current root; the root stops and unloads them when it is destroyed.
class StaticPluginList {
public:
    StaticPluginList() = default;
    StaticPluginList(const StaticPluginList&) = delete;
    StaticPluginList& operator=(const StaticPluginList&) = delete;
    ~StaticPluginList();

    // The modules Load installs, in order: the OpenGL render system first, then particles, the
    // octree scene manager and the image codecs (STBI, then FreeImage for what STBI cannot write).
    static const std::vector<std::string>& GetDefaultModules();
    // The folder Load takes the modules from, ending with "/".
    static std::string GetPluginFolder();

    // Installs every default module into the current OGRE root; without the render system when a
    // root runs headless, where it could not start. An OGRE exception names a module that could not
    // be loaded; the modules before it stay installed.
    void Load(bool withRenderSystem = true);
    // Installs one module, named without folder or extension, into the current root and lists it.
    void Add(const std::string& moduleName);
    // Forgets the listed modules; the root that installed them still owns them.
    void Unload();

    const std::vector<std::string>& GetModules() const { return modules_; }

private:
    std::vector<std::string> modules_;
};

}  // namespace Quorvel
