/*
 * Keeps a block of typed parameters and tables laid out by a shared descriptor, and exposes its
 * materials, textures, nodes and other targets as numbered references. Blocks start out sharing
 * the descriptor's initial values, and a slot gets its own copy when it is first changed. A write
 * records an undo value, lets the parameter's accessor adjust the new value, stores it and then
 * announces it; a read passes a copy through the accessor. Reference numbers follow from the
 * current table sizes, so code that resizes a table must release or renumber its references in the
 * right order.
 */
#include "MaxSdk/IParamBlock2.h"

#include <algorithm>

#include "MaxSdk/Hold.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/Mtl.h"

namespace {
// Tests the element type, so a table of nodes counts as well as a single node. Every choice
// between storing a value directly and going through the reference system rests on this.
bool IsReferenceElement(int type) {
    switch (ElementType(type)) {
        case TYPE_MTL:
        case TYPE_TEXMAP:
        case TYPE_INODE:
        case TYPE_REFTARG: return true;
        default: return false;
    }
}

// Stands in for an unknown id so that GetParamDef can return a reference. Its void type is not a
// reference type.
const ParamDef& MissingParam() {
    static const ParamDef missing(-1, "", TYPE_VOID, 0, 0);
    return missing;
}
}  // namespace

ParamDef::ParamDef(ParamID id, const TCHAR* internalName, ParamType2 paramType, int paramFlags, StringResID localName)
    : ID(id), int_name(internalName), type(paramType), flags(paramFlags), local_name(localName) {}

ParamDef::ParamDef(ParamID id, const TCHAR* internalName, ParamType2 paramType, int size, int paramFlags,
                   StringResID localName)
    : ID(id), int_name(internalName), type(paramType), flags(paramFlags), local_name(localName), tabSize(size) {}

// Fills both number fields, so the default reads sensibly as either type: 2.7 gives f = 2.7 and i
// = 2.
ParamDef& ParamDef::Default(float value) {
    def.f = value;
    def.i = static_cast<int>(value);
    return *this;
}

ParamDef& ParamDef::Default(int value) {
    def.i = value;
    def.f = static_cast<float>(value);
    return *this;
}

ParamDef& ParamDef::Default(const Point3& value) {
    def.p = value;
    return *this;
}

ParamDef& ParamDef::Default(const Point4& value) {
    def.p4 = value;
    return *this;
}

ParamDef& ParamDef::Default(const TCHAR* value) {
    def.s = value ? value : "";
    return *this;
}

ParamDef& ParamDef::Range(float low, float high) {
    range_low = low;
    range_high = high;
    has_range = true;
    return *this;
}

ParamDef& ParamDef::Accessor(PBAccessor* a) {
    accessor = a;
    return *this;
}

ParamDef& ParamDef::SubMtlNo(int number) {
    sub_mtl_no = number;
    return *this;
}

ParamDef& ParamDef::ClassIdFilter(const Class_ID& id) {
    class_ID = id;
    return *this;
}

ParamDef& ParamDef::SClassIdFilter(SClass_ID id) {
    sclass_ID = id;
    return *this;
}

ParamDef& ParamDef::Ui(int mapId, int controlType, const std::vector<int>& controlIds) {
    ui_map = mapId;
    ui_control = controlType;
    ui_ids = controlIds;
    return *this;
}

ParamDef& ParamDef::Ui(int mapId, int controlType, int editType, const std::vector<int>& controlIds, float step) {
    ui_edit_type = editType;
    ui_scale = step;
    return Ui(mapId, controlType, controlIds);
}

ParamDef& ParamDef::Precision(int decimals) {
    ui_precision = decimals;
    return *this;
}

ParamBlockDesc2::ParamBlockDesc2(BlockID id, const TCHAR* internalName, StringResID localName, ClassDesc2* desc,
                                 USHORT blockFlags, int blockVersion, int refNo, std::vector<ParamDef> params)
    : ParamBlockDesc2(id, internalName, localName, desc, blockFlags, blockVersion, refNo,
                      std::vector<ParamRollup>(), std::move(params)) {}

ParamBlockDesc2::ParamBlockDesc2(BlockID id, const TCHAR* internalName, StringResID localName, ClassDesc2* desc,
                                 USHORT blockFlags, int blockVersion, int refNo, const ParamRollup& rollupPage,
                                 std::vector<ParamDef> params)
    : ParamBlockDesc2(id, internalName, localName, desc, blockFlags, blockVersion, refNo,
                      std::vector<ParamRollup>{rollupPage}, std::move(params)) {}

