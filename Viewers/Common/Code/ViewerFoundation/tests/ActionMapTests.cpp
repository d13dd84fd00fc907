/*
 * Checks how mappings fire, what amounts they carry and how viewer actions change the event
 * collection. The map tests queue frames on fake devices first, then let the input system capture
 * one frame at a time and evaluate the map after each, comparing the triggers with a list that has
 * one entry per frame. Many of them start with a still frame whose result is thrown away, so that
 * the first checked frame has a known state before it. The event and ApplyAction tests need no
 * devices and call the objects directly.
 */
#include "ViewerFoundation/ActionMap.h"
#include "ViewerFoundation/UserActionMap.h"

#include "support/FakeInput.h"

#include <gtest/gtest.h>

#include <functional>

using Quorvel::ActionMapping;
using Quorvel::InputSource;
using Quorvel::InputSystem;
using Quorvel::UserActionID;
using Quorvel::UserEventID;
using Quorvel::UserEvents;
namespace Flag = Quorvel::MappingFlag;

namespace
{
    // The arguments of one ApplyAction call, kept so that a test can look at them after the
    // update.
    struct Fired
    {
        int action;
        InputSource::Type type;
        // Holds the one trigger that fired, not the flags of the mapping: 1 for pressed, 2 for
        // pressing, 4 for released.
        std::uint32_t trigger;
        float amount;
    };
    using FiredList = std::vector<Fired>;

    // Records every fired mapping as ApplyAction receives it.
    class RecordingMap : public Quorvel::ActionMap<int, FiredList>
    {
    public:
        void ApplyAction(FiredList& fired, int action, InputSource::Type type, std::uint32_t trigger,
                         float amount) override
        {
            fired.push_back({action, type, trigger, amount});
        }
    };

    // The action defaults to 0 because most tests have a single mapping and look only at its
    // trigger or amount.
    ActionMapping Mapping(const InputSource& source, std::uint32_t flags, int action = 0)
    {
        return ActionMapping{source, action, flags};
    }

    // Sets up one keyboard, one mouse and one joystick with an input session over them, and an
    // empty map that each test fills. The devices are added before the session is constructed.
    class ActionMapUpdate : public ::testing::Test
    {
    protected:
        ActionMapUpdate()
            : keyboard(backend.AddKeyboard()), mouse(backend.AddMouse()), joystick(backend.AddJoystick(16, 24)),
              session(backend)
        {
        }

        // Captures one frame and evaluates the map once.
        FiredList Frame()
        {
            // The capture must come first, since the map reads the state held by the input system
            // and would otherwise see the previous frame.
            InputSystem::GetInstance().Update();
            FiredList fired;
            map.Update(fired);
            return fired;
        }

        // The trigger of the single mapping in each frame, 0 where it did not fire.
        std::vector<std::uint32_t> Triggers(std::size_t frames)
        {
            std::vector<std::uint32_t> triggers;
            for (std::size_t index = 0; index < frames; ++index)
            {
                const FiredList fired = Frame();
                // This check does not stop the test, so a mapping that fires twice is reported and
                // the remaining frames are still run.
                EXPECT_LE(fired.size(), 1u);
                // No trigger has the value 0, so it can stand for a frame without a firing.
                triggers.push_back(fired.empty() ? 0u : fired.front().trigger);
            }
            return triggers;
        }

        // The declaration order matters: members are initialised in this order, so the backend
        // exists before the devices are added and the session comes after both. Destruction runs
        // the other way, ending the session while the backend is still alive.
        QuorvelTest::FakeInputBackend backend;
        QuorvelTest::FakeKeyboard& keyboard;
        QuorvelTest::FakeMouse& mouse;
        QuorvelTest::FakeJoystick& joystick;
        // Must stay below the devices, because its constructor takes the backend they were added
        // to.
        QuorvelTest::FakeInputSession session;
        RecordingMap map;
    };

    // A set of trigger flags and what a key held for two frames should give with it.
    struct TriggerCase
    {
        std::uint32_t flags;
        std::vector<std::uint32_t> expected; // frames: up, down, down, up, up
    };

    // GoogleTest finds this overload by the argument type and uses it to name the case in a
    // failure message, where it would otherwise dump raw bytes.
    void PrintTo(const TriggerCase& c, std::ostream* out) { *out << "flags " << c.flags; }

    class ActionMapTriggers : public ActionMapUpdate, public ::testing::WithParamInterface<TriggerCase>
    {
    };

