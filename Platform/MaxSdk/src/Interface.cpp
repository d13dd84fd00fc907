/*
 * Models the host application that plugins talk to: one Interface7 object holds the node tree,
 * selection, viewports, material slots, units and file summary. Searches of the scene go through
 * FindDepthFirst, which visits the nodes below the root. Operations that change the scene tell
 * listeners through BroadcastNotification, and the place of that call among the steps decides what
 * listeners see. Nodes are referred to by raw pointers in the selection, so deletion has to take
 * them out of it first. NewScene, ResetScene and the destructor share ClearScene.
 */
#include "MaxSdk/Interface.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <unordered_set>

#include "DisplayedNodes.h"
#include "MaxSdk/Gdi.h"
#include "MaxSdk/HostDirectories.h"
#include "MaxSdk/Mtl.h"
#include "MaxSdk/HostRecorder.h"

namespace {

// The length of each unit type in inches.
double InchesPerUnit(int type) {
    switch (type) {
        case UNITS_INCHES: return 1.0;
        case UNITS_FEET: return 12.0;
        case UNITS_MILES: return 63360.0;
        case UNITS_MILLIMETERS: return 1.0 / 25.4;
        case UNITS_CENTIMETERS: return 1.0 / 2.54;
        case UNITS_METERS: return 1.0 / 0.0254;
        case UNITS_KILOMETERS: return 1000.0 / 0.0254;
        // An unknown type counts as inches, so GetMasterScale has no zero to divide by.
        default: return 1.0;
    }
}

// Whether any of the transform controller's parts has keys.
bool HasTransformKeys(INode* node) {
    Control* tm = node->GetTMController();
    if (!tm) return false;
    // The controller itself is in the list, so one that holds its keys directly counts too.
    Control* parts[] = {tm, tm->GetPositionController(), tm->GetRotationController(), tm->GetScaleController()};
    for (Control* part : parts)
        if (part && part->NumKeys() > 0) return true;
    return false;
}

// Tests a node before its children and returns the first match. The starting node itself is not
// tested, so a search from the root cannot return the root. A match function that returns false
// for each node turns the search into a full walk, which NextFreeName and GetSceneMtls use.
INode* FindDepthFirst(INode* node, const std::function<bool(INode*)>& match) {
    for (int i = 0; i < node->NumberOfChildren(); ++i) {
        INode* child = node->GetChildNode(i);
        if (match(child)) return child;
        if (INode* found = FindDepthFirst(child, match)) return found;
    }
    return nullptr;
}

}  // namespace

// The Material Editor's slots are references, so a slot whose material is deleted empties.
class Interface::MaterialEditorSlots : public ReferenceMaker {
public:
    // The references must go while this class is still alive: once the base destructor runs,
    // SetReference no longer reaches this override.
    ~MaterialEditorSlots() override { DeleteAllRefsFromMe(); }
    SClass_ID SuperClassID() override { return 0; }
    int NumRefs() override { return MTL_EDITOR_SLOTS; }
    RefTargetHandle GetReference(int i) override { return slots_[i]; }
    void SetReference(int i, RefTargetHandle target) override { slots_[i] = static_cast<MtlBase*>(target); }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
    MtlBase* Slot(int i) const { return slots_[i]; }

private:
    MtlBase* slots_[MTL_EDITOR_SLOTS] = {};
};

Interface::Interface() : root_(new INode("Scene Root")), editorSlots_(new MaterialEditorSlots()) {
    root_->MakeRoot();
    root_->SetTMController(nullptr);
    // Top, front, left and perspective, as the host's default layout.
    const Point3 eyes[4] = {{0, 0, 1000}, {0, -1000, 0}, {-1000, 0, 0}, {400, -400, 300}};
    for (int i = 0; i < 4; ++i) {
        auto* view = new ViewExp();
        viewports_.emplace_back(view);
        view->getGW()->SetDriverString("Quorvel stand-in software renderer");
        // The top view looks straight down Z, where a Z up vector gives no sideways direction, so
        // it skips LookAt and keeps the view a new ViewExp starts with.
        if (i == 0) continue;
        if (i == 3) {
            ViewProjection projection = view->Projection();
            projection.perspective = true;
            view->SetProjection(projection);
        }
        view->LookAt(eyes[i], Point3(), Point3(0, 0, 1));
    }
}

