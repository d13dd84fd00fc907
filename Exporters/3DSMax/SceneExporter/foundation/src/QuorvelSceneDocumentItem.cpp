/*
 * Holds the shared behaviour of scene items: a tree in which each parent owns its children, and
 * the writing of name, id, user data and note tracks. Write walks the tree through WriteChildren,
 * while WriteAttributes picks what to emit by flags and works on whichever element is current in
 * the document set. A caller must therefore have its own element open before calling
 * WriteAttributes. User data goes to the separate user data document when one is current, and
 * otherwise inline into the scene.
 */
#include "foundation/QuorvelSceneDocumentItem.h"

#include <tinyxml.h>

#include "foundation/ExporterDocumentSet.h"
#include "foundation/DataElement.h"
#include "foundation/StringConstants.h"

namespace Quorvel {

namespace {

// Note times are held in 3ds Max ticks, so a note at 2400 is written as 0.5 seconds.
const float TICKS_PER_SECOND = 4800.0f;

void SetIfNotEmpty(DataElement& element, const char* attribute, const wxString& value)
{
    if (!value.empty())
        element.SetAttribute(attribute, value);
}

// True when the text is one XML element and nothing else but a declaration: only then does a copy
// of that element carry all of the text. Anything more (siblings, comments, text) is kept as text.
bool IsSingleXmlElement(const wxString& text)
{
    TiXmlDocument parsed;
    // Parse returns a pointer into this buffer, so the buffer has to live until rest has been
    // tested.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // TinyXML stops without an error at text after the last element and returns where it stopped.
    const char* rest = parsed.Parse(utf8.data());
    if (parsed.Error() || (rest != nullptr && *rest != '\0'))
        return false;
    // Two siblings count 2 and a lone declaration counts 0, so both fail the test at the end. A
    // comment or any other node that is neither element nor declaration fails at once.
    int elements = 0;
    for (const TiXmlNode* node = parsed.FirstChild(); node; node = node->NextSibling()) {
        if (node->ToElement())
            ++elements;
        else if (!node->ToDeclaration())
            return false;
    }
    return elements == 1;
}

}  // namespace

QuorvelSceneDocument_Item::QuorvelSceneDocument_Item(QuorvelSceneDocument* document) : document(document) {}

// Frees the children from first to last while the container itself still exists.
QuorvelSceneDocument_Item::~QuorvelSceneDocument_Item()
{
    for (auto& child : children)
        child.reset();
}

// The empty default makes WriteUserData return early, so a type that wants its user data written
// has to override this.
wxString QuorvelSceneDocument_Item::GetTypeName() const
{
    return wxString();
}

void QuorvelSceneDocument_Item::AddItem(QuorvelSceneDocument_Item* item)
{
    AddChild(item);
}

// Takes ownership of the item and links it back to this parent; it is freed together with the
// other children. Null is ignored, so callers may pass on an item without testing it.
void QuorvelSceneDocument_Item::AddChild(QuorvelSceneDocument_Item* item)
{
    if (!item)
        return;
    item->parent = this;
    children.emplace_back(item);
}

void QuorvelSceneDocument_Item::WriteAttributes(ExporterDocumentSet& documentSet, unsigned flags)
{
    // Without a current scene element the name and id are skipped, but user data is still tried
    // below because it may go to the user data document instead.
    if (auto element = documentSet.GetCurrentElement(ExporterDocumentSet::SCENE_ELEMENTS)) {
        if (flags & WRITE_NAME)
            SetIfNotEmpty(*element, SceneVocabulary::Name, name);
        if (flags & WRITE_ID)
            SetIfNotEmpty(*element, SceneVocabulary::Id, id);
    }
    if (flags & WRITE_USER_DATA)
        WriteUserData(documentSet, (flags & USER_DATA_AS_ATTRIBUTES) != 0);
    if (flags & WRITE_NOTE_TRACKS)
        WriteNoteTracks(documentSet);
}

void QuorvelSceneDocument_Item::Write(ExporterDocumentSet& documentSet)
{
    WriteChildren(documentSet);
}

void QuorvelSceneDocument_Item::WriteChildren(ExporterDocumentSet& documentSet)
{
    for (auto& child : children)
        child->Write(documentSet);
}

// Chooses one of two places for the user data. With a user data document current, the text goes
// there and the scene gets at most a reference by id; otherwise the text is put inline. Empty text
// or an empty type name writes nothing at all.
void QuorvelSceneDocument_Item::WriteUserData(ExporterDocumentSet& documentSet, bool asAttributes)
{
    const wxString typeName = GetTypeName();
    if (userData.empty() || typeName.empty())
        return;
    auto sceneElement = documentSet.GetCurrentElement(ExporterDocumentSet::SCENE_ELEMENTS);

    if (auto userDataElement = documentSet.GetCurrentElement(ExporterDocumentSet::USER_DATA_ELEMENTS)) {
        Ogre::SharedPtr<DataElement> entry;
        // A single element is copied as it stands. Any other text, or an element for which AddXml
        // returns nothing, is wrapped in an element named after the type and kept as CDATA.
        if (IsSingleXmlElement(userData))
            entry = userDataElement->AddXml(userData);
        if (!entry) {
            entry = userDataElement->AddElement(typeName);
            entry->AddCData(userData);
        }
        // The entry stands apart from the scene element, so name, id and reference are repeated on
        // it to tie the two together.
        SetIfNotEmpty(*entry, SceneVocabulary::HiddenName, name);
        SetIfNotEmpty(*entry, SceneVocabulary::HiddenId, id);
        SetIfNotEmpty(*entry, SceneVocabulary::HiddenUserDataReference, userDataReference);
        if (sceneElement && !userDataReference.empty())
            sceneElement->AddElement(SceneVocabulary::UserDataReference)->SetAttribute(SceneVocabulary::Id, userDataReference);
        return;
    }

    if (!sceneElement)
        return;
    // In attribute form the reference is put on the user data element further down, so no separate
    // reference element is added here.
    if (!asAttributes && !userDataReference.empty())
        sceneElement->AddElement(SceneVocabulary::UserDataReference)->SetAttribute(SceneVocabulary::Id, userDataReference);
    auto inlineData = sceneElement->AddElement(SceneVocabulary::UserData);
    inlineData->AddCData(userData);
    // ExternalUserData asks for this form because it writes no other attributes: its name, id and
    // type would otherwise be lost.
    if (asAttributes) {
        SetIfNotEmpty(*inlineData, SceneVocabulary::Name, name);
        SetIfNotEmpty(*inlineData, SceneVocabulary::Id, id);
        SetIfNotEmpty(*inlineData, SceneVocabulary::UserDataReference, userDataReference);
        inlineData->SetAttribute(SceneVocabulary::Type, typeName);
    }
}

void QuorvelSceneDocument_Item::WriteNoteTracks(ExporterDocumentSet& documentSet)
{
    if (noteTracks.empty())
        return;
    auto tracksElement = documentSet.CreateElement(SceneVocabulary::NoteTracks);
    if (!tracksElement)
        return;
    for (size_t trackIndex = 0; trackIndex < noteTracks.size(); ++trackIndex) {
        const DocumentNoteTrack& track = noteTracks[trackIndex];
        auto trackElement = tracksElement->AddElement(SceneVocabulary::NoteTrack);
        // An unnamed track takes its zero-based position among all tracks: a third track without a
        // name is called "2".
        trackElement->SetAttribute(SceneVocabulary::Name, track.name.empty() ? wxString() << trackIndex : track.name);
        for (const DocumentNote& note : track.notes) {
            auto noteElement = trackElement->AddElement(SceneVocabulary::Note);
            noteElement->SetAttribute(SceneVocabulary::Time, static_cast<float>(note.time) / TICKS_PER_SECOND, 6);
            noteElement->AddCData(note.text);
        }
    }
}

// Compares exactly, without a tolerance: -0 counts as zero, while 0.000001 does not. The render
// texture writer uses it to leave out an unset plane.
bool IsZeroVector4(const Ogre::Vector4& value)
{
    return value.x == 0 && value.y == 0 && value.z == 0 && value.w == 0;
}

}  // namespace Quorvel
