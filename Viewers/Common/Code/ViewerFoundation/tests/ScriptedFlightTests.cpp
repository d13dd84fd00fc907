// A viewer frame end to end on scripted input: capture, the default user action map, and the flying
// camera moving a camera node in a headless scene.

#include "FlyingCamera/FlyingCamera.h"
#include "ViewerFoundation/UserActionMap.h"

#include "support/FakeInput.h"

#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"

#include <Ogre.h>
#include <gtest/gtest.h>

namespace
{
    using Quorvel::InputSystem;
    using Quorvel::UserEventID;

    // Member order matters here. The keyboard and mouse are added to the backend before the
    // session initialises InputSystem with it, and since members are destroyed in reverse, the
    // session releases InputSystem while the backend and its devices still exist.
    class ScriptedFlight : public ::testing::Test
    {
    protected:
        ScriptedFlight() : keyboard(backend.AddKeyboard()), mouse(backend.AddMouse()), session(backend)
        {
            node->attachObject(camera);
            flying.SetCamera(camera, true, true);
            // The temporary folder holds no such file, so Load falls back to the built-in
            // defaults, including W for MoveForward and the mouse axes for looking.
            map.Load(folder.File("UserControls.xml"), 7);
        }

        // What a viewer does each frame with the events it handles.
        void Frame(float elapsed)
        {
            // Capture comes first so that the map works on this frame's input and not on that of
            // the frame before.
            InputSystem::GetInstance().Update();
            Quorvel::UserEvents events;
            map.Update(events);
            if (events.TakeEvent(UserEventID::Look))
                flying.Rotate(events.look);
            if (events.TakeEvent(UserEventID::Move))
                flying.Move(events.move, elapsed);
            flying.UpdateTarget();
        }

        QuorvelTest::FakeInputBackend backend;
        QuorvelTest::FakeKeyboard& keyboard;
        QuorvelTest::FakeMouse& mouse;
        QuorvelTest::FakeInputSession session;
        QuorvelTest::TemporaryFolder folder;
        QuorvelTest::HeadlessOgre ogre;
        Ogre::SceneManager* scene = ogre.CreateSceneManager();
        Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode("cameraNode");
        Ogre::Camera* camera = scene->createCamera("camera");
        Quorvel::FlyingCamera flying;
        Quorvel::UserActionMap map;
    };

    TEST_F(ScriptedFlight, HoldingWMovesTheCameraForwardAtItsSpeed)
    {
        // One idle frame, then three with W held: 3 frames * 0.1 s * 100 units per second = 30
        // units, along -Z because an unrotated Ogre camera looks that way.
        keyboard.AddFrame({});
        for (int frame = 0; frame < 3; ++frame)
            keyboard.AddFrame({OIS::KC_W});
        flying.SetMoveSpeed(100);
        for (int frame = 0; frame < 4; ++frame)
            Frame(0.1f);
        EXPECT_TRUE(node->getPosition().positionEquals(Ogre::Vector3(0, 0, -30), 1e-3f)) << node->getPosition();
    }

    TEST_F(ScriptedFlight, MovingTheMouseRightTurnsTheCameraRight)
    {
        mouse.AddFrame(0, 0, 0);
        mouse.AddFrame(10, 0, 0);
        Frame(0.1f);
        Frame(0.1f);
        // Ten counts at the default 0.0025 radians each give 0.025 radians. The angle is negative
        // because a positive turn about +Y goes left.
        const Ogre::Quaternion expected(Ogre::Radian(-10 * 0.0025f), Ogre::Vector3::UNIT_Y);
        EXPECT_TRUE(node->getOrientation().equals(expected, Ogre::Radian(1e-4f))) << node->getOrientation();
    }
}