ParamBlockDesc2::ParamBlockDesc2(BlockID id, const TCHAR* internalName, StringResID localName, ClassDesc2* desc,
                                 USHORT blockFlags, int blockVersion, int refNo, std::vector<ParamRollup> rollupPages,
                                 std::vector<ParamDef> params)
    : ID(id),
      int_name(internalName),
      local_name(localName),
      cd(desc),
      flags(blockFlags),
      version(blockVersion),
      ref_no(refNo),
      rollups(std::move(rollupPages)),
      paramdefs(std::move(params)) {
    int largest = -1;
    // Stays -1 when there are no definitions or only negative ids, which makes the index table
    // empty.
    for (const ParamDef& def : paramdefs) largest = std::max(largest, int(def.ID));
    // Maps an id to its position, with -1 for gaps: ids 0 and 2 in that order give 0, -1, 1.
    indexOfId_.assign(largest + 1, -1);
    // A repeated id keeps its first definition, as a search from the front finds it.
    for (int i = Count() - 1; i >= 0; --i)
        if (paramdefs[i].ID >= 0) indexOfId_[paramdefs[i].ID] = i;
    // IDtoIndex compares this with the present number of definitions to tell whether the table
    // still applies.
    indexedCount_ = paramdefs.size();
    if (cd) cd->AddParamBlockDesc(this);
}

int ParamBlockDesc2::IDtoIndex(ParamID id) const {
    if (indexedCount_ == paramdefs.size()) {
        return id >= 0 && id < static_cast<int>(indexOfId_.size()) ? indexOfId_[id] : -1;
    }
    // Definitions changed after construction are searched for.
    for (int i = 0; i < Count(); ++i)
        if (paramdefs[i].ID == id) return i;
    return -1;
}

const ParamDef* ParamBlockDesc2::GetParamDefByID(ParamID id) const {
    int index = IDtoIndex(id);
    return index < 0 ? nullptr : &paramdefs[index];
}

// Builds the starting values of one parameter on first request and hands the same vector to every
// block made from this descriptor. Each vector sits behind its own pointer, so its address, which
// the slots keep, survives when initialValues_ grows.
const std::vector<PB2Value>& ParamBlockDesc2::InitialValues(int index) {
    if (static_cast<std::size_t>(index) >= initialValues_.size()) initialValues_.resize(index + 1);
    std::unique_ptr<const std::vector<PB2Value>>& values = initialValues_[index];
    if (!values) {
        // A parameter starts at its declared default or its type's zero; a table starts with its
        // declared size (0 for the variable tables), every element at the default.
        const ParamDef& def = paramdefs[index];
        PB2Value initial = def.def;
        if (IsReferenceElement(def.type)) initial.r = nullptr;
        const int size = IsTabType(def.type) ? def.tabSize : 1;
        values = std::make_unique<const std::vector<PB2Value>>(std::max(size, 0), initial);
    }
    return *values;
}

// Copies the shared initial values on the first change, so that a write to one block does not show
// up in the others. Call it only to change something, since even an unused call makes the copy.
std::vector<PB2Value>& IParamBlock2::Slot::Mutable() {
    if (!own_) own_ = std::make_unique<std::vector<PB2Value>>(*initial_);
    return *own_;
}

IParamBlock2::IParamBlock2(ParamBlockDesc2* desc, ReferenceMaker* owner) : desc_(desc), owner_(owner) {
    slots_.reserve(desc_->paramdefs.size());
    for (int p = 0; p < desc_->Count(); ++p) {
        slots_.emplace_back(&desc_->InitialValues(p));
        // Gathered in definition order, which fixes the order in which reference numbers are
        // handed out.
        if (IsReferenceElement(desc_->paramdefs[p].type)) referenceParams_.push_back(p);
    }
}

