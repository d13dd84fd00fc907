/*
 * Maintains the two-way links between reference makers and their targets, and handles deletion,
 * change messages and cloning across them. A maker records its targets in referenced_, and a
 * target lists its makers as dependents; ReplaceReference updates both sides together with the
 * maker's own slot. When the last dependent lets go, the target may be deleted through DeleteMe,
 * which first tells remaining dependents and then releases its own references. NotifyDependents
 * carries a message upward through makers that are targets themselves, while RemapDir keeps shared
 * targets shared in a clone.
 */
#include "MaxSdk/Reference.h"

#include <algorithm>
#include <iterator>

#include "MaxSdk/HostRecorder.h"
#include "MaxSdk/NoteTrack.h"

Animatable::Animatable() = default;
Animatable::~Animatable() = default;

NoteTrack* Animatable::GetNoteTrack(int i) const {
    return i >= 0 && i < NumNoteTracks() ? noteTracks_[i].get() : nullptr;
}

void Animatable::AddNoteTrack(NoteTrack* track) {
    // The track belongs to this object from here on, and DeleteNoteTrack destroys it.
    if (track) noteTracks_.emplace_back(track);
}

void Animatable::DeleteNoteTrack(NoteTrack* track) {
    noteTracks_.erase(std::remove_if(noteTracks_.begin(), noteTracks_.end(),
                                     [track](const std::unique_ptr<NoteTrack>& t) { return t.get() == track; }),
                      noteTracks_.end());
}

namespace {

// Shorter lists are walked: most makers hold a handful of references.
constexpr std::size_t kIndexedFrom = 32;

}  // namespace

// A target held through several slots is added once for each, so the list counts references and
// not distinct targets.
void ReferencedTargets::Add(ReferenceTarget* target) {
    places_.push_back(target);
    if (index_) index_->emplace(target, places_.size() - 1);
}

void ReferencedTargets::ForgetFirst(ReferenceTarget* target) {
    if (!target) return;
    if (!index_ && places_.size() >= kIndexedFrom) BuildIndex();
    if (index_) {
        auto range = index_->equal_range(target);
        if (range.first == range.second) return;
        auto first = range.first;
        // Equal keys in the multimap come in no useful order, so the lowest place is searched for,
        // matching what std::find gives for the unindexed list.
        for (auto place = range.first; place != range.second; ++place)
            if (place->second < first->second) first = place;
        // The place is nulled, not erased: erasing would shift later places and make their index
        // entries wrong.
        places_[first->second] = nullptr;
        index_->erase(first);
    } else {
        auto found = std::find(places_.begin(), places_.end(), target);
        if (found == places_.end()) return;
        *found = nullptr;
    }
    ++forgotten_;
    Compact();
}

void ReferencedTargets::ForgetAll(ReferenceTarget* target) {
    if (!target) return;
    if (!index_ && places_.size() >= kIndexedFrom) BuildIndex();
    if (index_) {
        auto range = index_->equal_range(target);
        for (auto place = range.first; place != range.second; ++place) places_[place->second] = nullptr;
        forgotten_ += static_cast<std::size_t>(std::distance(range.first, range.second));
        index_->erase(range.first, range.second);
    } else {
        for (ReferenceTarget*& place : places_) {
            if (place != target) continue;
            place = nullptr;
            ++forgotten_;
        }
    }
    Compact();
}

// Empties the list before handing it over, so calls that come back to this maker while the result
// is processed find nothing left to forget.
std::vector<ReferenceTarget*> ReferencedTargets::TakeAll() {
    std::vector<ReferenceTarget*> held;
    held.reserve(places_.size() - forgotten_);
    for (ReferenceTarget* target : places_)
        if (target) held.push_back(target);
    places_.clear();
    index_.reset();
    forgotten_ = 0;
    return held;
}

// Forgotten places never outnumber held ones, so the list stays within twice its references.
void ReferencedTargets::Compact() {
    // With 5 places, 2 forgotten ones are left alone (4 < 5), while a third triggers the squeeze
    // (6 >= 5).
    if (forgotten_ == 0 || 2 * forgotten_ < places_.size()) return;
    // Each held place moves down by the forgotten ones before it, and the index is told where in
    // place: rebuilding it would make and free an entry per place each time.
    std::vector<std::size_t> movedTo(index_ ? places_.size() : 0);
    std::size_t kept = 0;
    for (std::size_t place = 0; place < places_.size(); ++place) {
        if (!places_[place]) continue;
        if (index_) movedTo[place] = kept;
        places_[kept++] = places_[place];
    }
    places_.resize(kept);
    forgotten_ = 0;
    // Index entries exist for held places only, so each one has a new position. Places A, null, B
    // move B from 2 to 1.
    if (index_)
        for (auto& entry : *index_) entry.second = movedTo[entry.second];
}

// Once built, the index is kept even if the list shrinks below the threshold, until TakeAll drops
// it.
void ReferencedTargets::BuildIndex() {
    index_ = std::make_unique<std::unordered_multimap<ReferenceTarget*, std::size_t>>();
    index_->reserve(places_.size());
    for (std::size_t place = 0; place < places_.size(); ++place)
        if (places_[place]) index_->emplace(places_[place], place);
}

// Works from referenced_ because the derived part is already destroyed, so its GetReference and
// SetReference can no longer be reached.
ReferenceMaker::~ReferenceMaker() {
    std::vector<ReferenceTarget*> targets = referenced_.TakeAll();
    for (ReferenceTarget* target : targets)
        if (target->RemoveDependent(this)) target->DeleteMe();
}