    TEST_P(ActionMapTriggers, TheFirstHoldingTriggerInOrderPressedPressingReleasedFires)
    {
        // Queues all five frames up front; Triggers then consumes one with each capture.
        for (const bool down : {false, true, true, false, false})
            down ? keyboard.AddFrame({OIS::KC_Q}) : keyboard.AddFrame({});
        map.mappings.push_back(Mapping(InputSource::FromKeyboardKey(OIS::KC_Q), GetParam().flags));
        EXPECT_EQ(Triggers(5), GetParam().expected);
    }

    // On the second frame the key is both newly down and held, but only one trigger may fire. With
    // all three flags, pressed is tried first and gives 1, the third frame gives 2, the fourth
    // gives 4 for the release and the fifth gives nothing. Without the pressed flag the second
    // frame falls through to 2. A mapping with no flags never fires.
    INSTANTIATE_TEST_SUITE_P(
        Flags, ActionMapTriggers,
        ::testing::Values(TriggerCase{Flag::Pressed, {0, 1, 0, 0, 0}}, TriggerCase{Flag::Pressing, {0, 2, 2, 0, 0}},
                          TriggerCase{Flag::Released, {0, 0, 0, 4, 0}},
                          TriggerCase{Flag::Pressed | Flag::Pressing, {0, 1, 2, 0, 0}},
                          TriggerCase{Flag::Pressing | Flag::Released, {0, 2, 2, 4, 0}},
                          TriggerCase{Flag::Pressed | Flag::Pressing | Flag::Released, {0, 1, 2, 4, 0}},
                          TriggerCase{0, {0, 0, 0, 0, 0}}));

    // One combination of modifier flags, played over its own list of key frames.
    struct ModifierCase
    {
        const char* name;
        std::uint32_t flags;
        std::vector<std::vector<int>> frames; // keys down in each frame; Q is the mapped key
        // One trigger for each entry of frames, so both lists must have the same length.
        std::vector<std::uint32_t> expected;
    };

    void PrintTo(const ModifierCase& c, std::ostream* out) { *out << c.name; }

    class ActionMapModifiers : public ActionMapUpdate, public ::testing::WithParamInterface<ModifierCase>
    {
    };

    // AddFrame is given a braced list, which cannot be made from a vector of run-time length, so
    // each size has its own call. A case may list at most two keys; further ones would be dropped.
    void AddKeyFrame(QuorvelTest::FakeKeyboard& keyboard, const std::vector<int>& keys)
    {
        switch (keys.size())
        {
        case 0: keyboard.AddFrame({}); break;
        case 1: keyboard.AddFrame({keys[0]}); break;
        default: keyboard.AddFrame({keys[0], keys[1]}); break;
        }
    }

    TEST_P(ActionMapModifiers, GateThePressedAndPressingTriggersOnTheCurrentKeys)
    {
        // A frame with no keys down goes in front, so that a key held in the first listed frame
        // counts as newly pressed.
        keyboard.AddFrame({});
        for (const auto& keys : GetParam().frames)
            AddKeyFrame(keyboard, keys);
        map.mappings.push_back(Mapping(InputSource::FromKeyboardKey(OIS::KC_Q), GetParam().flags));
        // Consumes the empty frame without recording it, which keeps the results in step with the
        // expected list.
        Frame();
        EXPECT_EQ(Triggers(GetParam().frames.size()), GetParam().expected) << GetParam().name;
    }