Interface::~Interface() {
    // ClearScene uses both the root and the editor slots, so it has to run before either is
    // released.
    ClearScene();
    editorSlots_.reset();
}

MtlBase* Interface::GetMtlSlot(int slot) {
    return slot >= 0 && slot < MTL_EDITOR_SLOTS ? editorSlots_->Slot(slot) : nullptr;
}

void Interface::PutMtlToMtlEditor(MtlBase* material, int slot) {
    // -1 stands for the active sample slot.
    if (slot < 0) slot = activeSlot_;
    // The range is tested after the substitution, so it covers activeSlot_ too. A slot past the
    // end is ignored.
    if (slot >= 0 && slot < MTL_EDITOR_SLOTS) editorSlots_->ReplaceReference(slot, material);
}

INode* Interface::GetINodeByName(const TCHAR* name) {
    if (!name) return nullptr;
    std::string wanted = name;
    // The comparison is exact, including case. When several nodes share the name, the first in
    // depth-first order wins.
    return FindDepthFirst(root_.get(), [&wanted](INode* node) { return wanted == node->GetName(); });
}

bool Interface::NameInUse(const std::string& name) { return GetINodeByName(name.c_str()) != nullptr; }

std::string Interface::NextFreeName(const std::string& base) {
    // One walk gathers what follows the base in every name, so a scene of many like-named nodes
    // grows in time linear per node.
    std::unordered_set<std::string> suffixes;
    FindDepthFirst(root_.get(), [&](INode* node) {
        const char* name = node->GetName();
        // With base "Box", the names "Box01" and "Box03" leave "01" and "03" in the set, and the
        // loop below returns "Box02". A name such as "Box1" leaves "1", which does not block "01".
        if (std::strncmp(name, base.c_str(), base.size()) == 0) suffixes.insert(name + base.size());
        return false;
    });
    // The set is finite, so some number is free and the loop ends. Numbers from 100 on simply grow
    // wider than two digits.
    for (int number = 1;; ++number) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%02d", number);
        if (!suffixes.count(suffix)) return base + suffix;
    }
}

void Interface::AssignNewName(MtlBase* m) {
    if (m) m->SetName(TSTR("Map #" + std::to_string(nextMapNumber_++)));
}

INode* Interface::CreateObjectNode(Object* object) {
    TSTR base;
    if (object) object->InitNodeName(base);
    return CreateObjectNode(object, NextFreeName(base.str()).c_str());
}

INode* Interface::CreateObjectNode(Object* object, const TCHAR* name) {
    INode* node = new INode(name);
    // The node is in the tree and has its object before the notification goes out, so listeners
    // find it complete.
    root_->AttachChild(node, FALSE);
    if (object) node->SetObjectRef(object);
    BroadcastNotification(NOTIFY_SCENE_ADDED_NODE, node);
    return node;
}

void Interface::DeleteNode(INode* node, BOOL redraw, BOOL) {
    if (!node || node == root_.get()) return;
    // Sent first, while the node still has its parent, children and object for listeners to look
    // at.
    BroadcastNotification(NOTIFY_SCENE_PRE_DELETED_NODE, node);
    INode* parent = node->GetParentNode() ? node->GetParentNode() : root_.get();
    // A child keeps its world place when that costs no key; an animated child keeps its animation.
    while (node->NumberOfChildren() > 0) {
        INode* child = node->GetChildNode(0);
        parent->AttachChild(child, !HasTransformKeys(child));
    }
    bool wasSelected = IsNodeSelected(node);
    // The selection holds raw pointers, so the node leaves it before DeleteMe. The answer is saved
    // above because the node can't be looked up afterwards, and the notification waits until the
    // node is gone.
    selection_.erase(std::remove(selection_.begin(), selection_.end(), node), selection_.end());
    node->DeleteMe();
    if (wasSelected) SelectionChanged();
    if (redraw) RedrawViews(time_);
}

