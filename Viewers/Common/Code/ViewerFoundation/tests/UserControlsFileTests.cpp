/*
 * Checks how UserActionMap fills itself from a controls file, writes itself back, and falls back
 * to defaults when the file can't be used. Each test works on UserControls.xml in a temporary
 * folder of its own: it writes the text or lets Save produce it, loads it with a mask of mapping
 * groups, and compares mappings and tuning. Two kinds of tuning values must be kept apart: the
 * reference values of a newly constructed map, which Save leaves out, and the defaults that
 * SetDefaults applies, which partly differ from them. Escape and Exit are special too, as they are
 * never stored but added after loading when the mask asks for them.
 */
#include "ViewerFoundation/ControlsFile.h"
#include "ViewerFoundation/UserActionMap.h"

#include "TestSupport/OgreLogLines.h"

#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <climits>
#include <fstream>
#include <sys/stat.h>

using Quorvel::ActionMapBase;
using Quorvel::ActionMapping;
using Quorvel::InputSource;
using Quorvel::UserActionID;
using Quorvel::UserActionMap;
namespace Flag = Quorvel::MappingFlag;

namespace
{
    // Group masks passed to Load and SetDefaults. With 7 the map gets keyboard, mouse and joystick
    // defaults plus both required mappings; with the joystick group alone it gets only joystick
    // defaults and Exit.
    constexpr unsigned plainViewerGroups = 7;
    constexpr unsigned windowedViewerGroups = UserActionMap::JoystickGroup;

    // The mappings Load appends after the file's own, Escape before Exit. Comparisons of whole
    // vectors depend on that order.
    const ActionMapping escapeOnKey{InputSource::FromKeyboardKey(OIS::KC_ESCAPE), UserActionID::Escape, Flag::Pressed};
    const ActionMapping exitOnStick{InputSource::FromJoystickButton(1, 0), UserActionID::Exit, Flag::Pressed};

    // The last count mappings, in order. The count must not exceed the size, so callers assert the
    // size first.
    std::vector<ActionMapping> Tail(const std::vector<ActionMapping>& mappings, std::size_t count)
    {
        return std::vector<ActionMapping>(mappings.end() - static_cast<std::ptrdiff_t>(count), mappings.end());
    }

    // Compares tuning only, and exactly, without a tolerance; mappings are left to the caller.
    // Exact equality also has to hold after a round trip through the file's six-decimal text,
    // which the values used here survive.
    void ExpectSameTuning(const ActionMapBase& expected, const ActionMapBase& actual)
    {
        EXPECT_EQ(actual.mouseSensitivity, expected.mouseSensitivity);
        EXPECT_EQ(actual.joystickDeadZones, expected.joystickDeadZones);
        EXPECT_EQ(actual.joystickSensitivities, expected.joystickSensitivities);
    }

    class UserControlsFile : public ::testing::Test
    {
    protected:
        // Gives the path whether or not the file exists, so a test that never writes it exercises
        // the missing-file case.
        std::string FileName() const { return folder.File("UserControls.xml"); }

        // A controls file whose root holds the given inner text.
        std::string Write(const std::string& inner)
        {
            folder.Write("UserControls.xml", "<actionMap>" + inner + "</actionMap>");
            return FileName();
        }

        static std::string MappingsOf(const std::string& mappings) { return "<mappings>" + mappings + "</mappings>"; }

        // A new folder for each test, since gtest constructs the fixture anew each time; no test
        // sees a file saved by another.
        QuorvelTest::TemporaryFolder folder;
    };

    // Defaults