    constexpr int Q = OIS::KC_Q;
    // In "alt after the key" Q goes down without Alt, so the press is blocked; when Alt joins, Q
    // is already held and there is no new press, giving 0 and 0. With Alt down first, the press on
    // the second frame passes and gives 1. When both Ctrl and NoCtrl are set, only Ctrl counts. A
    // mapping with Released alone fires even though NoShift is not met, but with Pressing as well
    // an unmet Shift also stops the release.
    INSTANTIATE_TEST_SUITE_P(
        Cases, ActionMapModifiers,
        ::testing::Values(
            ModifierCase{"ctrl, left", Flag::Pressing | Flag::Ctrl, {{Q, OIS::KC_LCONTROL}}, {2}},
            ModifierCase{"ctrl, right", Flag::Pressing | Flag::Ctrl, {{Q, OIS::KC_RCONTROL}}, {2}},
            ModifierCase{"ctrl, none", Flag::Pressing | Flag::Ctrl, {{Q}}, {0}},
            ModifierCase{"noCtrl, none", Flag::Pressing | Flag::NoCtrl, {{Q}}, {2}},
            ModifierCase{"noCtrl, left", Flag::Pressing | Flag::NoCtrl, {{Q, OIS::KC_LCONTROL}}, {0}},
            ModifierCase{"noCtrl, right", Flag::Pressing | Flag::NoCtrl, {{Q, OIS::KC_RCONTROL}}, {0}},
            ModifierCase{"ctrl wins over noCtrl", Flag::Pressing | Flag::Ctrl | Flag::NoCtrl,
                         {{Q, OIS::KC_LCONTROL}, {Q}}, {2, 0}},
            ModifierCase{"alt", Flag::Pressing | Flag::Alt, {{Q, OIS::KC_LMENU}, {Q, OIS::KC_RMENU}, {Q}}, {2, 2, 0}},
            ModifierCase{"shift", Flag::Pressing | Flag::Shift, {{Q, OIS::KC_LSHIFT}, {Q, OIS::KC_RSHIFT}, {Q}},
                         {2, 2, 0}},
            ModifierCase{"noShift", Flag::Pressing | Flag::NoShift, {{Q, OIS::KC_RSHIFT}, {Q}}, {0, 2}},
            ModifierCase{"released only ignores noShift", Flag::Released | Flag::NoShift,
                         {{Q, OIS::KC_LSHIFT}, {OIS::KC_LSHIFT}}, {0, 4}},
            ModifierCase{"a failed requirement stops released too", Flag::Pressing | Flag::Released | Flag::Shift,
                         {{Q, OIS::KC_LSHIFT}, {}}, {2, 0}},
            ModifierCase{"alt after the key", Flag::Pressed | Flag::Alt, {{Q}, {Q, OIS::KC_LMENU}}, {0, 0}},
            ModifierCase{"alt before the key", Flag::Pressed | Flag::Alt, {{OIS::KC_LMENU}, {Q, OIS::KC_LMENU}},
                         {0, 1}}));

    // The mapping asks for Ctrl and no key is down, yet it fires: modifier bits do not gate a
    // mouse source.
    TEST_F(ActionMapUpdate, MouseMappingsIgnoreModifierBits)
    {
        mouse.AddFrame(0, 0, 0, {OIS::MB_Right});
        map.mappings.push_back(Mapping(InputSource::FromMouseButton(OIS::MB_Right), Flag::Pressing | Flag::Ctrl));
        EXPECT_EQ(Triggers(1), (std::vector<std::uint32_t>{2}));
    }

    // A mapped direction, the state of the control, and whether the two should count as a match.
    struct PovCase
    {
        int mapped;
        // Either 0, PovStrong or PovWeak; the test adds Pressed itself.
        std::uint32_t extraFlags;
        int state;
        bool fires;
    };

    void PrintTo(const PovCase& c, std::ostream* out) { *out << "mapped " << c.mapped << " flags " << c.extraFlags << " state " << c.state; }

    class ActionMapPov : public ActionMapUpdate, public ::testing::WithParamInterface<PovCase>
    {
    };

    // Uses POV 1 instead of 0, so a map that ignored the index and read the first control would
    // fail the cases that should fire.
    TEST_P(ActionMapPov, MatchesSharedBitsUnlessStrong)
    {
        // The first frame leaves the control alone, so the state in the second can count as a
        // press.
        joystick.AddFrame(joystick.Frame());
        joystick.AddFrame(joystick.Frame().Pov(1, GetParam().state));
        map.mappings.push_back(
            Mapping(InputSource::FromJoystickPov(1, GetParam().mapped, 0), Flag::Pressed | GetParam().extraFlags));
        Frame();
        EXPECT_EQ(Triggers(1), (std::vector<std::uint32_t>{GetParam().fires ? 1u : 0u}));
    }

    using OIS::Pov;
    // OIS gives each main direction its own bit, and a diagonal is the two combined: SouthEast
    // holds the South and East bits. A mapping for East therefore fires on SouthEast by default
    // and with PovWeak, while PovStrong asks for the exact direction. North and South share no
    // bit, and Centered has none at all.
    INSTANTIATE_TEST_SUITE_P(Cases, ActionMapPov,
                             ::testing::Values(PovCase{Pov::East, 0, Pov::SouthEast, true},
                                               PovCase{Pov::East, Flag::PovStrong, Pov::SouthEast, false},
                                               PovCase{Pov::East, Flag::PovStrong, Pov::East, true},
                                               PovCase{Pov::East, Flag::PovWeak, Pov::SouthEast, true},
                                               PovCase{Pov::North, 0, Pov::NorthEast, true},
                                               PovCase{Pov::North, 0, Pov::NorthWest, true},
                                               PovCase{Pov::North, 0, Pov::South, false},
                                               PovCase{Pov::West, 0, Pov::Centered, false}));