// Puts each parameter back to its declared default and each table back to its declared size.
// Reference elements end up null, and a setter can change the default of other types before it is
// stored.
void IParamBlock2::ResetAll(BOOL, BOOL callSetHandlers) {
    for (int p = 0; p < NumParams(); ++p) {
        const ParamDef& def = desc_->paramdefs[p];
        int size = IsTabType(def.type) ? std::max(def.tabSize, 0) : 1;
        // References are released while the slot still has its old size, because RefIndexOf counts
        // by current sizes and would point elsewhere after the resize.
        if (IsReferenceElement(def.type))
            for (int k = 0; k < static_cast<int>(slots_[p].Values().size()); ++k) ReplaceReference(RefIndexOf(def.ID, k), nullptr);
        PB2Value initial = def.def;
        initial.r = nullptr;
        std::vector<PB2Value>& values = slots_[p].Mutable();
        values.assign(size, initial);
        if (IsReferenceElement(def.type)) ElementsMoved();
        for (int k = 0; k < size; ++k) {
            PB2Value value = initial;
            if (callSetHandlers)
                if (PBAccessor* accessor = ActiveAccessor(def.ID)) accessor->Set(value, owner_, def.ID, k, 0);
            if (!IsReferenceElement(def.type)) values[k] = value;
        }
    }
    // One message covers the whole reset, sent under the first parameter's id, or -1 for a block
    // without parameters.
    Announce(desc_->Count() ? desc_->paramdefs[0].ID : ParamID(-1), 0, REFMSG_CHANGE);
}

const ParamDef& IParamBlock2::GetParamDef(ParamID id) const {
    const ParamDef* def = desc_->GetParamDefByID(id);
    return def ? *def : MissingParam();
}

ParamID IParamBlock2::LastNotifyParamID(int& tabIndex) const {
    tabIndex = lastTabIndex_;
    return lastId_;
}

IParamBlock2::Slot* IParamBlock2::SlotOf(ParamID id) {
    int index = IDtoIndex(id);
    return index < 0 ? nullptr : &slots_[index];
}

const IParamBlock2::Slot* IParamBlock2::SlotOf(ParamID id) const {
    int index = IDtoIndex(id);
    return index < 0 ? nullptr : &slots_[index];
}

bool IParamBlock2::IsReferenceType(ParamID id) const { return IsReferenceElement(GetParamDef(id).type); }

// Shortcut for the common getters: gives a pointer to the stored value and saves copying it.
// Returns null for an unknown id, an index out of range or a parameter with an accessor, and the
// caller then falls back to Read.
const PB2Value* IParamBlock2::StoredWithoutAccessor(ParamID id, int tabIndex) const {
    const int index = IDtoIndex(id);
    if (index < 0 || desc_->paramdefs[index].accessor) return nullptr;
    const std::vector<PB2Value>& values = slots_[index].Values();
    return tabIndex >= 0 && tabIndex < static_cast<int>(values.size()) ? &values[tabIndex] : nullptr;
}

// An unknown id or bad index yields a default-constructed value rather than an error. The
// accessor's Get works on the copy, so it can change what the caller sees but not what is stored,
// and it may narrow valid.
PB2Value IParamBlock2::Read(ParamID id, TimeValue t, int tabIndex, Interval& valid) {
    const int index = IDtoIndex(id);
    if (index < 0 || tabIndex < 0 || tabIndex >= static_cast<int>(slots_[index].Values().size())) return PB2Value();
    // Copied whole in one go: a number's value holds no text or bitmap, so the copy allocates nothing.
    PB2Value value(slots_[index].Values()[tabIndex]);
    if (PBAccessor* accessor = desc_->paramdefs[index].accessor) accessor->Get(value, owner_, id, tabIndex, t, valid);
    return value;
}

// Gives the stored value as it is, without asking the accessor.
BOOL IParamBlock2::GetPB2Value(ParamID id, int tabIndex, PB2Value& v) const {
    const Slot* slot = SlotOf(id);
    if (!slot || tabIndex < 0 || tabIndex >= static_cast<int>(slot->Values().size())) return FALSE;
    v = slot->Values()[tabIndex];
    return TRUE;
}

int IParamBlock2::GetInt(ParamID id, TimeValue t, int tabIndex) {
    if (const PB2Value* stored = StoredWithoutAccessor(id, tabIndex)) return stored->i;
    Interval valid = FOREVER;
    return Read(id, t, tabIndex, valid).i;
}

float IParamBlock2::GetFloat(ParamID id, TimeValue t, int tabIndex) {
    if (const PB2Value* stored = StoredWithoutAccessor(id, tabIndex)) return stored->f;
    Interval valid = FOREVER;
    return Read(id, t, tabIndex, valid).f;
}

