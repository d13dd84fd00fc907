/*
 * Walks the tree of exportable objects and builds the scene document from it. ExportScene starts
 * the walk, ExportChildren descends, and ExportObject makes a node where the type calls for one
 * and then passes the object to the export method of its type. A DocumentParent, holding either a
 * node or a plain item, travels down the walk and says where new items are attached; an empty one
 * ends that branch. Entities leave mesh records in the context during the walk. Mesh names,
 * materials, render textures and mesh files follow only once the walk is over, in that order.
 */
#include <wx/filefn.h>

#include <utility>

#include "MaxSdk/Control.h"
#include "MaxSdk/HostClassIds.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/IParamBlock2.h"
#include "MaxSdk/Object.h"
#include "export/ExportNaming.h"
#include "export/ExportTransform.h"
#include "export/ExporterHandler.h"
#include "export/MovableItemExportSettings.h"
#include "export/ObjectTypes.h"
#include "export/QuorvelSceneExporterContext.h"
#include "export/SkyExportSettings.h"
#include "foundation/FilePaths.h"
#include "foundation/Logging.h"
#include "foundation/MaxSceneQueries.h"
#include "settings/ObjectAccessor.h"
#include "foundation/MaxUpAxisConversion.h"
#include "foundation/QuorvelSceneDocument.h"
#include "foundation/QuorvelSceneDocumentEntity.h"
#include "foundation/QuorvelSceneDocumentEnvironment.h"
#include "foundation/QuorvelSceneDocumentGeometry.h"
#include "foundation/QuorvelSceneDocumentNode.h"
#include "mesh/GeometryState.h"

