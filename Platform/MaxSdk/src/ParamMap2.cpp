/*
 * Builds rollup pages whose dialog controls show and edit the parameters of a block. OpenMap
 * checks the template against the parameter definitions, builds the dialog, binds its controls and
 * registers the map; CloseMap undoes this. A message reaches Deliver, which counts nesting, then
 * Handle, which stores the control's value, calls the user procedure and finally runs a button's
 * default action. Values go back to the controls through Show, from the block to the dialog. As
 * the procedure may close the map in the middle of a message, deletion waits until the outermost
 * Deliver ends.
 */
#include "MaxSdk/ParamMap2.h"

#include <algorithm>
#include <map>

#include "MaxSdk/CommonControls.h"
#include "MaxSdk/CustomControls.h"
#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/MaterialEditor.h"
#include "MaxSdk/Mtl.h"
#include "MaxSdk/Object.h"
#include "MaxSdk/PickMode.h"
#include "MaxSdk/StringTable.h"

namespace {

// Which window classes may stand for each control kind, and how many ids one element takes (0: the
// whole id list is one control group).
struct ControlKind {
    const char* name;
    int idsPerElement;
    // Holds one list of allowed classes per position in an element; the last list also serves the
    // positions after it.
    std::vector<std::vector<std::string>> classes;
};

const std::map<int, ControlKind>& ControlKinds() {
    static const std::map<int, ControlKind> kinds = {
        {TYPE_SPINNER, {"spinner", 2, {{"CustEdit", "EDIT"}, {"SpinnerControl"}}}},
        {TYPE_RADIO, {"radio button", 0, {{"BUTTON"}}}},
        {TYPE_SINGLECHEKBOX, {"check box", 1, {{"BUTTON"}}}},
        {TYPE_CHECKBUTTON, {"check button", 1, {{"CustButton"}}}},
        {TYPE_COLORSWATCH, {"colour swatch", 1, {{"ColorSwatch"}}}},
        {TYPE_EDITBOX, {"edit box", 1, {{"CustEdit", "EDIT"}}}},
        {TYPE_TEXMAPBUTTON, {"map button", 1, {{"CustButton", "BUTTON"}}}},
        {TYPE_MTLBUTTON, {"material button", 1, {{"CustButton", "BUTTON"}}}},
        {TYPE_BITMAPBUTTON, {"bitmap button", 1, {{"CustButton", "BUTTON"}}}},
        {TYPE_PICKNODEBUTTON, {"node pick button", 1, {{"CustButton", "BUTTON"}}}},
        {TYPE_NODELISTBOX, {"node list box", 0, {{"LISTBOX"}, {"CustButton", "BUTTON"}}}},
    };
    return kinds;
}

bool IsIntegerType(ParamType2 type) {
    ParamType2 element = ElementType(type);
    return element == TYPE_INT || element == TYPE_BOOL || element == TYPE_TIMEVALUE;
}

// Ids of one element of a parameter's controls.
std::vector<std::vector<int>> ElementIds(const ParamDef& def, const ControlKind& kind) {
    // Cuts the flat id list into groups: for a spinner, ids 10, 11, 12, 13 give {10, 11} for row 0
    // and {12, 13} for row 1. An incomplete group at the end is left out.
    std::vector<std::vector<int>> elements;
    if (kind.idsPerElement == 0) return {def.ui_ids};
    for (std::size_t k = 0; k + kind.idsPerElement <= def.ui_ids.size(); k += kind.idsPerElement)
        elements.emplace_back(def.ui_ids.begin() + k, def.ui_ids.begin() + k + kind.idsPerElement);
    return elements;
}

const std::string& ClassOfItem(const DialogTemplate& dialog, int id) {
    // The result is a reference, so the empty answer needs an object that outlives the call.
    static const std::string none;
    for (const DialogItemTemplate& item : dialog.items)
        if (item.id == id) return item.className;
    return none;
}

// A null target fails both casts and so reads "None", like a target of another kind.
std::string NameOf(ReferenceTarget* target) {
    if (auto* material = dynamic_cast<MtlBase*>(target)) return material->GetName().str();
    if (auto* node = dynamic_cast<INode*>(target)) return node->GetName();
    return "None";
}

// A node button's pick mode: nodes the parameter's class filters allow.
class NodePickMode : public PickModeCallback, public PickNodeCallback {
public:
    NodePickMode(IParamMap2& map, const ParamDef& def, int tabIndex, bool append)
        : map_(map), def_(def), tabIndex_(tabIndex), append_(append) {}

