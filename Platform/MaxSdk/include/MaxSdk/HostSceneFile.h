#pragma once

#include <string>

namespace MaxSdk {

// The host scene file: our own XML form of a host scene. It holds the node tree (names, flags, wire
// colour, transforms with their keys), objects (meshes, the primitives with their parameters, objects
// of classes the stand-in only stores, and plug-in objects with their parameter blocks), units, time,
// the summary author and the environment colours.
//
// Opening replaces the scene, between NOTIFY_FILE_PRE_OPEN and NOTIFY_FILE_POST_OPEN. A file that
// cannot be read, is malformed or refers to things it does not hold gives false, with an error naming
// the file and the line; the scene is then empty. Nothing is sized from a count in the file.
bool OpenScene(const std::string& path, std::string& error);
// Adds the file's nodes under the scene root between NOTIFY_FILE_PRE_MERGE and NOTIFY_FILE_POST_MERGE;
// every merged node raises NOTIFY_SCENE_ADDED_NODE in between (depth first). A bad file merges nothing.
bool MergeScene(const std::string& path, std::string& error);
// Writes the scene between NOTIFY_FILE_PRE_SAVE and NOTIFY_FILE_POST_SAVE, through a temporary file
// renamed over the target, so a failed save leaves the old file.
bool SaveScene(const std::string& path, std::string& error);

}  // namespace MaxSdk
