/*
 * Supplies default behaviour for documents: a path becomes a list of names for the lookup, and
 * saving is refused.
 */
#include "foundation/DataDocument.h"

#include "foundation/DataElement.h"
#include "foundation/TextConversions.h"

namespace Quorvel {

DataDocument::~DataDocument() = default;

Ogre::SharedPtr<DataElement> DataDocument::GetElement(const wxString& path)
{
    std::vector<wxString> names;
    // Empty names are kept: "a//b" gives "a", "" and "b".
    SplitString(names, path, "/", SPLIT_TRIM);
    return GetElement(names);
}

bool DataDocument::Save(const wxString&, wxString* reason)
{
    if (reason)
        *reason = "this kind of document cannot be saved";
    return false;
}

}  // namespace Quorvel
