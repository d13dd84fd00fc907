/*
 * Gives an OGRE texture unit the texture that its chosen source asks for. ConvertTextureSource
 * switches on the source and hands over to one converter each for bitmaps, frames and cubes, which
 * report files to the listener, map paths to texture names and set them, mostly blanking the unit
 * when there is nothing to show. Sources that the written script must name differently get a
 * placeholder name, and textureSourceReplacements keeps the text to look for together with the
 * text to put there. The default listener at the end turns reported files into resource locations
 * through optional callbacks.
 */
#include <OgreTextureUnitState.h>

#include <array>

#include "ConnectorReads.h"
#include "materials/MaterialKeywords.h"
#include "materials/MaterialNames.h"
#include "materials/QuorvelMaterialConnector.h"
#include "materials/QuorvelRenderTexture.h"
#include "materials/QuorvelTextureUnit.h"
#include "settings/QuorvelTextureUnitAccessors.h"

namespace Quorvel {

namespace {

using State = Ogre::TextureUnitState;
using UnitValues = QuorvelTextureUnitAccessor::Values;

// The search goes on behind each replacement, so replaced text is not searched again. The search
// text must not be empty, or the loop would find a match forever.
void ReplaceAll(std::string& text, const std::string& search, const std::string& replacement) {
    for (auto at = text.find(search); at != std::string::npos; at = text.find(search, at + replacement.size()))
        text.replace(at, search.size(), replacement);
}

// OGRE refuses empty names: a unit without texture is a blank 2D one.
void SetTextureOrBlank(State& state, const std::string& name, Ogre::TextureType type) {
    if (name.empty())
        state.setBlank();
    else
        state.setTextureName(name, type);
}

}  // namespace

// The counter lasts as long as the process, so names do not repeat between materials or
// conversions. The closing underscores matter when a script is searched for a name: without them
// number 1 would also match the start of number 10.
std::string MakePlaceholderTextureName() {
    static unsigned int counter = 0;
    return "__QuorvelPlaceholderTexture" + std::to_string(counter++) + "__";
}

// Strips the folder and goes through GetTextureName, so a listener that overrides just that one
// renames images as well: "/maps/wall.png" is passed on as "wall.png".
std::string QuorvelMaterialConnector::Listener::GetImageTextureName(const std::string& path) {
    return GetTextureName(FileNameOf(path));
}

// The name comes in already prefixed and cleaned, so it does not go through GetTextureName.
std::string QuorvelMaterialConnector::Listener::GetRenderTextureName(const RenderTextureUse&, const std::string& name) {
    return name;
}

// For base names, which stay as stored when there is no listener; MapImageName cuts a path down to
// its file name instead.
std::string QuorvelMaterialConnector::MapTextureName(const std::string& name) {
    return listener ? listener->GetTextureName(name) : name;
}

std::string QuorvelMaterialConnector::MapImageName(const std::string& path) {
    return listener ? listener->GetImageTextureName(path) : FileNameOf(path);
}

void QuorvelMaterialConnector::BlankTexture(ConnectedTextureUnit& unit) { unit.state->setBlank(); }

// Serves full conversions and live changes of the source. A number outside the listed sources is
// treated as a bitmap.
void QuorvelMaterialConnector::ConvertTextureSource(ConnectedTextureUnit& record, const UnitValues& u) {
    State& state = *record.state;
    // Set ahead of the switch because the branches return on their own.
    SetTextureNameAlias(state, std::string(u.TextureNameAlias));
    switch (u.TextureSource) {
    case RenderTextureSource: {
        const QuorvelRenderTextureAccessor renderTexture = QuorvelTextureUnitAccessor(record.unit).GetRenderTexture();
        // A render texture that is not allowed or not assigned leaves the unit blank.
        if (!allowRenderTextures || !renderTexture.renderTexture) return BlankTexture(record);
        // The prefix goes on before the cleaning, so the cleaning covers the whole name.
        std::string name = CleanMaterialName(materialNamePrefix + Utf8(renderTexture.GetName()));
        if (listener) {
            // Tells the listener where the render texture sits: the record's owner is the pass,
            // and the owner of that is the technique.
            RenderTextureUse use;
            use.parent = materialReference.parent;
            use.maxMaterial = materialReference.material;
            use.material = material_;
            use.renderTexture = static_cast<QuorvelRenderTexture*>(renderTexture.renderTexture);
            use.technique = record.owner->owner->position;
            use.pass = record.owner->position;
            use.textureUnit = record.position;
            // The listener hears of the use before it is asked for the name, so it can prepare
            // what the name depends on.
            listener->LookUpTexmap(use);
            name = listener->GetRenderTextureName(use, name);
        }
        SetTextureOrBlank(state, name, ParseTextureType(Utf8(renderTexture.GetTextureType())));
        return;
    }
    // OGRE supplies the shadow texture itself, so no name is set.
    case ShadowTextureSource: state.setContentType(State::CONTENT_SHADOW); return;
    case FramesFromBaseName: return ConvertFramesFromBaseName(record, u);
    case FramesFromBitmaps: return ConvertFrameBitmaps(record, u);
    case CubeFromBaseName: return ConvertCombinedCubicTexture(record, u);
    case CubeFromFaces: return ConvertSeparateCubicTexture(record, u);
    case ExternalTextureSource: {
        const std::string source(u.ExternalSource);
        std::string name;
        // The placeholder is made only for an export that names a source; in other cases the empty
        // name blanks the unit.
        if (exportTextureSources && !source.empty()) {
            name = MakePlaceholderTextureName();
            std::string parameters(u.ExternalParameters);
            ReplaceAll(parameters, "\r\n", "\n");
            // The first text is what stands in the written script, the second the block that takes
            // its place. Whoever writes the script has to do the swap.
            textureSourceReplacements.emplace_back("texture " + name,
                                                   "texture_source " + source + "\n{\n" + parameters + "\n}");
        }
        SetTextureOrBlank(state, name, Ogre::TEX_TYPE_2D);
        return;
    }
    default: return ConvertBitmapTexture(record, u);
    }
}

// The listener is told even of an empty path, so listeners must cope with one.
void QuorvelMaterialConnector::ConvertBitmapTexture(ConnectedTextureUnit& record, const UnitValues& u) {
    State& state = *record.state;
    const std::string path(u.Bitmap);
    if (listener) listener->OnTextureFile(path);
    // An empty path must stay empty: a listener that adds a prefix would turn it into a name, and
    // the unit would no longer be blanked.
    const std::string name = path.empty() ? std::string() : MapImageName(path);
    SetTextureOrBlank(state, name, ParseTextureUnitTextureType(u.TextureType));
    // OGRE sets formats on the texture, so only once there is one; "alpha" is OGRE's A8 now.
    if (name.empty()) return;
    Ogre::PixelFormat format = ParsePixelFormat(u.PixelFormat);
    // An explicit pixel format wins over the alpha flag, which counts only when the format is
    // unknown.
    if (format == Ogre::PF_UNKNOWN && u.IsAlphaTexture) format = Ogre::PF_A8;
    if (format != Ogre::PF_UNKNOWN) state.setDesiredFormat(format);
}

void QuorvelMaterialConnector::ConvertFramesFromBaseName(ConnectedTextureUnit& record, const UnitValues& u) {
    State& state = *record.state;
    const std::string base(u.FramesFileBaseName);
    const int count = u.FrameCount;
    // Also keeps a negative count away from the cast to size_t below, where it would become
    // enormous. The listener is not told in this case.
    if (base.empty() || count < 1) return BlankTexture(record);
    if (listener) listener->OnTextureFrames(base, count);
    const float duration = u.FramesDuration;
    // OGRE numbers the names itself: "fire.png" with a count of 3 gives fire_0.png, fire_1.png and
    // fire_2.png.
    state.setAnimatedTextureName(MapTextureName(base), static_cast<size_t>(count), duration);
    ResetTextureAnimation(state, duration);
}

// Each frame is reported to the listener before the names are checked, so files are known even
// when one empty frame blanks the unit.
void QuorvelMaterialConnector::ConvertFrameBitmaps(ConnectedTextureUnit& record, const UnitValues& u) {
    State& state = *record.state;
    std::vector<wxString> frames;
    QuorvelTextureUnitAccessor(record.unit).GetFrames(frames);
    if (frames.empty()) return BlankTexture(record);
    std::vector<std::string> names;
    for (const wxString& frame : frames) {
        const std::string path = Utf8(frame);
        if (listener) listener->OnTextureFile(path);
        names.push_back(MapImageName(path));
    }
    // OGRE refuses empty names, also among frames: a frame without bitmap leaves the unit blank.
    for (const std::string& name : names)
        if (name.empty()) return BlankTexture(record);
    const float duration = u.FramesDuration;
    state.setAnimatedTextureName(names, duration);
    // Follows the new names so that an animation already running starts over with the new
    // duration.
    ResetTextureAnimation(state, duration);
}

void QuorvelMaterialConnector::ConvertCombinedCubicTexture(ConnectedTextureUnit& record, const UnitValues& u) {
    const std::string base(u.CubicTextureFileBaseName);
    // The listener is told before the check, so an empty base name reaches it too.
    if (listener) listener->OnCubicTextureFiles(base);
    if (base.empty()) return BlankTexture(record);
    // OGRE keeps one cube texture whichever way the faces are addressed.
    record.state->setTextureName(MapTextureName(base), Ogre::TEX_TYPE_CUBE_MAP);
}

void QuorvelMaterialConnector::ConvertSeparateCubicTexture(ConnectedTextureUnit& record, const UnitValues& u) {
    using V = UnitValues;
    // The order front, back, left, right, up, down is the one OGRE's cubic_texture takes, and
    // skyBoxFaceIndex counts in it: 2 is left.
    static std::string_view V::*const Faces[6] = {&V::CubicTextureFrontBitmap, &V::CubicTextureBackBitmap,
                                              &V::CubicTextureLeftBitmap,  &V::CubicTextureRightBitmap,
                                              &V::CubicTextureUpBitmap,    &V::CubicTextureDownBitmap};
    State& state = *record.state;
    std::array<std::string, 6> paths;
    for (int i = 0; i < 6; ++i) {
        // Taken out first: GCC's bounds check garbles the index of a member pointer that is indexed
        // and applied in one expression, and a sanitized build then reads outside the table.
        const auto face = Faces[i];
        paths[i] = std::string(u.*face);
        // All six paths are gathered before anything is reported or set. One missing face ends the
        // conversion here, and the unit keeps the texture it had.
        if (paths[i].empty()) return;
    }
    std::array<std::string, 6> names;
    for (int i = 0; i < 6; ++i) {
        if (listener) listener->OnTextureFile(paths[i]);
        names[i] = MapImageName(paths[i]);
    }
    if (skyBoxFaceMode == 1 && skyBoxFaceIndex >= 0 && skyBoxFaceIndex < 6) {
        // OGRE merges six faces into one cube texture; a sky box plane shows its own face.
        state.setTextureName(names[skyBoxFaceIndex], Ogre::TEX_TYPE_2D);
        // Has to be set here: the unit now has one frame, so ApplySkyBoxFace returns early for any
        // face above 0.
        state.setTextureAddressingMode(Ogre::TAM_CLAMP);
    } else if (exportTextureSources) {
        // OGRE writes merged faces under a made-up name; the script names the six files instead.
        const std::string placeholder = MakePlaceholderTextureName();
        // The cube type makes OGRE write "cubic" behind the name, which is why the search text
        // below ends in that word.
        state.setTextureName(placeholder, Ogre::TEX_TYPE_CUBE_MAP);
        std::string faces;
        // The space behind every name also parts the last one from "combinedUVW".
        for (const std::string& name : names) faces += name + " ";
        textureSourceReplacements.emplace_back("texture " + placeholder + " cubic",
                                               "cubic_texture " + faces + "combinedUVW");
    } else {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        // OGRE reads six names from the pointer, so the array must keep that size and the face
        // order.
        state.setCubicTextureName(names.data(), false);
#pragma GCC diagnostic pop
    }
}

// Default listener ------------------------------------------------------------------------------------

DefaultQuorvelMaterialConnectorListener& DefaultQuorvelMaterialConnectorListener::Instance() {
    // Built on the first call and shared by the whole process.
    static DefaultQuorvelMaterialConnectorListener instance;
    return instance;
}

// The callback is optional; without one no location is added and the bare file name comes back.
std::string DefaultQuorvelMaterialConnectorListener::AddResourceLocationForFile(const std::string& path) {
    return addResourceLocation_ ? addResourceLocation_(path) : FileNameOf(path);
}

void DefaultQuorvelMaterialConnectorListener::OnTextureFile(const std::string& path) {
    // Only the adding of the location matters here, so the returned name is dropped. Empty paths
    // do arrive, from units without a bitmap.
    if (!path.empty()) AddResourceLocationForFile(path);
}

// Looks for a relative base name in the project folder: "fire.png" with the folder "/proj" or
// "/proj/" gives "/proj/fire.png". The frame count plays no part.
void DefaultQuorvelMaterialConnectorListener::OnTextureFrames(const std::string& baseName, int) {
    if (baseName.empty()) return;
    // A leading slash or backslash or a colon in second place marks an absolute path. The length
    // check protects the look at the second character.
    const bool absolute = baseName[0] == '/' || baseName[0] == '\\' || (baseName.size() > 1 && baseName[1] == ':');
    const std::string directory = projectDirectory_ && !absolute ? projectDirectory_() : std::string();
    // Reached for absolute names, for a missing callback and for an empty folder. It also makes
    // sure that back() below has a character to return.
    if (directory.empty()) return OnTextureFile(baseName);
    const char last = directory.back();
    OnTextureFile(last == '/' || last == '\\' ? directory + baseName : directory + "/" + baseName);
}

}  // namespace Quorvel
