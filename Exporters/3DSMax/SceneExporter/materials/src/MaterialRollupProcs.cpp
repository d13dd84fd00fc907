#include <OgreGpuProgramManager.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <memory>

#include "MaxSdk/BitmapWindow.h"
#include "MaxSdk/ColorManager.h"
#include "MaxSdk/CommonControls.h"
#include "MaxSdk/CustomControls.h"
#include "MaxSdk/Hold.h"
#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/MaterialEditor.h"
#include "MaxSdk/PickMode.h"
#include "MaxSdk/StringTable.h"
#include "materials/MaterialKeywords.h"
#include "materials/NamedGpuConstants.h"
#include "materials/MaterialRollups.h"
#include "materials/MaterialWordCombos.h"
#include "materials/QuorvelMaterial.h"
#include "materials/QuorvelPass.h"
#include "materials/QuorvelRenderTexture.h"
#include "materials/QuorvelTechnique.h"
#include "materials/QuorvelTextureUnit.h"
#include "RenderTexturePreview.h"
#include "ShaderParameterRows.h"

// The rollup procedures of the five material classes, one static object per rollup.
namespace Quorvel {

namespace {

// The slot of a child-slot button: its position among the slot parameter's declared buttons, when it
// is one of the first `buttons` of them.
int SlotOfButton(IParamBlock2* block, ParamID slots, int controlId, int buttons) {
    if (!block) return -1;
    const std::vector<int>& ids = block->GetDesc()->GetParamDefByID(slots)->ui_ids;
    auto end = ids.begin() + std::min<std::size_t>(buttons, ids.size());
    auto found = std::find(ids.begin(), end, controlId);
    return found == end ? -1 : static_cast<int>(found - ids.begin());
}

// A main rollup whose empty child-slot buttons make a child of the next level.
class ChildSlotsProc : public QuorvelMainRollupProc {
public:
    ChildSlotsProc(ParamID slots, int buttons, ClassDesc2& (*childClass)(), std::vector<WordCombo> combos,
                   bool rebuildOnBlockSet)
        : QuorvelMainRollupProc(std::move(combos), rebuildOnBlockSet),
          slots_(slots),
          buttons_(buttons),
          childClass_(childClass) {}

protected:
    void Command(int controlId, int notification) override {
        if (notification != BN_CLICKED) return;
        int slot = SlotOfButton(Block(), slots_, controlId, buttons_);
        if (slot >= 0) CreateChildInEmptySlot(slot, childClass_());
    }

private:
    ParamID slots_;
    int buttons_;
    ClassDesc2& (*childClass_)();
};

// The material's main rollup: its technique slots and "Edit User Data..." (1076), the user data
// dialog over this material.
class MaterialMainProc : public ChildSlotsProc {
public:
    MaterialMainProc() : ChildSlotsProc(QuorvelMaterial::Techniques, 16, &QuorvelTechnique::Descriptor, {}, true) {}

protected:
    // The viewports show the view/render material of a material opened in the editor.
    void Opened() override {
        ChildSlotsProc::Opened();
        QuorvelMaterial* material = AsQuorvelMaterial(Thing());
        Mtl* view = material ? material->GetViewRenderMaterial() : nullptr;
        if (!view) return;
        material->SetActiveTexmap(view);
        GetCOREInterface()->ActivateTexture(view, material, 0);
    }
    void Command(int controlId, int notification) override {
        ChildSlotsProc::Command(controlId, notification);
        QuorvelMaterial* material = AsQuorvelMaterial(Thing());
        MaterialRollupHost* host = GetMaterialRollupHost();
        if (controlId == 1076 && notification == BN_CLICKED && material && host) host->EditUserData(*material, Window());
    }
};

// Shows or hides the rollup controls of parameters (all their ids) and of further controls.
void ShowControls(HWND window, IParamBlock2* block, std::initializer_list<ParamID> parameters,
                  std::initializer_list<int> controls, bool shown) {
    std::vector<int> ids(controls);
    for (ParamID id : parameters) {
        const std::vector<int>& own = block->GetDesc()->GetParamDefByID(id)->ui_ids;
        ids.insert(ids.end(), own.begin(), own.end());
    }
    for (int id : ids) ShowWindow(GetDlgItem(window, id), shown ? SW_SHOW : SW_HIDE);
}

bool WordIs(IParamBlock2* block, ParamID id, const char* word) {
    std::string stored = ReadWord(block, id);
    return stored.size() == std::string(word).size() &&
           std::equal(stored.begin(), stored.end(), word, [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

// The pass's main rollup: its word combos, texture units from the first eight empty slot buttons,
// and the iteration, fog and point sprite controls shown only where they apply.
class PassMainProc : public ChildSlotsProc {
public:
    using P = QuorvelPass;
    PassMainProc()
        : ChildSlotsProc(P::TextureUnits, 8, &QuorvelTextureUnit::Descriptor,
                         {{1119, P::SourceBlend, BlendFactorWords()},
                          {1042, P::DestinationBlend, BlendFactorWords()},
                          {1027, P::Shading, ShadingWords()},
                          {1120, P::DepthFunction, CompareFunctionWords()},
                          {1121, P::AlphaRejectionFunction, CompareFunctionWords()},
                          {1122, P::HardwareCull, HardwareCullingWords()},
                          {1123, P::SoftwareCull, SoftwareCullingWords()},
                          {1124, P::FogFunction, FogModeWords()},
                          {1125, P::SupportedLightType, LightTypeWords()},
                          {1221, P::IlluminationStage, IlluminationStageWords()},
                          {1031, P::PolygonMode, PolygonModeWords()},
                          {1173, P::IterationType, IterationTypeWords()},
                          {1178, P::IterationPerLightType, IterationPerLightTypeWords()}},
                         // Re-pointing only shows the new pass: its last program rollup has the views rebuild it.
                         false) {}

protected:
    void Refreshed() override {
        ShowIterationControls();
        ShowFogControls();
        ShowPointSpriteControls();
        LimitPointSpriteSizes();
    }
    void Command(int controlId, int notification) override {
        ChildSlotsProc::Command(controlId, notification);
        if (notification != BN_CLICKED) return;
        if (controlId == 1025) ShowPointSpriteControls();
        if (controlId == 1026) {
            ShowPointSpriteControls();
            LimitPointSpriteSizes();
        }
        if (controlId == 1181) ShowFogControls();
    }
    void WordStored(ParamID id) override {
        if (id == P::PolygonMode) ShowPointSpriteControls();
        if (id == P::IterationType || id == P::IterationPerLightType) ShowIterationControls();
    }

private:
    void ShowIterationControls() {
        IParamBlock2* block = Block();
        bool count = WordIs(block, P::IterationType, "IterationCount");
        bool perCount = count && WordIs(block, P::IterationPerLightType, "PerLightCount");
        bool lightType = !ReadWord(block, P::IterationType).empty() &&
                         (!count || !ReadWord(block, P::IterationPerLightType).empty());
        ShowControls(Window(), block, {P::IterationCount}, {1178}, count);
        ShowControls(Window(), block, {P::LightCountPerIteration}, {}, perCount);
        ShowControls(Window(), block, {}, {1125}, lightType);
    }
    void ShowFogControls() {
        IParamBlock2* block = Block();
        ShowControls(Window(), block, {P::FogColor, P::FogStart, P::FogEnd, P::FogDensity}, {1124},
                     block->GetInt(P::EnableFogOverride) != 0);
    }
    void ShowPointSpriteControls() {
        IParamBlock2* block = Block();
        bool points = WordIs(block, P::PolygonMode, "points");
        bool sprites = points && block->GetInt(P::EnablePointSprites) != 0;
        bool attenuated = sprites && block->GetInt(P::AttenuatePointSprites) != 0;
        ShowControls(Window(), block, {P::EnablePointSprites}, {}, points);
        ShowControls(Window(), block, {P::PointSpritesSize, P::AttenuatePointSprites}, {}, sprites);
        ShowControls(Window(), block,
                     {P::PointSpritesMinSize, P::PointSpritesMaxSize, P::PointSpritesConstantAttenuation,
                      P::PointSpritesLinearAttenuation, P::PointSpritesQuadraticAttenuation},
                     {}, attenuated);
    }
    // Attenuated sprite sizes are factors of the viewport; plain ones are pixels.
    void LimitPointSpriteSizes() {
        float high = Block()->GetInt(P::AttenuatePointSprites) ? 100.0f : 2048.0f;
        for (ParamID id : {P::PointSpritesSize, P::PointSpritesMinSize, P::PointSpritesMaxSize})
            Map()->SetRange(id, 0.0f, high);
    }
};

class TextureUnitMainProc : public QuorvelMainRollupProc {
public:
    using T = QuorvelTextureUnit;
    TextureUnitMainProc()
        : QuorvelMainRollupProc({{1292, T::ProcessingUnit, ProcessingUnitWords()},
                                 {1036, T::ColorBlend, LayerBlendOperationWords()},
                                 {1038, T::ColorBlendSource1, LayerBlendSourceWords()},
                                 {1056, T::ColorBlendSource2, LayerBlendSourceWords()},
                                 {1088, T::AlphaBlend, LayerBlendOperationWords()},
                                 {1089, T::AlphaBlendSource1, LayerBlendSourceWords()},
                                 {1090, T::AlphaBlendSource2, LayerBlendSourceWords()},
                                 {1103, T::LayerBlendFallbackSource, BlendFactorWords()},
                                 {1104, T::LayerBlendFallbackDestination, BlendFactorWords()},
                                 {1039, T::EnvironmentMapping, EnvironmentMappingWords()},
                                 {1037, T::AddressingModeU, TextureAddressingModeWords()},
                                 {1040, T::AddressingModeV, TextureAddressingModeWords()},
                                 {1041, T::AddressingModeW, TextureAddressingModeWords()},
                                 {1026, T::FilteringMode, FilteringModeWords()},
                                 {1027, T::MinificationFilteringMode, FilterTypeWords()},
                                 {1028, T::MagnificationFilteringMode, FilterTypeWords()},
                                 {1029, T::MipFilteringMode, MipFilterTypeWords()}}) {}

protected:
    void Opened() override {
        QuorvelMainRollupProc::Opened();
        HWND list = Control(1100);
        ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        const std::pair<UINT, int> columns[] = {{442, 60}, {443, 60}, {444, 40}, {445, 40}, {446, 40}, {447, 45}};
        for (int k = 0; k < 6; ++k) {
            char title[32] = {};
            LoadStringA(MaterialClassesInstance(), columns[k].first, title, sizeof title);
            LVCOLUMN column;
            column.cx = columns[k].second;
            column.pszText = title;
            column.iSubItem = k;
            ListView_InsertColumn(list, k, &column);
        }
    }
    void Refreshed() override {
        RebuildWaveformList();
        ShowFilteringControls();
        LockAddressingModes(T::AddressingModeU);
    }
    void Command(int controlId, int notification) override {
        if (notification != BN_CLICKED) return;
        if (controlId == 1022) ShowFilteringControls();
        if (controlId == 1023) LockAddressingModes(T::AddressingModeU);
        if (controlId == 1106) RemoveMarkedWaveform();
        if (controlId == 1102) AddWaveform();
        if (controlId == 1105) EditMarkedWaveform();
    }
    void Message(UINT message, WPARAM, LPARAM lParam) override {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (message == WM_NOTIFY && header && header->idFrom == 1100 && header->code == NM_DBLCLK) EditMarkedWaveform();
    }
    void WordStored(ParamID id) override {
        if (id == T::AddressingModeU || id == T::AddressingModeV || id == T::AddressingModeW) LockAddressingModes(id);
    }

private:
    QuorvelTextureUnit* Unit() const { return dynamic_cast<QuorvelTextureUnit*>(Thing()); }
    void FillWaveformRow(HWND list, int row) {
        const WaveformTransformAnimation entry = Unit()->GetWaveformTransformAnimation(row);
        ListView_SetItemText(list, row, 0, entry.transformType.c_str());
        ListView_SetItemText(list, row, 1, entry.waveType.c_str());
        const float numbers[] = {entry.amplitude, entry.base, entry.frequency, entry.phase};
        for (int k = 0; k < 4; ++k) {
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", numbers[k]);
            ListView_SetItemText(list, row, 2 + k, text);
        }
    }
    // Only a row that exists marks it: an empty list has no mark.
    static void MarkRow(HWND list, int row) {
        const int previous = ListView_SetSelectionMark(list, row < ListView_GetItemCount(list) ? row : -1);
        if (previous >= 0) ListView_SetItemState(list, previous, 0, LVIS_SELECTED);
        if (ListView_GetSelectionMark(list) >= 0) ListView_SetItemState(list, row, LVIS_SELECTED, LVIS_SELECTED);
    }
    void RebuildWaveformList() {
        HWND list = Control(1100);
        if (!list) return;
        ListView_DeleteAllItems(list);
        for (int row = 0; row < Unit()->GetWaveformTransformAnimationCount(); ++row) {
            LVITEM item;
            item.mask = LVIF_TEXT;
            item.iItem = row;
            ListView_InsertItem(list, &item);
            FillWaveformRow(list, row);
        }
        MarkRow(list, 0);
    }
    // The dialog is owned by the rollup, or by the host's main window when the rollup has no window.
    HWND DialogOwner() const { return Window() ? Window() : GetCOREInterface()->GetMAXHWnd(); }
    void AddWaveform() {
        MaterialRollupHost* host = GetMaterialRollupHost();
        WaveformTransformAnimation added{"", "", 0.0f, 1.0f, 0.0f, 1.0f};
        if (!host || !host->EditWaveformTransformAnimation(DialogOwner(), added, nullptr)) return;
        Unit()->AddWaveformTransformAnimation(added);
        HWND list = Control(1100);
        // A refresh that the change itself caused may already show the new row.
        const int row = Unit()->GetWaveformTransformAnimationCount() - 1;
        if (ListView_GetItemCount(list) <= row) {
            LVITEM item;
            item.mask = LVIF_TEXT;
            item.iItem = row;
            ListView_InsertItem(list, &item);
        }
        FillWaveformRow(list, row);
        if (ListView_GetItemCount(list) == 1) MarkRow(list, 0);
    }
    // Edits show at once in the material views; Cancel puts the entry back as it was.
    void EditMarkedWaveform() {
        MaterialRollupHost* host = GetMaterialRollupHost();
        HWND list = Control(1100);
        const int row = ListView_GetSelectionMark(list);
        if (!host || row < 0 || row >= Unit()->GetWaveformTransformAnimationCount()) return;
        const WaveformTransformAnimation before = Unit()->GetWaveformTransformAnimation(row);
        WaveformTransformAnimation edited = before;
        QuorvelTextureUnit* unit = Unit();
        const bool confirmed = host->EditWaveformTransformAnimation(
            DialogOwner(), edited, [unit, row](const WaveformTransformAnimation& now) {
                unit->SetWaveformTransformAnimation(now, row);
            });
        unit->SetWaveformTransformAnimation(confirmed ? edited : before, row);
        if (confirmed) FillWaveformRow(list, row);
    }
    // The marked entry goes, and the mark moves to the row that took its place (or the one above); a
    // mark naming no stored entry removes nothing.
    void RemoveMarkedWaveform() {
        HWND list = Control(1100);
        const int row = ListView_GetSelectionMark(list);
        if (row < 0 || row >= Unit()->GetWaveformTransformAnimationCount() || row >= ListView_GetItemCount(list)) return;
        Unit()->RemoveWaveformTransformAnimation(row);
        ListView_DeleteItem(list, row);
        MarkRow(list, std::min(row, ListView_GetItemCount(list) - 1));
    }
    // Simple filtering shows one mode; advanced filtering the three filters.
    void ShowFilteringControls() {
        bool advanced = Block()->GetInt(T::UseAdvancedFiltering) != 0;
        for (int id : {1239, 1026}) ShowWindow(Control(id), advanced ? SW_HIDE : SW_SHOW);
        for (int id : {1246, 1248, 1249, 1027, 1028, 1029}) ShowWindow(Control(id), advanced ? SW_SHOW : SW_HIDE);
    }
    // With the lock on, the axis's addressing word (U when no axis was picked) goes to all three.
    void LockAddressingModes(ParamID axis) {
        IParamBlock2* block = Block();
        if (block->GetInt(T::LockUVWAddressingModes)) {
            std::string word = ReadWord(block, axis);
            for (ParamID id : {T::AddressingModeU, T::AddressingModeV, T::AddressingModeW}) StoreWord(block, id, word);
        }
        const std::pair<int, ParamID> combos[] = {
            {1037, T::AddressingModeU}, {1040, T::AddressingModeV}, {1041, T::AddressingModeW}};
        for (const auto& [combo, id] : combos)
            SelectWordCombo(Control(combo), TextureAddressingModeWords(), ReadWord(block, id));
    }
};

class TextureUnitTextureProc : public QuorvelRollupProc {
public:
    using T = QuorvelTextureUnit;
    TextureUnitTextureProc()
        : QuorvelRollupProc({{1032, T::TextureType, TextureTypeWords()},
                             {1187, T::PixelFormat, PixelFormatWords()},
                             {1147, T::CubicTextureType, CubicTextureTypeWords()}},
                            true) {}

protected:
    // Every refresh, re-pointing included, lists the shown unit's frames: a list left from another
    // unit would be edited by its positions.
    void Refreshed() override {
        FillFrames();
        ShowCubicRows();
    }
    void WordStored(ParamID id) override {
        if (id == T::CubicTextureType) ShowCubicRows();
    }
    void Command(int controlId, int notification) override {
        QuorvelTextureUnit* unit = Unit();
        if (!unit || notification != BN_CLICKED) return;
        HWND frames = Control(1093);
        int selected = static_cast<int>(SendMessage(frames, LB_GETCURSEL, 0, 0));
        // Only a line that names a stored frame is edited.
        if (selected >= Block()->Count(T::Frames)) selected = -1;
        std::string file;
        switch (controlId) {
        case 1035:
            if (!unit->GetRenderTexture()) {
                auto* texture = new QuorvelRenderTexture();
                GetCOREInterface()->AssignNewName(texture);
                Block()->SetValue(T::RenderTexture, 0, static_cast<ReferenceTarget*>(texture));
            }
            break;
        case 1040:
            if (MaxSdk::ChooseBitmap(GetCOREInterface()->GetMAXHWnd(), file)) {
                unit->AddFrame(file);
                AddLine(frames, file, -1);
            }
            break;
        case 1041:
            if (selected >= 0) {
                Block()->Delete(T::Frames, selected, 1);
                SendMessage(frames, LB_DELETESTRING, selected, 0);
            }
            break;
        case 1042:
            if (selected >= 0 && MaxSdk::ChooseBitmap(GetCOREInterface()->GetMAXHWnd(), file)) {
                unit->ReplaceFrame(selected, file);
                SendMessage(frames, LB_DELETESTRING, selected, 0);
                AddLine(frames, file, selected);
            }
            break;
        case 1103:
            unit->ReloadActiveBitmaps();
            break;
        default:
            ViewBitmap(controlId);
            break;
        }
    }
    void Closing() override {
        SendMessage(Control(1093), LB_RESETCONTENT, 0, 0);
        shown_.reset();
    }

private:
    // The parameter each "View" button shows: the bitmap, then the six faces.
    static ParamID ViewedParameter(int controlId) {
        static const std::pair<int, ParamID> views[] = {
            {1030, T::Bitmap},
            {1102, T::CubicTextureFrontBitmap},
            {1105, T::CubicTextureBackBitmap},
            {1106, T::CubicTextureLeftBitmap},
            {1107, T::CubicTextureRightBitmap},
            {1108, T::CubicTextureUpBitmap},
            {1109, T::CubicTextureDownBitmap}};
        for (const auto& view : views)
            if (view.first == controlId) return view.second;
        return ParamID(-1);
    }
    // Loads the parameter's file and shows it in a bitmap window; the rollup keeps the last one shown.
    void ViewBitmap(int controlId) {
        const ParamID id = ViewedParameter(controlId);
        PBBitmap* stored = id >= 0 ? Block()->GetBitmap(id) : nullptr;
        if (!stored) return;
        shown_.reset();
        BitmapInfo info = stored->bi;
        shown_.reset(TheManager->Load(&info));
        if (shown_) MaxSdk::DisplayBitmap(shown_.get(), "", BMM_CN, FALSE, TRUE);
    }
    QuorvelTextureUnit* Unit() const { return dynamic_cast<QuorvelTextureUnit*>(Thing()); }
    void FillFrames() {
        HWND frames = Control(1093);
        SendMessage(frames, LB_RESETCONTENT, 0, 0);
        for (int i = 0; i < Block()->Count(T::Frames); ++i) AddLine(frames, Unit()->GetFrame(i), -1);
    }
    static void AddLine(HWND list, const std::string& line, int at) {
        if (at < 0)
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        else
            SendMessage(list, LB_INSERTSTRING, at, reinterpret_cast<LPARAM>(line.c_str()));
    }
    // Combined cube textures have no separate face files: their rows go, and a source of separate
    // files becomes the base name.
    struct BitmapDeleter {
        void operator()(Bitmap* bitmap) const { bitmap->DeleteThis(); }
    };
    std::unique_ptr<Bitmap, BitmapDeleter> shown_;

    void ShowCubicRows() {
        IParamBlock2* block = Block();
        bool combined = WordIs(block, T::CubicTextureType, "CombinedUVW");
        if (combined && block->GetInt(T::TextureSource) == 6) block->SetValue(T::TextureSource, 0, 5);
        for (int id : {1016, 1203, 1205, 1206, 1207, 1208, 1209, 1285, 1286, 1287, 1288, 1289, 1290, 1102, 1105, 1106,
                       1107, 1108, 1109})
            ShowWindow(Control(id), combined ? SW_HIDE : SW_SHOW);
    }
};

// The pick mode of the render texture's "Pick" button (1045): the next node clicked in a viewport
// names the render texture's render object. Any node may be picked; a right click ends the mode.
class RenderObjectPicker : public PickModeCallback, public PickNodeCallback {
public:
    void Start(QuorvelRenderTexture* texture, HWND button) {
        texture_ = texture;
        button_ = button;
        picked_ = nullptr;
        GetCOREInterface()->SetPickMode(this);
    }
    bool Active() const { return active_; }

    BOOL HitTest(Interface* ip, HWND window, ViewExp*, IPoint2 point, int) override {
        return ip->PickNode(window, point, this) != nullptr;
    }
    BOOL Pick(Interface*, ViewExp* view) override {
        picked_ = view ? view->GetClosestHit() : nullptr;
        return picked_ != nullptr;
    }
    BOOL PickAnimatable(Animatable*) override { return TRUE; }
    BOOL RightClick(Interface*, ViewExp*) override { return TRUE; }
    void EnterMode(Interface*) override {
        SetButtonChecked(TRUE);
        active_ = true;
    }
    void ExitMode(Interface*) override {
        SetButtonChecked(FALSE);
        active_ = false;
        if (picked_ && texture_) texture_->Block()->SetValue(QuorvelRenderTexture::RenderObject, 0, picked_->GetName());
    }
    PickNodeCallback* GetFilter() override { return this; }
    BOOL Filter(INode*) override { return TRUE; }

private:
    void SetButtonChecked(BOOL checked) {
        if (ICustButton* button = GetICustButton(button_)) {
            button->SetCheck(checked);
            ReleaseICustButton(button);
        }
    }
    QuorvelRenderTexture* texture_ = nullptr;
    HWND button_ = nullptr;
    INode* picked_ = nullptr;
    bool active_ = false;
};

// The render texture's rollup: its two word combos, the camera's "Remove" (1161), the render
// object's "Pick" (1045) and the preview's "Update" (1189) into image control 1057.
class RenderTextureProc : public QuorvelMainRollupProc {
public:
    using R = QuorvelRenderTexture;
    RenderTextureProc()
        : QuorvelMainRollupProc({{1032, R::TextureType, RenderTextureTypeWords()}, {1187, R::PixelFormat, PixelFormatWords()}},
                                true) {}

protected:
    void Opened() override {
        if (ICustButton* pick = GetICustButton(Control(1045))) {
            pick->SetType(CBT_CHECK);
            pick->SetHighlightColor(GetColorManager()->GetColor(4));
            ReleaseICustButton(pick);
        }
        QuorvelMainRollupProc::Opened();
    }
    void Command(int controlId, int notification) override {
        auto* texture = dynamic_cast<R*>(Thing());
        if (!texture || notification != BN_CLICKED) return;
        if (controlId == 1161) texture->Block()->SetValue(R::Camera, 0, static_cast<INode*>(nullptr));
        if (controlId == 1045) {
            if (picker_.Active())
                GetCOREInterface()->ClearPickMode();
            else
                picker_.Start(texture, Control(1045));
        }
        if (controlId == 1189)
            preview_.Update(texture->Block()->GetINode(R::Camera), texture->Block()->GetInt(R::Width),
                            texture->Block()->GetInt(R::Height), Control(1057));
    }
    // Shown values of another object or after a reset: the old preview no longer applies.
    void Refreshed() override { preview_.Clear(Control(1057)); }
    void Closing() override {
        QuorvelMainRollupProc::Closing();
        if (picker_.Active()) GetCOREInterface()->ClearPickMode();
        preview_.Clear(Control(1057));
    }

private:
    RenderObjectPicker picker_;
    RenderTexturePreview preview_;
};

// A pass program slot's rollup: the program combo (1040) offers "None" and the usable programs of
// the slot's kind; choosing one stores its name and replaces the stored parameters by the program's
// defaults. Reload (1115) reloads a usable program. Opening, re-pointing and reloading keep every
// stored value whose name the program still has: the stored parameters follow its named constants.
// Below the combo one row of controls per constant edits its manual value or auto constant.
class PassProgramProc : public QuorvelRollupProc, public ResourcesChangedListener {
public:
    PassProgramProc(int kind, bool rebuildOnBlockSet) : QuorvelRollupProc({}, rebuildOnBlockSet), kind_(kind) {}
    // Programs may now resolve differently: the combo and the rows follow, keeping the stored values.
    void OnResourcesChanged() override {
        if (Window()) ShowProgram();
    }

protected:
    void Refreshed() override { ShowProgram(); }
    void Opened() override {
        if (MaterialRollupHost* host = GetMaterialRollupHost()) host->ListenResourcesChanged(this, true);
    }
    void Closing() override {
        if (MaterialRollupHost* host = GetMaterialRollupHost()) host->ListenResourcesChanged(this, false);
        // A hold this rollup began and nothing ended (a spinner changed from code) keeps the change.
        if (holdBegun_ && theHold.Holding()) theHold.Accept(ParameterChangeName().c_str());
        holdBegun_ = false;
        rows_.clear();
    }
    void Command(int controlId, int notification) override {
        if (controlId == 1115 && notification == BN_CLICKED) {
            Ogre::GpuProgramPtr program = UsableProgram();
            if (!program) return;
            // The renderer must not draw with a half-reloaded program.
            RunWithRendererLocked([&program] { program->reload(); });
            // The views rebuild the pass with the reloaded program, then the rollup shows it anew.
            SendWholeObjectMessage();
            ShowProgram();
        } else if (controlId == 1040 && notification == CBN_SELCHANGE && Block()) {
            HWND combo = Control(1040);
            const int selected = static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0));
            StoreWord(Block(), ShaderSlotFirstId(kind_) + 1, selected > 0 ? ItemText(combo, selected) : std::string());
            RebuildParameterRows(true);
        } else {
            RowCommand(Control(controlId));
        }
    }
    void Message(UINT message, WPARAM wParam, LPARAM) override {
        const int id = LOWORD(wParam), flag = HIWORD(wParam);
        switch (message) {
        case CC_SPINNER_CHANGE:
            BeginHold();
            RowCommand(Control(id));
            break;
        case CC_SPINNER_BUTTONDOWN:
        case CC_COLOR_BUTTONDOWN:
            BeginHold();
            break;
        case CC_SPINNER_BUTTONUP:
        case CC_COLOR_BUTTONUP:
            EndHold(flag != 0);
            break;
        case WM_CUSTEDIT_ENTER:
            EndHold(true);
            break;
        case CC_COLOR_CHANGE:
            if (flag != 0) BeginHold();
            RowCommand(Control(id));
            if (flag != 0) EndHold(true);
            break;
        case CC_COLOR_SEL:
        case CC_COLOR_DROP:
            RowCommand(Control(id));
            break;
        default:
            break;
        }
    }

private:
    static std::string ItemText(HWND combo, int item) {
        std::string text(static_cast<std::size_t>(std::max<LRESULT>(0, SendMessage(combo, CB_GETLBTEXTLEN, item, 0))), '\0');
        SendMessage(combo, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(&text[0]));
        return text.c_str();
    }
    static std::string ParameterChangeName() {
        char name[64] = {};
        LoadStringA(MaterialClassesInstance(), 158, name, sizeof name);
        return name;
    }
    // Only a hold this rollup began is ended here, and one is begun only when none is open: a drag
    // after a change from code, or a colour pick inside another hold, leaves nothing open.
    void BeginHold() {
        if (theHold.Holding()) return;
        theHold.Begin();
        holdBegun_ = true;
    }
    void EndHold(bool accept) {
        if (!holdBegun_) return;
        holdBegun_ = false;
        if (!theHold.Holding()) return;
        if (accept) theHold.Accept(ParameterChangeName().c_str());
        else theHold.Cancel();
    }
    std::string StoredName() const { return ReadWord(Block(), ShaderSlotFirstId(kind_) + 1); }
    // The stored program when it is usable for the slot's kind; else none.
    Ogre::GpuProgramPtr UsableProgram() const {
        auto* programs = Ogre::GpuProgramManager::getSingletonPtr();
        const std::string name = StoredName();
        if (!programs || name.empty()) return Ogre::GpuProgramPtr();
        Ogre::GpuProgramPtr program =
            programs->getByName(name, Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
        return IsUsableGpuProgram(program, kind_) ? program : Ogre::GpuProgramPtr();
    }
    void ShowProgram() {
        FillProgramCombo();
        RebuildParameterRows(false);
    }
    void FillProgramCombo() {
        HWND combo = Control(1040);
        if (!combo || !Block()) return;
        std::vector<std::string> texts;
        GetUsableGpuProgramNames(texts, kind_);
        texts.insert(texts.begin(), "None");
        SendMessage(combo, CB_RESETCONTENT, 0, 0);
        FillTextCombo(combo, texts);
        // The item named as stored, ignoring case; a stored program that is not offered shows "None" and
        // stays stored, with its parameters. (Selecting by prefix showed "Prog2" for a missing "Prog".)
        const std::string stored = StoredName();
        if (stored.empty()) return;
        const LRESULT found = SendMessage(combo, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(stored.c_str()));
        if (found > 0) SendMessage(combo, CB_SETCURSEL, found, 0);
    }
    // Without reset each stored value the program still names is kept; with reset every value is the
    // program's default, and no usable program empties the tabs. Then one row per constant, with
    // fresh ids, and the page as high as the rows.
    void RebuildParameterRows(bool reset) {
        rows_.clear();
        layoutHeight_ = FirstShaderParameterRowTop;
        auto* pass = dynamic_cast<QuorvelPass*>(Thing());
        if (!pass) return;
        const ShaderParameterTabs tabs = ShaderSlotTabs(kind_);
        Ogre::GpuProgramPtr program = UsableProgram();
        std::vector<NamedGpuConstant> constants;
        std::vector<ShaderParameterValue> values;
        if (program || reset) {
            if (program) ListNamedGpuConstants(constants, program);
            for (const NamedGpuConstant& constant : constants) {
                values.push_back(constant.defaultValue);
                if (!reset) pass->ReadShaderParameterValue(constant.name, values.back(), tabs);
            }
            pass->SyncShaderParameters(constants, values, tabs);
        }
        if (Window()) {
            int nextId = FirstShaderParameterControlId;
            for (std::size_t i = 0; i < constants.size(); ++i) {
                rows_.push_back(std::make_unique<ShaderParameterRow>(constants[i]));
                rows_.back()->CreateControls(Window(), layoutHeight_, nextId);
                rows_.back()->Apply(values[i]);
                layoutHeight_ += rows_.back()->Height() + ShaderParameterRowGap;
            }
            SetPageHeight();
        }
        if (reset) SendWholeObjectMessage();
    }
    void SetPageHeight() const {
        if (Map() && Map()->GetRollupWindow()) Map()->GetRollupWindow()->SetPageDlgHeight(Window(), layoutHeight_);
    }
    // A value or auto control stores the row's value as shown; the source button swaps manual and
    // auto, and the rows below follow the row's new height.
    void RowCommand(HWND control) {
        auto* pass = dynamic_cast<QuorvelPass*>(Thing());
        if (!pass || !control) return;
        const ShaderParameterTabs tabs = ShaderSlotTabs(kind_);
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            ShaderParameterRow& row = *rows_[i];
            if (row.OwnsValueControl(control)) {
                const ShaderParameterValue value = row.Read();
                pass->StoreShaderParameterValue(row.Constant().name, row.Constant().typeCode, value, tabs);
                row.Apply(value);
                return;
            }
            if (row.SourceButton() == control) {
                ShaderParameterValue value;
                pass->ReadShaderParameterValue(row.Constant().name, value, tabs);
                if (value.source == 1 || value.source == 2) value.source = 3 - value.source;
                pass->StoreShaderParameterValue(row.Constant().name, row.Constant().typeCode, value, tabs);
                const int oldHeight = row.Height();
                row.Apply(value);
                RelayoutRows(i, oldHeight);
                return;
            }
        }
    }
    void RelayoutRows(std::size_t index, int oldHeight) {
        const int delta = rows_[index]->Height() - oldHeight;
        for (std::size_t k = index + 1; k < rows_.size(); ++k) rows_[k]->Move(delta);
        layoutHeight_ += delta;
        SetPageHeight();
    }

    int kind_;
    std::vector<std::unique_ptr<ShaderParameterRow>> rows_;
    int layoutHeight_ = FirstShaderParameterRowTop;
    bool holdBegun_ = false;
};

// The material's "Utilities" rollup: the master material's name, copying from it, putting it into the
// Material Editor, syncing slaves, and the button of the view/render material.
class MaterialUtilitiesProc : public QuorvelRollupProc {
protected:
    void Refreshed() override {
        QuorvelMaterial* material = AsQuorvelMaterial(Thing());
        if (!material) return;
        QuorvelMaterial* master = material->GetMasterMaterial();
        SetWindowText(Control(1160), master ? master->GetName().data() : "This material is a master");
        EnableWindow(Control(1111), master != nullptr);
        EnableWindow(Control(1112), master != nullptr);
        EnableWindow(Control(1113), master == nullptr);
        Mtl* view = material->GetViewRenderMaterial();
        if (ICustButton* button = GetICustButton(Control(1023))) {
            button->SetText(view ? view->GetFullName().data() : "None");
            ReleaseICustButton(button);
        }
    }
    void Command(int controlId, int notification) override {
        QuorvelMaterial* material = AsQuorvelMaterial(Thing());
        if (!material || notification != BN_CLICKED) return;
        QuorvelMaterial* master = material->GetMasterMaterial();
        switch (controlId) {
        case 1023:
            // The Material Editor opens sub-material 0 as it does for its own sub-material buttons.
            PostMessage(MaxSdk::MaterialEditor().GetHWnd(), MTLEDIT_OPEN_SUBMTL, 0, reinterpret_cast<LPARAM>(material));
            break;
        case 1111:
            if (master) GetCOREInterface()->PutMtlToMtlEditor(master, -1);
            break;
        case 1112:
            if (!master) break;
            material->CopySettingsFrom(master, false);
            Refreshed();
            SendWholeObjectMessage();
            break;
        case 1113:
            material->SyncSlaves();
            break;
        case 1110:
            if (MaterialRollupHost* host = GetMaterialRollupHost()) {
                QuorvelMaterial* source = AsQuorvelMaterial(host->ChooseSourceMaterial(Window()));
                if (!source) break;
                material->CopySettingsFrom(source, true);
                Refreshed();
            }
            break;
        default:
            break;
        }
    }
};

std::map<std::string, ParamMap2UserDlgProc*>& Procs() {
    static MaterialUtilitiesProc utilities;
    static QuorvelRollupProc notes;
    static MaterialMainProc materialMain;
    static ChildSlotsProc technique(QuorvelTechnique::Passes, 16, &QuorvelPass::Descriptor, {}, true);
    static PassMainProc passMain;
    static PassProgramProc vertex(0, false), pixel(1, false), shadowCasterVertex(2, false),
        shadowReceiverVertex(3, false);
    static PassProgramProc shadowReceiverPixel(4, true);
    static TextureUnitMainProc textureUnitMain;
    static TextureUnitTextureProc textureUnitTexture;
    static RenderTextureProc renderTexture;
    static std::map<std::string, ParamMap2UserDlgProc*> procs{
        {"QuorvelMaxMaterialUtilitiesDlgProc", &utilities},
        {"QuorvelMaterialMainDlgProc", &materialMain},
        {"QuorvelMaterialNotesDlgProc", &notes},
        {"QuorvelTechniqueDlgProc", &technique},
        {"QuorvelPassMainDlgProc", &passMain},
        {"QuorvelPassVertexShaderDlgProc", &vertex},
        {"QuorvelPassPixelShaderDlgProc", &pixel},
        {"QuorvelPassShadowCasterVertexShaderDlgProc", &shadowCasterVertex},
        {"QuorvelPassShadowReceiverVertexShaderDlgProc", &shadowReceiverVertex},
        {"QuorvelPassShadowReceiverPixelShaderDlgProc", &shadowReceiverPixel},
        {"QuorvelTextureUnitMainDlgProc", &textureUnitMain},
        {"QuorvelTextureUnitTextureDlgProc", &textureUnitTexture},
        {"QuorvelRenderTextureDlgProc", &renderTexture}};
    return procs;
}

}  // namespace

void RefreshOpenRollupsOf(const ReferenceTarget* object) {
    for (const auto& named : Procs())
        if (auto* proc = dynamic_cast<QuorvelRollupProc*>(named.second); proc && proc->Thing() == object) proc->Refresh();
}

ParamMap2UserDlgProc* MaterialRollupProc(const std::string& name) {
    auto found = Procs().find(name);
    return found == Procs().end() ? nullptr : found->second;
}

}  // namespace Quorvel
