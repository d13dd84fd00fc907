#pragma once

namespace Quorvel {

// Makes OGRE list a GPU program's array constants entry by entry ("colours[0]", "colours[1]", ...), as
// material scripts may name them. OGRE 1.12 marks the switch deprecated but still reads it.
void ListEveryArrayConstantEntry();

}  // namespace Quorvel
