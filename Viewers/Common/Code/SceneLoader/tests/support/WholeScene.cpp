/*
 * Supplies a single scene document that exercises many loader paths at once, the resources it
 * refers to, and the checks on the result. WriteWholeSceneFiles puts two scripts and an exported
 * mesh into a folder, CreateWholeSceneMeshes registers the skinned mesh in memory, and
 * ExpectWholeScene compares the callback's records, the scene manager and the loaded scene with
 * literals taken from the XML text. Files and meshes must both be in place before the load. The
 * pieces meet only through names such as Test/Sparks, Crate.mesh, Skinned.mesh and the bone Hand,
 * so renaming one means changing the text, the resource and the expectations together.
 */
#include "WholeScene.h"

#include "TestMeshes.h"

#include "SceneLoader/QuorvelScene.h"
#include "TestSupport/TemporaryFolder.h"

#include <Ogre.h>
#include <OgreShadowCameraSetupLiSPSM.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;

namespace QuorvelTest {

namespace {

// A particle template of OGRE's particle plug-in and the materials of the scene, as script files.
const char* const PARTICLE_SCRIPT = R"(
particle_system Test/Sparks
{
    material Test/Flare
    particle_width 2
    particle_height 3
    quota 50
    emitter Point
    {
        emission_rate 100
        time_to_live 5
        direction 0 1 0
        velocity 10
    }
    affector LinearForce
    {
        force_vector 0 -10 0
    }
}
)";

// The sky leaves the depth buffer untouched, so it cannot hide geometry drawn after it. Neither
// material uses lighting, so both look the same whatever lights the scene has.
const char* const MATERIAL_SCRIPT = R"(
material Test/Flare
{
    technique
    {
        pass
        {
            lighting off
        }
    }
}
material Test/Sky
{
    technique
    {
        pass
        {
            lighting off
            depth_write off
        }
    }
}
)";

// The skinned test mesh with every vertex bound to its one bone, so OGRE can draw it.
void CreateDrawableSkinnedMesh(Ogre::SceneManager* sceneManager, const Ogre::String& name, const Ogre::String& bone)
{
    // The skeleton behind this mesh has a single bone, which gets handle 0; that is the bone index
    // used in the assignments below.
    Ogre::MeshPtr mesh = CreateSectionMesh(sceneManager, name, {"Skin"}, bone);
    // Each section of a converted manual object owns its vertex data, so the assignments belong to
    // the sub-mesh and not to the mesh.
    for (Ogre::SubMesh* subMesh : mesh->getSubMeshes()) {
        // The one triangle gives vertices 0, 1 and 2, each bound to bone 0 with the full weight of
        // 1.
        for (size_t vertex = 0; vertex < subMesh->vertexData->vertexCount; ++vertex)
            subMesh->addBoneAssignment(Ogre::VertexBoneAssignment{static_cast<unsigned>(vertex), 0, 1});
    }
    mesh->_compileBoneAssignments();
}

}  // namespace

// Several details here drive exact expectations in ExpectWholeScene. The fog distances are
// fractions of the far clip distance, Hall is the only node with an id, and both Swing nodes name
// the same animation, which must become one animation with two tracks. The outer light and camera
// follow the nodes, so their reports come last.
const char* const WHOLE_SCENE = R"(<scene formatVersion="1.0" upAxis="y">
  <environment>
    <colourAmbient r="0.2" g="0.2" b="0.2"/>
    <colourBackground r="0" g="0" b="0.5"/>
    <clipping near="0.5" far="5000"/>
    <fog mode="linear" linearStart="0.1" linearEnd="0.9"><colourDiffuse r="0.5" g="0.5" b="0.5"/></fog>
    <skyBox material="Test/Sky" distance="3000"/>
    <skyDome material="Test/Sky"/>
    <skyPlane material="Test/Sky"/>
    <shadows technique="textureModulative" farDistance="400">
      <shadowTextures size="256" count="1"/><colourShadow r="0.3" g="0.3" b="0.3"/>
      <shadowCameraSetup type="lispsm"/>
    </shadows>
  </environment>
  <terrain/>
  <nodes>
    <node name="Hall" id="n1"><position x="1" y="2" z="3"/>
      <entity name="Hero" meshFile="Skinned.mesh" receiveShadows="false">
        <boneAttachments><boneAttachment bone="Hand"><light name="Torch" type="point"/></boneAttachment>
        </boneAttachments>
      </entity>
      <entity name="Crate" meshFile="Crate.mesh"/>
      <node name="Lamp"><light name="Sun" type="directional" castShadows="true"/></node>
      <node name="Eye"><camera name="Watcher"/></node>
      <node name="Fire"><particleSystem name="Sparks" file="Test/Sparks"/></node>
      <node name="Glow"><billboardSet name="Flares" material="Test/Flare"><billboard/><billboard/></billboardSet></node>
      <node name="Floor"><plane name="Ground" material="Test/Flare" distance="1"><normal x="0" y="1" z="0"/></plane></node>
      <node name="SwingA"><animations><animation name="Swing" length="2">
        <keyframe time="0"><translation x="0" y="0" z="0"/></keyframe>
        <keyframe time="2"><translation x="1" y="0" z="0"/></keyframe></animation></animations></node>
      <node name="SwingB"><animations><animation name="Swing" length="2">
        <keyframe time="1"><scale x="2" y="2" z="2"/></keyframe></animation></animations></node>
    </node>
  </nodes>
  <light name="Moon" type="directional"/>
  <camera name="Overview"/>
