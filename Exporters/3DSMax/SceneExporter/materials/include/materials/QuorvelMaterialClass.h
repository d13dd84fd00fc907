#pragma once

#include <string>

#include "MaxSdk/IParamBlock2.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Mtl.h"
#include "MaxSdk/ParamMap2.h"
#include "materials/MaterialClassIds.h"
#include "materials/QuorvelMaterialMessage.h"

namespace Quorvel {

// Reads a string parameter at time 0; empty when never set.
std::string ReadWord(IParamBlock2* block, ParamID id, int tabIndex = 0);
// The file of a bitmap parameter at time 0; empty when none is set.
std::string ReadBitmapPath(IParamBlock2* block, ParamID id, int tabIndex = 0);
// Stores a string parameter at time 0, through the block so the accessor hears it.
void StoreWord(IParamBlock2* block, ParamID id, const std::string& word, int tabIndex = 0);
// Every open rollup control of the parameter the block announced last (all its tab entries) shows
// the stored value again: a change made in code reaches the controls.
void InvalidateLastNotifiedControls(IParamBlock2* block);

// The sub-map slots of a class: a tab of maps, its on/off tab (-1 for always on) and how slots are
// named ("%s%d" of the word and the one-based slot, or the word alone for a single slot).
struct SubMapSlots {
    ParamID maps = -1;
    ParamID enables = -1;
    int count = 0;
    const char* word = "";
};

// A plug-in material class as its parameter accessor sees it: the owner of a changed parameter.
class QuorvelMessageSource {
public:
    virtual ~QuorvelMessageSource() = default;
    // Builds the parameter message (kind, the id's change code, tab index) and sends it.
    virtual void SendParameterMessage(int kind, ParamID id, int tabIndex) = 0;
    // The views rebuild the whole object.
    virtual void SendWholeObjectMessage() = 0;
};

// The parameter accessor of the five classes: every set sends a parameter message for its owner.
class QuorvelClassPBAccessor : public PBAccessor {
public:
    void Set(PB2Value&, ReferenceMaker* owner, ParamID id, int tabIndex, TimeValue) override {
        if (auto* source = dynamic_cast<QuorvelMessageSource*>(owner))
            source->SendParameterMessage(QuorvelMaterialMessage::ParameterChanged, id, tabIndex);
    }
};

// What the five plug-in material classes share: the single parameter block as reference 0 and only
// sub-animatable, the validity interval, the sub-map part over the slot tabs, Reset through the
// descriptor and the climbing live messages. HostBase is Mtl or Texmap.
template <class HostBase>
class QuorvelMaterialClass : public HostBase, public QuorvelMessageSource {
public:
    IParamBlock2* Block() const { return block_; }

    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int i) override { return i == 0 ? block_ : nullptr; }
    void SetReference(int i, RefTargetHandle target) override {
        if (i == 0) block_ = dynamic_cast<IParamBlock2*>(target);
    }
    int NumSubs() override { return 1; }
    Animatable* SubAnim(int i) override { return i == 0 ? block_ : nullptr; }
    TSTR SubAnimName(int i) override { return i == 0 ? TSTR("Parameters") : TSTR(); }
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int i) override { return i == 0 ? block_ : nullptr; }
    IParamBlock2* GetParamBlockByID(short id) override { return block_ && block_->ID() == id ? block_ : nullptr; }

    void Update(TimeValue t, Interval& valid) override {
        if (!validity_.InInterval(t)) {
            validity_.SetInfinite();
            if (block_) block_->GetValidity(t, validity_);
        }
        valid &= validity_;
    }
    Interval Validity(TimeValue t) override {
        Interval scratch = FOREVER;
        Update(t, scratch);
        return validity_;
    }

    int NumSubTexmaps() override { return Slots().count; }
    Texmap* GetSubTexmap(int i) override { return InSlots(i) ? block_->GetTexmap(Slots().maps, 0, i) : nullptr; }
    void SetSubTexmap(int i, Texmap* map) override {
        if (InSlots(i)) block_->SetValue(Slots().maps, 0, static_cast<ReferenceTarget*>(map), i);
    }
    int SubTexmapOn(int i) override {
        if (!InSlots(i)) return 0;
        return Slots().enables < 0 ? 1 : block_->GetInt(Slots().enables, 0, i);
    }
    TSTR GetSubTexmapSlotName(int i) override {
        if (!InSlots(i)) return TSTR();
        return Slots().count == 1 ? TSTR(Slots().word) : TSTR(std::string(Slots().word) + std::to_string(i + 1));
    }
    int MapSlotType(int) override { return MAPSLOT_TEXTURE; }

    // The Material Editor's rollups: the class's procedures are pointed at this object first, then the
    // descriptor builds every rollup of the block.
    ParamDlg* CreateParamDlg(HWND editor, IMtlParams* params) override {
        if (!block_) return nullptr;
        ParamBlockDesc2* desc = block_->GetDesc();
        for (const ParamRollup& rollup : desc->rollups)
            if (rollup.dlgProc) rollup.dlgProc->SetThing(this);
        ParamDlg* dialog = desc->cd->CreateParamDlgs(editor, params, this);
        ParamDlgCreated();
        return dialog;
    }

    RefResult NotifyRefChanged(Interval, RefTargetHandle target, PartID& part, RefMessage message) override {
        if (message == REFMSG_CHANGE) {
            validity_.SetEmpty();
            if (target == block_) InvalidateLastNotifiedControls(block_);
        } else if (message == REFMSG_QUORVEL_MATERIAL_MESSAGE && part) {
            ClaimMessage(*reinterpret_cast<QuorvelMaterialMessage*>(part));
        } else if (target == block_) {
            BlockMessage(message);
        }
        return REF_SUCCEED;
    }

    // The class's own level of a message; the texture map classes send it up the reference chain.
    virtual void SendMessage(QuorvelMaterialMessage& message) = 0;
    void SendWholeObjectMessage() override {
        QuorvelMaterialMessage message = QuorvelMaterialMessage::Whole();
        SendMessage(message);
    }
    // The change code of one of the class's parameters.
    virtual int ChangeCode(ParamID id) const = 0;
    void SendParameterMessage(int kind, ParamID id, int tabIndex) override {
        QuorvelMaterialMessage message = QuorvelMaterialMessage::Parameter(kind, ChangeCode(id), tabIndex);
        SendMessage(message);
    }

