#pragma once

#include <string>

namespace MaxSdk {

// The host scene file: our own XML form of a host scene. It holds units, time, the summary author, the
// environment colours and fogs, the project folder, layers, the materials the nodes use, and the node
// tree: names, flags, wire colour, layer, material and target links, object offsets, transforms with
// their controller classes, keys, look-at targets and the Biped mixer, note tracks, and objects
// (meshes with maps and specified normals, polygon meshes, the primitives, shapes with their keyed points, cameras and lights
// with their animated values, modifier stacks with Skin, Physique and Morpher data and their enable
// state, objects of classes the stand-in only stores, and plug-in objects, modifiers and materials
// with their parameter blocks and the data chunks they save themselves, modifiers also with the local
// data of each application), the selection in its order, and every target a parameter block holds.
// Targets are numbered within the file.
//
// Opening replaces the scene, between NOTIFY_FILE_PRE_OPEN and NOTIFY_FILE_POST_OPEN. A file that
// cannot be read, is malformed or refers to things it does not hold gives false, with an error naming
// the file and the line; the scene is then empty. Nothing is sized from a number in the file: lists
// are as long as the elements and numbers actually there, and indices are checked against them.
// What an opened file holds that the scene cannot keep as written (a plug-in's parameter block the
// file lacks, which is built with its defaults, or one its class does not declare; what a block cannot
// keep, see LoadParamBlock) is reported once the file is read, each as "<file>:<line>: <what>", a
// warning of the host log (which prints it on standard error when nobody is at the host).
bool OpenScene(const std::string& path, std::string& error);
// Adds the file's nodes under the scene root between NOTIFY_FILE_PRE_MERGE and NOTIFY_FILE_POST_MERGE;
// every merged node raises NOTIFY_SCENE_ADDED_NODE in between (depth first). A bad file merges nothing.
bool MergeScene(const std::string& path, std::string& error);
// Writes the scene between NOTIFY_FILE_PRE_SAVE and NOTIFY_FILE_POST_SAVE, through a temporary file
// renamed over the target, so a failed save leaves the old file. A scene holding something the file
// cannot keep (an object or modifier of a class no plug-in offers) is refused whole, naming it.
bool SaveScene(const std::string& path, std::string& error);

}  // namespace MaxSdk
