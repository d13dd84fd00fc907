// The property grid pages of the running viewer: what each page shows, and that every edit committed in
// the grid reaches the live OGRE object or the application's viewer-wide values.
#include "TestSupport/FileEnvironment.h"
#include "RiggedEntity.h"
#include "SceneTreeItems.h"
#include "ViewerScenes.h"

#include "WinViewer/QuorvelViewerApp.h"
#include "WinViewer/QuorvelViewerFrame.h"
#include "WinViewer/SceneWindow.h"

#include <Ogre.h>
#include <gtest/gtest.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace QuorvelTest;
using Quorvel::QuorvelViewerApp;
using Quorvel::QuorvelViewerFrame;

// Each case drives the property grid as a user would: it opens a scene, selects an item so that
// its page fills the grid, commits a value, and reads the result from the OGRE object or the
// application. All cases share one running viewer, reached through RunningViewer's static
// functions, so the fixture unloads its scene and puts back the values it saved. A scene must be
// open before any OGRE object is looked up, and an item selected before the grid is read. The
// screenshot case stands outside the fixture and cleans up for itself.
QUORVEL_FILE_ENVIRONMENT(new RunningViewer({}));

QuorvelViewerFrame& Frame() { return RunningViewer::Frame(); }
QuorvelViewerApp& App() { return RunningViewer::App(); }
// Only for use while a scene is open: without one the pointer dereferenced here is null, which
// SetUp rules out before a test body runs.
Ogre::SceneManager& Manager() { return *RunningViewer::SceneManager(); }
wxPropertyGridManager& Grid() { return *Frame().GetPropertyGrid(); }

// wxVariant has no constructor for a colour; wxWidgets moves one in and out of a variant with
// operator<<.
wxVariant Colour(unsigned char red, unsigned char green, unsigned char blue, unsigned char alpha)
{
    wxVariant value;
    value << wxColour(red, green, blue, alpha);
    return value;
}

// Built at each call, because the label contains the name of the manager that is loaded at that
// moment.
std::string RootItem() { return "Scene (" + Manager().getName() + ")"; }

// The labels of the page shown, as the grid lists them.
std::vector<std::string> ShownLabels()
{
    std::vector<std::string> labels;
    // The iteration includes category captions, so a page's heading, such as "Light Settings",
    // comes first in the lists the tests expect.
    for (wxPGVIterator it = Grid().GetVIterator(wxPG_ITERATE_ALL); !it.AtEnd(); it.Next())
        labels.push_back(it.GetProperty()->GetLabel().ToStdString(wxConvUTF8));
    return labels;
}

class PropertyPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scenes.Open("Line.scene", LineOfCratesScene);
        ASSERT_NE(RunningViewer::SceneManager(), nullptr);
    }
    // GoogleTest runs this even after a fatal failure in the test, so one failing edit does not
    // leave its speeds, scheme or frame rate to the next test.
    void TearDown() override
    {
        Frame().GetSceneWindow()->DestroyScene();
        App().cameraSpeed = defaults.cameraSpeed;
        App().animationSpeed = defaults.animationSpeed;
        App().materialScheme = defaults.materialScheme;
        App().SetFramesPerSecond(defaults.framesPerSecond);
    }

    // The initializers run when GoogleTest constructs the fixture, which it does anew for each
    // test and before SetUp. They therefore hold the values from before the scene was opened and
    // before any edit.
    struct Defaults {
        float cameraSpeed = App().cameraSpeed;
        float animationSpeed = App().animationSpeed;
        wxString materialScheme = App().materialScheme;
        int framesPerSecond = App().framesPerSecond;
    } defaults;
    ViewerScenes scenes;
};

// One edit: select an item, commit a value for a label, look at what changed.
struct EditCase {
    // Becomes part of the generated test name, so it must be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    const char* item;  // null: the scene's root item
    // Used as the property's name in the lookup as well, so the page must give its properties
    // names equal to their labels.
    const char* label;
    // A function rather than a finished variant: the table is built during static initialisation,
    // and the value is made only once the test runs.
    std::function<wxVariant()> value;
    // Looks its object up when called, since the scene does not exist yet when the table is built.
    std::function<void()> check;
};

