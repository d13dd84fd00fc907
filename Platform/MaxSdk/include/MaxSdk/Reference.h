#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "MaxSdk/ClassId.h"
#include "MaxSdk/MaxTypes.h"
#include "MaxSdk/OrderedList.h"
#include "MaxSdk/SaveLoad.h"
#include "MaxSdk/TimeValue.h"

class ReferenceTarget;
class AssetEnumCallback;
class ReferenceMaker;
class RemapDir;
class NoteTrack;
class IParamBlock2;

typedef ReferenceTarget* RefTargetHandle;
typedef ReferenceMaker* RefMakerHandle;
// A part id may carry a pointer, which the messages pass on unchanged.
typedef std::uintptr_t PartID;
typedef unsigned int RefMessage;
typedef unsigned int RefResult;

#define REF_FAIL 0
#define REF_SUCCEED 1
#define REF_DONTCARE 2
#define REF_STOP 3

#define REFMSG_TARGET_DELETED 0x00000020
#define REFMSG_CHANGE 0x00000050
#define REFMSG_BEGIN_EDIT 0x00000090
#define REFMSG_END_EDIT 0x000000A0
#define REFMSG_MOD_DISPLAY_ON 0x000000F2
#define REFMSG_MOD_DISPLAY_OFF 0x000000F3
#define REFMSG_REF_PARAM_CHANGED 0x00000102
#define REFMSG_TAB_ELEMENT_NULLED 0x00000232
#define REFMSG_USER 0x00010000

#define PART_TOPO 0x00000001
#define PART_GEOM 0x00000002
#define PART_TEXMAP 0x00000004
#define PART_MTL 0x00000008
#define PART_SELECT 0x00000010
#define PART_SUBSEL_TYPE 0x00000020
#define PART_DISPLAY 0x00000040
#define PART_VERTCOLOR 0x00000080
#define PART_GFX_DATA 0x00000100
#define PART_DISP_APPROX 0x00000200
#define PART_EXTENSION 0x00000400
#define PART_TM_CHAN 0x00000800
#define PART_MTL_CHAN 0x00001000
#define PART_OBJECT_TYPE 0x00002000
#define PART_TM 0x01000000
#define PART_OBJ (PART_TOPO | PART_GEOM)
// Every bit a part mask may hold, so it covers the deformer masks 0x800037FF and 0x80003FFF.
#define PART_ALL 0xFFFFFFFF

// NotifyDependents' class filter: every dependent, whatever its super class.
#define NOTIFY_ALL 0xFFFFFFFF

// Animatable flags.
#define A_MOD_DISABLED 0x00000020
#define A_MOD_BEING_EDITED 0x00000040
#define A_WORK1 0x00010000

// The base of every host object that answers interface queries.
class InterfaceServer {
public:
    virtual ~InterfaceServer() = default;
    virtual void* GetInterface(Interface_ID) { return nullptr; }
};

// Anything that can be animated, named by class and super class, with sub-animatables and note tracks.
class Animatable : public InterfaceServer {
public:
    Animatable();
    ~Animatable() override;
    Animatable(const Animatable&) = delete;
    Animatable& operator=(const Animatable&) = delete;

    virtual Class_ID ClassID() { return Class_ID(0xFFFFFFFF, 0xFFFFFFFF); }
    virtual SClass_ID SuperClassID() = 0;
    virtual void GetClassName(TSTR& name) { name = ""; }
    virtual void DeleteThis() { delete this; }

    virtual int NumSubs() { return 0; }
    virtual Animatable* SubAnim(int) { return nullptr; }
    virtual TSTR SubAnimName(int) { return TSTR(); }

    using InterfaceServer::GetInterface;
    virtual void* GetInterface(ULONG) { return nullptr; }
    virtual void ReleaseInterface(ULONG, void*) {}

    // The descriptor-built parameter blocks the object exposes.
    virtual int NumParamBlocks() { return 0; }
    virtual IParamBlock2* GetParamBlock(int) { return nullptr; }
    virtual IParamBlock2* GetParamBlockByID(short) { return nullptr; }

    int NumNoteTracks() const { return static_cast<int>(noteTracks_.size()); }
    NoteTrack* GetNoteTrack(int i) const;
    // Takes ownership of the track.
    void AddNoteTrack(NoteTrack* track);
    void DeleteNoteTrack(NoteTrack* track);

    // Reports the files the object uses (AssetEnum.h); by default none.
    virtual void EnumAuxFiles(AssetEnumCallback&, DWORD) {}

    void SetAFlag(DWORD mask) { flags_ |= mask; }
    void ClearAFlag(DWORD mask) { flags_ &= ~mask; }
    bool TestAFlag(DWORD mask) const { return (flags_ & mask) != 0; }
    DWORD GetAFlags() const { return flags_; }

private:
    DWORD flags_ = 0;
    std::vector<std::unique_ptr<NoteTrack>> noteTracks_;
};

// The targets one maker is registered with, once per reference, in the order they were set. A maker of
// many references (a block naming every node of a large scene) hears of each of them going in turn, so
// past a few places each target's places are found through an index rather than a walk of the list.
class ReferencedTargets {
public:
    void Add(ReferenceTarget* target);
    // Forgets the first place that holds the target.
    void ForgetFirst(ReferenceTarget* target);
    // Forgets every place that holds the target.
    void ForgetAll(ReferenceTarget* target);
    // The places still held, in order; the list is left empty.
    std::vector<ReferenceTarget*> TakeAll();

private:
    void Compact();
    void BuildIndex();

