/*
 * Fills the first pass of an OGRE material from the host's standard and V-Ray-class materials.
 * Both handlers fetch the pass, set its colours and hand a map to AddBitmapTexture, which creates
 * the texture unit, chooses the blending and passes the UV values on to
 * SetTextureTransformFromMaxUV. Standard materials are read through their class interface, V-Ray
 * ones by searching parameter blocks for names. The stream overload of RunExport starts it all
 * through WriteConverted, which calls back into the handler's own conversion.
 */
#include "materials/MaxMaterialExporterHandlers.h"

#include <OgreMatrix4.h>
#include <OgreQuaternion.h>
#include <OgreTechnique.h>

#include <cmath>
#include <cstring>
#include <strings.h>

#include "MaxSdk/IParamBlock2.h"
#include "MaxSdk/MapPaths.h"
#include "MaxSdk/StdMat.h"
#include "foundation/FilePaths.h"
#include "materials/QuorvelMaterialConnector.h"

namespace Quorvel {

namespace {

// Bits of the bitmap's storage flags. The premultiplied bit is looked at only together with the
// alpha bit, so 6 means premultiplied blending while 4 alone means none.
constexpr int BitmapHasAlpha = 2;
constexpr int BitmapPremultipliedAlpha = 4;

// Keeps the sign, which mirrored axes rely on: -0.5 stays -0.5, while 0.00005 becomes 1 and cannot
// blow up a division.
float ScaleOrOne(float scale) { return std::fabs(scale) < 0.0001f ? 1.0f : scale; }

// A host plug-in's parameter by internal name, ignoring case, in every block of the material.
struct NamedParameter {
    IParamBlock2* block = nullptr;
    ParamID id = -1;
    explicit operator bool() const { return block != nullptr; }
};

// The first match wins, in block order and then parameter order. Parameters without an internal
// name are passed over, since comparing a null name would crash.
NamedParameter FindParameter(Mtl* material, const char* name) {
    for (int b = 0; b < material->NumParamBlocks(); ++b) {
        IParamBlock2* block = material->GetParamBlock(b);
        if (!block) continue;
        for (int i = 0; i < block->NumParams(); ++i) {
            const ParamID id = block->IndextoID(i);
            const ParamDef& definition = block->GetParamDef(id);
            if (definition.int_name && strcasecmp(definition.int_name, name) == 0) return {block, id};
        }
    }
    return {};
}

// A texture parameter that exists and is not switched off by its "_on" companion.
Texmap* SwitchedTexture(Mtl* material, const char* name, const char* switchName) {
    const NamedParameter texture = FindParameter(material, name);
    if (!texture) return nullptr;
    const NamedParameter on = FindParameter(material, switchName);
    // A missing switch counts as on; only one that exists and reads 0 turns the texture off.
    if (on && on.block->GetInt(on.id, 0) == 0) return nullptr;
    return texture.block->GetTexmap(texture.id, 0);
}

// A missing parameter leaves the pass's diffuse colour as it was.
void SetDiffuseFrom(Mtl* material, const char* name, Ogre::Pass& pass) {
    const NamedParameter colour = FindParameter(material, name);
    if (!colour) return;
    const Color c = colour.block->GetColor(colour.id, 0);
    pass.setDiffuse(Ogre::ColourValue(c.r, c.g, c.b, 1.0f));
}

}  // namespace

void SetTextureTransformFromMaxUV(Ogre::TextureUnitState& unit, float uScale, float vScale, float angle, float uOffset,
                                  float vOffset) {
    const float s = ScaleOrOne(uScale), t = ScaleOrOne(vScale);
    Ogre::Matrix4 toCentre = Ogre::Matrix4::IDENTITY, fromCentre = Ogre::Matrix4::IDENTITY, offset = Ogre::Matrix4::IDENTITY;
    toCentre.setTrans(Ogre::Vector3(0.5f, 0.5f, 0.0f));
    fromCentre.setTrans(Ogre::Vector3(-0.5f, -0.5f, 0.0f));
    offset.setTrans(Ogre::Vector3(uOffset, vOffset, 0.0f));
    Ogre::Matrix4 rotation(Ogre::Quaternion(Ogre::Radian(angle), Ogre::Vector3::UNIT_Z));
    Ogre::Matrix4 scale = Ogre::Matrix4::IDENTITY;
    scale.setScale(Ogre::Vector3(1.0f / s, 1.0f / t, 1.0f));
    // The rightmost factor acts first: scale, then offset, then rotation about the tile's centre.
    // With uScale 0.5, uOffset 0.25 and no angle, u = 0.5 becomes 1.0 and then 1.25, the two
    // centre shifts cancelling out.
    unit.setTextureTransform(toCentre * rotation * fromCentre * offset * scale);
}

Ogre::Pass& MaxBaseMaterialExporterHandler::FirstPass(Ogre::Material& ogreMaterial) {
    Ogre::Technique* technique =
        ogreMaterial.getNumTechniques() ? ogreMaterial.getTechnique(0) : ogreMaterial.createTechnique();
    return technique->getNumPasses() ? *technique->getPass(0) : *technique->createPass();
}

bool MaxBaseMaterialExporterHandler::RunExport(std::ostream& out) {
    WriteConverted(out, std::string(), nullptr);
    return true;
}

bool MaxBaseMaterialExporterHandler::AddBitmapTexture(Texmap* map, Ogre::Pass& pass) {
    // The class id has to be checked before the static_cast, which tests nothing itself. The false
    // result also lets a caller try another map.
    if (!map || map->ClassID() != bitmapTexClassID) return false;
    auto* bitmap = static_cast<BitmapTex*>(map);
    BitmapInfo info(bitmap->GetMapName());
    // Uses the resolved full path if the host finds the file, otherwise the name as the map stores
    // it.
    const wxString path = wxString::FromUTF8(BMMGetFullFilename(&info) ? info.Name() : bitmap->GetMapName());
    if (!path.empty()) textureFiles.insert({path.utf8_string(), TextureFileRecord::SingleImage, 0});
    wxString textureName;
    if (flags & Nameless) {
        textureName = wxString::FromUTF8(
            DefaultQuorvelMaterialConnectorListener::Instance().AddResourceLocationForFile(path.utf8_string()));
    } else {
        textureName = wxString::FromUTF8(GetImageTextureName(path.utf8_string()));
    }
    Ogre::TextureUnitState* unit = pass.createTextureUnitState();
    // Without a name the unit stays in the pass with no texture set.
    if (!textureName.empty()) unit->setTextureName(textureName.utf8_string(), Ogre::TEX_TYPE_2D);
    const int storage = bitmap->GetBitmapFlags(time);
    // A negative result has to be excluded first: -1 has every bit set and would pass for
    // premultiplied alpha.
    if (storage >= 0 && (storage & BitmapHasAlpha)) {
        // Premultiplied colours already contain their alpha, so the source factor is one;
        // multiplying again would darken translucent edges.
        if (storage & BitmapPremultipliedAlpha)
            pass.setSceneBlending(Ogre::SBF_ONE, Ogre::SBF_ONE_MINUS_SOURCE_ALPHA);
        else
            pass.setSceneBlending(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE_MINUS_SOURCE_ALPHA);
    }
    if (StdUVGen* uv = bitmap->GetUVGen()) {
        // Inverted here because SetTextureTransformFromMaxUV inverts again: a U scale of 4 is
        // passed as 0.25 and ends as a factor of 4, four tiles across the surface.
        float uScale = 1.0f / ScaleOrOne(uv->GetUScl(time)), vScale = 1.0f / ScaleOrOne(uv->GetVScl(time));
        const int tiling = uv->GetTextureTiling();
        // Mirror wins over wrap, and an axis with neither bit is clamped. Mirroring also negates
        // the scale through the reference, so both calls must come before the transform is set.
        const auto mode = [](int bits, int wrap, int mirror, float& scale) {
            if (bits & mirror) {
                scale = -scale;
                return Ogre::TAM_MIRROR;
            }
            return (bits & wrap) ? Ogre::TAM_WRAP : Ogre::TAM_CLAMP;
        };
        const Ogre::TextureAddressingMode u = mode(tiling, U_WRAP, U_MIRROR, uScale);
        const Ogre::TextureAddressingMode v = mode(tiling, V_WRAP, V_MIRROR, vScale);
        // The offset acts after the scale: with U scale 4 and U offset 0.25, u = 0.1 becomes 0.4 -
        // 0.25 = 0.15. The angle changes sign like the U offset, while the V offset is passed
        // unchanged.
        SetTextureTransformFromMaxUV(*unit, uScale, vScale, -uv->GetWAng(time), -uv->GetUOffs(time), uv->GetVOffs(time));
        unit->setTextureAddressingMode(u, v, Ogre::TAM_WRAP);
    }
    return true;
}

void StandardMaterialsExporterHandler::RunExport(Ogre::Material& ogreMaterial) {
    auto* standard = dynamic_cast<StdMat*>(material.material);
    // Fetched before the null check, so the script has a pass even if the material is not a
    // StdMat.
    Ogre::Pass& pass = FirstPass(ogreMaterial);
    if (!standard) return;
    const Color ambient = standard->GetAmbient(0, FALSE);
    pass.setAmbient(Ogre::ColourValue(ambient.r, ambient.g, ambient.b, pass.getAmbient().a));
    const Color diffuse = standard->GetDiffuse(0, FALSE);
    pass.setDiffuse(Ogre::ColourValue(diffuse.r, diffuse.g, diffuse.b, 1.0f));
    const Color specular = standard->GetSpecular(0, FALSE);
    const float strength = standard->GetShinStr(0, FALSE);
    // OGRE has no separate specular strength, so it is multiplied into the colour: 0.8 at strength
    // 0.5 gives 0.4.
    pass.setSpecular(Ogre::ColourValue(specular.r * strength, specular.g * strength, specular.b * strength, 1.0f));
    // The host's fraction becomes an OGRE exponent: 0.25 gives 25.
    pass.setShininess(standard->GetShininess(0, FALSE) * 100.0f);
    if (standard->GetSelfIllumColorOn(0, FALSE)) {
        const Color c = standard->GetSelfIllumColor(0, FALSE);
        pass.setSelfIllumination(c.r, c.g, c.b);
    } else {
        // A single amount becomes a grey: 0.5 sets all three channels to 0.5.
        const float v = standard->GetSelfIllum(time);
        pass.setSelfIllumination(v, v, v);
    }
    if (standard->GetTwoSided()) {
        // OGRE culls in hardware and, separately, in software, so both have to be off for back
        // faces to show.
        pass.setCullingMode(Ogre::CULL_NONE);
        pass.setManualCullingMode(Ogre::MANUAL_CULL_NONE);
    }
    if (standard->GetWire()) pass.setPolygonMode(Ogre::PM_WIREFRAME);
    if (standard->ClassID() == Class_ID(3, 0) && standard->GetFaceted()) pass.setShadingMode(Ogre::SO_FLAT);
    // Sub-map 1 is the diffuse slot. Any map but a bitmap is left out, and the material keeps its
    // plain colours.
    AddBitmapTexture(standard->GetSubTexmap(1), pass);
}

void VRayMaterialsExporterHandler::RunExport(Ogre::Material& ogreMaterial) {
    Mtl* vray = material.material;
    Ogre::Pass& pass = FirstPass(ogreMaterial);
    if (!vray) return;
    const Class_ID id = vray->ClassID();
    if (id == Class_ID(0x5c007c6f, 0x10cd7b63)) {
        SetDiffuseFrom(vray, "shallow_color", pass);
        // The deep texture is tried when the shallow one is missing, switched off or not a bitmap.
        // The failed call has added nothing, so the pass gets one unit at most.
        if (!AddBitmapTexture(SwitchedTexture(vray, "shallow_texmap", "shallow_texmap_on"), pass))
            AddBitmapTexture(SwitchedTexture(vray, "deep_texmap", "deep_texmap_on"), pass);
    } else if (id == Class_ID(0x7ccf263e, 0x3f5b39b9)) {
        SetDiffuseFrom(vray, "color", pass);
        AddBitmapTexture(SwitchedTexture(vray, "texmap", "texmap_on"), pass);
    } else if (id == Class_ID(0x37bf3f2f, 0x7034695c)) {
        SetDiffuseFrom(vray, "diffuse", pass);
        AddBitmapTexture(SwitchedTexture(vray, "texmap_diffuse", "texmap_diffuse_on"), pass);
        const NamedParameter glossiness = FindParameter(vray, "reflection_glossiness");
        // A glossiness of 0.8 gives a shininess of 80; without the parameter the pass keeps its
        // own value.
        if (glossiness) pass.setShininess(glossiness.block->GetFloat(glossiness.id, 0) * 100.0f);
    }
}

}  // namespace Quorvel
