/*
 * Builds scene nodes of many object types, edits each through its settings pages and, for one
 * group of them, writes the scene file. EditThroughPages does the work for one node: it stores the
 * type, makes the pages, hands the titled page to a callback and saves. The Set helpers fill a
 * page's controls by position, so their lists follow the order of the controls on the page.
 * ExportEditedSceneItems puts the steps together: register types and pages, add the edited items,
 * build the exportable tree, and write its document to disk.
 */
#include "EditedItemsScene.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <functional>

#include "MaxSdk/Object.h"
#include "MaxSdk/PlaneObject.h"
#include "ObjectPageFixture.h"
#include "dialogs/SpinnerControl.h"
#include "export/DetectableObjectType.h"
#include "export/ExportableObject.h"
#include "foundation/ExporterDocumentSet.h"
#include "export/ExporterHandler.h"
#include "export/ObjectTypes.h"
#include "export/QuorvelSceneExporterContext.h"
#include "export/SceneExportSettings.h"
#include "foundation/QuorvelSceneDocument.h"
#include "foundation/QuorvelSceneDocumentEnvironment.h"
#include "foundation/StringConstants.h"
#include "foundation/XmlDataDocument.h"

namespace QuorvelObjectSettingsTest {

using namespace Quorvel;

namespace {

// Width and length are set in parameter block 0 at time 0. The new object is handed on to AddNode
// by the callers here.
PlaneObject* NewPlaneObject(float width, float length)
{
    auto* plane = new PlaneObject;
    plane->GetParamBlock(0)->SetValue(plane_width, 0, width);
    plane->GetParamBlock(0)->SetValue(plane_length, 0, length);
    return plane;
}

// Sets the node's type as the General page stores it, makes the type's pages, lets the edit work
// their controls and saves them.
void EditThroughPages(wxWindow* dialog, INode* node, const DetectableObjectType& type, const char* title,
                      const std::function<void(wxWindow* page)>& edit)
{
    // Stored directly, before the pages are made, as none of the edits here chooses a type.
    SettingsOf(node).SetType(type.GetDescriptor().GetName());
    TabbedPages pages(dialog);
    MakeTypePages(pages, type, node);
    wxWindow* page = PageTitled(pages, title);
    // Stops before the edit is given a null page when no page has this title.
    ASSERT_TRUE(page) << title;
    edit(page);
    // Saved while the pages still exist, since they hold the edited controls.
    ASSERT_TRUE(pages.SaveSettings());
    // The dialog is shared by the items edited one after another, so it is emptied for the next
    // node.
    pages.RemoveAllPages();
}

// Takes one value per spinner, in page order. The count is checked before anything is set, which
// keeps the iterator inside the list and makes a control added to the page fail here and not shift
// the values silently.
void SetSpinners(wxWindow* page, std::initializer_list<double> values)
{
    std::vector<SpinnerControl*> spinners = ControlsOf<SpinnerControl>(page);
    ASSERT_EQ(values.size(), spinners.size());
    auto value = values.begin();
    for (SpinnerControl* spinner : spinners)
        spinner->SetValue(*value++);
}

// States in page order, one for each check box, with the same count rule as SetSpinners.
void SetChecks(wxWindow* page, std::initializer_list<bool> states)
{
    std::vector<wxCheckBox*> checks = ControlsOf<wxCheckBox>(page);
    ASSERT_EQ(states.size(), checks.size());
    auto state = states.begin();
    for (wxCheckBox* check : checks)
        check->SetValue(*state++);
}

// Selections are positions in each list counted from 0, so reordering a page's entries changes
// what they mean.
void SetChoices(wxWindow* page, std::initializer_list<int> selections)
{
    std::vector<wxChoice*> choices = ControlsOf<wxChoice>(page);
    ASSERT_EQ(selections.size(), choices.size());
    auto selection = selections.begin();
    for (wxChoice* choice : choices)
        choice->SetSelection(*selection++);
}

// ChangeValue sets the text without sending a text event, which SetValue would do.
void SetTexts(wxWindow* page, std::initializer_list<const char*> texts)
{
    std::vector<wxTextCtrl*> fields = ControlsOf<wxTextCtrl>(page);
    ASSERT_EQ(texts.size(), fields.size());
    auto text = texts.begin();
    for (wxTextCtrl* field : fields)
        field->ChangeValue(wxString::FromUTF8(*text++));
}

}  // namespace

// Expects the object types and pages to be registered already, and uses the dialog as the parent
// of the pages it makes and removes.
void AddEditedSceneItems(MaxSdk::SceneFixture& scene, wxWindow* dialog)
{
    EditThroughPages(dialog, scene.AddNode("Water", NewPlaneObject(20, 10)), PlaneObjectType::GetInstance(), "Plane",
                     [](wxWindow* page) {
                         // No normals, movable plane; dynamic write-only vertices without a shadow
                         // buffer, write-only indices with one; tiling 3 x 2; two coordinate sets.
                         SetChecks(page, {false, true, false, true});
                         // The loader test expects entry 4 to arrive as HBU_DYNAMIC_WRITE_ONLY and
                         // entry 2 as HBU_WRITE_ONLY.
                         SetChoices(page, {4, 2});
                         SetSpinners(page, {3, 2, 2});
                     });

    INode* dome = scene.AddNode("Dome", new BoxObject(100, 100, 100));
    // Tiling is stored before the page is made, so the 4 set on the page is saved over settings
    // that are not fresh.
    SettingsOf(dome).SetTiling(1, 5);
    EditThroughPages(dialog, dome, SkyDomeObjectType::GetInstance(), "Sky Dome", [](wxWindow* page) {
        // Enabled, not drawn first, curvature 15, tiling 4.
        SetChecks(page, {true, false});
        SetSpinners(page, {15, 4});
    });
    EditThroughPages(dialog, scene.AddNode("Backdrop", NewPlaneObject(50, 50)), SkyPlaneObjectType::GetInstance(),
                     "Sky Plane", [](wxWindow* page) {
                         // Enabled, drawn first, bow 2.5, tiling 6.
                         SetChecks(page, {true, true});
                         SetSpinners(page, {2.5, 6});
                     });

    // Kept in a variable because the leaves below are added as its children.
    INode* set = scene.AddNode("Set", NewPlaneObject(2, 2));
    EditThroughPages(dialog, set, BillboardSetObjectType::GetInstance(), "Billboard Set", [](wxWindow* page) {
        // Oriented common, bottom left, texture coordinate rotation; direction (0, 0, 1), up
        // (0, 1, 0), a pool of 40 (above the 20 OGRE makes a set with, which it never shrinks); no
        // auto extension, culled one by one, sorted, accurate facing.
        SetChoices(page, {1, 7, 1});
        SetSpinners(page, {0, 0, 1, 0, 1, 0, 40});
        // The opposite of what a new set shows (true, false, false, false), so a switch that was
        // not saved would be noticed.
        SetChecks(page, {false, true, true, true});
    });
    // Two leaves with equal values, so the loaded set must hold two billboards that look the same.
    for (const char* name : {"Leaf1", "Leaf2"}) {
        EditThroughPages(dialog, scene.AddNode(name, NewPlaneObject(1, 1), set), BillboardObjectType::GetInstance(),
                         "Billboard", [](wxWindow* page) {
                             // Red with a fifth of blue; the upper left quarter of the texture.
                             ControlsOf<wxColourPickerCtrl>(page).at(0)->SetColour(wxColour(255, 0, 51));
                             SetSpinners(page, {0, 0, 0.5, 0.5});
                         });
    }

    // The first text is the item's type, the second its file; the blank in the file name is there
    // to be carried through.
    EditThroughPages(dialog, scene.AddNode("Trigger", new BoxObject(2, 2, 2)), ExternalObjectType::GetInstance(),
                     "External", [](wxWindow* page) { SetTexts(page, {"trigger", "zones/a b.xml"}); });
}

// A separate group that ExportEditedSceneItems does not add. As with AddEditedSceneItems, types
// and pages have to be registered beforehand.
void AddEditedFileItems(MaxSdk::SceneFixture& scene, wxWindow* dialog)
{
    EditThroughPages(dialog, scene.AddNode("Crate", new BoxObject), MeshObjectType::GetInstance(), "Entity",
                     [](wxWindow* page) { SetChoices(page, {1}); });
    EditThroughPages(dialog, scene.AddNode("Copy", new BoxObject), ModelInstanceObjectType::GetInstance(),
                     "Model Instance", [](wxWindow* page) { SetTexts(page, {"Robot"}); });
    EditThroughPages(dialog, scene.AddNode("Smoke", new BoxObject), ParticleSystemFileObjectType::GetInstance(),
                     "Particle System File", [](wxWindow* page) { SetTexts(page, {"Effects/Smoke"}); });
    EditThroughPages(dialog, scene.AddNode("Land", new BoxObject), TerrainFileObjectType::GetInstance(),
                     "Terrain File", [](wxWindow* page) { SetTexts(page, {"terrain.cfg"}); });
}

// Builds the scene document step by step in place of the handler's RunExport, so what it saves is
// the one scene file. It returns nothing; failures are reported through gtest.
void ExportEditedSceneItems(const std::string& sceneFile)
{
    DetectableObjectType::RegisterTypes();
    SceneSettingsType::RegisterTypes();
    RegisterObjectSettingsPages();
    // Lives to the end of the function, as the export below still needs its nodes.
    QuorvelTest::SettingsFixture scene;
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "Object Settings");
    AddEditedSceneItems(scene, dialog);
    // The dialog can go before the export because the edits are already saved in the nodes'
    // settings. It is a wx top-level window, so it is ended with Destroy and not with delete.
    dialog->Destroy();

