#pragma once

#include <gtest/gtest.h>

#include <Ogre.h>
#include <OgreCodec.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "SceneLoader/QuorvelScene.h"
#include "TestSupport/OgreLogLines.h"
#include "TestSupport/OgreTestRoot.h"

// An exported scene loaded back as its users load it: its folder made OGRE's "General" group, the
// scene read by our loader and, when OGRE's scene plug-in is started, by the plug-in too. A name the
// scene or its meshes use that nothing defines is a failed export: OGRE says so on its log.
namespace PluginTest {

struct LoadedExport {
    Ogre::SceneManager* ours = nullptr;
    // Null unless the plug-in is started.
    Ogre::SceneManager* theirs = nullptr;
    std::unique_ptr<Quorvel::QuorvelScene> scene;
    // What OGRE logged of names it could not find, materials it could not assign or definitions it
    // refused for a name another one defines, while loading.
    std::vector<std::string> undefinedNames;
};

// The lines of the log that say a used name is not defined, or that a definition was refused because
// another one defines its name (which leaves the refused one's script undefined from there on).
inline std::vector<std::string> UndefinedNameLines(const QuorvelTest::OgreLogLines& log) {
    std::vector<std::string> lines;
    for (const std::string& text : log.GetTexts()) {
        std::string lower = text;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        for (const char* word : {"not found", "can't assign", "cannot locate", "already exists"})
            if (lower.find(word) != std::string::npos) {
                lines.push_back(text);
                break;
            }
    }
    return lines;
}

// Loads the scene file of the folder (which ends in "/"), failing the test on every undefined name but
// the lines that hold an allowed text; the group is initialised here unless the caller did so already.
inline LoadedExport LoadExportedScene(QuorvelTest::OgreTestRoot& ogre, const std::string& folder, const std::string& file,
                                      bool addFolder = true, const std::vector<std::string>& allowed = {}) {
    const QuorvelTest::OgreLogLines log;
    if (addFolder) ogre.AddResourceFolder(folder);
    LoadedExport loaded;
    loaded.ours = ogre.CreateSceneManager();
    loaded.scene = std::make_unique<Quorvel::QuorvelScene>();
    loaded.scene->Load(folder + file, static_cast<Ogre::RenderWindow*>(nullptr), 0, loaded.ours, nullptr, nullptr, "General");
    if (Ogre::Codec::isCodecRegistered("scene")) {
        loaded.theirs = ogre.CreateSceneManager();
        Ogre::DataStreamPtr stream = Ogre::ResourceGroupManager::getSingleton().openResource(file, "General");
        Ogre::Codec::getCodec("scene")->decode(stream, Ogre::Any(loaded.theirs->getRootSceneNode()));
    }
    loaded.undefinedNames = UndefinedNameLines(log);
    for (const std::string& line : loaded.undefinedNames)
        if (std::none_of(allowed.begin(), allowed.end(), [&line](const std::string& text) { return line.find(text) != std::string::npos; }))
            ADD_FAILURE() << file << ": " << line;
    return loaded;
}

}  // namespace PluginTest
