/*
 * Drives the process-wide input system through scripted fake devices and checks what its records
 * and device checkers answer. A test adds devices to a fake backend, opens a session that
 * initialises the system with them, queues frames, and lets captures consume the frames before it
 * asks questions. Devices must be added before the session starts, while frames may be queued
 * before or after it. Answers compare one capture with the one before, so many scripts begin with
 * a neutral frame. The system is a singleton, so what one test leaves initialised would carry over
 * into the next.
 */
#include "ViewerFoundation/DeviceCheckers.h"
#include "ViewerFoundation/InputSystem.h"

#include "support/FakeInput.h"
#include "TestSupport/OgreLogLines.h"

#include <gtest/gtest.h>

#include <utility>

using Quorvel::InputSense;
using Quorvel::InputSource;
using Quorvel::InputSourceList;
using Quorvel::InputSystem;
using QuorvelTest::FakeInputBackend;
using QuorvelTest::FakeInputSession;

namespace
{
    InputSystem& Input() { return InputSystem::GetInstance(); }

    // The three questions a record answers about one control, gathered so that a single comparison
    // checks a whole capture. Pressed and released mark a change at this capture, while pressing
    // describes the current state, so a fresh press gives {true, true, false}.
    struct Answers
    {
        bool pressed;
        bool pressing;
        bool released;
    };

    bool operator==(const Answers& a, const Answers& b)
    {
        return a.pressed == b.pressed && a.pressing == b.pressing && a.released == b.released;
    }

    // Lets a failed comparison print the three answers by name; the test framework finds it
    // through the type's namespace.
    std::ostream& operator<<(std::ostream& out, const Answers& a)
    {
        return out << "{pressed " << a.pressed << ", pressing " << a.pressing << ", released " << a.released << "}";
    }

    // Initialisation

    struct ParameterCase
    {
        // Bit masks. In the cases below, bit 1 governs the keyboard parameter and bit 2 the two
        // mouse parameters, in both masks.
        unsigned devices;
        unsigned modes;
        // A multimap sorted by key, so the order in which a case lists its parameters does not
        // affect the comparison.
        OIS::ParamList expected;
    };

    void PrintTo(const ParameterCase& c, std::ostream* out) { *out << "devices " << c.devices << " modes " << c.modes; }

    class InputSystemParameters : public ::testing::TestWithParam<ParameterCase>
    {
    };

    // The backend holds no devices, because only the parameters handed to the manager matter here.
    TEST_P(InputSystemParameters, SharesKeyboardAndMouseOnlyWhenBothDeviceAndModeBitsAreSet)
    {
        FakeInputBackend backend;
        FakeInputSession session(backend, GetParam().devices, GetParam().modes);
        EXPECT_EQ(backend.parameters, GetParam().expected);
    }

    const OIS::ParamList::value_type window{"WINDOW", "1234"};
    const OIS::ParamList::value_type keyboardGrab{"x11_keyboard_grab", "false"};
    const OIS::ParamList::value_type mouseGrab{"x11_mouse_grab", "false"};
    const OIS::ParamList::value_type mouseHide{"x11_mouse_hide", "false"};

    // A grab parameter appears when the same bit is set in both masks. {3, 1} shares only bit 1
    // and gives the keyboard entry; {1, 2} has no bit in common and leaves just the window; {2, 2
    // | 8} shares bit 2 and gives both mouse entries, with the 8 adding nothing.
    INSTANTIATE_TEST_SUITE_P(
        DeviceAndModeBits, InputSystemParameters,
        ::testing::Values(ParameterCase{7, 7, {window, keyboardGrab, mouseGrab, mouseHide}},
                          ParameterCase{4, 7, {window}}, ParameterCase{7, 0, {window}},
                          ParameterCase{7, 4, {window}}, ParameterCase{3, 1, {window, keyboardGrab}},
                          ParameterCase{1, 2, {window}}, ParameterCase{2, 2 | 8, {window, mouseGrab, mouseHide}}));

