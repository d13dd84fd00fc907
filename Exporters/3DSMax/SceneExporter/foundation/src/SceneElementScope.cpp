/*
 * Keeps the element stacks of the document set balanced by pushing in a constructor and popping in
 * the matching destructor. Scopes on the same stack must therefore end in the reverse order of
 * their creation, as local variables do.
 */
#include "foundation/SceneElementScope.h"

#include "foundation/ExporterDocumentSet.h"
#include "foundation/DataDocument.h"
#include "foundation/XmlDataElement.h"
#include "foundation/StringConstants.h"

namespace Quorvel {

SceneElementScope::SceneElementScope(ExporterDocumentSet& documentSet, const wxString& name)
    : m_documentSet(documentSet), m_element(documentSet.CreateElement(name))
{
    // The substitute wraps no XML element and ignores writes, so callers can use the scope without
    // a null test.
    if (!m_element)
        m_element.reset(new XmlDataElement());
    m_documentSet.PushElement(m_element, ExporterDocumentSet::SCENE_ELEMENTS);
}

SceneElementScope::~SceneElementScope()
{
    m_documentSet.PopElement(ExporterDocumentSet::SCENE_ELEMENTS);
}

UserDataDocumentScope::UserDataDocumentScope(ExporterDocumentSet& documentSet, const wxString& documentName)
    : m_documentSet(documentSet)
{
    if (documentName.empty())
        return;
    if (auto userDataDocument = documentSet.GetDocument(documentName)) {
        documentSet.PushElement(userDataDocument->GetElement(SceneVocabulary::UserData), ExporterDocumentSet::USER_DATA_ELEMENTS);
        // An empty name or an unknown document pushes nothing, and the destructor must then not
        // pop another scope's element.
        m_pushed = true;
    }
}

UserDataDocumentScope::~UserDataDocumentScope()
{
    if (m_pushed)
        m_documentSet.PopElement(ExporterDocumentSet::USER_DATA_ELEMENTS);
}

}  // namespace Quorvel
