/*
 * Compares the written text of whole scenes: root attributes and child order, the filing of user
 * data, models split into their own documents, node animations and the order of tracked nodes.
 * Tests build items, add them to a scene, write it and compare one element or a whole document.
 * Where one element is enough, WriteAndPrintElement does both steps. Where output is spread over
 * several documents, each is first registered by name with SceneDocumentWriting, then the scene is
 * written and the documents are printed. Registration decides the result: a model with a
 * registered document becomes its root, and otherwise it is written among the scene's nodes.
 */
#include <gtest/gtest.h>

#include "SceneDocumentWriting.h"
#include "foundation/QuorvelSceneDocument.h"
#include "foundation/QuorvelSceneDocumentEntity.h"
#include "foundation/QuorvelSceneDocumentEnvironment.h"
#include "foundation/QuorvelSceneDocumentNode.h"
#include "foundation/QuorvelSceneDocumentNodeAnimation.h"
#include "foundation/QuorvelSceneDocumentSceneItems.h"
#include "foundation/StringConstants.h"

using namespace Quorvel;

namespace {

// The start tag is left open, so a test can end it with " />" for an empty scene or ">" before
// children. The second literal needs the delimiter x because its text contains a closing
// parenthesis followed by a quote, which would end a plain raw string early.
const char* const SCENE_ATTRIBUTES_DEFAULT =
    R"(<scene formatVersion="1.0" upAxis="y" unitsPerMeter="1" minOgreVersion="1.7" quorvelVersion="2.3.6" )"
    R"x(author="Quorvel Scene Exporter (https://quorvel.example.org)" application="3DS Max")x";

TEST(SceneRoot, EmptyRootWritesOnlyTheSceneAttributes)
{
    QuorvelSceneDocument scene;
    // The constant is a char pointer, so it is made a std::string before the ending can be
    // appended.
    EXPECT_EQ(std::string(SCENE_ATTRIBUTES_DEFAULT) + " />", QuorvelTest::WriteAndPrintElement(scene, "scene"));
}

TEST(SceneRoot, SetMembersAppearInTheirFixedPlaces)
{
    QuorvelSceneDocument scene;
    scene.id = "S1";
    scene.sceneManager = "OctreeSceneManager";
    // Axis 1 is written as "z"; the check at the end sets 2 and expects "y", the word the default
    // scene also has.
    scene.upAxis = 1;
    // The float must print in its short form, 0.0254, without the extra digits of its binary
    // value.
    scene.unitsPerMeter = 0.0254f;
    scene.unitType = "inches/2.5";
    scene.minOgreVersion = "1.8";
    // An empty author removes the attribute; leaving the member alone would write the exporter's
    // own text.
    scene.author = "";
    EXPECT_EQ(R"(<scene formatVersion="1.0" id="S1" sceneManager="OctreeSceneManager" upAxis="z" unitsPerMeter="0.0254" )"
              R"(unitType="inches/2.5" minOgreVersion="1.8" quorvelVersion="2.3.6" application="3DS Max" />)",
              QuorvelTest::WriteAndPrintElement(scene, "scene"));
    // The same scene is changed and written again, so writing must not use up its contents.
    scene.upAxis = 2;
    EXPECT_NE(std::string::npos, QuorvelTest::WriteAndPrintElement(scene, "scene").find(R"(upAxis="y")"));
}

TEST(SceneRoot, ChildrenStandInTheirFixedOrderWhateverTheOrderAdded)
{
    QuorvelSceneDocument scene;
    // One node is added first and one last, with the other items between them, to show that both
    // are gathered in a single nodes element at the end.
    scene.AddItem(new QuorvelSceneDocument_Node(&scene));
    scene.AddItem(new QuorvelSceneDocument_Environment(&scene));
    auto flags = new QuorvelSceneDocument_SceneQueryFlags(&scene);
    flags->flags = {{"Pickable", 3}};
    scene.AddItem(flags);
    auto locations = new QuorvelSceneDocument_ResourceLocations(&scene);
    // The folder comes out as "media/" because its path is normalised while writing; the rules are
    // in the path cases below.
    locations->locations = {{QuorvelSceneDocument_ResourceLocations::FOLDER, "media", false}};
    scene.AddItem(locations);
    // This entry has no user data, yet the externalUserData element is still written, empty and
    // ahead of the resource locations.
    scene.AddItem(new QuorvelSceneDocument_ExternalUserData(&scene));
    scene.AddItem(new QuorvelSceneDocument_Node(&scene));
    EXPECT_EQ(std::string(SCENE_ATTRIBUTES_DEFAULT) +
                  R"(><externalUserData /><resourceLocations><resourceLocation type="FileSystem" name="media/" recursive="false" />)"
                  R"(</resourceLocations><queryFlags><queryFlag name="Pickable" bit="3" /></queryFlags>)"
                  R"(<environment><colourAmbient r="0" g="0" b="0" /><colourBackground r="0" g="0" b="0" /></environment>)"
                  R"(<nodes><node><position x="0" y="0" z="0" /><scale x="1" y="1" z="1" /><rotation qx="0" qy="0" qz="0" qw="0" /></node>)"
                  R"(<node><position x="0" y="0" z="0" /><scale x="1" y="1" z="1" /><rotation qx="0" qy="0" qz="0" qw="0" /></node></nodes></scene>)",
              QuorvelTest::WriteAndPrintElement(scene, "scene"));
}

TEST(SceneRoot, SecondEnvironmentReplacesTheFirst)
{
    QuorvelSceneDocument scene;
    auto first = new QuorvelSceneDocument_Environment(&scene);
    // Red marks the first environment: if it survived, or the two were merged, r="1" would show in
    // the output.
    first->ambientColour = Ogre::ColourValue(1, 0, 0);
    scene.AddItem(first);
    scene.AddItem(new QuorvelSceneDocument_Environment(&scene));
    EXPECT_EQ(R"(<environment><colourAmbient r="0" g="0" b="0" /><colourBackground r="0" g="0" b="0" /></environment>)",
              QuorvelTest::WriteAndPrintElement(scene, "environment"));
    // The replacement must be linked to the scene as its parent, just as a first environment would
    // be.
    EXPECT_EQ(&scene, scene.environment->parent);
}

struct LocationCase {
    int type;
    const char* path;
    const char* written;
};

class ResourceLocationPaths : public testing::TestWithParam<LocationCase> {};

TEST_P(ResourceLocationPaths, FoldersEndInASeparatorAndUseSlashes)
{
    // The path function is called on its own, without a scene. The braces build a location from
    // type, path and the recursive flag.
    EXPECT_EQ(GetParam().written, QuorvelSceneDocument_ResourceLocations::MakeLocationPath(
                                      {GetParam().type, GetParam().path, false}));
}

// Backslashes become slashes for both types. Type 1 also gets one closing slash, not doubled when
// the path already ends in a separator, so "C:\maps\" gives "C:/maps/". An empty folder becomes
// "./", the current folder. Type 0 names a file and gets no slash at the end.
INSTANTIATE_TEST_SUITE_P(Paths, ResourceLocationPaths,
                         testing::Values(LocationCase{1, "media/textures", "media/textures/"},
                                         LocationCase{1, "media\\textures", "media/textures/"},
                                         LocationCase{1, "C:\\maps\\", "C:/maps/"},
                                         LocationCase{1, "", "./"}, LocationCase{1, "media", "media/"},
                                         LocationCase{0, "packs\\a.zip", "packs/a.zip"},
                                         LocationCase{0, "a.zip", "a.zip"}));

TEST(ExternalUserData, InlineCarriesItsIdentityAsAttributesAndEmptyDataWritesNothing)
{
    QuorvelSceneDocument scene;
    auto material = new QuorvelSceneDocument_ExternalUserData(&scene);
    // The type is not set here, so the expected type="material" is the default of the item.
    material->name = "Brick";
    material->userDataReference = "R";
    material->userData = "<a/>";
    scene.AddItem(material);
    // A second entry without data must add no empty userData element beside the first.
    scene.AddItem(new QuorvelSceneDocument_ExternalUserData(&scene));
    EXPECT_EQ(R"(<externalUserData><userData name="Brick" userDataReference="R" type="material"><![CDATA[<a/>]]></userData></externalUserData>)",
              QuorvelTest::WriteAndPrintElement(scene, "externalUserData"));
}

// A separate user data document: entries are filed there, the scene keeps only references.
class SeparateUserData : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test and calls this before its body. Both steps
    // belong together: the scene is told the name of the document, and a document of that name is
    // registered to receive the entries.
    void SetUp() override
    {
        scene.userDataDocumentName = DocumentNames::UserDataDocument;
        writing.AddDocument(DocumentNames::UserDataDocument);
    }

    std::string UserDataDocument() const { return writing.Print(DocumentNames::UserDataDocument); }

    QuorvelSceneDocument scene;
    QuorvelTest::SceneDocumentWriting writing;
};

TEST_F(SeparateUserData, SceneAndNodeEntriesGoToTheDocument)
{
    scene.id = "S";
    // Text that is a single XML element is copied in as that element, so it stays readable as XML.
    // The scene's id is added behind the element's own attributes as __id; the underscores set it
    // apart from the user's attributes.
    scene.userData = "<settings quality=\"high\"><x/></settings>";
    auto node = new QuorvelSceneDocument_Node(&scene);
    node->name = "N";
    // This is not XML, so it is wrapped as CDATA in an element called node, which carries the name
    // and the reference.
    node->userData = "plain words";
    node->userDataReference = "ref";
    scene.AddItem(node);
    writing.Write(scene);
    EXPECT_EQ(R"(<userData><settings quality="high" __id="S"><x /></settings>)"
              R"(<node __name="N" __userDataReference="ref"><![CDATA[plain words]]></node></userData>)",
              UserDataDocument());
    // An empty string here means that the scene document holds no userData element, so the entry
    // is not written twice.
    EXPECT_EQ("", writing.PrintElement("userData"));
    // The node keeps its userDataReference element, the link from the scene to the entry filed
    // elsewhere.
    EXPECT_EQ(R"(<node name="N"><userDataReference id="ref" /><position x="0" y="0" z="0" /><scale x="1" y="1" z="1" />)"
              R"(<rotation qx="0" qy="0" qz="0" qw="0" /></node>)",
              writing.PrintElement("node"));
}

// Only the first element of several would survive a copy, so such text is kept whole.
TEST_F(SeparateUserData, TextOfSeveralElementsIsKeptWhole)
{
    // The wrapper is named after the kind of item, here scene. It has no __id because this scene's
    // id was left empty.
    scene.userData = "<a/><b/>";
    writing.Write(scene);
    EXPECT_EQ(R"(<userData><scene><![CDATA[<a/><b/>]]></scene></userData>)", UserDataDocument());
}

TEST_F(SeparateUserData, MaterialWithItsOwnDocumentFilesThere)
{
    // The name of a material's own document is the shared name with the material's name appended.
    // It has to be registered before Write to be used.
    writing.AddDocument(DocumentNames::UserDataDocument + "Brick");
    auto material = new QuorvelSceneDocument_ExternalUserData(&scene);
    material->name = "Brick";
    material->userData = "<m/>";
    scene.AddItem(material);
    writing.Write(scene);
    EXPECT_EQ(R"(<userData><m __name="Brick" /></userData>)", writing.Print(DocumentNames::UserDataDocument + "Brick"));
    // The entry goes to one place: the shared document is left with its bare root, and the scene
    // with an empty externalUserData element.
    EXPECT_EQ("<userData />", UserDataDocument());
    EXPECT_EQ("<externalUserData />", writing.PrintElement("externalUserData"));
}

// Makes a node flagged as a model, with the file name as its node name too. The caller must add it
// to a scene, which then holds it. An empty file name gives a node that has the flag but does not
// count as a model.
QuorvelSceneDocument_Node* NewModel(QuorvelSceneDocument& scene, const char* fileName)
{
    auto model = new QuorvelSceneDocument_Node(&scene);
    model->name = fileName;
    model->modelFlag = true;
    model->modelFileName = fileName;
    // A position other than the default shows whether the transform was written: x="5" appears
    // when the model stays among the nodes and is absent when it is the root of its own document.
    model->position = Ogre::Vector3(5, 0, 0);
    return model;
}

TEST(ModelNodes, EachModelBecomesTheRootOfItsOwnDocument)
{
    QuorvelSceneDocument scene;
    auto box = NewModel(scene, "Box.model");
    auto child = new QuorvelSceneDocument_Node(&scene);
    child->name = "Lid";
    box->AddItem(child);
    scene.AddItem(box);
    scene.AddItem(NewModel(scene, "Ball.model"));
    auto instance = new QuorvelSceneDocument_Node(&scene);
    // The model flag stays off, so this node merely refers to the model. It remains in the scene
    // and is written with a modelFile attribute.
    instance->modelFileName = "Box.model";
    scene.AddItem(instance);

    QuorvelTest::SceneDocumentWriting writing;
    writing.AddDocument("Box.model");
    writing.AddDocument("Ball.model");
    writing.Write(scene);
    // The root of a model document has neither position nor scale but keeps its rotation; its
    // child Lid is written with the full transform.
    EXPECT_EQ(R"(<node name="Box.model"><rotation qx="0" qy="0" qz="0" qw="0" /><node name="Lid"><position x="0" y="0" z="0" />)"
              R"(<scale x="1" y="1" z="1" /><rotation qx="0" qy="0" qz="0" qw="0" /></node></node>)",
              writing.Print("Box.model"));
    EXPECT_EQ(R"(<node name="Ball.model"><rotation qx="0" qy="0" qz="0" qw="0" /></node>)", writing.Print("Ball.model"));
    // Just the instance is left in the scene, as both models went to their own documents.
    EXPECT_EQ(R"(<nodes><node modelFile="Box.model"><position x="0" y="0" z="0" /><scale x="1" y="1" z="1" />)"
              R"(<rotation qx="0" qy="0" qz="0" qw="0" /></node></nodes>)",
              writing.PrintElement("nodes"));
}

// No document is registered for the model here, so its content would be lost if it were not
// written in place. It then looks like a plain node, without a modelFile attribute.
TEST(ModelNodes, ModelWithoutItsDocumentIsWrittenAmongTheNodesWithItsTransform)
{
    QuorvelSceneDocument scene;
    scene.AddItem(NewModel(scene, "Box.model"));
    EXPECT_EQ(R"(<nodes><node name="Box.model"><position x="5" y="0" z="0" /><scale x="1" y="1" z="1" />)"
              R"(<rotation qx="0" qy="0" qz="0" qw="0" /></node></nodes>)",
              QuorvelTest::WriteAndPrintElement(scene, "nodes"));
}

TEST(ModelNodes, ModelFlagWithoutFileNameIsAnOrdinaryNode)
{
    QuorvelSceneDocument scene;
    auto node = NewModel(scene, "");
    scene.AddItem(node);
    // It takes both the flag and a file name for a node to be listed as a model.
    EXPECT_TRUE(scene.GetModelNodes().empty());
    EXPECT_EQ(R"(<node><position x="5" y="0" z="0" /><scale x="1" y="1" z="1" /><rotation qx="0" qy="0" qz="0" qw="0" /></node>)",
              QuorvelTest::WriteAndPrintElement(scene, "node"));
}

TEST(ModelNodes, ModelsWhoseFileNamesCollideGetDistinctNames)
{
    QuorvelSceneDocument scene;
    scene.AddItem(NewModel(scene, "Box.model"));
    // Differs from the first in letter case alone, which still counts as a collision: on Windows
    // both names would mean the same file.
    scene.AddItem(NewModel(scene, "box.model"));
    scene.AddItem(NewModel(scene, "Box.model"));
    ASSERT_EQ(3u, scene.GetModelNodes().size());
    EXPECT_EQ("Box.model", scene.GetModelNodes()[0]->modelFileName);
    // The number goes before the extension, and the name keeps its own letter case. The first
    // model keeps its name unchanged; the later ones have modelFileName itself altered, so it must
    // be read from the item and not assumed from the input.
    EXPECT_EQ("box_2.model", scene.GetModelNodes()[1]->modelFileName);
    EXPECT_EQ("Box_3.model", scene.GetModelNodes()[2]->modelFileName);
}

TEST(ModelNodes, ModelUserDataGoesToTheModelsOwnUserDataDocument)
{
    QuorvelSceneDocument scene;
    scene.userDataDocumentName = DocumentNames::UserDataDocument;
    auto box = NewModel(scene, "Box.model");
    box->userData = "<box/>";
    scene.AddItem(box);
    QuorvelTest::SceneDocumentWriting writing;
    writing.AddDocument("Box.model");
    writing.AddDocument(DocumentNames::UserDataDocument);
    // Model user data follows the same naming as material data: the shared document name with the
    // model's file name appended. With this document registered, the shared one receives no entry.
    writing.AddDocument(DocumentNames::UserDataDocument + "Box.model");
    writing.Write(scene);
    EXPECT_EQ(R"(<userData><box __name="Box.model" /></userData>)",
              writing.Print(DocumentNames::UserDataDocument + "Box.model"));
    EXPECT_EQ("<userData />", writing.Print(DocumentNames::UserDataDocument));
}

TEST(NodeAnimations, LengthModesAndKeyParts)
{
    QuorvelSceneDocument scene;
    auto node = new QuorvelSceneDocument_Node(&scene);
    auto animation = new QuorvelSceneDocument_NodeAnimation(&scene);
    animation->name = "Spin";
    animation->interpolationMode = 1;
    DocumentKeyframe rotationOnly;
    rotationOnly.time = 1;
    // The OGRE constructor takes w first, so this is the identity and is written as qw="1".
    rotationOnly.rotation = Ogre::Quaternion(1, 0, 0, 0);
    rotationOnly.presence = DocumentKeyframe::HAS_ROTATION;
    DocumentKeyframe bare;
    // No presence bits are set, so this keyframe writes its time and no child elements.
    bare.time = 3.5f;
    DocumentKeyframe all;
    all.time = 2;
    all.translation = Ogre::Vector3(1, 2, 3);
    // The presence bits decide what is written, not the values: rotation and scale were not
    // assigned, yet they appear with their defaults.
    all.presence = DocumentKeyframe::HAS_TRANSLATION | DocumentKeyframe::HAS_ROTATION | DocumentKeyframe::HAS_SCALE;
    // The length is the last time minus the first, 3.5 - 1 = 2.5, and not the last time itself.
    animation->keyframes = {rotationOnly, all, bare};
    node->AddItem(animation);
    auto single = new QuorvelSceneDocument_NodeAnimation(&scene);
    // With a single keyframe, first and last are the same, so the length is 0 although the key
    // stands at 3.5. The missing name leaves out the name attribute.
    single->keyframes = {bare};
    node->AddItem(single);
    scene.AddItem(node);
    EXPECT_EQ(R"(<animations><animation name="Spin" enable="false" loop="false" interpolationMode="spline" )"
              R"(rotationInterpolationMode="linear" length="2.5"><keyframe time="1"><rotation qx="0" qy="0" qz="0" qw="1" /></keyframe>)"
              R"(<keyframe time="2"><translation x="1" y="2" z="3" /><rotation qx="0" qy="0" qz="0" qw="0" /><scale x="1" y="1" z="1" /></keyframe>)"
              R"(<keyframe time="3.5" /></animation><animation enable="false" loop="false" interpolationMode="linear" )"
              R"(rotationInterpolationMode="linear" length="0"><keyframe time="3.5" /></animation></animations>)",
              QuorvelTest::WriteAndPrintElement(scene, "animations"));
}

TEST(Nodes, NodeWithObjectsWritesOnlyItsNameAndVisibilityWordsFollowTheTable)
{
    QuorvelSceneDocument scene;
    auto node = new QuorvelSceneDocument_Node(&scene);
    node->name = "N";
    // The id here and the user data below are set to show that they are left out once the node
    // holds objects.
    node->id = "9";
    node->userData = "<u/>";
    // Visibility 4 on a node is written as the word "treeHidden", whereas an entity's visibility
    // gives "true" or "false".
    node->visibility = 4;
    node->AddItem(new QuorvelSceneDocument_Entity(&scene));
    auto target = new QuorvelSceneDocument_TrackTarget(&scene);
    node->AddItem(target);
    scene.AddItem(node);
    EXPECT_EQ(R"(<node name="N" visibility="treeHidden"><position x="0" y="0" z="0" /><scale x="1" y="1" z="1" />)"
              R"(<rotation qx="0" qy="0" qz="0" qw="0" /><entity castShadows="true" receiveShadows="true" meshFile="" />)"
              R"(<trackTarget nodeName=""><localDirection x="0" y="0" z="-1" /></trackTarget></node>)",
              QuorvelTest::WriteAndPrintElement(scene, "node"));
}

// A node a track target names moves before the track target: a later sibling before its tracker's
// subtree, a child before its parent's own track target; the rest keeps the order added, and nodes
// that track each other in a ring are each written once.
TEST(Nodes, TrackedNodesAreWrittenBeforeTheTrackTargetsThatNameThem)
{
    QuorvelSceneDocument scene;
    // The track target is added as soon as the node exists, so children added to that node later
    // start out behind it. This is the order the function under test has to correct for Parent and
    // Child.
    auto addNode = [&scene](QuorvelSceneDocument_Item& parent, const char* name, const char* tracked) {
        auto node = new QuorvelSceneDocument_Node(&scene);
        node->name = name;
        parent.AddItem(node);
        if (tracked) {
            auto target = new QuorvelSceneDocument_TrackTarget(&scene);
            target->nodeName = tracked;
            node->AddItem(target);
        }
        return node;
    };
    // The list stands on its own and is not added to the scene, so the order can be checked
    // without writing any XML.
    QuorvelSceneDocument_Nodes nodes(&scene);
    addNode(nodes, "Plain", nullptr);
    QuorvelSceneDocument_Node* holder = addNode(nodes, "Holder", nullptr);
    // The tracker sits one level below the list, so Target has to move ahead of Holder, the
    // sibling whose subtree contains Camera.
    addNode(*holder, "Camera", "Target");
    addNode(nodes, "Target", nullptr);
    QuorvelSceneDocument_Node* parent = addNode(nodes, "Parent", "Child");
    addNode(*parent, "Child", nullptr);
    // Each names the other, so both wishes cannot be met. RingA comes first and needs RingB before
    // it, which gives RingB, RingA, and the search must stop there instead of going round again.
    addNode(nodes, "RingA", "RingB");
    addNode(nodes, "RingB", "RingA");

    // Reorders the children in place, at the lower levels as well as in the list itself.
    OrderTrackedNodesFirst(nodes);
    auto names = [](const QuorvelSceneDocument_Item& item) {
        std::string listed;
        for (const auto& child : item.children) {
            // A track target is listed as an arrow and the name it tracks, which tells it apart
            // from a node of that name.
            if (auto* target = dynamic_cast<QuorvelSceneDocument_TrackTarget*>(child.get()))
                listed += "->" + target->nodeName.ToStdString() + " ";
            else
                listed += child->name.ToStdString() + " ";
        }
        return listed;
    };
    // Plain tracks nothing and is not tracked, so it stays first; Target has moved from behind
    // Holder to just before it.
    EXPECT_EQ("Plain Target Holder Parent RingB RingA ", names(nodes));
    // The track target was added before Child, so this order shows that the child was moved ahead
    // of its own parent's target.
    EXPECT_EQ("Child ->Child ", names(*parent));
}

}  // namespace
