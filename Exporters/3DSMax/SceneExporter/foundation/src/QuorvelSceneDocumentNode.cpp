#include "foundation/QuorvelSceneDocumentNode.h"

#include "export/ExporterDocumentSet.h"
#include "foundation/DataDocument.h"
#include "foundation/DataElement.h"
#include "foundation/QuorvelSceneDocument.h"
#include "foundation/QuorvelSceneDocumentMovableObject.h"
#include "foundation/QuorvelSceneDocumentNodeAnimation.h"
#include "foundation/SceneElementScope.h"
#include "SceneWords/SceneWordTables.h"
#include "foundation/StringConstants.h"

namespace Quorvel {

namespace {

// While a model node writes into its own document, that document is current and so is the root
// of the model's own user data document, when the export made one.
class ModelDocumentScope {
public:
    ModelDocumentScope(ExporterDocumentSet& documentSet, const QuorvelSceneDocument_Node& node)
        : m_documentSet(documentSet), m_userData(documentSet, UserDataDocumentName(node))
    {
        documentSet.PushDocument(node.modelFileName, documentSet.GetDocument(node.modelFileName));
    }

    ~ModelDocumentScope() { m_documentSet.PopDocument(); }

private:
    static wxString UserDataDocumentName(const QuorvelSceneDocument_Node& node)
    {
        if (!node.document || node.document->userDataDocumentName.empty())
            return wxString();
        return node.document->userDataDocumentName + node.modelFileName;
    }

    ExporterDocumentSet& m_documentSet;
    UserDataDocumentScope m_userData;
};

}  // namespace

QuorvelSceneDocument_Node::QuorvelSceneDocument_Node(QuorvelSceneDocument* document)
    : QuorvelSceneDocument_Item(document)
{
}

QuorvelSceneDocument_Node::~QuorvelSceneDocument_Node()
{
    movableObjects.clear();
    animations.reset();
}

wxString QuorvelSceneDocument_Node::GetTypeName() const
{
    return SceneVocabulary::Node;
}

void QuorvelSceneDocument_Node::AddItem(QuorvelSceneDocument_Item* item)
{
    if (!item)
        return;
    if (dynamic_cast<QuorvelSceneDocument_MovableObject*>(item))
        AddMovableObject(item);
    else if (auto container = dynamic_cast<QuorvelSceneDocument_NodeAnimations*>(item))
        FillSlot(animations, container);
    else if (dynamic_cast<QuorvelSceneDocument_NodeAnimation*>(item))
        AddToContainer(animations, item, document);
    else
        AddChild(item);
}

void QuorvelSceneDocument_Node::AddMovableObject(QuorvelSceneDocument_Item* item)
{
    if (!item)
        return;
    item->parent = this;
    movableObjects.emplace_back(item);
}

bool QuorvelSceneDocument_Node::IsModel() const
{
    return modelFlag && !modelFileName.empty();
}

bool QuorvelSceneDocument_Node::HasModelDocument(const ExporterDocumentSet& documentSet) const
{
    if (!IsModel())
        return false;
    auto modelDocument = documentSet.GetDocument(modelFileName);
    return modelDocument && modelDocument->IsEmpty();
}

void QuorvelSceneDocument_Node::Write(ExporterDocumentSet& documentSet)
{
    // A model without a usable document of its own is written as an ordinary node of the scene, so
    // that it is neither lost nor misplaced inside another model's file.
    const bool intoModelDocument = HasModelDocument(documentSet);
    std::unique_ptr<ModelDocumentScope> modelScope;
    if (intoModelDocument)
        modelScope.reset(new ModelDocumentScope(documentSet, *this));

    SceneElementScope element(documentSet, SceneVocabulary::Node);
    WriteAttributes(documentSet, movableObjects.empty() ? WRITE_NAME | WRITE_ID | WRITE_USER_DATA : WRITE_NAME);
    if (!modelFlag && !modelFileName.empty())
        element->SetAttribute(SceneVocabulary::ModelFile, modelFileName);
    if (const char* word = SceneWords::WordOf(SceneWords::NODE_VISIBILITIES, visibility))
        element->SetAttribute(SceneVocabulary::Visibility, word);
    if (!intoModelDocument) {
        element->AddVector3Element(SceneVocabulary::Position, position);
        element->AddVector3Element(SceneVocabulary::Scale, scale);
    }
    element->AddQuaternionElement(SceneVocabulary::Rotation, rotation);
    for (auto& object : movableObjects)
        object->Write(documentSet);
    if (animations)
        animations->Write(documentSet);
    WriteChildren(documentSet);
}

void QuorvelSceneDocument_Nodes::Write(ExporterDocumentSet& documentSet)
{
    Write(documentSet, this, {});
}

void QuorvelSceneDocument_Nodes::Write(ExporterDocumentSet& documentSet, QuorvelSceneDocument_Nodes* nodes,
                                       const std::vector<QuorvelSceneDocument_Node*>& moreNodes)
{
    SceneElementScope element(documentSet, SceneVocabulary::Nodes);
    if (nodes)
        nodes->WriteChildren(documentSet);
    for (QuorvelSceneDocument_Node* node : moreNodes)
        node->Write(documentSet);
}

void QuorvelSceneDocument_TrackTarget::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, SceneVocabulary::TrackTarget);
    element->SetAttribute(SceneVocabulary::NodeName, nodeName);
    element->AddVector3Element(SceneVocabulary::LocalDirection, localDirection);
    WriteChildren(documentSet);
}

}  // namespace Quorvel