</scene>)";

// Goes through a real mesh in the scratch scene manager because a mesh file can only be exported
// from a built mesh; the two scripts are plain text.
void WriteWholeSceneFiles(const TemporaryFolder& folder, Ogre::SceneManager* scratchSceneManager)
{
    folder.Write("sparks.particle", PARTICLE_SCRIPT);
    folder.Write("effects.material", MATERIAL_SCRIPT);
    // A mesh file, so the loader loads it and reports the new mesh.
    Ogre::MeshPtr mesh = CreateSectionMesh(scratchSceneManager, "Source/Crate.mesh", {"Wood"});
    // The source mesh is registered as "Source/Crate.mesh" but the file is called "Crate.mesh".
    // Loading the scene therefore finds no ready resource of that name and has to read the file,
    // which the "CreatedMesh Crate.mesh" report depends on.
    Ogre::MeshSerializer().exportMesh(mesh.get(), folder.File("Crate.mesh"));
    // Takes the source mesh out of the manager once it is on disk; the local pointer keeps it
    // alive until the function returns.
    Ogre::MeshManager::getSingleton().remove(mesh);
}

// No file is written for Skinned.mesh, so this must run before the load. The bone name has to
// match the boneAttachment in the document, or the torch has nothing to hang on.
void CreateWholeSceneMeshes(Ogre::SceneManager* sceneManager)
{
    CreateDrawableSkinnedMesh(sceneManager, "Skinned.mesh", "Hand");
}

