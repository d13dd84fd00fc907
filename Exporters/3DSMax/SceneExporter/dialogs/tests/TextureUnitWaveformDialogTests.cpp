/*
 * Follows a waveform entry from the rollup's buttons through the modal dialog and back to the
 * texture unit and its list. A click that adds or edits an entry calls the host, which notes the
 * owner and runs the dialog, where a driver set beforehand acts and closes it. Row and Entry write
 * the list's row and the unit's data in one format, so the same expected text checks both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MaxSdk/CommonControls.h"
#include "MaxSdk/CustomControls.h"
#include "MaxSdk/DialogTemplates.h"
#include "MaxSdk/MaterialEditor.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/UserActions.h"
#include "MaxSdk/Win32.h"
#include "dialogs/TemplateDialogResources.h"
#include "dialogs/WaveformTransformAnimationDialog.h"
#include "foundation/MaxSceneQueries.h"
#include "materials/MaterialRollupHost.h"
#include "materials/MaterialRollups.h"
#include "materials/QuorvelTextureUnit.h"

// The texture unit rollup's waveform buttons run the waveform dialog's template, as the plug-in's
// rollup host does.
namespace {

using namespace Quorvel;

// One owner is noted per request, before the dialog runs, so the number of owners tells how many
// dialogs were asked for, whatever their answer.
struct WaveformDialogHost : MaterialRollupHost {
    void RollupOpened(ResourcesChangedListener*) override {}
    void RollupClosed(ResourcesChangedListener*) override {}
    bool EditWaveformTransformAnimation(HWND owner, WaveformTransformAnimation& animation,
                                        const std::function<void(const WaveformTransformAnimation&)>& changed) override {
        owners.push_back(owner);
        return RunWaveformTransformAnimationDialog(owner, animation, changed);
    }
    std::vector<HWND> owners;
};

HINSTANCE WaveformModule() {
    static char module;
    return reinterpret_cast<HINSTANCE>(&module);
}

std::string Row(HWND list, int row) {
    std::string line;
    for (int column = 0; column < 6; ++column) {
        char text[32] = {};
        ListView_GetItemText(list, row, column, text, sizeof text);
        line += (column ? " " : "") + std::string(text);
    }
    return line;
}

// The numbers run amplitude, base, frequency, phase, as in the list's columns, and not in the
// order in which the struct is initialised.
std::string Entry(QuorvelTextureUnit& unit, int index) {
    const WaveformTransformAnimation a = unit.GetWaveformTransformAnimation(index);
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, " %.2f %.2f %.2f %.2f", a.amplitude, a.base, a.frequency, a.phase);
    return a.transformType + " " + a.waveType + numbers;
}

class TextureUnitWaveforms : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ("", RegisterMaterialRollupResources());
        ASSERT_EQ("", RegisterTemplateDialogResources(WaveformModule()));
        SetResourceModule(WaveformModule());
        SetMaterialRollupHost(&host);
        // The unit is marked as held for as long as the editor shows it; the mark comes off after
        // closing, just before DeleteMe.
        unit->SetHeldElsewhere(true);
        ASSERT_TRUE(editor.Show(unit));
        // These handles belong to the panel now open and have to be fetched again once the editor
        // is reopened.
        main = editor.Params().GetRollupWindow()->GetPanelDlg(0);
        list = GetDlgItem(main, 1100);
    }
    void TearDown() override {
        MaxSdk::SetDialogDriver(391, nullptr);
        // The editor closes while the rollup host and the module are still set, and the unit is
        // deleted last.
        editor.Close();
        SetMaterialRollupHost(nullptr);
        SetResourceModule(nullptr);
        unit->SetHeldElsewhere(false);
        unit->DeleteMe();
    }
    static void Drive(std::function<void(HWND)> driver) { MaxSdk::SetDialogDriver(391, std::move(driver)); }
    static void Click(HWND window, int id) { ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(window, id))) << id; }

    MaxSdk::SceneFixture scene;
    MaxSdk::MaterialEditorModel& editor = MaxSdk::MaterialEditor();
    WaveformDialogHost host;
    QuorvelTextureUnit* unit = new QuorvelTextureUnit();
    HWND main = nullptr, list = nullptr;
};

TEST_F(TextureUnitWaveforms, AddAppendsWhatTheDialogConfirms) {
    Drive([&](HWND dialog) {
        EXPECT_EQ(main, GetParent(dialog));
        EXPECT_EQ(1.0f, GetScopedSpinner(GetDlgItem(dialog, 1086))->GetFVal());
        EXPECT_EQ(1.0f, GetScopedSpinner(GetDlgItem(dialog, 1080))->GetFVal());
        MaxSdk::PickComboItem(GetDlgItem(dialog, 1031), 4);
        MaxSdk::TypeText(GetDlgItem(dialog, 1085), "2");
        Click(dialog, IDOK);
    });
    // The click returns only after the dialog has ended, so the driver must already be in place
    // and the results can be read at once.
    Click(main, 1102);
    ASSERT_EQ(1, unit->GetWaveformTransformAnimationCount());
    EXPECT_EQ("Rotate Sine 2.00 0.00 1.00 0.00", Entry(*unit, 0));
    EXPECT_EQ("Rotate Sine 2.00 0.00 1.00 0.00", Row(list, 0));
    EXPECT_EQ(0, ListView_GetSelectionMark(list));
    // Cancel adds nothing.
    Drive([&](HWND dialog) { Click(dialog, IDCANCEL); });
    Click(main, 1102);
    EXPECT_EQ(1, unit->GetWaveformTransformAnimationCount());
    EXPECT_EQ(1, ListView_GetItemCount(list));
}

TEST_F(TextureUnitWaveforms, EditsShowAtOnceAndCancelPutsTheEntryBack) {
    // The initialiser order is base, frequency, phase, amplitude, so this entry reads "ScrollU
    // Sine 1.00 0.50 2.00 0.25".
    unit->AddWaveformTransformAnimation({"ScrollU", "Sine", 0.5f, 2.0f, 0.25f, 1.0f});
    unit->AddWaveformTransformAnimation({"ScaleV", "Square", 0.0f, 1.0f, 0.0f, 3.0f});
    // The entries went into the unit directly, so the editor is reopened for the list to be built
    // from them.
    editor.Close();
    ASSERT_TRUE(editor.Show(unit));
    main = editor.Params().GetRollupWindow()->GetPanelDlg(0);
    list = GetDlgItem(main, 1100);
    ASSERT_TRUE(MaxSdk::SelectListItem(list, 1));
    // Editing goes by the selection mark and not by the selected state, so the mark is set as
    // well.
    ListView_SetSelectionMark(list, 1);
    std::vector<std::string> live;
    Drive([&](HWND dialog) {
        wxString shown;
        GetComboBoxSelectedText(GetDlgItem(dialog, 1075), shown);
        EXPECT_EQ("Square", shown);
        MaxSdk::TypeText(GetDlgItem(dialog, 1085), "7");
        // Read while the dialog is still open: the typed 7 is already in the unit, and Cancel then
        // brings back the 3.
        live.push_back(Entry(*unit, 1));
        Click(dialog, IDCANCEL);
    });
    Click(main, 1105);
    EXPECT_EQ(std::vector<std::string>{"ScaleV Square 7.00 0.00 1.00 0.00"}, live);
    EXPECT_EQ("ScaleV Square 3.00 0.00 1.00 0.00", Entry(*unit, 1));
    EXPECT_EQ("ScaleV Square 3.00 0.00 1.00 0.00", Row(list, 1));

    // A double click edits the marked row; OK keeps the edit and shows it.
    Drive([&](HWND dialog) {
        MaxSdk::TypeText(GetDlgItem(dialog, 1079), "4");
        Click(dialog, IDOK);
    });
    ListView_SetSelectionMark(list, 1);
    ASSERT_TRUE(MaxSdk::SelectListItem(list, 1, true));
    EXPECT_EQ("ScaleV Square 3.00 0.00 4.00 0.00", Entry(*unit, 1));
    EXPECT_EQ("ScaleV Square 3.00 0.00 4.00 0.00", Row(list, 1));
    EXPECT_EQ("ScrollU Sine 1.00 0.50 2.00 0.25", Entry(*unit, 0));
    // One dialog came from the button and one from the double click.
    EXPECT_EQ(2u, host.owners.size());

    // No mark: no dialog.
    ListView_SetSelectionMark(list, -1);
    Click(main, 1105);
    EXPECT_EQ(2u, host.owners.size());
}

}  // namespace