    // Press and release follow the match, not the raw state. NorthEast starts to match North and
    // gives 1, moving on to North still matches and gives 0, and West ends the match and gives 4.
    TEST_F(ActionMapUpdate, PovMappingsReleaseWhenTheDirectionStopsMatching)
    {
        for (const int direction : {Pov::Centered, Pov::NorthEast, Pov::North, Pov::West})
            joystick.AddFrame(joystick.Frame().Pov(0, direction));
        map.mappings.push_back(Mapping(InputSource::FromJoystickPov(0, Pov::North, 0), Flag::Pressed | Flag::Released));
        EXPECT_EQ(Triggers(4), (std::vector<std::uint32_t>{0, 1, 0, 4}));
    }

    // Device frames to play, with the triggers and the amount they should lead to.
    struct AmountCase
    {
        const char* name;
        InputSource source;
        std::uint32_t flags;
        // Adds one or two frames to the fake devices. Where only one is added, the second
        // evaluation is expected to see the same values again.
        std::function<void(QuorvelTest::FakeMouse&, QuorvelTest::FakeJoystick&)> script; // frames after a still one
        std::vector<std::uint32_t> triggers;
        // Stays 0 when the case expects no firing.
        float amount; // of the last frame that fired
    };

    void PrintTo(const AmountCase& c, std::ostream* out) { *out << c.name; }

    class ActionMapAmounts : public ActionMapUpdate, public ::testing::WithParamInterface<AmountCase>
    {
    };

    // Adds one frame in which only the given axis is set, as a raw value on the scale -32768 to
    // 32767.
    void Stick(QuorvelTest::FakeJoystick& joystick, int axis, int value)
    {
        joystick.AddFrame(joystick.Frame().Axis(axis, value));
    }

    TEST_P(ActionMapAmounts, FollowTheAxisValueTuningAndDirection)
    {
        const AmountCase& c = GetParam();
        // A still frame on both devices, captured and dropped below, so that each script starts
        // from rest.
        mouse.AddFrame(0, 0, 0);
        joystick.AddFrame(joystick.Frame());
        c.script(mouse, joystick);
        // The factors for x and y differ by ten, so using the wrong one shows up in the amount.
        map.mouseSensitivity = Ogre::Vector3(0.0025f, 0.025f, 0.5f);
        // Indexing does not grow the list, so a new map must already have an entry for axis 3.
        map.joystickSensitivities[3] = 0.005f;
        map.mappings.push_back(Mapping(c.source, c.flags));
        Frame();
        float amount = 0.0f;
        std::vector<std::uint32_t> triggers;
        for (int frame = 0; frame < 2; ++frame)
        {
            const FiredList fired = Frame();
            triggers.push_back(fired.empty() ? 0u : fired.front().trigger);
            // Overwritten by each firing, so after the loop it holds the amount of the last frame
            // that fired, even when a later frame stayed silent.
            if (!fired.empty())
                amount = fired.front().amount;
        }
        EXPECT_EQ(triggers, c.triggers) << c.name;
        EXPECT_FLOAT_EQ(amount, c.amount) << c.name;
    }

    using Mouse = QuorvelTest::FakeMouse;
    using Joystick = QuorvelTest::FakeJoystick;
    const std::uint32_t pressing = Flag::Pressing;
    const std::uint32_t pressingOrReleased = Flag::Pressing | Flag::Released;

