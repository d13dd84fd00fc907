/*
 * Drives the material rollups as a user would: a material, technique, pass, texture unit or render
 * texture is shown in the Material Editor model, its controls are clicked by id, and the parameter
 * block, windows and recorded host calls are compared. The fixture registers the dialog resources
 * and installs a recording host before a test, then closes the editor and removes the host
 * afterwards. Controls write to the shown object's block, and changes made in code travel back to
 * the open controls. Lists filled from a block may lag behind it, so several tests change the
 * block behind an open page on purpose. The word combo test needs no rollup and works on a bare
 * dialog.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "MaxSdk/BitmapWindow.h"
#include "MaxSdk/CommonControls.h"
#include "MaxSdk/Gdi.h"
#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/MaterialEditor.h"
#include "MaxSdk/PickMode.h"
#include "MaxSdk/Render.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/UserActions.h"
#include "RecordingListener.h"
#include "TestSupport/TemporaryFolder.h"
#include "materials/MaterialRollups.h"
#include "materials/MaterialWordCombos.h"
#include "materials/QuorvelMaterial.h"
#include "materials/QuorvelPass.h"
#include "materials/QuorvelRenderTexture.h"
#include "materials/QuorvelTechnique.h"
#include "materials/QuorvelTextureUnit.h"

namespace {

using namespace Quorvel;

// Stands for the renderer side: keeps who opened and closed a main rollup, in order.
struct RecordingRollupHost : MaterialRollupHost {
    // Listeners are appended and never taken out, so the two lists keep the order of calls. A test
    // that wants to count from zero has to clear both.
    std::vector<ResourcesChangedListener*> opened, closed;
    void RollupOpened(ResourcesChangedListener* listener) override { opened.push_back(listener); }
    void RollupClosed(ResourcesChangedListener* listener) override { closed.push_back(listener); }
    // Answers with whatever the test put into chosen. Null, the initial value, stands for a choice
    // that was called off.
    Mtl* ChooseSourceMaterial(HWND) override { return chosen; }
    void EditUserData(QuorvelMaterial& material, HWND) override { userDataOf.push_back(&material); }
    // Unlike the opened and closed lists, this one holds the current state: a listener that stops
    // listening is erased, so an empty list means that everyone has signed off.
    void ListenResourcesChanged(ResourcesChangedListener* listener, bool listen) override {
        if (listen) listening.push_back(listener);
        else listening.erase(std::remove(listening.begin(), listening.end(), listener), listening.end());
    }
    Mtl* chosen = nullptr;
    std::vector<QuorvelMaterial*> userDataOf;
    std::vector<ResourcesChangedListener*> listening;
    // The sizes are cast to int before the subtraction, so one close too many shows as -1 instead
    // of wrapping round to a huge unsigned number.
    int OpenNow() const { return static_cast<int>(opened.size()) - static_cast<int>(closed.size()); }
};

// CB_GETLBTEXT takes no buffer length, so an entry has to fit into 63 characters and the
// terminator. The buffer starts zeroed, so an index that copies nothing gives an empty string.
std::string ComboText(HWND combo, int index) {
    char text[64] = {};
    SendMessage(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
    return text;
}

// Gives CB_ERR, which is -1, when nothing is selected.
int Selected(HWND combo) { return static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0)); }

class MaterialRollups : public ::testing::Test {
protected:
    // Registration comes first because the pages are built from these templates. The host is in
    // place before a test can open a rollup, so the first opening is recorded too.
    void SetUp() override {
        ASSERT_EQ("", RegisterMaterialRollupResources());
        SetMaterialRollupHost(&host);
    }
    // The editor closes while the host is still installed, because closing a rollup reports to it.
    // With the two lines swapped, pages left open by a failed ASSERT would close without a host.
    void TearDown() override {
        editor.Close();
        SetMaterialRollupHost(nullptr);
        MaxSdk::UserInterface().Clear();
    }
    // Shows the object in the Material Editor; the pages in declaration order.
    std::vector<HWND> Show(MtlBase* object) {
        // EXPECT is used since the method returns a value. A failed Show is reported and the page
        // list may then be short, which matters to callers that index it straight away.
        EXPECT_TRUE(editor.Show(object));
        EXPECT_EQ("", MaxSdk::AutoUiError());
        std::vector<HWND> pages;
        for (int i = 0; i < Rollups().GetNumPanels(); ++i) pages.push_back(Rollups().GetPanelDlg(i));
        return pages;
    }
    IRollupWindow& Rollups() { return *editor.Params().GetRollupWindow(); }

    // Members are destroyed in reverse order, so the scene, declared first, outlives the held
    // objects and the listener.
    MaxSdk::SceneFixture scene;
    MaxSdk::MaterialEditorModel& editor = MaxSdk::MaterialEditor();
    RecordingRollupHost host;
    // Goes once the editor has closed.
    MaxSdk::HeldTargets held;
    QuorvelTest::RecordingListener listener;
};

// Covers the way from stored word to list entry and back. An unknown stored word selects the entry
// of the empty word if the table has one, otherwise the first.
TEST(MaterialWordCombos, FillSelectAndGetFollowTheTables) {
    MaxSdk::SceneFixture scene;
    HWND dialog = CreateWindowEx(0, "#32770", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, 0, nullptr, nullptr);
    auto combo = [dialog](int id) {
        return CreateWindowEx(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 0, 0, 80, 21, dialog,
                              static_cast<std::intptr_t>(id), nullptr, nullptr);
    };
    HWND culling = combo(1), shading = combo(2), lights = combo(3);
    // Filling also selects the first entry and sets the dropped width. The longest culling entry,
    // "Counter-clockwise", has 17 characters, so 102 pixels; 102 * 72 / 96 is 76.5, which MulDiv
    // rounds to 77, and 5 more make 82.
    FillWordCombo(culling, HardwareCullingWords());
    FillWordCombo(shading, ShadingWords());
    FillWordCombo(lights, IterationPerLightTypeWords());
    EXPECT_EQ(3, SendMessage(culling, CB_GETCOUNT, 0, 0));
    EXPECT_EQ("Counter-clockwise", ComboText(culling, 2));
    EXPECT_EQ(0, Selected(culling));
    // The widest word in points (6 pixels a character at 96 dpi), plus 5.
    EXPECT_EQ(MulDiv(6 * 17, 72, 96) + 5, SendMessage(culling, CB_GETDROPPEDWIDTH, 0, 0));

    struct Case {
        HWND combo;
        const MaterialWordTable& table;
        std::string stored;
        int shown;
    } const cases[] = {
        {culling, HardwareCullingWords(), "counterclockwise", 2},
        {culling, HardwareCullingWords(), "Sideways", 0},  // the empty stored word's entry
        {shading, ShadingWords(), "Phong", 2},
        {shading, ShadingWords(), "Sideways", 0},  // no empty stored word: the first entry
        {lights, IterationPerLightTypeWords(), "PerLightCount", 2},
    };
    for (const Case& c : cases) {
        SelectWordCombo(c.combo, c.table, c.stored);
        EXPECT_EQ(c.shown, Selected(c.combo)) << c.stored;
    }
    // The way back: the picked position gives the stored word, not the text on display. Position 0
    // stands for the empty word in this table.
    ASSERT_TRUE(MaxSdk::PickComboItem(lights, 2));
    EXPECT_EQ("PerLightCount", GetWordCombo(lights, IterationPerLightTypeWords()));
    ASSERT_TRUE(MaxSdk::PickComboItem(lights, 0));
    EXPECT_EQ("", GetWordCombo(lights, IterationPerLightTypeWords()));
    DestroyWindow(dialog);
}

// Walks one chain of objects from the material down to the render texture and opens each in turn.
// Every row has one main rollup that registers with the host, however many pages it has.
TEST_F(MaterialRollups, EveryClassOpensItsRollupsInDeclarationOrderAndAMainRollupShowsTheViewer) {
    struct Row {
        MtlBase* object;
        std::vector<std::string> titles;
        int mainRollups;
        bool wholeMessage;
    };
    auto* material = new QuorvelMaterial();
    // The mark stays on for the whole loop, because each row closes the editor and the later rows
    // still need the chain that hangs from this material. It is cleared just before DeleteMe.
    material->SetHeldElsewhere(true);
    auto* technique = new QuorvelTechnique();
    auto* pass = new QuorvelPass();
    auto* unit = new QuorvelTextureUnit();
    auto* texture = new QuorvelRenderTexture();
    // The links are needed for the message check: what a technique or texture unit reports can
    // reach the material only through its parents.
    material->SetSubTexmap(0, technique);
    technique->SetSubTexmap(0, pass);
    pass->SetSubTexmap(0, unit);
    unit->SetSubTexmap(0, texture);
    const Row rows[] = {
        {material, {"Utilities", "Parameters", "Notes"}, 1, true},
        {technique, {"Parameters"}, 1, true},
        {pass,
         {"Parameters", "Vertex Shader", "Pixel Shader", "Shadow Caster Vertex Shader", "Shadow Receiver Vertex Shader",
          "Shadow Receiver Pixel Shader"},
         1, false},
        {unit, {"Parameters", "Texture"}, 1, true},
        {texture, {"Parameters"}, 1, true},
    };
    for (const Row& row : rows) {
        // Cleared for each row, since the recordings add up. A message from the row before would
        // otherwise satisfy the check for a whole-object message, and would fail the pass row,
        // which expects none.
        listener.messages.clear();
        host.opened.clear();
        host.closed.clear();
        std::vector<HWND> pages = Show(row.object);
        ASSERT_EQ(row.titles.size(), pages.size()) << row.titles[0];
        for (std::size_t k = 0; k < pages.size(); ++k) EXPECT_EQ(row.titles[k], Rollups().GetPanelTitle(int(k)));
        EXPECT_EQ(row.mainRollups, host.OpenNow()) << row.object->GetName().str();
        // The pass's five program rollups hear of resource changes without showing the viewer.
        EXPECT_EQ(row.object == pass ? 5u : 0u, host.listening.size()) << row.titles[0];
        // Whole-object messages climb to the material, which tells the listeners.
        bool whole = std::any_of(listener.messages.begin(), listener.messages.end(), [material](const auto& m) {
            return m.kind == QuorvelMaterialMessage::WholeObject && m.material == material;
        });
        EXPECT_EQ(row.wholeMessage, whole) << row.titles.size();
        // Closes inside the loop so that the opened and closed counts balance per row. A page that
        // failed to sign off is then reported with its own object.
        editor.Close();
        EXPECT_EQ(0, host.OpenNow()) << "closing unregisters and hides";
        EXPECT_TRUE(host.listening.empty());
    }
    material->SetHeldElsewhere(false);
    material->DeleteMe();
}

// A click on a child slot has two effects to keep apart: the rollup fills an empty slot, and the
// host's map button then opens what the slot holds. Only the first depends on the slot being
// empty.
TEST_F(MaterialRollups, AnEmptyChildSlotButtonMakesOneNamedChildAndAFilledOneMakesNone) {
    auto* material = new QuorvelMaterial();
    material->SetHeldElsewhere(true);
    std::vector<HWND> pages = Show(material);
    HWND main = pages[1];
    // The second button fills index 1 and leaves index 0 null, so a child that always went into
    // the first slot would fail here.
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(main, 1013)));  // technique slot 2
    auto* technique = dynamic_cast<QuorvelTechnique*>(material->GetSubTexmap(1));
    ASSERT_NE(nullptr, technique);
    EXPECT_EQ(nullptr, material->GetSubTexmap(0));
    // Position 0 means that the name begins with "Map #". The number after it is left open, as it
    // depends on what was created before.
    EXPECT_EQ(0u, technique->GetName().str().find("Map #"));
    EXPECT_EQ(1, technique->Block()->GetInt(QuorvelTechnique::RenderToTargetDestination)) << "reset to defaults";
    EXPECT_EQ(technique, editor.Current()) << "the host's map button then opens it";

    // Pass buttons make passes; the pass makes texture units from its first eight buttons only.
    pages = Show(technique);
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(pages[0], 1012)));
    auto* pass = dynamic_cast<QuorvelPass*>(technique->GetSubTexmap(0));
    ASSERT_NE(nullptr, pass);
    pages = Show(pass);
    // The parameter's control ids are listed in slot order, so buttons[k] belongs to sub-texture
    // k. Reading them from the descriptor keeps the test independent of the numbers.
    const std::vector<int>& buttons =
        pass->Block()->GetDesc()->GetParamDefByID(QuorvelPass::TextureUnits)->ui_ids;
    // Index 10 lies past the first eight, so the rollup makes nothing and the click ends in the
    // host's material browser, which is counted below.
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(pages[0], buttons[10])));  // slot 11
    EXPECT_EQ(nullptr, pass->GetSubTexmap(10));
    EXPECT_EQ(1u, MaxSdk::UserInterface().materialBrowses.size()) << "left to the host's browser";
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(pages[0], buttons[1])));  // slot 2
    auto* unit = dynamic_cast<QuorvelTextureUnit*>(pass->GetSubTexmap(1));
    ASSERT_NE(nullptr, unit);

    // A filled slot: the procedure makes nothing, the host opens what is there.
    pages = Show(material);
    // The material's pages were fetched again above, since the editor has shown a technique and a
    // pass in the meantime. The slot must still hold the same object afterwards, not a new one of
    // the same class.
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(pages[1], 1013)));
    EXPECT_EQ(technique, material->GetSubTexmap(1));
    EXPECT_EQ(technique, editor.Current());
    material->SetHeldElsewhere(false);
    material->DeleteMe();
}

// Goes through the controls of the unit's two pages that change other controls. Both pages stay
// open meanwhile, so each step builds on the state left by the one before.
TEST_F(MaterialRollups, TheTextureUnitLocksAddressingSwitchesFilteringAndHidesCubicFaces) {
    using T = QuorvelTextureUnit;
    auto* unit = new T();
    unit->SetHeldElsewhere(true);
    std::vector<HWND> pages = Show(unit);
    HWND main = pages[0], texture = pages[1];
    auto word = [unit](ParamID id) { return ReadWord(unit->Block(), id); };
    const int mirror = TextureAddressingModeWords().SelectIndex("Mirror");

    // A new unit starts with the lock on, so one pick in the V combo stores "Mirror" for all three
    // axes and moves the other combos along.
    ASSERT_TRUE(MaxSdk::PickComboItem(GetDlgItem(main, 1040), mirror));  // V, locked
    for (ParamID id : {T::AddressingModeU, T::AddressingModeV, T::AddressingModeW}) EXPECT_EQ("Mirror", word(id));
    EXPECT_EQ(mirror, Selected(GetDlgItem(main, 1041)));
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(main, 1023)));  // unlock
    // With the lock off, the U combo writes its own axis alone. V keeps "Mirror" from the locked
    // step, which is why the order of the two picks matters.
    ASSERT_TRUE(MaxSdk::PickComboItem(GetDlgItem(main, 1037), TextureAddressingModeWords().SelectIndex("Clamp")));
    EXPECT_EQ("Clamp", word(T::AddressingModeU));
    EXPECT_EQ("Mirror", word(T::AddressingModeV));

    // IsWindowVisible also wants the parents to be visible, so an expected true holds only while
    // the page itself is on show.
    auto visible = [](HWND page, int id) { return IsWindowVisible(GetDlgItem(page, id)) != FALSE; };
    EXPECT_TRUE(visible(main, 1026));
    EXPECT_FALSE(visible(main, 1027));
    // The click swaps two groups of filter controls: 1026 and 1239 go and the advanced ones come,
    // with no second page involved.
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(main, 1022)));  // advanced
    EXPECT_FALSE(visible(main, 1026));
    EXPECT_FALSE(visible(main, 1239));
    for (int id : {1027, 1028, 1029, 1246, 1248, 1249}) EXPECT_TRUE(visible(main, id)) << id;

    // Stores the source directly in the block, and the open page follows by showing the cubic face
    // controls.
    unit->Block()->SetValue(T::TextureSource, 0, 6);
    EXPECT_TRUE(visible(texture, 1285));
    // Picking this entry changes two parameters: the cubic type becomes "CombinedUVW" and the
    // texture source moves from 6 to 5. One combined file needs no controls for separate faces, so
    // those are hidden.
    ASSERT_TRUE(MaxSdk::PickComboItem(GetDlgItem(texture, 1147), 1));  // "Combined UVW"
    EXPECT_EQ("CombinedUVW", word(T::CubicTextureType));
    EXPECT_EQ(5, unit->Block()->GetInt(T::TextureSource));
    for (int id : {1016, 1203, 1285, 1290, 1109}) EXPECT_FALSE(visible(texture, id)) << id;

    // A new render texture for the empty button, none for a filled one.
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(texture, 1035)));
    QuorvelRenderTexture* made = unit->GetRenderTexture();
    ASSERT_NE(nullptr, made);
    EXPECT_EQ("2D", made->GetTextureType());

    // Reopened, each combo shows its words once.
    editor.Close();
    pages = Show(unit);
    // Compared with the table's own count, because filling a list a second time without emptying
    // it would double the entries.
    EXPECT_EQ(TextureAddressingModeWords().Count(), SendMessage(GetDlgItem(pages[0], 1037), CB_GETCOUNT, 0, 0));
    EXPECT_EQ(CubicTextureTypeWords().Count(), SendMessage(GetDlgItem(pages[1], 1147), CB_GETCOUNT, 0, 0));
    EXPECT_EQ(1, Selected(GetDlgItem(pages[1], 1147)));
    unit->SetHeldElsewhere(false);
    editor.Close();
    unit->DeleteMe();
}

// Needs a real image on disk, since a view button opens a window only for a file that loads. A
// missing file and an empty slot both have to pass quietly.
TEST_F(MaterialRollups, ViewButtonsShowTheirBitmapsThatLoadAndReloadLeavesTheStoredFiles) {
    using T = QuorvelTextureUnit;
    QuorvelTest::TemporaryFolder folder;
    // The size is set before the bitmap is created from this description. Its width of 4 is also
    // what later identifies the image in the window.
    BitmapInfo written(folder.File("face.png").c_str());
    written.SetWidth(4);
    written.SetHeight(2);
    ASSERT_TRUE(TheManager->ioList.ResolveDevice(&written));
    std::unique_ptr<Bitmap> image(TheManager->Create(&written));
    ASSERT_EQ(BMMRES_SUCCESS, image->OpenOutput(&written));
    ASSERT_EQ(BMMRES_SUCCESS, image->Write(&written));
    // Closes the output so that the file is complete before a button tries to load it.
    image->CloseAll();
    auto* unit = new T();
    unit->SetHeldElsewhere(true);
    PBBitmap face{BitmapInfo(folder.File("face.png").c_str())};
    unit->Block()->SetValue(T::CubicTextureLeftBitmap, 0, &face);
    PBBitmap missing{BitmapInfo(folder.File("missing.png").c_str())};
    unit->Block()->SetValue(T::Bitmap, 0, &missing);
    HWND texture = Show(unit)[1];
    // The list of bitmap windows is shared by the whole process, so it is emptied before counting
    // and again at the end.
    MaxSdk::ClearBitmapWindows();
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(texture, 1030)));  // a file that does not load
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(texture, 1102)));  // an empty face
    EXPECT_TRUE(MaxSdk::BitmapWindows().empty());
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(texture, 1106)));  // left
    ASSERT_EQ(1u, MaxSdk::BitmapWindows().size());
    // The width of 4 ties the window to the file written above. The other two clicks opened
    // nothing, so the single window belongs to the left face.
    EXPECT_EQ(4, MaxSdk::BitmapWindows()[0].bitmap->Width());
    EXPECT_TRUE(MaxSdk::BitmapWindows()[0].saveButton);
    EXPECT_FALSE(MaxSdk::BitmapWindows()[0].autonomous);
    // Without OGRE textures the reload finds nothing to reload and changes nothing stored.
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(texture, 1103)));
    EXPECT_STREQ(folder.File("face.png").c_str(), unit->Block()->GetBitmap(T::CubicTextureLeftBitmap)->bi.Name());
    MaxSdk::ClearBitmapWindows();
    unit->SetHeldElsewhere(false);
    editor.Close();
    unit->DeleteMe();
}

// Follows the master and slave relation from both sides. The Utilities page is the same, but its
// texts and enabled buttons depend on which of the two is shown.
TEST_F(MaterialRollups, TheUtilitiesRollupNamesTheMasterAndCopiesPutsAndSyncs) {
    auto* master = new QuorvelMaterial();
    master->SetName("Master");
    master->SetHeldElsewhere(true);
    // Passing the master to the constructor makes the link that the page reads. Without it this
    // material would show as a master as well.
    auto* slave = new QuorvelMaterial(master);
    slave->SetHeldElsewhere(true);
    const auto text = [](HWND window) {
        char buffer[64] = {};
        GetWindowText(window, buffer, sizeof buffer);
        return std::string(buffer);
    };
    HWND utilities = Show(master)[0];
    EXPECT_EQ("This material is a master", text(GetDlgItem(utilities, 1160)));
    // A master has nothing to go to or to copy from, so 1111 and 1112 are disabled and only
    // syncing is offered. For the slave further down, 1111 is enabled and 1113 is not.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(utilities, 1111)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(utilities, 1112)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(utilities, 1113)));
    EXPECT_EQ("None", text(GetDlgItem(utilities, 1023)));
    // Sync Slaves: the slave copies the master's settings.
    master->Block()->SetValue(QuorvelMaterial::ReceiveShadows, 0, 0);
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(utilities, 1113)));
    EXPECT_EQ(0, slave->Block()->GetInt(QuorvelMaterial::ReceiveShadows));

    auto* view = new StandInMtl("Look");
    slave->SetSubMtl(0, view);
    utilities = Show(slave)[0];
    EXPECT_EQ("Master", text(GetDlgItem(utilities, 1160)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(utilities, 1111)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(utilities, 1113)));
    EXPECT_EQ("Look", text(GetDlgItem(utilities, 1023)));
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(utilities, 1023)));
    // The click posts a message instead of switching the editor from within the button's own
    // handler. The editor therefore shows the new material only after this dispatch, and the count
    // of 1 shows that one message was waiting.
    EXPECT_EQ(1, MaxSdk::DispatchPostedMessages());
    EXPECT_EQ(view, editor.Current()) << "the editor opened the view/render material";

    // Copy Settings takes the master's values, its (missing) view/render material included.
    utilities = Show(slave)[0];
    master->Block()->SetValue(QuorvelMaterial::TechniquesAreLODs, 0, 1);
    // Emptied just before the click, so that a message found afterwards comes from the copy and
    // not from the block change above.
    listener.messages.clear();
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(utilities, 1112)));
    EXPECT_EQ(1, slave->Block()->GetInt(QuorvelMaterial::TechniquesAreLODs));
    EXPECT_EQ(nullptr, slave->GetViewRenderMaterial());
    EXPECT_EQ("None", text(GetDlgItem(utilities, 1023)));
    EXPECT_FALSE(listener.messages.empty()) << "a whole-material message follows the copy";
    // The button puts the master into the slot that is active at that moment, so the slot is
    // chosen first and read back by the same number.
    GetCOREInterface7()->SetActiveMtlSlot(2);
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(utilities, 1111)));
    EXPECT_EQ(master, scene.Host().GetMtlSlot(2));
    editor.Close();
}

// Copying settings may also take over the source's master. The new link is refused when following
// masters upwards from it would lead back to the edited material.
TEST_F(MaterialRollups, CopyingFromAChosenMaterialTakesItsMasterUnlessThatClosesACycle) {
    // The fixture holds each object, so none needs a DeleteMe here. A null master picks the plain
    // constructor.
    const auto make = [this](const char* name, QuorvelMaterial* master) {
        auto* material = held.Hold(master ? new QuorvelMaterial(master) : new QuorvelMaterial());
        material->SetName(name);
        return material;
    };
    QuorvelMaterial* old = make("Old", nullptr);
    QuorvelMaterial* edited = make("Edited", old);
    QuorvelMaterial* top = make("Top", nullptr);
    QuorvelMaterial* beside = make("Beside", top);
    QuorvelMaterial* slave = make("Slave", edited);
    QuorvelMaterial* slaveOfSlave = make("SlaveOfSlave", slave);
    // The masters run SlaveOfSlave to Slave to Edited to Old. Copying from Slave offers Edited
    // itself as master, and copying from SlaveOfSlave offers Slave, whose master is Edited. Both
    // would close a loop, so Old stays, while Beside offers Top, which has no master.
    const struct Case {
        Mtl* chosen;
        ReferenceTarget* master;
    } cases[] = {
        {beside, top},       // the source's master is taken
        {slave, old},        // it would be the edited material itself
        {slaveOfSlave, old}, // it would close a cycle through the slave
        {nullptr, old},      // nothing chosen: nothing copied
    };
    for (const Case& c : cases) {
        // Restores the starting state for each case, since the first one leaves Top as master and
        // the shadow setting at 0.
        edited->Block()->SetValue(QuorvelMaterial::MasterMaterial, 0, static_cast<ReferenceTarget*>(old));
        edited->Block()->SetValue(QuorvelMaterial::ReceiveShadows, 0, 1);
        // The source gets 0 against the 1 of the edited material, so the value afterwards tells
        // whether the settings were copied. That happens even where the master is refused.
        if (auto* source = AsQuorvelMaterial(c.chosen)) source->Block()->SetValue(QuorvelMaterial::ReceiveShadows, 0, 0);
        host.chosen = c.chosen;
        HWND utilities = Show(edited)[0];
        ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(utilities, 1110)));
        EXPECT_EQ(c.master, edited->Block()->GetReferenceTarget(QuorvelMaterial::MasterMaterial))
            << (c.chosen ? c.chosen->GetName().data() : "none");
        EXPECT_EQ(c.chosen ? 0 : 1, edited->Block()->GetInt(QuorvelMaterial::ReceiveShadows)) << "the settings are copied";
    }
    // "Edit User Data..." opens the user data dialog over the shown material; opening the rollup shows
    // its view/render material in the viewports.
    auto* look = new StandInMtl("Look");
    // Sub-material 0 is the view/render material. It is set before the rollup opens because
    // opening is what puts it into the viewports.
    edited->SetSubMtl(0, look);
    editor.Close();
    HWND main = Show(edited)[1];
    EXPECT_EQ(look, edited->GetActiveTexmap());
    ASSERT_FALSE(scene.Host().ActivatedTextures().empty());
    EXPECT_EQ(look, scene.Host().ActivatedTextures().back().map);
    EXPECT_EQ(edited, scene.Host().ActivatedTextures().back().parent);
    EXPECT_EQ(0, scene.Host().ActivatedTextures().back().subIndex);
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(main, 1076)));
    // Compares the whole list, so a second opening or one for another material would fail too.
    EXPECT_EQ(std::vector<QuorvelMaterial*>{edited}, host.userDataOf);
    editor.Close();
}

// The list is filled from the block when the unit is shown and does not follow entries added or
// removed in code. A row can therefore outlive its entry, and the remove button has to check the
// marked row against the stored count.
TEST_F(MaterialRollups, TheWaveformListShowsEveryEntryAndRemovesOnlyAMarkedOne) {
    using T = QuorvelTextureUnit;
    auto* unit = new T();
    unit->SetHeldElsewhere(true);
    HWND main = Show(unit)[0];
    HWND list = GetDlgItem(main, 1100);
    auto* state = MaxSdk::StateOf<MaxSdk::ListState>(list);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ((std::vector<std::string>{"XForm", "Wave", "Amp.", "Base", "Freq.", "Phase"}), state->columns);
    EXPECT_EQ(static_cast<DWORD>(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES), state->extendedStyle);
    // ListView_GetSelectionMark gives -1 for no mark. The click that follows must take this as
    // nothing to remove and not use it as an index.
    EXPECT_EQ(-1, ListView_GetSelectionMark(list)) << "an empty list marks no row";
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(main, 1106)));

    // The fields are stored as type, wave, base, frequency, phase and amplitude, while the columns
    // put the amplitude before the base. The values differ so that a mix-up shows: 0.5, 2, 0.25
    // and 1 appear as 1.00, 0.50, 2.00 and 0.25.
    unit->AddWaveformTransformAnimation({"ScrollU", "Sine", 0.5f, 2.0f, 0.25f, 1.0f});
    unit->AddWaveformTransformAnimation({"Rotate", "Square", 0.0f, 1.0f, 0.0f, 3.0f});
    // Showing the unit again fills the list. The earlier list handle is still used below, so the
    // page window is expected to survive this.
    main = Show(unit)[0];
    ASSERT_EQ(2, ListView_GetItemCount(list));
    char text[32] = {};
    const std::vector<std::string> first = {"ScrollU", "Sine", "1.00", "0.50", "2.00", "0.25"};
    for (int column = 0; column < 6; ++column) {
        ListView_GetItemText(list, 0, column, text, sizeof text);
        EXPECT_EQ(first[column], text) << column;
    }
    EXPECT_EQ(0, ListView_GetSelectionMark(list));

    // A mark past the stored entries (the tabs changed behind the list) removes nothing.
    ListView_SetSelectionMark(list, 1);
    // Leaves one stored entry under two listed rows. The mark at 1 is then equal to the count, one
    // past the last valid index, and the click changes neither the entry nor the rows.
    unit->RemoveWaveformTransformAnimation(1);
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(main, 1106)));
    EXPECT_EQ(1, unit->GetWaveformTransformAnimationCount());
    EXPECT_EQ(2, ListView_GetItemCount(list));

    // Removing the last row leaves no mark, so a further click removes nothing.
    main = Show(unit)[0];
    // Showing the unit again brought the list back to one row with the mark on it, so this click
    // removes the entry and the row together.
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(main, 1106)));
    EXPECT_EQ(0, unit->GetWaveformTransformAnimationCount());
    EXPECT_EQ(0, ListView_GetItemCount(list));
    EXPECT_EQ(-1, ListView_GetSelectionMark(list));
    // The new entry is stored but not listed, as the unit is not shown again. With the mark at -1
    // the click must leave it alone, though index 0 would now be valid.
    unit->AddWaveformTransformAnimation({"ScaleV", "Sawtooth", 0.0f, 1.0f, 0.0f, 1.0f});
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(main, 1106)));
    EXPECT_EQ(1, unit->GetWaveformTransformAnimationCount());
    unit->SetHeldElsewhere(false);
    editor.Close();
    unit->DeleteMe();
}

// The page stays open throughout, so the controls can only be right if the block's change reaches
// them without another Show.
TEST_F(MaterialRollups, AChangeMadeInCodeShowsInTheOpenRollup) {
    auto* technique = new QuorvelTechnique();
    technique->SetHeldElsewhere(true);
    HWND page = Show(technique)[0];
    technique->Block()->SetValue(QuorvelTechnique::Scheme, 0, "Night");
    // The last argument is the zero-based row in the table, so 4 is the fifth technique row.
    // Checking 1015 as well shows that the other boxes did not change with it.
    technique->Block()->SetValue(QuorvelTechnique::PassesEnable, 0, 0, 4);
    char text[32] = {};
    GetWindowText(GetDlgItem(page, 1085), text, sizeof text);
    EXPECT_STREQ("Night", text);
    EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(page, 1017)) << "row 5's enable box";
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(page, 1015));
    technique->SetHeldElsewhere(false);
    editor.Close();
    technique->DeleteMe();
}

// The block holds plain numbers, and the step decides how they are written. A step of 0.01 gives
// two decimals and 0.001 gives three. A float with step 1 still keeps one, hence "0.0", while a
// whole-number parameter shows "0".
TEST_F(MaterialRollups, ANewPassShowsEachSpinnerWithTheDecimalsOfItsStep) {
    auto* pass = new QuorvelPass();
    pass->SetHeldElsewhere(true);
    HWND page = Show(pass)[0];
    const struct {
        int edit;
        const char* text;
    } shown[] = {
        {1046, "1.00"},   // Ambient Alpha, step 0.01
        {1113, "20.0"},   // Shininess, step 0.1
        {1163, "0.0"},    // Point Sprites Size, step 1
        {1056, "0.002"},  // Fog Density, step 0.001
        {1115, "0"},      // Alpha Rejection Value, whole numbers
    };
    for (const auto& s : shown) {
        char text[32] = {};
        GetWindowText(GetDlgItem(page, s.edit), text, sizeof text);
        EXPECT_STREQ(s.text, text) << s.edit;
    }
    pass->SetHeldElsewhere(false);
    editor.Close();
    pass->DeleteMe();
}

// Covers the controls that depend on more than their own parameter: a pick mode that runs between
// two clicks, a button that empties a node reference, and combos that must follow a reset.
TEST_F(MaterialRollups, TheRenderTexturePicksItsRenderObjectRemovesItsCameraAndShowsAReset) {
    using R = QuorvelRenderTexture;
    INode* box = scene.AddMeshNode("Box01", MaxSdk::SceneFixture::TriangleMesh());
    INode* camera = scene.AddTargetCamera("Camera01", Point3(0, -100, 0), Point3(0, 0, 0));
    auto* texture = new R();
    texture->SetHeldElsewhere(true);
    HWND page = Show(texture)[0];
    HWND pick = GetDlgItem(page, 1045);
    // Reads the state before giving the interface back. In the 3ds Max SDK each GetICustButton has
    // to be matched by a ReleaseICustButton.
    const auto checked = [pick] {
        ICustButton* button = GetICustButton(pick);
        const BOOL on = button->IsChecked();
        ReleaseICustButton(button);
        return on;
    };

    // A right click ends the mode without a change; a click on a node stores its name.
    ASSERT_TRUE(MaxSdk::ClickButton(pick));
    EXPECT_TRUE(checked());
    // Cancelling must release the button as well as end the mode, otherwise "Pick" would stay
    // pressed with nothing to pick. The empty name below shows that nothing was stored.
    EXPECT_TRUE(MaxSdk::PickModes().RightClick());
    EXPECT_FALSE(checked());
    EXPECT_EQ("", ReadWord(texture->Block(), R::RenderObject));
    ASSERT_TRUE(MaxSdk::ClickButton(pick));
    // What is stored is the node's name, not a reference to the node. The click also ends the
    // mode, so one press of the button gives one pick.
    EXPECT_TRUE(MaxSdk::PickModes().ClickOn(box));
    EXPECT_EQ("Box01", ReadWord(texture->Block(), R::RenderObject));
    EXPECT_FALSE(checked());
    EXPECT_EQ(nullptr, scene.Host().GetCurPickMode());
    // A second click on "Pick" ends the mode it started.
    ASSERT_TRUE(MaxSdk::ClickButton(pick));
    ASSERT_TRUE(MaxSdk::ClickButton(pick));
    EXPECT_EQ(nullptr, scene.Host().GetCurPickMode());

    texture->Block()->SetValue(R::Camera, 0, camera);
    // Clears the reference only. The camera node itself stays in the scene.
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(page, 1161)));
    EXPECT_EQ(nullptr, texture->Block()->GetINode(R::Camera));

    // A reset shows the defaults in the open combos, whose lists keep their tables' lengths.
    StoreWord(texture->Block(), R::PixelFormat, "L8");
    StoreWord(texture->Block(), R::TextureType, "Cubic");
    // Both words were moved away from their defaults first, so a selection of 0 afterwards can
    // only come from the reset. The unchanged list lengths show that the combos were reselected
    // and not filled a second time.
    texture->Reset();
    HWND format = GetDlgItem(page, 1187), type = GetDlgItem(page, 1032);
    EXPECT_EQ(0, Selected(format));
    EXPECT_EQ(0, Selected(type));
    EXPECT_EQ(33, SendMessage(format, CB_GETCOUNT, 0, 0));
    EXPECT_EQ(2, SendMessage(type, CB_GETCOUNT, 0, 0));
    texture->SetHeldElsewhere(false);
    editor.Close();
    texture->DeleteMe();
}

// "Update" renders the camera's view with the host renderer at the texture's aspect, fitted into the
// image control; without a camera nothing is rendered and the shown image stays.
TEST_F(MaterialRollups, ThePreviewRendersThroughTheCameraFittedIntoTheImageControl) {
    using R = QuorvelRenderTexture;
    INode* camera = scene.AddTargetCamera("Camera01", Point3(0, -100, 0), Point3(0, 0, 0));
    // Taken before the page opens, so that the count at the end also covers whatever the rollup
    // itself creates.
    const int gdiBefore = MaxSdk::LiveGdiObjectCount();
    auto* texture = new R();
    texture->SetHeldElsewhere(true);
    HWND page = Show(texture)[0];
    HWND image = GetDlgItem(page, 1057);
    // Gives the control a known size of 200 by 160, on which the expected sizes in the table below
    // are based.
    ASSERT_TRUE(MoveWindow(image, 10, 10, 200, 160, TRUE));
    // Returns a copy of the control's state at the moment of the call. It has to be called again
    // after each click, since an earlier copy does not follow.
    const auto shown = [image] { return *MaxSdk::StateOf<MaxSdk::CustImageState>(image); };
    MaxSdk::RendererRecord& renderer = MaxSdk::HostRenderer();
    renderer.Clear();

    // No camera has been set yet, so the click must not even open the renderer.
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(page, 1189)));
    EXPECT_TRUE(renderer.calls.empty());
    EXPECT_EQ(nullptr, shown().images);

    texture->Block()->SetValue(R::Camera, 0, camera);
    struct Fit {
        int width, height, shownWidth, shownHeight;
    } const fits[] = {{1024, 512, 200, 80}, {512, 1024, 100, 160}, {512, 512, 200, 160}, {4096, 128, 200, 5}};
    // The longer texture side takes the full extent of the control, and the other extent is scaled
    // by short over long. For 1024x512 that is 200 by 160 * 512 / 1024 = 80, for 512x1024 it is
    // 100 by 160, and for 4096x128 the height is 160 / 32 = 5. A square texture fills all of 200
    // by 160.
    for (const Fit& fit : fits) {
        texture->Block()->SetValue(R::Width, 0, fit.width);
        texture->Block()->SetValue(R::Height, 0, fit.height);
        // Empties the record, so the calls of this click start at index 0 and the fixed positions
        // below hold.
        renderer.Clear();
        ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(page, 1189))) << fit.width << "x" << fit.height;
        // Fatal, because the lines below index these calls. Their order is open, render, close.
        ASSERT_EQ(3u, renderer.calls.size()) << fit.width << "x" << fit.height;
        const MaxSdk::RendererCall& open = renderer.calls[0];
        EXPECT_EQ(MaxSdk::RendererCall::Open, open.kind);
        EXPECT_EQ(fit.shownWidth, open.width) << fit.width << "x" << fit.height;
        EXPECT_EQ(fit.shownHeight, open.height) << fit.width << "x" << fit.height;
        // The view is the camera's: the world origin, 100 units ahead, lies on the camera's -Z.
        const Point3 origin = Point3(0, 0, 0) * open.view.affineTM;
        EXPECT_NEAR(-100.0f, origin.z, 1e-3f);
        EXPECT_NEAR(0.0f, origin.x, 1e-3f);
        EXPECT_EQ(PROJ_PERSPECTIVE, open.view.projType);
        const MaxSdk::RendererCall& render = renderer.calls[1];
        EXPECT_EQ(MaxSdk::RendererCall::Render, render.kind);
        EXPECT_EQ(BMM_TRUE_32, render.bitmapType);
        EXPECT_FLOAT_EQ(1.0f, render.frameDuration);
        EXPECT_FALSE(render.progress);
        EXPECT_EQ(scene.Host().GetTime(), render.time);
        EXPECT_EQ(MaxSdk::RendererCall::Close, renderer.calls[2].kind);
        // The renderer has to be closed after each preview. A session left open would add up over
        // the four sizes.
        EXPECT_EQ(0, renderer.openSessions);
        const MaxSdk::CustImageState state = shown();
        ASSERT_NE(nullptr, state.images);
        // One image after each round means that a new preview replaces the one before it instead
        // of being added to the list.
        EXPECT_EQ(1, ImageList_GetImageCount(state.images));
        EXPECT_EQ(0, state.index);
        EXPECT_EQ(fit.shownWidth, state.width);
        EXPECT_EQ(fit.shownHeight, state.height);
    }

    // A renderer that does not open leaves the previous image; a reset clears it.
    renderer.script.opens = [](const MaxSdk::RendererCall&) { return false; };
    // The camera is still set, so this differs from the first click: the renderer is asked and
    // refuses. The image of the last good preview must stay.
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(page, 1189)));
    EXPECT_NE(nullptr, shown().images);
    renderer.script.opens = nullptr;
    // Drops the preview along with the settings. The index goes back to -1, which together with
    // the null list means that nothing is shown.
    texture->Reset();
    EXPECT_EQ(nullptr, shown().images);
    EXPECT_EQ(-1, shown().index);

    // Closing the rollup frees the preview's image and list.
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(page, 1189)));
    texture->SetHeldElsewhere(false);
    editor.Close();
    EXPECT_EQ(gdiBefore, MaxSdk::LiveGdiObjectCount());
    texture->DeleteMe();
}

// The chooser is not opened for real: bitmapAnswer is the path it will give back, so it has to be
// set before the click that asks for it.
TEST_F(MaterialRollups, FramesAreAddedReplacedAndRemovedThroughTheBitmapChooser) {
    using T = QuorvelTextureUnit;
    auto* unit = new T();
    unit->SetHeldElsewhere(true);
    unit->AddFrame("/maps/a.png");
    HWND texture = Show(unit)[1];
    HWND list = GetDlgItem(texture, 1093);
    EXPECT_EQ(1, SendMessage(list, LB_GETCOUNT, 0, 0));
    MaxSdk::UserInterface().bitmapAnswer = "/maps/b.png";
    // A new frame goes to the end, so it is found at index 1 behind the one added in code.
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(texture, 1040)));
    EXPECT_EQ("/maps/b.png", unit->GetFrame(1));
    ASSERT_TRUE(MaxSdk::SelectListItem(list, 0));
    MaxSdk::UserInterface().bitmapAnswer = "/maps/c.png";
    // Replaces the selected line in place, so the count stays and only frame 0 changes.
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(texture, 1042)));
    EXPECT_EQ("/maps/c.png", unit->GetFrame(0));
    ASSERT_TRUE(MaxSdk::SelectListItem(list, 1));
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(texture, 1041)));
    EXPECT_EQ(1, unit->Block()->Count(T::Frames));
    EXPECT_EQ(1, SendMessage(list, LB_GETCOUNT, 0, 0));
    // Nothing selected: replace and remove do nothing.
    SendMessage(list, LB_SETCURSEL, -1, 0);
    // With the selection at -1 the button has no line to act on, and the one remaining frame must
    // survive.
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(texture, 1041)));
    EXPECT_EQ(1, unit->Block()->Count(T::Frames));
    unit->SetHeldElsewhere(false);
    editor.Close();
    unit->DeleteMe();
}

// The list is a copy of the stored frames, so it can be out of date in two ways: it may still show
// another unit's frames, or more lines than are stored.
TEST_F(MaterialRollups, TheFrameListFollowsTheShownUnitAndEditsOnlyStoredFrames) {
    using T = QuorvelTextureUnit;
    auto* first = new T();
    auto* second = new T();
    for (T* unit : {first, second}) unit->SetHeldElsewhere(true);
    first->AddFrame("/maps/a.png");
    first->AddFrame("/maps/b.png");
    second->AddFrame("/maps/c.png");
    // Opens the page for the first unit so that showing the second one has old lines to replace.
    // Two frames against one make leftovers visible in the count.
    Show(first);
    HWND texture = Show(second)[1];
    HWND list = GetDlgItem(texture, 1093);
    ASSERT_EQ(1, SendMessage(list, LB_GETCOUNT, 0, 0)) << "re-pointing lists the shown unit's frames";
    char line[64] = {};
    SendMessage(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(line));
    EXPECT_STREQ("/maps/c.png", line);

    // A line past the stored frames (the block changed behind the list) is neither replaced nor removed.
    second->AddFrame("/maps/d.png");
    Show(second);
    second->Block()->Delete(T::Frames, 1, 1);
    ASSERT_TRUE(MaxSdk::SelectListItem(list, 1));
    MaxSdk::UserInterface().bitmapAnswer = "/maps/e.png";
    // Both buttons must compare the line with the stored count. Neither may touch frame 0, and the
    // list keeps its two lines because nothing was edited.
    for (int button : {1042, 1041}) ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(texture, button)));
    EXPECT_EQ(1, second->Block()->Count(T::Frames));
    EXPECT_EQ("/maps/c.png", second->GetFrame(0));
    EXPECT_EQ(2, SendMessage(list, LB_GETCOUNT, 0, 0));
    editor.Close();
    for (T* unit : {first, second}) {
        unit->SetHeldElsewhere(false);
        unit->DeleteMe();
    }
}

// Reads the defaults of a new pass as display texts, then picks entries and reads the stored
// words. The two forms differ, as in "Less Equal" on display, so both directions go through the
// word tables.
TEST_F(MaterialRollups, APassShowsItsStoredWordsAndStoresThePickedOnes) {
    using P = QuorvelPass;
    auto* pass = new P();
    pass->SetHeldElsewhere(true);
    HWND main = Show(pass)[0];
    struct Shown {
        int combo;
        std::string display;
    } const shown[] = {{1119, "One"},   {1042, "Zero"},     {1027, "Gouraud"}, {1120, "Less Equal"},
                       {1121, "Always Pass"}, {1122, "Clockwise"}, {1123, "Back"}, {1031, "Solid"},
                       {1124, "None"},  {1173, "Once"},     {1178, "All Lights"}, {1221, "Auto"},
                       {1125, "All Types"}};
    for (const Shown& s : shown) {
        HWND combo = GetDlgItem(main, s.combo);
        EXPECT_EQ(s.display, ComboText(combo, Selected(combo))) << s.combo;
    }
    // This pick comes first because the second combo is on show only while the iteration type is
    // "# Iterations".
    ASSERT_TRUE(MaxSdk::PickComboItem(GetDlgItem(main, 1173), 2));
    ASSERT_TRUE(MaxSdk::PickComboItem(GetDlgItem(main, 1178), 2));
    EXPECT_EQ("IterationCount", ReadWord(pass->Block(), P::IterationType));
    EXPECT_EQ("PerLightCount", ReadWord(pass->Block(), P::IterationPerLightType));
    pass->SetHeldElsewhere(false);
    editor.Close();
    pass->DeleteMe();
}

// Visibility follows the stored settings in steps, and each step here starts from the one before.
// Moving a block changes what the later ones see.
TEST_F(MaterialRollups, APassShowsIterationFogAndPointSpriteControlsOnlyWhereTheyApply) {
    using P = QuorvelPass;
    auto* pass = new P();
    pass->SetHeldElsewhere(true);
    HWND main = Show(pass)[0];
    const ParamBlockDesc2& desc = *pass->Block()->GetDesc();
    // The first control id of the parameter stands for the whole group of controls. Combos are not
    // found this way, so they are asked for by their own id.
    auto shown = [&](ParamID id) { return IsWindowVisible(GetDlgItem(main, desc.GetParamDefByID(id)->ui_ids[0])) != FALSE; };
    auto combo = [&](int id) { return IsWindowVisible(GetDlgItem(main, id)) != FALSE; };

    // Iteration: "Once" shows none; "Per Light" the light type; "# Iterations" the count and the lights
    // combo; "Per # Lights" also the light count and the light type.
    EXPECT_FALSE(shown(P::IterationCount));
    EXPECT_FALSE(combo(1125));
    struct Step {
        int combo, item;
        bool count, lights, lightCount, lightType;
    } const steps[] = {{1173, 1, false, false, false, true},
                       {1173, 2, true, true, false, false},
                       {1178, 2, true, true, true, true}};
    for (const Step& step : steps) {
        // The steps add up: the third one changes 1178 while 1173 still holds item 2. That is why
        // the iteration count stays visible and the light count and type join it.
        ASSERT_TRUE(MaxSdk::PickComboItem(GetDlgItem(main, step.combo), step.item));
        EXPECT_EQ(step.count, shown(P::IterationCount)) << step.item;
        EXPECT_EQ(step.lights, combo(1178)) << step.item;
        EXPECT_EQ(step.lightCount, shown(P::LightCountPerIteration)) << step.item;
        EXPECT_EQ(step.lightType, combo(1125)) << step.item;
    }

    EXPECT_FALSE(combo(1124));
    // The fog combo and its values appear only once the pass overrides the fog.
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(main, 1181)));
    EXPECT_TRUE(combo(1124));
    EXPECT_TRUE(shown(P::FogDensity));

    // "Points" alone shows the sprite check box; sprites add size and attenuation; attenuation adds
    // the limits and coefficients and caps the sizes at 100.
    EXPECT_FALSE(shown(P::EnablePointSprites));
    ASSERT_TRUE(MaxSdk::PickComboItem(GetDlgItem(main, 1031), PolygonModeWords().SelectIndex("Points")));
    EXPECT_TRUE(shown(P::EnablePointSprites));
    EXPECT_FALSE(shown(P::PointSpritesSize));
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(main, 1025)));
    EXPECT_TRUE(shown(P::PointSpritesSize));
    EXPECT_FALSE(shown(P::PointSpritesMinSize));
    // The second id of this parameter is the spinner that gets dragged, while the visibility
    // checks use the first.
    HWND size = GetDlgItem(main, desc.GetParamDefByID(P::PointSpritesSize)->ui_ids[1]);
    // Pulls far past the range, so the stored 2048 is the upper limit without attenuation.
    ASSERT_TRUE(MaxSdk::DragSpinner(size, {300000.0f}));
    EXPECT_FLOAT_EQ(2048.0f, pass->Block()->GetFloat(P::PointSpritesSize));
    ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(main, 1026)));
    EXPECT_TRUE(shown(P::PointSpritesQuadraticAttenuation));
    // The click on "Attenuate" lowered the limit. The size stood at 2048, and after this small
    // drag the block holds 100.
    ASSERT_TRUE(MaxSdk::DragSpinner(size, {1.0f}));
    EXPECT_FLOAT_EQ(100.0f, pass->Block()->GetFloat(P::PointSpritesSize));
    pass->SetHeldElsewhere(false);
    editor.Close();
    pass->DeleteMe();
}

}  // namespace