    QuorvelSceneSettingsAccessor sceneSettings(true);
    SceneExportSettings exportSettings;
    exportSettings.upAxisConversion.SetUpAxis(1);
    QuorvelSceneExporterHandler handler;
    QuorvelSceneExporterContext context(&handler, sceneSettings, exportSettings, 0);
    ExportableObjectPtr root(new ExportableObject);
    // The tree starts from an empty accessor and not from one of the nodes. Dependencies are
    // resolved once the tree has been built, and the children are exported after that.
    root->Build(ObjectAccessor(), context);
    root->ResolveDependencies(context);
    QuorvelSceneDocument document;
    // The skies are items of the environment.
    document.SetEnvironment(new QuorvelSceneDocument_Environment(&document));
    handler.ExportChildren(document, QuorvelSceneExporterHandler::DocumentParent{nullptr, &document}, root, context);

    ExporterDocumentSet documents;
    const wxString name = DocumentNames::SceneDataDocument;
    // Pushed before the write, under the same name that the save below maps to the file path. A
    // different name in either place would separate the content from its file.
    documents.PushDocument(name, ExporterDocumentSet::DocumentPtr(new XmlDataDocument()));
    document.Write(documents);
    // An empty result means that nothing failed to save.
    EXPECT_TRUE(documents.SaveDocuments({{name, wxString::FromUTF8(sceneFile.c_str())}}).empty());
}

}  // namespace QuorvelObjectSettingsTest
