#pragma once

namespace Quorvel {

// The world's vertical axis of a scene. The numbers are stored in settings, so they never change.
enum UpAxis
{
    UP_AXIS_Y = 0,
    UP_AXIS_Z = 1
};

}  // namespace Quorvel
