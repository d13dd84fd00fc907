#pragma once

#include "SettingsFixture.h"
#include "UserPrompts/UserPrompts.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

#include "MaxSdk/HostSceneFile.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/WxTestApplication.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>

#include <string>
#include <vector>

namespace QuorvelScenePageTest {

// A scene with its settings object and a dialog to hold the pages under test; every message box is
// answered with OK and kept.
class ScenePageTest : public ::testing::Test {
protected:
    ScenePageTest()
    {
        Quorvel::MessagePrompt::SetHandler([this](const Quorvel::MessagePrompt::Request& request) {
            boxes.push_back(request);
            return wxOK;
        });
    }
    ~ScenePageTest() override
    {
        Quorvel::MessagePrompt::SetHandler(nullptr);
        Quorvel::FilePrompt::SetHandler(nullptr);
    }

    // A page over the scene's settings, loaded.
    template <class Page>
    Page* LoadedPage(const wxSize& size = wxSize(500, 560))
    {
        auto* page = new Page(&dialog, settings, size);
        EXPECT_TRUE(page->LoadSettings());
        return page;
    }

    // Saves the host scene and opens it again: the settings object is the one read from the file.
    void SaveAndReopen()
    {
        std::string error;
        const std::string path = folder.File("scene.hostscene");
        ASSERT_TRUE(MaxSdk::SaveScene(path, error)) << error;
        ASSERT_TRUE(MaxSdk::OpenScene(path, error)) << error;
        settings = Quorvel::QuorvelSceneSettingsAccessor(false);
        ASSERT_TRUE(settings.HoldsObject());
    }

    // Every chooser is answered with this path, or cancelled when it is empty; the requests are kept.
    void AnswerChoosers(const wxString& path)
    {
        Quorvel::FilePrompt::SetHandler([this, path](const Quorvel::FilePrompt::Request& request) {
            choosers.push_back(request);
            Quorvel::FilePrompt::Answer answer;
            answer.result = path.empty() ? wxID_CANCEL : wxID_OK;
            answer.path = path;
            return answer;
        });
    }

    QuorvelTest::SettingsFixture scene;
    Quorvel::QuorvelSceneSettingsAccessor settings{true};
    wxDialog dialog{nullptr, wxID_ANY, "Scene Settings"};
    QuorvelTest::TemporaryFolder folder;
    std::vector<Quorvel::MessagePrompt::Request> boxes;
    std::vector<Quorvel::FilePrompt::Request> choosers;
};

// Selects the radio button and sends its event, as a click does.
inline void Click(wxWindow* page, wxWindow* radioOrBox, wxEventType type)
{
    wxCommandEvent event(type, radioOrBox->GetId());
    event.SetEventObject(radioOrBox);
    event.SetInt(1);
    page->GetEventHandler()->ProcessEvent(event);
}

}  // namespace QuorvelScenePageTest
