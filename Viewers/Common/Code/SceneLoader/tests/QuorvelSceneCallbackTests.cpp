/*
 * Checks the base callback's default handlers and the iterator over a single render window. The
 * handlers for particular object types are expected to pass their object on to
 * CreatedMovableObject, and the iterator to hand out its window once after each Start.
 */
#include "RecordingCallback.h"

#include "SceneLoader/QuorvelRenderWindowIterator.h"
#include "TestSupport/HeadlessOgre.h"

#include <Ogre.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;

namespace {

TEST(SceneCallbackDefaults, EveryKindOfObjectReachesCreatedMovableObject)
{
    QuorvelTest::HeadlessOgre ogre;
    Ogre::SceneManager* sceneManager = ogre.CreateSceneManager();
    QuorvelTest::RecordingCallback callback;
    Quorvel::QuorvelSceneCallback& base = callback;

    // ElementsAre below compares order and count too, so each call must be passed on exactly once;
    // null takes the place of the scene throughout.
    base.CreatedLight(nullptr, sceneManager->createLight("Light"));
    base.CreatedCamera(nullptr, sceneManager->createCamera("Camera"));
    base.CreatedBillboardSet(nullptr, sceneManager->createBillboardSet("Billboards"));
    Ogre::MeshManager::getSingleton().createPlane("Floor", "General", Ogre::Plane(Ogre::Vector3::UNIT_Y, 0), 1, 1, 1, 1,
                                                true, 1, 1, 1, Ogre::Vector3::UNIT_Z);
    base.CreatedEntity(nullptr, sceneManager->createEntity("Entity", "Floor"));
    base.CreatedPlane(nullptr, Ogre::Plane(Ogre::Vector3::UNIT_Y, 0), sceneManager->createEntity("PlaneEntity", "Floor"));

    EXPECT_THAT(callback.calls, ElementsAre("CreatedMovableObject Light", "CreatedMovableObject Camera",
                                            "CreatedMovableObject Billboards",
                                            "CreatedMovableObject Entity", "CreatedMovableObject PlaneEntity"));
}

TEST(OneRenderWindow, AnswersItsWindowOncePerStart)
{
    // An arbitrary non-null address that the test only compares and never dereferences.
    Ogre::RenderWindow* window = reinterpret_cast<Ogre::RenderWindow*>(0x1000);
    Quorvel::QuorvelOneRenderWindow windows(window);
    EXPECT_EQ(nullptr, windows.GetCurrent());
    ASSERT_TRUE(windows.Start());
    EXPECT_EQ(window, windows.GetCurrent());
    EXPECT_EQ(nullptr, windows.GetCurrent());
    EXPECT_FALSE(windows.MoveNext());
    // Starting again makes the window available anew, and MoveNext then uses it up unread, so
    // GetCurrent gives null.
    ASSERT_TRUE(windows.Start());
    EXPECT_FALSE(windows.MoveNext());
    EXPECT_EQ(nullptr, windows.GetCurrent());
}

TEST(OneRenderWindow, WithoutAWindowYieldsNothing)
{
    Quorvel::QuorvelOneRenderWindow windows(nullptr);
    // With no window, Start itself reports false.
    EXPECT_FALSE(windows.Start());
    EXPECT_EQ(nullptr, windows.GetCurrent());
    EXPECT_FALSE(windows.MoveNext());
}

}  // namespace