    // The backend could supply all three kinds, so the null keyboard and mouse come from the
    // device mask and not from missing hardware.
    TEST(InputSystemInitialize, CreatesTheRequestedDevicesOnly)
    {
        FakeInputBackend backend;
        backend.AddKeyboard();
        backend.AddMouse();
        backend.AddJoystick();
        FakeInputSession session(backend, InputSystem::JoystickDevices);

        EXPECT_TRUE(Input().IsInitialized());
        EXPECT_EQ(Input().keyboard.GetDevice(), nullptr);
        EXPECT_EQ(Input().mouse.GetDevice(), nullptr);
        EXPECT_EQ(Input().GetJoystickCount(), 1u);
        EXPECT_EQ(Input().GetJoystick(0).GetDevice(), backend.joysticks[0].get());
        // A capture must cope with records that have no device, and such records then answer
        // false.
        Input().Update();
        EXPECT_FALSE(Input().keyboard.PressingKey(OIS::KC_W));
        EXPECT_FALSE(Input().mouse.PressingAxis(0, 0));
    }

    // Joysticks are opened in index order and the first failure ends the loop. Here 0 and 1 open,
    // 2 fails, and 3 is left out although it would have worked, so the count is 2 and indexes stay
    // contiguous.
    TEST(InputSystemInitialize, JoystickCreationStopsAtTheFirstFailure)
    {
        FakeInputBackend backend;
        for (int index = 0; index < 4; ++index)
            backend.AddJoystick();
        backend.failingJoystick = 2;
        QuorvelTest::OgreLogLines log;
        FakeInputSession session(backend, InputSystem::AllDevices, 7 | InputSystem::LoggingMode);

        EXPECT_EQ(Input().GetJoystickCount(), 2u);
        EXPECT_EQ(Input().GetJoystick(1).GetDevice(), backend.joysticks[1].get());
        EXPECT_EQ(Input().GetJoystick(2).GetDevice(), nullptr);
        // Indexes past the count share one record without a device, so callers get a valid
        // reference for any of them. Comparing addresses shows that 2 and 99 lead to the same
        // object.
        EXPECT_EQ(&Input().GetJoystick(2), &Input().GetJoystick(99));
        EXPECT_TRUE(log.Contains("Error initializing joystick"));
    }

    // Six are on offer and none fails, so the count of 4 is the system's own limit.
    TEST(InputSystemInitialize, UsesAtMostFourJoysticks)
    {
        FakeInputBackend backend;
        for (int index = 0; index < 6; ++index)
            backend.AddJoystick();
        FakeInputSession session(backend);
        EXPECT_EQ(Input().GetJoystickCount(), 4u);
    }

    // A failed device does not fail initialisation, unlike a failed manager: the system still
    // starts and the record keeps a null device.
    TEST(InputSystemInitialize, DevicesThatFailAreLeftOutAndLoggedOnlyWithLogging)
    {
        // Backend, log and session are rebuilt in each pass. The session is declared last and so
        // is destroyed first, while the backend it uses still exists.
        for (const bool logging : {false, true})
        {
            FakeInputBackend backend;
            backend.AddKeyboard();
            backend.AddMouse();
            backend.failingKeyboard = true;
            backend.failingMouse = true;
            QuorvelTest::OgreLogLines log;
            // 15 is 7 with the logging bit added, so the two passes differ in logging alone.
            FakeInputSession session(backend, InputSystem::AllDevices, logging ? 15 : 7);

            EXPECT_TRUE(Input().IsInitialized());
            EXPECT_EQ(Input().keyboard.GetDevice(), nullptr);
            EXPECT_EQ(Input().mouse.GetDevice(), nullptr);
            // Comparing with the flag checks both directions: the line must be there with logging
            // and must be absent without it.
            EXPECT_EQ(log.Contains("Initializing input system"), logging);
            EXPECT_EQ(log.Contains("Error initializing keyboard"), logging);
            EXPECT_EQ(log.Contains("Error initializing mouse"), logging);
        }
    }

    TEST(InputSystemInitialize, ASecondCallChangesNothing)
    {
        FakeInputBackend first;
        first.AddKeyboard();
        FakeInputBackend second;
        second.AddKeyboard();
        QuorvelTest::OgreLogLines log;
        FakeInputSession session(first, InputSystem::AllDevices, 15);
        // Drops the lines of the first start, so that any line found later belongs to the second
        // call.
        log.Clear();

        // The call differs in window and backend, yet it must return before it creates a manager
        // or writes to the log. The keyboard therefore still belongs to the first backend.
        Input().Initialize(99, InputSystem::AllDevices, 15, second);
        EXPECT_EQ(second.managersCreated, 0);
        EXPECT_TRUE(log.GetLines().empty());
        EXPECT_EQ(Input().keyboard.GetDevice(), first.keyboards[0].get());
    }

