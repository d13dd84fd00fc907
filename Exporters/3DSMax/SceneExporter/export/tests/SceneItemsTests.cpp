/*
 * Checks the items that describe a scene as a whole, such as units, fog, clipping, shadows,
 * resource locations and flags, and also geometry helpers, item names and node animations.
 * Export() runs the context's ExportSceneItems into a new document, while the Make functions are
 * called directly with the scene settings and return an item or null. Values are written to scene
 * or settings first and read by the next such call. Export() and Animate() replace their last
 * result, so references into it hold until the next call and no longer.
 */
#include "export/QuorvelSceneExporterContext.h"
#include "export/SceneLevelItems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "MaxSdk/Interface.h"
#include "MaxSdk/Object.h"
#include "MaxSdk/SceneFixture.h"
#include "export/DetectableObjectType.h"
#include "export/ExportableObject.h"
#include "export/ObjectTypes.h"
#include "foundation/QuorvelSceneDocument.h"
#include "foundation/QuorvelSceneDocumentBillboardSet.h"
#include "foundation/QuorvelSceneDocumentEnvironment.h"
#include "foundation/QuorvelSceneDocumentNode.h"
#include "foundation/QuorvelSceneDocumentNodeAnimation.h"
#include "foundation/QuorvelSceneDocumentPlane.h"
#include "foundation/QuorvelSceneDocumentSceneItems.h"
#include "foundation/QuorvelSceneDocumentShadows.h"
#include "mesh/GeometryState.h"
#include "settings/ApplicationAccessor.h"
#include "settings/QuorvelMaterialAccessors.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace {

using namespace Quorvel;

// Lengths are tested at a scale factor of 0.5, so a value that missed the scaling shows up as
// twice the expected one.
class SceneItemsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DetectableObjectType::RegisterTypes();
        // Assigned here so that this accessor is made after the types are registered.
        scene = QuorvelSceneSettingsAccessor(true);
        settings.scaleFactor = 0.5f;
    }
    QuorvelSceneExporterContext& Context()
    {
        // A new context for each call picks up what was changed in scene and settings since the
        // last one.
        context.reset(new QuorvelSceneExporterContext(nullptr, scene, settings, 0));
        return *context;
    }
    // The scene items of a fresh document.
    QuorvelSceneDocument& Export()
    {
        document.reset(new QuorvelSceneDocument);
        Context().ExportSceneItems(document.get());
        return *document;
    }

    // Declared first so that the host scene is destroyed last, after the members below.
    MaxSdk::SceneFixture fixture;
    QuorvelSceneSettingsAccessor scene;
    SceneExportSettings settings;
    std::unique_ptr<QuorvelSceneExporterContext> context;
    std::unique_ptr<QuorvelSceneDocument> document;
};

// A divisor close enough to 1 adds nothing, so 1.00005 leaves METERS bare, and zero adds nothing
// either. Known words match in either case and keep the case they were given in. A word that is no
// known unit, such as parsecs, gives way to the host's unit name.
TEST_F(SceneItemsTest, UnitTypeCarriesTheDivisorOnlyWhenItDiffersFromOneAndZero)
{
    const wxString hostUnit = ApplicationAccessor::GetUnitsName();
    const struct {
        const char* unit;
        float divide;
        wxString expected;
    } cases[] = {{"meters", 100.0f, "meters/100"},     {"METERS", 1.00005f, "METERS"}, {"feet", 0.0f, "feet"},
                 {"parsecs", 1.0f, hostUnit},           {"", 2.5f, hostUnit + "/2.5"}};
    for (const auto& c : cases) {
        scene.SetSceneScaleUnit(c.unit);
        scene.SetSceneScaleDivide(c.divide);
        EXPECT_EQ(c.expected, Export().unitType) << c.unit << " " << c.divide;
    }
}

