/*
 * Maps scene objects to their exportable counterparts and settles which are written on their own
 * and which go with another object. Exportables must be registered with AddExportableObject before
 * the other steps can find them. A mesh's dependencies are added first and resolved afterwards,
 * which drops looping levels of detail and detaches the remaining ones. KeepSelectedObjects cuts
 * the object tree down to the selection. GetBoneAttachments lists what hangs on each bone, leaving
 * out nodes that are dependencies.
 */
#include "export/ExporterContext.h"

#include <algorithm>
#include <functional>

#include "export/DetectableObjectType.h"
#include "export/ObjectTypes.h"
#include "foundation/LogListener.h"
#include "foundation/LogScope.h"
#include "foundation/Logging.h"
#include "foundation/MaxUpAxisConversion.h"
#include "mesh/GeometryState.h"
#include "mesh/MeshMorpher.h"
#include "mesh/MeshSkeleton.h"

namespace Quorvel {

// One node of the selection tree: the objects on the way to the selected ones.
struct ExporterContext::SelectionNode {
    ExportableObject* object = nullptr;
    bool selected = false;
    // A list, because byObject and the map in KeepSelectedObjects hold pointers to its elements; a
    // vector would move them as it grows.
    std::list<SelectionNode> children;
    std::map<const ExportableObject*, SelectionNode*> byObject;

