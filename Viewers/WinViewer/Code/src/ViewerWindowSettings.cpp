/*
 * Keeps the main window's position, size and layout in an XML file in the settings folder. One
 * shared instance reads the file on first access, and Save writes the same fields back. A file
 * that cannot be read leaves the fields as they were.
 */
#include "WinViewer/ViewerWindowSettings.h"

#include "Files/XmlFile.h"
#include "SceneLoader/QuorvelUtilities.h"
#include "ViewerFoundation/ProgramFolders.h"

#include <OgreLogManager.h>
#include <tinyxml.h>

#include <cstdlib>
#include <string>

namespace Quorvel {

namespace {

std::string ToUtf8(const wxString& text)
{
    return text.ToStdString(wxConvUTF8);
}

// A missing attribute and text that does not start with a number both give 0.
int IntAttribute(const TiXmlElement* element, const char* name)
{
    const char* value = element->Attribute(name);
    return value != nullptr ? std::atoi(value) : 0;
}

}  // namespace

ViewerWindowSettings& ViewerWindowSettings::GetInstance()
{
    static ViewerWindowSettings instance;
    instance.Load();
    return instance;
}

wxString ViewerWindowSettings::GetFileName()
{
    return wxString::FromUTF8(ProgramFolders::SettingsFolder() + FileBaseName);
}

void ViewerWindowSettings::Load()
{
    // The file name doubles as the mark that loading was tried. It is set before the read, so a
    // missing file is not tried again and later calls do not overwrite fields changed since.
    if (!fileName.empty())
        return;
    fileName = GetFileName();

    TiXmlDocument document;
    XmlReadFault fault;
    if (!ReadXmlFile(ToUtf8(fileName), document, fault))
        return;
    const TiXmlElement* root = document.FirstChildElement();
    if (root == nullptr)
        return;
    for (const TiXmlElement* child = QuorvelUtilities::GetChildElement(root, nullptr); child != nullptr;
         child = QuorvelUtilities::GetChildElement(root, child)) {
        const std::string name = child->Value();
        if (name == "mainWindow") {
            x = IntAttribute(child, "x");
            y = IntAttribute(child, "y");
            width = IntAttribute(child, "width");
            height = IntAttribute(child, "height");
        } else if (name == "layout") {
            const TiXmlNode* text = child->FirstChild();
            // Only a first child that is text, CDATA included, gives a layout; anything else
            // clears it.
            layout = text != nullptr && text->ToText() != nullptr ? wxString::FromUTF8(text->Value()) : wxString();
        }
    }
}

bool ViewerWindowSettings::Save()
{
    if (fileName.empty())
        fileName = GetFileName();

    TiXmlDocument document;
    auto* root = new TiXmlElement("settings");
    // Linking hands the element to its parent, which deletes it, so nothing made with new here is
    // deleted by hand.
    document.LinkEndChild(root);
    // A size that is not positive is left out of the file. The position is not tested, as a window
    // on a screen to the left can have a negative x.
    if (width > 0 && height > 0) {
        auto* mainWindow = new TiXmlElement("mainWindow");
        mainWindow->SetAttribute("x", x);
        mainWindow->SetAttribute("y", y);
        mainWindow->SetAttribute("width", width);
        mainWindow->SetAttribute("height", height);
        root->LinkEndChild(mainWindow);
    }
    if (!layout.empty()) {
        auto* layoutElement = new TiXmlElement("layout");
        auto* text = new TiXmlText(ToUtf8(layout));
        // CDATA lets the layout string hold characters such as < and & without escaping.
        text->SetCDATA(true);
        layoutElement->LinkEndChild(text);
        root->LinkEndChild(layoutElement);
    }

    if (SaveXmlFile(document, ToUtf8(fileName)))
        return true;
    if (Ogre::LogManager* logs = Ogre::LogManager::getSingletonPtr())
        logs->logMessage("The window layout could not be saved to " + ToUtf8(fileName) + "; the earlier file is kept");
    return false;
}

}  // namespace Quorvel