TEST_F(SceneItemsTest, FogModeWordsIgnoreCaseAndSyncReadsTheFirstActiveStandardFog)
{
    scene.SetExportEnvironment(true);
    scene.SetFogStart(0.2f);
    scene.SetFogEnd(0.7f);
    const struct {
        const char* mode;
        int expected;  // -1: no fog item
    } modes[] = {{"LINEAR", 3}, {"exp", 1}, {"Exp2", 2}, {"none", -1}, {"", -1}};
    for (const auto& c : modes) {
        scene.SetFogMode(c.mode);
        // Points into the document held by the fixture, so it is fetched again in each round.
        QuorvelSceneDocument_Environment* environment = Export().environment.get();
        ASSERT_NE(nullptr, environment);
        // Without fog the environment item is still there and just its fog is absent.
        if (c.expected < 0) {
            EXPECT_EQ(nullptr, environment->fog.get()) << c.mode;
        } else {
            ASSERT_NE(nullptr, environment->fog.get()) << c.mode;
            EXPECT_EQ(c.expected, environment->fog->mode) << c.mode;
        }
    }

    scene.SetFogMode("linear");
    // Sync prefers a host fog to the scene's values, but no atmosphere has been added yet, so the
    // scene's 0.7 stays.
    scene.SetFogSync(1);
    EXPECT_FLOAT_EQ(0.7f, Export().environment->fog->linearEnd) << "no host fog: the scene's values";
    // Comes first in the host's list with a far value of 0.3, so a search that took the first fog
    // without looking at its state would be caught.
    auto* inactive = new StdFog;
    inactive->SetActive(false);
    inactive->SetFar(0.3f);
    auto* active = new StdFog;
    // A negative near value is raised to 0 for linearStart.
    active->SetNear(-1.0f);
    active->SetFar(0.9f);
    active->SetColor(Color(0.25f, 0.5f, 1.0f), 0);
    fixture.Host().AddAtmosphere(inactive);
    fixture.Host().AddAtmosphere(active);
    // The reference is last used before the next Export(), which frees the fog it points to.
    const QuorvelSceneDocument_Fog& fog = *Export().environment->fog;
    EXPECT_FLOAT_EQ(0.0f, fog.linearStart);
    EXPECT_FLOAT_EQ(0.9f, fog.linearEnd);
    EXPECT_EQ(Ogre::ColourValue(0.25f, 0.5f, 1.0f, 1.0f), fog.colour);
    // With sync off the host fog is ignored, although it is still in the scene.
    scene.SetFogSync(0);
    EXPECT_FLOAT_EQ(0.7f, Export().environment->fog->linearEnd);
}

TEST_F(SceneItemsTest, ClippingNeedsNearBelowFarAndAFarOfZeroBecomesTheDefault)
{
    scene.SetEnvironmentNear(10.0f);
    scene.SetEnvironmentFar(5.0f);
    EXPECT_EQ(nullptr, MakeClippingItem(nullptr, scene, settings));
    // Near 1 lies above a far of 0, and yet an item results: zero is replaced by the default
    // before the two are compared. Near becomes 1 * 0.5 = 0.5, and the far distance comes out as
    // 50000.
    scene.SetEnvironmentNear(1.0f);
    scene.SetEnvironmentFar(0.0f);
    // The caller owns the item that a Make function returns, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<QuorvelSceneDocument_Clipping> clipping(MakeClippingItem(nullptr, scene, settings));
    ASSERT_NE(nullptr, clipping);
    EXPECT_FLOAT_EQ(0.5f, clipping->nearDistance);
    EXPECT_FLOAT_EQ(50000.0f, clipping->farDistance);

    // A far object ends the range at its mean half extent, whatever the stored far distance.
    scene.SetEnvironmentFar(5000.0f);
    // The half extents are 1, 2 and 3 with a mean of 2, which the scale of 0.5 turns into 1. The
    // near distance of 0.5 still lies below that, as an item requires.
    scene.SetEnvironmentFarObject(ObjectAccessor(fixture.AddNode("Far box", new BoxObject(2, 4, 6))));
    clipping.reset(MakeClippingItem(nullptr, scene, settings));
    ASSERT_NE(nullptr, clipping);
    EXPECT_FLOAT_EQ(2.0f * 0.5f, clipping->farDistance);
}

