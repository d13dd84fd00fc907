#include <SceneLoader/QuorvelScene.h>

#include <SceneLoader/QuorvelUtilities.h>

#include <OgreEntity.h>
#include <OgreStaticGeometry.h>

#include <tinyxml.h>

namespace Quorvel {

// Instanced geometry first, then static: with a group name used by both, the static one is refused.
// Every container element is built, so none of what a file holds is dropped.
void QuorvelScene::LoadGeometries(const TiXmlElement* rootElement)
{
    for (const TiXmlElement* child = rootElement->FirstChildElement("instancedGeometries"); child;
         child = child->NextSiblingElement("instancedGeometries"))
        LoadGeometries(child, "instancedGeometry", "__instancedGeometryEntity");
    for (const TiXmlElement* child = rootElement->FirstChildElement("staticGeometries"); child;
         child = child->NextSiblingElement("staticGeometries"))
        LoadGeometries(child, "staticGeometry", "__staticGeometryEntity");
}

void QuorvelScene::LoadGeometries(const TiXmlElement* element, const char* childName, const char* entityName)
{
    for (const TiXmlElement* child = element->FirstChildElement(childName); child;
         child = child->NextSiblingElement(childName))
    {
        CreateStaticGeometry(child, entityName);
    }
}

// Instanced geometry is baked as static geometry too: it looks the same, without per-instance motion,
// so its batch count is read but makes no batch instances.
void QuorvelScene::CreateStaticGeometry(const TiXmlElement* element, const char* entityName)
{
    const Ogre::Real defaultRegionSize = 1000000;
    Ogre::Vector3 origin = Ogre::Vector3::ZERO;
    Ogre::Vector3 dimensions(defaultRegionSize, defaultRegionSize, defaultRegionSize);
    const TiXmlElement* entities = nullptr;
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
    {
        const Ogre::String& name = child->ValueStr();
        if (name == "origin")
            origin = QuorvelUtilities::LoadXYZ(child);
        else if (name == "dimensions")
            dimensions = QuorvelUtilities::LoadXYZ(child);
        else if (name == "entities")
            entities = child;
    }
    // OGRE places nothing in a region without size and fails the whole load, and the exporter
    // writes zero for a group whose size it was not given: such an axis keeps the default size.
    for (size_t axis = 0; axis < 3; ++axis)
        if (!(dimensions[axis] > 0))
            dimensions[axis] = defaultRegionSize;
    Ogre::StaticGeometry* geometry =
        sceneManager->createStaticGeometry(QuorvelUtilities::GetStringAttribute(element, "name"));
    geometry->setCastShadows(QuorvelUtilities::GetBoolAttribute(element, "castShadows", true));
    const Ogre::String visible = QuorvelUtilities::GetStringAttribute(element, "visible");
    if (!visible.empty())
        geometry->setVisible(QuorvelUtilities::ParseBool(visible));
    geometry->setOrigin(origin);
    geometry->setRegionDimensions(dimensions);
    const Ogre::String renderQueue = QuorvelUtilities::GetStringAttribute(element, "renderQueue");
    if (!renderQueue.empty())
        geometry->setRenderQueueGroup(QuorvelUtilities::ParseRenderQueue(renderQueue));
    geometry->setRenderingDistance(QuorvelUtilities::GetRealAttribute(element, "renderingDistance", 0));
    if (entities != nullptr)
    {
        for (const TiXmlElement* entity = entities->FirstChildElement("entity"); entity;
             entity = entity->NextSiblingElement("entity"))
        {
            AddGeometryEntity(entity, geometry, entityName);
        }
    }
    geometry->build();
}

void QuorvelScene::AddGeometryEntity(const TiXmlElement* element, Ogre::StaticGeometry* geometry,
                                     const char* entityName)
{
    const Ogre::String meshFile = QuorvelUtilities::GetStringAttribute(element, "meshFile");
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    Ogre::Quaternion rotation = Ogre::Quaternion::IDENTITY;
    Ogre::Vector3 scale = Ogre::Vector3::UNIT_SCALE;
    std::vector<Ogre::String> materials;
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
    {
        const Ogre::String& name = child->ValueStr();
        if (name == "position")
            position = QuorvelUtilities::LoadXYZ(child);
        else if (name == "rotation")
            rotation = QuorvelUtilities::LoadRotation(child);
        else if (name == "scale")
            scale = QuorvelUtilities::LoadXYZ(child);
        else if (name == "subentities")
            QuorvelUtilities::LoadSubentities(child, materials);
    }
    if (meshFile.empty())
        return;
    Ogre::Entity* entity = QuorvelUtilities::CreateEntity(sceneManager, entityName, meshFile, materials);
    geometry->addEntity(entity, position, rotation, scale);
    sceneManager->destroyEntity(entity);
}

}  // namespace Quorvel
