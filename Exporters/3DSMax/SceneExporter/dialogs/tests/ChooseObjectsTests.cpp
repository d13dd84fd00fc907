/*
 * Tests object choosing from the classification of single nodes up to a complete modal dialog run.
 * FilteredSceneObjects classifies the nodes of the open scene and builds a sorted list of entries,
 * ChooseObjectsDialog narrows that list by name and kind, and ObjectChooser shows the dialog and
 * keeps the result. The open scene is shared state: nodes are looked up in it by name, so it must
 * be loaded before any list is built. The last test compares the chooser's kinds with the type
 * detection used by the export.
 */
#include "dialogs/ChooseObjectsDialog.h"
#include "export/DetectableObjectType.h"
#include "export/ObjectTypeDetector.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

#include "MaxSdk/HostSceneFile.h"
#include "MaxSdk/INode.h"

#include "TestSupport/FileEnvironment.h"
#include "TestSupport/WxTestApplication.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <map>

using namespace Quorvel;
using namespace QuorvelTest;

namespace {

QUORVEL_FILE_ENVIRONMENT(new WxTestApplication);

using Kinds = FilteredSceneObjects;

class ChooserScene : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs against a scene that
    // failed to load.
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(MaxSdk::OpenScene(QUORVEL_TEST_DATA_DIR "/ChooserScene.hostscene", error)) << error;
    }
    // An unknown name is reported as a failure but does not stop the test; the caller still
    // receives the object with its null node.
    static ObjectAccessor Node(const char* name)
    {
        ObjectAccessor object = ObjectAccessor::FromName(wxString::FromUTF8(name));
        EXPECT_NE(nullptr, object.node) << name;
        return object;
    }
    static std::vector<std::string> Names(const std::vector<FilteredSceneObjects::Entry>& entries)
    {
        std::vector<std::string> names;
        for (const auto& entry : entries)
            names.push_back(entry.object.GetFullName().ToStdString(wxConvUTF8));
        return names;
    }
    // Reads the rows of the list box, which can be fewer than the dialog's entries because planes
    // and filtered names may be left out.
    static std::vector<std::string> Listed(const ChooseObjectsDialog& dialog)
    {
        std::vector<std::string> names;
        for (unsigned item = 0; item < dialog.GetObjectList()->GetCount(); ++item)
            names.push_back(dialog.GetObjectList()->GetString(item).ToStdString(wxConvUTF8));
        return names;
    }
    static std::vector<std::string> Names(const std::vector<ObjectAccessor>& objects)
    {
        std::vector<std::string> names;
        for (const auto& object : objects)
            names.push_back(object.GetFullName().ToStdString(wxConvUTF8));
        return names;
    }
    // wxCheckBox::SetValue sends no event, so the click is sent separately; without it the dialog
    // would not learn of the change.
    static void Check(ChooseObjectsDialog& dialog, unsigned kind, bool checked)
    {
        dialog.GetKindBox(kind)->SetValue(checked);
        PressButton(&dialog, dialog.GetKindBox(kind)->GetId(), wxEVT_CHECKBOX);
    }
};

TEST_F(ChooserScene, TheFirstRuleThatAppliesGivesTheKind)
{
    // Biped parts and bones count as OTHER whatever geometry they carry. The three MESHES names
    // are the ones the later tests expect to see listed.
    const std::map<std::string, int> expected = {
        {"box01", Kinds::MESHES},   {"Big_Box", Kinds::MESHES},     {"Plane01", Kinds::PLANES},
        {"Camera01", Kinds::CAMERAS}, {"Omni01", Kinds::LIGHTS},    {"Bip01", Kinds::OTHER},
        {"Bip01 Spine", Kinds::OTHER}, {"Bone01", Kinds::OTHER},    {"Bone02", Kinds::OTHER},
        {"Dummy01", Kinds::OTHER},  {"Ünïcode", Kinds::MESHES},
    };
    for (const auto& [name, kind] : expected)
        EXPECT_EQ(kind, FilteredSceneObjects::Classify(Node(name.c_str()).node)) << name;
}

// Byte order puts capitals before small letters, so "Plane01" (P is 0x50) precedes "box01" (b is
// 0x62). "Ünïcode" comes last because its first UTF-8 byte is 0xC3.
TEST_F(ChooserScene, TheWholeSceneIsSortedByteWiseWithoutTheHiddenNodes)
{
    FilteredSceneObjects objects;
    objects.Update();
    EXPECT_EQ((std::vector<std::string>{"Big_Box", "Bip01", "Bip01 Spine", "Bone01", "Bone02", "Camera01", "Dummy01",
                                        "Omni01", "Plane01", "box01", "Ünïcode"}),
              Names(objects.GetEntries()));

    // A plane stays an entry whatever the allowed kinds.
    objects.allowedKinds = Kinds::LIGHTS | Kinds::CAMERAS;
    objects.Update();
    EXPECT_EQ((std::vector<std::string>{"Camera01", "Omni01", "Plane01"}), Names(objects.GetEntries()));

    objects.allowedKinds = Kinds::ALL_KINDS;
    // Candidates limit the list and exclusions are then taken out: four candidates less Camera01
    // leave three. Excluding Big_Box has no effect as it is no candidate, and the result is sorted
    // rather than in candidate order.
    objects.candidates = {Node("box01"), Node("Camera01"), Node("Omni01"), Node("Bone01")};
    objects.excluded = {Node("Camera01"), Node("Big_Box")};
    objects.Update();
    EXPECT_EQ((std::vector<std::string>{"Bone01", "Omni01", "box01"}), Names(objects.GetEntries()));
}