    TEST_F(UserControlsFile, WithoutAFileThePlainViewerGetsEveryDefaultThenTheRequiredMappings)
    {
        UserActionMap map;
        map.Load(FileName(), plainViewerGroups);

        // 43 defaults that can be stored, plus Escape and Exit at the end.
        ASSERT_EQ(map.mappings.size(), 45u);
        // The indices below sample the keyboard, mouse and joystick stretches of the list, so a
        // default inserted or removed ahead of one of them shows up as a shifted entry.
        EXPECT_EQ(map.mappings[0], (ActionMapping{InputSource::FromKeyboardKey(OIS::KC_W), UserActionID::MoveForward,
                                                  Flag::Pressing}));
        EXPECT_EQ(map.mappings[11],
                  (ActionMapping{InputSource::FromKeyboardKey(OIS::KC_1), UserActionID::SetCamera1, Flag::Pressed}));
        EXPECT_EQ(map.mappings[21], (ActionMapping{InputSource::FromMouseAxis(0, -1), UserActionID::LookLeft,
                                                   Flag::Pressing}));
        EXPECT_EQ(map.mappings[27], (ActionMapping{InputSource::FromMouseButton(OIS::MB_Middle),
                                                   UserActionID::MoveForward, Flag::Pressing}));
        EXPECT_EQ(map.mappings[42], (ActionMapping{InputSource::FromJoystickPov(0, OIS::Pov::East, 0),
                                                   UserActionID::NextCamera, Flag::Pressed}));
        EXPECT_EQ(Tail(map.mappings, 2), (std::vector<ActionMapping>{escapeOnKey, exitOnStick}));
        // Masking out Pressed and Pressing must leave nothing: no default depends on a modifier
        // key, on release or on a POV strength flag.
        for (const ActionMapping& mapping : map.mappings)
            EXPECT_EQ(mapping.flags & ~(Flag::Pressed | Flag::Pressing), 0u);

        EXPECT_EQ(map.mouseSensitivity, Ogre::Vector3(0.0025f, 0.0025f, 0.5f));
        std::vector<float> sensitivities(16, 1.0f);
        // Axes 2 and 3 are the only joystick axes whose default sensitivity differs from 1.
        sensitivities[2] = sensitivities[3] = 0.005f;
        EXPECT_EQ(map.joystickSensitivities, sensitivities);
        EXPECT_EQ(map.joystickDeadZones, std::vector<std::int32_t>(16, 6000));
    }

    TEST_F(UserControlsFile, WithoutAFileTheWindowedViewerGetsTheJoystickDefaultsOnly)
    {
        UserActionMap map;
        map.Load(FileName(), windowedViewerGroups);

        // 15 joystick defaults plus Exit; Escape is missing because it belongs to the keyboard.
        ASSERT_EQ(map.mappings.size(), 16u);
        for (const ActionMapping& mapping : map.mappings)
            EXPECT_GE(mapping.source.type, InputSource::JoystickButton);
        EXPECT_EQ(map.mappings.back(), exitOnStick);
        // Without the mouse group the mouse sensitivity keeps its reference value and does not
        // become the 0.0025 of the plain viewer.
        EXPECT_EQ(map.mouseSensitivity, ActionMapBase::DefaultMouseSensitivity);
    }

    // Saving

    TEST_F(UserControlsFile, SavesEveryKindOfSourceWithItsAttributesAndFlagsInOrder)
    {
        UserActionMap map;
        // One mapping for each kind of source, with varied flags, then three special ones: Escape
        // and Exit, which must not appear in the output, and a source of type None, whose code,
        // direction and device must be dropped.
        map.mappings = {
            {InputSource::FromKeyboardKey(OIS::KC_W), UserActionID::MoveForward,
             Flag::Pressing | Flag::Ctrl | Flag::NoShift},
            {InputSource::FromMouseButton(2), UserActionID::Screenshot, Flag::Pressed},
            {InputSource::FromMouseAxis(1, -1), UserActionID::LookUp, Flag::Pressing},
            {InputSource::FromJoystickButton(5, 1), UserActionID::ToggleViewCameraLock, Flag::Released},
            {InputSource::FromJoystickAxis(3, +1, 2), UserActionID::LookRight, Flag::Pressing},
            {InputSource::FromJoystickPov(1, OIS::Pov::West, 3), UserActionID::PreviousCamera,
             Flag::Pressed | Flag::PovWeak | Flag::PovStrong},
            escapeOnKey,
            exitOnStick,
            {InputSource{InputSource::None, 7, 1, 1}, UserActionID::SetCamera9, Flag::Pressed},
        };
        // One change per list, each on a different axis, to show that only values differing from
        // the reference are written, and that a joystick setting carries just the attribute that
        // changed.
        map.mouseSensitivity.z = 0.75f;
        map.joystickDeadZones[1] = 100;
        map.joystickSensitivities[4] = 0.25f;

        // The text is compared byte for byte, so indentation, attribute order and six-decimal
        // floats are part of the contract. Keys and directions are written as numbers: KC_W is 17
        // and Pov::West is 4096. Flags appear only when set, in a fixed order that does not depend
        // on how the test combined them.
        const std::string expected =
            "<actionMap>\n"
            "    <settings>\n"
            "        <mouse>\n"
            "            <setting axis=\"2\" sensitivity=\"0.750000\" />\n"
            "        </mouse>\n"
            "        <joystick>\n"
            "            <setting axis=\"1\" deadZone=\"100\" />\n"
            "            <setting axis=\"4\" sensitivity=\"0.250000\" />\n"
            "        </joystick>\n"
            "    </settings>\n"
            "    <mappings>\n"
            "        <mapping action=\"MoveForward\" source=\"KeyboardKey\" key=\"17\" pressing=\"true\" ctrl=\"true\" "
            "noShift=\"true\" />\n"
            "        <mapping action=\"Screenshot\" source=\"MouseButton\" button=\"2\" pressed=\"true\" />\n"
            "        <mapping action=\"LookUp\" source=\"MouseAxis\" axis=\"1\" direction=\"-1\" pressing=\"true\" />\n"
            "        <mapping action=\"ToggleViewCameraLock\" source=\"JoystickButton\" device=\"1\" button=\"5\" "
            "released=\"true\" />\n"
            "        <mapping action=\"LookRight\" source=\"JoystickAxis\" device=\"2\" axis=\"3\" direction=\"1\" "
            "pressing=\"true\" />\n"
            "        <mapping action=\"PreviousCamera\" source=\"JoystickPov\" device=\"3\" index=\"1\" "
            "direction=\"4096\" pressed=\"true\" povWeak=\"true\" povStrong=\"true\" />\n"
            "        <mapping action=\"SetCamera9\" source=\"\" pressed=\"true\" />\n"
            "    </mappings>\n"
            "</actionMap>\n";
        map.Save(FileName());
        EXPECT_EQ(folder.Read("UserControls.xml"), expected);
    }

