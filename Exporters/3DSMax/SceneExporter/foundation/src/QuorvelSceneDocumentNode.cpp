/*
 * Writes the node tree of a scene and can send a model node's subtree to a document of its own.
 * AddItem sorts incoming items into movable objects, animations and plain children, and Write
 * emits them in that order inside the node's element. OrderTrackedNodesFirst rearranges siblings
 * so that a tracked node comes before the item that tracks it; as Write follows the stored order,
 * it has to run before writing to have an effect.
 */
#include "foundation/QuorvelSceneDocumentNode.h"

#include <map>
#include <set>

#include "foundation/ExporterDocumentSet.h"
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

    // The model document is popped in this body, before m_userData is destroyed, so the two are
    // undone in the reverse of the order in which they were set up.
    ~ModelDocumentScope() { m_documentSet.PopDocument(); }

private:
    static wxString UserDataDocumentName(const QuorvelSceneDocument_Node& node)
    {
        // An empty name tells the scope that the export keeps no separate user data.
        if (!node.document || node.document->userDataDocumentName.empty())
            return wxString();
        // The model's user data document is named by the scene's user data document name followed
        // by the model's file name.
        return node.document->userDataDocumentName + node.modelFileName;
    }

    ExporterDocumentSet& m_documentSet;
    UserDataDocumentScope m_userData;
};

// The names of the nodes an item's subtree holds, and the names its track targets ask for.
struct SubtreeNames {
    std::set<wxString> nodes;
    std::set<wxString> tracked;
};

// Descends through children only; a node's movable objects and animations are kept elsewhere and
// are not searched. Unnamed nodes are left out since no track target could ask for them.
void CollectNames(const QuorvelSceneDocument_Item& item, SubtreeNames& names)
{
    if (dynamic_cast<const QuorvelSceneDocument_Node*>(&item) && !item.name.empty())
        names.nodes.insert(item.name);
    else if (auto* target = dynamic_cast<const QuorvelSceneDocument_TrackTarget*>(&item))
        names.tracked.insert(target->nodeName);
    for (const auto& child : item.children)
        CollectNames(*child, names);
}

// Puts the children in an order where each child comes after the siblings whose nodes it tracks,
// taking each child in the order added once those are placed.
class TrackedFirstOrder {
public:
    explicit TrackedFirstOrder(QuorvelSceneDocument_Item::Items& children) : m_children(children)
    {
        // Maps a node name to the index of the sibling whose subtree contains it. As emplace keeps
        // an existing entry, the first sibling wins when a name occurs twice.
        std::map<wxString, size_t> holder;
        std::vector<SubtreeNames> names(children.size());
        for (size_t index = 0; index < children.size(); ++index) {
            CollectNames(*children[index], names[index]);
            for (const wxString& node : names[index].nodes)
                holder.emplace(node, index);
        }
        m_before.resize(children.size());
        for (size_t index = 0; index < children.size(); ++index)
            for (const wxString& tracked : names[index].tracked) {
                // A name found nowhere among the siblings imposes no order, and neither does one
                // inside the child's own subtree, which moves along with the child.
                auto found = holder.find(tracked);
                if (found != holder.end() && found->second != index)
                    m_before[index].insert(found->second);
            }
    }

    // Usable once: the indices in m_before refer to the order at construction, and Place moves the
    // items out of m_children. The swap then hands over the new list and leaves the emptied
    // pointers behind in m_placed.
    void Apply()
    {
        m_state.assign(m_children.size(), UNPLACED);
        for (size_t index = 0; index < m_children.size(); ++index)
            Place(index);
        m_children.swap(m_placed);
    }

private:
    enum State { UNPLACED, PLACING, PLACED };

    // Places a child after everything it depends on, depth first. With A, B, C where A tracks a
    // node in C, placing A first places C, then A, and B follows, which gives C, A, B.
    void Place(size_t index)
    {
        if (m_state[index] != UNPLACED)
            return;
        // Marked before the recursion so that a cycle ends. If A and B track each other, A calls
        // B, B finds A in progress and is placed, then A follows; each is still placed once.
        m_state[index] = PLACING;
        for (size_t before : m_before[index])
            Place(before);
        m_state[index] = PLACED;
        m_placed.push_back(std::move(m_children[index]));
    }

    QuorvelSceneDocument_Item::Items& m_children;
    std::vector<std::set<size_t>> m_before;
    std::vector<State> m_state;
    QuorvelSceneDocument_Item::Items m_placed;
};

}  // namespace

void OrderTrackedNodesFirst(QuorvelSceneDocument_Item& item)
{
    // The names come from whole subtrees, so a track between two deep nodes is settled at the
    // level where their branches part. The recursion below then handles tracks inside each child
    // node.
    TrackedFirstOrder(item.children).Apply();
    for (auto& child : item.children)
        if (dynamic_cast<QuorvelSceneDocument_Node*>(child.get()))
            OrderTrackedNodesFirst(*child);
}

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

// Takes ownership of the item. Movable objects and animations are kept apart from the children so
// that Write can put them ahead of the child nodes, whatever order they were added in.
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

// The document must exist and still be empty. When two model nodes name the same file, the first
// one fills it and the second is then written as an ordinary node.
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
    // Declared before the element so that it is destroyed after it: the node's element has to
    // close while the model's document is still current.
    std::unique_ptr<ModelDocumentScope> modelScope;
    if (intoModelDocument)
        modelScope.reset(new ModelDocumentScope(documentSet, *this));

    SceneElementScope element(documentSet, SceneVocabulary::Node);
    // A node that carries movable objects writes only its name here, without its own id and user
    // data.
    WriteAttributes(documentSet, movableObjects.empty() ? WRITE_NAME | WRITE_ID | WRITE_USER_DATA : WRITE_NAME);
    // Names the model file only on a node that isn't flagged as the model itself, so a model that
    // fell back to the scene doesn't refer to its own file.
    if (!modelFlag && !modelFileName.empty())
        element->SetAttribute(SceneVocabulary::ModelFile, modelFileName);
    if (const char* word = SceneWords::WordOf(SceneWords::NODE_VISIBILITIES, visibility))
        element->SetAttribute(SceneVocabulary::Visibility, word);
    // Inside its own document the model gets no position or scale, but its rotation is still
    // written below.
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

// Puts the children of nodes and then moreNodes into one element. nodes may be null, and the
// element is written even when there is nothing to put in it. The pointers in moreNodes are
// borrowed and must not be null.
void QuorvelSceneDocument_Nodes::Write(ExporterDocumentSet& documentSet, QuorvelSceneDocument_Nodes* nodes,
                                       const std::vector<QuorvelSceneDocument_Node*>& moreNodes)
{
    SceneElementScope element(documentSet, SceneVocabulary::Nodes);
    if (nodes)
        nodes->WriteChildren(documentSet);
    for (QuorvelSceneDocument_Node* node : moreNodes)
        node->Write(documentSet);
}

// The node name written here is also what CollectNames gathers to place the tracked node earlier
// among its siblings.
void QuorvelSceneDocument_TrackTarget::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, SceneVocabulary::TrackTarget);
    element->SetAttribute(SceneVocabulary::NodeName, nodeName);
    element->AddVector3Element(SceneVocabulary::LocalDirection, localDirection);
    WriteChildren(documentSet);
}

}  // namespace Quorvel