TEST_F(ChooserScene, OnlyTheAllowedKindsAreOfferedAndTheListFollowsFilterAndBoxes)
{
    {
        // With only meshes allowed there are four entries, the three meshes and Plane01, but just
        // three rows.
        ChooseObjectsDialog dialog(nullptr, false, Kinds::MESHES, nullptr, nullptr);
        EXPECT_EQ("Choose Objects", dialog.GetTitle());
        EXPECT_EQ("ChooseObjectsDialog", dialog.GetName());
        for (unsigned kind : {Kinds::PLANES, Kinds::CAMERAS, Kinds::LIGHTS, Kinds::OTHER}) {
            EXPECT_FALSE(dialog.GetKindBox(kind)->IsShown()) << kind;
            EXPECT_FALSE(dialog.GetKindBox(kind)->GetValue()) << kind;
        }
        EXPECT_TRUE(dialog.GetKindBox(Kinds::MESHES)->IsShown());
        EXPECT_TRUE(dialog.GetKindBox(Kinds::MESHES)->GetValue());
        EXPECT_EQ((std::vector<std::string>{"Big_Box", "box01", "Ünïcode"}), Listed(dialog))
            << "the plane is an entry but never listed";
        EXPECT_EQ(4u, dialog.GetSceneObjects().GetEntries().size());
    }
    ChooseObjectsDialog dialog(nullptr, false, Kinds::ALL_KINDS, nullptr, nullptr);
    EXPECT_EQ(11u, dialog.GetObjectList()->GetCount());
    // wxTextCtrl::SetValue sends a text event, unlike ChangeValue, so the list follows without
    // further help. The filter matches anywhere in the name and ignores ASCII case: "BOX" finds
    // both "Big_Box" and "box01".
    dialog.GetNameFilter()->SetValue("BOX");
    EXPECT_EQ((std::vector<std::string>{"Big_Box", "box01"}), Listed(dialog));
    dialog.GetNameFilter()->SetValue(wxString::FromUTF8("ïC"));
    EXPECT_EQ((std::vector<std::string>{"Ünïcode"}), Listed(dialog)) << "non-ASCII names match as they are";
    dialog.GetNameFilter()->SetValue("nothing");
    EXPECT_TRUE(Listed(dialog).empty());
    // Clearing the filter brings back all eleven rows, which the counts below start from.
    dialog.GetNameFilter()->SetValue("");
    // Every change of the kinds rebuilds the list and drops the selection.
    dialog.GetObjectList()->SetSelection(0);
    // Omni01 is the only light, so eleven rows become ten.
    Check(dialog, Kinds::LIGHTS, false);
    EXPECT_EQ(10u, dialog.GetObjectList()->GetCount());
    wxArrayInt selections;
    EXPECT_EQ(0, dialog.GetObjectList()->GetSelections(selections));
    // Takes away the five OTHER nodes (Bip01, Bip01 Spine, Bone01, Bone02, Dummy01), leaving five
    // of the ten rows.
    Check(dialog, Kinds::OTHER, false);
    EXPECT_EQ((std::vector<std::string>{"Big_Box", "Camera01", "Plane01", "box01", "Ünïcode"}), Listed(dialog));
}

