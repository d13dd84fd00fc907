/*
 * Manages a technique's pass slots in a parameter block and routes render-to-texture settings down
 * to a pass and its texture unit. Destinations are stored counting from 1 and turned into slot
 * indices before PassInSlot looks them up. A message coming from a pass held here gains this
 * technique on its way up.
 */
#include "materials/QuorvelTechnique.h"

#include "materials/MaterialRollupHost.h"

#include "materials/MaterialChangeCodes.h"
#include "materials/QuorvelPass.h"
#include "materials/QuorvelRenderTexture.h"

namespace Quorvel {

QuorvelTechnique::QuorvelTechnique(bool loading) {
    if (loading) return;
    BuildBlock(Descriptor());
    Reset();
}

void QuorvelTechnique::Reset() {
    RunWithRendererLocked([this] { ResetBlock(Descriptor(), true); });
}

ReferenceTarget* QuorvelTechnique::Clone(RemapDir& remap) { return CloneInto(new QuorvelTechnique(), remap); }

std::string QuorvelTechnique::GetScheme() const { return ReadWord(block_, Scheme); }

void QuorvelTechnique::GetPasses(std::vector<std::pair<QuorvelPass*, int>>& passes) {
    passes.assign(NumSubTexmaps(), {nullptr, 0});
    for (int i = 0; i < NumSubTexmaps(); ++i)
        if (Texmap* pass = SlotMapOfClass(i, QuorvelPassClassID))
            passes[i] = {static_cast<QuorvelPass*>(pass), block_->GetInt(PassesEnable, 0, i)};
}

// Returns null only for an index outside the slots. A slot without a pass is given a new, named
// one, so a call can change the material.
QuorvelPass* QuorvelTechnique::PassInSlot(int i) {
    if (i < 0 || i >= NumSubTexmaps()) return nullptr;
    if (Texmap* pass = SlotMapOfClass(i, QuorvelPassClassID)) return static_cast<QuorvelPass*>(pass);
    auto* pass = new QuorvelPass();
    GetCOREInterface()->AssignNewName(pass);
    SetSubTexmap(i, pass);
    return pass;
}

void QuorvelTechnique::SetRenderToTextureMap(Texmap* map) {
    if (QuorvelPass* pass = PassInSlot(block_->GetInt(RenderToTargetDestination) - 1)) pass->SetRenderToTextureMap(map);
}

void QuorvelTechnique::SetRenderToTextureDestination(int pass, int textureUnit) {
    QuorvelPass* destination = PassInSlot(pass - 1);
    // Nothing is stored when the pass number is out of range. Both numbers count from 1: pass 2
    // with texture unit 1 means slot 1 here and slot 0 in that pass, whose own range check comes
    // later, when the map is set.
    if (!destination) return;
    block_->SetValue(RenderToTargetDestination, 0, pass);
    destination->Block()->SetValue(QuorvelPass::RenderToTargetDestination, 0, textureUnit);
}

void QuorvelTechnique::SendMessage(QuorvelMaterialMessage& message) {
    message.technique = this;
    message.techniqueLodDistance = 0.0f;
    SendUp(message);
}

int QuorvelTechnique::ChangeCode(ParamID id) const { return TechniqueChangeCode(id); }

void QuorvelTechnique::ClaimMessage(QuorvelMaterialMessage& message) {
    if (message.pass && SlotOf(message.pass) >= 0) {
        message.technique = this;
        message.techniqueLodDistance = 0.0f;
    }
}

}  // namespace Quorvel