namespace Quorvel {

namespace {

using Parent = QuorvelSceneExporterHandler::DocumentParent;

// The cube map helper's parameters.
enum CubeMapHelperParameter { RenderOnExportParameter = 1, CubeFaceSizeParameter, FileTypeParameter,
                              // These follow on from 1 as 2, 3 and 4. They are the ids handed to
                              // the parameter block, so inserting or reordering entries changes
                              // which parameter is read.
                              BaseFileNameParameter };

// Returns a reference to the one stored function, so that SetCubeMapRenderer can assign through
// it. It is null until a renderer has been installed.
QuorvelSceneExporterHandler::CubeMapRenderer& InstalledCubeMapRenderer()
{
    static QuorvelSceneExporterHandler::CubeMapRenderer renderer = nullptr;
    return renderer;
}

// Gives the movable object to the parent's node, else to its item; deletes it when there is neither.
bool AttachMovableObject(const Parent& parent, QuorvelSceneDocument_Item* item)
{
    if (parent.node)
        parent.node->AddMovableObject(item);
    else if (parent.item)
        parent.item->AddItem(item);
    else {
        // The caller's pointer is dead after this, and the false result is its only sign; every
        // caller must test the result before touching the item again.
        delete item;
        return false;
    }
    return true;
}

// Makes, attaches and fills one movable-object item of the class.
template <class Item>
void ExportMovableItem(QuorvelSceneDocument& document, const Parent& parent, ExportableObject& object,
                       QuorvelSceneExporterContext& context)
{
    auto* item = new Item(&document);
    // Attaching comes before loading, so an item without a parent is gone before any settings are
    // read or anything is recorded in the context.
    if (AttachMovableObject(parent, item))
        item->Load(ObjectAccessor(object.node), QuorvelObjectSettingsAccessor(object.settings), context);
}

// Skies hang on the document's environment and not on a node, so without an environment none is
// written. Animations are exported onto the sky item itself for the same reason.
template <class Sky>
void ExportSky(QuorvelSceneDocument& document, ExportableObject& object, QuorvelSceneExporterContext& context)
{
    if (!document.environment)
        return;
    auto* sky = new Sky(&document);
    document.environment->AddSky(sky);
    sky->Load(ObjectAccessor(object.node), QuorvelObjectSettingsAccessor(object.settings), context);
    context.ExportNodeAnimations(*sky, object);
}

// Gives the position of the word in the table plus one, ignoring case: "hidden" gives 2 and
// "treeHidden" gives 4. The order of the table therefore decides the stored number. An empty or
// unknown word gives VISIBILITY_UNSET.
int ParseVisibility(const wxString& word)
{
    static const char* const words[] = {"visible", "hidden", "treeVisible", "treeHidden"};
    for (int index = 0; index < 4; ++index) {
        if (word.IsSameAs(words[index], false))
            return index + 1;
    }
    return QuorvelSceneDocument_Node::VISIBILITY_UNSET;
}

// A node below a model (or a model itself) never tracks a target: the model is written on its own.
bool IsInsideModel(QuorvelSceneDocument_Item* item)
{
    // Begins with the item itself and climbs through its parents. The climb ends with false at the
    // first ancestor that is not a node, such as the container that holds the top nodes.
    for (; item; item = item->parent) {
        auto* node = dynamic_cast<QuorvelSceneDocument_Node*>(item);
        if (!node)
            return false;
        if (node->IsModel())
            return true;
    }
    return false;
}

// Finds what the object aims at, either its host target or the first target of a look-at
// constraint on its rotation, and adds a track target naming it. The node must already be
// attached, because the model test follows its parents.
void AddTrackTarget(QuorvelSceneDocument_Node& node, ExportableObject& object, QuorvelSceneExporterContext& context)
{
    if (!object.node.node || IsInsideModel(&node))
        return;
    INode* target = object.node.node->GetTarget();
    const bool lookAt = !target;
    if (lookAt) {
        Control* transform = object.node.node->GetTMController();
        Control* rotation = transform ? transform->GetRotationController() : nullptr;
        auto* constraint = rotation && rotation->ClassID() == lookAtConstraintClassID
                               ? dynamic_cast<LookAtControl*>(rotation)
                               : nullptr;
        // Only the first target of a constraint is exported; the weights and the other targets
        // play no part here.
        if (!constraint || constraint->GetNumTargets() == 0)
            return;
        target = constraint->GetNode(0);
    }
    // The object's own dependencies are asked first, then the whole context. A target found in
    // neither gets no track target, so no name is written for a node that is not exportable.
    ExportableObjectPtr targetObject = object.GetDependency(ObjectAccessor(target));
    if (!targetObject)
        targetObject = context.FindExportableObject(ObjectAccessor(target));
    if (!targetObject)
        return;
    auto* trackTarget = new QuorvelSceneDocument_TrackTarget(node.document);
    node.AddItem(trackTarget);
    trackTarget->nodeName = context.GetNodeName(targetObject->node, false);
    // A host target aims a camera's or light's -Z, the axis it looks or shines along in OGRE too; a
    // look-at constraint names its own axis. A camera or light keeps its host axes through the
    // orientation conversion, so that axis is not converted; other nodes' axes are.
    const DetectableObjectTypeDescriptor* descriptor = object.type ? &object.type->GetDescriptor() : nullptr;
    const bool keepsHostAxes = descriptor && (descriptor->IsCamera() || descriptor->IsLight());
    const MaxUpAxisConversion& axes =
        keepsHostAxes ? MaxUpAxisConversion::GetIdentity() : context.exportSettings.upAxisConversion;
    Point3 direction;
    // Only a look-at constraint whose axis can be read sets a direction. With a host target,
    // localDirection keeps its initial value.
    if (lookAt && GetObjectAxisDirection(object.node.node, direction, axes))
        trackTarget->localDirection = ToOgreVector(direction);
}

// The object's model file name: its own for a model, the instanced one for a model instance.
wxString ModelFileNameOf(const ExportableObject& object)
{
    wxString name;
    if (object.settings.GetIsModel()) {
        name = object.settings.GetModelName();
        // A model without a name of its own takes the full name of its node. An instance has no
        // such fallback, since its node's name says nothing about which model it shows.
        if (name.empty())
            name = object.node.GetFullName();
    } else if (object.type == &ModelInstanceObjectType::GetInstance())
        name = object.settings.GetModelName();
    // An empty name stays empty instead of being made into a file name, which is how ordinary
    // objects come out of here.
    return name.empty() ? name : MakeModelFileName(name);
}

}  // namespace

// The renderer is shared by all exports in the process. Passing null turns cube map rendering off
// again.
void QuorvelSceneExporterHandler::SetCubeMapRenderer(CubeMapRenderer renderer) { InstalledCubeMapRenderer() = renderer; }

// The root only holds the top objects: its children are exported, with the document itself as
// their parent, but the root gets no node.
void QuorvelSceneExporterHandler::ExportScene(const ExportableObjectPtr& root, QuorvelSceneDocument& document,
                                              QuorvelSceneExporterContext& context)
{
    context.SetupProgress(*root);
    context.ExportSceneItems(&document);
    ExportChildren(document, Parent{nullptr, &document}, root, context);
    // Has to wait for the whole walk, since a tracked node may come later in the tree than the
    // node that tracks it.
    if (document.nodes)
        OrderTrackedNodesFirst(*document.nodes);
    // Mesh names need the full list of mesh records, which ExportEntity completes only as the walk
    // ends.
    context.AssignMeshNames();
    // Render textures are known only from the materials just exported, so they are skipped if
    // there were none.
    if (context.ExportMaterials() && context.sceneDocument)
        context.ExportRenderTexturesAndBitmaps(document);
    context.ExportMeshes();
}

// Exports the children of an object and goes on below each one that got a place in the document.
// ExportObject decides that place, and the two methods together make up the descent.
void QuorvelSceneExporterHandler::ExportChildren(QuorvelSceneDocument& document, DocumentParent parent,
                                                 const ExportableObjectPtr& object, QuorvelSceneExporterContext& context)
{
    if (context.ShouldSkipChildren(*object))
        return;
    for (const ExportableObjectPtr& child : object->children) {
        // A child that its parent's type claims as its own is not exported as a separate object,
        // and its subtree is not entered from here either.
        if (child->parent && child->parent->type && child->parent->type->OwnsChild(*child))
            continue;
        const DocumentParent childParent = ExportObject(document, parent, child, true, true, context);
        // An empty result means that the child was skipped or made no node. Its descendants would
        // have nothing to hang on, so the whole branch is left out.
        if (!childParent.IsEmpty())
            ExportChildren(document, childParent, child, context);
    }
}

// Exports one object and returns where its children belong. With createNode the result starts
// empty and gets a node only for types that are node objects. Without it the object shares the
// caller's node or item, which is how attached children are exported.
QuorvelSceneExporterHandler::DocumentParent QuorvelSceneExporterHandler::ExportObject(
    QuorvelSceneDocument& document, DocumentParent parent, const ExportableObjectPtr& object, bool createNode,
    bool countProgress, QuorvelSceneExporterContext& context)
{
    if (context.ShouldSkipObject(*object))
        return {};
    DocumentParent result;
    if (!createNode) {
        if (parent.node)
            result.node = parent.node;
        else
            result.item = parent.item;
    }
    // Counted after the skip test, so skipped objects do not move the progress.
    if (countProgress)
        context.AddSceneObjectProgress();
    const DetectableObjectType* type = object->type;
    if (createNode && type && type->GetDescriptor().IsNodeObject())
        result.node = ExportNode(document, parent, *object, context);

    ExportableObject& exported = *object;
    // Types are single instances, so comparing addresses is enough. An object with no type, or one
    // not listed here, ends up with at most its node. Calls that take no result write to the
    // document or to files instead of the node.
    if (type == &CameraObjectType::GetInstance())
        ExportCamera(document, result, exported, context);
    else if (type == &LightObjectType::GetInstance())
        ExportLight(document, result, exported, context);
    else if (type == &PlaneObjectType::GetInstance())
        ExportPlane(document, result, exported, context);
    else if (type == &SkyBoxObjectType::GetInstance())
        ExportSkyBox(document, exported, context);
    else if (type == &SkyDomeObjectType::GetInstance())
        ExportSkyDome(document, exported, context);
    else if (type == &SkyPlaneObjectType::GetInstance())
        ExportSkyPlane(document, exported, context);
    else if (type == &BillboardSetObjectType::GetInstance())
        ExportBillboardSet(document, result, exported, context);
    else if (type == &TerrainFileObjectType::GetInstance())
        ExportTerrain(document, exported, context);
    else if (type == &ExternalObjectType::GetInstance())
        ExportExternal(document, exported, context);
    else if (type == &ParticleSystemFileObjectType::GetInstance())
        ExportParticleSystem(document, result, exported, context);
    else if (type == &MeshObjectType::GetInstance())
        ExportEntity(document, result, exported, context);
    else if (type == &CubeMapHelperObjectType::GetInstance())
        ExportCubeMapHelper(document, exported, context);
    else if (type == &StaticGeometryObjectType::GetInstance())
        ExportStaticGeometry(document, exported, context);
    else if (type == &InstancedGeometryObjectType::GetInstance())
        ExportInstancedGeometry(document, exported, context);

    // Attached children get no node of their own: their items join this object's node, and they
    // are counted in the progress. The places they return are not needed.
    if (!result.IsEmpty()) {
        for (const ExportableObjectPtr& attached : object->attachedChildren)
            ExportObject(document, result, attached, false, true, context);
    }
    return result;
}

// Makes the node, attaches it, then fills in its attributes, transform, tracking and animations.
// Returns null if the parent is empty, which leaves ExportObject without a node and so ends the
// branch.
QuorvelSceneDocument_Node* QuorvelSceneExporterHandler::ExportNode(QuorvelSceneDocument& document, DocumentParent parent,
                                                                   ExportableObject& object,
                                                                   QuorvelSceneExporterContext& context)
{
    auto* node = new QuorvelSceneDocument_Node(&document);
    node->modelFlag = object.settings.GetIsModel();
    node->modelFileName = ModelFileNameOf(object);
    if (node->IsModel()) {
        // A model is added to the document itself and not below its parent. The context may hand
        // back another file name than it was given, and that one is kept.
        node->modelFileName = context.AddModelName(node->modelFileName);
        document.AddItem(node);
    } else if (parent.node)
        parent.node->AddItem(node);
    else if (parent.item)
        parent.item->AddItem(node);
    else {
        delete node;
        return nullptr;
    }
    context.SetItemAttributes(*node, object.node, object.settings);
    // If the visibility is meant for the object only, the node is left alone, because a node's
    // visibility would also reach whatever else hangs on it.
    if (!object.settings.GetVisibilityAffectObjectOnly())
        node->visibility = ParseVisibility(object.settings.GetVisibility());

    const SceneExportSettings& settings = context.exportSettings;
    ExportTransform transform = ConvertExportTransform(object.GetLocalTransform(settings.evaluationTime).matrix,
                                                       settings.upAxisConversion, settings.scaleFactor);
    // Cameras and lights need a further turn on top of the general axis conversion. It must be
    // applied before the rotation is copied into the node.
    if (object.type && object.type->GetDescriptor().IsCamera())
        settings.upAxisConversion.ConvertCameraOrientation(transform.rotation);
    else if (object.type && object.type->GetDescriptor().IsLight())
        settings.upAxisConversion.ConvertLightOrientation(transform.rotation);
    node->position = ToOgreVector(transform.position);
    node->rotation = ToOgreQuaternion(transform.rotation);
    node->scale = ToOgreVector(transform.scale);

    // Placed after the attachment above, since a node without its parents could not be recognised
    // as part of a model.
    AddTrackTarget(*node, object, context);
    context.ExportNodeAnimations(*node, object);
    return node;
}

void QuorvelSceneExporterHandler::ExportCamera(QuorvelSceneDocument& document, DocumentParent parent,
                                               ExportableObject& object, QuorvelSceneExporterContext& context)
{
    ExportMovableItem<CameraExportSettings>(document, parent, object, context);
}

void QuorvelSceneExporterHandler::ExportLight(QuorvelSceneDocument& document, DocumentParent parent,
                                              ExportableObject& object, QuorvelSceneExporterContext& context)
{
    ExportMovableItem<LightExportSettings>(document, parent, object, context);
}

void QuorvelSceneExporterHandler::ExportPlane(QuorvelSceneDocument& document, DocumentParent parent,
                                              ExportableObject& object, QuorvelSceneExporterContext& context)
{
    ExportMovableItem<PlaneExportSettings>(document, parent, object, context);
}

void QuorvelSceneExporterHandler::ExportBillboardSet(QuorvelSceneDocument& document, DocumentParent parent,
                                                     ExportableObject& object, QuorvelSceneExporterContext& context)
{
    // Made by hand and not through ExportMovableItem, because this Load takes the exportable
    // object itself instead of its two accessors.
    auto* item = new BillboardSetExportSettings(&document);
    if (AttachMovableObject(parent, item))
        item->Load(object, context);
}

void QuorvelSceneExporterHandler::ExportParticleSystem(QuorvelSceneDocument& document, DocumentParent parent,
                                                       ExportableObject& object, QuorvelSceneExporterContext& context)
{
    auto* item = new QuorvelSceneDocument_ParticleSystem(&document);
    if (!AttachMovableObject(parent, item))
        return;
    context.SetMovableObjectAttributes(*item, object.node, object.settings);
    item->file = object.settings.GetFileName();
}

// Writes an entity and leaves a record of its mesh in the context, so the mesh file can be written
// later. Without geometry there is no entity, but the node made for the object stays.
void QuorvelSceneExporterHandler::ExportEntity(QuorvelSceneDocument& document, DocumentParent parent,
                                               ExportableObject& object, QuorvelSceneExporterContext& context)
{
    std::vector<MaterialReference> materials;
    QuorvelSceneExporterContext::LodGeometries lodGeometries;
    GeometryStateBase* geometry = context.GetOrCreateGeometry(object, &materials, &lodGeometries, nullptr);
    if (!geometry)
        return;
    auto* entity = new QuorvelSceneDocument_Entity(&document);
    // Without a parent the entity is gone: no record may point into it.
    if (!AttachMovableObject(parent, entity))
        return;
    if (object.settings.GetSkeletonAnimationBlendMode().IsSameAs("cumulative", false))
        entity->skeletonAnimationBlendMode = QuorvelSceneDocument_Entity::BLEND_CUMULATIVE;
    QuorvelSceneExporterContext::MeshRecord record;
    record.object = &object;
    record.geometry = geometry;
    record.lodGeometries = lodGeometries;
    // Points at the entity's own field, so a mesh file name can still be filled in after the walk.
    // The entity and the object must therefore outlive the context's records.
    record.meshFileTarget = &entity->meshFile;
    // One name for each material in the order the geometry lists them, repeats included, because
    // the position in the list ties a name to its subentity.
    for (const MaterialReference& material : materials)
        entity->subentityMaterials.push_back(context.GetMaterialName(material));
    ExportBoneAttachments(document, *entity, object, *geometry, context);
    context.SetMovableObjectAttributes(*entity, object.node, object.settings);
    if (context.GetSceneSettingsAccessor().GetExportMeshesImmediately())
        context.ExportMesh(record);
    // Stored by copy after the optional immediate export, so the list holds the record as it
    // stands then. The record is kept in both modes.
    context.meshes.push_back(record);
}

void QuorvelSceneExporterHandler::ExportSkyBox(QuorvelSceneDocument& document, ExportableObject& object,
                                               QuorvelSceneExporterContext& context)
{
    ExportSky<SkyBoxExportSettings>(document, object, context);
}

void QuorvelSceneExporterHandler::ExportSkyDome(QuorvelSceneDocument& document, ExportableObject& object,
                                                QuorvelSceneExporterContext& context)
{
    ExportSky<SkyDomeExportSettings>(document, object, context);
}

void QuorvelSceneExporterHandler::ExportSkyPlane(QuorvelSceneDocument& document, ExportableObject& object,
                                                 QuorvelSceneExporterContext& context)
{
    ExportSky<SkyPlaneExportSettings>(document, object, context);
}

void QuorvelSceneExporterHandler::ExportTerrain(QuorvelSceneDocument& document, ExportableObject& object,
                                                QuorvelSceneExporterContext& context)
{
    auto* terrain = new QuorvelSceneDocument_Terrain(&document);
    // The terrain fills a single slot of the document and is not attached to any node, so no
    // parent is passed in.
    document.SetTerrain(terrain);
    context.SetMovableObjectAttributes(*terrain, object.node, object.settings);
    terrain->dataFile = object.settings.GetFileName();
}

void QuorvelSceneExporterHandler::ExportExternal(QuorvelSceneDocument& document, ExportableObject& object,
                                                 QuorvelSceneExporterContext& context)
{
    auto* external = new ExternalObjectExportSettings(&document);
    external->Load(object.node, object.settings, context);
    document.AddItem(external);
}

// Adds nothing to the document: the helper only causes cube map files to be rendered into the
// bitmap directory. A missing parameter block or a switched off render option ends it quietly.
void QuorvelSceneExporterHandler::ExportCubeMapHelper(QuorvelSceneDocument&, ExportableObject& object,
                                                      QuorvelSceneExporterContext& context)
{
    Object* helper = object.node.node ? object.node.node->GetObjectRef() : nullptr;
    IParamBlock2* block = helper ? helper->GetParamBlock(0) : nullptr;
    if (!block || block->GetInt(RenderOnExportParameter) == 0)
        return;
    const char* baseName = block->GetStr(BaseFileNameParameter);
    // Without a file name the join would name the bitmap directory itself.
    if (!baseName || !*baseName)
        return;
    // Uses the renaming from the scene settings before the path is joined, so the folder check,
    // the messages and the renderer all see the final name.
    const wxString renamed = context.GetSceneSettingsAccessor().GetRenamedBitmapPath(wxString::FromUTF8(baseName));
    const wxString path = JoinPath(context.exportSettings.bitmapDirectory, renamed);
    // A base name may hold folders of its own below the bitmap directory.
    const wxString folder = GetDirectory(path);
    // Creating the folder is judged by whether it exists afterwards. If it does not, the path is
    // reported as unwritten and the renderer is never called.
    if (!folder.empty() && !wxDirExists(EnsureDirectory(folder))) {
        context.ReportUnwrittenFile(path, "its folder cannot be made");
        return;
    }
    LogMessage(2, "Rendering cube map to %s", path.utf8_str().data());
    CubeMapRenderer renderer = InstalledCubeMapRenderer();
    // A file type of 0 is passed on as true and any other value as false. Without an installed
    // renderer the call is skipped; a renderer that returns false has its path reported.
    if (renderer && !renderer(object.node, path, block->GetInt(CubeFaceSizeParameter), block->GetInt(FileTypeParameter) == 0))
        context.ReportUnwrittenFile(path, "its faces could not be written");
}

}  // namespace Quorvel