    TEST_F(UserControlsFile, ReferenceTuningAndNoMappingsWriteAnEmptyMappingsElementOnly)
    {
        UserActionMap map;
        map.Save(FileName());
        // With nothing differing from the reference the settings element is left out altogether,
        // while mappings is written even when empty, so that a later load finds a file with no
        // mappings instead of no file.
        EXPECT_EQ(folder.Read("UserControls.xml"), "<actionMap>\n    <mappings />\n</actionMap>\n");
    }

    TEST_F(UserControlsFile, DefaultsSaveTheirTuningAndEveryStoredMapping)
    {
        UserActionMap map;
        map.SetDefaults(plainViewerGroups);
        map.Save(FileName());

        TiXmlDocument document;
        ASSERT_TRUE(document.LoadFile(FileName().c_str()));
        const TiXmlElement* root = document.RootElement();
        ASSERT_EQ(std::string(root->Value()), "actionMap");
        // Asked for without a name on purpose: this checks that settings is really the first
        // child, ahead of mappings.
        const TiXmlElement* settings = root->FirstChildElement();
        ASSERT_EQ(std::string(settings->Value()), "settings");
        std::vector<std::string> settingTexts;
        // Flattens the groups into "group axis sensitivity" texts, so one comparison covers which
        // axes were written, their values and their order.
        for (const TiXmlElement* group = settings->FirstChildElement(); group; group = group->NextSiblingElement())
            for (const TiXmlElement* setting = group->FirstChildElement("setting"); setting;
                 setting = setting->NextSiblingElement("setting"))
                settingTexts.push_back(std::string(group->Value()) + " " + setting->Attribute("axis") + " " +
                                       setting->Attribute("sensitivity"));
        // Mouse axis 2 is absent because its default, 0.5, equals the reference value. The
        // joystick axes left at 1 and the dead zones left at 6000 are absent for the same reason.
        EXPECT_EQ(settingTexts, (std::vector<std::string>{"mouse 0 0.002500", "mouse 1 0.002500",
                                                          "joystick 2 0.005000", "joystick 3 0.005000"}));
        const TiXmlElement* mappings = settings->NextSiblingElement();
        ASSERT_EQ(std::string(mappings->Value()), "mappings");
        int count = 0;
        for (const TiXmlElement* mapping = mappings->FirstChildElement(); mapping;
             mapping = mapping->NextSiblingElement())
        {
            EXPECT_EQ(std::string(mapping->Value()), "mapping");
            ++count;
        }
        // The map holds 45 mappings, but Escape and Exit are not stored.
        EXPECT_EQ(count, 43);
    }