TEST_F(SceneItemsTest, ShadowsTakeCameraSetupsAndTexturesOnlyForTextureTechniques)
{
    // No shadow technique has been set yet, so there is no item.
    EXPECT_EQ(nullptr, MakeShadowsItem(nullptr, scene, settings));
    // Texture size and camera type are stored before the stencil technique is chosen, so their
    // absence from that item comes from the technique and not from missing values.
    scene.SetShadowTextureSize(512);
    scene.SetShadowCameraType("lispsm");
    scene.SetShadowTechnique("stencilModulative");
    std::unique_ptr<QuorvelSceneDocument_Shadows> stencil(MakeShadowsItem(nullptr, scene, settings));
    ASSERT_NE(nullptr, stencil);
    EXPECT_EQ(nullptr, stencil->cameraSetup);
    EXPECT_EQ(nullptr, stencil->textureSettings);

    scene.SetShadowTechnique("TEXTUREmodulative");
    // The flag reaches the uniform focused setup further down, while the LISPSM setup holds true
    // with the flag at false.
    scene.SetShadowUseAggressiveFocusRegion(false);
    std::unique_ptr<QuorvelSceneDocument_Shadows> textured(MakeShadowsItem(nullptr, scene, settings));
    ASSERT_NE(nullptr, textured->textureSettings);
    EXPECT_EQ(512, textured->textureSettings->size);
    // The setup is held through its base class, so the cast also checks which kind was made.
    auto* lispsm = dynamic_cast<QuorvelSceneDocument_ShadowCameraSetup_LISPSM*>(textured->cameraSetup.get());
    ASSERT_NE(nullptr, lispsm);
    EXPECT_TRUE(lispsm->useAggressiveFocusRegion);

    scene.SetShadowCameraType("uniformfocused");
    std::unique_ptr<QuorvelSceneDocument_Shadows> focused(MakeShadowsItem(nullptr, scene, settings));
    auto* uniform = dynamic_cast<QuorvelSceneDocument_ShadowCameraSetup_UniformFocused*>(focused->cameraSetup.get());
    ASSERT_NE(nullptr, uniform);
    EXPECT_FALSE(uniform->useAggressiveFocusRegion);

    // With size, count, offset and both fade values at zero, even a texture technique yields no
    // texture settings. The camera setup does not depend on them and is still made.
    scene.SetShadowTextureSize(0);
    scene.SetShadowTextureCount(0);
    scene.SetShadowTextureOffset(0);
    scene.SetShadowTextureFadeStart(0);
    scene.SetShadowTextureFadeEnd(0);
    scene.SetShadowCameraType("pssm");
    // The two distances are scaled, 10 * 0.5 = 5 and 4 * 0.5 = 2, while the reduction is a plain
    // factor and stays at 0.5.
    scene.SetShadowSplitNearDistance(10.0f);
    scene.SetShadowSplitPadding(4.0f);
    scene.SetShadowSplitReduction(0.5f);
    std::unique_ptr<QuorvelSceneDocument_Shadows> pssm(MakeShadowsItem(nullptr, scene, settings));
    EXPECT_EQ(nullptr, pssm->textureSettings);
    auto* split = dynamic_cast<QuorvelSceneDocument_ShadowCameraSetup_PSSM*>(pssm->cameraSetup.get());
    ASSERT_NE(nullptr, split);
    EXPECT_FLOAT_EQ(5.0f, split->splitNearDistance);
    EXPECT_FLOAT_EQ(2.0f, split->splitPadding);
    EXPECT_FLOAT_EQ(0.5f, split->splitReduction);
}

