/*
 * Exports skeletons built in memory through XMLSkeletonSerializer and checks the text or the
 * parsed tree: bones with their binding pose, the hierarchy, animations with tracks and key
 * frames, and links to other skeletons. Several expected orders differ from the order of creation,
 * because OGRE keeps animations by name and tracks by handle. A failed write must leave one log
 * line and no file content.
 */
#include "MeshFixtures.h"
#include "OgreMeshCreator/BuiltResources.h"
#include "OgreMeshCreator/XMLSkeletonSerializer.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"

#include <OgreAnimation.h>
#include <OgreBone.h>
#include <OgreKeyFrame.h>
#include <OgreSkeletonManager.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace QuorvelTest;

namespace {

class XmlSkeletonWriterTest : public ::testing::Test
{
protected:
    // The returned root belongs to the fixture's parsed document and dangles once this is called
    // again.
    const TiXmlElement* WriteAndParse(const Ogre::SkeletonPtr& skeleton)
    {
        Ogre::XMLSkeletonSerializer().exportSkeleton(skeleton.get(), folder.File("rig.skeleton.xml"));
        parsed.reset(new ParsedXml(folder.File("rig.skeleton.xml")));
        return parsed->Root();
    }
    Ogre::SkeletonPtr CreateSkeleton()
    {
        return Quorvel::CreateBuiltSkeleton("rig", "General");
    }

    HeadlessOgre ogre;
    TemporaryFolder folder;
    std::unique_ptr<ParsedXml> parsed;
};

std::string VectorText(const TiXmlElement* element)
{
    return Attribute(element, "x") + " " + Attribute(element, "y") + " " + Attribute(element, "z");
}

}  // namespace

TEST_F(XmlSkeletonWriterTest, EmptySkeletonHasItsThreeEmptyElements)
{
    Ogre::XMLSkeletonSerializer().exportSkeleton(CreateSkeleton().get(), folder.File("rig.skeleton.xml"));
    EXPECT_EQ(folder.Read("rig.skeleton.xml"),
              "<skeleton>\n    <bones />\n    <bonehierarchy />\n    <animations />\n</skeleton>\n");
}

TEST_F(XmlSkeletonWriterTest, BonesCarryTheirBindingPoseAndHierarchy)
{
    Ogre::SkeletonPtr skeleton = CreateSkeleton();
    Ogre::Bone* root = skeleton->createBone("Root", 0);
    root->setPosition(0, 1.5f, 0);
    Ogre::Bone* arm = root->createChild(1);
    Ogre::Bone* dummy = skeleton->createBone("Dummy", 2);
    arm->setOrientation(Ogre::Quaternion(Ogre::Degree(90), Ogre::Vector3::UNIT_Y));
    // Differs from one only in the sixth significant digit, which is the last one written, and
    // must still count as a scale.
    arm->setScale(1, 1, 1.00001f);
    (void)dummy;

    const TiXmlElement* document = WriteAndParse(skeleton);
    const TiXmlElement* bone = Find(document, "bones/bone");
    EXPECT_EQ(Attribute(bone, "id") + " " + Attribute(bone, "name"), "0 Root");
    EXPECT_EQ(ChildNames(bone), "position rotation");
    EXPECT_EQ(VectorText(Find(bone, "position")), "0 1.5 0");
    EXPECT_EQ(Attribute(Find(bone, "rotation"), "angle"), "0");
    // A zero rotation has no axis of its own; OGRE reports the x axis for it.
    EXPECT_EQ(VectorText(Find(bone, "rotation/axis")), "1 0 0");

    const TiXmlElement* second = bone->NextSiblingElement();
    EXPECT_EQ(ChildNames(second), "position rotation scale");
    // Angles are written in radians: 90 degrees is 1.570796, or 1.5708 with six digits.
    EXPECT_EQ(Attribute(Find(second, "rotation"), "angle"), "1.5708");
    EXPECT_EQ(VectorText(Find(second, "rotation/axis")), "0 1 0");
    EXPECT_EQ(VectorText(Find(second, "scale")), "1 1 1.00001");
    EXPECT_EQ(Attribute(second->NextSiblingElement(), "name"), "Dummy");

    const TiXmlElement* hierarchy = Find(document, "bonehierarchy");
    // Root and Dummy have no parent, so only the arm gets an entry.
    EXPECT_EQ(ChildNames(hierarchy), "boneparent");
    // The arm was created by handle alone and OGRE made up its name, so the test asks the bone for
    // it.
    EXPECT_EQ(Attribute(Find(hierarchy, "boneparent"), "bone"), arm->getName());
    EXPECT_EQ(Attribute(Find(hierarchy, "boneparent"), "parent"), "Root");
    EXPECT_EQ(Find(document, "animationlinks"), nullptr);
}

