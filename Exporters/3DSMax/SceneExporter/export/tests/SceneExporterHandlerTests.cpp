/*
 * Builds small scenes in memory, exports them through QuorvelSceneExporterHandler and checks the
 * document items that result: where each one is placed, how its transform is converted and which
 * records stay in the context. A typical test adds nodes, gives them types through Settings(),
 * calls Export() and then searches the document with TopNode and ChildrenOf; a few call a single
 * handler method directly. Settings have to be written before Export(), which builds the object
 * tree from the scene. The document outlives an export, so tests that loop over cases reset the
 * section they read.
 */
#include <cmath>
#include <string>
#include <vector>

#include "MaxSdk/ClassDesc.h"
#include "MaxSdk/Control.h"
#include "MaxSdk/IParamBlock2.h"
#include "SceneItemFixture.h"
#include "TestSupport/TemporaryFolder.h"
#include "export/ExportNaming.h"
#include "export/ExportTransform.h"
#include "export/ExportedScenes.h"
#include "export/ExporterHandler.h"
#include "export/MovableItemExportSettings.h"
#include "export/ObjectTypes.h"
#include "export/SkyExportSettings.h"
#include "foundation/QuorvelSceneDocumentEntity.h"
#include "foundation/QuorvelSceneDocumentEnvironment.h"
#include "foundation/QuorvelSceneDocumentGeometry.h"
#include "foundation/QuorvelSceneDocumentNode.h"
#include "foundation/QuorvelSceneDocumentNodeAnimation.h"
#include "foundation/QuorvelSceneDocumentSky.h"
#include "helpers/HelperClasses.h"

namespace {

using namespace Quorvel;

// The arguments of one call to the cube map renderer, without the node.
struct RenderedCubeMap {
    wxString path;
    int faceSize = 0;
    bool separateFiles = false;
};
// The recorder is a free function with no fixture to write to, so its calls are gathered at file
// scope, and the test clears the list before each case.
std::vector<RenderedCubeMap> renderedCubeMaps;
// Stands in for the real renderer: it writes no image and reports success, so only the arguments
// the handler worked out are tested.
bool RecordCubeMap(ObjectAccessor, const wxString& path, int faceSize, bool separateFiles)
{
    renderedCubeMaps.push_back({path, faceSize, separateFiles});
    return true;
}

// Adds a scene handler and the root of the object tree to the item fixture. The root is a member,
// so the tree can still be reached after Export() has returned.
class SceneExporterHandlerTest : public SceneItemFixture {
protected:
    using Parent = QuorvelSceneExporterHandler::DocumentParent;

    // The tree of the scene into the document, below its root.
    void Export()
    {
        // The context is made before the tree, here and in the tests that build a tree themselves,
        // and the export below dereferences it. Nothing in this method empties the document, so
        // what an earlier call wrote is still there.
        Context(&handler);
        root = BuildTree();
        // There is no parent node, and the document itself is the parent item, so the children of
        // the root end up as its top nodes.
        handler.ExportChildren(document, Parent{nullptr, &document}, root, *context);
    }
    // Looks the node up in the current context, so Context() and BuildTree() must have run first.
    ExportableObjectPtr Object(INode* node) { return context->FindExportableObject(ObjectAccessor(node)); }
    // The top nodes of the document.
    std::vector<QuorvelSceneDocument_Node*> TopNodes()
    {
        // A child of another type is kept as a null entry, so the size still counts every child; a
        // document without a nodes section gives an empty list.
        std::vector<QuorvelSceneDocument_Node*> nodes;
        if (document.nodes) {
            for (const auto& child : document.nodes->children)
                nodes.push_back(dynamic_cast<QuorvelSceneDocument_Node*>(child.get()));
        }
        return nodes;
    }
    // Returns the first node of that name, or null when there is none. Tests also use the null to
    // show that an object was not written as a top node.
    QuorvelSceneDocument_Node* TopNode(const char* name)
    {
        for (QuorvelSceneDocument_Node* node : TopNodes()) {
            if (node && node->name == name)
                return node;
        }
        return nullptr;
    }
    // Keeps the items that are an Item or derived from it, in document order, and skips the rest,
    // so the size counts one kind only. The pointers do not own anything and must not be used once
    // that part of the document is reset.
    template <class Item>
    static std::vector<Item*> ChildrenOf(const QuorvelSceneDocument_Item::Items& items)
    {
        std::vector<Item*> found;
        for (const auto& item : items) {
            if (auto* typed = dynamic_cast<Item*>(item.get()))
                found.push_back(typed);
        }
        return found;
    }

