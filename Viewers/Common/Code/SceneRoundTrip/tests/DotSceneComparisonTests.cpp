// A small hand-written scene in the form OGRE's own scene plug-in reads, loaded by that plug-in and by
// our loader: both must build the same nodes, transforms, entities, lights and cameras.
#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include <Ogre.h>
#include <OgreCodec.h>
#include <gtest/gtest.h>

#include "SceneLoader/QuorvelScene.h"
#include "TestMeshes.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"

namespace {

// The rotations are unit quaternions: 0.258819 and 0.965926 are the sine and cosine of 15 degrees,
// so Crate turns 30 degrees about y, and Lid turns 90 degrees about x. The Lid is nested to check
// that child transforms stay relative to their parent.
const char* const SCENE = R"(<?xml version="1.0" encoding="UTF-8"?>
<scene formatVersion="1.0">
  <nodes>
    <node name="Crate">
      <position x="1" y="2" z="3"/>
      <rotation qx="0" qy="0.258819" qz="0" qw="0.965926"/>
      <scale x="2" y="0.5" z="2"/>
      <entity name="CrateEntity" meshFile="Crate.mesh" castShadows="false"/>
      <node name="Lid">
        <position x="0" y="1.5" z="0"/>
        <rotation qx="0.707107" qy="0" qz="0" qw="0.707107"/>
        <entity name="LidEntity" meshFile="Rock.mesh"/>
      </node>
    </node>
    <node name="Lamp">
      <position x="-4" y="10" z="0.25"/>
      <light name="LampLight" type="point" castShadows="true">
        <colourDiffuse r="1" g="0.5" b="0.25"/>
        <colourSpecular r="0.25" g="0.25" b="0.5"/>
        <lightAttenuation range="500" constant="1" linear="0.5"/>
      </light>
    </node>
    <node name="Stage">
      <position x="0" y="8" z="-6"/>
      <light name="StageLight" type="spot" castShadows="false">
        <colourDiffuse r="0.75" g="0.75" b="1"/>
        <colourSpecular r="0" g="0" b="0"/>
        <lightAttenuation range="250" constant="0.5" linear="0.125"/>
        <lightRange inner="0.5" outer="0.75"/>
      </light>
    </node>
    <node name="Eye">
      <position x="0" y="5" z="20"/>
      <camera name="EyeCamera">
        <clipping near="0.5" far="500"/>
      </camera>
    </node>
  </nodes>
</scene>
)";

// Four fixed decimals hide small rounding differences between the two readers. Values that would
// round to zero are replaced by 0 first, so -0.00003 gives "0.0000" and not "-0.0000", which would
// count as a difference in the text.
std::string Number(float value)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(4) << (std::fabs(value) < 5e-5f ? 0.0f : value);
    return text.str();
}

// Joins the numbers with single spaces, so {1, 0.5} becomes "1.0000 0.5000".
std::string Numbers(std::initializer_list<float> values)
{
    std::string text;
    for (float value : values)
        text += (text.empty() ? "" : " ") + Number(value);
    return text;
}

std::string Colour(const Ogre::ColourValue& colour)
{
    return Numbers({colour.r, colour.g, colour.b, colour.a});
}