// Without a plane object the plane passes through the origin, d = 0, and faces along the export's
// up axis: Y for kind 0 and Z for kind 1.
TEST_F(SceneItemsTest, PlaneOptimalWithoutPlaneObjectIsTheUpDirection)
{
    scene.SetShadowTechnique("textureAdditive");
    scene.SetShadowCameraType("planeOptimal");
    for (int upAxis : {0, 1}) {
        settings.upAxisConversion.SetUpAxis(upAxis);
        std::unique_ptr<QuorvelSceneDocument_Shadows> shadows(MakeShadowsItem(nullptr, scene, settings));
        auto* setup = dynamic_cast<QuorvelSceneDocument_ShadowCameraSetup_PlaneOptimal*>(shadows->cameraSetup.get());
        ASSERT_NE(nullptr, setup);
        EXPECT_EQ(upAxis == 0 ? Ogre::Vector3::UNIT_Y : Ogre::Vector3::UNIT_Z, setup->plane.normal);
        EXPECT_EQ(0.0f, setup->plane.d);
    }
}

TEST_F(SceneItemsTest, ResourceLocationsAndFlagItems)
{
    // The export of resource locations is not switched on yet, so the result is null.
    EXPECT_EQ(nullptr, MakeResourceLocationsItem(nullptr, scene, settings));
    settings.exportDirectory = "/tmp/quorvel-export/";
    scene.SetExportResourceLocations(true);
    scene.SetBaseResourceDirectoryType(0);
    // Names the export directory without its closing slash. The two have to be recognised as the
    // same folder, so that a location below it keeps its relative path, as media/packs.zip does.
    scene.SetBaseResourceDirectory("/tmp/quorvel-export");
    // Locations are added to the settings object behind the accessor, and
    // MakeResourceLocationsItem finds them through scene.
    QuorvelSceneSettingsObject* object = scene.GetObject();
    object->AddResourceLocation("", "FileSystem", false);
    object->AddResourceLocation("media/packs.zip", "ZIP", true);
    object->AddOtherResourceLocation("C:\\textures", "FileSystem", false);
    std::unique_ptr<QuorvelSceneDocument_ResourceLocations> item(MakeResourceLocationsItem(nullptr, scene, settings));
    ASSERT_NE(nullptr, item);
    ASSERT_EQ(3u, item->locations.size());
    using Locations = QuorvelSceneDocument_ResourceLocations;
    EXPECT_EQ(Locations::MakeLocationPath(Locations::Location{}), Locations::MakeLocationPath(item->locations[0]));
    EXPECT_EQ("media/packs.zip", Locations::MakeLocationPath(item->locations[1]));
    EXPECT_EQ(Locations::ZIP_ARCHIVE, item->locations[1].type);
    EXPECT_TRUE(item->locations[1].recursive);
    // An absolute location keeps its drive. Backslashes become slashes, and the folder gets a
    // closing slash, which the zip archive above does not.
    EXPECT_EQ("C:/textures/", Locations::MakeLocationPath(item->locations[2]));

    scene.SetExportVisibilityFlags(true);
    EXPECT_EQ(nullptr, MakeVisibilityFlagsItem(nullptr, scene, settings)) << "an empty name table";
    scene.AddVisibilityFlagNames("walls", 3);
    std::unique_ptr<QuorvelSceneDocument_SceneVisibilityFlags> flags(MakeVisibilityFlagsItem(nullptr, scene, settings));
    ASSERT_NE(nullptr, flags);
    ASSERT_EQ(1u, flags->flags.size());
    EXPECT_EQ("walls", flags->flags[0].name);
    EXPECT_EQ(3, flags->flags[0].bit);
    // Switching on the visibility flags and naming one of them does not bring about a query flags
    // item.
    EXPECT_EQ(nullptr, MakeQueryFlagsItem(nullptr, scene, settings));
}