    // Joystick amounts have the dead zone of 6000 taken off before scaling. A value of 6000 gives
    // nothing, 6001 gives 1 / 32767, and full forward gives (32767 - 6000) / 32767. Backward
    // values are divided by 32768 instead. The amount is positive in both directions while the
    // axis is pushed. On the tuned axis, -16384 gives 10384 / 32768 * 0.005, about 0.0016.
    INSTANTIATE_TEST_SUITE_P(
        Cases, ActionMapAmounts,
        ::testing::Values(
            AmountCase{"mouse x right",
                       InputSource::FromMouseAxis(0, +1),
                       pressing,
                       [](Mouse& m, Joystick&) { m.AddFrame(10, 0, 0); },
                       {2, 2},
                       10 * 0.0025f},
            AmountCase{"mouse y up",
                       InputSource::FromMouseAxis(1, -1),
                       pressing,
                       [](Mouse& m, Joystick&) {
                           // The first frame moves up by 4 and fires. The second moves the
                           // opposite way, which this mapping ignores, so the checked amount is
                           // still 4 * 0.025 = 0.1.
                           m.AddFrame(0, -4, 0);
                           m.AddFrame(0, 3, 0);
                       },
                       {2, 0},
                       4 * 0.025f},
            AmountCase{"mouse any direction gives nothing",
                       InputSource::FromMouseAxis(2, 0),
                       pressing,
                       [](Mouse& m, Joystick&) { m.AddFrame(0, 0, -120); },
                       {2, 2},
                       0.0f},
            AmountCase{"stick at the dead zone",
                       InputSource::FromJoystickAxis(0, +1, 0),
                       pressing,
                       [](Mouse&, Joystick& j) { Stick(j, 0, 6000); },
                       {0, 0},
                       0.0f},
            AmountCase{"stick one past the dead zone",
                       InputSource::FromJoystickAxis(0, +1, 0),
                       pressing,
                       [](Mouse&, Joystick& j) { Stick(j, 0, 6001); },
                       {2, 2},
                       1.0f / 32767.0f},
            AmountCase{"stick full forward",
                       InputSource::FromJoystickAxis(0, +1, 0),
                       pressing,
                       [](Mouse&, Joystick& j) { Stick(j, 0, 32767); },
                       {2, 2},
                       26767.0f / 32767.0f},
            AmountCase{"stick full back",
                       InputSource::FromJoystickAxis(0, -1, 0),
                       pressing,
                       [](Mouse&, Joystick& j) { Stick(j, 0, -32768); },
                       {2, 2},
                       26768.0f / 32768.0f},
            AmountCase{"stick tuned axis",
                       InputSource::FromJoystickAxis(3, -1, 0),
                       pressing,
                       [](Mouse&, Joystick& j) { Stick(j, 3, -16384); },
                       {2, 2},
                       10384.0f / 32768.0f * 0.005f},
            AmountCase{"stick released carries the centre value",
                       InputSource::FromJoystickAxis(0, +1, 0),
                       pressingOrReleased,
                       [](Mouse&, Joystick& j) {
                           // The stick passes the dead zone and fires as pressing, then returns to
                           // the centre and fires as released. The amount comes from the current
                           // value, so the release carries (0 - 6000) / 32767, a negative number
                           // of about -0.18.
                           Stick(j, 0, 20000);
                           Stick(j, 0, 0);
                       },
                       {2, 4},
                       -6000.0f / 32767.0f}));

    TEST_F(ActionMapUpdate, MappingsThatCannotFireStayInert)
    {
        keyboard.AddFrame({});
        keyboard.AddFrame({OIS::KC_1});
        joystick.AddFrame(joystick.Frame());
        // Moves or presses the inputs that the mappings below refer to, so that their silence
        // comes from the mappings and not from devices at rest.
        joystick.AddFrame(joystick.Frame().Axis(20, 32767).Button(2).Pov(0, Pov::East));
        // The last two rows have a source type that is None or unknown, but carry the code of a
        // key that is down in the second frame. They would fire if the type were ignored.
        map.mappings = {
            Mapping(InputSource::FromJoystickAxis(20, +1, 0), pressing),      // no tuning entry for axis 20
            Mapping(InputSource::FromJoystickButton(2, 1), pressing),         // no joystick 1
            Mapping(InputSource::FromJoystickButton(2, -1), pressing),        // no joystick -1
            Mapping(InputSource::FromJoystickPov(4, Pov::East, 0), pressing), // POV index out of range
            Mapping(InputSource::FromMouseAxis(3, 0), pressing),              // mouse axis out of range
            Mapping(InputSource{InputSource::None, OIS::KC_1, 0, 0}, pressing),
            Mapping(InputSource{9, OIS::KC_1, 0, 0}, pressing),
        };
        // Captures the still frame; the second one, with everything active, is the one checked.
        Frame();
        EXPECT_TRUE(Frame().empty());
    }