    BOOL HitTest(Interface* ip, HWND window, ViewExp*, IPoint2 point, int) override {
        return ip->PickNode(window, point, this) != nullptr;
    }
    BOOL Pick(Interface*, ViewExp* view) override {
        INode* node = view ? view->GetClosestHit() : nullptr;
        // The closest hit is filtered once more, since the view's hit need not come from the
        // filtered PickNode call.
        if (!node || !Filter(node)) return FALSE;
        map_.NodePicked(def_.ID, tabIndex_, append_, node);
        return TRUE;
    }
    PickNodeCallback* GetFilter() override { return this; }
    BOOL Filter(INode* node) override {
        Object* object = node->GetObjectRef();
        // A zero super class or a default Class_ID sets no limit. Once either limit is set, a node
        // without an object is refused.
        if (def_.sclass_ID && (!object || object->SuperClassID() != def_.sclass_ID)) return FALSE;
        if (def_.class_ID != Class_ID() && (!object || object->ClassID() != def_.class_ID)) return FALSE;
        return TRUE;
    }

private:
    // The mode borrows the map and the definition, so it must end before the map goes; Close sees
    // to that.
    IParamMap2& map_;
    const ParamDef& def_;
    int tabIndex_;
    bool append_;
};

// Holds the maps that may still be closed through CloseMap, and the reason the latest attempt to
// open one failed. The maps are not freed through this list: Release does that.
struct ParamMapRegistry {
    std::vector<IParamMap2*> open;
    std::string lastError;
};

ParamMapRegistry& Registry() {
    static ParamMapRegistry registry;
    return registry;
}

}  // namespace

// The window is created without WS_VISIBLE and serves as the parent of the page dialogs.
IRollupWindow::IRollupWindow()
    : window_(CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 216, 600, nullptr, 0, nullptr, nullptr)) {}

IRollupWindow::~IRollupWindow() { DestroyWindow(window_); }

HWND IRollupWindow::GetPanelDlg(int index) const {
    return index >= 0 && index < GetNumPanels() ? pages_[index].dialog : nullptr;
}

int IRollupWindow::GetPanelIndex(HWND page) const {
    for (int k = 0; k < GetNumPanels(); ++k)
        if (pages_[k].dialog == page) return k;
    return -1;
}

std::string IRollupWindow::GetPanelTitle(int index) const {
    return index >= 0 && index < GetNumPanels() ? pages_[index].title : std::string();
}

void IRollupWindow::SetPageDlgHeight(HWND page, int height) {
    RECT rect;
    // Only pages of this rollup are resized, and the width is taken from the window so that the
    // height alone changes.
    if (GetPanelIndex(page) < 0 || height < 0 || !GetWindowRect(page, &rect)) return;
    SetWindowPos(page, nullptr, 0, 0, rect.right - rect.left, height, SWP_NOMOVE | SWP_NOZORDER);
}

int IRollupWindow::GetPageDlgHeight(HWND page) const {
    RECT rect;
    return GetPanelIndex(page) >= 0 && GetWindowRect(page, &rect) ? rect.bottom - rect.top : 0;
}

BOOL IRollupWindow::IsPanelOpen(int index) const { return index >= 0 && index < GetNumPanels() && pages_[index].open; }

void IRollupWindow::SetPanelOpen(int index, BOOL open) {
    if (index >= 0 && index < GetNumPanels()) pages_[index].open = open != FALSE;
}

void IRollupWindow::AppendPage(HWND page, const std::string& title, bool open) { pages_.push_back({page, title, open}); }

// Forgets the page without destroying its window, which remains the caller's task; an unknown page
// changes nothing.
void IRollupWindow::RemovePage(HWND page) {
    pages_.erase(std::remove_if(pages_.begin(), pages_.end(), [page](const Page& p) { return p.dialog == page; }),
                 pages_.end());
}

// Only stores its arguments: the map has no dialog or bindings until Build has succeeded.
IParamMap2::IParamMap2(MapID id, IParamBlock2* block, IRollupWindow* rollups, ParamMap2UserDlgProc* proc,
                       TimeValue time)
    : id_(id), block_(block), rollups_(rollups), proc_(proc), time_(time) {}