    // A forgotten place holds null until the list is compacted.
    std::vector<ReferenceTarget*> places_;
    std::size_t forgotten_ = 0;
    // Each target's places, made once the list is long enough to be worth it: most makers never need one.
    std::unique_ptr<std::unordered_multimap<ReferenceTarget*, std::size_t>> index_;
};

// An object that holds references. Each reference it sets makes it a dependent of the target.
class ReferenceMaker : public Animatable {
public:
    ~ReferenceMaker() override;

    virtual int NumRefs() { return 0; }
    virtual RefTargetHandle GetReference(int) { return nullptr; }
    // The files of everything referred to, each object once under FILE_ENUM_CHECK_AWORK1.
    void EnumAuxFiles(AssetEnumCallback& callback, DWORD flags) override;

    // Points reference i at the target and registers this maker as its dependent. With delOld the old
    // target is deleted once nothing references it any more.
    RefResult ReplaceReference(int which, RefTargetHandle target, BOOL delOld = TRUE);
    RefResult DeleteReference(int which);
    RefResult DeleteAllRefsFromMe();
    int FindRef(RefTargetHandle target);

    virtual RefResult NotifyRefChanged(Interval changeInt, RefTargetHandle hTarget, PartID& partID,
                                       RefMessage message) = 0;

    virtual bool IsRefTarget() { return false; }
    virtual bool IsRefMaker() { return true; }
    virtual ReferenceTarget* AsTarget() { return nullptr; }

    // The class's own data beyond its references and parameter blocks, as chunks; the host scene file
    // keeps them. Anything but IO_OK fails the save or the open.
    virtual IOResult Save(ISave*) { return IO_OK; }
    virtual IOResult Load(ILoad*) { return IO_OK; }

    // Stores the pointer only; ReplaceReference keeps the dependents in step.
    virtual void SetReference(int, RefTargetHandle) {}

protected:
    // Nulls every reference to the target through SetReference, the dependents left as they are. By
    // default a walk over the references; a maker of many references finds them faster.
    virtual void NullReferencesTo(ReferenceTarget* target);

private:
    friend class ReferenceTarget;
    // A target is about to be deleted: pass the message, then null every reference to it.
    void TargetDeleted(ReferenceTarget* target);
    // The targets this maker is registered with, so the destructor can leave them without calling back
    // into a half-destroyed derived class.
    ReferencedTargets referenced_;
};

// An object that can be referenced, notifies its dependents and can be cloned.
class ReferenceTarget : public ReferenceMaker {
public:
    ~ReferenceTarget() override;

    bool IsRefTarget() override { return true; }
    ReferenceTarget* AsTarget() override { return this; }

    // Calls NotifyRefChanged on every direct dependent whose super class matches sclass; with
    // propagate, a dependent that answers REF_SUCCEED passes the message on to its own dependents.
    // Every call is recorded for the tests.
    RefResult NotifyDependents(Interval changeInt, PartID partID, RefMessage message,
                               SClass_ID sclass = NOTIFY_ALL, BOOL propagate = TRUE,
                               RefTargetHandle sender = nullptr);

    virtual ReferenceTarget* Clone(RemapDir& remap);
    // Copies the base state (note tracks, flags) from one object to its clone.
    void BaseClone(ReferenceTarget* from, ReferenceTarget* to, RemapDir& remap);
    // Deletes the target, notifying its dependents first.
    void DeleteMe();

    const std::vector<ReferenceMaker*>& Dependents() const;
    bool HasDependents() const { return !dependents_.empty(); }

    // A target no maker references any more is deleted, unless something else owns it.
    void SetHeldElsewhere(bool held) { heldElsewhere_ = held; }
    // True from the start of DeleteMe (or the destructor) on: the target really goes.
    bool IsBeingDeleted() const { return deleting_; }
    // A maker has just made this target one of its references.
    virtual void ReferencedBy(ReferenceMaker*) {}

private:
    friend class ReferenceMaker;
    void AddDependent(ReferenceMaker* maker);
    // Returns whether the target should now be deleted.
    bool RemoveDependent(ReferenceMaker* maker);
    static void Propagate(ReferenceTarget* target, Interval changeInt, PartID partID, RefMessage message,
                          SClass_ID sclass, BOOL propagate, std::vector<ReferenceTarget*>& visited);

    // The dependents in the order they came: a target referenced by thousands of blocks loses its
    // oldest dependents first.
    MaxSdk::OrderedList<ReferenceMaker*> dependents_;
    bool heldElsewhere_ = false;
    bool deleting_ = false;
};

// Maps every source of one clone operation to its clone, so shared targets are cloned once.
class RemapDir {
public:
    virtual ~RemapDir() = default;
    RefTargetHandle CloneRef(RefTargetHandle target);
    RefTargetHandle FindMapping(RefTargetHandle source) const;
    void AddEntry(RefTargetHandle source, RefTargetHandle clone);
    void DeleteThis() { delete this; }

private:
    std::map<RefTargetHandle, RefTargetHandle> clones_;
};

RemapDir& NewDefaultRemapDir(BOOL useA = FALSE);
