/*
 * Copies flag aliases, user data entries and external items from XML into plain lists, creating
 * nothing in OGRE. User data entries and items are also reported to the callback one at a time as
 * they are read. Lists grow in file order and are not cleared or checked for duplicates here, so
 * loading a second element adds to what the first one gave.
 */
#include <SceneLoader/QuorvelScene.h>

#include <SceneLoader/QuorvelSceneCallback.h>
#include <SceneLoader/QuorvelUtilities.h>

#include <tinyxml.h>

namespace Quorvel {

void QuorvelScene::LoadFlagAliases(const TiXmlElement* element, const char* childName, Types::FlagAliases& aliases)
{
    for (const TiXmlElement* child = element->FirstChildElement(childName); child;
         child = child->NextSiblingElement(childName))
    {
        Types::FlagAlias alias;
        alias.name = QuorvelUtilities::GetStringAttribute(child, "name");
        // An alias without the attribute falls back to 0 and is still added.
        alias.bit = QuorvelUtilities::GetUIntAttribute(child, "bit", 0);
        aliases.push_back(alias);
    }
}

void QuorvelScene::LoadExternalUserData(const TiXmlElement* element)
{
    for (const TiXmlElement* child = element->FirstChildElement("userData"); child;
         child = child->NextSiblingElement("userData"))
    {
        Types::ExternalUserData entry;
        entry.type = QuorvelUtilities::GetStringAttribute(child, "type");
        entry.name = QuorvelUtilities::GetStringAttribute(child, "name");
        entry.id = QuorvelUtilities::GetStringAttribute(child, "id");
        entry.userDataReference = QuorvelUtilities::GetStringAttribute(child, "userDataReference");
        entry.userData = QuorvelUtilities::GetElementText(child);
        externalUserData.push_back(entry);
        // The entry is stored first, so the callback gets the one in the list and not the local
        // copy.
        if (callback)
            callback->LoadedExternalUserData(this, externalUserData.back());
    }
}

void QuorvelScene::LoadExternals(const TiXmlElement* element)
{
    // The option stops the storing only: items are still read in full and reported, so a callback
    // can use them without the scene holding them.
    const bool keep = (loadOptions & LOAD_DONT_KEEP_EXTERNAL_ITEMS) == 0;
    for (const TiXmlElement* child = element->FirstChildElement("item"); child; child = child->NextSiblingElement("item"))
    {
        Types::ExternalItem item;
        LoadExternalItem(child, item);
        if (keep)
            externalItems.push_back(item);
    }
}

void QuorvelScene::LoadExternalItem(const TiXmlElement* element, Types::ExternalItem& item)
{
    item.name = QuorvelUtilities::GetStringAttribute(element, "name");
    item.type = QuorvelUtilities::GetStringAttribute(element, "type");
    // Fields whose element is absent keep the defaults of ExternalItem, unknown elements are
    // skipped, and the last of a repeated element wins.
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
    {
        const Ogre::String& name = child->ValueStr();
        if (name == "file")
            item.file = QuorvelUtilities::GetStringAttribute(child, "name");
        else if (name == "position")
            item.position = QuorvelUtilities::LoadXYZ(child);
        else if (name == "rotation")
            item.rotation = QuorvelUtilities::LoadRotation(child);
        else if (name == "scale")
            item.scale = QuorvelUtilities::LoadXYZ(child);
        else if (name == "boundingVolume")
            QuorvelUtilities::LoadBoundingVolume(child, item.boundingVolume);
        else if (name == "userDataReference")
            QuorvelUtilities::LoadId(child, item.userDataReference);
        else if (name == "userData")
            item.userData = QuorvelUtilities::GetElementText(child);
        else if (name == "noteTracks")
            QuorvelUtilities::LoadNoteTracks(child, item.noteTracks);
    }
    // The item is complete here but not yet in externalItems, as LoadExternals adds it after this
    // returns.
    if (callback)
        callback->LoadedExternalItem(this, item);
}

}  // namespace Quorvel