    TEST_F(UserControlsFile, ARoundTripGivesTheSameMappingsAndTuning)
    {
        UserActionMap saved;
        saved.SetDefaults(plainViewerGroups);
        // Goes in after Escape and Exit, at index 45, and combines several flags so that the round
        // trip covers more than the defaults' plain Pressed and Pressing.
        saved.mappings.push_back({InputSource::FromKeyboardKey(OIS::KC_F), UserActionID::Screenshot,
                                  Flag::Pressed | Flag::Alt | Flag::NoCtrl | Flag::Released});
        saved.joystickDeadZones[0] = 1234;
        saved.Save(FileName());

        UserActionMap loaded;
        loaded.Load(FileName(), plainViewerGroups);
        std::vector<ActionMapping> expected = saved.mappings;
        // Escape and Exit are never stored: the loader adds them again after the file's mappings.
        expected.erase(expected.begin() + 43, expected.begin() + 45);
        expected.push_back(escapeOnKey);
        expected.push_back(exitOnStick);
        EXPECT_EQ(loaded.mappings, expected);
        ExpectSameTuning(saved, loaded);
    }

    TEST_F(UserControlsFile, ReplacingAFileLeavesNoTemporaryBehind)
    {
        // An existing file makes Save replace one instead of creating it.
        folder.Write("UserControls.xml", "old");
        UserActionMap map;
        map.Save(FileName());
        EXPECT_NE(folder.Read("UserControls.xml"), "old");
        // ReadFile also gives an empty text for a file that is not there, so this alone would
        // accept an empty leftover; the stat call below rules that out.
        EXPECT_EQ(QuorvelTest::ReadFile(FileName() + ".tmp"), "");
        struct stat status;
        EXPECT_NE(::stat((FileName() + ".tmp").c_str(), &status), 0);
    }

    TEST_F(UserControlsFile, AFailedWriteIsLoggedAndReportedByTheFileWriter)
    {
        QuorvelTest::OgreLogLines log;
        UserActionMap map;
        // Save does not create the parent folder, so writing beneath a missing one fails without
        // any need to change permissions.
        const std::string unwritable = folder.File("missing-folder/UserControls.xml");
        // The failure is visible at two levels: ControlsFile::Save returns false, while the call
        // through the map is made for its effect only and must get past the failure without
        // throwing.
        EXPECT_FALSE(Quorvel::ControlsFile::Save(map, map.GetActionNames(), unwritable));
        map.Save(unwritable);
        EXPECT_TRUE(log.Contains("could not be written"));
        EXPECT_EQ(QuorvelTest::ReadFile(unwritable), "");
    }

    // Loading

    TEST_F(UserControlsFile, AFileWithoutSettingsKeepsTheReferenceTuning)
    {
        UserActionMap map;
        // The pressing attribute is empty on purpose, as its presence alone sets the flag. The
        // file's single mapping replaces all the defaults, and only the required two are added.
        map.Load(Write(MappingsOf("<mapping action=\"MoveUp\" source=\"KeyboardKey\" key=\"16\" pressing=\"\"/>")),
                 plainViewerGroups);
        EXPECT_EQ(map.mappings,
                  (std::vector<ActionMapping>{
                      {InputSource::FromKeyboardKey(16), UserActionID::MoveUp, Flag::Pressing}, escapeOnKey, exitOnStick}));
        // A newly constructed map holds the reference tuning. A file without settings therefore
        // does not bring in the defaults' tuning, even though all groups are asked for.
        ExpectSameTuning(UserActionMap(), map);
    }

    TEST_F(UserControlsFile, AnEmptyMappingsElementLeavesOnlyTheRequiredMappings)
    {
        UserActionMap map;
        // An empty list is a valid choice of no mappings, unlike a missing or unreadable file,
        // which brings the defaults back.
        map.Load(Write("<mappings/>"), plainViewerGroups);
        EXPECT_EQ(map.mappings, (std::vector<ActionMapping>{escapeOnKey, exitOnStick}));
    }

    TEST_F(UserControlsFile, TheRootNameIsNotCompared)
    {
        folder.Write("UserControls.xml", "<controls><mappings/></controls>");
        UserActionMap map;
        map.Load(FileName(), windowedViewerGroups);
        EXPECT_EQ(map.mappings, (std::vector<ActionMapping>{exitOnStick}));
    }