    TEST_F(ActionMapUpdate, EveryMappingFiresAtMostOnceAndTheyAreIndependent)
    {
        // Both keys are mapped to MoveForward by default, so two separate mappings lead to the
        // same action.
        keyboard.AddFrame({OIS::KC_W, OIS::KC_UP});
        Quorvel::UserActionMap userMap;
        userMap.SetDefaults(Quorvel::UserActionMap::KeyboardGroup);
        // Captures directly instead of through Frame, which would evaluate the fixture's empty map
        // and not this one.
        InputSystem::GetInstance().Update();
        UserEvents events;
        userMap.Update(events);
        EXPECT_TRUE(events.HasEvent(UserEventID::Move));
        // Each key adds an amount of 1, and both are applied in the same update, which gives 2.
        EXPECT_FLOAT_EQ(events.move.y, 2.0f);
        EXPECT_EQ(events.move.x, 0.0f);
    }

    // Events

    TEST(EventCollection, RepeatIntervalLimitsHowOftenEventsFire)
    {
        // The steps add up to 0.2, 0.4 and 0.6. Only the last reaches the interval of 0.5, and
        // what is left over, 0.1, is carried into the next round.
        UserEvents events;
        events.SetRepeatInterval(0.5f);
        std::vector<bool> results;
        for (int step = 0; step < 3; ++step)
            results.push_back(events.Update(0.2f));
        EXPECT_EQ(results, (std::vector<bool>{false, false, true}));
        // Compared with a tolerance because repeated float additions do not give exactly 0.1.
        EXPECT_NEAR(events.GetElapsed(), 0.1f, 1e-5f);
        // A long pause spans a hundred intervals but gives a single true, and the time left over
        // must still be below one interval.
        EXPECT_TRUE(events.Update(50.0f));
        EXPECT_LT(events.GetElapsed(), 0.5f);
    }

    TEST(EventCollection, WithoutAnIntervalEveryUpdateMayFireAndTimeIsNotGathered)
    {
        UserEvents events;
        EXPECT_TRUE(events.Update(0.3f));
        // Without an interval the elapsed time stays at exactly 0, so an interval set later does
        // not start with old time.
        EXPECT_EQ(events.GetElapsed(), 0.0f);
    }

    TEST(EventCollection, FlagsAreSetTestedTakenAndCleared)
    {
        UserEvents events;
        EXPECT_FALSE(events.HasAnyEvent());
        events.SetEvent(UserEventID::Screenshot);
        events.SetEvent(UserEventID::Exit);
        EXPECT_TRUE(events.HasEvent(UserEventID::Screenshot));
        EXPECT_FALSE(events.HasEvent(UserEventID::Look));
        // TakeEvent reads the flag and clears it in one step, so the second call finds nothing,
        // while the Exit flag is untouched.
        EXPECT_TRUE(events.TakeEvent(UserEventID::Screenshot));
        EXPECT_FALSE(events.TakeEvent(UserEventID::Screenshot));
        EXPECT_TRUE(events.HasAnyEvent());
        events.ClearEvent(UserEventID::Exit);
        EXPECT_FALSE(events.HasAnyEvent());
        // Identifiers outside the valid range must be ignored. Shifting a 64-bit value by 64 or by
        // -1 would be undefined in C++, so the range has to be checked before any shift.
        events.SetEvent(static_cast<UserEventID::Type>(64));
        events.SetEvent(static_cast<UserEventID::Type>(-1));
        EXPECT_FALSE(events.HasAnyEvent());
    }

    // One action with the full state expected afterwards, so side effects on other fields are
    // caught too.
    struct ApplyCase
    {
        // Held as int because two cases use numbers that are not valid actions.
        int action;
        int event; // -1 for none
        Ogre::Vector3 move;
        Ogre::Vector2 look;
        int cameraStep;
        // Expected to be -1 when no camera was chosen directly, since 0 already means the first
        // camera.
        int cameraIndex;
    };

    void PrintTo(const ApplyCase& c, std::ostream* out) { *out << "action " << c.action; }

    class UserActionApply : public ::testing::TestWithParam<ApplyCase>
    {
    };

