/*
 * Turns an action map's sensitivities, dead zones and mappings into XML text and back, using
 * TinyXML. Loading reads the whole file, parses it and only then changes the map, settings first
 * and mappings after. Writing goes the other way, leaving out settings that equal their defaults
 * and mappings whose action is not stored. Both directions share the element names and the table
 * of source attributes, so a change there alters what is read and what is written together. Saving
 * puts the text into a temporary file and renames it over the real one.
 */
#include "ViewerFoundation/ControlsFile.h"

#include "Files/XmlFile.h"
#include "OgreLogLine.h"
#include "ViewerFoundation/ActionMap.h"
#include "ViewerFoundation/ActionNameTable.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <sys/stat.h>

namespace Quorvel
{
    namespace
    {
        const char* const rootName = "actionMap";
        const char* const settingsName = "settings";
        const char* const mouseName = "mouse";
        const char* const joystickName = "joystick";
        const char* const settingName = "setting";
        const char* const mappingsName = "mappings";
        const char* const mappingName = "mapping";
        const char* const axisName = "axis";
        const char* const sensitivityName = "sensitivity";
        const char* const deadZoneName = "deadZone";
        const char* const actionName = "action";
        const char* const sourceName = "source";

        // The attributes that store each source kind's fields, in the order they are written.
        struct SourceAttribute
        {
            const char* name;
            std::int32_t InputSource::*field;
        };

        // One row of the table below. Only the first count attributes are filled in; the rest have
        // null names and null member pointers, so loops must stop at count.
        struct SourceAttributes
        {
            std::int32_t type;
            std::size_t count;
            SourceAttribute attributes[3];
        };

        // ReadMappings and WriteMapping both walk this table, which keeps the two in step. The
        // field called code is stored under a different word for each kind: key, button, axis or
        // index. A mouse axis with code 1 and direction -1 becomes axis="1" direction="-1".
        const SourceAttributes sourceAttributes[] = {
            {InputSource::KeyboardKey, 1, {{"key", &InputSource::code}}},
            {InputSource::MouseButton, 1, {{"button", &InputSource::code}}},
            {InputSource::MouseAxis, 2, {{"axis", &InputSource::code}, {"direction", &InputSource::direction}}},
            {InputSource::JoystickButton, 2, {{"device", &InputSource::device}, {"button", &InputSource::code}}},
            {InputSource::JoystickAxis,
             3,
             {{"device", &InputSource::device}, {"axis", &InputSource::code}, {"direction", &InputSource::direction}}},
            {InputSource::JoystickPov,
             3,
             {{"device", &InputSource::device}, {"index", &InputSource::code}, {"direction", &InputSource::direction}}},
        };

        // Returns null for a type without a row; both callers then handle the mapping without any
        // source fields.
        const SourceAttributes* AttributesOf(std::int32_t type)
        {
            for (const SourceAttributes& entry : sourceAttributes)
                if (entry.type == type)
                    return &entry;
            return nullptr;
        }

        const char* SkipSpace(const char* text)
        {
            // The cast is needed because isspace is undefined for negative values, which a plain
            // char can hold for bytes above 127.
            while (*text != '\0' && std::isspace(static_cast<unsigned char>(*text)))
                ++text;
            return text;
        }

        // The leading decimal number of the text, 0 when there is none; locale-independent.
        std::int32_t LeadingInteger(const char* text)
        {
            text = SkipSpace(text);
            // The sign is taken off by hand, since from_chars accepts no plus sign and, for an
            // unsigned type, no minus sign either.
            const bool negative = *text == '-';
            if (*text == '-' || *text == '+')
                ++text;
            unsigned long long magnitude = 0;
            const char* end = text + std::char_traits<char>::length(text);
            const auto result = std::from_chars(text, end, magnitude);
            // On overflow from_chars leaves the magnitude as it was, here 0, so it is set to the
            // largest value and the clamp below turns it into the nearest limit.
            if (result.ec == std::errc::result_out_of_range)
                magnitude = std::numeric_limits<unsigned long long>::max();
            else if (result.ec != std::errc())
                return 0;
            // The negative range reaches one further than the positive one, and the negation is
            // done in 64 bits because 2147483648 does not fit the 32-bit type. The text
            // "-3000000000" has its magnitude cut to 2147483648 and yields -2147483648,
            // "3000000000" yields 2147483647, and "12abc" yields 12.
            const long long limit = negative ? -static_cast<long long>(std::numeric_limits<std::int32_t>::min())
                                             : std::numeric_limits<std::int32_t>::max();
            const long long clamped = static_cast<long long>(std::min<unsigned long long>(magnitude, limit));
            return static_cast<std::int32_t>(negative ? -clamped : clamped);
        }

