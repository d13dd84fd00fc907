/*
 * Follows meshes through the exporter context, from a scene node to the files on disk. A test adds
 * nodes and settings, builds the exportable tree, asks for geometries with Entity(), lets the
 * context assign file names and then writes the meshes. That order matters: the tree reflects the
 * scene as it was at Build(), and the names are assigned to records Entity() has left in the
 * context. The tests cover sharing of equal meshes, ownership, detail levels, failed writes and
 * skeletons, and read written meshes back with OGRE.
 */
#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filefn.h>

#include <algorithm>

#include "MaxSdk/Matrix3.h"
#include "MaxSdk/Object.h"
#include "MaxSdk/SceneFixture.h"
#include "MeshFilePeers.h"
#include "ProblemLog.h"
#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/TemporaryFolder.h"
#include "export/DetectableObjectType.h"
#include "export/ExportableObject.h"
#include "export/QuorvelSceneExporterContext.h"
#include "export/SceneExportSettings.h"
#include "export/SceneSettingsType.h"
#include "mesh/GeometryState.h"
#include "settings/AnimationSettingsAccessors.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "settings/SettingsObjects.h"

namespace Quorvel {
namespace {

// A scene of boxes exported by a context without handler into the peers' folder.
class ContextGeometry : public QuorvelTest::MeshFilePeerTest {
protected:
    ContextGeometry() {
        // The class directory is global, so it is emptied and refilled for each test and emptied
        // again in the destructor.
        GetClassDirectory().Clear();
        for (ClassDesc2* desc : GetSettingsClassDescriptors()) GetClassDirectory().AddClass(desc);
        DetectableObjectType::RegisterTypes();
        SceneSettingsType::RegisterTypes();
        scene.SetExportMeshes(true);
        scene.SetExportBinaryMeshes(true);
        scene.SetExportTextMeshes(true);
        scene.SetCheckMeshInstances(true);
        // Meshes are kept in the context until ExportMeshes(), which is what makes sharing between
        // nodes possible.
        scene.SetExportMeshesImmediately(false);
        scene.SetMeshAndSkeletonNamePrefix("");
        exportSettings.meshDirectory = wxString::FromUTF8(folder.Path());
        // With a scale factor of 1 a box of 10 units also measures 10 in the written mesh.
        exportSettings.scaleFactor = 1.0f;
    }
    ~ContextGeometry() override {
        // The context works on the scene, so it goes first. Left to the member destructors, it
        // would still exist while the scene is cleared.
        context.reset();
        fixture.Host().ClearScene();
        GetClassDirectory().Clear();
    }

    INode* Box(const char* name, float size = 10.0f) {
        INode* node = fixture.AddNode(name, new BoxObject(size, size, size));
        // Sharing is switched on for the object as well as for the scene in the constructor.
        scene.GetObjectSettings(ObjectAccessor(node), true).SetCheckMeshInstance(true);
        return node;
    }
    // Builds the exportable tree of the scene as it stands.
    void Build() {
        // Nodes and their settings have to exist before this point. The null argument is the
        // missing handler.
        context = std::make_unique<QuorvelSceneExporterContext>(nullptr, scene, exportSettings, 0);
        root = ExportableObjectPtr(new ExportableObject);
        root->Build(ObjectAccessor(), *context);
    }
    // The lookup result is dereferenced unchecked, so the node must have been in the scene when
    // Build() ran.
    ExportableObject& Object(INode* node) { return *context->FindExportableObject(ObjectAccessor(node)); }
    // What the entity conversion does for a node: its geometry and a record that waits for the file name.
    GeometryStateBase* Entity(INode* node, wxString& meshFile) {
        ExportableObject& object = Object(node);
        QuorvelSceneExporterContext::LodGeometries lods;
        // This call may itself add records for detail levels. The node's own record is pushed
        // afterwards and is therefore the last one, which the tests rely on when they use
        // meshes.back().
        GeometryStateBase* geometry = context->GetOrCreateGeometry(object, nullptr, &lods, nullptr);
        // The record keeps the address of meshFile, so the caller's string has to live until
        // AssignMeshNames() has written to it. A node without geometry leaves no record.
        if (geometry) context->meshes.push_back({&object, geometry, lods, &meshFile});
        return geometry;
    }
    std::vector<std::string> Files() {
        std::vector<std::string> names;
        wxDir dir(wxString::FromUTF8(folder.Path()));
        wxString name;
        // Folders are listed too, and the list is sorted because a directory has no fixed order.
        // Comparing the whole list also reveals files nobody expected.
        for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name)) names.push_back(name.utf8_string());
        std::sort(names.begin(), names.end());
        return names;
    }

    MaxSdk::SceneFixture fixture;
    QuorvelSceneSettingsAccessor scene{true};
    SceneExportSettings exportSettings;
    std::unique_ptr<QuorvelSceneExporterContext> context;
    ExportableObjectPtr root;
};