    // Initialize is called directly so the exception can be caught here. The system must stay
    // uninitialised afterwards, because a system that believed it was running would ignore the
    // next Initialize.
    TEST(InputSystemInitialize, AManagerFailureReachesTheCallerAndLeavesTheSystemUninitialised)
    {
        FakeInputBackend backend;
        backend.failingManager = true;
        EXPECT_THROW(Input().Initialize(1, InputSystem::AllDevices, 7, backend), OIS::Exception);
        EXPECT_FALSE(Input().IsInitialized());
    }

    TEST(InputSystemDestroy, ReleasesEveryDeviceAndTheManagerAndAllowsANewStart)
    {
        FakeInputBackend backend;
        backend.AddKeyboard();
        backend.AddMouse();
        backend.AddJoystick();
        backend.AddJoystick();
        Input().Initialize(1, InputSystem::AllDevices, 7, backend);
        Input().Destroy();

        EXPECT_FALSE(Input().IsInitialized());
        EXPECT_EQ(backend.managersDestroyed, 1);
        // The vector comparison fixes the order as well as the set: keyboard, mouse, then
        // joysticks by index.
        EXPECT_EQ(backend.destroyedDevices,
                  (std::vector<OIS::Object*>{backend.keyboards[0].get(), backend.mice[0].get(),
                                              backend.joysticks[0].get(), backend.joysticks[1].get()}));
        EXPECT_EQ(Input().keyboard.GetDevice(), nullptr);
        EXPECT_EQ(Input().GetJoystickCount(), 0u);

        // A second Destroy must do nothing; the count staying at 1 shows the manager is not
        // destroyed twice.
        Input().Destroy();
        EXPECT_EQ(backend.managersDestroyed, 1);

        // A different backend proves that the new start takes fresh devices and keeps no pointer
        // from the earlier run.
        FakeInputBackend again;
        again.AddKeyboard();
        FakeInputSession session(again);
        EXPECT_EQ(Input().keyboard.GetDevice(), again.keyboards[0].get());
    }

    // Capture and the device records

    class InputCapture : public ::testing::Test
    {
    protected:
        // The joystick gets 16 buttons and 6 axes, so the highest valid indexes are 15 and 5.
        // Frames are left to the individual tests.
        InputCapture()
            : keyboard(backend.AddKeyboard()), mouse(backend.AddMouse()), joystick(backend.AddJoystick(16, 6)),
              session(backend)
        {
        }

        // Declaration order matters: the references are filled from the backend, and the session
        // needs the devices already added. Destruction runs in reverse, so the session ends before
        // the backend goes away.
        FakeInputBackend backend;
        QuorvelTest::FakeKeyboard& keyboard;
        QuorvelTest::FakeMouse& mouse;
        QuorvelTest::FakeJoystick& joystick;
        FakeInputSession session;
    };

    // Takes a plain int so that tests can also pass codes outside the key table.
    Answers KeyAnswers(int key)
    {
        const Quorvel::Keyboard& record = Input().keyboard;
        return {record.PressedKey(key), record.PressingKey(key), record.ReleasedKey(key)};
    }

    // The first capture has no earlier state to compare with, so a key already down counts as
    // held. Tests that want to see a press therefore queue a neutral frame first.
    TEST_F(InputCapture, AKeyHeldSinceBeforeStartIsPressingButNotPressed)
    {
        keyboard.AddFrame({OIS::KC_W});
        Input().Update();
        EXPECT_EQ(KeyAnswers(OIS::KC_W), (Answers{false, true, false}));
    }

    TEST_F(InputCapture, AKeyIsPressedOnceReleasedOnceAndPressingInBetween)
    {
        // Each entry pairs the key's state in a frame with the answers expected after capturing
        // it. Down at frame 1 is a press, frame 2 only holds, up at frame 3 is the release, frame
        // 4 is quiet, and frame 5 shows that the key can be pressed again.
        const std::vector<std::pair<bool, Answers>> frames = {
            {false, {false, false, false}}, {true, {true, true, false}},   {true, {false, true, false}},
            {false, {false, false, true}},  {false, {false, false, false}}, {true, {true, true, false}},
        };
        for (const auto& frame : frames)
            frame.first ? keyboard.AddFrame({OIS::KC_A}) : keyboard.AddFrame({});
        for (std::size_t index = 0; index < frames.size(); ++index)
        {
            Input().Update();
            EXPECT_EQ(KeyAnswers(OIS::KC_A), frames[index].second) << "frame " << index;
        }
    }

