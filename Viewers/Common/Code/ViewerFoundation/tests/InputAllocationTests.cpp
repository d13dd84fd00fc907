// Input capture and action-map evaluation run every frame, so once warmed up they must not touch
// the heap. This program counts every allocation made while the check is armed.

#include "ViewerFoundation/UserActionMap.h"

#include "support/FakeInput.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
    // Both atomics are constant-initialised, so allocations made by other static constructors
    // before main can already read them.
    std::atomic<bool> counting{false};
    std::atomic<long> allocations{0};
}

// Replaces the global operator for the whole program, so library allocations made through it count
// as well.
void* operator new(std::size_t size)
{
    if (counting)
        ++allocations;
    // malloc(0) may return null, which would look like failure here, so an empty request asks for
    // one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

// Memory now comes from malloc, so both forms of delete must hand it to free.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace
{
    using Quorvel::InputSystem;
    using Quorvel::UserActionMap;

    TEST(InputAllocation, CaptureAndActionMapUpdateAllocateNothingOnceWarmedUp)
    {
        QuorvelTest::FakeInputBackend backend;
        QuorvelTest::FakeKeyboard& keyboard = backend.AddKeyboard();
        QuorvelTest::FakeMouse& mouse = backend.AddMouse();
        QuorvelTest::FakeJoystick& first = backend.AddJoystick(16, 6);
        QuorvelTest::FakeJoystick& second = backend.AddJoystick(12, 8);
        constexpr int frames = 120;
        for (int frame = 0; frame < frames; ++frame)
        {
            // Everything the default map looks at changes over the script.
            frame % 3 == 0 ? keyboard.AddFrame({OIS::KC_W, OIS::KC_LSHIFT, OIS::KC_1}) : keyboard.AddFrame({OIS::KC_UP});
            mouse.AddFrame(frame % 7 - 3, 3 - frame % 5, frame % 2 ? 120 : 0, {frame % 4 == 0 ? OIS::MB_Middle : 0});
            first.AddFrame(first.Frame()
                               .Axis(frame % 6, frame % 2 ? 30000 : -30000)
                               .Button(frame % 16)
                               .Pov(0, frame % 2 ? OIS::Pov::East : OIS::Pov::West));
            // Axis 7 is the last of the eight and climbs from 0 to 11900 over the script.
            second.AddFrame(second.Frame().Axis(7, frame * 100).Button(frame % 12));
        }
        // The whole script is queued before this point, so growing it is never counted.
        QuorvelTest::FakeInputSession session(backend);
        UserActionMap map;
        map.SetDefaults(7);

        float movement = 0.0f;
        // Summing part of the events gives the final check proof that the mappings ran.
        auto runFrame = [&] {
            InputSystem::GetInstance().Update();
            Quorvel::UserEvents events;
            map.Update(events);
            movement += events.move.y + events.look.x;
        };
        // The first 5 of 120 frames run uncounted, which leaves 115 measured.
        for (int frame = 0; frame < 5; ++frame)
            runFrame();

        counting = true;
        for (int frame = 5; frame < frames; ++frame)
            runFrame();
        // Disarmed before the expectations, since the test framework may allocate.
        counting = false;

        EXPECT_EQ(allocations.load(), 0);
        EXPECT_NE(movement, 0.0f); // the frames really fired mappings
    }
}
