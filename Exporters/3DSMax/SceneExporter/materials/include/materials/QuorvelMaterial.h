#pragma once

#include <vector>

#include "MaxSdk/Reshading.h"
#include "MaxSdk/ShaderTranslation.h"
#include "materials/QuorvelMaterialClass.h"

namespace Quorvel {

class QuorvelTechnique;

// One technique slot as GetTechniques reports it.
struct QuorvelTechniqueEntry {
    QuorvelTechnique* technique = nullptr;
    int enabled = 0;
    // How many techniques earlier slots hold.
    int ordinal = 0;
    float lodDistance = 0.0f;
};

// The plug-in's host material: the root of a plug-in material tree. It holds the material-level
// OGRE settings, 16 technique slots, a master material and a view/render material that stands in
// for it wherever the host itself shades, renders or displays it, also to the production renderer
// (shader translation) and to the interactive renderer (reshading).
class QuorvelMaterial : public QuorvelMaterialClass<Mtl>, public imrMaterialPhenomenonTranslation, public IReshading {
public:
    enum Param : ParamID {
        ExportMaterial = 0, ExportToSeparateFile, ReceiveShadows, TransparencyCastShadows, TechniquesAreLODs,
        Techniques, TechniquesEnable, TechniquesDistance, ViewRenderMaterial, Notes, ExportNotes, MasterMaterial,
        ID, UserDataReference, UserData, UserDataClass, ExtendedValues
    };

    explicit QuorvelMaterial(bool loading = false);
    // A slave of the master: built as new, then its block replaced by a clone of the master's.
    explicit QuorvelMaterial(QuorvelMaterial* master);
    static ClassDesc2& Descriptor();

    Class_ID ClassID() override { return QuorvelMaterialClassID; }
    void GetClassName(TSTR& name) override { name = "Quorvel Material"; }
    void Reset() override { Reset(false); }
    void Reset(bool creating);
    ReferenceTarget* Clone(RemapDir& remap) override;
    void Update(TimeValue t, Interval& valid) override;
    // The sub-map part and the reshading part.
    void* GetInterface(ULONG id) override;
    // Itself for the plug-in material id; the view/render material's shader translation, else its own.
    void* GetInterface(Interface_ID id) override;
    RefResult NotifyRefChanged(Interval changeInt, RefTargetHandle target, PartID& part, RefMessage message) override;

    // Forwarded to the view/render material; black, 0 or nothing without one.
    Color GetAmbient(int mtlNum = 0, BOOL backFace = FALSE) override;
    Color GetDiffuse(int mtlNum = 0, BOOL backFace = FALSE) override;
    Color GetSpecular(int mtlNum = 0, BOOL backFace = FALSE) override;
    float GetShininess(int mtlNum = 0, BOOL backFace = FALSE) override;
    float GetShinStr(int mtlNum = 0, BOOL backFace = FALSE) override;
    float GetXParency(int mtlNum = 0, BOOL backFace = FALSE) override;
    void SetAmbient(Color c, TimeValue t) override;
    void SetDiffuse(Color c, TimeValue t) override;
    void SetSpecular(Color c, TimeValue t) override;
    void SetShininess(float v, TimeValue t) override;
    void Shade(ShadeContext& sc) override;
    float EvalDisplacement(ShadeContext& sc) override;
    Interval DisplacementValidity(TimeValue t) override;
    ULONG Requirements(int subMtlNum) override;

    int NumSubMtls() override { return 1; }
    Mtl* GetSubMtl(int i) override;
    void SetSubMtl(int i, Mtl* m) override;
    TSTR GetSubMtlSlotName(int i) override { return i == 0 ? TSTR("Viewport/render Material") : TSTR(); }
    int VPDisplaySubMtl() override { return 0; }

    // Routes a host Bitmap map into a technique; stores any other map as it is.
    void SetSubTexmap(int i, Texmap* map) override;

    Mtl* GetViewRenderMaterial();
    // The master when it is set and is a plug-in material.
    QuorvelMaterial* GetMasterMaterial();
    void CopySettingsFrom(QuorvelMaterial* source, bool includeMasterMaterial);
    // Asks every slave to copy this material's settings.
    void SyncSlaves();
    // One-based technique, pass and texture unit.
    void SetRenderToTextureDestination(int technique, int pass, int textureUnit);
    // 16 entries; true when a technique met is enabled.
    bool GetTechniques(std::vector<QuorvelTechniqueEntry>& entries);
    int ReshadingRequirement() const { return reshading_; }

    // The renderer's default material phenomenon, named after the material.
    imrShader* GetMRShader(imrShaderCreation& shaderCreation) override;
    ReshadeRequirements GetReshadeRequirements() override { return ReshadeRequirements(reshading_); }
    // One integer channel first, holding how many channels the view/render material adds after it.
    void PreShade(ShadeContext& sc, IReshadeFragment* fragment) override;
    void PostShade(ShadeContext& sc, IReshadeFragment* fragment, int& nextTexIndex, IllumParams* ip = nullptr) override;

    void SendMessage(QuorvelMaterialMessage& message) override;
    int ChangeCode(ParamID id) const override;

protected:
    SubMapSlots Slots() const override { return {Techniques, TechniquesEnable, 16, "Technique"}; }
    void ClaimMessage(QuorvelMaterialMessage& message) override;

private:
    QuorvelTechnique* TechniqueInSlot(int i);
    // Stores the view/render material without live notifications while messages are enabled.
    void StoreViewRenderMaterial(Mtl* material);
    int reshading_ = 0;
};

// The object as a plug-in material when it answers the plug-in material interface; else null.
QuorvelMaterial* AsQuorvelMaterial(Animatable* object);

}  // namespace Quorvel
