/*
 * Implements a 3ds Max material that keeps its settings in a param block: technique slots, a
 * view/render material and an optional master material. Shading, colours and displacement are
 * passed to the view/render material, with neutral results when there is none. Settings travel
 * from master to slave by notification: SyncSlaves notifies the dependents, and a slave whose own
 * block relays the message copies the master's settings in NotifyRefChanged. A message from a
 * technique goes through ClaimMessage, which fills in this material before delivery.
 */
#include "materials/QuorvelMaterial.h"

#include <set>

#include "materials/MaterialChangeCodes.h"
#include "materials/MaterialRollupHost.h"
#include "materials/QuorvelPass.h"
#include "materials/QuorvelTechnique.h"

namespace Quorvel {

namespace {

// A deep clone of one target through a remap of its own.
ReferenceTarget* FreshClone(ReferenceTarget* source) {
    if (!source) return nullptr;
    // A new remap per call means that two clones of the same source are separate objects; it has
    // to be released with DeleteThis once the clone exists.
    RemapDir& remap = NewDefaultRemapDir();
    ReferenceTarget* clone = remap.CloneRef(source);
    remap.DeleteThis();
    return clone;
}

}  // namespace

QuorvelMaterial* AsQuorvelMaterial(Animatable* object) {
    return object ? static_cast<QuorvelMaterial*>(object->GetInterface(QUORVEL_MATERIAL_INTERFACE_ID)) : nullptr;
}

// While a scene loads, the block comes from the file as a reference, so building one here is left
// out.
QuorvelMaterial::QuorvelMaterial(bool loading) {
    if (loading) return;
    BuildBlock(Descriptor());
    Reset(true);
}

QuorvelMaterial::QuorvelMaterial(QuorvelMaterial* master) : QuorvelMaterial(false) {
    if (!master || !master->Block()) return;
    // The clone brings the master's own values with it, so MasterMaterial is set after the swap;
    // set earlier, it would be lost with the replaced block.
    ReplaceReference(0, FreshClone(master->Block()));
    block_->SetValue(MasterMaterial, 0, static_cast<ReferenceTarget*>(master));
}

void QuorvelMaterial::Reset(bool creating) {
    RunWithRendererLocked([this] { ResetBlock(Descriptor(), false); });
    QuorvelMaterialMessage message = QuorvelMaterialMessage::Whole();
    message.material = creating ? nullptr : this;
    QuorvelMaterialMessage::Deliver(message);
}

ReferenceTarget* QuorvelMaterial::Clone(RemapDir& remap) { return CloneInto(new QuorvelMaterial(), remap); }

void QuorvelMaterial::Update(TimeValue t, Interval& valid) {
    QuorvelMaterialClass<Mtl>::Update(t, valid);
    if (Mtl* view = GetViewRenderMaterial()) view->Update(t, valid);
}

void* QuorvelMaterial::GetInterface(ULONG id) {
    if (id == I_RESHADING_ID) return static_cast<IReshading*>(this);
    return QuorvelMaterialClass<Mtl>::GetInterface(id);
}

void* QuorvelMaterial::GetInterface(Interface_ID id) {
    // AsQuorvelMaterial casts this void pointer straight back to QuorvelMaterial*, so it must be
    // exactly that type and not a base-class pointer.
    if (id == QUORVEL_MATERIAL_INTERFACE_ID) return this;
    if (id == IMR_SHADER_TRANSLATION_ID) {
        Mtl* view = GetViewRenderMaterial();
        // The view/render material's own translation wins; this object answers only when there is
        // none.
        if (void* translation = view ? view->GetInterface(id) : nullptr) return translation;
        return static_cast<imrShaderTranslation*>(this);
    }
    return QuorvelMaterialClass<Mtl>::GetInterface(id);
}

imrShader* QuorvelMaterial::GetMRShader(imrShaderCreation& shaderCreation) {
    return shaderCreation.CreateShader("max_default_mtl_phen", GetFullName().data());
}

namespace {

IReshading* ReshadingOf(Mtl* material) {
    return material ? static_cast<IReshading*>(material->GetInterface(ULONG(I_RESHADING_ID))) : nullptr;
}

}  // namespace

void QuorvelMaterial::PreShade(ShadeContext& sc, IReshadeFragment* fragment) {
    // Reserves one channel for the number of channels the view/render material is about to add. If
    // it sits at index 4 and three are added, NChannels is 8 and 8 - 4 - 1 stores 3; without a
    // reshading part the 0 stays.
    const int placeholder = fragment->NChannels();
    fragment->AddIntChannel(0);
    IReshading* view = ReshadingOf(GetViewRenderMaterial());
    if (!view) return;
    view->PreShade(sc, fragment);
    fragment->SetIntChannel(placeholder, fragment->NChannels() - placeholder - 1);
}

void QuorvelMaterial::PostShade(ShadeContext& sc, IReshadeFragment* fragment, int& nextTexIndex, IllumParams* ip) {
    // Channels are read in the order PreShade added them, so the count comes first and
    // nextTexIndex moves past it in either case. Leaving it unread would make the view/render
    // material take the count for its own first channel.
    const int channels = fragment->GetIntChannel(nextTexIndex++);
    IReshading* view = ReshadingOf(GetViewRenderMaterial());
    if (GetViewRenderMaterial()) sc.out.Reset();
    // A view/render material without a reshading part added no channels: there is nothing to read.
    if (view)
        view->PostShade(sc, fragment, nextTexIndex, ip);
    else
        nextTexIndex += channels;
}

RefResult QuorvelMaterial::NotifyRefChanged(Interval changeInt, RefTargetHandle target, PartID& part, RefMessage message) {
    int tabIndex = 0;
    // LastNotifyParamID tells something about this message only when the block sent it; for any
    // other sender -1 stands for no parameter.
    ParamID last = block_ && target == block_ ? block_->LastNotifyParamID(tabIndex) : ParamID(-1);
    if (message == REFMSG_CHANGE && last == ViewRenderMaterial) reshading_ = 0;
    if (message == REFMSG_REF_PARAM_CHANGED && last == ViewRenderMaterial) {
        reshading_ = GetViewRenderMaterial() ? 1 : 0;
        NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    }
    // A table entry whose target went away does not stay behind empty.
    if (message == REFMSG_TAB_ELEMENT_NULLED && last == ExtendedValues) block_->Delete(ExtendedValues, tabIndex, 1);
    // The master's message reaches a slave through the slave's block, which holds the reference to
    // the master. Passing false leaves the slave's own MasterMaterial untouched.
    if (message == REFMSG_QUORVEL_SYNC_SLAVES && target == block_)
        if (QuorvelMaterial* master = GetMasterMaterial()) CopySettingsFrom(master, false);
    return QuorvelMaterialClass<Mtl>::NotifyRefChanged(changeInt, target, part, message);
}

Mtl* QuorvelMaterial::GetViewRenderMaterial() { return block_ ? block_->GetMtl(ViewRenderMaterial) : nullptr; }

Color QuorvelMaterial::GetAmbient(int n, BOOL b) {
    Mtl* view = GetViewRenderMaterial();
    return view ? view->GetAmbient(n, b) : Color(0.0f, 0.0f, 0.0f);
}
Color QuorvelMaterial::GetDiffuse(int n, BOOL b) {
    Mtl* view = GetViewRenderMaterial();
    return view ? view->GetDiffuse(n, b) : Color(0.0f, 0.0f, 0.0f);
}
Color QuorvelMaterial::GetSpecular(int n, BOOL b) {
    Mtl* view = GetViewRenderMaterial();
    return view ? view->GetSpecular(n, b) : Color(0.0f, 0.0f, 0.0f);
}
float QuorvelMaterial::GetShininess(int n, BOOL b) {
    Mtl* view = GetViewRenderMaterial();
    return view ? view->GetShininess(n, b) : 0.0f;
}
float QuorvelMaterial::GetShinStr(int n, BOOL b) {
    Mtl* view = GetViewRenderMaterial();
    return view ? view->GetShinStr(n, b) : 0.0f;
}
float QuorvelMaterial::GetXParency(int n, BOOL b) {
    Mtl* view = GetViewRenderMaterial();
    return view ? view->GetXParency(n, b) : 0.0f;
}
void QuorvelMaterial::SetAmbient(Color c, TimeValue t) {
    if (Mtl* view = GetViewRenderMaterial()) view->SetAmbient(c, t);
}
void QuorvelMaterial::SetDiffuse(Color c, TimeValue t) {
    if (Mtl* view = GetViewRenderMaterial()) view->SetDiffuse(c, t);
}
void QuorvelMaterial::SetSpecular(Color c, TimeValue t) {
    if (Mtl* view = GetViewRenderMaterial()) view->SetSpecular(c, t);
}
void QuorvelMaterial::SetShininess(float v, TimeValue t) {
    if (Mtl* view = GetViewRenderMaterial()) view->SetShininess(v, t);
}
void QuorvelMaterial::Shade(ShadeContext& sc) {
    if (Mtl* view = GetViewRenderMaterial()) view->Shade(sc);
}
float QuorvelMaterial::EvalDisplacement(ShadeContext& sc) {
    Mtl* view = GetViewRenderMaterial();
    return view ? view->EvalDisplacement(sc) : 0.0f;
}
Interval QuorvelMaterial::DisplacementValidity(TimeValue t) {
    Mtl* view = GetViewRenderMaterial();
    return view ? view->DisplacementValidity(t) : FOREVER;
}
ULONG QuorvelMaterial::Requirements(int n) {
    Mtl* view = GetViewRenderMaterial();
    return view ? view->Requirements(n) : 0;
}

Mtl* QuorvelMaterial::GetSubMtl(int i) { return i == 0 ? GetViewRenderMaterial() : nullptr; }

void QuorvelMaterial::SetSubMtl(int i, Mtl* m) {
    if (i == 0) StoreViewRenderMaterial(m);
}

void QuorvelMaterial::StoreViewRenderMaterial(Mtl* material) {
    // Notifications are held back only while MaterialMessagesEnabled() is true, and are turned on
    // again only if they were on before, so a caller that had disabled them finds them still off.
    bool quiet = MaterialMessagesEnabled();
    bool wasOn = block_->NotificationsEnabled();
    if (quiet) block_->EnableNotifications(false);
    block_->SetValue(ViewRenderMaterial, 0, static_cast<ReferenceTarget*>(material));
    if (quiet && wasOn) block_->EnableNotifications(true);
}

QuorvelTechnique* QuorvelMaterial::TechniqueInSlot(int i) {
    if (i < 0 || i >= NumSubTexmaps()) return nullptr;
    if (Texmap* technique = SlotMapOfClass(i, QuorvelTechniqueClassID)) return static_cast<QuorvelTechnique*>(technique);
    auto* technique = new QuorvelTechnique();
    GetCOREInterface()->AssignNewName(technique);
    QuorvelMaterialClass<Mtl>::SetSubTexmap(i, technique);
    return technique;
}

void QuorvelMaterial::SetSubTexmap(int i, Texmap* map) {
    if (map && map->ClassID() == bitmapTexClassID) {
        // A bitmap does not land in the slot itself: it becomes the render-to-texture map of the
        // technique there, which is created when needed. Other maps go to the slot unchanged.
        if (QuorvelTechnique* technique = TechniqueInSlot(i)) technique->SetRenderToTextureMap(map);
        return;
    }
    QuorvelMaterialClass<Mtl>::SetSubTexmap(i, map);
}

QuorvelMaterial* QuorvelMaterial::GetMasterMaterial() {
    QuorvelMaterial* master = block_ ? AsQuorvelMaterial(block_->GetReferenceTarget(MasterMaterial)) : nullptr;
    // A material that names itself as master counts as having none, so a sync does not make it
    // copy from itself.
    return master == this ? nullptr : master;
}

namespace {
// Whether the material is met walking up from start through each material's master.
bool MasterChainReaches(QuorvelMaterial* start, const QuorvelMaterial* material) {
    std::set<const QuorvelMaterial*> visited;
    // insert().second is false at a material already met, so a cycle that does not contain the
    // sought material still ends the walk.
    for (QuorvelMaterial* at = start; at && visited.insert(at).second; at = at->GetMasterMaterial())
        if (at == material) return true;
    return false;
}
}  // namespace

// Techniques are cloned slot by slot so that each material edits its own, while the view/render
// material is shared by both.
void QuorvelMaterial::CopySettingsFrom(QuorvelMaterial* source, bool includeMasterMaterial) {
    if (!source || source == this || !source->Block()) return;
    IParamBlock2* from = source->Block();
    for (ParamID id : {ExportMaterial, ExportToSeparateFile, ReceiveShadows, TransparencyCastShadows, TechniquesAreLODs})
        block_->SetValue(id, 0, from->GetInt(id));
    for (int i = 0; i < 16; ++i) {
        // Empty slots are copied too: FreshClone passes null through, so a technique the source
        // lacks is removed here.
        block_->SetValue(Techniques, 0, FreshClone(from->GetReferenceTarget(Techniques, 0, i)), i);
        block_->SetValue(TechniquesEnable, 0, from->GetInt(TechniquesEnable, 0, i), i);
        block_->SetValue(TechniquesDistance, 0, from->GetFloat(TechniquesDistance, 0, i), i);
    }
    StoreViewRenderMaterial(source->GetViewRenderMaterial());
    block_->SetValue(Notes, 0, ReadWord(from, Notes).c_str());
    block_->SetValue(ExportNotes, 0, from->GetInt(ExportNotes));
    // The source's master is taken unless its chain of masters reaches this material: a material is
    // never its own master, directly or around a cycle, and then keeps the master it had.
    if (includeMasterMaterial && !MasterChainReaches(source->GetMasterMaterial(), this))
        block_->SetValue(MasterMaterial, 0, from->GetReferenceTarget(MasterMaterial));
}

void QuorvelMaterial::SyncSlaves() { NotifyDependents(FOREVER, 0, REFMSG_QUORVEL_SYNC_SLAVES, NOTIFY_ALL, TRUE, this); }

void QuorvelMaterial::SetRenderToTextureDestination(int technique, int pass, int textureUnit) {
    // The technique number counts from 1, so 1 means slot 0; a 0 becomes -1, which TechniqueInSlot
    // answers with null.
    if (QuorvelTechnique* destination = TechniqueInSlot(technique - 1))
        destination->SetRenderToTextureDestination(pass, textureUnit);
}

// Gives one entry per slot, so an index stays a slot number, while ordinal counts only the filled
// ones: with techniques in slots 0 and 3 their ordinals are 0 and 1. The result is true when at
// least one technique is enabled, not merely present.
bool QuorvelMaterial::GetTechniques(std::vector<QuorvelTechniqueEntry>& entries) {
    entries.assign(NumSubTexmaps(), QuorvelTechniqueEntry());
    int met = 0;
    bool anyEnabled = false;
    for (int j = 0; j < NumSubTexmaps(); ++j) {
        Texmap* technique = SlotMapOfClass(j, QuorvelTechniqueClassID);
        if (!technique) continue;
        QuorvelTechniqueEntry& entry = entries[j];
        entry.technique = static_cast<QuorvelTechnique*>(technique);
        entry.enabled = block_->GetInt(TechniquesEnable, 0, j);
        entry.ordinal = met++;
        entry.lodDistance = block_->GetFloat(TechniquesDistance, 0, j);
        anyEnabled = anyEnabled || entry.enabled != 0;
    }
    return anyEnabled;
}

void QuorvelMaterial::SendMessage(QuorvelMaterialMessage& message) {
    message.material = this;
    QuorvelMaterialMessage::Deliver(message);
}

int QuorvelMaterial::ChangeCode(ParamID id) const { return MaterialChangeCode(id); }

void QuorvelMaterial::ClaimMessage(QuorvelMaterialMessage& message) {
    // Slaves do not repeat what their master sends.
    if (message.material && message.material == GetMasterMaterial()) return;
    // A material takes only messages from a technique in one of its own slots; the others are left
    // for the material that owns the technique.
    if (!message.technique || SlotOf(message.technique) < 0) return;
    message.material = this;
    QuorvelMaterialMessage::Deliver(message);
}

}  // namespace Quorvel
