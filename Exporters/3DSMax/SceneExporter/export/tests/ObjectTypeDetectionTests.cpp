/*
 * Checks which export type the detector picks for a node and which candidates it offers. Detect
 * stores a type setting on the node, runs the detector and joins the winner and the candidates
 * into one string, which the tests compare. The results rest on the type registry, which is filled
 * before each test and whose order is checked on its own. The detector belongs to the fixture and
 * holds the candidates of its latest detection.
 */
#include "export/ObjectTypeDetector.h"
#include "export/ObjectTypes.h"

#include <gtest/gtest.h>

#include <string>

#include "MaxSdk/HostClassIds.h"
#include "MaxSdk/Object.h"
#include "MaxSdk/PlaneObject.h"
#include "MaxSdk/SceneFixture.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace {

using namespace Quorvel;

class ObjectTypeDetectionTest : public ::testing::Test {
protected:
    void SetUp() override { DetectableObjectType::RegisterTypes(); }

    // The winner's type name and the sorted candidates' display names.
    std::string Detect(INode* node, const char* typeSetting, bool ignoreType = false)
    {
        QuorvelObjectSettingsAccessor settings = QuorvelSceneSettingsAccessor(true).GetObjectSettings(ObjectAccessor(node), true);
        // The setting is stored on the node and outlives the call, so each call sets it anew, even
        // for a node used before.
        settings.SetType(typeSetting);
        const DetectableObjectType* winner = detector.DetectObjectType(ObjectAccessor(node), ignoreType, settings);
        std::string text = winner ? winner->GetDescriptor().GetName() : "none";
        // Read after the detection, which fills the list. A "+" marks a preferred candidate.
        for (const ObjectTypeCandidate& candidate : detector.candidates)
            text += std::string(candidate.preferred ? " +" : " ") + candidate.type->GetDescriptor().GetDisplayName();
        return text;
    }

    MaxSdk::SceneFixture scene;
    ObjectTypeDetector detector;
};

TEST_F(ObjectTypeDetectionTest, RegistryHoldsTheTypesOnceInTheirOrder)
{
    // SetUp has registered the types already; this second call must add nothing, or the names
    // below would appear twice.
    DetectableObjectType::RegisterTypes();
    std::string names;
    for (const DetectableObjectType* type : DetectableObjectType::GetRegisteredTypes())
        names += std::string(type->GetDescriptor().GetName()) + " ";
    EXPECT_EQ("empty ignore modelInstance external particleSystem terrain staticGeometry instancedGeometry "
              "cubeMapHelper customDummy plane billboard billboardSet entity submesh skyBox skyDome skyPlane light "
              "camera root ",
              names);
    // Types are single objects that can be compared by address. The second check makes sure that
    // the submesh type does not share the mesh type's descriptor.
    EXPECT_EQ(&MeshObjectType::GetInstance(), &MeshObjectType::GetInstance());
    EXPECT_NE(&MeshObjectType::GetInstance().GetDescriptor(), &SubmeshObjectType::GetInstance().GetDescriptor());
}

TEST_F(ObjectTypeDetectionTest, WinnersAndCandidatesFollowTheTypeSettingAndTheRegistryOrder)
{
    INode* box = scene.AddNode("Box", new BoxObject());
    INode* plane = scene.AddNode("Plane", new PlaneObject());
    INode* light = scene.AddNode("Light", new StandInLight());
    INode* dummy = scene.AddNode("Dummy", new StandInObject(dummyHelperClassID, HELPER_CLASS_ID));
    // Both helpers end up as empty, but only this class id makes Empty a preferred candidate.
    INode* custom = scene.AddNode("Custom", new StandInObject(Class_ID(0x3ab08ed8, 0x4c3eb329), HELPER_CLASS_ID));
    INode* inner = scene.AddNode("Inner", new BoxObject(), box);
    // Where several candidates are preferred, the first in registry order wins: Plane has six, and
    // plane is registered before billboard, entity and skyPlane. A type set by name becomes the
    // only preferred one and joins the list if it was not there, as Camera does for Box. "EMPTY"
    // shows that case does not count, and "nonsense" leaves Light a light. Inner has a parent node
    // and is not offered Sky Box unless the setting names it; with ignoreType its setting "light"
    // has no effect.
    const struct {
        INode* node;
        const char* type;
        bool ignoreType;
        const char* expected;
    } cases[] = {
        {box, "", false,
         "entity Empty +Entity/Mesh External Ignore Model Instance Particle System File +Sky Box +Submesh Terrain File"},
        {plane, "", false,
         "plane +Billboard +Billboard Set Empty +Entity/Mesh External Ignore Model Instance Particle System File "
         "+Plane +Sky Plane +Submesh Terrain File"},
        {box, "camera", false,
         "camera +Camera Empty Entity/Mesh External Ignore Model Instance Particle System File Sky Box Submesh "
         "Terrain File"},
        {light, "EMPTY", false, "empty +Empty External Ignore Light Model Instance Particle System File Terrain File"},
        {light, "nonsense", false, "light Empty External Ignore Light Model Instance Particle System File Terrain File"},
        {dummy, "", false, "empty Empty External Ignore Model Instance Particle System File Terrain File"},
        {custom, "", false, "empty +Empty External Ignore Model Instance Particle System File Terrain File"},
        {inner, "light", true,
         "entity Empty +Entity/Mesh External Ignore Model Instance Particle System File +Submesh Terrain File"},
        {box, "skyBox", false,
         "skyBox Empty Entity/Mesh External Ignore Model Instance Particle System File +Sky Box Submesh Terrain File"},
        {inner, "skyBox", false,
         "skyBox Empty Entity/Mesh External Ignore Model Instance Particle System File +Sky Box Submesh Terrain File"},
        {inner, "", false,
         "entity Empty +Entity/Mesh External Ignore Model Instance Particle System File +Submesh Terrain File"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, Detect(c.node, c.type, c.ignoreType)) << c.node->GetName() << " " << c.type;
}

TEST_F(ObjectTypeDetectionTest, ExcludedTypesNeverBecomeCandidatesNotEvenByName)
{
    INode* box = scene.AddNode("Box", new BoxObject(), scene.AddNode("Group"));
    // modelInstance is both excluded and named by the setting. The exclusion is stronger: it is
    // missing from the candidates and entity wins, though with a type named no candidate is marked
    // as preferred.
    detector.excludedTypes = {&ModelInstanceObjectType::GetInstance(), &TerrainFileObjectType::GetInstance()};
    EXPECT_EQ("entity Empty Entity/Mesh External Ignore Particle System File Submesh", Detect(box, "modelInstance"));
}

TEST_F(ObjectTypeDetectionTest, TheSceneSettingsNodeIsIgnored)
{
    // Asking for the scene's settings puts their hidden node below the root. The test adds no node
    // itself, so the loop finds this one, and the assertions after it confirm that.
    QuorvelSceneSettingsAccessor settings(true);
    INode* hidden = nullptr;
    for (int i = 0; i < scene.Root()->NumberOfChildren(); ++i)
        hidden = scene.Root()->GetChildNode(i);
    ASSERT_NE(nullptr, hidden);
    ASSERT_TRUE(ObjectAccessor::IsInternalObject(ObjectAccessor(hidden)));
    // Six characters are the length of "ignore": only the winner is compared, not the candidates
    // behind it.
    EXPECT_EQ("ignore", Detect(hidden, "").substr(0, 6));
}

}  // namespace