TEST_F(ChooserScene, ChooseReturnsWhatWasPickedAndOkWithNothingIsOk)
{
    // Each case scripts what a person does in the dialog, then gives the expected return value of
    // Choose() and the names left in chosenObjects. In selection mode 1 the select buttons must be
    // hidden.
    const struct {
        const char* what;
        int selectionMode;
        std::function<void(ChooseObjectsDialog&)> person;
        bool confirmed;
        std::vector<std::string> chosen;
    } cases[] = {
        {"nothing selected", 1, [](ChooseObjectsDialog& d) { PressButton(&d, wxID_OK); }, true, {}},
        {"double click", 1,
         [](ChooseObjectsDialog& d) {
             // Row 5 counts from zero in the sorted list: Big_Box, Bip01, Bip01 Spine, Bone01,
             // Bone02, Camera01.
             d.GetObjectList()->SetSelection(5);
             PressButton(&d, ChooseObjectsDialog::ID_OBJECT_LIST, wxEVT_LISTBOX_DCLICK);
         },
         true, {"Camera01"}},
        {"cancel", 1,
         [](ChooseObjectsDialog& d) {
             d.GetObjectList()->SetSelection(0);
             PressButton(&d, wxID_CANCEL);
         },
         false, {"earlier"}},
        {"all after a filter", 2,
         [](ChooseObjectsDialog& d) {
             // Select All reaches only the rows that pass the filter. "bo" leaves Big_Box, Bone01,
             // Bone02 and box01, while Bip01 does not contain it.
             d.GetNameFilter()->SetValue("bo");
             PressButton(&d, ChooseObjectsDialog::ID_SELECT_ALL);
             PressButton(&d, wxID_OK);
         },
         true, {"Big_Box", "Bone01", "Bone02", "box01"}},
        {"invert", 2,
         [](ChooseObjectsDialog& d) {
             d.GetNameFilter()->SetValue("bo");
             // Row 1 of the filtered list is Bone01, so inverting selects the other three rows and
             // nothing that the filter hides.
             d.GetObjectList()->SetSelection(1);
             PressButton(&d, ChooseObjectsDialog::ID_INVERT);
             PressButton(&d, wxID_OK);
         },
         true, {"Big_Box", "Bone02", "box01"}},
        {"none", 2,
         [](ChooseObjectsDialog& d) {
             PressButton(&d, ChooseObjectsDialog::ID_SELECT_ALL);
             PressButton(&d, ChooseObjectsDialog::ID_SELECT_NONE);
             PressButton(&d, wxID_OK);
         },
         true, {}},
    };
    for (const auto& c : cases) {
        ObjectChooser chooser;
        chooser.selectionMode = c.selectionMode;
        chooser.chosenObjects = {ObjectAccessor::FromName("Bip01")};
        // The made-up name marks the list from before the dialog. Cancel must leave it in place,
        // whereas OK must replace it, even with an empty list.
        chooser.chosenObjects.front().fullName = "earlier";
        // Starts as true so that the mode 1 cases, which expect false, also fail if the callback
        // never runs.
        bool buttonsShown = true;
        // Has to be in place before Choose(), which blocks while the modal dialog is open; the
        // callback acts as the person meanwhile.
        ModalDialogAnswer answer([&](wxDialog* shown) {
            auto& dialog = static_cast<ChooseObjectsDialog&>(*shown);
            buttonsShown = dialog.FindWindow(ChooseObjectsDialog::ID_SELECT_ALL)->IsShown();
            c.person(dialog);
        });
        EXPECT_EQ(c.confirmed, chooser.Choose()) << c.what;
        EXPECT_EQ(c.chosen, Names(chooser.chosenObjects)) << c.what;
        EXPECT_EQ(c.selectionMode != 1, buttonsShown) << c.what;
        // An empty choice must give a first object with a null node, so callers can test the node
        // instead of the list size.
        EXPECT_EQ(c.chosen.empty(), chooser.GetFirstObject().node == nullptr) << c.what;
    }
}

}  // namespace

namespace {

// The export's detected type as a chooser kind.
int KindOfDetectedType(const DetectableObjectType* type)
{
    const std::string name = type ? type->GetDescriptor().GetName() : "";
    if (name == "entity")
        return FilteredSceneObjects::MESHES;
    if (name == "plane")
        return FilteredSceneObjects::PLANES;
    if (name == "camera")
        return FilteredSceneObjects::CAMERAS;
    if (name == "light")
        return FilteredSceneObjects::LIGHTS;
    // The chooser has no kind of its own for any other detected type, so they all share OTHER.
    return FilteredSceneObjects::OTHER;
}

}  // namespace

// The peer: the chooser's kinds agree node for node with the export's type detection.
TEST(ChooserKinds, AgreeWithTheExportsTypeDetection)
{
    DetectableObjectType::RegisterTypes();
    const std::string data = QUORVEL_TEST_DATA_DIR;
    // Cutting the data path at its last "/Exporters/" gives the root that holds the samples:
    // "/a/Exporters/b" becomes "/a". Without that part in the path, rfind returns npos and substr
    // keeps the whole string.
    for (const std::string& file : {data.substr(0, data.rfind("/Exporters/")) + "/samples/SampleRig.hostscene",
                                    data + "/ChooserScene.hostscene"}) {
        std::string error;
        ASSERT_TRUE(MaxSdk::OpenScene(file, error)) << error;
        FilteredSceneObjects objects;
        objects.Update();
        // An empty list would let the loop below pass without comparing anything.
        ASSERT_FALSE(objects.GetEntries().empty());
        ObjectTypeDetector detector;
        for (const FilteredSceneObjects::Entry& entry : objects.GetEntries()) {
            QuorvelObjectSettingsAccessor settings =
                QuorvelSceneSettingsAccessor(true).GetObjectSettings(entry.object, true);
            const int exported = KindOfDetectedType(detector.DetectObjectType(entry.object, true, settings));
            // Biped parts and bones export as what their objects are, but the chooser files them
            // under "Other".
            const int expected = ObjectAccessor::IsBone(entry.object) ? FilteredSceneObjects::OTHER : exported;
            EXPECT_EQ(expected, entry.kind) << file << ": " << entry.object.GetFullName();
        }
    }
}
