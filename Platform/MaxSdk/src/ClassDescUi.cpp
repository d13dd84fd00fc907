/*
 * Opens, re-points and closes the parameter maps that show a class's blocks in the command panel
 * or the material editor. Both routes go through OpenMaps, which takes a callback that creates the
 * right kind of map. Command panel maps live in a session per class descriptor, so a following
 * object of the same class can reuse them, while material editor maps belong to an AutoMParamDlg.
 * The first failure of the latest opening is kept in one shared error text.
 */
#include <algorithm>
#include <map>
#include <memory>

#include "MaxSdk/ClassDesc.h"
#include "MaxSdk/MaterialEditor.h"
#include "MaxSdk/ParamMap2.h"
#include "MaxSdk/StringTable.h"

// The automatic user interface of a class's blocks: one rollup per declared map, in declaration order.
namespace {

// Looks the block up by ID first, then tries the declared reference slot, accepting what it finds
// there only if it was made from this very descriptor.
IParamBlock2* BlockOf(ReferenceMaker* owner, ParamBlockDesc2* desc) {
    if (!owner) return nullptr;
    if (IParamBlock2* block = owner->GetParamBlockByID(desc->ID)) return block;
    auto* block = dynamic_cast<IParamBlock2*>(owner->GetReference(desc->ref_no));
    return block && block->GetDesc() == desc ? block : nullptr;
}

std::string TitleOf(ClassDesc2& cd, StringResID title) {
    char text[513];
    // LoadStringA returns 0 when the string is absent, which gives an empty title; longer text is
    // cut to the 512 characters that fit before the terminator.
    return LoadStringA(cd.HInstance(), static_cast<UINT>(title), text, sizeof text) > 0 ? text : "";
}

// A parameter tagged for a map its block declares no rollup for cannot be shown: said, not guessed.
bool MapsDeclared(ParamBlockDesc2& desc, std::string& error) {
    for (const ParamDef& def : desc.paramdefs) {
        // A parameter without a control needs no rollup.
        if (def.ui_control == 0) continue;
        bool declared = std::any_of(desc.rollups.begin(), desc.rollups.end(),
                                    [&def](const ParamRollup& rollup) { return rollup.mapId == def.ui_map; });
        if (!declared) {
            error = std::string("Parameter block ") + (desc.int_name ? desc.int_name : "") + ": parameter " +
                    std::to_string(def.ID) + " is shown in map " + std::to_string(def.ui_map) +
                    ", which has no rollup.";
            return false;
        }
    }
    return true;
}

using MapOpener = std::function<IParamMap2*(const ParamRollup&, IParamBlock2*, const std::string& title)>;

// Opens every auto-UI block's rollups; a block whose declaration is unfit opens none, and the first
// reason stays in `error`.
std::vector<IParamMap2*> OpenMaps(ClassDesc2& cd, ReferenceMaker* obj, const MapOpener& open, std::string& error) {
    std::vector<IParamMap2*> maps;
    for (int k = 0; k < cd.NumParamBlockDescs(); ++k) {
        ParamBlockDesc2* desc = cd.GetParamBlockDesc(k);
        IParamBlock2* block = BlockOf(obj, desc);
        if (!(desc->flags & P_AUTO_UI) || !block) continue;
        std::string reason;
        if (!MapsDeclared(*desc, reason)) {
            // Later reasons are dropped, so the text names the first problem met.
            if (error.empty()) error = reason;
            continue;
        }
        for (const ParamRollup& rollup : desc->rollups) {
            // A map that fails to open does not stop the others, so the result may hold fewer maps
            // than were declared.
            if (IParamMap2* map = open(rollup, block, TitleOf(cd, rollup.title)))
                maps.push_back(map);
            else if (error.empty())
                error = MaxSdk::LastParamMapError();
        }
    }
    return maps;
}

// Re-pointing within a class: the procedure hears of its new object, the controls show the new
// block, then the procedure hears of the block.
void Repoint(const std::vector<IParamMap2*>& maps, ReferenceMaker* obj) {
    for (IParamMap2* map : maps) {
        // The block the map shows now supplies the descriptor used to find its counterpart in the
        // new object.
        IParamBlock2* block = BlockOf(obj, map->GetParamBlock()->GetDesc());
        // If the new object has no such block, the map keeps showing the old one.
        if (!block) continue;
        ParamMap2UserDlgProc* proc = map->GetUserDlgProc();
        if (proc) proc->SetThing(dynamic_cast<ReferenceTarget*>(obj));
        map->SetParamBlock(block);
        if (proc) proc->SetParamBlock(block);
    }
}

// The maps stay open until EndEditParams destroys them; obj is the object they were last pointed
// at by BeginEditParams.
struct CommandPanelSession {
    ReferenceMaker* obj = nullptr;
    std::vector<IParamMap2*> maps;
};

std::map<ClassDesc2*, CommandPanelSession>& Sessions() {
    static std::map<ClassDesc2*, CommandPanelSession> sessions;
    return sessions;
}

// Shared by both kinds of interface and cleared at the start of each opening, so it describes only
// the latest one.
std::string& UiError() {
    static std::string error;
    return error;
}

bool SameClass(ClassDesc2& cd, Animatable* other) {
    // Both IDs are compared, since a class ID is only unique within its super class; a null object
    // never matches.
    return other && other->ClassID() == cd.ClassID() && other->SuperClassID() == cd.SuperClassID();
}

// Owns its maps from construction to destruction. It is created on the heap and releases itself in
// DeleteThis, so it must not be used after that call.
class AutoMParamDlg : public IAutoMParamDlg {
public:
    AutoMParamDlg(ClassDesc2& cd, IMtlParams* editor, ReferenceTarget* thing) : cd_(cd), thing_(thing) {
        maps_ = OpenMaps(
            cd, thing,
            [&cd, editor](const ParamRollup& rollup, IParamBlock2* block, const std::string& title) {
                // The callback runs only inside OpenMaps, during construction, so its reference to
                // cd need not outlive the constructor.
                return CreateMParamMap2(rollup.mapId, block, editor, cd.HInstance(), MAKEINTRESOURCE(rollup.templateId),
                                        title.c_str(), 0, rollup.dlgProc);
            },
            UiError());
    }
    ~AutoMParamDlg() override {
        for (IParamMap2* map : maps_) DestroyMParamMap2(map);
    }