    TEST_F(UserControlsFile, UnknownAndUnstoredActionsAreSkippedAndFlagsNeedOnlyBePresent)
    {
        UserActionMap map;
        // The first five entries must each be dropped for one reason: Escape and Exit are not
        // storable actions, "moveup" differs in case, the fourth has no action, and the fifth is
        // not a mapping element. The last is kept, and its flags count although their values are
        // "false" and "no". Group mask 0 keeps the required mappings out of the result.
        map.Load(Write(MappingsOf("<mapping action=\"Escape\" source=\"KeyboardKey\" key=\"2\" pressed=\"true\"/>"
                                  "<mapping action=\"Exit\" source=\"KeyboardKey\" key=\"3\" pressed=\"true\"/>"
                                  "<mapping action=\"moveup\" source=\"KeyboardKey\" key=\"4\" pressed=\"true\"/>"
                                  "<mapping source=\"KeyboardKey\" key=\"5\" pressed=\"true\"/>"
                                  "<other action=\"MoveUp\" source=\"KeyboardKey\" key=\"6\" pressed=\"true\"/>"
                                  "<mapping action=\"NextCamera\" source=\"JoystickPov\" device=\"1\" index=\"2\" "
                                  "direction=\"257\" pressed=\"false\" povStrong=\"no\"/>")),
                 0);
        // The arguments are index, direction and device. Direction 257 is 0x101, north and east
        // together, so diagonal directions pass through unchanged.
        EXPECT_EQ(map.mappings, (std::vector<ActionMapping>{{InputSource::FromJoystickPov(2, 257, 1),
                                                              UserActionID::NextCamera,
                                                              Flag::Pressed | Flag::PovStrong}}));
    }

    TEST_F(UserControlsFile, AnUnknownSourceStaysInTheMapAndIsSavedWithAnEmptySource)
    {
        UserActionMap map;
        // "Keyboard" is not the known name "KeyboardKey", so the source becomes a default
        // InputSource and key 30 is lost, but the action and its flag survive.
        map.Load(Write(MappingsOf("<mapping action=\"MoveLeft\" source=\"Keyboard\" key=\"30\" pressing=\"true\"/>")),
                 0);
        ASSERT_EQ(map.mappings.size(), 1u);
        EXPECT_EQ(map.mappings[0], (ActionMapping{InputSource{}, UserActionID::MoveLeft, Flag::Pressing}));
        map.Save(FileName());
        // Saving keeps the entry with an empty source, so the mapping does not vanish from the
        // file merely because its source was not understood.
        EXPECT_NE(folder.Read("UserControls.xml").find("<mapping action=\"MoveLeft\" source=\"\" pressing=\"true\" />"),
                  std::string::npos);
    }

    TEST_F(UserControlsFile, AJoystickFileDoesNotBringBackKeyboardOrMouseDefaults)
    {
        UserActionMap windowed;
        // No file exists yet, so this takes the joystick defaults, and the save below stores 15 of
        // them without Exit.
        windowed.Load(FileName(), windowedViewerGroups);
        windowed.Save(FileName());

        UserActionMap plain;
        plain.Load(FileName(), plainViewerGroups);
        // The 15 stored joystick mappings plus Escape and Exit. Although all groups are asked for,
        // keyboard and mouse defaults are not merged into a file that loaded.
        ASSERT_EQ(plain.mappings.size(), 17u);
        EXPECT_EQ(Tail(plain.mappings, 2), (std::vector<ActionMapping>{escapeOnKey, exitOnStick}));
        EXPECT_EQ(plain.mouseSensitivity, ActionMapBase::DefaultMouseSensitivity);
    }

