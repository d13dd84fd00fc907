/*
 * Builds a small host scene in memory, runs the scene export on it and saves the result at the
 * given path. The steps depend on each other: types are registered, nodes and their settings are
 * made, the tree is built and resolved, the handler fills the document from it, and the document
 * is written as XML and saved. The loader's test expects the values set here, so the two have to
 * be changed together.
 */
#include "SceneItemsExport.h"

#include <gtest/gtest.h>

#include "MaxSdk/PlaneObject.h"
#include "MaxSdk/SceneFixture.h"
#include "export/DetectableObjectType.h"
#include "foundation/ExporterDocumentSet.h"
#include "export/ExporterHandler.h"
#include "export/QuorvelSceneExporterContext.h"
#include "export/SceneSettingsType.h"
#include "foundation/QuorvelSceneDocument.h"
#include "foundation/StringConstants.h"
#include "foundation/XmlDataDocument.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace QuorvelExportTest {

using namespace Quorvel;

namespace {

PlaneObject* NewPlane(float width, float length)
{
    auto* plane = new PlaneObject;
    plane->GetParamBlock(0)->SetValue(plane_width, 0, width);
    plane->GetParamBlock(0)->SetValue(plane_length, 0, length);
    plane->GetParamBlock(0)->SetValue(plane_widthsegs, 0, 2);
    plane->GetParamBlock(0)->SetValue(plane_lengthsegs, 0, 2);
    return plane;
}

}  // namespace

void ExportSceneItems(const std::string& sceneFile)
{
    DetectableObjectType::RegisterTypes();
    SceneSettingsType::RegisterTypes();
    MaxSdk::SceneFixture scene;
    QuorvelSceneSettingsAccessor sceneSettings(true);
    const auto settingsOf = [&](INode* node) { return sceneSettings.GetObjectSettings(ObjectAccessor(node), true); };

    auto* camera = new StandInCamera;
    camera->state.fov = 1.5707964f;
    camera->state.hither = 2;
    INode* eye = scene.AddNode("Eye", camera);
    scene.SetPosition(eye, Point3(1, 2, 3));
    // The target becomes the node that the loaded camera node tracks.
    eye->SetTargetNode(scene.AddNode("Target", new BoxObject));
    auto* light = new StandInLight;
    light->state.type = FSPOT_LIGHT;
    light->state.color = Color(1, 0.5f, 0.25f);
    scene.AddNode("Spot", light);
    scene.AddNode("Water", NewPlane(20, 10));
    INode* set = scene.AddNode("Set", NewPlane(2, 2));
    settingsOf(set).SetType("billboardSet");
    // As children of Set with the billboard type, the leaves become entries of the set instead of
    // planes of their own.
    for (const char* name : {"Leaf1", "Leaf2"})
        settingsOf(scene.AddNode(name, NewPlane(1, 1), set)).SetType("billboard");
    INode* trigger = scene.AddNode("Trigger", new BoxObject(2, 2, 2));
    settingsOf(trigger).SetType("external");
    settingsOf(trigger).SetExternalItemType("trigger");

    SceneExportSettings exportSettings;
    exportSettings.upAxisConversion.SetUpAxis(1);
    QuorvelSceneExporterHandler handler;
    QuorvelSceneExporterContext context(&handler, sceneSettings, exportSettings, 0);
    ExportableObjectPtr root(new ExportableObject);
    root->Build(ObjectAccessor(), context);
    root->ResolveDependencies(context);
    QuorvelSceneDocument document;
    handler.ExportChildren(document, QuorvelSceneExporterHandler::DocumentParent{nullptr, &document}, root, context);

    ExporterDocumentSet documents;
    const wxString name = DocumentNames::SceneDataDocument;
    // The XML document has to be in the set under the scene's name before Write, which is given
    // nothing else to write to.
    documents.PushDocument(name, ExporterDocumentSet::DocumentPtr(new XmlDataDocument()));
    document.Write(documents);
    // An entry in the returned list fails the test that called this function.
    EXPECT_TRUE(documents.SaveDocuments({{name, wxString::FromUTF8(sceneFile.c_str())}}).empty());
}

}  // namespace QuorvelExportTest