    TEST_P(UserActionApply, SetsTheEventAndChangesTheAmount)
    {
        const ApplyCase& c = GetParam();
        Quorvel::UserActionMap map;
        UserEvents events;
        // The source type and trigger are arbitrary here because ApplyAction ignores them.
        map.ApplyAction(events, static_cast<UserActionID::Type>(c.action), InputSource::KeyboardKey, 1, 0.5f);
        // Walks the identifiers from Move to Exit, so the test also fails if an additional event
        // is set. With -1 as the expected event, all of them must be clear.
        for (int event = UserEventID::Move; event <= UserEventID::Exit; ++event)
            EXPECT_EQ(events.HasEvent(static_cast<UserEventID::Type>(event)), event == c.event) << event;
        EXPECT_EQ(events.move, c.move);
        EXPECT_EQ(events.look, c.look);
        EXPECT_EQ(events.cameraStep, c.cameraStep);
        EXPECT_EQ(events.cameraIndex, c.cameraIndex);
    }

    // Shorthand for the parts of the collection that an action must leave alone.
    const Ogre::Vector3 still = Ogre::Vector3::ZERO;
    const Ogre::Vector2 level = Ogre::Vector2::ZERO;
    // The amount is 0.5, so MoveBackward must give -0.5 in y. SetCamera1 and SetCamera9 check both
    // ends of the range with indices 0 and 8. The values 25 and -1 lie outside the known actions
    // and must leave everything at its starting value.
    INSTANTIATE_TEST_SUITE_P(
        Actions, UserActionApply,
        ::testing::Values(ApplyCase{UserActionID::MoveForward, UserEventID::Move, {0, 0.5f, 0}, level, 0, -1},
                          ApplyCase{UserActionID::MoveBackward, UserEventID::Move, {0, -0.5f, 0}, level, 0, -1},
                          ApplyCase{UserActionID::MoveLeft, UserEventID::Move, {-0.5f, 0, 0}, level, 0, -1},
                          ApplyCase{UserActionID::MoveRight, UserEventID::Move, {0.5f, 0, 0}, level, 0, -1},
                          ApplyCase{UserActionID::MoveUp, UserEventID::Move, {0, 0, 0.5f}, level, 0, -1},
                          ApplyCase{UserActionID::MoveDown, UserEventID::Move, {0, 0, -0.5f}, level, 0, -1},
                          ApplyCase{UserActionID::LookUp, UserEventID::Look, still, {0, 0.5f}, 0, -1},
                          ApplyCase{UserActionID::LookDown, UserEventID::Look, still, {0, -0.5f}, 0, -1},
                          ApplyCase{UserActionID::LookLeft, UserEventID::Look, still, {-0.5f, 0}, 0, -1},
                          ApplyCase{UserActionID::LookRight, UserEventID::Look, still, {0.5f, 0}, 0, -1},
                          ApplyCase{UserActionID::PreviousCamera, UserEventID::ChangeCamera, still, level, -1, -1},
                          ApplyCase{UserActionID::NextCamera, UserEventID::ChangeCamera, still, level, 1, -1},
                          ApplyCase{UserActionID::SetCamera1, UserEventID::ChangeCamera, still, level, 0, 0},
                          ApplyCase{UserActionID::SetCamera9, UserEventID::ChangeCamera, still, level, 0, 8},
                          ApplyCase{UserActionID::ToggleViewCameraLock, UserEventID::ToggleViewCameraLock, still,
                                    level, 0, -1},
                          ApplyCase{UserActionID::Screenshot, UserEventID::Screenshot, still, level, 0, -1},
                          ApplyCase{UserActionID::Escape, UserEventID::Escape, still, level, 0, -1},
                          ApplyCase{UserActionID::Exit, UserEventID::Exit, still, level, 0, -1},
                          ApplyCase{25, -1, still, level, 0, -1}, ApplyCase{-1, -1, still, level, 0, -1}));

    // Movement that arrives between two repeat intervals is kept: the flag stays clear, but the
    // amount is gathered.
    TEST(UserActionApplyWhileEventsMayNotFire, AddsTheAmountButLeavesTheEventClear)
    {
        Quorvel::UserActionMap map;
        UserEvents events;
        events.SetRepeatInterval(1.0f);
        // After 0.1 of an interval of 1.0 the events may not fire. The test stops here if they
        // may, since the check on the clear flag would then mean nothing.
        ASSERT_FALSE(events.Update(0.1f));
        map.ApplyAction(events, UserActionID::LookRight, InputSource::MouseAxis, 2, 0.25f);
        EXPECT_FALSE(events.HasEvent(UserEventID::Look));
        EXPECT_FLOAT_EQ(events.look.x, 0.25f);
    }
}
