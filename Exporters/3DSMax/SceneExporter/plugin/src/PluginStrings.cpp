/*
 * Keeps the plug-in's texts by numeric id and loads them for the code that needs them. The table
 * is registered under the plug-in's instance handle, and the loaders then ask for a text with that
 * same handle and an id. The handle therefore has to be set first, the table registered next, and
 * texts loaded last. Each loader writes into a static buffer of its own, so a returned text lasts
 * only until the next call of the same loader.
 */
#include "plugin/PluginStrings.h"

#include "MaxSdk/StringTable.h"

namespace Quorvel {

namespace {

// Null until SetPluginInstance is called. Registration and loading read it at the moment of the
// call, so a later change does not move strings that are already registered.
HINSTANCE pluginInstance = nullptr;

// Other code refers to these ids by number, as the action table does with 117 and 120, so an id
// must keep its meaning. The map sorts by id, so the order of the rows is free, but of two rows
// with the same id only one would be kept. Text 553 is a format string and needs exactly one int
// argument.
const std::map<UINT, std::string> StringTable = {
    {101, "Quorvel Scene Exporter Plugin"}, {102, "Quorvel Scene Exporter"}, {103, "Quorvel Scene Exporter."}, {104, "Quorvel Scene"}, {107, "Refresh All Objects in Quorvel Viewports"},
    {108, "Refresh All Objects in Quorvel Viewports"}, {112, "QuorvelGlobalUtilities"}, {114, "Edit Scene Settings"},
    {115, "Scene Settings..."}, {116, "Edit Object Settings"}, {117, "Export Scene"}, {118, "Export Selected Objects"},
    {119, "Quorvel"}, {120, "Export Scene..."}, {121, "Export Selected Objects..."}, {122, "Quorvel"},
    {124, "Object Settings..."}, {125, "About"}, {126, "About Quorvel..."}, {131, "Help"}, {149, "Quorvel Viewport"},
    {154, "Quorvel Material"}, {163, "Quorvel Technique"}, {168, "Quorvel Pass"}, {174, "Quorvel Texture Unit"},
    {177, "Quorvel Render Texture"}, {424, "Convert To Quorvel Materials"}, {438, "Convert to Quorvel Materials"},
    {519, "View Log"}, {520, "View Log..."}, {529, "Refresh Ogre Resources"}, {532, "Refresh Ogre Resources"},
    {535, "Create Master/Slave Materials"}, {536, "Create Master/Slave Materials"}, {537, "Revert to Master Materials"},
    {538, "Revert to Master Materials"}, {539, "Set Render to Texture Destinations"},
    {540, "Set Render to Texture Destinations..."}, {545, "Convert to Frames"}, {546, "Convert to Frames..."},
    {549, "Render Cube Map"}, {550, "Render Cube Map..."}, {560, "Render Height Map"}, {561, "Render Height Map..."},
    {349, "Data Entry Error"}, {551, "Source file name required."}, {552, "Destination base file name required."},
    {553, "%d frames were generated."}, {554, "Convert to Frames Complete"},
    {555, "Destination base  file name extension required."}, {557, "Destination directory required."},
    {558, "Destination file required."},
    {559, "The cube map will be rendered from a camera at the selected object's origin."},
    {562, "The cube map will be rendered from a camera at the world origin."},
    {563, "The height map will be rendered with the currently selected objects."},
    {564, "The height map will be rendered with all world objects."},
    {570, "The terrain map will be rendered with the currently selected objects."},
    {571, "The terrain map will be rendered with all world objects."}, {574, "Render Terrain Map"},
    {575, "Render Height Map"},
    {572, "Render Terrain Map"}, {573, "Render Terrain Map..."}, {576, "Quorvel Custom Helper Icon Exporter"},
    {577, "Quorvel Custom Helper Icon Exporter"}, {578, "Quorvel Custom Helper Icon"},
    {580, "Quorvel Custom Helper Icon Exporter"},
    {581, "Dummy"}, {590, "Cube Map"}, {591, "Refresh Selected Objects in Quorvel Viewports"},
    {592, "Refresh Selected Objects in Quorvel Viewports"}, {596, "Quad Portal"}, {597, "Zone"}, {610, "Inst. Geo."},
    {614, "Static. Geo."}, {615, "Quorvel Scene Settings"}, {618, "Quorvel Object Settings"},
    {758, "Quorvel Mesh Animation Settings"}, {759, "Quorvel Node Animation Settings"},
    {771, "Export Selected Material Editor Material"}, {772, "Export Selected Material Editor Material..."},
    {789, "Refresh Skies in Quorvel Viewports"}, {790, "Refresh Skies in Quorvel Viewports"},
    {802, "Export Current Material Library"}, {803, "Export Current Material Library..."},
    {804, "Export Scene Materials"}, {805, "Export Scene Materials..."}, {806, "Help..."}, {808, "Export"},
    {810, "Mesh Scale"}, {814, "Normalize Mesh Scaling"}, {815, "Normalize Mesh Scaling"},
    {818, "Select Negatively Scaled Objects"}, {819, "Select Negatively Scaled Objects"}, {857, "Edit Global Settings"},
    {858, "Global Settings..."}, {861, "Create Quorvel Scene Window"}, {862, "Create Quorvel Scene Window"},
    {868, "Rotate Selected Planes for Billboard Use"}, {869, "Rotate Selected Planes for Billboard Use"},
    {879, "Submesh Settings"}, {885, "Extended Value"}, {886, "Refresh Quorvel Menu"}, {887, "Refresh Quorvel Menu"},
    {900, "Check Duplicate Object Names"}, {901, "Check Duplicate Object Names"}, {910, "Quorvel Mesh Exporter"}, {911, "Quorvel Mesh Exporter."},
    {912, "Quorvel Mesh"},
    {913, "External Viewer"}, {914, "Run External Viewer With Last Exported File"},
    {915, "Run With Last Exported File..."}, {916, "Run External Viewer"}, {917, "Run..."},
    {925, "Create Quorvel Scene Window for Selected Objects"}, {926, "Create Quorvel Scene Window for Selected Objects"},
    {927, "Font Image Creator"}, {928, "Font Image Creator..."},
};

// The buffer must hold 513 characters: up to 512 of text and the terminator. LoadStringA returns
// the number of characters copied, so 117 gives 12 for "Export Scene" and the buffer is returned.
// An id without a text gives 0, and the caller gets null rather than an empty string.
const TCHAR* LoadInto(TCHAR* buffer, UINT id) {
    return LoadStringA(pluginInstance, id, buffer, 513) > 0 ? buffer : nullptr;
}

}  // namespace

// Hands out the table itself, not a copy, and read-only.
const std::map<UINT, std::string>& GetPluginStringTable() { return StringTable; }

void SetPluginInstance(HINSTANCE instance) { pluginInstance = instance; }
HINSTANCE GetPluginInstance() { return pluginInstance; }

// Registers under the handle held at this moment, so SetPluginInstance has to run before it.
void RegisterPluginStrings() { MaxSdk::RegisterStringTable(pluginInstance, StringTable); }

// The next call overwrites the text returned by this one. Copy it if it has to last, and do not
// call this from two threads at once.
const TCHAR* LoadPluginString(UINT id) {
    static TCHAR buffer[513];
    return LoadInto(buffer, id);
}

// Has a separate buffer, so its result can be used beside one from LoadPluginString. Two results
// of this function still share one buffer, which is why the menu code copies or uses each title
// before it loads another.
const TCHAR* LoadPluginStringSecond(UINT id) {
    static TCHAR buffer[513];
    return LoadInto(buffer, id);
}

// A third buffer, so a description can be held together with a text from each of the other two
// loaders.
const TCHAR* LoadPluginDescriptionString(UINT id) {
    static TCHAR buffer[513];
    return LoadInto(buffer, id);
}

}  // namespace Quorvel