    TEST_F(UserControlsFile, AJoystickSettingForAHighAxisGrowsBothLists)
    {
        UserActionMap map;
        // The lists start with 16 entries, so axis 20 makes both grow to 21, whichever attributes
        // the setting has.
        map.Load(Write("<settings><joystick><setting axis=\"20\" deadZone=\"500\" sensitivity=\"2\"/></joystick>"
                       "</settings><mappings/>"),
                 0);
        ASSERT_EQ(map.joystickDeadZones.size(), 21u);
        ASSERT_EQ(map.joystickSensitivities.size(), 21u);
        // The axes in the gap are filled with zero, not with the 6000 and 1 that the first 16
        // have.
        for (std::size_t axis = 16; axis < 20; ++axis)
        {
            EXPECT_EQ(map.joystickDeadZones[axis], 0);
            EXPECT_EQ(map.joystickSensitivities[axis], 0.0f);
        }
        EXPECT_EQ(map.joystickDeadZones[20], 500);
        EXPECT_EQ(map.joystickSensitivities[20], 2.0f);

        map.Save(FileName());
        const std::string text = folder.Read("UserControls.xml");
        // Axes past the first 16 have no reference value to match, so they are all written, even
        // the zero ones; axis 15 still has its reference values and is left out.
        for (int axis = 16; axis <= 20; ++axis)
            EXPECT_NE(text.find("<setting axis=\"" + std::to_string(axis) + "\""), std::string::npos) << axis;
        EXPECT_EQ(text.find("<setting axis=\"15\""), std::string::npos);
    }

    TEST_F(UserControlsFile, AnAbsurdJoystickAxisIsSkippedAndLogged)
    {
        QuorvelTest::OgreLogLines log;
        UserActionMap map;
        // Axis 63 is the highest accepted and grows the list to 64 entries. 64 and 2000000000 are
        // skipped and logged, so a number in the file can't ask for a huge list. The good setting
        // comes last to show that loading goes on after a skipped one.
        map.Load(Write("<settings><joystick>"
                       "<setting axis=\"2000000000\" deadZone=\"1\"/>"
                       "<setting axis=\"64\" deadZone=\"1\"/>"
                       "<setting axis=\"63\" deadZone=\"7\"/>"
                       "</joystick></settings><mappings/>"),
                 0);
        EXPECT_EQ(map.joystickDeadZones.size(), 64u);
        EXPECT_EQ(map.joystickDeadZones[63], 7);
        EXPECT_TRUE(log.Contains("joystick axis 2000000000"));
        EXPECT_TRUE(log.Contains("joystick axis 64"));
    }

    TEST_F(UserControlsFile, BadTuningSettingsAreIgnored)
    {
        UserActionMap map;
        // Mouse axes run from 0 to 2, so 3 and -1 are out of range; axis 0 without a sensitivity
        // and the element named other change nothing either. The one good setting, for axis 1,
        // must still take effect. The joystick entries lack an axis, have a negative one, or carry
        // no value.
        map.Load(Write("<settings>"
                       "<mouse><setting axis=\"3\" sensitivity=\"9\"/><setting axis=\"-1\" sensitivity=\"9\"/>"
                       "<setting axis=\"0\"/><other axis=\"1\" sensitivity=\"9\"/>"
                       "<setting axis=\"1\" sensitivity=\"0.125\"/></mouse>"
                       "<joystick><setting deadZone=\"9\"/><setting axis=\"-2\" deadZone=\"9\"/>"
                       "<setting axis=\"0\"/></joystick>"
                       "</settings><mappings/>"),
                 0);
        // Only y has changed; x and z keep their reference values 0.025 and 0.5.
        EXPECT_EQ(map.mouseSensitivity, Ogre::Vector3(0.025f, 0.125f, 0.5f));
        EXPECT_EQ(map.joystickSensitivities, std::vector<float>(16, 1.0f));
        EXPECT_EQ(map.joystickDeadZones, std::vector<std::int32_t>(16, 6000));
    }

    // One row feeds two parsers: key text is read as an integer and sensitivity text as a float,
    // each with its own expected result.
    struct NumberCase
    {
        const char* key;
        const char* sensitivity;
        std::int32_t expectedKey;
        float expectedSensitivity;
    };

    // gtest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
    // NumberCase; without it failures would show the raw bytes of the struct.
    void PrintTo(const NumberCase& c, std::ostream* out) { *out << "key '" << c.key << "' sensitivity '" << c.sensitivity << "'"; }

    // Adds the parameter to the existing fixture; WithParamInterface is used because
    // UserControlsFile already derives from Test.
    class ControlsFileNumbers : public UserControlsFile, public ::testing::WithParamInterface<NumberCase>
    {
    };

