#pragma once

#include <OgreSharedPtr.h>
#include <wx/string.h>

namespace Quorvel {

class DataElement;
class ExporterDocumentSet;

// The element an item writer is filling: created under the current element (or as the root of an
// empty current document), current for the scope's lifetime, popped at its end. When the document
// set has nowhere to put it, the scope holds an element that ignores everything, so a writer never
// writes through a null pointer.
class SceneElementScope {
public:
    SceneElementScope(ExporterDocumentSet& documentSet, const wxString& name);
    ~SceneElementScope();

    SceneElementScope(const SceneElementScope&) = delete;
    SceneElementScope& operator=(const SceneElementScope&) = delete;

    DataElement* operator->() const { return m_element.get(); }
    DataElement& operator*() const { return *m_element; }

private:
    ExporterDocumentSet& m_documentSet;
    Ogre::SharedPtr<DataElement> m_element;
};

// While alive, the root element "userData" of the named user data document (found or created) is
// where user data entries go; nothing happens when the set holds no document of that name.
class UserDataDocumentScope {
public:
    UserDataDocumentScope(ExporterDocumentSet& documentSet, const wxString& documentName);
    ~UserDataDocumentScope();

    UserDataDocumentScope(const UserDataDocumentScope&) = delete;
    UserDataDocumentScope& operator=(const UserDataDocumentScope&) = delete;

private:
    ExporterDocumentSet& m_documentSet;
    bool m_pushed = false;
};

}  // namespace Quorvel