std::vector<INode*> Interface::CloneNodes(const std::vector<INode*>& nodes) {
    std::vector<INode*> sources, clones;
    RemapDir& remap = NewDefaultRemapDir();
    // Every clone node exists before anything is cloned, so references to cloned nodes map to the clones.
    for (INode* source : nodes) {
        // Null entries and the root are skipped, so the result can be shorter than the input and
        // need not match it index by index.
        if (!source || source->IsRootNode()) continue;
        // A clone takes the source's name without its number, then the next free number.
        std::string base = source->GetName();
        while (!base.empty() && base.back() >= '0' && base.back() <= '9') base.pop_back();
        // A source named "Box07" gives the base "Box". The clone is attached at once because
        // NextFreeName reads the tree, and the next turn has to see this name as taken. It goes
        // under the source's own parent, even if that parent is being cloned too.
        INode* clone = new INode(NextFreeName(base));
        (source->GetParentNode() ? source->GetParentNode() : root_.get())->AttachChild(clone, FALSE);
        remap.AddEntry(source, clone);
        sources.push_back(source);
        clones.push_back(clone);
    }
    for (std::size_t i = 0; i < sources.size(); ++i) {
        INode* source = sources[i];
        INode* clone = clones[i];
        clone->SetTMController(static_cast<Control*>(remap.CloneRef(source->GetTMController())));
        clone->SetObjectRef(static_cast<Object*>(remap.CloneRef(source->GetObjectRef())));
        // The material is shared with the source, whereas the controller and object above go
        // through the remap directory.
        if (source->GetMtl()) clone->ReplaceReference(NODE_MTL_REF, source->GetMtl());
        clone->Hide(source->IsHidden());
        clone->SetWireColor(source->GetWireColor());
        clone->SetObjOffsetPos(source->GetObjOffsetPos());
        clone->SetObjOffsetRot(source->GetObjOffsetRot());
        clone->SetObjOffsetScale(source->GetObjOffsetScale());
    }
    remap.DeleteThis();
    // Listeners hear two changes: one with the selection empty, then one with the clones selected.
    selection_.clear();
    SelectionChanged();
    selection_ = clones;
    SelectionChanged();
    // Two loops, so all the clones have been announced as added before the first is announced as
    // cloned.
    for (INode* clone : clones) BroadcastNotification(NOTIFY_SCENE_ADDED_NODE, clone);
    for (INode* clone : clones) BroadcastNotification(NOTIFY_NODE_CLONED, clone);
    return clones;
}

void Interface::NewScene(int flag) {
    // Listeners get a pointer to this copy, so nothing written through it can change the test on
    // flag below.
    int keep = flag;
    BroadcastNotification(NOTIFY_SYSTEM_PRE_NEW, &keep);
    // Flag 1 keeps nothing; the other flags keep the objects (their animation is the host's
    // business, which the stand-in does not model).
    if (flag == 1) ClearScene();
    BroadcastNotification(NOTIFY_SYSTEM_POST_NEW, &keep);
}

void Interface::ResetScene() {
    BroadcastNotification(NOTIFY_SYSTEM_PRE_RESET);
    ClearScene();
    time_ = 0;
    // At the SDK's 4800 ticks a second, 160 ticks make one frame at 30 frames a second, so the
    // range runs from frame 0 to frame 100.
    animRange_ = Interval(0, 100 * 160);
    SetFrameRate(30);
    SetSystemUnit(UNITS_INCHES, 1.0);
    SetUnitDisplayInfo(DispInfo());
    background_ = ambient_ = Point3();
    BroadcastNotification(NOTIFY_SYSTEM_POST_RESET);
}

INode* Interface::GetSelNode(int i) const { return i >= 0 && i < GetSelNodeCount() ? selection_[i] : nullptr; }

bool Interface::IsNodeSelected(const INode* node) const {
    return std::find(selection_.begin(), selection_.end(), node) != selection_.end();
}

void Interface::SelectNode(INode* node, int clearSel) {
    if (!node) return;
    bool changed = false;
    // Selecting the node that is already the whole selection changes nothing and sends nothing.
    // Otherwise clearing and adding are reported together by the one call at the end.
    if (clearSel && !(selection_.size() == 1 && selection_[0] == node)) {
        changed = !selection_.empty();
        selection_.clear();
    }
    if (!IsNodeSelected(node)) {
        selection_.push_back(node);
        changed = true;
    }
    if (changed) SelectionChanged();
}

void Interface::DeSelectNode(INode* node) {
    auto found = std::find(selection_.begin(), selection_.end(), node);
    // Deselecting a node that isn't selected sends no notification.
    if (found == selection_.end()) return;
    selection_.erase(found);
    SelectionChanged();
}