        // Parses the longest leading number regardless of locale, so "1.5x" gives 1.5 and "1e-2"
        // gives 0.01. Text without a number and values out of float range give 0.
        float LeadingDecimal(const char* text)
        {
            text = SkipSpace(text);
            if (*text == '+')
                ++text;
            float value = 0.0f;
            const char* end = text + std::char_traits<char>::length(text);
            const auto result = std::from_chars(text, end, value, std::chars_format::general);
            // from_chars also accepts words such as "inf" and "nan"; the finite check keeps those
            // out of the map.
            if (result.ec != std::errc() || !std::isfinite(value))
                return 0.0f;
            return value;
        }

        // Returns whether the attribute is present, not whether its text is a number. An absent
        // attribute leaves the value untouched, which callers rely on to keep what the map already
        // holds, while unreadable text sets it to 0.
        bool ReadInteger(const TiXmlElement& element, const char* name, std::int32_t& value)
        {
            const char* text = element.Attribute(name);
            if (text == nullptr)
                return false;
            value = LeadingInteger(text);
            return true;
        }

        // Follows the same contract as ReadInteger: absent keeps the value, unreadable gives 0.
        bool ReadDecimal(const TiXmlElement& element, const char* name, float& value)
        {
            const char* text = element.Attribute(name);
            if (text == nullptr)
                return false;
            value = LeadingDecimal(text);
            return true;
        }

        // Writes six decimals with a point in any locale, so 0.25 becomes "0.250000" and
        // LeadingDecimal can read it back. The largest float needs a sign, 39 digits, the point
        // and 6 decimals, 47 characters in all, so the buffer cannot run out.
        std::string DecimalText(float value)
        {
            char buffer[64];
            const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 6);
            return std::string(buffer, result.ptr);
        }

        // Visits direct children of that name in document order. A null parent counts as having
        // none, so callers can pass the result of a failed FirstChildElement without checking it.
        template <typename Visit>
        void ForEachChild(const TiXmlElement* parent, const char* name, Visit visit)
        {
            if (parent == nullptr)
                return;
            for (const TiXmlElement* child = parent->FirstChildElement(name); child != nullptr;
                 child = child->NextSiblingElement(name))
                visit(*child);
        }

        // Axes outside 0 to 2 are skipped. The sensitivity goes through a local variable and
        // reaches the map only if the attribute is present; when an axis appears twice, the later
        // setting wins.
        void ReadMouseSettings(ActionMapBase& map, const TiXmlElement* mouse)
        {
            ForEachChild(mouse, settingName, [&](const TiXmlElement& setting) {
                std::int32_t axis = 0;
                float sensitivity = 0.0f;
                if (ReadInteger(setting, axisName, axis) && axis >= 0 && axis <= 2 &&
                    ReadDecimal(setting, sensitivityName, sensitivity))
                    map.mouseSensitivity[static_cast<std::size_t>(axis)] = sensitivity;
            });
        }

