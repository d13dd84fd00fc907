/*
 * Measures two costs of a plug-in's user interface: opening and closing the rollups of a large
 * parameter block, and hit-testing many small icons in a viewport. For the first, SixMapBlock
 * generates dialog templates and matching parameter definitions from a table of control kinds, and
 * WideObject takes its parameter block from the resulting descriptor. Both benchmarks do their
 * setup before the timed loop, so only the repeated work is measured.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "MaxSdk/CustomControls.h"
#include "MaxSdk/DialogTemplates.h"
#include "MaxSdk/ParamMap2.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/Viewport.h"

namespace {

// Serves as a key: the templates are registered under the same handle that the descriptor returns
// from HInstance.
HINSTANCE Library() { return reinterpret_cast<HINSTANCE>(std::uintptr_t(0x7272)); }

class WideDesc : public ClassDesc2 {
public:
    int IsPublic() override { return FALSE; }
    // The benchmark constructs its WideObject directly, so nothing is created through the
    // descriptor.
    void* Create(BOOL) override { return nullptr; }
    const TCHAR* ClassName() override { return "Wide"; }
    SClass_ID SuperClassID() override { return HELPER_CLASS_ID; }
    Class_ID ClassID() override { return Class_ID(0x4A1D7091, 0x2B2E7091); }
    const TCHAR* Category() override { return ""; }
    HINSTANCE HInstance() override { return Library(); }
};

// One control kind of the maps: the parameter type, how it is shown, and the classes of the controls
// one element takes.
struct Kind {
    ParamType2 type;
    int control, editType;
    std::vector<std::string> classes;
    // Above 0 is a table of that many elements, each with its own controls; 0 is a single value;
    // below 0 is a table of variable size that gets one set of controls.
    int tabSize;
};

const DWORD checkBox = WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, radio = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {TYPE_FLOAT, TYPE_SPINNER, EDITTYPE_FLOAT, {"CustEdit", "SpinnerControl"}, 0},
        {TYPE_INT, TYPE_SPINNER, EDITTYPE_INT, {"CustEdit", "SpinnerControl"}, 0},
        {TYPE_FLOAT, TYPE_SPINNER, EDITTYPE_UNIVERSE, {"CustEdit", "SpinnerControl"}, 0},
        {TYPE_BOOL, TYPE_SINGLECHEKBOX, 0, {"BUTTON"}, 0},
        {TYPE_BOOL, TYPE_CHECKBUTTON, 0, {"CustButton"}, 0},
        {TYPE_RGBA, TYPE_COLORSWATCH, 0, {"ColorSwatch"}, 0},
        {TYPE_STRING, TYPE_EDITBOX, 0, {"CustEdit"}, 0},
        {TYPE_TEXMAP, TYPE_TEXMAPBUTTON, 0, {"CustButton"}, 0},
        {TYPE_MTL, TYPE_MTLBUTTON, 0, {"CustButton"}, 0},
        {TYPE_BITMAP, TYPE_BITMAPBUTTON, 0, {"CustButton"}, 0},
        {TYPE_INODE, TYPE_PICKNODEBUTTON, 0, {"CustButton"}, 0},
        {TYPE_INT, TYPE_RADIO, 0, {"BUTTON", "BUTTON", "BUTTON"}, 0},
        {TYPE_INODE_TAB, TYPE_NODELISTBOX, 0, {"LISTBOX", "CustButton", "", "CustButton"}, -1},
        {TYPE_FLOAT_TAB, TYPE_SPINNER, EDITTYPE_FLOAT, {"CustEdit", "SpinnerControl"}, 16},
        {TYPE_BOOL_TAB, TYPE_SINGLECHEKBOX, 0, {"BUTTON"}, 16},
    };
    return kinds;
}

// A block of 105 parameters of every kind over six rollups, each with its template.
class SixMapBlock {
public:
    // With 15 kinds in the table, 105 parameters use each kind exactly 7 times.
    static constexpr int maps = 6, parameters = 105;

    // Fills the templates and the definitions in one pass, so the control ids in both agree, then
    // registers the templates before it builds the block descriptor.
    SixMapBlock() {
        std::vector<DialogTemplate> templates(maps);
        std::vector<ParamRollup> rollups;
        for (int m = 0; m < maps; ++m) {
            templates[m].id = 700 + m;
            templates[m].width = 108;
            templates[m].height = 400;
            rollups.push_back({700 + m, 10, 0, 0, nullptr, m});
        }
        std::vector<ParamDef> defs;
        std::vector<int> nextId(maps, 1000);
        // Growth would move the strings, and with them the characters of short names that earlier
        // definitions already point to.
        names_.reserve(parameters);
        for (int p = 0; p < parameters; ++p) {
            // Kinds repeat every 15 parameters and maps every 6. Parameter 20 is kind 5, the
            // colour swatch, on map 2, while parameter 5 puts the same kind on map 5.
            const Kind& kind = Kinds()[p % Kinds().size()];
            const int map = p % maps;
            const int elements = kind.tabSize > 0 ? kind.tabSize : 1;
            std::vector<int> ids;
            // Ids are listed element by element: a float table of 16 yields 32 ids, edit and
            // spinner in turn.
            for (int e = 0; e < elements; ++e)
                for (const std::string& cls : kind.classes) {
                    // Keeps the position in the id list with a 0, but adds no control to the
                    // template.
                    if (cls.empty()) {
                        ids.push_back(0);
                        continue;
                    }
                    DialogItemTemplate item;
                    // Ids count up from 1000 separately for each template, so they are unique
                    // within a template but repeat between templates.
                    item.id = nextId[map]++;
                    item.className = cls;
                    item.width = 40;
                    item.height = 10;
                    if (cls == "BUTTON") item.style = kind.control == TYPE_RADIO ? radio : checkBox;
                    templates[map].items.push_back(item);
                    ids.push_back(item.id);
                }
            names_.push_back("p" + std::to_string(p));
            ParamDef def = kind.tabSize > 0 ? ParamDef(p, names_.back().c_str(), kind.type, kind.tabSize, 0, 0)
                          : kind.tabSize < 0 ? ParamDef(p, names_.back().c_str(), kind.type, 0, P_VARIABLE_SIZE, 0)
                                             : ParamDef(p, names_.back().c_str(), kind.type, 0, 0);
            // Spinners alone take a range, an edit type and a step scale; the other kinds need
            // just their control ids.
            if (kind.control == TYPE_SPINNER) def.Range(-100.0f, 100.0f).Ui(map, kind.control, kind.editType, ids, 0.1f);
            else def.Ui(map, kind.control, ids);
            defs.push_back(def);
        }
        for (const DialogTemplate& dialog : templates) {
            std::string error;
            if (!MaxSdk::RegisterDialogTemplate(Library(), dialog, &error)) throw std::runtime_error(error);
        }
        block_ = std::make_unique<ParamBlockDesc2>(0, "Parameters", 0, &desc_, P_AUTO_CONSTRUCT | P_AUTO_UI | P_MULTIMAP,
                                                   1, 0, rollups, defs);
    }

    WideDesc& Desc() { return desc_; }

private:
    std::vector<std::string> names_;  // reserved: the definitions keep pointers to the names
    WideDesc desc_;
    // Declared last, so it is destroyed first, while the descriptor and the names it was built
    // from still exist.
    std::unique_ptr<ParamBlockDesc2> block_;
};

class WideObject : public MaxSdk::BlockHolder<HelperObject> {
public:
    // The descriptor must already have its parameter block, so SixMapBlock has to be complete
    // first. It must also outlive this object, which keeps a reference to it.
    explicit WideObject(WideDesc& desc) : desc_(desc) { desc.MakeAutoParamBlocks(this); }
    Class_ID ClassID() override { return desc_.ClassID(); }

private:
    WideDesc& desc_;
};

void BM_OpenAndCloseSixMapBlock(benchmark::State& state) {
    MaxSdk::SceneFixture scene;
    // The library may call this function several times while it settles the iteration count;
    // static keeps the templates from being registered again.
    static SixMapBlock wide;
    WideObject object(wide.Desc());
    // An untimed trial run: if the panel count is not six, the benchmark reports an error instead
    // of timing something smaller.
    wide.Desc().BeginEditParams(&scene.Host(), &object, 0, nullptr);
    const int shown = MaxSdk::CommandPanel().GetNumPanels();
    wide.Desc().EndEditParams(&scene.Host(), &object, 0, nullptr);
    if (shown != SixMapBlock::maps) state.SkipWithError("the block does not open its six rollups");
    for (auto _ : state) {
        wide.Desc().BeginEditParams(&scene.Host(), &object, 0, nullptr);
        wide.Desc().EndEditParams(&scene.Host(), &object, 0, nullptr);
    }
}
BENCHMARK(BM_OpenAndCloseSixMapBlock)->Unit(benchmark::kMicrosecond);

// The unit box helper icon: 12 segments, drawn and hit-tested as the plug-in's helpers do.
void BM_HitTestTwelveSegmentIcons(benchmark::State& state) {
    std::vector<Point3> icon;
    // Corners are numbered by bits: 1 for x, 2 for y, 4 for z. The ends of an edge differ in one
    // bit: {4, 6} runs along y from (-0.5, -0.5, 0.5) to (-0.5, 0.5, 0.5).
    const int corners[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3}, {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& edge : corners)
        for (int c : edge) icon.emplace_back(c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f, c & 4 ? 0.5f : -0.5f);
    std::vector<Matrix3> placements;
    for (int i = 0; i < 10000; ++i) {
        Matrix3 tm(1);
        tm.Scale(Point3(10, 10, 10));
        // Lays out a 100 by 100 grid, x from -200 to 196 and y from -150 to 147; i = 205 lands at
        // (-180, -144). Boxes 10 wide at steps of 4 and 3 overlap, so several can lie under one
        // cursor.
        tm.SetTrans(Point3(float(i % 100) * 4 - 200, float(i / 100) * 3 - 150, 0));
        placements.push_back(tm);
    }
    ViewExp view;
    GraphicsWindow* window = view.getGW();
    IPoint2 cursor(321, 241);
    int hits = 0;
    for (auto _ : state) {
        for (const Matrix3& tm : placements) {
            window->setTransform(Matrix3(1));
            // Saved so that each icon ends with the limits it began with; picking is switched on,
            // and lighting and depth testing off, just for its lines.
            const DWORD limits = window->getRndLimits();
            window->setRndLimits((limits | GW_PICK) & ~(GW_ILLUM | GW_Z_BUFFER));
            HitRegion region;
            MakeHitRegion(region, HITTYPE_POINT, FALSE, 4, &cursor);
            window->setHitRegion(&region);
            // Without this, a hit on one icon would still be reported for the icons after it.
            window->clearHitCode();
            window->setTransform(tm);
            // The points are stored as pairs, so each step of two draws one edge, giving 12 calls
            // per icon.
            for (size_t p = 0; p < icon.size(); p += 2) window->polyline(2, &icon[p], nullptr, FALSE, nullptr);
            window->setRndLimits(limits);
            hits += window->checkHitCode() ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    // Counts icons, not passes, so the reported rate is icons tested per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(placements.size()));
}
BENCHMARK(BM_HitTestTwelveSegmentIcons)->Unit(benchmark::kMicrosecond);

}  // namespace
