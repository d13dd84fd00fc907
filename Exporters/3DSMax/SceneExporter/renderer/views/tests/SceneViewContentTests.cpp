// The live views' copy of the host scene, on a headless OGRE: which nodes it shows and under which
// names, the materials it shares, what its updates report and that it never touches a deleted node.
#include <OgreAnimation.h>
#include <OgreKeyFrame.h>
#include <OgreMaterialManager.h>
#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreMeshManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgrePixelFormat.h>
#include <OgreResourceGroupManager.h>
#include <OgreSkeletonManager.h>
#include <OgreSubMesh.h>
#include <gtest/gtest.h>

#include <memory>

#include "MaxSdk/Object.h"
#include "MaxSdk/PlaneObject.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/StdMat.h"
#include "export/ObjectTypes.h"
#include "SceneViewContentFixture.h"
#include "export/ObjectTypes.h"
#include "views/QuorvelSceneViewContent.h"
#include "views/SceneViewObject.h"

namespace Quorvel {
namespace {

using QuorvelTest::SceneViewContentFixture;

class SceneViewContentTest : public SceneViewContentFixture {};

TEST_F(SceneViewContentTest, KeptObjectsAreNamedByTheCounterAndTheTypesElement) {
    INode* box = Mesh("Box");
    INode* camera = fixture.AddNode("Camera", new StandInCamera());
    INode* light = fixture.AddNode("Light", new StandInLight());
    // The counter is static and runs on from test to test, so the expected names start from its
    // present value. If it stands at 7, the names carry 7, 8 and 9 and the counter ends at 10.
    const std::int32_t first = QuorvelSceneViewContent::GetObjectCounter();
    ASSERT_TRUE(content.AddObject(ObjectAccessor(box), false));
    ASSERT_TRUE(content.AddObject(ObjectAccessor(camera), false));
    ASSERT_TRUE(content.AddObject(ObjectAccessor(light), false));
    EXPECT_EQ("__viewportObject_" + std::to_string(first) + "_entity", Object(box).name);
    EXPECT_EQ("__viewportObject_" + std::to_string(first + 1) + "_camera", Object(camera).name);
    EXPECT_EQ("__viewportObject_" + std::to_string(first + 2) + "_light", Object(light).name);
    EXPECT_EQ(first + 3, QuorvelSceneViewContent::GetObjectCounter());
    // The mesh lives in the views' group under the object's name.
    EXPECT_TRUE(Ogre::MeshManager::getSingleton().resourceExists(Object(box).name, SceneViewResourceGroup));
    std::vector<ObjectAccessor> cameras;
    content.GetCameras(cameras);
    // Of the three objects kept, just the camera is listed.
    EXPECT_EQ(std::vector<ObjectAccessor>{ObjectAccessor(camera)}, cameras);
}

TEST_F(SceneViewContentTest, NodesLeftOutDoNotMoveTheCounter) {
    // Each case makes its own node. The notified member is passed on as the second argument of
    // AddObject and is set for nodes the host has just reported as created.
    struct Case {
        const char* name;
        std::function<INode*()> make;
        bool notified;
    };
    const std::vector<Case> cases = {
        {"bone", [&] { return fixture.AddNode("Bone", new StandInObject(boneObjectClassID, GEOMOBJECT_CLASS_ID)); }, false},
        {"off in the views", [&] {
             INode* node = Mesh("Off");
             Settings(node).SetUseInQuorvelViewports(false);
             return node;
         }, false},
        {"hidden while hidden ones are ignored", [&] {
             scene.SetIgnoreHiddenObjects(true);
             INode* node = Mesh("Hidden");
             node->Hide(TRUE);
             return node;
         }, false},
        {"on a hidden layer", [&] {
             // The node itself is not hidden here, just the layer it lies on.
             scene.SetIgnoreHiddenObjects(true);
             INode* node = Mesh("Layered");
             auto* layer = new ILayer("Hidden layer");
             layer->Hide(true);
             node->SetLayer(layer);
             return node;
         }, false},
        {"a mesh just created", [&] { return Mesh("New"); }, true},
        {"a target camera just created",
         [&] { return fixture.AddTargetCamera("Aimed", Point3(0, -10, 0), Point3(0, 0, 0)); }, true},
        {"a sky without material", [&] {
             // No material is set, and a sky has nothing to show without one.
             INode* node = Mesh("Sky");
             Settings(node).SetType("skyBox");
             return node;
         }, false},
        {"a helper that names the terrain type", [&] {
             // Naming a type in the settings is not enough: a helper object stays left out even
             // though it asks for terrain.
             INode* node = fixture.AddNode("Helper", new StandInObject(Class_ID(0x12345, 0x6789), HELPER_CLASS_ID));
             Settings(node).SetType("terrain");
             return node;
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases switch this on, so it is put back before each one; otherwise a later case
        // could be refused for an earlier case's reason.
        scene.SetIgnoreHiddenObjects(false);
        INode* node = c.make();
        // Read after the node is made, so that a difference can come from AddObject alone.
        const std::int32_t before = QuorvelSceneViewContent::GetObjectCounter();
        EXPECT_FALSE(content.AddObject(ObjectAccessor(node), c.notified));
        EXPECT_EQ(before, QuorvelSceneViewContent::GetObjectCounter());
        EXPECT_EQ(0u, content.objects.count(ObjectAccessor(node)));
    }
    // A node already shown is not added twice.
    INode* box = Mesh("Twice");
    ASSERT_TRUE(content.AddObject(ObjectAccessor(box), false));
    const std::int32_t before = QuorvelSceneViewContent::GetObjectCounter();
    // The refused second call must not use up a number either.
    EXPECT_FALSE(content.AddObject(ObjectAccessor(box), false));
    EXPECT_EQ(before, QuorvelSceneViewContent::GetObjectCounter());
}

TEST_F(SceneViewContentTest, ExcludedTypesNamedByTypeFallBackToTheNextCandidate) {
    for (const char* type : {"modelInstance", "terrain"}) {
        SCOPED_TRACE(type);
        INode* box = Mesh(type);
        Settings(box).SetType(type);
        ASSERT_TRUE(content.AddObject(ObjectAccessor(box), false));
        // The views do not show the type named in the settings, so the node ends up as a plain
        // mesh. Types are single instances and can be compared by address.
        EXPECT_EQ(&MeshObjectType::GetInstance(), Object(box).type);
    }
}

TEST_F(SceneViewContentTest, ATargetlessCameraJustCreatedIsAddedAtOnce) {
    INode* free = fixture.AddNode("Free", new StandInCamera());
    INode* aimed = fixture.AddTargetCamera("Aimed", Point3(0, -10, 0), Point3(0, 0, 0));
    // Both calls say that the node was just created. The free camera has no target and gets in at
    // once; the aimed one is refused until the call is repeated without the flag.
    EXPECT_TRUE(content.AddObject(ObjectAccessor(free), true));
    EXPECT_FALSE(content.AddObject(ObjectAccessor(aimed), true));
    // The node-changed notification that follows brings the aimed one.
    EXPECT_TRUE(content.AddObject(ObjectAccessor(aimed), false));
    std::vector<ObjectAccessor> cameras;
    content.GetCameras(cameras);
    ASSERT_EQ(2u, cameras.size());
    // The list is ordered by node address and not by creation, so the test checks the order and
    // not which camera comes first.
    EXPECT_LT(cameras[0].node, cameras[1].node);
}

TEST_F(SceneViewContentTest, ARefreshedNodeGetsANewNameAndItsOldMeshGoes) {
    INode* box = Mesh("Box");
    ASSERT_TRUE(content.AddObject(ObjectAccessor(box), false));
    // A copy, because the entry the name comes from goes with RemoveObject.
    const std::string old = Object(box).name;
    // False, as the node is to be shown again and has not been deleted.
    content.RemoveObject(ObjectAccessor(box), false);
    EXPECT_FALSE(Ogre::MeshManager::getSingleton().resourceExists(old, SceneViewResourceGroup));
    ASSERT_TRUE(content.AddObject(ObjectAccessor(box), false));
    // The counter has moved on since the first add, so the second name cannot repeat the first.
    EXPECT_NE(old, Object(box).name);
    EXPECT_TRUE(Ogre::MeshManager::getSingleton().resourceExists(Object(box).name, SceneViewResourceGroup));
}

TEST_F(SceneViewContentTest, NodesOfOneMaterialShareOneViewMaterialUntilTheLastGoes) {
    auto* shared = new StdMat();
    shared->SetName("Shared");
    INode* a = Mesh("A");
    INode* b = Mesh("B");
    a->SetMtl(shared);
    b->SetMtl(shared);
    ASSERT_TRUE(content.AddObject(ObjectAccessor(a), false));
    ASSERT_TRUE(content.AddObject(ObjectAccessor(b), false));
    // Materials are looked up by reference, so two nodes with the same host material meet in one
    // entry.
    const MaterialReference reference(nullptr, shared);
    ASSERT_EQ(1u, content.materials.count(reference));
    const std::string name = content.materials.at(reference).material->getName();
    // A search from the end limited to position 0 gives 0 just when the name begins with this
    // prefix.
    EXPECT_EQ(0u, name.rfind("__viewportMaterial", 0));
    EXPECT_EQ(name, Object(a).materialName);
    EXPECT_EQ(name, Object(b).materialName);
    EXPECT_EQ(name, Object(a).mesh->getSubMesh(0)->getMaterialName());

    struct Step {
        INode* removed;
        std::set<ObjectAccessor> users;
        bool exists;
    };
    // The first step removes nothing and finds both users. Without a the material is still held by
    // b; without b the set is empty and the OGRE material is gone.
    for (const Step& step : {Step{nullptr, {ObjectAccessor(a), ObjectAccessor(b)}, true},
                             Step{a, {ObjectAccessor(b)}, true}, Step{b, {}, false}}) {
        if (step.removed) content.RemoveObject(ObjectAccessor(step.removed), true);
        std::set<ObjectAccessor> users;
        content.GetMaterialUsers(reference, users);
        EXPECT_EQ(step.users, users);
        EXPECT_EQ(step.exists, Ogre::MaterialManager::getSingleton().resourceExists(name, SceneViewResourceGroup));
    }
    // A reference without material has no view material.
    std::string none = "stale";
    // The name starts out filled to show that a failed call empties it and does not leave the old
    // text behind.
    EXPECT_FALSE(content.GetViewMaterial(MaterialReference(), ObjectAccessor(a), none));
    EXPECT_TRUE(none.empty());
}

TEST_F(SceneViewContentTest, ASkyIsShownOnlyWithItsMaterial) {
    INode* sky = Mesh("Sky");
    Settings(sky).SetType("skyBox");
    sky->SetMtl(new StdMat());
    ASSERT_TRUE(content.AddObject(ObjectAccessor(sky), false));
    const auto& object = Object(sky);
    EXPECT_EQ(&SkyBoxObjectType::GetInstance(), object.type);
    EXPECT_FALSE(object.materialName.empty());
    EXPECT_EQ(sky->GetMtl(), object.materialReference.material);
    // The sky is made from a mesh node, yet no OGRE mesh is built for it: the material is what
    // gets shown.
    EXPECT_FALSE(object.mesh);
}

TEST_F(SceneViewContentTest, AFirstUpdateMarksEverythingAndAnUnchangedCounterNothing) {
    content.Update(0);
    // Nothing has been read before, so everything counts as changed. The cast gives both sides of
    // the comparison the same integer type.
    EXPECT_EQ(std::uint64_t(EVERYTHING_CHANGED), content.flags);
    EXPECT_TRUE(content.environmentLoaded);
    EXPECT_TRUE(content.casterMaterial);
    EXPECT_TRUE(content.receiverMaterial);
    content.Update(0);
    EXPECT_EQ(0u, content.flags);
    // Forcing reports everything again although the counter has not moved.
    content.Update(QuorvelSceneViewContent::UPDATE_FORCE);
    EXPECT_EQ(std::uint64_t(EVERYTHING_CHANGED), content.flags);
}

TEST_F(SceneViewContentTest, SettingsReadAgainOnlyWhenTheCounterMoves) {
    INode* box = Mesh("Box");
    Settings(box).SetGenerateTangents(2);
    content.Update(0);
    ASSERT_TRUE(content.AddObject(ObjectAccessor(box), false));
    // Brings the box's stored options up to date, so that the first case sees nothing but its own
    // change.
    content.Update(0);

    // The flags are those expected of the whole content, objectChanges those expected of the box.
    struct Case {
        const char* name;
        std::function<void()> change;
        std::uint64_t flags;
        std::uint32_t objectChanges;
    };
    const std::vector<Case> cases = {
        // The shadow split distances are kept scaled, so they change with the scale.
        {"scene scale", [&] { scene.SetSceneScaleDivide(2.0f); }, SCENE_SCALE_CHANGED | SHADOW_CAMERA_CHANGED, 0},
        {"tangents", [&] { scene.SetGenerateTangents(!scene.GetGenerateTangents()); }, GENERATE_TANGENTS_CHANGED,
         OBJECT_GENERATE_TANGENTS_CHANGED},
        {"edge lists", [&] { scene.SetGenerateEdgeLists(!scene.GetGenerateEdgeLists()); }, GENERATE_EDGE_LISTS_CHANGED,
         OBJECT_GENERATE_EDGE_LISTS_CHANGED},
        {"white vertex colours", [&] { scene.SetVertexColorWhite(!scene.GetVertexColorWhite()); },
         VERTEX_COLOR_WHITE_CHANGED, 0},
        {"shadow technique", [&] { scene.SetShadowTechnique("stencilAdditive"); }, SHADOW_TECHNIQUE_CHANGED, 0},
        {"shadow split count", [&] { scene.SetShadowSplitCount(4); }, SHADOW_CAMERA_CHANGED, 0},
    };
    // Nothing is put back between cases, so each one starts from the settings the others left and
    // must report its own difference alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case takes two updates. For tangents the first marks the box and leaves the
        // content's flags at 0; after the counter is raised, the second reports the tangents flag
        // together with the shadow textures flag.
        c.change();
        content.Update(0);
        // Objects read their resolved options every frame; the scene-wide re-read waits for the
        // counter, which the scene settings dialog raises.
        EXPECT_EQ(c.objectChanges, Object(box).changes);
        EXPECT_EQ(0u, content.flags);
        scene.SetUpdateCounter(scene.GetUpdateCounter() + 1);
        content.Update(0);
        // Shadow textures once applied are reported at every re-read.
        EXPECT_EQ(c.flags | SHADOW_TEXTURES_CHANGED, content.flags);
    }
}

TEST_F(SceneViewContentTest, AForcedUpdateClearsTheObjectsChangesOfTheNextOne) {
    INode* box = Mesh("Box");
    content.Update(0);
    ASSERT_TRUE(content.AddObject(ObjectAccessor(box), false));
    Settings(box).SetPrimitiveType("points");
    // The change to points falls into this forced update, which reports everything.
    content.Update(QuorvelSceneViewContent::UPDATE_FORCE);
    EXPECT_EQ(std::uint64_t(EVERYTHING_CHANGED), content.flags);
    content.Update(0);
    // The change to points is not reported a second time by the ordinary update that follows.
    EXPECT_EQ(0u, Object(box).changes);
    Settings(box).SetPrimitiveType("lines");
    content.Update(0);
    EXPECT_EQ(std::uint32_t(OBJECT_PRIMITIVE_KIND_CHANGED), Object(box).changes);
    // 3 is the kind that ParsePrimitiveKind gives for lines.
    EXPECT_EQ(3, Object(box).primitiveKind);
}

TEST_F(SceneViewContentTest, NodesGoneOrTurnedOffAreReportedMissing) {
    INode* kept = Mesh("Kept");
    INode* off = Mesh("Off");
    INode* deleted = Mesh("Deleted");
    content.Update(0);
    for (INode* node : {kept, off, deleted}) ASSERT_TRUE(content.AddObject(ObjectAccessor(node), false));
    Settings(off).SetUseInQuorvelViewports(false);
    // The node is gone from here on; the test uses the pointer just to build keys for the set and
    // for RemoveObject.
    fixture.Host().DeleteNode(deleted);
    content.Update(0);
    // One set holds both reasons: off was switched off in its settings, deleted is no longer in
    // the host. The node called kept must not appear.
    EXPECT_EQ((std::set<ObjectAccessor>{ObjectAccessor(off), ObjectAccessor(deleted)}), content.missing);
    // The manager then forgets them as deleted.
    content.RemoveObject(ObjectAccessor(deleted), true);
    content.RemoveObject(ObjectAccessor(off), true);
    EXPECT_EQ(1u, content.objects.size());
}

TEST_F(SceneViewContentTest, ApplyObjectPlacesAViewsObjectsAndLeavesADeletedNodeAlone) {
    INode* box = Mesh("Box");
    fixture.SetPosition(box, Point3(1, 2, 3));
    INode* light = fixture.AddNode("Light", new StandInLight());
    content.Update(0);
    ASSERT_TRUE(content.AddObject(ObjectAccessor(box), false));
    ASSERT_TRUE(content.AddObject(ObjectAccessor(light), false));
    // Selected so that ApplyObject has a reason to show the bounding box checked below.
    content.SetSelection({ObjectAccessor(box)});
    content.Update(0);

    // Stands in for a view: its scene node and entity are made by hand, so ApplyObject can be
    // tried without a window.
    Ogre::SceneManager* manager = Ogre::Root::getSingleton().createSceneManager();
    SceneViewObject shown;
    shown.node = ObjectAccessor(box);
    shown.sceneNode = manager->getRootSceneNode()->createChildSceneNode();
    shown.entity = manager->createEntity(Object(box).mesh);
    shown.sceneNode->attachObject(shown.entity);
    content.ApplyObject(shown);
    EXPECT_TRUE(shown.sceneNode->getPosition().positionEquals(Object(box).position));
    EXPECT_TRUE(shown.sceneNode->getShowBoundingBox());
    EXPECT_EQ(Object(box).renderQueue, shown.entity->getRenderQueueGroup());
    EXPECT_TRUE(shown.entity->getCastShadows());

    // The lamp gets a light but no scene node or entity, so ApplyObject has to manage with part of
    // the members set.
    SceneViewObject lamp;
    lamp.node = ObjectAccessor(light);
    lamp.light = manager->createLight();
    content.ApplyObject(lamp);
    EXPECT_EQ(1.0f, lamp.light->getDiffuseColour().a);

    // Deleted since the last update: nothing of it is asked, nothing placed.
    const Ogre::Vector3 before = shown.sceneNode->getPosition();
    fixture.Host().DeleteNode(box);
    EXPECT_NO_THROW(content.ApplyObject(shown));
    EXPECT_EQ(before, shown.sceneNode->getPosition());
    // This also frees the nodes, the entity and the light made above, so shown and lamp must not
    // be used after it.
    Ogre::Root::getSingleton().destroySceneManager(manager);
}

TEST_F(SceneViewContentTest, ShadowTextureValuesAreTakenAsTheyStand) {
    // Neither end is clamped: size 0 goes with a count of 0, size 100000 with a count of 3, and
    // both sizes come back unchanged.
    for (int size : {0, 100000}) {
        SCOPED_TRACE(size);
        scene.SetShadowTextureSize(size);
        scene.SetShadowTextureCount(size ? 3 : 0);
        scene.SetShadowUseDepthTexture(true);
        // Forced, because the test does not raise the counter and an ordinary update might not
        // read the settings again.
        content.Update(QuorvelSceneViewContent::UPDATE_FORCE);
        EXPECT_EQ(size, content.environment.shadowTextureSize);
        EXPECT_TRUE(content.environment.shadowTexturesApplied);
        // No render system runs here: the OpenGL format.
        EXPECT_EQ(Ogre::PF_FLOAT16_R, content.environment.shadowTextureFormat);
    }
}

// No fixture is needed: the three functions work from their arguments alone.
TEST(SceneViewContentWords, FogModesPrimitivesAndShadowTextureFormats) {
    const std::vector<std::pair<const char*, int>> fogs = {
        {"linear", 3}, {"Exp", 1}, {"exp2", 2}, {"none", 0}, {"", 0}, {"cubic", 0}};
    // Upper and lower case are treated alike, so Exp gives 1. An empty or unknown word gives 0,
    // the same as none.
    for (const auto& c : fogs) EXPECT_EQ(c.second, ParseFogMode(c.first)) << c.first;
    const std::vector<std::pair<const char*, int>> primitives = {
        {"points", 2}, {"LINES", 3}, {"triangles", 0}, {"", 0}};
    // An empty word falls back to 0, the value of triangles.
    for (const auto& c : primitives) EXPECT_EQ(c.second, ParsePrimitiveKind(c.first)) << c.first;

    struct Format {
        bool depth;
        const char* renderSystem;
        int format;
    };
    // Without a depth texture the format is plain L8. With one, the Direct3D9 name gets the 32-bit
    // float and the OpenGL names the 16-bit one, as does an empty name.
    for (const Format& c : {Format{false, "OpenGL Rendering Subsystem", Ogre::PF_L8},
                            Format{true, "OpenGL Rendering Subsystem", Ogre::PF_FLOAT16_R},
                            Format{true, "OpenGL 3+ Rendering Subsystem", Ogre::PF_FLOAT16_R},
                            Format{true, "Direct3D9 Rendering Subsystem", Ogre::PF_FLOAT32_R},
                            Format{true, "", Ogre::PF_FLOAT16_R}})
        EXPECT_EQ(c.format, ShadowTextureFormat(c.depth, c.renderSystem)) << c.renderSystem;
}

TEST_F(SceneViewContentTest, TheSelectionFollowsTheHostAndCastsShadowsOnlyWhenNotEmpty) {
    INode* a = Mesh("A");
    INode* b = Mesh("B");
    // With nothing selected the answer is false, whatever the nodes' own settings are.
    EXPECT_FALSE(content.SelectionCastsShadows());
    content.SetSelection({ObjectAccessor(a), ObjectAccessor(b)});
    EXPECT_TRUE(content.SelectionCastsShadows());
    // The setting is written through to the selected host nodes, which is why a itself is asked
    // next.
    content.SetSelectionCastShadows(false);
    EXPECT_FALSE(a->CastShadows());
    EXPECT_FALSE(content.SelectionCastsShadows());
    content.Deselect(ObjectAccessor(a), false);
    // The selection is read back from the host after each change, so the checks show that the host
    // followed and not just the content's own set.
    content.ReadSelection();
    EXPECT_EQ(std::set<ObjectAccessor>{ObjectAccessor(b)}, content.selected);
    content.ClearSelection();
    content.ReadSelection();
    EXPECT_TRUE(content.selected.empty());
}

TEST_F(SceneViewContentTest, ANodeOgreRefusesIsLeftOutAndTheNextIsShown) {
    INode* plane = fixture.AddNode("Plane", new PlaneObject());
    INode* box = Mesh("Box");
    // A resource already holding the next name makes OGRE refuse the plane.
    const std::string taken =
        "__viewportObject_" + std::to_string(QuorvelSceneViewContent::GetObjectCounter()) + "_plane";
    Ogre::MeshManager::getSingleton().createManual(taken, SceneViewResourceGroup);
    // Starts as true, so that a call that throws before assigning cannot pass for a refusal.
    bool added = true;
    EXPECT_NO_THROW(added = content.AddObject(ObjectAccessor(plane), false));
    EXPECT_FALSE(added);
    // The report names the host's node, since the generated name would mean nothing to a user.
    EXPECT_TRUE(problems.Contains("Plane"));
    // The refused name is not offered again.
    ASSERT_TRUE(content.AddObject(ObjectAccessor(box), false));
    // The endings differ by type anyway, so both names are cut at the last underscore:
    // __viewportObject_7_plane becomes __viewportObject_7, and it is the numbers that must differ.
    EXPECT_NE(taken.substr(0, taken.rfind('_')), Object(box).name.substr(0, Object(box).name.rfind('_')));
}

TEST_F(SceneViewContentTest, APlaneIsBuiltAsItsExportItemSaysWithItsMaterial) {
    INode* plane = fixture.AddNode("Plane", new PlaneObject());
    plane->SetMtl(new StdMat());
    ASSERT_TRUE(content.AddObject(ObjectAccessor(plane), false));
    const auto& object = Object(plane);
    ASSERT_TRUE(object.mesh);
    ASSERT_EQ(1u, object.mesh->getNumSubMeshes());
    // The material has to reach the submesh itself, as that is where OGRE looks it up when
    // drawing.
    EXPECT_EQ(object.materialName, object.mesh->getSubMesh(0)->getMaterialName());
    EXPECT_FALSE(object.materialName.empty());
}

TEST_F(SceneViewContentTest, ABillboardSetWithoutMaterialIsShownWithAnEmptyName) {
    // Unlike a sky, a billboard set is kept when it has no material; its material name just stays
    // empty.
    INode* set = Mesh("Set");
    Settings(set).SetType("billboardSet");
    ASSERT_TRUE(content.AddObject(ObjectAccessor(set), false));
    EXPECT_TRUE(Object(set).materialName.empty());
    EXPECT_EQ(&BillboardSetObjectType::GetInstance(), Object(set).type);
}

TEST_F(SceneViewContentTest, AfterReleasingItsResourcesTheContentOutlivesOgre) {
    auto* material = new StdMat();
    // A mesh, its view material and the two shadow materials are made first, so that the checks
    // after the release have something to find gone.
    INode* box = Mesh("Box");
    box->SetMtl(material);
    content.Update(0);
    ASSERT_TRUE(content.AddObject(ObjectAccessor(box), false));
    // Must come while OGRE still runs, since letting go of a mesh or material needs the managers
    // that own them.
    content.ReleaseOgreResources();
    EXPECT_TRUE(content.objects.empty());
    EXPECT_TRUE(content.materials.empty());
    EXPECT_FALSE(content.casterMaterial);
    EXPECT_FALSE(content.receiverMaterial);
    EXPECT_FALSE(content.environmentLoaded);
    // OGRE goes first here; the content's destructor must then touch nothing of it.
    StopOgre();
}

}  // namespace
}  // namespace Quorvel
