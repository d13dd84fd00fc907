/*
 * Models the material editor as a hidden-state window, a path of opened materials and one
 * parameter dialog. Show starts a new path, OpenChild and GoToParent lengthen and shorten it, and
 * each ends in Display, which reuses or replaces the dialog. Plugin dialogs can also open a
 * sub-material by sending a message to the window.
 */
#include "MaxSdk/MaterialEditor.h"

#include "MaxSdk/HostUserInterface.h"
#include "WindowClasses.h"

namespace MaxSdk {

namespace {

ClassDesc2* DescriptorOf(MtlBase* material) {
    return dynamic_cast<ClassDesc2*>(GetClassDirectory().FindClass(material->SuperClassID(), material->ClassID()));
}

}  // namespace

}  // namespace MaxSdk

ParamDlg* MtlBase::CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) {
    ClassDesc2* descriptor = MaxSdk::DescriptorOf(this);
    return descriptor ? descriptor->CreateParamDlgs(hwMtlEdit, imp, this) : nullptr;
}

namespace MaxSdk {

MaterialEditorModel::MaterialEditorModel()
    : window_(CreateWindowEx(0, "STATIC", "Material Editor", WS_POPUP, 0, 0, 400, 700, nullptr, 0, nullptr, nullptr)) {
    // WindowProc is static and finds its editor through the user data, which is set just after it;
    // until then it sees null.
    SetWindowLongPtr(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MaterialEditorModel::WindowProc));
    SetWindowLongPtr(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

MaterialEditorModel::~MaterialEditorModel() {
    // The dialog was created on this window, so it is deleted before the window is destroyed.
    Close();
    DestroyWindow(window_);
}

LRESULT MaterialEditorModel::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* editor = reinterpret_cast<MaterialEditorModel*>(GetWindowLongPtr(window, GWLP_USERDATA));
    if (message == MTLEDIT_OPEN_SUBMTL && editor) {
        // The sender must pass a MtlBase pointer, because the integer is cast back to exactly that
        // type. A map fails the cast to Mtl and opens nothing.
        auto* material = dynamic_cast<Mtl*>(reinterpret_cast<MtlBase*>(lParam));
        Mtl* sub = material ? material->GetSubMtl(static_cast<int>(wParam)) : nullptr;
        return sub && editor->OpenChild(sub);
    }
    return DefWindowProc(window, message, wParam, lParam);
}

bool MaterialEditorModel::Open() {
    Interface7* host = GetCOREInterface7();
    MtlBase* material = host->GetMtlSlot(host->GetActiveMtlSlot());
    return material && Show(material);
}

bool MaterialEditorModel::Show(MtlBase* material) {
    if (!material) return false;
    path_.clear();
    path_.push_back(material);
    return Display(material);
}

bool MaterialEditorModel::OpenChild(MtlBase* child) {
    // A child needs something above it, so this fails until Show has started a path.
    if (!child || path_.empty()) return false;
    path_.push_back(child);
    return Display(child);
}

bool MaterialEditorModel::GoToParent() {
    if (path_.size() < 2) return false;
    path_.pop_back();
    return Display(path_.back());
}

void MaterialEditorModel::Close() {
    if (dialog_) dialog_->DeleteThis();
    dialog_ = nullptr;
    path_.clear();
}

// Another object of the class shown re-points the dialog; another class replaces it.
bool MaterialEditorModel::Display(MtlBase* material) {
    if (dialog_ && shownClass_ == material->ClassID()) {
        dialog_->SetThing(material);
        return true;
    }
    if (dialog_) dialog_->DeleteThis();
    dialog_ = nullptr;
    // This can be null when the class has no descriptor. Display still returns true, and the next
    // call tries to create a dialog again.
    dialog_ = material->CreateParamDlg(window_, &params_);
    shownClass_ = material->ClassID();
    return true;
}

MaterialEditorModel& MaterialEditor() {
    static MaterialEditorModel editor;
    return editor;
}

void OpenMapFromRollup(IRollupWindow* rollups, MtlBase* map) {
    UserInterface().openedMaps.push_back(map);
    MaterialEditorModel& editor = MaterialEditor();
    // A map opened from some other rollup window is recorded but leaves the editor's path alone.
    if (rollups == editor.Params().GetRollupWindow()) editor.OpenChild(map);
}

}  // namespace MaxSdk
