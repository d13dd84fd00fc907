/*
 * Turns loaded scene data into live OGRE objects and settings: a fallback directional light,
 * entities with a material per sub-entity, custom shader parameters, node visibility and a node's
 * initial state. Everything goes through the scene manager, node or renderable that the caller
 * passes in, and these pointers are used without a null check. Nothing is remembered between calls
 * except a few function-local constants, so the light's fixed name in the scene manager is what
 * tells a second call that the light already exists.
 */
#include <SceneLoader/QuorvelUtilities.h>

#include <OgreEntity.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

#include <algorithm>

namespace Quorvel {

const Ogre::String& QuorvelUtilities::GetDefaultLightName()
{
    static const Ogre::String name = "__defaultDirectionalLight";
    return name;
}

bool QuorvelUtilities::CreateDefaultLight(Ogre::SceneManager* sceneManager, UpAxis upAxis)
{
    const Ogre::String& name = GetDefaultLightName();
    // Light names are unique within a scene manager, so a repeated call stops here with false and
    // leaves the ambient colour alone too.
    if (sceneManager->hasLight(name))
    {
        return false;
    }
    Ogre::Light* light = sceneManager->createLight(name);
    light->setType(Ogre::Light::LT_DIRECTIONAL);
    light->setDiffuseColour(Ogre::ColourValue(0.9f, 0.9f, 0.9f, 1));
    light->setSpecularColour(Ogre::ColourValue(0.2f, 0.2f, 0.2f, 1));

    // OGRE 1.12 places lights through their node, so the light gets one of its own below the root.
    const Ogre::Vector3 up = upAxis == UP_AXIS_Y ? Ogre::Vector3::UNIT_Y : Ogre::Vector3::UNIT_Z;
    // With Y up this is (-1, 1, 0), and the light shines along (1, -1, 0), 45 degrees downwards.
    // With Z up it is (-1, 0, 1), shining along (1, 0, -1).
    const Ogre::Vector3 position = up + Ogre::Vector3(-1, 0, 0);
    Ogre::SceneNode* node = sceneManager->getRootSceneNode()->createChildSceneNode(position);
    // Lights on a node shine along its local negative Z, so that is the axis turned towards the
    // origin.
    node->setDirection(-position, Ogre::Node::TS_PARENT, Ogre::Vector3::NEGATIVE_UNIT_Z);
    node->attachObject(light);

    const Ogre::ColourValue ambient = sceneManager->getAmbientLight();
    // Exactly black or exactly white ambient light is replaced by a grey; another colour counts as
    // chosen by the scene and stays.
    if (ambient == Ogre::ColourValue::Black)
    {
        sceneManager->setAmbientLight(Ogre::ColourValue(0.2f, 0.2f, 0.2f, 1));
    }
    else if (ambient == Ogre::ColourValue::White)
    {
        sceneManager->setAmbientLight(Ogre::ColourValue(0.7f, 0.7f, 0.7f, 1));
    }
    return true;
}

Ogre::Entity* QuorvelUtilities::CreateEntity(Ogre::SceneManager* sceneManager, const Ogre::String& name,
                                             const Ogre::String& meshName, const std::vector<Ogre::String>& materials)
{
    const Ogre::String& group = Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME;
    Ogre::Entity* entity = sceneManager->createEntity(name, meshName, group);
    // Surplus entries on either side are ignored: three materials for a mesh with two sub-entities
    // set two, and one material for two leaves the second as the mesh has it.
    const size_t count = std::min(materials.size(), static_cast<size_t>(entity->getNumSubEntities()));
    for (size_t i = 0; i < count; ++i)
    {
        // An empty name means the mesh's own material stays, as the sub-entity records say.
        if (!materials[i].empty())
        {
            entity->getSubEntity(static_cast<unsigned>(i))->setMaterialName(materials[i], group);
        }
    }
    return entity;
}

void QuorvelUtilities::SetCustomParameters(Ogre::Renderable* renderable, const Types::CustomParameters& parameters)
{
    for (const Types::CustomParameter& parameter : parameters)
    {
        // A later parameter with the same index replaces the earlier one.
        renderable->setCustomParameter(parameter.index, parameter.value);
    }
}

void QuorvelUtilities::SetCustomParameters(Ogre::Entity* entity, const Types::CustomParameters& parameters)
{
    for (unsigned i = 0; i < entity->getNumSubEntities(); ++i)
    {
        SetCustomParameters(entity->getSubEntity(i), parameters);
    }
}

void QuorvelUtilities::SetNodeVisibility(Ogre::SceneNode* node, Types::NodeVisibility visibility)
{
    // The second argument of setVisible is the cascade flag: the TREE values reach the child nodes
    // as well, the plain ones stop at objects attached to this node.
    switch (visibility)
    {
    case Types::NODE_VISIBLE:
        node->setVisible(true, false);
        break;
    case Types::NODE_HIDDEN:
        node->setVisible(false, false);
        break;
    case Types::NODE_TREE_VISIBLE:
        node->setVisible(true, true);
        break;
    case Types::NODE_TREE_HIDDEN:
        node->setVisible(false, true);
        break;
    // Other values, such as a default visibility, leave the node as it is.
    default:
        break;
    }
}

void QuorvelUtilities::SetInitialStateToIdentity(Ogre::SceneNode* node)
{
    const Ogre::Vector3 position = node->getPosition();
    const Ogre::Quaternion orientation = node->getOrientation();
    const Ogre::Vector3 scale = node->getScale();
    // setInitialState records the transform the node has at that moment, so the node is put at
    // identity first and gets its real transform back afterwards. A later reset to the initial
    // state therefore gives identity, not the loaded position.
    node->setPosition(Ogre::Vector3::ZERO);
    node->setOrientation(Ogre::Quaternion::IDENTITY);
    node->setScale(Ogre::Vector3::UNIT_SCALE);
    node->setInitialState();
    node->setPosition(position);
    node->setOrientation(orientation);
    node->setScale(scale);
}

const Ogre::Quaternion& QuorvelUtilities::GetUpAxisRotation(UpAxis upAxis)
{
    // The second rotation is 90 degrees about X, with cosine and sine of 45 degrees as w and x,
    // and it carries +Y onto +Z.
    static const Ogre::Quaternion identity = Ogre::Quaternion::IDENTITY;
    // The literal the format has always used, not the exact square root of one half.
    static const Ogre::Quaternion quarterTurnAboutX(0.707107f, 0.707107f, 0, 0);
    return upAxis == UP_AXIS_Z ? quarterTurnAboutX : identity;
}

Ogre::String QuorvelUtilities::GetMovablePlaneName(const Ogre::String& planeName)
{
    return planeName + "_movable";
}

}  // namespace Quorvel
