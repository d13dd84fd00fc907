#include "OgreMeshCreator/ScopedOgreMaterial.h"

#include "foundation/LogScope.h"

#include <OgreMaterialManager.h>
#include <OgreMaterialSerializer.h>
#include <OgreResourceGroupManager.h>

namespace Quorvel {

const char* const ScopedOgreMaterial::GroupName = "__MaterialExporterHandler";

ScopedOgreMaterial::ScopedOgreMaterial(const wxString& name)
    : m_name(name), m_groupName(GroupName), m_ownsGroup(true)
{
    const std::string groupName = m_groupName.utf8_string();
    // Outside the global pool, so that a material of the same name elsewhere (a converted mesh's, say)
    // does not stop this one from being made.
    Ogre::ResourceGroupManager::getSingleton().createResourceGroup(groupName, false);
    try
    {
        m_material = Ogre::MaterialManager::getSingleton().create(m_name.utf8_string(), groupName);
    }
    catch (...)
    {
        // A group left behind would make every later material fail to be created.
        Ogre::ResourceGroupManager::getSingleton().destroyResourceGroup(groupName);
        throw;
    }
}

ScopedOgreMaterial::~ScopedOgreMaterial()
{
    const std::string groupName = m_groupName.utf8_string();
    m_material.reset();
    // Names are unique only within a group.
    Ogre::MaterialManager::getSingleton().remove(m_name.utf8_string(), groupName);
    if (m_ownsGroup)
        Ogre::ResourceGroupManager::getSingleton().destroyResourceGroup(groupName);
}

void ScopedOgreMaterial::Write(std::ostream& stream) const
{
    LogScope scope("ScopedOgreMaterial::Write()");
    Ogre::MaterialSerializer serializer;
    serializer.queueForExport(m_material, false, false);
    stream << serializer.getQueuedAsString();
}

}  // namespace Quorvel