// A geometry of one submesh holding the grid points (i, j) for i < columns, j < rows, at height 0.
std::unique_ptr<GeometryState> Grid(int columns, int rows)
{
    auto geometry = std::make_unique<GeometryState>();
    auto submesh = GeometryStateSubmeshPtr(new GeometryStateSubmesh(MaterialReference(), MeshExportOptions()));
    // Points are stored row by row, so (i, j) has the index j * columns + i.
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            GeometryVertex vertex;
            // Odd columns are shifted by 0.00005 in y, which has to count as the same coordinate.
            // For 4 columns and 3 rows an exact comparison would find 6 different y values, and so
            // 5 segments instead of 2.
            vertex.position = Point3(float(i), float(j) + (i % 2) * 0.00005f, 0.0f);
            submesh->vertices.push_back(vertex);
        }
    geometry->submeshes.push_back(submesh);
    return geometry;
}

TEST_F(SceneItemsTest, PlaneSegmentsAreDistinctCoordinatesLessOne)
{
    // Starting at 7 shows that a geometry without vertices sets both counts to 0 and does not
    // leave the old values.
    std::uint32_t counts[2] = {7, 7};
    EXPECT_FALSE(CountPlaneSegments(counts, GeometryState()));
    EXPECT_EQ(0u, counts[0]);
    EXPECT_EQ(0u, counts[1]);
    const struct {
        // The last row has a single column, which leaves 0 segments along x and makes the result
        // false, while the 2 segments along y are still delivered.
        int columns, rows;
        std::uint32_t x, y;
        bool result;
    } cases[] = {{4, 3, 3, 2, true}, {2, 2, 1, 1, true}, {1, 3, 0, 2, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.result, CountPlaneSegments(counts, *Grid(c.columns, c.rows))) << c.columns << "x" << c.rows;
        EXPECT_EQ(c.x, counts[0]);
        EXPECT_EQ(c.y, counts[1]);
    }
}

TEST_F(SceneItemsTest, ShadowPlaneIsTheFirstTriangleSubmeshWithThreeIndices)
{
    std::unique_ptr<GeometryState> geometry = Grid(2, 2);
    // The nines show that a failed call leaves the caller's array as it was.
    float plane[4] = {9, 9, 9, 9};
    EXPECT_FALSE(CalculateShadowPlane(plane, *geometry)) << "no triangles";
    EXPECT_EQ(9.0f, plane[0]);
    geometry->submeshes[0]->kind = GEOMETRY_MESH;
    // Vertices 0, 1 and 2 are (0, 0), (1, 0.00005) and (0, 1), each at height 0, so the normal
    // lies along Z and the plane passes through the origin.
    geometry->submeshes[0]->indices = {0, 1, 2};
    EXPECT_TRUE(CalculateShadowPlane(plane, *geometry));
    // The absolute value leaves open which side the normal points to.
    EXPECT_FLOAT_EQ(1.0f, std::abs(plane[2]));
    EXPECT_FLOAT_EQ(0.0f, plane[3]);
}

TEST_F(SceneItemsTest, CubicTextureTestNeedsAPlugInMaterial)
{
    // An empty accessor has no material to look at and has to answer false instead of failing.
    EXPECT_FALSE(IsCubicTextureMaterial(QuorvelMaterialAccessor()));
}

TEST_F(SceneItemsTest, ItemNamesTakeThePrefixOnlyForNodesAndMovableObjects)
{
    scene.SetNodeNamePrefix("n_");
    INode* node = fixture.AddNode("Box01", new BoxObject());
    QuorvelObjectSettingsAccessor objectSettings = scene.GetObjectSettings(ObjectAccessor(node), true);
    objectSettings.SetChildOrder(4);
    QuorvelSceneDocument_Node nodeItem(nullptr);
    QuorvelSceneDocument_Plane planeItem(nullptr);
    QuorvelSceneDocument_Billboard billboard(nullptr);
    // This call builds the context; the two after it go through the stored pointer and share it.
    Context().SetItemAttributes(nodeItem, ObjectAccessor(node), objectSettings);
    context->SetMovableObjectAttributes(planeItem, ObjectAccessor(node), objectSettings);
    context->SetItemAttributes(billboard, ObjectAccessor(node), objectSettings);
    EXPECT_EQ("n_Box01", nodeItem.name);
    EXPECT_EQ("n_Box01", planeItem.name);
    // The same SetItemAttributes call prefixed the node item, so the prefix depends on the type of
    // the item passed in.
    EXPECT_EQ("Box01", billboard.name);
    EXPECT_EQ(4, nodeItem.order);
}