    TEST_P(ControlsFileNumbers, TakeTheLeadingDecimalNumberOrZero)
    {
        const NumberCase& c = GetParam();
        UserActionMap map;
        // The mapping has no flag attribute and is still kept. With mask 0 nothing is appended,
        // which is why exactly one mapping is expected.
        map.Load(Write(std::string("<settings><mouse><setting axis=\"0\" sensitivity=\"") + c.sensitivity +
                       "\"/></mouse></settings>" +
                       MappingsOf(std::string("<mapping action=\"MoveUp\" source=\"KeyboardKey\" key=\"") + c.key +
                                  "\"/>")),
                 0);
        ASSERT_EQ(map.mappings.size(), 1u);
        EXPECT_EQ(map.mappings[0].source.code, c.expectedKey);
        EXPECT_FLOAT_EQ(map.mouseSensitivity.x, c.expectedSensitivity);
    }

    // Leading spaces and a sign are accepted and trailing text is ignored, so " 12abc" gives 12.
    // Keys are always decimal: "010" is 10, not octal 8, and "0x10" stops at the x and gives 0.
    // Keys too large or too small are clamped to INT_MAX or INT_MIN. For sensitivities the decimal
    // separator is the point, so "1,5" gives 1, and "inf" and "nan" count as no number.
    INSTANTIATE_TEST_SUITE_P(Texts, ControlsFileNumbers,
                             ::testing::Values(NumberCase{"17", "0.0025", 17, 0.0025f},
                                               NumberCase{" 12abc", "0.5x", 12, 0.5f},
                                               NumberCase{"abc", "abc", 0, 0.0f}, NumberCase{"", "", 0, 0.0f},
                                               NumberCase{"+3", "+1.5", 3, 1.5f}, NumberCase{"-2", "-0.25", -2, -0.25f},
                                               NumberCase{"010", "1e-3", 10, 0.001f},
                                               NumberCase{"0x10", "inf", 0, 0.0f},
                                               NumberCase{"99999999999", "1,5", INT_MAX, 1.0f},
                                               NumberCase{"-99999999999", "nan", INT_MIN, 0.0f}));

    // The logged field tells whether the file must be reported as ignored, which separates a file
    // that is merely absent from one that is present but unusable.
    struct UnusableCase
    {
        const char* name;
        const char* contents; // nullptr: no file; "<folder>": a folder in its place
        bool logged;
    };

    void PrintTo(const UnusableCase& c, std::ostream* out) { *out << c.name; }

    class UnusableControlsFile : public UserControlsFile, public ::testing::WithParamInterface<UnusableCase>
    {
    };

    TEST_P(UnusableControlsFile, GivesTheDefaults)
    {
        const UnusableCase& c = GetParam();
        // The null test has to come first, since a std::string can't be built from a null pointer.
        // With null contents neither branch runs and the file stays missing.
        if (c.contents != nullptr && std::string(c.contents) == "<folder>")
            ::mkdir(FileName().c_str(), 0700);
        else if (c.contents != nullptr)
            folder.Write("UserControls.xml", c.contents);

        QuorvelTest::OgreLogLines log;
        UserActionMap map;
        // The qualified call reaches the base class loader, which reports failure and leaves the
        // mappings empty. The Load with a group mask, called next, is the one that falls back to
        // defaults.
        EXPECT_FALSE(map.LoadSaveActionMap::Load(FileName())) << c.name;
        EXPECT_TRUE(map.mappings.empty());
        map.Load(FileName(), plainViewerGroups);
        UserActionMap defaults;
        defaults.SetDefaults(plainViewerGroups);
        EXPECT_EQ(map.mappings, defaults.mappings) << c.name;
        ExpectSameTuning(defaults, map);
        EXPECT_EQ(log.Contains("UserControls.xml\" ignored"), c.logged) << c.name;
    }

    // Only the missing file is silent, as that is the normal first start. An XML text without a
    // root element, such as a lone declaration or comment, counts as unusable just like a syntax
    // error.
    INSTANTIATE_TEST_SUITE_P(
        Files, UnusableControlsFile,
        ::testing::Values(UnusableCase{"missing", nullptr, false}, UnusableCase{"folder", "<folder>", true},
                          UnusableCase{"empty", "", true}, UnusableCase{"not closed", "<actionMap><mappings>", true},
                          UnusableCase{"not xml", "W = MoveForward", true},
                          UnusableCase{"declaration only", "<?xml version=\"1.0\"?>", true},
                          UnusableCase{"comment only", "<!-- nothing -->", true}));
}
