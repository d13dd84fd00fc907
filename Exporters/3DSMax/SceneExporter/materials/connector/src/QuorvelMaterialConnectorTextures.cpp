#include <OgreTextureUnitState.h>

#include <array>

#include "ConnectorReads.h"
#include "materials/MaterialKeywords.h"
#include "materials/MaterialNames.h"
#include "materials/QuorvelMaterialConnector.h"
#include "materials/QuorvelRenderTexture.h"
#include "materials/QuorvelTextureUnit.h"

namespace Quorvel {

namespace {

using U = QuorvelTextureUnit;
using State = Ogre::TextureUnitState;

enum TextureSource {
    BitmapSource = 0, RenderTextureSource, ShadowTextureSource, FramesFromBaseName, FramesFromBitmaps,
    CubeFromBaseName, CubeFromFaces, ExternalTextureSource
};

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

std::string MakePlaceholderTextureName() {
    static unsigned int counter = 0;
    return "__QuorvelPlaceholderTexture" + std::to_string(counter++) + "__";
}

std::string QuorvelMaterialConnector::MapTextureName(const std::string& name) {
    return listener ? listener->GetTextureName(name) : name;
}

void QuorvelMaterialConnector::BlankTexture(ConnectedTextureUnit& unit) { unit.state->setBlank(); }

void QuorvelMaterialConnector::ConvertTextureSource(ConnectedTextureUnit& record) {
    QuorvelTextureUnit& unit = *record.unit;
    IParamBlock2* b = unit.Block();
    State& state = *record.state;
    state.setTextureNameAlias(ReadWord(b, U::TextureNameAlias));
    switch (ReadInt(b, U::TextureSource)) {
    case RenderTextureSource: {
        QuorvelRenderTexture* renderTexture = unit.GetRenderTexture();
        if (!allowRenderTextures || !renderTexture) return BlankTexture(record);
        if (listener) {
            RenderTextureUse use;
            use.parent = materialReference.parent;
            use.maxMaterial = materialReference.material;
            use.material = material_;
            use.renderTexture = renderTexture;
            use.technique = record.owner->owner->position;
            use.pass = record.owner->position;
            use.textureUnit = record.position;
            listener->LookUpTexmap(use);
        }
        SetTextureOrBlank(state, CleanMaterialName(materialNamePrefix + renderTexture->GetName().str()),
                          ParseTextureType(*renderTexture));
        return;
    }
    case ShadowTextureSource: state.setContentType(State::CONTENT_SHADOW); return;
    case FramesFromBaseName: return ConvertFramesFromBaseName(record);
    case FramesFromBitmaps: return ConvertFrameBitmaps(record);
    case CubeFromBaseName: return ConvertCombinedCubicTexture(record);
    case CubeFromFaces: return ConvertSeparateCubicTexture(record);
    case ExternalTextureSource: {
        const std::string source = ReadWord(b, U::ExternalSource);
        std::string name;
        if (exportTextureSources && !source.empty()) {
            name = MakePlaceholderTextureName();
            std::string parameters = ReadWord(b, U::ExternalParameters);
            ReplaceAll(parameters, "\r\n", "\n");
            textureSourceReplacements.emplace_back("texture " + name,
                                                   "texture_source " + source + "\n{\n" + parameters + "\n}");
        }
        SetTextureOrBlank(state, name, Ogre::TEX_TYPE_2D);
        return;
    }
    default: return ConvertBitmapTexture(record);
    }
}

void QuorvelMaterialConnector::ConvertBitmapTexture(ConnectedTextureUnit& record) {
    QuorvelTextureUnit& unit = *record.unit;
    IParamBlock2* b = unit.Block();
    State& state = *record.state;
    const std::string path = ReadBitmapPath(b, U::Bitmap);
    if (listener) listener->OnTextureFile(path);
    const std::string name = path.empty() ? std::string() : MapTextureName(FileNameOf(path));
    SetTextureOrBlank(state, name, ParseTextureUnitTextureType(unit));
    // OGRE sets formats on the texture, so only once there is one; "alpha" is OGRE's A8 now.
    if (name.empty()) return;
    Ogre::PixelFormat format = ParsePixelFormat(ReadWord(b, U::PixelFormat));
    if (format == Ogre::PF_UNKNOWN && ReadBool(b, U::IsAlphaTexture)) format = Ogre::PF_A8;
    if (format != Ogre::PF_UNKNOWN) state.setDesiredFormat(format);
}

void QuorvelMaterialConnector::ConvertFramesFromBaseName(ConnectedTextureUnit& record) {
    IParamBlock2* b = record.unit->Block();
    State& state = *record.state;
    const std::string base = ReadWord(b, U::FramesFileBaseName);
    const int count = ReadInt(b, U::FrameCount);
    if (base.empty() || count < 1) return BlankTexture(record);
    if (listener) listener->OnTextureFrames(base, count);
    const float duration = ReadFloat(b, U::FramesDuration);
    state.setAnimatedTextureName(MapTextureName(base), static_cast<size_t>(count), duration);
    ResetTextureAnimation(state, duration);
}

void QuorvelMaterialConnector::ConvertFrameBitmaps(ConnectedTextureUnit& record) {
    IParamBlock2* b = record.unit->Block();
    State& state = *record.state;
    const int count = b->Count(U::Frames);
    if (count == 0) return BlankTexture(record);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        const std::string path = ReadBitmapPath(b, U::Frames, i);
        if (listener) listener->OnTextureFile(path);
        names.push_back(MapTextureName(FileNameOf(path)));
    }
    // OGRE refuses empty names, also among frames: a frame without bitmap leaves the unit blank.
    for (const std::string& name : names)
        if (name.empty()) return BlankTexture(record);
    const float duration = ReadFloat(b, U::FramesDuration);
    state.setAnimatedTextureName(names, duration);
    ResetTextureAnimation(state, duration);
}

void QuorvelMaterialConnector::ConvertCombinedCubicTexture(ConnectedTextureUnit& record) {
    IParamBlock2* b = record.unit->Block();
    const std::string base = ReadWord(b, U::CubicTextureFileBaseName);
    if (listener) listener->OnCubicTextureFiles(base);
    if (base.empty()) return BlankTexture(record);
    // OGRE keeps one cube texture whichever way the faces are addressed.
    record.state->setTextureName(MapTextureName(base), Ogre::TEX_TYPE_CUBE_MAP);
}

void QuorvelMaterialConnector::ConvertSeparateCubicTexture(ConnectedTextureUnit& record) {
    static const ParamID Faces[6] = {U::CubicTextureFrontBitmap, U::CubicTextureBackBitmap, U::CubicTextureLeftBitmap,
                                     U::CubicTextureRightBitmap, U::CubicTextureUpBitmap,   U::CubicTextureDownBitmap};
    IParamBlock2* b = record.unit->Block();
    State& state = *record.state;
    std::array<std::string, 6> paths;
    for (int i = 0; i < 6; ++i) {
        paths[i] = ReadBitmapPath(b, Faces[i]);
        if (paths[i].empty()) return;
    }
    std::array<std::string, 6> names;
    for (int i = 0; i < 6; ++i) {
        if (listener) listener->OnTextureFile(paths[i]);
        names[i] = MapTextureName(FileNameOf(paths[i]));
    }
    if (skyBoxFaceMode == 1 && skyBoxFaceIndex >= 0 && skyBoxFaceIndex < 6) {
        // OGRE merges six faces into one cube texture; a sky box plane shows its own face.
        state.setTextureName(names[skyBoxFaceIndex], Ogre::TEX_TYPE_2D);
        state.setTextureAddressingMode(Ogre::TAM_CLAMP);
    } else if (exportTextureSources) {
        // OGRE writes merged faces under a made-up name; the script names the six files instead.
        const std::string placeholder = MakePlaceholderTextureName();
        state.setTextureName(placeholder, Ogre::TEX_TYPE_CUBE_MAP);
        std::string faces;
        for (const std::string& name : names) faces += name + " ";
        textureSourceReplacements.emplace_back("texture " + placeholder + " cubic",
                                               "cubic_texture " + faces + "combinedUVW");
    } else {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        state.setCubicTextureName(names.data(), false);
#pragma GCC diagnostic pop
    }
}

// Default listener ------------------------------------------------------------------------------------

DefaultQuorvelMaterialConnectorListener& DefaultQuorvelMaterialConnectorListener::Instance() {
    static DefaultQuorvelMaterialConnectorListener instance;
    return instance;
}

std::string DefaultQuorvelMaterialConnectorListener::AddResourceLocationForFile(const std::string& path) {
    return addResourceLocation_ ? addResourceLocation_(path) : FileNameOf(path);
}

void DefaultQuorvelMaterialConnectorListener::OnTextureFile(const std::string& path) {
    if (!path.empty()) AddResourceLocationForFile(path);
}

void DefaultQuorvelMaterialConnectorListener::OnTextureFrames(const std::string& baseName, int) {
    if (baseName.empty()) return;
    const bool absolute = baseName[0] == '/' || baseName[0] == '\\' || (baseName.size() > 1 && baseName[1] == ':');
    const std::string directory = projectDirectory_ && !absolute ? projectDirectory_() : std::string();
    if (directory.empty()) return OnTextureFile(baseName);
    const char last = directory.back();
    OnTextureFile(last == '/' || last == '\\' ? directory + baseName : directory + "/" + baseName);
}

}  // namespace Quorvel
