#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <OgreVector.h>
#include <wx/string.h>

namespace Quorvel {

class ExporterDocumentSet;
class QuorvelSceneDocument;

// One note of a host note track; the time is in host ticks (4800 per second).
struct DocumentNote {
    int32_t time = 0;
    wxString text;
};

struct DocumentNoteTrack {
    wxString name;
    std::vector<DocumentNote> notes;
};

// The base of every item of the in-memory scene document. The export fills the members, adds the
// items to each other and finally writes the root; every item then writes its own element through
// the export's document set, whose current document and elements decide where it lands.
class QuorvelSceneDocument_Item {
public:
    // The common attribute sets an item writer asks WriteAttributes for.
    enum AttributeSet : unsigned {
        WRITE_NAME = 0x1,
        WRITE_ID = 0x2,
        WRITE_USER_DATA = 0x4,
        USER_DATA_AS_ATTRIBUTES = 0x8,  // modifies WRITE_USER_DATA only
        WRITE_NOTE_TRACKS = 0x10,
        WRITE_QUERY_VISIBILITY_FLAGS = 0x20,
        WRITE_VISIBLE = 0x40,
        WRITE_RENDER_QUEUE = 0x80,
        WRITE_RENDERING_DISTANCE = 0x100,
        WRITE_CUSTOM_PARAMETERS = 0x200,
        WRITE_CAST_SHADOWS = 0x800,
        WRITE_RECEIVE_SHADOWS = 0x1000,
        WRITE_BUFFER_USAGE = 0x2000
    };

    using Items = std::vector<std::unique_ptr<QuorvelSceneDocument_Item>>;

    // The document the item belongs to; null only for the root itself.
    explicit QuorvelSceneDocument_Item(QuorvelSceneDocument* document);
    virtual ~QuorvelSceneDocument_Item();

    QuorvelSceneDocument_Item(const QuorvelSceneDocument_Item&) = delete;
    QuorvelSceneDocument_Item& operator=(const QuorvelSceneDocument_Item&) = delete;

    // The element name under which the item's user data is filed in a separate user data document;
    // an item without one writes no user data at all.
    virtual wxString GetTypeName() const;

    // Takes ownership of the item (null is ignored) and becomes its parent; this base keeps it among
    // the generic children, derived items route some classes to slots of their own.
    virtual void AddItem(QuorvelSceneDocument_Item* item);

    // Writes the attribute sets chosen by the flags on the current scene element.
    virtual void WriteAttributes(ExporterDocumentSet& documentSet, unsigned flags);

    // Writes the item's element; this base only writes the generic children.
    virtual void Write(ExporterDocumentSet& documentSet);

    // The user data, either into the separate user data document being filled or inline.
    void WriteUserData(ExporterDocumentSet& documentSet, bool asAttributes);
    // A "noteTracks" child of the current element, when there are note tracks.
    void WriteNoteTracks(ExporterDocumentSet& documentSet);

    QuorvelSceneDocument* document;
    QuorvelSceneDocument_Item* parent = nullptr;
    wxString name;
    wxString id;
    wxString userDataReference;
    wxString userData;  // usually an XML fragment
    std::vector<DocumentNoteTrack> noteTracks;
    int32_t order = 0;  // sort key; only the environment reads it, to order its skies
    Items children;     // generic children, in the order added

protected:
    // Makes this item the parent of the item and keeps it among the generic children.
    void AddChild(QuorvelSceneDocument_Item* item);
    void WriteChildren(ExporterDocumentSet& documentSet);

    // Stores the item in a single slot of this item, deleting the previous occupant.
    template <typename Slot>
    void FillSlot(std::unique_ptr<Slot>& slot, Slot* item)
    {
        slot.reset(item);
        if (item)
            item->parent = this;
    }

    // Creates the container (belonging to the given document) on first use and hands it the item.
    template <typename Container>
    void AddToContainer(std::unique_ptr<Container>& container, QuorvelSceneDocument_Item* item,
                        QuorvelSceneDocument* containerDocument)
    {
        if (!item)
            return;
        if (!container)
            FillSlot(container, new Container(containerDocument));
        container->AddItem(item);
    }
};

// True when all four components compare equal to 0 (a NaN component is not zero); the export uses
// it to tell an unset plane.
bool IsZeroVector4(const Ogre::Vector4& value);

}  // namespace Quorvel