        // Applies each setting to the map's two per-axis lists, growing them when the axis lies
        // past their end. A missing or negative axis skips the setting without a log line.
        void ReadJoystickSettings(ActionMapBase& map, const TiXmlElement* joystick, const std::string& fileName)
        {
            ForEachChild(joystick, settingName, [&](const TiXmlElement& setting) {
                std::int32_t axis = 0;
                if (!ReadInteger(setting, axisName, axis) || axis < 0)
                    return;
                // The axis number decides how long the lists become, so without this bound one
                // setting could ask for 2147483648 entries.
                if (axis > ControlsFile::MaxJoystickAxis)
                {
                    WriteOgreLogLine("Controls file \"" + fileName + "\": joystick axis " + std::to_string(axis) +
                                     " is beyond the highest axis " + std::to_string(ControlsFile::MaxJoystickAxis) +
                                     "; setting skipped");
                    return;
                }
                // Axis 3 needs 4 entries and is then found at index 3. The lists only grow, so
                // entries for higher axes survive when a lower axis is read later.
                const auto entries = static_cast<std::size_t>(axis) + 1;
                if (map.joystickSensitivities.size() < entries)
                    map.joystickSensitivities.resize(entries, 0.0f);
                if (map.joystickDeadZones.size() < entries)
                    map.joystickDeadZones.resize(entries, 0);
                // Both reads write straight into the list entries, so an attribute that is absent
                // leaves its entry as it stands.
                ReadDecimal(setting, sensitivityName, map.joystickSensitivities[entries - 1]);
                ReadInteger(setting, deadZoneName, map.joystickDeadZones[entries - 1]);
            });
        }

        // Appends to the map's mappings without clearing those already there or looking for
        // duplicates. An element whose action attribute is missing is looked up under the empty
        // name, and IsStored decides whether it is kept.
        void ReadMappings(ActionMapBase& map, const ActionNameEntry* actionNames, const TiXmlElement* mappings)
        {
            ForEachChild(mappings, mappingName, [&](const TiXmlElement& element) {
                const char* name = element.Attribute(actionName);
                const ActionNameEntry& action = FindActionByName(actionNames, name != nullptr ? name : "");
                if (!action.IsStored())
                    return;
                ActionMapping mapping;
                mapping.action = action.id;
                const char* source = element.Attribute(sourceName);
                // The type has to be known before the attributes are read, since it selects the
                // table row. A type without a row still gives a mapping, with its other source
                // fields as constructed.
                mapping.source.type = InputSource::ParseType(source != nullptr ? source : "");
                if (const SourceAttributes* attributes = AttributesOf(mapping.source.type))
                    for (std::size_t index = 0; index < attributes->count; ++index)
                    {
                        const SourceAttribute& attribute = attributes->attributes[index];
                        ReadInteger(element, attribute.name, mapping.source.*attribute.field);
                    }
                // Presence alone sets a flag; the attribute's value is not looked at. WriteMapping
                // therefore leaves out the attribute of a flag that is not set.
                for (const MappingFlagName& flag : mappingFlagNames)
                    if (element.Attribute(flag.word) != nullptr)
                        mapping.flags |= flag.bit;
                map.mappings.push_back(mapping);
            });
        }