    Class_ID ClassID() override { return cd_.ClassID(); }
    void SetThing(ReferenceTarget* thing) override {
        thing_ = thing;
        // The maps are kept and only their blocks change, so the new object should be of the same
        // class.
        Repoint(maps_, thing);
    }
    ReferenceTarget* GetThing() override { return thing_; }
    void SetTime(TimeValue t) override {
        for (IParamMap2* map : maps_) map->SetTime(t);
    }
    void ReloadDialog() override {
        for (IParamMap2* map : maps_) map->Invalidate();
    }
    void DeleteThis() override { delete this; }
    int NumDlgs() override { return static_cast<int>(maps_.size()); }
    IParamMap2* GetMap(int index) override {
        return index >= 0 && index < NumDlgs() ? maps_[index] : nullptr;
    }

private:
    ClassDesc2& cd_;
    ReferenceTarget* thing_;
    std::vector<IParamMap2*> maps_;
};

}  // namespace

void ClassDesc2::BeginEditParams(Interface* ip, ReferenceMaker* obj, ULONG, Animatable*) {
    UiError().clear();
    auto found = Sessions().find(this);
    // An open session means the rollups were left for this object, so they are re-pointed and not
    // created again.
    if (found != Sessions().end()) {
        found->second.obj = obj;
        Repoint(found->second.maps, obj);
        return;
    }
    CommandPanelSession session;
    session.obj = obj;
    session.maps = OpenMaps(
        *this, obj,
        [this, ip](const ParamRollup& rollup, IParamBlock2* block, const std::string& title) {
            return CreateCPParamMap2(rollup.mapId, block, ip, HInstance(), MAKEINTRESOURCE(rollup.templateId),
                                     title.c_str(), 0, rollup.dlgProc);
        },
        UiError());
    // The session is stored even when no map opened, so the matching EndEditParams finds it and
    // clears it.
    Sessions()[this] = session;
}

void ClassDesc2::EndEditParams(Interface*, ReferenceMaker* obj, ULONG, Animatable* next) {
    auto found = Sessions().find(this);
    // An end call for an object the rollups no longer show is ignored. After Begin(A), End(A, next
    // B) and Begin(B), another End(A) leaves B's rollups open.
    if (found == Sessions().end() || found->second.obj != obj) return;
    // The next object of this class takes the rollups over.
    if (SameClass(*this, next)) return;
    // The list is copied because erasing the session destroys it. The session is already gone when
    // the maps are destroyed, so a lookup made meanwhile does not find maps that are closing.
    std::vector<IParamMap2*> maps = found->second.maps;
    Sessions().erase(found);
    for (IParamMap2* map : maps) DestroyCPParamMap2(map);
}

IAutoMParamDlg* ClassDesc2::CreateParamDlgs(HWND, IMtlParams* imp, ReferenceTarget* obj) {
    UiError().clear();
    // The caller gets ownership and gives the dialog up through DeleteThis; without an editor
    // there is no dialog.
    return imp ? new AutoMParamDlg(*this, imp, obj) : nullptr;
}

void ClassDesc2::InvalidateUI() {
    // Goes through all open maps, not just this class's session, so material editor maps are
    // refreshed too.
    for (IParamMap2* map : MaxSdk::OpenParamMaps())
        if (map->GetParamBlock()->GetDesc()->cd == this) map->Invalidate();
}

namespace MaxSdk {

const std::string& AutoUiError() { return UiError(); }

}  // namespace MaxSdk