    // A busy frame can outlast a press: a key that went down and up between two captures still
    // counts as pressed once, then as released, and a key held through is not pressed again. A key
    // tapped twice before one capture is pressed and released twice, one change a capture, and a
    // key tapped with it keeps its place after it.
    TEST_F(InputCapture, AKeyTappedBetweenCapturesIsPressedOnceThenReleased)
    {
        // The first list holds the keys down at the capture, the second those that went down and
        // up since the one before.
        keyboard.AddFrame({});
        keyboard.AddFrame({}, {OIS::KC_ESCAPE});
        keyboard.AddFrame({});
        keyboard.AddFrame({OIS::KC_ESCAPE});
        keyboard.AddFrame({OIS::KC_ESCAPE}, {OIS::KC_ESCAPE});
        keyboard.AddFrame({});
        keyboard.AddFrame({}, {OIS::KC_ESCAPE, OIS::KC_ESCAPE});
        // Seven frames, eleven captures. Frame 4 taps a key that is already held and yields only
        // pressing. Frame 6 taps twice from rest: capture 6 reports the first press, and captures
        // 7 to 9, beyond the script, play out release, press and release before capture 10 is
        // quiet.
        const std::vector<Answers> expected = {{false, false, false}, {true, true, false},   {false, false, true},
                                               {true, true, false},   {false, true, false},  {false, false, true},
                                               {true, true, false},   {false, false, true},  {true, true, false},
                                               {false, false, true},  {false, false, false}};
        for (std::size_t index = 0; index < expected.size(); ++index)
        {
            Input().Update();
            EXPECT_EQ(KeyAnswers(OIS::KC_ESCAPE), expected[index]) << "capture " << index;
        }
    }

    // The same rule for the mouse: the last list names a click that was over before the capture.
    // The click shows as a press in the second capture and as a release in the third, and the
    // right button is unaffected.
    TEST_F(InputCapture, AButtonClickedBetweenCapturesIsPressedOnceThenReleased)
    {
        mouse.AddFrame(0, 0, 0);
        mouse.AddFrame(0, 0, 0, {}, {OIS::MB_Left});
        mouse.AddFrame(0, 0, 0);
        const Quorvel::Mouse& record = Input().mouse;
        Input().Update();
        Input().Update();
        EXPECT_TRUE(record.PressedButton(OIS::MB_Left));
        EXPECT_FALSE(record.PressedButton(OIS::MB_Right));
        Input().Update();
        EXPECT_TRUE(record.ReleasedButton(OIS::MB_Left));
    }

    TEST_F(InputCapture, KeyCodesOutsideTheTableAnswerFalse)
    {
        keyboard.AddFrame({});
        // 255 is the last code in the table, so its press shows that the upper bound is inclusive
        // there while 256 is already outside.
        keyboard.AddFrame({0, 255});
        Input().Update();
        Input().Update();
        EXPECT_TRUE(Input().keyboard.PressedKey(255));
        for (const int key : {-1, 256, 1000})
            EXPECT_EQ(KeyAnswers(key), (Answers{false, false, false})) << key;
    }

    // A capture that is not forced is skipped, and returns false, when its frame key equals the
    // last one. The new key takes the frame with S down. The repeat leaves the press standing,
    // where another capture would have consumed the empty frame. Forcing takes that frame despite
    // the same key, and S is released.
    TEST_F(InputCapture, AnUnforcedCaptureOfTheSameFrameKeyChangesNothing)
    {
        int frameKey = 0;
        keyboard.AddFrame({});
        keyboard.AddFrame({OIS::KC_S});
        keyboard.AddFrame({});
        Input().Update();
        EXPECT_FALSE(Input().Capture(nullptr, false)); // the last key was the empty one
        EXPECT_TRUE(Input().Capture(&frameKey, false));
        EXPECT_FALSE(Input().Capture(&frameKey, false));
        EXPECT_EQ(KeyAnswers(OIS::KC_S), (Answers{true, true, false}));
        EXPECT_TRUE(Input().Capture(&frameKey, true));
        EXPECT_EQ(KeyAnswers(OIS::KC_S), (Answers{false, false, true}));
    }