        // The whole file as text, or false when it cannot be read as a regular file.
        bool ReadText(const std::string& fileName, std::string& text)
        {
            struct stat status;
            // Opening a directory as a stream can succeed on some platforms, so the kind of file
            // is checked first.
            if (::stat(fileName.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
                return false;
            std::ifstream stream(fileName, std::ios::binary);
            if (!stream)
                return false;
            std::ostringstream contents;
            // Inserting an empty file's buffer sets the fail state on contents, not on stream, so
            // an empty file comes back as empty text and is left to the parser.
            contents << stream.rdbuf();
            if (stream.bad())
                return false;
            text = contents.str();
            return true;
        }

        // True for directories and other special files too, which lets Load tell a missing file
        // from one that is there but unusable.
        bool FileExists(const std::string& fileName)
        {
            struct stat status;
            return ::stat(fileName.c_str(), &status) == 0;
        }

        void LogIgnoredFile(const std::string& fileName, const std::string& reason)
        {
            WriteOgreLogLine("Controls file \"" + fileName + "\" ignored: " + reason);
        }

        // Compares exactly, without a tolerance, so the smallest departure from the default gets
        // written.
        bool MouseDiffers(const ActionMapBase& map, std::size_t axis)
        {
            return map.mouseSensitivity[axis] != ActionMapBase::DefaultMouseSensitivity[axis];
        }

        // The two joystick lists need not be equally long; an axis past the end of this one counts
        // as unchanged, which also keeps the index in range.
        bool DeadZoneDiffers(const ActionMapBase& map, std::size_t axis)
        {
            return axis < map.joystickDeadZones.size() &&
                   map.joystickDeadZones[axis] != ActionMapBase::DefaultJoystickDeadZone;
        }

        bool SensitivityDiffers(const ActionMapBase& map, std::size_t axis)
        {
            return axis < map.joystickSensitivities.size() &&
                   map.joystickSensitivities[axis] != ActionMapBase::DefaultJoystickSensitivity;
        }

        // Takes the longer list, so that an axis present in just one of them is still visited.
        std::size_t JoystickAxisCount(const ActionMapBase& map)
        {
            return std::max(map.joystickDeadZones.size(), map.joystickSensitivities.size());
        }

        // Asked before anything is written, so that Write adds no empty element when the mouse has
        // its defaults.
        bool AnyMouseDiffers(const ActionMapBase& map)
        {
            for (std::size_t axis = 0; axis < Mouse::AxisCount; ++axis)
                if (MouseDiffers(map, axis))
                    return true;
            return false;
        }

        bool AnyJoystickDiffers(const ActionMapBase& map)
        {
            for (std::size_t axis = 0; axis < JoystickAxisCount(map); ++axis)
                if (DeadZoneDiffers(map, axis) || SensitivityDiffers(map, axis))
                    return true;
            return false;
        }

        // LinkEndChild hands the new element to the parent, which deletes it. The returned pointer
        // is valid only while the document lives and must not be deleted by the caller.
        TiXmlElement* AppendElement(TiXmlNode& parent, const char* name)
        {
            return parent.LinkEndChild(new TiXmlElement(name))->ToElement();
        }

        // Axis numbers are written out because unchanged axes are skipped: if only axis 1 differs,
        // the single setting carries axis="1".
        void WriteMouseSettings(const ActionMapBase& map, TiXmlElement& settings)
        {
            TiXmlElement* mouse = AppendElement(settings, mouseName);
            for (std::size_t axis = 0; axis < Mouse::AxisCount; ++axis)
                if (MouseDiffers(map, axis))
                {
                    TiXmlElement* setting = AppendElement(*mouse, settingName);
                    setting->SetAttribute(axisName, std::to_string(axis));
                    setting->SetAttribute(sensitivityName, DecimalText(map.mouseSensitivity[axis]));
                }
        }

        // An axis gets one setting element if either value differs, and that element carries only
        // the values that do. With a changed dead zone and a default sensitivity, just the dead
        // zone is written.
        void WriteJoystickSettings(const ActionMapBase& map, TiXmlElement& settings)
        {
            TiXmlElement* joystick = AppendElement(settings, joystickName);
            for (std::size_t axis = 0; axis < JoystickAxisCount(map); ++axis)
            {
                const bool deadZone = DeadZoneDiffers(map, axis);
                const bool sensitivity = SensitivityDiffers(map, axis);
                if (!deadZone && !sensitivity)
                    continue;
                TiXmlElement* setting = AppendElement(*joystick, settingName);
                setting->SetAttribute(axisName, std::to_string(axis));
                if (deadZone)
                    setting->SetAttribute(deadZoneName, std::to_string(map.joystickDeadZones[axis]));
                if (sensitivity)
                    setting->SetAttribute(sensitivityName, DecimalText(map.joystickSensitivities[axis]));
            }
        }

        // Expects an action that is stored; Write checks this before calling. The source fields
        // follow the table's order, and each flag that is set becomes an attribute of its own.
        void WriteMapping(const ActionMapping& mapping, const ActionNameEntry& action, TiXmlElement& mappings)
        {
            TiXmlElement* element = AppendElement(mappings, mappingName);
            element->SetAttribute(actionName, action.name);
            element->SetAttribute(sourceName, InputSource::GetTypeName(mapping.source.type));
            if (const SourceAttributes* attributes = AttributesOf(mapping.source.type))
                for (std::size_t index = 0; index < attributes->count; ++index)
                {
                    const SourceAttribute& attribute = attributes->attributes[index];
                    element->SetAttribute(attribute.name, std::to_string(mapping.source.*attribute.field));
                }
            for (const MappingFlagName& flag : mappingFlagNames)
                if ((mapping.flags & flag.bit) != 0)
                    element->SetAttribute(flag.word, "true");
        }
    }

    // Returns false with the map untouched if the file cannot be read or parsed or has no root,
    // since those checks come before the first change. On success the file is laid over the given
    // map: settings it lacks keep their values, and its mappings are added after the existing
    // ones. A missing section is no failure.
    bool ControlsFile::Load(ActionMapBase& map, const ActionNameEntry* actionNames, const std::string& fileName)
    {
        std::string text;
        if (!ReadText(fileName, text))
        {
            // A missing file is the normal first start; only a file that is there but unusable is news.
            if (FileExists(fileName))
                LogIgnoredFile(fileName, "it cannot be read");
            return false;
        }
        TiXmlDocument document;
        XmlReadFault fault;
        if (!ParseXmlText(text, document, fault))
        {
            LogIgnoredFile(fileName, fault.message + " (line " + std::to_string(fault.line) + ", column " +
                                         std::to_string(fault.column) + ")");
            return false;
        }
        const TiXmlElement* root = document.RootElement();
        if (root == nullptr)
        {
            LogIgnoredFile(fileName, "it holds no root element");
            return false;
        }
        if (const TiXmlElement* settings = root->FirstChildElement(settingsName))
        {
            ReadMouseSettings(map, settings->FirstChildElement(mouseName));
            ReadJoystickSettings(map, settings->FirstChildElement(joystickName), fileName);
        }
        ReadMappings(map, actionNames, root->FirstChildElement(mappingsName));
        return true;
    }

    // Builds the document in memory and returns its text without touching the disk. The settings
    // element appears only if some value differs from its default, whereas the mappings element is
    // written even when it stays empty.
    std::string ControlsFile::Write(const ActionMapBase& map, const ActionNameEntry* actionNames)
    {
        TiXmlDocument document;
        TiXmlElement* root = AppendElement(document, rootName);
        const bool mouseDiffers = AnyMouseDiffers(map);
        const bool joystickDiffers = AnyJoystickDiffers(map);
        if (mouseDiffers || joystickDiffers)
        {
            TiXmlElement* settings = AppendElement(*root, settingsName);
            if (mouseDiffers)
                WriteMouseSettings(map, *settings);
            if (joystickDiffers)
                WriteJoystickSettings(map, *settings);
        }
        TiXmlElement* mappings = AppendElement(*root, mappingsName);
        for (const ActionMapping& mapping : map.mappings)
        {
            // Mappings are written in the map's order, which Load's appending preserves.
            const ActionNameEntry& action = FindActionById(actionNames, mapping.action);
            if (action.IsStored())
                WriteMapping(mapping, action, *mappings);
        }
        TiXmlPrinter printer;
        document.Accept(&printer);
        return printer.Str();
    }

    // Returns true only once the new file is in place under its final name. On failure the
    // temporary file is removed, an earlier controls file stays as it was, and the failure is
    // logged.
    bool ControlsFile::Save(const ActionMapBase& map, const ActionNameEntry* actionNames, const std::string& fileName)
    {
        const std::string text = Write(map, actionNames);
        // A failed write must never leave a truncated controls file behind.
        const std::string temporaryName = fileName + ".tmp";
        bool written = false;
        {
            std::ofstream stream(temporaryName, std::ios::binary | std::ios::trunc);
            stream << text;
            // Closing flushes the buffer, so errors such as a full disk may show only here; the
            // state is therefore tested afterwards.
            stream.close();
            written = static_cast<bool>(stream);
        }
        // The temporary file sits in the same folder, so the rename normally stays within one file
        // system, where it replaces the old file in one step.
        if (written && std::rename(temporaryName.c_str(), fileName.c_str()) == 0)
            return true;
        std::remove(temporaryName.c_str());
        WriteOgreLogLine("Controls file \"" + fileName + "\" could not be written");
        return false;
    }
}
