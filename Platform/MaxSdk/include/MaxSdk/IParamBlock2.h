#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "MaxSdk/Bitmap.h"
#include "MaxSdk/ClassDesc.h"
#include "MaxSdk/Color.h"
#include "MaxSdk/HostClassIds.h"
#include "MaxSdk/Matrix3.h"
#include "MaxSdk/ParamTypes.h"
#include "MaxSdk/Reference.h"

class IParamBlock2;
class INode;
class Mtl;
class Texmap;
class ParamMap2UserDlgProc;

typedef short ParamID;
typedef int StringResID;

// Block flags.
#define P_AUTO_CONSTRUCT 0x0002
#define P_AUTO_UI 0x0004
#define P_USE_PARAMS 0x0008
#define P_INCLUDE_PARAMS 0x0010
#define P_MULTIMAP 0x0020
#define P_CALLSETS_ON_LOAD 0x0040
#define P_HASCATEGORY 0x0100
#define P_VERSION 0x0200
#define P_TEMPLATE_UI 0x0400
// Parameter flags.
#define P_ANIMATABLE 0x0001
#define P_TRANSIENT 0x0002
#define P_NO_INIT 0x0004
#define P_COMPUTED_NAME 0x0008
#define P_INVISIBLE 0x0010
#define P_RESET_DEFAULT 0x0020
#define P_SUBANIM 0x0040
#define P_TV_SHOW_ALL 0x0080
#define P_NO_REF 0x0100
#define P_OWNERS_REF 0x0200
#define P_CAN_CONVERT 0x0400
#define P_SUBTEX 0x0800
#define P_VARIABLE_SIZE 0x1000
#define P_NO_AUTO_LABELS 0x2000
#define P_SHORT_LABELS 0x4000
#define P_READ_ONLY 0x8000

// One parameter value of any type; reference-type values hold the target in r, bitmap values their
// image in bm (null for none).
struct PB2Value {
    float f = 0.0f;
    int i = 0;
    Point3 p;
    Point4 p4;
    Matrix3 m{1};
    std::string s;
    ReferenceTarget* r = nullptr;
    std::shared_ptr<PBBitmap> bm;
};

enum tab_changes { tab_insert, tab_append, tab_delete, tab_ref_deleted, tab_setcount, tab_sort };

// Called on every get and set of a parameter that names it, and on every table change.
class PBAccessor {
public:
    virtual ~PBAccessor() = default;
    virtual void Get(PB2Value&, ReferenceMaker*, ParamID, int, TimeValue, Interval&) {}
    virtual void Set(PB2Value&, ReferenceMaker*, ParamID, int, TimeValue) {}
    virtual void TabChanged(tab_changes, std::vector<PB2Value>*, ReferenceMaker*, ParamID, int, int) {}
};

// One parameter's declaration.
class ParamDef {
public:
    // A single value.
    ParamDef(ParamID id, const TCHAR* internalName, ParamType2 type, int flags, StringResID localName);
    // A table: its initial size (0 with P_VARIABLE_SIZE for a growing table).
    ParamDef(ParamID id, const TCHAR* internalName, ParamType2 type, int tabSize, int flags, StringResID localName);

    ParamDef& Default(float value);
    ParamDef& Default(double value) { return Default(static_cast<float>(value)); }
    ParamDef& Default(int value);
    ParamDef& Default(const Point3& value);
    ParamDef& Default(const Color& value) { return Default(Point3(value.r, value.g, value.b)); }
    ParamDef& Default(const Point4& value);
    ParamDef& Default(const TCHAR* value);
    ParamDef& Range(float low, float high);
    ParamDef& Accessor(PBAccessor* accessor);
    ParamDef& SubMtlNo(int number);
    ParamDef& ClassIdFilter(const Class_ID& id);
    ParamDef& SClassIdFilter(SClass_ID id);
    // The rollup controls the parameter is shown with (ParamMap2.h binds them): the map, the control
    // kind and its ids in the map's template, per table element in element order.
    ParamDef& Ui(int mapId, int controlType, const std::vector<int>& controlIds);
    // A spinner's edit type and step (the value change per click).
    ParamDef& Ui(int mapId, int controlType, int editType, const std::vector<int>& controlIds, float step);
    // The decimals a float spinner shows; without it the spinner shows the host's default.
    ParamDef& Precision(int decimals);