// The fatal assertions guard the lines that follow them, such as a dereference or an index; when
// one fails, only this helper returns and the calling test carries on.
void ExpectWholeScene(Ogre::SceneManager* sceneManager, const Quorvel::QuorvelScene& scene,
                      const CreationRecordingCallback& callback)
{
    std::vector<std::string> creations;
    // The prefix "Creat" keeps both the "Creating" and the "Created" reports and drops others such
    // as FinishedLoad. The 20 characters of "CreatedMovableObject" are left out because that
    // report repeats each object and is counted separately below.
    for (const std::string& call : callback.calls)
        if (call.compare(0, 5, "Creat") == 0 && call.compare(0, 20, "CreatedMovableObject") != 0)
            creations.push_back(call);
    // The order is exact. Torch is reported between the two Hero calls because it hangs on Hero's
    // bone; Hero has no CreatedMesh because its mesh is already in memory; SwingB adds only a
    // track because the animation exists by then.
    EXPECT_THAT(creations,
                ElementsAre("CreatingSkyBox Test/Sky", "CreatingSkyDome Test/Sky", "CreatingSkyPlane Test/Sky",
                            "CreatingShadows", "CreatedTerrain ", "CreatedNode Hall", "CreatingEntity Hero",
                            "CreatedLight Torch", "CreatedEntity Hero", "CreatingEntity Crate",
                            "CreatedMesh Crate.mesh", "CreatedEntity Crate",
                            "CreatedNode Lamp", "CreatedLight Sun", "CreatedNode Eye", "CreatedCamera Watcher",
                            "CreatedNode Fire", "CreatedParticleSystem Sparks", "CreatedNode Glow",
                            "CreatedBillboardSet Flares", "CreatedNode Floor", "CreatingPlane Ground",
                            "CreatedPlane Ground", "CreatedNode SwingA", "CreatingNodeAnimation Swing",
                            "CreatedNodeAnimation SwingA Swing", "CreatedNodeAnimationTrack SwingA Swing enabled looped",
                            "CreatedNodeAnimationState SwingA Swing", "CreatedNode SwingB",
                            "CreatedNodeAnimationTrack SwingB Swing enabled looped", "CreatedLight Moon",
                            "CreatedCamera Overview"));
    // Taking the last call also proves that nothing is reported after the load has finished.
    EXPECT_EQ(callback.calls.back(), "FinishedLoad true");

    // Each report names the object OGRE holds, where the document put it.
    Ogre::Entity* hero = sceneManager->getEntity("Hero");
    EXPECT_EQ(callback.created.at("Hero"), hero);
    EXPECT_EQ(hero->getParentSceneNode(), sceneManager->getSceneNode("Hall"));
    EXPECT_EQ(callback.created.at("Crate"), sceneManager->getEntity("Crate"));
    EXPECT_EQ(callback.created.at("Torch"), sceneManager->getLight("Torch"));
    EXPECT_TRUE(sceneManager->getLight("Torch")->isParentTagPoint()) << "on the bone";
    EXPECT_EQ(callback.created.at("Sun"), sceneManager->getLight("Sun"));
    EXPECT_EQ(sceneManager->getLight("Sun")->getParentSceneNode(), sceneManager->getSceneNode("Lamp"));
    EXPECT_EQ(callback.created.at("Watcher"), sceneManager->getCamera("Watcher"));
    EXPECT_EQ(sceneManager->getCamera("Watcher")->getParentSceneNode(), sceneManager->getSceneNode("Eye"));
    EXPECT_EQ(callback.created.at("Sparks"), sceneManager->getParticleSystem("Sparks"));
    EXPECT_EQ(sceneManager->getParticleSystem("Sparks")->getParentSceneNode(), sceneManager->getSceneNode("Fire"));
    EXPECT_EQ(callback.created.at("Flares"), sceneManager->getBillboardSet("Flares"));
    EXPECT_EQ(sceneManager->getBillboardSet("Flares")->getNumBillboards(), 2);
    EXPECT_EQ(callback.created.at("Ground"), sceneManager->getEntity("Ground"));
    EXPECT_EQ(sceneManager->getEntity("Ground")->getParentSceneNode(), sceneManager->getSceneNode("Floor"));
    EXPECT_EQ(callback.createdPlanes.at("Ground"), Ogre::Plane(Ogre::Vector3::UNIT_Y, 1));
    // The plane also yields a movable plane, found under the plane's name with "_movable" added
    // and attached to the same node as the entity.
    ASSERT_NE(scene.FindRenderTexturePlane("Ground_movable"), nullptr);
    EXPECT_EQ(scene.FindRenderTexturePlane("Ground_movable")->getParentSceneNode(),
              sceneManager->getSceneNode("Floor"));
    EXPECT_EQ(callback.created.at("Moon"), sceneManager->getLight("Moon"));
    EXPECT_EQ(callback.created.at("Overview"), sceneManager->getCamera("Overview"));
    // The ten are Hero, Torch, Crate, Sun, Watcher, Sparks, Flares, Ground, Moon and Overview.
    // Together with the node Hall they make up the 11 extra data reports expected further down.
    EXPECT_EQ(callback.Count("CreatedMovableObject"), 10) << "every object also reaches the catch-all";

    // The one animation drives both nodes.
    Ogre::Animation* swing = sceneManager->getAnimation("Swing");
    ASSERT_EQ(swing->getNumNodeTracks(), 2u);
    EXPECT_NE(scene.GetAnimationState("Swing"), nullptr);

    // Extra data: every object and the node with an id, each reported and kept.
    EXPECT_EQ(callback.Count("HandleObjectExtraData"), 11);
    ASSERT_NE(scene.GetObjectExtraData(hero), nullptr);
    EXPECT_FALSE(scene.GetObjectExtraData(hero)->receiveShadows);
    ASSERT_NE(scene.GetNodeExtraData(sceneManager->getSceneNode("Hall")), nullptr);
    EXPECT_EQ(scene.GetNodeExtraData(sceneManager->getSceneNode("Hall"))->id, "n1");

    // The environment.
    EXPECT_EQ(sceneManager->getAmbientLight(), Ogre::ColourValue(0.2f, 0.2f, 0.2f));
    EXPECT_EQ(scene.GetBackgroundColor(), Ogre::ColourValue(0, 0, 0.5f));
    EXPECT_FLOAT_EQ(scene.GetNearClipDistance(), 0.5f);
    EXPECT_EQ(sceneManager->getFogMode(), Ogre::FOG_LINEAR);
    // The document gives fractions and the scene manager holds distances: with far="5000", 0.1
    // becomes 500 and 0.9 becomes 4500.
    EXPECT_FLOAT_EQ(sceneManager->getFogStart(), 500);
    EXPECT_FLOAT_EQ(sceneManager->getFogEnd(), 4500);
    EXPECT_TRUE(sceneManager->isSkyBoxEnabled());
    EXPECT_TRUE(sceneManager->isSkyDomeEnabled());
    EXPECT_TRUE(sceneManager->isSkyPlaneEnabled());
    EXPECT_EQ(sceneManager->getShadowTechnique(), Ogre::SHADOWTYPE_TEXTURE_MODULATIVE);
    EXPECT_FLOAT_EQ(sceneManager->getShadowFarDistance(), 400);
    ASSERT_EQ(sceneManager->getShadowTextureConfigList().size(), 1u);
    EXPECT_EQ(sceneManager->getShadowTextureConfigList()[0].width, 256u);
    // The set-up is held through its base type, so the cast is what shows that type="lispsm" chose
    // the right class.
    EXPECT_NE(dynamic_cast<const Ogre::LiSPSMShadowCameraSetup*>(sceneManager->getShadowCameraSetup().get()),
              nullptr);

}

}  // namespace QuorvelTest