const TCHAR* IParamBlock2::GetStr(ParamID id, TimeValue, int tabIndex) {
    // Points into the stored value, which lives until the value changes.
    Slot* slot = SlotOf(id);
    if (!slot || tabIndex < 0 || tabIndex >= static_cast<int>(slot->Values().size())) return nullptr;
    return slot->Values()[tabIndex].s.c_str();
}

Color IParamBlock2::GetColor(ParamID id, TimeValue t, int tabIndex) { return Color(GetPoint3(id, t, tabIndex)); }

Point3 IParamBlock2::GetPoint3(ParamID id, TimeValue t, int tabIndex) {
    if (const PB2Value* stored = StoredWithoutAccessor(id, tabIndex)) return stored->p;
    Interval valid = FOREVER;
    return Read(id, t, tabIndex, valid).p;
}

// Goes through Read even when the parameter has no accessor.
Point4 IParamBlock2::GetPoint4(ParamID id, TimeValue t, int tabIndex) {
    Interval valid = FOREVER;
    return Read(id, t, tabIndex, valid).p4;
}

Matrix3 IParamBlock2::GetMatrix3(ParamID id, TimeValue t, int tabIndex) {
    Interval valid = FOREVER;
    return Read(id, t, tabIndex, valid).m;
}

TimeValue IParamBlock2::GetTimeValue(ParamID id, TimeValue t, int tabIndex) { return GetInt(id, t, tabIndex); }

// For a parameter that is not a reference type the result is null and the accessor is not called.
ReferenceTarget* IParamBlock2::GetReferenceTarget(ParamID id, TimeValue t, int tabIndex) {
    Interval valid = FOREVER;
    return IsReferenceType(id) ? Read(id, t, tabIndex, valid).r : nullptr;
}

INode* IParamBlock2::GetINode(ParamID id, TimeValue t, int tabIndex) {
    // A target of another class gives null here, just as an empty element does.
    return dynamic_cast<INode*>(GetReferenceTarget(id, t, tabIndex));
}

Mtl* IParamBlock2::GetMtl(ParamID id, TimeValue t, int tabIndex) {
    return dynamic_cast<Mtl*>(GetReferenceTarget(id, t, tabIndex));
}

Texmap* IParamBlock2::GetTexmap(ParamID id, TimeValue t, int tabIndex) {
    return dynamic_cast<Texmap*>(GetReferenceTarget(id, t, tabIndex));
}

PBBitmap* IParamBlock2::GetBitmap(ParamID id, TimeValue, int tabIndex) {
    Slot* slot = SlotOf(id);
    if (!slot || ElementType(GetParamDef(id).type) != TYPE_BITMAP || tabIndex < 0 ||
        tabIndex >= static_cast<int>(slot->Values().size()))
        return nullptr;
    return slot->Values()[tabIndex].bm.get();
}

// GetPB2Value serves as the range check, because Read alone cannot tell a missing element from a
// default value. On FALSE, v is left untouched; otherwise the value comes from Read, with the
// accessor applied.
#define QUORVEL_GET_VALUE(Type, expression)                                                  \
    BOOL IParamBlock2::GetValue(ParamID id, TimeValue t, Type v, Interval& valid, int tabIndex) { \
        PB2Value value;                                                                      \
        if (!GetPB2Value(id, tabIndex, value)) return FALSE;                                 \
        value = Read(id, t, tabIndex, valid);                                                \
        v = expression;                                                                      \
        return TRUE;                                                                         \
    }
QUORVEL_GET_VALUE(float&, value.f)
QUORVEL_GET_VALUE(int&, value.i)
QUORVEL_GET_VALUE(Point3&, value.p)
QUORVEL_GET_VALUE(Color&, Color(value.p))
QUORVEL_GET_VALUE(Point4&, value.p4)
QUORVEL_GET_VALUE(Matrix3&, value.m)
QUORVEL_GET_VALUE(ReferenceTarget*&, IsReferenceType(id) ? value.r : nullptr)
#undef QUORVEL_GET_VALUE

BOOL IParamBlock2::GetValue(ParamID id, TimeValue, const TCHAR*& v, Interval&, int tabIndex) {
    // Takes the text straight from the slot, so neither the time nor the interval plays a part.
    v = GetStr(id, 0, tabIndex);
    return v != nullptr;
}