    ParamID ID;
    const TCHAR* int_name;
    ParamType2 type;
    int flags;
    StringResID local_name;
    int tabSize = 0;
    PB2Value def;
    float range_low = 0.0f, range_high = 0.0f;
    bool has_range = false;
    PBAccessor* accessor = nullptr;
    int sub_mtl_no = -1;
    Class_ID class_ID;
    SClass_ID sclass_ID = 0;
    int ui_map = 0, ui_control = 0;
    std::vector<int> ui_ids;
    int ui_edit_type = 0;
    float ui_scale = 0.0f;
    // Negative: not declared.
    int ui_precision = -1;
};

// One rollup of an automatic user interface: the template, title and procedure of one map.
struct ParamRollup {
    int templateId = 0;
    StringResID title = 0;
    int flagMask = 0;
    int rollupFlags = 0;
    ParamMap2UserDlgProc* dlgProc = nullptr;
    int mapId = 0;
};

// A block's declaration, written item for item: block id, internal name, local name, the descriptor,
// flags, version, reference number, then the parameters in declaration order. It adds itself to its
// class descriptor when it is constructed.
class ParamBlockDesc2 {
public:
    ParamBlockDesc2(BlockID id, const TCHAR* internalName, StringResID localName, ClassDesc2* cd, USHORT flags,
                    int version, int refNo, std::vector<ParamDef> params);
    ParamBlockDesc2(BlockID id, const TCHAR* internalName, StringResID localName, ClassDesc2* cd, USHORT flags,
                    int version, int refNo, const ParamRollup& rollup, std::vector<ParamDef> params);
    // Several rollups (P_MULTIMAP), shown in this order, which need not be map id order.
    ParamBlockDesc2(BlockID id, const TCHAR* internalName, StringResID localName, ClassDesc2* cd, USHORT flags,
                    int version, int refNo, std::vector<ParamRollup> rollups, std::vector<ParamDef> params);

    int Count() const { return static_cast<int>(paramdefs.size()); }
    // -1 when the id is not declared. Constant time: every read and write of a block asks it.
    int IDtoIndex(ParamID id) const;
    ParamID IndextoID(int i) const { return i >= 0 && i < Count() ? paramdefs[i].ID : ParamID(-1); }
    const ParamDef* GetParamDefByID(ParamID id) const;
    // The elements a new block's parameter of this index starts with: made once, at the first block,
    // and shared by every block until it changes them.
    const std::vector<PB2Value>& InitialValues(int index);

    BlockID ID;
    const TCHAR* int_name;
    StringResID local_name;
    ClassDesc2* cd;
    USHORT flags;
    int version;
    int ref_no;
    std::vector<ParamRollup> rollups;
    std::vector<ParamDef> paramdefs;

private:
    // The index of each declared id, -1 for ids not declared, built with the definitions; owned by
    // the descriptor so that it lives exactly as long as the blocks that use it.
    std::vector<int> indexOfId_;
    std::size_t indexedCount_ = 0;
    // Only ever grows: blocks keep pointing at the elements they were made with.
    std::vector<std::unique_ptr<const std::vector<PB2Value>>> initialValues_;
};

// A parameter block built from a descriptor. Every access is by parameter id; reference-type values
// are real references held by the block.
class IParamBlock2 : public ReferenceTarget {
public:
    IParamBlock2(ParamBlockDesc2* desc, ReferenceMaker* owner);

    Class_ID ClassID() override { return Class_ID(PARAMETER_BLOCK2_CLASS_ID, 0); }
    SClass_ID SuperClassID() override { return PARAMETER_BLOCK2_CLASS_ID; }

    BlockID ID() const { return desc_->ID; }
    ParamBlockDesc2* GetDesc() const { return desc_; }
    ReferenceMaker* GetOwner() const { return owner_; }
    void SetOwner(ReferenceMaker* owner) { owner_ = owner; }
    int NumParams() const { return desc_->Count(); }
    ParamID IndextoID(int i) const { return desc_->IndextoID(i); }
    int IDtoIndex(ParamID id) const { return desc_->IDtoIndex(id); }
    const ParamDef& GetParamDef(ParamID id) const;
    int GetVersion() const { return desc_->version; }
    // The (id, table index) of the last change this block announced.
    ParamID LastNotifyParamID(int& tabIndex) const;
    ParamID LastNotifyParamID() const { return lastId_; }

