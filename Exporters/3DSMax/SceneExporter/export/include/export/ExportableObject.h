#pragma once

#include <OgreSharedPtr.h>
#include <wx/string.h>

#include <list>
#include <map>
#include <memory>
#include <vector>

#include "MaxSdk/TimeValue.h"
#include "export/ExportableMeshSettings.h"
#include "settings/ObjectAccessor.h"
#include "settings/QuorvelObjectSettingsAccessor.h"

namespace Quorvel {

class DetectableObjectType;
class ExporterContext;
class ExportableObject;
class QuorvelSceneSettingsAccessor;
struct SceneExportSettings;

using ExportableObjectPtr = Ogre::SharedPtr<ExportableObject>;
using ExportableObjectList = std::list<ExportableObjectPtr>;

// An object of the export's tree: what one host node becomes, with its type, unique names, settings
// and the list its exportable parent files it in. Always held through a shared pointer; the export
// context's map keeps every object of the run alive.
class ExportableObject {
public:
    // One child node with the keys children can be ordered by (name, ID, ID number, child order).
    struct ChildInfo {
        ObjectAccessor object{nullptr};
        QuorvelObjectSettingsAccessor settings;
        wxString nodeName;
        wxString id;
        // The ID read as a number in the C locale; 0 when it does not start with one.
        float idNumber = 0.0f;
        // The smallest value for a child without settings, so such children sort first.
        int childOrder = 0;
    };

    // A node this object needs written or found, with what it is to this object ("bone",
    // "manualLod" or empty).
    struct Dependency {
        ObjectAccessor node{nullptr};
        wxString role;
    };

    // Visits an object before its children: 0 goes into them, 1 skips them, 2 stops the walk.
    class IterateCallback {
    public:
        virtual ~IterateCallback() = default;
        virtual int Visit(const ExportableObjectPtr& object) = 0;
    };

    virtual ~ExportableObject();

    static void InitializeInfo(ChildInfo& info, ObjectAccessor object, QuorvelObjectSettingsAccessor settings);
    // Names the node's mesh and skeleton and decides its mesh options, object settings over scene
    // settings. NamesOnly leaves edge lists and levels of detail off.
    enum ResolveNamesFlags { NamesOnly = 1 };
    static void ResolveNames(ExportableMeshSettings& meshInfo, ObjectAccessor object,
                             const QuorvelObjectSettingsAccessor& settings,
                             const QuorvelSceneSettingsAccessor& sceneSettings,
                             const SceneExportSettings& exportSettings, int flags);

    // Builds the tree below this root for the scene root node, then moves the objects whose
    // "ExportedParent" names another node and files every object in its final list.
    virtual void Build(ObjectAccessor rootNode, ExporterContext& context);
    // The factory of every child.
    virtual ExportableObject* CreateObject();
    virtual void ResolveDependencies(ExporterContext& context);
    // The nearest object container from this object up; the root when there is none.
    virtual ExportableObject* GetContainer();
    virtual void CreateChildren(ExportableObject* parentObject, ObjectAccessor objectNode,
                                QuorvelObjectSettingsAccessor objectSettings, ExporterContext& context);
    virtual void DistributeChildren(ExporterContext& context);

    // Records a dependency unless the node is null or already recorded; gives whether it recorded.
    bool AddDependency(ObjectAccessor dependency, const wxString& role);
    bool HasDependency(ObjectAccessor dependency) const;
    // The object resolved for the node, null when it has none.
    ExportableObjectPtr GetDependency(ObjectAccessor dependency) const;
    // The node's transform relative to its exportable parent's node, both without their mirrors
    // (WithoutMirror): what the OGRE node holds.
    DecomposedTransform GetLocalTransform(TimeValue t) const;
    // Walks the children lists below this object depth first; 2 when the callback stopped it.
    int Iterate(IterateCallback& callback);
    // Files a staged child in its owner's children, attached children or submesh children.
    void AddChild(const ExportableObjectPtr& child);
    // Takes this object out of its parent's lists; while its own resolution runs, when that ends.
    void Detach();
    ExportableObjectPtr FindChild(const ExportableObject* child) const;
    // The pointer by which the parent holds this object; null for the root.
    ExportableObjectPtr GetSharedPointer() const;

    ExportableObject* root = nullptr;
    ExportableObject* parent = nullptr;
    // Root only: object to move -> node of its new parent.
    std::map<ExportableObject*, ObjectAccessor> reparentRequests;
    ObjectAccessor node{nullptr};
    QuorvelObjectSettingsAccessor settings;
    ExportableMeshSettings meshInfo;
    const DetectableObjectType* type = nullptr;
    ExportableObjectList stagedChildren;
    ExportableObjectList children;
    ExportableObjectList attachedChildren;
    ExportableObjectList submeshChildren;
    std::vector<Dependency> dependencies;
    // Not owned: the context's map keeps them alive, and objects that depend on each other (levels of
    // detail that name each other) would otherwise hold each other for ever.
    std::map<ObjectAccessor, std::weak_ptr<ExportableObject>> resolvedDependencies;
    bool creating = false;
    bool resolving = false;
    // Root only: objects detached while their lists were being walked.
    std::vector<ExportableObject*> detachQueue;

private:
    void ApplyReparentRequests(ExporterContext& context);
    void RemoveFromLists(ExportableObject* child);
};

}  // namespace Quorvel
