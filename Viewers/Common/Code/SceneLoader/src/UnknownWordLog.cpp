#include "SceneLoader/UnknownWordLog.h"

#include <OgreLogManager.h>

#include <tinyxml.h>

namespace Quorvel {

void UnknownWordLog::ReportAttribute(const TiXmlElement* element, const TiXmlAttribute* attribute)
{
    Report(element, "attribute", attribute->Name());
}

void UnknownWordLog::ReportChild(const TiXmlElement* element, const TiXmlElement* child)
{
    Report(element, "child element", child->Value());
}

void UnknownWordLog::Report(const TiXmlElement* element, const Ogre::String& what, const char* word)
{
    // Unknown words are rare, so only they build a text.
    const Ogre::String elementName = element->ValueStr();
    if (!reported.insert(elementName + '\n' + what + '\n' + word).second)
        return;
    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
        log->logMessage("Scene line " + std::to_string(element->Row()) + ": the " + what + " \"" + word +
                        "\" of <" + elementName + "> is not read by the scene loader");
}

}  // namespace Quorvel