    // Direction +1 or -1 asks for that sign, and 0 accepts either. A move of 5 on axis 0 therefore
    // satisfies +1 and 0 but not -1.
    TEST_F(InputCapture, MouseAxesMoveInADirectionOrInAny)
    {
        mouse.AddFrame(0, 0, 0);
        mouse.AddFrame(5, 0, 0);
        mouse.AddFrame(0, 0, 0);
        const Quorvel::Mouse& record = Input().mouse;

        Input().Update();
        Input().Update();
        EXPECT_TRUE(record.PressedAxis(0, +1));
        EXPECT_FALSE(record.PressingAxis(0, -1));
        EXPECT_TRUE(record.PressingAxis(0, 0));
        EXPECT_FALSE(record.PressingAxis(1, 0));
        EXPECT_EQ(record.GetRelative(0), 5);

        Input().Update();
        // Motion counts as released when it stops, in the direction it had in the capture before.
        EXPECT_TRUE(record.ReleasedAxis(0, +1));
        EXPECT_FALSE(record.PressingAxis(0, -1));
        EXPECT_FALSE(record.PressingAxis(0, +1));
        // The mouse has axes 0 to 2, so these are the nearest indexes outside on both sides.
        for (const int axis : {-1, 3})
            EXPECT_FALSE(record.ReleasedAxis(axis, 0)) << axis;
    }

    TEST_F(InputCapture, ThePointerMovesOfTheProgramAreLeftOutOfTheNextCaptureOnly)
    {
        // Frame 2 holds the user's 5 pixels to the right plus the program's own move of 300 back to the
        // middle, as X11 reports a warp; frame 3 is the user's alone.
        mouse.AddFrame(0, 0, 0);
        // The device reports -295 and 200. The two moves announced below add up to -300 and 200,
        // and subtracting them leaves 5 and 0 as the user's own motion.
        mouse.AddFrame(5 - 300, 200, 1);
        mouse.AddFrame(4, 0, 0);
        Quorvel::Mouse& record = Input().mouse;

        Input().Update();
        record.LeaveOutPointerMove(-300, 100);
        record.LeaveOutPointerMove(0, 100);
        Input().Update();
        EXPECT_EQ(record.GetRelative(0), 5);
        EXPECT_EQ(record.GetRelative(1), 0);
        EXPECT_EQ(record.GetRelative(2), 1); // the wheel is never the pointer's
        // Pressed and pressing work on the corrected values. The raw -295 would have answered for
        // the opposite direction, and the raw 200 would have counted as movement on axis 1.
        EXPECT_TRUE(record.PressedAxis(0, +1));
        EXPECT_FALSE(record.PressingAxis(1, 0));

        Input().Update();
        // The announced moves were used up by one capture, so 4 arrives unchanged, and the
        // previous value is the corrected 5.
        EXPECT_EQ(record.GetRelative(0), 4);
        EXPECT_EQ(record.GetPreviousRelative(0), 5);
    }

    // Discarding the next motion wins over any announced move: subtracting 7 and 7 would have
    // given -307 and 193, but both axes must read 0. The wheel and the buttons of that frame still
    // count.
    TEST_F(InputCapture, AStaleReferenceLeavesOutTheWholeNextMotion)
    {
        mouse.AddFrame(0, 0, 0);
        mouse.AddFrame(-300, 200, 2, {OIS::MB_Left});
        mouse.AddFrame(4, -1, 0);
        Quorvel::Mouse& record = Input().mouse;

        Input().Update();
        record.LeaveOutPointerMove(7, 7);
        record.LeaveOutNextPointerMotion();
        Input().Update();
        EXPECT_EQ(record.GetRelative(0), 0);
        EXPECT_EQ(record.GetRelative(1), 0);
        EXPECT_EQ(record.GetRelative(2), 2);
        EXPECT_TRUE(record.PressedButton(OIS::MB_Left));

        Input().Update();
        // The announced 7 and 7 must be dropped along with the motion. Had they stayed pending,
        // this capture would read -3 and -8.
        EXPECT_EQ(record.GetRelative(0), 4);
        EXPECT_EQ(record.GetRelative(1), -1);
    }

