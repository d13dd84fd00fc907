#pragma once

#include <OgreSharedPtr.h>

#include <list>
#include <map>
#include <set>
#include <vector>

#include "export/ExportableObject.h"
#include "export/SceneExportSettings.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace Quorvel {

class ExporterHandler;
class GeometryStateBase;

// The state of one export run shared by the tree, the object types and the exporter: the objects by
// node, the nodes used as bones, skeleton nodes or morph targets, and the names given out so far.
class ExporterContext {
public:
    // A bone's object and the exportable objects attached to it, in the order found.
    struct BoneAttachedObjects {
        ExportableObjectPtr bone;
        std::list<ExportableObjectPtr> objects;
    };

    ExporterContext(ExporterHandler* handler, QuorvelSceneSettingsAccessor sceneSettings,
                    const SceneExportSettings& exportSettings);
    virtual ~ExporterContext();

    // Whether the object (or its children) are left out of the export.
    virtual bool ShouldSkipObject(const ExportableObject& object) { return false; }
    virtual bool ShouldSkipChildren(const ExportableObject& object) { return false; }

    QuorvelSceneSettingsAccessor GetSceneSettingsAccessor() const { return sceneSettings; }
    // Makes both names of the accessor unique within the export: a used name gets "_1", "_2", ...
    void MakeUniqueNames(ObjectAccessor& object);
    ExportableObjectPtr FindExportableObject(ObjectAccessor object) const;
    void AddExportableObject(ObjectAccessor object, const ExportableObjectPtr& exportable);
    // Records the object's bones, skeleton and morph target nodes, and its manual levels of detail.
    void AddMeshDependencies(ExportableObject& object);
    // Detaches the object's manual levels of detail, which are written only as its levels, once the
    // loops among them are refused.
    void ResolveMeshDependencies(ExportableObject& object);
    // Follows the manual levels of detail from the object. Levels that lead back to an object on the
    // way (an object that is its own level, two objects that name each other) form a loop: every level
    // of the loop is left out, with a log line naming its objects, so each of them stays an object of
    // its own and no geometry is built round the loop.
    void RefuseLevelOfDetailLoops(ExportableObject& object);
    // A level that is no mesh (a camera, a light) would take another level's distance and leave the
    // last one without a mesh: it is left out with a log line and stays an object of its own.
    void RefuseLevelsOfDetailWithoutGeometry(ExportableObject& object);
    bool IsDependencyNode(ObjectAccessor object) const { return dependencyNodes.count(object) != 0; }
    // Cuts the root's children down to the selected objects and the unselected ones on the way to them.
    void KeepSelectedObjects(ExportableObject& root);
    // The movable (or empty) objects attached to each bone of the geometry's skeleton.
    void GetBoneAttachments(std::vector<BoneAttachedObjects>& attachments, ExportableObject& object,
                            GeometryStateBase& geometry);

    ExporterHandler* handler;
    QuorvelSceneSettingsAccessor sceneSettings;
    const SceneExportSettings& exportSettings;
    std::map<ObjectAccessor, ExportableObjectPtr> exportableObjects;
    std::set<ObjectAccessor> dependencyNodes;

private:
    struct SelectionNode;
    // Per used name, the next suffix to try, so that repeated names cost no search.
    struct UsedNames {
        std::set<wxString> used;
        std::map<wxString, int> nextSuffix;
        wxString MakeUnique(const wxString& name);
    };
    UsedNames usedNames_;
    UsedNames usedSecondNames_;
};

}  // namespace Quorvel
