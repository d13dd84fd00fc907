#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MaxSdk/Windows.h"

// The window classes the host knows from the start: the system's controls, the dialog class and the
// host's custom controls.
namespace MaxSdk {

// A drop-down list combo's window is its closed height, whatever height it was made with (that is
// the height of the open list).
constexpr int DropDownComboHeight = 21;

struct StandardWindowClass {
    std::string name;
    WNDPROC proc;
    std::function<std::unique_ptr<ControlState>()> state;
};

std::vector<StandardWindowClass> CommonControlClasses();
std::vector<StandardWindowClass> CustomControlClasses();
LRESULT DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
inline std::vector<StandardWindowClass> StandardWindowClasses() {
    std::vector<StandardWindowClass> classes = CommonControlClasses();
    for (auto& custom : CustomControlClasses()) classes.push_back(custom);
    classes.push_back({"#32770", DialogWindowProc, nullptr});
    return classes;
}

// A state of the given type for a new window of a class.
template <class State>
std::function<std::unique_ptr<ControlState>()> MakeState() {
    return [] { return std::make_unique<State>(); };
}

}  // namespace MaxSdk