    int GetInt(ParamID id, TimeValue t = 0, int tabIndex = 0);
    float GetFloat(ParamID id, TimeValue t = 0, int tabIndex = 0);
    const TCHAR* GetStr(ParamID id, TimeValue t = 0, int tabIndex = 0);
    Color GetColor(ParamID id, TimeValue t = 0, int tabIndex = 0);
    Point3 GetPoint3(ParamID id, TimeValue t = 0, int tabIndex = 0);
    Point4 GetPoint4(ParamID id, TimeValue t = 0, int tabIndex = 0);
    Matrix3 GetMatrix3(ParamID id, TimeValue t = 0, int tabIndex = 0);
    TimeValue GetTimeValue(ParamID id, TimeValue t = 0, int tabIndex = 0);
    INode* GetINode(ParamID id, TimeValue t = 0, int tabIndex = 0);
    Mtl* GetMtl(ParamID id, TimeValue t = 0, int tabIndex = 0);
    Texmap* GetTexmap(ParamID id, TimeValue t = 0, int tabIndex = 0);
    PBBitmap* GetBitmap(ParamID id, TimeValue t = 0, int tabIndex = 0);
    ReferenceTarget* GetReferenceTarget(ParamID id, TimeValue t = 0, int tabIndex = 0);

    BOOL GetValue(ParamID id, TimeValue t, float& v, Interval& valid, int tabIndex = 0);
    BOOL GetValue(ParamID id, TimeValue t, int& v, Interval& valid, int tabIndex = 0);
    BOOL GetValue(ParamID id, TimeValue t, Point3& v, Interval& valid, int tabIndex = 0);
    BOOL GetValue(ParamID id, TimeValue t, Color& v, Interval& valid, int tabIndex = 0);
    BOOL GetValue(ParamID id, TimeValue t, Point4& v, Interval& valid, int tabIndex = 0);
    BOOL GetValue(ParamID id, TimeValue t, Matrix3& v, Interval& valid, int tabIndex = 0);
    BOOL GetValue(ParamID id, TimeValue t, const TCHAR*& v, Interval& valid, int tabIndex = 0);
    BOOL GetValue(ParamID id, TimeValue t, ReferenceTarget*& v, Interval& valid, int tabIndex = 0);

    // Each set records (id, tabIndex) as the last notified pair, then sends REFMSG_CHANGE; a reference
    // parameter then also sends REFMSG_REF_PARAM_CHANGED.
    BOOL SetValue(ParamID id, TimeValue t, float v, int tabIndex = 0);
    BOOL SetValue(ParamID id, TimeValue t, double v, int tabIndex = 0) { return SetValue(id, t, float(v), tabIndex); }
    BOOL SetValue(ParamID id, TimeValue t, int v, int tabIndex = 0);
    BOOL SetValue(ParamID id, TimeValue t, const Point3& v, int tabIndex = 0);
    BOOL SetValue(ParamID id, TimeValue t, const Color& v, int tabIndex = 0);
    BOOL SetValue(ParamID id, TimeValue t, const Point4& v, int tabIndex = 0);
    BOOL SetValue(ParamID id, TimeValue t, const Matrix3& v, int tabIndex = 0);
    BOOL SetValue(ParamID id, TimeValue t, const TCHAR* v, int tabIndex = 0);
    BOOL SetValue(ParamID id, TimeValue t, ReferenceTarget* v, int tabIndex = 0);
    BOOL SetValue(ParamID id, TimeValue t, PBBitmap* v, int tabIndex = 0);
    // Sets a value of the parameter's own type from a PB2Value.
    BOOL SetValue(ParamID id, TimeValue t, const PB2Value& v, int tabIndex = 0);
    BOOL GetPB2Value(ParamID id, int tabIndex, PB2Value& v) const;
    void EnableNotifications(bool enable) { notify_ = enable; }
    bool NotificationsEnabled() const { return notify_; }
    // No parameter of the stand-in is animated: every value holds at every time.
    void GetValidity(TimeValue, Interval&) {}
    // Every parameter back to its declared default (tables to their declared size), in declaration
    // order; with callSetHandlers each stored value also goes through the parameter's accessor.
    void ResetAll(BOOL updateUI = TRUE, BOOL callSetHandlers = TRUE);
    // While loading, values are restored rather than edited: the accessors' Set and TabChanged are
    // called only when the block's descriptor has P_CALLSETS_ON_LOAD.
    void SetLoading(bool loading) { loading_ = loading; }

    // Table operations. Elements keep their order; removing an element of a reference table
    // releases its reference.
    int Count(ParamID id) const;
    void SetCount(ParamID id, int n);
    void ZeroCount(ParamID id) { SetCount(id, 0); }
    int Delete(ParamID id, int start, int n);
    void Resize(ParamID id, int n) { SetCount(id, n); }
    template <class T>
    int Append(ParamID id, int n, T* values, int allocExtra = 0) {
        (void)allocExtra;
        return InsertValues(id, Count(id), n, values, tab_append);
    }
    template <class T>
    int Insert(ParamID id, int pos, int n, T* values) {
        return InsertValues(id, pos, n, values, tab_insert);
    }