IParamMap2::~IParamMap2() { Close(); }

// Checks every control this map needs before it creates a window, so a template that does not fit
// leaves nothing to undo. On failure error tells which control or parameter was at fault.
bool IParamMap2::Build(HINSTANCE instance, int templateId, const std::string& title, std::string& error) {
    const DialogTemplate* dialog = MaxSdk::FindDialogTemplate(instance, templateId);
    if (!dialog) {
        error = "Dialog template " + std::to_string(templateId) + " does not exist.";
        return false;
    }
    std::vector<std::pair<const ParamDef*, std::vector<std::vector<int>>>> wanted;
    for (const ParamDef& def : block_->GetDesc()->paramdefs) {
        // One block may serve several maps, so only parameters assigned to this map's id and given
        // a control take part.
        if (def.ui_map != id_ || def.ui_control == 0) continue;
        auto kind = ControlKinds().find(def.ui_control);
        std::string where = "Dialog template " + std::to_string(templateId) + ", parameter " +
                            std::to_string(def.ID) + " (" + (def.int_name ? def.int_name : "") + ")";
        if (kind == ControlKinds().end()) {
            error = where + ": unknown control kind " + std::to_string(def.ui_control) + ".";
            return false;
        }
        auto elements = ElementIds(def, kind->second);
        for (const auto& ids : elements)
            for (std::size_t k = 0; k < ids.size(); ++k) {
                // Positions past the last list reuse it: in a node list box, position 0 must be a
                // LISTBOX and positions 1, 2 and 3 all use the second list, a button. A radio
                // group has one list for all its buttons.
                const auto& fit = kind->second.classes[std::min(k, kind->second.classes.size() - 1)];
                const std::string& found = ClassOfItem(*dialog, ids[k]);
                // A node list box may leave out its buttons (id 0).
                if (def.ui_control == TYPE_NODELISTBOX && k > 0 && ids[k] == 0) continue;
                if (found.empty()) {
                    error = where + ": control " + std::to_string(ids[k]) + " is missing.";
                    return false;
                }
                if (std::find(fit.begin(), fit.end(), found) == fit.end()) {
                    error = where + ": control " + std::to_string(ids[k]) + " is a \"" + found + "\", unfit for a " +
                            kind->second.name + ".";
                    return false;
                }
            }
        wanted.emplace_back(&def, elements);
    }
    dialog_ = MaxSdk::BuildDialog(*dialog, rollups_->GetHWnd(), nullptr);
    if (!dialog_) {
        error = "Dialog template " + std::to_string(templateId) + " could not be built.";
        return false;
    }
    for (auto& [def, elements] : wanted)
        for (std::size_t element = 0; element < elements.size(); ++element) {
            Binding binding{def, static_cast<int>(element), {}};
            // An id of 0 becomes a null entry rather than being skipped, so the later controls
            // keep the positions that DefaultAction tests.
            for (int id : elements[element]) binding.controls.push_back(id ? GetDlgItem(dialog_, id) : nullptr);
            bindings_.push_back(binding);
        }
    // Runs parallel to bindings_: Show finds a binding's range by its offset in that vector, so
    // the two must keep the same order and length.
    ranges_.assign(bindings_.size(), {0.0f, 0.0f});
    for (std::size_t k = 0; k < bindings_.size(); ++k) {
        const ParamDef& def = *bindings_[k].def;
        // Without a declared range the limits are wide enough not to hold the spinner back.
        ranges_[k] = def.has_range ? std::make_pair(def.range_low, def.range_high) : std::make_pair(-1e30f, 1e30f);
    }
    // From here on the dialog's messages reach this map. The hook captures the bare pointer, so
    // the dialog must be destroyed before the map is freed, as the destructor does through Close.
    MaxSdk::RecordOf(dialog_)->before = [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        Deliver(window, message, wParam, lParam);
    };
    // The controls are filled before WM_INITDIALOG, so the user procedure starts from the block's
    // values and can then change what is shown.
    ShowAll();
    rollups_->AppendPage(dialog_, title, true);
    SendMessage(dialog_, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(this));
    // The procedure may have closed the dialog during WM_INITDIALOG, and Build then reports
    // failure.
    return IsWindow(dialog_);
}