// Sets the integer field too, cut towards zero, so an int parameter written as 2.7 reads back as
// 2.
PB2Value IParamBlock2::ValueOf(float v) {
    PB2Value value;
    value.f = v;
    value.i = static_cast<int>(v);
    return value;
}

PB2Value IParamBlock2::ValueOf(int v) {
    PB2Value value;
    value.i = v;
    value.f = static_cast<float>(v);
    return value;
}

PB2Value IParamBlock2::ValueOf(const Point3& v) {
    PB2Value value;
    value.p = v;
    return value;
}

PB2Value IParamBlock2::ValueOf(const Point4& v) {
    PB2Value value;
    value.p4 = v;
    return value;
}

PB2Value IParamBlock2::ValueOf(const Matrix3& v) {
    PB2Value value;
    value.m = v;
    return value;
}

PB2Value IParamBlock2::ValueOf(const TCHAR* v) {
    PB2Value value;
    // Null text is stored as an empty string, as std::string cannot be assigned a null pointer.
    value.s = v ? v : "";
    return value;
}

PB2Value IParamBlock2::ValueOf(ReferenceTarget* v) {
    PB2Value value;
    value.r = v;
    return value;
}

PB2Value IParamBlock2::ValueOf(PBBitmap* v) {
    // The block keeps a copy of the image's info, as the host's blocks do; the bitmap stays the caller's.
    PB2Value value;
    // A null bitmap leaves bm empty, which clears the element when the value is written.
    if (v) value.bm = std::make_shared<PBBitmap>(v->bi);
    return value;
}

BOOL IParamBlock2::SetValue(ParamID id, TimeValue t, float v, int tabIndex) { return Write(id, t, ValueOf(v), tabIndex); }
BOOL IParamBlock2::SetValue(ParamID id, TimeValue t, int v, int tabIndex) { return Write(id, t, ValueOf(v), tabIndex); }
BOOL IParamBlock2::SetValue(ParamID id, TimeValue t, const Point3& v, int tabIndex) {
    return Write(id, t, ValueOf(v), tabIndex);
}
BOOL IParamBlock2::SetValue(ParamID id, TimeValue t, const Color& v, int tabIndex) {
    return Write(id, t, ValueOf(v), tabIndex);
}
BOOL IParamBlock2::SetValue(ParamID id, TimeValue t, const Point4& v, int tabIndex) {
    return Write(id, t, ValueOf(v), tabIndex);
}
BOOL IParamBlock2::SetValue(ParamID id, TimeValue t, const Matrix3& v, int tabIndex) {
    return Write(id, t, ValueOf(v), tabIndex);
}
BOOL IParamBlock2::SetValue(ParamID id, TimeValue t, const TCHAR* v, int tabIndex) {
    return Write(id, t, ValueOf(v), tabIndex);
}
BOOL IParamBlock2::SetValue(ParamID id, TimeValue t, ReferenceTarget* v, int tabIndex) {
    return Write(id, t, ValueOf(v), tabIndex);
}
BOOL IParamBlock2::SetValue(ParamID id, TimeValue t, PBBitmap* v, int tabIndex) {
    // Refused before Write, so a parameter of another type keeps its value and no message goes
    // out.
    if (ElementType(GetParamDef(id).type) != TYPE_BITMAP) return FALSE;
    return Write(id, t, ValueOf(v), tabIndex);
}
BOOL IParamBlock2::SetValue(ParamID id, TimeValue t, const PB2Value& v, int tabIndex) { return Write(id, t, v, tabIndex); }

namespace {

// Puts a value back when the hold it was changed in is cancelled.
class BlockValueRestore : public RestoreObj {
public:
    BlockValueRestore(IParamBlock2* block, ParamID id, int tabIndex, PB2Value value)
        : block_(block), id_(id), tabIndex_(tabIndex), value_(std::move(value)) {}
    // Goes through SetValue, so the accessor's setter runs and dependents hear of the restored
    // value as of any other write.
    void Restore(int) override { block_->SetValue(id_, 0, value_, tabIndex_); }

private:
    IParamBlock2* block_;
    ParamID id_;
    int tabIndex_;
    // The element as it was stored before the write, not as the accessor would have reported it.
    PB2Value value_;
};

}  // namespace

