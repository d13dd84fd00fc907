#pragma once

#include "UserPrompts/UserPrompts.h"
#include "dialogs/ApplicationControls.h"
#include "dialogs/QuorvelDialog.h"
#include "plugin/QuorvelGlobalSettings.h"
#include "settings/ObjectAccessor.h"
#include "settings/QuorvelObjectSettingsAccessor.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "settings/SettingsObjects.h"
#include "MaxSdk/ClassDesc.h"

#include "MaxSdk/HostSceneFile.h"
#include "MaxSdk/TimeValue.h"
#include "TestSupport/WxTestApplication.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace QuorvelPageTest {

// The deformed objects of the animation dialogs' scene (a Biped-skinned strip with mixer clips, a
// Physique object, Skin over Morpher, a plain box), opened afresh at 30 frames a second, with a
// page of the test's kind on a dialog.
class AnimationPageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings classes are in the host's class table, as the plug-in puts them, so a scene
        // holding settings can be saved.
        for (ClassDesc2* desc : Quorvel::GetSettingsClassDescriptors())
            if (!GetClassDirectory().FindClass(desc->SuperClassID(), desc->ClassID()))
                GetClassDirectory().AddClass(desc);
        std::string error;
        ASSERT_TRUE(MaxSdk::OpenScene(QUORVEL_ANIMATED_RIG, error)) << error;
        SetFrameRate(30);
        Quorvel::QuorvelGlobalSettings& global = Quorvel::QuorvelGlobalSettings::GetInstance();
        global.skeletonAnimationSampling = global.vertexAnimationSampling = global.nodeAnimationSampling = {0, 0.25f};
        dialog = std::make_unique<wxDialog>(nullptr, wxID_ANY, "Object Settings");
        // Message boxes (the animation dialogs' refusals) are answered with OK and kept.
        Quorvel::MessagePrompt::SetHandler([this](const Quorvel::MessagePrompt::Request& request) {
            boxes.push_back((request.caption + ": " + request.text).utf8_string());
            return wxOK;
        });
    }
    void TearDown() override
    {
        Quorvel::MessagePrompt::SetHandler(nullptr);
        dialog.reset();
        SetFrameRate(30);
    }

    static Quorvel::ObjectAccessor Node(const char* name)
    {
        Quorvel::ObjectAccessor object = Quorvel::ObjectAccessor::FromName(wxString::FromUTF8(name));
        EXPECT_NE(nullptr, object.node) << name;
        return object;
    }
    static Quorvel::QuorvelObjectSettingsAccessor SettingsOf(const char* name)
    {
        return Quorvel::QuorvelSceneSettingsAccessor(true).GetObjectSettings(Node(name), true);
    }

    // Saves the host scene as a file and opens that file in its place, as a later session would.
    static void SaveAndReopen(const char* fileName)
    {
        const std::string path = ::testing::TempDir() + fileName;
        std::string error;
        ASSERT_TRUE(MaxSdk::SaveScene(path, error)) << error;
        ASSERT_TRUE(MaxSdk::OpenScene(path, error)) << error;
    }

    // What a person does: typing raises the text event, a choice click the choice event.
    static void Type(wxTextCtrl* text, const char* value) { text->SetValue(wxString::FromUTF8(value)); }
    static void Choose(wxWindow* page, wxChoice* choice, const char* entry)
    {
        ASSERT_TRUE(choice->SetStringSelection(entry)) << entry;
        QuorvelTest::PressButton(page, choice->GetId(), wxEVT_CHOICE);
    }
    static void SelectRow(wxListCtrl* list, long row)
    {
        list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    static std::vector<std::string> Rows(const wxListCtrl* list)
    {
        std::vector<std::string> rows;
        for (long row = 0; row < list->GetItemCount(); ++row) {
            wxString line;
            for (int column = 0; column < list->GetColumnCount(); ++column)
                line += (column ? "|" : "") + list->GetItemText(row, column);
            rows.push_back(line.utf8_string());
        }
        return rows;
    }
    static std::vector<std::string> Entries(const wxChoice* choice)
    {
        std::vector<std::string> entries;
        for (unsigned index = 0; index < choice->GetCount(); ++index)
            entries.push_back(choice->GetString(index).utf8_string());
        return entries;
    }

    // Presses the button with the page's id; the sub-dialog it opens is worked by `answer`, which must
    // end it (it runs inside the sub-dialog's modal loop).
    static int PressWithDialog(wxWindow* page, int buttonId, const std::function<void(wxDialog*)>& answer)
    {
        QuorvelTest::ModalDialogAnswer hook(answer);
        QuorvelTest::PressButton(page, buttonId);
        return hook.TimesShown();
    }

    std::unique_ptr<wxDialog> dialog;
    std::vector<std::string> boxes;
};

}  // namespace QuorvelPageTest
