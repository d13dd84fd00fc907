#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dialog.h>

#include "MaxSdk/Object.h"
#include "MaxSdk/SceneFixture.h"
#include "dialogs/SettingsPage.h"
#include "dialogs/TabRow.h"
#include "dialogs/TabbedPages.h"
#include "export/DetectableObjectType.h"
#include "objectsettings/ObjectSettingsDialog.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace ObjectSettingsTest {

// A page that writes down what the dialog asks of it, and refuses to save when told.
class RecordingPage : public Quorvel::SettingsPage {
public:
    RecordingPage(wxWindow* parent, std::string name, std::vector<std::string>& calls, bool refuse = false)
        : SettingsPage(parent), name(std::move(name)), calls(calls), refuse(refuse)
    {
    }
    bool LoadSettings() override
    {
        calls.push_back("load " + name);
        return true;
    }
    bool SaveSettings() override
    {
        calls.push_back("save " + name);
        return !refuse;
    }
    std::string name;
    std::vector<std::string>& calls;
    bool refuse;
};

// A type that brings recording pages of the titles it is given; a node becomes one only through its
// "Type" setting "recorded". Registered once, for the whole test program.
class RecordingType : public Quorvel::DetectableObjectType {
public:
    static RecordingType& Get()
    {
        static RecordingType type;
        Quorvel::DetectableObjectType::RegisterType(&type);
        return type;
    }
    const Quorvel::DetectableObjectTypeDescriptor& GetDescriptor() const override { return descriptor; }
    void CreateSettingsPages(Quorvel::TabbedPages& pages, Quorvel::ObjectAccessor,
                             Quorvel::QuorvelObjectSettingsAccessor) const override
    {
        for (const std::string& title : titles)
            pages.AddPage(new RecordingPage(pages.GetOwner(), title, *calls, title == refusing), title);
    }
    // Sets what the next pages are and where they write down their calls.
    void Bring(std::vector<std::string> pageTitles, std::vector<std::string>& callLog, std::string refusingTitle = "")
    {
        titles = std::move(pageTitles);
        calls = &callLog;
        refusing = std::move(refusingTitle);
    }

    std::vector<std::string> titles;
    std::vector<std::string>* calls = nullptr;
    std::string refusing;

private:
    RecordingType() : descriptor("recorded", "Recorded", 0) {}
    Quorvel::DetectableObjectTypeDescriptor descriptor;
};

inline std::vector<std::string> TabTitles(const Quorvel::TabbedPages& pages)
{
    std::vector<std::string> titles;
    for (int index = 0; index < pages.GetTabRow()->GetItemCount(); ++index)
        titles.push_back(pages.GetTabRow()->GetItemText(index).utf8_string());
    return titles;
}

// A host scene with a box, the types registered and the scene's settings made.
class ObjectSettingsScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        Quorvel::DetectableObjectType::RegisterTypes();
        RecordingType::Get().Bring({}, calls);
        box = scene.AddNode("Box", new BoxObject());
        sceneSettings = Quorvel::QuorvelSceneSettingsAccessor(true);
        ASSERT_TRUE(sceneSettings.HoldsObject());
    }
    Quorvel::QuorvelObjectSettingsAccessor SettingsOf(INode* node)
    {
        return sceneSettings.GetObjectSettings(Quorvel::ObjectAccessor(node), true);
    }

    MaxSdk::SceneFixture scene;
    INode* box = nullptr;
    std::vector<std::string> calls;
    Quorvel::QuorvelSceneSettingsAccessor sceneSettings;
};

}  // namespace ObjectSettingsTest
