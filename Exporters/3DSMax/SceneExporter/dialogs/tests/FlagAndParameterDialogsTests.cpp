/*
 * Works the flag, flag alias and custom parameter dialogs as a person would and checks the values
 * they hand back. Each case builds a fresh dialog, checks its opening state, and passes its steps
 * to ModalRun, which performs them inside the modal loop and cancels a dialog that is still open
 * afterwards. The results are then read from the dialog's public fields, which remain readable
 * after the loop has ended.
 */
#include "dialogs/ApplicationControls.h"
#include "dialogs/CustomParameterDialog.h"
#include "dialogs/FlagAliasDialog.h"
#include "dialogs/FlagDialog.h"
#include "dialogs/SpinnerControl.h"

#include "DialogTestScript.h"
#include "MaxSdk/UserActions.h"
#include "TestSupport/FileEnvironment.h"

#include <gtest/gtest.h>
#include <wx/clrpicker.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>

using namespace Quorvel;
using namespace QuorvelDialogTest;
using QuorvelTest::PressButton;

namespace {

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

TEST(FlagDialog, ABitWithAnAliasComesBackAsItsName)
{
    // Doors and Gates share bit 4, so picking that bit shows which name wins: the earlier one,
    // Doors.
    const std::vector<wxString> names = {"Walls", "Doors", "Gates"};
    const std::vector<int> bits = {3, 4, 4};
    const struct {
        const char* what;
        bool withAliases;
        bool pickBit;
        // A value from zero up is set on the spinner. A negative one is typed into its edit box
        // without the sign: -40 types "40", which is past the end and comes back as 31.
        int bit;
        // -1 leaves the choice as the dialog opened it.
        int alias;
        std::string name;
        // Only one of the two results is filled: a name comes with bit -1, and a bit comes with an
        // empty name.
        int chosenBit;
    } cases[] = {
        {"no aliases: the bit", false, false, 7, -1, "", 7},
        {"the first alias by default", true, false, 0, -1, "Walls", -1},
        {"another alias", true, false, 0, 2, "Gates", -1},
        {"a bit with an alias", true, true, 4, -1, "Doors", -1},
        {"a bit without one", true, true, 9, -1, "", 9},
        {"typed past the spinner's end", false, false, -40, -1, "", 31},
    };
    for (const auto& c : cases) {
        FlagDialog dialog(nullptr, "Add Query Flag", c.withAliases ? names : std::vector<wxString>{},
                          c.withAliases ? bits : std::vector<int>{});
        EXPECT_EQ("FlagDialog", dialog.GetName());
        // Without aliases there is no name to choose, so that half is disabled and the dialog
        // opens on the bit; with them it opens on the first name.
        EXPECT_EQ(c.withAliases, dialog.GetNameButton()->IsEnabled()) << c.what;
        EXPECT_EQ(c.withAliases, dialog.GetAliasChoice()->IsEnabled()) << c.what;
        EXPECT_EQ(!c.withAliases, dialog.GetBitButton()->GetValue()) << c.what;
        EXPECT_EQ(c.withAliases ? 0 : wxNOT_FOUND, dialog.GetAliasChoice()->GetSelection()) << c.what;
        // Only the steps are given; the other members of ModalRun keep their defaults, so any
        // nested dialog would be cancelled.
        ModalRun run{[&] {
            if (c.alias >= 0)
                dialog.GetAliasChoice()->SetSelection(c.alias);
            if (c.pickBit)
                dialog.GetBitButton()->SetValue(true);
            if (c.bit >= 0)
                dialog.GetBitSpinner()->SetValue(c.bit);
            else
                MaxSdk::TypeText(dialog.GetBitSpinner()->GetEditBox(), std::to_string(-c.bit));
            PressButton(&dialog, wxID_OK);
        }};
        EXPECT_EQ(wxID_OK, run.Run(dialog)) << c.what;
        EXPECT_EQ(c.name, dialog.chosenFlagName.utf8_string()) << c.what;
        EXPECT_EQ(c.chosenBit, dialog.chosenFlagBit) << c.what;
    }
}

TEST(FlagAliasDialog, OnlyTheFirstFailedCheckIsToldAndTheDialogStaysOpen)
{
    const std::set<wxString> usedNames = {"Walls", "Doors"};
    const std::set<int> usedBits = {0, 5};
    // The empty name comes with bit 0, which is taken too, yet only the name is reported: the name
    // checks come before the bit check. "Walls" is refused while "walls" is accepted, so names are
    // compared with case, and a single space counts as a name.
    const struct {
        std::string name;
        int bit;
        std::string told;
    } cases[] = {
        {"", 0, "You must enter a flag name."},
        {"123", 1, "The flag name cannot be a number. You must add at least one non-numeric character."},
        {"a=b", 1, "The flag name cannot contain \"=\" or a line break."},
        {"two\nlines", 1, "The flag name cannot contain \"=\" or a line break."},
        {"Walls", 1, "The flag name you have entered is already in use. Please enter a unique name."},
        {"Roofs", 0, "The flag bit you have selected is already in use. Please select a unique bit."},
        {"123a", 1, ""},
        {" ", 1, ""},
        {"walls", 2, ""},
        {"\xC3\xBC", 31, ""},
    };
    for (const auto& c : cases) {
        // Made before the dialog runs, so the message boxes are answered with OK instead of
        // waiting for a person.
        RecordedMessages messages;
        FlagAliasDialog dialog(nullptr, "Add Query Flag Alias", usedNames, usedBits, "");
        EXPECT_EQ("FlagAliasDialog", dialog.GetName());
        // The spinner opens at 0 even though bit 0 is in use; the dialog does not look for a free
        // bit.
        EXPECT_EQ(0, dialog.GetBitSpinner()->GetValue());
        ModalRun run{[&] {
            dialog.GetNameText()->SetValue(wxString::FromUTF8(c.name));
            if (c.bit >= 0)
                dialog.GetBitSpinner()->SetValue(c.bit);
            else
                MaxSdk::TypeText(dialog.GetBitSpinner()->GetEditBox(), std::to_string(-c.bit));
            PressButton(&dialog, wxID_OK);
        }};
        const int result = run.Run(dialog);
        const std::vector<std::string> expected =
            c.told.empty() ? std::vector<std::string>{} : std::vector<std::string>{"Data Entry Error: " + c.told};
        EXPECT_EQ(expected, messages.boxes) << c.name;
        // A refused entry keeps the dialog open, and ModalRun then cancels it. That is why a case
        // with a message is expected to return wxID_CANCEL below.
        EXPECT_EQ(!c.told.empty(), run.stayedOpen) << c.name;
        EXPECT_EQ(c.told.empty() ? wxID_OK : wxID_CANCEL, result) << c.name;
        for (long style : messages.styles)
            EXPECT_EQ(wxOK | wxCENTRE | wxICON_INFORMATION, style);
        if (c.told.empty()) {
            EXPECT_EQ(c.name, dialog.aliasName.utf8_string());
            EXPECT_EQ(c.bit, dialog.aliasBit);
        }
    }
}

TEST(CustomParameterDialog, OpensWithFourNumbersAndTakesTheColourWithTheAlphaSpinner)
{
    // The 0.5 has no exact match in a colour byte: 0.5 * 255 is 127.5, cut to 127. Taking the
    // value as a colour therefore gives 127/255, about 0.498.
    const CustomParameter given{7, Point4(1.0f, 0.5f, 0.0f, 1.0f)};
    const struct {
        const char* what;
        std::function<void(CustomParameterDialog&)> person;
        int result;
        CustomParameter expected;
    } cases[] = {
        {"unchanged four numbers",
         [](CustomParameterDialog& d) { PressButton(&d, wxID_OK); }, wxID_OK, given},
        {"the colour as it opened",
         [](CustomParameterDialog& d) {
             d.GetColorButton()->SetValue(true);
             // Setting a radio button from code sends no event, so the one that a click would
             // cause is sent by hand.
             PressButton(&d, CustomParameterDialog::ID_COLOR, wxEVT_RADIOBUTTON);
             PressButton(&d, wxID_OK);
         },
         wxID_OK, CustomParameter{7, Point4(1.0f, 127 / 255.0f, 0.0f, 1.0f)}},
        {"a picked colour with the picker's alpha unused",
         [](CustomParameterDialog& d) {
             d.GetColorButton()->SetValue(true);
             PressButton(&d, CustomParameterDialog::ID_COLOR, wxEVT_RADIOBUTTON);
             // The channels are divided by 255: 51 gives 0.2, 102 gives 0.4 and 255 gives 1. The
             // picker's alpha of 0 is ignored in favour of the spinner's 0.25.
             d.GetColourPicker()->SetColour(wxColour(51, 102, 255, 0));
             d.GetAlphaSpinner()->SetValue(0.25);
             // The largest 32-bit int; a double holds it exactly, so it must return unchanged.
             d.GetIndexSpinner()->SetValue(2147483647.0);
             PressButton(&d, wxID_OK);
         },
         wxID_OK, CustomParameter{2147483647, Point4(0.2f, 0.4f, 1.0f, 0.25f)}},
        {"typed numbers, then back from the colour",
         [](CustomParameterDialog& d) {
             d.GetColorButton()->SetValue(true);
             PressButton(&d, CustomParameterDialog::ID_COLOR, wxEVT_RADIOBUTTON);
             // Going to the colour and back must not round the numbers: the second one is still
             // 0.5, not 127/255. The fourth shows that values below zero are accepted.
             d.GetVector4Button()->SetValue(true);
             PressButton(&d, CustomParameterDialog::ID_VECTOR4, wxEVT_RADIOBUTTON);
             d.GetValueSpinner(3)->SetValue(-2.5);
             PressButton(&d, wxID_OK);
         },
         wxID_OK, CustomParameter{7, Point4(1.0f, 0.5f, 0.0f, -2.5f)}},
        {"cancel", [](CustomParameterDialog& d) { PressButton(&d, wxID_CANCEL); }, wxID_CANCEL, given},
    };
    for (const auto& c : cases) {
        CustomParameterDialog dialog(nullptr, "Edit Custom Parameter", given);
        EXPECT_EQ("CustomParameterDialog", dialog.GetName());
        EXPECT_TRUE(dialog.GetVector4Button()->GetValue());
        EXPECT_FALSE(dialog.GetColorButton()->GetValue());
        EXPECT_EQ(wxColour(255, 127, 0), dialog.GetColourPicker()->GetColour());
        EXPECT_EQ(1.0, dialog.GetAlphaSpinner()->GetValue());
        EXPECT_EQ(0.5, dialog.GetValueSpinner(1)->GetValue());
        ModalRun run{[&] { c.person(dialog); }};
        EXPECT_EQ(c.result, run.Run(dialog)) << c.what;
        EXPECT_EQ(c.expected.id, dialog.parameter.id) << c.what;
        // A small tolerance allows for float rounding in the divisions by 255. The step from 0.5
        // to 127/255 is about 0.002, far larger, so the two are still told apart.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(c.expected.value[i], dialog.parameter.value[i], 1e-6f) << c.what << " " << i;
    }
}

}  // namespace