// All typed setters end here. The old value is recorded before the accessor runs, and the
// announcement comes after the store, so listeners already read the new value. A reference
// parameter sends a second, more specific message. An unknown id or bad index returns FALSE with
// nothing changed.
BOOL IParamBlock2::Write(ParamID id, TimeValue t, PB2Value value, int tabIndex) {
    Slot* slot = SlotOf(id);
    if (!slot || tabIndex < 0 || tabIndex >= static_cast<int>(slot->Values().size())) return FALSE;
    // Held references are not restored: a target released by the change may be gone by then.
    if (theHold.Holding() && !IsReferenceType(id))
        theHold.Put(new BlockValueRestore(this, id, tabIndex, slot->Values()[tabIndex]));
    // Set receives the local copy, and whatever it leaves there is what gets stored.
    if (PBAccessor* accessor = ActiveAccessor(id)) accessor->Set(value, owner_, id, tabIndex, t);
    Store(id, tabIndex, value);
    Announce(id, tabIndex, REFMSG_CHANGE);
    if (IsReferenceType(id)) Announce(id, tabIndex, REFMSG_REF_PARAM_CHANGED);
    return TRUE;
}

// Stores without range check, accessor or message; callers must have checked the index. A plain
// value goes straight into the slot, copying shared values first if needed.
void IParamBlock2::Store(ParamID id, int tabIndex, const PB2Value& value) {
    Slot* slot = SlotOf(id);
    if (!IsReferenceType(id)) {
        slot->Mutable()[tabIndex] = value;
        return;
    }
    // ReplaceReference comes back through SetReference, so the dependency and the stored pointer
    // change together.
    ReplaceReference(RefIndexOf(id, tabIndex), value.r);
}

void IParamBlock2::Announce(ParamID id, int tabIndex, RefMessage message, BOOL propagate) {
    // Recorded even while notify_ is off, and before the message goes out, so a listener can ask
    // LastNotifyParamID which element it is about.
    lastId_ = id;
    lastTabIndex_ = tabIndex;
    if (notify_) NotifyDependents(FOREVER, PART_ALL, message, NOTIFY_ALL, propagate);
}

// Setters and table callbacks stay quiet during loading unless the descriptor asks for them with
// P_CALLSETS_ON_LOAD. Read does not use this, so an accessor's Get is called in either case.
PBAccessor* IParamBlock2::ActiveAccessor(ParamID id) const {
    if (loading_ && !(desc_->flags & P_CALLSETS_ON_LOAD)) return nullptr;
    return GetParamDef(id).accessor;
}

int IParamBlock2::Count(ParamID id) const {
    const Slot* slot = SlotOf(id);
    return slot ? static_cast<int>(slot->Values().size()) : 0;
}

// Inserts n blank elements before pos; pos equal to the size appends. The new elements are blank
// values, not the declared default. It neither calls the accessor nor announces anything, which is
// left to the caller.
bool IParamBlock2::InsertEmpty(ParamID id, int pos, int n) {
    Slot* slot = SlotOf(id);
    if (!slot || !IsTabType(GetParamDef(id).type) || n <= 0 || pos < 0 || pos > static_cast<int>(slot->Values().size()))
        return false;
    PB2Value empty;
    // Elements behind the gap move up, and holders_ remembers them by position. Appending moves
    // none.
    if (IsReferenceType(id) && pos < static_cast<int>(slot->Values().size())) ElementsMoved();
    std::vector<PB2Value>& values = slot->Mutable();
    values.insert(values.begin() + pos, n, empty);
    return true;
}

// Growing from 3 to 5 appends two blanks and reports tab_setcount at index 3 with count 2.
// Shrinking from 5 to 3 becomes Delete(id, 3, 2) and reports tab_delete instead. An unchanged size
// is still reported, with count 0.
void IParamBlock2::SetCount(ParamID id, int n) {
    Slot* slot = SlotOf(id);
    if (!slot || !IsTabType(GetParamDef(id).type) || n < 0) return;
    int count = static_cast<int>(slot->Values().size());
    if (n < count) {
        Delete(id, n, count - n);
        return;
    }
    if (n > count) InsertEmpty(id, count, n - count);
    Changed(id, count, tab_setcount, n - count);
}

