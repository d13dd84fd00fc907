/*
 * Drives the material chooser against a scripted material browser and a recorded message prompt. A
 * test sets the browser's next answer with Browse, calls Choose, and then inspects the result, the
 * browser's record and the prompts. The browser record and the prompt handler are global, so the
 * fixture installs its handler on construction and removes it on destruction, and the table test
 * clears both records for each row. The last test checks the interface query that separates
 * plug-in materials from others.
 */
#include "settings/MaterialChooser.h"

#include <wx/defs.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/WindowHandle.h"
#include "UserPrompts/UserPrompts.h"
#include "settings/PluginMaterialInterface.h"

namespace {

using Quorvel::MaterialChooser;
using Quorvel::MaterialReference;
using Quorvel::MessagePrompt;

// A material of the plug-in's kind as far as the chooser can tell: it answers the plug-in interface.
class PluginLikeMaterial : public StandInMtl {
public:
    // Any non-null answer to this id marks the material as the plug-in's; other ids get null.
    void* GetInterface(Interface_ID id) override { return id == Quorvel::QUORVEL_MATERIAL_INTERFACE_ID ? this : nullptr; }
};

// A map shares the MtlBase base with materials but is no Mtl, so the browser can return it and the
// chooser has to reject it.
class PlainMap : public Texmap {};

// Cancel sets the browser's cancel flag, while Nothing leaves it clear and returns null; both must
// end without a choice.
enum class Answer { Cancel, Nothing, Map, PlainMaterial, PluginMaterial };

struct ChooseCase {
    const char* name;
    Answer answer;
    bool requirePluginMaterial;
    bool chosen;
    // Set in one row alone: a real material that is not the plug-in's while one is required. A
    // cancel or a map ends silently.
    bool refusalShown;
};

const ChooseCase ChooseCases[] = {
    {"cancelled", Answer::Cancel, false, false, false},
    {"nothing returned", Answer::Nothing, false, false, false},
    {"a map is no material", Answer::Map, false, false, false},
    {"any material", Answer::PlainMaterial, false, true, false},
    {"plug-in material", Answer::PluginMaterial, false, true, false},
    {"plug-in material required", Answer::PluginMaterial, true, true, false},
    {"other material refused", Answer::PlainMaterial, true, false, true},
    {"cancel needs no refusal", Answer::Cancel, true, false, false},
};

class MaterialChooserTest : public ::testing::Test {
protected:
    MaterialChooserTest() {
        MessagePrompt::SetHandler([this](const MessagePrompt::Request& request) {
            prompts.push_back(request);
            return wxOK;
        });
    }
    // The handler captures this, so it has to be removed before the members go; a later prompt
    // would otherwise write into a destroyed vector.
    ~MaterialChooserTest() override { MessagePrompt::SetHandler(nullptr); }

    // The browser's scripted answer.
    void Browse(Answer answer) {
        MaxSdk::UserInterfaceRecord& browser = MaxSdk::UserInterface();
        browser.browseCancel = answer == Answer::Cancel;
        // The casts give the branches of the conditional one common type, as the three classes do
        // not convert to each other.
        browser.browseAnswer = answer == Answer::Map             ? static_cast<MtlBase*>(&map)
                               : answer == Answer::PlainMaterial  ? static_cast<MtlBase*>(&plain)
                               : answer == Answer::PluginMaterial ? static_cast<MtlBase*>(&plugin)
                                                                  : nullptr;
    }

    // Declared before the materials and the map, so it is built first and destroyed last.
    MaxSdk::SceneFixture scene;
    // Never shown: the chooser only passes its owner on to the browser and the message seam.
    wxWindow* owner = reinterpret_cast<wxWindow*>(0x5eed);
    StandInMtl plain{"Plain"};
    PluginLikeMaterial plugin;
    PlainMap map;
    std::vector<MessagePrompt::Request> prompts;
};

TEST_F(MaterialChooserTest, ChoosesOneMaterialOrNothing) {
    for (const ChooseCase& c : ChooseCases) {
        SCOPED_TRACE(c.name);
        // Every row runs in the same test, so the records of the row before have to go or the
        // counts below would add up.
        MaxSdk::UserInterface().materialBrowses.clear();
        prompts.clear();
        MaterialChooser chooser(owner, c.requirePluginMaterial);
        Browse(c.answer);
        EXPECT_EQ(c.chosen, chooser.Choose());

        // Worked out for every row but compared only where a choice is expected.
        Mtl* expected = c.answer == Answer::PlainMaterial ? static_cast<Mtl*>(&plain) : &plugin;
        if (c.chosen)
            EXPECT_EQ(std::vector<MaterialReference>{MaterialReference(nullptr, expected)}, chooser.GetChosenMaterials());
        else
            EXPECT_TRUE(chooser.GetChosenMaterials().empty());

        // The browser opens over the owner for existing materials only.
        ASSERT_EQ(1u, MaxSdk::UserInterface().materialBrowses.size());
        EXPECT_EQ(MaxSdk::HandleOf(owner), MaxSdk::UserInterface().materialBrowses[0].owner);
        EXPECT_EQ(DWORD(9), MaxSdk::UserInterface().materialBrowses[0].flags);

        ASSERT_EQ(c.refusalShown ? 1u : 0u, prompts.size());
        if (c.refusalShown) {
            EXPECT_EQ(owner, prompts[0].parent);
            EXPECT_EQ("Error Choosing Material", prompts[0].caption);
            EXPECT_EQ("The source material must be an Quorvel material.", prompts[0].text);
            // The cast to long makes both sides of the comparison the same signed type.
            EXPECT_EQ(long(wxOK | wxICON_INFORMATION), prompts[0].style);
        }
    }
}

TEST_F(MaterialChooserTest, EachChoiceReplacesTheLastOne) {
    // One chooser is used throughout: a refusal and a cancel both have to drop the material picked
    // before, not leave it as the result.
    MaterialChooser chooser(owner, true);
    Browse(Answer::PluginMaterial);
    ASSERT_TRUE(chooser.Choose());
    Browse(Answer::PlainMaterial);
    EXPECT_FALSE(chooser.Choose());
    EXPECT_TRUE(chooser.GetChosenMaterials().empty());
    Browse(Answer::PluginMaterial);
    ASSERT_TRUE(chooser.Choose());
    Browse(Answer::Cancel);
    EXPECT_FALSE(chooser.Choose());
    EXPECT_TRUE(chooser.GetChosenMaterials().empty());
}

TEST(PluginMaterialInterfaceTest, OnlyMaterialsAnsweringTheInterfaceCount) {
    PluginLikeMaterial plugin;
    StandInMtl plain("Plain");
    EXPECT_TRUE(Quorvel::IsPluginMaterial(&plugin));
    EXPECT_FALSE(Quorvel::IsPluginMaterial(&plain));
    // Null is a permitted argument and counts as no plug-in material.
    EXPECT_FALSE(Quorvel::IsPluginMaterial(nullptr));
}

}  // namespace
