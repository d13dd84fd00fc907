/*
 * Gives Lua scripts a view of the keyboard, the mouse and one joystick, together with named key
 * codes. An empty ScriptInputSystem object stands for the input system in Lua; reading one of its
 * properties calls a function here that fetches the device from the InputSystem singleton, and the
 * script then queries that device directly. Setup takes two steps in a fixed order: the scope from
 * ScriptInputTypes has to be registered in the Lua state first, and SetInputSystemEntry then
 * stores the object in the module table, because luabind can only hand over objects whose class it
 * already knows.
 */
#include "ScriptTypeScopes.h"

#include "ViewerFoundation/InputSystem.h"

#include <luabind/luabind.hpp>

namespace Quorvel {

namespace {

// What scripts see of the one input system: its three device records.
struct ScriptInputSystem {};
// The key codes as constants of the class "Keys".
struct ScriptKeys {};

// The argument is ignored, as it carries no data; it is there because luabind passes the object
// whose property is read. The result points into the singleton, and luabind does not take
// ownership of a raw pointer returned like this, so Lua's garbage collector never deletes the
// device. Being const, it lets scripts call only const member functions.
const Keyboard* KeyboardOf(const ScriptInputSystem&) { return &InputSystem::GetInstance().keyboard; }
const Mouse* MouseOf(const ScriptInputSystem&) { return &InputSystem::GetInstance().mouse; }
// Scripts reach only the joystick with index 0. The address is taken of what GetJoystick returns,
// so that function has to keep returning a reference to an object that lives on; a copy would not
// compile here. The lookup is repeated at each read of the property.
const Joystick* JoystickOf(const ScriptInputSystem&) { return &InputSystem::GetInstance().GetJoystick(0); }

}  // namespace

// None of the classes registers a constructor, so scripts cannot create devices or key tables of
// their own and work with what the host hands them. The three properties of "InputSystem" have no
// setter, which makes an assignment to them from Lua an error. As in any luabind scope, nothing is
// visible to scripts until the caller registers the result in a module.
luabind::scope ScriptInputTypes() {
    using namespace luabind;
    // "InputSystem" comes before the device classes its properties return. That order is harmless,
    // because luabind looks up the class of a value when it hands the value to Lua, by which time
    // the whole scope is registered. The key codes are integers read from the class itself,
    // without an instance: a script writes Keys.ESCAPE. The digit keys start with an underscore
    // since a Lua name cannot begin with a digit, so the key 1 is Keys._1. Renaming an entry
    // breaks the scripts that use it.
    return
        class_<ScriptInputSystem>("InputSystem")
            .property("Keyboard", &KeyboardOf)
            .property("Mouse", &MouseOf)
            .property("Joystick", &JoystickOf),
        class_<Joystick>("Joystick")
            .def("PressedButton", &Joystick::PressedButton)
            .def("PressingButton", &Joystick::PressingButton)
            .def("ReleasedButton", &Joystick::ReleasedButton),
        class_<Mouse>("Mouse")
            .def("PressedButton", &Mouse::PressedButton)
            .def("PressingButton", &Mouse::PressingButton)
            .def("ReleasedButton", &Mouse::ReleasedButton),
        class_<ScriptKeys>("Keys")
            .enum_("constants")[
                value("ESCAPE", OIS::KC_ESCAPE),
                value("_1", OIS::KC_1),
                value("_2", OIS::KC_2),
                value("_3", OIS::KC_3),
                value("_4", OIS::KC_4),
                value("_5", OIS::KC_5),
                value("_6", OIS::KC_6),
                value("_7", OIS::KC_7),
                value("_8", OIS::KC_8),
                value("_9", OIS::KC_9),
                value("_0", OIS::KC_0),
                value("MINUS", OIS::KC_MINUS),
                value("EQUALS", OIS::KC_EQUALS),
                value("BACK", OIS::KC_BACK),
                value("TAB", OIS::KC_TAB),
                value("Q", OIS::KC_Q),
                value("W", OIS::KC_W),
                value("E", OIS::KC_E),
                value("R", OIS::KC_R),
                value("T", OIS::KC_T),
                value("Y", OIS::KC_Y),
                value("U", OIS::KC_U),
                value("I", OIS::KC_I),
                value("O", OIS::KC_O),
                value("P", OIS::KC_P),
                value("LBRACKET", OIS::KC_LBRACKET),
                value("RBRACKET", OIS::KC_RBRACKET),
                value("RETURN", OIS::KC_RETURN),
                value("LCONTROL", OIS::KC_LCONTROL),
                value("A", OIS::KC_A),
                value("S", OIS::KC_S),
                value("D", OIS::KC_D),
                value("F", OIS::KC_F),
                value("G", OIS::KC_G),
                value("H", OIS::KC_H),
                value("J", OIS::KC_J),
                value("K", OIS::KC_K),
                value("L", OIS::KC_L),
                value("SEMICOLON", OIS::KC_SEMICOLON),
                value("APOSTROPHE", OIS::KC_APOSTROPHE),
                value("GRAVE", OIS::KC_GRAVE),
                value("LSHIFT", OIS::KC_LSHIFT),
                value("BACKSLASH", OIS::KC_BACKSLASH),
                value("Z", OIS::KC_Z),
                value("X", OIS::KC_X),
                value("C", OIS::KC_C),
                value("V", OIS::KC_V),
                value("B", OIS::KC_B),
                value("N", OIS::KC_N),
                value("M", OIS::KC_M),
                value("COMMA", OIS::KC_COMMA),
                value("PERIOD", OIS::KC_PERIOD),
                value("SLASH", OIS::KC_SLASH),
                value("RSHIFT", OIS::KC_RSHIFT),
                value("MULTIPLY", OIS::KC_MULTIPLY),
                value("LMENU", OIS::KC_LMENU),
                value("SPACE", OIS::KC_SPACE),
                value("CAPITAL", OIS::KC_CAPITAL),
                value("F1", OIS::KC_F1),
                value("F2", OIS::KC_F2),
                value("F3", OIS::KC_F3),
                value("F4", OIS::KC_F4),
                value("F5", OIS::KC_F5),
                value("F6", OIS::KC_F6),
                value("F7", OIS::KC_F7),
                value("F8", OIS::KC_F8),
                value("F9", OIS::KC_F9),
                value("F10", OIS::KC_F10),
                value("NUMLOCK", OIS::KC_NUMLOCK),
                value("SCROLL", OIS::KC_SCROLL),
                value("NUMPAD7", OIS::KC_NUMPAD7),
                value("NUMPAD8", OIS::KC_NUMPAD8),
                value("NUMPAD9", OIS::KC_NUMPAD9),
                value("SUBTRACT", OIS::KC_SUBTRACT),
                value("NUMPAD4", OIS::KC_NUMPAD4),
                value("NUMPAD5", OIS::KC_NUMPAD5),
                value("NUMPAD6", OIS::KC_NUMPAD6),
                value("ADD", OIS::KC_ADD),
                value("NUMPAD1", OIS::KC_NUMPAD1),
                value("NUMPAD2", OIS::KC_NUMPAD2),
                value("NUMPAD3", OIS::KC_NUMPAD3),
                value("NUMPAD0", OIS::KC_NUMPAD0),
                value("DECIMAL", OIS::KC_DECIMAL),
                value("OEM_102", OIS::KC_OEM_102),
                value("F11", OIS::KC_F11),
                value("F12", OIS::KC_F12),
                value("F13", OIS::KC_F13),
                value("F14", OIS::KC_F14),
                value("F15", OIS::KC_F15),
                value("KANA", OIS::KC_KANA),
                value("ABNT_C1", OIS::KC_ABNT_C1),
                value("CONVERT", OIS::KC_CONVERT),
                value("NOCONVERT", OIS::KC_NOCONVERT),
                value("YEN", OIS::KC_YEN),
                value("ABNT_C2", OIS::KC_ABNT_C2),
                value("NUMPADEQUALS", OIS::KC_NUMPADEQUALS),
                value("PREVTRACK", OIS::KC_PREVTRACK),
                value("AT", OIS::KC_AT),
                value("COLON", OIS::KC_COLON),
                value("UNDERLINE", OIS::KC_UNDERLINE),
                value("KANJI", OIS::KC_KANJI),
                value("STOP", OIS::KC_STOP),
                value("AX", OIS::KC_AX),
                value("UNLABELED", OIS::KC_UNLABELED),
                value("NEXTTRACK", OIS::KC_NEXTTRACK),
                value("NUMPADENTER", OIS::KC_NUMPADENTER),
                value("RCONTROL", OIS::KC_RCONTROL),
                value("MUTE", OIS::KC_MUTE),
                value("CALCULATOR", OIS::KC_CALCULATOR),
                value("PLAYPAUSE", OIS::KC_PLAYPAUSE),
                value("MEDIASTOP", OIS::KC_MEDIASTOP),
                value("VOLUMEDOWN", OIS::KC_VOLUMEDOWN),
                value("VOLUMEUP", OIS::KC_VOLUMEUP),
                value("WEBHOME", OIS::KC_WEBHOME),
                value("NUMPADCOMMA", OIS::KC_NUMPADCOMMA),
                value("DIVIDE", OIS::KC_DIVIDE),
                value("SYSRQ", OIS::KC_SYSRQ),
                value("RMENU", OIS::KC_RMENU),
                value("PAUSE", OIS::KC_PAUSE),
                value("HOME", OIS::KC_HOME),
                value("UP", OIS::KC_UP),
                value("PGUP", OIS::KC_PGUP),
                value("LEFT", OIS::KC_LEFT),
                value("RIGHT", OIS::KC_RIGHT),
                value("END", OIS::KC_END),
                value("DOWN", OIS::KC_DOWN),
                value("PGDOWN", OIS::KC_PGDOWN),
                value("INSERT", OIS::KC_INSERT),
                value("DELETE", OIS::KC_DELETE),
                value("LWIN", OIS::KC_LWIN),
                value("RWIN", OIS::KC_RWIN),
                value("APPS", OIS::KC_APPS),
                value("POWER", OIS::KC_POWER),
                value("SLEEP", OIS::KC_SLEEP),
                value("WAKE", OIS::KC_WAKE),
                value("WEBSEARCH", OIS::KC_WEBSEARCH),
                value("WEBFAVORITES", OIS::KC_WEBFAVORITES),
                value("WEBREFRESH", OIS::KC_WEBREFRESH),
                value("WEBSTOP", OIS::KC_WEBSTOP),
                value("WEBFORWARD", OIS::KC_WEBFORWARD),
                value("WEBBACK", OIS::KC_WEBBACK),
                value("MYCOMPUTER", OIS::KC_MYCOMPUTER),
                value("MAIL", OIS::KC_MAIL),
                value("MEDIASELECT", OIS::KC_MEDIASELECT)
            ],
        class_<Keyboard>("Keyboard")
            .def("PressedKey", &Keyboard::PressedKey)
            .def("PressingKey", &Keyboard::PressingKey)
            .def("ReleasedKey", &Keyboard::ReleasedKey);
}

// Call this once for each Lua state, after the types are registered there and before a script uses
// the input system. The table called moduleName must already exist among the globals, as nothing
// here creates it.
void SetInputSystemEntry(lua_State* state, const char* moduleName) {
    // Lua receives only a pointer, so the object has to outlive every state that holds it, which
    // static storage provides. Several states can share the one instance because it has no
    // members.
    static ScriptInputSystem instance;
    // The class is registered under the name "InputSystem" as well. In a module that holds the
    // class, this assignment puts the object in its place, so scripts write InputSystem.Keyboard
    // without creating anything first; registering the types again afterwards would put the class
    // back.
    luabind::globals(state)[moduleName]["InputSystem"] = &instance;
}

}  // namespace Quorvel
