/*
 * Writes scene-wide lists: resource locations, named bit flags and external user data. Lists of
 * locations or flags that are empty leave no element behind. The two flag lists share one Write
 * and supply just their element names through virtual methods. External user data relies on the
 * base item's WriteUserData, which decides between a separate document and the scene itself.
 */
#include "foundation/QuorvelSceneDocumentSceneItems.h"

#include "foundation/ExporterDocumentSet.h"
#include "foundation/DataElement.h"
#include "foundation/QuorvelSceneDocument.h"
#include "foundation/SceneElementScope.h"
#include "foundation/StringConstants.h"

#include <SceneWords/SceneWordTables.h>

namespace Quorvel {

void QuorvelSceneDocument_ResourceLocations::Write(ExporterDocumentSet& documentSet)
{
    // Returning before the scope opens is what keeps an empty element out of the file.
    if (locations.empty())
        return;
    SceneElementScope element(documentSet, SceneVocabulary::ResourceLocations);
    for (const Location& location : locations) {
        auto child = element->AddElement(SceneVocabulary::ResourceLocation);
        child->SetAttribute(SceneVocabulary::Type, location.type == ZIP_ARCHIVE ? "Zip" : "FileSystem");
        child->SetAttribute(SceneVocabulary::Name, MakeLocationPath(location));
        child->SetAttribute(SceneVocabulary::Recursive, location.recursive);
    }
    WriteChildren(documentSet);
}

// Turns a location into a path with forward slashes, and ends a named folder with a separator. The
// folder "textures\wood" becomes "textures/wood/", while the archive "packs\a.zip" becomes
// "packs/a.zip" with nothing added.
wxString QuorvelSceneDocument_ResourceLocations::MakeLocationPath(const Location& location)
{
    wxString path = location.name;
    if (location.type == FOLDER) {
        // An empty path is the scene's own folder; "/" would name the file system root.
        if (path.empty()) {
            path = SceneWords::SCENE_FOLDER_LOCATION;
        } else if (path.Last() != '\\' && path.Last() != '/') {
            // Appends the kind of separator the path already uses, or "/" when it has none, as in
            // "media". The replacement below turns backslashes into "/" in either case.
            size_t separator = path.find_first_of("\\/");
            path += separator == wxString::npos ? wxUniChar('/') : path[separator];
        }
    }
    path.Replace("\\", "/");
    return path;
}

// The virtual name methods are the only part that differs between visibility and query flags.
void QuorvelSceneDocument_NamedBitFlags::Write(ExporterDocumentSet& documentSet)
{
    if (flags.empty())
        return;
    SceneElementScope element(documentSet, GetElementName());
    for (const Flag& flag : flags) {
        auto child = element->AddElement(GetFlagElementName());
        child->SetAttribute(SceneVocabulary::Name, flag.name);
        child->SetAttribute(SceneVocabulary::Bit, static_cast<int>(flag.bit));
    }
    WriteChildren(documentSet);
}

wxString QuorvelSceneDocument_SceneVisibilityFlags::GetElementName() const
{
    return SceneVocabulary::VisibilityFlags;
}

wxString QuorvelSceneDocument_SceneVisibilityFlags::GetFlagElementName() const
{
    return SceneVocabulary::VisibilityFlag;
}

wxString QuorvelSceneDocument_SceneQueryFlags::GetElementName() const
{
    return SceneVocabulary::QueryFlags;
}

wxString QuorvelSceneDocument_SceneQueryFlags::GetFlagElementName() const
{
    return SceneVocabulary::QueryFlag;
}

// The type comes from the item's data, so an item with an empty type is skipped by WriteUserData.
wxString QuorvelSceneDocument_ExternalUserData::GetTypeName() const
{
    return type;
}

void QuorvelSceneDocument_ExternalUserData::Write(ExporterDocumentSet& documentSet)
{
    // With a separate user data document in use, each item gets one named by that document's name
    // plus its own; otherwise the scope receives an empty name.
    const bool separate = document && !document->userDataDocumentName.empty();
    // Has to stay alive during the call below, which looks up the current user data element to
    // decide where the text goes.
    UserDataDocumentScope ownDocument(documentSet, separate ? document->userDataDocumentName + name : wxString());
    WriteUserData(documentSet, true);
}

// Keeps its element current while the children write, so data that goes inline ends up inside it.
void QuorvelSceneDocument_ExternalUserDatas::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, SceneVocabulary::ExternalUserData);
    WriteChildren(documentSet);
}

}  // namespace Quorvel
