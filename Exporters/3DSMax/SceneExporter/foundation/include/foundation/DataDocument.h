#pragma once

#include <OgreSharedPtr.h>
#include <wx/string.h>

#include <vector>

namespace Quorvel {

class DataElement;

// An output document in which elements are found, or created when missing, by a path of element
// names such as "settings/window". Nothing here reads files: documents are built and saved.
class DataDocument
{
public:
    virtual ~DataDocument();

    // Splits the path at "/" (each piece trimmed, empty pieces kept) and resolves the names.
    Ogre::SharedPtr<DataElement> GetElement(const wxString& path);

    // The element reached by following the names from the top, each found by its exact name or
    // appended when missing; a wrapper holding no element when there is nothing to resolve.
    virtual Ogre::SharedPtr<DataElement> GetElement(const std::vector<wxString>& names) = 0;

    // Writes the document to the file; false, with the reason given when asked for, when it could not
    // be written.
    virtual bool Save(const wxString& fileName, wxString* reason = nullptr);

    // True while nothing has been written into the document.
    virtual bool IsEmpty() = 0;

    // A new empty document of the same kind, owned by the caller.
    virtual DataDocument* CreateDocument() = 0;
};

}  // namespace Quorvel