    // Buttons overlap on purpose: left goes down while middle is held, then middle goes up while
    // left stays. Each must change alone, so middle is pressing but not pressed when left arrives.
    TEST_F(InputCapture, MouseButtonsFollowTheirBits)
    {
        mouse.AddFrame(0, 0, 0);
        mouse.AddFrame(0, 0, 0, {OIS::MB_Middle});
        mouse.AddFrame(0, 0, 0, {OIS::MB_Middle, OIS::MB_Left});
        mouse.AddFrame(0, 0, 0, {OIS::MB_Left});
        const Quorvel::Mouse& record = Input().mouse;
        Input().Update();
        Input().Update();
        EXPECT_TRUE(record.PressedButton(OIS::MB_Middle));
        Input().Update();
        EXPECT_TRUE(record.PressedButton(OIS::MB_Left));
        EXPECT_FALSE(record.PressedButton(OIS::MB_Middle));
        EXPECT_TRUE(record.PressingButton(OIS::MB_Middle));
        Input().Update();
        EXPECT_TRUE(record.ReleasedButton(OIS::MB_Middle));
        // OIS numbers its mouse buttons 0 to 7, so 8 is the first index outside.
        EXPECT_FALSE(record.PressingButton(8));
    }

    // One axis position with the question asked about it; beyond is the expected answer.
    struct AxisCase
    {
        int value;
        int direction;
        int threshold;
        bool beyond;
    };

    void PrintTo(const AxisCase& c, std::ostream* out) { *out << c.value << " direction " << c.direction << " threshold " << c.threshold; }

    // Takes only the parameter interface, because TestWithParam would bring in a second Test base
    // beside the one from InputCapture.
    class JoystickAxisThreshold : public InputCapture, public ::testing::WithParamInterface<AxisCase>
    {
    };

    // The axis rests at 0 in the first frame and jumps in the second. A value beyond the threshold
    // is thus both pressing and newly pressed, and nothing can be released.
    TEST_P(JoystickAxisThreshold, IsBeyondOnlyPastTheThresholdInTheDirection)
    {
        const AxisCase& c = GetParam();
        joystick.AddFrame(joystick.Frame());
        joystick.AddFrame(joystick.Frame().Axis(1, c.value));
        Input().Update();
        Input().Update();
        const Quorvel::Joystick& record = Input().GetJoystick(0);
        EXPECT_EQ(record.PressingAxis(1, c.direction, c.threshold), c.beyond);
        EXPECT_EQ(record.PressedAxis(1, c.direction, c.threshold), c.beyond);
        EXPECT_FALSE(record.ReleasedAxis(1, c.direction, c.threshold));
    }

    // The limit is strict: 6000 against 6000 is not beyond, 6001 is. -32768 has no positive
    // counterpart in 16 bits. In the last case, multiplying 32767 by a direction of 2000000000
    // would overflow a 32-bit int, so only the sign of the direction may count.
    INSTANTIATE_TEST_SUITE_P(Cases, JoystickAxisThreshold,
                             ::testing::Values(AxisCase{7000, +1, 6000, true}, AxisCase{7000, 0, 6000, true},
                                               AxisCase{7000, -1, 6000, false}, AxisCase{6000, +1, 6000, false},
                                               AxisCase{6000, 0, 6000, false}, AxisCase{6001, +1, 6000, true},
                                               AxisCase{-7000, -1, 6000, true}, AxisCase{-7000, 0, 6000, true},
                                               AxisCase{-7000, +1, 6000, false}, AxisCase{-32768, -1, 0, true},
                                               AxisCase{32767, 2000000000, 6000, true}));

    TEST_F(InputCapture, JoystickIndexesOutsideTheDeviceAnswerFalse)
    {
        joystick.AddFrame(joystick.Frame());
        joystick.AddFrame(joystick.Frame().Button(15).Axis(5, 30000));
        Input().Update();
        Input().Update();
        const Quorvel::Joystick& record = Input().GetJoystick(0);
        EXPECT_TRUE(record.PressedButton(15));
        EXPECT_TRUE(record.PressedAxis(5, +1, 6000));
        EXPECT_FALSE(record.PressingButton(16));
        EXPECT_FALSE(record.PressingButton(-1));
        EXPECT_FALSE(record.PressingAxis(6, 0, 0));
        // With a threshold of -1 even an axis at rest would be beyond, so the false answer must
        // come from the index check.
        EXPECT_FALSE(record.PressingAxis(-1, 0, -1));
        // The fixture has one joystick, so index 1 yields the record without a device.
        EXPECT_FALSE(Input().GetJoystick(1).PressingAxis(0, 0, -1));
    }