TEST_F(XmlSkeletonWriterTest, AnimationsTracksKeyFramesAndLinks)
{
    Ogre::SkeletonPtr skeleton = CreateSkeleton();
    Ogre::Bone* root = skeleton->createBone("Root", 0);
    Ogre::Bone* tip = root->createChild(1);
    // Walk is created first, yet Run must come first in the file, as OGRE sorts animations by
    // name.
    skeleton->createAnimation("Walk", 1);
    Ogre::Animation* run = skeleton->createAnimation("Run", 2);
    run->createNodeTrack(1, tip)->createNodeKeyFrame(0.5f)->setTranslate(Ogre::Vector3(1, 2, 3));
    // The root's track is created second but has handle 0, so it is written before the tip's.
    Ogre::TransformKeyFrame* key = run->createNodeTrack(0, root)->createNodeKeyFrame(1.0f / 3);
    key->setScale(Ogre::Vector3(2, 2, 2));
    skeleton->addLinkedSkeletonAnimationSource("rig_Jump.skeleton", 1);

    const TiXmlElement* document = WriteAndParse(skeleton);
    const TiXmlElement* first = Find(document, "animations/animation");
    EXPECT_EQ(Attribute(first, "name") + " " + Attribute(first, "length"), "Run 2");
    EXPECT_EQ(Attribute(first->NextSiblingElement(), "name"), "Walk");
    const TiXmlElement* track = Find(first, "tracks/track");
    EXPECT_EQ(Attribute(track, "bone"), "Root");
    const TiXmlElement* keyFrame = Find(track, "keyframes/keyframe");
    EXPECT_EQ(Attribute(keyFrame, "time"), "0.333333");
    // Translate and rotate are written even where the key never set them, but scale only when it
    // differs from one, so the tip's key below has none.
    EXPECT_EQ(ChildNames(keyFrame), "translate rotate scale");
    const TiXmlElement* tipKey = Find(track->NextSiblingElement(), "keyframes/keyframe");
    EXPECT_EQ(Attribute(tipKey, "time"), "0.5");
    EXPECT_EQ(ChildNames(tipKey), "translate rotate");
    EXPECT_EQ(VectorText(Find(tipKey, "translate")), "1 2 3");
    const TiXmlElement* link = Find(document, "animationlinks/animationlink");
    EXPECT_EQ(Attribute(link, "skeletonName") + " " + Attribute(link, "scale"), "rig_Jump.skeleton 1");
}

TEST_F(XmlSkeletonWriterTest, UnwritableFileIsLoggedAndLeavesNothing)
{
    RecordingLogListener log(0);
    // The parent folder does not exist, so the file cannot be opened.
    const std::string path = folder.File("missing/rig.skeleton.xml");
    Ogre::XMLSkeletonSerializer().exportSkeleton(CreateSkeleton().get(), path);
    EXPECT_EQ(ReadFile(path), "");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "0:Could not write the file '" + path + "': " + std::strerror(ENOENT) + ".");
}
