/*
 * Times one frame of the default action map against fake devices in a fixed state, first the
 * evaluation alone, then with the device capture before it. Both benchmarks build a DefaultInput
 * outside the timed loop; it initialises the shared InputSystem and destroys it again, so two must
 * not be alive at once.
 */
#include "ViewerFoundation/UserActionMap.h"

#include "../tests/support/FakeInput.h"

#include <benchmark/benchmark.h>

namespace
{
    using Quorvel::InputSystem;

    // Every device of the plain viewer, held in a state that fires many of the default mappings.
    class DefaultInput
    {
    public:
        DefaultInput()
        {
            backend.AddKeyboard().AddFrame({OIS::KC_W, OIS::KC_D, OIS::KC_PGUP});
            backend.AddMouse().AddFrame(4, -2, 120, {OIS::MB_Middle});
            QuorvelTest::FakeJoystick& joystick = backend.AddJoystick();
            joystick.AddFrame(joystick.Frame().Axis(0, -20000).Axis(3, 15000).Pov(0, OIS::Pov::East));
            InputSystem::GetInstance().Initialize(1, InputSystem::AllDevices, 7, backend);
            map.SetDefaults(7);
            // The first benchmark never captures inside its loop, so it relies on this one capture
            // for the state it evaluates.
            InputSystem::GetInstance().Update();
        }
        // The body runs before the members are destroyed, so the backend still exists during
        // Destroy.
        ~DefaultInput() { InputSystem::GetInstance().Destroy(); }

        QuorvelTest::FakeInputBackend backend;
        Quorvel::UserActionMap map;
    };

    void UpdateOfTheFullDefaultActionMap(benchmark::State& state)
    {
        DefaultInput input;
        for (auto _ : state)
        {
            Quorvel::UserEvents events;
            input.map.Update(events);
            benchmark::DoNotOptimize(events.move);
        }
        state.counters["mappings"] = static_cast<double>(input.map.mappings.size());
    }
    BENCHMARK(UpdateOfTheFullDefaultActionMap);

    void CaptureAndUpdateOfTheFullDefaultActionMap(benchmark::State& state)
    {
        DefaultInput input;
        for (auto _ : state)
        {
            InputSystem::GetInstance().Update();
            Quorvel::UserEvents events;
            input.map.Update(events);
            benchmark::DoNotOptimize(events.move);
        }
    }
    BENCHMARK(CaptureAndUpdateOfTheFullDefaultActionMap);
}