void IParamMap2::Close() {
    // A rollup closed while its node button picks ends the pick mode first.
    if (picking_ && GetCOREInterface()->GetCurPickMode() == picking_.get()) GetCOREInterface()->ClearPickMode();
    HWND dialog = dialog_;
    if (!dialog) return;
    // Cleared before the window goes: Handle takes a null dialog_ as the sign of closing, and a
    // second Close returns early.
    dialog_ = nullptr;
    rollups_->RemovePage(dialog);
    // The procedure hears WM_DESTROY with the map still whole.
    DestroyWindow(dialog);
}

// At depth 0 the WM_DESTROY that Close causes takes depth_ to 1 and back to 0; the flag is not yet
// set, so Deliver leaves the delete to this method. Called from within a message, depth_ is still
// 1 or more after Close, and the outermost Deliver frees the map. Setting the flag before Close
// would break the first case.
void IParamMap2::Release() {
    Close();
    if (depth_ == 0)
        delete this;
    else
        deleteWhenIdle_ = true;
}

void IParamMap2::ShowAll() {
    for (const Binding& binding : bindings_) Show(binding);
}

void IParamMap2::Invalidate() { ShowAll(); }

void IParamMap2::Invalidate(ParamID id, int tabIndex) {
    // A negative tabIndex means every row of the parameter.
    for (const Binding& binding : bindings_)
        if (binding.def->ID == id && (tabIndex < 0 || binding.tabIndex == tabIndex)) Show(binding);
}

// Changes only the limits of the spinners and shows them again; the block's value is not written
// here. The ends may be given in either order.
void IParamMap2::SetRange(ParamID id, float low, float high, int tabIndex) {
    for (std::size_t k = 0; k < bindings_.size(); ++k)
        if (bindings_[k].def->ID == id && (tabIndex < 0 || bindings_[k].tabIndex == tabIndex)) {
            ranges_[k] = {std::min(low, high), std::max(low, high)};
            Show(bindings_[k]);
        }
}

void IParamMap2::SetParamBlock(IParamBlock2* block) {
    // The bindings point into the definitions of the present descriptor, so only a block that
    // shares it can take the place of the old one.
    if (!block || block->GetDesc() != block_->GetDesc()) return;
    block_ = block;
    ShowAll();
}

void IParamMap2::Enable(ParamID id, BOOL enable, int tabIndex) {
    for (const Binding& binding : bindings_)
        if (binding.def->ID == id && (tabIndex < 0 || binding.tabIndex == tabIndex))
            for (HWND control : binding.controls)
                if (control) EnableWindow(control, enable);
}

