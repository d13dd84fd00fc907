/*
 * Builds scenes in memory, saves them through an ExporterDocumentSet into a temporary folder and
 * reads the files back with parsers that share no code with the writer. One test decodes the saved
 * scene with OGRE's DotScene codec and compares the resulting objects with the values put in. The
 * other loads each written file with TinyXML and, where it is installed, with xmllint. Both build
 * nodes with NewNode and save with SaveScene, whose returned paths start with the scene file.
 */
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <Ogre.h>
#include <OgreCodec.h>
#include <OgrePlugin.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"
#include "foundation/ExporterDocumentSet.h"
#include "foundation/QuorvelSceneDocument.h"
#include "foundation/QuorvelSceneDocumentCamera.h"
#include "foundation/QuorvelSceneDocumentEntity.h"
#include "foundation/QuorvelSceneDocumentEnvironment.h"
#include "foundation/QuorvelSceneDocumentLight.h"
#include "foundation/QuorvelSceneDocumentNode.h"
#include "foundation/QuorvelSceneDocumentSceneItems.h"
#include "foundation/QuorvelSceneDocumentSky.h"
#include "foundation/StringConstants.h"
#include "foundation/XmlDataDocument.h"

using namespace Quorvel;

namespace {

// One row is both the input for the written node and the expected value after reading it back, so
// the two sides cannot drift apart.
struct NodeSpec {
    const char* name;
    Ogre::Vector3 position;
    Ogre::Quaternion orientation;
    const char* mesh;  // null: no entity
};

// The rows cover a negative and a fractional position, turns about two different axes, and a node
// without an entity. The other test picks rows 0 and 2 by index, so their order matters.
const std::vector<NodeSpec> NODES = {
    {"Crate", Ogre::Vector3(1, 2, 3), Ogre::Quaternion(Ogre::Degree(90), Ogre::Vector3::UNIT_Y), "Crate.mesh"},
    {"Barrel", Ogre::Vector3(-4.5f, 0, 0.25f), Ogre::Quaternion(Ogre::Degree(30), Ogre::Vector3::UNIT_X), "Barrel.mesh"},
    {"Empty", Ogre::Vector3(0, 10, 0), Ogre::Quaternion::IDENTITY, nullptr},
};

// The scene passed to the constructors is not the attachment the tests rely on: callers still hand
// the returned node to scene.AddItem.
QuorvelSceneDocument_Node* NewNode(QuorvelSceneDocument& scene, const NodeSpec& wanted)
{
    auto node = new QuorvelSceneDocument_Node(&scene);
    node->name = wanted.name;
    node->position = wanted.position;
    node->rotation = wanted.orientation;
    if (wanted.mesh) {
        auto entity = new QuorvelSceneDocument_Entity(&scene);
        // Crate gives CrateEntity. The reading test builds the same name again to look the entity
        // up, so both places must change together.
        entity->name = wxString(wanted.name) + "Entity";
        entity->meshFile = wanted.mesh;
        node->AddItem(entity);
    }
    return node;
}

// Saves the scene the way an export does and gives the written files' paths.
std::vector<std::string> SaveScene(QuorvelSceneDocument& scene, const QuorvelTest::TemporaryFolder& folder,
                                   const std::vector<wxString>& extraDocuments)
{
    ExporterDocumentSet documentSet;
    ExporterDocumentSet::DocumentPaths paths;
    std::vector<std::string> files;
    // Registers the document, its target path and the returned file together, so that every
    // document in the set has a path when SaveDocuments runs.
    auto add = [&](const wxString& name, const std::string& file) {
        documentSet.AddDocument(name, ExporterDocumentSet::DocumentPtr(new XmlDataDocument()));
        paths[name] = wxString::FromUTF8(folder.File(file).c_str());
        files.push_back(folder.File(file));
    };
    // Added first because callers take front() of the result as the scene file.
    add(DocumentNames::SceneDataDocument, "test.scene");
    // The document name becomes the file name with .xml appended, so Empty.model is saved as
    // Empty.model.xml.
    for (const wxString& name : extraDocuments)
        add(name, (name + ".xml").utf8_string());
    // The scene document has to be current before Write. No pop follows, since the set is local
    // and is only saved afterwards.
    documentSet.PushDocument(DocumentNames::SceneDataDocument, documentSet.GetDocument(DocumentNames::SceneDataDocument));
    scene.Write(documentSet);
    // An empty result means that nothing failed. This is EXPECT because gtest's ASSERT macros
    // cannot be used in a function that returns a value.
    EXPECT_TRUE(documentSet.SaveDocuments(paths).empty());
    return files;
}

TEST(DotSceneInteroperation, OgresOwnSceneReaderSeesOurNodesEntitiesLightsAndCameras)
{
    QuorvelTest::TemporaryFolder folder;
    QuorvelSceneDocument scene;
    for (const NodeSpec& wanted : NODES)
        scene.AddItem(NewNode(scene, wanted));
    auto lightNode = NewNode(scene, {"Sun", Ogre::Vector3(0, 100, 0), Ogre::Quaternion::IDENTITY, nullptr});
    auto light = new QuorvelSceneDocument_Light(&scene);
    light->name = "SunLight";
    light->lightType = QuorvelSceneDocument_Light::POINT_LIGHT;
    // Three different channels reveal a swapped order, and 1, 0.5 and 0.25 are exact in binary,
    // which allows the exact comparison after the round trip.
    light->diffuseColour = Ogre::ColourValue(1, 0.5f, 0.25f);
    lightNode->AddItem(light);
    scene.AddItem(lightNode);
    auto cameraNode = NewNode(scene, {"Eye", Ogre::Vector3(0, 5, 20), Ogre::Quaternion::IDENTITY, nullptr});
    auto camera = new QuorvelSceneDocument_Camera(&scene);
    camera->name = "EyeCamera";
    camera->fieldOfView = 0.8f;
    camera->nearClipDistance = 0.5f;
    camera->farClipDistance = 500;
    cameraNode->AddItem(camera);
    scene.AddItem(cameraNode);
    auto environment = new QuorvelSceneDocument_Environment(&scene);
    environment->ambientColour = Ogre::ColourValue(0.25f, 0.25f, 0.25f);
    scene.AddItem(environment);
    // front() refers into a temporary vector, so the path is copied before that vector goes away.
    const std::string sceneFile = SaveScene(scene, folder, {}).front();

    QuorvelTest::HeadlessOgre ogre;
    Ogre::Plugin* dotScene = nullptr;
    ogre.Root().loadPlugin(std::string(QUORVEL_OGRE_PLUGIN_DIR) + "/Plugin_DotScene.so");
    // The loop leaves the last installed plug-in in dotScene, which is the one just loaded.
    for (Ogre::Plugin* plugin : ogre.Root().getInstalledPlugins())
        dotScene = plugin;
    ASSERT_TRUE(dotScene);
    // A root without a render system is never initialised, so the plug-in is started by hand.
    dotScene->initialise();
    Ogre::SceneManager* sceneManager = ogre.CreateSceneManager();
    // The scene file refers to meshes by name only and no mesh files exist here, so a small plane
    // is registered under each name before decoding creates the entities.
    for (const NodeSpec& wanted : NODES)
        if (wanted.mesh)
            Ogre::MeshManager::getSingleton().createPlane(wanted.mesh, "General", Ogre::Plane(Ogre::Vector3::UNIT_Z, 0), 1, 1);

    // Allocated with new because OGRE's data stream takes over the ifstream and deletes it on
    // closing.
    std::ifstream* stream = new std::ifstream(sceneFile, std::ios::binary);
    Ogre::DataStreamPtr data(new Ogre::FileStreamDataStream("test.scene", stream));
    // The codec is looked up by file extension and is there only once the plug-in has been
    // initialised.
    Ogre::Codec* codec = Ogre::Codec::getCodec("scene");
    ASSERT_TRUE(codec);
    // The decoder gets the node to fill as an Any; the scene's objects are created below the root
    // node of this scene manager.
    codec->decode(data, Ogre::Any(sceneManager->getRootSceneNode()));

    for (const NodeSpec& wanted : NODES) {
        SCOPED_TRACE(wanted.name);
        // Asserted first, because OGRE throws when asked for a node that does not exist.
        ASSERT_TRUE(sceneManager->hasSceneNode(wanted.name));
        Ogre::SceneNode* node = sceneManager->getSceneNode(wanted.name);
        // Position and orientation are compared with a small tolerance, since their numbers have
        // passed through text.
        EXPECT_TRUE(node->getPosition().positionEquals(wanted.position, 1e-5f));
        EXPECT_TRUE(node->getOrientation().equals(wanted.orientation, Ogre::Radian(1e-5f)));
        if (wanted.mesh) {
            const std::string entityName = std::string(wanted.name) + "Entity";
            ASSERT_TRUE(sceneManager->hasEntity(entityName));
            EXPECT_EQ(wanted.mesh, sceneManager->getEntity(entityName)->getMesh()->getName());
            EXPECT_EQ(node, sceneManager->getEntity(entityName)->getParentSceneNode());
        }
    }
    ASSERT_TRUE(sceneManager->hasLight("SunLight"));
    EXPECT_EQ(Ogre::Light::LT_POINT, sceneManager->getLight("SunLight")->getType());
    EXPECT_EQ(Ogre::ColourValue(1, 0.5f, 0.25f), sceneManager->getLight("SunLight")->getDiffuseColour());
    EXPECT_EQ(sceneManager->getSceneNode("Sun"), sceneManager->getLight("SunLight")->getParentSceneNode());
    ASSERT_TRUE(sceneManager->hasCamera("EyeCamera"));
    EXPECT_FLOAT_EQ(0.5f, sceneManager->getCamera("EyeCamera")->getNearClipDistance());
    EXPECT_EQ(Ogre::ColourValue(0.25f, 0.25f, 0.25f), sceneManager->getAmbientLight());
}

// Every file of an export with separate user data and a model must be well-formed XML.
TEST(WrittenFiles, AreWellFormedXml)
{
    QuorvelTest::TemporaryFolder folder;
    QuorvelSceneDocument scene;
    scene.userDataDocumentName = DocumentNames::UserDataDocument;
    scene.userData = "<settings a=\"&amp;\"/>";
    // Holds the characters that XML reserves, so the file is well-formed only if the writer
    // escapes them.
    scene.id = "with \"quotes\" & <angles>";
    auto node = NewNode(scene, NODES[0]);
    // A child left at its defaults, without even a name, must also give valid output.
    node->AddItem(new QuorvelSceneDocument_Node(&scene));
    // The sequence ]]> would end a CDATA section early and is not allowed in plain XML text
    // either.
    node->userData = "text with ]]> inside";
    scene.AddItem(node);
    auto model = NewNode(scene, NODES[2]);
    // The flag and the file name mark this node as a model of its own; a document called
    // Empty.model is registered below to receive it.
    model->modelFlag = true;
    model->modelFileName = "Empty.model";
    model->userData = "<model/>";
    scene.AddItem(model);
    auto environment = new QuorvelSceneDocument_Environment(&scene);
    environment->AddItem(new QuorvelSceneDocument_SkyBox(&scene));
    scene.AddItem(environment);

    // With the scene file this makes four: the scene's user data, the model, and the model's user
    // data under both names joined.
    const auto files = SaveScene(scene, folder, {DocumentNames::UserDataDocument, "Empty.model",
                                                 DocumentNames::UserDataDocument + "Empty.model"});
    // The shell reports 0 when xmllint is found. Without it the test still runs, with TinyXML as
    // the only judge.
    const bool haveXmllint = std::system("command -v xmllint > /dev/null 2>&1") == 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        TiXmlDocument document;
        EXPECT_TRUE(document.LoadFile(file.c_str())) << document.ErrorDesc();
        EXPECT_TRUE(document.RootElement());
        if (haveXmllint) {
            // The quotes keep a path with spaces in one argument, and --noout suppresses the
            // printed document so that only the exit code counts.
            EXPECT_EQ(0, std::system(("xmllint --noout '" + file + "'").c_str()));
        }
    }
}

}  // namespace