TEST_F(ContextGeometry, EqualMeshesShareOneGeometryNameAndFile) {
    INode* first = Box("Crate");
    INode* second = Box("Copy");
    INode* other = Box("Large", 20.0f);
    Build();
    wxString firstFile, secondFile, otherFile;
    GeometryStateBase* shared = Entity(first, firstFile);
    ASSERT_TRUE(shared);
    // Taken now, because writing clears the submeshes.
    const std::size_t vertices = shared->submeshes[0]->vertices.size();
    EXPECT_EQ(Entity(second, secondFile), shared);
    EXPECT_NE(Entity(other, otherFile), shared);
    // A shared geometry is named after the node that was first to ask for it, so Copy gets the
    // file name of Crate and no file of its own.
    context->AssignMeshNames();
    EXPECT_EQ(firstFile, "Crate.mesh");
    EXPECT_EQ(secondFile, "Crate.mesh");
    EXPECT_EQ(otherFile, "Large.mesh");
    context->ExportMeshes();
    EXPECT_TRUE(context->unwrittenFiles.empty());
    EXPECT_EQ(Files(), (std::vector<std::string>{"Crate.mesh", "Crate.mesh.xml", "Large.mesh", "Large.mesh.xml"}));
    EXPECT_TRUE(shared->submeshes.empty()) << "a written geometry is cleared";

    Ogre::MeshPtr mesh = ExpectWrittenFormsAgree("Crate");
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->getNumSubMeshes(), 1u);
    EXPECT_EQ(mesh->getSubMesh(0)->vertexData->vertexCount, vertices);
    // The box of 10 is centred on its base and stands on it, so it reaches 5 to the sides and 10
    // upwards, and up is Y in the written mesh.
    EXPECT_TRUE(mesh->getBounds().getMaximum().positionEquals(Ogre::Vector3(5, 10, 5), 1e-4f))
        << mesh->getBounds();
}

TEST_F(ContextGeometry, MeshesWrittenAtOnceAreNeverShared) {
    scene.SetExportMeshesImmediately(true);
    INode* first = Box("Crate");
    INode* second = Box("Copy");
    Build();
    wxString firstFile, secondFile;
    GeometryStateBase* geometry = Entity(first, firstFile);
    // The test writes the mesh as soon as its record exists, before the second node asks for a
    // geometry.
    context->ExportMesh(context->meshes.back());
    // The boxes are equal and checking is on, yet the second one must get a new geometry, since
    // the first is already written.
    EXPECT_NE(Entity(second, secondFile), geometry);
    context->ExportMesh(context->meshes.back());
    context->AssignMeshNames();
    // Running the usual final steps as well must add no further files to the two meshes written
    // above.
    context->ExportMeshes();
    EXPECT_EQ(Files(), (std::vector<std::string>{"Copy.mesh", "Copy.mesh.xml", "Crate.mesh", "Crate.mesh.xml"}));
}

TEST_F(ContextGeometry, TheContextOwnsEveryGeometryItMakes) {
    // This scene switch outweighs the setting made by Box(), so no comparison of meshes takes
    // place and ownership has to be recorded without it.
    scene.SetCheckMeshInstances(false);
    INode* box = Box("Crate");
    INode* level = Box("CrateLod", 8.0f);
    QuorvelObjectSettingsAccessor settings = scene.GetObjectSettings(ObjectAccessor(box), true);
    // The smaller box becomes a detail level of the larger one at 50. This has to be set before
    // Build().
    settings.AddLODNodes(ObjectAccessor(level), 50.0f);
    settings.SetLODType(1);
    Build();
    wxString file;
    GeometryStateBase* geometry = Entity(box, file);
    ASSERT_TRUE(geometry);
    ASSERT_EQ(context->meshes.size(), 2u) << "the level is a mesh of its own, recorded first";
    // The level is recorded while the geometry of the main box is made, before Entity() pushes the
    // box itself.
    GeometryStateBase* lod = context->meshes[0].geometry;
    EXPECT_EQ(context->meshes[1].lodGeometries, (QuorvelSceneExporterContext::LodGeometries{{&Object(level), lod}}));
    EXPECT_TRUE(context->OwnsGeometry(geometry)) << "made while instance checking was off";
    EXPECT_TRUE(context->OwnsGeometry(lod));
    // Exactly two, so neither geometry is registered twice.
    EXPECT_EQ(context->ownedGeometries.size(), 2u);
    context->AssignMeshNames();
    context->ExportMeshes();
    EXPECT_EQ(Files(), (std::vector<std::string>{"Crate.mesh", "Crate.mesh.xml", "CrateLod.mesh", "CrateLod.mesh.xml"}));
    Ogre::MeshPtr mesh = ExpectWrittenFormsAgree("Crate");
    ASSERT_TRUE(mesh);
    // OGRE counts the full mesh as level 0, so one added level makes two, and the separate mesh
    // file is found at index 1.
    ASSERT_EQ(mesh->getNumLodLevels(), 2u);
    EXPECT_EQ(mesh->getLodLevel(1).manualName, "CrateLod.mesh");
}

