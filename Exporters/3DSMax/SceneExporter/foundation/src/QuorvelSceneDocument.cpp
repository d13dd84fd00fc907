/*
 * Collects the parts of a scene and writes them as one scene element. AddItem sorts incoming items
 * by their dynamic type into single slots, lists or plain children, and Write then emits them in a
 * fixed order that does not depend on the order in which the different kinds were added. Model
 * nodes are kept apart from ordinary nodes, because whether each has a document of its own is
 * known only once Write has the document set.
 */
#include "foundation/QuorvelSceneDocument.h"

#include "foundation/ExporterDocumentSet.h"
#include "foundation/DataElement.h"
#include "foundation/QuorvelSceneDocumentEnvironment.h"
#include "foundation/QuorvelSceneDocumentExternal.h"
#include "foundation/QuorvelSceneDocumentGeometry.h"
#include "foundation/QuorvelSceneDocumentNode.h"
#include "foundation/QuorvelSceneDocumentRenderTexture.h"
#include "foundation/QuorvelSceneDocumentSceneItems.h"
#include "foundation/SceneElementScope.h"
#include "foundation/StringConstants.h"

namespace Quorvel {

namespace {

const char* const FORMAT_VERSION = "1.0";
const char* const DEFAULT_MIN_OGRE_VERSION = "1.7";
const int Z_UP = 1;

}  // namespace

// The document is the root of its own tree, so its base gets no owning document. The author starts
// with a default, and clearing it leaves the attribute out.
QuorvelSceneDocument::QuorvelSceneDocument() : QuorvelSceneDocument_Item(nullptr), author(ProductTexts::DefaultAuthor) {}

// Releases the parts in a fixed order while the document's other members still exist, with the
// model nodes last. Without these calls the order would follow the reverse of the member
// declarations.
QuorvelSceneDocument::~QuorvelSceneDocument()
{
    resourceLocations.reset();
    visibilityFlags.reset();
    queryFlags.reset();
    environment.reset();
    terrain.reset();
    renderTextures.reset();
    externals.reset();
    externalUserDatas.reset();
    nodes.reset();
    staticGeometries.reset();
    instancedGeometries.reset();
    m_modelNodes.clear();
}

wxString QuorvelSceneDocument::GetTypeName() const
{
    return SceneVocabulary::Scene;
}

// The first matching type wins, so a class derived from one of these must be tested before its
// base. Types without a branch become plain children, which Write puts at the end of the scene. A
// null item is ignored.
void QuorvelSceneDocument::AddItem(QuorvelSceneDocument_Item* item)
{
    if (!item)
        return;
    if (auto node = dynamic_cast<QuorvelSceneDocument_Node*>(item))
        AddNode(node);
    else if (dynamic_cast<QuorvelSceneDocument_External*>(item))
        AddExternal(item);
    else if (dynamic_cast<QuorvelSceneDocument_ExternalUserData*>(item))
        AddExternalUserData(item);
    else if (auto locations = dynamic_cast<QuorvelSceneDocument_ResourceLocations*>(item))
        SetResourceLocations(locations);
    else if (auto visibility = dynamic_cast<QuorvelSceneDocument_SceneVisibilityFlags*>(item))
        SetVisibilityFlags(visibility);
    else if (auto query = dynamic_cast<QuorvelSceneDocument_SceneQueryFlags*>(item))
        SetQueryFlags(query);
    else if (auto environmentItem = dynamic_cast<QuorvelSceneDocument_Environment*>(item))
        SetEnvironment(environmentItem);
    else if (auto terrainItem = dynamic_cast<QuorvelSceneDocument_Terrain*>(item))
        SetTerrain(terrainItem);
    else if (auto textures = dynamic_cast<QuorvelSceneDocument_RenderTextures*>(item))
        SetRenderTextures(textures);
    else if (dynamic_cast<QuorvelSceneDocument_StaticGeometry*>(item))
        AddStaticGeometry(item);
    else if (dynamic_cast<QuorvelSceneDocument_InstancedGeometry*>(item))
        AddInstancedGeometry(item);
    else
        AddChild(item);
}

void QuorvelSceneDocument::SetResourceLocations(QuorvelSceneDocument_ResourceLocations* item)
{
    FillSlot(resourceLocations, item);
}

void QuorvelSceneDocument::SetVisibilityFlags(QuorvelSceneDocument_SceneVisibilityFlags* item)
{
    FillSlot(visibilityFlags, item);
}

void QuorvelSceneDocument::SetQueryFlags(QuorvelSceneDocument_SceneQueryFlags* item)
{
    FillSlot(queryFlags, item);
}

void QuorvelSceneDocument::SetEnvironment(QuorvelSceneDocument_Environment* item)
{
    FillSlot(environment, item);
}

void QuorvelSceneDocument::SetTerrain(QuorvelSceneDocument_Terrain* item)
{
    FillSlot(terrain, item);
}

void QuorvelSceneDocument::SetRenderTextures(QuorvelSceneDocument_RenderTextures* item)
{
    FillSlot(renderTextures, item);
}

void QuorvelSceneDocument::AddExternalUserData(QuorvelSceneDocument_Item* item)
{
    // Write skips this container while it is null, so a scene without such items gets no empty
    // element. The same holds for static geometries, instanced geometries and externals.
    AddToContainer(externalUserDatas, item, this);
}

void QuorvelSceneDocument::AddStaticGeometry(QuorvelSceneDocument_Item* item)
{
    AddToContainer(staticGeometries, item, this);
}

void QuorvelSceneDocument::AddInstancedGeometry(QuorvelSceneDocument_Item* item)
{
    AddToContainer(instancedGeometries, item, this);
}

void QuorvelSceneDocument::AddExternal(QuorvelSceneDocument_Item* item)
{
    AddToContainer(externals, item, this);
}

// Ordinary nodes go to the shared container. A model joins m_modelNodes, which owns it from then
// on, and may have its file name changed on the way in, so callers should read modelFileName after
// adding.
void QuorvelSceneDocument::AddNode(QuorvelSceneDocument_Node* node)
{
    if (!node)
        return;
    if (!node->IsModel()) {
        AddToContainer(nodes, node, this);
        return;
    }
    // The name must be settled before the node joins the list, or the search would find the node
    // itself and number every model.
    node->modelFileName = MakeUniqueModelFileName(node->modelFileName);
    node->parent = this;
    m_modelNodes.emplace_back(node);
}

// Compares without regard to case, so "tree.mesh" clashes with "Tree.mesh". With "Tree.mesh"
// taken, a second one becomes "Tree_2.mesh" and a third "Tree_3.mesh".
wxString QuorvelSceneDocument::MakeUniqueModelFileName(const wxString& fileName) const
{
    auto isTaken = [this](const wxString& candidate) {
        for (const auto& modelNode : m_modelNodes)
            if (modelNode->modelFileName.IsSameAs(candidate, false))
                return true;
        return false;
    };
    if (!isTaken(fileName))
        return fileName;
    // The last dot splits the name, so "a.b.mesh" becomes "a.b_2.mesh". A name without a dot gets
    // the number at its end.
    const size_t dot = fileName.rfind('.');
    const wxString stem = dot == wxString::npos ? fileName : fileName.substr(0, dot);
    const wxString extension = dot == wxString::npos ? wxString() : fileName.substr(dot);
    // Counting starts at 2 because the unnumbered name is the first. The loop ends because the
    // list is finite and each number gives a new candidate.
    for (int number = 2;; ++number) {
        wxString candidate = stem + wxString::Format("_%d", number) + extension;
        if (!isTaken(candidate))
            return candidate;
    }
}

void QuorvelSceneDocument::Write(ExporterDocumentSet& documentSet)
{
    // Decided before anything is written: a model without a document of its own becomes an
    // ordinary node inside "nodes", where a reader of the scene finds it.
    std::vector<QuorvelSceneDocument_Node*> modelsInOwnDocuments;
    std::vector<QuorvelSceneDocument_Node*> modelsInScene;
    // Both lists borrow their pointers, as m_modelNodes keeps ownership. Each keeps the order in
    // which the models were added.
    for (const auto& modelNode : m_modelNodes)
        (modelNode->HasModelDocument(documentSet) ? modelsInOwnDocuments : modelsInScene).push_back(modelNode.get());

    // Both scopes last until Write returns and end in reverse order, so the user data scope closes
    // before the scene element. Keep them in this order and ahead of the writing below.
    SceneElementScope element(documentSet, SceneVocabulary::Scene);
    UserDataDocumentScope userDataDocument(documentSet, userDataDocumentName);

    element->SetAttribute(SceneVocabulary::FormatVersion, FORMAT_VERSION);
    if (!id.empty())
        element->SetAttribute(SceneVocabulary::Id, id);
    if (!sceneManager.empty())
        element->SetAttribute(SceneVocabulary::SceneManager, sceneManager);
    // Any value other than Z_UP is written as "y".
    element->SetAttribute(SceneVocabulary::UpAxis, upAxis == Z_UP ? Keywords::UpAxis::Z : wxString("y"));
    element->SetAttribute(SceneVocabulary::UnitsPerMeter, unitsPerMeter, 6);
    if (!unitType.empty())
        element->SetAttribute(SceneVocabulary::UnitType, unitType);
    // This attribute is written in every case, with the default standing in for an empty version,
    // while an empty id, scene manager, unit type or author is left out.
    element->SetAttribute(SceneVocabulary::MinOgreVersion, minOgreVersion.empty() ? wxString(DEFAULT_MIN_OGRE_VERSION) : minOgreVersion);
    element->SetAttribute(SceneVocabulary::QuorvelVersion, ProductTexts::ExporterVersion);
    if (!author.empty())
        element->SetAttribute(SceneVocabulary::Author, author);
    element->SetAttribute(SceneVocabulary::Application, ProductTexts::HostName);

    WriteUserData(documentSet, false);

    if (externalUserDatas)
        externalUserDatas->Write(documentSet);
    if (resourceLocations)
        resourceLocations->Write(documentSet);
    if (visibilityFlags)
        visibilityFlags->Write(documentSet);
    if (queryFlags)
        queryFlags->Write(documentSet);
    if (environment)
        environment->Write(documentSet);
    if (terrain)
        terrain->Write(documentSet);
    if (staticGeometries)
        staticGeometries->Write(documentSet);
    if (instancedGeometries)
        instancedGeometries->Write(documentSet);
    // Ordinary nodes and models without their own document go out in one call, so they share a
    // single "nodes" element. The container pointer may be null here, when the scene holds nothing
    // but such models.
    if (nodes || !modelsInScene.empty())
        QuorvelSceneDocument_Nodes::Write(documentSet, nodes.get(), modelsInScene);
    if (renderTextures)
        renderTextures->Write(documentSet);
    if (externals)
        externals->Write(documentSet);
    for (QuorvelSceneDocument_Node* modelNode : modelsInOwnDocuments)
        modelNode->Write(documentSet);
    WriteChildren(documentSet);
}

}  // namespace Quorvel