    // Finds the node for this object or adds one, so several selected objects below the same
    // ancestor share its node.
    SelectionNode& Child(ExportableObject* childObject)
    {
        auto found = byObject.find(childObject);
        if (found != byObject.end())
            return *found->second;
        children.emplace_back();
        children.back().object = childObject;
        byObject[childObject] = &children.back();
        return children.back();
    }
};

ExporterContext::ExporterContext(ExporterHandler* exporterHandler, QuorvelSceneSettingsAccessor scene,
                                 const SceneExportSettings& settings)
    : handler(exporterHandler), sceneSettings(scene), exportSettings(settings)
{
}

ExporterContext::~ExporterContext() = default;

// Returns the name itself the first time and a numbered one after that: Box, Box, Box gives Box,
// Box_1, Box_2. If an object was itself called Box_1 earlier, the second Box becomes Box_2.
wxString ExporterContext::UsedNames::MakeUnique(const wxString& name)
{
    wxString unique = name;
    if (used.count(name)) {
        // Every suffix below the remembered one is taken, so the search starts there.
        int& suffix = nextSuffix.emplace(name, 1).first->second;
        // The count is raised as it is read, so it already points past the suffix taken here when
        // the same name comes again.
        do {
            unique = wxString::Format("%s_%d", name, suffix++);
        } while (used.count(unique));
    }
    used.insert(unique);
    return unique;
}

// Full names and second names are kept in separate sets, so a clash in one does not put a number
// on the other.
void ExporterContext::MakeUniqueNames(ObjectAccessor& object)
{
    object.fullName = usedNames_.MakeUnique(object.GetName(true));
    object.name = usedSecondNames_.MakeUnique(object.GetName(false));
}

// Gives an empty pointer for an object that was never added; callers test for that.
ExportableObjectPtr ExporterContext::FindExportableObject(ObjectAccessor object) const
{
    auto found = exportableObjects.find(object);
    return found == exportableObjects.end() ? ExportableObjectPtr() : found->second;
}

// A second exportable for the same object replaces the first.
void ExporterContext::AddExportableObject(ObjectAccessor object, const ExportableObjectPtr& exportable)
{
    exportableObjects[object] = exportable;
}

// Gathers what the mesh needs besides itself. Bones and levels of detail become dependencies of
// the object; bones and morph targets also go into dependencyNodes.
void ExporterContext::AddMeshDependencies(ExportableObject& object)
{
    LogScope scope("ExporterContext::AddMeshDependencies(%s)", object.node.GetName(true).utf8_str().data());
    // Only the nodes are read from the skeleton and the morpher here, so no axis change or scale
    // is needed.
    const MaxUpAxisConversion identity = MaxUpAxisConversion::GetIdentity();
    LogMessage(LOG_DETAILED, "Adding bones");
    MeshSkeleton skeleton(nullptr);
    skeleton.Create(object.node.node, identity, 1.0f);
    for (const MeshBonePtr& bone : skeleton.bones) {
        object.AddDependency(bone->node, "bone");
        dependencyNodes.insert(bone->node);
    }
    skeleton.CollectBoneNodes(dependencyNodes);
    LogMessage(LOG_DETAILED, "Adding morph targets");
    MeshMorpher morpher;
    morpher.Create(object.node.node, identity, 1.0f);
    for (const MeshMorphTargetPtr& target : morpher.targets) {
        // A morph target may have no scene node behind it, and then there is nothing to mark.
        if (target->object.node)
            dependencyNodes.insert(target->object);
    }
    LogMessage(LOG_DETAILED, "Adding manual LODs");
    // Has to come before the loop below, or a level without geometry would still be made a
    // dependency.
    RefuseLevelsOfDetailWithoutGeometry(object);
    for (const LodObject& lod : object.meshInfo.lodObjects)
        object.AddDependency(lod.object, "manualLod");
}

// Removes levels that no geometry can be made from. The test also logs, which gives one message
// per level because remove_if tests each element once.
void ExporterContext::RefuseLevelsOfDetailWithoutGeometry(ExportableObject& object)
{
    std::vector<LodObject>& levels = object.meshInfo.lodObjects;
    levels.erase(std::remove_if(levels.begin(), levels.end(),
                                [&object](const LodObject& level) {
                                    if (GeometryState::CanCreate(level.object)) return false;
                                    LogMessage(LOG_PROBLEM, "The manual level of detail %s of %s has no geometry and is "
                                               "left out: it is exported as an object of its own.",
                                               level.object.GetFullName().utf8_str().data(),
                                               object.node.GetFullName().utf8_str().data());
                                    return true;
                                }),
                 levels.end());
}

// Follows levels of detail depth first and cuts every link of a loop it meets. With A -> B -> C ->
// B, the path is A, B, C when B turns up again: the links B -> C and C -> B are refused, and A
// keeps B as its level.
void ExporterContext::RefuseLevelOfDetailLoops(ExportableObject& object)
{
    std::vector<ExportableObject*> path;
    // Objects whose levels have been followed to the end. Meeting one again by another route is no
    // loop and needs no second walk.
    std::set<const ExportableObject*> followed;
    // Links are collected first and removed after the walk, because erasing from lodObjects while
    // follow is iterating over it would invalidate the iterators.
    std::vector<std::pair<ExportableObject*, ObjectAccessor>> refused;
    std::function<void(ExportableObject&)> follow = [&](ExportableObject& current) {
        path.push_back(&current);
        for (const LodObject& level : current.meshInfo.lodObjects) {
            ExportableObjectPtr next = FindExportableObject(level.object);
            if (!next || followed.count(next.get()))
                continue;
            const auto loopStart = std::find(path.begin(), path.end(), next.get());
            if (loopStart == path.end()) {
                follow(*next);
                continue;
            }
            wxString names;
            for (auto step = loopStart; step != path.end(); ++step) {
                // The last object on the path links back to the one that closes the loop; the
                // others link to the next step.
                refused.emplace_back(*step, step + 1 != path.end() ? (*(step + 1))->node : next->node);
                names += (*step)->node.GetFullName() + " -> ";
            }
            names += next->node.GetFullName();
            LogMessage(LOG_PROBLEM, "The manual levels of detail %s form a loop and are left out: each of those objects "
                       "is exported as an object of its own.", names.utf8_str().data());
        }
        // Taken off the path on the way back, so that a level shared by two objects is not
        // mistaken for a loop.
        path.pop_back();
        followed.insert(&current);
    };
    follow(object);
    // Not a structured binding: C++17 lambdas cannot capture those, and clang refuses it.
    for (const auto& refusal : refused) {
        std::vector<LodObject>& levels = refusal.first->meshInfo.lodObjects;
        const auto& levelNode = refusal.second;
        levels.erase(std::remove_if(levels.begin(), levels.end(),
                                    [&levelNode](const LodObject& level) { return level.object == levelNode; }),
                     levels.end());
    }
}

void ExporterContext::ResolveMeshDependencies(ExportableObject& object)
{
    LogScope scope("ExporterContext::ResolveMeshDependencies(%s)", object.node.GetName(true).utf8_str().data());
    // Loops go first, so that a level dropped here is not detached below and stays an object of
    // its own.
    RefuseLevelOfDetailLoops(object);
    for (const LodObject& lod : object.meshInfo.lodObjects) {
        if (ExportableObjectPtr level = object.GetDependency(lod.object))
            level->Detach();
    }
}

// Reduces the tree to the selected objects. If A holds B, B holds C and E, C holds D, and only B
// and D are selected, the root ends up with B alone, B keeps C, and C keeps D. A goes because
// nothing selected is above it, and E because it is on the way to nothing.
void ExporterContext::KeepSelectedObjects(ExportableObject& root)
{
    std::vector<ObjectAccessor> selected;
    ObjectAccessor::GetSelectedObjects(selected);
    SelectionNode top;
    top.object = &root;
    // The root is entered from the start, which is where the recursion in nodeOf ends.
    std::map<const ExportableObject*, SelectionNode*> nodes{{&root, &top}};
    // The selection node of an object, made with its unselected ancestors up to the root.
    std::function<SelectionNode&(ExportableObject*)> nodeOf = [&](ExportableObject* object) -> SelectionNode& {
        auto found = nodes.find(object);
        if (found != nodes.end())
            return *found->second;
        // Making the parent's node first builds the whole chain of ancestors. An object without a
        // parent is placed directly under the root.
        SelectionNode& made = object->parent ? nodeOf(object->parent).Child(object) : top.Child(object);
        nodes[object] = &made;
        return made;
    };
    for (const ObjectAccessor& node : selected) {
        ExportableObjectPtr object = FindExportableObject(node);
        if (!object || ShouldSkipObject(*object))
            continue;
        // Bones, morph targets and levels of detail are in no list of the tree: they are written
        // with the object that uses them, never on their own.
        if (!object->GetSharedPointer()) {
            LogMessage(LOG_PROBLEM, "The selected object %s is exported only with the object that uses it as a bone, "
                       "morph target or level of detail.", node.GetName(true).utf8_str().data());
            continue;
        }
        nodeOf(object.get()).selected = true;
    }

    std::vector<SelectionNode*> topmost;
    // Stops at the first selected object on each branch; selected objects further down stay inside
    // it and are not listed twice.
    std::function<void(SelectionNode&)> collect = [&](SelectionNode& selection) {
        for (SelectionNode& child : selection.children) {
            if (child.selected)
                topmost.push_back(&child);
            else
                collect(child);
        }
    };
    collect(top);

    // Below a kept object only the children on the way to selected objects stay.
    std::function<void(SelectionNode&)> prune = [&](SelectionNode& selection) {
        // A selected object with no selected descendants has an empty byObject, so it loses all
        // its children.
        selection.object->children.remove_if(
            [&selection](const ExportableObjectPtr& child) { return !selection.byObject.count(child.get()); });
        for (SelectionNode& child : selection.children)
            prune(child);
    };
    ExportableObjectList kept;
    for (SelectionNode* selection : topmost) {
        ExportableObject* object = selection->object;
        // Taken before the parent changes, while the object still has its old place in the tree,
        // since an object in no list gives an empty pointer.
        kept.push_back(object->GetSharedPointer());
        object->parent = &root;
        prune(*selection);
    }
    // Replaced last, when kept already shares ownership of the objects that move up; dropping the
    // old list may release their former ancestors.
    root.children = kept;
}

// Fills attachments with the exportable objects on each bone, replacing what was in it. The object
// itself serves only for the log.
void ExporterContext::GetBoneAttachments(std::vector<BoneAttachedObjects>& attachments, ExportableObject& object,
                                         GeometryStateBase& geometry)
{
    LogScope scope("ExporterContext::GetBoneAttachments(%s)", object.node.GetName(true).utf8_str().data());
    attachments.clear();
    attachments.reserve(geometry.skeleton.bones.size());
    for (const MeshBonePtr& bone : geometry.skeleton.bones) {
        ExportableObjectPtr boneObject = FindExportableObject(bone->node);
        if (!boneObject) {
            LogMessage(LOG_DETAILED, "Could not find exportable bone %s", bone->node.GetName(true).utf8_str().data());
            continue;
        }
        std::vector<ObjectAccessor> attached;
        geometry.skeleton.GetBoneAttachments(*bone, attached);
        BoneAttachedObjects record{boneObject, {}};
        for (const ObjectAccessor& node : attached) {
            // Dependency nodes, such as further bones, belong to the mesh that uses them and must
            // not be written again as attached objects.
            if (IsDependencyNode(node))
                continue;
            ExportableObjectPtr attachedObject = FindExportableObject(node);
            if (!attachedObject) {
                LogMessage(LOG_DETAILED, "Could not find exportable attached object %s",
                           node.GetName(true).utf8_str().data());
                continue;
            }
            // Empty objects are written as named bone points, so they count as attachments too.
            const DetectableObjectType* type = attachedObject->type;
            if (!type || (!type->GetDescriptor().IsMovableObject() && type != &EmptyObjectType::GetInstance())) {
                LogMessage(LOG_DETAILED, "Found exportable attached object %s but it is not a movable",
                           node.GetName(true).utf8_str().data());
                continue;
            }
            record.objects.push_back(attachedObject);
        }
        // Bones with nothing on them leave no record, so positions in attachments do not match
        // bone indices.
        if (!record.objects.empty())
            attachments.push_back(record);
    }
}

}  // namespace Quorvel