// The word is used when it affects the object alone; otherwise the value stays 0, even for hidden.
// An unknown word such as ghostly gives 0 too. The rendering distance does not depend on either
// and is 30 * 0.5 = 15 in each row.
TEST_F(SceneItemsTest, MovableObjectVisibilityIsWrittenOnlyForTheObjectAlone)
{
    INode* node = fixture.AddNode("Box01", new BoxObject());
    QuorvelObjectSettingsAccessor objectSettings = scene.GetObjectSettings(ObjectAccessor(node), true);
    objectSettings.SetRenderingDistance(30.0f);
    const struct {
        bool objectOnly;
        const char* word;
        int expected;
    } cases[] = {{true, "TreeVisible", 1}, {true, "hidden", 2}, {true, "treeHidden", 2},
                 {true, "ghostly", 0},     {false, "hidden", 0}};
    for (const auto& c : cases) {
        objectSettings.SetVisibilityAffectObjectOnly(c.objectOnly);
        objectSettings.SetVisibility(c.word);
        QuorvelSceneDocument_Plane item(nullptr);
        Context().SetMovableObjectAttributes(item, ObjectAccessor(node), objectSettings);
        EXPECT_EQ(c.expected, item.visibility) << c.word;
        EXPECT_FLOAT_EQ(15.0f, item.renderingDistance);
    }
}

// Host time runs at 4800 ticks a second, so the interval from 0 to 4800 lasts one second, and a
// sample interval of 0.25 gives five keys, both ends included.
class NodeAnimationTest : public SceneItemsTest {
protected:
    // An object of the type over a node that moves 10 units along X in the first second.
    ExportableObject& MakeObject(const DetectableObjectType& type)
    {
        node = fixture.AddNode("Mover", new BoxObject());
        fixture.AddPositionKeys(node, {{0, Point3(0, 0, 0)}, {4800, Point3(10, 0, 0)}});
        object.node = ObjectAccessor(node);
        object.settings = scene.GetObjectSettings(object.node, true);
        // Keeps the address alone, so the type has to outlive the object; the tests pass the
        // shared instances from GetInstance.
        object.type = &type;
        // The accessor acts as a handle: tests change it after MakeObject, and the next Animate()
        // exports with the new values.
        animation = object.settings.CreateNodeAnimation();
        animation.SetAnimationName("move");
        animation.SetTimeInterval(Interval(0, 4800));
        animation.SetSampleInterval(0.25f);
        return object;
    }
    QuorvelSceneDocument_NodeAnimation& Animate()
    {
        // A new node item keeps animations of an earlier call out of the count below, and frees
        // what that call returned.
        item.reset(new QuorvelSceneDocument_Node(nullptr));
        Context().ExportNodeAnimations(*item, object);
        EXPECT_TRUE(item->animations && item->animations->children.size() == 1);
        // A cast to a reference throws if the child is of another kind, so a wrong type ends the
        // test here.
        return dynamic_cast<QuorvelSceneDocument_NodeAnimation&>(*item->animations->children.front());
    }
    std::vector<float> Times(const QuorvelSceneDocument_NodeAnimation& nodeAnimation)
    {
        std::vector<float> times;
        for (const DocumentKeyframe& key : nodeAnimation.keyframes)
            times.push_back(key.time);
        return times;
    }

