/*
 * Drives parameter rollups the way a person would and checks the parameter block, the text and
 * state of the controls, and the messages heard by the dialog procedures against one another.
 * Namespace-scope descriptors bind parameters to control ids, and the fixtures register dialog
 * templates that carry the same ids. A test then opens the rollups through a descriptor, the
 * modify panel or the material editor, acts on the controls and compares the results. Templates
 * have to be registered before the rollups open. Descriptors, recorders and the command panel
 * outlive a single test, so tests and fixtures close what was opened and reset the recordings they
 * compare.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MaxSdk/CommonControls.h"
#include "MaxSdk/CustomControls.h"
#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/Hold.h"
#include "MaxSdk/MaterialEditor.h"
#include "MaxSdk/ModifyPanel.h"
#include "MaxSdk/Mtl.h"
#include "MaxSdk/ParamMap2.h"
#include "MaxSdk/PickMode.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/StringTable.h"
#include "MaxSdk/UserActions.h"

namespace {

// A fixed fake handle, never a loaded module. Templates and strings are registered under it and
// the descriptors return it from HInstance, so both sides have to use this same value.
HINSTANCE Library() { return reinterpret_cast<HINSTANCE>(std::uintptr_t(0x7171)); }

// The values are the parameter ids, and one expected error text spells one out: pMaps is 5 in
// "parameter 5 (Maps)". Inserting an enumerator before it changes that text.
enum { pDistance, pCount, pEnabled, pColour, pNotes, pMaps, pFlags, pMode, pImage, pOffsets, pLocked, pUnused };
enum { kMainTemplate = 600, kExtraTemplate = 601 };

// What every procedure heard, naming the map: (map, message, control id, flag).
struct Heard {
    MapID map;
    UINT message;
    int id;
    int flag;
    // All four fields count, so comparing two lists of Heard checks the order, the sender and the
    // flag of every message at once.
    bool operator==(const Heard& o) const { return map == o.map && message == o.message && id == o.id && flag == o.flag; }
};
// Lets GoogleTest print readable entries when two lists differ.
std::ostream& operator<<(std::ostream& out, const Heard& h) {
    return out << "{map " << h.map << ", " << h.message << ", " << h.id << ", " << h.flag << "}";
}

// Stands in for a plug-in's dialog procedure: it logs what it is told and can run a test's hook in
// the middle of a message.
class RecordingProc : public ParamMap2UserDlgProc {
public:
    INT_PTR DlgProc(TimeValue, IParamMap2* map, HWND, UINT message, WPARAM wParam, LPARAM) override {
        // Ordinary window messages are left out. The custom controls send codes at or above
        // WM_USER, so the last test lets all of those through.
        if (message == WM_INITDIALOG || message == WM_DESTROY || message == WM_COMMAND || message >= WM_USER)
            heard.push_back({map->GetMapID(), message, LOWORD(wParam), HIWORD(wParam)});
        // The hook runs last because it may destroy the map; nothing after it touches the pointer.
        if (onMessage) onMessage(map, message, wParam);
        return FALSE;
    }
    // The recorders are namespace-scope objects, so a request to delete them has to do nothing.
    void DeleteThis() override {}
    // Logs "SetThing 1" for an object and "SetThing 0" for null.
    void SetThing(ReferenceTarget* thing) override { calls.push_back("SetThing " + std::to_string(thing != nullptr)); }
    void SetParamBlock(IParamBlock2*) override { calls.push_back("SetParamBlock"); }
    std::vector<Heard> heard;
    std::vector<std::string> calls;
    std::function<void(IParamMap2*, UINT, WPARAM)> onMessage;
};
RecordingProc mainProc, extraProc;

class PanelDesc : public ClassDesc2 {
public:
    int IsPublic() override { return FALSE; }
    // Defined further down, because PanelObject is still unknown here and its constructor in turn
    // needs panelDesc.
    void* Create(BOOL) override;
    const TCHAR* ClassName() override { return "Panel"; }
    SClass_ID SuperClassID() override { return REF_TARGET_CLASS_ID; }
    Class_ID ClassID() override { return Class_ID(0x4A1D7031, 0x2B2E7031); }
    const TCHAR* Category() override { return ""; }
    HINSTANCE HInstance() override { return Library(); }
};
// Defined ahead of panelBlock, which receives its address: objects in one source file are
// constructed in the order they are defined.
PanelDesc panelDesc;

// One button per entry of the two-entry Maps table: 1008 stands for index 0 and 1009 for index 1.
const std::vector<int> kMapButtons = {1008, 1009};

// Two rollups, declared extra (map 1) first: shown in declaration order, not map order.
ParamBlockDesc2 panelBlock(
    0, "Parameters", 0, &panelDesc, P_AUTO_CONSTRUCT | P_AUTO_UI | P_MULTIMAP, 1, 0,
    std::vector<ParamRollup>{{kExtraTemplate, 11, 0, 0, &extraProc, 1}, {kMainTemplate, 10, 0, 0, &mainProc, 0}},
    {
        ParamDef(pDistance, "Distance", TYPE_FLOAT, 0, 0).Default(2.0f).Range(0.0f, 10.0f).Ui(0, TYPE_SPINNER, EDITTYPE_FLOAT, {1001, 1002}, 0.5f),
        ParamDef(pCount, "Count", TYPE_INT, 0, 0).Default(1).Range(1.0f, 16.0f).Ui(0, TYPE_SPINNER, EDITTYPE_INT, {1003, 1004}, 1.0f),
        ParamDef(pEnabled, "Enabled", TYPE_BOOL, 0, 0).Default(1).Ui(0, TYPE_SINGLECHEKBOX, {1005}),
        ParamDef(pColour, "Colour", TYPE_RGBA, 0, 0).Default(Color(1.0f, 0.0f, 0.0f)).Ui(0, TYPE_COLORSWATCH, {1006}),
        ParamDef(pNotes, "Notes", TYPE_STRING, 0, 0).Ui(0, TYPE_EDITBOX, {1007}),
        ParamDef(pMaps, "Maps", TYPE_TEXMAP_TAB, 2, 0, 0).Ui(0, TYPE_TEXMAPBUTTON, kMapButtons),
        ParamDef(pFlags, "Flags", TYPE_BOOL_TAB, 2, 0, 0).Default(1).Ui(1, TYPE_SINGLECHEKBOX, {1101, 1102}),
        ParamDef(pMode, "Mode", TYPE_INT, 0, 0).Default(2).Ui(1, TYPE_RADIO, {1103, 1104, 1105}),
        ParamDef(pImage, "Image", TYPE_BITMAP, 0, 0).Ui(1, TYPE_BITMAPBUTTON, {1106}),
        ParamDef(pOffsets, "Offsets", TYPE_FLOAT_TAB, 2, 0, 0).Default(0.25f).Ui(1, TYPE_SPINNER, EDITTYPE_FLOAT, {1107, 1108, 1109, 1110}, 0.1f).Precision(2),
        ParamDef(pLocked, "Locked", TYPE_BOOL, 0, 0).Ui(1, TYPE_CHECKBUTTON, {1111}),
        ParamDef(pUnused, "Unused", TYPE_FLOAT, 0, 0),
    });

// The object being edited. Its constructor asks the descriptor to build the parameter block, so
// tests can use the block as soon as the object exists.
class PanelObject : public MaxSdk::BlockHolder<ReferenceTarget> {
public:
    PanelObject() { panelDesc.MakeAutoParamBlocks(this); }
    Class_ID ClassID() override { return panelDesc.ClassID(); }
    SClass_ID SuperClassID() override { return REF_TARGET_CLASS_ID; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
};
void* PanelDesc::Create(BOOL) { return new PanelObject(); }

// A map whose class id belongs to none of the descriptors here, which is why the material editor
// shows no rollup for it. Its name is what a filled map button displays.
class SampleMap : public Texmap {
public:
    SampleMap() { SetName("Checker"); }
    Class_ID ClassID() override { return Class_ID(0x11, 0x22); }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
};

// Builds one template entry. The size is the same for every control, since the tests go by id,
// class and style.
DialogItemTemplate Control(int id, const char* cls, DWORD style = WS_CHILD | WS_VISIBLE) {
    DialogItemTemplate item;
    item.id = id;
    item.className = cls;
    item.width = 40;
    item.height = 10;
    item.style = style;
    return item;
}

const DWORD kCheckBox = WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, kRadio = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;

// The ids and window classes have to fit the Ui() entries for map 0, for example 1001 as the edit
// box and 1002 as the spinner of Distance. Positions matter too: one test drops the last item,
// 1009, and alters item 1, which is 1002. The nine controls are also counted when the rollups
// close.
DialogTemplate MainTemplate() {
    DialogTemplate dialog;
    dialog.id = kMainTemplate;
    dialog.width = 108;
    dialog.height = 120;
    dialog.items = {Control(1001, "CustEdit"), Control(1002, "SpinnerControl"), Control(1003, "CustEdit"),
                    Control(1004, "SpinnerControl"), Control(1005, "BUTTON", kCheckBox), Control(1006, "ColorSwatch"),
                    Control(1007, "CustEdit"), Control(1008, "CustButton"), Control(1009, "CustButton")};
    return dialog;
}

// Holds the eleven controls of map 1. Ids 1103 to 1105 are the three radio positions of Mode, and
// 1107 to 1110 are two pairs of edit box and spinner, one pair for each entry of Offsets.
DialogTemplate ExtraTemplate() {
    DialogTemplate dialog;
    dialog.id = kExtraTemplate;
    dialog.width = 108;
    dialog.height = 80;
    dialog.items = {Control(1101, "BUTTON", kCheckBox), Control(1102, "BUTTON", kCheckBox), Control(1103, "BUTTON", kRadio),
                    Control(1104, "BUTTON", kRadio), Control(1105, "BUTTON", kRadio), Control(1106, "CustButton"),
                    Control(1107, "CustEdit"), Control(1108, "SpinnerControl"), Control(1109, "CustEdit"),
                    Control(1110, "SpinnerControl"), Control(1111, "CustButton")};
    return dialog;
}

std::string TextOf(HWND window) { return MaxSdk::RecordOf(window) ? MaxSdk::RecordOf(window)->text : "<none>"; }

// Opens the two-rollup panel on one object. Individual tests decide when to call Open, because
// some need to change a template first or use another host.
class ParamMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered again for every test, because one test puts altered versions of template 600
        // in its place.
        ASSERT_TRUE(MaxSdk::RegisterDialogTemplate(Library(), MainTemplate()));
        ASSERT_TRUE(MaxSdk::RegisterDialogTemplate(Library(), ExtraTemplate()));
        // The numbers 10 and 11 are the title ids given in the rollup declarations.
        MaxSdk::RegisterStringTable(Library(), {{10, "Parameters"}, {11, "Extras"}});
        for (RecordingProc* proc : {&mainProc, &extraProc}) {
            proc->heard.clear();
            proc->calls.clear();
            // A hook can capture a test's local variables by reference, so none may survive into
            // the next test.
            proc->onMessage = nullptr;
        }
    }
    // Also runs when an assertion ended the test early, and after tests that closed the rollups
    // themselves or never opened them. The object is still alive here, since fixture members are
    // destroyed after TearDown.
    void TearDown() override { panelDesc.EndEditParams(&scene.Host(), &object, 0, nullptr); }

    void Open() {
        panelDesc.BeginEditParams(&scene.Host(), &object, 0, nullptr);
        // An empty error text means no rollup was refused.
        ASSERT_EQ("", MaxSdk::AutoUiError());
        ASSERT_EQ(2, panel.GetNumPanels());
    }
    // Panel 1 is map 0, because the rollup for map 1 is declared first and takes panel 0.
    HWND Main() { return panel.GetPanelDlg(1); }
    HWND Extra() { return panel.GetPanelDlg(0); }
    HWND In(HWND dialog, int id) { return GetDlgItem(dialog, id); }

    // Members are destroyed in reverse order, so the object goes before the scene that hosts its
    // editing.
    MaxSdk::SceneFixture scene;
    IRollupWindow& panel = MaxSdk::CommandPanel();
    PanelObject object;
};

TEST_F(ParamMapTest, RollupsOpenInDeclarationOrderShowingTheBlockWithoutSendingAnything) {
    Open();
    EXPECT_EQ("Extras", panel.GetPanelTitle(0));
    EXPECT_EQ("Parameters", panel.GetPanelTitle(1));
    // Showing the initial values must not look like user input, so WM_INITDIALOG is the one
    // message recorded.
    EXPECT_EQ((std::vector<Heard>{{0, WM_INITDIALOG, 0, 0}}), mainProc.heard);
    EXPECT_EQ((std::vector<Heard>{{1, WM_INITDIALOG, 0, 0}}), extraProc.heard);
    EXPECT_TRUE(mainProc.calls.empty()) << "creation calls no SetThing";

    // Number format is part of the expectation: Distance sets no precision and shows 2.000, while
    // Offsets asks for two digits and shows 0.25.
    struct Shown {
        HWND control;
        std::string text;
    } const shown[] = {
        {In(Main(), 1001), "2.000"}, {In(Main(), 1003), "1"}, {In(Main(), 1007), ""}, {In(Main(), 1008), "None"},
        {In(Extra(), 1106), "None"}, {In(Extra(), 1107), "0.25"}, {In(Extra(), 1109), "0.25"},
    };
    for (const Shown& s : shown) EXPECT_EQ(s.text, TextOf(s.control)) << GetDlgCtrlID(s.control);
    // Enabled and the first Flags entry default to 1, so both boxes start checked. Mode defaults
    // to 2, which selects the third radio button, 1105.
    EXPECT_EQ(1u, IsDlgButtonChecked(Main(), 1005));
    EXPECT_EQ(1u, IsDlgButtonChecked(Extra(), 1101));
    EXPECT_EQ(1u, IsDlgButtonChecked(Extra(), 1105)) << "radio position 2";
    EXPECT_EQ(0u, IsDlgButtonChecked(Extra(), 1103));
    IColorSwatch* swatch = GetIColorSwatch(In(Main(), 1006));
    // The block stores colour channels from 0 to 1 and the swatch from 0 to 255, so a red of 1.0
    // reads as 255.
    EXPECT_EQ(RGB(255, 0, 0), swatch->GetColor());
    ReleaseIColorSwatch(swatch);
    panel.SetPageDlgHeight(Main(), 300);
    EXPECT_EQ(300, panel.GetPageDlgHeight(Main()));
}

// Runs a table of user actions, one per kind of control, and checks the stored value, the messages
// and their order in time.
TEST_F(ParamMapTest, ActionsReachTheBlockThenTheProcedureWithTheControlsCodes) {
    Open();
    IParamBlock2* block = object.block;
    const UINT spin = CC_SPINNER_CHANGE;
    // One action with its expected outcome: act performs it, proc is the recorder that should hear
    // it, heard is the exact message list, and stored tells whether the block has its final value.
    struct Case {
        const char* what;
        std::function<bool()> act;
        RecordingProc* proc;
        std::vector<Heard> heard;
        std::function<bool()> stored;
    };
    // The cases share one block and run in order, so a later one can rely on an earlier one.
    // Distance moves 0.5 per unit: a step of 2 takes 2.0 to 3.0, and the step of 100 stops at the
    // limit of 10. The cancelled drag then has to return to that 10, not to the default. The
    // spinner change flag is 1 while dragging and 0 for typed text, and button-up carries 1 when
    // accepted and 0 when cancelled. A typed 40 is stored as 16, the top of Count's range.
    const Case cases[] = {
        {"float drag, clamped at 10", [&] { return MaxSdk::DragSpinner(In(Main(), 1002), {2, 100}); }, &mainProc,
         {{0, CC_SPINNER_BUTTONDOWN, 1002, 0}, {0, spin, 1002, 1}, {0, spin, 1002, 1}, {0, CC_SPINNER_BUTTONUP, 1002, 1}},
         [&] { return block->GetFloat(pDistance) == 10.0f; }},
        {"cancelled drag restores", [&] { return MaxSdk::DragSpinner(In(Main(), 1002), {-3}, true); }, &mainProc,
         {{0, CC_SPINNER_BUTTONDOWN, 1002, 0}, {0, spin, 1002, 1}, {0, CC_SPINNER_BUTTONUP, 1002, 0}},
         [&] { return block->GetFloat(pDistance) == 10.0f; }},
        {"integer typed", [&] { return MaxSdk::TypeText(In(Main(), 1003), "40"); }, &mainProc,
         {{0, spin, 1004, 0}, {0, WM_CUSTEDIT_ENTER, 1003, 0}}, [&] { return block->GetInt(pCount) == 16; }},
        {"check box", [&] { return MaxSdk::ClickButton(In(Main(), 1005)); }, &mainProc, {{0, WM_COMMAND, 1005, BN_CLICKED}},
         [&] { return block->GetInt(pEnabled) == 0; }},
        {"swatch", [&] { return MaxSdk::PickSwatchColor(In(Main(), 1006), RGB(0, 255, 0)); }, &mainProc,
         {{0, CC_COLOR_BUTTONDOWN, 1006, 0}, {0, CC_COLOR_CHANGE, 1006, 1}, {0, CC_COLOR_BUTTONUP, 1006, 1}},
         [&] { return block->GetColor(pColour) == Color(0.0f, 1.0f, 0.0f); }},
        {"notes", [&] { return MaxSdk::TypeText(In(Main(), 1007), "hello"); }, &mainProc,
         {{0, WM_CUSTEDIT_ENTER, 1007, 0}}, [&] { return std::string(block->GetStr(pNotes)) == "hello"; }},
        {"table check box 2", [&] { return MaxSdk::ClickButton(In(Extra(), 1102)); }, &extraProc,
         {{1, WM_COMMAND, 1102, BN_CLICKED}}, [&] { return block->GetInt(pFlags, 0, 1) == 0 && block->GetInt(pFlags, 0, 0) == 1; }},
        {"radio", [&] { return MaxSdk::ClickButton(In(Extra(), 1103)); }, &extraProc, {{1, WM_COMMAND, 1103, BN_CLICKED}},
         [&] { return block->GetInt(pMode) == 0; }},
        {"table spinner 2", [&] { return MaxSdk::DragSpinner(In(Extra(), 1110), {1}); }, &extraProc,
         {{1, CC_SPINNER_BUTTONDOWN, 1110, 0}, {1, spin, 1110, 1}, {1, CC_SPINNER_BUTTONUP, 1110, 1}},
         [&] { return std::abs(block->GetFloat(pOffsets, 0, 1) - 0.35f) < 1e-6f && block->GetFloat(pOffsets, 0, 0) == 0.25f; }},
        {"check button", [&] { return MaxSdk::ClickButton(In(Extra(), 1111)); }, &extraProc,
         {{1, WM_COMMAND, 1111, BN_CLICKED}}, [&] { return block->GetInt(pLocked) == 1; }},
    };
    for (const Case& c : cases) {
        mainProc.heard.clear();
        extraProc.heard.clear();
        // The procedure hears a message only after the block holds the value.
        std::vector<bool> storedFirst;
        c.proc->onMessage = [&](IParamMap2*, UINT message, WPARAM) {
            // Button-down arrives before anything has changed, so it says nothing about whether
            // the value was stored.
            if (message != CC_SPINNER_BUTTONDOWN && message != CC_COLOR_BUTTONDOWN) storedFirst.push_back(c.stored());
        };
        EXPECT_TRUE(c.act()) << c.what;
        EXPECT_EQ(c.heard, c.proc->heard) << c.what;
        EXPECT_TRUE(c.stored()) << c.what;
        EXPECT_FALSE(storedFirst.empty()) << c.what;
        // Just the last message is held to the final value, since a drag passes through others.
        // With the cancelled drag, -3 units take 10 to 8.5 when the change is heard, which records
        // false; button-up follows the restore and records true.
        EXPECT_TRUE(storedFirst.back()) << c.what;
        // The hook refers to storedFirst, which ends with this pass of the loop.
        c.proc->onMessage = nullptr;
    }
}

// Follows a button through its states: cancelled, filled, and pressed again once filled. Map and
// bitmap buttons take their answers from the user interface record instead of a real dialog.
TEST_F(ParamMapTest, ButtonsBrowseForMapsOpenFilledSlotsAndAskForBitmaps) {
    Open();
    // Held by the block alone, which frees it when the slot is emptied.
    auto* checker = new SampleMap;
    MaxSdk::UserInterfaceRecord& ui = MaxSdk::UserInterface();
    ui.Clear();
    // With no answer set since Clear, the browse counts as cancelled, so the request is recorded
    // and the slot stays empty.
    ASSERT_TRUE(MaxSdk::ClickButton(In(Main(), 1009)));
    EXPECT_EQ(1u, ui.materialBrowses.size()) << "an empty slot asks the browser";
    EXPECT_EQ(nullptr, object.block->GetTexmap(pMaps, 0, 1)) << "a cancelled browse";
    ui.browseAnswer = checker;
    ui.browseCancel = false;
    ASSERT_TRUE(MaxSdk::ClickButton(In(Main(), 1009)));
    EXPECT_EQ(checker, object.block->GetTexmap(pMaps, 0, 1));
    EXPECT_EQ("Checker", TextOf(In(Main(), 1009)));
    // The browse count stays at 2, one cancelled and one answered, because this press goes to the
    // map already in the slot.
    ASSERT_TRUE(MaxSdk::ClickButton(In(Main(), 1009)));
    EXPECT_EQ(2u, ui.materialBrowses.size()) << "a filled slot opens its map instead";
    EXPECT_EQ((std::vector<MtlBase*>{checker}), ui.openedMaps);

    // No bitmap answer is set yet, so this press stores nothing, but it still counts as the first
    // of the two recorded choices.
    ASSERT_TRUE(MaxSdk::ClickButton(In(Extra(), 1106)));
    EXPECT_EQ(nullptr, object.block->GetBitmap(pImage));
    ui.bitmapAnswer = "/maps/brick.png";
    ASSERT_TRUE(MaxSdk::ClickButton(In(Extra(), 1106)));
    EXPECT_EQ(2u, ui.bitmapChoices.size());
    ASSERT_NE(nullptr, object.block->GetBitmap(pImage));
    EXPECT_STREQ("/maps/brick.png", object.block->GetBitmap(pImage)->bi.Name());
    EXPECT_EQ("/maps/brick.png", TextOf(In(Extra(), 1106)));
    // The record still refers to the map through its answer and its list of opened maps, so it is
    // cleared before the next line empties the slot and frees the map.
    ui.Clear();
    object.block->SetValue(pMaps, 0, static_cast<ReferenceTarget*>(nullptr), 1);
}

// Moves the open rollups from one object to another of the same class, then closes them and
// accounts for every window.
TEST_F(ParamMapTest, RepointingWithinTheClassRefreshesAndClosingSendsDestroy) {
    Open();
    // Kept from before the switch, so that finding it again under the same parent proves the
    // windows were reused.
    HWND distance = In(Main(), 1001);
    PanelObject second;
    second.block->SetValue(pDistance, 0, 7.5f);
    second.block->SetValue(pNotes, 0, "second");
    // Passing the next object here and the previous one to BeginEditParams is what lets the
    // rollups stay open. With a null next object, as at the end of this test, they close.
    panelDesc.EndEditParams(&scene.Host(), &object, 0, &second);
    panelDesc.BeginEditParams(&scene.Host(), &second, 0, &object);
    EXPECT_EQ(Main(), GetParent(distance)) << "the same rollups, re-pointed";
    EXPECT_EQ("7.500", TextOf(distance));
    EXPECT_EQ("second", TextOf(In(Main(), 1007)));
    // A re-point reaches the procedure as these two calls, in this order, and not as a new
    // WM_INITDIALOG.
    EXPECT_EQ((std::vector<std::string>{"SetThing 1", "SetParamBlock"}), mainProc.calls);
    // One unit is 0.5, so 7.5 becomes 8.0 in the second object. The first keeps 2.0, which shows
    // the controls no longer write to it.
    ASSERT_TRUE(MaxSdk::DragSpinner(In(Main(), 1002), {1}));
    EXPECT_FLOAT_EQ(8.0f, second.block->GetFloat(pDistance));
    EXPECT_FLOAT_EQ(2.0f, object.block->GetFloat(pDistance));

    // A value set from code shows once the class's rollups are invalidated, and sends nothing.
    second.block->SetValue(pCount, 0, 99);
    mainProc.heard.clear();
    panelDesc.InvalidateUI();
    EXPECT_EQ("99", TextOf(In(Main(), 1003))) << "values from code show unclamped";
    EXPECT_EQ(99, second.block->GetInt(pCount)) << "and are never written back";
    EXPECT_TRUE(mainProc.heard.empty());

    mainProc.heard.clear();
    extraProc.heard.clear();
    int before = MaxSdk::LiveWindowCount();
    // The second object is a local variable, so the rollups must let go of it before the test
    // returns.
    panelDesc.EndEditParams(&scene.Host(), &second, 0, nullptr);
    EXPECT_EQ(0, panel.GetNumPanels());
    EXPECT_FALSE(IsWindow(distance));
    EXPECT_EQ((std::vector<Heard>{{0, WM_DESTROY, 0, 0}}), mainProc.heard);
    EXPECT_EQ((std::vector<Heard>{{1, WM_DESTROY, 0, 0}}), extraProc.heard);
    // Two dialogs, nine controls in the main template and eleven in the extra one make 22 windows
    // fewer.
    EXPECT_EQ(before - 2 - 9 - 11, MaxSdk::LiveWindowCount());
    EXPECT_TRUE(MaxSdk::OpenParamMaps().empty());
}

// Destroys a map while its own procedure is still running. The map has to leave the panel and the
// open list, yet stay valid until that message has been handled.
TEST_F(ParamMapTest, AMapClosedInsideItsOwnMessageIsFreedAfterwards) {
    Open();
    mainProc.onMessage = [](IParamMap2* map, UINT message, WPARAM wParam) {
        if (message == WM_COMMAND && LOWORD(wParam) == 1005) DestroyCPParamMap2(map);
    };
    ASSERT_TRUE(MaxSdk::ClickButton(In(Main(), 1005)));
    // What remains is the extra rollup, which TearDown closes.
    EXPECT_EQ(1, panel.GetNumPanels());
    EXPECT_EQ(1u, MaxSdk::OpenParamMaps().size());
    mainProc.onMessage = nullptr;
}

// Checks that a template which doesn't fit the block yields no rollup and an error text that names
// the mismatch.
TEST_F(ParamMapTest, UnfitTemplatesAndMissingMapsAreRefusedNamingTemplateParameterAndId) {
    DialogTemplate missing = MainTemplate();
    // Removes 1009, the button for the second Maps entry, so the refusal names parameter 5.
    missing.items.pop_back();
    ASSERT_TRUE(MaxSdk::RegisterDialogTemplate(Library(), missing));
    panelDesc.BeginEditParams(&scene.Host(), &object, 0, nullptr);
    EXPECT_EQ("Dialog template 600, parameter 5 (Maps): control 1009 is missing.", MaxSdk::AutoUiError());
    EXPECT_EQ(1, panel.GetNumPanels()) << "the fit rollup still opens";
    panelDesc.EndEditParams(&scene.Host(), &object, 0, nullptr);

    DialogTemplate unfit = MainTemplate();
    // Item 1 is control 1002, the spinner of Distance. Calling the creation function directly
    // returns null and leaves its text in LastParamMapError, whereas opening through the
    // descriptor reports in AutoUiError.
    unfit.items[1].className = "CustButton";
    ASSERT_TRUE(MaxSdk::RegisterDialogTemplate(Library(), unfit));
    EXPECT_EQ(nullptr, CreateCPParamMap2(0, object.block, &scene.Host(), Library(), MAKEINTRESOURCE(kMainTemplate), "P",
                                         0, &mainProc));
    EXPECT_EQ("Dialog template 600, parameter 0 (Distance): control 1002 is a \"CustButton\", unfit for a spinner.",
              MaxSdk::LastParamMapError());
    EXPECT_EQ(nullptr, CreateCPParamMap2(0, object.block, &scene.Host(), Library(), MAKEINTRESOURCE(999), "P", 0, nullptr));
    EXPECT_EQ("Dialog template 999 does not exist.", MaxSdk::LastParamMapError());
    EXPECT_EQ(nullptr, CreateMParamMap2(0, object.block, nullptr, Library(), MAKEINTRESOURCE(kMainTemplate), "P", 0, nullptr));
    // Covers the whole test: a refused map never gets as far as sending WM_INITDIALOG.
    EXPECT_TRUE(mainProc.heard.empty());
}

// Opens the same descriptor in a material editor window, without using Open or the command panel.
TEST_F(ParamMapTest, TheMaterialEditorShowsTheSameRollupsAndRepointsThem) {
    IMtlParams editor;
    IAutoMParamDlg* dialog = panelDesc.CreateParamDlgs(editor.GetHWnd(), &editor, &object);
    ASSERT_NE(nullptr, dialog);
    ASSERT_EQ(2, dialog->NumDlgs());
    EXPECT_EQ(2, editor.GetRollupWindow()->GetNumPanels());
    // Dialogs follow declaration order here as well, so index 0 is map 1 and Distance is found
    // through index 1.
    EXPECT_EQ(1, dialog->GetMap(0)->GetMapID());
    PanelObject second;
    second.block->SetValue(pDistance, 0, 4.0f);
    dialog->SetThing(&second);
    EXPECT_EQ(&second, dialog->GetThing());
    EXPECT_EQ("4.000", TextOf(GetDlgItem(dialog->GetMap(1)->GetHWnd(), 1001)));
    // Closes both rollups while the second object, which they now show, still exists.
    dialog->DeleteThis();
    EXPECT_EQ(0, editor.GetRollupWindow()->GetNumPanels());
}

// One-rollup classes: a helper object for the modify panel and a material for the Material Editor.
template <SClass_ID Super, ULONG Id>
class SimpleDesc : public ClassDesc2 {
public:
    int IsPublic() override { return FALSE; }
    // Nothing is created through these descriptors; the tests construct their objects with new or
    // as locals.
    void* Create(BOOL) override { return nullptr; }
    const TCHAR* ClassName() override { return "Simple"; }
    SClass_ID SuperClassID() override { return Super; }
    Class_ID ClassID() override { return Class_ID(Id, 0x7031); }
    const TCHAR* Category() override { return ""; }
    HINSTANCE HInstance() override { return Library(); }
};
SimpleDesc<HELPER_CLASS_ID, 0x4A1D7032> helperDesc;
SimpleDesc<MATERIAL_CLASS_ID, 0x4A1D7033> materialDesc;
// The ids serve two blocks: pOn is in both, pSlot belongs to the material, and pTarget and
// pMembers to the helper.
enum { kHelperTemplate = 602, kMaterialTemplate = 603, pOn = 0, pSlot = 1, pTarget = 2, pMembers = 3 };
RecordingProc helperProc, materialProc;

// Target's filter admits helpers alone. Members starts empty and may grow; its list box takes 1203
// for the list, 1204 to add and 1205 to remove, while the id between those two is 0 and the
// template has no control for it.
ParamBlockDesc2 helperBlock(0, "Parameters", 0, &helperDesc, P_AUTO_CONSTRUCT | P_AUTO_UI, 1, 0,
                            ParamRollup{kHelperTemplate, 10, 0, 0, &helperProc, 0},
                            {ParamDef(pOn, "On", TYPE_BOOL, 0, 0).Ui(0, TYPE_SINGLECHEKBOX, {1201}),
                             ParamDef(pTarget, "Target", TYPE_INODE, 0, 0).SClassIdFilter(HELPER_CLASS_ID).Ui(0, TYPE_PICKNODEBUTTON, {1202}),
                             ParamDef(pMembers, "Members", TYPE_INODE_TAB, 0, P_VARIABLE_SIZE, 0).Ui(0, TYPE_NODELISTBOX, {1203, 1204, 0, 1205})});
ParamBlockDesc2 materialBlock(0, "Parameters", 0, &materialDesc, P_AUTO_CONSTRUCT | P_AUTO_UI, 1, 0,
                              ParamRollup{kMaterialTemplate, 10, 0, 0, &materialProc, 0},
                              {ParamDef(pOn, "On", TYPE_BOOL, 0, 0).Ui(0, TYPE_SINGLECHEKBOX, {1302}),
                               ParamDef(pSlot, "Slot", TYPE_TEXMAP, 0, 0).Ui(0, TYPE_TEXMAPBUTTON, {1301})});

// A helper object that can sit on a scene node and be edited. Its bounding box is a cube of side
// 10 centred on the origin.
class PanelHelper : public MaxSdk::BlockHolder<HelperObject> {
public:
    PanelHelper() { helperDesc.MakeAutoParamBlocks(this); }
    Class_ID ClassID() override { return helperDesc.ClassID(); }
    void GetDeformBBox(TimeValue, Box3& box, Matrix3* = nullptr, BOOL = FALSE) override {
        box = Box3(Point3(-5, -5, -5), Point3(5, 5, 5));
    }
};

// A material with one sub-material, itself of the same class.
class PanelMaterial : public MaxSdk::BlockHolder<Mtl> {
public:
    // The sub-material is held by plain pointer and not owned, so it has to outlive this
    // material's use of it.
    explicit PanelMaterial(PanelMaterial* sub = nullptr) : sub_(sub) { materialDesc.MakeAutoParamBlocks(this); }
    Class_ID ClassID() override { return materialDesc.ClassID(); }
    int NumSubMtls() override { return sub_ ? 1 : 0; }
    Mtl* GetSubMtl(int i) override { return i == 0 ? sub_ : nullptr; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }

private:
    PanelMaterial* sub_;
};

// Covers the hosts that choose the edited object themselves: the modify panel, the material editor
// and the pick modes.
class EditorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        DialogTemplate helper;
        helper.id = kHelperTemplate;
        helper.items = {Control(1201, "BUTTON", kCheckBox), Control(1202, "CustButton"), Control(1203, "LISTBOX"),
                        Control(1204, "CustButton"), Control(1205, "CustButton")};
        DialogTemplate material;
        material.id = kMaterialTemplate;
        material.items = {Control(1301, "CustButton"), Control(1302, "BUTTON", kCheckBox)};
        ASSERT_TRUE(MaxSdk::RegisterDialogTemplate(Library(), helper));
        ASSERT_TRUE(MaxSdk::RegisterDialogTemplate(Library(), material));
        // The class directory keeps its entries between tests, so a descriptor is added only if it
        // isn't there yet.
        for (ClassDesc* desc : std::vector<ClassDesc*>{&helperDesc, &materialDesc})
            if (!GetClassDirectory().FindClass(desc->SuperClassID(), desc->ClassID())) GetClassDirectory().AddClass(desc);
        MaxSdk::UserInterface().Clear();
    }
    MaxSdk::SceneFixture scene;
};

// Selecting a node opens its object's rollup, selecting another of the same class re-points it,
// and clearing the selection closes it.
TEST_F(EditorsTest, TheModifyPanelFollowsTheSelection) {
    auto* firstObject = new PanelHelper;
    auto* secondObject = new PanelHelper;
    INode* first = scene.AddNode("first", firstObject);
    INode* second = scene.AddNode("second", secondObject);
    // Gives the two objects different check box states, so the re-point can be seen in the
    // control.
    secondObject->block->SetValue(pOn, 0, 1);
    IRollupWindow& panel = MaxSdk::CommandPanel();
    MaxSdk::ModifyPanel().Follow(true);
    scene.Host().SelectNode(first);
    EXPECT_EQ(firstObject, MaxSdk::ModifyPanel().Edited());
    ASSERT_EQ(1, panel.GetNumPanels());
    HWND page = panel.GetPanelDlg(0);
    EXPECT_EQ(0u, IsDlgButtonChecked(page, 1201));
    scene.Host().SelectNode(second);
    EXPECT_EQ(page, panel.GetPanelDlg(0)) << "the same class re-points the rollup";
    EXPECT_EQ(1u, IsDlgButtonChecked(page, 1201));
    scene.Host().ClearNodeSelection();
    EXPECT_EQ(nullptr, MaxSdk::ModifyPanel().Edited());
    EXPECT_EQ(0, panel.GetNumPanels());
    // The modify panel is shared between tests, so following is switched off again.
    MaxSdk::ModifyPanel().Follow(false);
}

// Walks the material editor down into a map, back up, and then into a sub-material by a posted
// message.
TEST_F(EditorsTest, TheMaterialEditorOpensChildrenParentsAndSubMaterialsPostedToIt) {
    PanelMaterial sub;
    auto* top = new PanelMaterial(&sub);
    sub.block->SetValue(pOn, 0, 1);
    // The slot is filled and made active first, because Open shows the material in the active
    // slot.
    scene.Host().PutMtlToMtlEditor(top, 0);
    GetCOREInterface7()->SetActiveMtlSlot(0);
    MaxSdk::MaterialEditorModel& editor = MaxSdk::MaterialEditor();
    IRollupWindow& rollups = *editor.Params().GetRollupWindow();
    ASSERT_TRUE(editor.Open());
    EXPECT_EQ(top, editor.Current());
    ASSERT_EQ(1, rollups.GetNumPanels());
    HWND page = rollups.GetPanelDlg(0);

    // A map chosen for the empty slot; pressing its button again opens it one step down.
    SampleMap* map = new SampleMap;
    MaxSdk::UserInterface().browseAnswer = map;
    MaxSdk::UserInterface().browseCancel = false;
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(page, 1301)));
    // The same button does two things: the press before this one browses and stores the map, and
    // this one opens it. The depth becomes 2, the material plus its map.
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(page, 1301)));
    EXPECT_EQ(map, editor.Current());
    EXPECT_EQ(2, editor.Depth());
    EXPECT_EQ(0, rollups.GetNumPanels()) << "a class without a descriptor shows no rollup";
    ASSERT_TRUE(editor.GoToParent());
    EXPECT_EQ(top, editor.Current());
    ASSERT_EQ(1, rollups.GetNumPanels());
    // The top material has no parent, so the request is refused.
    EXPECT_FALSE(editor.GoToParent());

    // A rollup's procedure posts the request for sub-material 0; the editor re-points its rollup.
    page = rollups.GetPanelDlg(0);
    // The WPARAM is the sub-material's index and the LPARAM the parent material. Posting only
    // queues the request, so the editor stays on the parent until the messages are dispatched.
    ASSERT_TRUE(PostMessage(editor.GetHWnd(), MTLEDIT_OPEN_SUBMTL, 0, reinterpret_cast<LPARAM>(top)));
    EXPECT_EQ(1u, MaxSdk::RecordOf(editor.GetHWnd())->posted.size());
    EXPECT_EQ(top, editor.Current()) << "posted, not yet delivered";
    MaxSdk::DispatchPostedMessages();
    EXPECT_EQ(&sub, editor.Current());
    EXPECT_EQ(page, rollups.GetPanelDlg(0));
    EXPECT_EQ(1u, IsDlgButtonChecked(page, 1302));
    // Opening a new rollup logs neither call, so the list holds just the one re-point to the
    // sub-material.
    EXPECT_EQ((std::vector<std::string>{"SetThing 1", "SetParamBlock"}), materialProc.calls);

    editor.Close();
    EXPECT_EQ(0, rollups.GetNumPanels());
    // Empties the slot while the sub-material, a local that the top material points to, is still
    // alive.
    scene.Host().PutMtlToMtlEditor(nullptr, 0);
    MaxSdk::UserInterface().Clear();
}

// Checks the node controls and that entering and leaving pick modes stays balanced, even when a
// rollup closes in the middle of a pick.
TEST_F(EditorsTest, NodeButtonsPickThroughTheFilterAndAClosedRollupEndsItsPickModeFirst) {
    PanelHelper edited;
    INode* helper = scene.AddNode("Helper01", new PanelHelper);
    INode* mesh = scene.AddMeshNode("Box01", MaxSdk::SceneFixture::TriangleMesh());
    scene.SetPosition(helper, Point3(60, 0, 0));
    helperDesc.BeginEditParams(&scene.Host(), &edited, 0, nullptr);
    HWND page = MaxSdk::CommandPanel().GetPanelDlg(0);
    MaxSdk::PickModeDriver& person = MaxSdk::PickModes();
    // The driver is shared between tests, so these counts serve as baselines and later checks look
    // at differences.
    int entered = person.ModesEntered(), exited = person.ModesExited();

    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(page, 1202)));
    EXPECT_EQ(entered + 1, person.ModesEntered());
    EXPECT_FALSE(person.ClickOn(mesh)) << "the filter takes helpers only";
    EXPECT_TRUE(person.ClickOn(helper));
    EXPECT_EQ(helper, edited.block->GetINode(pTarget));
    EXPECT_EQ("Helper01", TextOf(GetDlgItem(page, 1202)));
    // The refused mesh didn't end the mode; the accepted helper did, giving one entry and one
    // exit.
    EXPECT_EQ(exited + 1, person.ModesExited());
    EXPECT_EQ(nullptr, scene.Host().GetCurPickMode());

    // The same helper is added twice, and both entries stay: Members does not merge duplicates.
    // Every addition needs its own press, because a successful pick ends the mode.
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(page, 1204)));
        EXPECT_TRUE(person.ClickOn(helper));
    }
    HWND list = GetDlgItem(page, 1203);
    EXPECT_EQ(2, SendMessage(list, LB_GETCOUNT, 0, 0));
    ASSERT_TRUE(MaxSdk::SelectListItem(list, 0));
    // Removes the selected row, which has to shorten both the table in the block and the visible
    // list.
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(page, 1205)));
    EXPECT_EQ(1, edited.block->Count(pMembers));
    EXPECT_EQ(1, SendMessage(list, LB_GETCOUNT, 0, 0));

    // A new mode ends the old one; closing the rollup while it picks ends its mode first.
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(page, 1202)));
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(page, 1204)));
    // One more mode entered than left means the first mode was ended when the second began, and
    // the second is still running.
    EXPECT_EQ(person.ModesEntered() - 1, person.ModesExited());
    helperDesc.EndEditParams(&scene.Host(), &edited, 0, nullptr);
    EXPECT_EQ(nullptr, scene.Host().GetCurPickMode());
    EXPECT_EQ(person.ModesEntered(), person.ModesExited());
    EXPECT_FALSE(person.ClickOn(helper));
}

// Each Cancel undoes what changed since its own Begin and leaves the outer hold open.
TEST_F(ParamMapTest, CancellingAHoldRestoresTheBlocksChangesAndHoldsNest) {
    Open();
    // The log is global, so earlier entries are dropped before the exact comparison at the end.
    theHold.ClearLog();
    theHold.Begin();
    ASSERT_TRUE(MaxSdk::DragSpinner(In(Main(), 1002), {2}));
    theHold.Begin();
    ASSERT_TRUE(MaxSdk::ClickButton(In(Main(), 1005)));
    // Undoes the check box, from 0 back to 1, but not the outer drag, which took Distance from 2.0
    // to 3.0. The next Cancel undoes that.
    theHold.Cancel();
    EXPECT_EQ(1, object.block->GetInt(pEnabled)) << "the inner hold's change is undone";
    EXPECT_FLOAT_EQ(3.0f, object.block->GetFloat(pDistance));
    EXPECT_TRUE(theHold.Holding());
    theHold.Cancel();
    EXPECT_FLOAT_EQ(2.0f, object.block->GetFloat(pDistance));
    EXPECT_FALSE(theHold.Holding());

    theHold.Begin();
    ASSERT_TRUE(MaxSdk::PickSwatchColor(In(Main(), 1006), RGB(0, 0, 255)));
    theHold.Accept("Colour");
    // No hold is open after Accept, so this call changes nothing and leaves no entry: the expected
    // log ends with "Accept Colour".
    theHold.Cancel();
    EXPECT_EQ(Color(0.0f, 0.0f, 1.0f), object.block->GetColor(pColour)) << "an accepted change stays";
    EXPECT_EQ((std::vector<std::string>{"Begin", "Begin", "Cancel", "Cancel", "Begin", "Accept Colour"}), theHold.Log());
}

}  // namespace
