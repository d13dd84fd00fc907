/*
 * Runs a material script through OGRE's own parser and gathers its complaints, so that OGRE can
 * judge scripts. ParseMaterialScript hooks a listener into the script compiler for one parse, and
 * both reported errors and thrown exceptions end up in the returned ScriptVerdict.
 * ScriptTextureNames does not use OGRE: it reads the text line by line for texture names.
 */
#include "MaterialScriptPeer.h"

#include <OgreDataStream.h>
#include <OgreMaterialManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreScriptCompiler.h>

#include <sstream>

namespace QuorvelTest {

namespace {

// Writes into the caller's verdict by reference, so the verdict must outlive the listener.
class RecordingCompilerListener : public Ogre::ScriptCompilerListener {
public:
    explicit RecordingCompilerListener(ScriptVerdict& verdict) : verdict_(verdict) {}
    void handleError(Ogre::ScriptCompiler*, Ogre::uint32 code, const Ogre::String& file, int line,
                     const Ogre::String& message) override {
        // Deprecation notices about texture_alias are let through. Other deprecated symbols still
        // count as problems.
        if (code == Ogre::ScriptCompiler::CE_DEPRECATEDSYMBOL && message.find("texture_alias") != std::string::npos)
            return;
        verdict_.problems.push_back(Ogre::ScriptCompiler::formatErrorCode(code) + " at " + file + ":" +
                                    std::to_string(line) + ": " + message);
    }

private:
    ScriptVerdict& verdict_;
};

}  // namespace

std::string ScriptVerdict::Text() const {
    std::string text;
    for (const std::string& problem : problems) text += problem + "\n";
    return text;
}

ScriptVerdict ParseMaterialScript(const std::string& script, const std::string& group) {
    ScriptVerdict verdict;
    auto& groups = Ogre::ResourceGroupManager::getSingleton();
    // OGRE throws when a group is created twice, so repeated parses into one group need this
    // check.
    if (!groups.resourceGroupExists(group)) groups.createResourceGroup(group);
    RecordingCompilerListener listener(verdict);
    auto& compilers = Ogre::ScriptCompilerManager::getSingleton();
    compilers.setListener(&listener);
    try {
        // The stream reads the string's own memory without copying or freeing it. It is gone by
        // the end of the try block, while the script is still alive.
        Ogre::DataStreamPtr stream(new Ogre::MemoryDataStream("peer.material", (void*)script.data(), script.size()));
        Ogre::MaterialManager::getSingleton().parseScript(stream, group);
    } catch (const std::exception& e) {
        verdict.problems.push_back(std::string("exception: ") + e.what());
    }
    // The listener is a local object, so the manager must let go of it before the return. Catching
    // the exception above makes sure this line is reached.
    compilers.setListener(nullptr);
    return verdict;
}

std::vector<std::string> ScriptTextureNames(const std::string& script) {
    std::vector<std::string> names;
    std::istringstream lines(script);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string keyword, word;
        words >> keyword;
        // Compares the whole first word, so "texture_unit" does not match. Only the name is taken,
        // and any words after it are ignored.
        if (keyword == "texture") {
            if (words >> word) names.push_back(word);
        } else if (keyword == "anim_texture" || keyword == "cubic_texture") {
            std::vector<std::string> rest;
            while (words >> word) rest.push_back(word);
            // anim_texture <base> <count> <duration> or <frame>... <duration>; cubic_texture ends
            // with its addressing word.
            const bool baseForm = keyword == "anim_texture" && rest.size() == 3 &&
                                  rest[1].find_first_not_of("0123456789") == std::string::npos;
            // "anim_texture flame.png 8 2" has a number as its second word, so it names one base
            // file. "anim_texture a.png b.png 2" lists frames: the last word is dropped and both
            // files are kept.
            if (!baseForm) {
                if (!rest.empty()) rest.pop_back();
                names.insert(names.end(), rest.begin(), rest.end());
            } else {
                names.push_back(rest[0]);
            }
        }
    }
    return names;
}

}  // namespace QuorvelTest
