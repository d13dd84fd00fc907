/*
 * Turns a host material into a Quorvel material, finds free material names and converts image
 * files to another size or format. A Standard source is rebuilt as one technique with one pass,
 * plus a texture unit when its diffuse map is a named bitmap; another kind of source is only kept
 * as the view/render material. Each new child is named and put into its parent's slot before its
 * own contents are set.
 */
#include "materials/MaterialTools.h"

#include <cstdio>
#include <memory>

#include "MaxSdk/Bitmap.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/StdMat.h"
#include "materials/QuorvelMaterial.h"
#include "materials/QuorvelPass.h"
#include "materials/QuorvelTechnique.h"
#include "materials/QuorvelTextureUnit.h"

namespace Quorvel {

namespace {

const Class_ID StandardMaterialClassID(2, 0), LaterStandardMaterialClassID(3, 0);

// The pass a Standard material's colours and switches give, all read at time 0.
void CopyStandardMaterial(StdMat& source, QuorvelPass& pass) {
    IParamBlock2* block = pass.Block();
    block->SetValue(QuorvelPass::Ambient, 0, source.GetAmbient());
    block->SetValue(QuorvelPass::Diffuse, 0, source.GetDiffuse());
    // Highlight strength is folded into the colour: a channel of 0.8 at strength 0.5 is stored as
    // 0.4.
    block->SetValue(QuorvelPass::Specular, 0, source.GetSpecular() * source.GetShinStr());
    // Scales a fraction to a range of 100, so 0.25 becomes 25.
    block->SetValue(QuorvelPass::Shininess, 0, source.GetShininess() * 100.0f);
    const float glow = source.GetSelfIllum(0);
    // With the self-illumination colour switched off, the single amount becomes a grey: 0.3 gives
    // (0.3, 0.3, 0.3).
    block->SetValue(QuorvelPass::Emissive, 0, source.GetSelfIllumColorOn() ? source.GetSelfIllumColor() : Color(glow, glow, glow));
    // A one-sided source leaves both cull words as the pass has them.
    if (source.GetTwoSided()) {
        pass.SetWord(QuorvelPass::HardwareCull, "");
        pass.SetWord(QuorvelPass::SoftwareCull, "");
    }
    if (source.GetWire()) pass.SetWord(QuorvelPass::PolygonMode, "Wireframe");
    // Only the later Standard class has a faceted switch of its own.
    if (source.ClassID() == LaterStandardMaterialClassID && source.GetFaceted()) pass.SetWord(QuorvelPass::Shading, "Flat");
}

void AddDiffuseTextureUnit(StdMat& source, QuorvelPass& pass) {
    auto* map = dynamic_cast<BitmapTex*>(source.GetSubTexmap(1));
    // A map of another class or without a file name adds no texture unit to the pass.
    if (!map || map->ClassID() != bitmapTexClassID || !*map->GetMapName()) return;
    auto* unit = new QuorvelTextureUnit();
    GetCOREInterface()->AssignNewName(unit);
    pass.SetSubTexmap(0, unit);
    PBBitmap bitmap{BitmapInfo(map->GetMapName())};
    unit->Block()->SetValue(QuorvelTextureUnit::Bitmap, 0, &bitmap);
    // Comes after SetValue, so that the reload meets the new bitmap.
    unit->ReloadBitmaps();
}

void BuildTechniqueFrom(StdMat& source, QuorvelMaterial& material) {
    auto* technique = new QuorvelTechnique();
    GetCOREInterface()->AssignNewName(technique);
    material.SetSubTexmap(0, technique);
    auto* pass = new QuorvelPass();
    GetCOREInterface()->AssignNewName(pass);
    technique->SetSubTexmap(0, pass);
    CopyStandardMaterial(source, *pass);
    AddDiffuseTextureUnit(source, *pass);
}

// Host objects that the bitmap manager and the device list hand out, released by DeleteThis.
struct Released {
    template <class T>
    void operator()(T* object) const {
        if (object) object->DeleteThis();
    }
};
template <class T>
using Owned = std::unique_ptr<T, Released>;

}  // namespace

QuorvelMaterial* ConvertToQuorvelMaterial(Mtl* source) {
    auto* material = new QuorvelMaterial();
    // A null source still gives a new material, with nothing copied into it.
    if (!source) return material;
    // Stored as the view/render material, quietly while material messages are on.
    material->SetSubMtl(0, source);
    const Class_ID classId = source->ClassID();
    auto* standard = dynamic_cast<StdMat*>(source);
    // Both checks count: a class derived from StdMat with another id is not rebuilt and is kept
    // only as the view/render material.
    if (standard && (classId == StandardMaterialClassID || classId == LaterStandardMaterialClassID))
        BuildTechniqueFrom(*standard, *material);
    material->SetActiveTexmap(source);
    GetCOREInterface()->ActivateTexture(source, material, 0);
    return material;
}

void SetUniqueMaterialName(Mtl* material, const std::string& base) {
    if (!material) return;
    Interface7* host = GetCOREInterface7();
    std::string name = base;
    // The number goes after the base, not after the last try: with Wood and Wood1 taken, the
    // result is Wood2.
    for (int number = 1; host->FindMtlNameInScene(TSTR(name.c_str())); ++number) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%d", number);
        name = base + suffix;
    }
    material->SetName(TSTR(name.c_str()));
}

void ConvertImageFile(const std::string& sourcePath, const std::string& destinationPath, int width, int height) {
    // The sizes are narrowed to WORD below, where 65536 would wrap to 0. This and the later early
    // exits return without telling the caller.
    if (width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF) return;
    BitmapInfo source(sourcePath.c_str());
    Owned<Bitmap> loaded(TheManager->Load(&source));
    if (!loaded) return;
    BitmapInfo destination(destinationPath.c_str());
    destination.SetWidth(WORD(width));
    destination.SetHeight(WORD(height));
    destination.SetAspect(source.Aspect());
    destination.SetGamma(source.Gamma());
    destination.SetFlags(destination.Flags() | source.Flags());
    Owned<Bitmap> converted(TheManager->Create(&destination));
    if (!converted || !*source.Device() || !TheManager->ioList.ResolveDevice(&destination)) return;
    // One instance serves both sides when they are one format.
    Owned<BitmapIO> sourceDevice(TheManager->ioList.CreateDevInstance(source.Device()));
    // Compared only after ResolveDevice has run for the destination, as its device name is needed
    // here.
    const bool sameDevice = std::string(source.Device()) == destination.Device();
    // Left empty when both sides share one device, so that instance is released just once, by
    // sourceDevice.
    Owned<BitmapIO> ownDestinationDevice(sameDevice ? nullptr : TheManager->ioList.CreateDevInstance(destination.Device()));
    BitmapIO* destinationDevice = sameDevice ? sourceDevice.get() : ownDestinationDevice.get();
    if (!sourceDevice || !destinationDevice || !sourceDevice->EvaluateConfigure()) return;
    // The byte size of the options block allocated below; 0 stops the conversion.
    const DWORD size = destinationDevice->EvaluateConfigure();
    // Written with the destination format's own current options, never the source format's block.
    if (!size || !destination.AllocPiData(size) || !destinationDevice->SaveConfigure(destination.GetPiData())) return;
    if (converted->HasStorage())
        converted->CopyImage(loaded.get(), COPY_IMAGE_RESIZE_HI_QUALITY, BMM_Color_64{0, 0, 0, 0});
    if (converted->OpenOutput(&destination) != BMMRES_SUCCESS) return;
    converted->WriteAll(BMM_SINGLEFRAME);
    converted->CloseAll();
}

}  // namespace Quorvel