    // Device checkers

    using Quorvel::PressedDeviceChecker;
    using Quorvel::PressingDeviceChecker;
    using Quorvel::ReleasedDeviceChecker;

    // Twenty keys go down: 20 and 30 to 48. The list is filled in ascending code order and not in
    // script order, so it holds 20 and then 30 to 43, and 44 to 48 no longer fit.
    TEST_F(InputCapture, AKeyListReceivesTheFifteenLowestKeys)
    {
        keyboard.AddFrame({});
        keyboard.AddFrame({30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 20});
        Input().Update();
        Input().Update();
        InputSourceList list;
        PressedDeviceChecker::instance.GetKeyboardKeys(list, Input().keyboard);
        ASSERT_EQ(list.Size(), 15u);
        EXPECT_EQ(list[0], InputSource::FromKeyboardKey(20));
        EXPECT_EQ(list[14], InputSource::FromKeyboardKey(43));
        // The single-key query returns the lowest matching code, and 0 when no key matches.
        EXPECT_EQ(PressingDeviceChecker::instance.GetKeyboardKey(Input().keyboard), 20);
        EXPECT_EQ(ReleasedDeviceChecker::instance.GetKeyboardKey(Input().keyboard), 0);

        // A full list takes nothing more from any device.
        PressingDeviceChecker::instance.GetKeyboardKeys(list, Input().keyboard);
        EXPECT_EQ(list.Size(), 15u);
    }

    struct PovFrame
    {
        int direction;
        // -1 can stand for none because the centred position is a direction of its own, which a
        // release reports.
        int pressed;  // reported direction, -1 for none
        int pressing;
        int released;
    };

    // Folds the two outputs and the success flag into one number. Starting pov at -1 makes the
    // check on it fail if a checker reports success without setting it.
    int CheckPov(const Quorvel::InputSystem::DeviceChecker& checker)
    {
        int pov = -1;
        int direction = -1;
        if (!checker.GetJoystickPov(Input().GetJoystick(0), pov, direction))
            return -1;
        EXPECT_EQ(pov, 0);
        return direction;
    }

    TEST_F(InputCapture, PovCheckersReportTheCurrentDirection)
    {
        using OIS::Pov;
        // Moving straight from East to North counts as a press and a release in the same capture,
        // and both report North, the new direction rather than the one left. Going back to the
        // centre is a release that reports Centered.
        const std::vector<PovFrame> frames = {
            {Pov::Centered, -1, -1, -1}, {Pov::East, Pov::East, Pov::East, -1}, {Pov::East, -1, Pov::East, -1},
            {Pov::North, Pov::North, Pov::North, Pov::North}, {Pov::Centered, -1, -1, Pov::Centered},
        };
        for (const PovFrame& frame : frames)
            joystick.AddFrame(joystick.Frame().Pov(0, frame.direction));
        for (std::size_t index = 0; index < frames.size(); ++index)
        {
            Input().Update();
            EXPECT_EQ(CheckPov(PressedDeviceChecker::instance), frames[index].pressed) << "frame " << index;
            EXPECT_EQ(CheckPov(PressingDeviceChecker::instance), frames[index].pressing) << "frame " << index;
            EXPECT_EQ(CheckPov(ReleasedDeviceChecker::instance), frames[index].released) << "frame " << index;
        }
    }

