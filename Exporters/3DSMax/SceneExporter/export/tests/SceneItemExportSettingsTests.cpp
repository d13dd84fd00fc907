/*
 * Fills camera, light, plane, billboard, sky and external scene items from host nodes and checks
 * the values they end up with. A typical test puts a host object in the scene with Add, writes the
 * node's export settings through Settings, builds a context from exportSettings with Context, and
 * compares the item that Load fills field by field. Scale and up axis have to be set before
 * Context is called, because the context is built from them at that moment. The billboard tests
 * add a second path through the tree made by BuildTree and expect it to agree with the direct walk
 * over nodes.
 */
#include <cmath>
#include <string>

#include "MaxSdk/Quat.h"
#include "SceneItemFixture.h"
#include "export/BillboardCollection.h"
#include "export/MovableItemExportSettings.h"
#include "export/ObjectTypes.h"
#include "export/SkyExportSettings.h"
#include "mesh/GeometryState.h"
#include "mesh/SimpleMeshInfo.h"

namespace {

using namespace Quorvel;

constexpr float Pi = 3.14159265f;

// Gives these tests a suite name of their own and adds nothing to the fixture; BillboardSetTest
// builds on it.
class SceneItemExportSettingsTest : public SceneItemFixture {};

// The horizontal angle becomes a vertical one by dividing the tangent of its half by the aspect:
// for 90 degrees, 2 * atan(1 / 1.333) = 1.2872. The window width still follows the horizontal
// angle, 2 * 100 * tan(45 degrees) = 200, or 100 at scale 0.5.
TEST_F(SceneItemExportSettingsTest, CamerasTakeTheVerticalViewOfA1333AspectAndClipAtLeastAHundredth)
{
    const struct {
        BOOL orthographic;
        // A near distance of zero is raised to 0.01 before the scale is applied, so the third row
        // expects 0.01 * 0.5 = 0.005 and not 0.01. A value of 5 passes unchanged.
        float hither, scale;
        float fov, nearClip, orthoWidth;
    } cases[] = {
        {FALSE, 0.0f, 1.0f, 1.2872f, 0.01f, 200.0f},
        {FALSE, 5.0f, 1.0f, 1.2872f, 5.0f, 200.0f},
        {TRUE, 0.0f, 0.5f, 1.2872f, 0.005f, 100.0f},
    };
    for (const auto& c : cases) {
        auto* camera = new StandInCamera;
        camera->state.fov = Pi / 2;
        camera->state.tdist = 100;
        camera->state.hither = c.hither;
        camera->state.yon = 800;
        camera->state.isOrtho = c.orthographic;
        INode* node = Add("Camera", camera);
        exportSettings.scaleFactor = c.scale;
        CameraExportSettings item(&document);
        item.Load(ObjectAccessor(node), Settings(node), Context());
        EXPECT_NEAR(c.fov, item.fieldOfView, 1e-4f);
        // Does not depend on the row: it pins the helper itself, so a wrong formula can be told
        // from a wrong use of it in Load.
        EXPECT_NEAR(VerticalFieldOfView(Pi / 2), 2 * std::atan(1 / 1.333f), 1e-6f);
        EXPECT_EQ(c.orthographic != FALSE, item.orthographic);
        EXPECT_NEAR(c.nearClip, item.nearClipDistance, 1e-6f);
        EXPECT_NEAR(800 * c.scale, item.farClipDistance, 1e-4f);
        EXPECT_NEAR(c.orthoWidth, item.orthographicWindowWidth, 1e-3f);
        // The height follows from the vertical angle that the item already holds, about 150.04 at
        // scale 1, and so keeps the ratio of 1.333 to the width of 200.
        EXPECT_NEAR(2 * 100 * std::tan(item.fieldOfView / 2) * c.scale, item.orthographicWindowHeight, 1e-3f);
        EXPECT_EQ("Camera", item.name);
    }
}

TEST_F(SceneItemExportSettingsTest, LightsMapHostTypesKeepTheirRangeWithoutAttenuationAndTurnConesIntoRadians)
{
    // The targeted and the free variant of a host light share one exported type.
    const struct {
        int hostType;
        int type;
    } types[] = {{TSPOT_LIGHT, 2}, {FSPOT_LIGHT, 2}, {TDIR_LIGHT, 1}, {DIR_LIGHT, 1}, {OMNI_LIGHT, 0}};
    for (const auto& c : types)
        EXPECT_EQ(c.type, LightTypeOfHostLight(c.hostType)) << c.hostType;

    auto* light = new StandInLight;
    light->state.type = TSPOT_LIGHT;
    // Host cone angles are in degrees: 43 * Pi / 180 = 0.7505 and 45 * Pi / 180 = 0.7854.
    light->state.hotsize = 43;
    light->state.fallsize = 45;
    // An end distance of zero stands for a light without attenuation, which gets the range 10000
    // instead of a range of 0.
    light->state.attenEnd = 0;
    light->state.intens = 2.5f;
    light->state.shadow = TRUE;
    light->state.color = Color(1, 0.5f, 0.25f);
    INode* node = Add("Spot", light);
    Settings(node).SetLightAttenuationQuadratic(0.5f);
    LightExportSettings item(&document);
    item.Load(ObjectAccessor(node), Settings(node), Context());
    EXPECT_EQ(QuorvelSceneDocument_Light::SPOT_LIGHT, item.lightType);
    EXPECT_EQ(10000, item.attenuationRange);
    EXPECT_NEAR(0.7505f, item.spotInnerAngle, 1e-4f);
    EXPECT_NEAR(0.7854f, item.spotOuterAngle, 1e-4f);
    EXPECT_EQ(2.5f, item.power);
    EXPECT_TRUE(item.castShadows);
    EXPECT_TRUE(item.visible);
    EXPECT_EQ(Ogre::ColourValue(1, 0.5f, 0.25f, 1), item.diffuseColour);
    EXPECT_NEAR(0.5, item.attenuationQuadratic, 1e-6);

    // The same node and light are used again, so the cone angles of 43 and 45 are still set, and
    // the omni item has to leave them out. Its range is 300 * 0.5 = 150.
    light->state.type = OMNI_LIGHT;
    light->state.attenEnd = 300;
    exportSettings.scaleFactor = 0.5f;
    LightExportSettings omni(&document);
    omni.Load(ObjectAccessor(node), Settings(node), Context());
    EXPECT_EQ(150, omni.attenuationRange);
    EXPECT_EQ(0, omni.spotInnerAngle);
}

TEST_F(SceneItemExportSettingsTest, PlanesMeasureTheHostPlaneAndPickAnUpVectorAcrossTheirNormal)
{
    // Width 200 and length 100 become 2 and 1 at scale 0.01, while the segment counts are not
    // scaled.
    INode* node = Add("Plane", Plane(200, 100, 4, 3));
    // A tiling of 0 is taken as 1 and a tiling of 3 is kept, so uTile and vTile cover both cases.
    Settings(node).SetTiling(0, 3);
    exportSettings.scaleFactor = 0.01f;
    UpAxis(0);
    PlaneExportSettings item(&document);
    item.Load(ObjectAccessor(node), Settings(node), Context());
    EXPECT_NEAR(2, item.width, 1e-5f);
    EXPECT_NEAR(1, item.height, 1e-5f);
    EXPECT_EQ(4, item.xSegments);
    EXPECT_EQ(3, item.ySegments);
    EXPECT_EQ(1, item.uTile);
    EXPECT_EQ(3, item.vTile);
    // A host XY plane faces up: Y up in the export, so the up vector turns to -Z.
    EXPECT_TRUE(item.plane.normal.positionEquals(Ogre::Vector3::UNIT_Y, 1e-5f)) << item.plane.normal;
    EXPECT_EQ(Ogre::Vector3::NEGATIVE_UNIT_Z, item.upVector);

    // The up vector is the export's up axis unless the normal lies along that axis, in which case
    // another one is taken: -Z with Y up, Y with Z up. The third row has the normal -Z, so the
    // check for parallel directions has to ignore the sign.
    const struct {
        Ogre::Vector3 normal;
        int upAxis;
        Ogre::Vector3 up;
    } ups[] = {{Ogre::Vector3::UNIT_Y, 0, Ogre::Vector3::NEGATIVE_UNIT_Z},
               {Ogre::Vector3::UNIT_X, 0, Ogre::Vector3::UNIT_Y},
               {Ogre::Vector3::NEGATIVE_UNIT_Z, 1, Ogre::Vector3::UNIT_Y},
               {Ogre::Vector3::UNIT_X, 1, Ogre::Vector3::UNIT_Z}};
    for (const auto& c : ups)
        EXPECT_EQ(c.up, PlaneUpVector(c.normal, c.upAxis)) << c.normal;
}

TEST_F(SceneItemExportSettingsTest, BillboardWordsAndDirectionsFollowTheirTables)
{
    // Words match whatever their case, and a word outside the table, such as sideways, falls back
    // to 0, the value of point.
    const struct {
        const char* word;
        int type;
    } types[] = {{"point", 0}, {"ORIENTEDCOMMON", 1}, {"orientedSelf", 2}, {"perpendicularCommon", 3},
                 {"perpendicularself", 4}, {"sideways", 0}, {"", 0}};
    for (const auto& c : types)
        EXPECT_EQ(c.type, ParseBillboardType(c.word)) << c.word;
    EXPECT_EQ(1, ParseBillboardRotationType("TEXCOORD"));
    EXPECT_EQ(0, ParseBillboardRotationType("vertex"));
    EXPECT_EQ(0, ParseBillboardRotationType("other"));
    // With Y up, a host direction (x, y, z) becomes (x, z, -y), so (0, 1, 0) turns into (0, 0,
    // -1); with Z up it stays as it is. A zero direction comes back as zero.
    EXPECT_EQ(Ogre::Vector3(0, 0, -1), ConvertDirection(Point3(0, 1, 0), 0));
    EXPECT_EQ(Ogre::Vector3(0, 1, 0), ConvertDirection(Point3(0, 1, 0), 1));
    EXPECT_EQ(Ogre::Vector3::ZERO, ConvertDirection(Point3(0, 0, 0), 0));
}

// A set B with billboards B1 (holding B2) and a mesh M (holding B3), and a box forced to be a billboard.
class BillboardSetTest : public SceneItemExportSettingsTest {
protected:
    // The base fixture prepares itself in its constructor, so no base SetUp is called here. B3 is
    // a billboard by its settings but hangs below the mesh M, which makes it the one both walks
    // have to miss. Forced is a box that its settings alone turn into a billboard.
    void SetUp() override
    {
        set = Add("Set", Plane(10, 10));
        b1 = Add("B1", Plane(4, 2), set);
        b2 = Add("B2", Plane(2, 2), b1);
        mesh = Add("M", new BoxObject, set);
        INode* b3 = Add("B3", Plane(2, 2), mesh);
        forced = Add("Forced", new BoxObject, set);
        Settings(set).SetType("billboardSet");
        for (INode* node : {b1, b2, b3, forced})
            Settings(node).SetType("billboard");
    }
    // Joins the full names in the order collected, so one string comparison checks both which
    // billboards were found and their order.
    static std::string Names(const std::vector<BillboardEntry>& entries)
    {
        std::string names;
        for (const BillboardEntry& entry : entries)
            names += (names.empty() ? "" : " ") + entry.node.GetFullName().ToStdString();
        return names;
    }

