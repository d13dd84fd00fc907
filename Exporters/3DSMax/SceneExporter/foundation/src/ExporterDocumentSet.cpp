/*
 * Holds the export documents by name and tracks which document and element are open, so that new
 * elements land in the right place. CreateElement reads the tops of the document stack and of the
 * SCENE_ELEMENTS stack, while SaveDocuments writes the named documents to the paths given for
 * them. Popping a document leaves it in the map, so it can still be found and saved.
 */
#include "foundation/ExporterDocumentSet.h"

#include "foundation/DataDocument.h"
#include "foundation/DataElement.h"

namespace Quorvel {

namespace {

// The only document stack: documents are nested, never kept apart by kind.
const int DOCUMENT_STACK = 0;

template <typename Stacks>
typename Stacks::mapped_type::value_type TopOf(const Stacks& stacks, int key)
{
    // Looking up with find adds no stack for an unknown key; a missing or empty stack gives a null
    // pointer.
    auto stack = stacks.find(key);
    if (stack == stacks.end() || stack->second.empty())
        return {};
    return stack->second.back();
}

template <typename Stacks>
void PopFrom(Stacks& stacks, int key)
{
    auto stack = stacks.find(key);
    if (stack != stacks.end() && !stack->second.empty())
        stack->second.pop_back();
}

}  // namespace

ExporterDocumentSet::~ExporterDocumentSet() = default;

ExporterDocumentSet::DocumentPtr ExporterDocumentSet::GetDocument(const wxString& name) const
{
    auto found = documents_.find(name);
    return found == documents_.end() ? DocumentPtr() : found->second;
}

bool ExporterDocumentSet::AddDocument(const wxString& name, const DocumentPtr& document)
{
    return documents_.emplace(name, document).second;
}

// The document goes on the stack even when its name is taken and AddDocument returns false, so
// every push needs its own PopDocument.
bool ExporterDocumentSet::PushDocument(const wxString& name, const DocumentPtr& document)
{
    bool added = AddDocument(name, document);
    documentStacks_[DOCUMENT_STACK].push_back(document);
    return added;
}

void ExporterDocumentSet::PopDocument()
{
    PopFrom(documentStacks_, DOCUMENT_STACK);
}

bool ExporterDocumentSet::IsDocumentStackEmpty() const
{
    return !GetCurrentDocument();
}

ExporterDocumentSet::DocumentPtr ExporterDocumentSet::GetCurrentDocument() const
{
    return TopOf(documentStacks_, DOCUMENT_STACK);
}

void ExporterDocumentSet::PushElement(const ElementPtr& element, int kind)
{
    elementStacks_[kind].push_back(element);
}

void ExporterDocumentSet::PopElement(int kind)
{
    PopFrom(elementStacks_, kind);
}

bool ExporterDocumentSet::IsElementStackEmpty() const
{
    return !GetCurrentElement(SCENE_ELEMENTS);
}

ExporterDocumentSet::ElementPtr ExporterDocumentSet::GetCurrentElement(int kind) const
{
    return TopOf(elementStacks_, kind);
}

ExporterDocumentSet::ElementPtr ExporterDocumentSet::CreateElement(const wxString& name)
{
    // A document that is still empty supplies the element itself; after that the top scene element
    // is the parent. The result is not pushed here.
    DocumentPtr document = GetCurrentDocument();
    if (document && document->IsEmpty())
        return document->GetElement(name);
    if (ElementPtr parent = GetCurrentElement(SCENE_ELEMENTS))
        return parent->AddElement(name);
    return {};
}

std::vector<wxString> ExporterDocumentSet::SaveDocuments(const DocumentPaths& paths,
                                                         std::vector<wxString>* reasons) const
{
    // A failed save does not stop the others; reasons, when given, gains one entry per failed
    // path, in the same order.
    std::vector<wxString> failedPaths;
    for (const auto& [name, document] : documents_) {
        auto path = paths.find(name);
        if (path == paths.end() || !document)
            continue;
        wxString reason;
        if (!document->Save(path->second, &reason)) {
            failedPaths.push_back(path->second);
            if (reasons)
                reasons->push_back(reason);
        }
    }
    return failedPaths;
}

}  // namespace Quorvel