// These three look the object up again at each call, so no reference outlives its scene. OGRE
// throws if the name is missing.
Ogre::Light& Lamp() { return *Manager().getLight("Lamp"); }
Ogre::Camera& FrontCamera() { return *Manager().getCamera("Front"); }
Ogre::AnimationState& Spin() { return *Manager().getAnimationState("Spin"); }

// Grid units differ from OGRE's in places: colour bytes become fractions, so 51 is expected as 51
// / 255 = 0.2, and a field of view of 90 degrees is expected as half pi radians. The integer value
// is written 60L because wxWidgets' integer properties hold a long.
const EditCase EditCases[] = {
    {"LightOff", "Lamp (Light)", "On", [] { return wxVariant(false); }, [] { EXPECT_FALSE(Lamp().getVisible()); }},
    {"LightCastsNoShadows", "Lamp (Light)", "Cast Shadows", [] { return wxVariant(false); },
     [] { EXPECT_FALSE(Lamp().getCastShadows()); }},
    {"LightDiffuse", "Lamp (Light)", "Diffuse Color", [] { return Colour(255, 0, 51, 255); },
     [] { EXPECT_EQ(Lamp().getDiffuseColour(), Ogre::ColourValue(1, 0, 0.2f, 1)); }},
    {"LightSpecularWithAlpha", "Lamp (Light)", "Specular Color", [] { return Colour(0, 0, 255, 0); },
     [] { EXPECT_EQ(Lamp().getSpecularColour(), Ogre::ColourValue(0, 0, 1, 0)); }},
    {"LightPowerScale", "Lamp (Light)", "Power Scale", [] { return wxVariant(2.5); },
     [] { EXPECT_FLOAT_EQ(Lamp().getPowerScale(), 2.5f); }},
    {"CameraNearClip", "Front (Camera)", "Near Clip Distance", [] { return wxVariant(0.5); },
     [] { EXPECT_FLOAT_EQ(FrontCamera().getNearClipDistance(), 0.5f); }},
    {"CameraFarClip", "Front (Camera)", "Far Clip Distance", [] { return wxVariant(500.0); },
     [] { EXPECT_FLOAT_EQ(FrontCamera().getFarClipDistance(), 500.0f); }},
    {"CameraFieldOfViewInDegrees", "Front (Camera)", "Field of View", [] { return wxVariant(90.0); },
     [] { EXPECT_NEAR(FrontCamera().getFOVy().valueRadians(), Ogre::Math::HALF_PI, 1e-5); }},
    {"AnimationDisabled", "Spin (Animation)", "Enabled", [] { return wxVariant(false); },
     [] { EXPECT_FALSE(Spin().getEnabled()); }},
    {"AnimationNoLoop", "Spin (Animation)", "Loop", [] { return wxVariant(false); },
     [] { EXPECT_FALSE(Spin().getLoop()); }},
    {"AnimationWeight", "Spin (Animation)", "Weight", [] { return wxVariant(0.5); },
     [] { EXPECT_FLOAT_EQ(Spin().getWeight(), 0.5f); }},
    {"SceneCameraSpeed", nullptr, "Camera Speed", [] { return wxVariant(12.5); },
     [] { EXPECT_FLOAT_EQ(App().cameraSpeed, 12.5f); }},
    {"SceneAnimationSpeed", nullptr, "Animation Speed", [] { return wxVariant(2.0); },
     [] { EXPECT_FLOAT_EQ(App().animationSpeed, 2.0f); }},
    {"SceneMaterialScheme", nullptr, "Material Scheme", [] { return wxVariant(wxString("Night")); },
     [] { EXPECT_EQ(App().materialScheme, "Night"); }},
    {"SceneBackground", nullptr, "Background Color", [] { return Colour(10, 20, 30, 255); },
     [] { EXPECT_EQ(App().backgroundColor, wxColour(10, 20, 30, 255)); }},
    {"SceneAmbientLight", nullptr, "Ambient Light Color", [] { return Colour(40, 50, 60, 255); },
     [] { EXPECT_EQ(App().ambientLightColor, wxColour(40, 50, 60, 255)); }},
    {"SceneFramesPerSecond", nullptr, "Frames Per Second", [] { return wxVariant(60L); },
     [] { EXPECT_EQ(App().framesPerSecond, 60); }},
};

