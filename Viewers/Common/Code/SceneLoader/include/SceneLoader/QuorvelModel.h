#pragma once

#include <SceneLoader/AttachmentTarget.h>
#include <SceneLoader/NodeAnimationParameters.h>
#include <SceneLoader/ObjectExtraData.h>
#include <SceneLoader/ObjectParameters.h>

#include <OgrePrerequisites.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <cstdint>
#include <memory>
#include <vector>

class TiXmlElement;

namespace Quorvel {

class QuorvelModelInstanceCallback;
class QuorvelScene;

namespace Types {

// One node of a model file with everything below it.
struct NodeParameters
{
    // Null unless the node element has an id, a user data reference or user data.
    ObjectExtraDataPtr extraData;
    Ogre::String name;
    // A model placed inside this node.
    Ogre::String modelFile;
    NodeVisibility visibility = NODE_VISIBILITY_DEFAULT;
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    Ogre::Quaternion orientation = Ogre::Quaternion::IDENTITY;
    Ogre::Vector3 scale = Ogre::Vector3::UNIT_SCALE;
    std::vector<NodeParameters> childNodes;
    std::vector<NodeAnimationParameters> animations;
    std::vector<std::unique_ptr<ObjectParameters>> objects;

    // Moved, never copied, because it owns its object records.
    NodeParameters() = default;
    NodeParameters(const NodeParameters&) = delete;
    NodeParameters(NodeParameters&&) noexcept = default;
    NodeParameters& operator=(const NodeParameters&) = delete;
    NodeParameters& operator=(NodeParameters&&) noexcept = default;
};

}  // namespace Types

// A .model file read once into records, from which any number of instances are made in a scene
// manager. The OGRE objects of an instance belong to the scene manager, never to the model.
class QuorvelModel {
public:
    enum InstanceFlags : std::uint32_t {
        INSTANCE_NO_ANIMATION_STATES = 1,
        // Only the node at which instancing starts keeps its transform; the records below set theirs.
        INSTANCE_KEEP_ROOT_TRANSFORM = 2
    };

    QuorvelModel() = default;
    virtual ~QuorvelModel() = default;
    QuorvelModel(const QuorvelModel&) = delete;
    QuorvelModel& operator=(const QuorvelModel&) = delete;

    // Reads the file (through OGRE's resource groups, the named one first). Parse and enumeration
    // failures pass on as OGRE exceptions.
    void Load(const Ogre::String& fileName, const Ogre::String& resourceGroupName);

    // Names every node P + its name, every object P + its name, with P the prefix. Nested models
    // need the scene. Returns the top node of the instance; OGRE's exceptions pass on.
    Ogre::SceneNode* CreateInstance(Ogre::SceneManager* sceneManager, const Ogre::String& namePrefix,
                                    QuorvelModelInstanceCallback* callback, std::uint32_t flags,
                                    Ogre::SceneNode* parentNode, const Ogre::String& defaultResourceGroupName,
                                    Ogre::SceneNode* startNode, QuorvelScene* scene) const;

    const Types::NodeParameters& GetRootNode() const { return rootNode; }

    // Element readers; each returns a new record owned by the caller.
    static std::unique_ptr<Types::EntityParameters> LoadEntity(const TiXmlElement* element);
    static std::unique_ptr<Types::LightParameters> LoadLight(const TiXmlElement* element);
    static std::unique_ptr<Types::CameraParameters> LoadCamera(const TiXmlElement* element);
    static std::unique_ptr<Types::ParticleSystemParameters> LoadParticleSystem(const TiXmlElement* element);
    static std::unique_ptr<Types::BillboardSetParameters> LoadBillboardSet(const TiXmlElement* element);
    static std::unique_ptr<Types::PlaneParameters> LoadPlane(const TiXmlElement* element);
    static void LoadNodeAnimations(const TiXmlElement* element, Types::NodeParameters& node);
    // Any of the six object elements; null for another element name.
    static std::unique_ptr<Types::ObjectParameters> LoadObject(const TiXmlElement* element);

private:
    struct InstanceContext {
        Ogre::SceneManager* sceneManager;
        Ogre::String namePrefix;
        QuorvelModelInstanceCallback* callback;
        Ogre::String defaultResourceGroupName;
        QuorvelScene* scene;
        // The models whose instancing has led here, outermost first.
        std::vector<const QuorvelModel*> models;
    };

    static void LoadNode(const TiXmlElement* element, Types::NodeParameters& node);
    static void LoadLightRange(const TiXmlElement* element, Types::LightParameters& light);
    static void LoadLightAttenuation(const TiXmlElement* element, Types::LightParameters& light);
    static void LoadBillboard(const TiXmlElement* element, Types::Billboard& billboard);
    static void LoadBoneAttachments(const TiXmlElement* element, Types::EntityParameters& entity);
    static void LoadBoneAttachment(const TiXmlElement* element, Types::BoneAttachment& attachment);
    static void LoadNodeAnimation(const TiXmlElement* element, Types::NodeAnimationParameters& animation);
    static void LoadNodeAnimationKeyFrame(const TiXmlElement* element, Types::NodeAnimationKeyFrame& keyFrame);

    Ogre::SceneNode* CreateNode(const InstanceContext& context, std::uint32_t flags,
                                const Types::NodeParameters& record, Ogre::SceneNode* parentNode,
                                Ogre::SceneNode* node) const;
    void CreateNodeAnimations(const InstanceContext& context, std::uint32_t flags,
                              const Types::NodeParameters& record, Ogre::SceneNode* node) const;

    // Object creators (QuorvelModelObjects.cpp).
    void CreateMovableObject(const InstanceContext& context, const Types::ObjectParameters& record,
                             const Types::AttachmentTarget& target) const;
    void CreateEntity(const InstanceContext& context, const Ogre::String& name,
                      const Types::EntityParameters& record, const Types::AttachmentTarget& target,
                      Types::ObjectExtraDataPtr extraData) const;
    void CreateLight(const InstanceContext& context, const Ogre::String& name, const Types::LightParameters& record,
                     const Types::AttachmentTarget& target, Types::ObjectExtraDataPtr extraData) const;
    void CreateCamera(const InstanceContext& context, const Ogre::String& name,
                      const Types::CameraParameters& record, const Types::AttachmentTarget& target,
                      Types::ObjectExtraDataPtr extraData) const;
    void CreateParticleSystem(const InstanceContext& context, const Ogre::String& name,
                              const Types::ParticleSystemParameters& record, const Types::AttachmentTarget& target,
                              Types::ObjectExtraDataPtr extraData) const;
    void CreateBillboardSet(const InstanceContext& context, const Ogre::String& name,
                            const Types::BillboardSetParameters& record, const Types::AttachmentTarget& target,
                            Types::ObjectExtraDataPtr extraData) const;
    void CreatePlane(const InstanceContext& context, const Ogre::String& name, const Types::PlaneParameters& record,
                     const Types::AttachmentTarget& target, Types::ObjectExtraDataPtr extraData) const;
    // The end every creator shares: extra data, attachment, extra data report.
    void PlaceObject(const InstanceContext& context, Ogre::MovableObject* object,
                     const Types::AttachmentTarget& target, Types::ObjectExtraDataPtr extraData) const;
    static void HandleObjectExtraData(QuorvelModelInstanceCallback* callback, Types::ObjectExtraDataPtr extraData);

    Types::NodeParameters rootNode;
};

}  // namespace Quorvel
