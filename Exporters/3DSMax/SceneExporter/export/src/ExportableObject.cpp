/*
 * Builds the tree of export objects from the host's nodes and answers queries on it. Build depends
 * on its order: CreateChildren makes the objects and holds them in stagedChildren,
 * ApplyReparentRequests moves those that ask for another parent, and DistributeChildren sorts them
 * into the normal, attached and submesh lists. ResolveDependencies walks the normal list, so it
 * has to come after Build. The root keeps the reparent requests and the detach queue for the whole
 * tree.
 */
#include "export/ExportableObject.h"

#include <algorithm>
#include <limits>
#include <set>

#include "MaxSdk/INode.h"
#include "export/DetectableObjectType.h"
#include "export/ExporterContext.h"
#include "export/ObjectTypeDetector.h"
#include "foundation/LogListener.h"
#include "foundation/LogScope.h"
#include "foundation/Logging.h"
#include "foundation/PointMaths.h"
#include "foundation/TextConversions.h"

namespace Quorvel {

namespace {

using ChildInfo = ExportableObject::ChildInfo;

// The children's order by the parent's "ChildSorting": stable, so equal keys keep the host's order.
void SortChildren(std::vector<ChildInfo>& infos, int sortingType)
{
    auto sortBy = [&infos](auto before) { std::stable_sort(infos.begin(), infos.end(), before); };
    // Mode 2 compares ids as text and mode 3 as numbers: "10" comes before "2" in mode 2 and after
    // it in mode 3. Values other than 1 to 4 keep the host's order.
    switch (sortingType) {
    case 1:
        sortBy([](const ChildInfo& a, const ChildInfo& b) { return a.nodeName.CmpNoCase(b.nodeName) < 0; });
        break;
    case 2:
        sortBy([](const ChildInfo& a, const ChildInfo& b) { return a.id.CmpNoCase(b.id) < 0; });
        break;
    case 3:
        sortBy([](const ChildInfo& a, const ChildInfo& b) { return a.idNumber < b.idNumber; });
        break;
    case 4:
        sortBy([](const ChildInfo& a, const ChildInfo& b) { return a.childOrder < b.childOrder; });
        break;
    default:
        break;
    }
}

void RemoveAll(ExportableObjectList& list, const ExportableObject* object)
{
    list.remove_if([object](const ExportableObjectPtr& entry) { return entry.get() == object; });
}

}  // namespace

ExportableObject::~ExportableObject() = default;

void ExportableObject::InitializeInfo(ChildInfo& info, ObjectAccessor object, QuorvelObjectSettingsAccessor settings) {
    info.object = object;
    info.settings.object = settings.object;
    info.nodeName = info.object.GetName(true);
    if (settings.object) {
        const wxString id = settings.GetID();
        if (!id.empty()) {
            info.id = id;
            info.idNumber = ReadLeadingFloat(id);
        }
    }
    // Children without settings get the lowest possible order, so sorting by child order puts them
    // in front.
    info.childOrder = settings.object ? settings.GetChildOrder() : std::numeric_limits<int>::min();
}

void ExportableObject::Build(ObjectAccessor rootNode, ExporterContext& context)
{
    CreateChildren(nullptr, rootNode, QuorvelObjectSettingsAccessor(), context);
    ApplyReparentRequests(context);
    DistributeChildren(context);
}

void ExportableObject::ApplyReparentRequests(ExporterContext& context)
{
    // Requests wait until the whole tree exists, because a target may be created later than the
    // object that asks for it. A target the context does not find drops the request.
    std::map<ExportableObject*, ExportableObject*> newParents;
    for (const auto& [object, node] : reparentRequests) {
        if (ExportableObjectPtr newParent = context.FindExportableObject(node))
            newParents[object] = newParent.get();
    }
    // Requests that lead back to their own object (A under B, B under A) would take every object of
    // the loop out of the tree; they are refused, and those objects stay under their host parents.
    auto formsLoop = [&newParents](ExportableObject* object) {
        std::set<const ExportableObject*> visited;
        // Climbs from the wanted parent, following pending moves before current parents. The
        // visited set ends the walk in a loop that does not contain the object: with A under B and
        // B under A, an object C that asks for A sees A, B, A and is not refused.
        for (ExportableObject* step = newParents[object]; step && visited.insert(step).second;) {
            if (step == object)
                return true;
            auto moved = newParents.find(step);
            step = moved != newParents.end() ? moved->second : step->parent;
        }
        return false;
    };
    // The loops are collected before a request is erased. Were A's request erased at once, B's
    // walk would no longer find the loop, and only one of the two would be refused.
    std::vector<ExportableObject*> looping;
    for (const auto& [object, newParent] : newParents) {
        if (formsLoop(object))
            looping.push_back(object);
    }
    for (ExportableObject* object : looping) {
        LogMessage(LOG_PROBLEM, "The exported parent %s of %s lies below it; the object keeps its own parent",
                   newParents[object]->node.GetName(true).utf8_str().data(), object->node.GetName(true).utf8_str().data());
        newParents.erase(object);
    }
    for (const auto& [object, newParent] : newParents) {
        // Fetched before Detach, as GetSharedPointer searches the parent's lists and would find
        // nothing afterwards. The object goes to the new parent's stagedChildren because
        // DistributeChildren has still to run.
        ExportableObjectPtr moved = object->GetSharedPointer();
        object->Detach();
        newParent->stagedChildren.push_back(moved);
        object->parent = newParent;
    }
    reparentRequests.clear();
}

ExportableObject* ExportableObject::CreateObject()
{
    return new ExportableObject;
}

void ExportableObject::CreateChildren(ExportableObject* parentObject, ObjectAccessor objectNode,
                                      QuorvelObjectSettingsAccessor objectSettings, ExporterContext& context)
{
    creating = true;
    root = parentObject ? parentObject->root : this;
    parent = parentObject;
    node = objectNode;
    context.MakeUniqueNames(node);
    settings = objectSettings;
    // Before the type's dependencies, which include the manual levels of detail.
    meshInfo = ExportableMeshSettings();
    if (node.node)
        ResolveNames(meshInfo, node, settings, context.GetSceneSettingsAccessor(), context.exportSettings, 0);
    type = nullptr;
    if (node.node) {
        ObjectTypeDetector detector;
        type = detector.DetectNodeType(node, settings);
        if (type)
            type->AddDependencies(*this, context);
    }

    std::vector<ObjectAccessor> childNodes;
    node.GetChildren(childNodes);
    QuorvelSceneSettingsAccessor sceneSettings = context.GetSceneSettingsAccessor();
    std::vector<ChildInfo> infos;
    infos.reserve(childNodes.size());
    for (const ObjectAccessor& child : childNodes) {
        // A node the context already knows gets no second object.
        if (context.FindExportableObject(child))
            continue;
        infos.emplace_back();
        InitializeInfo(infos.back(), child, sceneSettings.GetObjectSettings(child, true));
    }
    if (settings.object)
        SortChildren(infos, settings.GetChildSortingType());
    // A child's whole subtree is created before the child enters the list and the context. Until
    // then GetSharedPointer on that child returns an empty pointer.
    for (const ChildInfo& info : infos) {
        ExportableObjectPtr child(CreateObject());
        child->CreateChildren(this, info.object, info.settings, context);
        stagedChildren.push_back(child);
        context.AddExportableObject(info.object, child);
    }

    // The move is only recorded here. A target that is the node itself or lies below it is ignored
    // at once; loops made of several requests come to light in ApplyReparentRequests.
    if (settings.object) {
        ObjectAccessor target = settings.GetExportedParent();
        if (target.node && target != node && !node.IsAncestorOf(target))
            root->reparentRequests[this] = target;
    }
    creating = false;
}

void ExportableObject::DistributeChildren(ExporterContext& context)
{
    for (const ExportableObjectPtr& child : stagedChildren) {
        // A dependency node enters none of the final lists, yet its own staged children are still
        // distributed.
        if (!context.IsDependencyNode(child->node))
            AddChild(child);
        child->DistributeChildren(context);
    }
    stagedChildren.clear();
}

void ExportableObject::AddChild(const ExportableObjectPtr& child)
{
    // A sky hangs from the nearest container instead of its host parent. The submesh test comes
    // before the attachment test, so a submesh marked as attached still lands in submeshChildren.
    const bool isSky = child->type && child->type->GetDescriptor().IsSky();
    ExportableObject* owner = isSky ? GetContainer() : this;
    ExportableObjectList* list = &owner->children;
    if (child->type && child->type->GetDescriptor().IsSubmesh())
        list = &submeshChildren;
    else if (child->settings.object && child->settings.GetIsAttachedObject())
        list = &attachedChildren;
    child->parent = owner;
    list->push_back(child);
}

ExportableObject* ExportableObject::GetContainer()
{
    // The climb starts at the object itself, and the root counts as a container whatever its type.
    for (ExportableObject* object = this; object; object = object->parent) {
        if (object == root || (object->type && object->type->GetDescriptor().IsObjectContainer()))
            return object;
    }
    return root;
}

void ExportableObject::ResolveDependencies(ExporterContext& context)
{
    resolving = true;
    // These links are stored before the type's own step, so that it can already use GetDependency.
    for (const Dependency& dependency : dependencies) {
        if (ExportableObjectPtr resolved = context.FindExportableObject(dependency.node))
            resolvedDependencies[dependency.node] = resolved;
    }
    if (type)
        type->ResolveDependencies(*this, context);
    for (const ExportableObjectPtr& child : children)
        child->ResolveDependencies(context);
    // Only the root empties the queue, once the walk over the tree is done.
    if (root == this) {
        for (ExportableObject* detached : detachQueue) {
            if (detached->parent)
                detached->parent->RemoveFromLists(detached);
        }
        detachQueue.clear();
    }
    resolving = false;
}

void ExportableObject::RemoveFromLists(ExportableObject* child)
{
    RemoveAll(stagedChildren, child);
    RemoveAll(children, child);
    RemoveAll(attachedChildren, child);
    RemoveAll(submeshChildren, child);
}

void ExportableObject::Detach()
{
    // While this object is resolving, its parent may be looping over the list that holds it, and
    // erasing the entry would invalidate that loop, so the removal is queued. The parent pointer
    // is not cleared here, which is why ApplyReparentRequests sets it itself.
    if (resolving && root) {
        root->detachQueue.push_back(this);
        return;
    }
    if (parent)
        parent->RemoveFromLists(this);
}

bool ExportableObject::AddDependency(ObjectAccessor dependency, const wxString& role)
{
    LogScope scope("ExportableObject::AddDependency(%s)", dependency.GetName(true).utf8_str().data());
    // Dependencies are recorded once per node: a second call with another role returns false and
    // keeps the first role.
    if (!dependency.node || HasDependency(dependency))
        return false;
    dependencies.push_back({dependency, role});
    return true;
}

bool ExportableObject::HasDependency(ObjectAccessor dependency) const
{
    return std::any_of(dependencies.begin(), dependencies.end(),
                       [&dependency](const Dependency& recorded) { return recorded.node == dependency; });
}

ExportableObjectPtr ExportableObject::GetDependency(ObjectAccessor dependency) const
{
    // The stored pointers are weak, so a dependency does not keep its object alive. The result is
    // empty if the node was not resolved or its object is gone.
    auto found = resolvedDependencies.find(dependency);
    return found == resolvedDependencies.end() ? ExportableObjectPtr() : ExportableObjectPtr(found->second.lock());
}

DecomposedTransform ExportableObject::GetLocalTransform(TimeValue t) const
{
    const Matrix3 world = WithoutMirror(node.GetWorldTransform(t).matrix);
    // The export parent counts here, so a moved object is measured against its new parent. With a
    // parent at x 10 and a child at x 15, neither rotated nor scaled, the local x is 5.
    if (!parent || !parent->node.node || parent->node.node->IsRootNode())
        return DecomposedTransform(world);
    return DecomposedTransform(world * Inverse(WithoutMirror(parent->node.GetWorldTransform(t).matrix)));
}

int ExportableObject::Iterate(IterateCallback& callback)
{
    for (const ExportableObjectPtr& child : children) {
        // An answer of 0 goes on into the child's own children, 2 ends the whole walk at every
        // depth, and other answers skip that child's subtree.
        const int answer = callback.Visit(child);
        if (answer == 2 || (answer == 0 && child->Iterate(callback) == 2))
            return 2;
    }
    return 0;
}

ExportableObjectPtr ExportableObject::FindChild(const ExportableObject* child) const
{
    // The staged list is searched too, since that is where objects are until DistributeChildren
    // has run.
    for (const ExportableObjectList* list : {&children, &stagedChildren, &attachedChildren, &submeshChildren}) {
        for (const ExportableObjectPtr& entry : *list) {
            if (entry.get() == child)
                return entry;
        }
    }
    return {};
}

ExportableObjectPtr ExportableObject::GetSharedPointer() const
{
    // The root has no parent whose lists could hold it, so it gets an empty pointer.
    return parent ? parent->FindChild(this) : ExportableObjectPtr();
}

}  // namespace Quorvel