// Copies the block's value into the controls. The binding must be an element of bindings_ and not
// a copy, because the spinner case finds its range from the address.
void IParamMap2::Show(const Binding& binding) {
    const ParamDef& def = *binding.def;
    ParamID id = def.ID;
    int tab = binding.tabIndex;
    // A row the table does not have yet has no value to show, so its controls keep what they
    // display. A node list box is exempt, as it shows the whole table.
    if (IsTabType(def.type) && def.ui_control != TYPE_NODELISTBOX && tab >= block_->Count(id)) return;
    HWND control = binding.controls.front();
    switch (def.ui_control) {
    case TYPE_SPINNER: {
        // Position 1 is the spinner and position 0 its edit field, in the order of the control
        // kind's class lists.
        ISpinnerControl spinner(binding.controls[1]);
        // A declared edit type wins; otherwise the parameter's own type decides between whole
        // numbers and floats.
        auto type = def.ui_edit_type ? EditSpinnerType(def.ui_edit_type) : IsIntegerType(def.type) ? EDITTYPE_INT : EDITTYPE_FLOAT;
        const auto& range = ranges_[&binding - bindings_.data()];
        // The last argument asks for no notification; without that, showing a value could come
        // back as a change and be stored again.
        spinner.SetLimits(range.first, range.second, FALSE);
        if (def.ui_scale > 0.0f) spinner.SetScale(def.ui_scale);
        if (def.ui_precision >= 0) spinner.SetPrecision(def.ui_precision);
        if (IsIntegerType(def.type))
            spinner.SetValue(block_->GetInt(id, time_, tab), FALSE);
        else
            spinner.SetValue(block_->GetFloat(id, time_, tab), FALSE);
        spinner.LinkToEdit(control, type);
        break;
    }
    case TYPE_SINGLECHEKBOX:
        SendMessage(control, BM_SETCHECK, block_->GetInt(id, time_, tab) ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
    case TYPE_CHECKBUTTON: {
        ICustButton button(control);
        button.SetType(CBT_CHECK);
        button.SetCheck(block_->GetInt(id, time_, tab) != 0);
        break;
    }
    case TYPE_RADIO: {
        // The stored value is the position of the chosen button: 2 checks the third. A value
        // outside the group leaves them all unchecked.
        int chosen = block_->GetInt(id, time_, tab);
        for (std::size_t k = 0; k < binding.controls.size(); ++k)
            SendMessage(binding.controls[k], BM_SETCHECK, static_cast<int>(k) == chosen ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
    }
    case TYPE_COLORSWATCH:
        IColorSwatch(control).SetColor(block_->GetColor(id, time_, tab), FALSE);
        break;
    case TYPE_EDITBOX: {
        const TCHAR* text = block_->GetStr(id, time_, tab);
        SetWindowText(control, text ? text : "");
        break;
    }
    case TYPE_TEXMAPBUTTON:
    case TYPE_MTLBUTTON:
    case TYPE_PICKNODEBUTTON:
        SetWindowText(control, NameOf(block_->GetReferenceTarget(id, time_, tab)).c_str());
        break;
    case TYPE_BITMAPBUTTON: {
        PBBitmap* bitmap = block_->GetBitmap(id, time_, tab);
        SetWindowText(control, bitmap ? bitmap->bi.Name() : "None");
        break;
    }
    case TYPE_NODELISTBOX:
        // The list is rebuilt in table order, so an entry's index is also its row; DefaultAction
        // relies on this to replace or delete the selected node.
        SendMessage(control, LB_RESETCONTENT, 0, 0);
        for (int k = 0; k < block_->Count(id); ++k)
            SendMessage(control, LB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(NameOf(block_->GetReferenceTarget(id, time_, k)).c_str()));
        break;
    default: break;
    }
}

const IParamMap2::Binding* IParamMap2::BindingOf(HWND control) const {
    // Buttons left out of a node list box are null entries, so a null window would otherwise match
    // that binding.
    if (!control) return nullptr;
    for (const Binding& binding : bindings_)
        if (std::find(binding.controls.begin(), binding.controls.end(), control) != binding.controls.end())
            return &binding;
    return nullptr;
}

// Takes the value from a control that has just changed. Map, material, bitmap and node buttons
// carry no value of their own and fall through; DefaultAction deals with their clicks.
void IParamMap2::Store(const Binding& binding, HWND from, UINT message, WPARAM wParam) {
    const ParamDef& def = *binding.def;
    ParamID id = def.ID;
    int tab = binding.tabIndex;
    bool clicked = message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED;
    switch (def.ui_control) {
    case TYPE_SPINNER:
        // Only the spinner's own messages count; what comes from the linked edit field is ignored
        // here.
        if (from != binding.controls[1] || (message != CC_SPINNER_CHANGE && message != CC_SPINNER_BUTTONUP)) return;
        if (IsIntegerType(def.type))
            block_->SetValue(id, time_, ISpinnerControl(from).GetIVal(), tab);
        else
            block_->SetValue(id, time_, ISpinnerControl(from).GetFVal(), tab);
        break;
    case TYPE_SINGLECHEKBOX:
        if (clicked) block_->SetValue(id, time_, static_cast<int>(SendMessage(from, BM_GETCHECK, 0, 0) == BST_CHECKED), tab);
        break;
    case TYPE_CHECKBUTTON:
        if (clicked) block_->SetValue(id, time_, static_cast<int>(ICustButton(from).IsChecked()), tab);
        break;
    case TYPE_RADIO:
        if (clicked) {
            // The clicked button's position in the group is the value, the reverse of what Show
            // does.
            auto at = std::find(binding.controls.begin(), binding.controls.end(), from) - binding.controls.begin();
            block_->SetValue(id, time_, static_cast<int>(at), tab);
        }
        break;
    case TYPE_COLORSWATCH:
        if (message == CC_COLOR_CHANGE || message == CC_COLOR_BUTTONUP)
            block_->SetValue(id, time_, IColorSwatch(from).GetAColor(), tab);
        break;
    case TYPE_EDITBOX:
        // Text is stored on Enter or when the field loses focus, not with each keystroke.
        if (message == WM_CUSTEDIT_ENTER || (message == WM_COMMAND && HIWORD(wParam) == EN_KILLFOCUS))
            block_->SetValue(id, time_, MaxSdk::RecordOf(from)->text.c_str(), tab);
        break;
    default: break;
    }
}

// A message can cause further messages, so calls nest and depth_ counts them. After delete this no
// member may be touched, which is why the test is the last statement.
void IParamMap2::Deliver(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    ++depth_;
    Handle(dialog, message, wParam, lParam);
    // A map closed inside one of its own messages is freed once that message is done.
    if (--depth_ == 0 && deleteWhenIdle_) delete this;
}

void IParamMap2::Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!dialog_) {
        // Closing: the procedure hears WM_DESTROY and nothing is stored any more.
        if (proc_) proc_->DlgProc(time_, this, dialog, message, wParam, lParam);
        return;
    }
    bool fromControl = message == WM_COMMAND || message == CC_SPINNER_CHANGE || message == CC_SPINNER_BUTTONUP ||
                       message == CC_COLOR_CHANGE || message == CC_COLOR_BUTTONUP || message == WM_CUSTEDIT_ENTER;
    // lParam is the sender's window only for these messages; in others it may hold something else
    // and must not be looked up as a control.
    HWND from = fromControl ? reinterpret_cast<HWND>(lParam) : nullptr;
    // Stored before the procedure is called, so the procedure already finds the new value in the
    // block.
    if (const Binding* binding = BindingOf(from)) Store(*binding, from, message, wParam);
    if (proc_ && IsWindow(dialog)) proc_->DlgProc(time_, this, dialog, message, wParam, lParam);
    // The procedure may have destroyed the dialog or released the map. The default action needs
    // both, so it is skipped then; the members can still be read because Deliver holds back the
    // delete.
    if (!IsWindow(dialog) || dialog_ != dialog || deleteWhenIdle_) return;
    if (const Binding* binding = BindingOf(from)) DefaultAction(*binding, from, message, wParam);
}

