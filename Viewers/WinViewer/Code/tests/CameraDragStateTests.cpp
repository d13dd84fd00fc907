/*
 * Checks how CameraDragState turns button presses, releases and lost captures into a drag mode and
 * requests to its owner. A table of named sequences feeds one parameterised test, which compares
 * mode and requests after every step. Separate tests cover the recorded buttons, the anchor and
 * the pointer offset.
 */
#include "WinViewer/CameraDragState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Quorvel::CameraDragState;

enum Kind { Down, Up, Lost };

// One input and what must hold right after it. The state carries over from step to step, so the
// order within a sequence matters.
struct Step {
    Kind kind;
    CameraDragState::MouseButton button;
    int x;
    int expectedMode;
    // What the owner is asked to do: 'p' pick, 's' start capturing, 'e' end with release, 'l' end after a lost capture.
    std::string effects;
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

constexpr auto L = CameraDragState::BUTTON_LEFT;
constexpr auto M = CameraDragState::BUTTON_MIDDLE;
constexpr auto R = CameraDragState::BUTTON_RIGHT;
constexpr int None = CameraDragState::DRAG_NONE;
constexpr int Pan = CameraDragState::DRAG_PAN;
constexpr int Rotate = CameraDragState::DRAG_ROTATE;
constexpr int Dolly = CameraDragState::DRAG_DOLLY;

// Middle pans, right rotates, and left with right dollies; left alone picks and starts no drag.
// Capture is asked for only when a drag begins from no mode, and its release only when the mode
// returns to none. In the rotate and dolly round trip, the right press gives 's', the left press
// and release switch to dolly and back with no request, and the right release gives 'e'.
const Sequence Sequences[] = {
    {"LeftClickPicks", {{Down, L, 1, None, "p"}, {Up, L, 1, None, ""}}},
    {"MiddleDragPans", {{Down, M, 1, Pan, "s"}, {Up, M, 2, None, "e"}}},
    {"RightDragRotates", {{Down, R, 1, Rotate, "s"}, {Up, R, 2, None, "e"}}},
    {"LeftThenRightDollies", {{Down, L, 1, None, "p"}, {Down, R, 2, Dolly, "s"}, {Up, R, 3, None, "e"},
                              {Up, L, 4, None, ""}}},
    {"RightThenLeftDolliesAndBackToRotate",
     {{Down, R, 1, Rotate, "s"}, {Down, L, 2, Dolly, ""}, {Up, L, 3, Rotate, ""}, {Up, R, 4, None, "e"}}},
    {"RightUpEndsDollyWhileLeftHeld",
     {{Down, R, 1, Rotate, "s"}, {Down, L, 2, Dolly, ""}, {Up, R, 3, None, "e"}, {Up, L, 4, None, ""}}},
    {"LeftDownAfterDollyEndedDoesNotPick",
     {{Down, R, 1, Rotate, "s"}, {Down, L, 2, Dolly, ""}, {Up, R, 3, None, "e"}, {Up, L, 4, None, ""},
      {Down, L, 5, None, "p"}}},
    {"MiddleDuringRotateOnlyRecorded", {{Down, R, 1, Rotate, "s"}, {Down, M, 2, Rotate, ""}, {Up, M, 3, Rotate, ""},
                                       {Up, R, 4, None, "e"}}},
    {"LeftDuringPanOnlyRecordedNoPick", {{Down, M, 1, Pan, "s"}, {Down, L, 2, Pan, ""}, {Up, L, 3, Pan, ""},
                                        {Up, M, 4, None, "e"}}},
    {"RightDuringPanOnlyRecorded", {{Down, M, 1, Pan, "s"}, {Down, R, 2, Pan, ""}, {Up, R, 3, Pan, ""},
                                   {Up, M, 4, None, "e"}}},
    {"LeftAndRightDuringPanDollies", {{Down, M, 1, Pan, "s"}, {Down, L, 2, Pan, ""}, {Down, R, 3, Dolly, ""},
                                     {Up, M, 4, Dolly, ""}, {Up, R, 5, None, "e"}}},
    {"CaptureLostEndsWithoutRelease", {{Down, R, 1, Rotate, "s"}, {Lost, R, 0, None, "l"}, {Up, R, 2, None, ""}}},
    {"CaptureLostWithoutDragDoesNothing", {{Lost, L, 0, None, ""}}},
    {"ReleaseWithoutPressDoesNothing", {{Up, R, 1, None, ""}, {Up, M, 1, None, ""}, {Up, L, 1, None, ""}}},
};

// The letters are added in a fixed order, so a step's requests can be compared as one string.
std::string Effects(const CameraDragState::Outcome& outcome)
{
    std::string text;
    if (outcome.pick)
        text += 'p';
    if (outcome.dragStarted)
        text += 's';
    if (outcome.dragEnded)
        text += outcome.releaseCapture ? 'e' : 'l';
    return text;
}

class DragTransitions : public ::testing::TestWithParam<Sequence> {};

TEST_P(DragTransitions, FollowTheButtonRules)
{
    CameraDragState state;
    int index = 0;
    for (const Step& step : GetParam().steps) {
        // Each number gives a distinct point, so 2 becomes (20, 40). A lost capture uses neither
        // the button nor the point.
        const CameraDragState::Point position{step.x * 10, step.x * 20};
        CameraDragState::Outcome outcome;
        if (step.kind == Down)
            outcome = state.ButtonDown(step.button, position);
        else if (step.kind == Up)
            outcome = state.ButtonUp(step.button, position);
        else
            outcome = state.CaptureLost();
        // EXPECT lets the sequence run on after a failure, so the message needs the index, counted
        // from 0, to tell which step failed.
        EXPECT_EQ(state.GetDragMode(), step.expectedMode) << "step " << index;
        EXPECT_EQ(Effects(outcome), step.effects) << "step " << index;
        ++index;
    }
}

// The sequence names become test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Sequences, DragTransitions, ::testing::ValuesIn(Sequences),
                         [](const ::testing::TestParamInfo<Sequence>& info) { return info.param.name; });