    QuorvelSceneExporterHandler handler;
    ExportableObjectPtr root;
};

TEST_F(SceneExporterHandlerTest, TheRootMakesAFilledSceneForSceneHandlersAndNothingForOthers)
{
    Add("Box", new BoxObject);
    Context(&handler);
    ExportableObjectPtr tree = BuildTree();
    // The caller owns the object that is returned, so it goes straight into a unique_ptr.
    std::unique_ptr<ExportedObject> exported(RootObjectType::GetInstance().CreateExportedObject(tree, *context));
    auto* scene = dynamic_cast<ExportedQuorvelScene*>(exported.get());
    ASSERT_TRUE(scene);
    ASSERT_TRUE(scene->document->nodes);
    EXPECT_EQ(1u, scene->document->nodes->children.size());
    // The context refers to the document owned by the exported scene, not to a copy.
    EXPECT_EQ(scene->document.get(), context->sceneDocument);

    // The base handler does not write scenes, so the same root must give null and no document.
    ExporterHandler plain;
    Context(&plain);
    EXPECT_EQ(nullptr, RootObjectType::GetInstance().CreateExportedObject(BuildTree(), *context));
}

TEST_F(SceneExporterHandlerTest, HiddenOwnedAndAttachedObjectsGoWhereTheirParentsSay)
{
    // BelowHidden is not hidden itself; it has to vanish because the branch is cut at its parent.
    // Attached is a light that would otherwise get a node of its own below A.
    INode* a = Add("A", new BoxObject);
    INode* hidden = Add("Hidden", new BoxObject, a);
    Add("BelowHidden", new BoxObject, hidden);
    INode* attached = Add("Attached", new StandInLight, a);
    INode* set = Add("Set", Plane(10, 10));
    INode* billboard = Add("Billboard", Plane(1, 1), set);
    Add("OwnNode", new BoxObject, set);
    hidden->Hide(TRUE);
    // Hidden objects are left out only while this is set, so it has to be in the scene before the
    // export.
    QuorvelSceneSettingsAccessor(true).SetIgnoreHiddenObjects(true);
    Settings(attached).SetIsAttachedObject(true);
    // A billboard belongs to its set, so it is expected among the set's children, whereas OwnNode,
    // an ordinary box below the same parent, still becomes a child node.
    Settings(set).SetType("billboardSet");
    Settings(billboard).SetType("billboard");
    Export();

    ASSERT_EQ(2u, TopNodes().size());
    QuorvelSceneDocument_Node* nodeA = TopNode("A");
    ASSERT_TRUE(nodeA);
    // A's entity and the attached light share A's node; the hidden branch is gone.
    EXPECT_EQ(2u, nodeA->movableObjects.size());
    EXPECT_EQ(1u, ChildrenOf<LightExportSettings>(nodeA->movableObjects).size());
    EXPECT_TRUE(ChildrenOf<QuorvelSceneDocument_Node>(nodeA->children).empty());
    QuorvelSceneDocument_Node* nodeSet = TopNode("Set");
    ASSERT_TRUE(nodeSet);
    auto sets = ChildrenOf<BillboardSetExportSettings>(nodeSet->movableObjects);
    ASSERT_EQ(1u, sets.size());
    EXPECT_EQ(1u, sets[0]->children.size());
    auto children = ChildrenOf<QuorvelSceneDocument_Node>(nodeSet->children);
    ASSERT_EQ(1u, children.size());
    EXPECT_EQ("OwnNode", children[0]->name);
}

TEST_F(SceneExporterHandlerTest, ModelsGoToTheModelNodesWhileInstancesStayInPlace)
{
    // This model is given no model name, so the name of its node has to serve for the file.
    INode* model = Add("Box01", new BoxObject);
    INode* parent = Add("Parent", new BoxObject);
    INode* instance = Add("Instance", new StandInObject(Class_ID(1, 2), HELPER_CLASS_ID), parent);
    INode* inside = Add("Inside", new StandInCamera, model);
    // The target is real and lies outside the model, so the missing track target checked at the
    // end comes from the camera being inside a model, not from a lack of something to track.
    inside->SetTargetNode(Add("Target", new BoxObject));
    Settings(model).SetIsModel(true);
    INode* oddModel = Add("Odd", new BoxObject);
    Settings(oddModel).SetIsModel(true);
    // The name contains both a colon and a slash, neither of which may survive into the file name.
    Settings(oddModel).SetModelName("Tree: big/old");
    Settings(instance).SetType("modelInstance");
    Settings(instance).SetModelName("Tree");
    Export();

    ASSERT_EQ(2u, document.GetModelNodes().size());
    QuorvelSceneDocument_Node* modelNode = document.GetModelNodes()[0].get();
    EXPECT_EQ(MakeModelFileName("Box01"), modelNode->modelFileName);
    // Names with separators become file names in the export folder.
    const wxString oddFile = document.GetModelNodes()[1]->modelFileName;
    EXPECT_EQ(MakeModelFileName("Tree: big/old"), oddFile);
    EXPECT_EQ(wxNOT_FOUND, oddFile.Find('/'));
    EXPECT_EQ(wxNOT_FOUND, oddFile.Find(':'));
    // The context lists the models in the same order as the document's model nodes. The instance's
    // "Tree" is not among them, because an instance refers to a model file without producing one.
    EXPECT_EQ((std::vector<wxString>{MakeModelFileName("Box01"), oddFile}), context->modelNames);
    // A model is moved to the model nodes, not copied there, so it must be gone from the top
    // nodes.
    EXPECT_FALSE(TopNode("Box01"));
    auto instances = ChildrenOf<QuorvelSceneDocument_Node>(TopNode("Parent")->children);
    ASSERT_EQ(1u, instances.size());
    EXPECT_EQ(MakeModelFileName("Tree"), instances[0]->modelFileName);
    EXPECT_FALSE(instances[0]->IsModel());
    // Nodes inside a model never track a target.
    auto insideNodes = ChildrenOf<QuorvelSceneDocument_Node>(modelNode->children);
    ASSERT_EQ(1u, insideNodes.size());
    EXPECT_TRUE(ChildrenOf<QuorvelSceneDocument_TrackTarget>(insideNodes[0]->children).empty());
}

TEST_F(SceneExporterHandlerTest, NodeVisibilityWordsCountUnlessTheyAffectTheObjectOnly)
{
    // The words are matched without regard to case and give 1 to 4. Unknown and empty words give
    // 0, and so does a valid word when it is meant for the object only: TREEHIDDEN is 4 in one row
    // and 0 in the next.
    const struct {
        const char* word;
        bool objectOnly;
        int visibility;
    } cases[] = {{"visible", false, 1}, {"Hidden", false, 2}, {"treeVisible", false, 3}, {"TREEHIDDEN", false, 4},
                 {"TREEHIDDEN", true, 0}, {"sometimes", false, 0}, {"", false, 0}};
    for (const auto& c : cases) {
        MaxSdk::SceneFixture fresh;
        INode* node = Add("Node", new BoxObject);
        Settings(node).SetVisibility(c.word);
        Settings(node).SetVisibilityAffectObjectOnly(c.objectOnly);
        // TopNode returns the first match, so a "Node" left from the previous row would be read
        // instead of the new one.
        document.nodes.reset();
        Export();
        ASSERT_TRUE(TopNode("Node")) << c.word;
        EXPECT_EQ(c.visibility, TopNode("Node")->visibility) << c.word << " " << c.objectOnly;
    }
}

TEST_F(SceneExporterHandlerTest, NodeTransformsAreScaledConvertedAndOrientedForCamerasAndLights)
{
    INode* box = Add("Box", new BoxObject);
    scene.SetPosition(box, Point3(100, 0, 0));
    scene.SetScale(box, Point3(2, 2, 2));
    INode* camera = Add("Camera", new StandInCamera);
    // The factor applies to positions but not to scales: 100 becomes 1, while the scale of 2 stays
    // 2.
    exportSettings.scaleFactor = 0.01f;
    Export();
    EXPECT_TRUE(TopNode("Box")->position.positionEquals(Ogre::Vector3(1, 0, 0), 1e-5f)) << TopNode("Box")->position;
    EXPECT_TRUE(TopNode("Box")->scale.positionEquals(Ogre::Vector3(2, 2, 2), 1e-5f));

    UpAxis(0);
    document.nodes.reset();
    Export();
    // A Y-up camera gets the extra quarter turn about X.
    Quat expected;
    // The camera has no rotation of its own, so the identity put through the camera conversion is
    // the whole expected result.
    expected.Identity();
    exportSettings.upAxisConversion.ConvertCameraOrientation(expected);
    // Ogre's equals compares the angle between two rotations, so a quaternion and its negative,
    // which turn the same way, both pass.
    EXPECT_TRUE(TopNode("Camera")->rotation.equals(ToOgreQuaternion(expected), Ogre::Radian(1e-4f)));
    (void)camera;
}

// Cameras and lights look and shine along -Z in OGRE.
TEST_F(SceneExporterHandlerTest, TrackTargetsPointCamerasAndLightsAlongMinusZ)
{
    INode* target = Add("Target", new BoxObject);
    INode* camera = Add("Camera", new StandInCamera);
    INode* light = Add("Light", new StandInLight);
    INode* untracked = Add("Untracked", new StandInLight);
    // Added after the camera that looks at it, so the track target has to be right even though its
    // node comes later in the scene.
    INode* lateTarget = Add("LateTarget", new BoxObject);
    camera->SetTargetNode(lateTarget);
    light->SetTargetNode(target);
    // The prefix has to appear in the node names and in the names the track targets refer to; if
    // only one side had it, the reference would match no node.
    QuorvelSceneSettingsAccessor(true).SetNodeNamePrefix("p_");
    Export();
    const struct {
        const char* node;
        const char* target;
    } cases[] = {{"p_Camera", "p_LateTarget"}, {"p_Light", "p_Target"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(TopNode(c.node)) << c.node;
        auto targets = ChildrenOf<QuorvelSceneDocument_TrackTarget>(TopNode(c.node)->children);
        ASSERT_EQ(1u, targets.size()) << c.node;
        EXPECT_EQ(c.target, targets[0]->nodeName);
        EXPECT_EQ(Ogre::Vector3::NEGATIVE_UNIT_Z, targets[0]->localDirection) << c.node;
    }
    // A light without a target gets no track target element at all.
    EXPECT_TRUE(ChildrenOf<QuorvelSceneDocument_TrackTarget>(TopNode("p_Untracked")->children).empty());
    (void)untracked;
}

TEST_F(SceneExporterHandlerTest, TheLastTerrainWinsAndSkiesNeedAnEnvironment)
{
    INode* first = Add("First", new BoxObject);
    INode* second = Add("Second", new BoxObject);
    INode* sky = Add("Sky", new BoxObject(100, 100, 100));
    // Both boxes are terrains but the document has a single terrain, so the one exported later
    // replaces the first and "second.cfg" remains.
    for (INode* terrain : {first, second})
        Settings(terrain).SetType("terrain");
    Settings(first).SetFileName("first.cfg");
    Settings(second).SetFileName("second.cfg");
    Settings(sky).SetType("skyBox");
    Export();
    ASSERT_TRUE(document.terrain);
    EXPECT_EQ("second.cfg", document.terrain->dataFile);
    // The sky box was part of this export too. With no environment to hold it, it is dropped, and
    // none is created for it.
    EXPECT_FALSE(document.environment);

    // The same scene is exported again, now with an environment in place, so the sky has somewhere
    // to go.
    document.SetEnvironment(new QuorvelSceneDocument_Environment(&document));
    Export();
    ASSERT_EQ(1u, document.environment->skies.size());
    EXPECT_TRUE(dynamic_cast<SkyBoxExportSettings*>(document.environment->skies[0].get()));
}

TEST_F(SceneExporterHandlerTest, AnEntityWithoutParentLeavesNoMeshRecord)
{
    INode* box = Add("Box", new BoxObject);
    Context(&handler);
    root = BuildTree();
    // An empty parent gives the entity no place in the document. A mesh record points to a file
    // name field inside its entity, so recording one here would leave it pointing at an item
    // nobody keeps.
    handler.ExportEntity(document, Parent{}, *Object(box), *context);
    EXPECT_TRUE(context->meshes.empty());
    // The same object with a real parent gives one record, which shows that the parent made the
    // difference.
    handler.ExportEntity(document, Parent{nullptr, &document}, *Object(box), *context);
    ASSERT_EQ(1u, context->meshes.size());
    EXPECT_TRUE(context->meshes[0].meshFileTarget);
}

TEST_F(SceneExporterHandlerTest, CubeMapsRenderToTheRenamedFileInTheBitmapDirectory)
{
    // The renderer is set on the class, not on this handler, so it stays in force for other tests
    // until it is cleared at the end.
    QuorvelSceneExporterHandler::SetCubeMapRenderer(RecordCubeMap);
    // The rename is looked up by the plain name and the prefix goes in front of the result:
    // "sky.png" becomes "sky.dds" and then "bm_sky.dds". "other.png" has no rename and only gets
    // the prefix. The last two rows render nothing, one because rendering on export is off, the
    // other because the base name is empty.
    const struct {
        int renderOnExport;
        const char* baseName;
        int fileType;
        const char* path;  // in the bitmap directory; null: nothing rendered
    } cases[] = {
        {1, "sky.png", 0, "bm_sky.dds"},
        {1, "other.png", 1, "bm_other.png"},
        {0, "sky.png", 0, nullptr},
        {1, "", 0, nullptr},
    };
    QuorvelSceneSettingsAccessor sceneSettings(true);
    sceneSettings.SetBitmapPrefix("bm_");
    sceneSettings.AddRenameBitmapsFrom("sky.png", "sky.dds");
    // The faces' folder is made when missing, so it must be one the test may make.
    const QuorvelTest::TemporaryFolder folder;
    exportSettings.bitmapDirectory = wxString::FromUTF8(folder.File("bitmaps/"));
    for (const auto& c : cases) {
        renderedCubeMaps.clear();
        auto* helper = new QuorvelCubeMapHelper();
        helper->Block()->SetValue(QuorvelCubeMapHelper::RenderOnExport, 0, c.renderOnExport);
        helper->Block()->SetValue(QuorvelCubeMapHelper::CubeFaceSize, 0, 256);
        helper->Block()->SetValue(QuorvelCubeMapHelper::FileType, 0, c.fileType);
        helper->Block()->SetValue(QuorvelCubeMapHelper::BaseFileName, 0, c.baseName);
        INode* node = Add("CubeMap", helper);
        Context(&handler);
        root = BuildTree();
        // The handler method is called directly below, so this first makes sure the tree
        // recognised the helper as a cube map.
        ASSERT_EQ(&CubeMapHelperObjectType::GetInstance(), Object(node)->type);
        handler.ExportCubeMapHelper(document, *Object(node), *context);
        if (!c.path) {
            EXPECT_TRUE(renderedCubeMaps.empty()) << c.baseName;
            continue;
        }
        ASSERT_EQ(1u, renderedCubeMaps.size()) << c.baseName;
        EXPECT_EQ(wxString::FromUTF8(folder.File("bitmaps/") + c.path), renderedCubeMaps[0].path);
        EXPECT_EQ(256, renderedCubeMaps[0].faceSize);
        // File type 0 asks for separate files, type 1 does not.
        EXPECT_EQ(c.fileType == 0, renderedCubeMaps[0].separateFiles);
        scene.Host().DeleteNode(node);
    }
    // Takes the recorder out again, so that later tests do not write to the list in this file.
    QuorvelSceneExporterHandler::SetCubeMapRenderer(nullptr);
}

TEST_F(SceneExporterHandlerTest, GeometryGroupsCollectMeshesAtAnyDepthInWorldSpace)
{
    // With up axis 1 the sizes keep their order; with 0 the second and third change places, (10,
    // 20, 30) to (10, 30, 20), and stay positive because they are lengths. The scale factor
    // applies to sizes and origin alike: at 0.01 the origin 500 becomes 5.
    const struct {
        int upAxis;
        float scale;
        Ogre::Vector3 dimensions;
        Ogre::Vector3 origin;
    } cases[] = {{1, 1.0f, Ogre::Vector3(10, 20, 30), Ogre::Vector3(500, 0, 0)},
                 {0, 1.0f, Ogre::Vector3(10, 30, 20), Ogre::Vector3(500, 0, 0)},
                 {1, 0.01f, Ogre::Vector3(0.1f, 0.2f, 0.3f), Ogre::Vector3(5, 0, 0)}};
    for (const auto& c : cases) {
        // Each pass expects exactly one group and one mesh, so the nodes of the pass before must
        // not be in the scene any more.
        MaxSdk::SceneFixture fresh;
        auto* helper = new QuorvelStaticGeometry();
        const float sizes[] = {10, 20, 30};
        // The helper's parameters 0, 1 and 2 hold the three sizes in order.
        for (int id : {0, 1, 2}) helper->Block()->SetValue(id, 0, sizes[id]);
        helper->Block()->SetValue(QuorvelGeometryGroup::CastShadows, 0, 0);
        INode* group = Add("Group", helper);
        scene.SetPosition(group, Point3(500, 0, 0));
        // A helper that is no mesh stands between the group and the box, so the search for meshes
        // has to go on below it.
        INode* empty = Add("Empty", new StandInObject(Class_ID(1, 2), HELPER_CLASS_ID), group);
        INode* mesh = Add("Deep", new BoxObject, empty);
        // This position is relative to the parent; together with the group's 500 along X the box
        // stands at (500, 0, 7) in the world.
        scene.SetPosition(mesh, Point3(0, 0, 7));
        UpAxis(c.upAxis);
        exportSettings.scaleFactor = c.scale;
        document.staticGeometries.reset();
        Export();
        ASSERT_TRUE(document.staticGeometries);
        ASSERT_EQ(1u, document.staticGeometries->children.size());
        auto* item = dynamic_cast<QuorvelSceneDocument_StaticGeometry*>(document.staticGeometries->children[0].get());
        ASSERT_TRUE(item);
        EXPECT_TRUE(item->dimensions.positionEquals(c.dimensions, 1e-4f)) << item->dimensions;
        EXPECT_TRUE(item->origin.positionEquals(c.origin, 1e-3f)) << item->origin;
        EXPECT_TRUE(item->visible);
        EXPECT_FALSE(item->castShadows);
        ASSERT_TRUE(item->entities);
        ASSERT_EQ(1u, item->entities->children.size());
        auto* entity = dynamic_cast<QuorvelSceneDocument_StaticAndInstancedGeometryEntity*>(
            item->entities->children[0].get());
        // Entities are placed in world space, not relative to the group's origin. For Y up, (x, y,
        // z) becomes (x, z, -y), so (500, 0, 7) turns into (500, 7, 0), and the scale factor is
        // applied after that.
        const Ogre::Vector3 world = c.upAxis == 1 ? Ogre::Vector3(500, 0, 7) : Ogre::Vector3(500, 7, 0);
        EXPECT_TRUE(entity->position.positionEquals(world * c.scale, 1e-3f)) << entity->position;
        EXPECT_EQ(1u, context->meshes.size());
        // The record holds the address of this entity's own field, so the entity has to stay alive
        // and in place for as long as the record is used.
        EXPECT_EQ(&entity->meshFile, context->meshes[0].meshFileTarget);
        // A mesh collected by a group must not be written a second time as a node.
        EXPECT_FALSE(TopNode("Deep"));
    }
}

TEST_F(SceneExporterHandlerTest, InstancedGroupsCountTheBatchesAfterTheFirstAndHideWithTheirLayer)
{
    // The first batch is not counted, so the number written is one less than the setting: 1 gives
    // 0, 4 gives 3 and 2 gives 1.
    const struct {
        int batchCount;
        int written;
        bool hiddenLayer;
    } cases[] = {{1, 0, false}, {4, 3, false}, {2, 1, true}};
    for (const auto& c : cases) {
        MaxSdk::SceneFixture fresh;
        auto* helper = new QuorvelInstancedGeometry();
        helper->Block()->SetValue(QuorvelGeometryGroup::BatchCount, 0, c.batchCount);
        INode* node = Add("Instanced", helper);
        auto* layer = new ILayer("Layer");
        // The node itself is not hidden, only its layer, and that alone must make the group
        // invisible.
        layer->Hide(c.hiddenLayer);
        node->SetLayer(layer);
        // Hidden objects are written only when the scene keeps them.
        QuorvelSceneSettingsAccessor(true).SetIgnoreHiddenObjects(false);
        document.instancedGeometries.reset();
        Export();
        ASSERT_TRUE(document.instancedGeometries);
        auto* item =
            dynamic_cast<QuorvelSceneDocument_InstancedGeometry*>(document.instancedGeometries->children[0].get());
        ASSERT_TRUE(item);
        EXPECT_EQ(c.written, item->batchCount);
        EXPECT_EQ(!c.hiddenLayer, item->visible);
        // Nothing here sets the shadow parameter, so this is the helper's default.
        EXPECT_TRUE(item->castShadows);
    }
}

TEST_F(SceneExporterHandlerTest, ObjectsOnBonesBecomeAttachmentsOfTheSkinnedEntity)
{
    // The bone is moved away from the origin, so an attachment written in world space would carry
    // the extra 5 and be told apart from one relative to the bone.
    INode* bone = Add("Bone", new BoxObject);
    scene.SetPosition(bone, Point3(0, 0, 5));
    INode* eye = Add("Eye", new StandInCamera, bone);
    scene.SetPosition(eye, Point3(1, 0, 0));
    Add("Marker", new StandInObject(Class_ID(1, 2), HELPER_CLASS_ID), bone);
    INode* body = scene.AddMeshNode("Body", MaxSdk::SceneFixture::GridMesh(1));
    // The bone list has one entry, and the weights give index 0 in that list the full weight of 1.
    scene.AddSkin(body, {bone}, MaxSdk::SceneFixture::Weights(4, {{0, 1.0f}}));
    // An entity without a skin, for comparison: it must have no attachments section, not even an
    // empty one.
    INode* plain = Add("Plain", new BoxObject);
    UpAxis(0);
    Export();

    auto entities = ChildrenOf<QuorvelSceneDocument_Entity>(TopNode("Body")->movableObjects);
    ASSERT_EQ(1u, entities.size());
    ASSERT_TRUE(entities[0]->boneAttachments);
    auto attachments = ChildrenOf<QuorvelSceneDocument_BoneAttachment>(entities[0]->boneAttachments->children);
    ASSERT_EQ(2u, attachments.size());
    // The order of the two attachments is left open. The camera's has no name of its own, while
    // the marker's carries the name of its node, which tells them apart.
    QuorvelSceneDocument_BoneAttachment* withCamera = attachments[0]->name.empty() ? attachments[0] : attachments[1];
    QuorvelSceneDocument_BoneAttachment* marker = withCamera == attachments[0] ? attachments[1] : attachments[0];
    EXPECT_EQ("Bone", withCamera->boneName);
    EXPECT_EQ("Marker", marker->name);
    // A plain helper has no object to attach, so it leaves a named, empty place on the bone.
    EXPECT_TRUE(marker->children.empty());
    ASSERT_EQ(1u, ChildrenOf<CameraExportSettings>(withCamera->children).size());
    // Relative to the bone, in Y-up axes, with the camera's extra quarter turn.
    EXPECT_TRUE(withCamera->position.positionEquals(Ogre::Vector3(1, 0, 0), 1e-4f)) << withCamera->position;
    Quat expected;
    expected.Identity();
    exportSettings.upAxisConversion.ConvertCameraOrientation(expected);
    EXPECT_TRUE(withCamera->rotation.equals(ToOgreQuaternion(expected), Ogre::Radian(1e-4f))) << withCamera->rotation;
    auto plainEntities = ChildrenOf<QuorvelSceneDocument_Entity>(TopNode("Plain")->movableObjects);
    ASSERT_EQ(1u, plainEntities.size());
    EXPECT_FALSE(plainEntities[0]->boneAttachments);
    (void)plain;
}

TEST_F(SceneExporterHandlerTest, MovableTypesDependOnTheirLookAtTargetsAndOthersOnNothing)
{
    // The type word can overrule the kind of object: a box depends on its target as a mesh, but
    // not as a sky box or an external object. The global ::Object is spelled out because Object
    // alone means the lookup method of the fixture here.
    const struct {
        const char* name;
        ::Object* object;
        const char* type;
        bool dependsOnTarget;
    } cases[] = {
        {"Light", new StandInLight, "", true},
        {"Plane", Plane(2, 2), "", true},
        {"Set", Plane(2, 2), "billboardSet", true},
        {"Mesh", new BoxObject, "", true},
        {"Helper", new StandInObject(Class_ID(1, 2), HELPER_CLASS_ID), "", false},
        {"Sky", new BoxObject, "skyBox", false},
        {"Outside", new BoxObject, "external", false},
    };
    INode* target = Add("Target", new BoxObject);
    for (const auto& c : cases) {
        INode* node = Add(c.name, c.object);
        // Every object gets the same target, so a row that expects no dependency proves that the
        // target was ignored, not that it was missing.
        node->SetTargetNode(target);
        Settings(node).SetType(c.type);
    }
    Context(&handler);
    root = BuildTree();
    for (const auto& c : cases) {
        ExportableObjectPtr object = Object(scene.Host().GetINodeByName(c.name));
        ASSERT_TRUE(object) << c.name;
        EXPECT_EQ(c.dependsOnTarget, object->HasDependency(ObjectAccessor(target))) << c.name;
        if (c.dependsOnTarget) {
            // The dependency must lead to the very object the context holds for the target, not to
            // another one made for the same node.
            EXPECT_EQ(Object(target), object->GetDependency(ObjectAccessor(target))) << c.name;
        }
    }
}

TEST_F(SceneExporterHandlerTest, WithoutInterpolationWordsTheControllersDecideForNodesAndSkies)
{
    // In the results 0 is linear and 1 is spline. A word decides the translation whatever the
    // controller is, and rotation, for which no word is set, goes on following its controller:
    // spline controllers with "linear" give 0 and 1, linear ones with "spline" give 1 and 0.
    const struct {
        bool splineControllers;
        const char* translationWord;
        int translation, rotation;
    } cases[] = {{false, "", 0, 0}, {true, "", 1, 1}, {true, "linear", 0, 1}, {false, "spline", 1, 0}};
    for (const auto& c : cases) {
        MaxSdk::SceneFixture fresh;
        INode* node = Add("Mover", new BoxObject);
        INode* sky = Add("Dome", new SphereObject(100, 16));
        Settings(sky).SetType("skyDome");
        // Nodes and skies keep their animations in different document items, so both are set up
        // alike and must give the same modes.
        for (INode* animated : {node, sky}) {
            Control* transform = animated->GetTMController();
            // The cast gives both branches of the conditional the common type Control*.
            transform->SetPositionController(c.splineControllers ? static_cast<Control*>(NewSplinePositionControl())
                                                                 : NewLinearPositionControl());
            transform->SetRotationController(c.splineControllers ? static_cast<Control*>(NewSplineRotationControl())
                                                                 : NewLinearRotationControl());
            QuorvelNodeAnimationSettingsAccessor animation = Settings(animated).CreateNodeAnimation();
            animation.SetAnimationName("move");
            animation.SetTimeInterval(Interval(0, 4800));
            Settings(animated).SetNodeTranslationInterpolationType(c.translationWord);
        }
        document.nodes.reset();
        // A new environment starts without skies, so exactly one is expected after each pass.
        document.SetEnvironment(new QuorvelSceneDocument_Environment(&document));
        Export();
        ASSERT_TRUE(TopNode("Mover") && TopNode("Mover")->animations);
        ASSERT_EQ(1u, document.environment->skies.size());
        for (QuorvelSceneDocument_NodeAnimations* animations :
             {TopNode("Mover")->animations.get(), document.environment->skies[0]->animations.get()}) {
            ASSERT_TRUE(animations);
            // at() throws on an empty list, so a missing animation fails the test instead of
            // reading out of range.
            auto* animation = dynamic_cast<QuorvelSceneDocument_NodeAnimation*>(animations->children.at(0).get());
            ASSERT_TRUE(animation);
            EXPECT_EQ(c.translation, animation->interpolationMode) << c.translationWord << c.splineControllers;
            EXPECT_EQ(c.rotation, animation->rotationInterpolationMode) << c.translationWord << c.splineControllers;
        }
    }
}

}  // namespace
