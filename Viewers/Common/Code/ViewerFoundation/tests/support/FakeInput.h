/*
 * Stands in for the OIS devices and their creation, so that InputSystem can run without a window
 * or hardware. A test adds devices to FakeInputBackend, queues frames on them, and opens a
 * FakeInputSession, which initialises InputSystem with that backend; each capture then moves a
 * device one frame along its script. Keyboard and mouse can also report events to a listener,
 * while the joystick changes its state only. The backend owns the devices throughout, so it must
 * outlive the session.
 */
#pragma once

// Scripted OIS devices: each capture loads the next state of a script written by the test, and the
// last state stays once the script has run out. Header-only, so benchmarks can use them too.

#include "ViewerFoundation/InputDeviceBackend.h"
#include "ViewerFoundation/InputSystem.h"

#include <ois/OISException.h>
#include <ois/OISJoyStick.h>
#include <ois/OISKeyboard.h>
#include <ois/OISMouse.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace QuorvelTest
{
    // A queue that is read without being consumed: states stay stored and only the index moves,
    // which is what lets Rewind replay them.
    template <typename State>
    class StateScript
    {
    public:
        void Add(const State& state) { states.push_back(state); }
        // Plays the script again from its first state, so a benchmark can loop without allocating.
        void Rewind() { next = 0; }
        // Copies the next state into current, or returns false and leaves current as it was when
        // the script has run out. Devices rely on the latter to hold their last state.
        bool Next(State& current)
        {
            if (next >= states.size())
                return false;
            current = states[next++];
            return true;
        }

    private:
        std::vector<State> states;
        std::size_t next = 0;
    };

    class FakeKeyboard : public OIS::Keyboard
    {
    public:
        using KeyStates = std::array<char, 256>;

        // No creator is passed, as the backend and not an OIS factory owns the device. The fill is
        // needed because a std::array member of char starts out uninitialised.
        FakeKeyboard() : OIS::Keyboard("", false, 0, nullptr) { current.fill(0); }

        // One capture's state: the given keys down, all others up. Like a real device in buffered
        // mode, the fake tells its listener of each key that went down or up since the capture before,
        // and then of the tapped keys, which went down and up again before this capture; a tapped key
        // that is held repeats its press, as the device reports a key's repeats.
        void AddFrame(std::initializer_list<int> keysDown, std::initializer_list<int> tapped = {})
        {
            // Key codes are used directly as indices, so they must lie between 0 and 255.
            Frame frame;
            for (int key : keysDown)
                frame.down[static_cast<std::size_t>(key)] = 1;
            frame.tapped.assign(tapped.begin(), tapped.end());
            script.Add(frame);
        }
        void Rewind() { script.Rewind(); }

        void setBuffered(bool buffered) override { mBuffered = buffered; }
        void capture() override
        {
            Frame frame;
            if (!script.Next(frame))
                return;
            // The old state is kept for finding the changes, and the new one is in place before
            // any listener is called, so a listener asking isKeyDown sees this capture's state.
            const KeyStates before = current;
            current = frame.down;
            // Unbuffered, or without a listener, the state still advances but the frame's taps go
            // unreported.
            if (!mBuffered || !mListener)
                return;
            for (std::size_t key = 0; key < current.size(); ++key) {
                // Only changes are reported: a key held over three frames gives one press, and a
                // release in the first frame without it.
                if (current[key] == before[key])
                    continue;
                const OIS::KeyEvent event(this, static_cast<OIS::KeyCode>(key), 0);
                if (current[key] != 0)
                    mListener->keyPressed(event);
                else
                    mListener->keyReleased(event);
            }
            for (int key : frame.tapped) {
                const OIS::KeyEvent event(this, static_cast<OIS::KeyCode>(key), 0);
                mListener->keyPressed(event);
                // A tapped key that is also held gets no release, since that would contradict its
                // state of being down.
                if (current[static_cast<std::size_t>(key)] == 0)
                    mListener->keyReleased(event);
            }
        }
        OIS::Interface* queryInterface(OIS::Interface::IType) override { return nullptr; }
        void _initialize() override {}
        bool isKeyDown(OIS::KeyCode key) const override { return current[static_cast<std::size_t>(key)] != 0; }
        const std::string& getAsString(OIS::KeyCode) override { return name; }
        // Writes all 256 entries, so the caller's buffer must be at least that large.
        void copyKeyStates(char keys[256]) const override { std::copy(current.begin(), current.end(), keys); }

    private:
        struct Frame {
            KeyStates down{};
            std::vector<int> tapped;
        };
        StateScript<Frame> script;
        KeyStates current;
        std::string name;
    };

    class FakeMouse : public OIS::Mouse
    {
    public:
        // The base class starts with an empty state, so before the first frame there is no
        // movement and no button is down.
        FakeMouse() : OIS::Mouse("", false, 0, nullptr) {}

        // One capture's state: relative movement of X, Y and the wheel, and the buttons down. The
        // clicked buttons went down and up again before the capture (reported as the keyboard's taps).
        void AddFrame(int x, int y, int wheel, std::initializer_list<int> buttonsDown = {},
                      std::initializer_list<int> clicked = {})
        {
            Frame frame;
            // Only relative values are scripted; the absolute position stays at its initial value.
            frame.state.X.rel = x;
            frame.state.Y.rel = y;
            frame.state.Z.rel = wheel;
            for (int button : buttonsDown)
                frame.state.buttons |= 1 << button;
            frame.clicked.assign(clicked.begin(), clicked.end());
            script.Add(frame);
        }
        void Rewind() { script.Rewind(); }

        void setBuffered(bool buffered) override { mBuffered = buffered; }
        void capture() override
        {
            Frame frame;
            // Once the script has ended the last relative movement stays in the state as well, so
            // a final frame of 10 counts reads as 10 more on each later capture. A test that wants
            // the mouse to stop must add a zero frame.
            if (!script.Next(frame))
                return;
            mState = frame.state;
            // Only clicked buttons reach the listener. Buttons held down are visible in the state
            // but give no events.
            for (int button : frame.clicked) {
                if (mBuffered && mListener) {
                    const OIS::MouseEvent event(this, mState);
                    mListener->mousePressed(event, static_cast<OIS::MouseButtonID>(button));
                    mListener->mouseReleased(event, static_cast<OIS::MouseButtonID>(button));
                }
            }
        }
        OIS::Interface* queryInterface(OIS::Interface::IType) override { return nullptr; }
        void _initialize() override {}

    private:
        struct Frame {
            OIS::MouseState state;
            std::vector<int> clicked;
        };
        StateScript<Frame> script;
    };

    // One capture's joystick state, built fluently: Frame().Axis(2, 7000).Button(1).Pov(0, East).
    class JoystickFrame
    {
    public:
        // Sizes the lists like the device's, so the setters can index them directly; buttons and
        // axes must be below these counts.
        JoystickFrame(int buttons, int axes)
        {
            state.mButtons.resize(static_cast<std::size_t>(buttons), false);
            state.mAxes.resize(static_cast<std::size_t>(axes));
        }
        JoystickFrame& Button(int button)
        {
            state.mButtons[static_cast<std::size_t>(button)] = true;
            return *this;
        }
        JoystickFrame& Axis(int axis, int value)
        {
            state.mAxes[static_cast<std::size_t>(axis)].abs = value;
            return *this;
        }
        JoystickFrame& Pov(int pov, int direction)
        {
            // mPOV is a fixed array of OIS::JoyStickState, so its size does not depend on the
            // constructor's counts.
            state.mPOV[pov].direction = direction;
            return *this;
        }
        OIS::JoyStickState state;
    };

    class FakeJoystick : public OIS::JoyStick
    {
    public:
        FakeJoystick(int buttons = 16, int axes = 6)
            : OIS::JoyStick("", false, 0, nullptr), buttonCount(buttons), axisCount(axes)
        {
            // Gives the state its buttons and axes at once, so code that reads the joystick before
            // its first capture finds lists of the right length.
            mState = Frame().state;
        }

        // An idle frame with this device's counts. Starting each frame here keeps the list sizes
        // from changing between captures.
        JoystickFrame Frame() const { return JoystickFrame(buttonCount, axisCount); }
        void AddFrame(const JoystickFrame& frame) { script.Add(frame.state); }
        void Rewind() { script.Rewind(); }

        // Ignored, because capture sends no events in either mode.
        void setBuffered(bool) override {}
        // The result of Next can be dropped: at the end of the script mState is simply left alone.
        void capture() override { script.Next(mState); }
        OIS::Interface* queryInterface(OIS::Interface::IType) override { return nullptr; }
        void _initialize() override {}

    private:
        StateScript<OIS::JoyStickState> script;
        int buttonCount;
        int axisCount;
    };

    // Hands the fake devices to InputSystem and records what it was asked.
    class FakeInputBackend : public Quorvel::InputDeviceBackend
    {
    public:
        // Held by pointer so that the references returned by the Add methods stay valid when a
        // vector grows.
        std::vector<std::unique_ptr<FakeKeyboard>> keyboards;
        std::vector<std::unique_ptr<FakeMouse>> mice;
        std::vector<std::unique_ptr<FakeJoystick>> joysticks;
        // A count above the real number lets a test announce joysticks whose creation then fails.
        int reportedJoysticks = -1; // -1: as many as there are
        int failingJoystick = -1;   // index of the joystick whose creation fails
        bool failingKeyboard = false;
        bool failingMouse = false;
        bool failingManager = false;

        OIS::ParamList parameters;
        int managersCreated = 0;
        int managersDestroyed = 0;
        std::vector<OIS::Object*> destroyedDevices;

        FakeKeyboard& AddKeyboard()
        {
            keyboards.push_back(std::make_unique<FakeKeyboard>());
            return *keyboards.back();
        }
        FakeMouse& AddMouse()
        {
            mice.push_back(std::make_unique<FakeMouse>());
            return *mice.back();
        }
        FakeJoystick& AddJoystick(int buttons = 16, int axes = 6)
        {
            joysticks.push_back(std::make_unique<FakeJoystick>(buttons, axes));
            return *joysticks.back();
        }

        // A failing manager throws before anything is recorded, so managersCreated counts
        // successes only.
        void CreateInputManager(OIS::ParamList& list) override
        {
            if (failingManager)
                OIS_EXCEPT(OIS::E_General, "no input manager");
            parameters = list;
            ++managersCreated;
            // Each new manager hands the devices out from the first again, so InputSystem can be
            // initialised repeatedly on the same backend.
            createdKeyboards = createdMice = createdJoysticks = 0;
        }

        int GetDeviceCount(OIS::Type type) override
        {
            switch (type)
            {
            case OIS::OISKeyboard: return static_cast<int>(keyboards.size());
            case OIS::OISMouse: return static_cast<int>(mice.size());
            case OIS::OISJoyStick:
                return reportedJoysticks >= 0 ? reportedJoysticks : static_cast<int>(joysticks.size());
            default: return 0;
            }
        }

        // Hands out devices in the order they were added and keeps ownership; the caller gets a
        // plain pointer. at() throws if more keyboards or mice are asked for than were added.
        OIS::Object* CreateDevice(OIS::Type type) override
        {
            switch (type)
            {
            case OIS::OISKeyboard:
                if (failingKeyboard)
                    OIS_EXCEPT(OIS::E_InputDeviceNonExistant, "keyboard");
                return keyboards.at(createdKeyboards++).get();
            case OIS::OISMouse:
                if (failingMouse)
                    OIS_EXCEPT(OIS::E_InputDeviceNonExistant, "mouse");
                return mice.at(createdMice++).get();
            case OIS::OISJoyStick:
                // The index does not advance on failure. With failingJoystick 1 the first joystick
                // is created, and every later request fails until a new manager resets the count.
                if (createdJoysticks == failingJoystick || static_cast<std::size_t>(createdJoysticks) >= joysticks.size())
                    OIS_EXCEPT(OIS::E_InputDeviceNonExistant, "joystick");
                return joysticks.at(static_cast<std::size_t>(createdJoysticks++)).get();
            default: OIS_EXCEPT(OIS::E_InputDeviceNotSupported, "device type");
            }
        }

        // Records the pointer without deleting it, as the unique_ptr still owns the device and
        // tests may go on using their references.
        void DestroyDevice(OIS::Object* device) override { destroyedDevices.push_back(device); }
        void DestroyInputManager() override { ++managersDestroyed; }

    private:
        std::size_t createdKeyboards = 0;
        std::size_t createdMice = 0;
        int createdJoysticks = 0;
    };

    // Initialises the one InputSystem on fake devices for the life of a test, then releases it.
    class FakeInputSession
    {
    public:
        // Devices must be added to the backend before this runs. The backend is passed by
        // reference and must live until the destructor has called Destroy.
        explicit FakeInputSession(FakeInputBackend& backend, unsigned devices = Quorvel::InputSystem::AllDevices,
                                  unsigned modes = 7)
        {
            Quorvel::InputSystem::GetInstance().Initialize(1234, devices, modes, backend);
        }
        ~FakeInputSession() { Quorvel::InputSystem::GetInstance().Destroy(); }
        // A copy would call Destroy a second time on the one shared InputSystem.
        FakeInputSession(const FakeInputSession&) = delete;
        FakeInputSession& operator=(const FakeInputSession&) = delete;
    };
}
