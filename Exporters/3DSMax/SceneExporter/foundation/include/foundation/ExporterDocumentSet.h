#pragma once

#include <list>
#include <map>
#include <vector>

#include <OgreSharedPtr.h>
#include <wx/string.h>

namespace Quorvel {

class DataDocument;
class DataElement;

// The named output documents of one export (the scene, the model and the user data documents) with
// the stacks that tell the document item writers where their next element goes. Writers create an
// element under the current one, push it, fill it and pop it; a model node pushes its own document.
class ExporterDocumentSet {
public:
    using DocumentPtr = Ogre::SharedPtr<DataDocument>;
    using ElementPtr = Ogre::SharedPtr<DataElement>;
    // Document name -> file path, as the export chose it.
    using DocumentPaths = std::map<wxString, wxString>;

    // The element stacks in use.
    enum ElementKind {
        SCENE_ELEMENTS = 0,     // elements of the current (scene or model) document
        USER_DATA_ELEMENTS = 1  // elements of the separate user data document being filled
    };

    virtual ~ExporterDocumentSet();

    // The document added under exactly this name, or an empty pointer.
    DocumentPtr GetDocument(const wxString& name) const;
    // Stores the document under the name unless the name is taken; gives whether it was stored.
    bool AddDocument(const wxString& name, const DocumentPtr& document);
    // AddDocument, then makes the document current whatever that gave; gives the AddDocument result.
    bool PushDocument(const wxString& name, const DocumentPtr& document);
    // Drops the current document; nothing when there is none.
    void PopDocument();
    bool IsDocumentStackEmpty() const;
    DocumentPtr GetCurrentDocument() const;

    void PushElement(const ElementPtr& element, int kind);
    // Drops the top element of that kind; nothing when there is none.
    void PopElement(int kind);
    // True when there is no current scene element.
    bool IsElementStackEmpty() const;
    ElementPtr GetCurrentElement(int kind) const;

    // An empty current document gets its root element of this name; otherwise the current scene
    // element gets a new last child of this name; with neither the result is an empty pointer.
    // The new element is not pushed.
    ElementPtr CreateElement(const wxString& name);

    // Saves, in name order, every document that has a path in the map; documents without a path and
    // paths without a document are skipped. Every document is tried even after a failure; the
    // result lists the paths that could not be written, so the caller can name them, and reasons
    // (when given) gets why each of them failed, in the same order.
    std::vector<wxString> SaveDocuments(const DocumentPaths& paths, std::vector<wxString>* reasons = nullptr) const;

private:
    template <typename Pointer>
    using Stack = std::list<Pointer>;

    // Declared in this order so that destruction releases the element stacks first, then the
    // document stacks, then the named documents.
    std::map<wxString, DocumentPtr> documents_;
    std::map<int, Stack<DocumentPtr>> documentStacks_;
    std::map<int, Stack<ElementPtr>> elementStacks_;
};

}  // namespace Quorvel
