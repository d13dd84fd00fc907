/*
 * Fills the scene document with static and instanced geometry groups and with the objects attached
 * to bones. A group takes its shared attributes from its helper's parameter block, and each mesh
 * with geometry below it, at any depth, becomes an entity with its own world transform. Each
 * entity also leaves a mesh record in the context that points back to its mesh file field.
 * Attached objects go another way: they are placed relative to their bone and written through
 * ExportObject.
 */
#include "MaxSdk/INode.h"
#include "MaxSdk/IParamBlock2.h"
#include "MaxSdk/Object.h"
#include "export/ExportTransform.h"
#include "export/ExporterHandler.h"
#include "export/ObjectTypes.h"
#include "export/QuorvelSceneExporterContext.h"
#include "foundation/PointMaths.h"
#include "foundation/QuorvelSceneDocument.h"
#include "foundation/QuorvelSceneDocumentEntity.h"
#include "foundation/QuorvelSceneDocumentGeometry.h"
#include "mesh/GeometryState.h"

namespace Quorvel {

namespace {

// The group helpers' parameters, the same in both classes.
enum GroupHelperParameter { WidthParameter, LengthParameter, HeightParameter, CastShadowsParameter,
                            // The values count up from 0 and are passed to GetInt and GetFloat as
                            // parameter ids, so the order here must match the helpers' own.
                            RenderingDistanceParameter, BatchCountParameter };

// Returns null when the object has no node, the node has no object or the object has no parameter
// block. Callers test for it and then leave the group's defaults in place.
IParamBlock2* HelperBlock(const ExportableObject& object)
{
    Object* helper = object.node.node ? object.node.node->GetObjectRef() : nullptr;
    return helper ? helper->GetParamBlock(0) : nullptr;
}

// The node's world transform in export terms, its mirror left to its geometry; identity for no node
// and for the scene root.
ExportTransform WorldTransformOf(ObjectAccessor node, const SceneExportSettings& settings)
{
    // The mirror has to come off before the conversion, which splits the matrix into position,
    // rotation and scale.
    return ConvertExportTransform(WithoutMirror(node.GetWorldTransform(settings.evaluationTime).matrix),
                                  settings.upAxisConversion, settings.scaleFactor);
}

// The attributes both group kinds share: renderable settings, shadows, visibility, origin and size.
void LoadGeometryGroup(QuorvelSceneDocument_GeometryGroup& group, ExportableObject& object,
                              QuorvelSceneExporterContext& context)
{
    context.SetMovableObjectAttributes(group, object.node, object.settings);
    IParamBlock2* block = HelperBlock(object);
    INode* node = object.node.node;
    if (block)
        group.castShadows = block->GetInt(CastShadowsParameter) != 0;
    // A group is visible only if neither its node nor that node's layer is hidden. A node without
    // a layer counts as not hidden by one, and a missing node makes the group invisible.
    group.visible = node && !node->IsNodeHidden() && !(node->GetLayer() && node->GetLayer()->IsHidden());
    const SceneExportSettings& settings = context.exportSettings;
    group.origin = ToOgreVector(WorldTransformOf(object.node, settings).position);
    if (block) {
        // The size is scaled by the same factor as the origin, so the two stay in proportion.
        const float s = settings.scaleFactor;
        const float width = block->GetFloat(WidthParameter) * s;
        const float length = block->GetFloat(LengthParameter) * s;
        const float height = block->GetFloat(HeightParameter) * s;
        // Height is the third component when upAxis is 1 and the second otherwise. At scale 1, a
        // helper 2 wide, 3 long and 5 high gives (2, 3, 5) or (2, 5, 3).
        group.dimensions = settings.upAxisConversion.upAxis == 1 ? Ogre::Vector3(width, length, height)
                                                                 : Ogre::Vector3(width, height, length);
    }
}

}  // namespace

void QuorvelSceneExporterHandler::ExportStaticGeometry(QuorvelSceneDocument& document, ExportableObject& object,
                                                       QuorvelSceneExporterContext& context)
{
    auto* group = new QuorvelSceneDocument_StaticGeometry(&document);
    document.AddStaticGeometry(group);
    LoadGeometryGroup(*group, object, context);
    // The helper itself gives no entity; only its descendants do.
    ExportGeometryEntities(document, object, context, *group);
}

void QuorvelSceneExporterHandler::ExportInstancedGeometry(QuorvelSceneDocument& document, ExportableObject& object,
                                                          QuorvelSceneExporterContext& context)
{
    auto* group = new QuorvelSceneDocument_InstancedGeometry(&document);
    document.AddInstancedGeometry(group);
    LoadGeometryGroup(*group, object, context);
    // OGRE counts the batches after the first.
    IParamBlock2* block = HelperBlock(object);
    // Without a parameter block this is 0, which the test below treats like a single batch.
    const int batchCount = block ? block->GetInt(BatchCountParameter) : 0;
    // A helper set to 5 batches writes 4. For 1 or less the group keeps the count it was made
    // with.
    if (batchCount > 1)
        group->batchCount = batchCount - 1;
    ExportGeometryEntities(document, object, context, *group);
}

// Walks all descendants and puts them flat into one group, so the hierarchy is lost and each
// entity has to carry its world transform.
void QuorvelSceneExporterHandler::ExportGeometryEntities(QuorvelSceneDocument& document, ExportableObject& object,
                                                         QuorvelSceneExporterContext& context,
                                                         QuorvelSceneDocument_GeometryGroup& group)
{
    for (const ExportableObjectPtr& child : object.children) {
        std::vector<MaterialReference> materials;
        // Only meshes are asked for geometry. Other children give null and no entity, but their
        // own children are still visited below.
        GeometryStateBase* geometry = child->type == &MeshObjectType::GetInstance()
                                          ? context.GetOrCreateGeometry(*child, &materials, nullptr, nullptr)
                                          : nullptr;
        if (geometry) {
            auto* entity = new QuorvelSceneDocument_StaticAndInstancedGeometryEntity(&document);
            group.AddItem(entity);
            QuorvelSceneExporterContext::MeshRecord record;
            record.object = child.get();
            record.geometry = geometry;
            // The record keeps a pointer into the entity, so the entity must stay alive and in
            // place as long as the record is in use.
            record.meshFileTarget = &entity->meshFile;
            context.meshes.push_back(record);
            // The names are added in the order in which the geometry gave its materials, since the
            // list itself holds no index for them.
            for (const MaterialReference& material : materials)
                entity->subentityMaterials.push_back(context.GetMaterialName(material));
            // Taken from the world and not made relative to the group's origin.
            const ExportTransform transform = WorldTransformOf(child->node, context.exportSettings);
            entity->position = ToOgreVector(transform.position);
            entity->rotation = ToOgreQuaternion(transform.rotation);
            entity->scale = ToOgreVector(transform.scale);
        }
        // Outside the test above, so meshes below a helper or an empty object are found too.
        ExportGeometryEntities(document, *child, context, group);
    }
}

// Writes each object that hangs on a bone as an attachment of the entity. It relies on
// GetBoneAttachments to leave out dependency nodes and objects that cannot be attached.
void QuorvelSceneExporterHandler::ExportBoneAttachments(QuorvelSceneDocument& document,
                                                        QuorvelSceneDocument_Entity& entity, ExportableObject& object,
                                                        GeometryStateBase& geometry,
                                                        QuorvelSceneExporterContext& context)
{
    std::vector<ExporterContext::BoneAttachedObjects> bones;
    context.GetBoneAttachments(bones, object, geometry);
    const SceneExportSettings& settings = context.exportSettings;
    for (const ExporterContext::BoneAttachedObjects& bone : bones) {
        for (const ExportableObjectPtr& attached : bone.objects) {
            auto* attachment = new QuorvelSceneDocument_BoneAttachment(&document);
            // Made with the first attachment, so an entity with nothing on its bones has no such
            // element at all.
            if (!entity.boneAttachments) {
                entity.boneAttachments.reset(new QuorvelSceneDocument_BoneAttachments(&document));
                entity.boneAttachments->parent = &entity;
            }
            entity.boneAttachments->AddItem(attachment);
            // Only an empty object gives its name to the attachment, which then serves as a named
            // point on the bone.
            if (attached->type == &EmptyObjectType::GetInstance())
                attachment->name = context.GetNodeName(attached->node, false);
            attachment->boneName = bone.bone->node.GetFullName();
            // Relative to the bone, both without their mirrors, as the bone and the attached geometry hold them.
            const Matrix3 transform = attached->GetLocalTransform(settings.evaluationTime).matrix;
            ExportTransform converted = ConvertExportTransform(transform, settings.upAxisConversion, settings.scaleFactor);
            // Cameras and lights need a further turn on top of the axis conversion. It changes the
            // converted rotation in place, so it has to come before the rotation is copied to the
            // attachment.
            if (attached->type == &CameraObjectType::GetInstance())
                settings.upAxisConversion.ConvertCameraOrientation(converted.rotation);
            else if (attached->type == &LightObjectType::GetInstance())
                settings.upAxisConversion.ConvertLightOrientation(converted.rotation);
            attachment->position = ToOgreVector(converted.position);
            attachment->rotation = ToOgreQuaternion(converted.rotation);
            attachment->scale = ToOgreVector(converted.scale);
            // The attachment is passed as the parent and already holds the transform relative to
            // the bone, so the object is written inside it.
            ExportObject(document, DocumentParent{nullptr, attachment}, attached, false, false, context);
        }
    }
}

}  // namespace Quorvel