void Interface::ClearNodeSelection(BOOL redraw) {
    if (!selection_.empty()) {
        selection_.clear();
        SelectionChanged();
    }
    if (redraw) RedrawViews(time_);
}

void Interface::SelectionChanged() { BroadcastNotification(NOTIFY_SELECTIONSET_CHANGED); }

void Interface::RedrawViews(TimeValue t, DWORD flag) {
    MaxSdk::Recorder().redraws.push_back({t, flag});
    // The list is built once and drawn into each viewport, after that viewport's earlier drawing
    // is cleared.
    const std::vector<INode*> nodes = MaxSdk::DisplayedNodes(GetRootNode());
    for (const std::unique_ptr<ViewExp>& view : viewports_) {
        view->getGW()->ClearDrawing();
        // The object is used without a null test, so each node that DisplayedNodes lists must have
        // one.
        for (INode* node : nodes) node->GetObjectRef()->Display(t, node, view.get(), 0);
    }
}

HFONT Interface::GetAppHFont() const { return MaxSdk::AppFont(); }

const TCHAR* Interface::GetDir(int which) {
    std::string folder = MaxSdk::GetHostDirectory(which);
    if (folder.empty()) return nullptr;
    // The text is kept in a member because the returned pointer has to outlive the local string.
    // Another GetDir for the same folder can invalidate that pointer.
    directories_[which] = folder;
    return directories_[which].c_str();
}

void Interface::SetDir(int which, const TCHAR* folder) { MaxSdk::SetHostDirectory(which, folder ? folder : ""); }

void Interface::GetUnitDisplayInfo(DispInfo* info) const {
    if (info) *info = display_;
}

void Interface::SetUnitDisplayInfo(const DispInfo& info) {
    display_ = info;
    // The caller's name is copied, with null becoming empty, and display_ is pointed at the copy.
    // The caller's buffer may then go away. A name handed out by GetUnitDisplayInfo points into
    // this string and lasts until the next change.
    customName_ = info.customName ? info.customName : "";
    display_.customName = customName_.c_str();
}

double Interface::GetMasterScale(int type) const {
    // How many units of the given type make one system unit. With a system unit of 1 foot, asking
    // for inches gives 1 * 12 / 1 = 12.
    return systemUnitSize_ * InchesPerUnit(systemUnitType_) / InchesPerUnit(type);
}

void Interface::SetSystemUnit(int type, double size) {
    // Written as a negation so that a NaN size is refused as well. A bad type or size leaves the
    // old unit in place.
    if (type < UNITS_INCHES || type > UNITS_KILOMETERS || !(size > 0.0)) return;
    systemUnitType_ = type;
    systemUnitSize_ = size;
}

void Interface::GetSystemUnitInfo(int* type, float* size) const {
    if (type) *type = systemUnitType_;
    if (size) *size = static_cast<float>(systemUnitSize_);
}

Atmospheric* Interface::GetAtmospheric(int i) const {
    return i >= 0 && i < NumAtmospheric() ? atmospherics_[i].get() : nullptr;
}

void Interface::AddAtmosphere(Atmospheric* atmospheric) {
    // Takes ownership: the object lives until ClearScene empties the list or the host goes away.
    if (atmospheric) atmospherics_.emplace_back(atmospheric);
}

int Interface::FindProperty(int propertySet, const PROPSPEC* property) const {
    if (propertySet != PROPSET_SUMMARYINFO || !property) return -1;
    for (std::size_t i = 0; i < summary_.size(); ++i)
        if (summary_[i]->propid == property->propid) return static_cast<int>(i);
    return -1;
}

const PROPVARIANT* Interface::GetPropertyVariant(int propertySet, int index) const {
    if (propertySet != PROPSET_SUMMARYINFO || index < 0 || index >= static_cast<int>(summary_.size())) return nullptr;
    return &summary_[index]->variant;
}

void Interface::SetSummaryText(ULONG propid, const std::string& text) {
    PROPSPEC property;
    property.propid = propid;
    int index = FindProperty(PROPSET_SUMMARYINFO, &property);
    if (index < 0) {
        // Entries are allocated one by one, so growing the list moves pointers and not entries.
        // The variant points into its own entry's text, and a short text can be stored inside the
        // string object, so moving an entry would leave that pointer dangling.
        summary_.push_back(std::make_unique<SummaryEntry>());
        index = static_cast<int>(summary_.size()) - 1;
    }
    SummaryEntry& entry = *summary_[index];
    entry.propid = propid;
    entry.text = text;
    entry.variant.vt = VT_LPSTR;
    // Set again after each assignment, since the new text may have moved to another buffer.
    entry.variant.pszVal = &entry.text[0];
}

