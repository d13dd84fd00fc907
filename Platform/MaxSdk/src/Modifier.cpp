/*
 * Evaluates a stack of modifiers over a base object. modifiers_ and contexts_ are parallel lists
 * in which index 0 is the top of the stack; reference 0 is the base, and modifier i is reference i
 * + 1. An evaluation copies the base's result, runs the enabled modifiers over the copy from the
 * bottom up, and keeps the outcome per node in results_.
 */
#include "MaxSdk/Modifier.h"
#include "MaxSdk/PolyObject.h"

// The context owns all three pointers, so what is given to it must be allocated with new and not
// shared.
ModContext::~ModContext() {
    delete tm;
    delete box;
    delete localData;
}

void Modifier::EnableMod() {
    // The flag changes before the message goes out, so a dependent that evaluates in response sees
    // the new state.
    ClearAFlag(A_MOD_DISABLED);
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

void Modifier::DisableMod() {
    SetAFlag(A_MOD_DISABLED);
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

IDerivedObject::IDerivedObject(Object* base) {
    if (base) ReferenceObject(base);
}

IDerivedObject::~IDerivedObject() = default;

Modifier* IDerivedObject::GetModifier(int i) const {
    return i >= 0 && i < NumModifiers() ? modifiers_[i] : nullptr;
}

ModContext* IDerivedObject::GetModContext(int i) const {
    return i >= 0 && i < NumModifiers() ? contexts_[i].get() : nullptr;
}

void IDerivedObject::AddModifier(Modifier* mod, ModContext* mc, int index) {
    if (!mod) return;
    // An index out of range puts the modifier on top of the stack.
    if (index < 0 || index > NumModifiers()) index = 0;
    // The empty slot has to exist first, because SetReference ignores an index beyond the list.
    modifiers_.insert(modifiers_.begin() + index, nullptr);
    // The stack takes ownership of mc; without one, the modifier gets a context with an identity
    // matrix.
    contexts_.emplace(contexts_.begin() + index, mc ? mc : new ModContext(new Matrix3(1), nullptr, nullptr));
    ReplaceReference(index + 1, mod);
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

void IDerivedObject::DeleteModifier(int index) {
    if (index < 0 || index >= NumModifiers()) return;
    // The reference goes while its slot still exists; erasing first would make index + 1 mean the
    // next modifier.
    DeleteReference(index + 1);
    modifiers_.erase(modifiers_.begin() + index);
    contexts_.erase(contexts_.begin() + index);
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

RefTargetHandle IDerivedObject::GetReference(int i) {
    if (i == 0) return base_;
    return GetModifier(i - 1);
}

void IDerivedObject::SetReference(int i, RefTargetHandle target) {
    if (i == 0) base_ = static_cast<Object*>(target);
    if (i >= 1 && i <= NumModifiers()) modifiers_[i - 1] = static_cast<Modifier*>(target);
}

ObjectState IDerivedObject::EvalForNode(TimeValue t, INode* node) {
    // The node's earlier result goes only once the new one exists: the node's cache still points there.
    std::unique_ptr<Object> result;
    ObjectState state = Evaluate(t, node, result);
    // The returned state points into this result, so it holds until the next evaluation for the
    // same node. With no enabled modifier the entry is empty and the state is the base's own.
    results_[node] = std::move(result);
    return state;
}

// On return, state.obj either belongs to the base, with result left empty, or is owned by result,
// which the caller must keep as long as it uses the state.
ObjectState IDerivedObject::Evaluate(TimeValue t, INode* node, std::unique_ptr<Object>& result) {
    if (!base_) return ObjectState();
    ObjectState state = base_->EvalForNode(t, node);
    bool anyEnabled = false;
    // A polygon object reaches the modifiers as one when every enabled modifier takes any deformable
    // object; otherwise the stack works on triangles.
    bool takesAny = true;
    for (Modifier* mod : modifiers_)
        if (mod && mod->IsEnabled()) {
            anyEnabled = true;
            takesAny = takesAny && mod->InputType() == defObjectClassID;
        }
    if (!anyEnabled || !state.obj) return state;
    // The modifiers work on a copy, so the base object never changes.
    std::unique_ptr<Object> working;
    if (takesAny && state.obj->ClassID() == polyObjectClassID) {
        auto poly = std::make_unique<PolyObject>();
        poly->mm = static_cast<PolyObject*>(state.obj)->mm;
        working = std::move(poly);
    } else {
        Object* converted = state.obj->ConvertToType(t, triObjectClassID);
        if (!converted) return state;
        auto tri = std::make_unique<TriObject>();
        tri->mesh = static_cast<TriObject*>(converted)->mesh;
        // A conversion may return the object itself; only a separate, temporary one is deleted
        // once its mesh is copied.
        if (converted != state.obj) converted->DeleteThis();
        working = std::move(tri);
    }
    ObjectState modified(working.get());
    // The bottom modifier has the highest index: a stack of three runs 2, 1, 0.
    for (int i = NumModifiers() - 1; i >= 0; --i) {
        if (!modifiers_[i] || !modifiers_[i]->IsEnabled()) continue;
        modifiers_[i]->ModifyObject(t, *contexts_[i], &modified, node);
        // A modifier that replaced the object (by a conversion) hands the stack the new one.
        if (modified.obj && modified.obj != working.get()) working.reset(modified.obj);
    }
    result = std::move(working);
    return modified;
}

void IDerivedObject::GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm, BOOL useSel) {
    // Evaluated apart, so no node's cached result is replaced.
    std::unique_ptr<Object> result;
    ObjectState state = Evaluate(t, nullptr, result);
    // An object that evaluates to itself would otherwise call this method without end.
    if (state.obj && state.obj != this)
        state.obj->GetDeformBBox(t, box, tm, useSel);
    else
        box.Init();
}

IDerivedObject* CreateDerivedObject(Object* base) { return new IDerivedObject(base); }