RefResult ReferenceMaker::ReplaceReference(int which, RefTargetHandle target, BOOL delOld) {
    if (which < 0 || which >= NumRefs()) return REF_FAIL;
    ReferenceTarget* old = GetReference(which);
    // Setting the same target again must not release it, as it might then be deleted while still
    // in the slot.
    if (old == target) return REF_SUCCEED;
    SetReference(which, target);
    // The new target is linked before the old one is released. If it was kept alive only by the
    // old target, it now has this maker as a dependent and survives the old one's deletion.
    if (target) {
        target->AddDependent(this);
        referenced_.Add(target);
        target->ReferencedBy(this);
    }
    if (old) {
        referenced_.ForgetFirst(old);
        // delOld alone is not enough: RemoveDependent must also report that nothing holds the
        // target any more.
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

void ReferenceMaker::TargetDeleted(ReferenceTarget* target) {
    PartID part = PART_ALL;
    NotifyRefChanged(FOREVER, target, part, REFMSG_TARGET_DELETED);
    // The maker may have let go of the target itself while handling the message; either way no
    // reference to it survives.
    NullReferencesTo(target);
    referenced_.ForgetAll(target);
}

void ReferenceMaker::NullReferencesTo(ReferenceTarget* target) {
    // Changes the slots only, without messages or list updates; callers follow it with ForgetAll
    // to bring referenced_ into line.
    for (int i = 0; i < NumRefs(); ++i)
        if (GetReference(i) == target) SetReference(i, nullptr);
}

ReferenceTarget::~ReferenceTarget() {
    // Deleted directly rather than through DeleteMe: the dependents only lose their pointers, since a
    // message would reach them with a half-destroyed target.
    std::vector<ReferenceMaker*> dependents = dependents_.TakeAll();
    // From here RemoveDependent answers false and DeleteMe returns at once, so nothing starts a
    // second deletion.
    deleting_ = true;
    for (ReferenceMaker* maker : dependents) {
        maker->NullReferencesTo(this);
        maker->referenced_.ForgetAll(this);
    }
}

void ReferenceTarget::AddDependent(ReferenceMaker* maker) { dependents_.push_back(maker); }

const std::vector<ReferenceMaker*>& ReferenceTarget::Dependents() const { return dependents_.Items(); }

bool ReferenceTarget::RemoveDependent(ReferenceMaker* maker) {
    dependents_.Remove(maker);
    // True tells the caller that it may delete the target: no dependents remain, it is not held
    // elsewhere and deletion has not begun.
    return !HasDependents() && !heldElsewhere_ && !deleting_;
}

RefResult ReferenceTarget::NotifyDependents(Interval changeInt, PartID partID, RefMessage message,
                                            SClass_ID sclass, BOOL propagate, RefTargetHandle sender) {
    // Logged once per call, before dispatch; messages passed on by Propagate are not logged again
    // here. A given sender replaces this object as the target whose dependents are told.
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
    // Stops repeated passing on, not repeated delivery: a maker that depends on two changed
    // targets hears from both, but its own dependents are told once.
    visited.push_back(target);
    // Handlers may add or remove dependents; dispatch over a copy and skip makers that went away.
    std::vector<ReferenceMaker*> dependents = target->Dependents();
    for (ReferenceMaker* maker : dependents) {
        const auto& current = target->Dependents();
        if (std::find(current.begin(), current.end(), maker) == current.end()) continue;
        // A maker of another superclass is skipped entirely, so the message does not travel on
        // through it either.
        if (sclass != NOTIFY_ALL && maker->SuperClassID() != sclass) continue;
        // Each maker starts from the original partID, so changes a handler makes to its copy go up
        // that branch and not to its siblings.
        PartID part = partID;
        RefResult result = maker->NotifyRefChanged(changeInt, target, part, message);
        if (propagate && result == REF_SUCCEED && maker->IsRefTarget())
            Propagate(maker->AsTarget(), changeInt, part, message, sclass, propagate, visited);
    }
}

ReferenceTarget* ReferenceTarget::Clone(RemapDir&) { return nullptr; }

void ReferenceTarget::BaseClone(ReferenceTarget* from, ReferenceTarget* to, RemapDir&) {
    if (!from || !to) return;
    // Flags already set on the clone are cleared first, leaving exactly the source's flags.
    to->ClearAFlag(~DWORD(0));
    to->SetAFlag(from->GetAFlags());
    for (int i = 0; i < from->NumNoteTracks(); ++i) {
        NoteTrack* source = from->GetNoteTrack(i);
        NoteTrack* copy = NewDefaultNoteTrack();
        for (const auto& key : source->keys) copy->AddNote(key->time, key->note);
        to->AddNoteTrack(copy);
    }
}

// Deletes in a fixed order: dependents drop their references while the object is whole, its own
// references are released while its virtual methods still work, and DeleteThis comes last. The
// deleting_ flag turns calls made back into it along the way into no-ops.
void ReferenceTarget::DeleteMe() {
    if (deleting_) return;
    deleting_ = true;
    std::vector<ReferenceMaker*> dependents = Dependents();
    for (ReferenceMaker* maker : dependents) {
        const auto& current = Dependents();
        // An earlier handler may have removed or destroyed this maker, so it is called only if
        // still listed.
        if (std::find(current.begin(), current.end(), maker) != current.end()) maker->TargetDeleted(this);
    }
    dependents_.clear();
    DeleteAllRefsFromMe();
    DeleteThis();
}

RefTargetHandle RemapDir::CloneRef(RefTargetHandle target) {
    if (!target) return nullptr;
    // Two references to one target get the same clone: the first call makes and records it, the
    // second finds it here.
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
    // A target whose Clone gives null leaves no entry, so it is asked again at the next reference.
    if (source && clone) clones_[source] = clone;
}

RemapDir& NewDefaultRemapDir(BOOL) { return *new RemapDir(); }
