#include "MaxSdk/Reference.h"

#include <algorithm>

#include "MaxSdk/HostRecorder.h"
#include "MaxSdk/NoteTrack.h"

Animatable::Animatable() = default;
Animatable::~Animatable() = default;

NoteTrack* Animatable::GetNoteTrack(int i) const {
    return i >= 0 && i < NumNoteTracks() ? noteTracks_[i].get() : nullptr;
}

void Animatable::AddNoteTrack(NoteTrack* track) {
    if (track) noteTracks_.emplace_back(track);
}

void Animatable::DeleteNoteTrack(NoteTrack* track) {
    noteTracks_.erase(std::remove_if(noteTracks_.begin(), noteTracks_.end(),
                                     [track](const std::unique_ptr<NoteTrack>& t) { return t.get() == track; }),
                      noteTracks_.end());
}

ReferenceMaker::~ReferenceMaker() {
    std::vector<ReferenceTarget*> targets;
    targets.swap(referenced_);
    for (ReferenceTarget* target : targets)
        if (target->RemoveDependent(this)) target->DeleteMe();
}

RefResult ReferenceMaker::ReplaceReference(int which, RefTargetHandle target, BOOL delOld) {
    if (which < 0 || which >= NumRefs()) return REF_FAIL;
    ReferenceTarget* old = GetReference(which);
    if (old == target) return REF_SUCCEED;
    SetReference(which, target);
    if (target) {
        target->AddDependent(this);
        referenced_.push_back(target);
        target->ReferencedBy(this);
    }
    if (old) {
        Forget(old);
        if (old->RemoveDependent(this) && delOld) old->DeleteMe();
    }
    return REF_SUCCEED;
}

RefResult ReferenceMaker::DeleteReference(int which) { return ReplaceReference(which, nullptr, TRUE); }

RefResult ReferenceMaker::DeleteAllRefsFromMe() {
    for (int i = 0; i < NumRefs(); ++i) DeleteReference(i);
    return REF_SUCCEED;
}

int ReferenceMaker::FindRef(RefTargetHandle target) {
    for (int i = 0; i < NumRefs(); ++i)
        if (GetReference(i) == target) return i;
    return -1;
}

void ReferenceMaker::Forget(ReferenceTarget* target) {
    auto found = std::find(referenced_.begin(), referenced_.end(), target);
    if (found != referenced_.end()) referenced_.erase(found);
}

void ReferenceMaker::ForgetAll(ReferenceTarget* target) {
    referenced_.erase(std::remove(referenced_.begin(), referenced_.end(), target), referenced_.end());
}

void ReferenceMaker::TargetDeleted(ReferenceTarget* target) {
    PartID part = PART_ALL;
    NotifyRefChanged(FOREVER, target, part, REFMSG_TARGET_DELETED);
    // The maker may have let go of the target itself while handling the message; either way no
    // reference to it survives.
    NullReferencesTo(target);
    ForgetAll(target);
}

void ReferenceMaker::NullReferencesTo(ReferenceTarget* target) {
    for (int i = 0; i < NumRefs(); ++i)
        if (GetReference(i) == target) SetReference(i, nullptr);
}

ReferenceTarget::~ReferenceTarget() {
    // Deleted directly rather than through DeleteMe: the dependents only lose their pointers, since a
    // message would reach them with a half-destroyed target.
    std::vector<ReferenceMaker*> dependents;
    Dependents();
    dependents.swap(dependents_);
    deleting_ = true;
    for (ReferenceMaker* maker : dependents) {
        maker->NullReferencesTo(this);
        maker->ForgetAll(this);
    }
}

void ReferenceTarget::AddDependent(ReferenceMaker* maker) { dependents_.push_back(maker); }

const std::vector<ReferenceMaker*>& ReferenceTarget::Dependents() const {
    if (removedAtFront_ > 0) {
        dependents_.erase(dependents_.begin(), dependents_.begin() + std::ptrdiff_t(removedAtFront_));
        removedAtFront_ = 0;
    }
    return dependents_;
}