void Interface::ClearScene() {
    bool hadSelection = !selection_.empty();
    // Emptied before the nodes are deleted, so the selection doesn't hold pointers to dead nodes.
    // The notification comes last, when listeners find the scene already empty.
    selection_.clear();
    while (root_->NumberOfChildren() > 0) {
        INode* child = root_->GetChildNode(0);
        // Taking the child off the root is what brings the loop to its end.
        root_->RemoveChild(child);
        child->DeleteMe();
    }
    atmospherics_.clear();
    summary_.clear();
    // This empties the slots but keeps the slot holder, so materials can be put in the editor
    // again.
    editorSlots_->DeleteAllRefsFromMe();
    materialLibrary_.Clear();
    activated_.clear();
    if (hadSelection) SelectionChanged();
}

namespace {

Mtl* FindMaterialNamed(Mtl* material, const TSTR& name) {
    if (!material) return nullptr;
    // A material is tested before its sub-materials, so the outermost match on a branch wins.
    // Empty sub-material slots come in as null and are skipped.
    if (material->GetName() == name) return material;
    for (int i = 0; i < material->NumSubMtls(); ++i)
        if (Mtl* found = FindMaterialNamed(material->GetSubMtl(i), name)) return found;
    return nullptr;
}

}  // namespace

int MtlBaseLib::Add(MtlBase* item) {
    auto found = std::find(items_.begin(), items_.end(), item);
    // A duplicate returns the index it already has, so a material used by many nodes is listed
    // once.
    if (found != items_.end()) return static_cast<int>(found - items_.begin());
    items_.push_back(item);
    return Count() - 1;
}

void MtlBaseLib::Remove(MtlBase* item) { items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end()); }

MtlBaseLib& Interface::GetSceneMtls() {
    // The list is rebuilt in the same member on each call, so a reference from an earlier call
    // shows the new contents. It holds the materials set on nodes, without their sub-materials.
    sceneMaterials_.Clear();
    FindDepthFirst(GetRootNode(), [this](INode* node) {
        if (node->GetMtl()) sceneMaterials_.Add(node->GetMtl());
        return false;
    });
    return sceneMaterials_;
}

Mtl* Interface7::FindMtlNameInScene(const TSTR& name) {
    Mtl* found = nullptr;
    // The node that FindDepthFirst returns is dropped; the material comes out through found, which
    // the match function sets as it goes.
    FindDepthFirst(GetRootNode(), [&](INode* node) { return (found = FindMaterialNamed(node->GetMtl(), name)) != nullptr; });
    return found;
}

ViewExp* Interface7::getViewport(int i) const {
    return i >= 0 && i < getNumViewports() ? viewports_[i].get() : nullptr;
}

void Interface7::SetViewportDrivers(const std::vector<std::string>& drivers) {
    // Destroys the old viewports, so pointers obtained from getViewport end here. The new ones
    // keep a fresh ViewExp's view instead of the four-view layout.
    viewports_.clear();
    for (const std::string& driver : drivers) {
        viewports_.emplace_back(new ViewExp());
        viewports_.back()->getGW()->SetDriverString(driver);
    }
}

Interface* GetCOREInterface() { return GetCOREInterface7(); }

Interface7* GetCOREInterface7() {
    // Created on the first call and shared by both accessors.
    static Interface7 host;
    return &host;
}

BOOL Interface::ProgressStart(const TCHAR* title, BOOL, DWORD (*fn)(void*), void* arg) {
    MaxSdk::HostProgressLine().Start(title ? title : "");
    // Called once, before ProgressStart returns, and its result is ignored.
    if (fn) fn(arg);
    return TRUE;
}

void Interface::ProgressUpdate(int percent, BOOL, const TCHAR* text) {
    MaxSdk::HostProgressLine().Update(percent, text ? text : "");
}

void Interface::ProgressEnd() { MaxSdk::HostProgressLine().End(); }

LogSys* Interface::Log() {
    static LogSys log;
    return &log;
}