void IParamMap2::DefaultAction(const Binding& binding, HWND from, UINT message, WPARAM wParam) {
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return;
    const ParamDef& def = *binding.def;
    ParamID id = def.ID;
    int tab = binding.tabIndex;
    switch (def.ui_control) {
    case TYPE_TEXMAPBUTTON:
    case TYPE_MTLBUTTON: {
        // A button that already holds a map or material opens it for editing; the browser is
        // offered only while the slot is empty.
        if (auto* current = dynamic_cast<MtlBase*>(block_->GetReferenceTarget(id, time_, tab))) {
            MaxSdk::OpenMapFromRollup(rollups_, current);
            return;
        }
        BOOL isNew = FALSE, cancel = TRUE;
        MtlBase* chosen = GetCOREInterface()->DoMaterialBrowseDlg(dialog_, def.ui_control == TYPE_TEXMAPBUTTON ? BROWSE_MAPSONLY : BROWSE_MATSONLY,
                                                                  isNew, cancel);
        SClass_ID wantedClass = def.ui_control == TYPE_TEXMAPBUTTON ? TEXMAP_CLASS_ID : MATERIAL_CLASS_ID;
        // The browser's answer is checked again by super class, so a material cannot land in a map
        // slot or a map in a material slot.
        if (cancel || !chosen || chosen->SuperClassID() != wantedClass) return;
        block_->SetValue(id, time_, static_cast<ReferenceTarget*>(chosen), tab);
        Show(binding);
        return;
    }
    case TYPE_BITMAPBUTTON: {
        std::string path;
        // Leaving the file dialog without a choice keeps the present bitmap.
        if (!MaxSdk::ChooseBitmap(dialog_, path)) return;
        PBBitmap bitmap{BitmapInfo(path.c_str())};
        block_->SetValue(id, time_, &bitmap, tab);
        Show(binding);
        return;
    }
    case TYPE_PICKNODEBUTTON:
        StartPicking(binding, tab, false);
        return;
    case TYPE_NODELISTBOX: {
        HWND list = binding.controls[0];
        // LB_GETCURSEL returns -1 when nothing is selected, and replacing or deleting then does
        // nothing.
        int selected = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
        // Position 1 adds a node, position 2 replaces the selected one and position 3 deletes it.
        // These positions are read directly, so the parameter's ui_ids needs four entries, with 0
        // for a button left out.
        if (from == binding.controls[1]) StartPicking(binding, 0, true);
        if (from == binding.controls[2] && selected >= 0) StartPicking(binding, selected, false);
        if (from == binding.controls[3] && selected >= 0) {
            block_->Delete(id, selected, 1);
            Show(binding);
        }
        return;
    }
    default: return;
    }
}