    INode *set, *b1, *b2, *mesh, *forced;
};

// One walk goes over the host nodes, the other over the exportable tree. Both descend from B1 to
// B2 but not through M, so B3 is in neither result.
TEST_F(BillboardSetTest, BothWalksCollectTheSameBillboardsStoppingBelowOtherObjects)
{
    std::vector<BillboardEntry> fromNodes;
    CollectBillboardNodes(fromNodes, ObjectAccessor(set), QuorvelSceneSettingsAccessor(true));
    EXPECT_EQ("B1 B2 Forced", Names(fromNodes));

    // BuildTree uses the stored context and does not create one, so this call has to come first.
    Context();
    ExportableObjectPtr root = BuildTree();
    ExportableObjectPtr setObject = context->FindExportableObject(ObjectAccessor(set));
    ASSERT_TRUE(setObject);
    std::vector<BillboardEntry> fromTree;
    BillboardCollector collector(fromTree);
    setObject->Iterate(collector);
    EXPECT_EQ(Names(fromNodes), Names(fromTree));
    // The set owns the billboard but not the mesh, although both are its direct children.
    EXPECT_TRUE(setObject->type->OwnsChild(*context->FindExportableObject(ObjectAccessor(b1))));
    EXPECT_FALSE(setObject->type->OwnsChild(*context->FindExportableObject(ObjectAccessor(mesh))));
}

// The second argument of GetObjectSettings decides whether missing settings are created. Asking
// with false before and after the walk shows that the walk itself made them, for a plane without a
// billboard type and for a box one level further down, below B1.
TEST_F(BillboardSetTest, TheNodeWalkCreatesSettingsForEveryChild)
{
    INode* bare = Add("Bare", Plane(1, 1), set);
    INode* bareBelow = Add("BareBelow", new BoxObject, b1);
    QuorvelSceneSettingsAccessor sceneSettings(true);
    EXPECT_FALSE(sceneSettings.GetObjectSettings(ObjectAccessor(bare), false).object);
    std::vector<BillboardEntry> entries;
    CollectBillboardNodes(entries, ObjectAccessor(set), sceneSettings);
    EXPECT_TRUE(sceneSettings.GetObjectSettings(ObjectAccessor(bare), false).object);
    EXPECT_TRUE(sceneSettings.GetObjectSettings(ObjectAccessor(bareBelow), false).object);
}

// Lengths are halved by the scale: the set's plane of 10 gives a default width of 5, and B1's 4 by
// 2 becomes 2 by 1.
TEST_F(BillboardSetTest, TheSetReadsItsSettingsAndPlacesItsBillboardsRelativeToItself)
{
    QuorvelObjectSettingsAccessor setSettings = Settings(set);
    // These words are matched without regard to case as well: BOTTOMRIGHT becomes 8, orientedSelf
    // 2 and texCoord 1.
    setSettings.SetBillboardOrigin("BOTTOMRIGHT");
    setSettings.SetBillboardType("orientedSelf");
    setSettings.SetBillboardRotationType("texCoord");
    setSettings.SetBillboardCommonDirection(Point3(0, 1, 0));
    setSettings.SetBillboardPoolSize(12);
    Settings(b1).SetBillboardColor(AColor(1, 0, 0));
    Settings(b1).SetBillboardTextureCoordinateRectangle(Point4(0, 0.5f, 0.5f, 1));
    // Moving the set off the origin shows whether its own position leaks into its billboards: the
    // expected x is 13 * 0.5 = 6.5, not (13 - 10) * 0.5 = 1.5.
    scene.SetPosition(set, Point3(10, 0, 0));
    scene.SetPosition(b1, Point3(13, 2, 0));
    scene.SetRotation(b1, Quat(AngAxis(Point3(0, 0, 1), Pi / 2)));
    exportSettings.scaleFactor = 0.5f;
    UpAxis(0);
    Context();
    ExportableObjectPtr root = BuildTree();
    ExportableObjectPtr setObject = context->FindExportableObject(ObjectAccessor(set));
    BillboardSetExportSettings item(&document);
    item.Load(*setObject, *context);
    EXPECT_EQ(8, item.billboardOrigin);
    EXPECT_EQ(2, item.billboardType);
    EXPECT_EQ(1, item.billboardRotationType);
    EXPECT_EQ(12, item.poolSize);
    EXPECT_EQ(Ogre::Vector3(0, 0, -1), item.commonDirection);
    EXPECT_NEAR(5, item.defaultWidth, 1e-5f);
    // These are B1, B2 and Forced, in the order of the walk. The assertion ends the test before
    // children[0] could be read from an empty list.
    ASSERT_EQ(3u, item.children.size());
    auto* first = dynamic_cast<QuorvelSceneDocument_Billboard*>(item.children[0].get());
    ASSERT_TRUE(first);
    EXPECT_NEAR(2, first->width, 1e-5f);
    EXPECT_NEAR(1, first->height, 1e-5f);
    EXPECT_EQ(Ogre::ColourValue(1, 0, 0, 1), first->colour);
    EXPECT_EQ(Ogre::FloatRect(0, 0.5f, 0.5f, 1), first->textureCoordinates);
    // (13, 2, 0) from the set (its own position is below its parent's), halved, in Y-up axes.
    EXPECT_TRUE(first->position.positionEquals(Ogre::Vector3(6.5f, 0, -1), 1e-4f)) << first->position;
    // A host quarter turn about Z is one about the exported Y; texture rotation turns it the other way.
    EXPECT_NEAR(Pi / 2, std::fabs(first->rotation), 1e-4f);

    // This overload starts from the node instead of the tree object and has to place B1 at the
    // same position. It takes the existing context, because Context() would replace the one the
    // tree was built with.
    BillboardSetExportSettings viewItem(&document);
    viewItem.Load(ObjectAccessor(set), setSettings, *context);
    ASSERT_EQ(3u, viewItem.children.size());
    EXPECT_EQ(first->position, dynamic_cast<QuorvelSceneDocument_Billboard*>(viewItem.children[0].get())->position);
}

TEST_F(SceneItemExportSettingsTest, SkyBoxesAndDomesTakeTheirSizeFromThePrimitiveOrTheirBounds)
{
    INode* box = Add("Box", new BoxObject(1000, 1000, 1000));
    SkyBoxExportSettings skyBox(&document);
    skyBox.Load(ObjectAccessor(box), Settings(box), Context());
    // The distance is half the edge of 1000, from the centre of the box to a face.
    EXPECT_NEAR(500, skyBox.distance, 1e-3f);
    EXPECT_TRUE(skyBox.materialName.empty());

    // A sphere gives its radius times the scale, 800 * 0.5 = 400, and segments / 2 - 1 for
    // ySegments, 32 / 2 - 1 = 15. With 2 segments this leaves 0, and the distance then comes from
    // the bounds, as it does for the box, which has no sphere segments to read.
    const struct {
        Object* object;
        float scale;
        int xSegments, ySegments;
        float distance;  // negative: the converted bounding radius
    } domes[] = {
        {new SphereObject(800, 32), 0.5f, 32, 15, 400},
        {new BoxObject(10, 10, 10), 1.0f, 0, 0, -1},
        {new SphereObject(10, 2), 1.0f, 2, 0, -1},
    };
    for (const auto& c : domes) {
        INode* node = Add("Dome", c.object);
        exportSettings.scaleFactor = c.scale;
        SkyDomeExportSettings dome(&document);
        dome.Load(ObjectAccessor(node), Settings(node), Context());
        EXPECT_EQ(c.xSegments, dome.xSegments);
        EXPECT_EQ(c.ySegments, dome.ySegments);
        if (c.distance >= 0)
            EXPECT_NEAR(c.distance, dome.distance, 1e-3f);
        else {
            SimpleMeshInfo info;
            // Measured with the conversion and scale the dome was loaded with; with others the two
            // radii could not be compared.
            ASSERT_TRUE(info.Calculate(ObjectAccessor(node), exportSettings.upAxisConversion, c.scale, 0));
            EXPECT_NEAR(info.exported.radius, dome.distance, 1e-4f);
            // Rules out a match between two radii of zero.
            EXPECT_GT(dome.distance, 0);
        }
    }
}

TEST_F(SceneItemExportSettingsTest, SkyRotationsTakeTheUpAxisConversion)
{
    INode* node = Add("Dome", new SphereObject(100, 16));
    scene.SetRotation(node, Quat(AngAxis(Point3(0, 0, 1), Pi / 2)));
    UpAxis(0);
    SkyDomeExportSettings dome(&document);
    dome.Load(ObjectAccessor(node), Settings(node), Context());
    // A turn about the host's Z is a turn about the exported Y.
    Ogre::Radian angle;
    Ogre::Vector3 axis;
    dome.rotation.ToAngleAxis(angle, axis);
    EXPECT_NEAR(Pi / 2, angle.valueRadians(), 1e-4f);
    // The absolute value accepts both directions along Y, so the sense of the turn is left open.
    EXPECT_NEAR(1, std::fabs(axis.y), 1e-4f) << axis;
}

// A plane holds the points p where normal . p + d = 0. With the normal facing down and the node at
// height 300, -300 + d = 0 gives d = 300, which scale 0.01 turns into 3. The item's scale is the
// larger side over 100, 2000 / 100 = 20, and then 20 * 0.01 = 0.2.
TEST_F(SceneItemExportSettingsTest, SkyPlanesLieBelowAtTheirHeightAndScaleByTheirLargestExtent)
{
    INode* node = Add("SkyPlane", Plane(2000, 500, 5, 2));
    scene.SetPosition(node, Point3(0, 0, 300));
    Settings(node).SetTiling(4, 2);
    SkyPlaneExportSettings sky(&document);
    sky.Load(ObjectAccessor(node), Settings(node), Context());
    EXPECT_EQ(Ogre::Vector3(0, 0, -1), sky.plane.normal);
    EXPECT_NEAR(300, sky.plane.d, 1e-3f);
    EXPECT_NEAR(20, sky.scale, 1e-4f);
    EXPECT_EQ(5, sky.xSegments);
    EXPECT_EQ(2, sky.ySegments);
    // The item has room for one tiling number and takes 4 from the pair (4, 2).
    EXPECT_EQ(4, sky.tiling);

    exportSettings.scaleFactor = 0.01f;
    UpAxis(0);
    SkyPlaneExportSettings scaled(&document);
    scaled.Load(ObjectAccessor(node), Settings(node), Context());
    EXPECT_NEAR(0.2f, scaled.scale, 1e-5f);
    EXPECT_EQ(Ogre::Vector3(0, -1, 0), scaled.plane.normal);
    EXPECT_NEAR(3, scaled.plane.d, 1e-4f);
}

TEST_F(SceneItemExportSettingsTest, ExternalBoundingVolumesTakeTheFirstRuleThatHolds)
{
    // A sphere of 4 segments stays a sphere, but one of 2 becomes a mesh. The box of 4, 2 and 6 is
    // expected as (4 + 2 + 6) / 3 = 4 on each axis. Cylinder and capsule put their length in
    // size.x; the capsule's height of 6 includes both caps, so 6 - 2 * 1 = 4 remains.
    const struct {
        const char* name;
        Object* object;
        int kind;
        float radius;
        Ogre::Vector3 size;
    } cases[] = {
        {"Sphere", new SphereObject(3, 4), QuorvelSceneDocument_External::VOLUME_SPHERE, 3, Ogre::Vector3::ZERO},
        {"Box", new BoxObject(4, 2, 6), QuorvelSceneDocument_External::VOLUME_BOX, 0, Ogre::Vector3(4, 4, 4)},
        {"Cylinder", new CylinderObject(1, 6), QuorvelSceneDocument_External::VOLUME_CYLINDER, 1, Ogre::Vector3(6, 0, 0)},
        {"Capsule", new CylinderObject(1, 6, 18, true), QuorvelSceneDocument_External::VOLUME_CAPSULE, 1,
         Ogre::Vector3(4, 0, 0)},
        {"FlatSphere", new SphereObject(3, 2), QuorvelSceneDocument_External::VOLUME_MESH, 0, Ogre::Vector3::ZERO},
        {"Helper", new StandInObject(Class_ID(1, 2), HELPER_CLASS_ID), QuorvelSceneDocument_External::VOLUME_NONE, 0,
         Ogre::Vector3::ZERO},
    };
    for (const auto& c : cases) {
        INode* node = Add(c.name, c.object);
        Settings(node).SetExternalItemType("trigger");
        Settings(node).SetFileName("zone.dat");
        scene.SetPosition(node, Point3(1, 2, 3));
        ExternalObjectExportSettings item(&document);
        item.Load(ObjectAccessor(node), Settings(node), Context());
        EXPECT_EQ(c.kind, item.boundingVolumeType) << c.name;
        EXPECT_NEAR(c.radius, item.radius, 1e-5f) << c.name;
        EXPECT_TRUE(item.size.positionEquals(c.size, 1e-5f)) << c.name << " " << item.size;
        // Compares two truth values: faces have to be filled for a mesh volume and empty for the
        // other kinds.
        EXPECT_EQ(c.kind == QuorvelSceneDocument_External::VOLUME_MESH, !item.faces.empty()) << c.name;
        EXPECT_EQ("trigger", item.type);
        EXPECT_EQ("zone.dat", item.file);
        EXPECT_EQ(c.name, item.name);
        EXPECT_EQ(Ogre::Vector3(1, 2, 3), item.position);
    }
}

TEST_F(SceneItemExportSettingsTest, MeshVolumeFacesFollowTheIndexList)
{
    // Two triangles sharing an edge: four vertices, six indices.
    GeometryStateSubmesh submesh{MaterialReference(), MeshExportOptions()};
    for (const Point3& position : {Point3(0, 0, 0), Point3(1, 0, 0), Point3(1, 1, 0), Point3(0, 1, 0)}) {
        GeometryVertex vertex;
        vertex.position = position;
        submesh.vertices.push_back(vertex);
    }
    submesh.indices = {0, 1, 2, 0, 2, 3};
    std::vector<QuorvelSceneDocument_External::Triangle> faces;
    ExternalObjectExportSettings::CollectFaces(faces, submesh);
    ASSERT_EQ(2u, faces.size());
    // The second face comes from indices 3 to 5, which name vertices 0, 2 and 3. Reading the
    // vertices in storage order would start it at vertex 3, so this face proves that the index
    // list is followed.
    EXPECT_EQ(Ogre::Vector3(0, 0, 0), faces[1][0]);
    EXPECT_EQ(Ogre::Vector3(1, 1, 0), faces[1][1]);
    EXPECT_EQ(Ogre::Vector3(0, 1, 0), faces[1][2]);
}

}  // namespace
