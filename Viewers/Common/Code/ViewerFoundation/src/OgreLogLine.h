#pragma once

#include <string>

namespace Quorvel
{
    // One line in the OGRE log at the normal level; nothing when no log manager exists yet.
    void WriteOgreLogLine(const std::string& message);
}