protected:
    // Builds the block as the descriptor's automatic construction does.
    void BuildBlock(ClassDesc2& descriptor) { descriptor.MakeAutoParamBlocks(this); }
    // The common reset: set-key mode suspended, validity emptied, every parameter back to its
    // default through the descriptor (with the accessors' set handlers, or without).
    void ResetBlock(ClassDesc2& descriptor, bool callSetHandlers) {
        Interface* host = GetCOREInterface();
        host->SuspendSetKeyMode();
        validity_.SetEmpty();
        descriptor.Reset(this, TRUE, callSetHandlers ? TRUE : FALSE);
        host->ResumeSetKeyMode();
    }
    // A clone: a new object of the class built and reset, the source's name and base state, and the
    // remap's clone of the source's block in place of the new one.
    template <class Derived>
    Derived* CloneInto(Derived* clone, RemapDir& remap) {
        clone->SetName(this->GetName());
        clone->ReplaceReference(0, remap.CloneRef(block_));
        this->BaseClone(this, clone, remap);
        return clone;
    }

    virtual SubMapSlots Slots() const { return SubMapSlots(); }
    // After the Material Editor's rollups were built: by default the views rebuild the object.
    virtual void ParamDlgCreated() { SendWholeObjectMessage(); }
    // Fills the class's level when the message's child sits in one of its slots.
    virtual void ClaimMessage(QuorvelMaterialMessage&) {}
    // Other messages from the block (tab elements nulled, reference parameters changed).
    virtual void BlockMessage(RefMessage) {}
    // Sends the message as part id of REFMSG_QUORVEL_MATERIAL_MESSAGE to everything above.
    void SendUp(QuorvelMaterialMessage& message) {
        this->NotifyDependents(FOREVER, reinterpret_cast<PartID>(&message), REFMSG_QUORVEL_MATERIAL_MESSAGE,
                               NOTIFY_ALL, TRUE, this);
    }
    // The slot of the first map in the slot tab that is this object; -1 without.
    int SlotOf(ReferenceTarget* child) const {
        if (!child || !block_) return -1;
        for (int i = 0; i < Slots().count; ++i)
            if (block_->GetReferenceTarget(Slots().maps, 0, i) == child) return i;
        return -1;
    }
    // The map in a slot when it has the class id.
    Texmap* SlotMapOfClass(int i, const Class_ID& id) {
        Texmap* map = GetSubTexmap(i);
        return map && map->ClassID() == id ? map : nullptr;
    }

    IParamBlock2* block_ = nullptr;
    Interval validity_;

private:
    bool InSlots(int i) const { return block_ && i >= 0 && i < Slots().count && i < block_->Count(Slots().maps); }
};

}  // namespace Quorvel