// What both loaders must agree on, one sorted line per node and object, so a difference shows as a
// readable line.
std::vector<std::string> Describe(Ogre::SceneManager& sceneManager)
{
    std::vector<std::string> lines;
    // A stack replaces recursion; the order in which nodes are visited does not matter because the
    // lines are sorted at the end.
    std::vector<Ogre::SceneNode*> pending{sceneManager.getRootSceneNode()};
    while (!pending.empty()) {
        Ogre::SceneNode* node = pending.back();
        pending.pop_back();
        for (Ogre::Node* child : node->getChildren())
            pending.push_back(static_cast<Ogre::SceneNode*>(child));
        // The root is skipped only after its children were queued. Objects attached directly to
        // the root are therefore not described.
        if (node == sceneManager.getRootSceneNode())
            continue;
        const Ogre::Quaternion& q = node->getOrientation();
        // A quaternion and its negation turn alike.
        const float sign = q.w < 0 ? -1.0f : 1.0f;
        // The sign is applied to all four parts, so (-0.7071, -0.7071, 0, 0) is printed as
        // (0.7071, 0.7071, 0, 0). The parent is never null here, because the root was skipped
        // above.
        lines.push_back("node " + node->getName() + " in " + node->getParentSceneNode()->getName() + " at " +
                        Numbers({node->getPosition().x, node->getPosition().y, node->getPosition().z}) +
                        " turned " + Numbers({sign * q.w, sign * q.x, sign * q.y, sign * q.z}) + " scaled " +
                        Numbers({node->getScale().x, node->getScale().y, node->getScale().z}));
        // An object of another type still gets a line with its type and name, so an extra object
        // made by one loader shows up as a difference.
        for (Ogre::MovableObject* object : node->getAttachedObjects()) {
            std::string line = object->getMovableType() + " " + object->getName() + " on " + node->getName();
            if (auto entity = dynamic_cast<Ogre::Entity*>(object))
                line += " mesh " + entity->getMesh()->getName() + " shadows " +
                        (entity->getCastShadows() ? "cast" : "none");
            // The spotlight angles are left out on purpose: the two readers take them in different
            // units, so they would never match here. The test compares them separately.
            if (auto light = dynamic_cast<Ogre::Light*>(object)) {
                line += " type " + std::to_string(light->getType()) + " diffuse " + Colour(light->getDiffuseColour()) +
                        " specular " + Colour(light->getSpecularColour()) + " attenuation " +
                        Numbers({light->getAttenuationRange(), light->getAttenuationConstant(),
                                 light->getAttenuationLinear()}) +
                        " shadows " + (light->getCastShadows() ? "cast" : "none");
            }
            if (auto camera = dynamic_cast<Ogre::Camera*>(object))
                line += " clipping " + Numbers({camera->getNearClipDistance(), camera->getFarClipDistance()});
            lines.push_back(line);
        }
    }
    // Sorting makes the result independent of the order in which each loader created or stored its
    // nodes.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// One multi-line string lets googletest show a line-by-line difference when the comparison fails.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Both loaders find the same two meshes by name in the group "General", so the comparison depends
// only on how they read the scene. Only our loader needs the written file; the plug-in reads the
// same text from memory.
class DotSceneComparison : public testing::Test {
protected:
    DotSceneComparison()
    {
        ogre.StartPlugin(std::string(QUORVEL_OGRE_PLUGIN_DIR) + "/Plugin_DotScene.so");
        Ogre::SceneManager* meshMaker = ogre.CreateSceneManager();
        QuorvelTest::CreateSectionMesh(meshMaker, "Crate.mesh", {"Comparison/A", "Comparison/B"});
        QuorvelTest::CreateSectionMesh(meshMaker, "Rock.mesh", {"Comparison/A"});
        folder.Write("Comparison.scene", SCENE);
    }

    // Declared before the folder, so OGRE is started first and shut down last.
    QuorvelTest::HeadlessOgre ogre;
    QuorvelTest::TemporaryFolder folder;
};

TEST_F(DotSceneComparison, OgresSceneReaderAndOursBuildTheSameScene)
{
    // Each loader gets its own scene manager, because both create objects with the same names.
    Ogre::SceneManager* theirs = ogre.CreateSceneManager();
    Ogre::Codec* codec = Ogre::Codec::getCodec("scene");
    ASSERT_TRUE(codec) << "OGRE's scene plug-in registers no scene codec";
    // The stream reads the constant in place and does not free it when closed; the cast is needed
    // only because the constructor takes a non-const pointer. The length excludes the terminating
    // zero.
    Ogre::DataStreamPtr stream(new Ogre::MemoryDataStream("Comparison.scene", const_cast<char*>(SCENE),
                                                          std::char_traits<char>::length(SCENE)));
    // The codec builds the scene below the node passed as its output argument instead of returning
    // an image or similar data.
    codec->decode(stream, Ogre::Any(theirs->getRootSceneNode()));

    Ogre::SceneManager* ours = ogre.CreateSceneManager();
    Quorvel::QuorvelScene scene;
    scene.Load(folder.File("Comparison.scene"), static_cast<Ogre::RenderWindow*>(nullptr), 0, ours, nullptr,
               nullptr, "General");

    const std::vector<std::string> expected = Describe(*theirs);
    // Checking the count first keeps two equally empty or incomplete scenes from passing as equal.
    ASSERT_EQ(expected.size(), 10u) << Joined(expected);  // 5 nodes, 2 entities, 2 lights, 1 camera
    EXPECT_EQ(Joined(Describe(*ours)), Joined(expected));

    // Where the two formats differ: our spotlight angles are radians, OGRE's degrees. (A camera's "fov",
    // radians in ours, is not read by OGRE's reader at all, so the file leaves it out.)
    for (Ogre::SceneManager* manager : {ours, theirs}) {
        const Ogre::Light* spot = manager->getLight("StageLight");
        // The same 0.5 in the file means 0.5 radians in our loader and 0.5 degrees, about 0.0087
        // radians, in OGRE's.
        const float unit = manager == ours ? 1.0f : Ogre::Math::fDeg2Rad;
        EXPECT_FLOAT_EQ(spot->getSpotlightInnerAngle().valueRadians(), 0.5f * unit);
        EXPECT_FLOAT_EQ(spot->getSpotlightOuterAngle().valueRadians(), 0.75f * unit);
    }
}

}  // namespace