// Returns the number of elements removed, or 0 when the range does not fit wholly inside the slot.
int IParamBlock2::Delete(ParamID id, int start, int n) {
    Slot* slot = SlotOf(id);
    if (!slot || start < 0 || n <= 0 || start + n > static_cast<int>(slot->Values().size())) return 0;
    if (IsReferenceType(id)) {
        // Nulling an element does not resize the table, so the reference numbers stay right
        // throughout this loop. The erase has to come after it.
        for (int k = start; k < start + n; ++k) ReplaceReference(RefIndexOf(id, k), nullptr);
        // Only elements behind the deleted range change position, so cutting off the tail needs no
        // call.
        if (start + n < static_cast<int>(slot->Values().size())) ElementsMoved();
    }
    std::vector<PB2Value>& values = slot->Mutable();
    values.erase(values.begin() + start, values.begin() + start + n);
    Changed(id, start, tab_delete, n);
    return n;
}

// Called after the table has its new size. The accessor hears of it first and gets the table
// itself, which it may alter before dependents are told.
void IParamBlock2::Changed(ParamID id, int tabIndex, tab_changes change, int count) {
    if (PBAccessor* accessor = ActiveAccessor(id))
        accessor->TabChanged(change, &SlotOf(id)->Mutable(), owner_, id, tabIndex, count);
    Announce(id, tabIndex, REFMSG_CHANGE);
}

// Adds up the sizes of the reference parameters in front of this one. With a single material
// followed by a table of three nodes, node 2 gets 1 + 2 = 3. The tabIndex is not checked, and a
// parameter without references gives -1.
int IParamBlock2::RefIndexOf(ParamID id, int tabIndex) const {
    int index = 0;
    for (int p : referenceParams_) {
        if (desc_->paramdefs[p].ID == id) return index + tabIndex;
        index += static_cast<int>(slots_[p].Values().size());
    }
    return -1;
}

// The reverse of RefIndexOf: number 3 in a block with a single material and then three nodes
// passes the material, leaving 2, which is node 2. Returns false for numbers below zero or past
// the last element.
bool IParamBlock2::RefSlotAt(int refIndex, ElementAt& element) const {
    for (int p : referenceParams_) {
        if (refIndex < 0) return false;
        const int size = static_cast<int>(slots_[p].Values().size());
        if (refIndex < size) {
            element = ElementAt{p, refIndex};
            return true;
        }
        refIndex -= size;
    }
    return false;
}

// Changes whenever a reference table grows or shrinks, so a number held across such a change may
// mean another element.
int IParamBlock2::NumRefs() {
    int count = 0;
    for (int p : referenceParams_) count += static_cast<int>(slots_[p].Values().size());
    return count;
}

RefTargetHandle IParamBlock2::GetReference(int i) {
    ElementAt element;
    return RefSlotAt(i, element) ? slots_[element.param].Values()[element.index].r : nullptr;
}

void IParamBlock2::SetReference(int i, RefTargetHandle target) {
    ElementAt element;
    if (RefSlotAt(i, element)) SetElement(element, target);
}

// Changes the pointer and keeps holders_, the lookup from target to elements, in step with it. It
// does not touch the dependency and sends no message.
void IParamBlock2::SetElement(const ElementAt& element, ReferenceTarget* target) {
    ReferenceTarget*& held = slots_[element.param].Mutable()[element.index].r;
    // A stale lookup is left alone, since FirstElementHolding rebuilds it from the slots before
    // its next use.
    if (!holdersStale_) {
        if (held) {
            // One target may sit in several elements, so the entry to erase is the one whose
            // parameter and index match.
            auto range = holders_.equal_range(held);
            for (auto h = range.first; h != range.second; ++h) {
                if (h->second.param == element.param && h->second.index == element.index) {
                    holders_.erase(h);
                    break;
                }
            }
        }
        if (target) holders_.emplace(target, element);
    }
    held = target;
}

// Finds the lowest element holding the target, by parameter position and then by table index. The
// lookup is rebuilt here when stale, so a run of table changes costs one rebuild.
bool IParamBlock2::FirstElementHolding(ReferenceTarget* target, ElementAt& element) {
    if (holdersStale_) {
        holders_.clear();
        for (int p : referenceParams_) {
            const std::vector<PB2Value>& values = slots_[p].Values();
            for (int k = 0; k < static_cast<int>(values.size()); ++k)
                if (values[k].r) holders_.emplace(values[k].r, ElementAt{p, k});
        }
        holdersStale_ = false;
    }
    auto range = holders_.equal_range(target);
    if (range.first == range.second) return false;
    element = range.first->second;
    // Entries with the same target come in no useful order, so all of them are compared to find
    // the lowest.
    for (auto h = range.first; h != range.second; ++h) {
        const ElementAt& at = h->second;
        if (at.param < element.param || (at.param == element.param && at.index < element.index)) element = at;
    }
    return true;
}

