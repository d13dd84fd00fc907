/*
 * Reads parameter block 0 of a texture unit or a render texture into plain values, through a
 * MaterialBlockReader made when it is needed. ReadValues gathers the single values in one pass,
 * while the tables of frames and wave animations have methods of their own. GetRenderTexture leads
 * from a unit to the accessor of its render texture, which in turn resolves its camera and objects
 * to scene nodes. ReadValues and the GetName methods accept an accessor that holds nothing; the
 * other block reads use the held pointer at once, so it must be set.
 */
#include "settings/QuorvelTextureUnitAccessors.h"

#include "MaxSdk/Interface.h"
#include "MaxSdk/Mtl.h"
#include "materials/MaterialChangeCodes.h"
#include "materials/MaterialWordTables.h"
#include "materials/QuorvelRenderTexture.h"
#include "materials/QuorvelTextureUnit.h"
#include "AccessorValueReads.h"

namespace Quorvel {

MaterialBlockReader QuorvelTextureUnitAccessor::Reader() const {
    return MaterialBlockReader(textureUnit->GetParamBlockByID(0));
}

QuorvelTextureUnitAccessor::Values QuorvelTextureUnitAccessor::ReadValues() const {
    Values values;
    if (!textureUnit) return values;
    const MaterialBlockReader reader = Reader();
    // The fill macros are not handed the locals values and reader but use them by name, so
    // renaming either one breaks the expansion.
    QUORVEL_TEXTURE_UNIT_GETTERS(QUORVEL_FILL_BOOL, QUORVEL_FILL_INT, QUORVEL_FILL_FLOAT, QUORVEL_FILL_TEXT,
                                 QUORVEL_FILL_COLOUR)
    QUORVEL_TEXTURE_UNIT_BITMAP_SOURCE_GETTERS(QUORVEL_FILL_BOOL, QUORVEL_FILL_INT, QUORVEL_FILL_FLOAT,
                                               QUORVEL_FILL_TEXT, QUORVEL_FILL_BITMAP)
    // Most units show a bitmap: their reads stop here.
    if (values.TextureSource == BitmapSource) return values;
    // For a bitmap unit these fields keep the defaults of Values. TextureSource has to be filled
    // by one of the lists above, as the early return depends on it.
    QUORVEL_TEXTURE_UNIT_OTHER_SOURCE_GETTERS(QUORVEL_FILL_BOOL, QUORVEL_FILL_INT, QUORVEL_FILL_FLOAT,
                                              QUORVEL_FILL_TEXT, QUORVEL_FILL_BITMAP)
    return values;
}

void QuorvelTextureUnitAccessor::GetWaveformTransformAnimations(std::vector<WaveformTransformAnimation>& animations) const {
    MaterialBlockReader reader = Reader();
    using T = QuorvelTextureUnit;
    // The table of types sets the count for all six parallel tables. Entry i of each belongs to
    // animation i, so they must be kept at equal length.
    int count = textureUnit->GetParamBlockByID(0)->Count(T::WaveformTransformAnimationTypes);
    animations.assign(count, WaveformTransformAnimation());
    for (int i = 0; i < count; ++i) {
        WaveformTransformAnimation& a = animations[i];
        // The block stores words, and the animation receives their index in the word table.
        a.transformType = TransformTypeWords().ExactIndex(reader.ReadWord(T::WaveformTransformAnimationTypes, i));
        a.waveType = WaveTypeWords().ExactIndex(reader.ReadWord(T::WaveformTransformAnimationWaveTypes, i));
        a.base = reader.ReadFloat(T::WaveformTransformAnimationBase, i);
        a.frequency = reader.ReadFloat(T::WaveformTransformAnimationFrequencies, i);
        a.phase = reader.ReadFloat(T::WaveformTransformAnimationPhases, i);
        a.amplitude = reader.ReadFloat(T::WaveformTransformAnimationAmplitudes, i);
    }
}

void QuorvelTextureUnitAccessor::GetFrames(std::vector<wxString>& frames) const {
    int count = textureUnit->GetParamBlockByID(0)->Count(QuorvelTextureUnit::Frames);
    // One name for each table entry, so that a position in the list is also the position of the
    // frame.
    frames.assign(count, wxString());
    for (int i = 0; i < count; ++i) frames[i] = Reader().ReadBitmapName(QuorvelTextureUnit::Frames, i);
}

wxString QuorvelTextureUnitAccessor::GetName() const {
    return textureUnit ? wxString::FromUTF8(textureUnit->GetName().data()) : wxString();
}

QuorvelRenderTextureAccessor QuorvelTextureUnitAccessor::GetRenderTexture() const {
    Texmap* map = textureUnit->GetParamBlockByID(0)->GetTexmap(QuorvelTextureUnit::RenderTexture);
    // The slot can hold a map of another class, whose block would not have the parameters read by
    // the accessor. Such a map counts as no render texture.
    return QuorvelRenderTextureAccessor(map && map->ClassID() == QuorvelRenderTextureClassID ? map : nullptr);
}

wxString QuorvelTextureUnitAccessor::GetBitmapName(PBBitmap* bitmap) {
    return bitmap ? wxString::FromUTF8(bitmap->bi.Name()) : wxString();
}

int QuorvelTextureUnitAccessor::GetEnumMaps(int id) { return TextureUnitChangeCode(id); }

MaterialBlockReader QuorvelRenderTextureAccessor::Reader() const {
    return MaterialBlockReader(renderTexture->GetParamBlockByID(0));
}

ObjectAccessor QuorvelRenderTextureAccessor::GetCamera() const {
    return ObjectAccessor(renderTexture->GetParamBlockByID(0)->GetINode(QuorvelRenderTexture::Camera));
}

AColor QuorvelRenderTextureAccessor::GetBackgroundColor() const {
    // Source 0 is the host's background here, whereas the scene settings use 1 for the host; the
    // two numberings must not be mixed.
    if (Reader().ReadInt(QuorvelRenderTexture::BackgroundColorSource) == 0) {
        Interval valid = FOREVER;
        Point3 background = GetCOREInterface()->GetBackGround(0, valid);
        return AColor(background.x, background.y, background.z, 1.0f);
    }
    return Reader().ReadColour(QuorvelRenderTexture::BackgroundColor);
}

// The object is kept as a name, not as a reference, so renaming its node breaks the link. An empty
// name is answered without a search.
ObjectAccessor QuorvelRenderTextureAccessor::GetRenderObject() const {
    wxString name = Reader().ReadText(QuorvelRenderTexture::RenderObject);
    if (name.empty()) return ObjectAccessor(nullptr);
    return ObjectAccessor(GetCOREInterface()->GetINodeByName(name.ToStdString(wxConvUTF8).c_str()));
}

void QuorvelRenderTextureAccessor::GetNodes(ParamID table, std::vector<ObjectAccessor>& objects) const {
    IParamBlock2* block = renderTexture->GetParamBlockByID(0);
    objects.clear();
    // Empty slots are kept as accessors without a node, so the positions still match the table.
    for (int i = 0; i < block->Count(table); ++i) objects.emplace_back(block->GetINode(table, 0, i));
}

void QuorvelRenderTextureAccessor::GetHiddenObjects(std::vector<ObjectAccessor>& objects) const {
    GetNodes(QuorvelRenderTexture::HiddenObjects, objects);
}

void QuorvelRenderTextureAccessor::GetExclusiveObjects(std::vector<ObjectAccessor>& objects) const {
    GetNodes(QuorvelRenderTexture::ExclusiveObjects, objects);
}

wxString QuorvelRenderTextureAccessor::GetName() const {
    return renderTexture ? wxString::FromUTF8(renderTexture->GetName().data()) : wxString();
}

int QuorvelRenderTextureAccessor::GetEnumMaps(int id) { return RenderTextureChangeCode(id); }

}  // namespace Quorvel