// The interface gets a bare pointer while picking_ owns the mode, so the mode lives on after this
// call until another one replaces it or the map is freed.
void IParamMap2::StartPicking(const Binding& binding, int tabIndex, bool append) {
    auto mode = std::make_unique<NodePickMode>(*this, *binding.def, tabIndex, append);
    // The mode before (perhaps this map's own) ends before it is freed.
    GetCOREInterface()->SetPickMode(mode.get());
    picking_ = std::move(mode);
}

// Called by the pick mode once a node has passed its filter. Appending adds a row at the end and
// ignores tabIndex; otherwise the given row is overwritten. All controls of the parameter are then
// shown again, which also refreshes a list box.
void IParamMap2::NodePicked(ParamID id, int tabIndex, bool append, INode* node) {
    if (append) {
        block_->Append(id, 1, &node);
    } else {
        block_->SetValue(id, time_, static_cast<ReferenceTarget*>(node), tabIndex);
    }
    Invalidate(id);
}

namespace {

// Clears the last error first, so the text belongs to this attempt. The map is registered only
// after Build has succeeded; until then the unique_ptr frees it on failure.
IParamMap2* OpenMap(MapID id, IParamBlock2* block, IRollupWindow* rollups, HINSTANCE instance,
                    const TCHAR* templateName, const TCHAR* title, ParamMap2UserDlgProc* proc, TimeValue time) {
    ParamMapRegistry& registry = Registry();
    registry.lastError.clear();
    if (!block) {
        registry.lastError = "A parameter map needs a block.";
        return nullptr;
    }
    auto map = std::make_unique<IParamMap2>(id, block, rollups, proc, time);
    if (!map->Build(instance, MaxSdk::TemplateIdOf(templateName), title ? title : "", registry.lastError)) return nullptr;
    registry.open.push_back(map.get());
    return map.release();
}

void CloseMap(IParamMap2* map) {
    auto& open = Registry().open;
    auto found = std::find(open.begin(), open.end(), map);
    // The pointer is only compared, so closing a map twice, or passing null, does nothing.
    if (found == open.end()) return;
    // Taken off the list before Release, because Release can run the user procedure with
    // WM_DESTROY; if that calls for the same map to be closed, it is no longer found.
    open.erase(found);
    map->Release();
}

}  // namespace

IParamMap2* CreateCPParamMap2(MapID id, IParamBlock2* block, IObjParam* ip, HINSTANCE instance,
                              const TCHAR* templateName, const TCHAR* title, DWORD, ParamMap2UserDlgProc* proc, HWND,
                              int) {
    // Without an interface the map works at time 0. The flags, the window and the last argument
    // are not used.
    return OpenMap(id, block, &MaxSdk::CommandPanel(), instance, templateName, title, proc, ip ? ip->GetTime() : 0);
}

void DestroyCPParamMap2(IParamMap2* map) { CloseMap(map); }

IParamMap2* CreateMParamMap2(MapID id, IParamBlock2* block, IMtlParams* ip, HINSTANCE instance,
                             const TCHAR* templateName, const TCHAR* title, DWORD, ParamMap2UserDlgProc* proc, HWND,
                             int) {
    // The rollup window and the time both come from the editor, so a null one is refused before
    // OpenMap runs.
    if (!ip) {
        Registry().lastError = "A Material Editor map needs the editor.";
        return nullptr;
    }
    return OpenMap(id, block, ip->GetRollupWindow(), instance, templateName, title, proc, ip->GetTime());
}

void DestroyMParamMap2(IParamMap2* map) { CloseMap(map); }

namespace MaxSdk {

// One panel serves the whole process and is created on first use.
IRollupWindow& CommandPanel() {
    static IRollupWindow panel;
    return panel;
}

const std::string& LastParamMapError() { return Registry().lastError; }

// Returns a copy, so a caller can close maps while walking through it; a pointer to a map closed
// meanwhile must not be used again.
std::vector<IParamMap2*> OpenParamMaps() { return Registry().open; }

}  // namespace MaxSdk
