#pragma once

#include <string>
#include <vector>

namespace QuorvelTest {

// What OGRE's material script compiler said about a script: every error or warning it reported,
// except the deprecations that OGRE's own serializer writes (texture_alias), and any exception.
struct ScriptVerdict {
    std::vector<std::string> problems;
    bool Accepted() const { return problems.empty(); }
    std::string Text() const;
};

// Parses the script into the group (created when missing) with a listener that keeps every message.
ScriptVerdict ParseMaterialScript(const std::string& script, const std::string& group = "ScriptPeer");

// Every texture name a script's texture units use ("texture", "anim_texture" frames,
// "cubic_texture" faces), in order.
std::vector<std::string> ScriptTextureNames(const std::string& script);

}  // namespace QuorvelTest