    INode* node = nullptr;
    ExportableObject object;
    QuorvelNodeAnimationSettingsAccessor animation;
    std::unique_ptr<QuorvelSceneDocument_Node> item;
};

TEST_F(NodeAnimationTest, KeysFollowTheSampleIntervalAndTheTimeScale)
{
    MakeObject(EmptyObjectType::GetInstance());
    EXPECT_EQ((std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}), Times(Animate()));
    // The time scale stretches the key times without adding samples: there are still five keys,
    // and the last one moves from 1 to 2 seconds.
    animation.SetTimeScale(2.0f);
    EXPECT_EQ((std::vector<float>{0.0f, 0.5f, 1.0f, 1.5f, 2.0f}), Times(Animate()));
    EXPECT_EQ("move", Animate().name);
    scene.SetPrefixNodeAnimationsWithNodeName(true);
    scene.SetNodeNamePrefix("n_");
    // Prefix, node name and animation name are joined without a separator: n_, Mover and move.
    EXPECT_EQ("n_Movermove", Animate().name);
}

TEST_F(NodeAnimationTest, KeyTimesAreCutToWholeTicks)
{
    MakeObject(EmptyObjectType::GetInstance());
    // A seventh of a quarter second is 171.43 ticks, which the key takes as 171.
    animation.SetTimeScale(1.0f / 7.0f);
    for (float time : Times(Animate())) {
        const double ticks = double(time) * 4800.0;
        EXPECT_NEAR(std::round(ticks), ticks, 1e-3) << time;
    }
    EXPECT_FLOAT_EQ(171.0f / 4800.0f, Times(Animate())[1]);
    // A seventh of 4800 is 685.71 ticks, so 685 shows that the fraction is cut off; rounding would
    // give 686.
    EXPECT_FLOAT_EQ(685.0f / 4800.0f, Times(Animate()).back());
}

TEST_F(NodeAnimationTest, CopyFirstKeyToLastRepeatsTheFirstPoseAtTheEndTime)
{
    MakeObject(EmptyObjectType::GetInstance());
    settings.upAxisConversion.SetUpAxis(1);
    EXPECT_FLOAT_EQ(5.0f, Animate().keyframes.back().translation.x) << "scale factor 0.5";
    animation.SetCopyFirstKeyToLast(true);
    const QuorvelSceneDocument_NodeAnimation& copied = Animate();
    EXPECT_FLOAT_EQ(0.0f, copied.keyframes.back().translation.x);
    // The pose is copied but not the time: the last key stays at one second, so the animation
    // keeps its length and ends in the pose it began with.
    EXPECT_FLOAT_EQ(1.0f, copied.keyframes.back().time);
}

TEST_F(NodeAnimationTest, CameraKeysTakeTheQuarterTurnOnlyInYUpExports)
{
    // The node has no rotation of its own, so the keys show the camera's conversion alone: none
    // with Z up and a quarter turn about X with Y up.
    MakeObject(CameraObjectType::GetInstance());
    settings.upAxisConversion.SetUpAxis(1);
    // Copied by value, since the next Animate() frees the keyframes it was read from.
    const Ogre::Quaternion zUp = Animate().keyframes.front().rotation;
    EXPECT_TRUE(zUp.equals(Ogre::Quaternion::IDENTITY, Ogre::Radian(1e-4f)));
    settings.upAxisConversion.SetUpAxis(0);
    for (const DocumentKeyframe& key : Animate().keyframes) {
        Ogre::Radian angle;
        Ogre::Vector3 axis;
        key.rotation.ToAngleAxis(angle, axis);
        // The absolute values accept a turn in either direction, so the size of the turn and its
        // axis are tested but not its sense.
        EXPECT_NEAR(Ogre::Math::HALF_PI, std::abs(angle.valueRadians()), 1e-4);
        EXPECT_NEAR(1.0f, std::abs(axis.x), 1e-4);
    }
}

}  // namespace