// Each SetElement removes one holder from the lookup, which is what ends the loop. A null target
// does nothing.
void IParamBlock2::NullReferencesTo(ReferenceTarget* target) {
    ElementAt element;
    while (target && FirstElementHolding(target, element)) SetElement(element, nullptr);
}

RefResult IParamBlock2::NotifyRefChanged(Interval, RefTargetHandle hTarget, PartID&, RefMessage message) {
    // A deletion passed on from further down the graph is not this element's target going: only the
    // target's own deletion nulls an element.
    if (message != REFMSG_TARGET_DELETED || !hTarget || !hTarget->IsBeingDeleted()) return REF_SUCCEED;
    // The owner may delete elements while it hears of one, so each round looks again for the first
    // element still holding the target; every one of them is nulled and announced.
    for (;;) {
        ElementAt element;
        if (!FirstElementHolding(hTarget, element)) return REF_SUCCEED;
        const int param = element.param, index = element.index;
        const ParamDef& def = desc_->paramdefs[param];
        // Nulled before anyone is told, so the owner reads null and the next round cannot find the
        // same element again.
        SetElement(element, nullptr);
        // The owner hears these; they are about this block's element and go no further.
        Announce(def.ID, index, REFMSG_TARGET_DELETED, FALSE);
        // For a table the accessor and a second message follow. The element is nulled but not
        // removed, so the table keeps its size.
        if (IsTabType(def.type)) {
            if (PBAccessor* accessor = ActiveAccessor(def.ID))
                accessor->TabChanged(tab_ref_deleted, &slots_[param].Mutable(), owner_, def.ID, index, 1);
            Announce(def.ID, index, REFMSG_TAB_ELEMENT_NULLED, FALSE);
        }
    }
}

// Copies the values into a new block on the same descriptor. Textures and other targets are cloned
// through remap, while nodes and materials are shared unless already mapped. Store is used instead
// of SetValue, so no accessor runs and no undo is recorded.
ReferenceTarget* IParamBlock2::Clone(RemapDir& remap) {
    // Made without an owner; the first maker to reference the clone takes that place in
    // ReferencedBy.
    auto* clone = new IParamBlock2(desc_, nullptr);
    // Keeps the half-filled clone from sending change messages.
    clone->notify_ = false;
    for (int p = 0; p < NumParams(); ++p) {
        const ParamDef& def = desc_->paramdefs[p];
        ParamType2 element = ElementType(def.type);
        const std::vector<PB2Value>& values = slots_[p].Values();
        // Each slot gets its full size before its elements are stored, because Store writes by
        // index and RefIndexOf counts the sizes of the slots before it.
        clone->slots_[p].Mutable().assign(values.size(), PB2Value());
        for (std::size_t k = 0; k < values.size(); ++k) {
            PB2Value value = values[k];
            if (element == TYPE_INODE || element == TYPE_MTL) {
                // Nodes and materials belong to the scene: the clone names the same ones, or the clones
                // of them that this clone operation made.
                if (RefTargetHandle mapped = remap.FindMapping(value.r)) value.r = mapped;
            } else if (IsReferenceElement(def.type)) {
                value.r = remap.CloneRef(value.r);
            } else if (value.bm) {
                // A fresh copy, so the two blocks do not share one bitmap object.
                value.bm = std::make_shared<PBBitmap>(value.bm->bi);
            }
            clone->Store(def.ID, static_cast<int>(k), value);
        }
    }
    clone->notify_ = true;
    BaseClone(this, clone, remap);
    return clone;
}

void IParamBlock2::ReferencedBy(ReferenceMaker* maker) {
    // An owner given at construction or set by an earlier maker stays; later makers do not replace
    // it.
    if (!owner_) owner_ = maker;
}

IParamBlock2* CreateParameterBlock2(ParamBlockDesc2* desc, ReferenceMaker* owner) {
    // Without a descriptor there is no layout to build from, so the result is null and callers
    // have to check for it.
    return desc ? new IParamBlock2(desc, owner) : nullptr;
}