TEST_F(ContextGeometry, AFileNotWrittenIsNamedAndTheNextMeshFollows) {
    INode* first = Box("Crate");
    INode* second = Box("Large", 20.0f);
    // A folder where the binary mesh must go.
    ASSERT_TRUE(wxMkdir(wxString::FromUTF8(folder.File("Crate.mesh"))));
    Build();
    wxString firstFile, secondFile;
    Entity(first, firstFile);
    Entity(second, secondFile);
    context->AssignMeshNames();
    QuorvelTest::ProblemLog log;
    context->ExportMeshes();
    const wxString crate = wxString::FromUTF8(folder.File("Crate.mesh"));
    // Just the binary form is blocked. The text form has another file name and is still written,
    // as checked below.
    EXPECT_EQ(context->unwrittenFiles, std::vector<wxString>{crate});
    EXPECT_TRUE(log.Names(folder.File("Crate.mesh"))) << ::testing::PrintToString(log.lines);
    EXPECT_TRUE(wxFileExists(wxString::FromUTF8(folder.File("Large.mesh"))));
    EXPECT_TRUE(wxFileExists(wxString::FromUTF8(folder.File("Crate.mesh.xml"))));
    // wxFileExists is false for a folder, so this shows that the blocking folder was not replaced
    // by a file.
    EXPECT_FALSE(wxFileExists(crate));
}

// OGRE's serializer does not check its writes: a disk that fills while it writes must not put the
// cut-short file in place of the earlier one.
TEST_F(ContextGeometry, ARewriteThatFailsLeavesTheEarlierFileWhole) {
    INode* crate = Box("Crate");
    folder.Write("Crate.mesh", "an earlier export");
    // Without the text form there is a single file to write, which keeps the expected folder
    // content to one name.
    scene.SetExportTextMeshes(false);
    Build();
    wxString file;
    ASSERT_TRUE(Entity(crate, file));
    context->AssignMeshNames();
    QuorvelTest::ProblemLog log;
    {
        // The eight corners of a box take 8 * 3 * 4 = 96 bytes for positions alone, so the write
        // must hit this limit. The inner scope ends the limit before the results are read.
        const QuorvelTest::FileSizeLimit fullDisk(64);
        context->ExportMeshes();
    }
    EXPECT_EQ(context->unwrittenFiles, std::vector<wxString>{wxString::FromUTF8(folder.File("Crate.mesh"))});
    EXPECT_EQ(folder.Read("Crate.mesh"), "an earlier export");
    EXPECT_EQ(Files(), std::vector<std::string>{"Crate.mesh"}) << "no temporary is left beside it";
}

TEST_F(ContextGeometry, ASkinnedMeshWritesItsSkeletonBesideItInBothForms) {
    INode* upper = fixture.AddNode("Upper");
    INode* lower = fixture.AddNode("Lower", nullptr, upper);
    const Mesh grid = MaxSdk::SceneFixture::TexturedGridMesh(2);
    INode* arm = fixture.AddMeshNode("Arm", grid);
    fixture.SetPosition(lower, Point3(1, 0, 0));
    MaxSdk::SceneFixture::Weights weights;
    // The weights move linearly from the first bone to the second and add up to 1: x = 0 gives 1
    // and 0, x = 1 gives 0.5 and 0.5, x = 2 gives 0 and 1. The indices 0 and 1 follow the order of
    // the bones in the AddSkin call.
    for (const Point3& p : grid.verts) weights.push_back({{0, 1.0f - 0.5f * p.x}, {1, 0.5f * p.x}});
    fixture.AddSkin(arm, {upper, lower}, weights);
    // 3ds Max counts 4800 ticks per second, so the turn takes one second.
    fixture.AddRotationKeys(upper, {{0, Quat()}, {4800, Quat(RotateZMatrix(1.0f))}});
    QuorvelObjectSettingsAccessor settings = scene.GetObjectSettings(ObjectAccessor(arm), true);
    QuorvelMeshAnimationSettingsAccessor animation = settings.CreateMeshAnimation();
    animation.SetAnimationName("Bend");
    animation.SetTrackName("skin");
    // The interval of 9600 ticks is two seconds and runs past the last key. The length of 2
    // expected below comes from this interval and not from the keys.
    animation.SetTimeInterval(Interval(0, 9600));
    Build();
    wxString file;
    ASSERT_TRUE(Entity(arm, file));
    context->AssignMeshNames();
    context->ExportMeshes();
    EXPECT_TRUE(context->unwrittenFiles.empty());
    EXPECT_EQ(Files(), (std::vector<std::string>{"Arm.mesh", "Arm.mesh.xml", "Arm.skeleton", "Arm.skeleton.xml"}));

    Ogre::MeshPtr mesh = ExpectWrittenFormsAgree("Arm", {"Arm"});
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->getSkeletonName(), "Arm.skeleton");
    ASSERT_TRUE(mesh->getSkeleton());
    EXPECT_EQ(mesh->getSkeleton()->getNumBones(), 2u);
    ASSERT_TRUE(mesh->getSkeleton()->hasAnimation("Bend"));
    EXPECT_FLOAT_EQ(mesh->getSkeleton()->getAnimation("Bend")->getLength(), 2.0f);
    ExpectAssignmentsWithinSkeleton(mesh);
}

}  // namespace
}  // namespace Quorvel