    // The mouse reports axis 1 first, because axis 0 did not move, and reduces -3 to the sign -1.
    // On the joystick 6000 is not beyond the fixed threshold, while -6001 and 32767 are, so axes 2
    // and 4 remain.
    TEST_F(InputCapture, AxisCheckersUseTheFixedThresholdAndReportTheSign)
    {
        mouse.AddFrame(0, 0, 0);
        mouse.AddFrame(0, -3, 2);
        joystick.AddFrame(joystick.Frame());
        joystick.AddFrame(joystick.Frame().Axis(0, 6000).Axis(2, -6001).Axis(4, 32767));
        Input().Update();
        Input().Update();

        int axis = -1;
        int direction = 0;
        EXPECT_TRUE(PressedDeviceChecker::instance.GetMouseAxis(Input().mouse, axis, direction));
        EXPECT_EQ(axis, 1);
        EXPECT_EQ(direction, -1);

        InputSourceList mouseAxes;
        PressingDeviceChecker::instance.GetMouseAxes(mouseAxes, Input().mouse);
        ASSERT_EQ(mouseAxes.Size(), 2u);
        EXPECT_EQ(mouseAxes[1], InputSource::FromMouseAxis(2, +1));

        InputSourceList stickAxes;
        PressingDeviceChecker::instance.GetJoystickAxes(stickAxes, Input().GetJoystick(0));
        ASSERT_EQ(stickAxes.Size(), 2u);
        EXPECT_EQ(stickAxes[0], InputSource::FromJoystickAxis(2, -1, 0));
        EXPECT_EQ(stickAxes[1], InputSource::FromJoystickAxis(4, +1, 0));
    }

    // Button 17 exists on this 20-button device and is down, but the checkers do not look that
    // far, so the list holds button 3 alone.
    TEST(InputCheckers, JoystickButtonsAreCheckedBelowSixteenOnly)
    {
        FakeInputBackend backend;
        QuorvelTest::FakeJoystick& joystick = backend.AddJoystick(20, 2);
        joystick.AddFrame(joystick.Frame().Button(17).Button(3));
        FakeInputSession session(backend);
        Input().Update();

        InputSourceList list;
        PressingDeviceChecker::instance.GetJoystickButtons(list, Input().GetJoystick(0));
        ASSERT_EQ(list.Size(), 1u);
        EXPECT_EQ(list[0], InputSource::FromJoystickButton(3, 0));
        // Both buttons were down at the first capture, so they count as held and not pressed; -1
        // means none.
        EXPECT_EQ(PressedDeviceChecker::instance.GetJoystickButton(Input().GetJoystick(0)), -1);
    }

    // No session is opened, so the records have no devices. None is 0 for keys but -1 for buttons,
    // since 0 is a valid button, and the list functions must leave the list empty.
    TEST(InputCheckers, AbsentDevicesReportNothing)
    {
        const auto& checker = PressingDeviceChecker::instance;
        const Quorvel::Joystick& none = Input().GetJoystick(0);
        InputSourceList list;
        int index = 0;
        int direction = 0;
        EXPECT_EQ(checker.GetKeyboardKey(Input().keyboard), 0);
        EXPECT_EQ(checker.GetMouseButton(Input().mouse), -1);
        EXPECT_FALSE(checker.GetMouseAxis(Input().mouse, index, direction));
        EXPECT_EQ(checker.GetJoystickButton(none), -1);
        EXPECT_FALSE(checker.GetJoystickAxis(none, index, direction));
        EXPECT_FALSE(checker.GetJoystickPov(none, index, direction));
        checker.GetKeyboardKeys(list, Input().keyboard);
        checker.GetMouseButtons(list, Input().mouse);
        checker.GetMouseAxes(list, Input().mouse);
        checker.GetJoystickButtons(list, none);
        checker.GetJoystickAxes(list, none);
        checker.GetJoystickPovs(list, none);
        EXPECT_EQ(list.Size(), 0u);
    }

    TEST(InputSourceTypes, NamesAndParsingAgree)
    {
        // Steps through the numeric values, which relies on the types from KeyboardKey to
        // JoystickPov being consecutive.
        for (std::int32_t type = InputSource::KeyboardKey; type <= InputSource::JoystickPov; ++type)
            EXPECT_EQ(InputSource::ParseType(InputSource::GetTypeName(type)), type);
        EXPECT_EQ(InputSource::GetTypeName(InputSource::None), "");
        EXPECT_EQ(InputSource::GetTypeName(7), "");
        EXPECT_EQ(InputSource::GetTypeName(-1), "");
        // Parsing is case-sensitive and needs the whole name; a mere beginning such as Keyboard
        // gives None.
        EXPECT_EQ(InputSource::ParseType("keyboardkey"), InputSource::None);
        EXPECT_EQ(InputSource::ParseType("Keyboard"), InputSource::None);
        EXPECT_EQ(InputSource::FromJoystickPov(2, 256, 1), (InputSource{InputSource::JoystickPov, 2, 256, 1}));
    }
}
