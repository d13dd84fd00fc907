/*
 * Sends meshes and skeletons through their file forms and OGRE's command-line tools and checks
 * what comes back. ExpectEveryPeerReadsBack starts from objects in memory, writes binary and XML,
 * runs the upgrader and the converter and loads the results; ExpectWrittenFormsAgree starts from
 * files already in the folder and compares the binary form with the converted XML. Both reduce
 * what they compare to text summaries. Results are loaded into the Peers group, whose location has
 * to be indexed again after new files appear.
 */
#include "MeshFilePeers.h"

#include "MeshFixtures.h"
#include "OgreMeshCreator/BinaryFormatVersions.h"
#include "OgreMeshCreator/XMLMeshSerializer.h"
#include "OgreMeshCreator/XMLSkeletonSerializer.h"
#include "TestSupport/ChildProcess.h"

#include <OgreAnimation.h>
#include <OgreBone.h>
#include <OgreEdgeListBuilder.h>
#include <OgreLodStrategy.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgrePose.h>
#include <OgreSkeletonManager.h>
#include <OgreSubMesh.h>

#include <tinyxml.h>

#include <algorithm>
#include <map>
#include <sstream>

namespace QuorvelTest {

const char* const Originals = "Originals";
const char* const Peers = "Peers";

namespace {

// What must survive a round trip, as text, so that a difference shows where it lies.
struct MeshSummary {
    // One entry for each submesh, ended by a blank: material if compared, operation type, vertex
    // count, index count and declaration.
    std::string subMeshes;
    std::string animations;
    // Name, target and number of offsets; the offsets themselves are not compared.
    std::string poses;
    std::string lod;
    // Only the number of assignments of each submesh, not their bones or weights.
    std::string assignments;
};

// A stream keeps six significant digits by default, so a third and the 0.333333 read back from XML
// give the same text.
std::string FloatText(float value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// The elements as semantic, index and, when exact, type; sorted, as OGRE may reorganise buffers.
std::string Declaration(const Ogre::VertexDeclaration* declaration, bool exact)
{
    // A three-float position reads "1.0.2," when exact and "1.0," otherwise. Offsets and buffer
    // numbers are left out, so a changed layout of the same elements still compares equal.
    std::vector<std::string> elements;
    for (const Ogre::VertexElement& element : declaration->getElements())
        elements.push_back(std::to_string(element.getSemantic()) + "." + std::to_string(element.getIndex()) +
                           (exact ? "." + std::to_string(element.getType()) : ""));
    std::sort(elements.begin(), elements.end());
    std::string text;
    for (const std::string& element : elements)
        text += element + ",";
    return text;
}

// Binary peers keep everything exactly; OGRE's XML converter repacks colours and drops line indices.
MeshSummary Summarise(const Ogre::Mesh* mesh, bool exact)
{
    const bool withLineIndices = exact;
    // ConverterInput may have renamed repeated materials, so names are compared only between
    // binary forms.
    const bool withMaterials = exact;
    MeshSummary summary;
    for (const Ogre::SubMesh* subMesh : mesh->getSubMeshes())
    {
        // A submesh using shared geometry has no vertices of its own and is described by the
        // mesh's.
        const Ogre::VertexData* data = subMesh->useSharedVertices ? mesh->sharedVertexData : subMesh->vertexData;
        const bool lines = subMesh->operationType == Ogre::RenderOperation::OT_LINE_LIST;
        // One triangle with material m and positions only gives "m:4:3:3:1.0.2, " when exact and
        // "4:3:3:1.0, " when not. For a line list that is not exact, "-" takes the place of the
        // index count.
        summary.subMeshes += (withMaterials ? subMesh->getMaterialName() + ":" : "") +
                             std::to_string(subMesh->operationType) + ":" + std::to_string(data->vertexCount) + ":" +
                             (lines && !withLineIndices ? "-" : std::to_string(subMesh->indexData->indexCount)) + ":" +
                             Declaration(data->vertexDeclaration, exact) + " ";
        summary.assignments += std::to_string(subMesh->getBoneAssignments().size()) + " ";
    }
    for (unsigned short index = 0; index < mesh->getNumAnimations(); ++index)
    {
        const Ogre::Animation* animation = mesh->getAnimation(index);
        summary.animations += animation->getName() + ":" + FloatText(animation->getLength()) + ":" +
                              std::to_string(animation->getNumVertexTracks()) + " ";
    }
    for (const Ogre::Pose* pose : mesh->getPoseList())
        summary.poses += pose->getName() + ":" + std::to_string(pose->getTarget()) + ":" +
                         std::to_string(pose->getVertexOffsets().size()) + " ";
    summary.lod = std::to_string(mesh->getNumLodLevels()) + (mesh->hasManualLodLevel() ? " manual" : "");
    // The first level is the full mesh itself, so a count of 1 means there are no further levels,
    // and the strategy is named only beyond that.
    if (mesh->getNumLodLevels() > 1)
    {
        summary.lod += " " + mesh->getLodStrategy()->getName();
        // Level 0 has no entry in mLodFaceList, which begins with the first reduced level, hence
        // the index level - 1. A manual level names another mesh instead and has no reduced faces
        // to count.
        for (unsigned short level = 1; level < mesh->getNumLodLevels(); ++level)
        {
            summary.lod += " " + FloatText(mesh->getLodLevel(level).userValue) + " " + mesh->getLodLevel(level).manualName;
            if (!mesh->hasManualLodLevel())
                for (const Ogre::SubMesh* subMesh : mesh->getSubMeshes())
                    summary.lod += ":" + std::to_string(subMesh->mLodFaceList[level - 1]->indexCount);
        }
    }
    return summary;
}

// Expectations, not assertions, so that one run reports every part that differs.
void ExpectSame(const MeshSummary& expected, const MeshSummary& actual)
{
    EXPECT_EQ(actual.subMeshes, expected.subMeshes);
    EXPECT_EQ(actual.animations, expected.animations);
    EXPECT_EQ(actual.poses, expected.poses);
    EXPECT_EQ(actual.lod, expected.lod);
    EXPECT_EQ(actual.assignments, expected.assignments);
}

// The names are in handle order, so bones that were renumbered show up as well as renamed ones.
std::string BoneNames(const Ogre::Skeleton* skeleton)
{
    std::string names;
    for (unsigned short handle = 0; handle < skeleton->getNumBones(); ++handle)
        names += skeleton->getBone(handle)->getName() + " ";
    return names;
}

// Compares names, lengths, the number of tracks and the linked skeletons; key frames and link
// scales are not part of the text.
std::string Animations(const Ogre::Skeleton* skeleton)
{
    std::string text;
    for (unsigned short index = 0; index < skeleton->getNumAnimations(); ++index)
        text += skeleton->getAnimation(index)->getName() + ":" + FloatText(skeleton->getAnimation(index)->getLength()) +
                ":" + std::to_string(skeleton->getAnimation(index)->getNumNodeTracks()) + " ";
    for (const Ogre::LinkedSkeletonAnimationSource& link : skeleton->getLinkedSkeletonAnimationSources())
        text += "link " + link.skeletonName;
    return text;
}

}  // namespace

MeshFilePeerTest::MeshFilePeerTest()
{
    auto& groups = Ogre::ResourceGroupManager::getSingleton();
    // Both groups stay out of the global pool, so a resource name can exist once in each. An
    // original and its copy read from file can then live side by side under the same name.
    groups.createResourceGroup(Originals, false);
    groups.createResourceGroup(Peers, false);
    groups.addResourceLocation(folder.Path(), "FileSystem", Peers);
    groups.initialiseResourceGroup(Peers);
}

// The tool starts in the test's folder, so callers pass bare file names. A failing exit code is
// recorded with the tool's output and log, and the test carries on.
int MeshFilePeerTest::Run(const std::vector<std::string>& arguments)
{
    ChildProcess::Options options;
    options.workingDirectory = folder.Path();
    options.outputFile = folder.File("tool-output.txt");
    ChildProcess tool(arguments, options);
    const int exitCode = tool.WaitForExit(120);
    // The converter tells why it refused only in its log.
    EXPECT_EQ(exitCode, 0) << folder.Read("tool-output.txt") << folder.Read("converter.log");
    return exitCode;
}

void MeshFilePeerTest::PrepareMaterials(const Ogre::Mesh* mesh)
{
    for (const Ogre::SubMesh* subMesh : mesh->getSubMeshes())
        if (!Ogre::MaterialManager::getSingleton().resourceExists(subMesh->getMaterialName(), Peers))
            Ogre::MaterialManager::getSingleton().create(subMesh->getMaterialName(), Peers);
}

// OGRE lists the files of a location when it is added, so files written later by an exporter or a
// tool would not be found. Removing the location and adding it again renews the list.
void MeshFilePeerTest::IndexFolder()
{
    auto& groups = Ogre::ResourceGroupManager::getSingleton();
    groups.removeResourceLocation(folder.Path(), Peers);
    groups.addResourceLocation(folder.Path(), "FileSystem", Peers);
}

// A failed load is recorded but the pointer is still returned, so that a caller can stop on null,
// as ExpectWrittenFormsAgree does.
Ogre::MeshPtr MeshFilePeerTest::Load(const std::string& file)
{
    IndexFolder();
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().load(file, Peers);
    EXPECT_TRUE(mesh && mesh->isLoaded()) << file;
    return mesh;
}

// A mesh that names no skeleton passes unchecked. The assertions leave only this method, so the
// caller goes on to its next step after a failure.
void MeshFilePeerTest::ExpectAssignmentsWithinSkeleton(const Ogre::MeshPtr& mesh)
{
    if (!mesh->hasSkeleton())
        return;
    ASSERT_TRUE(mesh->getSkeleton()) << mesh->getSkeletonName();
    ASSERT_TRUE(mesh->getSkeleton()->isLoaded()) << mesh->getSkeleton()->getGroup() << " " << mesh->getSkeleton()->getName();
    const unsigned short bones = mesh->getSkeleton()->getNumBones();
    // Bone indices count from zero, so with three bones the valid ones are 0 to 2.
    for (const Ogre::SubMesh* subMesh : mesh->getSubMeshes())
        for (const auto& entry : subMesh->getBoneAssignments())
            ASSERT_LT(entry.second.boneIndex, bones) << mesh->getSkeleton()->getGroup();
}

void MeshFilePeerTest::ExpectEveryPeerReadsBack(const Ogre::MeshPtr& original, const std::vector<Ogre::SkeletonPtr>& skeletons)
{
    const std::string name = original->getName();
    PrepareMaterials(original.get());
    // The skeletons are written before any mesh is loaded, because a loading mesh brings in its
    // skeleton by name from the same folder.
    for (const Ogre::SkeletonPtr& skeleton : skeletons)
    {
        Ogre::XMLSkeletonSerializer().exportSkeleton(skeleton.get(), folder.File(skeleton->getName() + ".xml"));
        Ogre::SkeletonSerializer().exportSkeleton(skeleton.get(), folder.File(skeleton->getName()),
                                                  Quorvel::ExportedSkeletonVersion);
    }
    // The exact summary serves the binary and the upgraded file, the looser one the mesh that went
    // through XML.
    const MeshSummary expected = Summarise(original.get(), true);
    const MeshSummary expectedFromText = Summarise(original.get(), false);

    {
        SCOPED_TRACE("binary");
        Ogre::MeshSerializer().exportMesh(original.get(), folder.File(name + ".mesh"), Quorvel::ExportedMeshVersion);
        Ogre::MeshPtr binary = Load(name + ".mesh");
        ExpectSame(expected, Summarise(binary.get(), true));
        EXPECT_EQ(binary->getBounds(), original->getBounds());
        EXPECT_FLOAT_EQ(binary->getBoundingSphereRadius(), original->getBoundingSphereRadius());
        EXPECT_EQ(binary->getSkeletonName(), original->getSkeletonName());
        EXPECT_EQ(binary->isEdgeListBuilt(), original->isEdgeListBuilt());
        // OGRE may build a missing edge list when asked for it, so the groups are counted only
        // where the original already has one.
        if (original->isEdgeListBuilt())
        {
            EXPECT_EQ(binary->getEdgeList()->edgeGroups.size(), original->getEdgeList()->edgeGroups.size());
        }
        ExpectAssignmentsWithinSkeleton(binary);
    }
    {
        SCOPED_TRACE("upgraded");
        // Reads the mesh file written in the binary block above, so it has to run after that
        // block.
        Run({"/usr/bin/OgreMeshUpgrader", "-e", name + ".mesh", name + ".upgraded.mesh"});
        ExpectSame(expected, Summarise(Load(name + ".upgraded.mesh").get(), true));
    }
    {
        SCOPED_TRACE("text");
        Ogre::XMLMeshSerializer().exportMesh(original.get(), folder.File(name + ".mesh.xml"));
        Run({"/usr/bin/OgreXMLConverter", "-q", "-log", "converter.log", name + ".mesh.xml",
             name + ".text.mesh"});
        for (const Ogre::SkeletonPtr& skeleton : skeletons)
            Run({"/usr/bin/OgreXMLConverter", "-q", "-log", "converter.log", skeleton->getName() + ".xml",
                 "text_" + skeleton->getName()});
        Ogre::MeshPtr text = Load(name + ".text.mesh");
        ExpectSame(expectedFromText, Summarise(text.get(), false));
        // The expected bounds are worked out from the original's positions, not taken from the
        // bounds it stores, because the XML form carries none and the converter derives them from
        // the vertices.
        const PositionBounds bounds = BoundsOfPositions(original.get());
        EXPECT_TRUE(text->getBounds().getMinimum().positionEquals(bounds.box.getMinimum(), 1e-3f));
        EXPECT_TRUE(text->getBounds().getMaximum().positionEquals(bounds.box.getMaximum(), 1e-3f));
        EXPECT_NEAR(text->getBoundingSphereRadius(), bounds.radius, 1e-3f);
    }
    for (const Ogre::SkeletonPtr& skeleton : skeletons)
    {
        SCOPED_TRACE(skeleton->getName());
        // Each skeleton was written twice: straight to binary under its own name, and through XML
        // and the converter under the name with "text_" in front. Both are compared with the
        // original.
        for (const std::string& file : {skeleton->getName(), "text_" + skeleton->getName()})
        {
            IndexFolder();
            Ogre::SkeletonPtr loaded = Ogre::static_pointer_cast<Ogre::Skeleton>(Ogre::SkeletonManager::getSingleton().load(file, Peers));
            EXPECT_EQ(BoneNames(loaded.get()), BoneNames(skeleton.get()));
            EXPECT_EQ(Animations(loaded.get()), Animations(skeleton.get()));
            // Only the first bone's binding position is compared, with a tolerance for the digits
            // lost in the XML text.
            EXPECT_TRUE(loaded->getBone(0)->getInitialPosition().positionEquals(
                skeleton->getBone(0)->getInitialPosition(), 1e-4f));
        }
    }
}

namespace {

// OGRE 1.12's converter makes a placeholder material for every submesh's material name and gives up at
// one it made already, although submeshes may share a material (a merged mesh's often do). It converts a
// copy that names each repeat apart; what it wrote is compared without materials.
std::string ConverterInput(const TemporaryFolder& folder, const std::string& meshName)
{
    const std::string written = meshName + ".mesh.xml";
    TiXmlDocument document(folder.File(written));
    // If the file cannot be read, this stays null, no repeat is found and the original name is
    // returned, which leaves the failure to the converter's run.
    TiXmlElement* submeshes = document.LoadFile() ? document.RootElement()->FirstChildElement("submeshes") : nullptr;
    std::map<std::string, int> uses;
    bool repeated = false;
    for (TiXmlElement* submesh = submeshes ? submeshes->FirstChildElement("submesh") : nullptr; submesh;
         submesh = submesh->NextSiblingElement("submesh")) {
        const char* material = submesh->Attribute("material");
        if (!material)
            continue;
        const std::string name = material;
        // The counter yields how often the name came up before, zero at its first use. Three
        // submeshes with the material Skin become Skin, Skin_1 and Skin_2.
        if (const int earlier = uses[name]++) {
            submesh->SetAttribute("material", name + "_" + std::to_string(earlier));
            repeated = true;
        }
    }
    if (!repeated)
        return written;
    // Saved under a name of its own, so the file as first written stays untouched.
    const std::string copy = "converter_" + written;
    document.SaveFile(folder.File(copy));
    return copy;
}

}  // namespace

// Expects the mesh and each skeleton to be in the folder already, in binary and in XML, under the
// given names without extension.
Ogre::MeshPtr MeshFilePeerTest::ExpectWrittenFormsAgree(const std::string& meshName,
                                                        const std::vector<std::string>& skeletonNames)
{
    Run({"/usr/bin/OgreXMLConverter", "-q", "-log", "converter.log", ConverterInput(folder, meshName),
         "text_" + meshName + ".mesh"});
    Ogre::MeshPtr binary = Load(meshName + ".mesh");
    Ogre::MeshPtr text = Load("text_" + meshName + ".mesh");
    // Load has recorded the failure by now; returning here keeps the comparisons below from using
    // a null mesh.
    if (!binary || !text)
        return binary;
    // The binary side is summarised loosely too, since both texts must leave out the same things
    // to be comparable.
    ExpectSame(Summarise(binary.get(), false), Summarise(text.get(), false));
    // The text form has no bounds: the converter takes the vertices' own, which the binary bounds (widened
    // over animations) hold.
    Ogre::AxisAlignedBox widened = binary->getBounds();
    // A margin of a thousandth on every side allows for the rounding of positions in the XML text.
    widened.setExtents(widened.getMinimum() - Ogre::Vector3(1e-3f), widened.getMaximum() + Ogre::Vector3(1e-3f));
    EXPECT_TRUE(widened.contains(text->getBounds())) << text->getBounds() << " " << binary->getBounds();
    EXPECT_LE(text->getBoundingSphereRadius(), binary->getBoundingSphereRadius() + 1e-3f);
    for (const std::string& skeletonName : skeletonNames)
    {
        SCOPED_TRACE(skeletonName);
        Run({"/usr/bin/OgreXMLConverter", "-q", "-log", "converter.log", skeletonName + ".skeleton.xml",
             "text_" + skeletonName + ".skeleton"});
        // The converter has just added a file, so the folder is indexed before both skeletons are
        // loaded.
        IndexFolder();
        auto& skeletons = Ogre::SkeletonManager::getSingleton();
        // If the mesh already brought this skeleton in, load returns that same one.
        Ogre::SkeletonPtr loaded = Ogre::static_pointer_cast<Ogre::Skeleton>(skeletons.load(skeletonName + ".skeleton", Peers));
        Ogre::SkeletonPtr converted =
            Ogre::static_pointer_cast<Ogre::Skeleton>(skeletons.load("text_" + skeletonName + ".skeleton", Peers));
        EXPECT_EQ(BoneNames(converted.get()), BoneNames(loaded.get()));
        EXPECT_EQ(Animations(converted.get()), Animations(loaded.get()));
    }
    return binary;
}

}  // namespace QuorvelTest
