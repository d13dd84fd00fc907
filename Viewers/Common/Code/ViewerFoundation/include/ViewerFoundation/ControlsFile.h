#pragma once

#include <string>

namespace Quorvel
{
    class ActionMapBase;
    struct ActionNameEntry;

    // Reads and writes an action map's mappings and axis tuning as the controls file.
    namespace ControlsFile
    {
        // OIS reports a few dozen joystick axes at most (Linux: 64); a setting for a higher axis
        // would only make the tuning lists huge.
        constexpr int MaxJoystickAxis = 63;

        // Appends the file's tuning and mappings to the map. False, with the map unchanged, when the
        // file is missing, unreadable, not well-formed or holds no root element (a log line tells
        // which, except for a missing file).
        bool Load(ActionMapBase& map, const ActionNameEntry* actionNames, const std::string& fileName);

        // The document as the file holds it (TinyXML's printer, no XML declaration).
        std::string Write(const ActionMapBase& map, const ActionNameEntry* actionNames);
        // Replaces the file through a temporary file in the same folder; returns whether it worked.
        bool Save(const ActionMapBase& map, const ActionNameEntry* actionNames, const std::string& fileName);
    }
}