    int NumRefs() override;
    RefTargetHandle GetReference(int i) override;
    void SetReference(int i, RefTargetHandle target) override;
    // A referenced target is being deleted: its elements are nulled, then the owner hears 0x20 and,
    // for table elements, 0x232, with LastNotifyParamID naming the element.
    RefResult NotifyRefChanged(Interval changeInt, RefTargetHandle hTarget, PartID& partID,
                               RefMessage message) override;
    ReferenceTarget* Clone(RemapDir& remap) override;
    // A clone made without an owner belongs to the first maker that references it.
    void ReferencedBy(ReferenceMaker* maker) override;

protected:
    void NullReferencesTo(ReferenceTarget* target) override;

private:
    // A parameter's elements: the descriptor's initial ones until the block first changes them, then
    // the block's own copy. Most blocks of a large scene keep their defaults, and a block holds ~100.
    class Slot {
    public:
        explicit Slot(const std::vector<PB2Value>* initial) : initial_(initial) {}
        const std::vector<PB2Value>& Values() const { return own_ ? *own_ : *initial_; }
        std::vector<PB2Value>& Mutable();

    private:
        const std::vector<PB2Value>* initial_;
        std::unique_ptr<std::vector<PB2Value>> own_;
    };
    // One element of a reference parameter: the parameter's index in the block and the table index.
    struct ElementAt {
        int param = -1;
        int index = 0;
    };
    Slot* SlotOf(ParamID id);
    const Slot* SlotOf(ParamID id) const;
    bool IsReferenceType(ParamID id) const;
    PB2Value Read(ParamID id, TimeValue t, int tabIndex, Interval& valid);
    // The element as stored, when no accessor answers for it: a plain read then copies no whole value.
    const PB2Value* StoredWithoutAccessor(ParamID id, int tabIndex) const;
    BOOL Write(ParamID id, TimeValue t, PB2Value value, int tabIndex);
    bool InsertEmpty(ParamID id, int pos, int n);
    void Store(ParamID id, int tabIndex, const PB2Value& value);
    template <class T>
    int InsertValues(ParamID id, int pos, int n, T* values, tab_changes change) {
        if (!InsertEmpty(id, pos, n)) return 0;
        for (int k = 0; k < n; ++k) Store(id, pos + k, ValueOf(values[k]));
        Changed(id, pos, change, n);
        return n;
    }
    // Whether the parameter's accessor hears sets and table changes now.
    PBAccessor* ActiveAccessor(ParamID id) const;
    void Changed(ParamID id, int tabIndex, tab_changes change, int count);
    // Records (id, tabIndex) and tells the dependents; propagate FALSE keeps the message with the owner.
    void Announce(ParamID id, int tabIndex, RefMessage message, BOOL propagate = TRUE);
    int RefIndexOf(ParamID id, int tabIndex) const;
    bool RefSlotAt(int refIndex, ElementAt& element) const;
    // The element of the lowest parameter and index that holds the target; false when none does.
    bool FirstElementHolding(ReferenceTarget* target, ElementAt& element);
    void SetElement(const ElementAt& element, ReferenceTarget* target);
    // A table change moved reference elements: the holders are found afresh when next asked for.
    void ElementsMoved() { holdersStale_ = true; }
    static PB2Value ValueOf(float v);
    static PB2Value ValueOf(int v);
    static PB2Value ValueOf(const Point3& v);
    static PB2Value ValueOf(const Color& v) { return ValueOf(Point3(v.r, v.g, v.b)); }
    static PB2Value ValueOf(const Point4& v);
    static PB2Value ValueOf(const Matrix3& v);
    static PB2Value ValueOf(const TCHAR* v);
    static PB2Value ValueOf(ReferenceTarget* v);
    static PB2Value ValueOf(PBBitmap* v);

    ParamBlockDesc2* desc_;
    ReferenceMaker* owner_;
    std::vector<Slot> slots_;
    // The reference parameters' indices in declaration order: every reference number is counted
    // over these alone.
    std::vector<int> referenceParams_;
    // Which elements hold each target, so that a target's deletion finds its elements without a walk
    // over every element of a block that may reference a whole scene.
    std::unordered_multimap<ReferenceTarget*, ElementAt> holders_;
    bool holdersStale_ = false;
    ParamID lastId_ = -1;
    int lastTabIndex_ = 0;
    bool notify_ = true;
    bool loading_ = false;
};

IParamBlock2* CreateParameterBlock2(ParamBlockDesc2* desc, ReferenceMaker* owner);
