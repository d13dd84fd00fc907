#pragma once

// Gives the host's custom edits and spinners that a plug-in makes under one of its wx windows a real
// wx face (a text box, a spin button), so a person can type into them: the face's input reaches the
// control's record and the parent's handler as the host's own controls report it.
namespace ControlFaces {
void Install();
void Uninstall();
}  // namespace ControlFaces
