#pragma once

#include <utility>
#include <vector>

#include "materials/QuorvelMaterialClass.h"

namespace Quorvel {

class QuorvelPass;

// One OGRE technique of a plug-in material: its scheme, 16 pass slots and the pass that receives
// the host's render-to-texture output.
class QuorvelTechnique : public QuorvelMaterialClass<Texmap> {
public:
    enum Param : ParamID { Scheme = 0, Passes, PassesEnable, RenderToTargetDestination };

    explicit QuorvelTechnique(bool loading = false);
    static ClassDesc2& Descriptor();

    Class_ID ClassID() override { return QuorvelTechniqueClassID; }
    void GetClassName(TSTR& name) override { name = "Quorvel Technique"; }
    void Reset() override;
    ReferenceTarget* Clone(RemapDir& remap) override;

    std::string GetScheme() const;
    // 16 entries {pass or null, enabled}; all reset first, slots holding no pass stay {null, 0}.
    void GetPasses(std::vector<std::pair<QuorvelPass*, int>>& passes);
    void SetRenderToTextureMap(Texmap* map);
    // One-based: makes sure pass p exists and records p here and u in the pass.
    void SetRenderToTextureDestination(int pass, int textureUnit);
    // The pass in slot i, made (reset, named by the host) when the slot holds none.
    QuorvelPass* PassInSlot(int i);

    void SendMessage(QuorvelMaterialMessage& message) override;
    int ChangeCode(ParamID id) const override;

protected:
    SubMapSlots Slots() const override { return {Passes, PassesEnable, 16, "Pass"}; }
    void ClaimMessage(QuorvelMaterialMessage& message) override;
};

}  // namespace Quorvel
