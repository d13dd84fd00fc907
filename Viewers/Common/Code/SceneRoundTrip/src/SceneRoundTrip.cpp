/*
 * Saves an exporter scene document to disk through an ExporterDocumentSet and hands the resulting
 * .scene file to the loader. Write registers a named XML document and a path for each output file,
 * lets the scene document write into that set, and then saves it; WriteAndLoad adds the load.
 */
#include "SceneRoundTrip/SceneRoundTrip.h"

#include <map>

#include <OgreException.h>

#include "foundation/ExporterDocumentSet.h"
#include "foundation/QuorvelSceneDocumentNode.h"
#include "foundation/QuorvelSceneDocumentSceneItems.h"
#include "foundation/StringConstants.h"
#include "foundation/XmlDataDocument.h"

namespace QuorvelTest {

SceneRoundTrip::SceneRoundTrip() = default;

void SceneRoundTrip::Write()
{
    using Quorvel::DocumentNames::SceneDataDocument;
    Quorvel::ExporterDocumentSet documentSet;
    Quorvel::ExporterDocumentSet::DocumentPaths paths;
    const auto addDocument = [&](const wxString& name, const wxString& fileName) {
        documentSet.AddDocument(name, Quorvel::ExporterDocumentSet::DocumentPtr(new Quorvel::XmlDataDocument()));
        paths[name] = wxString::FromUTF8(folder.Path()) + fileName;
    };

    addDocument(SceneDataDocument, SCENE_FILE);
    const wxString& userData = document.userDataDocumentName;
    if (!userData.empty())
        addDocument(userData, USER_DATA_FILE);
    for (const auto& model : document.GetModelNodes()) {
        addDocument(model->modelFileName, model->modelFileName);
        // For a model file Rock.mesh the file is RoundTrip.userdata.xml.Rock.mesh, while the key
        // in the set is the user data document's name followed by Rock.mesh.
        if (!userData.empty())
            addDocument(userData + model->modelFileName, wxString(USER_DATA_FILE) + "." + model->modelFileName);
    }
    if (!userData.empty() && document.externalUserDatas)
        for (const auto& material : document.externalUserDatas->children)
            addDocument(userData + material->name, wxString(USER_DATA_FILE) + "." + material->name);

    // The scene document is on top of the set's stack while the items write, so push and pop must
    // stay paired around the write.
    documentSet.PushDocument(SceneDataDocument, documentSet.GetDocument(SceneDataDocument));
    document.Write(documentSet);
    documentSet.PopDocument();
    // A non-empty result means that a document was not saved; throwing here keeps the loader from
    // running on missing files.
    if (!documentSet.SaveDocuments(paths).empty())
        OGRE_EXCEPT(Ogre::Exception::ERR_CANNOT_WRITE_TO_FILE, "A round-trip document could not be saved",
                    "SceneRoundTrip::Write");
}

void SceneRoundTrip::WriteAndLoad(Ogre::SceneManager* sceneManager, std::uint32_t options,
                                  Quorvel::QuorvelSceneCallback* callback, Ogre::RenderWindow* window)
{
    Write();
    scene.Load(folder.File(SCENE_FILE), window, options, sceneManager, nullptr, callback, "General");
}

}  // namespace QuorvelTest