TEST(DragState, ButtonsAreKeptApartFromTheMode)
{
    CameraDragState state;
    state.ButtonDown(CameraDragState::BUTTON_MIDDLE, {0, 0});
    state.ButtonDown(CameraDragState::BUTTON_LEFT, {0, 0});
    EXPECT_EQ(state.GetMouseButtons(), unsigned(CameraDragState::BUTTON_MIDDLE | CameraDragState::BUTTON_LEFT));
    // Losing the capture ends the drag, but the buttons stay recorded because no release has been
    // reported for them.
    state.CaptureLost();
    EXPECT_EQ(state.GetMouseButtons(), unsigned(CameraDragState::BUTTON_MIDDLE | CameraDragState::BUTTON_LEFT));
}

TEST(DragState, ModeChangeMovesTheAnchor)
{
    CameraDragState state;
    state.ButtonDown(CameraDragState::BUTTON_RIGHT, {10, 10});
    // The second press turns rotate into dolly and takes its own point as the anchor. Releasing it
    // goes back to rotate and moves the anchor again, so the next offset is not measured from a
    // point of the earlier mode.
    state.ButtonDown(CameraDragState::BUTTON_LEFT, {30, 40});
    EXPECT_EQ(state.GetDragAnchor().x, 30);
    state.ButtonUp(CameraDragState::BUTTON_LEFT, {50, 60});
    EXPECT_EQ(state.GetDragAnchor().x, 50);
    EXPECT_EQ(state.GetDragAnchor().y, 60);
}

TEST(DragState, OffsetOnlyDuringDragAndAwayFromAnchor)
{
    CameraDragState state;
    int dx = 0, dy = 0;
    EXPECT_FALSE(state.GetOffset({5, 5}, dx, dy));
    state.ButtonDown(CameraDragState::BUTTON_MIDDLE, {100, 100});
    // A drag is active, but the pointer is on the anchor, as it is after the controller warps it
    // back.
    EXPECT_FALSE(state.GetOffset({100, 100}, dx, dy));
    // Offsets are the pointer minus the anchor and keep their sign: (110, 95) against (100, 100)
    // gives 10 and -5, with y growing downwards.
    EXPECT_TRUE(state.GetOffset({110, 95}, dx, dy));
    EXPECT_EQ(dx, 10);
    EXPECT_EQ(dy, -5);
}

}  // namespace