bool ReferenceTarget::RemoveDependent(ReferenceMaker* maker) {
    const auto live = dependents_.begin() + std::ptrdiff_t(removedAtFront_);
    const auto found = std::find(live, dependents_.end(), maker);
    if (found != dependents_.end()) {
        // The first occurrence goes and the others keep their order; the shorter side moves.
        if (found - live < dependents_.end() - found) {
            std::move_backward(live, found, found + 1);
            ++removedAtFront_;
        } else {
            dependents_.erase(found);
        }
        // Stale slots never outnumber live ones, so the vector stays within twice its dependents.
        if (2 * removedAtFront_ >= dependents_.size()) Dependents();
    }
    return !HasDependents() && !heldElsewhere_ && !deleting_;
}

RefResult ReferenceTarget::NotifyDependents(Interval changeInt, PartID partID, RefMessage message,
                                            SClass_ID sclass, BOOL propagate, RefTargetHandle sender) {
    MaxSdk::Recorder().notifyDependents.push_back(
        {sender ? sender : this, changeInt, partID, message, sclass, propagate});
    std::vector<ReferenceTarget*> visited;
    Propagate(sender ? sender : this, changeInt, partID, message, sclass, propagate, visited);
    return REF_SUCCEED;
}

void ReferenceTarget::Propagate(ReferenceTarget* target, Interval changeInt, PartID partID, RefMessage message,
                                SClass_ID sclass, BOOL propagate, std::vector<ReferenceTarget*>& visited) {
    // Reference graphs may hold cycles (a bone's skin refers back to the node): each target passes a
    // message on once.
    if (std::find(visited.begin(), visited.end(), target) != visited.end()) return;
    visited.push_back(target);
    // Handlers may add or remove dependents; dispatch over a copy and skip makers that went away.
    std::vector<ReferenceMaker*> dependents = target->Dependents();
    for (ReferenceMaker* maker : dependents) {
        const auto& current = target->Dependents();
        if (std::find(current.begin(), current.end(), maker) == current.end()) continue;
        if (sclass != NOTIFY_ALL && maker->SuperClassID() != sclass) continue;
        PartID part = partID;
        RefResult result = maker->NotifyRefChanged(changeInt, target, part, message);
        if (propagate && result == REF_SUCCEED && maker->IsRefTarget())
            Propagate(maker->AsTarget(), changeInt, part, message, sclass, propagate, visited);
    }
}

ReferenceTarget* ReferenceTarget::Clone(RemapDir&) { return nullptr; }

void ReferenceTarget::BaseClone(ReferenceTarget* from, ReferenceTarget* to, RemapDir&) {
    if (!from || !to) return;
    to->ClearAFlag(~DWORD(0));
    to->SetAFlag(from->GetAFlags());
    for (int i = 0; i < from->NumNoteTracks(); ++i) {
        NoteTrack* source = from->GetNoteTrack(i);
        NoteTrack* copy = NewDefaultNoteTrack();
        for (const auto& key : source->keys) copy->AddNote(key->time, key->note);
        to->AddNoteTrack(copy);
    }
}

void ReferenceTarget::DeleteMe() {
    if (deleting_) return;
    deleting_ = true;
    std::vector<ReferenceMaker*> dependents = Dependents();
    for (ReferenceMaker* maker : dependents) {
        const auto& current = Dependents();
        if (std::find(current.begin(), current.end(), maker) != current.end()) maker->TargetDeleted(this);
    }
    dependents_.clear();
    removedAtFront_ = 0;
    DeleteAllRefsFromMe();
    DeleteThis();
}

RefTargetHandle RemapDir::CloneRef(RefTargetHandle target) {
    if (!target) return nullptr;
    if (RefTargetHandle existing = FindMapping(target)) return existing;
    RefTargetHandle clone = target->Clone(*this);
    AddEntry(target, clone);
    return clone;
}

RefTargetHandle RemapDir::FindMapping(RefTargetHandle source) const {
    auto found = clones_.find(source);
    return found == clones_.end() ? nullptr : found->second;
}

void RemapDir::AddEntry(RefTargetHandle source, RefTargetHandle clone) {
    if (source && clone) clones_[source] = clone;
}

RemapDir& NewDefaultRemapDir(BOOL) { return *new RemapDir(); }