class PropertyEdits : public PropertyPageTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(PropertyEdits, ReachTheLiveObject)
{
    const EditCase& edit = GetParam();
    // The root item's label depends on the loaded manager, so the static table marks it with null
    // and it is resolved here.
    Select(edit.item != nullptr ? edit.item : RootItem());
    // Stops at a label the page lacks, so that a renamed property is reported by its label instead
    // of as an unchanged value.
    ASSERT_NE(Grid().GetPropertyByName(edit.label), nullptr) << edit.label;
    // Unlike SetPropertyValue, this validates the value and sends the change event, as an edit by
    // the user does. That event is what carries the value onwards.
    Grid().ChangePropertyValue(edit.label, edit.value());
    edit.check();
}

// The generator names each test after its case; without it the cases would only be numbered.
INSTANTIATE_TEST_SUITE_P(Table, PropertyEdits, ::testing::ValuesIn(EditCases),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// Six lines are expected for five properties, as the category caption is listed too.
TEST_F(PropertyPageTest, LightPageShowsFivePropertiesSortedByLabel)
{
    Select("Lamp (Light)");
    const std::vector<std::string> expected = {"Light Settings", "Cast Shadows", "Diffuse Color", "On",
                                               "Power Scale",    "Specular Color"};
    EXPECT_EQ(ShownLabels(), expected);
    EXPECT_TRUE(Grid().GetPropertyByName("On")->GetAttribute(wxPG_BOOL_USE_CHECKBOX).GetBool());
}

TEST_F(PropertyPageTest, PagesShowTheCurrentValues)
{
    // Set on the lamp before it is selected, so the grid can show these numbers only by reading
    // them from the live object.
    Lamp().setDiffuseColour(1.0f, 0.5f, 0.0f);
    Lamp().setPowerScale(3.0f);
    Select("Lamp (Light)");
    wxColour diffuse;
    diffuse << Grid().GetPropertyValue("Diffuse Color");
    // The green part 0.5 gives 127.5 of 255 and is expected rounded up to 128.
    EXPECT_EQ(diffuse, wxColour(255, 128, 0, 255));
    EXPECT_DOUBLE_EQ(Grid().GetPropertyValueAsDouble("Power Scale"), 3.0);

    FrontCamera().setFOVy(Ogre::Radian(Ogre::Math::PI / 4));
    Select("Front (Camera)");
    // The camera holds radians in single precision, so a quarter of pi comes back as 45 degrees
    // only within a tolerance.
    EXPECT_NEAR(Grid().GetPropertyValueAsDouble("Field of View"), 45.0, 1e-4);
    EXPECT_NEAR(Grid().GetPropertyValueAsDouble("Near Clip Distance"), 0.1, 1e-6);

    Select(RootItem());
    // Holds after the case that commits 60 as well, because TearDown puts the earlier frame rate
    // back.
    EXPECT_EQ(Grid().GetPropertyValueAsString("Frames Per Second"), "30");
    const std::vector<std::string> expected = {"Scene Settings",   "Ambient Light Color", "Animation Speed",
                                               "Background Color", "Camera Speed",        "Frames Per Second",
                                               "Material Scheme"};
    EXPECT_EQ(ShownLabels(), expected);
}

TEST_F(PropertyPageTest, UnknownPropertyChangesNothing)
{
    Select("Lamp (Light)");
    // The grid takes ownership of the property. wxPG_LABEL makes the label its name too, which
    // lets the next line find it.
    Grid().Append(new wxFloatProperty("Bogus", wxPG_LABEL, 1.0));
    Grid().ChangePropertyValue("Bogus", wxVariant(7.0));
    EXPECT_TRUE(Lamp().getVisible());
    EXPECT_FLOAT_EQ(Lamp().getPowerScale(), 1.0f);
}

// An entity without a skeleton has no blend mode to read, so the page falls back to "Average".
// Committing another mode must get through without touching the null skeleton.
TEST_F(PropertyPageTest, BlendingOfAnEntityWithoutSkeletonShowsAverageAndIgnoresEdits)
{
    Select("Near (Entity)");
    EXPECT_EQ(Grid().GetPropertyValueAsString("Skeleton Animation Blending"), "Average");
    Grid().ChangePropertyValue("Skeleton Animation Blending", wxVariant(long(Ogre::ANIMBLEND_CUMULATIVE)));
    EXPECT_EQ(Manager().getEntity("Near")->getSkeleton(), nullptr);
}

TEST_F(PropertyPageTest, BlendingOfAnEntityWithSkeletonReachesItsSkeleton)
{
    Ogre::Entity* rigged = CreateRiggedEntity(Manager(), "PageRigged", {"Walk"});
    Manager().getRootSceneNode()->createChildSceneNode("PageRiggedNode")->attachObject(rigged);
    // The entity was made after the scene was loaded, so its page is asked for directly instead of
    // through a tree item.
    Frame().ShowObjectProperties(rigged, false);
    EXPECT_EQ(Grid().GetPropertyValueAsString("Skeleton Animation Blending"), "Average");
    Grid().ChangePropertyValue("Skeleton Animation Blending", wxVariant(long(Ogre::ANIMBLEND_CUMULATIVE)));
    EXPECT_EQ(rigged->getSkeleton()->getBlendMode(), Ogre::ANIMBLEND_CUMULATIVE);
}

TEST_F(PropertyPageTest, ObjectsWithoutAPageEmptyTheGrid)
{
    // Fills the grid first; otherwise the empty list at the end would prove nothing.
    Select("Lamp (Light)");
    Ogre::BillboardSet* marks = Manager().createBillboardSet("Marks");
    Frame().ShowObjectProperties(marks, false);
    EXPECT_EQ(Frame().GetCurrentDataHandler(), nullptr);
    EXPECT_TRUE(ShownLabels().empty());
}

TEST_F(PropertyPageTest, BackgroundReachesTheViewportAtTheNextUpdate)
{
    Select(RootItem());
    Grid().ChangePropertyValue("Background Color", Colour(255, 0, 0, 255));
    // The edit alone is not expected to recolour the viewport; the window's update passes the
    // colour on.
    Frame().GetSceneWindow()->Update(0.03f);
    EXPECT_EQ(Frame().GetSceneWindow()->GetRenderWindow()->getViewport(0)->getBackgroundColour(),
              Ogre::ColourValue(1, 0, 0, 1));
}

// With QUORVEL_FRAME_SCREENSHOT naming a file, the frame is left showing the sample scene with an
// entity's page (or the page of the item QUORVEL_FRAME_SCREENSHOT_ITEM names) and the root window of the
// display is saved there, to be looked at.
TEST(FrameScreenshot, SampleSceneWithAnEntityPage)
{
    // Without the variable the test is skipped, so ordinary runs write no picture.
    const char* path = std::getenv("QUORVEL_FRAME_SCREENSHOT");
    if (path == nullptr)
        GTEST_SKIP() << "QUORVEL_FRAME_SCREENSHOT names no file";
    ViewerScenes::Open(SampleScene());
    ASSERT_NE(RunningViewer::SceneManager(), nullptr);
    Frame().SetSize(0, 0, 1024, 700);
    const char* item = std::getenv("QUORVEL_FRAME_SCREENSHOT_ITEM");
    Select(item != nullptr ? item : "Crate (Entity)");
    // Lets the frame draw the selected page before the display is captured.
    ASSERT_TRUE(RunningViewer::PumpFrames(3));
    const std::string command = "import -window root '" + std::string(path) + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    // No fixture surrounds this test, so it unloads the scene itself.
    Frame().GetSceneWindow()->DestroyScene();
}

}  // namespace
